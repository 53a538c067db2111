/*
 * Shows the stored test profiles with an example of the current one, and opens the profile editor
 * for a new profile or for the chosen one. The list is refilled on each activation, so a profile
 * saved or deleted meanwhile shows on return, and the selection follows the global CurrentProfile
 * by name. Clicking a row makes its profile current through LoadProfile and renews the example.
 * The button states depend on whether an editor window is open and in which mode, which
 * EnableButtons reads back from that window each time it runs.
 */
#include "composer/exam/frm_beheer_toets_profielen.h"

#include "common/access_keys.h"
#include "common/messages.h"
#include "common/program_context.h"
#include "common/window_helpers.h"
#include "composer/exam/exam_forms.h"
#include "composer/exam/frm_edit_toets_profiel.h"
#include "composer/exam/html.h"
#include "composer/exam/numbering.h"
#include "composer/store/exam_store.h"
#include "platform/core/text.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/lists.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace zv {

FrmBeheerToetsProfielen::FrmBeheerToetsProfielen() : plat::Form(QString::fromLatin1(Name))
{
    setCaption(QStringLiteral("Beheer toetsprofielen"));
    const plat::ControlBuilder ui(this);

    ui.add<QLabel>(QStringLiteral("Label1"), {120, 120, 2400, 255}, QStringLiteral("Toetsprofielen"));
    lstToetsProfielen = ui.add<QListWidget>(QStringLiteral("lstToetsProfielen"), {120, 360, 4680, 1950});
    m_list = new plat::ItemList(lstToetsProfielen, true);
    btNieuw = ui.add<QPushButton>(QStringLiteral("btNieuw"), {4920, 360, 1455, 375}, QStringLiteral("Nieuw"),
                                  common::kHotTag);
    btBewerken = ui.add<QPushButton>(QStringLiteral("btBewerken"), {4920, 840, 1455, 375}, QStringLiteral("Bewerken"),
                                     common::kHotTag);
    btVerwijderen = ui.add<QPushButton>(QStringLiteral("btVerwijderen"), {4920, 1320, 1455, 375},
                                        QStringLiteral("Verwijderen"), common::kHotTag);
    btOK = ui.add<QPushButton>(QStringLiteral("btOK"), {4920, 1935, 1455, 375}, QStringLiteral("OK"), common::kHotTag);
    setDefaultButton(btOK);
    // Both roles go to btOK, which only unloads: this window has nothing to discard, because every
    // change is made by the editor or at once by Verwijderen.
    setCancelButton(btOK);
    ui.add<QLabel>(QStringLiteral("Label2"), {120, 2460, 2400, 255}, QStringLiteral("Voorbeeld"));
    lblVoorbeeld = ui.add<QLabel>(QStringLiteral("lblVoorbeeld"), {120, 2700, 6255, 1560});
    lblVoorbeeld->setFrameShape(QFrame::Box);
    lblVoorbeeld->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblVoorbeeld->setMargin(4);
    lblVoorbeeld->setAutoFillBackground(true);
    lblVoorbeeld->setBackgroundRole(QPalette::Window);

    setTabChain({lstToetsProfielen, btNieuw, btBewerken, btVerwijderen, btOK});

    connect(m_list, &plat::ItemList::clicked, this, [this] { lstToetsProfielen_Click(); });
    connect(btNieuw, &QPushButton::clicked, this, &FrmBeheerToetsProfielen::btNieuw_Click);
    connect(btBewerken, &QPushButton::clicked, this, &FrmBeheerToetsProfielen::btBewerken_Click);
    connect(btVerwijderen, &QPushButton::clicked, this, &FrmBeheerToetsProfielen::btVerwijderen_Click);
    connect(btOK, &QPushButton::clicked, this, &FrmBeheerToetsProfielen::btOK_Click);
}

void FrmBeheerToetsProfielen::onLoad()
{
    common::TranslateForm(this);
    common::AssignAccessKeys(this, common::kHotTag);
    common::setFixedInnerSizeTwips(this, 6495, 4380);
    common::PlaceRandomly(this);
}

void FrmBeheerToetsProfielen::onActivate()
{
    // Refilling on each activation brings in a profile the editor has saved and resets the buttons
    // once the editor has closed.
    fillList();
}

