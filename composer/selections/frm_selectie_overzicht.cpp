/*
 * Holds two windows. The overview refills its list on every activation and chooses the first entry
 * only on the first activation after a load. Its three commands are enabled only while an entry is
 * chosen, and clicking an entry shows that entry's expanded description. The commands open the
 * viewer, open the rename window (handing it the entry's name and position), or call the
 * browser-page service when one is set. The rename window enables OK only for a new, non-empty
 * name that no other selection bears, and on OK it renames only if the given position still holds
 * the old name.
 */
#include "composer/selections/frm_selectie_overzicht.h"

#include "common/accent_composer.h"
#include "common/access_keys.h"
#include "common/window_helpers.h"
#include "composer/bank/bank_helpers.h"
#include "composer/selections/descriptions.h"
#include "composer/selections/frm_bekijk_selectie.h"
#include "composer/selections/selection_windows.h"
#include "composer/selections/window_parts.h"
#include "composer/store/caches.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/lists.h"
#include "platform/widgets/ui.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

namespace zv {

namespace {

} // namespace

// ---- The overview ----------------------------------------------------------------------------------------------

FrmSelectieOverzicht::FrmSelectieOverzicht() : plat::Form(QString::fromLatin1(Name))
{
    setCaption(QStringLiteral("Overzicht selecties"));
    setDesignFont(this);
    const plat::ControlBuilder ui(this);
    Frame1 = ui.add<QGroupBox>(QStringLiteral("Frame1"), {120, 120, 4695, 3855}, QStringLiteral(" Selecties "));
    const plat::ControlBuilder frame = ui.in(Frame1);
    lstSelecties = frame.add<QListWidget>(QStringLiteral("lstSelecties"), {240, 360, 2415, 1425});
    btBekijken = frame.add<QPushButton>(QStringLiteral("btBekijken"), {2880, 360, 1575, 375},
                                        QStringLiteral("Bekijken"), common::kHotTag);
    btNaamWijzigen = frame.add<QPushButton>(QStringLiteral("btNaamWijzigen"), {2880, 840, 1575, 375},
                                            QStringLiteral("Naam wijzigen"), common::kHotTag);
    btBrowser = frame.add<QPushButton>(QStringLiteral("btBrowser"), {2880, 1440, 1575, 375},
                                       QStringLiteral("Bekijk in browser"), common::kHotTag);
    Label2 = frame.add<QLabel>(QStringLiteral("Label2"), {240, 1920, 2415, 255}, QStringLiteral("Omschrijving"));
    txtOmschrijving = frame.add<QPlainTextEdit>(QStringLiteral("txtOmschrijving"), {240, 2160, 4215, 1455});
    txtOmschrijving->setReadOnly(true);
    txtOmschrijving->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QPalette face = txtOmschrijving->palette();
    face.setColor(QPalette::Base, face.color(QPalette::Button)); // the system's button face
    txtOmschrijving->setPalette(face);
    setFrameColour(Frame1, kBlue);
    setBlue(Label2);
    // btBrowser is not disabled here; commandsAvailable sets all three buttons on the first
    // activation.
    btBekijken->setEnabled(false);
    btNaamWijzigen->setEnabled(false);

    m_selections = new plat::ItemList(lstSelecties, true);
    QWidget* order[] = {lstSelecties, btBekijken, btNaamWijzigen, btBrowser, txtOmschrijving};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    connect(m_selections, &plat::ItemList::clicked, this, &FrmSelectieOverzicht::lstSelecties_Click);
    // A double-click does what "Bekijken" does.
    connect(lstSelecties, &QListWidget::itemDoubleClicked, this, &FrmSelectieOverzicht::btBekijken_Click);
    connect(btBekijken, &QPushButton::clicked, this, &FrmSelectieOverzicht::btBekijken_Click);
    connect(btNaamWijzigen, &QPushButton::clicked, this, &FrmSelectieOverzicht::btNaamWijzigen_Click);
    connect(btBrowser, &QPushButton::clicked, this, &FrmSelectieOverzicht::btBrowser_Click);
}

void FrmSelectieOverzicht::onLoad()
{
    fixDialogFrame(this, 4980, 4110);
    common::AssignAccessKeys(this, common::kHotTag);
    common::PlaceRandomly(this);
    common::ApplyScreenFont(txtOmschrijving);
    // Reset at each load, so a window that is loaded again starts on the first entry again.
    m_firstActivation = true;
}

void FrmSelectieOverzicht::onActivate()
{
    FillSelectionList(*m_selections); // choosing the entry again shows its description of now
    // Later activations keep the entry the user chose, as long as it is still there.
    if (m_firstActivation) {
        m_selections->setCurrentRow(0);
        m_firstActivation = false;
    }
    // Runs after the refill, so a chosen entry that is now gone disables the commands and clears
    // the description.
    commandsAvailable();
}

void FrmSelectieOverzicht::commandsAvailable()
{
    // After selections were dropped the entry chosen before may be gone: then there is nothing to act on.
    const bool chosen = chosenSelection(*m_selections) >= 0;
    btBekijken->setEnabled(chosen);
    btNaamWijzigen->setEnabled(chosen);
    btBrowser->setEnabled(chosen);
    if (!chosen)
        txtOmschrijving->clear();
}

void FrmSelectieOverzicht::lstSelecties_Click()
{
    const int index = chosenSelection(*m_selections);
    // The description is expanded on each click, so it reflects the selection as it is now.
    if (index >= 0)
        plat::setWidgetText(txtOmschrijving, ExpandDescription(Selections[index].Description));
    commandsAvailable();
}

void FrmSelectieOverzicht::btBekijken_Click()
{
    const int index = chosenSelection(*m_selections);
    if (index < 0)
        return;
    // The window is looked up by name; if what comes back is not a viewer, the click does nothing.
    auto* viewer = qobject_cast<FrmBekijkSelectie*>(plat::showWindow(QString::fromLatin1(FrmBekijkSelectie::Name)));
    if (!viewer)
        return;
    // The viewer is given the selection before it is raised.
    viewer->showSelection(index);
    viewer->showAndRaise();
}

void FrmSelectieOverzicht::btNaamWijzigen_Click()
{
    const int index = chosenSelection(*m_selections);
    if (index < 0)
        return;
    auto* rename =
        qobject_cast<FrmSelectieNaamWijzigen*>(plat::showWindow(QString::fromLatin1(FrmSelectieNaamWijzigen::Name)));
    if (rename)
        rename->SetName(m_selections->text(m_selections->currentRow()), index);
}

void FrmSelectieOverzicht::btBrowser_Click()
{
    const int index = chosenSelection(*m_selections);
    // The page service is optional; when it is unset, the click does nothing.
    if (index < 0 || !selectionServices().showSelectionPage)
        return;
    // Example: with the caption "Overzicht selecties" and the entry "Toets", the title becomes
    // "Overzicht selecties - Overzicht selectie 'Toets'".
    selectionServices().showSelectionPage(index, caption() + QStringLiteral(" - Overzicht selectie '") +
                                                     m_selections->text(m_selections->currentRow()) +
                                                     QLatin1Char('\''));
}

// ---- The rename window -----------------------------------------------------------------------------------------

FrmSelectieNaamWijzigen::FrmSelectieNaamWijzigen() : plat::Form(QString::fromLatin1(Name))
{
    setCaption(QStringLiteral("Selectie - Naam wijzigen"));
    setDesignFont(this);
    const plat::ControlBuilder ui(this);
    Label1 =
        ui.add<QLabel>(QStringLiteral("Label1"), {120, 120, 3495, 255}, QStringLiteral("Nieuwe naam voor selectie"));
    txtNaam = ui.add<QLineEdit>(QStringLiteral("txtNaam"), {120, 360, 3495, 285});
    txtNaam->setMaxLength(20);
    btAnnuleren = ui.add<QPushButton>(QStringLiteral("btAnnuleren"), {1320, 840, 1095, 375},
                                      QStringLiteral("Annuleren"), common::kHotTag);
    btOK = ui.add<QPushButton>(QStringLiteral("btOK"), {2520, 840, 1095, 375}, QStringLiteral("OK"), common::kHotTag);
    btOK->setEnabled(false);
    setCancelButton(btAnnuleren);
    setDefaultButton(btOK);
    setBlue(Label1);
    setTabOrder(txtNaam, btAnnuleren);
    setTabOrder(btAnnuleren, btOK);

    connect(txtNaam, &QLineEdit::textChanged, this, &FrmSelectieNaamWijzigen::txtNaam_Change);
    connect(btOK, &QPushButton::clicked, this, &FrmSelectieNaamWijzigen::btOK_Click);
    connect(btAnnuleren, &QPushButton::clicked, this, &FrmSelectieNaamWijzigen::btAnnuleren_Click);
}

void FrmSelectieNaamWijzigen::onLoad()
{
    fixDialogFrame(this, 3750, 1365);
    common::AssignAccessKeys(this, common::kHotTag);
    common::PlaceRandomly(this);
    common::installAccentComposer(this);
    // Until SetName is called, m_renameIndex stays negative, so btOK_Click changes nothing.
    m_oldName.clear();
}

void FrmSelectieNaamWijzigen::SetName(const QString& name, int index)
{
    m_oldName = name;
    m_renameIndex = index;
    setStoredName(txtNaam, name, 20);
    // Called directly so that OK reflects the new old name: when the text set equals that name, OK
    // starts disabled.
    txtNaam_Change();
    common::SelectAllText(txtNaam);
    txtNaam->setFocus();
}

void FrmSelectieNaamWijzigen::txtNaam_Change()
{
    const QString name = txtNaam->text();
    // A name another selection bears would make the two indistinguishable by name.
    const int bearer = FindSelection(name);
    // Example: renaming position 3 to a name that FindSelection finds at position 5 keeps OK
    // disabled. A name found at position 3 itself is allowed, because it clashes with no other
    // selection.
    btOK->setEnabled(name != m_oldName && !name.isEmpty() && (bearer == -1 || bearer == m_renameIndex));
}

void FrmSelectieNaamWijzigen::btOK_Click()
{
    // Only the selection this window was given: when deletions have dropped or moved it meanwhile, nothing changes.
    if (m_renameIndex >= 0 && m_renameIndex < Selections.size() && Selections[m_renameIndex].Name == m_oldName)
        Selections[m_renameIndex].Name = txtNaam->text();
    // The window closes whether or not the rename took place.
    unload();
}

void FrmSelectieNaamWijzigen::btAnnuleren_Click()
{
    unload();
}

} // namespace zv
