// The score-entry window: recording an administration, saving it and opening it again, the pupils and their
// versions, the boxes and keys, the rows, the date, the question on closing, and what it refuses.
#include "score_fixture.h"

#include <QAction>
#include <QApplication>
#include <QMdiSubWindow>
#include <QMenu>
#include <QSet>

namespace mr::test {
namespace {

// Adds two helpers to the shared score test class for comparing stored Scores rows with expected
// strings. The tests below build their class, tests and window through the inherited helpers.
class MrScoreWindowTest : public MrScoreTest {
protected:
    // The class of three and the test with two versions, fixed for the group and shown on the tab "Score".
    void fixScenario()
    {
        // Leaves the window fixed on group 3A and the two-version test Breuken, with the Score tab
        // showing the first pupil, Anna.
        addClass();
        addTestWithTwoVersions();
        openNew();
        fixGroup("3A", "Breuken");
        showScoreTab();
    }
    // Reads one administration's score rows ordered by pupil and then question number, so the
    // result can be compared with strings built by pupilRows.
    QString scoreRows(qint32 toetsingID)
    {
        return rows(QString("SELECT LeerlingID, VersieID, VraagNr, Antwoord, Score FROM Scores WHERE ToetsingID = %1 "
                            "ORDER BY LeerlingID, VraagNr")
                        .arg(toetsingID));
    }
    // Puts the pupil's ID and a comma before each '|'-separated row, matching the layout rows()
    // gives for scoreRows. For example, pupil 5 with "0,1,,0|0,2,,0" gives "5,0,1,,0|5,0,2,,0".
    QString pupilRows(qint32 pupil, const QString& rowsText)
    {
        QStringList out;
        for (const QString& row : rowsText.split('|'))
            out << QString::number(pupil) + "," + row;
        return out.join('|');
    }
};

TEST_F(MrScoreWindowTest, AGroupAdministrationIsRecordedSavedAndFoundAgainFromTheList)
{
    fixScenario();
    const QString key = "1#0,AC,2,1^1,,5,0|2#1,,5,0^0,BC,2,1";
    EXPECT_EQ(window->answerKeyText(), key);
    // A fresh sheet has one '|'-separated entry per pupil in list order: the pupil ID, the version
    // position 0, then one answer,score pair per question joined by '^'. Every answer starts empty
    // with score 0.
    EXPECT_EQ(window->scoreSheetText(), QString("%1#0#,0^,0|%2#0#,0^,0|%3#0#,0^,0").arg(anna).arg(bram).arg(cees));
    EXPECT_EQ(combo("cmbLeerlingen2")->currentRow(), 0);
    EXPECT_EQ(w<QComboBox>("cmbLeerlingen2")->currentText(), "Anna");
    EXPECT_EQ(w<QGroupBox>("frameAntwoorden")->title(), "Antwoorden voor Versie A");

    // Anna made version A: letters for the closed question, points for the open one.
    EXPECT_EQ(answer(0)->toolTip(), "vraag 1: AC");
    EXPECT_FALSE(answer(0)->isReadOnly());
    EXPECT_TRUE(score(0)->isReadOnly());
    EXPECT_EQ(answer(1)->text(), "max. 5 pt.");
    EXPECT_FALSE(answer(1)->isEnabled());
    type(answer(0), "c a");
    EXPECT_EQ(answer(0)->text(), "AC");
    // Both letters of AC are right, so the computed score box shows 4. That is 2 points for each
    // correct letter.
    EXPECT_EQ(score(0)->text(), "4");
    type(score(1), "7");
    EXPECT_EQ(score(1)->text(), "5") << "an open question earns at most its maximum";
    // 10/10 is 4 for the closed question, plus 5 for the open one, plus the bonus of 1 that an
    // empty pupil also scores. With grades 1 to 10 over 0 to 10 points, the grade is 10.
    EXPECT_EQ(label("lblScore"), "10/10");
    EXPECT_EQ(label("lblCijfer"), "10");

    // Bram made version B: the open question comes first there.
    pressOn(answer(0), Qt::Key_PageDown);
    EXPECT_EQ(w<QComboBox>("cmbLeerlingen2")->currentText(), "Bram");
    // Bram starts on version position 0 like every fresh pupil. Choosing row 1 switches his rows
    // to version B's order, with the open question first.
    combo("cmbVersies")->setCurrentRow(1);
    EXPECT_EQ(w<QGroupBox>("frameAntwoorden")->title(), "Antwoorden voor Versie B");
    EXPECT_EQ(answer(0)->text(), "max. 5 pt.");
    EXPECT_EQ(answer(1)->toolTip(), "vraag 2: BC");
    type(score(0), "3");
    type(answer(1), "b");
    EXPECT_EQ(score(1)->text(), "2");
    EXPECT_EQ(label("lblScore"), "6/10");
    // 6/10 is 3 open points, plus 2 for the right letter B, plus the bonus 1. The grade is 1 + 9 ×
    // 6/10 = 6.4, shown with a decimal comma.
    EXPECT_EQ(label("lblCijfer"), "6,4");

    // Cees has nothing: the save asks about him.
    pressOn(score(0), Qt::Key_PageDown);
    EXPECT_EQ(w<QComboBox>("cmbLeerlingen2")->currentText(), "Cees");
    EXPECT_EQ(label("lblScore"), "1/10") << "a pupil without points scores the bonus";
    // Only Cees, whose rows are empty, brings up the 0-score question. Answering Yes lets the save
    // go on.
    expectQuestion("Cees heeft een 0-score" + kLB + kLB + "Wilt u deze score bewaren?", plat::Answer::Yes);
    expectMessage("De score is bewaard.", plat::Icon::Information);
    button("btBewaren")->click();
    dialogs.verifyAllAnswered();

    // After the save, the window holds the new administration's ID, switches its caption to
    // editing, and hides the buttons used for choosing a new one.
    const qint32 id = window->toetsingID();
    ASSERT_GT(id, 0);
    EXPECT_EQ(window->caption(), "Bewerk score");
    EXPECT_TRUE(button("btOpnieuw")->isHidden());
    EXPECT_TRUE(button("btLegVast")->isHidden());
    EXPECT_EQ(
        rows(QString("SELECT GroepID, Datum, LaagsteCijfer, HoogsteCijfer, ScoreLaag, ScoreHoog FROM Toetsingen")),
        QString("%1,2024-03-14,1,10,0,10").arg(groep));
    // Rows are stored per row position of the pupil's version, so Bram's open answer, first in
    // version B, lands at VraagNr 1. Closed rows keep their letters with score 0. Anna's 4 points
    // come back after reopening, so they are computed from the key again.
    EXPECT_EQ(scoreRows(id), pupilRows(cees, "0,1,,0|0,2,,0") + "|" + pupilRows(anna, "0,1,AC,0|0,2,,5") + "|" +
                                 pupilRows(bram, "1,1,,3|1,2,B,0"));
    // Kept so the sheet rebuilt on reopening can be compared with it.
    const QString sheet = window->scoreSheetText();

    // Closing asks nothing (nothing typed since the save); the list shows the administration, which opens again.
    button("btAnnuleren")->click();
    // The window's absence is checked only after settle(), so the close need not finish inside the
    // click itself.
    settle();
    EXPECT_FALSE(plat::IsFormLoaded("frmBewerkScore"));
    EXPECT_TRUE(list->outerWindow()->isEnabled());
    ASSERT_EQ(list->administrations()->count(), 1);
    // The list entry shows the test, the group and the date as d-m-yy, here the 14 March 2024
    // stored in the Toetsingen row.
    EXPECT_EQ(list->administrations()->text(0), "Breuken (3A, 14-3-24)");
    list->administrations()->setCurrentRow(0);
    control<QPushButton>(list, "btBewerk")->click();
    settle();
    // Opening from the list creates a new window object, so the pointer is fetched again.
    window = plat::form<FrmBewerkScore>("frmBewerkScore");
    EXPECT_FALSE(list->outerWindow()->isEnabled());
    EXPECT_EQ(window->caption(), "Bewerk score");
    EXPECT_EQ(window->toetsingID(), id);
    // A stored administration reopens on the Score tab, with its group choice locked and its date
    // and highest score read back.
    EXPECT_EQ(tabs()->currentIndex(), 1);
    EXPECT_TRUE(w<QRadioButton>("optGroep")->isChecked());
    EXPECT_FALSE(w<QComboBox>("cmbGroepen")->isEnabled());
    EXPECT_EQ(w<QComboBox>("cmbGroepen")->currentText(), "3A");
    EXPECT_EQ(w<QComboBox>("cmbToetsen")->currentText(), "Breuken");
    EXPECT_EQ(w<QComboBox>("cmbDag")->currentText(), "14");
    EXPECT_EQ(w<QComboBox>("cmbMaand")->currentText(), "Maart");
    EXPECT_EQ(w<QComboBox>("cmbJaar")->currentText(), "2024");
    EXPECT_EQ(box("txtHoogsteScore")->text(), "10");
    EXPECT_EQ(window->scoreSheetText(), sheet);

    EXPECT_EQ(w<QComboBox>("cmbLeerlingen2")->currentText(), "Anna");
    EXPECT_EQ(answer(0)->text(), "AC");
    EXPECT_EQ(score(0)->text(), "4");
    EXPECT_EQ(score(1)->text(), "5");
    EXPECT_EQ(label("lblScore"), "10/10");
    // Moving to Bram restores his version B from the sheet, along with his open score and letter.
    combo("cmbLeerlingen2")->setCurrentRow(1);
    EXPECT_EQ(w<QComboBox>("cmbVersies")->currentText(), "Versie B");
    EXPECT_EQ(score(0)->text(), "3");
    EXPECT_EQ(answer(1)->text(), "B");
    EXPECT_EQ(label("lblCijfer"), "6,4");
    // Loading a stored administration does not count as a change, so closing now would not ask.
    EXPECT_FALSE(window->isChanged());

    // A second save updates the same administration.
    type(score(0), "4");
    // Cees is still empty, so the second save asks again. A count of 1 in Toetsingen and Bram's
    // new 4 show that the row was updated, not added.
    expectQuestion("Cees heeft een 0-score" + kLB + kLB + "Wilt u deze score bewaren?", plat::Answer::Yes);
    expectMessage("De score is bewaard.", plat::Icon::Information);
    button("btBewaren")->click();
    dialogs.verifyAllAnswered();
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Toetsingen"), "1");
    EXPECT_EQ(scalar(QString("SELECT Score FROM Scores WHERE LeerlingID = %1 AND VraagNr = 1").arg(bram)), "4");
}

TEST_F(MrScoreWindowTest, AnIndividualAdministrationHoldsOnlyItsPupil)
{
    // An individual administration: the pupil list holds only the chosen pupil, labelled with the
    // group in brackets.
    addClass();
    addTest("Tafels", {{"B"}, {"", true, 3}});
    openNew();
    fixPupil("Bram  (3A)", "Tafels");
    showScoreTab();
    ASSERT_EQ(combo("cmbLeerlingen2")->count(), 1);
    EXPECT_EQ(w<QComboBox>("cmbLeerlingen2")->currentText(), "Bram  (3A)");
    EXPECT_EQ(w<QComboBox>("cmbVersies")->currentText(), "<geen versies>");
    type(answer(0), "b");
    type(score(1), "2");
    // A single sheet entry: the closed B is kept as letters with score 0, and the open question
    // holds its 2.
    EXPECT_EQ(window->scoreSheetText(), QString("%1#0#B,0^,2").arg(bram));
    expectMessage("De score is bewaard.", plat::Icon::Information);
    button("btBewaren")->click();
    dialogs.verifyAllAnswered();
    // GroepID 0 marks an administration that belongs to no group.
    EXPECT_EQ(scalar("SELECT GroepID FROM Toetsingen"), "0");
    EXPECT_EQ(rows("SELECT LeerlingID, Antwoord, Score FROM Scores ORDER BY VraagNr"),
              QString("%1,B,0|%1,,2").arg(bram));
}

TEST_F(MrScoreWindowTest, ChoosingAnotherVersionClearsThePupilsAnswersAndTheSameVersionChangesNothing)
{
    fixScenario();
    type(answer(0), "A");
    // Anna is already on version position 0, so choosing it again keeps her typed A.
    combo("cmbVersies")->setCurrentRow(0);
    EXPECT_EQ(answer(0)->text(), "A") << "the version the pupil has";
    combo("cmbVersies")->setCurrentRow(1);
    // Switching to position 1 clears her answers and writes the new position into her sheet entry.
    EXPECT_EQ(window->scoreSheetText().section('|', 0, 0), QString("%1#1#,0^,0").arg(anna));
    EXPECT_EQ(answer(1)->text(), "");
    type(answer(1), "bc");
    // Moving to a pupil of another version and back keeps each version.
    pressOn(answer(1), Qt::Key_PageDown);
    // Bram still has version A while Anna keeps version B, because each pupil's entry carries its
    // own position.
    EXPECT_EQ(w<QComboBox>("cmbVersies")->currentText(), "Versie A");
    pressOn(answer(0), Qt::Key_PageUp);
    EXPECT_EQ(w<QComboBox>("cmbVersies")->currentText(), "Versie B");
    combo("cmbVersies")->setCurrentRow(1);
    // Choosing Anna's own version again keeps BC. 5/10 is 2 points each for B and C, plus the
    // bonus 1.
    EXPECT_EQ(answer(1)->text(), "BC");
    EXPECT_EQ(label("lblScore"), "5/10");
}

TEST_F(MrScoreWindowTest, ATestWithoutVersionsShowsOnlyGeenVersiesAndEnablesTheSecondCorrection)
{
    addClass();
    // Tafels has no versions, so its version list holds one placeholder entry.
    addTest("Tafels", {{"B"}, {"AC", false, 1, 1}});
    addTestWithTwoVersions();
    openNew();
    // The menu action lives on the main window, so it is fetched once and checked across two test
    // choices.
    QAction* tweede = mainWindow()->menuAction("menuAfdrukkenTweedeCorrectie");
    fixGroup("3A", "Tafels");
    // Second correction is offered for the test without versions.
    EXPECT_TRUE(tweede->isEnabled());
    showScoreTab();
    EXPECT_EQ(combo("cmbVersies")->count(), 1);
    EXPECT_EQ(w<QComboBox>("cmbVersies")->currentText(), "<geen versies>");
    EXPECT_EQ(w<QGroupBox>("frameAntwoorden")->title(), "Antwoorden");
    type(answer(0), "b");
    combo("cmbVersies")->setCurrentRow(0);
    EXPECT_EQ(answer(0)->text(), "B") << "a click on the only entry changes nothing";

    // Opnieuw sits on the Toetsing tab, and it clears the window only after the Yes below.
    tabs()->setCurrentIndex(0);
    expectMessage("Alle score- en waarderingsgegevens die zijn ingevuld" + kLB + "zullen worden gewist." + kLB + kLB +
                      "Wilt u doorgaan?",
                  plat::Icon::Exclamation, plat::Buttons::YesNo)
        .answer(plat::Answer::Yes);
    button("btOpnieuw")->click();
    fixGroup("3A", "Breuken");
    // After Opnieuw and a fix on Breuken, which has versions, second correction is withdrawn.
    EXPECT_FALSE(tweede->isEnabled());
}

TEST_F(MrScoreWindowTest, LeavingTheBoxesNormalisesLettersAndHoldsPointsWithinTheQuestion)
{
    addClass();
    // A closed ABC question and an open one with at most 3 points. The maximum of 6 is 3 + 3.
    addTest("Tafels", {{"ABC", false, 1, 0}, {"", true, 3}});
    openNew();
    fixGroup("3A", "Tafels");
    showScoreTab();
    const struct {
        const char* typed;
        const char* letters;
    } letterCases[] = {{"abca", "ABC"}, {"x1y", "XY"}, {"  c b ", "BC"}, {"", ""}};
    for (const auto& c : letterCases) {
        type(answer(0), c.typed);
        EXPECT_EQ(answer(0)->text(), c.letters) << c.typed;
    }
    // More cases from the shared test class, checked the same way.
    for (const auto& [typed, letters] : answerLetterCases()) {
        type(answer(0), typed);
        EXPECT_EQ(answer(0)->text(), letters) << typed.toStdString();
    }
    const struct {
        const char* typed;
        const char* points;
    } pointCases[] = {{"5", "3"}, {"-2", "0"}, {"2.7", "2"}, {"abc", "0"}, {"1", "1"}};
    for (const auto& c : pointCases) {
        type(score(1), c.typed);
        EXPECT_EQ(score(1)->text(), c.points) << c.typed;
    }
    // A nonzero score is shown bold, and 0 is shown plain.
    EXPECT_TRUE(score(1)->font().bold());
    type(score(1), "0");
    EXPECT_FALSE(score(1)->font().bold());
    // Enter applies what was typed and keeps the focus.
    answer(0)->setFocus();
    // setText does not apply the letters; the Return below applies them without leaving the box.
    answer(0)->setText("cab");
    sendKey(answer(0), Qt::Key_Return);
    EXPECT_EQ(answer(0)->text(), "ABC");
    // With all three letters right, the score is 3 points of 6.
    EXPECT_EQ(label("lblScore"), "3/6");
}

TEST_F(MrScoreWindowTest, KeysWalkThePupilsAndTheRows)
{
    addClass();
    // The first question is open, so in that row its score box, not its answer box, takes input.
    addTest("Tafels", {{"", true, 2}, {"A"}, {"B"}});
    openNew();
    fixGroup("3A", "Tafels");
    showScoreTab();
    QComboBox* pupils = w<QComboBox>("cmbLeerlingen2");

    // PgUp on the first pupil stays there rather than wrapping around.
    pressOn(pupils, Qt::Key_PageUp);
    EXPECT_EQ(pupils->currentText(), "Anna") << "nothing before the first";
    pressOn(pupils, Qt::Key_Return);
    // Return in the pupil list jumps into the first row's input box.
    EXPECT_EQ(QApplication::focusWidget(), score(0)) << "the first question is open";
    pressOn(score(0), Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), answer(1));
    pressOn(answer(1), Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), answer(2));
    pressOn(answer(2), Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), answer(2)) << "nothing after the last row";
    // Ctrl+Up jumps to the first row and Ctrl+Down to the last, each landing on the box that takes
    // input.
    pressOn(answer(2), Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(QApplication::focusWidget(), score(0));
    pressOn(score(0), Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(QApplication::focusWidget(), answer(2));

    // Letters typed but not applied stay behind when PgDn shows the next pupil.
    answer(2)->setText("b");
    // setText alone leaves the sheet untouched, so Anna's entry is still empty after PgDn moves to
    // Bram.
    pressOn(answer(2), Qt::Key_PageDown);
    EXPECT_EQ(pupils->currentText(), "Bram");
    EXPECT_EQ(window->scoreSheetText().section('|', 0, 0), QString("%1#0#,0^,0^,0").arg(anna));
    // Two more PgDn from Bram: the first reaches Cees, and the second stays on the last pupil.
    pressOn(answer(2), Qt::Key_PageDown);
    pressOn(answer(2), Qt::Key_PageDown);
    EXPECT_EQ(pupils->currentText(), "Cees") << "nothing after the last";
    // A PgDn with Shift is left to the box.
    pressOn(answer(2), Qt::Key_PageUp, Qt::ShiftModifier);
    EXPECT_EQ(pupils->currentText(), "Cees");
}

TEST_F(MrScoreWindowTest, TheTabKeyWalksTheBoxesThatTakeInput)
{
    addClass();
    // The rows are closed, open, closed, and in each row only one box takes input.
    addTest("Tafels", {{"A"}, {"", true, 2}, {"B"}});
    openNew();
    fixGroup("3A", "Tafels");
    showScoreTab();
    EXPECT_EQ(QApplication::focusWidget(), answer(0)) << "the first row has the focus";
    sendKey(answer(0), Qt::Key_Tab);
    // From row 0's answer box, Tab skips row 0's computed score and row 1's disabled answer box.
    EXPECT_EQ(QApplication::focusWidget(), score(1)) << "a computed score and a locked answer are no tab stops";
    sendKey(score(1), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), answer(2));
    // A click on a locked box hands the focus to the other box of its row.
    score(0)->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(QApplication::focusWidget(), answer(0));
}

