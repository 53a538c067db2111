/*
 * Drives the selections overview window over a bank with three questions and two selections added
 * after "Alle vragen". It checks the sorted list, the description shown for the chosen entry, the
 * viewer and browser commands, and the rename window. The list shows names alphabetically, while
 * the commands report positions in zv::Selections. The tests therefore check that a chosen name
 * leads to its position, also after a deletion shifts positions. Descriptions hold placeholders
 * such as <sel0> that show as the current name of that selection, so a rename also shows in other
 * selections' descriptions.
 */
#include "composer/selections/frm_bekijk_selectie.h"
#include "composer/selections/frm_nieuwe_selectie_hand.h"
#include "composer/selections/frm_selectie_overzicht.h"
#include "selection_window_fixture.h"

#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

using zv::FrmSelectieNaamWijzigen;
using zv::FrmSelectieOverzicht;

class OverviewWindowTest : public zvtest::SelectionWindowTest {
protected:
    void SetUp() override
    {
        SelectionWindowTest::SetUp();
        ids = questions(3);
        // These two go to positions 1 and 2, after "Alle vragen" at 0; <sel0> and <sel1> show the
        // names at those positions.
        selection("Selectie 1", {ids[0]}, "Handmatige selectie uit <sel0>.");
        selection("Algebra", {ids[2], ids[1]}, "Vragen uit <sel0> die niet voorkomen in <sel1>.");
    }

    static QLineEdit* nameBox(QWidget* w) { return control<QLineEdit>(w, "txtNaam"); }
    static QString description(QWidget* w) { return control<QPlainTextEdit>(w, "txtOmschrijving")->toPlainText(); }

    // Chooses the entry, presses the rename button and returns the rename window found, or null
    // when none opened.
    FrmSelectieNaamWijzigen* rename(FrmSelectieOverzicht* w, const QString& entry)
    {
        choose(control(w, "lstSelecties"), entry);
        click(w, "btNaamWijzigen");
        return find<FrmSelectieNaamWijzigen>();
    }

    QList<qint32> ids;
};

TEST_F(OverviewWindowTest, TheListIsSortedAndTheFirstActivationShowsTheFirstEntry)
{
    auto* w = open<FrmSelectieOverzicht>();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->caption(), "Overzicht selecties");
    // 'g' sorts before 'l', so "Algebra" precedes "Alle vragen" and the list order differs from
    // the Selections order.
    EXPECT_EQ(texts(control<QListWidget>(w, "lstSelecties")), (QStringList{"Algebra", "Alle vragen", "Selectie 1"}));
    EXPECT_EQ(chosenText(control(w, "lstSelecties")), "Algebra");
    // <sel0> shows as "Alle vragen" and <sel1> as "Selectie 1".
    EXPECT_EQ(description(w), "Vragen uit Alle vragen die niet voorkomen in Selectie 1.");
    EXPECT_TRUE(enabled(w, "btBekijken"));
    EXPECT_TRUE(enabled(w, "btNaamWijzigen"));
    choose(control(w, "lstSelecties"), "Selectie 1");
    EXPECT_EQ(description(w), "Handmatige selectie uit Alle vragen.");
}

TEST_F(OverviewWindowTest, BekijkInBrowserWritesTheChosenSelection)
{
    auto* w = open<FrmSelectieOverzicht>();
    click(w, "btBrowser");
    ASSERT_EQ(selectionPages.size(), 1);
    // The page gets Algebra's position in Selections, 2, not its list row 0.
    EXPECT_EQ(selectionPages[0].index, 2);
    EXPECT_EQ(selectionPages[0].title, "Overzicht selecties - Overzicht selectie 'Algebra'");
}

TEST_F(OverviewWindowTest, BekijkenAndADoubleClickShowTheChosenSelection)
{
    auto* w = open<FrmSelectieOverzicht>();
    click(w, "btBekijken");
    auto* viewer = find<zv::FrmBekijkSelectie>();
    ASSERT_TRUE(viewer);
    EXPECT_EQ(viewer->ViewIndex(), 2);
    EXPECT_EQ(viewer->caption(), "Bekijk Selectie - Algebra");
    activate(w);
    auto* l = control<QListWidget>(w, "lstSelecties");
    choose(l, "Selectie 1");
    // Row 2 of the sorted list is "Selectie 1", at position 1 in Selections; the viewer already
    // open switches to it.
    emit l->itemDoubleClicked(l->item(2));
    plat::pumpEvents();
    EXPECT_EQ(viewer->ViewIndex(), 1);
}

