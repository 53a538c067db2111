/*
 * Tests the three picker windows of the selection by criteria: subjects, groups and pictures.
 * SetUp opens the criteria window, and each test opens a picker through one of its buttons. A
 * picker shows on the right what the criteria window's list holds and on the left the rest of the
 * catalogue; it moves entries by its arrows or by double clicks and hands the right list back on
 * OK. The groups picker asks for levels in a sliding panel before an addition and tags the entry
 * with them. The pictures picker shows scaled thumbnails of the marked entry on each side.
 */
#include "common/frm_image.h"
#include "composer/selections/criteria_pickers.h"
#include "composer/selections/frm_nieuwe_selectie_def.h"
#include "selection_window_fixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace {

using zv::FrmNieuweSelectieDef;
using zv::FrmSelecteerSelectieAfbeeldingen;
using zv::FrmSelecteerSelectieGroepen;
using zv::FrmSelecteerSelectieOnderwerpen;
using Side = zv::PickerWindow::Side;

class CriteriaPickerTest : public zvtest::SelectionWindowTest {
protected:
    void SetUp() override
    {
        SelectionWindowTest::SetUp();
        criteria = open<FrmNieuweSelectieDef>();
        ASSERT_TRUE(criteria);
    }

    // Clicks the criteria window's button and returns the picker window then open.
    template <class T>
    T* openPicker(const char* button)
    {
        click(criteria, button);
        return find<T>();
    }

    static QListWidget* left(QWidget* picker, const char* name) { return control<QListWidget>(picker, name); }
    // The chosen list has the same name, lstSelectie, in every picker; the available list is named
    // per picker.
    static QListWidget* right(QWidget* picker) { return control<QListWidget>(picker, "lstSelectie"); }
    QListWidget* criteriaList(const char* name) { return control<QListWidget>(criteria, name); }

    // A list of the criteria window filled as a picker hands it over.
    void handOverTopics(const QList<QPair<QString, qint32>>& entries)
    {
        // The entries reach UpdateOnderwerpen the way a picker's OK would hand over its chosen
        // list.
        QListWidget holder;
        auto* l = new plat::ItemList(&holder);
        for (const auto& [text, id] : entries)
            l->add(text, id);
        criteria->UpdateOnderwerpen(*l);
    }

    FrmNieuweSelectieDef* criteria = nullptr;
};

TEST_F(CriteriaPickerTest, ThePickerShowsTheCriteriaListOnTheRightAndEverythingElseOnTheLeft)
{
    const qint32 a = topic("Algebra"), b = topic("Breuken");
    topic("Cirkels");
    topic("Delen");
    // Handed over as Breuken, Algebra, they show sorted on the right. The left holds the bank's
    // other subjects, Algemeen among them.
    handOverTopics({{"Breuken", b}, {"Algebra", a}});
    auto* picker = openPicker<FrmSelecteerSelectieOnderwerpen>("btSelecteerOnderwerpen");
    ASSERT_TRUE(picker);
    EXPECT_EQ(picker->caption(), "Selectie - Onderwerpen selecteren");
    EXPECT_EQ(texts(right(picker)), (QStringList{"Algebra", "Breuken"}));
    EXPECT_EQ(texts(left(picker, "lstOnderwerpen")), (QStringList{"Algemeen", "Cirkels", "Delen"}));
    // Neither arrow is usable before an entry is marked.
    EXPECT_FALSE(enabled(picker, "btAdd"));
    EXPECT_FALSE(enabled(picker, "btRemove"));
}

TEST_F(CriteriaPickerTest, SubjectsDeletedOrRenamedMeanwhileShowSoAtTheNextActivation)
{
    zv::Category a{0, "Algebra", QString()}, b{0, "Breuken", QString()};
    ASSERT_EQ(zv::SaveTopic(a, true), 0);
    ASSERT_EQ(zv::SaveTopic(b, true), 0);
    handOverTopics({{"Algebra", a.ID}, {"Breuken", b.ID}});
    auto* picker = openPicker<FrmSelecteerSelectieOnderwerpen>("btSelecteerOnderwerpen");
    a.Name = "Meetkunde";
    ASSERT_EQ(zv::SaveTopic(a, false), 0);
    ASSERT_EQ(zv::DeleteTopic(b), 0);
    // Both windows are activated in turn, as when the user comes back to them; the rename and the
    // deletion show then.
    activate(criteria);
    activate(picker);
    EXPECT_EQ(texts(right(picker)), QStringList{"Meetkunde"});
    EXPECT_EQ(texts(left(picker, "lstOnderwerpen")), QStringList{"Algemeen"});
}