TEST_F(MrScoreWindowTest, AVersionPositionOfTheSheetOutsideTheVersionListShowsTheFirstVersion)
{
    addClass();
    const qint32 test = addTestWithTwoVersions();
    qint32 id = 0;
    ASSERT_EQ(SaveToetsing(groep, test, QDate(2024, 5, 6), 1, 10, 0, 10, 0, id), 0);
    // Anna's entry names version position 7 and Bram's names -3; neither is a row of the two-item
    // version list.
    ASSERT_EQ(SaveScores(id, QString("%1#7#AC,0^,5|%2#-3#,2^B,0").arg(anna).arg(bram)), 0);
    openList();
    openStored(id);
    // An out-of-range position falls back to the first version, and the stored letters are read
    // against it.
    EXPECT_EQ(w<QComboBox>("cmbVersies")->currentText(), "Versie A");
    EXPECT_EQ(answer(0)->text(), "AC");
    combo("cmbLeerlingen2")->setCurrentRow(1);
    EXPECT_EQ(w<QComboBox>("cmbVersies")->currentText(), "Versie A");
    // Under version A, Bram's row 0 is the closed AC question with no letters, so his stored 2
    // there counts for nothing. His row 1 is open with 0 points, so only the bonus 1 remains.
    EXPECT_EQ(label("lblScore"), "1/10") << "Bram's answers read under the first version";
}

