#include "apps/mr/mr_program.h"

#include "correction/reports/frm_bereken_cijfers.h"
#include "correction/shell/mr_windows.h"

namespace mr {

void registerProgramWindows()
{
    // Each window library registers its windows; a menu item whose window is not registered stays disabled.
    registerWindows();
    registerScoreWindows();
    reports::registerReportWindows();
}

} // namespace mr
