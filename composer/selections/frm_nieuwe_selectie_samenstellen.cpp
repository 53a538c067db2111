/*
 * Builds its controls once in the constructor and connects every list click, option toggle and
 * name edit to WerkKnoppenBij, so the options and "Maak selectie" always follow the current
 * choices. Each activation refills both selection lists and, if another selection has taken the
 * proposed name, proposes a new one. The two lists give positions in Selections: position 0 is
 * "Alle vragen" and a negative position means nothing is chosen. btMaakSelectie_Click checks those
 * positions again, combines the two ID lists and adds the result only when it holds at least one
 * question.
 */
#include "composer/selections/frm_nieuwe_selectie_samenstellen.h"

#include "common/accent_composer.h"
#include "common/access_keys.h"
#include "common/messages.h"
#include "common/window_helpers.h"
#include "composer/bank/bank_helpers.h"
#include "composer/selections/building.h"
#include "composer/selections/window_parts.h"
#include "composer/store/caches.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/lists.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace zv {

namespace {

} // namespace

FrmNieuweSelectieSamenstellen::FrmNieuweSelectieSamenstellen() : plat::Form(QString::fromLatin1(Name))
{
    setCaption(QStringLiteral("Nieuwe selectie - Samenstellen"));
    setDesignFont(this);
    const plat::ControlBuilder ui(this);
    Frame1 = ui.add<QGroupBox>(QStringLiteral("Frame1"), {120, 120, 2535, 2655}, QStringLiteral("Actie"));
    const plat::ControlBuilder frame = ui.in(Frame1);
    Label1 =
        frame.add<QLabel>(QStringLiteral("Label1"), {120, 240, 2295, 255}, QStringLiteral("Selecteer vragen uit "));
    cmbBronSelectie1 = frame.add<QComboBox>(QStringLiteral("cmbBronSelectie1"), {120, 480, 1695, 315});
    optOR = frame.add<QRadioButton>(QStringLiteral("optOR"), {120, 960, 2295, 375}, QStringLiteral("en uit"),
                                    common::kHotTag);
    optAND = frame.add<QRadioButton>(QStringLiteral("optAND"), {120, 1320, 2295, 375},
                                     QStringLiteral("die ook voorkomen in"), common::kHotTag);
    optDIFF = frame.add<QRadioButton>(QStringLiteral("optDIFF"), {120, 1680, 2295, 375},
                                      QStringLiteral("die niet voorkomen in"), common::kHotTag);
    cmbBronSelectie2 = frame.add<QComboBox>(QStringLiteral("cmbBronSelectie2"), {120, 2160, 1695, 315});
    lbl = ui.add<QLabel>(QStringLiteral("lbl"), {2760, 1200, 1575, 255}, QStringLiteral("Naam Selectie"));
    txtSelectieNaam = ui.add<QLineEdit>(QStringLiteral("txtSelectieNaam"), {2760, 1440, 1575, 285});
    // Selection names are limited to 20 characters, the same limit as in the rename window.
    txtSelectieNaam->setMaxLength(20);
    btAnnuleren = ui.add<QPushButton>(QStringLiteral("btAnnuleren"), {2760, 1920, 1575, 375},
                                      QStringLiteral("Annuleren"), common::kHotTag);
    btMaakSelectie = ui.add<QPushButton>(QStringLiteral("btMaakSelectie"), {2760, 2400, 1575, 375},
                                         QStringLiteral("Maak selectie"), common::kHotTag);
    // WerkKnoppenBij enables the button only once there are two different sources, a ticked
    // operation and a free name.
    btMaakSelectie->setEnabled(false);
    setCancelButton(btAnnuleren);
    setDefaultButton(btMaakSelectie);
    setFrameColour(Frame1, kBlue);
    setBlue(lbl);

    m_first = new plat::ItemList(cmbBronSelectie1, true);
    m_second = new plat::ItemList(cmbBronSelectie2, true);

    QWidget* order[] = {cmbBronSelectie1, optOR,           optAND,      optDIFF,
                        cmbBronSelectie2, txtSelectieNaam, btAnnuleren, btMaakSelectie};
    // Links each widget to the one before it, so the 8 widgets take 7 calls and Tab follows the
    // sentence from top to bottom.
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    connect(m_first, &plat::ItemList::clicked, this, &FrmNieuweSelectieSamenstellen::WerkKnoppenBij);
    connect(m_second, &plat::ItemList::clicked, this, &FrmNieuweSelectieSamenstellen::WerkKnoppenBij);
    for (QRadioButton* option : {optOR, optAND, optDIFF})
        connect(option, &QRadioButton::toggled, this, &FrmNieuweSelectieSamenstellen::WerkKnoppenBij);
    connect(txtSelectieNaam, &QLineEdit::textChanged, this, &FrmNieuweSelectieSamenstellen::WerkKnoppenBij);
    connect(btMaakSelectie, &QPushButton::clicked, this, &FrmNieuweSelectieSamenstellen::btMaakSelectie_Click);
    connect(btAnnuleren, &QPushButton::clicked, this, &FrmNieuweSelectieSamenstellen::btAnnuleren_Click);
}

