#include "composer/shell/startup.h"

#include "composer/shell/frm_zv.h"
#include "composer/shell/messages.h"
#include "composer/shell/program_context.h"
#include "composer/store/question_bank.h"
#include "composer/store/test_store.h"
#include "platform/widgets/dialogs.h"
#include "platform/core/folders.h"
#include "platform/core/instance.h"
#include "platform/core/random.h"
#include "platform/core/text.h"
#include "platform/widgets/windows.h"

#include <QApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>

#include <cmath>
#include <cstdlib>
#include <memory>

namespace zv {

namespace {

std::unique_ptr<plat::InstanceLock>& instanceLock()
{
    static std::unique_ptr<plat::InstanceLock> lock;
    return lock;
}

QPointer<FrmZV>& mainWindowPointer()
{
    static QPointer<FrmZV> window;
    return window;
}

bool& quitting()
{
    static bool flag = false;
    return flag;
}

QuitHandler& quitHandler()
{
    static QuitHandler handler;
    return handler;
}

// The largest font size taken from the settings: larger stored values are garbage no screen can show.
constexpr double kLargestFontSize = 1638.0;

QString flag(bool value)
{
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

// A number as decimal text, whatever the regional settings.
QString decimal(double value)
{
    if (value == std::floor(value) && std::fabs(value) < 1e15)
        return QString::number(qint64(value));
    return QString::number(value, 'g', 15);
}

void readFont(const QString& section, QFont& font)
{
    const QString name = ReadSetting(section, QStringLiteral("Name"));
    if (!name.isEmpty())
        font.setFamily(name);
    // The stored size is points times 1000; kept to four decimals, never below 6 points.
    double size = MaxOf(6.0, plat::Val(ReadSetting(section, QStringLiteral("Size"))) / 1000.0);
    if (!std::isfinite(size) || size > kLargestFontSize)
        size = kLargestFontSize;
    size = std::round(size * 10000.0) / 10000.0;
    font.setPointSizeF(size);
    font.setBold(ReadSetting(section, QStringLiteral("Bold")) == QLatin1String("1"));
    font.setItalic(ReadSetting(section, QStringLiteral("Italic")) == QLatin1String("1"));
    font.setUnderline(ReadSetting(section, QStringLiteral("Underline")) == QLatin1String("1"));
    font.setStrikeOut(ReadSetting(section, QStringLiteral("Strikethrough")) == QLatin1String("1"));
}

void writeFont(const QString& section, const QFont& font)
{
    WriteSetting(section, QStringLiteral("Name"), font.family());
    WriteSetting(section, QStringLiteral("Size"), decimal(std::round(font.pointSizeF() * 10000.0) / 10.0));
    WriteSetting(section, QStringLiteral("Bold"), flag(font.bold()));
    WriteSetting(section, QStringLiteral("Italic"), flag(font.italic()));
    WriteSetting(section, QStringLiteral("Underline"), flag(font.underline()));
    WriteSetting(section, QStringLiteral("Strikethrough"), flag(font.strikeOut()));
}

// A stored placement number: a whole 16-bit number, or nothing usable.
bool readPlacementValue(const QString& key, qint16& out)
{
    const double value = plat::Val(ReadSetting(QStringLiteral("Position"), key));
    return plat::toInt16(value, &out) == 0;
}

QFont applicationFont()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::font() : QFont();
}

} // namespace

void SetProgramValues()
{
    ProgramContext& ctx = program();
    ctx.ProgramName = QStringLiteral("Zolvano");
    ctx.ProgramVersion = QStringLiteral("2.3");
    ctx.LineBreak = QStringLiteral("\r\n");
    ctx.TempFilePrefix = QStringLiteral("ZV");
    ctx.SettingsFile = ZvSettingsFile();
    ctx.MessagesFile = DefaultMessagesFile();
}

bool WriteInstallerDefaultsIfMissing()
{
    const QString file = program().SettingsFile;
    if (file.isEmpty() || QFileInfo::exists(file))
        return false;
    WriteSetting(QStringLiteral("Language"), QStringLiteral("language"), QStringLiteral("dutch"));
    WriteSetting(QStringLiteral("Position"), QStringLiteral("First"), QStringLiteral("1"));
    WriteSetting(QStringLiteral("Default"), QStringLiteral("Background"),
                 QString::number(plat::colorToInt32(plat::rgbColor(255, 255, 255))));
    for (const QString& section : {QStringLiteral("ScreenFont"), QStringLiteral("PrintFont")}) {
        WriteSetting(section, QStringLiteral("Name"),
                     section == QLatin1String("ScreenFont") ? QStringLiteral("Sans Serif") : QStringLiteral("Arial"));
        WriteSetting(section, QStringLiteral("Size"), QStringLiteral("10000"));
        WriteSetting(section, QStringLiteral("Bold"), QStringLiteral("0"));
        WriteSetting(section, QStringLiteral("Italic"), QStringLiteral("0"));
        WriteSetting(section, QStringLiteral("Underline"), QStringLiteral("0"));
        WriteSetting(section, QStringLiteral("Strikethrough"), QStringLiteral("0"));
    }
    WriteSetting(QStringLiteral("Browser"), QStringLiteral("Name"), QStringLiteral("xdg-open"));
    return true;
}

void ReadStartupSettings()
{
    ProgramContext& ctx = program();
    ctx.LanguageSetting = ReadSetting(QStringLiteral("Language"), QStringLiteral("language"));
    ctx.FirstRun = plat::Val(ReadSetting(QStringLiteral("Position"), QStringLiteral("First"))) == 1.0;
    ctx.DatabasePath = ReadSetting(QStringLiteral("Data"), QStringLiteral("DB"));
    ctx.NewQuestionAfterSave = ReadSetting(QStringLiteral("Default"), QStringLiteral("NewQuestion")) == QLatin1String("1");

    ctx.ScreenFont = applicationFont();
    ctx.PrintFont = applicationFont();
    readFont(QStringLiteral("ScreenFont"), ctx.ScreenFont);
    readFont(QStringLiteral("PrintFont"), ctx.PrintFont);

    QString browser = ReadSetting(QStringLiteral("Browser"), QStringLiteral("Name"));
    browser = ReplaceAll(browser, QStringLiteral("%1"), QString());
    browser = ReplaceAll(browser, QStringLiteral("\""), QString());
    ctx.BrowserCommand = plat::Trim(browser);
}

Placement ReadPlacement()
{
    Placement placement;
    qint16 left = 0, top = 0, width = 0, height = 0;
    const bool readable = readPlacementValue(QStringLiteral("Left"), left) &&
                          readPlacementValue(QStringLiteral("Top"), top) &&
                          readPlacementValue(QStringLiteral("Width"), width) &&
                          readPlacementValue(QStringLiteral("Height"), height);
    if (readable && left != 0 && top != 0 && width > 0 && height > 0) {
        placement.useStored = true;
        placement.twips = QRect(left, top, width, height);
    }
    qint16 state = 0;
    if (readPlacementValue(QStringLiteral("State"), state) && (state == 1 || state == 2))
        placement.state = state;
    return placement;
}

void ApplyPlacement(QWidget* mainWindow, const Placement& placement)
{
    if (placement.useStored) {
        mainWindow->setGeometry(plat::twipsToPixels(placement.twips));
    } else {
        QRect screen(0, 0, 800, 600);
        if (QScreen* primary = QGuiApplication::primaryScreen())
            screen = primary->geometry();
        const int screenWidth = plat::pixelsToTwips(screen.width());
        const int screenHeight = plat::pixelsToTwips(screen.height());
        mainWindow->setGeometry(plat::twipsToPixels(QRect(75, 75, screenWidth - 150, screenHeight - 570)));
    }
    if (placement.state == 2)
        mainWindow->setWindowState(Qt::WindowMaximized);
    else if (placement.state == 1)
        mainWindow->setWindowState(Qt::WindowMinimized);
    else
        mainWindow->setWindowState(Qt::WindowNoState);
}

bool Main()
{
    SetProgramValues();

    // One running copy per user; a second one says so and ends without writing anything.
    auto lock = std::make_unique<plat::InstanceLock>(QStringLiteral("zv"));
    if (!lock->tryAcquire()) {
        ShowMessage(QStringLiteral("Global"), 1, program().ProgramName, plat::Buttons::Ok, plat::Icon::None);
        return false;
    }
    instanceLock() = std::move(lock);

    plat::seedRandom(plat::timeOfDaySeed());

    WriteInstallerDefaultsIfMissing();
    ReadStartupSettings();
    const Placement placement = ReadPlacement();

    auto* window = new FrmZV;
    mainWindowPointer() = window;
    window->show();
    ApplyPlacement(window, placement);
    return true;
}

FrmZV* MainWindow()
{
    return mainWindowPointer();
}

QString CurrentProfileNameForSettings()
{
    return CurrentProfile.ProfileName;
}

bool IsQuitting()
{
    return quitting();
}

QuitHandler SetQuitHandler(QuitHandler handler)
{
    QuitHandler previous = std::move(quitHandler());
    quitHandler() = std::move(handler);
    return previous;
}

void SaveSettingsAndQuit()
{
    if (quitting())
        return;
    quitting() = true;
    ProgramContext& ctx = program();
    FrmZV* window = MainWindow();

    CloseDatabase();

    WriteSetting(QStringLiteral("Default"), QStringLiteral("NewQuestion"), flag(ctx.NewQuestionAfterSave));
    WriteSetting(QStringLiteral("Default"), QStringLiteral("Background"),
                 QString::number(plat::colorToInt32(window ? window->BackColor() : 0)));
    WriteSetting(QStringLiteral("Default"), QStringLiteral("Profile"), CurrentProfileNameForSettings());
    WriteSetting(QStringLiteral("Data"), QStringLiteral("DB"), ctx.DatabasePath);
    WriteSetting(QStringLiteral("Position"), QStringLiteral("First"), flag(ctx.DatabasePath.isEmpty()));
    WriteSetting(QStringLiteral("Browser"), QStringLiteral("Name"), ctx.BrowserCommand);
    writeFont(QStringLiteral("ScreenFont"), ctx.ScreenFont);
    writeFont(QStringLiteral("PrintFont"), ctx.PrintFont);

    if (window) {
        // A minimized window is stored as normal; a maximized one keeps its normal placement beside the state.
        const bool maximized = window->windowState() & Qt::WindowMaximized;
        WriteSetting(QStringLiteral("Position"), QStringLiteral("State"), maximized ? QStringLiteral("2")
                                                                                    : QStringLiteral("0"));
        const QRect normal = plat::pixelsToTwips(window->isMaximized() || window->isMinimized()
                                                     ? window->normalGeometry()
                                                     : window->geometry());
        window->setWindowState(Qt::WindowNoState);
        WriteSetting(QStringLiteral("Position"), QStringLiteral("Left"), QString::number(normal.left()));
        WriteSetting(QStringLiteral("Position"), QStringLiteral("Top"), QString::number(normal.top()));
        WriteSetting(QStringLiteral("Position"), QStringLiteral("Width"), QString::number(normal.width()));
        WriteSetting(QStringLiteral("Position"), QStringLiteral("Height"), QString::number(normal.height()));
    } else {
        WriteSetting(QStringLiteral("Position"), QStringLiteral("State"), QStringLiteral("0"));
    }

    plat::clearFolderFiles(plat::userTempFolder(ctx.ProgramName));

    if (quitHandler()) {
        quitHandler()();
        return;
    }
    instanceLock().reset();
    std::exit(0);
}

void ShutdownForTests()
{
    if (FrmZV* window = MainWindow()) {
        plat::windows().reset();
        delete window;
    }
    mainWindowPointer() = nullptr;
    instanceLock().reset();
    CloseDatabase();
    resetProgram();
    quitting() = false;
}

} // namespace zv
