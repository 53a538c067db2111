#include "platform/core/errors.h"
#include "platform/core/files.h"
#include "platform/testsupport/test_folders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using plat::test::FoldersTest;
namespace err = plat::err;

namespace {

QStringList entries(const QString& dir)
{
    return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System, QDir::Name);
}

mode_t modeOf(const QString& path)
{
    struct stat st {};
    ::stat(QFile::encodeName(path).constData(), &st);
    return st.st_mode & 07777;
}

} // namespace

TEST_F(FoldersTest, CopyReplaceCopiesAndReplaces)
{
    QByteArray big(300000, 'q');
    big[12345] = '\0';
    const QString src = folders.writeFile("data/bank.kwb", big);
    const QString dst = folders.writeFile("data/Backup/bank.kwb", "old");
    ASSERT_EQ(plat::copyReplace(src, dst), err::Ok);
    EXPECT_EQ(folders.readFile("data/Backup/bank.kwb"), big);
    EXPECT_EQ(entries(folders.data() + "/Backup"), QStringList{"bank.kwb"});

    const QString fresh = folders.data() + "/new.kwb";
    ASSERT_EQ(plat::copyReplace(src, fresh), err::Ok);
    EXPECT_EQ(folders.readFile("data/new.kwb"), big);
}

TEST_F(FoldersTest, CopyKeepsTheSourcePermissionsAndClearReadOnlyAddsWrite)
{
    const QString tpl = folders.writeFile("data/zv.dll", "template");
    ::chmod(QFile::encodeName(tpl).constData(), 0444);
    const QString dst = folders.data() + "/bank.kwb";
    ASSERT_EQ(plat::copyReplace(tpl, dst), err::Ok);
    EXPECT_EQ(modeOf(dst), 0444u);
    EXPECT_EQ(plat::clearReadOnly(dst), err::Ok);
    EXPECT_EQ(modeOf(dst), 0644u);
    EXPECT_EQ(plat::clearReadOnly(folders.data() + "/missing"), err::FileNotFound);
}

TEST_F(FoldersTest, ACopyAsANewFileTakesTheUmaskNotTheSourceMode)
{
    const QString page = folders.writeFile("temp/ZV1A.html", "page");
    ::chmod(QFile::encodeName(page).constData(), 0600);
    const QString dst = folders.writeFile("data/Versie 1.html", "old");
    ::chmod(QFile::encodeName(dst).constData(), 0600);
    const mode_t before = ::umask(022);
    for (const mode_t mask : {mode_t(022), mode_t(077), mode_t(002)}) {
        ::umask(mask);
        EXPECT_EQ(plat::copyReplace(page, dst, plat::CopyPermissions::NewFile), err::Ok);
        EXPECT_EQ(modeOf(dst), 0666 & ~mask) << std::oct << mask;
    }
    ::umask(before);
    EXPECT_EQ(folders.readFile("data/Versie 1.html"), "page");
    EXPECT_EQ(modeOf(page), 0600u);
}

TEST_F(FoldersTest, CopyOntoItselfIsRefusedAndTouchesNothing)
{
    const QString src = folders.writeFile("data/bank.kwb", "precious");
    EXPECT_EQ(plat::copyReplace(src, src), err::PathFileAccessError);
    EXPECT_EQ(plat::copyReplace(src, folders.data() + "/./bank.kwb"), err::PathFileAccessError);
    ASSERT_TRUE(QFile::link(src, folders.data() + "/alias.kwb"));
    EXPECT_EQ(plat::copyReplace(folders.data() + "/alias.kwb", src), err::PathFileAccessError);
    ASSERT_EQ(::link(QFile::encodeName(src).constData(), QFile::encodeName(folders.data() + "/hard.kwb").constData()),
              0);
    EXPECT_EQ(plat::copyReplace(src, folders.data() + "/hard.kwb"), err::PathFileAccessError);
    EXPECT_TRUE(plat::isSameFile(src, folders.data() + "/hard.kwb"));
    EXPECT_EQ(folders.readFile("data/bank.kwb"), "precious");
    EXPECT_EQ(entries(folders.data()), (QStringList{"alias.kwb", "bank.kwb", "hard.kwb"}));
}

