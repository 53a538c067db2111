// The converter's window driven through its real controls: the drive, folder and file lists, the "&Update" and
// "&Sluiten" buttons, and the message boxes through the scripted dialog service.
#include "common/program_context.h"
#include "converter/converter_globals.h"
#include "converter/file_lists.h"
#include "converter/frm_converteer_db.h"
#include "converter/startup.h"
#include "converter/tests/earlier_bank.h"
#include "platform/core/events.h"
#include "platform/core/folders.h"
#include "platform/core/ini.h"
#include "platform/core/instance.h"
#include "platform/core/program_state.h"
#include "platform/testsupport/scripted_dialogs.h"
#include "platform/testsupport/window_frames.h"
#include "platform/testsupport/window_icons.h"
#include "platform/widgets/windows.h"

#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace dbconv;
using namespace dbconv::test;
using plat::test::fileHash;

namespace {

// The title every message box of the converter is expected to carry; it is not the window title
// that the start-up test checks.
const QString kTitle = QStringLiteral("ZV Database Update Tool");

// The scripted dialogs, with a look at the window at the moment a message box shows.
class WatchedDialogs : public plat::test::ScopedScriptedDialogs {
public:
    // Called with no arguments just before each message box is answered, so a test can look at the
    // window while the box is up; when left empty nothing extra happens.
    std::function<void()> whenShown;
    // Runs the hook first and only then hands the request to the scripted answers, so the hook
    // sees the window exactly as it stood when the box appeared.
    plat::Answer showMessage(const plat::MessageRequest& request) override
    {
        if (whenShown)
            whenShown();
        return ScriptedDialogs::showMessage(request);
    }
};

// Base of the converter window tests: each test gets the Toetsen folder under the test data folder
// and a registered window that Main can create by name.
class FrmConverteerDBTest : public plat::test::FoldersTest {
protected:
    void SetUp() override
    {
        // Registering before each test lets Main find and create the window; endProgram repeats
        // this because resetForTests clears it.
        plat::registerForm<FrmConverteerDB>();
        QDir().mkpath(folder());
    }

    // Ends the program as a test that starts it again needs: window, lock and values gone, window registered.
    static void endProgram()
    {
        // Clears the running program so that start() can call Main again within one test, as the
        // loop over start values and the Escape/Sluiten test do.
        plat::resetForTests();
        plat::registerForm<FrmConverteerDB>();
    }

    // Every bank of these tests lives here; the path has no trailing separator, which matters
    // because dirDB->path() is compared with it directly.
    QString folder() const { return folders.data() + QStringLiteral("/Toetsen"); }
    QString inFolder(const QString& name) const { return folder() + u'/' + name; }

    void pointComposerAt(const QString& bank)
    {
        // Writes the DB value in the Data section of zv.ini, which Main uses to pick the starting
        // folder. A failed ASSERT here only leaves this helper, not the calling test.
        ASSERT_TRUE(plat::writeProfileString(folders.config() + "/zv.ini", "Data", "DB", bank));
    }

    // Starts the program as its main does and returns its window.
    FrmConverteerDB* start()
    {
        // EXPECT rather than ASSERT, so a failed start shows up as a null window that the caller's
        // ASSERT_NE then stops on.
        EXPECT_TRUE(Main());
        auto* w = qobject_cast<FrmConverteerDB*>(plat::findWindow(FrmConverteerDB::Name));
        EXPECT_NE(w, nullptr);
        // Lets pending events run so the window is settled before the test reads its controls.
        plat::pumpEvents();
        return w;
    }

    // The entry texts as shown, untrimmed; the folder-list checks trim them themselves.
    static QStringList texts(QListWidget* list)
    {
        QStringList out;
        for (int i = 0; i < list->count(); ++i)
            out << list->item(i)->text();
        return out;
    }

    // Matches on trimmed text so indented folder entries are found by their bare name. The first
    // match wins. A missing entry records a non-fatal failure and yields null, which the callers
    // then skip.
    static QListWidgetItem* itemOf(QListWidget* list, const QString& text)
    {
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->text().trimmed() == text)
                return list->item(i);
        ADD_FAILURE() << "no entry " << text.toStdString();
        return nullptr;
    }

