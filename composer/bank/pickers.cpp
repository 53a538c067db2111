/*
 * Builds the picker windows for subjects, groups and pictures on one base, PickerWindow.
 * buildControls lays out two lists, the two arrows and the "Beheer", "Annuleren" and "OK" buttons.
 * onLoad reads the open editor's chosen list, every activation refills the lists through
 * VulBeschikbaar, and "OK" hands the chosen list to an editor. The subject picker moves several
 * marked entries at once and also on a double click. The group picker first slides in a level
 * panel and tags each moved name with the level. The picture picker moves one clicked entry at a
 * time and shows thumbnails that open the picture viewer.
 */
#include "composer/bank/pickers.h"

#include "common/access_keys.h"
#include "common/frm_image.h"
#include "common/window_helpers.h"
#include "composer/bank/bank_helpers.h"
#include "composer/bank/frm_vraag.h"
#include "composer/store/caches.h"
#include "composer/store/catalogue_store.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/lists.h"

#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>

namespace zv {

namespace {

// Pixels of the design, as twips for the control builder.
QRect px(int left, int top, int width, int height)
{
    // Each design pixel is 15 twips, so px(8, 8, 334, 234) becomes a rectangle of 120, 120, 5010
    // and 3510 twips.
    return QRect(left * 15, top * 15, width * 15, height * 15);
}

// Both lists share this width, and so do the level panel and the thumbnail boxes. The hidden level
// panel stands this far to the left.
constexpr int kListWidth = 132;
// The level panel moves 6 pixels per step, so a slide over 132 pixels takes 22 steps.
constexpr int kPanelStep = 6;

QFont arrowFont()
{
    QFont font;
    font.setPointSize(12);
    font.setBold(true);
    return font;
}

// The editor that is open now, or nullptr.
FrmVraag* openEditor()
{
    // qobject_cast gives nullptr when the window found is not a FrmVraag, so callers need only one
    // null check.
    return qobject_cast<FrmVraag*>(plat::findWindow(QString::fromLatin1(FrmVraag::Name)));
}

bool hasSelection(const plat::ItemList& list)
{
    return !list.selectedRows().isEmpty();
}

// Removes every option's choice (an exclusive group lets no button be unticked by itself).
void clearOption(QRadioButton* option)
{
    // With auto-exclusive on, a checked radio button cannot be unchecked on its own, so
    // exclusivity is turned off around the unchecking and then restored.
    option->setAutoExclusive(false);
    option->setChecked(false);
    option->setAutoExclusive(true);
}

} // namespace

// ---- What the three share -------------------------------------------------------------------------------------

PickerWindow::PickerWindow(PickerKind kind) : plat::Form(kind.name), m_kind(std::move(kind))
{
    setCaption(m_kind.caption);
}

// Returns the box around the chosen list, or nullptr when chosenInBox is false. With a list height
// of 196 and no extra height, the frame is 28+196+10 = 234 pixels high. The buttons then stand at
// 8+234+10 = 252, and the inner size is 350 by 252+28+8 = 288 pixels.
QWidget* PickerWindow::buildControls(const QString& availableName, bool severalAtOnce, int listHeight, int extraHeight,
                                     bool chosenInBox)
{
    const plat::ControlBuilder ui(this);
    const QString hot = QStringLiteral("hot");
    const int frameHeight = 28 + listHeight + extraHeight + 10;
    Frame1 = ui.add<QGroupBox>(QStringLiteral("Frame1"), px(8, 8, 334, frameHeight));
    const plat::ControlBuilder frame = ui.in(Frame1);

    lbl0 = frame.add<QLabel>(QStringLiteral("lbl(0)"), px(10, 8, kListWidth, 18), QStringLiteral("Beschikbaar"));
    setBlue(lbl0);
    lstAvailable = frame.add<QListWidget>(availableName, px(10, 28, kListWidth, listHeight));

    // The arrows sit around the lists' middle. With a height of 196 the middle is 126, so the add
    // arrow spans 95 to 123 and the remove arrow spans 129 to 157.
    const int middle = 28 + listHeight / 2;
    btAdd = frame.add<QPushButton>(QStringLiteral("btAdd"), px(151, middle - 31, 32, 28),
                                   QStringLiteral("  ") + QChar(0x2192) + QStringLiteral("  "));
    btRemove = frame.add<QPushButton>(QStringLiteral("btRemove"), px(151, middle + 3, 32, 28),
                                      QStringLiteral("  ") + QChar(0x2190) + QStringLiteral("  "));
    for (QPushButton* arrow : {btAdd, btRemove}) {
        arrow->setFont(arrowFont());
        arrow->setEnabled(false);
    }

    lbl1 = frame.add<QLabel>(QStringLiteral("lbl(1)"), px(192, 8, kListWidth, 18), QStringLiteral("Geselecteerd"));
    setBlue(lbl1);
    QWidget* box = nullptr;
    if (chosenInBox) {
        box = frame.add<QWidget>(QStringLiteral("picGeselecteerd"), px(192, 28, kListWidth, listHeight));
        // Built inside the box, the chosen list's rectangle counts from the box's corner.
        lstSelectie = ui.in(box).add<QListWidget>(QStringLiteral("lstSelectie"), px(0, 0, kListWidth, listHeight));
    } else {
        lstSelectie = frame.add<QListWidget>(QStringLiteral("lstSelectie"), px(192, 28, kListWidth, listHeight));
    }
    // Both lists use the same mode: several marks at once, or one entry at a time.
    const auto mode = severalAtOnce ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection;
    lstAvailable->setSelectionMode(mode);
    lstSelectie->setSelectionMode(mode);
    m_available = new plat::ItemList(lstAvailable, true);
    m_chosen = new plat::ItemList(lstSelectie, true);

    const int buttons = 8 + frameHeight + 10;
    btBeheer = ui.add<QPushButton>(QStringLiteral("btBeheer"), px(8, buttons, 100, 28), QStringLiteral("Beheer"), hot);
    btAnnuleren =
        ui.add<QPushButton>(QStringLiteral("btAnnuleren"), px(134, buttons, 100, 28), QStringLiteral("Annuleren"), hot);
    btOK = ui.add<QPushButton>(QStringLiteral("btOK"), px(242, buttons, 100, 28), QStringLiteral("OK"), hot);
    setCancelButton(btAnnuleren);
    setDefaultButton(btOK);
    // Kept for onLoad, which sizes the dialog frame from it.
    m_innerTwips = QSize(350 * 15, (buttons + 28 + 8) * 15);

    connect(btAdd, &QPushButton::clicked, this, &PickerWindow::btAdd_Click);
    connect(btRemove, &QPushButton::clicked, this, &PickerWindow::btRemove_Click);
    connect(btBeheer, &QPushButton::clicked, this, &PickerWindow::btBeheer_Click);
    connect(btAnnuleren, &QPushButton::clicked, this, &PickerWindow::btAnnuleren_Click);
    connect(btOK, &QPushButton::clicked, this, &PickerWindow::btOK_Click);
    // Only the pickers that mark several entries follow the marks as they change. The
    // single-selection picker sets its arrows on clicks instead.
    if (severalAtOnce) {
        connect(lstAvailable, &QListWidget::itemSelectionChanged, this, &PickerWindow::WerkKnoppenBij);
        connect(lstSelectie, &QListWidget::itemSelectionChanged, this, &PickerWindow::WerkKnoppenBij);
    }
    // Alt+Right and Alt+Left act as the arrows, each only while its arrow can be used.
    installKeyPreview(this, [this](QKeyEvent* key) {
        // The keypad modifier is masked off, so an arrow key on the keypad also counts. Any other
        // modifier besides Alt lets the key through.
        if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::AltModifier)
            return false;
        QPushButton* arrow = key->key() == Qt::Key_Right ? btAdd : key->key() == Qt::Key_Left ? btRemove : nullptr;
        if (!arrow)
            return false;
        if (arrow->isEnabled())
            arrow->click();
        // The key is used up even when its arrow is off, so Alt+arrow never reaches the focused
        // list.
        return true;
    });
    return box;
}

