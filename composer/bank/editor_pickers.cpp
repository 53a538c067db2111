/*
 * Builds the editor's three pickers (subjects, groups, pictures) on the shared picker windows,
 * each given its caption, list name, fill functions, layout and an editor family that reads the
 * chosen list from the open question editor and hands the choice back. The group picker adds a
 * level panel over its chosen list: moving marked groups right opens the panel, and only its "OK"
 * adds them with the chosen level's tag. The picture picker shows a thumbnail of the picture on
 * each side and keeps its path and print size for the image viewer.
 */
#include "composer/bank/editor_pickers.h"

#include "common/access_keys.h"
#include "common/frm_image.h"
#include "composer/bank/bank_helpers.h"
#include "composer/bank/frm_beheer_afbeeldingen.h"
#include "composer/bank/frm_beheer_catalogus.h"
#include "composer/bank/frm_vraag.h"
#include "composer/store/caches.h"
#include "composer/store/catalogue_store.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/lists.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace zv {

namespace {

constexpr int kListWidth = 132;

// Frame1 holds the two lists (`listHeight` pixels high) with the arrows between them and `extraHeight` pixels of
// room below them; "Beheer", "Annuleren" and "OK" stand under the frame, and the window fits around them. With
// chosenInBox the chosen list stands in a box of its own size.
PickerLayout editorLayout(int listHeight, int extraHeight, bool chosenInBox)
{
    // For the 196-pixel lists with no extra room: frame 28 + 196 + 0 + 10 = 234 high, middle 126,
    // buttons at 8 + 234 + 10 = 252, inner area 350 by 252 + 28 + 8 = 288 pixels. For pictures
    // (150, 146): frame 334, buttons 352, inner height 388.
    const int frameHeight = 28 + listHeight + extraHeight + 10;
    const int middle = 28 + listHeight / 2;
    const int buttons = 8 + frameHeight + 10;
    PickerLayout at;
    at.frame = px(8, 8, 334, frameHeight);
    at.availableLabel = px(10, 8, kListWidth, 18);
    at.availableList = px(10, 28, kListWidth, listHeight);
    // The arrows, each 28 high, lie 3 pixels above and below the middle, leaving 6 pixels between
    // them.
    at.addArrow = px(151, middle - 31, 32, 28);
    at.removeArrow = px(151, middle + 3, 32, 28);
    at.chosenLabel = px(192, 8, kListWidth, 18);
    if (chosenInBox) {
        at.chosenBox = px(192, 28, kListWidth, listHeight);
        // Inside the box the list fills it from the box's own corner.
        at.chosenList = px(0, 0, kListWidth, listHeight);
    } else {
        at.chosenList = px(192, 28, kListWidth, listHeight);
    }
    at.beheer = px(8, buttons, 100, 28);
    at.annuleren = px(134, buttons, 100, 28);
    at.ok = px(242, buttons, 100, 28);
    // The inner size goes in twips, 15 per pixel.
    at.inner = QSize(350 * 15, (buttons + 28 + 8) * 15);
    return at;
}

// The editor that is open now, or nullptr.
FrmVraag* openEditor()
{
    // Found by the editor's registry name; null when none is open or the window found is not a
    // FrmVraag.
    return qobject_cast<FrmVraag*>(plat::findWindow(QString::fromLatin1(FrmVraag::Name)));
}

// The editor's part: its list is read at load when an editor is open, and the choice goes to the editor open at
// "OK"; with none open, a new editor is opened to hold it.
PickerFamily editorFamily(void (FrmVraag::*read)(plat::ItemList&) const,
                          void (FrmVraag::*update)(const plat::ItemList&), const QString& management)
{
    PickerFamily family;
    // With no editor open, the chosen list is left as it is.
    family.read = [read](plat::ItemList& chosen) {
        if (FrmVraag* editor = openEditor())
            (editor->*read)(chosen);
    };
    family.handBack = [update](plat::ItemList& chosen) {
        FrmVraag* editor = openEditor();
        // Remembered so that only a newly opened editor is shown and raised; an open one is
        // updated in place. If plat::form yields null, the choice is dropped.
        const bool opened = !editor;
        if (!editor)
            editor = plat::form<FrmVraag>(QString::fromLatin1(FrmVraag::Name));
        if (editor) {
            (editor->*update)(chosen);
            if (opened)
                editor->showAndRaise();
        }
    };
    family.management = management;
    family.arrowsFollowMarks = true;
    family.altArrows = true;
    family.dropsSecondEntries = true;
    return family;
}

// Removes every option's choice (an exclusive group lets no button be unticked by itself).
void clearOption(QRadioButton* option)
{
    // An exclusive group keeps its checked button checked, so exclusivity is turned off to untick
    // it and back on so the options exclude each other again.
    option->setAutoExclusive(false);
    option->setChecked(false);
    option->setAutoExclusive(true);
}

} // namespace

