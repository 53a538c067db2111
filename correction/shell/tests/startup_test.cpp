// MR's start: mr.ini on a fresh machine, the database choice of the first activation, placement, the exit routine
// and MR's own access letters.
#include "common/frm_info.h"
#include "common/html_page.h"
#include "common/main_window_placement.h"
#include "correction/shell/shell_helpers.h"
#include "mr_fixture.h"
#include "platform/core/folders.h"
#include "platform/core/instance.h"
#include "platform/testsupport/window_icons.h"
#include "platform/widgets/controls.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

namespace mr::test {
namespace {

class MrStartupTest : public MrTest {};

TEST_F(MrStartupTest, AFreshMachineGetsMrIniAndItsFirstDatabase)
{
    // The test relies on starting without mr.ini, so that Main has to write a new one.
    ASSERT_FALSE(QFileInfo::exists(iniPath()));
    ASSERT_TRUE(Main());
    EXPECT_EQ(ini("Browser", "Name"), "xdg-open");
    // The stored Background is 16777215, the decimal form of the 0xFFFFFF that the window's colour
    // is compared with.
    EXPECT_EQ(ini("Default", "Background"), "16777215");
    EXPECT_EQ(common::program().BrowserCommand, "xdg-open");
    EXPECT_EQ(mainWindow()->windowTitle(), "Merabel");
    EXPECT_EQ(mainWindow()->backColor(), 0xFFFFFFu);
    EXPECT_EQ(common::program().ProgramName, "Merabel");
    EXPECT_EQ(common::program().ProgramVersion, "1.2");

    // No database yet: the choice comes at once, without a message about an empty path.
    const QString made = dataFolder() + "/klas 3.kwb";
    // These expectations are set up before runFirstActivation and describe the dialogs the
    // activation is expected to show.
    dialogs.expectOpenFile()
        .title("Selecteer Merabel databank")
        .filter("MR Gegevensbestanden|*.kwb|Alle bestanden|*.*")
        .initialFolder(dataFolder())
        .fileName("")
        .defaultExt("kwb")
        .cancel();
    // Cancelling the open dialog leads to the question about an empty database. Yes then leads to
    // the save dialog for its name.
    expectQuestion("Wilt u een lege databank aanmaken?", plat::Answer::Yes);
    dialogs.expectSaveFile().title("Geef naam voor lege databank").initialFolder(dataFolder()).choose(made);
    expectMessage("De volgende databank is vanaf nu in gebruik:" + kLB + kLB + made, plat::Icon::Information);
    mainWindow()->runFirstActivation();
    EXPECT_FALSE(mainWindow()->FirstActivation());
    EXPECT_EQ(session().DatabasePath, made);
    EXPECT_TRUE(CurrentDatabase().isOpen());
    EXPECT_EQ(ini("Data", "DB"), made);
    EXPECT_TRUE(session().LogoShowing) << "the logo follows the choice";
    EXPECT_TRUE(plat::IsFormLoaded("frmInfo"));

    mainWindow()->close();
    // Closing the main window quits once and closes the database. It keeps the chosen path in
    // mr.ini and stores State 0 for a window that was normal.
    EXPECT_EQ(quits, 1);
    EXPECT_FALSE(CurrentDatabase().isOpen());
    EXPECT_EQ(ini("Data", "DB"), made);
    EXPECT_EQ(ini("Position", "State"), "0");
}

TEST_F(MrStartupTest, ASecondCopySaysSoAndWritesNothing)
{
    // Holding the instance lock under the same name makes Main find a copy already running.
    plat::InstanceLock other(QStringLiteral("mr"));
    ASSERT_TRUE(other.tryAcquire());
    dialogs.expectMessage("Merabel is al actief op deze computer.")
        .title("Merabel")
        .icon(plat::Icon::None)
        .buttons(plat::Buttons::Ok);
    EXPECT_FALSE(Main());
    EXPECT_EQ(mainWindow(), nullptr);
    EXPECT_FALSE(QFileInfo::exists(iniPath()));
}

TEST_F(MrStartupTest, AUsableConfiguredDatabaseOpensWithoutAWord)
{
    const QString database = newDatabase();
    startWith(database);
    EXPECT_TRUE(dialogs.all().isEmpty());
    EXPECT_TRUE(session().LogoShowing);
    // The logo goes after its time, and with it the flag.
    auto* info = plat::form<common::FrmInfo>("frmInfo");
    info->tmrLogo_Timer();
    EXPECT_FALSE(session().LogoShowing);
}

TEST_F(MrStartupTest, AMissingDatabaseLeadsToTheChoiceAndQuittingWritesTheSettings)
{
    const QString missing = dataFolder() + "/weg.kwb";
    // mr.ini points at a database file that is never created.
    writeIni("[Data]\nDB=" + missing.toUtf8() + "\n");
    ASSERT_TRUE(Main());
    expectMessage("De databank " + missing + " is niet aanwezig.", plat::Icon::Information);
    dialogs.expectOpenFile().fileName("weg.kwb").cancel();
    expectQuestion("Wilt u een lege databank aanmaken?", plat::Answer::No);
    // Answering No to stopping brings the choice round again, so the open dialog and the question
    // come a second time.
    expectQuestion("Wilt u stoppen?", plat::Answer::No);
    dialogs.expectOpenFile().cancel();
    expectQuestion("Wilt u een lege databank aanmaken?", plat::Answer::No);
    expectQuestion("Wilt u stoppen?", plat::Answer::Yes);
    mainWindow()->runFirstActivation();
    EXPECT_EQ(quits, 1);
    EXPECT_FALSE(session().LogoShowing);
    EXPECT_EQ(ini("Data", "DB"), missing);
    // An existing mr.ini does not receive the browser default that a fresh machine gets.
    EXPECT_EQ(ini("Browser", "Name"), "");
    EXPECT_FALSE(ini("Position", "Width").isEmpty());
}

TEST_F(MrStartupTest, AQuestionBankIsRefusedAsCorrectionDatabaseAndAnotherOneIsChosen)
{
    // The copied template stands in the data folder as a .kwb file. Its hash is taken so the
    // refusal can be shown to leave it unchanged.
    const QString bank =
        plat::test::freshCopy(plat::test::templateFile(QStringLiteral("zv.dll")), folders.data(), "bank.kwb");
    const QByteArray before = plat::test::fileHash(bank);
    const QString good = newDatabase();
    writeIni("[Data]\nDB=" + bank.toUtf8() + "\n");
    ASSERT_TRUE(Main());
    expectMessage("Het geselecteerde bestand is geen" + kLB + "geldige Merabel databank.", plat::Icon::Exclamation);
    dialogs.expectOpenFile().choose(good);
    expectMessage("De volgende databank is vanaf nu in gebruik:" + kLB + kLB + good, plat::Icon::Information);
    mainWindow()->runFirstActivation();
    EXPECT_EQ(session().DatabasePath, good);
    EXPECT_EQ(ini("Data", "DB"), good);
    EXPECT_EQ(plat::test::fileHash(bank), before) << "the bank was left as it was";
}

TEST_F(MrStartupTest, AFailingChoiceDialogIsToldAndGoesOnAsACancel)
{
    ASSERT_TRUE(Main());
    // The failing dialog's error is reported as error 52, with its description, before going on as
    // a cancel would.
    dialogs.expectOpenFile().fail(plat::err::BadFileNameOrNumber);
    expectMessage("Onverwachte fout 52: " + plat::err::description(52), plat::Icon::Critical);
    expectQuestion("Wilt u een lege databank aanmaken?", plat::Answer::No);
    expectQuestion("Wilt u stoppen?", plat::Answer::Yes);
    mainWindow()->runFirstActivation();
    EXPECT_EQ(quits, 1);
}

TEST_F(MrStartupTest, TheBrowserIsReadWithoutPlaceholderAndQuotes)
{
    // A quoted program followed by a quoted "%1" must reduce to the bare program path.
    writeIni("[Browser]\nName=\"/usr/bin/firefox\" \"%1\"\n");
    setProgramValues();
    readStartupSettings();
    EXPECT_EQ(common::program().BrowserCommand, "/usr/bin/firefox");
    // Surrounding spaces and the unquoted placeholder are dropped too.
    writeIni("[Browser]\nName=  x %1 \n");
    readStartupSettings();
    EXPECT_EQ(common::program().BrowserCommand, "x");
}

TEST_F(MrStartupTest, AFirstStartWhereMrIniCannotBeWrittenKeepsTheInstallerDefaults)
{
    // The settings folder cannot be made: a file stands where it belongs.
    ASSERT_TRUE(QDir(folders.config()).removeRecursively());
    // A file named config is put where the settings folder belongs.
    folders.writeFile("config", "");
    ASSERT_TRUE(Main());
    EXPECT_FALSE(QFileInfo::exists(iniPath()));
    EXPECT_EQ(mainWindow()->backColor(), 0xFFFFFFu);
    EXPECT_EQ(common::program().BrowserCommand, "xdg-open");
}

TEST_F(MrStartupTest, WithoutAStoredBackgroundTheMainWindowIsBlack)
{
    // An mr.ini without a Background key gives colour 0.
    writeIni("[Data]\nDB=\n");
    ASSERT_TRUE(Main());
    EXPECT_EQ(mainWindow()->backColor(), 0u);
}

TEST_F(MrStartupTest, PlacementUsesFourNonZeroSixteenBitValuesOrTheDefault)
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // The default rectangle in twips is 75 from the left and top, 150 narrower and 570 shorter
    // than the screen.
    const QRect fallback = plat::twipsToPixels(
        QRect(75, 75, plat::pixelsToTwips(screen.width()) - 150, plat::pixelsToTwips(screen.height()) - 570));
    struct Case {
        const char* name;
        QByteArray position;
        bool stored;
    };
    const Case cases[] = {
        {"no keys", "", false},
        {"one value 0", "Left=0\nTop=1500\nWidth=9000\nHeight=6000\n", false},
        {"all four", "Left=1500\nTop=1500\nWidth=9000\nHeight=6000\n", true},
        {"a width beyond 16 bits", "Left=1500\nTop=1500\nWidth=40000\nHeight=6000\n", false},
        {"not a number", "Left=x\nTop=1500\nWidth=9000\nHeight=6000\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setProgramValues();
        writeIni("[Position]\n" + c.position);
        const common::Placement placement = common::readPlacement();
        EXPECT_EQ(placement.useStored, c.stored);
        // The rectangle is the window's frame, title bar included.
        QWidget window;
        common::applyPlacement(&window, placement);
        window.show();
        // At 15 twips per pixel, the stored 1500, 1500, 9000 and 6000 become 100, 100, 600 and 400
        // pixels.
        EXPECT_EQ(window.frameGeometry(), c.stored ? QRect(100, 100, 600, 400) : fallback);
        EXPECT_NE(window.geometry(), window.frameGeometry()) << "the test needs a window with a frame";
    }
}

TEST_F(MrStartupTest, EveryWindowCarriesTheProgramsEmblemAndNoToolkitLogo)
{
    writeIni("[Data]\nDB=\n");
    ASSERT_TRUE(Main());
    const QString emblem = plat::programFile(common::program().emblemPicture);
    EXPECT_TRUE(plat::test::iconShowsPicture(QApplication::windowIcon(), emblem));
    EXPECT_TRUE(plat::test::iconShowsPicture(mainWindow()->windowIcon(), emblem));
    // Child windows show the emblem on their sub-window frame.
    plat::Form* child = plat::showWindow("frmOpties");
    ASSERT_NE(child, nullptr);
    EXPECT_TRUE(plat::test::frameShowsPicture(child->subWindow(), emblem));
}

TEST_F(MrStartupTest, ExitWritesTheNormalBoundsAsTheyAreAndTheState)
{
    writeIni("[Data]\nDB=\n");
    ASSERT_TRUE(Main());
    FrmMR* window = mainWindow();
    window->setWindowState(Qt::WindowNoState);
    window->move(100, 100);
    window->resize(2400, 1500); // more than 16 bits of twips wide
    const QRect frame = window->frameGeometry();
    ASSERT_EQ(frame.topLeft(), QPoint(100, 100));
    // A frame wider than 2400 pixels is more than 36000 twips, which is above the 32767 a 16-bit
    // value holds.
    ASSERT_GT(frame.width(), 2400) << "the test needs a window with a frame";
    // The window is maximized after its normal bounds are set, so exit must store those normal
    // bounds together with State 2.
    window->setWindowState(Qt::WindowMaximized);
    SaveSettingsAndQuit();
    EXPECT_EQ(ini("Position", "State"), "2");
    // 100 pixels times 15 twips per pixel gives 1500.
    EXPECT_EQ(ini("Position", "Left"), "1500");
    EXPECT_EQ(ini("Position", "Width"), QString::number(frame.width() * 15));
    EXPECT_EQ(ini("Position", "Height"), QString::number(frame.height() * 15));
    // No Background was stored, so the black of 0 is what gets written back.
    EXPECT_EQ(ini("Default", "Background"), "0");
    EXPECT_EQ(ini("Data", "DB"), "");
    // Read back, the width that does not fit counts as missing: the default placement.
    restart();
    EXPECT_FALSE(common::readPlacement().useStored);
    EXPECT_EQ(common::readPlacement().state, 2);
}

TEST_F(MrStartupTest, AMinimizedWindowIsStoredAsNormal)
{
    writeIni("[Data]\nDB=\n");
    ASSERT_TRUE(Main());
    // A minimized window is saved with State 0, the same as a normal one.
    mainWindow()->setWindowState(Qt::WindowMinimized);
    SaveSettingsAndQuit();
    EXPECT_EQ(ini("Position", "State"), "0");
}

TEST_F(MrStartupTest, ExitEmptiesTheTemporaryFolderAndKeepsIt)
{
    writeIni("[Data]\nDB=\n");
    ASSERT_TRUE(Main());
    const QString temp = common::html::tempFolder("Merabel");
    ASSERT_EQ(temp, QDir(folders.temp()).filePath("Merabel"));
    // Two files are put in the temporary folder; exit must remove them and leave the folder itself
    // in place.
    folders.writeFile("tmp/Merabel/MR1A.html", "x");
    folders.writeFile("tmp/Merabel/MR2B.html", "y");
    SaveSettingsAndQuit();
    EXPECT_TRUE(QDir(temp).isEmpty());
    EXPECT_TRUE(QFileInfo(temp).isDir());
}

TEST_F(MrStartupTest, EndingFromTheMenuClosesTheChildWindowsFirst)
{
    startWith(newDatabase());
    // frmBeheer starts out refusing to close; setting refuse to false afterwards lets the second
    // Einde finish.
    plat::registerWindow("frmBeheer", [] { return new TestForm("frmBeheer", true); });
    plat::showWindow("frmBeheer");
    click("menuEinde");
    EXPECT_EQ(quits, 0) << "a window that refuses to close keeps the program running";
    static_cast<TestForm*>(plat::findWindow("frmBeheer"))->refuse = false;
    click("menuEinde");
    EXPECT_EQ(quits, 1);
}

// MR's access letters keep the caption of a control that gets none exactly as it was.
TEST(MrAccessKeys, AControlWithoutAFreeLetterKeepsItsCaptionAndAnUnusedTagChangesNothing)
{
    QWidget window;
    auto* a = plat::addControl<QPushButton>(&window, "a", {}, "A&b", "hot");
    auto* b = plat::addControl<QPushButton>(&window, "b", {}, "ab", "hot");
    auto* c = plat::addControl<QPushButton>(&window, "c", {}, "b&a", "hot");
    auto* other = plat::addControl<QLabel>(&window, "d", {}, "Zee", "menu");
    // No control carries the tag menuGroep, so this call leaves every caption as it was.
    mr::AssignAccessKeys(&window, "menuGroep");
    EXPECT_EQ(a->text(), "A&b");
    EXPECT_EQ(other->text(), "Zee");
    mr::AssignAccessKeys(&window, "hot");
    // The search gives the first its "b" and drops the other two, which keep their captions exactly (the shared
    // routine would take the "&" of the third away).
    EXPECT_EQ(a->text(), "A&b");
    EXPECT_EQ(b->text(), "ab");
    EXPECT_EQ(c->text(), "b&a");
    EXPECT_EQ(other->text(), "Zee");
    EXPECT_EQ(mr::Translate("Selecteer Merabel databank"), "Selecteer Merabel databank");
}

} // namespace
} // namespace mr::test