    static void click(QListWidget* list, const QString& text)
    {
        // Clicks the centre of the entry's rectangle in the viewport, the way a user would, so the
        // list's own click handling runs.
        if (QListWidgetItem* item = itemOf(list, text))
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
    }

    static void doubleClick(QListWidget* list, const QString& text)
    {
        if (QListWidgetItem* item = itemOf(list, text)) {
            const QPoint at = list->visualItemRect(item).center();
            // A single click comes first, as with a real double click, so the entry is already
            // current when the double-click handling runs.
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
        }
    }

    // Non-fatal checks: when the copy fails the path is "" and later checks fail instead of the
    // test stopping here.
    QString earlierBank(const QString& name = QStringLiteral("bank.kwb"))
    {
        const QString path = newEarlierBank(folder(), name);
        EXPECT_FALSE(path.isEmpty());
        EXPECT_EQ(fillSampleBank(path), 0);
        return path;
    }
};

// ---- Start-up -------------------------------------------------------------------------------------------------

TEST_F(FrmConverteerDBTest, StartsInTheFolderOfComposersBankWithUpdateDisabled)
{
    // Two banks, one with an upper-case extension, beside a text file, a hidden .kwb and a
    // subfolder. Only the two visible banks are expected in the file list, in this order.
    earlierBank();
    earlierBank("Oud.KWB");
    folders.writeFile("data/Toetsen/notities.txt", "x");
    folders.writeFile("data/Toetsen/.verborgen.kwb", "x");
    QDir().mkpath(inFolder("Archief"));
    pointComposerAt(inFolder("bank.kwb"));

    FrmConverteerDB* w = start();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "\"Qo\" Zolvano - Database Update Tool 2.3");
    EXPECT_EQ(plat::test::frameOf(w), "title close fixed");
    EXPECT_EQ(w->dirDB->path(), folder());
    EXPECT_EQ(w->drvDB->drive(), w->drvDB->driveOf(folder()));
    EXPECT_EQ(texts(w->flsDB), QStringList({"bank.kwb", "Oud.KWB"}));
    // No file is current at start, which is why Update starts disabled.
    EXPECT_EQ(w->flsDB->currentRow(), -1);
    // The way down to the folder, then its subfolders.
    const QStringList folderEntries = texts(w->dirDB);
    // At least three entries are needed: the root, Toetsen as the last step down, and the one
    // subfolder Archief.
    ASSERT_GE(folderEntries.size(), 3);
    EXPECT_EQ(folderEntries.first(), "/");
    EXPECT_EQ(folderEntries.at(folderEntries.size() - 2).trimmed(), "Toetsen");
    EXPECT_EQ(folderEntries.last().trimmed(), "Archief");
    EXPECT_FALSE(w->btConverteer->isEnabled());
    EXPECT_TRUE(w->btSluiten->isEnabled());
    EXPECT_TRUE(w->imgLogo->isVisible());
    EXPECT_FALSE(w->frameProgress->isVisible());
    EXPECT_FALSE(w->imgLogo->pixmap().isNull());
}

TEST_F(FrmConverteerDBTest, AStartValueWithoutAUsableFolderLeavesTheListsInTheCurrentFolder)
{
    // Four start values: empty, a bare file name, a path written with drive letter and
    // backslashes, and a folder that does not exist. Each must leave both lists in the current
    // folder.
    for (const QString& value : {QString(), QStringLiteral("bank.kwb"), QStringLiteral("C:\\Toetsen\\bank.kwb"),
                                 folders.data() + "/bestaat/niet/bank.kwb"}) {
        SCOPED_TRACE(value.toStdString());
        pointComposerAt(value);
        FrmConverteerDB* w = start();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->dirDB->path(), QDir::currentPath());
        EXPECT_EQ(w->flsDB->path(), QDir::currentPath());
        EXPECT_FALSE(w->btConverteer->isEnabled());
        // Ends this start so the next value gets a fresh Main.
        endProgram();
    }
}

