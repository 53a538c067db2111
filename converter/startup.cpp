/*
 * Starts the converter. It takes the single-copy lock "zv_dbconv", sets the converter's values and
 * icon, and opens the main window by name.
 */
#include "converter/startup.h"

#include "common/window_helpers.h"
#include "converter/converter_globals.h"
#include "converter/frm_converteer_db.h"
#include "platform/core/instance.h"
#include "platform/core/program_state.h"
#include "platform/widgets/ui.h"
#include "platform/widgets/windows.h"

#include <memory>

namespace dbconv {

namespace {

std::unique_ptr<plat::InstanceLock>& instanceLock()
{
    static std::unique_ptr<plat::InstanceLock> lock;
    return lock;
}

// A session reset drops the held lock, so Main can take it again in the same process.
const plat::StateReset resetLock(plat::ResetStage::Session, [] { instanceLock().reset(); });

} // namespace

bool Main()
{
    auto lock = std::make_unique<plat::InstanceLock>(QStringLiteral("zv_dbconv"));
    if (!lock->tryAcquire())
        return false;
    // Only an acquired lock is kept; a refused one is destroyed on return.
    instanceLock() = std::move(lock);
    SetConverterValues();
    common::applyProgramIcon();
    return plat::showWindow(QString::fromLatin1(FrmConverteerDB::Name)) != nullptr;
}

void CenterOnScreen(QWidget* form)
{
    plat::centerOnScreen(form);
}

} // namespace dbconv
