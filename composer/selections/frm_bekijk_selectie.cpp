/*
 * Builds the selection viewer and keeps it in step with Selections. ShowSelectie or showSelection
 * records the position and the name, fills in the heading, and builds the question panes once
 * pending events have run. Each later activation rereads the name at that position; it then either
 * focuses the first pane (right after a build) or refreshes the texts, rebuilding when the
 * question list changed. Pane buttons arrive as QuestionPanes signals carrying the pane number. A
 * deletion goes through the store and then ToonOpnieuw, which closes the viewer when the
 * remembered position no longer holds the remembered name.
 */
#include "composer/selections/frm_bekijk_selectie.h"

#include "common/messages.h"
#include "common/program_context.h"
#include "common/window_helpers.h"
#include "composer/bank/bank_helpers.h"
#include "composer/bank/frm_bekijk_vraag.h"
#include "composer/bank/frm_vraag.h"
#include "composer/selections/descriptions.h"
#include "composer/selections/question_panes.h"
#include "composer/selections/selection_windows.h"
#include "composer/selections/window_parts.h"
#include "composer/store/caches.h"
#include "composer/store/question_store.h"
#include "platform/core/events.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/ui.h"

#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>

namespace zv {

FrmBekijkSelectie::FrmBekijkSelectie() : plat::Form(QString::fromLatin1(Name))
{
    setCaption(QStringLiteral("Bekijk selectie"));
    setDesignFont(this);
    const plat::ControlBuilder ui(this);
    Frame1 = ui.add<QGroupBox>(QStringLiteral("Frame1"), {120, 120, 6735, 5835}, QStringLiteral(" Selectie "));
    const plat::ControlBuilder frame = ui.in(Frame1);
    txtOmschrijving = frame.add<QPlainTextEdit>(QStringLiteral("txtOmschrijving"), {120, 240, 6495, 855});
    txtOmschrijving->setReadOnly(true);
    txtOmschrijving->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtOmschrijving->setBackgroundRole(QPalette::Button); // the system's button face
    // Base gets the button colour too, so the read-only text shows the button face instead of an
    // edit field's background.
    QPalette face = txtOmschrijving->palette();
    face.setColor(QPalette::Base, face.color(QPalette::Button));
    txtOmschrijving->setPalette(face);
    picVraagMask = frame.add<QWidget>(QStringLiteral("picVraagMask"), {120, 1200, 6255, 4515});
    scrVraag = frame.add<QScrollBar>(QStringLiteral("scrVraag"), {6360, 1200, 255, 4515});
    setFrameColour(Frame1, kBlue);

    // The panes are laid out inside picVraagMask and scrolled by scrVraag. Each signal carries the
    // number of the pane whose button was pressed.
    m_panes = new QuestionPanes(picVraagMask, scrVraag, QuestionPanes::Kind::View);
    connect(m_panes, &QuestionPanes::deleteClicked, this, &FrmBekijkSelectie::btVerwijderen_Click);
    connect(m_panes, &QuestionPanes::previewClicked, this, &FrmBekijkSelectie::btVoorbeeld_Click);
    connect(m_panes, &QuestionPanes::detailsClicked, this, &FrmBekijkSelectie::btDetails_Click);
    setTabOrder(txtOmschrijving, picVraagMask);
}

void FrmBekijkSelectie::onLoad()
{
    fixDialogFrame(this, 6975, 6075);
    common::PlaceRandomly(this);
    common::ApplyScreenFont(txtOmschrijving);
    // The first activation after loading then only moves the focus, instead of refreshing panes
    // that are still current.
    m_panesFresh = true;
}

void FrmBekijkSelectie::ShowSelectie(const QString& name)
{
    const int index = FindSelection(name);
    if (index < 0)
        return;
    showAt(index, name);
}

void FrmBekijkSelectie::showSelection(int index)
{
    if (index < 0 || index >= Selections.size())
        return;
    showAt(index, Selections[index].Name);
}

void FrmBekijkSelectie::showAt(int index, const QString& name)
{
    // The name is kept alongside the position so that ToonOpnieuw can tell when the selection
    // moved or went.
    m_viewedName = name;
    setCaption(QStringLiteral("Bekijk Selectie - ") + name);
    m_viewIndex = index;
    showHeading(name);
    buildPanesAfterEvents();
}

void FrmBekijkSelectie::buildPanesAfterEvents()
{
    // Marks the panes as just built, so the activation that follows the build focuses them instead
    // of refreshing them a second time.
    m_panesFresh = true;
    QPointer<FrmBekijkSelectie> self(this);
    // Running events may close or destroy this window; the guarded pointer and isClosing catch
    // both cases before any pane is built.
    plat::pumpEvents();
    if (!self || isClosing())
        return;
    buildPanes();
}

void FrmBekijkSelectie::showHeading(const QString& name)
{
    // Reads the selection by m_viewIndex, which every caller has checked against Selections. The
    // count picks the word: 1 gives " (1 vraag)", 3 gives " (3 vragen)".
    const Selection& s = Selections[m_viewIndex];
    plat::setWidgetText(txtOmschrijving, ExpandDescription(s.Description));
    Frame1->setTitle(name + QStringLiteral(" (") + QString::number(s.Count) +
                     (s.Count == 1 ? QStringLiteral(" vraag)") : QStringLiteral(" vragen)")));
}

void FrmBekijkSelectie::buildPanes()
{
    // Only the first Count entries of QuestionIDs are taken as the selection's questions.
    const Selection& s = Selections[m_viewIndex];
    // A new selection is shown from its first pane, which gets the focus.
    if (!m_panes->load(s.QuestionIDs.mid(0, s.Count), this, caption(), QStringLiteral("Inlezen van gegevens.")))
        return;
    // This is reached only after load succeeded.
    if (QWidget* text = m_panes->paneControl(0, QStringLiteral("txtVraagtekst")))
        text->setFocus();
}

void FrmBekijkSelectie::onActivate()
{
    // A position past the end of Selections closes the viewer rather than reading beyond the list.
    if (m_viewIndex < 0 || m_viewIndex >= Selections.size()) {
        unload();
        return;
    }
    // The name is reread by position, so a rename shows in the caption and the frame; m_viewedName
    // itself is left unchanged.
    const QString current = Selections[m_viewIndex].Name;
    setCaption(QStringLiteral("Bekijk Selectie - ") + current);
    showHeading(current);
    if (m_panesFresh) {
        if (QWidget* text = m_panes->paneControl(0, QStringLiteral("txtVraagtekst")))
            text->setFocus();
    } else {
        VerversVraagteksten();
    }
    // The flag is cleared on both branches, so only the first activation after a build skips the
    // refresh.
    m_panesFresh = false;
}

void FrmBekijkSelectie::VerversVraagteksten()
{
    const Selection& s = Selections[m_viewIndex];
    // Compares the current question list with the one the panes were built from, order included;
    // any difference rebuilds the panes instead of refreshing their texts.
    if (s.QuestionIDs.mid(0, s.Count) != m_panes->questionIDs()) {
        buildPanes(); // its questions changed meanwhile: the panes follow
        return;
    }
    // The busy cursor lasts only for the refresh and ends with this scope.
    plat::BusyCursor hourglass;
    m_panes->refreshTexts();
}

void FrmBekijkSelectie::btVerwijderen_Click(int pane)
{
    // A zero ID is treated as no question and ends the click.
    const qint32 question = m_panes->questionAt(pane);
    if (!question)
        return;
    const QString title = common::program().ProgramName;
    int error = 0;
    // A store error is reported and nothing is asked. A question that IsQuestionUnused reports as
    // in use only gets message 5 of "Beheer"; only an unused question is offered for deletion with
    // message 4.
    const bool unused = IsQuestionUnused(question, &error);
    if (error) {
        reportStoreFailure(error);
        return;
    }
    if (!unused) {
        common::showMessage(QStringLiteral("Beheer"), 5, title, plat::Buttons::Ok, plat::Icon::None);
        return;
    }
    // The guard is taken before the message, because the window may close while the message waits
    // for an answer.
    QPointer<FrmBekijkSelectie> self(this);
    if (common::showMessage(QStringLiteral("Beheer"), 4, title, plat::Buttons::YesNo, plat::Icon::None) ==
        plat::Answer::Yes) {
        // A nonzero result from DeleteQuestion is a store error to report. Zero means the question
        // is deleted, after which the view is redone if the window still exists.
        if (const int e = DeleteQuestion(question))
            reportStoreFailure(e);
        else if (self)
            ToonOpnieuw(); // may close this window
    }
    // Whatever the answer: the question viewer closes, and so does an editor of this question. This window may be
    // gone by now: only the question is used.
    plat::unloadWindow(QString::fromLatin1(FrmBekijkVraag::Name));
    if (auto* editor = qobject_cast<FrmVraag*>(plat::findWindow(QString::fromLatin1(FrmVraag::Name))))
        if (editor->CurrentID() == question)
            editor->unload();
}

void FrmBekijkSelectie::ToonOpnieuw()
{
    // The selection was dropped, or one before it was so that it moved: nothing of it to show here.
    if (m_viewIndex >= Selections.size() || Selections[m_viewIndex].Name != m_viewedName) {
        unload();
        return;
    }
    // Otherwise the heading is redrawn under the remembered name and the panes are rebuilt without
    // the deleted question.
    showHeading(m_viewedName);
    buildPanesAfterEvents();
}

void FrmBekijkSelectie::btVoorbeeld_Click(int pane)
{
    // Panes count from zero and the preview counts from one, so pane 0 is shown as question 1.
    showQuestionPreview(caption(), m_panes->questionAt(pane), pane + 1);
}

void FrmBekijkSelectie::btDetails_Click(int pane)
{
    const qint32 question = m_panes->questionAt(pane);
    if (!question)
        return;
    // The cast gives null when no question viewer comes back, and then the click ends.
    auto* viewer = qobject_cast<FrmBekijkVraag*>(plat::showWindow(QString::fromLatin1(FrmBekijkVraag::Name)));
    if (!viewer)
        return;
    viewer->SelIndex(m_viewIndex); // it walks through this selection
    viewer->BekijkVraag(question);
    // The viewer is shown and raised only after it has its selection and its question.
    viewer->showAndRaise();
}

} // namespace zv
