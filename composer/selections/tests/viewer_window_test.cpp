/*
 * Tests the selection viewer window (FrmBekijkSelectie) on a test database that the
 * SelectionWindowTest fixture fills with questions and selections. Each test builds data through
 * the fixture helpers, then shows a selection by name and reads the resulting captions, panes and
 * scroll bar. Deletions go through a pane's btVerwijderen button. Each expected message box is
 * registered with expect() before the click that raises it, and pumpEvents() runs after the click
 * so that the work it queues ends before the checks. The checks then cover the question store, the
 * global Selections list and which windows are still open.
 */
#include "composer/bank/frm_bekijk_vraag.h"
#include "composer/bank/frm_vraag.h"
#include "composer/bank/pane_strip.h"
#include "composer/selections/frm_bekijk_selectie.h"
#include "composer/selections/frm_selectie_overzicht.h"
#include "composer/selections/question_panes.h"
#include "composer/store/exam_store.h"
#include "selection_window_fixture.h"

#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>

namespace {

using zv::FrmBekijkSelectie;

class ViewerWindowTest : public zvtest::SelectionWindowTest {
protected:
    // Shows a selection as the windows that make one do.
    FrmBekijkSelectie* show(const QString& name)
    {
        // The viewer is fetched by its registered name and cast. A second call in a test acts on
        // the same window, since later checks keep reading the pointer from the first call.
        // pumpEvents lets queued layout and pane work finish before the caller checks anything.
        auto* viewer = qobject_cast<FrmBekijkSelectie*>(plat::showWindow(QString::fromLatin1(FrmBekijkSelectie::Name)));
        viewer->ShowSelectie(name);
        viewer->showAndRaise();
        plat::pumpEvents();
        return viewer;
    }

    // The heading frame's title carries the selection's name and its question count, for example
    // "Drie (3 vragen)".
    static QString frameCaption(QWidget* w) { return control<QGroupBox>(w, "Frame1")->title(); }
    static QPushButton* paneButton(FrmBekijkSelectie* w, int pane, const char* name)
    {
        return qobject_cast<QPushButton*>(w->panes()->paneControl(pane, name));
    }

    void expectDeleteQuestion(plat::Answer answer)
    {
        // Registers the yes/no question that deleting from a pane asks, together with the answer
        // the test gives. It must be registered before the click that shows it.
        expect("Beheer", 4, "Zolvano", plat::Buttons::YesNo, plat::Icon::None).answer(answer);
    }

