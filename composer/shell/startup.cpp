/*
 * Starts and ends ZV. Main fills the shared program context, takes a per-user instance lock, seeds
 * the random generator, writes default settings, reads zv.ini into the context and the session,
 * and creates, places and shows the one main window. SaveSettingsAndQuit goes the other way: it
 * closes the bank, writes the session, fonts, browser and placement back to zv.ini, clears the
 * temp folder and ends the program. Font sizes travel through zv.ini as points times 1000.
 */
#include "composer/shell/startup.h"

#include "common/frm_opties.h"
#include "common/html_page.h"
#include "common/main_window_placement.h"
#include "common/messages.h"
#include "common/program_context.h"
#include "common/program_run.h"
#include "common/window_helpers.h"
#include "composer/shell/frm_zv.h"
#include "composer/shell/session.h"
#include "composer/store/exam_store.h"
#include "composer/store/question_bank.h"
#include "platform/core/folders.h"
#include "platform/core/program_state.h"
#include "platform/core/random.h"
#include "platform/core/text.h"
#include "platform/widgets/dialogs.h"
#include "platform/widgets/windows.h"

#include <QApplication>
#include <QFileInfo>
#include <QGuiApplication>

#include <cmath>

namespace zv {

namespace {

// QPointer turns null when the window is deleted, so mainWindow() does not hand out a deleted
// window.
QPointer<FrmZV>& mainWindowPointer()
{
    static QPointer<FrmZV> window;
    return window;
}

// A test starts before Main: no main window.
const plat::StateReset resetMainWindow(plat::ResetStage::Windows, [] {
    // The window registry is reset before the main window is deleted. The pointer is cleared even
    // when no window existed.
    if (FrmZV* window = mainWindowPointer()) {
        plat::windows().reset();
        delete window;
    }
    mainWindowPointer() = nullptr;
});

// The largest font size taken from the settings: larger stored values are garbage no screen can show.
constexpr double kLargestFontSize = 1638.0;

QString flag(bool value)
{
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

// A number as decimal text, whatever the regional settings.
QString decimal(double value)
{
    // Whole values under 1e15 are written without a fraction, so 10000.0 gives "10000". Other
    // values keep up to 15 significant digits. QString::number always uses a dot.
    if (value == std::floor(value) && std::fabs(value) < 1e15)
        return QString::number(qint64(value));
    return QString::number(value, 'g', 15);
}

void readFont(const QString& section, QFont& font)
{
    // An earlier run may have stored the toolkit's listing of the family, with its foundry behind it.
    const QString name = plat::fontFamilyName(common::ReadSetting(section, QStringLiteral("Name")));
    if (!name.isEmpty())
        font.setFamily(name);
    // The stored size is points times 1000; kept to four decimals, never below 6 points.
    double size = common::MaxOf(6.0, plat::Val(common::ReadSetting(section, QStringLiteral("Size"))) / 1000.0);
    // A size that is not finite, or that is above the cap, becomes 1638 points.
    if (!std::isfinite(size) || size > kLargestFontSize)
        size = kLargestFontSize;
    size = std::round(size * 10000.0) / 10000.0;
    font.setPointSizeF(size);
    font.setBold(common::ReadSetting(section, QStringLiteral("Bold")) == QLatin1String("1"));
    font.setItalic(common::ReadSetting(section, QStringLiteral("Italic")) == QLatin1String("1"));
    font.setUnderline(common::ReadSetting(section, QStringLiteral("Underline")) == QLatin1String("1"));
    font.setStrikeOut(common::ReadSetting(section, QStringLiteral("Strikethrough")) == QLatin1String("1"));
}

// The inverse of readFont: 12.34567 points is stored as round(123456.7)/10, written as "12345.7",
// which reads back as 12.3457.
void writeFont(const QString& section, const QFont& font)
{
    common::WriteSetting(section, QStringLiteral("Name"), font.family());
    common::WriteSetting(section, QStringLiteral("Size"), decimal(std::round(font.pointSizeF() * 10000.0) / 10.0));
    common::WriteSetting(section, QStringLiteral("Bold"), flag(font.bold()));
    common::WriteSetting(section, QStringLiteral("Italic"), flag(font.italic()));
    common::WriteSetting(section, QStringLiteral("Underline"), flag(font.underline()));
    common::WriteSetting(section, QStringLiteral("Strikethrough"), flag(font.strikeOut()));
}

// The application font is used only when a QGuiApplication runs. With no application, or a
// core-only one, a default QFont is used.
QFont applicationFont()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::font() : QFont();
}

} // namespace

// This must run first, because every settings read and every message goes through the context's
// file paths. The two hooks let shared code read the database path and set the logo flag, both of
// which live in ZV's session.
void setProgramValues()
{
    common::ProgramContext& ctx = common::program();
    ctx.ProgramName = QStringLiteral("Zolvano");
    ctx.ProgramVersion = QStringLiteral("2.3");
    ctx.LineBreak = QStringLiteral("\r\n");
    ctx.TempFilePrefix = QStringLiteral("ZV");
    ctx.SettingsFile = common::zvSettingsFile();
    ctx.MessagesFile = common::defaultMessagesFile();
    ctx.databasePath = [] { return session().DatabasePath; };
    ctx.setLogoShowing = [](bool showing) { session().LogoShowing = showing; };
    common::html::setBrowserFallback(common::showBrowserChoice);
}

// Builds 16 entries: the language, the first-run flag, a white background as a colour number, and
// the browser command. Each of the two fonts gets 10 points (stored as 10000) with all effects
// off.
bool writeInstallerDefaultsIfMissing()
{
    QList<common::SettingValue> defaults{
        {QStringLiteral("Language"), QStringLiteral("language"), QStringLiteral("dutch")},
        {QStringLiteral("Position"), QStringLiteral("First"), QStringLiteral("1")},
        {QStringLiteral("Default"), QStringLiteral("Background"),
         QString::number(plat::colorToInt32(plat::rgbColor(255, 255, 255)))},
    };
    for (const QString& section : {QStringLiteral("ScreenFont"), QStringLiteral("PrintFont")}) {
        defaults.append(
            {section, QStringLiteral("Name"),
             section == QLatin1String("ScreenFont") ? QStringLiteral("Sans Serif") : QStringLiteral("Arial")});
        defaults.append({section, QStringLiteral("Size"), QStringLiteral("10000")});
        for (const char* effect : {"Bold", "Italic", "Underline", "Strikethrough"})
            defaults.append({section, QString::fromLatin1(effect), QStringLiteral("0")});
    }
    defaults.append({QStringLiteral("Browser"), QStringLiteral("Name"), QStringLiteral("xdg-open")});
    return common::writeInstallerDefaults(defaults);
}

void readStartupSettings()
{
    common::ProgramContext& ctx = common::program();
    Session& run = session();
    ctx.LanguageSetting = common::ReadSetting(QStringLiteral("Language"), QStringLiteral("language"));
    // The value is compared as a number, so only text that plat::Val reads as 1 marks a first run.
    run.FirstRun = plat::Val(common::ReadSetting(QStringLiteral("Position"), QStringLiteral("First"))) == 1.0;
    run.DatabasePath = common::ReadSetting(QStringLiteral("Data"), QStringLiteral("DB"));
    run.NewQuestionAfterSave =
        common::ReadSetting(QStringLiteral("Default"), QStringLiteral("NewQuestion")) == QLatin1String("1");

    // Both fonts start from the application font, so an empty stored Name keeps the application's
    // family.
    ctx.ScreenFont = applicationFont();
    ctx.PrintFont = applicationFont();
    readFont(QStringLiteral("ScreenFont"), ctx.ScreenFont);
    readFont(QStringLiteral("PrintFont"), ctx.PrintFont);

    ctx.BrowserCommand = common::readBrowserCommand();
}

// Returns false only when another copy holds the lock, and in that case nothing is written.
// Defaults are written before the settings are read, and the placement is read before the window
// exists.
bool Main()
{
    setProgramValues();
    common::applyProgramIcon();

    // One running copy per user; a second one says so and ends without writing anything.
    if (!common::takeInstanceLock(QStringLiteral("zv"))) {
        common::showMessage(QStringLiteral("Global"), 1, common::program().ProgramName, plat::Buttons::Ok,
                            plat::Icon::None);
        return false;
    }

    plat::seedRandom(plat::timeOfDaySeed());

    writeInstallerDefaultsIfMissing();
    readStartupSettings();
    const common::Placement placement = common::readPlacement();

    // The pointer is stored before show(), so anything run while the window is being shown already
    // finds it through mainWindow().
    auto* window = new FrmZV;
    mainWindowPointer() = window;
    // Placed before it is shown, so that the window manager puts the frame where it was asked.
    common::applyPlacement(window, placement);
    window->show();
    return true;
}

FrmZV* mainWindow()
{
    return mainWindowPointer();
}

QString currentProfileNameForSettings()
{
    return CurrentProfile.ProfileName;
}

// Does nothing when common::beginQuitting returns false. Otherwise the bank is closed before any
// setting is written, and endProgram runs last.
void SaveSettingsAndQuit()
{
    if (!common::beginQuitting())
        return;
    const common::ProgramContext& ctx = common::program();
    const Session& run = session();
    FrmZV* window = mainWindow();

    CloseDatabase();

    common::WriteSetting(QStringLiteral("Default"), QStringLiteral("NewQuestion"), flag(run.NewQuestionAfterSave));
    common::WriteSetting(QStringLiteral("Default"), QStringLiteral("Background"),
                         QString::number(plat::colorToInt32(window ? window->backColor() : 0)));
    common::WriteSetting(QStringLiteral("Default"), QStringLiteral("Profile"), currentProfileNameForSettings());
    common::WriteSetting(QStringLiteral("Data"), QStringLiteral("DB"), run.DatabasePath);
    // First is "1" exactly when no bank is set, so the next start counts as a first run only then.
    common::WriteSetting(QStringLiteral("Position"), QStringLiteral("First"), flag(run.DatabasePath.isEmpty()));
    common::WriteSetting(QStringLiteral("Browser"), QStringLiteral("Name"), ctx.BrowserCommand);
    writeFont(QStringLiteral("ScreenFont"), ctx.ScreenFont);
    writeFont(QStringLiteral("PrintFont"), ctx.PrintFont);

    // Without a window there is no placement to save, so only Position State is set to 0.
    if (window)
        common::writePlacement(window);
    else
        common::WriteSetting(QStringLiteral("Position"), QStringLiteral("State"), QStringLiteral("0"));

    // Empties the per-user temp folder named after ProgramName.
    plat::clearFolderFiles(plat::userTempFolder(ctx.ProgramName));

    common::endProgram();
}

} // namespace zv
