/*
 * Keeps the services handed in by the main program and the names of windows to close before a
 * question is stored, each in a function-local static, and registers the ten bank windows. A
 * session reset returns both to empty, so a fresh program sees unset services and no names.
 */
#include "composer/bank/bank_windows.h"

#include "composer/bank/editor_pickers.h"
#include "composer/bank/frm_beheer_afbeeldingen.h"
#include "composer/bank/frm_beheer_catalogus.h"
#include "composer/bank/frm_bekijk_vraag.h"
#include "composer/bank/frm_vraag.h"
#include "platform/core/program_state.h"

namespace zv {

namespace {

BankServices& services()
{
    // Built on first call, so the reset object below can reach it whatever order file-level
    // statics are initialised in.
    static BankServices held;
    return held;
}

QStringList& closedBeforeSave()
{
    static QStringList held;
    return held;
}

// A fresh program has handed nothing in yet.
const plat::StateReset resetServices(plat::ResetStage::Session, [] {
    services() = BankServices();
    closedBeforeSave().clear();
});

} // namespace

void registerBankWindows(BankServices handedIn)
{
    // The services are in place before any window is registered.
    services() = std::move(handedIn);
    plat::registerForm<FrmVraag>();
    plat::registerForm<FrmBekijkVraag>();
    plat::registerForm<FrmSelecteerOnderwerpen>();
    plat::registerForm<FrmSelecteerGroepen>();
    plat::registerForm<FrmSelecteerAfbeeldingen>();
    plat::registerForm<FrmBeheerOnderwerpen>();
    plat::registerForm<FrmEditOnderwerp>();
    plat::registerForm<FrmBeheerGroepen>();
    plat::registerForm<FrmEditGroep>();
    plat::registerForm<FrmBeheerAfbeeldingen>();
}

const BankServices& bankServices()
{
    return services();
}

void closeBeforeQuestionSave(const QString& windowName)
{
    // A name given twice is kept once, in the order it was first given.
    if (!closedBeforeSave().contains(windowName))
        closedBeforeSave().append(windowName);
}

const QStringList& windowsClosedBeforeQuestionSave()
{
    return closedBeforeSave();
}

} // namespace zv