TEST_F(CriteriaPickerTest, AnnulerenAfterMovesLeavesTheCriteriaListAsItWas)
{
    const qint32 a = topic("Algebra");
    topic("Breuken");
    handOverTopics({{"Algebra", a}});
    auto* picker = openPicker<FrmSelecteerSelectieOnderwerpen>("btSelecteerOnderwerpen");
    select(left(picker, "lstOnderwerpen"), {"Breuken"});
    click(picker, "btAdd");
    select(right(picker), {"Algebra"});
    click(picker, "btRemove");
    EXPECT_EQ(texts(right(picker)), QStringList{"Breuken"});
    // After Annuleren the criteria list holds Algebra alone, though the picker had swapped it for
    // Breuken.
    click(picker, "btAnnuleren");
    EXPECT_EQ(texts(criteriaList("lstOnderwerpen")), QStringList{"Algebra"});
    // A double click moves as the arrow does.
    picker = openPicker<FrmSelecteerSelectieOnderwerpen>("btSelecteerOnderwerpen");
    auto* available = left(picker, "lstOnderwerpen");
    select(available, {available->item(0)->text()}); // the first click of the double click
    emit available->itemDoubleClicked(available->item(0));
    click(picker, "btOK");
    // The double-clicked subject joins Algebra, which the criteria list still held.
    EXPECT_EQ(texts(criteriaList("lstOnderwerpen")).size(), 2);
}

TEST_F(CriteriaPickerTest, GroupsGoAcrossWithTheLevelsTickedInThePanel)
{
    const qint32 k3 = group("Klas 3"), k4 = group("Klas 4"), k5 = group("Klas 5");
    group("Klas 6");
    auto* picker = openPicker<FrmSelecteerSelectieGroepen>("btSelecteerGroepen");
    ASSERT_TRUE(picker);
    EXPECT_FALSE(picker->levelPanel()->isVisible());
    select(left(picker, "lstGroepen"), {"Klas 3", "Klas 4", "Klas 5"});
    click(picker, "btAdd");
    // Adding groups first opens the level panel at x 0, and the add arrow stays blocked until the
    // levels are confirmed.
    EXPECT_TRUE(picker->NiveauOpen());
    EXPECT_TRUE(picker->levelPanel()->isVisible());
    EXPECT_EQ(picker->levelPanel()->x(), 0);
    EXPECT_FALSE(enabled(picker, "btAdd"));
    EXPECT_TRUE(enabled(picker, "btRemove"));
    // Every level starts ticked. Unticking medium gives the tag [E_M], which levelMask reads as 1
    // | 4 = 5.
    control<QCheckBox>(picker, "chkGemiddeld")->click();
    click(picker, "btNiveauOK");
    EXPECT_FALSE(picker->NiveauOpen());
    EXPECT_FALSE(picker->levelPanel()->isVisible());
    EXPECT_EQ(texts(right(picker)), (QStringList{"Klas 3 [E_M]", "Klas 4 [E_M]", "Klas 5 [E_M]"}));
    // Klas 1 is the bank's own group; moving the three leaves it and Klas 6 on the left.
    EXPECT_EQ(texts(left(picker, "lstGroepen")), (QStringList{"Klas 1", "Klas 6"}));
    click(picker, "btOK");
    EXPECT_EQ(texts(criteriaList("lstGroepen")), (QStringList{"Klas 3 [E_M]", "Klas 4 [E_M]", "Klas 5 [E_M]"}));
    // The criteria list keeps each group's ID as its data, with the level tag only in the text.
    EXPECT_EQ(data(list(criteriaList("lstGroepen"))), (QList<qint64>{k3, k4, k5}));
    // optEenGroep becomes usable once the criteria list holds groups.
    EXPECT_TRUE(control<QRadioButton>(criteria, "optEenGroep")->isEnabled());
}