TEST_F(FrmConverteerDBTest, TheWindowAndItsDialogsCarryTheEmblem)
{
    FrmConverteerDB* window = start();
    ASSERT_NE(window, nullptr);
    // Both the window's own icon and the application icon, which the dialogs use, must show the
    // emblem picture from the program folder.
    const QString emblem = plat::programFile(common::program().emblemPicture);
    EXPECT_TRUE(plat::test::iconShowsPicture(window->windowIcon(), emblem));
    EXPECT_TRUE(plat::test::iconShowsPicture(QApplication::windowIcon(), emblem));
}

TEST_F(FrmConverteerDBTest, ASecondCopyEndsSilentlyWithoutAWindow)
{
    plat::test::ScopedScriptedDialogs dialogs; // fails the test on any message box
    // Holding the zv_dbconv lock makes this process look like a running converter; Main must then
    // return false without a window or any message box.
    plat::InstanceLock running(QStringLiteral("zv_dbconv"));
    ASSERT_TRUE(running.tryAcquire());
    EXPECT_FALSE(Main());
    EXPECT_FALSE(plat::IsFormLoaded(FrmConverteerDB::Name));
}

// ---- The lists and the buttons ---------------------------------------------------------------------------------

TEST_F(FrmConverteerDBTest, ChoosingAFileEnablesUpdateAndMovingToAnotherFolderDisablesIt)
{
    earlierBank();
    QDir().mkpath(inFolder("Archief"));
    folders.writeFile("data/Toetsen/Archief/oud.kwb", "x");
    pointComposerAt(inFolder("bank.kwb"));
    FrmConverteerDB* w = start();
    ASSERT_NE(w, nullptr);

    // Making a file current enables Update; moving to another folder refills the file list with
    // nothing current and disables it again.
    click(w->flsDB, "bank.kwb");
    EXPECT_EQ(w->flsDB->fileName(), "bank.kwb");
    EXPECT_TRUE(w->btConverteer->isEnabled());

    doubleClick(w->dirDB, "Archief");
    EXPECT_EQ(w->dirDB->path(), inFolder("Archief"));
    EXPECT_EQ(texts(w->flsDB), QStringList{"oud.kwb"});
    EXPECT_FALSE(w->btConverteer->isEnabled());

    click(w->flsDB, "oud.kwb");
    EXPECT_TRUE(w->btConverteer->isEnabled());
    // Back up by double-clicking Toetsen in the path entries; the earlier choice in that folder is
    // not brought back.
    doubleClick(w->dirDB, "Toetsen");
    EXPECT_EQ(w->dirDB->path(), folder());
    EXPECT_EQ(texts(w->flsDB), QStringList{"bank.kwb"});
    EXPECT_FALSE(w->btConverteer->isEnabled());
}

TEST_F(FrmConverteerDBTest, ADriveThatCannotBeReadPutsTheDriveListBackOnTheFoldersDrive)
{
    pointComposerAt(inFolder("bank.kwb"));
    FrmConverteerDB* w = start();
    ASSERT_NE(w, nullptr);
    const QString drive = w->drvDB->drive();
    // An entry whose path does not exist; choosing it must put the drive list back on the folder's
    // drive and keep the folder.
    w->drvDB->addItem("/media/leeg", "/media/leeg/niet/hier");
    w->drvDB->setCurrentIndex(w->drvDB->count() - 1);
    EXPECT_EQ(w->drvDB->drive(), drive);
    EXPECT_EQ(w->dirDB->path(), folder());
}

TEST_F(FrmConverteerDBTest, ADriveTakesUpTheFolderLastVisitedOnIt)
{
    QDir().mkpath(folders.root() + "/stick/Werk");
    pointComposerAt(inFolder("bank.kwb"));
    FrmConverteerDB* w = start();
    ASSERT_NE(w, nullptr);
    // Index of the drive holding Toetsen, for switching back to it later.
    const int start = w->drvDB->currentIndex();
    w->drvDB->addItem("stick", folders.root() + "/stick");
    w->drvDB->setCurrentIndex(w->drvDB->count() - 1);
    EXPECT_EQ(w->dirDB->path(), folders.root() + "/stick"); // never visited: its root
    doubleClick(w->dirDB, "Werk");
    EXPECT_EQ(w->dirDB->path(), folders.root() + "/stick/Werk");

    // Each drive keeps the folder last visited on it: back to Toetsen on the first drive, then
    // Werk again on the stick.
    w->drvDB->setCurrentIndex(start);
    EXPECT_EQ(w->dirDB->path(), folder());
    w->drvDB->setCurrentIndex(w->drvDB->count() - 1);
    EXPECT_EQ(w->dirDB->path(), folders.root() + "/stick/Werk");
}