void FrmNieuweSelectieSamenstellen::onLoad()
{
    fixDialogFrame(this, 4440, 2910);
    common::AssignAccessKeys(this, common::kHotTag);
    common::PlaceRandomly(this);
    common::installAccentComposer(this);
    // The name is proposed once per load; onActivate replaces it only when a selection has taken
    // it since.
    txtSelectieNaam->setText(NewSelectionName());
}

void FrmNieuweSelectieSamenstellen::onActivate()
{
    // Refilled on every activation so that selections added, renamed or dropped while another
    // window was in front show up here.
    FillSelectionList(*m_first);
    FillSelectionList(*m_second);
    // A taken name would keep "Maak selectie" disabled, so a fresh one is proposed instead.
    if (FindSelection(txtSelectieNaam->text()) != -1)
        txtSelectieNaam->setText(NewSelectionName());
    WerkKnoppenBij();
}

void FrmNieuweSelectieSamenstellen::WerkKnoppenBij()
{
    // The chosen entries by their positions: a selection renamed "Alle vragen" is no "Alle vragen".
    const int a = chosenSelection(*m_first);
    const int b = chosenSelection(*m_second);
    // Example: a = 0 ("Alle vragen") and b = 2 disable "en uit" and "die ook voorkomen in" but
    // leave "die niet voorkomen in" available; with b = 0 all three are disabled.
    const bool unionOrBoth = a != 0 && b != 0;
    const bool difference = b != 0;
    // Options are unticked before they are disabled, so a tick left on an unavailable option
    // cannot count as the operation below.
    if (!unionOrBoth)
        clearOptions({optOR, optAND});
    if (!difference)
        clearOptions({optDIFF});
    optOR->setEnabled(unionOrBoth);
    optAND->setEnabled(unionOrBoth);
    optDIFF->setEnabled(difference);
    const bool operation = optOR->isChecked() || optAND->isChecked() || optDIFF->isChecked();
    // The name must be free, B must not be "Alle vragen" (b > 0), A must be chosen and differ from
    // B, and one option must be ticked.
    btMaakSelectie->setEnabled(FindSelection(txtSelectieNaam->text()) == -1 && b > 0 && a >= 0 && a != b && operation);
}

void FrmNieuweSelectieSamenstellen::btMaakSelectie_Click()
{
    const int a = chosenSelection(*m_first);
    const int b = chosenSelection(*m_second);
    // The positions are checked again before they index Selections.
    if (a < 0 || b <= 0 || a == b)
        return;
    // Difference is used when neither of the other two is ticked; the button is enabled only while
    // some option is ticked.
    const CombineOperation operation = optOR->isChecked()    ? CombineOperation::Union
                                       : optAND->isChecked() ? CombineOperation::Intersection
                                                             : CombineOperation::Difference;
    setEnabled(false);
    Selection made;
    made.Name = txtSelectieNaam->text();
    made.Description = combinedDescription(a, operation, b);
    // Only the first Count IDs of each source are used. For example, a QuestionIDs list of 10
    // entries with Count 7 contributes 7 IDs.
    made.QuestionIDs = combineQuestions(Selections[a].QuestionIDs.mid(0, Selections[a].Count),
                                        Selections[b].QuestionIDs.mid(0, Selections[b].Count), operation);
    // Count is taken from the combined list, whatever its length.
    made.Count = int(made.QuestionIDs.size());
    setEnabled(true);
    // An empty result, such as the intersection of two selections that share no question, adds
    // nothing and leaves the window open so the user can choose again.
    if (made.Count == 0) {
        common::showMessage(QStringLiteral("Selectie"), 1, QStringLiteral("Selectie Samenstellen"), plat::Buttons::Ok,
                            plat::Icon::Information);
        return;
    }
    // The selection is added before the viewer is asked to show the new selection, and only then
    // does the window close.
    AddSelection(made);
    showNewSelection();
    unload();
}

void FrmNieuweSelectieSamenstellen::btAnnuleren_Click()
{
    unload();
}

} // namespace zv
