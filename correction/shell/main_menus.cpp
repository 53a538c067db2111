/*
 * Reaches the main window's menus by casting the registry's main window; the result is null when
 * there is no main window or it is not a MainMenus.
 */
#include "correction/shell/main_menus.h"

#include "platform/widgets/windows.h"

namespace mr {

MainMenus::~MainMenus() = default;

MainMenus* mainMenus()
{
    return dynamic_cast<MainMenus*>(plat::windows().mainWindow());
}

} // namespace mr