TEST_F(FrmConverteerDBTest, EscapeAndSluitenCloseTheWindow)
{
    FrmConverteerDB* w = start();
    ASSERT_NE(w, nullptr);
    // Escape closes the window just as Sluiten does; endProgram is needed before the second start.
    QTest::keyClick(w, Qt::Key_Escape);
    EXPECT_FALSE(plat::IsFormLoaded(FrmConverteerDB::Name));

    endProgram();
    w = start();
    ASSERT_NE(w, nullptr);
    QTest::mouseClick(w->btSluiten, Qt::LeftButton);
    EXPECT_FALSE(plat::IsFormLoaded(FrmConverteerDB::Name));
}

TEST_F(FrmConverteerDBTest, SkipTrailDropsOneTrailingSeparator)
{
    FrmConverteerDB* w = start();
    ASSERT_NE(w, nullptr);
    // Only one trailing separator goes, even for the root, so "/" becomes "" and "/home/jan//"
    // keeps one slash.
    EXPECT_EQ(w->SkipTrail("/"), "");
    EXPECT_EQ(w->SkipTrail("/home/jan/"), "/home/jan");
    EXPECT_EQ(w->SkipTrail("/home/jan"), "/home/jan");
    EXPECT_EQ(w->SkipTrail("/home/jan//"), "/home/jan/");
    EXPECT_EQ(w->SkipTrail(""), "");
}

TEST_F(FrmConverteerDBTest, TheProgressBarGrowsWithThePercentage)
{
    FrmConverteerDB* w = start();
    ASSERT_NE(w, nullptr);
    // The full width is taken before any SetProgress call; with more than 100 pixels, 50% is a
    // real check, e.g. 300 wide gives 150, give or take 1.
    const int full = w->picProgress->width();
    ASSERT_GT(full, 100);
    w->SetProgress(0);
    EXPECT_EQ(w->picProgress->width(), 0);
    w->SetProgress(50);
    EXPECT_NEAR(w->picProgress->width(), full / 2, 1);
    w->SetProgress(100);
    EXPECT_EQ(w->picProgress->width(), full);
}

// ---- Converting ------------------------------------------------------------------------------------------------

TEST_F(FrmConverteerDBTest, UpdateConvertsTheChosenBankAndTellsWhereTheOriginalIsKept)
{
    const QString bank = earlierBank();
    // Hash of the bank before converting; the backup must match it byte for byte.
    const QByteArray original = fileHash(bank);
    pointComposerAt(bank);
    FrmConverteerDB* w = start();
    ASSERT_NE(w, nullptr);
    const int full = w->picProgress->width();

    WatchedDialogs dialogs;
    bool duringConversion = false;
    // Runs once, when the success box shows.
    dialogs.whenShown = [&] {
        // The message comes at the end of the conversion, before the window is reset.
        duringConversion = !w->isEnabled() && w->frameProgress->isVisible() && !w->imgLogo->isVisible() &&
                           w->picProgress->width() == full;
    };
    dialogs
        .expectMessage("De update is geslaagd. De oude database is bewaard als\r\n\r\n" + inFolder("bank_oud.kwb") +
                       ".")
        .title(kTitle)
        .buttons(plat::Buttons::Ok)
        .icon(plat::Icon::Information);
    click(w->flsDB, "bank.kwb");
    QTest::mouseClick(w->btConverteer, Qt::LeftButton);

    EXPECT_TRUE(duringConversion);
    EXPECT_EQ(fileHash(inFolder("bank_oud.kwb")), original);
    EXPECT_EQ(rowsOf(bank, "Version"), QStringList{"Zolvano|2.3"});
    // The expected row shows test 7 stored as 2 and question 5 in the version order text as 3,
    // while the other numbers in that text stay.
    EXPECT_EQ(rowsOf(bank, "TestsEx").first(), "2|1|2004-05-06|[3,2,1,3] [1]");
    // The window is itself again, the new backup shows, and a new choice is needed.
    EXPECT_TRUE(w->isEnabled());
    EXPECT_FALSE(w->frameProgress->isVisible());
    EXPECT_TRUE(w->imgLogo->isVisible());
    EXPECT_EQ(texts(w->flsDB), QStringList({"bank.kwb", "bank_oud.kwb"}));
    // After converting no file is current, so Update is disabled until a new choice.
    EXPECT_EQ(w->flsDB->currentRow(), -1);
    EXPECT_FALSE(w->btConverteer->isEnabled());
}

