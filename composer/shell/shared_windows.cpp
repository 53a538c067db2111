/*
 * Binds the information window to the program context through three accessors (database path,
 * version, logo flag), then registers a factory under each of the five windows' Name constants.
 */
#include "composer/shell/shared_windows.h"

#include "composer/shell/frm_bekijk_text.h"
#include "composer/shell/frm_image.h"
#include "composer/shell/frm_info.h"
#include "composer/shell/frm_opties.h"
#include "composer/shell/frm_progress.h"
#include "composer/shell/program_context.h"

namespace zv {

void registerSharedWindows()
{
    InfoWindowValues info;
    info.databasePath = [] { return program().DatabasePath; };
    info.programVersion = [] { return program().ProgramVersion; };
    info.setLogoShowing = [](bool showing) { program().LogoShowing = showing; };
    setInfoWindowValues(info);

    // The values are set before any window is registered, so FrmInfo is bound before a factory can
    // create it. Each factory call creates a new window.
    plat::registerWindow(QString::fromLatin1(FrmProgress::Name), [] { return new FrmProgress; });
    plat::registerWindow(QString::fromLatin1(FrmBekijkText::Name), [] { return new FrmBekijkText; });
    plat::registerWindow(QString::fromLatin1(FrmOpties::Name), [] { return new FrmOpties; });
    plat::registerWindow(QString::fromLatin1(FrmInfo::Name), [] { return new FrmInfo; });
    plat::registerWindow(QString::fromLatin1(FrmImage::Name), [] { return new FrmImage; });
}

} // namespace zv