void PickerWindow::onLoad()
{
    // The frame, access keys and placement are set first. The chosen list is read only when an
    // editor is open, and the picker's afterLoad step runs last.
    fixDialogFrame(this, m_innerTwips.width(), m_innerTwips.height());
    common::AssignAccessKeys(this, QStringLiteral("hot"));
    common::PlaceRandomly(this);
    if (FrmVraag* editor = openEditor())
        (editor->*m_kind.read)(*m_chosen);
    afterLoad();
}

void PickerWindow::onActivate()
{
    // Each activation brings both lists back in line with the bank.
    VulBeschikbaar();
}

void PickerWindow::VulBeschikbaar()
{
    // Builds the set of record IDs the bank still holds from the refilled available list.
    m_kind.fill(*m_available);
    QSet<qint64> existing;
    for (int row = 0; row < m_available->count(); ++row)
        existing.insert(m_available->itemData(row));
    // Chosen records that no longer exist go, and so does a second entry of one record.
    QSet<qint64> chosenIds;
    QList<int> drop;
    // Example: available IDs {1,2,3} and chosen {2,5,2}. ID 5 goes because it no longer exists,
    // and the second 2 goes as a duplicate. Prepending keeps the rows to drop in falling order, so
    // each removal leaves the remaining rows in place.
    for (int row = 0; row < m_chosen->count(); ++row) {
        const qint64 id = m_chosen->itemData(row);
        if (!existing.contains(id) || chosenIds.contains(id))
            drop.prepend(row);
        else
            chosenIds.insert(id);
    }
    for (int row : drop)
        m_chosen->remove(row);
    // Walking backwards keeps the rows still to check in place after a removal. Continuing the
    // example, ID 2 leaves the available list, which keeps {1,3}.
    for (int row = m_available->count() - 1; row >= 0; --row)
        if (chosenIds.contains(m_available->itemData(row)))
            m_available->remove(row);
    // The names are refreshed only after the removals, so only records that still exist get
    // renamed.
    m_kind.refresh(*m_chosen);
    WerkKnoppenBij();
}