TEST_F(FrmConverteerDBTest, DoubleClickingAFileChoosesAndConvertsIt)
{
    earlierBank();
    pointComposerAt(inFolder("bank.kwb"));
    // An existing bank_oud.kwb is left untouched; the backup takes the next free name,
    // bank_oud2.kwb.
    folders.writeFile("data/Toetsen/bank_oud.kwb", "een oudere kopie");
    FrmConverteerDB* w = start();
    ASSERT_NE(w, nullptr);
    plat::test::ScopedScriptedDialogs dialogs;
    dialogs.expectMessage("De update is geslaagd. De oude database is bewaard als\r\n\r\n" + inFolder("bank_oud2.kwb") +
                          ".");
    doubleClick(w->flsDB, "bank.kwb");
    // Exactly one message box: the double click both chose and converted the file.
    EXPECT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(folders.readFile("data/Toetsen/bank_oud.kwb"), "een oudere kopie");
    EXPECT_EQ(texts(w->flsDB), QStringList({"bank.kwb", "bank_oud.kwb", "bank_oud2.kwb"}));
}

// A file in the list may be a link to a file of another name in another folder: the message names the backup beside
// that file, and the chosen folder gets nothing.
TEST_F(FrmConverteerDBTest, UpdateOfALinkTellsTheBackupBesideTheFileItLeadsTo)
{
    const QString store = folders.data() + "/opslag";
    // The real bank is qb, without extension, in another folder; the relative link bank.kwb in
    // Toetsen leads to it.
    const QString file = newEarlierBank(store, "qb");
    ASSERT_FALSE(file.isEmpty());
    ASSERT_EQ(fillSampleBank(file), 0);
    const QByteArray original = fileHash(file);
    ASSERT_TRUE(QFile::link("../opslag/qb", inFolder("bank.kwb")));
    pointComposerAt(inFolder("bank.kwb"));
    FrmConverteerDB* w = start();
    ASSERT_NE(w, nullptr);

    // The canonical path of the store, as the message is expected to name the backup.
    const QString backup = QFileInfo(store).canonicalFilePath() + "/qb_oud.kwb";
    plat::test::ScopedScriptedDialogs dialogs;
    dialogs.expectMessage("De update is geslaagd. De oude database is bewaard als\r\n\r\n" + backup + ".")
        .icon(plat::Icon::Information);
    click(w->flsDB, "bank.kwb");
    QTest::mouseClick(w->btConverteer, Qt::LeftButton);

    EXPECT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(fileHash(backup), original);
    EXPECT_EQ(rowsOf(file, "Version"), QStringList{"Zolvano|2.3"});
    // Hidden files are listed too, so nothing beside the bank and its backup may be left in the
    // store.
    EXPECT_EQ(QDir(store).entryList(QDir::Files | QDir::Hidden), QStringList({"qb", "qb_oud.kwb"}));
    EXPECT_EQ(texts(w->flsDB), QStringList{"bank.kwb"});
    // Toetsen holds only the link: no backup and no other entry next to it.
    EXPECT_EQ(QDir(folder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"bank.kwb"});
}

