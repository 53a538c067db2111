// The answer-key editor: rows, maxima and total, the checks and the storing of a test, stored and imported tests,
// and the definition page.
#include "correction/shell/frm_beheer_toetsen.h"
#include "correction/shell/frm_bewerk_toets.h"
#include "correction/store/test_key_store.h"
#include "mr_fixture.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

namespace mr::test {
namespace {

// Drives the answer-key editor window end to end on a fresh database per test. Each case opens the
// editor on a new or a stored test, types into its row boxes through the helpers, and checks the
// widgets, the messages and the rows written to Toetsen and ToetsVragen. The rows are built by the
// editor's unload timer, so that timer must be fired after opening and after each change of count
// before any row is touched; openNew, openStored and chooseCount do this. Row widgets are found by
// their name plus a zero-based row index, so row k shows question number k + 1. The derived
// fixture stores imported questions and a version, for the read-only rules and the definition
// page.
class MrAnswerKeyTest : public MrTest {
protected:
    void SetUp() override
    {
        MrTest::SetUp();
        // Each test starts on an empty database, so the counts and row lists checked below hold
        // only what the test itself stored.
        startOnNewDatabase();
    }

    // The editor as "Nieuwe toets" opens it: loaded, shown, activated once, the rebuild's timer fired.
    FrmBewerkToets* openNew()
    {
        // Settling first lets the show and activation run, so any rebuild they arm is pending when
        // fireTimer calls its handler directly instead of waiting for it.
        editor = static_cast<FrmBewerkToets*>(plat::showWindow("frmBewerkToets"));
        settle();
        fireTimer();
        return editor;
    }
    // The editor as "Bewerken" opens it.
    FrmBewerkToets* openStored(qint32 id)
    {
        editor = plat::form<FrmBewerkToets>("frmBewerkToets");
        // The stored test is loaded before the form is shown, so the first activation already sees
        // a stored test.
        editor->BewerkToets(id);
        editor->showAndRaise();
        settle();
        fireTimer();
        return editor;
    }
    void fireTimer()
    {
        // The handler is called only when the timer is armed, so a call with nothing pending does
        // nothing.
        if (editor->unloadTimer()->isActive())
            editor->tmrUnload_Timer();
    }
    void chooseCount(int n)
    {
        // The combo lists counts from 1, so count n sits at index n - 1. Choosing only arms a 10
        // ms timer, and the rows change once fireTimer runs the handler.
        combo()->setCurrentIndex(n - 1);
        ASSERT_TRUE(editor->unloadTimer()->isActive());
        EXPECT_EQ(editor->unloadTimer()->interval(), 10);
        fireTimer();
    }

    QComboBox* combo() { return control<QComboBox>(editor, "cmbAantalVragen"); }
    // Row boxes are named "<prefix>_<k>" with k counted from 0.
    QLineEdit* box(const char* name, int k) { return control<QLineEdit>(editor, QString("%1_%2").arg(name).arg(k)); }
    QLineEdit* answer(int k) { return box("txtAntwoord", k); }
    QLineEdit* normPlus(int k) { return box("txtNormGoed", k); }
    QLineEdit* normMinus(int k) { return box("txtNormFout", k); }
    QLabel* maximum(int k) { return control<QLabel>(editor, QString("lblMaxScore_%1").arg(k)); }
    QRadioButton* optOpen(int k) { return control<QRadioButton>(editor, QString("optOpen_%1").arg(k)); }
    QRadioButton* optGesloten(int k) { return control<QRadioButton>(editor, QString("optGesloten_%1").arg(k)); }
    QString total() { return control<QLabel>(editor, "lblTotaalScore")->text(); }
    QLineEdit* name() { return control<QLineEdit>(editor, "txtNaam"); }
    QLineEdit* bonus() { return control<QLineEdit>(editor, "txtBonus"); }
    QPushButton* button(const char* n) { return control<QPushButton>(editor, n); }