TEST_F(FoldersTest, PathsNameOneFileByTheirAbsoluteFormOrTheFileTheyLeadTo)
{
    const QString bank = folders.writeFile("data/bank.kwb", "bank");
    ASSERT_TRUE(QFile::link(bank, folders.data() + "/alias.kwb"));
    const QString missing = folders.data() + "/new.kwb";
    const struct {
        QString a, b;
        bool same;
    } cases[] = {
        {bank, bank, true},
        {bank, folders.data() + "/./bank.kwb", true},
        {bank, folders.data() + "/alias.kwb", true},
        {missing, folders.data() + "/sub/../new.kwb", true}, // a file still to be made
        {bank, folders.data() + "/Bank.kwb", false},         // case counts
        {bank, missing, false},
        {QString(), QString(), false}, // no path names no file, not even the same one
        {bank, QString(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((c.a + " ~ " + c.b).toStdString());
        EXPECT_EQ(plat::isSamePath(c.a, c.b), c.same);
    }
}

TEST_F(FoldersTest, FailedCopyLeavesTargetIntactAndNoTemporaryFile)
{
    const QString dst = folders.writeFile("data/bank.kwb", "precious");
    EXPECT_EQ(plat::copyReplace(folders.data() + "/missing.kwb", dst), err::FileNotFound);
    EXPECT_EQ(plat::copyReplace(folders.data(), dst), err::PathFileAccessError); // a folder as source
    EXPECT_EQ(folders.readFile("data/bank.kwb"), "precious");
    EXPECT_EQ(entries(folders.data()), QStringList{"bank.kwb"});

    // The target's folder does not exist.
    EXPECT_EQ(plat::copyReplace(dst, folders.data() + "/nope/b.kwb"), err::FileNotFound);
    // The target is a folder.
    QDir().mkpath(folders.data() + "/dir");
    EXPECT_EQ(plat::copyReplace(dst, folders.data() + "/dir"), err::PathFileAccessError);
    EXPECT_TRUE(entries(folders.data() + "/dir").isEmpty());
    EXPECT_EQ(plat::copyReplace("", dst), err::BadFileNameOrNumber);
}

TEST_F(FoldersTest, CopyThatFailsHalfwayFailsCleanly)
{
    // /proc/self/mem opens but fails on the first read: the temporary file already exists by then.
    if (!QFileInfo::exists("/proc/self/mem"))
        GTEST_SKIP();
    const QString dst = folders.writeFile("data/bank.kwb", "precious");
    EXPECT_NE(plat::copyReplace("/proc/self/mem", dst), err::Ok);
    EXPECT_EQ(folders.readFile("data/bank.kwb"), "precious");
    EXPECT_EQ(entries(folders.data()), QStringList{"bank.kwb"});
}

TEST_F(FoldersTest, AWorkingFileIsHiddenBesideItsTargetAndGoneUnlessItTookTheTargetsPlace)
{
    const QString target = folders.writeFile("data/bank.kwb", "old");
    QString first;
    {
        plat::WorkingFile working(target);
        ASSERT_EQ(working.error(), err::Ok);
        first = working.path();
        EXPECT_TRUE(QFileInfo(first).fileName().contains(
            QRegularExpression("^\\.bank\\.kwb\\.zolvano-werkbestand-[A-Za-z0-9]{6}$")))
            << first.toStdString();
        EXPECT_EQ(QFileInfo(first).absolutePath(), folders.data());
        EXPECT_EQ(QFileInfo(first).size(), 0);
        ASSERT_EQ(plat::writeAll(working.descriptor(), "new", 3), err::Ok);
    }
    EXPECT_EQ(entries(folders.data()), QStringList{"bank.kwb"});
    EXPECT_EQ(folders.readFile("data/bank.kwb"), "old");
    {
        plat::WorkingFile working(target);
        ASSERT_EQ(plat::writeAll(working.descriptor(), "new", 3), err::Ok);
        ASSERT_EQ(working.replaceTarget(), err::Ok);
    }
    EXPECT_EQ(entries(folders.data()), QStringList{"bank.kwb"});
    EXPECT_EQ(folders.readFile("data/bank.kwb"), "new");
    EXPECT_NE(plat::WorkingFile(folders.data() + "/weg/bank.kwb").error(), err::Ok);
}

// A run that was killed leaves its working file and the engine's journal of it; the next run removes what no
// process holds any more. A file of any other name stays, also one whose name looks much like a working file's:
// copies a user made by hand and a file another program is writing.
TEST_F(FoldersTest, LeftoverWorkingFilesAreRemovedButNoFileInUseOrOfAnotherName)
{
    const QString target = folders.writeFile("data/bank.kwb", "bank");
    const QString mark = ".bank.kwb.zolvano-werkbestand-";
    const QStringList leftovers{mark + "a1B2c3",     mark + "a1B2c3-journal", mark + "ZZZZZZ",
                                mark + "ZZZZZZ-wal", mark + "ZZZZZZ-shm",     mark + "Q0q0Q0-journal"};
    const QStringList others{".bank.kwb.backup",
                             ".bank.kwb.kopie1",
                             ".bank.kwb.backup-journal",
                             ".bank.kwb.a1B2c3",
                             ".bank.kwb.a1B2c3-wal",
                             mark + "abc",
                             mark + "abcdefg",
                             mark + "ab-def",
                             mark + "abcdef.bak",
                             mark + "abcdef-old",
                             mark.mid(1) + "abcdef",
                             ".ander.kwb.zolvano-werkbestand-abcdef",
                             ".bank.kwb.zolvano-werkbestand.abcdef",
                             "bank.kwb-journal",
                             "bank_oud.kwb"};
    for (const QString& name : leftovers + others)
        folders.writeFile("data/" + name, "x");
    // Another program's file that it is still writing.
    QFile writing(folders.data() + "/.bank.kwb.Tr4nsf");
    ASSERT_TRUE(writing.open(QIODevice::WriteOnly));
    writing.write("half");
    // A folder and a link of the working files' naming are no working files.
    QDir().mkpath(folders.data() + "/" + mark + "FOLDER");
    folders.writeFile("data/" + mark + "FOLDER-journal", "x");
    const QString elsewhere = folders.writeFile("elsewhere.kwb", "x");
    ASSERT_TRUE(QFile::link(elsewhere, folders.data() + "/" + mark + "LINKED"));
    // A working file that a run holds now, with its journal.
    plat::WorkingFile held(target);
    ASSERT_EQ(held.error(), err::Ok);
    const QString heldName = QFileInfo(held.path()).fileName();
    folders.writeFile("data/" + heldName + "-journal", "x");

    EXPECT_EQ(plat::removeLeftoverWorkingFiles(target), leftovers.size());
    QStringList remaining =
        others + QStringList{"bank.kwb",      ".bank.kwb.Tr4nsf", mark + "FOLDER",      mark + "FOLDER-journal",
                             mark + "LINKED", heldName,           heldName + "-journal"};
    remaining.sort();
    EXPECT_EQ(entries(folders.data()), remaining);
    EXPECT_EQ(folders.readFile("elsewhere.kwb"), "x");
    EXPECT_EQ(plat::removeLeftoverWorkingFiles(folders.data() + "/weg/bank.kwb"), 0);
}

// In a folder that several users write, a working file of another user is not taken for a leftover of ours.
TEST_F(FoldersTest, AWorkingFileOfAnotherUserIsNotRemoved)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can give a file to another user";
    const QString target = folders.writeFile("data/bank.kwb", "bank");
    const QString theirs = folders.writeFile("data/.bank.kwb.zolvano-werkbestand-Th31rs", "x");
    const QString theirJournal = folders.writeFile("data/.bank.kwb.zolvano-werkbestand-Th31rs-journal", "x");
    for (const QString& path : {theirs, theirJournal})
        ASSERT_EQ(::chown(QFile::encodeName(path).constData(), 65534, 65534), 0);
    EXPECT_EQ(plat::removeLeftoverWorkingFiles(target), 0);
    EXPECT_TRUE(QFileInfo::exists(theirs));
    EXPECT_TRUE(QFileInfo::exists(theirJournal));
}

// The working files of several targets in one folder, each target chosen by its name.
TEST_F(FoldersTest, LeftoverWorkingFilesOfTheChosenTargetsOnlyAreRemoved)
{
    const QString target = folders.writeFile("data/bank.kwb", "bank");
    for (const char* name :
         {".bank.kwb.zolvano-werkbestand-aaaaaa", ".bank_oud.kwb.zolvano-werkbestand-bbbbbb",
          ".bank_oud.kwb.zolvano-werkbestand-bbbbbb-journal", ".ander.kwb.zolvano-werkbestand-cccccc"})
        folders.writeFile(QStringLiteral("data/") + name, "x");
    EXPECT_EQ(plat::removeLeftoverWorkingFiles(folders.data(), [](const QString& name) { return name != "ander.kwb"; }),
              3);
    EXPECT_EQ(entries(folders.data()), QStringList({".ander.kwb.zolvano-werkbestand-cccccc", "bank.kwb"}));
}

// A working file takes a free name only: whatever stands under the name (a file, a dangling link) stays as it was,
// and the working file stays a working file that goes with its object.
TEST_F(FoldersTest, AWorkingFileClaimsOnlyANameThatNothingStandsUnder)
{
    const QString target = folders.writeFile("data/bank.kwb", "bank");
    const QString taken = folders.writeFile("data/bank_oud.kwb", "van de gebruiker");
    ASSERT_TRUE(QFile::link(folders.data() + "/nergens", folders.data() + "/bank_oud2.kwb"));
    {
        plat::WorkingFile backup(target);
        ASSERT_EQ(plat::writeAll(backup.descriptor(), "kopie", 5), err::Ok);
        EXPECT_EQ(backup.claimName(taken), err::FileAlreadyExists);
        EXPECT_EQ(backup.claimName(folders.data() + "/bank_oud2.kwb"), err::FileAlreadyExists);
        EXPECT_FALSE(backup.isNamed(taken));
    }
    EXPECT_EQ(folders.readFile("data/bank_oud.kwb"), "van de gebruiker");
    EXPECT_TRUE(QFileInfo(folders.data() + "/bank_oud2.kwb").isSymLink());
    EXPECT_EQ(entries(folders.data()), QStringList({"bank.kwb", "bank_oud.kwb", "bank_oud2.kwb"}));

    const QString free = folders.data() + "/bank_oud3.kwb";
    {
        plat::WorkingFile backup(target);
        ASSERT_EQ(plat::writeAll(backup.descriptor(), "kopie", 5), err::Ok);
        ASSERT_EQ(backup.settle(0640), err::Ok);
        ASSERT_EQ(backup.claimName(free), err::Ok);
        EXPECT_TRUE(backup.isNamed(free));
        // Replaced by another file under the same name, the name no longer leads to it.
        folders.writeFile("data/other", "ander");
        ASSERT_EQ(
            ::rename(QFile::encodeName(folders.data() + "/other").constData(), QFile::encodeName(free).constData()), 0);
        EXPECT_FALSE(backup.isNamed(free));
    }
    EXPECT_EQ(folders.readFile("data/bank_oud3.kwb"), "ander");
    EXPECT_EQ(entries(folders.data()), QStringList({"bank.kwb", "bank_oud.kwb", "bank_oud2.kwb", "bank_oud3.kwb"}));
}

// A file held by one run is seen as held by every other opening, also in this process, and by nobody once the hold
// goes; a second hold is refused while the first stands. A working file not yet let go is held as well.
TEST_F(FoldersTest, AHeldFileIsSeenAsHeldUntilItsHoldGoes)
{
    const QString bank = folders.writeFile("data/bank.kwb", "bank");
    EXPECT_FALSE(plat::isFileHeld(bank));
    EXPECT_FALSE(plat::isFileHeld(folders.data() + "/weg.kwb"));
    {
        plat::FileHold hold(bank);
        ASSERT_EQ(hold.error(), err::Ok);
        EXPECT_TRUE(plat::isFileHeld(bank));
        plat::FileHold second(bank);
        EXPECT_EQ(second.error(), err::FileAlreadyOpen);
        EXPECT_LT(second.descriptor(), 0);
        // Through a link as well: the hold is the file's.
        ASSERT_TRUE(QFile::link(bank, folders.data() + "/link.kwb"));
        EXPECT_TRUE(plat::isFileHeld(folders.data() + "/link.kwb"));
    }
    EXPECT_FALSE(plat::isFileHeld(bank));
    EXPECT_EQ(plat::FileHold(folders.data() + "/weg.kwb").error(), err::FileNotFound);
    {
        plat::WorkingFile working(bank);
        EXPECT_TRUE(plat::isFileHeld(working.path()));
    }
    EXPECT_EQ(folders.readFile("data/bank.kwb"), "bank");
}

// A hold is taken on the file that was opened; when another file was renamed over the name between the opening and
// the lock (another run's result), the opened file is no longer the one the name leads to: the hold refuses it, and
// the file that stands there now is held by nobody.
TEST_F(FoldersTest, AHoldRefusesAFileThatWasRenamedOverBetweenItsOpeningAndItsLock)
{
    const QString bank = folders.writeFile("data/bank.kwb", "oud");
    const QByteArray path = QFile::encodeName(bank);
    {
        const int opened = ::open(path.constData(), O_RDWR | O_CLOEXEC);
        ASSERT_GE(opened, 0);
        plat::FileHold hold(bank, opened);
        EXPECT_EQ(hold.error(), err::Ok);
        EXPECT_EQ(hold.descriptor(), opened);
        EXPECT_TRUE(plat::isFileHeld(bank));
    }
    const int opened = ::open(path.constData(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(opened, 0);
    const QString result = folders.writeFile("data/nieuw.kwb", "nieuw");
    ASSERT_EQ(::rename(QFile::encodeName(result).constData(), path.constData()), 0);
    plat::FileHold hold(bank, opened);
    EXPECT_EQ(hold.error(), err::FileAlreadyOpen);
    EXPECT_LT(hold.descriptor(), 0);
    EXPECT_FALSE(plat::isFileHeld(bank));
    EXPECT_EQ(folders.readFile("data/bank.kwb"), "nieuw");
    EXPECT_EQ(plat::FileHold(bank).error(), err::Ok);
}

// A link is resolved to the file it leads to, through links of links and linked folders; a path where nothing
// stands comes back absolute and clean.
TEST_F(FoldersTest, AResolvedPathIsTheFileALinkLeadsTo)
{
    const QString real = folders.writeFile("data/collega/bank.kwb", "bank");
    ASSERT_TRUE(QFile::link(real, folders.data() + "/bank.kwb"));
    ASSERT_TRUE(QFile::link(folders.data() + "/bank.kwb", folders.data() + "/nogmaals.kwb"));
    ASSERT_TRUE(QFile::link(folders.data() + "/collega", folders.data() + "/gedeeld"));
    const QString resolvedReal = QFileInfo(real).canonicalFilePath();
    EXPECT_EQ(plat::resolvedFilePath(folders.data() + "/bank.kwb"), resolvedReal);
    EXPECT_EQ(plat::resolvedFilePath(folders.data() + "/nogmaals.kwb"), resolvedReal);
    EXPECT_EQ(plat::resolvedFilePath(folders.data() + "/gedeeld/bank.kwb"), resolvedReal);
    EXPECT_EQ(plat::resolvedFilePath(folders.data() + "/./x/../weg.kwb"), folders.data() + "/weg.kwb");
}

TEST(Wildcards, MatchTable)
{
    struct Case {
        const char* name;
        const char* pattern;
        bool match;
    };
    const Case cases[] = {
        {"a.html", "*.*", true},
        {"README", "*.*", true},
        {"a.kwb", "*.kwb", true},
        {"a.KWB", "*.kwb", false},
        {"a.kwb.bak", "*.kwb", false},
        {"ZV1A.html", "ZV*.html", true},
        {"MR1A.html", "ZV*.html", false},
        {"ab", "a?", true},
        {"a", "a?", false},
        {"abc", "*", true},
        {"", "*", true},
        {"axxbxxc", "a*b*c", true},
        {"axxbxx", "a*b*c", false},
        {"[x]", "[x]", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(plat::wildcardMatch(c.name, c.pattern), c.match) << c.name << " " << c.pattern;
}

TEST_F(FoldersTest, DeleteFilesByPatternRegularFilesOnly)
{
    const QString dir = folders.temp() + "/pages";
    folders.writeFile("tmp/pages/ZV1.html", "x");
    folders.writeFile("tmp/pages/ZV2.html", "x");
    folders.writeFile("tmp/pages/pic.gif", "x");
    folders.writeFile("tmp/pages/sub.html/inner.html", "x");
    const QString outside = folders.writeFile("outside.html", "keep");
    ASSERT_TRUE(QFile::link(outside, dir + "/link.html"));
    EXPECT_EQ(plat::deleteFiles(dir, "*.html"), err::Ok);
    EXPECT_EQ(entries(dir), (QStringList{"link.html", "pic.gif", "sub.html"}));
    EXPECT_EQ(folders.readFile("outside.html"), "keep");
    EXPECT_EQ(plat::deleteFiles(dir, "*.*"), err::Ok);
    EXPECT_EQ(entries(dir), (QStringList{"link.html", "sub.html"}));
    EXPECT_EQ(plat::deleteFiles(dir, "*.none"), err::Ok);
    EXPECT_EQ(plat::deleteFiles(folders.temp() + "/missing", "*.*"), err::FileNotFound);
}

TEST_F(FoldersTest, DeleteOneFile)
{
    const QString f = folders.writeFile("data/a.txt", "x");
    EXPECT_EQ(plat::deleteFile(f), err::Ok);
    EXPECT_FALSE(QFileInfo::exists(f));
    EXPECT_EQ(plat::deleteFile(f), err::FileNotFound);
    EXPECT_EQ(plat::deleteFile(folders.data()), err::PathFileAccessError);
}

TEST_F(FoldersTest, MakeFolder)
{
    const QString deep = folders.data() + "/Database/Backup";
    EXPECT_EQ(plat::makeFolder(deep), err::Ok);
    EXPECT_TRUE(QFileInfo(deep).isDir());
    EXPECT_EQ(plat::makeFolder(deep), err::Ok);
    const QString file = folders.writeFile("data/file", "x");
    EXPECT_EQ(plat::makeFolder(file), err::PathFileAccessError);
    EXPECT_EQ(plat::makeFolder(file + "/sub"), err::PathNotFound);
    EXPECT_EQ(plat::makeFolder(""), err::PathNotFound);
}

TEST(FileNames, FileNamePartSplitsAtEitherSlash)
{
    EXPECT_EQ(plat::FileNamePart("C:\\data\\bank.kwb"), "bank.kwb");
    EXPECT_EQ(plat::FileNamePart("bank.kwb"), "bank.kwb");
    EXPECT_EQ(plat::FileNamePart("C:\\data\\"), "");
    EXPECT_EQ(plat::FileNamePart("/home/u/bank.kwb"), "bank.kwb");
    EXPECT_EQ(plat::FileNamePart("/home/u\\mixed/x\\foto.gif"), "foto.gif");
    EXPECT_EQ(plat::FileNamePart(""), "");
}

TEST(FileNames, SafeFileNameRefusesNamesThatLeaveTheFolder)
{
    EXPECT_EQ(plat::safeFileName("C:\\foto's\\boom.jpg"), "boom.jpg");
    for (const char* path : {"", "/a/b/", "C:\\x\\.", "../..", "/a/..", "."})
        EXPECT_EQ(plat::safeFileName(path), "") << path;
}
