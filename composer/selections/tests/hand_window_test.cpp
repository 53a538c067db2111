/*
 * Drives FrmNieuweSelectieHand, the window that makes a selection by ticking questions of a source
 * selection. It uses the SelectionWindowTest fixture's helpers for opening, choosing, clicking,
 * typing and leaving and reactivating a window. Choosing a source loads its questions, all ticked,
 * into panes 100 pixels high with three in view. Widgets exist only for the panes shown, while the
 * ticks live in the window's data. Making the selection keeps the source's order, writes a hand
 * description and opens the selection viewer. Expected dialogs are queued in the order they must
 * appear.
 */
#include "common/window_helpers.h"
#include "composer/bank/frm_bekijk_vraag.h"
#include "composer/bank/pane_strip.h"
#include "composer/selections/frm_bekijk_selectie.h"
#include "composer/selections/frm_nieuwe_selectie_def.h"
#include "composer/selections/frm_nieuwe_selectie_hand.h"
#include "composer/selections/frm_selectie_overzicht.h"
#include "composer/selections/question_panes.h"
#include "platform/testsupport/scripted_random.h"
#include "selection_window_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTest>

namespace {

using zv::FrmNieuweSelectieHand;

class HandWindowTest : public zvtest::SelectionWindowTest {
protected:
    // With an empty source the combo is left untouched, so a case can check the window before any
    // source is read.
    FrmNieuweSelectieHand* openHand(const QString& source = QString())
    {
        auto* w = open<FrmNieuweSelectieHand>();
        if (w && !source.isEmpty())
            choose(control(w, "cmbBronSelectie"), source);
        return w;
    }

    // Pane indexes start at 0, while the texts shown number the questions from 1.
    static QCheckBox* tick(FrmNieuweSelectieHand* w, int pane)
    {
        return qobject_cast<QCheckBox*>(w->panes()->paneControl(pane, "chkGeselecteerd"));
    }
    static QString randomCaption(QWidget* w) { return control<QPushButton>(w, "btSelecteerRandom")->text(); }
    // The count bar runs over negative values: its value is minus N, its maximum -1 and its
    // minimum minus (questions − 1), so its upper arrow raises N.
    static QScrollBar* countBar(QWidget* w) { return control<QScrollBar>(w, "scrAantalRandom"); }

    // Queues the Yes/No question asked when the ticked questions equal the whole source. No leaves
    // the window open without a selection; Yes lets making go on.
    void expectIdentical(plat::Answer answer)
    {
        dialogs
            .expectMessage(
                "Deze selectie bevat precies dezelfde vragen\r\nals de geselecteerde bron.\r\n\r\nWilt u deze "
                "selectie toch aanmaken?")
            .title("Zolvano")
            .buttons(plat::Buttons::YesNo)
            .icon(plat::Icon::Question)
            .answer(answer);
    }
};

TEST_F(HandWindowTest, ChoosingASourceShowsEveryQuestionTicked)
{
    const QList<qint32> ids = questions(5);
    auto* w = openHand();
    // Before a source is chosen, the caption shows 0/0, the panes are hidden and all four commands
    // are off.
    EXPECT_EQ(w->caption(), "Nieuwe selectie - Handmatig");
    EXPECT_EQ(randomCaption(w), "Selecteer willekeurig 0/0 ");
    EXPECT_FALSE(control(w, "picVraagMask")->isVisible());
    for (const char* name : {"btSelecteerAlles", "btSelecteerNiets", "btSelecteerRandom", "btMaakSelectie"})
        EXPECT_FALSE(enabled(w, name)) << name;

    choose(control(w, "cmbBronSelectie"), "Alle vragen");
    EXPECT_EQ(w->QuestionCount(), 5);
    EXPECT_EQ(w->CheckedCount(), 5);
    EXPECT_TRUE(control(w, "picVraagMask")->isVisible());
    EXPECT_TRUE(enabled(w, "btMaakSelectie"));
    // Three panes in view, numbered from 1, their texts read from the bank.
    auto* label = qobject_cast<QLabel*>(w->panes()->paneControl(1, "lblVraagtekst"));
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text(), "Vraagtekst 2");
    EXPECT_EQ(qobject_cast<QPlainTextEdit*>(w->panes()->paneControl(1, "txtVraagtekst"))->toPlainText(), "Vraag 2");
    EXPECT_TRUE(tick(w, 0)->isChecked());
    auto* bar = control<QScrollBar>(w, "scrVraag");
    EXPECT_TRUE(bar->isVisible());
    // Five panes of 100, less the three in view, leave 200 to scroll.
    EXPECT_EQ(bar->maximum(), 200);
    EXPECT_EQ(ids.size(), 5);
}