TEST_F(CriteriaPickerTest, EachArrowIsDisabledByItsMoveAndTheOtherStaysAsTheLastClickLeftIt)
{
    topic("Algebra");
    topic("Breuken");
    auto* picker = openPicker<FrmSelecteerSelectieOnderwerpen>("btSelecteerOnderwerpen");
    auto* available = left(picker, "lstOnderwerpen");
    select(available, {"Algebra"});
    click(picker, "btAdd");
    // The add arrow is disabled by its own move. The remove arrow stays disabled as before, since
    // nothing on the right was marked.
    EXPECT_FALSE(enabled(picker, "btAdd"));
    EXPECT_FALSE(enabled(picker, "btRemove"));

    select(right(picker), {"Algebra"});
    select(available, {"Breuken"});
    ASSERT_TRUE(enabled(picker, "btRemove"));
    // Unmarked without a click, the remove arrow keeps the state its last click gave it, so it is
    // still enabled after the next addition.
    list(right(picker)).setSelected(0, false); // unmarked without a click: the arrows are not decided again
    click(picker, "btAdd");
    EXPECT_EQ(texts(right(picker)), (QStringList{"Algebra", "Breuken"}));
    EXPECT_FALSE(enabled(picker, "btAdd"));
    EXPECT_TRUE(enabled(picker, "btRemove"));

    select(right(picker), {"Breuken"});
    click(picker, "btRemove");
    EXPECT_EQ(texts(right(picker)), QStringList{"Algebra"});
    // Removing the marked entry disables the remove arrow in turn.
    EXPECT_FALSE(enabled(picker, "btRemove"));
}

TEST_F(CriteriaPickerTest, TheLevelPanelSlidesAtTheTopOfTheChosenListAndOutOfSightAgain)
{
    group("Klas 3");
    auto* picker = openPicker<FrmSelecteerSelectieGroepen>("btSelecteerGroepen");
    QWidget* panel = picker->levelPanel();
    const int top = right(picker)->y(); // the panel covers the chosen list, under its heading
    ASSERT_GT(top, 0);
    // Out of sight, the panel sits at x -132 level with the top of the chosen list. An addition
    // slides it to x 0, and the level OK slides it back.
    EXPECT_EQ(panel->pos(), QPoint(-132, top));
    select(left(picker, "lstGroepen"), {"Klas 3"});
    click(picker, "btAdd");
    EXPECT_EQ(panel->pos(), QPoint(0, top));
    click(picker, "btNiveauOK");
    EXPECT_EQ(panel->pos(), QPoint(-132, top));
    EXPECT_FALSE(panel->isVisible());
    // With every level left ticked, the tag is [EGM].
    EXPECT_EQ(texts(right(picker)), QStringList{"Klas 3 [EGM]"});
}

TEST_F(CriteriaPickerTest, ADoubleClickActsAsTheArrowInEveryPicker)
{
    group("Klas 3");
    auto* groups = openPicker<FrmSelecteerSelectieGroepen>("btSelecteerGroepen");
    auto* available = left(groups, "lstGroepen");
    select(available, {"Klas 3"});
    emit available->itemDoubleClicked(available->item(available->currentRow()));
    EXPECT_TRUE(groups->NiveauOpen()); // the level panel asks first
    EXPECT_TRUE(groups->levelPanel()->isVisible());
    click(groups, "btAnnuleren");

    picture("Klein", pictureFile("klein.png", {40, 20}));
    auto* pictures = openPicker<FrmSelecteerSelectieAfbeeldingen>("btSelecteerAfbeeldingen");
    choose(left(pictures, "lstAfbeeldingen"), "Klein");
    emit left(pictures, "lstAfbeeldingen")->itemDoubleClicked(left(pictures, "lstAfbeeldingen")->item(0));
    EXPECT_EQ(texts(right(pictures)), QStringList{"Klein"});
    emit right(pictures)->itemDoubleClicked(right(pictures)->item(0));
    // A double click on the right gives the picture back to the left.
    EXPECT_EQ(texts(left(pictures, "lstAfbeeldingen")), QStringList{"Klein"});
}