// ---- Subjects -------------------------------------------------------------------------------------------------

FrmSelecteerOnderwerpen::FrmSelecteerOnderwerpen()
    : PickerWindow({.name = QString::fromLatin1(Name),
                    .caption = QStringLiteral("Vraag - Onderwerpen selecteren"),
                    .availableName = QStringLiteral("lstOnderwerpen"),
                    .fill = FillTopicList,
                    .refresh = RefreshTopicList,
                    .layout = editorLayout(196, 0, false),
                    .doubleClicks = true,
                    .fillsAtLoad = false,
                    .family = editorFamily(&FrmVraag::LeesOnderwerpen, &FrmVraag::UpdateOnderwerpen,
                                           QString::fromLatin1(FrmBeheerOnderwerpen::Name))})
{
}

// ---- Groups ---------------------------------------------------------------------------------------------------

FrmSelecteerGroepen::FrmSelecteerGroepen()
    : GroupPickerWindow({.name = QString::fromLatin1(Name),
                         .caption = QStringLiteral("Vraag - Groepen selecteren"),
                         .availableName = QStringLiteral("lstGroepen"),
                         .layout = editorLayout(196, 0, true),
                         .doubleClicks = false,
                         .fillsAtLoad = true,
                         .family = editorFamily(&FrmVraag::LeesGroepen, &FrmVraag::UpdateGroepen,
                                                QString::fromLatin1(FrmBeheerGroepen::Name))},
                        levelTag(1))
{
    // The level panel lies over the chosen list, which it equals in size, when it is in place.
    const plat::ControlBuilder box(picGeselecteerd);
    // The panel sits in the chosen list's box at the list's size; the filled background hides the
    // list beneath it.
    auto* panel = box.add<QGroupBox>(QStringLiteral("picNiveau"), px(0, 0, kListWidth, 196));
    panel->setAutoFillBackground(true);
    const plat::ControlBuilder on(panel);
    lbl2 = on.add<QLabel>(QStringLiteral("lbl(2)"), px(10, 8, 110, 20), QStringLiteral("Niveau"));
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(9.75);
    lbl2->setFont(font);
    setBlue(lbl2);
    optEenvoudig = on.add<QRadioButton>(QStringLiteral("optEenvoudig"), px(10, 34, 116, 22),
                                        QStringLiteral("Eenvoudig"), common::kHotTag);
    optGemiddeld = on.add<QRadioButton>(QStringLiteral("optGemiddeld"), px(10, 60, 116, 22),
                                        QStringLiteral("Gemiddeld"), common::kHotTag);
    optMoeilijk = on.add<QRadioButton>(QStringLiteral("optMoeilijk"), px(10, 86, 116, 22), QStringLiteral("Moeilijk"),
                                       common::kHotTag);
    auto* ok =
        on.add<QPushButton>(QStringLiteral("btNiveauOK"), px(10, 158, 112, 28), QStringLiteral("OK"), common::kHotTag);
    // Disabled until one of the options is clicked.
    ok->setEnabled(false);
    panel->hide();
    // It starts hidden, one list width to the left, outside the box.
    panel->move(-kListWidth, 0);
    setLevelPanel(panel, {optEenvoudig, optGemiddeld, optMoeilijk}, ok);

    for (QRadioButton* option : {optEenvoudig, optGemiddeld, optMoeilijk})
        connect(option, &QRadioButton::clicked, btNiveauOK, [this] { btNiveauOK->setEnabled(true); });
    connect(btNiveauOK, &QPushButton::clicked, this, &FrmSelecteerGroepen::btNiveauOK_Click);
}