void FrmBeheerToetsProfielen::fillList()
{
    // When the current profile's name is not in the list, findText gives -1 and no row is
    // selected, which leaves Bewerken and Verwijderen disabled.
    FillProfileList(*m_list);
    const int row = m_list->findText(CurrentProfile.ProfileName);
    if (row >= 0)
        m_list->setCurrentRow(row);
    EnableButtons();
}

void FrmBeheerToetsProfielen::lstToetsProfielen_Click()
{
    const int row = m_list->currentRow();
    // The example and the buttons are renewed even without a chosen row; the example then shows
    // whatever profile was current already.
    if (row >= 0)
        LoadProfile(m_list->text(row));
    lblVoorbeeld->setText(plat::toWidgetText(profileExample(CurrentProfile, common::program().LineBreak)));
    EnableButtons();
}

void FrmBeheerToetsProfielen::EnableButtons()
{
    const int row = m_list->currentRow();
    const bool chosen = row >= 0;
    const bool several = m_list->count() > 1;
    // The editor is looked up on every call and is not held, so a closed editor simply counts as
    // absent.
    auto* editor = qobject_cast<FrmEditToetsProfiel*>(plat::findWindow(QString::fromLatin1(FrmEditToetsProfiel::Name)));
    if (!editor) {
        btBewerken->setEnabled(chosen);
        // Verwijderen needs more than one profile, so the last stored profile can never be deleted
        // here.
        btVerwijderen->setEnabled(several && chosen);
        btNieuw->setEnabled(true);
        btOK->setEnabled(true);
    } else if (editor->EditAsNew()) {
        btNieuw->setEnabled(true);
        btBewerken->setEnabled(false);
        btVerwijderen->setEnabled(several && chosen);
        btOK->setEnabled(false);
    } else {
        // The profile being edited cannot be deleted while its editor is open.
        btNieuw->setEnabled(false);
        // Only the row whose name matches the editor's name box counts as being edited; for
        // example, with "Profiel 2" open, choosing "Profiel 2" enables Bewerken and blocks
        // Verwijderen for it.
        const bool editing = chosen && m_list->text(row) == editor->ProfielNaam();
        btBewerken->setEnabled(editing);
        btVerwijderen->setEnabled(chosen && several && !editing);
        btOK->setEnabled(false);
    }
}

void FrmBeheerToetsProfielen::openEditor(bool asNew, const QString& caption)
{
    // When no editor window can be had, nothing is opened and the buttons already disabled by the
    // caller stay as they are.
    auto* editor = plat::form<FrmEditToetsProfiel>(QString::fromLatin1(FrmEditToetsProfiel::Name));
    if (!editor)
        return;
    // The mode is set before the window is shown, because setEditAsNew fills the controls and
    // decides how the name is checked.
    editor->setEditAsNew(asNew);
    editor->setCaption(caption);
    editor->showAndRaise();
}

void FrmBeheerToetsProfielen::btNieuw_Click()
{
    // These stay disabled until EnableButtons runs again with the editor open, on the next click
    // or activation.
    btBewerken->setEnabled(false);
    btVerwijderen->setEnabled(false);
    btOK->setEnabled(false);
    openEditor(true, common::Translate(QStringLiteral("Nieuw toetsprofiel")));
}

void FrmBeheerToetsProfielen::btBewerken_Click()
{
    btNieuw->setEnabled(false);
    btVerwijderen->setEnabled(false);
    btOK->setEnabled(false);
    openEditor(false, common::Translate(QStringLiteral("Bewerk toetsprofiel")));
}

void FrmBeheerToetsProfielen::btVerwijderen_Click()
{
    const int row = m_list->currentRow();
    if (row < 0)
        return;
    // The chosen entry's profile: an open editor's name check may have made another profile current since.
    LoadProfile(m_list->text(row));
    // A nonzero result is the store's failure code; the list is refilled in either case so it
    // matches the store.
    if (const int e = DeleteCurrentProfile())
        common::reportFailure(QStringLiteral("Het toetsprofiel kon niet worden verwijderd"), e);
    fillList();
    // After a deletion the current profile's name usually no longer matches any row, so the first
    // entry is chosen to keep a row selected.
    if (m_list->count() > 0)
        m_list->setCurrentRow(0);
}

void FrmBeheerToetsProfielen::btOK_Click()
{
    unload();
}

} // namespace zv