TEST_F(CriteriaPickerTest, EnterRightAfterAMouseClickOnTheAddArrowPressesOK)
{
    const qint32 algebra = topic("Algebra");
    topic("Breuken");
    group("Klas 3");
    picture("Klein", pictureFile("klein.png", {40, 20}));
    handOverTopics({{"Algebra", algebra}});
    // In the subjects case Algebra is already in the criteria list and Breuken is added, so both
    // come back.
    const MarkedPicker cases[] = {
        // The pending addition is made with the levels as they stand.
        {"btSelecteerGroepen", FrmSelecteerSelectieGroepen::Name, "lstGroepen", "Klas 3", nullptr, {"Klas 3 [EGM]"}},
        {"btSelecteerOnderwerpen",
         FrmSelecteerSelectieOnderwerpen::Name,
         "lstOnderwerpen",
         "Breuken",
         "Algebra",
         {"Algebra", "Breuken"}},
        {"btSelecteerAfbeeldingen",
         FrmSelecteerSelectieAfbeeldingen::Name,
         "lstAfbeeldingen",
         "Klein",
         nullptr,
         {"Klein"}},
    };
    for (const MarkedPicker& c : cases) {
        zv::PickerWindow* picker = openMarked(criteria, c);
        ASSERT_TRUE(picker);
        // The Enter after the mouse click on btAdd presses OK: the picker closes, and the criteria
        // list receives what was chosen, including a pending group addition.
        mouseClickThenEnter(picker, "btAdd", c.list);
        EXPECT_EQ(plat::findWindow(QString::fromLatin1(c.window)), nullptr) << c.window;
        EXPECT_EQ(texts(criteriaList(c.list)), c.handedBack) << c.window;
    }
}

TEST_F(CriteriaPickerTest, AMouseClickLeavesTheFocusOnAnArrowThatCanStillBeUsedAndElseOnTheListItWorksOn)
{
    const qint32 algebra = topic("Algebra");
    topic("Breuken");
    const qint32 k3 = group("Klas 3");
    const qint32 klein = picture("Klein", pictureFile("klein.png", {40, 20}));
    // handTo fills the criteria window's three lists as pickers would, so each picker opens with
    // one chosen entry.
    handTo(criteria, &FrmNieuweSelectieDef::UpdateOnderwerpen, {{"Algebra", algebra}});
    handTo(criteria, &FrmNieuweSelectieDef::UpdateGroepen, {{"Klas 3 [EGM]", k3}});
    handTo(criteria, &FrmNieuweSelectieDef::UpdateAfbeeldingen, {{"Klein", klein}});
    const char* groups = FrmSelecteerSelectieGroepen::Name;
    // Each case checks where the focus lands after a mouse click on an arrow: on the arrow while
    // it can still be used, otherwise on the list it works on.
    const ArrowClick cases[] = {
        {"btSelecteerGroepen", groups, "lstGroepen", "Klas 1", false, nullptr, "btAdd", "lstGroepen", false},
        {"btSelecteerGroepen", groups, "lstGroepen", nullptr, false, "Klas 3 [EGM]", "btRemove", "lstSelectie", false},
        // The remove arrow closes the level panel; the chosen group stays marked, so the arrow stays usable.
        {"btSelecteerGroepen", groups, "lstGroepen", "Klas 1", true, "Klas 3 [EGM]", "btRemove", "btRemove", true},
        {"btSelecteerOnderwerpen", FrmSelecteerSelectieOnderwerpen::Name, "lstOnderwerpen", nullptr, false, "Algebra",
         "btRemove", "lstSelectie", false},
        {"btSelecteerAfbeeldingen", FrmSelecteerSelectieAfbeeldingen::Name, "lstAfbeeldingen", nullptr, false, "Klein",
         "btRemove", "lstSelectie", false},
    };
    for (const ArrowClick& c : cases)
        clickArrow(criteria, c);
}

TEST_F(CriteriaPickerTest, NoLevelTickedStillAddsThroughTheWindowsOK)
{
    group("Klas 3");
    auto* picker = openPicker<FrmSelecteerSelectieGroepen>("btSelecteerGroepen");
    select(left(picker, "lstGroepen"), {"Klas 3"});
    click(picker, "btAdd");
    for (const char* level : {"chkEenvoudig", "chkGemiddeld", "chkMoeilijk"})
        control<QCheckBox>(picker, level)->click();
    // With no level ticked the level OK is disabled, yet the window's OK still makes the addition,
    // tagged [___]. levelMask gives that entry mask 0.
    EXPECT_FALSE(enabled(picker, "btNiveauOK"));
    click(picker, "btOK");
    EXPECT_EQ(texts(criteriaList("lstGroepen")), QStringList{"Klas 3 [___]"});
}

