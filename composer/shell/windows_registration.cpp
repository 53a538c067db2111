#include "composer/shell/windows_registration.h"

#include "composer/shell/shared_windows.h"

namespace zv {

void RegisterComposerWindows()
{
    // The windows of the shell, the bank, the selections and the tests register themselves here, e.g.
    //     plat::registerWindow(QStringLiteral("frmOpties"), [] { return new FrmOpties; });
    // A menu item whose window is not registered stays disabled.
    registerSharedWindows();
}

} // namespace zv