TEST_F(FrmConverteerDBTest, ClosingTheWindowDuringAConversionWaitsForItsEnd)
{
    const QString bank = earlierBank();
    pointComposerAt(bank);
    FrmConverteerDB* w = start();
    ASSERT_NE(w, nullptr);
    plat::test::ScopedScriptedDialogs dialogs;
    dialogs.expectMessage().textContains("De update is geslaagd.");
    click(w->flsDB, "bank.kwb");
    // A close that arrives while the conversion lets events run (the window manager's close box).
    bool closed = true;
    bool asked = false;
    // A queued call runs only when events are processed; the direct click() below calls the
    // handler at once, so the close arrives while the conversion runs.
    QMetaObject::invokeMethod(
        w,
        [&] {
            asked = true;
            closed = w->close();
        },
        Qt::QueuedConnection);
    w->btConverteer->click(); // no events run before the conversion starts

    EXPECT_TRUE(asked);
    // The close is refused while converting, yet the conversion still finishes with its bank and
    // backup.
    EXPECT_FALSE(closed);
    EXPECT_TRUE(plat::IsFormLoaded(FrmConverteerDB::Name));
    EXPECT_EQ(rowsOf(bank, "Version"), QStringList{"Zolvano|2.3"});
    EXPECT_EQ(QDir(folder()).entryList(QDir::Files | QDir::Hidden), QStringList({"bank.kwb", "bank_oud.kwb"}));
    // Afterwards it closes as ever.
    EXPECT_TRUE(w->close());
    EXPECT_FALSE(plat::IsFormLoaded(FrmConverteerDB::Name));
}

// Declared early because Refusal's make function takes the fixture.
class FrmConverteerDBRefusalTest;

struct Refusal {
    const char* name;
    // Receives the fixture so it can call earlier(); bank is always inFolder("bank.kwb").
    std::function<void(FrmConverteerDBRefusalTest&, const QString& bank)> make; // makes the bank
    const char* message;
    plat::Icon icon;
};

// Lets googletest name a failing parameter by its name instead of its bytes.
void PrintTo(const Refusal& refusal, std::ostream* os)
{
    *os << refusal.name;
}

class FrmConverteerDBRefusalTest : public FrmConverteerDBTest, public ::testing::WithParamInterface<Refusal> {
public:
    // A public way for the make functions, which are not members, to reach the protected
    // earlierBank.
    QString earlier() { return earlierBank(); }
    // The program folder (the template) as the test found it, also when it ends early.
    struct ProgramFolderGuard {
        // Saved when the fixture is built and written back in its destructor, so MissingTemplate's
        // change does not reach later tests.
        QByteArray saved = qgetenv("ZOLVANO_PROGRAM_DIR");
        ~ProgramFolderGuard() { qputenv("ZOLVANO_PROGRAM_DIR", saved); }
    } programFolder;
};