TEST_F(HandWindowTest, TheRandomPickOffersTheEvenRoundedHalfOfOneLess)
{
    struct Case {
        // Each entry gives a source size, the expected N, the bar's minimum, the caption and
        // whether the button and the bar are on. With 1 question no count is shown and nothing is
        // enabled. With 2, the button works but the bar, whose whole range is -1, stays off. With
        // 4, N is 2 and the bar runs from -3 to -1.
        int questions, n, minimum;
        const char* caption;
        bool buttonOn, barOn;
    };
    const Case cases[] = {
        {1, 1, -1, "Selecteer willekeurig ", false, false},   {2, 1, -1, "Selecteer willekeurig 1/2 ", true, false},
        {3, 1, -2, "Selecteer willekeurig 1/3 ", true, true}, {4, 2, -3, "Selecteer willekeurig 2/4 ", true, true},
        {5, 2, -4, "Selecteer willekeurig 2/5 ", true, true}, {6, 2, -5, "Selecteer willekeurig 2/6 ", true, true},
        {8, 4, -7, "Selecteer willekeurig 4/8 ", true, true},
    };
    const QList<qint32> ids = questions(8);
    auto* w = openHand();
    for (const Case& c : cases) {
        const QString name = QStringLiteral("Van %1").arg(c.questions);
        // Each round adds a selection of the first n questions. comeBack reactivates the window so
        // its source list holds the new name before it is chosen.
        selection(name, ids.mid(0, c.questions));
        comeBack(w);
        choose(control(w, "cmbBronSelectie"), name);
        EXPECT_EQ(randomCaption(w), c.caption) << c.questions;
        EXPECT_EQ(enabled(w, "btSelecteerRandom"), c.buttonOn) << c.questions;
        EXPECT_EQ(countBar(w)->isEnabled(), c.barOn) << c.questions;
        EXPECT_EQ(-countBar(w)->value(), c.n) << c.questions;
        EXPECT_EQ(countBar(w)->minimum(), c.minimum) << c.questions;
        EXPECT_EQ(countBar(w)->maximum(), -1) << c.questions;
        // The bar's upper arrow raises N.
        if (c.barOn && c.n < c.questions - 1) {
            countBar(w)->triggerAction(QAbstractSlider::SliderSingleStepSub);
            EXPECT_EQ(randomCaption(w), QStringLiteral("Selecteer willekeurig %1/%2 ").arg(c.n + 1).arg(c.questions));
        }
    }
}

TEST_F(HandWindowTest, ARandomPickTicksExactlyNDistinctPanes)
{
    questions(5);
    auto* w = openHand("Alle vragen");
    // N = 2 of 5: draws 0.5 -> pane 3, 0.5 -> taken, 0.1 -> pane 1.
    plat::test::ScriptedRandomScope random({0.5, 0.5, 0.1});
    click(w, "btSelecteerRandom");
    // The pick replaces the ticks that loading set: of the five panes, only pane indexes 2 and 0
    // stay ticked.
    EXPECT_EQ(w->CheckedCount(), 2);
    EXPECT_TRUE(w->panes()->isTicked(0));
    EXPECT_FALSE(w->panes()->isTicked(1));
    EXPECT_TRUE(w->panes()->isTicked(2));
    EXPECT_EQ(w->panes()->tickedCount(), 2);
    EXPECT_FALSE(tick(w, 1)->isChecked());
}

