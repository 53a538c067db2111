/*
 * Holds the page commands handed in by the main program and registers the selection windows with
 * the window registry. The services live in a function-local static, which a session reset
 * replaces with an empty SelectionServices. A fresh session therefore has no page commands until
 * they are handed in again.
 */
#include "composer/selections/selection_windows.h"

#include "composer/bank/bank_windows.h"
#include "composer/selections/criteria_pickers.h"
#include "composer/selections/frm_bekijk_selectie.h"
#include "composer/selections/frm_nieuwe_selectie_def.h"
#include "composer/selections/frm_nieuwe_selectie_hand.h"
#include "composer/selections/frm_nieuwe_selectie_samenstellen.h"
#include "composer/selections/frm_selectie_overzicht.h"
#include "platform/core/program_state.h"

namespace zv {

namespace {

SelectionServices& services()
{
    static SelectionServices held;
    return held;
}

// A fresh program has handed nothing in yet.
const plat::StateReset resetServices(plat::ResetStage::Session, [] { services() = SelectionServices(); });

} // namespace

void registerSelectionWindows(SelectionServices handedIn)
{
    services() = std::move(handedIn);
    plat::registerForm<FrmNieuweSelectieDef>();
    plat::registerForm<FrmNieuwSelectieWoord>();
    plat::registerForm<FrmSelecteerSelectieOnderwerpen>();
    plat::registerForm<FrmSelecteerSelectieGroepen>();
    plat::registerForm<FrmSelecteerSelectieAfbeeldingen>();
    plat::registerForm<FrmNieuweSelectieSamenstellen>();
    plat::registerForm<FrmNieuweSelectieHand>();
    plat::registerForm<FrmBekijkSelectie>();
    plat::registerForm<FrmSelectieOverzicht>();
    plat::registerForm<FrmSelectieNaamWijzigen>();
    // The selection viewer shows the stored questions; it closes before the editor stores one.
    closeBeforeQuestionSave(QString::fromLatin1(FrmBekijkSelectie::Name));
}

const SelectionServices& selectionServices()
{
    return services();
}

void showQuestionPreview(const QString& windowCaption, qint32 questionID, int number)
{
    // Nothing happens for question ID 0 or when no page command was handed in. Caption "Bekijk
    // Selectie - Samen" with number 3 gives the title "Bekijk Selectie - Samen - Voorbeeld Vraag
    // 3".
    if (questionID && services().showQuestionPage)
        services().showQuestionPage(questionID, number,
                                    windowCaption + QStringLiteral(" - Voorbeeld Vraag ") + QString::number(number));
}

} // namespace zv