    // A design that holds the question.
    static void useInDesign(qint32 id)
    {
        // A saved design that refers to the question, which the viewer's delete then refuses.
        // ASSERT_EQ inside this void helper ends only the helper, not the test.
        zv::TestDef design;
        design.TestName = QStringLiteral("Proef");
        design.Questions.append({id, false});
        ASSERT_EQ(zv::SaveTestDef(design, true), 0);
    }
};

TEST_F(ViewerWindowTest, CaptionsCountTheQuestionsAndTheScrollBarComesFromFourOn)
{
    const QList<qint32> ids = questions(4);
    // The description's two "<sel0>" markers both become the name of selection 0, which is "Alle
    // vragen".
    selection("Algebra", {ids[0]}, "Vragen uit <sel0> en vragen uit <sel0>.");
    selection("Drie", ids.mid(0, 3));
    auto* w = show("Algebra");
    EXPECT_EQ(w->caption(), "Bekijk Selectie - Algebra");
    EXPECT_EQ(frameCaption(w), "Algebra (1 vraag)");
    EXPECT_EQ(control<QPlainTextEdit>(w, "txtOmschrijving")->toPlainText(),
              "Vragen uit Alle vragen en vragen uit Alle vragen.");
    // With one or three questions the scroll bar stays hidden.
    EXPECT_FALSE(control<QScrollBar>(w, "scrVraag")->isVisible());
    show("Drie");
    EXPECT_EQ(frameCaption(w), "Drie (3 vragen)");
    EXPECT_FALSE(control<QScrollBar>(w, "scrVraag")->isVisible());
    // The lookup finds "Alle vragen" despite the different case and the trailing space, but the
    // caption keeps the name exactly as it was passed in.
    show("alle VRAGEN ");
    EXPECT_EQ(frameCaption(w), "alle VRAGEN  (4 vragen)"); // under the name as given
    EXPECT_TRUE(control<QScrollBar>(w, "scrVraag")->isVisible());
    // With four questions the range is 0 to 100. Moving to 100 scrolls to the end, so pane 3 shows
    // the fourth question's text, "Vraag 4".
    EXPECT_EQ(control<QScrollBar>(w, "scrVraag")->maximum(), 100);
    control<QScrollBar>(w, "scrVraag")->setValue(100);
    EXPECT_EQ(qobject_cast<QPlainTextEdit*>(w->panes()->paneControl(3, "txtVraagtekst"))->toPlainText(), "Vraag 4");
}

TEST_F(ViewerWindowTest, ShowingAnotherSelectionReplacesThePanes)
{
    const QList<qint32> ids = questions(5);
    selection("B", {ids[4], ids[2], ids[0]});
    auto* w = show("Alle vragen");
    // "Alle vragen" holds all five questions.
    EXPECT_EQ(w->panes()->count(), 5);
    show("B");
    EXPECT_EQ(w->panes()->count(), 3);
    // The panes follow the selection's own order, not the order of the IDs.
    EXPECT_EQ(w->panes()->questionIDs(), (QList<qint32>{ids[4], ids[2], ids[0]}));
    // The strip's pixel height for three panes is pinned here.
    EXPECT_EQ(w->panes()->strip()->stripHeight(), 301);
    EXPECT_EQ(qobject_cast<QPlainTextEdit*>(w->panes()->paneControl(0, "txtVraagtekst"))->toPlainText(), "Vraag 5");
    // A name no selection bears changes nothing.
    w->ShowSelectie("Onbekend");
    // An unknown name leaves the shown index at 1, which is "B", since "Alle vragen" sits at 0.
    EXPECT_EQ(w->ViewIndex(), 1);
    EXPECT_EQ(w->caption(), "Bekijk Selectie - B");
}

TEST_F(ViewerWindowTest, DeletingAQuestionRebuildsThePanesAndEverySelectionLosesIt)
{
    const QList<qint32> ids = questions(4);
    selection("Twee", {ids[1], ids[2]});
    auto* w = show("Alle vragen");
    expectDeleteQuestion(plat::Answer::Yes);
    // Pane 1 holds ids[1], which is also in "Twee".
    paneButton(w, 1, "btVerwijderen")->click();
    plat::pumpEvents();
    EXPECT_EQ(count("Questions"), 3);
    EXPECT_EQ(w->panes()->questionIDs(), (QList<qint32>{ids[0], ids[2], ids[3]}));
    EXPECT_EQ(frameCaption(w), "Alle vragen (3 vragen)");
    // Selections[1] is "Twee", which keeps only ids[2] once ids[1] is gone.
    EXPECT_EQ(zv::Selections[1].QuestionIDs, QList<qint32>{ids[2]});
    // The viewer stays open because "Alle vragen" still has questions.
    ASSERT_EQ(find<FrmBekijkSelectie>(), w);
}

TEST_F(ViewerWindowTest, AQuestionInADesignIsRefusedAndNothingCloses)
{
    const QList<qint32> ids = questions(2);
    useInDesign(ids[0]);
    auto* w = show("Alle vragen");
    auto* questionViewer = open<zv::FrmBekijkVraag>();
    // Opening the question viewer took the focus away. The selection viewer is made the active
    // window again before its button is clicked.
    activate(w);
    // The refusal is an OK-only message "Beheer" 5. It replaces the yes/no question, and the
    // question viewer that was opened before it stays open.
    expect("Beheer", 5, "Zolvano", plat::Buttons::Ok, plat::Icon::None);
    paneButton(w, 0, "btVerwijderen")->click();
    plat::pumpEvents();
    EXPECT_EQ(count("Questions"), 2);
    EXPECT_EQ(find<zv::FrmBekijkVraag>(), questionViewer);
    EXPECT_EQ(w->panes()->count(), 2);
}

TEST_F(ViewerWindowTest, AnsweringNoDeletesNothingButClosesTheQuestionViewerAndTheEditorOfTheQuestion)
{
    const QList<qint32> ids = questions(2);
    auto* w = show("Alle vragen");
    auto* editor = open<zv::FrmVraag>();
    editor->BewerkVraag(ids[1]);
    plat::pumpEvents();
    open<zv::FrmBekijkVraag>();
    activate(w);
    // Even a No closes the question viewer and the editor that holds ids[1], the question on pane
    // 1.
    expectDeleteQuestion(plat::Answer::No);
    paneButton(w, 1, "btVerwijderen")->click();
    plat::pumpEvents();
    EXPECT_EQ(count("Questions"), 2);
    EXPECT_FALSE(find<zv::FrmBekijkVraag>());
    EXPECT_FALSE(find<zv::FrmVraag>());

    // An editor of another question stays.
    editor = open<zv::FrmVraag>();
    // This editor holds ids[0], not the question on pane 1, so it survives the No.
    editor->BewerkVraag(ids[0]);
    activate(w);
    expectDeleteQuestion(plat::Answer::No);
    paneButton(w, 1, "btVerwijderen")->click();
    plat::pumpEvents();
    EXPECT_EQ(find<zv::FrmVraag>(), editor);
}

TEST_F(ViewerWindowTest, DeletingTheOnlyQuestionOfTheSelectionDropsItAndClosesTheViewer)
{
    const QList<qint32> ids = questions(3);
    selection("Eén", {ids[2]});
    auto* w = show("Eén");
    expectDeleteQuestion(plat::Answer::Yes);
    paneButton(w, 0, "btVerwijderen")->click();
    plat::pumpEvents();
    EXPECT_FALSE(find<FrmBekijkSelectie>());
    // "Eén" had only ids[2], so it is dropped, and only "Alle vragen" is left.
    EXPECT_EQ(zv::Selections.size(), 1);
}

TEST_F(ViewerWindowTest, ASelectionBeforeTheShownOneDroppedMovesItAndClosesTheViewer)
{
    const QList<qint32> ids = questions(3);
    // "Voor" holds only ids[0]. Deleting ids[0] drops it, which moves "Getoond" from index 2 to
    // index 1.
    selection("Voor", {ids[0]});
    selection("Getoond", {ids[0], ids[1]});
    auto* w = show("Getoond");
    expectDeleteQuestion(plat::Answer::Yes);
    paneButton(w, 0, "btVerwijderen")->click();
    plat::pumpEvents();
    // The viewer closes even though "Getoond" still has ids[1], because its position changed.
    EXPECT_FALSE(find<FrmBekijkSelectie>());
    ASSERT_EQ(zv::Selections.size(), 2);
    EXPECT_EQ(zv::Selections[1].Name, "Getoond");
    EXPECT_EQ(zv::Selections[1].QuestionIDs, QList<qint32>{ids[1]});
}

TEST_F(ViewerWindowTest, AFailedDeletionIsReportedAndChangesNothing)
{
    const QList<qint32> ids = questions(2);
    auto* w = show("Alle vragen");
    failDeletesFrom("Questions");
    expectDeleteQuestion(plat::Answer::Yes);
    // The store failure message is expected as well, after the delete question.
    expectStoreFailure();
    paneButton(w, 0, "btVerwijderen")->click();
    plat::pumpEvents();
    EXPECT_EQ(count("Questions"), 2);
    // Selection 0 still counts both questions, so the in-memory lists were not touched either.
    EXPECT_EQ(zv::Selections[0].Count, 2);
    ASSERT_EQ(find<FrmBekijkSelectie>(), w);
    EXPECT_EQ(w->panes()->count(), 2);
}

TEST_F(ViewerWindowTest, ANewNameShowsAtTheNextActivationAndALaterDeletionThenClosesTheViewer)
{
    const QList<qint32> ids = questions(3);
    const int index = selection("Oud", {ids[0], ids[1]});
    auto* w = show("Oud");
    // Renaming straight in Selections. The viewer only picks the new name up when it is activated
    // again.
    zv::Selections[index].Name = "Nieuw";
    comeBack(w);
    EXPECT_EQ(w->caption(), "Bekijk Selectie - Nieuw");
    EXPECT_EQ(frameCaption(w), "Nieuw (2 vragen)");
    expectDeleteQuestion(plat::Answer::Yes);
    paneButton(w, 0, "btVerwijderen")->click();
    plat::pumpEvents();
    // After the rename was taken over, a deletion still closes the viewer.
    EXPECT_FALSE(find<FrmBekijkSelectie>());
}

TEST_F(ViewerWindowTest, AnEditedTextShowsWhenTheUserComesBack)
{
    const QList<qint32> ids = questions(2);
    auto* w = show("Alle vragen");
    // The text is changed in the database directly, outside any window. Coming back to the viewer
    // reloads it.
    exec(QStringLiteral("UPDATE Questions SET QuestionText = 'Anders' WHERE QuestionID = %1").arg(ids[0]));
    comeBack(w);
    EXPECT_EQ(qobject_cast<QPlainTextEdit*>(w->panes()->paneControl(0, "txtVraagtekst"))->toPlainText(), "Anders");
}

TEST_F(ViewerWindowTest, VoorbeeldAndDetailsUseThePaneQuestionAndThisSelection)
{
    const QList<qint32> ids = questions(3);
    selection("Algebra", {ids[2], ids[0]});
    auto* w = show("Algebra");
    paneButton(w, 1, "btVoorbeeld")->click();
    // btVoorbeeld on pane 1 records one question page. Its number is the position in the selection
    // (2) and its ID is that pane's question, ids[0].
    ASSERT_EQ(questionPages.size(), 1);
    EXPECT_EQ(questionPages[0].title, "Bekijk Selectie - Algebra - Voorbeeld Vraag 2");
    EXPECT_EQ(questionPages[0].number, 2);
    EXPECT_EQ(questionPages[0].id, ids[0]);

    paneButton(w, 1, "btDetails")->click();
    plat::pumpEvents();
    auto* viewer = find<zv::FrmBekijkVraag>();
    ASSERT_TRUE(viewer);
    // btDetails opens the question viewer on this selection (index 1) at its second of two
    // questions.
    EXPECT_EQ(viewer->SelIndex(), 1);
    EXPECT_EQ(viewer->shownQuestion(), ids[0]);
    EXPECT_EQ(viewer->caption(), "Bekijk vraag (Algebra - vraag 2/2)");
}

TEST_F(ViewerWindowTest, SavingAQuestionInTheEditorClosesTheViewer)
{
    questions(1);
    show("Alle vragen");
    auto* editor = open<zv::FrmVraag>();
    editor->BewerkVraag(zv::Selections[0].QuestionIDs[0]);
    plat::pumpEvents();
    // Saving the edited question closes the selection viewer that shows it.
    click(editor, "btBewaren");
    EXPECT_FALSE(find<FrmBekijkSelectie>());
}

TEST_F(ViewerWindowTest, TenThousandQuestionsOpenWithWidgetsForThePanesInViewOnly)
{
    questions(10000);
    auto* w = show("Alle vragen");
    EXPECT_EQ(frameCaption(w), "Alle vragen (10000 vragen)");
    // With 10000 questions, widgets exist only for the panes in view: at most four bound panes and
    // four delete buttons under picVraagMask.
    EXPECT_LE(w->panes()->strip()->boundPanes().size(), 4);
    EXPECT_LE(control(w, "picVraagMask")->findChildren<QPushButton*>("btVerwijderen").size(), 4);
}

} // namespace