TEST_F(CriteriaPickerTest, TheRemoveArrowClosesAnOpenPanelAndOtherwiseTakesTheTagOff)
{
    const qint32 k3 = group("Klas 3");
    group("Klas 4");
    auto* picker = openPicker<FrmSelecteerSelectieGroepen>("btSelecteerGroepen");
    select(left(picker, "lstGroepen"), {"Klas 4"});
    click(picker, "btAdd");
    // With the panel open, the remove arrow drops the pending Klas 4 and moves nothing back.
    click(picker, "btRemove"); // the pending addition is dropped
    EXPECT_FALSE(picker->levelPanel()->isVisible());
    EXPECT_FALSE(picker->NiveauOpen());
    EXPECT_EQ(texts(left(picker, "lstGroepen")), (QStringList{"Klas 1", "Klas 3", "Klas 4"}));
    EXPECT_EQ(right(picker)->count(), 0);

    select(left(picker, "lstGroepen"), {"Klas 3"});
    click(picker, "btAdd");
    click(picker, "btNiveauOK");
    // With a chosen group marked as well, the remove arrow only closes the panel.
    select(right(picker), {"Klas 3 [EGM]"});
    select(left(picker, "lstGroepen"), {"Klas 4"});
    click(picker, "btAdd");
    click(picker, "btRemove");
    EXPECT_FALSE(picker->levelPanel()->isVisible());
    EXPECT_EQ(texts(right(picker)), QStringList{"Klas 3 [EGM]"});
    EXPECT_EQ(texts(left(picker, "lstGroepen")), (QStringList{"Klas 1", "Klas 4"}));

    select(right(picker), {"Klas 3 [EGM]"});
    click(picker, "btRemove");
    // Given back, Klas 3 loses its tag, takes its sorted place at row 1 and keeps its ID.
    EXPECT_EQ(texts(left(picker, "lstGroepen")), (QStringList{"Klas 1", "Klas 3", "Klas 4"}));
    EXPECT_EQ(list(left(picker, "lstGroepen")).itemData(1), k3);
}

TEST_F(CriteriaPickerTest, ARenamedGroupKeepsItsLevelTag)
{
    zv::Category k{0, "Klas 3", QString()};
    ASSERT_EQ(zv::SaveGroup(k, true), 0);
    auto* picker = openPicker<FrmSelecteerSelectieGroepen>("btSelecteerGroepen");
    select(left(picker, "lstGroepen"), {"Klas 3"});
    click(picker, "btAdd");
    control<QCheckBox>(picker, "chkEenvoudig")->click();
    click(picker, "btNiveauOK");
    k.Name = "Groep 3";
    ASSERT_EQ(zv::SaveGroup(k, false), 0);
    activate(criteria);
    activate(picker);
    // The rename changes the name but keeps [_GM], the levels ticked when the group was added.
    EXPECT_EQ(texts(right(picker)), QStringList{"Groep 3 [_GM]"});
}

TEST_F(CriteriaPickerTest, PictureThumbnailsFitTheirBoxWithoutEnlargingAndOpenTheViewer)
{
    const qint32 big = picture("Groot", pictureFile("groot.png", {516, 356}));
    const qint32 small = picture("Klein", pictureFile("klein.png", {40, 20}));
    auto* picker = openPicker<FrmSelecteerSelectieAfbeeldingen>("btSelecteerAfbeeldingen");
    ASSERT_TRUE(picker);
    auto* available = left(picker, "lstAfbeeldingen");
    EXPECT_EQ(texts(available), (QStringList{"Groot", "Klein"}));
    EXPECT_FALSE(enabled(picker, "btAdd")); // nothing chosen after the fill

    choose(available, "Groot");
    QLabel* thumb = picker->thumbnail(Side::Available);
    const QRect box = control(picker, "pic1")->contentsRect();
    // Scaled down by one factor for both sides and centred.
    const double r = std::min(box.width() / 516.0, box.height() / 356.0);
    // For a box of 258 by 200 pixels, r is min(0.5, 0.56) = 0.5, giving a thumbnail of 258 by 178.
    EXPECT_NEAR(thumb->width(), 516 * r, 1);
    EXPECT_NEAR(thumb->height(), 356 * r, 1);
    EXPECT_NEAR(thumb->x(), (box.width() - 516 * r) / 2, 1);
    EXPECT_TRUE(enabled(picker, "btAdd"));
    EXPECT_FALSE(enabled(picker, "btRemove"));

    choose(available, "Klein");
    EXPECT_EQ(thumb->size(), QSize(40, 20)); // its own size
    EXPECT_NEAR(thumb->x(), (box.width() - 40) / 2.0, 1);
    EXPECT_NEAR(thumb->y(), (box.height() - 20) / 2.0, 1);

    click(picker, "btAdd");
    EXPECT_EQ(texts(right(picker)), QStringList{"Klein"});
    EXPECT_EQ(chosenText(right(picker)), "Klein"); // chosen on the right, shown there
    // The chosen side shows the same file the available side showed.
    EXPECT_EQ(picker->thumbnailPath(Side::Chosen), picker->thumbnailPath(Side::Available));
    EXPECT_TRUE(enabled(picker, "btRemove"));
    EXPECT_FALSE(enabled(picker, "btAdd"));

    // With Klein shown on the chosen side, img2_Click opens the picture viewer.
    picker->img2_Click();
    auto* viewer = find<common::FrmImage>();
    ASSERT_TRUE(viewer);
    click(picker, "btOK");
    // Only Klein was chosen, so only its ID comes back; Groot's ID is not used.
    EXPECT_EQ(data(list(criteriaList("lstAfbeeldingen"))), QList<qint64>{small});
    Q_UNUSED(big);
}