TEST_F(HandWindowTest, TicksAreCountedAndTheSelectionKeepsTheSourcesOrder)
{
    const QList<qint32> ids = questions(6);
    // The source lists the questions in reverse, so the made selection's order shows it follows
    // the source and not the order of ticking.
    const int source = selection("Omgekeerd", {ids[5], ids[4], ids[3], ids[2], ids[1], ids[0]});
    auto* w = openHand("Omgekeerd");
    click(w, "btSelecteerNiets");
    EXPECT_EQ(w->CheckedCount(), 0);
    tick(w, 2)->click(); // ids[3]
    tick(w, 0)->click(); // ids[5]
    EXPECT_EQ(w->CheckedCount(), 2);
    // A pane out of view keeps its tick in the window's data.
    control<QScrollBar>(w, "scrVraag")->setValue(300);
    tick(w, 4)->click(); // ids[1]
    EXPECT_EQ(w->CheckedCount(), 3);
    control<QScrollBar>(w, "scrVraag")->setValue(0);
    EXPECT_TRUE(tick(w, 2)->isChecked());

    type(control(w, "txtOpmerking"), "abc");
    auto* name = control<QLineEdit>(w, "txtSelectieNaam");
    name->clear();
    type(name, "Met de hand");
    // Making closes the hand window and opens the viewer. The description names the source by its
    // tag and adds the remark on a new line.
    click(w, "btMaakSelectie");
    const zv::Selection& made = zv::Selections.last();
    EXPECT_EQ(made.Name, "Met de hand");
    EXPECT_EQ(made.QuestionIDs, (QList<qint32>{ids[5], ids[3], ids[1]}));
    EXPECT_EQ(made.Count, 3);
    EXPECT_EQ(made.Description, QStringLiteral("Handmatige selectie uit <sel%1>.\r\nabc").arg(source));
    EXPECT_FALSE(find<FrmNieuweSelectieHand>());
    ASSERT_TRUE(find<zv::FrmBekijkSelectie>());
    EXPECT_EQ(find<zv::FrmBekijkSelectie>()->caption(), "Bekijk Selectie - Met de hand");
}

TEST_F(HandWindowTest, AllTickedAsksAndNoneTickedIsRefused)
{
    questions(3);
    auto* w = openHand("Alle vragen");
    // With all three ticked the window asks first. Answering No makes nothing and keeps the window
    // open, so Selections keeps its one entry.
    expectIdentical(plat::Answer::No);
    click(w, "btMaakSelectie");
    EXPECT_EQ(zv::Selections.size(), 1);
    ASSERT_EQ(find<FrmNieuweSelectieHand>(), w);

    click(w, "btSelecteerNiets");
    // With none ticked, the window refuses with an exclamation instead of asking.
    dialogs.expectMessage("U kunt geen lege selectie aanmaken.")
        .title("Zolvano")
        .buttons(plat::Buttons::Ok)
        .icon(plat::Icon::Exclamation);
    click(w, "btMaakSelectie");
    EXPECT_EQ(zv::Selections.size(), 1);

    click(w, "btSelecteerAlles");
    EXPECT_EQ(w->CheckedCount(), 3);
    expectIdentical(plat::Answer::Yes);
    click(w, "btMaakSelectie");
    EXPECT_EQ(zv::Selections.size(), 2);
    // The source here is 'Alle vragen', so the description holds <sel0>, and with no remark it has
    // no second line.
    EXPECT_EQ(zv::Selections[1].Description, "Handmatige selectie uit <sel0>.");
}

TEST_F(HandWindowTest, AnEmptyBankAsksAndThenRefuses)
{
    // With no questions, zero ticked equals the whole source, so the identical question comes
    // first and, after Yes, the refusal of an empty selection.
    auto* w = openHand("Alle vragen");
    EXPECT_FALSE(control(w, "picVraagMask")->isVisible());
    EXPECT_EQ(w->QuestionCount(), 0);
    expectIdentical(plat::Answer::Yes);
    dialogs.expectMessage("U kunt geen lege selectie aanmaken.");
    click(w, "btMaakSelectie");
    EXPECT_EQ(zv::Selections.size(), 1);
}