    void type(QLineEdit* target, const QString& text)
    {
        // setText alone runs no exit handling. leave makes the box lose focus, so the editor
        // normalises the text and recomputes the maxima as it would after a user's Tab.
        target->setText(text);
        leave(target);
    }
    // A closed row with its answer and "Norm +".
    void fillClosed(int k, const QString& letters, const QString& norm = "1")
    {
        type(answer(k), letters);
        type(normPlus(k), norm);
    }

    qint32 storeTest(const QString& naam, const QList<QPair<QString, bool>>& questions, qint16 bonusScore = 0)
    {
        qint32 id = 0;
        // AddToets returns 0 on success and hands back the new ID through id. Every question gets
        // Norm + 2 and Norm − 1 and is numbered from 1 in list order.
        EXPECT_EQ(AddToets(naam, 0, bonusScore, id), 0);
        qint16 q = 0;
        for (const auto& [letters, open] : questions)
            EXPECT_EQ(AddToetsVraag(id, ++q, letters, open, 2, 1), 0);
        return id;
    }

    FrmBewerkToets* editor = nullptr;
};

TEST_F(MrAnswerKeyTest, ANewTestHasEightClosedEmptyRows)
{
    openNew();
    EXPECT_EQ(editor->caption(), "Nieuwe toets");
    ASSERT_EQ(editor->rowCount(), 8);
    EXPECT_EQ(combo()->currentText(), "8");
    EXPECT_EQ(combo()->count(), 150);
    for (int k = 0; k < 8; ++k) {
        EXPECT_TRUE(optGesloten(k)->isChecked());
        EXPECT_EQ(answer(k)->text(), "");
        EXPECT_EQ(normPlus(k)->text(), "0");
        EXPECT_TRUE(normMinus(k)->isHidden());
        EXPECT_EQ(maximum(k)->text(), "0");
        EXPECT_EQ(control<QLabel>(editor, QString("lblVraagNr_%1").arg(k))->text(), QString::number(k + 1));
    }
    EXPECT_EQ(total(), "0");
    // All 8 rows fit in view, so the scroll bar starts disabled, and a new test hides the
    // definition button.
    EXPECT_FALSE(control<QScrollBar>(editor, "scrFrame")->isEnabled());
    EXPECT_TRUE(button("btPrintDef")->isHidden());
    // The chosen type's option is drawn in blue and the other in grey.
    EXPECT_EQ(optGesloten(0)->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    EXPECT_EQ(optOpen(0)->palette().color(QPalette::WindowText), QColor(128, 128, 128));

    // The caption follows the name box as its text changes, without the box being left.
    name()->setText("Breuken");
    EXPECT_EQ(editor->caption(), "Nieuwe toets - Breuken");
    name()->setText("");
    EXPECT_EQ(editor->caption(), "Nieuwe toets");
}

TEST_F(MrAnswerKeyTest, LeavingTheBoxesNormalisesAnswersAndNormsAndKeepsTheMaximaUpToDate)
{
    openNew();
    // Non-letters are dropped and the letters are capitalised, sorted and kept once each: "c a,b
    // a1" gives ABC. A second letter shows the Norm − box.
    type(answer(0), "c a,b a1");
    EXPECT_EQ(answer(0)->text(), "ABC");
    EXPECT_FALSE(normMinus(0)->isHidden()) << "more than one letter";
    type(normPlus(0), "2");
    // A closed row's maximum is its letter count times Norm +: 3 × 2 = 6.
    EXPECT_EQ(maximum(0)->text(), "6");
    type(answer(1), "a");
    EXPECT_TRUE(normMinus(1)->isHidden());
    optOpen(2)->click();
    EXPECT_TRUE(answer(2)->isHidden());
    EXPECT_TRUE(normMinus(2)->isHidden());
    EXPECT_EQ(optOpen(2)->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    type(normPlus(2), "5");
    EXPECT_EQ(maximum(2)->text(), "5");
    type(bonus(), "3");
    // The total is 6 for row 1, 0 for row 2 (its Norm + is 0), 5 for the open row (its Norm +),
    // plus the bonus of 3: 14.
    EXPECT_EQ(total(), "14");

    // Norm boxes keep the leading number, turn empty into 0, round halves to even and cap at 999.
    type(normPlus(1), "7x");
    EXPECT_EQ(normPlus(1)->text(), "7");
    type(normPlus(1), "");
    EXPECT_EQ(normPlus(1)->text(), "0");
    type(normPlus(1), "2.5");
    EXPECT_EQ(normPlus(1)->text(), "2") << "norms are whole numbers: a half goes to the even one";
    type(normPlus(1), "1e5");
    EXPECT_EQ(normPlus(1)->text(), "999") << "held within what the box can show";
}

TEST_F(MrAnswerKeyTest, OnlyAToZBecomeCapitalsEveryOtherLetterIsDropped)
{
    openNew();
    // Every case is typed into the same box and left, so each one also replaces the text of the
    // case before it.
    for (const auto& [typed, letters] : answerLetterCases()) {
        type(answer(0), typed);
        EXPECT_EQ(answer(0)->text(), letters) << typed.toStdString();
    }
}

TEST_F(MrAnswerKeyTest, ChoosingAnotherCountRebuildsTheRowsAfterTheTimer)
{
    openNew();
    // Rows 1, 3 and 6 hold maxima of 3, 4 and 5.
    fillClosed(0, "A", "3");
    fillClosed(2, "B", "4");
    fillClosed(5, "C", "5");
    // Shrinking to 3 rows drops row 6, so the total is 3 + 4 = 7.
    chooseCount(3);
    EXPECT_EQ(editor->rowCount(), 3);
    EXPECT_EQ(total(), "7");
    // Growing keeps the rows that survived but not the dropped one: row 6 comes back empty with
    // Norm + 0.
    chooseCount(10);
    ASSERT_EQ(editor->rowCount(), 10);
    EXPECT_EQ(answer(0)->text(), "A");
    EXPECT_EQ(answer(2)->text(), "B");
    EXPECT_EQ(answer(5)->text(), "") << "row 6 came back with its initial values";
    EXPECT_EQ(normPlus(5)->text(), "0");
    auto* scroll = control<QScrollBar>(editor, "scrFrame");
    EXPECT_TRUE(scroll->isEnabled());
    // Eight rows fit in view, so the maximum is the row count minus 8: 2 for 10 rows and 12 for
    // 20.
    EXPECT_EQ(scroll->maximum(), 2);
    chooseCount(20);
    EXPECT_EQ(scroll->maximum(), 12);
    EXPECT_EQ(scroll->pageStep(), 4);
    // A box that gets the focus brings its row into view.
    answer(15)->setFocus();
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QCoreApplication::sendEvent(answer(15), &in);
    // Row 16 (index 15) scrolls in as the last visible row: 15 − 8 + 1 = 8. Row 3 then lies above
    // the view, so it becomes the top row, at value 2.
    EXPECT_EQ(scroll->value(), 8);
    QCoreApplication::sendEvent(answer(2), &in);
    EXPECT_EQ(scroll->value(), 2);
    // The rows' frame moves up 26 pixels per scrolled row, starting from −1: a scroll value of 2
    // gives −53.
    EXPECT_EQ(control<QWidget>(editor, "picVragen")->y(), -1 - 26 * 2);
}

TEST_F(MrAnswerKeyTest, ArrowKeysMoveBetweenTheShownBoxes)
{
    openNew();
    // The window is activated so that setFocus takes hold and the key presses reach the focused
    // box.
    editor->activateWindow();
    optOpen(1)->click(); // row 2 has no answer box
    answer(0)->setFocus();
    sendKey(answer(0), Qt::Key_Up);
    EXPECT_TRUE(answer(0)->hasFocus()) << "none above: the focus stays";
    sendKey(answer(0), Qt::Key_Down);
    EXPECT_TRUE(answer(2)->hasFocus()) << "the hidden answer box of row 2 is skipped";
    // Right leaves the answer box only when the caret is at the end of its text.
    answer(2)->setText("AB");
    answer(2)->setCursorPosition(0);
    sendKey(answer(2), Qt::Key_Right);
    EXPECT_TRUE(answer(2)->hasFocus()) << "the caret was not at the end";
    answer(2)->setCursorPosition(2);
    sendKey(answer(2), Qt::Key_Right);
    EXPECT_TRUE(normPlus(2)->hasFocus());
    // Row 3's answer has two letters, so leaving it showed the Norm − box, and Right now reaches
    // it.
    sendKey(normPlus(2), Qt::Key_Right);
    EXPECT_TRUE(normMinus(2)->hasFocus()) << "leaving the answer showed Norm --";
    sendKey(normMinus(2), Qt::Key_Left);
    EXPECT_TRUE(normPlus(2)->hasFocus());
    // Up keeps to the same column: Norm + of row 3 moves to Norm + of row 2.
    sendKey(normPlus(2), Qt::Key_Up);
    EXPECT_TRUE(normPlus(1)->hasFocus());
    sendKey(normPlus(1), Qt::Key_Left);
    EXPECT_TRUE(normPlus(1)->hasFocus()) << "an open row has no answer box";
    answer(7)->setFocus();
    // There is no row below the last one, so the focus stays.
    sendKey(answer(7), Qt::Key_Down);
    EXPECT_TRUE(answer(7)->hasFocus());
}

TEST_F(MrAnswerKeyTest, AClickIntoARowsBoxSelectsItsWholeTextSoTypingReplacesIt)
{
    openNew();
    editor->activateWindow();
    fillClosed(0, "AB", "1");
    type(normMinus(0), "2");
    struct Case {
        QLineEdit* box;
        const char* typed;
        const char* left; // the box's text after Tab
    };
    // A click selects all the text, so typing replaces it. The answer becomes C, a single letter,
    // so the maximum is 1 × 3 = 3.
    const Case cases[] = {{normPlus(0), "3", "3"}, {normMinus(0), "4", "4"}, {answer(0), "c", "C"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box->objectName().toStdString());
        QTest::mouseClick(c.box, Qt::LeftButton);
        // Lets the click's focus and selection handling finish before the keys are typed.
        QCoreApplication::processEvents();
        ASSERT_TRUE(c.box->hasFocus());
        QTest::keyClicks(c.box, c.typed);
        QTest::keyClick(c.box, Qt::Key_Tab);
        EXPECT_FALSE(c.box->hasFocus());
        EXPECT_EQ(c.box->text(), c.left);
    }
    EXPECT_EQ(maximum(0)->text(), "3");
}

TEST_F(MrAnswerKeyTest, SavingWithoutNameAndAnswersListsTheErrorsUpToFive)
{
    openNew();
    // The name error comes first, then the questions in order. The list stops after six lines and
    // ends with "...".
    expectMessage("De toets kan niet worden bewaard." + kLB + kLB + "De toets heeft geen naam." + kLB +
                      "Vraag 1 heeft geen goed antwoord." + kLB + "Vraag 2 heeft geen goed antwoord." + kLB +
                      "Vraag 3 heeft geen goed antwoord." + kLB + "Vraag 4 heeft geen goed antwoord." + kLB +
                      "Vraag 5 heeft geen goed antwoord." + kLB + "..." + kLB,
                  plat::Icon::Exclamation);
    button("btBewaren")->click();
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Toetsen"), "0");

    // With a name, six rows without answers: six lines and the dots; errors win over the warnings.
    name()->setText("T");
    // With exactly six rows, all six question lines are listed and the dots still follow. The rows
    // with Norm + 0 raise no zero-score warning, because the errors are shown instead.
    chooseCount(6);
    QString text = "De toets kan niet worden bewaard." + kLB + kLB;
    for (int m = 1; m <= 6; ++m)
        text += QString("Vraag %1 heeft geen goed antwoord.").arg(m) + kLB;
    expectMessage(text + "..." + kLB, plat::Icon::Exclamation);
    button("btBewaren")->click();
    // A refused save leaves the window open.
    EXPECT_TRUE(plat::IsFormLoaded("frmBewerkToets"));
}

TEST_F(MrAnswerKeyTest, AZeroScoreAsksFirstAndAStoredTestClosesTheWindow)
{
    openNew();
    chooseCount(3);
    // The leading and trailing spaces are trimmed before storing and in the message.
    name()->setText("  Breuken ");
    fillClosed(0, "ab", "2");
    fillClosed(1, "C", "0");
    optOpen(2)->click();
    type(normPlus(2), "5");
    // Row 1 has two letters, so its Norm − box is shown and the value typed into it is stored.
    type(normMinus(0), "1");
    type(bonus(), "2");
    const QString warning =
        "Waarschuwing" + kLB + kLB + "Vraag 2 heeft een 0-score." + kLB + kLB + "Wilt u deze toets bewaren?";
    // Answering No stores nothing and keeps the window open. Answering Yes stores the test and
    // closes the window.
    expectMessage(warning, plat::Icon::Exclamation, plat::Buttons::YesNo).answer(plat::Answer::No);
    button("btBewaren")->click();
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Toetsen"), "0");

    expectMessage(warning, plat::Icon::Exclamation, plat::Buttons::YesNo).answer(plat::Answer::Yes);
    expectMessage("Toets 'Breuken' is bewaard.", plat::Icon::Information);
    button("btBewaren")->click();
    // Settling lets the window's unload run before IsFormLoaded is checked.
    settle();
    EXPECT_FALSE(plat::IsFormLoaded("frmBewerkToets"));
    EXPECT_EQ(rows("SELECT ToetsNaam, ZVVersies, BonusScore FROM Toetsen"), "Breuken,0,2");
    // The single-letter row stores NormNeg 0, and the open row stores an empty answer with its
    // Norm +.
    EXPECT_EQ(rows("SELECT VraagNr, Antwoorden, VraagOpen, NormPos, NormNeg FROM ToetsVragen ORDER BY VraagNr"),
              "1,AB,0,2,1|2,C,0,0,0|3,,1,5,0");
}

TEST_F(MrAnswerKeyTest, ANewTestWithATakenNameIsRefusedAndNothingIsStored)
{
    storeTest("Breuken", {{"A", false}});
    openNew();
    chooseCount(1);
    // The name check ignores case: "breuken" matches the stored "Breuken".
    name()->setText("breuken");
    fillClosed(0, "B", "1");
    expectMessage("Fout in bewaren.", plat::Icon::Exclamation);
    // Both messages appear in this order. toetsID stays 0 and no rows are added.
    expectMessage("Er is al een toets met deze naam.", plat::Icon::Exclamation);
    button("btBewaren")->click();
    EXPECT_TRUE(plat::IsFormLoaded("frmBewerkToets"));
    EXPECT_EQ(editor->toetsID(), 0);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Toetsen"), "1");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM ToetsVragen"), "1");
}

TEST_F(MrAnswerKeyTest, AStoredNameLongerThanTheBoxTakesIsKeptWholeAndComparedWhole)
{
    // An imported design's name has no limit; the name box takes 40 characters by typing.
    const QString longName = "Hoofdstuk 3: breuken, decimalen en procenten (herkansing)";
    const qint32 id = storeTest(longName, {{"A", false}});
    openStored(id);
    // A stored name longer than the box's 40 characters is shown whole. Typing at its end is
    // refused because it is already past the limit.
    EXPECT_EQ(name()->text(), longName);
    EXPECT_EQ(editor->caption(), "Bewerk Toets - " + longName);
    name()->setFocus();
    name()->end(false);
    QTest::keyClicks(name(), "x");
    EXPECT_EQ(name()->text(), longName) << "typing does not lengthen it";
    expectMessage("Toets '" + longName + "' is bewaard.", plat::Icon::Information);
    button("btBewaren")->click();
    // Saving writes the name back without shortening it.
    EXPECT_EQ(scalar("SELECT ToetsNaam FROM Toetsen WHERE ID = :T", {{"T", id}}), longName);

    // A new test typed with the name's first 40 characters has another name.
    openNew();
    chooseCount(1);
    name()->setFocus();
    QTest::keyClicks(name(), longName);
    // Typed input stops at 40 characters. The shortened name does not count as equal to the long
    // one, so both tests are stored.
    EXPECT_EQ(name()->text(), longName.left(40));
    fillClosed(0, "B");
    expectMessage("Toets '" + longName.left(40) + "' is bewaard.", plat::Icon::Information);
    button("btBewaren")->click();
    EXPECT_EQ(rows("SELECT ToetsNaam FROM Toetsen ORDER BY ID"), longName + "|" + longName.left(40));
}

TEST_F(MrAnswerKeyTest, AFailingRowLeavesTheStoredKeyAsItWasAndSaysWhy)
{
    const qint32 id = storeTest("Breuken", {{"A", false}, {"B", false}});
    openStored(id);
    type(answer(1), "C");
    // The trigger aborts the insert of question 2. The old rows, with question 2 still B, show
    // that the whole save was undone.
    exec("CREATE TRIGGER Fail BEFORE INSERT ON ToetsVragen WHEN NEW.VraagNr = 2 BEGIN SELECT RAISE(ABORT, 'x'); END");
    dialogs.expectMessage().textContains("Fout in bewaren." + kLB + kLB).title("Merabel").icon(plat::Icon::Exclamation);
    button("btBewaren")->click();
    EXPECT_EQ(rows("SELECT VraagNr, Antwoorden FROM ToetsVragen ORDER BY VraagNr"), "1,A|2,B");
    EXPECT_TRUE(plat::IsFormLoaded("frmBewerkToets"));
}

TEST_F(MrAnswerKeyTest, AStoredTestOpensWithItsOwnRowsAndSavesThemAll)
{
    QList<QPair<QString, bool>> questions;
    // Every third question is open with no answer, and the others are closed with AB.
    for (int q = 1; q <= 12; ++q)
        questions.append({q % 3 == 0 ? QString() : QString("AB"), q % 3 == 0});
    const qint32 id = storeTest("Lang", questions, 4);
    openStored(id);
    EXPECT_EQ(editor->caption(), "Bewerk Toets - Lang");
    ASSERT_EQ(editor->rowCount(), 12) << "the first activation leaves a stored test's rows alone";
    EXPECT_EQ(combo()->currentText(), "12");
    EXPECT_TRUE(combo()->isEnabled());
    EXPECT_EQ(bonus()->text(), "4");
    EXPECT_TRUE(optOpen(2)->isChecked());
    EXPECT_EQ(answer(0)->text(), "AB");
    EXPECT_FALSE(answer(0)->isReadOnly());
    EXPECT_EQ(normMinus(0)->text(), "1");
    EXPECT_EQ(control<QLabel>(editor, "lblVragen")->text(), "Vragen en antwoorden");
    // 8 closed rows of 2 x 2 and 4 open rows of 2, plus the bonus.
    EXPECT_EQ(total(), "44");

    type(normPlus(11), "3");
    name()->setText("Lang 2");
    expectMessage("Toets 'Lang 2' is bewaard.", plat::Icon::Information);
    button("btBewaren")->click();
    // Saving under a new name updates the same test: its ID still has 12 rows and Toetsen holds
    // one test.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM ToetsVragen WHERE ToetsID = :T", {{"T", id}}), "12");
    EXPECT_EQ(scalar("SELECT NormPos FROM ToetsVragen WHERE VraagNr = 12"), "3");
    EXPECT_EQ(scalar("SELECT ToetsNaam FROM Toetsen"), "Lang 2");
}

TEST_F(MrAnswerKeyTest, AnAdministeredTestKeepsItsAnswersAndTypes)
{
    const qint32 id = storeTest("Breuken", {{"A", false}, {QString(), true}});
    exec("INSERT INTO Groepen (Naam) VALUES ('3A')");
    // A Toetsingen row for the test marks it as administered.
    exec("INSERT INTO Toetsingen (GroepID, ToetsID, Datum) VALUES (1, :T, '2003-03-05')", {{"T", id}});
    openStored(id);
    EXPECT_EQ(control<QLabel>(editor, "lblVragen")->text(), "Vragen en antwoorden (toets is afgenomen)");
    // Answers and types are locked: each row shows only the option of its own type and the count
    // combo is disabled, yet the norms stay editable.
    EXPECT_TRUE(answer(0)->isReadOnly());
    EXPECT_TRUE(optOpen(0)->isHidden());
    EXPECT_FALSE(optGesloten(0)->isHidden());
    EXPECT_TRUE(optGesloten(1)->isHidden());
    EXPECT_FALSE(combo()->isEnabled());
    EXPECT_FALSE(normPlus(0)->isReadOnly());
}

TEST_F(MrAnswerKeyTest, AStoredTestWithoutQuestionsOpensWithOneRow)
{
    // A test with no questions still opens with one empty row and a count of 1.
    const qint32 id = storeTest("Leeg", {});
    openStored(id);
    ASSERT_EQ(editor->rowCount(), 1);
    EXPECT_EQ(answer(0)->text(), "");
    EXPECT_EQ(combo()->currentText(), "1");
}

class MrImportedKeyTest : public MrAnswerKeyTest {
protected:
    qint32 storeImported()
    {
        qint32 id = 0;
        EXPECT_EQ(AddToets("Breuken", 0, 0, id), 0);
        // Arguments: test ID, question number, question ID, answers, open, Norm +, Norm −,
        // question text, answer text.
        EXPECT_EQ(AddImportedToetsVraag(id, 1, 11, "AC", false, 1, 0, longText, "een, twee"), 0);
        EXPECT_EQ(AddImportedToetsVraag(id, 2, 12, "A", true, 1, 0, "Leg <B>uit</B>.", "Omdat."), 0);
        qint32 versie = 0;
        EXPECT_EQ(AddVersie(id, "Versie 1  (5-3-02)", "[12] [11,3,2,1]", versie), 0);
        // After this count, the test's ZVVersies reads 1, which is checked after saving.
        EXPECT_EQ(UpdateVersieCount(id), 0);
        return id;
    }
    // 300 characters, longer than the 200 that the row label's tooltip shows.
    const QString longText = QString(300, QLatin1Char('v'));
};

TEST_F(MrImportedKeyTest, AnImportedTestChangesOnlyNameBonusAndNorms)
{
    const qint32 id = storeImported();
    openStored(id);
    // An imported test locks answers, types and count as an administered one does, and it shows
    // the definition button.
    EXPECT_TRUE(editor->isImported());
    EXPECT_FALSE(button("btPrintDef")->isHidden());
    EXPECT_EQ(control<QLabel>(editor, "lblVragen")->text(), "Vragen en antwoorden op basis van de ZV toetsdefinitie");
    EXPECT_TRUE(answer(0)->isReadOnly());
    EXPECT_FALSE(combo()->isEnabled());
    EXPECT_TRUE(optOpen(0)->isHidden());
    EXPECT_TRUE(optGesloten(1)->isHidden());
    // The question text is cut to 200 characters for the label's tooltip, and the answer text
    // becomes the answer box's tooltip.
    EXPECT_EQ(control<QLabel>(editor, "lblVraagNr_0")->toolTip(), longText.left(200));
    EXPECT_EQ(answer(0)->toolTip(), "een, twee");

    type(normPlus(0), "2");
    type(normMinus(0), "1");
    type(bonus(), "1");
    name()->setText("Breuken H3");
    expectMessage("Toets 'Breuken H3' is bewaard.", plat::Icon::Information);
    button("btBewaren")->click();
    // Name, bonus and norms change, while the question IDs, answers, types, answer texts and
    // versions are kept.
    EXPECT_EQ(rows("SELECT ToetsNaam, ZVVersies, BonusScore FROM Toetsen"), "Breuken H3,1,1");
    EXPECT_EQ(rows("SELECT VraagNr, ZVQuestionID, Antwoorden, VraagOpen, NormPos, NormNeg, AntwoordTekst "
                   "FROM ToetsVragen ORDER BY VraagNr"),
              "1,11,AC,0,2,1,een, twee|2,12,A,1,1,0,Omdat.");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM ZVVersieVragen"), "2") << "the versions stay";
}

TEST_F(MrImportedKeyTest, TheDefinitionPageHoldsTheFullTexts)
{
    const qint32 id = storeImported();
    openStored(id);
    // The trailing space survives: the page uses the name box's text as it stands, unsaved and
    // untrimmed.
    name()->setText("Breuken ");
    // The command "true" exits without doing anything, so opening the page starts no browser.
    common::program().BrowserCommand = "true";
    button("btPrintDef")->click();
    // The page is written as an MR*.html file in a subfolder of the temp folder, and exactly one
    // is expected.
    const QStringList pages = QDir(folders.temp() + "/Merabel").entryList({"MR*.html"});
    ASSERT_EQ(pages.size(), 1);
    const QStringList lines = plat::test::pageLines(folders.temp() + "/Merabel/" + pages.first());
    // Builds the lines of one bordered box: an outer one-cell table holding an inner table with
    // one row per cell.
    auto boxWith = [](const QStringList& cells) {
        QStringList out{"  <TABLE BORDER=\"1\" CELLPADDING=\"0\" CELLSPACING=\"0\" WIDTH=\"100%\">", "    <TR>",
                        "      <TD>",
                        "        <TABLE BORDER=\"0\" CELLPADDING=\"1\" CELLSPACING=\"0\" WIDTH=\"100%\">"};
        for (const QString& cell : cells)
            out << "          <TR>"
                << "            " + cell << "          </TR>";
        out << "        </TABLE>"
            << "      </TD>"
            << "    </TR>"
            << "  </TABLE>";
        return out;
    };
    QStringList expected{"<HTML>",
                         "<HEAD>",
                         "  <TITLE>Zolvano toetsdefinitie van 'Breuken '</TITLE>",
                         "</HEAD>",
                         "<!-- This file is automatically generated by Merabel -->",
                         "<STYLE TYPE=\"text/css\">"};
    const QList<QPair<QString, QString>> classes{
        {"headertitel", "bold small arial"},     {"headerinfo", "small arial"},
        {"vraagtitel", "bold smaller arial"},    {"vraagtekst", "smaller arial"},
        {"vraagantwoord", "bold smaller arial"}, {"vraagantwoordtekst", "smaller arial"}};
    for (const auto& [cls, font] : classes)
        expected << "  TD." + cls + " {"
                 << "    font : " + font + ";"
                 << "    text-align : left;"
                 << "  }";
    expected << "</STYLE>"
             << "<BODY BGCOLOR=\"#FFFFFF\">";
    expected << boxWith(
        {"<TD CLASS=\"headertitel\">Zolvano toetsdefinitie</TD>", "<TD CLASS=\"headerinfo\">Breuken </TD>"});
    // The page holds the full 300-character question text, followed by &nbsp;, unlike the
    // 200-character tooltip.
    expected << "  <BR>"
             << boxWith({"<TD CLASS=\"vraagtitel\">Vraag 1 (gesloten)</TD>",
                         "<TD CLASS=\"vraagtekst\">" + longText + "&nbsp;</TD>", "<TD CLASS=\"vraagantwoord\">AC</TD>",
                         "<TD CLASS=\"vraagantwoordtekst\">een, twee</TD>"});
    // An open question shows a rule where a closed one shows its answer letters.
    expected << "  <BR>"
             << boxWith({"<TD CLASS=\"vraagtitel\">Vraag 2 (open)</TD>",
                         "<TD CLASS=\"vraagtekst\">Leg <B>uit</B>.&nbsp;</TD>", "<TD CLASS=\"vraagantwoord\"><HR></TD>",
                         "<TD CLASS=\"vraagantwoordtekst\">Omdat.</TD>"});
    expected << "</BODY>"
             << "</HTML>";
    EXPECT_EQ(lines, expected);
}

} // namespace
} // namespace mr::test