TEST_F(MrScoreWindowTest, AQuestionTheVersionDoesNotListIsAnOpenRowWithoutAMaximum)
{
    addClass();
    // Two key questions, closed (AC, 2 points a letter) and open (at most 3); bonus 1, maximum 8.
    auto addKey = [this](const QString& name, qint16 versions) {
        qint32 id = 0;
        EXPECT_EQ(AddToets(name, versions, 1, id), 0);
        EXPECT_EQ(AddImportedToetsVraag(id, 1, 101, "AC", false, 2, 1, "Welke?", ""), 0);
        EXPECT_EQ(AddImportedToetsVraag(id, 2, 102, "", true, 3, 0, "Waarom?", ""), 0);
        return id;
    };
    // Its second version asks only the closed question.
    const qint32 shortVersion = addKey("Korte versie", 2);
    qint32 versie = 0;
    // Version A lists both imported questions, and version B lists only question 101.
    ASSERT_EQ(AddVersie(shortVersion, "Versie A", "[101,1,2,3,4] [102]", versie), 0);
    ASSERT_EQ(AddVersie(shortVersion, "Versie B", "[101,2,1,3,4]", versie), 0);
    // Imported, but without a version row: the version list is empty and the key has no entry for it.
    addKey("Zonder versies", 2);

    const struct {
        const char* test;
        int versionPosition; // the version chosen for the first pupil, -1 for none
        bool enabled[2];     // the answer boxes: a closed question's takes letters
    } cases[] = {
        {"Korte versie", 1, {true, false}},
        {"Zonder versies", -1, {false, false}},
    };
    openNew();
    // One window serves both cases. Each pass fixes a test and ends with Opnieuw answered Yes, so
    // the next test can be fixed.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.test);
        fixGroup("3A", c.test);
        showScoreTab();
        if (c.versionPosition >= 0)
            combo("cmbVersies")->setCurrentRow(c.versionPosition);
        // Both cases still show two rows, one per key question, even where the version leaves a
        // question out.
        ASSERT_EQ(window->rowCount(), 2);
        for (int i = 0; i < 2; ++i)
            EXPECT_EQ(answer(i)->isEnabled(), c.enabled[i]) << i;
        // The unlisted open row has no maximum, so its label has nothing between "max." and "pt.".
        EXPECT_EQ(answer(1)->text(), "max.  pt.");
        type(score(1), "2");
        EXPECT_EQ(score(1)->text(), "0") << "a question without a maximum earns nothing";
        // Only the bonus 1 counts, out of the key's maximum of 8.
        EXPECT_EQ(label("lblScore"), "1/8");
        tabs()->setCurrentIndex(0);
        dialogs.expectMessage().textContains("Wilt u doorgaan?").answer(plat::Answer::Yes);
        button("btOpnieuw")->click();
        dialogs.verifyAllAnswered();
    }
}