void PickerWindow::WerkKnoppenBij()
{
    btAdd->setEnabled(hasSelection(*m_available));
    btRemove->setEnabled(hasSelection(*m_chosen));
}

void PickerWindow::moveRight()
{
    const QList<int> rows = m_available->selectedRows();
    // The marked rows are walked from last to first, so they arrive in the chosen list in reverse
    // order. Marked rows 1 and 3 add row 3's entry first.
    for (auto it = rows.crbegin(); it != rows.crend(); ++it) {
        m_chosen->add(m_available->text(*it), m_available->itemData(*it));
        m_available->remove(*it);
    }
}

void PickerWindow::moveLeft()
{
    const QList<int> rows = m_chosen->selectedRows();
    for (auto it = rows.crbegin(); it != rows.crend(); ++it) {
        m_available->add(availableText(m_chosen->text(*it)), m_chosen->itemData(*it));
        m_chosen->remove(*it);
    }
}

void PickerWindow::btAdd_Click()
{
    moveRight();
    WerkKnoppenBij();
    // Keeps the add arrow off even while available entries stay marked. This happens in the group
    // picker, whose moveRight only opens the level panel.
    btAdd->setEnabled(false); // until an available entry is chosen again
}

void PickerWindow::btRemove_Click()
{
    moveLeft();
    WerkKnoppenBij();
}

void PickerWindow::btBeheer_Click()
{
    plat::showWindow(m_kind.management);
}

void PickerWindow::btAnnuleren_Click()
{
    unload();
}

void PickerWindow::btOK_Click()
{
    // The group picker turns "OK" off while its level panel shows. This check stops a call made
    // while the button is off.
    if (!btOK->isEnabled())
        return;
    // The choice goes to the editor open now; with none open, a new editor is opened to hold it.
    FrmVraag* editor = openEditor();
    // Remembers whether the editor had to be created, so that only a new one is shown and raised.
    const bool opened = !editor;
    if (!editor)
        editor = plat::form<FrmVraag>(QString::fromLatin1(FrmVraag::Name));
    if (editor) {
        (editor->*m_kind.update)(*m_chosen);
        if (opened)
            editor->showAndRaise();
    }
    // The window unloads even when no editor could be had, and the choice is then lost.
    unload();
}

// ---- Subjects -------------------------------------------------------------------------------------------------

FrmSelecteerOnderwerpen::FrmSelecteerOnderwerpen()
    : PickerWindow({QString::fromLatin1(Name), QStringLiteral("Vraag - Onderwerpen selecteren"),
                    QStringLiteral("frmBeheerOnderwerpen"), FillTopicList, RefreshTopicList, &FrmVraag::LeesOnderwerpen,
                    &FrmVraag::UpdateOnderwerpen})
{
    // Subjects: several marks at once, lists 196 pixels high, no extra height and no box around
    // the chosen list.
    buildControls(QStringLiteral("lstOnderwerpen"), true, 196, 0, false);
    // A double click moves the entry across.
    connect(lstAvailable, &QListWidget::itemDoubleClicked, this, [this] { btAdd_Click(); });
    connect(lstSelectie, &QListWidget::itemDoubleClicked, this, [this] { btRemove_Click(); });
}