TEST_F(OverviewWindowTest, TheRenameWindowStartsWithTheOldNameSelectedAndOKWaitsForAChange)
{
    auto* w = open<FrmSelectieOverzicht>();
    auto* r = rename(w, "Algebra");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->caption(), "Selectie - Naam wijzigen");
    EXPECT_EQ(nameBox(r)->text(), "Algebra");
    EXPECT_EQ(nameBox(r)->selectedText(), "Algebra");
    EXPECT_FALSE(enabled(r, "btOK"));
    // The old name starts selected, so typing replaces it. OK turns on only for a name that is not
    // empty and differs from the old one.
    type(nameBox(r), "M");
    EXPECT_EQ(nameBox(r)->text(), "M");
    EXPECT_TRUE(enabled(r, "btOK"));
    nameBox(r)->clear();
    EXPECT_FALSE(enabled(r, "btOK"));
    type(nameBox(r), "abcdefghijklmnopqrstuvwxyz");
    // Input stops at 20 characters: of the 26 letters only "a" through "t" remain.
    EXPECT_EQ(nameBox(r)->text(), "abcdefghijklmnopqrst");
    click(r, "btAnnuleren");
    EXPECT_EQ(zv::Selections[2].Name, "Algebra");
}

TEST_F(OverviewWindowTest, ARenameKeepsThePlaceAndQuestionsAndShowsEverywhere)
{
    auto* w = open<FrmSelectieOverzicht>();
    auto* r = rename(w, "Selectie 1");
    nameBox(r)->clear();
    type(nameBox(r), "Zeker");
    click(r, "btOK");
    EXPECT_FALSE(find<FrmSelectieNaamWijzigen>());
    // The renamed selection keeps its position and its question list.
    EXPECT_EQ(zv::Selections[1].Name, "Zeker");
    EXPECT_EQ(zv::Selections[1].QuestionIDs, QList<qint32>{ids[0]});
    activate(w);
    EXPECT_EQ(texts(control<QListWidget>(w, "lstSelecties")), (QStringList{"Algebra", "Alle vragen", "Zeker"}));
    choose(control(w, "lstSelecties"), "Algebra");
    // Algebra's description refers to <sel1>, so it now shows the new name.
    EXPECT_EQ(description(w), "Vragen uit Alle vragen die niet voorkomen in Zeker.");
}

TEST_F(OverviewWindowTest, AllVragenCanBeRenamedAndACaseChangeIsANewName)
{
    auto* w = open<FrmSelectieOverzicht>();
    auto* r = rename(w, "Alle vragen");
    nameBox(r)->clear();
    // The new name differs from its own old name only in case and is accepted.
    type(nameBox(r), "ALLE VRAGEN");
    EXPECT_TRUE(enabled(r, "btOK"));
    click(r, "btOK");
    EXPECT_EQ(zv::Selections[0].Name, "ALLE VRAGEN");
}

TEST_F(OverviewWindowTest, ANameAnotherSelectionBearsIsRefused)
{
    auto* w = open<FrmSelectieOverzicht>();
    auto* r = rename(w, "Algebra");
    nameBox(r)->clear();
    // Refused, though it differs from "Selectie 1" by a leading space and case; one more letter
    // makes it a new name.
    type(nameBox(r), " selectie 1");
    EXPECT_FALSE(enabled(r, "btOK"));
    type(nameBox(r), "b");
    EXPECT_TRUE(enabled(r, "btOK"));
}

TEST_F(OverviewWindowTest, ARenameWindowLeftOpenAcrossADeletionNeverRenamesAnotherSelection)
{
    auto* w = open<FrmSelectieOverzicht>();
    auto* r = rename(w, "Algebra"); // index 2
    nameBox(r)->clear();
    type(nameBox(r), "Meetkunde");
    ASSERT_EQ(zv::DeleteQuestion(ids[0]), 0); // drops "Selectie 1": "Algebra" moves to index 1
    // After the deletion shifts Algebra to position 1, OK closes the window and no selection takes
    // the new name.
    click(r, "btOK");
    EXPECT_FALSE(find<FrmSelectieNaamWijzigen>());
    ASSERT_EQ(zv::Selections.size(), 2);
    EXPECT_EQ(zv::Selections[0].Name, "Alle vragen");
    EXPECT_EQ(zv::Selections[1].Name, "Algebra");
}

TEST_F(OverviewWindowTest, AfterTheChosenSelectionWasDroppedTheCommandsWaitForAChoice)
{
    auto* w = open<FrmSelectieOverzicht>();
    choose(control(w, "lstSelecties"), "Algebra");
    ASSERT_EQ(zv::DeleteQuestion(ids[0]), 0); // "Algebra" moves from index 2 to 1
    // The return runs the window's activation after the shift. Nothing is chosen then, so the
    // commands that act on a choice are off and no description shows.
    comeBack(w);
    EXPECT_EQ(chosenText(control(w, "lstSelecties")), "");
    EXPECT_FALSE(enabled(w, "btBekijken"));
    EXPECT_FALSE(enabled(w, "btNaamWijzigen"));
    EXPECT_FALSE(enabled(w, "btBrowser"));
    EXPECT_EQ(description(w), "");
}

} // namespace
