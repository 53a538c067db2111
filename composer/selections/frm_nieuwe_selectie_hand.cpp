/*
 * Builds the "Nieuwe selectie - Handmatig" window, in which the user picks a source selection,
 * ticks questions in its question panes and saves the ticked ones as a new selection. Choosing a
 * source takes a snapshot of its name and question IDs and has QuestionPanes load one pane per
 * question. Tick signals from the panes keep m_checkedCount in step, and the pick buttons and
 * "Maak Selectie" rely on that count. Each activation compares the snapshot with the selection now
 * at that position, then reads it again, drops the panes, or only refreshes their texts. "Maak
 * Selectie" checks the counts and the snapshot before it adds the selection, shows it and unloads
 * the window.
 */
#include "composer/selections/frm_nieuwe_selectie_hand.h"

#include "common/accent_composer.h"
#include "common/access_keys.h"
#include "common/messages.h"
#include "common/program_context.h"
#include "common/window_helpers.h"
#include "composer/bank/bank_helpers.h"
#include "composer/bank/frm_bekijk_vraag.h"
#include "composer/bank/pane_strip.h"
#include "composer/selections/building.h"
#include "composer/selections/descriptions.h"
#include "composer/selections/question_panes.h"
#include "composer/selections/selection_windows.h"
#include "composer/selections/window_parts.h"
#include "composer/store/caches.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/dialogs.h"
#include "platform/widgets/lists.h"
#include "platform/widgets/ui.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>