// ---- Groups ---------------------------------------------------------------------------------------------------

FrmSelecteerGroepen::FrmSelecteerGroepen()
    : PickerWindow({QString::fromLatin1(Name), QStringLiteral("Vraag - Groepen selecteren"),
                    QStringLiteral("frmBeheerGroepen"), FillGroupList,
                    [](plat::ItemListInterface& list) { RefreshGroupList(list, 3); }, &FrmVraag::LeesGroepen,
                    &FrmVraag::UpdateGroepen})
{
    // Keeps the box, because the level panel is built inside it over the chosen list.
    picGeselecteerd = buildControls(QStringLiteral("lstGroepen"), true, 196, 0, true);

    // The level panel lies over the chosen list, which it equals in size, when it is in place.
    const plat::ControlBuilder box(picGeselecteerd);
    // The panel is exactly the size of the chosen list, so once in place it covers the list
    // completely.
    picNiveau = box.add<QGroupBox>(QStringLiteral("picNiveau"), px(0, 0, kListWidth, 196));
    picNiveau->setAutoFillBackground(true);
    const plat::ControlBuilder panel(picNiveau);
    lbl2 = panel.add<QLabel>(QStringLiteral("lbl(2)"), px(10, 8, 110, 20), QStringLiteral("Niveau"));
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(9.75);
    lbl2->setFont(font);
    setBlue(lbl2);
    const QString hot = QStringLiteral("hot");
    optEenvoudig =
        panel.add<QRadioButton>(QStringLiteral("optEenvoudig"), px(10, 34, 116, 22), QStringLiteral("Eenvoudig"), hot);
    optGemiddeld =
        panel.add<QRadioButton>(QStringLiteral("optGemiddeld"), px(10, 60, 116, 22), QStringLiteral("Gemiddeld"), hot);
    optMoeilijk =
        panel.add<QRadioButton>(QStringLiteral("optMoeilijk"), px(10, 86, 116, 22), QStringLiteral("Moeilijk"), hot);
    btNiveauOK = panel.add<QPushButton>(QStringLiteral("btNiveauOK"), px(10, 158, 112, 28), QStringLiteral("OK"), hot);
    // The panel's "OK" stays off until a level is clicked.
    btNiveauOK->setEnabled(false);
    picNiveau->hide();
    // Starts hidden and out of sight to the left, where slidePanel(true) begins.
    picNiveau->move(-kListWidth, 0);

    for (QRadioButton* option : {optEenvoudig, optGemiddeld, optMoeilijk})
        connect(option, &QRadioButton::clicked, btNiveauOK, [this] { btNiveauOK->setEnabled(true); });
    connect(btNiveauOK, &QPushButton::clicked, this, &FrmSelecteerGroepen::btNiveauOK_Click);
}

void FrmSelecteerGroepen::afterLoad()
{
    // The panel is reset out of sight before the lists are filled, so a reload never starts with
    // it in place.
    picNiveau->move(-kListWidth, 0);
    VulBeschikbaar();
}

void FrmSelecteerGroepen::WerkKnoppenBij()
{
    // While the panel shows, the remove arrow serves to cancel it, and "OK" stays off until a
    // level is confirmed.
    const bool panel = picNiveau->isVisible();
    btRemove->setEnabled(hasSelection(*m_chosen) || panel);
    btAdd->setEnabled(hasSelection(*m_available));
    btOK->setEnabled(!panel);
}

void FrmSelecteerGroepen::slidePanel(bool in)
{
    // The steps are set one after another; the panel stands in place (left 0) or out of sight (left -132).
    const int from = in ? -kListWidth : 0;
    const int to = in ? 0 : -kListWidth;
    const int step = in ? kPanelStep : -kPanelStep;
    // Sliding in visits -132, -126 and so on up to -6, and the line below sets 0. Sliding out
    // visits 0 down to -126, and the line below sets -132.
    for (int left = from; in ? left < to : left > to; left += step)
        picNiveau->move(left, 0);
    picNiveau->move(to, 0);
}

