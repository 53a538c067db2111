/*
 * Runs the picture catalogue window. The list is filled from the store on load and after each save
 * or delete; clicking an entry loads its name, path, remark and print size into the boxes and the
 * preview. ZetBewerkModus switches between browsing and editing: Nieuw first asks for a file and
 * then enters edit mode for a new entry, Wijzigen enters it for the selected one, and Bewaren or
 * Annuleren leave it. m_heldPath is the file last passed to ToonAfbeelding, and it is what Bewaren
 * stores and the viewer opens; m_newPicture decides whether Bewaren creates an entry or changes
 * the selected one.
 */
#include "composer/bank/frm_beheer_afbeeldingen.h"

#include "common/access_keys.h"
#include "common/frm_image.h"
#include "common/messages.h"
#include "common/program_context.h"
#include "common/window_helpers.h"
#include "composer/bank/bank_helpers.h"
#include "composer/store/catalogue_store.h"
#include "platform/core/files.h"
#include "platform/core/folders.h"
#include "platform/core/text.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/dialogs.h"
#include "platform/widgets/lists.h"
#include "platform/widgets/ui.h"

#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>

namespace zv {

namespace {

// A picture dialog's filter: "Afbeeldingen" with the extensions `first` in that order and then every other format
// the picture reader knows, and all files. When the description names formats (`named`, "JPEG, GIF, BMP"), the
// others are named after them.
QString pictureFilter(const QStringList& first, const QString& named = QString())
{
    // Example: first {bmp, jpg, jpeg, gif} with named "JPEG, GIF, BMP" gives "Afbeeldingen (JPEG,
    // GIF, BMP, …)|*.bmp;*.jpg;*.jpeg;*.gif;…|Alle bestanden|*.*", where each further extension
    // the reader knows adds its pattern and its upper-case name.
    QStringList patterns;
    QString names = named;
    for (const QString& extension : pictureExtensions(first)) {
        patterns << QStringLiteral("*.") + extension;
        // Extensions in `first` count as already named in `named`; without `named` no extension is
        // named and the description stays the bare word.
        if (!named.isEmpty() && !first.contains(extension))
            names += QStringLiteral(", ") + extension.toUpper();
    }
    const QString description =
        named.isEmpty() ? QStringLiteral("Afbeeldingen") : QStringLiteral("Afbeeldingen (") + names + QLatin1Char(')');
    // Description and pattern alternate, separated by '|', so the dialog offers two choices: the
    // pictures and all files.
    return description + QLatin1Char('|') + patterns.join(QLatin1Char(';')) + QStringLiteral("|Alle bestanden|*.*");
}

} // namespace

QString picturesFolder()
{
    // Made on each call, so the folder exists whenever a dialog is about to open in it.
    const QString folder = plat::dataPath(QStringLiteral("plaatjes"));
    plat::makeFolder(folder);
    return folder;
}

FrmBeheerAfbeeldingen::FrmBeheerAfbeeldingen() : plat::Form(QString::fromLatin1(Name))
{
    setCaption(QStringLiteral("Beheer afbeeldingen"));
    const plat::ControlBuilder ui(this);

    lbl0 = ui.add<QLabel>(QStringLiteral("lbl(0)"), {120, 90, 1935, 255}, QStringLiteral("Afbeeldingen"));
    lstAfbeeldingen = ui.add<QListWidget>(QStringLiteral("lstAfbeeldingen"), {120, 360, 1935, 4350});
    m_list = new plat::ItemList(lstAfbeeldingen, true);

    Frame1 = ui.add<QGroupBox>(QStringLiteral("Frame1"), {2280, 120, 4695, 4695}, QStringLiteral(" Afbeelding "));
    const plat::ControlBuilder frame = ui.in(Frame1);
    picAfbeelding = frame.add<QWidget>(QStringLiteral("picAfbeelding"), {240, 360, 2775, 2535});
    picAfbeelding->setBackgroundRole(QPalette::Base);
    picAfbeelding->setAutoFillBackground(true);
    // The picture label and the replace button are both children of the preview box; onLoad sizes
    // the label to the box and places the button in its corner.
    imgAfbeelding = frame.in(picAfbeelding).add<QLabel>(QStringLiteral("imgAfbeelding"), QRect());
    imgAfbeelding->setScaledContents(true);
    imgAfbeelding->setCursor(Qt::PointingHandCursor);
    imgAfbeelding->hide();
    // Clicks on the label reach eventFilter, which opens the viewer.
    imgAfbeelding->installEventFilter(this);
    btSelect =
        frame.in(picAfbeelding).add<QPushButton>(QStringLiteral("btSelect"), {0, 0, 375, 255}, QStringLiteral("..."));
    QFont bold = btSelect->font();
    bold.setBold(true);
    btSelect->setFont(bold);
    btSelect->setToolTip(QStringLiteral("Vervang afbeelding"));
    btSelect->hide();

    btNieuw = frame.add<QPushButton>(QStringLiteral("btNieuw"), {3240, 360, 1215, 375}, QStringLiteral("Nieuw"),
                                     common::kHotTag);
    btWijzigen = frame.add<QPushButton>(QStringLiteral("btWijzigen"), {3240, 840, 1215, 375},
                                        QStringLiteral("Wijzigen"), common::kHotTag);
    // Changing, deleting and viewing need a chosen entry; lstAfbeeldingen_Click enables them.
    btWijzigen->setEnabled(false);
    btVerwijderen = frame.add<QPushButton>(QStringLiteral("btVerwijderen"), {3240, 1320, 1215, 375},
                                           QStringLiteral("Verwijderen"), common::kHotTag);
    btVerwijderen->setEnabled(false);
    lblGrootte =
        frame.add<QLabel>(QStringLiteral("lblGrootte"), {3240, 1920, 1215, 255}, QStringLiteral("Afdrukgrootte %"));
    setBlue(lblGrootte);
    shrinkToFit(lblGrootte);
    btZien = frame.add<QPushButton>(QStringLiteral("btZien"), {3240, 2160, 495, 375}, QStringLiteral("Zien"),
                                    common::kHotTag);
    btZien->setEnabled(false);
    lblSize = frame.add<QLabel>(QStringLiteral("lblSize"), {3720, 2160, 495, 375});
    lblSize->setFrameShape(QFrame::Box);
    lblSize->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblSize->setAutoFillBackground(true);
    {
        QPalette p = lblSize->palette();
        p.setColor(QPalette::Window, Qt::white);
        lblSize->setPalette(p);
        QFont courier(QStringLiteral("Courier New"));
        courier.setPointSizeF(11.25);
        lblSize->setFont(courier);
    }
    // A spin button: the value is minus the print size, so the upper arrow raises the size.
    scrSize = frame.add<QScrollBar>(QStringLiteral("scrSize"), {4200, 2160, 255, 375});
    // The range -400..-1 allows print sizes of 1 to 400 percent, and steps of 1 make every arrow
    // click change the size by one percent.
    scrSize->setRange(-400, -1);
    scrSize->setSingleStep(1);
    scrSize->setPageStep(1);
    // Starts at 100 percent, the size btNieuw also gives a new entry.
    scrSize->setValue(-100);
    scrSize->hide();
    btBewaren = frame.add<QPushButton>(QStringLiteral("btBewaren"), {3240, 2640, 1215, 375}, QStringLiteral("Bewaren"),
                                       common::kHotTag);
    btBewaren->hide();
    btBewaren->setEnabled(false);
    btAnnuleren = frame.add<QPushButton>(QStringLiteral("btAnnuleren"), {3240, 3120, 1215, 375},
                                         QStringLiteral("Annuleren"), common::kHotTag);
    btAnnuleren->hide();
    btEinde = frame.add<QPushButton>(QStringLiteral("btEinde"), {3240, 4080, 1215, 375}, QStringLiteral("Einde"),
                                     common::kHotTag);
    // Enter and Esc both end the window while browsing; ZetBewerkModus moves Enter to Bewaren in
    // edit mode.
    setDefaultButton(btEinde);
    setCancelButton(btEinde);

    lbl1 = frame.add<QLabel>(QStringLiteral("lbl(1)"), {240, 2925, 2775, 195}, QStringLiteral("Naam"));
    setBlue(lbl1);
    txtNaam = frame.add<QLineEdit>(QStringLiteral("txtNaam"), {240, 3120, 2775, 285});
    // Name and remark can be typed only in edit mode, where ZetBewerkModus lifts the read-only
    // state.
    txtNaam->setMaxLength(NameLength);
    txtNaam->setReadOnly(true);
    lbl2 = frame.add<QLabel>(QStringLiteral("lbl(2)"), {240, 3525, 2775, 195}, QStringLiteral("Opmerking"));
    setBlue(lbl2);
    txtOpmerking = frame.add<QPlainTextEdit>(QStringLiteral("txtOpmerking"), {240, 3720, 2775, 735});
    txtOpmerking->setReadOnly(true);
    txtOpmerking->setTabChangesFocus(true);
    // Entering the name or the remark selects its whole text.
    common::selectAllOnFocus(txtNaam);
    common::selectAllOnFocus(txtOpmerking);

    connect(m_list, &plat::ItemList::clicked, this, &FrmBeheerAfbeeldingen::lstAfbeeldingen_Click);
    connect(btNieuw, &QPushButton::clicked, this, &FrmBeheerAfbeeldingen::btNieuw_Click);
    connect(btSelect, &QPushButton::clicked, this, &FrmBeheerAfbeeldingen::btSelect_Click);
    connect(btWijzigen, &QPushButton::clicked, this, &FrmBeheerAfbeeldingen::btWijzigen_Click);
    connect(btVerwijderen, &QPushButton::clicked, this, &FrmBeheerAfbeeldingen::btVerwijderen_Click);
    connect(btZien, &QPushButton::clicked, this, &FrmBeheerAfbeeldingen::btZien_Click);
    connect(btBewaren, &QPushButton::clicked, this, &FrmBeheerAfbeeldingen::btBewaren_Click);
    connect(btAnnuleren, &QPushButton::clicked, this, &FrmBeheerAfbeeldingen::btAnnuleren_Click);
    connect(btEinde, &QPushButton::clicked, this, &FrmBeheerAfbeeldingen::btEinde_Click);
    // The label shows the negated value, so -150 reads "150"; setValue with an unchanged value
    // emits nothing, which is why callers also set the label themselves.
    connect(scrSize, &QScrollBar::valueChanged, this, [this](int value) { lblSize->setText(QString::number(-value)); });
    // Every keystroke in the name rechecks whether Bewaren may be used.
    connect(txtNaam, &QLineEdit::textChanged, this, &FrmBeheerAfbeeldingen::txtNaam_Change);
}

void FrmBeheerAfbeeldingen::onLoad()
{
    fixDialogFrame(this, 7095, 4935);
    common::AssignAccessKeys(this, common::kHotTag);
    common::PlaceRandomly(this);
    common::ApplyScreenFont(txtOpmerking);
    common::ApplyScreenFont(txtNaam);
    // The list is filled once here; saves and deletions refill it themselves.
    FillPictureList(*m_list);
    ZetBewerkModus(false);
    imgAfbeelding->setToolTip(common::Translate(QStringLiteral("Klik voor ware grootte")));
    // The preview label takes the box's inner rectangle and the replace button its lower-right
    // corner, computed at load time.
    const QRect inner = picAfbeelding->contentsRect();
    imgAfbeelding->setGeometry(inner);
    btSelect->move(inner.width() - btSelect->width(), inner.height() - btSelect->height());
}

void FrmBeheerAfbeeldingen::ZetBewerkModus(bool on)
{
    // Only leaving edit mode clears m_newPicture; btNieuw sets it after switching edit mode on,
    // and the other ways into edit mode leave it as it was.
    if (!on)
        m_newPicture = false;
    m_editMode = on;
    // The list is locked while editing so the selection, which Bewaren and Annuleren read, cannot
    // change under the entry being edited.
    lstAfbeeldingen->setEnabled(!on);
    txtNaam->setReadOnly(!on);
    txtOpmerking->setReadOnly(!on);
    btSelect->setVisible(on);
    btBewaren->setVisible(on);
    btAnnuleren->setVisible(on);
    scrSize->setVisible(on);
    btNieuw->setEnabled(!on);
    // Enter saves in edit mode; Esc always closes the window, discarding what is being entered.
    setDefaultButton(on ? btBewaren : btEinde);
}

void FrmBeheerAfbeeldingen::ToonAfbeelding(const QString& path)
{
    showFittedPicture(picAfbeelding, imgAfbeelding, path);
    // The replace button shares the box with the picture label; raising it keeps it above the
    // picture whatever showFittedPicture did to the stacking.
    btSelect->raise();
    // A file chosen through btSelect takes effect only through this member, which Bewaren stores.
    m_heldPath = path;
}

qint32 FrmBeheerAfbeeldingen::selectedID() const
{
    // 0 stands for no selection; otherwise the row's item data is the store ID.
    const int row = m_list->currentRow();
    return row < 0 ? 0 : qint32(m_list->itemData(row));
}

int FrmBeheerAfbeeldingen::printSize() const
{
    // Undoes the spin button's negation: value -150 gives 150.
    return -scrSize->value();
}

QString FrmBeheerAfbeeldingen::pictureFolder() const
{
    return picturesFolder();
}

void FrmBeheerAfbeeldingen::clearShown()
{
    imgAfbeelding->hide();
    imgAfbeelding->clear();
    txtNaam->clear();
    txtOpmerking->clear();
}

void FrmBeheerAfbeeldingen::lstAfbeeldingen_Click()
{
    // A click that leaves no row selected changes nothing.
    if (m_list->currentRow() < 0)
        return;
    const qint32 id = selectedID();
    QString name, path, remark;
    qint16 size = 100;
    GetPicture(id, name, path, remark, size);
    ToonAfbeelding(path);
    setStoredName(txtNaam, name, NameLength);
    plat::setWidgetText(txtOpmerking, remark);
    // A size outside 1..400 from another program's hand shows as the nearest size the spin button has.
    scrSize->setValue(-size);
    // Set directly as well, since setValue emits nothing when the value is already -size.
    lblSize->setText(QString::number(printSize()));
    btVerwijderen->setEnabled(true);
    btWijzigen->setEnabled(true);
    btZien->setEnabled(true);
    // Ends any edit mode, which makes this also the way Annuleren restores a stored entry.
    ZetBewerkModus(false);
}

void FrmBeheerAfbeeldingen::btNieuw_Click()
{
    clearShown();
    // No row is selected while a new entry is entered, so txtNaam_Change compares the name with
    // every row and Annuleren clears instead of rereading.
    m_list->setCurrentRow(-1);
    scrSize->setValue(-100);
    lblSize->setText(QString::number(printSize()));

    plat::FileRequest request;
    // Offers bmp, jpg, jpeg and gif first, described as JPEG, GIF, BMP followed by the other known
    // formats.
    request.filter =
        pictureFilter({QStringLiteral("bmp"), QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("gif")},
                      QStringLiteral("JPEG, GIF, BMP"));
    request.initialFolder = pictureFolder();
    request.fileName = QString();
    request.defaultExt = QString();
    request.title = common::Translate(QStringLiteral("Nieuwe afbeelding"));
    request.hideReadOnly = true;
    request.mustExist = true;
    const plat::FileResult chosen = plat::dialogs().openFile(request);
    // Cancelled: back to browsing with an empty form and nothing to change or delete.
    if (!chosen.ok()) {
        ZetBewerkModus(false);
        btWijzigen->setEnabled(false);
        btVerwijderen->setEnabled(false);
        return;
    }
    ToonAfbeelding(chosen.path);
    ZetBewerkModus(true);
    // Set after ZetBewerkModus(true), which does not touch it, so Bewaren stores a new entry.
    m_newPicture = true;
    btWijzigen->setEnabled(false);
    btVerwijderen->setEnabled(false);
    btZien->setEnabled(true);
    // The proposed name: the file's name less its last four characters (".jpg"), at most as long as a name is.
    const QString file = plat::FileNamePart(chosen.path);
    txtNaam->setMaxLength(NameLength);
    // Example: "kat.jpg" proposes "kat"; a file name shorter than four characters proposes an
    // empty name, and setText cuts a longer one at NameLength.
    txtNaam->setText(file.left(std::max(0, int(file.size()) - 4)));
    txtNaam_Change(); // also when the name stayed as it was (empty)
    txtNaam->setFocus();
    txtNaam->selectAll();
}

void FrmBeheerAfbeeldingen::btSelect_Click()
{
    plat::FileRequest request;
    // Replacing a picture offers bmp, jpg and gif first with the plain description, and starts
    // from the held file.
    request.filter = pictureFilter({QStringLiteral("bmp"), QStringLiteral("jpg"), QStringLiteral("gif")});
    request.initialFolder = pictureFolder();
    request.fileName = m_heldPath;
    request.defaultExt = QStringLiteral("bmp");
    request.title = common::Translate(QStringLiteral("Nieuwe afbeelding"));
    request.hideReadOnly = true;
    request.mustExist = true;
    const plat::FileResult chosen = plat::dialogs().openFile(request);
    if (!chosen.ok())
        return;
    // Only the held path changes; name, remark and size are kept, and the entry stays new or
    // existing as before.
    ToonAfbeelding(chosen.path);
    ZetBewerkModus(true);
    txtNaam->setFocus();
}

void FrmBeheerAfbeeldingen::btWijzigen_Click()
{
    // Needs a selected entry, since Bewaren will change the one selected.
    if (m_list->currentRow() < 0)
        return;
    ZetBewerkModus(true);
    btVerwijderen->setEnabled(false);
    btWijzigen->setEnabled(false);
    btZien->setEnabled(true);
    // Checks the current name once, since no keystroke has done so yet; this is what enables
    // Bewaren for an unchanged name.
    txtNaam_Change();
    txtNaam->setFocus();
}

void FrmBeheerAfbeeldingen::txtNaam_Change()
{
    const QString name = txtNaam->text();
    const int selected = m_list->currentRow();
    // Example: with rows "kat" and "hond" and "kat" selected, typing "hond" disables Bewaren while
    // "kat" is allowed, since the selected row is skipped; with no row selected every row counts.
    for (int row = 0; row < m_list->count(); ++row) {
        if (row != selected && plat::sameName(m_list->text(row), name)) {
            btBewaren->setEnabled(false);
            return;
        }
    }
    // An empty name is never saved.
    btBewaren->setEnabled(!name.isEmpty());
}

void FrmBeheerAfbeeldingen::btBewaren_Click()
{
    // Returns unless in edit mode with a name txtNaam_Change accepted, whoever calls it.
    if (!m_editMode || !btBewaren->isEnabled())
        return;
    const QString name = txtNaam->text();
    // ID 0 is passed for a new entry, otherwise the selected entry's ID, which the locked list
    // keeps fixed while editing.
    const qint32 id = m_newPicture ? 0 : selectedID();
    if (const int error = SavePicture(id, name, m_heldPath, plat::widgetText(txtOpmerking), qint16(printSize()))) {
        // Nothing stored: the entry stays in edit mode with what was entered.
        reportStoreFailure(error);
        return;
    }
    ZetBewerkModus(false);
    FillPictureList(*m_list);
    // The refilled list is searched for the saved name's exact text, and the entry is selected
    // again only when a row matches.
    const int row = m_list->findText(name);
    if (row >= 0)
        m_list->setCurrentRow(row);
}

void FrmBeheerAfbeeldingen::btAnnuleren_Click()
{
    // An existing entry is reread from the store, discarding the edits; a new one just empties the
    // form.
    if (m_list->currentRow() >= 0) {
        lstAfbeeldingen_Click();
        return;
    }
    clearShown();
    ZetBewerkModus(false);
}

void FrmBeheerAfbeeldingen::btVerwijderen_Click()
{
    if (m_list->currentRow() < 0)
        return;
    const qint32 id = selectedID();
    int error = 0;
    // False with error set is a store failure; false without it means the picture is in use,
    // reported by message 2 of section "Beheer".
    if (!IsPictureUnused(id, &error)) {
        if (error)
            reportStoreFailure(error);
        else
            common::showMessage(QStringLiteral("Beheer"), 2, common::program().ProgramName, plat::Buttons::Ok,
                                plat::Icon::Information);
        return;
    }
    // Only an entry no question uses reaches the delete.
    if (const int e = DeletePicture(id)) {
        reportStoreFailure(e);
        return;
    }
    FillPictureList(*m_list);
    clearShown();
    // The print size label is emptied too, since no entry is shown any more.
    lblSize->clear();
    btWijzigen->setEnabled(false);
    btVerwijderen->setEnabled(false);
    btZien->setEnabled(false);
}

void FrmBeheerAfbeeldingen::btZien_Click()
{
    // The viewer opens at the print size read back from the label, e.g. "150" gives 150; nothing
    // happens when no viewer window is returned.
    if (auto* viewer = plat::form<common::FrmImage>(QString::fromLatin1(common::FrmImage::Name)))
        viewer->ShowPicture(m_heldPath, lblSize->text().toDouble());
}

void FrmBeheerAfbeeldingen::imgAfbeelding_Click()
{
    // No size is passed here, so the viewer shows the picture at its natural size.
    if (auto* viewer = plat::form<common::FrmImage>(QString::fromLatin1(common::FrmImage::Name)))
        viewer->ShowPicture(m_heldPath);
}

void FrmBeheerAfbeeldingen::btEinde_Click()
{
    unload();
}

bool FrmBeheerAfbeeldingen::eventFilter(QObject* watched, QEvent* event)
{
    // A left-button release on the preview counts as a click and is consumed; every other event
    // goes to the form.
    if (watched == imgAfbeelding && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        imgAfbeelding_Click();
        return true;
    }
    return plat::Form::eventFilter(watched, event);
}

} // namespace zv