TEST_F(HandWindowTest, AnotherSourceTicksAllItsPanesAndTheSameSourceIsNotLoadedAgain)
{
    const QList<qint32> ids = questions(5);
    selection("Twee", {ids[0], ids[1]});
    auto* w = openHand("Alle vragen");
    // Unticking pane 0 leaves 4 of 5. Choosing the same source again does not reload, so that
    // untick stays, while another source reloads with all its panes ticked.
    tick(w, 0)->click();
    EXPECT_EQ(w->CheckedCount(), 4);
    choose(control(w, "cmbBronSelectie"), "Alle vragen"); // the same source: the untick stays
    EXPECT_EQ(w->CheckedCount(), 4);
    EXPECT_FALSE(w->panes()->isTicked(0));
    choose(control(w, "cmbBronSelectie"), "Twee");
    EXPECT_EQ(w->QuestionCount(), 2);
    EXPECT_EQ(w->CheckedCount(), 2);
    EXPECT_EQ(randomCaption(w), "Selecteer willekeurig 1/2 ");
    // Two panes fit in the three-pane view, so no scroll bar shows.
    EXPECT_FALSE(control<QScrollBar>(w, "scrVraag")->isVisible());
}

TEST_F(HandWindowTest, ANameTakenMeanwhileGivesWayToTheFirstFreeOneAtTheNextActivation)
{
    questions(2);
    selection("Selectie 1", {});
    auto* w = openHand("Alle vragen");
    // The proposed name is the first free one, since 'Selectie 1' is taken.
    EXPECT_EQ(control<QLineEdit>(w, "txtSelectieNaam")->text(), "Selectie 2");
    auto* name = control<QLineEdit>(w, "txtSelectieNaam");
    name->clear();
    type(name, "selectie 1");
    // A name equal to a taken one apart from letter case still turns the command off.
    EXPECT_FALSE(enabled(w, "btMaakSelectie"));
    // On reactivation the taken name gives way to the first free one, and the command comes back
    // on.
    comeBack(w);
    EXPECT_EQ(name->text(), "Selectie 2");
    EXPECT_TRUE(enabled(w, "btMaakSelectie"));
}

TEST_F(HandWindowTest, DetailsAndVoorbeeldOpenThePaneQuestion)
{
    const QList<qint32> ids = questions(4);
    selection("Andere", {ids[3]});
    auto* w = openHand("Alle vragen");
    // Voorbeeld of pane index 1 opens a preview page for ids[1], shown as question 2, in a title
    // built from the window caption.
    qobject_cast<QPushButton*>(w->panes()->paneControl(1, "btVoorbeeld"))->click();
    ASSERT_EQ(questionPages.size(), 1);
    EXPECT_EQ(questionPages[0].id, ids[1]);
    EXPECT_EQ(questionPages[0].number, 2);
    EXPECT_EQ(questionPages[0].title, "Nieuwe selectie - Handmatig - Voorbeeld Vraag 2");

    // A question viewer is opened and set to selection index 1. Details then shows the pane's
    // question in it without changing the selection it steps through.
    auto* viewer = open<zv::FrmBekijkVraag>();
    viewer->SelIndex(1);
    activate(w);
    qobject_cast<QPushButton*>(w->panes()->paneControl(2, "btDetails"))->click();
    plat::pumpEvents();
    EXPECT_EQ(viewer->shownQuestion(), ids[2]);
    EXPECT_EQ(viewer->SelIndex(), 1); // it keeps the selection it walks through
}

TEST_F(HandWindowTest, ScrollingMovesOnePanePerArrowAndSnapsADragToWholePanes)
{
    questions(10);
    auto* w = openHand("Alle vragen");
    auto* bar = control<QScrollBar>(w, "scrVraag");
    auto* strip = w->panes()->strip();
    // Ten panes of 100, less three in view, give 700. An arrow moves one pane and moves the strip
    // up by 100, and a page step moves three panes. A set value snaps to the nearest whole pane:
    // 150 goes up to 200 and 149 down to 100.
    EXPECT_EQ(bar->maximum(), 700);
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(bar->value(), 100);
    EXPECT_EQ(strip->stripTop(), -100);
    EXPECT_TRUE(w->panes()->paneWidget(1));
    bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(bar->value(), 400);
    bar->setValue(149);
    EXPECT_EQ(bar->value(), 100);
    bar->setValue(150);
    EXPECT_EQ(bar->value(), 200);
    EXPECT_EQ(strip->stripTop(), -200);
}