namespace zv {

namespace {

} // namespace

// Lays out the controls inside their frames and connects the source list, the panes' signals and
// the buttons to their handlers. The tick and pick commands and "Maak Selectie" start disabled
// until a source has been read.
FrmNieuweSelectieHand::FrmNieuweSelectieHand() : plat::Form(QString::fromLatin1(Name))
{
    setCaption(QStringLiteral("Nieuwe selectie - Handmatig"));
    setDesignFont(this);
    const plat::ControlBuilder ui(this);

    Frame1 = ui.add<QGroupBox>(QStringLiteral("Frame1"), {120, 120, 6735, 6375}, QStringLiteral(" Selectie "));
    const plat::ControlBuilder frame = ui.in(Frame1);
    picVraagMask = frame.add<QWidget>(QStringLiteral("picVraagMask"), {120, 240, 6255, 4515});
    scrVraag = frame.add<QScrollBar>(QStringLiteral("scrVraag"), {6360, 240, 255, 4515});
    Label1 = frame.add<QLabel>(QStringLiteral("Label1"), {120, 4770, 6495, 225}, QStringLiteral("Opmerking"));
    txtOpmerking = frame.add<QLineEdit>(QStringLiteral("txtOpmerking"), {120, 4995, 6495, 330});
    Frame2 = frame.add<QGroupBox>(QStringLiteral("Frame2"), {120, 5400, 6495, 855},
                                  QStringLiteral(" Automatische functies "));
    const plat::ControlBuilder automatic = frame.in(Frame2);
    btSelecteerAlles = automatic.add<QPushButton>(QStringLiteral("btSelecteerAlles"), {120, 315, 1575, 375},
                                                  QStringLiteral("Alles selecteren"), common::kHotTag);
    btSelecteerNiets = automatic.add<QPushButton>(QStringLiteral("btSelecteerNiets"), {1800, 315, 1695, 375},
                                                  QStringLiteral("Niets selecteren"), common::kHotTag);
    btSelecteerRandom = automatic.add<QPushButton>(QStringLiteral("btSelecteerRandom"), {3600, 315, 2415, 375},
                                                   QStringLiteral("Selecteer willekeurig "));
    scrAantalRandom = automatic.add<QScrollBar>(QStringLiteral("scrAantalRandom"), {6000, 315, 375, 375});
    scrAantalRandom->setOrientation(Qt::Vertical);
    // A placeholder range: LeesVragen sets the real one for each source it reads.
    scrAantalRandom->setRange(-10, 0);

    lblVragenlijst = ui.add<QLabel>(QStringLiteral("lblVragenlijst"), {6960, 240, 1575, 255}, QStringLiteral("Bron"));
    cmbBronSelectie = ui.add<QComboBox>(QStringLiteral("cmbBronSelectie"), {6960, 480, 1575, 315});
    lbl = ui.add<QLabel>(QStringLiteral("lbl"), {6960, 4920, 1575, 255}, QStringLiteral("Naam Selectie"));
    txtSelectieNaam =
        ui.add<QLineEdit>(QStringLiteral("txtSelectieNaam"), {6960, 5160, 1575, 285}, QStringLiteral("Selectie 1"));
    // A name can hold at most 20 characters.
    txtSelectieNaam->setMaxLength(20);
    btAnnuleren = ui.add<QPushButton>(QStringLiteral("btAnnuleren"), {6960, 5640, 1575, 375},
                                      QStringLiteral("Annuleren"), common::kHotTag);
    btMaakSelectie = ui.add<QPushButton>(QStringLiteral("btMaakSelectie"), {6960, 6120, 1575, 375},
                                         QStringLiteral("Maak Selectie"), common::kHotTag);
    setCancelButton(btAnnuleren);
    setDefaultButton(btMaakSelectie);

    for (QLabel* blue : {lblVragenlijst, lbl, Label1})
        setBlue(blue);
    setFrameColour(Frame1, kBlue);
    setFrameColour(Frame2, kBlue);

    m_source = new plat::ItemList(cmbBronSelectie, true);
    m_panes = new QuestionPanes(picVraagMask, scrVraag, QuestionPanes::Kind::Hand);
    picVraagMask->hide(); // the strip shows once a source is loaded
    // Nothing can be ticked, picked or made before a source is chosen and read.
    for (QWidget* w : {static_cast<QWidget*>(btSelecteerAlles), static_cast<QWidget*>(btSelecteerNiets),
                       static_cast<QWidget*>(btSelecteerRandom), static_cast<QWidget*>(scrAantalRandom),
                       static_cast<QWidget*>(btMaakSelectie)})
        w->setEnabled(false);

    chainTabOrder();

    connect(m_source, &plat::ItemList::clicked, this, &FrmNieuweSelectieHand::cmbBronSelectie_Click);
    connect(m_panes, &QuestionPanes::ticked, this, &FrmNieuweSelectieHand::chkGeselecteerd_Click);
    connect(m_panes, &QuestionPanes::detailsClicked, this, &FrmNieuweSelectieHand::btDetails_Click);
    connect(m_panes, &QuestionPanes::previewClicked, this, &FrmNieuweSelectieHand::btVoorbeeld_Click);
    connect(btSelecteerAlles, &QPushButton::clicked, this, &FrmNieuweSelectieHand::btSelecteerAlles_Click);
    connect(btSelecteerNiets, &QPushButton::clicked, this, &FrmNieuweSelectieHand::btSelecteerNiets_Click);
    connect(btSelecteerRandom, &QPushButton::clicked, this, &FrmNieuweSelectieHand::btSelecteerRandom_Click);
    connect(scrAantalRandom, &QScrollBar::valueChanged, this, &FrmNieuweSelectieHand::scrAantalRandom_Change);
    connect(txtSelectieNaam, &QLineEdit::textChanged, this, &FrmNieuweSelectieHand::txtSelectieNaam_Change);
    connect(btMaakSelectie, &QPushButton::clicked, this, &FrmNieuweSelectieHand::btMaakSelectie_Click);
    connect(btAnnuleren, &QPushButton::clicked, this, &FrmNieuweSelectieHand::btAnnuleren_Click);
}

// Resets the first-activation flag and the loaded source on each load. It keeps the random
// button's design caption as the base that randomCaption adds the counts to, and shows "0/0 "
// until a source is read.
void FrmNieuweSelectieHand::onLoad()
{
    fixDialogFrame(this, 8685, 6645);
    common::AssignAccessKeys(this, common::kHotTag);
    common::PlaceRandomly(this);
    common::installAccentComposer(this);
    m_firstActivation = true;
    m_sourceIndex = -1;
    m_randomCaptionBase = btSelecteerRandom->text();
    btSelecteerRandom->setText(m_randomCaptionBase + QStringLiteral("0/0 "));
    FillSelectionList(*m_source); // every selection, none chosen
}

// Runs each time the window comes to the front. It refreshes the source list and the proposed
// name, then brings the panes in line with the selection list, which may have changed while the
// window was in the background.
void FrmNieuweSelectieHand::onActivate()
{
    FillSelectionList(*m_source); // choosing the source again loads it only when its position differs
    // A name that a selection now carries is replaced by a fresh proposal, so that "Maak Selectie"
    // can be enabled again.
    if (FindSelection(txtSelectieNaam->text()) != -1)
        txtSelectieNaam->setText(NewSelectionName());
    if (m_firstActivation) {
        cmbBronSelectie->setFocus();
        m_firstActivation = false;
    } else if (m_sourceIndex >= 0 && sourceChanged()) {
        // The panes belong to a source that is no longer what stands at its position.
        if (chosenSelection(*m_source) == m_sourceIndex) {
            // The same position is still chosen: it is read again through reload, which keepTicks
            // selects instead of load.
            LeesVragen(true);
        } else {
            // The list now has another selection chosen, so the snapshot is forgotten and no panes
            // are shown until the user chooses a source again.
            m_sourceIndex = -1;
            m_sourceName.clear();
            m_sourceIDs.clear();
            noPanes();
        }
    } else {
        // The source is unchanged, so only the texts in its panes are refreshed.
        VerversVraagteksten();
    }
    WerkKnoppenBij();
}

// Compares the snapshot taken by LeesVragen with the selection now at m_sourceIndex. Only the
// first Count IDs are compared, because only those were stored. Example: renaming the source from
// "A" to "B", or removing one of its questions, counts as changed.
bool FrmNieuweSelectieHand::sourceChanged() const
{
    // A position that is unset or past the end of Selections counts as changed, so Selections is
    // never indexed out of range.
    if (m_sourceIndex < 0 || m_sourceIndex >= Selections.size())
        return true;
    const Selection& s = Selections[m_sourceIndex];
    return s.Name != m_sourceName || s.QuestionIDs.mid(0, s.Count) != m_sourceIDs;
}

// A source is read only when another position is chosen; choosing the loaded one again leaves the
// panes and their ticks as they are.
void FrmNieuweSelectieHand::cmbBronSelectie_Click()
{
    const int chosen = chosenSelection(*m_source);
    if (chosen >= 0 && chosen != m_sourceIndex) {
        m_sourceIndex = chosen;
        LeesVragen();
    }
    WerkKnoppenBij();
}

// Takes a snapshot of the selection at m_sourceIndex and fills the panes with its questions. It
// then sets the counts, the pick commands and the count bar from the number of questions read.
// m_sourceIndex must name an existing selection when this is called.
void FrmNieuweSelectieHand::LeesVragen(bool keepTicks)
{
    const Selection& source = Selections[m_sourceIndex];
    m_sourceName = source.Name;
    // Only the first Count IDs belong to the selection.
    m_sourceIDs = source.QuestionIDs.mid(0, source.Count);
    if (m_sourceIDs.isEmpty()) {
        noPanes();
        return;
    }
    // The load can outlast the window, so self tells afterwards whether the window still exists.
    QPointer<FrmNieuweSelectieHand> self(this);
    // The window stays enabled while it reads: disabling it would take the focus out of it, and coming back
    // from the progress window would then bring another window to the front. A second source chosen meanwhile
    // starts a load of its own, which makes this one give up.
    const QString message = QStringLiteral("Inlezen van gegevens.");
    const bool done = keepTicks ? m_panes->reload(m_sourceIDs, this, caption(), message)
                                : m_panes->load(m_sourceIDs, this, caption(), message);
    // Nothing below runs when the window is gone or the load gave up, for instance because another
    // source was chosen meanwhile.
    if (!self || !done)
        return;
    m_questionCount = int(m_sourceIDs.size());
    // The tick count is taken from the panes, so ticks kept by reload are counted too.
    m_checkedCount = m_panes->tickedCount();
    picVraagMask->show();
    chainTabOrder();
    btSelecteerAlles->setEnabled(true);
    btSelecteerNiets->setEnabled(true);
    // A random pick needs at least two questions to choose from.
    btSelecteerRandom->setEnabled(m_questionCount > 1);
    // The count bar holds -N, so that its upper arrow raises N.
    if (m_questionCount < 3) {
        scrAantalRandom->setRange(-1, -1);
        scrAantalRandom->setValue(-1);
        scrAantalRandom->setEnabled(false);
    } else {
        // Example: with 10 questions the bar runs from -9 to -1, so a pick takes 1 to 9 questions.
        // With fewer than 3 questions the only count, 1, is fixed and the bar is disabled.
        scrAantalRandom->setRange(1 - m_questionCount, -1);
        scrAantalRandom->setValue(-defaultRandomCount(m_questionCount));
        scrAantalRandom->setEnabled(true);
    }
    // With a single question the caption loses its counts and keeps only the base text; with two
    // it reads "1/2 ".
    if (m_questionCount >= 2) {
        randomCaption();
    } else {
        btSelecteerRandom->setText(m_randomCaptionBase);
        plat::fitCaptionFont(btSelecteerRandom);
    }
}

// Runs from the constructor and again after each read.
void FrmNieuweSelectieHand::chainTabOrder()
{
    // The panes' controls (made when a source is read) stand between the source and the remark.
    plat::setTabOrder({cmbBronSelectie, picVraagMask, txtOpmerking, btSelecteerAlles, btSelecteerNiets,
                       btSelecteerRandom, scrAantalRandom, txtSelectieNaam, btAnnuleren, btMaakSelectie});
}

// Leaves m_sourceIndex and the snapshot alone; callers that drop the source clear those
// themselves.
void FrmNieuweSelectieHand::noPanes()
{
    // Nothing to tick: no panes, and nothing that a pick or "Maak Selectie" could count.
    m_panes->clear();
    picVraagMask->hide();
    m_questionCount = m_checkedCount = 0;
    for (QWidget* w : {static_cast<QWidget*>(btSelecteerAlles), static_cast<QWidget*>(btSelecteerNiets),
                       static_cast<QWidget*>(btSelecteerRandom), static_cast<QWidget*>(scrAantalRandom)})
        w->setEnabled(false);
}

void FrmNieuweSelectieHand::VerversVraagteksten()
{
    // While a source is being read its texts are fresh already; reading them again would break off that load.
    if (m_sourceIndex < 0 || m_panes->count() == 0 || m_panes->loading())
        return;
    m_panes->refreshTexts(this, caption(), QStringLiteral("Bijwerken van gegevens."));
}

// Builds the caption from the base text and the bar's value. Example: with the bar at -3 and 12
// questions it reads "Selecteer willekeurig 3/12 ".
void FrmNieuweSelectieHand::randomCaption()
{
    btSelecteerRandom->setText(m_randomCaptionBase + QString::number(-scrAantalRandom->value()) + QLatin1Char('/') +
                               QString::number(m_questionCount) + QLatin1Char(' '));
    // The counts of a large bank make the caption longer than the button, which its neighbours keep from growing.
    plat::fitCaptionFont(btSelecteerRandom);
}

void FrmNieuweSelectieHand::WerkKnoppenBij()
{
    const QString name = txtSelectieNaam->text();
    // Needs a non-empty name that no selection has yet and a chosen source. An empty tick set and
    // an unfinished load are turned away on the click instead.
    btMaakSelectie->setEnabled(!name.isEmpty() && FindSelection(name) == -1 && m_source->currentRow() >= 0);
}

void FrmNieuweSelectieHand::chkGeselecteerd_Click(int pane, bool on)
{
    Q_UNUSED(pane);
    // Adds or removes one from the count for each single tick or untick that the panes report; the
    // pane number is not needed.
    m_checkedCount += on ? 1 : -1;
    WerkKnoppenBij();
}

void FrmNieuweSelectieHand::btSelecteerAlles_Click()
{
    m_panes->setAllTicked(true);
    // The count is set outright here instead of being tracked pane by pane.
    m_checkedCount = m_questionCount;
    WerkKnoppenBij();
}

void FrmNieuweSelectieHand::btSelecteerNiets_Click()
{
    m_panes->setAllTicked(false);
    m_checkedCount = 0;
    WerkKnoppenBij();
}

void FrmNieuweSelectieHand::scrAantalRandom_Change()
{
    randomCaption();
}

void FrmNieuweSelectieHand::btSelecteerRandom_Click()
{
    // The bar holds minus the count, so a value of -4 picks 4 questions. All ticks are cleared
    // first, so that only the picked panes end up ticked.
    const int n = -scrAantalRandom->value();
    m_panes->setAllTicked(false);
    m_checkedCount = 0;
    // randomPanes yields one-based pane numbers, hence pane - 1.
    for (int pane : randomPanes(n, m_questionCount))
        m_panes->setTicked(pane - 1, true); // counted by chkGeselecteerd_Click
    WerkKnoppenBij();
}

void FrmNieuweSelectieHand::txtSelectieNaam_Change()
{
    WerkKnoppenBij();
}

// Turns the click away while a load runs. It asks before copying the whole source, refuses an
// empty selection, and reads a changed source again, leaving the user to click once more. Only
// when all checks pass does it add the selection, show it and close the window.
void FrmNieuweSelectieHand::btMaakSelectie_Click()
{
    // While a source is read the ticks and counts are not yet those of the panes the user will see.
    if (m_panes->loading())
        return;
    const QString lb = common::program().LineBreak;
    // When every question is ticked, the new selection would hold exactly what the source holds,
    // so the user must confirm with Yes.
    if (m_checkedCount == m_questionCount) {
        const plat::Answer answer =
            plat::dialogs().message(QStringLiteral("Deze selectie bevat precies dezelfde vragen") + lb +
                                        QStringLiteral("als de geselecteerde bron.") + lb + lb +
                                        QStringLiteral("Wilt u deze selectie toch aanmaken?"),
                                    common::program().ProgramName, plat::Buttons::YesNo, plat::Icon::Question);
        if (answer != plat::Answer::Yes)
            return;
    }
    if (m_checkedCount == 0) {
        plat::dialogs().message(QStringLiteral("U kunt geen lege selectie aanmaken."), common::program().ProgramName,
                                plat::Buttons::Ok, plat::Icon::Exclamation);
        return;
    }
    // A changed source ends the click without making a selection, whether or not it is read again.
    if (sourceChanged()) {
        // The source changed under the panes (no activation came between): show it as it is now first.
        if (chosenSelection(*m_source) == m_sourceIndex)
            LeesVragen(true);
        return;
    }
    Selection made;
    {
        // The window stays disabled and the busy cursor shows while the selection is built and
        // added; the cursor goes when hourglass leaves the block.
        setEnabled(false);
        plat::BusyCursor hourglass;
        made.Name = txtSelectieNaam->text();
        made.Description = handDescription(m_sourceIndex, txtOpmerking->text());
        made.QuestionIDs = m_panes->tickedQuestions();
        // The number of ticked IDs becomes the new selection's count.
        made.Count = int(made.QuestionIDs.size());
        AddSelection(made);
        setEnabled(true);
    }
    // The new selection is shown before the window unloads itself.
    showNewSelection();
    unload();
}

// Opens the question viewer on the pane's question. An ID of 0 means the pane holds no question,
// and a window that is not the viewer is left alone.
void FrmNieuweSelectieHand::btDetails_Click(int pane)
{
    const qint32 id = m_panes->questionAt(pane);
    if (!id)
        return;
    auto* viewer = qobject_cast<FrmBekijkVraag*>(plat::showWindow(QString::fromLatin1(FrmBekijkVraag::Name)));
    if (!viewer)
        return;
    viewer->BekijkVraag(id); // the viewer keeps the selection it walks through
    viewer->showAndRaise();
}

void FrmNieuweSelectieHand::btVoorbeeld_Click(int pane)
{
    // The preview gets the pane's one-based number, pane + 1.
    showQuestionPreview(caption(), m_panes->questionAt(pane), pane + 1);
}

// Closes the window without adding a selection; btAnnuleren is also the window's cancel button.
void FrmNieuweSelectieHand::btAnnuleren_Click()
{
    unload();
}

} // namespace zv