// Each entry: how the file is made, the message text expected, and its icon.
const Refusal kRefusals[] = {
    {"TextFile",
     [](FrmConverteerDBRefusalTest&, const QString& bank) {
         QFile f(bank);
         ASSERT_TRUE(f.open(QIODevice::WriteOnly));
         f.write("geen database");
     },
     "Deze database is niet van Zolvano.", plat::Icon::Critical},
    {"CorrectionDatabase",
     [](FrmConverteerDBRefusalTest&, const QString& bank) {
         // A copy of the mr.dll template put in place under the bank's name.
         ASSERT_FALSE(
             plat::test::freshCopy(plat::test::templateFile("mr.dll"), QFileInfo(bank).path(), "bank.kwb").isEmpty());
     },
     "Deze database is niet van Zolvano.", plat::Icon::Critical},
    {"CurrentBank",
     [](FrmConverteerDBRefusalTest&, const QString& bank) {
         // A copy of the zv.dll template under the bank's name, which the converter reports as up
         // to date.
         ASSERT_FALSE(
             plat::test::freshCopy(plat::test::templateFile("zv.dll"), QFileInfo(bank).path(), "bank.kwb").isEmpty());
     },
     "Deze database is up to date.", plat::Icon::Information},
    {"NewerBank",
     [](FrmConverteerDBRefusalTest& t, const QString& bank) {
         t.earlier();
         // The earlier bank plus a Version table naming 2.5; the message must quote that version.
         ASSERT_EQ(runOn(bank, {"CREATE TABLE Version (Program TEXT, Version TEXT)",
                                "INSERT INTO Version VALUES ('Zolvano', '2.5')"}),
                   0);
     },
     "Deze database is van een nieuwere versie van Zolvano (versie 2.5) en wordt niet bijgewerkt.",
     plat::Icon::Information},
    {"DamagedBank",
     [](FrmConverteerDBRefusalTest& t, const QString& bank) {
         t.earlier();
         QFile f(bank);
         // Overwrites 4096 bytes at offset 12288 (3 × 4096) of the filled bank with 0xff bytes.
         ASSERT_TRUE(f.open(QIODevice::ReadWrite) && f.seek(4096 * 3));
         f.write(QByteArray(4096, '\xff'));
     },
     "Deze database is corrupt. Het origineel is ongewijzigd gebleven.", plat::Icon::Critical},
    {"MissingTemplate",
     [](FrmConverteerDBRefusalTest& t, const QString&) {
         t.earlier();
         // Points the program folder at the temp folder, so creating the new bank fails; the guard
         // restores the value afterwards.
         qputenv("ZOLVANO_PROGRAM_DIR", QFile::encodeName(QDir::tempPath()));
     },
     "Kan geen nieuwe database maken op deze drive.", plat::Icon::Critical},
};

TEST_P(FrmConverteerDBRefusalTest, IsToldInItsMessageAndLeavesTheFolderAsItWas)
{
    const Refusal& refusal = GetParam();
    const QString bank = inFolder("bank.kwb");
    pointComposerAt(bank);
    refusal.make(*this, bank);
    // An ASSERT inside make only leaves that function, so the test must check for a fatal failure
    // itself.
    if (HasFatalFailure())
        return;
    FrmConverteerDB* w = start();
    ASSERT_NE(w, nullptr);
    // The folder as it is before Update; the refusal must leave it exactly so.
    const auto before = folderState(folder());

    plat::test::ScopedScriptedDialogs dialogs;
    dialogs.expectMessage(refusal.message).title(kTitle).buttons(plat::Buttons::Ok).icon(refusal.icon);
    click(w->flsDB, "bank.kwb");
    QTest::mouseClick(w->btConverteer, Qt::LeftButton);

    EXPECT_TRUE(folderState(folder()) == before);
    EXPECT_EQ(texts(w->flsDB), QStringList{"bank.kwb"});
    EXPECT_TRUE(w->isEnabled());
    EXPECT_TRUE(w->imgLogo->isVisible());
    EXPECT_FALSE(w->frameProgress->isVisible());
    // As after a success, no file is current afterwards and Update is disabled.
    EXPECT_FALSE(w->btConverteer->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(Files, FrmConverteerDBRefusalTest, ::testing::ValuesIn(kRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FrmConverteerDBTest, ABankOpenInComposerIsRefusedAndLeftAsItWas)
{
    const QString bank = earlierBank();
    pointComposerAt(bank);
    // Holding the zv lock makes this process look like a running Zolvano; the converter must
    // refuse and leave the bank's bytes as they were.
    plat::InstanceLock composer(QStringLiteral("zv"));
    ASSERT_TRUE(composer.tryAcquire());
    FrmConverteerDB* w = start();
    ASSERT_NE(w, nullptr);
    const QByteArray original = fileHash(bank);

    plat::test::ScopedScriptedDialogs dialogs;
    dialogs
        .expectMessage("Deze database is geopend in een ander programma, zoals Zolvano. Sluit haar daar en "
                       "probeer het opnieuw.")
        .title(kTitle)
        .icon(plat::Icon::Information);
    click(w->flsDB, "bank.kwb");
    QTest::mouseClick(w->btConverteer, Qt::LeftButton);
    EXPECT_EQ(fileHash(bank), original);
    EXPECT_EQ(texts(w->flsDB), QStringList{"bank.kwb"});
}

} // namespace