TEST_F(HandWindowTest, TenThousandQuestionsMakeWidgetsOnlyForThePanesInView)
{
    questions(10000);
    auto* w = openHand("Alle vragen");
    EXPECT_EQ(w->QuestionCount(), 10000);
    // Only the panes in view get widgets, at most four, so bound panes and tick boxes stay few
    // whatever the question count.
    EXPECT_LE(w->panes()->strip()->boundPanes().size(), 4);
    EXPECT_LE(control(w, "picVraagMask")->findChildren<QCheckBox*>().size(), 4);
    auto* bar = control<QScrollBar>(w, "scrVraag");
    // 10000 panes of 100, less the 300 in view. Scrolling to 999700 shows the last three panes,
    // indexes 9997 to 9999.
    EXPECT_EQ(bar->maximum(), 10000 * 100 - 300);
    bar->setValue(9997 * 100);
    auto* label = qobject_cast<QLabel*>(w->panes()->paneControl(9999, "lblVraagtekst"));
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text(), "Vraagtekst 10000");
    tick(w, 9999)->click();
    EXPECT_EQ(w->CheckedCount(), 9999);
    EXPECT_LE(control(w, "picVraagMask")->findChildren<QCheckBox*>().size(), 4);
}

TEST_F(HandWindowTest, AnEditedTextShowsWhenTheUserComesBackAndTheTicksStay)
{
    const QList<qint32> ids = questions(3);
    auto* w = openHand("Alle vragen");
    tick(w, 2)->click();
    // The text is changed straight in the database, outside the window. Coming back rereads the
    // texts but keeps the ticks, and no progress window stays loaded.
    exec(QStringLiteral("UPDATE Questions SET QuestionText = 'Anders' WHERE QuestionID = %1").arg(ids[1]));
    comeBack(w);
    EXPECT_EQ(qobject_cast<QPlainTextEdit*>(w->panes()->paneControl(1, "txtVraagtekst"))->toPlainText(), "Anders");
    EXPECT_FALSE(w->panes()->isTicked(2));
    EXPECT_EQ(w->CheckedCount(), 2);
    EXPECT_FALSE(common::IsFormLoaded("frmProgress"));
}

// ---- Mends: the source as loaded -----------------------------------------------------------------------------------

TEST_F(HandWindowTest, AQuestionSavedMeanwhileJoinsThePanesAndTheTicksStay)
{
    const QList<qint32> ids = questions(3);
    auto* w = openHand("Alle vragen");
    tick(w, 1)->click();
    // A question saved while the window is left joins the end of the panes, ticked, and the
    // earlier untick is kept. Making therefore gives ids[0], ids[2] and the new question.
    const qint32 added = ask("Nieuw"); // the editor saves a new question into "Alle vragen"
    comeBack(w);
    EXPECT_EQ(w->QuestionCount(), 4);
    EXPECT_EQ(w->panes()->questionIDs(), (QList<qint32>{ids[0], ids[1], ids[2], added}));
    EXPECT_FALSE(w->panes()->isTicked(1));
    EXPECT_TRUE(w->panes()->isTicked(3));
    EXPECT_EQ(w->CheckedCount(), 3);
    click(w, "btMaakSelectie");
    EXPECT_EQ(zv::Selections.last().QuestionIDs, (QList<qint32>{ids[0], ids[2], added}));
    EXPECT_EQ(zv::Selections.last().Count, 3);
}

TEST_F(HandWindowTest, ADeletedQuestionLeavesThePanesAndTheSelectionStaysWhole)
{
    const QList<qint32> ids = questions(4);
    selection("Voor", {ids[0]});
    const int later = selection("Later", {ids[1], ids[2], ids[3]});
    auto* w = openHand("Later");
    // SourceIndex is the position chosen in the combo, the same number that selection returned for
    // 'Later'.
    ASSERT_EQ(w->SourceIndex(), later);
    // Deleting a question of the source removes its pane when the window comes back; the other two
    // stay ticked.
    ASSERT_EQ(zv::DeleteQuestion(ids[2]), 0);
    comeBack(w);
    EXPECT_EQ(w->panes()->questionIDs(), (QList<qint32>{ids[1], ids[3]}));
    EXPECT_EQ(w->CheckedCount(), 2);

    // A selection before the source is dropped: the source moves up, the combo's position now names another.
    ASSERT_EQ(zv::DeleteQuestion(ids[0]), 0);
    comeBack(w);
    EXPECT_EQ(w->SourceIndex(), -1); // its position is gone: nothing shown, nothing to make
    EXPECT_EQ(w->QuestionCount(), 0);
    EXPECT_FALSE(enabled(w, "btMaakSelectie"));
    EXPECT_FALSE(enabled(w, "btSelecteerAlles"));
}

