/*
 * Drives the program's start and exit through the ZvTest fixture and checks what each leaves
 * behind: settings read from and written to zv.ini, the main window's placement, the first
 * activation's dialogs and the open bank. Each test writes or removes the ini, calls Main(),
 * queues the message boxes and file dialogs it expects, then runs the first activation or the exit
 * routine. Main() must succeed before mainWindow() is used, and quits counts how often the program
 * was asked to end. Placement values are in twips, 15 per pixel, so a stored Left of 1500 puts the
 * frame at x = 100.
 */
#include "common/frm_opties.h"
#include "common/html_page.h"
#include "common/main_window_placement.h"
#include "common/shared_windows.h"
#include "composer/store/caches.h"
#include "platform/core/folders.h"
#include "platform/core/instance.h"
#include "platform/core/text.h"
#include "platform/testsupport/window_icons.h"
#include "zv_fixture.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>

namespace zv::test {
namespace {

class StartupTest : public ZvTest {};

// With no zv.ini, Main() writes the installer defaults and marks the run as the first. The first
// activation then shows the welcome message and a save dialog, and the bank chosen there becomes
// the open bank with one selection.
TEST_F(StartupTest, FreshMachineGetsInstallerDefaultsAndMakesItsFirstBank)
{
    ASSERT_FALSE(QFileInfo::exists(iniPath()));
    ASSERT_TRUE(Main());
    // Installer defaults: Dutch, xdg-open, 10 pt for both screen and print font, and a background
    // value of 0xFFFFFF.
    EXPECT_EQ(ini("Language", "language"), "dutch");
    EXPECT_EQ(ini("Browser", "Name"), "xdg-open");
    EXPECT_TRUE(zv::session().FirstRun);
    EXPECT_DOUBLE_EQ(common::program().ScreenFont.pointSizeF(), 10.0);
    EXPECT_DOUBLE_EQ(common::program().PrintFont.pointSizeF(), 10.0);
    EXPECT_EQ(mainWindow()->backColor(), 0xFFFFFFu);
    EXPECT_EQ(mainWindow()->windowTitle(), "Zolvano");

    const QString chosen = folders.data() + "/Database/mijn vragen.kwb";
    dialogs.expectMessage(common::messageText("Main", 18, common::MessageFill::named("Zolvano")))
        .title("Zolvano")
        .icon(plat::Icon::None)
        .buttons(plat::Buttons::Ok);
    dialogs.expectSaveFile()
        .title("Geef naam voor lege databank")
        .initialFolder(folders.data() + "/Database")
        .fileName("")
        .defaultExt("kwb")
        .filter("ZV Gegevensbestanden|*.kwb|Alle bestanden|*.*")
        .choose(chosen);
    mainWindow()->runFirstActivation();
    EXPECT_FALSE(mainWindow()->FirstActivation());
    EXPECT_EQ(zv::session().DatabasePath, chosen);
    EXPECT_TRUE(CurrentDatabase().isOpen());
    EXPECT_EQ(Selections.size(), 1);
    // quits stays 0 here; only the exit routine below asks the program to end.
    EXPECT_EQ(quits, 0);

    // Closing the main window runs the exit routine; the bank is remembered and the first run is over.
    mainWindow()->close();
    EXPECT_EQ(quits, 1);
    EXPECT_EQ(ini("Data", "DB"), chosen);
    // First is written as 0 once a bank has been chosen; compare the cancelled first run, which
    // keeps it at 1.
    EXPECT_EQ(ini("Position", "First"), "0");
    EXPECT_FALSE(CurrentDatabase().isOpen());
}

TEST_F(StartupTest, AFirstStartWhereZvIniCannotBeWrittenKeepsTheInstallerDefaults)
{
    // The settings folder cannot be made: a file stands where it belongs.
    ASSERT_TRUE(QDir(folders.config()).removeRecursively());
    folders.writeFile("config", "");
    ASSERT_TRUE(Main());
    EXPECT_FALSE(QFileInfo::exists(iniPath()));
    ASSERT_TRUE(zv::session().FirstRun) << "the first activation would ask for a bank without a name";
    EXPECT_EQ(mainWindow()->backColor(), 0xFFFFFFu);
    EXPECT_EQ(common::program().LanguageSetting, "dutch");
    EXPECT_EQ(common::program().BrowserCommand, "xdg-open");
    EXPECT_DOUBLE_EQ(common::program().ScreenFont.pointSizeF(), 10.0);

    // The welcome of a first start, not a message about a bank without a name.
    const QString chosen = folders.data() + "/Database/eerste.kwb";
    dialogs.expectMessage(common::messageText("Main", 18, common::MessageFill::named("Zolvano")))
        .icon(plat::Icon::None);
    dialogs.expectSaveFile().title("Geef naam voor lege databank").choose(chosen);
    mainWindow()->runFirstActivation();
    EXPECT_EQ(zv::session().DatabasePath, chosen);
    EXPECT_TRUE(CurrentDatabase().isOpen());

    // A setting that cannot be written either is held as it was set, not read back as the installer's.
    common::WriteSetting("browser", "NAME", "firefox");
    // Written as browser/NAME and read as Browser/Name, so the held settings match section and key
    // without regard to case, and a key never set reads as empty.
    EXPECT_EQ(common::ReadSetting("Browser", "Name"), "firefox");
    EXPECT_EQ(common::ReadSetting("Data", "DB"), "");
}

// Records, at each message box, whether the whole program or only the main window shows the hourglass.
class CursorWatch : public plat::test::ScriptedDialogs {
public:
    // Samples the override cursor, the main window's cursor and the menu bar at the moment the box
    // appears, then lets the inherited script answer it as usual.
    plat::Answer showMessage(const plat::MessageRequest& request) override
    {
        programWide << (QApplication::overrideCursor() != nullptr);
        mainCursor << mainWindow()->cursor().shape();
        menusEnabled << mainWindow()->menuBar()->isEnabled();
        return ScriptedDialogs::showMessage(request);
    }
    QList<bool> programWide;
    QList<Qt::CursorShape> mainCursor;
    QList<bool> menusEnabled;
};

// First=1 sends the first activation down the welcome path. While its message box is up, the
// hourglass must sit on the main window alone with the menus disabled, and both must be restored
// once the bank is open.
TEST_F(StartupTest, FirstActivationBusiesTheMainWindowOnly)
{
    const QString bank =
        plat::test::freshCopy(plat::test::templateFile("zv.dll"), folders.data() + "/Database", "bank.kwb");
    writeIni("[Language]\nlanguage=dutch\n[Position]\nFirst=1\n");
    ASSERT_TRUE(Main());
    CursorWatch watch;
    // The watch takes the place of the fixture's dialogs for the rest of the test, so the
    // expectations are queued on it rather than on dialogs.
    plat::ScopedDialogService scope(watch);
    watch.expectMessage().icon(plat::Icon::None);
    watch.expectSaveFile().choose(bank);
    mainWindow()->runFirstActivation();
    EXPECT_EQ(watch.programWide, QList<bool>({false}));
    EXPECT_EQ(watch.mainCursor, QList<Qt::CursorShape>({Qt::WaitCursor}));
    EXPECT_EQ(watch.menusEnabled, QList<bool>({false}));
    EXPECT_EQ(mainWindow()->cursor().shape(), Qt::ArrowCursor);
    EXPECT_TRUE(mainWindow()->menuBar()->isEnabled());
    EXPECT_TRUE(CurrentDatabase().isOpen());
}

// First=1.0 counts as a first run. Cancelling the save dialog leads to question 16; No brings the
// save dialog back, its failure is reported with Main message 3, question 16 is asked again, and
// Yes ends the program.
TEST_F(StartupTest, CancelledFirstRunCanQuitAndStaysAFirstRun)
{
    writeIni("[Language]\nlanguage=dutch\n[Position]\nFirst=1.0\n");
    ASSERT_TRUE(Main());
    dialogs.expectMessage().icon(plat::Icon::None);
    dialogs.expectSaveFile().cancel();
    expectQuestion(16, plat::Answer::No);
    dialogs.expectSaveFile().fail(plat::err::BadFileNameOrNumber);
    dialogs.expectMessage(common::messageText("Main", 3, common::MessageFill::error(plat::err::BadFileNameOrNumber)))
        .title("Nieuwe databank")
        .icon(plat::Icon::Critical);
    expectQuestion(16, plat::Answer::Yes);
    mainWindow()->runFirstActivation();
    EXPECT_EQ(quits, 1);
    // The flag stays set and is written back as 1, not as the 1.0 it was read from, and no bank is
    // remembered.
    EXPECT_EQ(ini("Position", "First"), "1");
    EXPECT_EQ(ini("Data", "DB"), "");
}

TEST_F(StartupTest, FirstRunWithoutTemplateSaysSoAndLeavesNoFileBehind)
{
    // With useOwnProgramFolder in effect, making the chosen bank fails with FileNotFound and is
    // reported with Main message 13.
    useOwnProgramFolder();
    writeIni("[Language]\nlanguage=dutch\n[Position]\nFirst=1\n");
    ASSERT_TRUE(Main());
    const QString made = folders.data() + "/Database/nieuw.kwb";
    dialogs.expectMessage(common::messageText("Main", 18, common::MessageFill::named("Zolvano")))
        .icon(plat::Icon::None);
    dialogs.expectSaveFile().choose(made);
    dialogs.expectMessage(common::messageText("Main", 13, common::MessageFill::error(plat::err::FileNotFound)))
        .title("Nieuwe databank")
        .icon(plat::Icon::Critical);
    expectQuestion(16, plat::Answer::No);
    dialogs.expectSaveFile().cancel();
    expectQuestion(16, plat::Answer::Yes);
    mainWindow()->runFirstActivation();
    EXPECT_EQ(quits, 1);
    EXPECT_FALSE(CurrentDatabase().isOpen());
    // The failed attempt must not leave any file, hidden or not, in the Database folder.
    EXPECT_EQ(QDir(folders.data() + "/Database").entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList());
}

// The bank named in DB does not exist: Main message 7 names it, then questions 14 and 16 follow.
// No to both offers the open dialog, preset to the missing file's folder and name; after a cancel
// the two questions repeat, and Yes to 16 quits.
TEST_F(StartupTest, ConfiguredBankThatIsGoneLeadsToTheOfferOfANewOne)
{
    const QString missing = folders.data() + "/Database/weg.kwb";
    writeIni("[Language]\nlanguage=dutch\n[Data]\nDB=" + missing.toUtf8() + "\n");
    ASSERT_TRUE(Main());
    expectMain(7, plat::Icon::Information, common::MessageFill::file(missing));
    expectQuestion(14, plat::Answer::No);
    expectQuestion(16, plat::Answer::No);
    dialogs.expectOpenFile()
        .title("Selecteer databank")
        .initialFolder(folders.data() + "/Database")
        .fileName("weg.kwb")
        .defaultExt("kwb")
        .cancel();
    expectQuestion(14, plat::Answer::No);
    expectQuestion(16, plat::Answer::Yes);
    mainWindow()->runFirstActivation();
    EXPECT_EQ(quits, 1);
    // Nothing along that path may create the missing file.
    EXPECT_FALSE(QFileInfo::exists(missing));
}

// Yes to question 14 offers a save dialog for a new bank, and Yes to question 15 opens the bank
// just made in place of the missing one.
TEST_F(StartupTest, StartWithAMissingFileCanMakeANewBankAndOpenIt)
{
    const QString missing = folders.data() + "/Database/weg.kwb";
    const QString made = folders.data() + "/Database/nieuw.kwb";
    writeIni("[Data]\nDB=" + missing.toUtf8() + "\n");
    ASSERT_TRUE(Main());
    expectMain(7, plat::Icon::Information, common::MessageFill::file(missing));
    expectQuestion(14, plat::Answer::Yes);
    dialogs.expectSaveFile().title("").choose(made); // no Dutch language setting: the titles are empty
    expectQuestion(15, plat::Answer::Yes);
    mainWindow()->runFirstActivation();
    EXPECT_EQ(zv::session().DatabasePath, made);
    EXPECT_TRUE(CurrentDatabase().isOpen());
}

// The test itself holds the single-instance lock named zv. Main() must therefore show Global
// message 1 and return false without making a main window, leaving the ini byte for byte as it
// was.
TEST_F(StartupTest, SecondCopyIsRefusedAndWritesNothing)
{
    writeIni("[Data]\nDB=/x.kwb\n");
    const QByteArray before = folders.readFile("config/zv.ini");
    plat::InstanceLock running(QStringLiteral("zv"));
    ASSERT_TRUE(running.tryAcquire());
    dialogs.expectMessage(common::messageText("Global", 1))
        .title("Zolvano")
        .icon(plat::Icon::None)
        .buttons(plat::Buttons::Ok);
    EXPECT_FALSE(Main());
    EXPECT_EQ(mainWindow(), nullptr);
    EXPECT_EQ(folders.readFile("config/zv.ini"), before);
}

// The bracketed part after the family name is dropped when the font is read. Sizes are in
// thousandths of a point, so 12000 gives 12 pt.
TEST_F(StartupTest, AFontNameStoredWithItsFoundryIsReadAsTheFamily)
{
    // Written by an earlier run that kept the toolkit's listing of the family.
    writeIni("[ScreenFont]\nName=Nimbus Sans [urw]\nSize=10000\n[PrintFont]\nName=Nimbus Roman [urw]\nSize=12000\n");
    common::program().SettingsFile = iniPath();
    readStartupSettings();
    EXPECT_EQ(common::program().ScreenFont.family(), "Nimbus Sans");
    EXPECT_EQ(common::program().PrintFont.family(), "Nimbus Roman");
    EXPECT_DOUBLE_EQ(common::program().PrintFont.pointSizeF(), 12.0);
}

TEST_F(StartupTest, SettingsAreReadAsStored)
{
    struct FontCase {
        QByteArray size;
        double points;
    };
    // Sizes are held within a range: empty, 0, 5000 and non-numeric text all give 6 pt, 9750 gives
    // 9.75, 72000 gives 72, and 1e400, beyond a double's range, gives 1638.
    for (const FontCase& c : {FontCase{"", 6}, FontCase{"0", 6}, FontCase{"5000", 6}, FontCase{"9750", 9.75},
                              FontCase{"72000", 72}, FontCase{"x", 6}, FontCase{"1e400", 1638}}) {
        // Only the exact text 1 turns a font flag on; true and 01 both leave it off.
        writeIni("[ScreenFont]\nName=DejaVu Sans\nSize=" + c.size +
                 "\nBold=1\nItalic=true\nUnderline=01\n"
                 "Strikethrough=1\n");
        common::program().SettingsFile = iniPath();
        readStartupSettings();
        EXPECT_DOUBLE_EQ(common::program().ScreenFont.pointSizeF(), c.points) << c.size.constData();
        EXPECT_EQ(common::program().ScreenFont.family(), "DejaVu Sans");
        EXPECT_TRUE(common::program().ScreenFont.bold());
        EXPECT_FALSE(common::program().ScreenFont.italic());
        EXPECT_FALSE(common::program().ScreenFont.underline());
        EXPECT_TRUE(common::program().ScreenFont.strikeOut());
    }

    struct FirstCase {
        QByteArray text;
        bool first;
    };
    // First is read as a number, so 1 and 1.0 mark a first run, while yes, 0 and empty do not.
    for (const FirstCase& c : {FirstCase{"1", true}, FirstCase{"1.0", true}, FirstCase{"yes", false},
                               FirstCase{"0", false}, FirstCase{"", false}}) {
        writeIni("[Position]\nFirst=" + c.text + "\n");
        readStartupSettings();
        EXPECT_EQ(zv::session().FirstRun, c.first) << c.text.constData();
    }

    // The browser command keeps only the program: a quoted path loses its quotes and what follows,
    // and an unquoted one is cut at the first space. NewQuestion, like the font flags, is on for 1
    // and off for true.
    writeIni("[Browser]\nName=\"C:\\Program Files\\B\\b.exe\" \"%1\"\n[Default]\nNewQuestion=1\n");
    readStartupSettings();
    EXPECT_EQ(common::program().BrowserCommand, "C:\\Program Files\\B\\b.exe");
    EXPECT_TRUE(zv::session().NewQuestionAfterSave);
    writeIni("[Browser]\nName=/usr/bin/firefox %1\n[Default]\nNewQuestion=true\n");
    readStartupSettings();
    EXPECT_EQ(common::program().BrowserCommand, "/usr/bin/firefox");
    EXPECT_FALSE(zv::session().NewQuestionAfterSave);
}

// useStored says whether the stored rectangle is used. A Left of 0, a Width of 99999 or -9000, or
// a non-numeric Left each drop the rectangle. A State of 7, -1 or one beyond an int becomes 0
// without affecting the rectangle.
TEST_F(StartupTest, PlacementValuesOutOfRangeGiveTheDefault)
{
    struct Case {
        QByteArray position;
        bool stored;
        int state;
    };
    const Case cases[] = {
        {"Left=1500\nTop=750\nWidth=9000\nHeight=6000\nState=2\n", true, 2},
        {"Left=0\nTop=750\nWidth=9000\nHeight=6000\nState=0\n", false, 0},
        {"Left=1500\nTop=750\nWidth=99999\nHeight=6000\nState=1\n", false, 1},
        {"Left=1500\nTop=750\nWidth=-9000\nHeight=6000\nState=7\n", false, 0},
        {"Left=abc\nTop=750\nWidth=9000\nHeight=6000\nState=-1\n", false, 0},
        {"Left=1500\nTop=750\nWidth=9000\nHeight=6000\nState=99999999999\n", true, 0},
    };
    for (const Case& c : cases) {
        writeIni("[Position]\n" + c.position);
        common::program().SettingsFile = iniPath();
        const common::Placement p = common::readPlacement();
        EXPECT_EQ(p.useStored, c.stored) << c.position.constData();
        EXPECT_EQ(p.state, c.state) << c.position.constData();
    }
}

TEST_F(StartupTest, ThePlacementIsTheWindowsFrameAndComesBackUnchangedAtTheNextStart)
{
    // The rectangle is the frame, title bar included: placing the client area there would put the title bar
    // above the screen, where the window cannot be taken.
    writeIni("[Position]\nLeft=1500\nTop=750\nWidth=9000\nHeight=6000\nState=0\n");
    ASSERT_TRUE(Main());
    FrmZV* window = mainWindow();
    // 1500, 750, 9000 and 6000 twips divided by 15 give a frame at (100, 50), 600 by 400 pixels.
    EXPECT_EQ(window->frameGeometry(), QRect(100, 50, 600, 400));
    ASSERT_NE(window->geometry(), window->frameGeometry()) << "the test needs a window with a frame";
    // Saving writes the frame back in the same twips, so the values come out unchanged.
    SaveSettingsAndQuit();
    EXPECT_EQ(ini("Position", "Left"), "1500");
    EXPECT_EQ(ini("Position", "Top"), "750");
    EXPECT_EQ(ini("Position", "Width"), "9000");
    EXPECT_EQ(ini("Position", "Height"), "6000");

    restart();
    // Left=0 is out of range, so the default placement is used: a frame 5 pixels in from the
    // primary screen's left, top and right edges and 38 pixels shorter than the screen. Its corner
    // is saved as 5 × 15 = 75 twips.
    writeIni("[Position]\nLeft=0\nTop=750\nWidth=9000\nHeight=6000\n");
    ASSERT_TRUE(Main());
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_EQ(mainWindow()->frameGeometry(), QRect(5, 5, screen.width() - 10, screen.height() - 38));
    SaveSettingsAndQuit();
    EXPECT_EQ(ini("Position", "Left"), "75");
    EXPECT_EQ(ini("Position", "Top"), "75");
}

// The emblem must show on the application icon, which a plain QMessageBox takes up as well, on the
// main window, and on a child form's subwindow frame.
TEST_F(StartupTest, EveryWindowCarriesTheProgramsEmblemAndNoToolkitLogo)
{
    ASSERT_TRUE(Main());
    const QString emblem = plat::programFile(common::program().emblemPicture);
    EXPECT_TRUE(plat::test::iconShowsPicture(QApplication::windowIcon(), emblem));
    EXPECT_TRUE(plat::test::iconShowsPicture(mainWindow()->windowIcon(), emblem));
    QMessageBox box;
    EXPECT_TRUE(plat::test::iconShowsPicture(box.windowIcon(), emblem));
    // Any form registered under frmOpties will do; showWindow places it in a subwindow whose frame
    // is checked.
    plat::registerWindow("frmOpties", [] { return new TestForm("frmOpties"); });
    plat::Form* child = plat::showWindow("frmOpties");
    ASSERT_NE(child, nullptr);
    EXPECT_TRUE(plat::test::frameShowsPicture(child->subWindow(), emblem));
}

// The exit routine writes every section and key in a fixed order. The test reads that order back
// from the file's lines, cutting each key at its first =.
TEST_F(StartupTest, ExitWritesEverySettingInItsOrder)
{
    writeIni("[Language]\nlanguage=dutch\n");
    ASSERT_TRUE(Main());
    FrmZV* window = mainWindow();
    // Where the user dragged the frame, and the size the user gave the window.
    window->move(100, 50);
    window->resize(600, 400);
    const QRect frame = window->frameGeometry();
    ASSERT_EQ(frame.topLeft(), QPoint(100, 50));
    // A frame taller than 400 proves there is a title bar; the saved Height must be the frame's,
    // not the client's 400.
    ASSERT_GT(frame.height(), 400) << "the test needs a window with a frame";
    common::program().BrowserCommand = "firefox";
    SaveSettingsAndQuit();
    EXPECT_EQ(quits, 1);
    const QString text = QString::fromUtf8(folders.readFile("config/zv.ini"));
    QStringList keys;
    for (const QString& line : text.split('\n', Qt::SkipEmptyParts))
        keys << line.section('=', 0, 0).trimmed();
    const QStringList expected{"[Language]",   "language", "[Default]",  "NewQuestion", "Background", "Profile",
                               "[Data]",       "DB",       "[Position]", "First",       "State",      "Left",
                               "Top",          "Width",    "Height",     "[Browser]",   "Name",       "[ScreenFont]",
                               "Name",         "Size",     "Bold",       "Italic",      "Underline",  "Strikethrough",
                               "[PrintFont]",  "Name",     "Size",       "Bold",        "Italic",     "Underline",
                               "Strikethrough"};
    EXPECT_EQ(keys, expected) << text.toStdString();
    // Left and Top come from the frame's corner: 100 × 15 = 1500 and 50 × 15 = 750.
    EXPECT_EQ(ini("Position", "Left"), "1500");
    EXPECT_EQ(ini("Position", "Top"), "750");
    EXPECT_EQ(ini("Position", "Width"), QString::number(frame.width() * 15));
    EXPECT_EQ(ini("Position", "Height"), QString::number(frame.height() * 15));
    EXPECT_EQ(ini("Position", "State"), "0");
    // With no Position, Data or ScreenFont in the ini, the defaults read at start go back out:
    // First 1, an empty DB, the xxStandaard profile, and the empty font size read as 6 pt, saved
    // as 6000. The browser is the one set in code.
    EXPECT_EQ(ini("Position", "First"), "1");
    EXPECT_EQ(ini("Data", "DB"), "");
    EXPECT_EQ(ini("Default", "Profile"), "xxStandaard");
    EXPECT_EQ(ini("Browser", "Name"), "firefox");
    EXPECT_EQ(ini("ScreenFont", "Size"), "6000");
}

// A maximized window saves State 2 but keeps the stored normal rectangle rather than the maximized
// frame. Background, NewQuestion and the font values come back as read, and files in the user's
// temporary folder are removed.
TEST_F(StartupTest, ExitKeepsStateBackgroundAndFontsAndEmptiesTheTemporaryFolder)
{
    writeIni("[Default]\nBackground=-2147483636\nNewQuestion=1\n[ScreenFont]\nSize=9750\nBold=1\n"
             "[Position]\nLeft=1500\nTop=750\nWidth=9000\nHeight=6000\n");
    ASSERT_TRUE(Main());
    FrmZV* window = mainWindow();
    window->setWindowState(Qt::WindowMaximized);
    const QString temp = plat::userTempFolder(common::program().ProgramName);
    QFile page(temp + "/ZV1.html");
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.close();
    SaveSettingsAndQuit();
    EXPECT_EQ(ini("Default", "Background"), "-2147483636");
    EXPECT_EQ(ini("Default", "NewQuestion"), "1");
    EXPECT_EQ(ini("ScreenFont", "Size"), "9750");
    EXPECT_EQ(ini("ScreenFont", "Bold"), "1");
    EXPECT_EQ(ini("Position", "State"), "2");
    EXPECT_EQ(ini("Position", "Left"), "1500");
    EXPECT_EQ(ini("Position", "Width"), "9000");
    EXPECT_EQ(ini("Position", "Height"), "6000");
    EXPECT_FALSE(QFileInfo::exists(page.fileName()));

    restart();
    ASSERT_TRUE(Main());
    // A minimized window is saved as State 0, not as a state of its own.
    mainWindow()->setWindowState(Qt::WindowMinimized);
    SaveSettingsAndQuit();
    EXPECT_EQ(ini("Position", "State"), "0");
}

// After Main(), the shared code reads its bank path and logo flag from ZV's session. A failed
// browser start opens the options window, with the browser chosen in its file dialog left pending.
TEST_F(StartupTest, StartBindsTheSharedCodeToZvsSessionAndOptionsWindow)
{
    writeIni("[Language]\nlanguage=dutch\n[Position]\nFirst=0\n[Data]\nDB=/nergens/bank.kwb\n");
    common::registerSharedWindows();
    ASSERT_TRUE(Main());
    // The information window shows ZV's bank and keeps ZV's logo flag.
    EXPECT_EQ(common::program().currentDatabasePath(), "/nergens/bank.kwb");
    common::program().showingLogo(true);
    EXPECT_TRUE(session().LogoShowing);
    // A page's browser that cannot be started leads to the options window's browser choice.
    dialogs.expectOpenFile().title("Kies een internet browserprogramma").choose("/usr/bin/mijnbrowser");
    // The fallback asks for a browser with the scripted open dialog and reports true after that
    // choice.
    EXPECT_TRUE(common::html::runBrowserFallback());
    auto* options = qobject_cast<common::FrmOpties*>(plat::findWindow("frmOpties"));
    ASSERT_NE(options, nullptr);
    EXPECT_TRUE(options->isVisible());
    EXPECT_EQ(options->pendingBrowser(), "/usr/bin/mijnbrowser");
}

} // namespace
} // namespace zv::test