TEST_F(MrScoreWindowTest, TwentyRowsScrollSoThatTheFocusedRowIsInView)
{
    addClass();
    QList<KeyQuestionSpec> questions;
    // Twenty closed questions, each with the single letter A.
    for (int i = 0; i < 20; ++i)
        questions.append({"A"});
    addTest("Lang", questions);
    addTest("Kort", {{"A"}, {"B"}, {"C"}, {"D"}, {"E"}, {"F"}, {"G"}});
    openNew();
    fixGroup("3A", "Lang");
    showScoreTab();
    QScrollBar* bar = w<QScrollBar>("scrFrame");
    EXPECT_TRUE(bar->isEnabled());
    // With 20 rows and 7 in view, the scroll bar runs from 0 to 13.
    EXPECT_EQ(bar->maximum(), 13);
    EXPECT_EQ(window->rowCount(), 20);
    answer(15)->setFocus();
    // Focusing row 15 scrolls just far enough to show it at the bottom: 15 − 6 = 9, so rows 9 to
    // 15 (questions 10 to 16) are in view.
    EXPECT_EQ(bar->value(), 9) << "questions 10 to 16 in view";
    // Rows are 24 pixels apart, and the row panel moves up by 24 × 9 from its offset of −1.
    EXPECT_EQ(w<QWidget>("picVragen")->y(), -1 - 24 * 9);
    answer(3)->setFocus();
    // Row 3 lies above the view, so the view scrolls up until row 3 is at the top.
    EXPECT_EQ(bar->value(), 3);
    answer(5)->setFocus();
    // Row 5 is already visible within rows 3 to 9, so nothing scrolls.
    EXPECT_EQ(bar->value(), 3);
    EXPECT_EQ(answer(5)->property("row").toInt(), 5);
    // Row positions inside the panel do not change with scrolling: row 19 stays at 1 + 24 × 19.
    EXPECT_EQ(w<QWidget>("picVraag_19")->y(), 1 + 24 * 19);

    tabs()->setCurrentIndex(0);
    dialogs.expectMessage().textContains("Wilt u doorgaan?").answer(plat::Answer::Yes);
    button("btOpnieuw")->click();
    fixGroup("3A", "Kort");
    // All seven rows fit, so the bar is disabled. The row widgets past the seventh are deleted,
    // not just hidden.
    EXPECT_EQ(window->rowCount(), 7);
    EXPECT_FALSE(bar->isEnabled());
    EXPECT_EQ(window->findChild<QLineEdit*>("txtAntwoord_7"), nullptr) << "the rows beyond the test went";
}