TEST_F(HandWindowTest, ASourceEmptiedOfQuestionsLeavesNothingToCount)
{
    const QList<qint32> ids = questions(2);
    auto* w = openHand("Alle vragen");
    // Deleting both questions leaves the source without any. The random pick turns off, and making
    // asks and then refuses, as with an empty bank.
    ASSERT_EQ(zv::DeleteQuestion(ids[0]), 0);
    ASSERT_EQ(zv::DeleteQuestion(ids[1]), 0);
    comeBack(w);
    EXPECT_EQ(w->QuestionCount(), 0);
    EXPECT_EQ(w->CheckedCount(), 0);
    EXPECT_FALSE(enabled(w, "btSelecteerRandom"));
    expectIdentical(plat::Answer::Yes);
    dialogs.expectMessage("U kunt geen lege selectie aanmaken.");
    click(w, "btMaakSelectie");
    EXPECT_EQ(zv::Selections.size(), 1);
}

TEST_F(HandWindowTest, ReadingASourceLeavesTheWindowInFrontWithItsFocus)
{
    questions(5);
    // A second selection window is opened first, so activation has another window it could bring
    // forward instead.
    open<zv::FrmNieuweSelectieDef>(); // another selection window stands behind
    auto* w = openHand();
    auto* combo = control<QComboBox>(w, "cmbBronSelectie");
    combo->setFocus();
    plat::pumpEvents();
    // From no choice, Down picks the first entry, 'Alle vragen'.
    QTest::keyClick(combo, Qt::Key_Down); // the user chooses "Alle vragen"; its texts are read with a progress window
    EXPECT_EQ(w->QuestionCount(), 5);
    // Reading leaves the window usable: the main window's focus stays in it, so coming back to the main window
    // (when the progress window closes) brings this window to the front, not another one.
    EXPECT_TRUE(w->isEnabled());
    EXPECT_EQ(w->window()->focusWidget(), combo);
    w->window()->activateWindow();
    plat::pumpEvents();
    EXPECT_EQ(w->subWindow()->mdiArea()->activeSubWindow(), w->subWindow());
}

TEST_F(HandWindowTest, ComingBackToTheWindowWhileItReadsItsSourceLetsTheReadingFinish)
{
    questions(2500); // read in three parts, with events let run after each
    auto* w = openHand();
    // While the texts are read, the user goes to another window and back.
    QTimer::singleShot(0, [w] {
        plat::showWindow("frmNieuweSelectieDef");
        QTimer::singleShot(0, [w] { w->showAndRaise(); });
    });
    // The timers fire during the event runs between the parts, so the window loses and regains the
    // front while reading. Afterwards the load must be complete.
    choose(control(w, "cmbBronSelectie"), "Alle vragen");
    plat::pumpEvents();
    EXPECT_EQ(w->QuestionCount(), 2500);
    EXPECT_TRUE(control(w, "picVraagMask")->isVisible());
    EXPECT_TRUE(enabled(w, "btSelecteerAlles"));
    EXPECT_EQ(qobject_cast<QPlainTextEdit*>(w->panes()->paneControl(0, "txtVraagtekst"))->toPlainText(), "Vraag 1");
}

TEST_F(HandWindowTest, MaakSelectiePressedWhileAnotherSourceIsReadMakesNothing)
{
    const QList<qint32> ids = questions(2500); // read in three parts, with events let run after each
    selection("Drie", ids.mid(0, 3));
    auto* w = openHand("Drie");
    tick(w, 0)->click(); // two of three ticked
    auto* name = control<QLineEdit>(w, "txtSelectieNaam");
    name->clear();
    type(name, "Twee");
    ASSERT_TRUE(enabled(w, "btMaakSelectie"));
    // The user takes another source and, while its texts are read, presses "Maak Selectie".
    QTimer::singleShot(0, [w] { click(w, "btMaakSelectie"); });
    choose(control(w, "cmbBronSelectie"), "Alle vragen");
    plat::pumpEvents();
    // Nothing named 'Twee' is made, and the new source ends up fully loaded and ticked.
    EXPECT_EQ(zv::FindSelection("Twee"), -1);
    EXPECT_EQ(w->QuestionCount(), 2500);
    EXPECT_EQ(w->CheckedCount(), 2500);
}

