#include "composer/shell/windows_registration.h"

#include "composer/shell/frm_info.h"
#include "composer/shell/program_context.h"
#include "platform/windows.h"

namespace zv {

void RegisterComposerWindows()
{
    // Each window module adds its registration here; a menu item whose window is not registered stays
    // disabled.
    InfoWindowValues info;
    info.databasePath = [] { return program().DatabasePath; };
    info.programVersion = [] { return program().ProgramVersion; };
    info.setLogoShowing = [](bool showing) { program().LogoShowing = showing; };
    setInfoWindowValues(info);
    plat::registerWindow(QString::fromLatin1(FrmInfo::Name), [] { return new FrmInfo; });
}

} // namespace zv
