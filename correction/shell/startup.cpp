/*
 * Brings MR up. setProgramValues fills the shared program context and installs a message-box store
 * reporter. Main then takes the per-user lock, writes the installer defaults, seeds the random
 * generator, reads the settings and placement, and creates and shows the main window. A QPointer
 * tracks that window, and two reset hooks delete it and remove the reporter when tests reset the
 * program state.
 */
#include "correction/shell/startup.h"

#include "common/html_page.h"
#include "common/main_window_placement.h"
#include "common/messages.h"
#include "common/program_context.h"
#include "common/program_run.h"
#include "common/window_helpers.h"
#include "correction/shell/frm_mr.h"
#include "correction/shell/session.h"
#include "correction/shell/shell_helpers.h"
#include "correction/store/store_messages.h"
#include "platform/core/folders.h"
#include "platform/core/program_state.h"
#include "platform/core/random.h"
#include "platform/core/text.h"
#include "platform/widgets/dialogs.h"
#include "platform/widgets/windows.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QPointer>

namespace mr {

namespace {

// The store's messages as message boxes: OK, the message's icon, the program's name as title.
class DialogStoreReporter : public StoreReporter {
public:
    // Critical messages keep their icon; every other icon becomes an exclamation.
    void report(const StoreMessage& storeMessage) override
    {
        message(storeMessage.text,
                storeMessage.icon == MessageIcon::Critical ? plat::Icon::Critical : plat::Icon::Exclamation);
    }
};

DialogStoreReporter& dialogReporter()
{
    static DialogStoreReporter reporter;
    return reporter;
}

QPointer<FrmMR>& mainWindowPointer()
{
    static QPointer<FrmMR> window;
    return window;
}

// A test starts before Main: no main window, no reporter.
const plat::StateReset resetMainWindow(plat::ResetStage::Windows, [] {
    if (FrmMR* window = mainWindowPointer()) {
        plat::windows().reset();
        delete window;
    }
    // This is cleared even when the window was already gone, so mainWindow() reads null after
    // every reset.
    mainWindowPointer() = nullptr;
});
const plat::StateReset resetRun(plat::ResetStage::Session, [] {
    // Takes the reporter out only when it is MR's dialog reporter; a reporter that a test
    // installed is put back.
    StoreReporter* previous = setStoreReporter(nullptr);
    if (previous != &dialogReporter())
        setStoreReporter(previous);
});

} // namespace

void setProgramValues()
{
    common::ProgramContext& ctx = common::program();
    ctx.ProgramName = QStringLiteral("Merabel");
    ctx.ProgramVersion = QStringLiteral("1.2");
    ctx.LineBreak = QStringLiteral("\r\n");
    ctx.TempFilePrefix = QStringLiteral("MR");
    ctx.SettingsFile = plat::settingsFile(QStringLiteral("mr.ini"));
    ctx.MessagesFile = common::defaultMessagesFile();
    // These are bound as lambdas, so shared code reads the current session at call time rather
    // than a value fixed here.
    ctx.databasePath = [] { return session().DatabasePath; };
    ctx.setLogoShowing = [](bool showing) { session().LogoShowing = showing; };
    ctx.logoPicture = QStringLiteral("merabel_logo.png");
    ctx.titlePicture = QStringLiteral("merabel_title.png");
    session().ZVSettingsFile = common::zvSettingsFile();
    common::html::setBrowserFallback({});
    setStoreReporter(&dialogReporter());
}

bool writeInstallerDefaultsIfMissing()
{
    // The background is stored as white's integer, the same form that Main reads back from
    // [Default] Background.
    return common::writeInstallerDefaults(
        {{QStringLiteral("Default"), QStringLiteral("Background"),
          QString::number(plat::colorToInt32(plat::rgbColor(255, 255, 255)))},
         {QStringLiteral("Browser"), QStringLiteral("Name"), QStringLiteral("xdg-open")}});
}

void readStartupSettings()
{
    session().DatabasePath = common::ReadSetting(QStringLiteral("Data"), QStringLiteral("DB"));
    common::program().BrowserCommand = common::readBrowserCommand();
}

bool Main()
{
    setProgramValues();
    common::applyProgramIcon();

    // One running copy per user; a second one says so and ends without writing anything.
    if (!common::takeInstanceLock(QStringLiteral("mr"))) {
        plat::dialogs().message(QStringLiteral("Merabel is al actief op deze computer."), common::program().ProgramName,
                                plat::Buttons::Ok, plat::Icon::None);
        // This returns before writeInstallerDefaultsIfMissing, so a second copy writes nothing.
        return false;
    }

    writeInstallerDefaultsIfMissing();
    plat::seedRandom(plat::timeOfDaySeed());
    readStartupSettings();
    const common::Placement placement = common::readPlacement();

    auto* window = new FrmMR;
    mainWindowPointer() = window;
    // Placed before it is shown, so that the window manager puts the frame where it was asked.
    common::applyPlacement(window, placement);
    window->show();
    // [Default] Background is read as a decimal number, turned into a colour and applied after the
    // window is shown.
    window->setBackColor(plat::colorFromInt32(
        plat::valInt32(common::ReadSetting(QStringLiteral("Default"), QStringLiteral("Background")))));
    return true;
}

FrmMR* mainWindow()
{
    return mainWindowPointer();
}

} // namespace mr