TEST_F(MrScoreWindowTest, LegVastStoresNothingAndClosingAsksOnlyAfterTyping)
{
    addClass();
    addTest("Tafels", {{"A"}});
    openNew();
    // While the window is open, the list is disabled but the main window stays usable.
    EXPECT_FALSE(list->outerWindow()->isEnabled()) << "the list waits while a score is entered";
    EXPECT_TRUE(mainWindow()->isEnabled());
    fixGroup("3A", "Tafels");
    // Leg Vast fixes the choice only inside the window; no administration row is written yet.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Toetsingen"), "0");
    // With nothing typed, Annuleren closes without a question and enables the list again.
    button("btAnnuleren")->click();
    EXPECT_FALSE(plat::IsFormLoaded("frmBewerkScore"));
    EXPECT_TRUE(list->outerWindow()->isEnabled());

    openNew();
    fixGroup("3A", "Tafels");
    showScoreTab();
    type(answer(0), "a");
    const QString question = "Wilt u dit scherm sluiten zonder deze nieuwe score te bewaren?";
    // After typing, closing asks first, and No keeps the window open.
    expectQuestion(question, plat::Answer::No);
    button("btAnnuleren")->click();
    EXPECT_TRUE(plat::IsFormLoaded("frmBewerkScore"));
    // Esc is "Sluiten"; the title bar's close box asks the same question.
    expectQuestion(question, plat::Answer::No);
    // Esc and the close box lead to the same question as Annuleren.
    sendKey(answer(0), Qt::Key_Escape);
    EXPECT_TRUE(plat::IsFormLoaded("frmBewerkScore"));
    expectQuestion(question, plat::Answer::No);
    window->subWindow()->close();
    EXPECT_TRUE(plat::IsFormLoaded("frmBewerkScore"));
    expectQuestion(question, plat::Answer::Yes);
    // Yes closes the window, and still nothing has been stored.
    window->subWindow()->close();
    dialogs.verifyAllAnswered();
    EXPECT_FALSE(plat::IsFormLoaded("frmBewerkScore"));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Toetsingen"), "0");
}

TEST_F(MrScoreWindowTest, EndingTheProgramWithUnsavedTypingAsksTheSameQuestion)
{
    addClass();
    addTest("Tafels", {{"A"}});
    qint32 id = 0;
    // A stored administration; closing it after a change asks with different wording than a new
    // one.
    ASSERT_EQ(SaveToetsing(groep, scalar("SELECT ID FROM Toetsen").toInt(), QDate(2024, 5, 6), 1, 10, 0, 1, 0, id), 0);
    openList();
    openStored(id);
    type(answer(0), "a");
    expectQuestion("De score is veranderd." + kLB + "Wilt u dit scherm sluiten zonder deze wijzigingen te bewaren?",
                   plat::Answer::No);
    // Ending the program asks the window first. No cancels the quit, so the quits counter stays at
    // 0.
    click("menuEinde");
    dialogs.verifyAllAnswered();
    EXPECT_EQ(quits, 0);
    EXPECT_TRUE(plat::IsFormLoaded("frmBewerkScore"));
}

TEST_F(MrScoreWindowTest, OpnieuwClearsTheChoiceAfterTheQuestion)
{
    addClass();
    addTest("Tafels", {{"A"}});
    openNew();
    fixGroup("3A", "Tafels");
    const QString text = "Alle score- en waarderingsgegevens die zijn ingevuld" + kLB + "zullen worden gewist." + kLB +
                         kLB + "Wilt u doorgaan?";
    // No leaves the fixed choice and the enabled Score tab untouched.
    expectMessage(text, plat::Icon::Exclamation, plat::Buttons::YesNo).answer(plat::Answer::No);
    button("btOpnieuw")->click();
    EXPECT_EQ(window->choiceState(), FrmBewerkScore::ChoiceState::Fixed);
    EXPECT_TRUE(tabs()->isTabEnabled(1));

    expectMessage(text, plat::Icon::Exclamation, plat::Buttons::YesNo).answer(plat::Answer::Yes);
    // Yes resets the window to Choosing: no test and an empty sheet. The tabs after Toetsing and
    // the action buttons are disabled, and the test list is open again.
    button("btOpnieuw")->click();
    dialogs.verifyAllAnswered();
    EXPECT_EQ(window->choiceState(), FrmBewerkScore::ChoiceState::Choosing);
    EXPECT_EQ(window->toetsID(), 0);
    EXPECT_EQ(window->scoreSheetText(), "");
    EXPECT_FALSE(tabs()->isTabEnabled(1));
    EXPECT_FALSE(tabs()->isTabEnabled(2));
    EXPECT_FALSE(button("btBewaren")->isEnabled());
    EXPECT_FALSE(button("btAfdrukken")->isEnabled());
    EXPECT_FALSE(button("btOpnieuw")->isEnabled());
    EXPECT_TRUE(w<QComboBox>("cmbToetsen")->isEnabled());
    // Individual without a pupil chosen: "Leg Vast" waits for a pupil.
    w<QRadioButton>("optIndividueel")->click();
    EXPECT_TRUE(w<QComboBox>("cmbGroepen")->isHidden());
    EXPECT_FALSE(w<QComboBox>("cmbLeerlingen")->isHidden());
    EXPECT_FALSE(button("btLegVast")->isEnabled());
    choose("cmbLeerlingen", "Anna  (3A)");
    EXPECT_TRUE(button("btLegVast")->isEnabled());
}