bool FrmSelecteerGroepen::okUsable() const
{
    // "OK" waits while the level panel asks.
    return !picNiveau->isVisible();
}

void FrmSelecteerGroepen::moveRight()
{
    // With nothing marked in the available list the panel does not open.
    if (!hasMarks(*m_available))
        return;
    // Each opening asks anew: no level chosen, the panel's "OK" waiting for one.
    for (QRadioButton* option : {optEenvoudig, optGemiddeld, optMoeilijk})
        clearOption(option);
    btNiveauOK->setEnabled(false);
    openLevelPanel();
}

void FrmSelecteerGroepen::btNiveauOK_Click()
{
    // No option checked gives 0 and nothing is added.
    const int level = optEenvoudig->isChecked() ? 1 : optGemiddeld->isChecked() ? 2 : optMoeilijk->isChecked() ? 3 : 0;
    if (level == 0)
        return;
    // The chosen level's tag, " [M]" for Moeilijk, goes to addWithTag.
    addWithTag(levelTag(level));
}

// ---- Pictures -------------------------------------------------------------------------------------------------

FrmSelecteerAfbeeldingen::FrmSelecteerAfbeeldingen()
    : PicturePickerWindow({.name = QString::fromLatin1(Name),
                           .caption = QStringLiteral("Vraag - Afbeeldingen selecteren"),
                           .availableName = QStringLiteral("lstAfbeeldingen"),
                           .fill = FillPictureList,
                           .refresh = RefreshPictureNames,
                           .layout = editorLayout(150, 146, false),
                           .doubleClicks = false,
                           .fillsAtLoad = false,
                           .family = editorFamily(&FrmVraag::LeesAfbeeldingen, &FrmVraag::UpdateAfbeeldingen,
                                                  QString::fromLatin1(FrmBeheerAfbeeldingen::Name))},
                          px(10, 186, kListWidth, 136), px(192, 186, kListWidth, 136))
{
    // Both thumbnails show a hand cursor.
    for (Side side : {Side::Available, Side::Chosen})
        thumbnail(side)->setCursor(Qt::PointingHandCursor);
}

void FrmSelecteerAfbeeldingen::ToonMiniatuur(Side side, qint32 pictureID)
{
    QString name, path, remark;
    qint16 printSize = 100;
    GetPicture(pictureID, name, path, remark, printSize);
    showFittedPicture(thumbnailBox(side), thumbnail(side), path);
    // The path and print size are kept per side, so showInViewer can open the same picture later
    // without another lookup.
    thumbnailPathOf(side) = path;
    (side == Side::Available ? m_availablePrintSize : m_chosenPrintSize) = printSize;
}

void FrmSelecteerAfbeeldingen::emptyThumbnail(Side side)
{
    // Hides and clears the picture and forgets its path, so the viewer is then given an empty path
    // for that side.
    thumbnail(side)->hide();
    thumbnail(side)->clear();
    thumbnailPathOf(side).clear();
}

// Opens the path that ToonMiniatuur last kept for the side, at that side's print size.
void FrmSelecteerAfbeeldingen::showInViewer(common::FrmImage& viewer, Side side)
{
    // At the picture's print size.
    viewer.ShowPicture(thumbnailPath(side), side == Side::Available ? m_availablePrintSize : m_chosenPrintSize);
}

} // namespace zv
