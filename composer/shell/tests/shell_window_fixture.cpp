/*
 * Registers the shared shell windows for the shell window tests' fixture.
 */
#include "shell_window_fixture.h"

#include "composer/shell/shared_windows.h"

namespace zv::test {

void registerWindowsForTest()
{
    registerSharedWindows();
}

} // namespace zv::test