TEST_F(MrScoreWindowTest, AnImpossibleDateIsShownInRedAndNeverStored)
{
    addClass();
    addTest("Tafels", {{"A"}});
    openNew();
    EXPECT_EQ(label("lblDatum"), "Datum toetsing");
    EXPECT_EQ(w<QComboBox>("cmbJaar")->itemText(0), "2000");
    // The year list starts at 2000 and runs to the later of 2020 and next year, with this year
    // selected.
    const int lastYear = std::max(2020, QDate::currentDate().year() + 1);
    EXPECT_EQ(w<QComboBox>("cmbJaar")->count(), lastYear - 2000 + 1);
    EXPECT_EQ(w<QComboBox>("cmbJaar")->currentText(), QString::number(QDate::currentDate().year()));
    EXPECT_EQ(w<QComboBox>("cmbDag")->count(), 31);
    EXPECT_EQ(w<QComboBox>("cmbMaand")->itemText(11), "December");

    struct Case {
        int day, month, year;
        bool valid;
    };
    for (const Case& c :
         {Case{31, 4, 2024, false}, Case{29, 2, 2023, false}, Case{29, 2, 2024, true}, Case{31, 12, 2020, true}}) {
        chooseDate(c.day, c.month, c.year);
        EXPECT_EQ(label("lblDatum"), c.valid ? "Datum toetsing" : "Ongeldige datum!") << c.day << "-" << c.month;
        // An invalid date turns the label red (255, 20, 20); a valid date keeps it black.
        EXPECT_EQ(w<QLabel>("lblDatum")->palette().color(QPalette::WindowText),
                  c.valid ? QColor(Qt::black) : QColor(255, 20, 20));
    }
    // Leg Vast accepts the impossible date; only saving checks it.
    fixGroup("3A", "Tafels", 31, 4, 2024);
    EXPECT_TRUE(w<QComboBox>("cmbDag")->isEnabled()) << "the date stays free after Leg Vast";
    showScoreTab();
    type(answer(0), "a");
    expectMessage("De datum van de toetsing bestaat niet." + kLB +
                      "Kies eerst een geldige datum; de score is niet "
                      "bewaard.",
                  plat::Icon::Exclamation);
    button("btBewaren")->click();
    dialogs.verifyAllAnswered();
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Toetsingen"), "0");
    // The save is refused before anything is written, so the window stays unsaved.
    EXPECT_FALSE(window->isStored());
}

TEST_F(MrScoreWindowTest, AStoredYearBeyondTheListMakesTheListGrow)
{
    addClass();
    const qint32 test = addTest("Tafels", {{"A"}});
    qint32 id = 0;
    ASSERT_EQ(SaveToetsing(groep, test, QDate(2041, 7, 9), 1, 10, 0, 1, 0, id), 0);
    openList();
    openStored(id);
    QComboBox* years = w<QComboBox>("cmbJaar");
    EXPECT_EQ(years->currentText(), "2041");
    // List positions map to years counted from 2000, so 2041 sits at index 41 and the list holds
    // 42 years.
    EXPECT_EQ(years->currentIndex(), 41) << "the position gives the year";
    EXPECT_EQ(years->count(), 42);
    EXPECT_EQ(label("lblDatum"), "Datum toetsing");
}

TEST_F(MrScoreWindowTest, PupilsArePairedWithTheSheetByTheirID)
{
    addClass();
    const qint32 test = addTest("Tafels", {{"A"}, {"", true, 4}});
    qint32 id = 0;
    ASSERT_EQ(SaveToetsing(groep, test, QDate(2024, 5, 6), 1, 10, 0, 5, 0, id), 0);
    // The sheet lists Anna, Bram and Cees by ID. Aaron, added afterwards, has no entry.
    ASSERT_EQ(SaveScores(id, QString("%1#0#A,0^,1|%2#0#,0^,4|%3#0#,0^,2").arg(anna).arg(bram).arg(cees)), 0);
    // A pupil who joined the group afterwards and comes first by name.
    const qint32 aaron = addPupil("Aaron", groep);
    openList();
    openStored(id);
    QComboBox* pupils = w<QComboBox>("cmbLeerlingen2");
    ASSERT_EQ(pupils->count(), 4);
    // Pupils follow name order, and Aaron's rows start empty. Pairing by ID keeps Anna's A and
    // Bram's 4 with them, though their list positions moved by one.
    EXPECT_EQ(pupils->currentText(), "Aaron");
    EXPECT_EQ(answer(0)->text(), "");
    EXPECT_EQ(score(1)->text(), "0");
    combo("cmbLeerlingen2")->setCurrentRow(1);
    EXPECT_EQ(pupils->currentText(), "Anna");
    EXPECT_EQ(answer(0)->text(), "A");
    EXPECT_EQ(score(1)->text(), "1");
    combo("cmbLeerlingen2")->setCurrentRow(2);
    EXPECT_EQ(score(1)->text(), "4") << "Bram's points";

    // Aaron is now the only empty pupil, since Cees has 2 open points.
    expectQuestion("Aaron heeft een 0-score" + kLB + kLB + "Wilt u deze score bewaren?", plat::Answer::Yes);
    expectMessage("De score is bewaard.", plat::Icon::Information);
    button("btBewaren")->click();
    dialogs.verifyAllAnswered();
    // On save, Aaron gets rows of his own with empty answers and zero scores.
    EXPECT_EQ(rows(QString("SELECT Antwoord, Score FROM Scores WHERE LeerlingID = %1 ORDER BY VraagNr").arg(aaron)),
              ",0|,0");
    EXPECT_EQ(rows(QString("SELECT Antwoord, Score FROM Scores WHERE LeerlingID = %1 ORDER BY VraagNr").arg(anna)),
              "A,0|,1");
}

