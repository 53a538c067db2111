/*
 * Sets up the picker windows that fill the topic, group and picture lists of the criteria window.
 * Each one hands its names, fill functions and a layout from criteriaLayout to a picker base
 * class, and criteriaFamily ties it to the criteria window: the chosen list is read from that
 * window at load and handed back to it. The group picker adds a level panel whose check boxes
 * build the tag appended to the groups moved right. m_niveauOpen records whether that panel is
 * still waiting, so completeChoice can add the waiting groups.
 */
#include "composer/selections/criteria_pickers.h"

#include "common/access_keys.h"
#include "common/frm_image.h"
#include "composer/bank/bank_helpers.h"
#include "composer/selections/frm_nieuwe_selectie_def.h"
#include "composer/selections/window_parts.h"
#include "composer/store/caches.h"
#include "composer/store/catalogue_store.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/lists.h"

#include <QCheckBox>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>

namespace zv {

namespace {

// Frame1 `frameHeight` twips high, "Annuleren" and "OK" at `buttonsTop`, the window's inner size. With
// chosenInBox the chosen list and its heading stand in a box of their own.
PickerLayout criteriaLayout(int frameHeight, int buttonsTop, QSize inner, bool chosenInBox)
{
    // Rectangles are x, y, width and height in twips; only the frame height, the buttons' top, the
    // inner size and the box choice differ between windows.
    PickerLayout at;
    at.frame = {120, 0, 5055, frameHeight};
    at.availableLabel = {120, 240, 1935, 255};
    at.availableList = {120, 480, 1935, 2400};
    at.addArrow = {2160, 1200, 735, 375};
    at.removeArrow = {2160, 1680, 735, 375};
    // Inside the box, the heading and the list are placed relative to the box, hence x 0.
    if (chosenInBox) {
        at.chosenBox = {3000, 120, 1995, 2835};
        at.headingInBox = true;
        at.chosenLabel = {0, 120, 1935, 255};
        at.chosenList = {0, 360, 1935, 2400};
    } else {
        at.chosenLabel = {3000, 240, 1935, 255};
        at.chosenList = {3000, 480, 1935, 2400};
    }
    at.annuleren = {2880, buttonsTop, 1095, 375};
    at.ok = {4080, buttonsTop, 1095, 375};
    at.inner = inner;
    return at;
}

// The level tag behind a chosen group: a blank and "[EGM]", "_" in the place of a level not wanted.
QString levelsTag(bool easy, bool medium, bool hard)
{
    // Places 2, 3 and 4 of " [___]" take E, G and M: easy and hard alone give " [E_M]".
    QString tag = QStringLiteral(" [___]");
    if (easy)
        tag[2] = u'E';
    if (medium)
        tag[3] = u'G';
    if (hard)
        tag[4] = u'M';
    return tag;
}

FrmNieuweSelectieDef* criteriaWindow()
{
    // Loaded anew (its own loading first) when it was closed meanwhile.
    return plat::form<FrmNieuweSelectieDef>(QString::fromLatin1(FrmNieuweSelectieDef::Name));
}

// The criteria window's part: its list is read at load and the choice handed back on "OK".
PickerFamily criteriaFamily(void (FrmNieuweSelectieDef::*read)(plat::ItemList&) const,
                            void (FrmNieuweSelectieDef::*update)(const plat::ItemList&))
{
    PickerFamily family;
    // The window is looked up again at each call rather than held, so a criteria window that was
    // closed and reloaded is still reached; a null result means nothing is read or handed back.
    family.read = [read](plat::ItemList& chosen) {
        if (FrmNieuweSelectieDef* criteria = criteriaWindow())
            (criteria->*read)(chosen);
    };
    family.handBack = [update](plat::ItemList& chosen) {
        if (FrmNieuweSelectieDef* criteria = criteriaWindow())
            (criteria->*update)(chosen);
    };
    family.setFont = setDesignFont;
    return family;
}

} // namespace

// ---- Subjects --------------------------------------------------------------------------------------------------

FrmSelecteerSelectieOnderwerpen::FrmSelecteerSelectieOnderwerpen()
    : PickerWindow(
          {.name = QString::fromLatin1(Name),
           .caption = QStringLiteral("Selectie - Onderwerpen selecteren"),
           .availableName = QStringLiteral("lstOnderwerpen"),
           .fill = FillTopicList,
           .refresh = RefreshTopicList,
           .layout = criteriaLayout(3015, 3120, QSize(5265, 3600), false),
           .doubleClicks = true,
           .fillsAtLoad = true,
           .family = criteriaFamily(&FrmNieuweSelectieDef::LeesOnderwerpen, &FrmNieuweSelectieDef::UpdateOnderwerpen)})
{
}

// ---- Groups ----------------------------------------------------------------------------------------------------

FrmSelecteerSelectieGroepen::FrmSelecteerSelectieGroepen()
    : GroupPickerWindow(
          {.name = QString::fromLatin1(Name),
           .caption = QStringLiteral("Selectie - Groepen selecteren"),
           .availableName = QStringLiteral("lstGroepen"),
           .layout = criteriaLayout(3015, 3120, QSize(5280, 3585), true),
           .doubleClicks = true,
           .fillsAtLoad = true,
           .family = criteriaFamily(&FrmNieuweSelectieDef::LeesGroepen, &FrmNieuweSelectieDef::UpdateGroepen)},
          levelsTag(true, true, true))
{
    // The level panel lies over the list inside picGeselecteerd. It is grey and stays hidden until
    // groups are moved right.
    const plat::ControlBuilder box(picGeselecteerd);
    QWidget* panel = box.add<QWidget>(QStringLiteral("picNiveau"), {0, 360, 1935, 2370});
    setBackColour(panel, 0x00C0C0C0);
    const plat::ControlBuilder on(panel);
    lbl2 = on.add<QLabel>(QStringLiteral("lbl(2)"), {240, 240, 1215, 255}, QStringLiteral("Niveau"));
    QFont niveau = lbl2->font();
    niveau.setPointSizeF(9.75);
    lbl2->setFont(niveau);
    setBlue(lbl2);
    chkEenvoudig = on.add<QCheckBox>(QStringLiteral("chkEenvoudig"), {240, 600, 1215, 255}, QStringLiteral("Eenvoudig"),
                                     common::kHotTag);
    chkGemiddeld = on.add<QCheckBox>(QStringLiteral("chkGemiddeld"), {240, 960, 1215, 255}, QStringLiteral("Gemiddeld"),
                                     common::kHotTag);
    chkMoeilijk = on.add<QCheckBox>(QStringLiteral("chkMoeilijk"), {240, 1320, 1215, 255}, QStringLiteral("Moeilijk"),
                                    common::kHotTag);
    auto* ok =
        on.add<QPushButton>(QStringLiteral("btNiveauOK"), {480, 1800, 975, 375}, QStringLiteral("OK"), common::kHotTag);
    // All three levels start ticked, so the first tag is " [EGM]"; each click checks again whether
    // OK may be enabled.
    for (QCheckBox* level : {chkEenvoudig, chkGemiddeld, chkMoeilijk}) {
        level->setChecked(true);
        connect(level, &QCheckBox::clicked, this, &FrmSelecteerSelectieGroepen::chkNiveau_Click);
    }
    panel->hide();
    setLevelPanel(panel, {chkEenvoudig, chkGemiddeld, chkMoeilijk}, ok);
    connect(btNiveauOK, &QPushButton::clicked, this, &FrmSelecteerSelectieGroepen::btNiveauOK_Click);
    // Tab moves from the chosen list through the three levels to the panel's OK.
    setTabOrder(lstSelectie, chkEenvoudig);
    setTabOrder(chkEenvoudig, chkGemiddeld);
    setTabOrder(chkGemiddeld, chkMoeilijk);
    setTabOrder(chkMoeilijk, btNiveauOK);
}

void FrmSelecteerSelectieGroepen::prepareLoad()
{
    GroupPickerWindow::prepareLoad();
    // A fresh load starts with no level panel waiting.
    m_niveauOpen = false;
}

void FrmSelecteerSelectieGroepen::completeChoice()
{
    // Groups still waiting in the open panel are added with the ticked levels when the choice is
    // completed.
    if (m_niveauOpen)
        addWithLevels();
}

void FrmSelecteerSelectieGroepen::moveRight()
{
    // The check boxes keep their values from the last use of the panel.
    openLevelPanel();
    // Marks the panel as waiting; the groups are added only through btNiveauOK or completeChoice.
    m_niveauOpen = true;
}

void FrmSelecteerSelectieGroepen::addWithLevels()
{
    addWithTag(levelsTag(chkEenvoudig->isChecked(), chkGemiddeld->isChecked(), chkMoeilijk->isChecked()));
    // Clearing the flag keeps a later completeChoice from adding the same groups a second time.
    m_niveauOpen = false;
}

void FrmSelecteerSelectieGroepen::btNiveauOK_Click()
{
    addWithLevels();
}

void FrmSelecteerSelectieGroepen::chkNiveau_Click()
{
    // OK stays disabled while no level is ticked, the case that would give the tag " [___]".
    btNiveauOK->setEnabled(chkEenvoudig->isChecked() || chkGemiddeld->isChecked() || chkMoeilijk->isChecked());
}

void FrmSelecteerSelectieGroepen::moveLeft()
{
    GroupPickerWindow::moveLeft();
    // Clears the waiting flag, so the groups that were waiting for the panel are not added later.
    m_niveauOpen = false;
}

// ---- Pictures --------------------------------------------------------------------------------------------------

FrmSelecteerSelectieAfbeeldingen::FrmSelecteerSelectieAfbeeldingen()
    : PicturePickerWindow({.name = QString::fromLatin1(Name),
                           .caption = QStringLiteral("Selectie - Afbeeldingen selecteren"),
                           .availableName = QStringLiteral("lstAfbeeldingen"),
                           .fill = FillPictureList,
                           .refresh = RefreshPictureNames,
                           .layout = criteriaLayout(4455, 4560, QSize(5265, 5025), false),
                           .doubleClicks = true,
                           .fillsAtLoad = false,
                           .family = criteriaFamily(&FrmNieuweSelectieDef::LeesAfbeeldingen,
                                                    &FrmNieuweSelectieDef::UpdateAfbeeldingen)},
                          {120, 3000, 1935, 1335}, {3000, 3000, 1935, 1335})
{
}

void FrmSelecteerSelectieAfbeeldingen::prepareLoad()
{
    // Gives this picker's sub-window a minimize button, set before the base class loads.
    if (QMdiSubWindow* sub = subWindow())
        sub->setWindowFlags(sub->windowFlags() | Qt::WindowMinimizeButtonHint);
    PicturePickerWindow::prepareLoad();
}

void FrmSelecteerSelectieAfbeeldingen::ToonMiniatuur(Side side, qint32 pictureID)
{
    QString name, path, remark;
    qint16 width = 0, height = 0;
    // GetPictureScaled fills name, path, remark and the size through its reference arguments; only
    // the path is used here.
    GetPictureScaled(pictureID, name, path, remark, width, height);
    // The path for this side is kept even when it is empty.
    thumbnailPathOf(side) = path;
    if (path.isEmpty()) {
        // A picture without a file to measure cannot be fitted: the thumbnail shows nothing.
        thumbnail(side)->hide();
        return;
    }
    showFittedPicture(thumbnailBox(side), thumbnail(side), path);
}

void FrmSelecteerSelectieAfbeeldingen::emptyThumbnail(Side side)
{
    // Clears the picture but leaves the label's visibility as it is.
    thumbnail(side)->setPixmap(QPixmap());
}

void FrmSelecteerSelectieAfbeeldingen::showInViewer(common::FrmImage& viewer, Side side)
{
    // At its natural size.
    viewer.showAndRaise();
    viewer.ShowPicture(thumbnailPath(side));
}

} // namespace zv