void FrmSelecteerGroepen::moveRight()
{
    // With no group marked, the panel does not open.
    if (!hasSelection(*m_available))
        return;
    // The levels are cleared and the panel's controls hidden during the slide, then shown again
    // once the panel stands in place.
    for (QRadioButton* option : {optEenvoudig, optGemiddeld, optMoeilijk}) {
        clearOption(option);
        option->hide();
    }
    btNiveauOK->hide();
    btNiveauOK->setEnabled(false);
    picNiveau->show();
    picNiveau->raise();
    slidePanel(true);
    for (QRadioButton* option : {optEenvoudig, optGemiddeld, optMoeilijk})
        option->show();
    btNiveauOK->show();
}

void FrmSelecteerGroepen::btNiveauOK_Click()
{
    // With no level chosen, nothing moves and the panel stays open.
    QString letter;
    if (optEenvoudig->isChecked())
        letter = QStringLiteral("E");
    else if (optGemiddeld->isChecked())
        letter = QStringLiteral("G");
    else if (optMoeilijk->isChecked())
        letter = QStringLiteral("M");
    else
        return;
    slidePanel(false);
    // The tag is always 4 characters, such as " [G]", which matches what availableText strips.
    const QString tag = QStringLiteral(" [") + letter + QLatin1Char(']');
    const QList<int> rows = m_available->selectedRows();
    for (auto it = rows.crbegin(); it != rows.crend(); ++it) {
        m_chosen->add(m_available->text(*it) + tag, m_available->itemData(*it));
        m_available->remove(*it);
    }
    // The panel is hidden only after it has slid out, and then the arrows and "OK" are updated.
    picNiveau->hide();
    WerkKnoppenBij();
}

void FrmSelecteerGroepen::moveLeft()
{
    // Pressing the left arrow while the panel shows only closes it, and the marked chosen entries
    // stay where they are.
    if (picNiveau->isVisible()) {
        // The left arrow cancels the level panel and moves nothing.
        slidePanel(false);
        picNiveau->hide();
        return;
    }
    PickerWindow::moveLeft();
}

QString FrmSelecteerGroepen::availableText(const QString& chosenText) const
{
    // Example: "Algebra [G]" returns to the available list as "Algebra".
    return chosenText.left(chosenText.size() - 4); // without the level tag
}

// ---- Pictures -------------------------------------------------------------------------------------------------

FrmSelecteerAfbeeldingen::FrmSelecteerAfbeeldingen()
    : PickerWindow({QString::fromLatin1(Name), QStringLiteral("Vraag - Afbeeldingen selecteren"),
                    QStringLiteral("frmBeheerAfbeeldingen"), FillPictureList, RefreshPictureNames,
                    &FrmVraag::LeesAfbeeldingen, &FrmVraag::UpdateAfbeeldingen})
{
    // Pictures: one entry at a time, lists 150 pixels high, plus 146 pixels for the thumbnails.
    // The frame becomes 334 pixels high, and the boxes start at 28+150+8 = 186.
    buildControls(QStringLiteral("lstAfbeeldingen"), false, 150, 146, false);
    const plat::ControlBuilder frame(Frame1);
    // Each box gets the base background, and its label scales its picture and shows a hand cursor.
    // The label stays hidden until a picture is shown, and this window receives its mouse events.
    auto thumbnailBox = [&](const QString& boxName, const QString& imageName, int left, QWidget*& box, QLabel*& image) {
        box = frame.add<QWidget>(boxName, px(left, 186, kListWidth, 136));
        box->setBackgroundRole(QPalette::Base);
        box->setAutoFillBackground(true);
        // The label starts without a size, and afterLoad fits it to the box's contents.
        image = plat::ControlBuilder(box).add<QLabel>(imageName, QRect());
        image->setScaledContents(true);
        image->setCursor(Qt::PointingHandCursor);
        image->installEventFilter(this);
        image->hide();
    };
    thumbnailBox(QStringLiteral("pic1"), QStringLiteral("img1"), 10, pic1, img1);
    thumbnailBox(QStringLiteral("pic2"), QStringLiteral("img2"), 192, pic2, img2);
    // Picture arrows are decided when a list is clicked, not when its marks change.
    connect(m_available, &plat::ItemList::clicked, this, &FrmSelecteerAfbeeldingen::lstAfbeeldingen_Click);
    connect(m_chosen, &plat::ItemList::clicked, this, &FrmSelecteerAfbeeldingen::lstSelectie_Click);
}