TEST_F(MrScoreWindowTest, AnIndividualAdministrationWhosePupilIsGoneIsReported)
{
    addClass();
    const qint32 test = addTest("Tafels", {{"A"}});
    qint32 id = 0;
    // GroepID 0 makes the administration individual, and its pupil is then deleted.
    ASSERT_EQ(SaveToetsing(0, test, QDate(2024, 5, 6), 1, 10, 0, 1, 0, id), 0);
    ASSERT_EQ(SaveScores(id, QString("%1#0#A,0").arg(bram)), 0);
    ASSERT_EQ(DeleteLeerling(bram), 0);
    openList();
    // Opening reports the missing pupil but still shows the administration.
    expectMessage("De leerling van deze individuele score bestaat niet meer.", plat::Icon::Information);
    openStored(id);
    dialogs.verifyAllAnswered();
    EXPECT_TRUE(w<QRadioButton>("optIndividueel")->isChecked());
    EXPECT_EQ(combo("cmbLeerlingen2")->count(), 0);
    type(answer(0), "a");
    // With no pupil in the list, typing changes no sheet. The score stays 0 of the test's 1 point.
    EXPECT_EQ(window->scoreSheetText(), "") << "answers without a pupil go nowhere";
    EXPECT_EQ(label("lblScore"), "0/1");
}

TEST_F(MrScoreWindowTest, ATestWithoutQuestionsShowsNoRowsAndScoresTheBonus)
{
    addClass();
    // No questions and a bonus of 3, so the maximum and every pupil's score are both 3.
    addTest("Leeg", {}, 3);
    openNew();
    fixGroup("3A", "Leeg");
    showScoreTab();
    EXPECT_EQ(window->questionCount(), 0);
    EXPECT_TRUE(w<QWidget>("picVraag_0")->isHidden());
    EXPECT_EQ(label("lblScore"), "3/3");
    // Each pupil entry ends after its version position, with no question pairs.
    EXPECT_EQ(window->scoreSheetText(), QString("%1#0#|%2#0#|%3#0#").arg(anna).arg(bram).arg(cees));
}

TEST_F(MrScoreWindowTest, AFailedSaveIsReportedAndLeavesTheStoredStateAsItWas)
{
    addClass();
    addTest("Tafels", {{"A"}});
    openNew();
    fixGroup("3A", "Tafels");
    showScoreTab();
    // All three pupils answer A, so no 0-score question comes up on save.
    type(answer(0), "a");
    pressOn(answer(0), Qt::Key_PageDown);
    type(answer(0), "a");
    pressOn(answer(0), Qt::Key_PageDown);
    type(answer(0), "a");
    // The trigger aborts every insert into Scores, so the save fails at its Scores step.
    exec("CREATE TRIGGER refuse BEFORE INSERT ON Scores BEGIN SELECT RAISE(ABORT, 'vol'); END");
    dialogs.expectMessage().textContains("De score is niet bewaard.").icon(plat::Icon::Critical);
    button("btBewaren")->click();
    dialogs.verifyAllAnswered();
    // No Toetsingen row remains, so the administration row does not outlive the failed score
    // insert.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Toetsingen"), "0") << "the administration went with its scores";
    // The window keeps its unsaved state, including caption and Leg Vast, so a later save inserts
    // again.
    EXPECT_FALSE(window->isStored());
    EXPECT_EQ(window->toetsingID(), 0);
    EXPECT_TRUE(window->isChanged());
    EXPECT_EQ(window->caption(), "Nieuwe Score");
    EXPECT_FALSE(button("btLegVast")->isHidden());

    exec("DROP TRIGGER refuse");
    expectMessage("De score is bewaard.", plat::Icon::Information);
    button("btBewaren")->click();
    const qint32 id = window->toetsingID();
    ASSERT_GT(id, 0);
    // A failed update keeps the stored answers.
    type(answer(0), "");
    exec("CREATE TRIGGER refuse BEFORE INSERT ON Scores BEGIN SELECT RAISE(ABORT, 'vol'); END");
    dialogs.expectMessage().textContains("heeft een 0-score").answer(plat::Answer::Yes);
    dialogs.expectMessage().textContains("De score is niet bewaard.");
    button("btBewaren")->click();
    dialogs.verifyAllAnswered();
    // All three stored A answers remain, so the failed update left the stored rows as they were.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Scores WHERE Antwoord = 'A'"), "3");
}

