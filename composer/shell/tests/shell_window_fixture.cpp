#include "shell_window_fixture.h"

#include "composer/shell/frm_info.h"
#include "composer/shell/frm_progress.h"

namespace zv::test {

void registerWindowsForTest()
{
    InfoWindowValues info;
    info.databasePath = [] { return program().DatabasePath; };
    info.programVersion = [] { return program().ProgramVersion; };
    info.setLogoShowing = [](bool showing) { program().LogoShowing = showing; };
    setInfoWindowValues(info);
    plat::registerWindow(QString::fromLatin1(FrmProgress::Name), [] { return new FrmProgress; });
    plat::registerWindow(QString::fromLatin1(FrmInfo::Name), [] { return new FrmInfo; });
}

} // namespace zv::test