TEST_F(CriteriaPickerTest, APictureGivenBackIsChosenOnTheLeftWithItsThumbnailThere)
{
    const QString groot = pictureFile("groot.png", {516, 356});
    picture("Groot", groot);
    const QString klein = pictureFile("klein.png", {40, 20});
    picture("Klein", klein);
    auto* picker = openPicker<FrmSelecteerSelectieAfbeeldingen>("btSelecteerAfbeeldingen");
    auto* available = left(picker, "lstAfbeeldingen");
    choose(available, "Klein");
    click(picker, "btAdd");
    choose(available, "Groot");
    choose(right(picker), "Klein");
    ASSERT_EQ(picker->thumbnailPath(Side::Available), groot);

    click(picker, "btRemove");
    EXPECT_EQ(texts(available), (QStringList{"Groot", "Klein"}));
    EXPECT_EQ(right(picker)->count(), 0);
    EXPECT_EQ(chosenText(available), "Klein"); // chosen on the left, shown there
    EXPECT_EQ(picker->thumbnailPath(Side::Available), klein);
    EXPECT_EQ(picker->thumbnail(Side::Available)->size(), QSize(40, 20));
    EXPECT_TRUE(picker->thumbnail(Side::Chosen)->pixmap().isNull()); // emptied, its path remembered
    EXPECT_EQ(picker->thumbnailPath(Side::Chosen), klein);
    EXPECT_TRUE(enabled(picker, "btAdd"));
    EXPECT_FALSE(enabled(picker, "btRemove"));
}

TEST_F(CriteriaPickerTest, APictureWithoutAFileShowsNoThumbnailAndAnArrowWithoutAChoiceMovesNothing)
{
    const qint32 gone = picture("Weg", pictureFile("weg.png", {30, 30}));
    // The entry's path is emptied in the table, so no thumbnail can be read for it.
    exec(QStringLiteral("UPDATE Pictures SET PicturePath = '' WHERE PictureID = %1").arg(gone));
    auto* picker = openPicker<FrmSelecteerSelectieAfbeeldingen>("btSelecteerAfbeeldingen");
    choose(left(picker, "lstAfbeeldingen"), "Weg");
    EXPECT_FALSE(picker->thumbnail(Side::Available)->isVisible());
    picker->img1_Click(); // nothing to show
    EXPECT_FALSE(find<common::FrmImage>());
    // With no current row, calling the add arrow directly leaves both lists as they were.
    list(left(picker, "lstAfbeeldingen")).setCurrentRow(-1);
    picker->btAdd_Click();
    EXPECT_EQ(right(picker)->count(), 0);
    EXPECT_EQ(left(picker, "lstAfbeeldingen")->count(), 1);
}

TEST_F(CriteriaPickerTest, APictureArrowWaitsForANewChoiceWhenARefillTookTheChosenEntryAway)
{
    const qint32 klein = picture("Klein", pictureFile("klein.png", {40, 20}));
    picture("Groot", pictureFile("groot.png", {516, 356}));
    auto* picker = openPicker<FrmSelecteerSelectieAfbeeldingen>("btSelecteerAfbeeldingen");
    choose(left(picker, "lstAfbeeldingen"), "Klein");
    click(picker, "btAdd");
    ASSERT_TRUE(enabled(picker, "btRemove"));
    ASSERT_EQ(zv::DeletePicture(klein), 0);
    // The refill at the next activation drops the deleted Klein from the chosen list. With the
    // marked entry gone, both arrows wait for a new choice.
    activate(criteria);
    activate(picker);
    EXPECT_EQ(right(picker)->count(), 0);
    EXPECT_FALSE(enabled(picker, "btRemove"));
    EXPECT_FALSE(enabled(picker, "btAdd"));
}

} // namespace