TEST_F(MrScoreWindowTest, NumbersBeyondSixteenBitsAreRefusedNeverStored)
{
    addClass();
    // Two open questions of 20000 points give a maximum of 40000, beyond the 16-bit 32767.
    addTest("Groot", {{"", true, 20000}, {"", true, 20000}});
    const qint32 small = addTest("Klein", {{"", true, 5}, {"", true, 5}});
    openNew();
    expectMessage("De maximale score van deze toets is 40000." + kLB +
                      "Scores en cijfers kunnen alleen worden berekend tot en met 32767 punten.",
                  plat::Icon::Exclamation);
    fixGroup("3A", "Groot");
    dialogs.verifyAllAnswered();
    // The refused test leaves the window choosing, with the Score tab closed.
    EXPECT_EQ(window->choiceState(), FrmBewerkScore::ChoiceState::Choosing) << "the choice is not fixed";
    EXPECT_FALSE(tabs()->isTabEnabled(1));

    fixGroup("3A", "Klein");
    tabs()->setCurrentIndex(2);
    QLineEdit* highest = box("txtHoogsteCijfer");
    highest->setFocus();
    // A waardering value outside −32768 to 32767 is refused when the box loses focus.
    highest->setText("40000");
    expectMessage("Een cijfer of score van de waardering moet een geheel getal tussen -32768 en 32767 zijn.",
                  plat::Icon::Exclamation);
    leave(highest);
    dialogs.verifyAllAnswered();
    EXPECT_EQ(highest->text(), "10") << "the box gets back what it had";

    // A stored total beyond 16 bits (points above what the questions allow) is not saved.
    qint32 id = 0;
    ASSERT_EQ(SaveToetsing(groep, small, QDate(2024, 5, 6), 1, 10, 0, 10, 0, id), 0);
    // Two stored scores of 30000 give Cees 60000 points, more than the questions allow and more
    // than 32767.
    ASSERT_EQ(SaveScores(id, QString("%1#0#,30000^,30000").arg(cees)), 0);
    // Closes the Klein window without a question, since nothing was typed in it.
    button("btAnnuleren")->click();
    openStored(id);
    expectMessage("De score van Cees is te groot om te verwerken (meer dan 32767 punten).", plat::Icon::Exclamation);
    button("btBewaren")->click();
    dialogs.verifyAllAnswered();
    // Both stored rows remain, so the refused save wrote nothing.
    EXPECT_EQ(scalar(QString("SELECT COUNT(*) FROM Scores WHERE ToetsingID = %1").arg(id)), "2");

    // A norm beyond 16 bits whose maximum still fits: the choice is fixed, but no score is shown or saved.
    const qint32 penalty = addTest("Strafpunten", {{"A", false, 1, 0}});
    // A negative norm of 40000 on a test whose maximum is 1.
    exec(QString("UPDATE ToetsVragen SET NormNeg = 40000 WHERE ToetsID = %1").arg(penalty));
    button("btAnnuleren")->click();
    openNew();
    fixGroup("3A", "Strafpunten");
    EXPECT_EQ(window->choiceState(), FrmBewerkScore::ChoiceState::Fixed);
    showScoreTab();
    type(answer(0), "a");
    // Score and grade show "?" where the 16-bit total cannot be formed.
    EXPECT_EQ(label("lblScore"), "?/1");
    EXPECT_EQ(label("lblCijfer"), "?");
    expectMessage("De score van Anna is te groot om te verwerken (meer dan 32767 punten).", plat::Icon::Exclamation);
    button("btBewaren")->click();
    dialogs.verifyAllAnswered();
    // Nothing at all was stored for the penalty test.
    EXPECT_EQ(scalar(QString("SELECT COUNT(*) FROM Toetsingen WHERE ToetsID = %1").arg(penalty)), "0");

    // An open question whose norm lies beyond 16 bits (the test's maximum counts it as 32767): its row shows the
    // nearest 16-bit maximum and holds the points typed within it ("1e5" reads as 100000), as far as the box takes
    // them.
    const qint32 wide = addTest("Open", {{"", true, 1}});
    exec(QString("UPDATE ToetsVragen SET NormPos = 40000 WHERE ToetsID = %1").arg(wide));
    // The penalty window had "a" typed into it, so closing asks before it goes.
    expectQuestion("Wilt u dit scherm sluiten zonder deze nieuwe score te bewaren?", plat::Answer::Yes);
    button("btAnnuleren")->click();
    dialogs.verifyAllAnswered();
    openNew();
    fixGroup("3A", "Open");
    showScoreTab();
    // The row shows its maximum held to 32767.
    EXPECT_EQ(answer(0)->text(), "max. 32767 pt.");
    type(score(0), "1e5");
    // "1e5" reads as 100000 and is held to 32767, then cut to the box's maximum length.
    EXPECT_EQ(score(0)->text(), QString("32767").left(score(0)->maxLength()));
}

TEST_F(MrScoreWindowTest, TheTabsAndButtonsGetAccessLettersAndTheWindowStartsOnToetsing)
{
    addClass();
    addTest("Tafels", {{"A"}});
    openNew();
    // A new window opens on Toetsing with the other two tabs locked.
    EXPECT_EQ(window->caption(), "Nieuwe Score");
    EXPECT_EQ(tabs()->currentIndex(), 0);
    EXPECT_FALSE(tabs()->isTabEnabled(1));
    EXPECT_FALSE(tabs()->isTabEnabled(2));
    QStringList letters;
    for (int t = 0; t < 3; ++t) {
        const QString text = tabs()->tabText(t);
        // Each tab, button and option has exactly one '&', and the letter after it is collected in
        // lower case.
        EXPECT_EQ(QString(text).remove('&'), QStringList({"Toetsing", "Score", "Waardering"}).at(t));
        EXPECT_EQ(text.count('&'), 1) << text.toStdString();
        letters << text.mid(text.indexOf('&') + 1, 1).toLower();
        // The tab labels lbltab_0 to lbltab_2 start empty.
        EXPECT_EQ(w<QLabel>(QString("lbltab_%1").arg(t))->text(), "");
    }
    for (const char* name : {"btAfdrukken", "btBewaren", "btAnnuleren", "btOpnieuw", "btLegVast"}) {
        const QString text = button(name)->text();
        EXPECT_EQ(text.count('&'), 1) << name;
        letters << text.mid(text.indexOf('&') + 1, 1).toLower();
    }
    for (const char* name : {"optGroep", "optIndividueel"}) {
        const QString text = w<QRadioButton>(name)->text();
        EXPECT_EQ(text.count('&'), 1) << name;
        letters << text.mid(text.indexOf('&') + 1, 1).toLower();
    }
    // No access letter is used twice across the ten controls.
    EXPECT_EQ(QSet<QString>(letters.begin(), letters.end()).size(), letters.size()) << "each letter once";
    EXPECT_FALSE(button("btLegVast")->isEnabled());
    choose("cmbGroepen", "3A");
    // Leg Vast needs both a group and a test.
    EXPECT_FALSE(button("btLegVast")->isEnabled()) << "a test is needed too";
    choose("cmbToetsen", "Tafels");
    EXPECT_TRUE(button("btLegVast")->isEnabled());
    EXPECT_FALSE(button("btBewaren")->isEnabled());
    EXPECT_FALSE(button("btAfdrukken")->isEnabled());
}

TEST_F(MrScoreWindowTest, AfdrukkenShowsTheMainWindowsReportMenu)
{
    addClass();
    addTest("Tafels", {{"A"}});
    openNew();
    fixGroup("3A", "Tafels");
    button("btAfdrukken")->click();
    // Afdrukken opens the main window's Afdrukken menu rather than a menu of its own.
    QMenu* menu = mainWindow()->menuAfdrukken();
    EXPECT_TRUE(menu->isVisible());
    // Hidden again so the open menu does not outlast the test.
    menu->hide();
}

} // namespace
} // namespace mr::test
