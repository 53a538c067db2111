/*
 * Registers each of the five shared window classes with the platform window registry through
 * plat::registerForm.
 */
#include "common/shared_windows.h"

#include "common/frm_bekijk_text.h"
#include "common/frm_image.h"
#include "common/frm_info.h"
#include "common/frm_opties.h"
#include "common/frm_progress.h"

namespace common {

void registerSharedWindows()
{
    plat::registerForm<FrmProgress>();
    plat::registerForm<FrmBekijkText>();
    plat::registerForm<FrmOpties>();
    plat::registerForm<FrmInfo>();
    plat::registerForm<FrmImage>();
}

} // namespace common
