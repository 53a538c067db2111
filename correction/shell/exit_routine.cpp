/*
 * Ends the program in a fixed order. It returns at once unless common::beginQuitting returns true.
 * It then closes the database and writes the background colour, database path, browser command and
 * window placement back to the settings. Last, it empties the program's temporary page folder and
 * calls endProgram.
 */
#include "correction/shell/exit_routine.h"

#include "common/html_page.h"
#include "common/main_window_placement.h"
#include "common/program_context.h"
#include "correction/shell/session.h"
#include "correction/store/correction_database.h"
#include "platform/core/folders.h"
#include "platform/core/text.h"
#include "platform/widgets/windows.h"

namespace mr {

void SaveSettingsAndQuit()
{
    if (!common::beginQuitting())
        return;
    const common::ProgramContext& ctx = common::program();
    auto* window = qobject_cast<plat::MdiMainWindow*>(plat::windows().mainWindow());

    CloseDatabase();

    // With no main window the value written is colorToInt32 of 0, so Background is still written.
    common::WriteSetting(QStringLiteral("Default"), QStringLiteral("Background"),
                         QString::number(plat::colorToInt32(window ? window->backColor() : 0)));
    common::WriteSetting(QStringLiteral("Data"), QStringLiteral("DB"), session().DatabasePath);
    common::WriteSetting(QStringLiteral("Browser"), QStringLiteral("Name"), ctx.BrowserCommand);
    // Without a main window only State is written, as "0", and no bounds are saved.
    if (window)
        common::writePlacement(window);
    else
        common::WriteSetting(QStringLiteral("Position"), QStringLiteral("State"), QStringLiteral("0"));

    plat::clearFolderFiles(common::html::tempFolder(ctx.ProgramName));

    common::endProgram();
}

} // namespace mr