void FrmSelecteerAfbeeldingen::afterLoad()
{
    img1->setGeometry(pic1->contentsRect());
    img2->setGeometry(pic2->contentsRect());
}

void FrmSelecteerAfbeeldingen::WerkKnoppenBij()
{
    // After a refill the lists may have lost their choice: an arrow is usable only for a chosen entry.
    btAdd->setEnabled(btAdd->isEnabled() && hasSelection(*m_available));
    btRemove->setEnabled(btRemove->isEnabled() && hasSelection(*m_chosen));
}

// Side 1 is the available list and side 2 the chosen one. The path and print size are kept for the
// viewer, and the print size starts at 100 before GetPicture is called.
void FrmSelecteerAfbeeldingen::ToonMiniatuur(int side, qint32 pictureID)
{
    QString name, path, remark;
    qint16 printSize = 100;
    GetPicture(pictureID, name, path, remark, printSize);
    showFittedPicture(side == 1 ? pic1 : pic2, side == 1 ? img1 : img2, path);
    (side == 1 ? m_path1 : m_path2) = path;
    (side == 1 ? m_size1 : m_size2) = printSize;
}

// Emptying the path makes a click on this side's thumbnail do nothing.
void FrmSelecteerAfbeeldingen::clearThumbnail(int side)
{
    (side == 1 ? img1 : img2)->hide();
    (side == 1 ? img1 : img2)->clear();
    (side == 1 ? m_path1 : m_path2).clear();
}

// With single selection, the first selected row is the clicked entry. A click that leaves nothing
// selected changes neither the thumbnail nor the arrows.
void FrmSelecteerAfbeeldingen::listClicked(int side)
{
    plat::ItemList& list = side == 1 ? *m_available : *m_chosen;
    const QList<int> rows = list.selectedRows();
    if (rows.isEmpty())
        return;
    ToonMiniatuur(side, qint32(list.itemData(rows.first())));
    // That side's arrow can be used, the other's not.
    btAdd->setEnabled(side == 1);
    btRemove->setEnabled(side == 2);
}

void FrmSelecteerAfbeeldingen::lstAfbeeldingen_Click()
{
    listClicked(1);
}

void FrmSelecteerAfbeeldingen::lstSelectie_Click()
{
    listClicked(2);
}

void FrmSelecteerAfbeeldingen::moveAcross(int fromSide)
{
    plat::ItemList& from = fromSide == 1 ? *m_available : *m_chosen;
    plat::ItemList& to = fromSide == 1 ? *m_chosen : *m_available;
    const QList<int> rows = from.selectedRows();
    if (rows.isEmpty())
        return;
    const int row = rows.first();
    // add returns the row where the entry landed, so it can be selected there.
    const int moved = to.add(from.text(row), from.itemData(row));
    from.remove(row);
    to.setCurrentRow(moved); // chosen there, with its thumbnail
    // The side the entry left has nothing chosen now, so its thumbnail is emptied and its arrow
    // turned off.
    clearThumbnail(fromSide);
    (fromSide == 1 ? btAdd : btRemove)->setEnabled(false);
}

void FrmSelecteerAfbeeldingen::moveRight()
{
    moveAcross(1);
}

void FrmSelecteerAfbeeldingen::moveLeft()
{
    moveAcross(2);
}

void FrmSelecteerAfbeeldingen::img1_Click()
{
    // With no thumbnail on this side, the viewer is not opened.
    if (m_path1.isEmpty())
        return;
    if (auto* viewer = plat::form<common::FrmImage>(QString::fromLatin1(common::FrmImage::Name)))
        viewer->ShowPicture(m_path1, m_size1);
}

void FrmSelecteerAfbeeldingen::img2_Click()
{
    if (m_path2.isEmpty())
        return;
    if (auto* viewer = plat::form<common::FrmImage>(QString::fromLatin1(common::FrmImage::Name)))
        viewer->ShowPicture(m_path2, m_size2);
}

bool FrmSelecteerAfbeeldingen::eventFilter(QObject* watched, QEvent* event)
{
    // Only a left-button release on one of the two thumbnails counts as its click and is consumed.
    // Every other event goes to the base class.
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        if (watched == img1) {
            img1_Click();
            return true;
        }
        if (watched == img2) {
            img2_Click();
            return true;
        }
    }
    return PickerWindow::eventFilter(watched, event);
}

} // namespace zv