TEST_F(HandWindowTest, TabLeadsFromTheSourceThroughThePanesToTheRemarkAndOnToTheCommands)
{
    questions(5);
    auto* w = openHand("Alle vragen");
    // What the Tab key reaches from the source box on, one press at a time.
    auto* combo = control<QComboBox>(w, "cmbBronSelectie");
    w->window()->activateWindow();
    combo->setFocus();
    plat::pumpEvents();
    const auto focus = [w] { return w->window()->focusWidget(); };
    ASSERT_EQ(focus(), combo);
    QList<QWidget*> reached;
    // At most 40 presses, stopping once Tab comes back to the combo, so the loop ends even if
    // focus never returns there.
    for (int press = 0; press < 40 && (reached.isEmpty() || reached.last() != combo); ++press) {
        QTest::keyClick(focus(), Qt::Key_Tab);
        reached.append(focus());
    }
    ASSERT_FALSE(reached.isEmpty());
    EXPECT_EQ(reached.last(), combo) << "Tab comes round to the source";
    // First the panes in view, each with its text, tick and buttons, from the top.
    QWidget* firstPane = w->panes()->paneControl(0, "txtVraagtekst")->parentWidget();
    ASSERT_GE(reached.size(), 1);
    EXPECT_EQ(reached[0]->parentWidget(), firstPane) << reached[0]->objectName().toStdString();
    EXPECT_TRUE(reached.contains(tick(w, 0)));
    EXPECT_TRUE(reached.contains(tick(w, 2)));
    EXPECT_LT(reached.indexOf(tick(w, 0)), reached.indexOf(tick(w, 2)));
    // Then the remark, the automatic functions, the name and the two commands.
    const QList<QWidget*> after{control(w, "txtOpmerking"),     control(w, "btSelecteerAlles"),
                                control(w, "btSelecteerNiets"), control(w, "btSelecteerRandom"),
                                control(w, "txtSelectieNaam"),  control(w, "btAnnuleren"),
                                control(w, "btMaakSelectie"),   combo};
    ASSERT_GE(reached.size(), after.size());
    // The last eight widgets reached must be exactly these, in this order, ending on the combo.
    EXPECT_EQ(reached.mid(reached.size() - after.size()), after);
    EXPECT_LT(reached.indexOf(tick(w, 2)), reached.indexOf(after.first()));
}

TEST_F(HandWindowTest, TheRandomPickShowsItsWholeCaptionForALargeBankAndItsDesignFontForASmallOne)
{
    const QList<qint32> ids = questions(1500);
    selection("Vijf", ids.mid(0, 5));
    auto* w = openHand("Alle vragen");
    auto* button = control<QPushButton>(w, "btSelecteerRandom");
    const QFont design = w->font();
    // The text, and the frame the style draws around it, fit inside the button, which keeps its place and size.
    const auto fits = [button] {
        const QStyle* style = button->style();
        return button->fontMetrics().size(Qt::TextShowMnemonic, button->text()).width() +
                   2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button) <=
               button->width();
    };
    const QRect place = button->geometry();
    // 1500 questions give N = 1499 / 2 = 749.5, rounded to the even 750. The bar is then set to
    // the longest count, 1499.
    EXPECT_EQ(randomCaption(w), "Selecteer willekeurig 750/1500 ");
    EXPECT_TRUE(fits());
    countBar(w)->setValue(-1499);
    EXPECT_EQ(randomCaption(w), "Selecteer willekeurig 1499/1500 ");
    EXPECT_TRUE(fits());
    EXPECT_EQ(button->geometry(), place);
    // A small source shows the caption in the window's own font again.
    comeBack(w);
    choose(control(w, "cmbBronSelectie"), "Vijf");
    EXPECT_EQ(randomCaption(w), "Selecteer willekeurig 2/5 ");
    EXPECT_EQ(button->font().pointSizeF(), design.pointSizeF());
    EXPECT_TRUE(fits());
}

} // namespace
