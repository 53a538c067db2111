// Opening and closing database files: good files, every kind of bad path, and what is left behind.
#include "dao_fixture.h"
#include "platform/testsupport/unprivileged.h"

#include <QFileInfo>

#include <csignal>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>

using namespace dao_test;
using plat::dao::Database;
using plat::dao::OpenMode;
using plat::dao::Recordset;
namespace err = plat::err;

class OpenTest : public DaoTest {};

TEST_F(OpenTest, OpensTheTemplateCopyAndClosesCleanly)
{
    const QStringList before = daoConnections();
    {
        Database db;
        openBank(db);
        EXPECT_TRUE(db.isOpen());
        EXPECT_EQ(db.path(), bank());
        EXPECT_EQ(daoConnections().size(), before.size() + 1);
        Recordset rs;
        ASSERT_EQ(db.openTable(rs, "Version"), 0);
        EXPECT_EQ(rs.text("Program"), "Zolvano");
        // Closing while a recordset is alive releases the connection; the rows stay readable.
        EXPECT_EQ(db.close(), 0);
        EXPECT_EQ(daoConnections(), before);
        EXPECT_EQ(rs.text("Version"), "2.3");
        EXPECT_EQ(rs.edit(), 0);
        EXPECT_EQ(rs.setValue("Version", "9"), 0);
        EXPECT_EQ(rs.update(), err::ConnectionNotOpen);
        // A second close reports that nothing is open.
        EXPECT_EQ(db.close(), err::ObjectVariableNotSet);
    }
    EXPECT_EQ(daoConnections(), before);
}

TEST_F(OpenTest, TwoConnectionsToOneFileSeeEachOthersWrites)
{
    Database a, b;
    openBank(a);
    openBank(b, OpenMode::ReadOnly);
    ASSERT_EQ(a.executeSql("UPDATE Topics SET Remark = 'nieuw' WHERE TopicID = 1"), 0);
    Recordset rs;
    ASSERT_EQ(b.openQuery(rs, "Get Topic by ID", {{"ID", 1}}), 0);
    EXPECT_EQ(rs.text("Remark"), "nieuw");
}

TEST_F(OpenTest, BadPathsGiveErrorNumbersAndCreateOrChangeNothing)
{
    writeFile("text.kwb", "hello, this is no database\n");
    writeFile("empty.kwb", "");
    writeFile("short.kwb", "SQLite format 3");
    QByteArray corrupt(4096, '\x5a');
    corrupt.replace(0, 16, QByteArray("SQLite format 3\0", 16));
    writeFile("corrupt.kwb", corrupt);
    QDir(dir()).mkdir("folder.kwb");

    struct Case {
        const char* name;
        QString path;
        int expected;
    };
    const Case cases[] = {
        {"empty path", QString(), err::PathFileAccessError},
        {"missing file", file("missing.kwb"), err::FileNotFound},
        {"missing folder", file("nofolder/bank.kwb"), err::FileNotFound},
        {"file as folder", file("text.kwb/bank.kwb"), err::InvalidPath},
        {"name too long", file(QString(300, u'x')), err::InvalidFileName},
        {"folder", file("folder.kwb"), err::PathFileAccessError},
        {"text file", file("text.kwb"), err::UnrecognisedDatabaseFormat},
        {"empty file", file("empty.kwb"), err::UnrecognisedDatabaseFormat},
        {"short file", file("short.kwb"), err::UnrecognisedDatabaseFormat},
        {"corrupt header", file("corrupt.kwb"), err::UnrecognisedDatabaseFormat},
        {"device", QStringLiteral("/dev/null"), err::PathFileAccessError},
    };
    const QStringList filesBefore = QDir(dir()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    const QStringList connectionsBefore = daoConnections();
    for (const Case& c : cases) {
        for (OpenMode mode : {OpenMode::ReadWrite, OpenMode::ReadOnly}) {
            const QByteArray hash = QFileInfo(c.path).isFile() ? fileHash(c.path) : QByteArray();
            Database db;
            EXPECT_EQ(db.open(c.path, mode), c.expected) << c.name << ": " << db.lastErrorText().toStdString();
            EXPECT_EQ(db.lastError(), c.expected) << c.name;
            EXPECT_FALSE(db.lastErrorText().isEmpty()) << c.name;
            EXPECT_FALSE(db.isOpen()) << c.name;
            EXPECT_EQ(daoConnections(), connectionsBefore) << c.name;
            if (!hash.isEmpty()) {
                EXPECT_EQ(fileHash(c.path), hash) << c.name;
            }
        }
    }
    EXPECT_EQ(QDir(dir()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), filesBefore);
}

TEST_F(OpenTest, AFailedOpenLeavesThePreviousFileClosed)
{
    Database db;
    openBank(db);
    EXPECT_EQ(db.open(file("missing.kwb")), err::FileNotFound);
    EXPECT_FALSE(db.isOpen());
    EXPECT_EQ(db.close(), err::ObjectVariableNotSet);
}

TEST_F(OpenTest, PathsWithUriCharactersOpenTheRightFile)
{
    const QString odd = file("m%20 a?b#c&mode=ro é.kwb");
    ASSERT_TRUE(QFile::copy(bank(), odd));
    Database db;
    ASSERT_EQ(db.open(odd), 0) << db.lastErrorText().toStdString();
    ASSERT_EQ(db.executeSql("DELETE FROM Topics"), 0); // really read-write, really that file
    db.close();
    Database other;
    openBank(other);
    EXPECT_TRUE(other.tableExists("Topics"));
    Recordset rs;
    ASSERT_EQ(other.openTable(rs, "Topics"), 0);
    EXPECT_EQ(rs.recordCount(), 3);
    // No file named after a part of the path appeared.
    EXPECT_EQ(QDir(dir()).entryList(QDir::Files).size(), 2);
}

TEST_F(OpenTest, ReadOnlyModeRefusesWritesAndLeavesTheFileAlone)
{
    const QByteArray hash = fileHash(bank());
    Database db;
    openBank(db, OpenMode::ReadOnly);
    EXPECT_EQ(db.mode(), OpenMode::ReadOnly);
    EXPECT_EQ(db.executeSql("DELETE FROM Topics"), err::DatabaseReadOnly);
    Recordset rs;
    ASSERT_EQ(db.openTable(rs, "Topics"), 0);
    EXPECT_EQ(rs.deleteCurrent(), err::DatabaseReadOnly);
    EXPECT_EQ(rs.recordCount(), 3);
    db.close();
    EXPECT_EQ(fileHash(bank()), hash);
}

TEST_F(OpenTest, AttachedDatabasesAreDisabled)
{
    Database db;
    openBank(db);
    EXPECT_NE(db.executeSql(QStringLiteral("ATTACH DATABASE '%1' AS other").arg(file("attached.kwb"))), 0);
    EXPECT_FALSE(QFileInfo::exists(file("attached.kwb")));
}

// What stands beside a database file: a journal or a log (also a dangling link of that name) tells that the file
// alone need not be the whole database; the shared-memory index alone or files of other names do not.
TEST_F(OpenTest, AJournalOrALogBesideAFileIsSeen)
{
    struct Case {
        const char* name;
        const char* beside; // "" for nothing
        bool link;
        bool expected;
    };
    const Case cases[] = {
        {"nothing beside it", "", false, false},        {"a journal", "-journal", false, true},
        {"a write-ahead log", "-wal", false, true},     {"a dangling link as journal", "-journal", true, true},
        {"a dangling link as log", "-wal", true, true}, {"only the shared-memory index", "-shm", false, false},
        {"another name", ".journal", false, false},
    };
    for (const Case& c : cases) {
        const QString path = file(QStringLiteral("bank-%1.kwb").arg(&c - cases));
        writeFile(QFileInfo(path).fileName(), "x");
        const QString side = path + QLatin1String(c.beside);
        if (c.link)
            ASSERT_TRUE(QFile::link(file("nowhere"), side)) << c.name;
        else if (*c.beside)
            writeFile(QFileInfo(side).fileName(), "");
        EXPECT_EQ(plat::dao::hasJournalOrLog(path), c.expected) << c.name;
    }
}

TEST_F(OpenTest, TheJournalIsARollbackJournalInTheFile)
{
    {
        sqlite3* raw = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(bank()).constData(), &raw), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(raw, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(raw);
    }
    Database db;
    openBank(db);
    Recordset rs;
    ASSERT_EQ(db.openSql(rs, "SELECT * FROM pragma_journal_mode"), 0);
    EXPECT_EQ(rs.text("journal_mode"), "delete");
    db.close();
    EXPECT_FALSE(QFileInfo::exists(bank() + "-wal"));
}

// A writer that died in the middle of a transaction left half-written pages and a journal of what they were. The
// engine rolls the journal back at the first reading where it may write: also a connection that only reads gets
// the committed content, where the file may be written.
TEST_F(OpenTest, EveryOpeningSeesTheCommittedContentOfAFileWhoseWriterDied)
{
    addQuestions();
    for (const OpenMode mode : {OpenMode::ReadOnly, OpenMode::ReadWrite}) {
        SCOPED_TRACE(mode == OpenMode::ReadOnly ? "read-only" : "read-write");
        ASSERT_TRUE(
            plat::test::killWriterMidTransaction(bank(), {"UPDATE Questions SET QuestionText = hex(randomblob(150))"}));
        Database db;
        openBank(db, mode);
        Recordset rs;
        ASSERT_EQ(db.openSql(rs, "SELECT COUNT(*) AS n FROM Questions WHERE QuestionText LIKE 'Vraag %'"), 0);
        EXPECT_EQ(rs.intValue("n"), 300);
        db.close();
        EXPECT_EQ(plat::test::soundSingleFile(bank()), "ok");
    }
}

// A file left in write-ahead-log mode by another tool, with its last rows in the log or with no log at all: a
// read-only opening reads it whole and leaves it one file of our journal mode where the file may be written.
TEST_F(OpenTest, AReadOnlyOpeningOfAFileInWalModeReadsItWholeAndLeavesOneFile)
{
    for (const bool withLog : {true, false}) {
        SCOPED_TRACE(withLog ? "with its log" : "without a log");
        {
            sqlite3* raw = nullptr;
            ASSERT_EQ(sqlite3_open(QFile::encodeName(bank()).constData(), &raw), SQLITE_OK);
            ASSERT_EQ(sqlite3_exec(raw, "PRAGMA journal_mode=WAL; DELETE FROM Topics", nullptr, nullptr, nullptr),
                      SQLITE_OK);
            sqlite3_close(raw);
        }
        ASSERT_EQ(plat::test::journalModeOf(bank()), "wal");
        if (withLog) {
            ASSERT_TRUE(plat::test::leaveCommittedRowsInWal(bank(), {"INSERT INTO Topics (TopicName) VALUES ('log')"}));
        }
        Database db;
        openBank(db, OpenMode::ReadOnly);
        Recordset rs;
        ASSERT_EQ(db.openTable(rs, "Topics"), 0);
        EXPECT_EQ(rs.recordCount(), withLog ? 1 : 0);
        db.close();
        EXPECT_EQ(plat::test::soundSingleFile(bank()), "ok");
    }
}

// Permission cases: run as an unprivileged user also when the tests run as root (runUnprivileged).
TEST_F(OpenTest, UnreadableFileGivesPermissionDenied)
{
    if (!plat::test::canRunUnprivileged())
        GTEST_SKIP() << "root cannot become an unprivileged user here";
    plat::test::makeReachable(dir(), dir());
    const QByteArray hash = fileHash(bank());
    ASSERT_EQ(::chmod(QFile::encodeName(bank()).constData(), 0), 0);
    plat::test::giveToUnprivileged(bank());
    EXPECT_EQ(plat::test::runUnprivileged([&] { return Database().open(bank()); }), err::PermissionDenied);
    EXPECT_EQ(plat::test::runUnprivileged([&] { return Database().open(bank(), OpenMode::ReadOnly); }),
              err::PermissionDenied);
    ::chmod(QFile::encodeName(bank()).constData(), 0600);
    EXPECT_EQ(fileHash(bank()), hash);
}

TEST_F(OpenTest, ReadOnlyFileOpensOnlyForReading)
{
    if (!plat::test::canRunUnprivileged())
        GTEST_SKIP() << "root cannot become an unprivileged user here";
    plat::test::makeReachable(dir(), dir());
    ASSERT_EQ(::chmod(QFile::encodeName(dir()).constData(), 0777), 0); // the folder does not stand in the way
    const QByteArray hash = fileHash(bank());
    ASSERT_EQ(::chmod(QFile::encodeName(bank()).constData(), 0444), 0);
    plat::test::giveToUnprivileged(bank());
    EXPECT_EQ(plat::test::runUnprivileged([&] { return Database().open(bank()); }), err::CouldNotUseFile);
    EXPECT_EQ(plat::test::runUnprivileged([&] {
                  Database db;
                  if (int e = db.open(bank(), OpenMode::ReadOnly))
                      return e;
                  Recordset rs;
                  if (int e = db.openTable(rs, "Topics"))
                      return e;
                  return rs.recordCount() == 3 ? 0 : -1;
              }),
              0);
    ::chmod(QFile::encodeName(bank()).constData(), 0600);
    EXPECT_EQ(fileHash(bank()), hash);
    EXPECT_EQ(QDir(dir()).entryList(QDir::Files | QDir::Hidden), QStringList{"bank.kwb"});
}

TEST_F(OpenTest, FileInAReadOnlyFolderOpensOnlyForReading)
{
    if (!plat::test::canRunUnprivileged())
        GTEST_SKIP() << "root cannot become an unprivileged user here";
    plat::test::makeReachable(dir(), dir());
    ASSERT_EQ(::chmod(QFile::encodeName(bank()).constData(), 0666), 0); // the file itself is writable
    ASSERT_EQ(::chmod(QFile::encodeName(dir()).constData(), 0555), 0);
    plat::test::giveToUnprivileged(bank());
    EXPECT_EQ(plat::test::runUnprivileged([&] { return Database().open(bank()); }), err::CouldNotUseFile);
    EXPECT_EQ(plat::test::runUnprivileged([&] { return Database().open(bank(), OpenMode::ReadOnly); }), 0);
    ::chmod(QFile::encodeName(dir()).constData(), 0700);
}

// Where the file may not be written, a reading cannot roll a dead writer's journal back: the file is sound, but it
// cannot be used here (the error of a file that may not be opened), and it stays as it is.
TEST_F(OpenTest, AFileWhoseWriterDiedIsRefusedWhereItMayNotBeWritten)
{
    if (!plat::test::runsAsRoot() || !plat::test::canRunUnprivileged())
        GTEST_SKIP() << "needs a file the test's user may read but not write";
    plat::test::makeReachable(dir(), dir());
    addQuestions();
    ASSERT_TRUE(
        plat::test::killWriterMidTransaction(bank(), {"UPDATE Questions SET QuestionText = hex(randomblob(150))"}));
    for (const QString& f : {bank(), bank() + "-journal"})
        ASSERT_EQ(::chmod(QFile::encodeName(f).constData(), 0644), 0);
    const QByteArray hash = fileHash(bank());
    EXPECT_EQ(plat::test::runUnprivileged([&] { return Database().open(bank(), OpenMode::ReadOnly); }),
              err::CouldNotUseFile);
    EXPECT_EQ(fileHash(bank()), hash);
    EXPECT_EQ(plat::test::sideFiles(bank()), QStringList{"-journal"});
}

// A file another SQLite tool left in write-ahead-log mode, where it may not be written (a read-only file, or a
// read-only folder), with no log beside it or with its last rows only in the log: a reading reads it whole and leaves
// nothing beside it that was not there, so a later opening for writing, once it is allowed, works.
TEST_F(OpenTest, AFileInWalModeThatMayNotBeWrittenIsReadWholeAndNothingIsLeftBesideIt)
{
    if (!plat::test::canRunUnprivileged())
        GTEST_SKIP() << "root cannot become an unprivileged user here";
    plat::test::makeReachable(dir(), dir());
    struct Case {
        const char* name;
        bool withLog;
        mode_t fileMode;
        mode_t folderMode;
    };
    const Case cases[] = {
        {"a read-only file without a log", false, 0444, 0777},
        {"a read-only file with its log", true, 0444, 0777},
        {"a file in a read-only folder without a log", false, 0666, 0555},
        {"a file in a read-only folder with its log", true, 0666, 0555},
    };
    const QByteArray folder = QFile::encodeName(dir());
    const QByteArray path = QFile::encodeName(bank());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(::chmod(folder.constData(), 0700), 0);
        for (const char* side : {"-wal", "-shm"})
            QFile::remove(bank() + side);
        {
            Database db;
            openBank(db);
            ASSERT_EQ(db.executeSql("DELETE FROM Topics"), 0);
        }
        ASSERT_TRUE(plat::test::leaveInWalMode(bank()));
        if (c.withLog) {
            ASSERT_TRUE(plat::test::leaveCommittedRowsInWal(bank(), {"INSERT INTO Topics (TopicName) VALUES ('log')"}));
        }
        ASSERT_EQ(::chmod(path.constData(), c.fileMode), 0);
        ASSERT_EQ(::chmod(folder.constData(), c.folderMode), 0);
        const auto before = plat::test::folderState(dir());

        const int topics = plat::test::runUnprivileged([&] {
            Database db;
            if (int e = db.open(bank(), OpenMode::ReadOnly))
                return -e;
            Recordset rs;
            if (int e = db.openTable(rs, "Topics"))
                return -e;
            const int n = rs.recordCount();
            db.close();
            return n;
        });
        EXPECT_EQ(topics, c.withLog ? 1 : 0);
        EXPECT_EQ(plat::test::folderState(dir()), before);

        ASSERT_EQ(::chmod(folder.constData(), 0777), 0);
        for (const QString& file : {bank(), bank() + "-wal", bank() + "-shm"})
            ::chmod(QFile::encodeName(file).constData(), 0666);
        EXPECT_EQ(plat::test::runUnprivileged([&] {
                      Database db;
                      if (int e = db.open(bank()))
                          return -e;
                      Recordset rs;
                      return db.openTable(rs, "Topics") == 0 ? rs.recordCount() : -1;
                  }),
                  c.withLog ? 1 : 0);
    }
    ::chmod(folder.constData(), 0700);
}

// ---- A file reached through a symbolic link ----------------------------------------------------------------------

namespace {

// The names of the topics of the database at `path`, read-only; {"error <n>"} when it cannot be read.
QStringList topicNames(const QString& path)
{
    Database db;
    Recordset rs;
    if (int e = db.open(path, OpenMode::ReadOnly))
        return {QStringLiteral("error %1").arg(e)};
    if (int e = db.openSql(rs, "SELECT TopicName FROM Topics ORDER BY TopicID"))
        return {QStringLiteral("error %1").arg(e)};
    QStringList names;
    for (; !rs.eof(); rs.moveNext())
        names << rs.text("TopicName");
    return names;
}

} // namespace

// A colleague's bank in write-ahead-log mode whose last commit stands only in its log, reached through a link in the
// teacher's own folder: it is read whole, with the log beside the file the link leads to, and a log that stands beside
// the link (another database's) is no part of it. Nothing is made or changed in either folder, where the bank may not
// be written; where it may, the bank is folded into one file. A copy through the link holds the commit too.
TEST_F(OpenTest, AFileReachedThroughALinkIsReadWithTheSideFilesOfTheFileItLeadsTo)
{
    if (!plat::test::canRunUnprivileged())
        GTEST_SKIP() << "root cannot become an unprivileged user here";
    struct Case {
        const char* name;
        bool colleagueMayBeWritten;
        bool foreignLog;
    };
    const Case cases[] = {
        {"a colleague's read-only folder", false, false},
        {"a colleague's read-only folder, another database's log beside the link", false, true},
        {"a folder that may be written, another database's log beside the link", true, true},
    };
    const QString colleague = dir() + "/collega";
    const QString own = dir() + "/leraar";
    const QString copies = dir() + "/kopieen";
    for (const QString& folder : {colleague, own, copies}) {
        ASSERT_TRUE(QDir().mkpath(folder));
        ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0777), 0);
    }
    plat::test::makeReachable(colleague, dir());
    const QString real = colleague + "/bank.kwb";
    const QString link = own + "/bank.kwb";
    ASSERT_TRUE(QFile::link("../collega/bank.kwb", link));
    // Another database, with a commit of its own in its log.
    const QString other = file("ander.kwb");
    ASSERT_TRUE(QFile::copy(bank(), other));
    ASSERT_TRUE(plat::test::leaveCommittedRowsInWal(other, {"INSERT INTO Topics (TopicName) VALUES ('vreemd')"}));

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(::chmod(QFile::encodeName(colleague).constData(), 0777), 0);
        for (const QString& f : {real, real + "-wal", real + "-shm", link + "-wal"})
            QFile::remove(f);
        ASSERT_TRUE(QFile::copy(bank(), real));
        {
            Database db;
            ASSERT_EQ(db.open(real), 0);
            ASSERT_EQ(db.executeSql("DELETE FROM Topics WHERE TopicID > 1"), 0);
        }
        ASSERT_TRUE(plat::test::leaveInWalMode(real));
        ASSERT_TRUE(plat::test::leaveCommittedRowsInWal(real, {"INSERT INTO Topics (TopicName) VALUES ('log')"}));
        if (c.foreignLog) {
            ASSERT_TRUE(QFile::copy(other + "-wal", link + "-wal"));
        }
        for (const QString& f : {real, real + "-wal", real + "-shm"})
            ASSERT_EQ(::chmod(QFile::encodeName(f).constData(), c.colleagueMayBeWritten ? 0666 : 0644), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(colleague).constData(), c.colleagueMayBeWritten ? 0777 : 0555), 0);
        const auto colleagueBefore = plat::test::folderState(colleague);
        const auto ownBefore = plat::test::folderState(own);
        const QString copy = copies + QStringLiteral("/kopie%1.kwb").arg(&c - cases);
        const QStringList expected{QString(topicNames(bank()).first()), "log"};

        EXPECT_EQ(plat::test::runUnprivileged([&] { return topicNames(link) == expected ? 0 : 1; }), 0);
        EXPECT_EQ(plat::test::runUnprivileged([&] { return plat::dao::copyDatabase(link, copy); }), 0);
        EXPECT_EQ(topicNames(copy), expected);
        // Nothing made beside the link, and another database's log there untouched.
        EXPECT_EQ(plat::test::folderState(own).keys(), ownBefore.keys());
        EXPECT_EQ(fileHash(link + "-wal"), ownBefore.value("bank.kwb-wal"));
        if (c.colleagueMayBeWritten) {
            EXPECT_EQ(plat::test::soundSingleFile(real), "ok");
        } else {
            EXPECT_EQ(plat::test::folderState(colleague), colleagueBefore);
        }
        EXPECT_TRUE(QFileInfo(link).isSymLink());
    }
    ::chmod(QFile::encodeName(colleague).constData(), 0700);
}

// A link's side files count as those of the file it leads to, for whoever asks whether the file stands alone.
TEST_F(OpenTest, AJournalOrALogIsLookedForBesideTheFileALinkLeadsTo)
{
    ASSERT_TRUE(QDir().mkpath(file("collega")));
    ASSERT_TRUE(QFile::copy(bank(), file("collega/bank.kwb")));
    ASSERT_TRUE(QFile::link(file("collega/bank.kwb"), file("link.kwb")));
    EXPECT_FALSE(plat::dao::hasJournalOrLog(file("link.kwb")));
    writeFile("link.kwb-wal", "");
    EXPECT_FALSE(plat::dao::hasJournalOrLog(file("link.kwb")));
    writeFile("collega/bank.kwb-journal", "");
    EXPECT_TRUE(plat::dao::hasJournalOrLog(file("link.kwb")));
}

// ---- Copies of files that may not be written ---------------------------------------------------------------------

// A reading of a large file that may not be written, killed while it copies the file into its private folder,
// leaves that folder with a copy as large as what it had copied; the next read-only opening of any file by the same
// user removes it.
TEST_F(OpenTest, TheCopyOfAReadingThatWasKilledIsRemovedByTheNextReading)
{
    if (!plat::test::canRunUnprivileged())
        GTEST_SKIP() << "root cannot become an unprivileged user here";
    plat::test::TestFolders folders; // a temporary folder of this test's own
    plat::test::makeReachable(folders.temp(), folders.root());
    ASSERT_EQ(::chmod(QFile::encodeName(folders.temp()).constData(), 0777), 0);
    plat::test::makeReachable(dir(), dir());
    const QString large = file("groot.kwb");
    ASSERT_TRUE(QFile::copy(bank(), large));
    {
        Database db;
        ASSERT_EQ(db.open(large), 0);
        ASSERT_EQ(db.executeSql("INSERT INTO Topics (TopicName) VALUES (zeroblob(96 * 1024 * 1024))"), 0);
    }
    ASSERT_TRUE(plat::test::leaveInWalMode(large));
    for (const QString& f : {large, bank()})
        ASSERT_EQ(::chmod(QFile::encodeName(f).constData(), 0444), 0);

    const pid_t reader = ::fork();
    ASSERT_GE(reader, 0);
    if (reader == 0) {
        if (plat::test::becomeUnprivileged())
            Database().open(large, OpenMode::ReadOnly);
        ::_exit(0);
    }
    // Killed as soon as its private folder holds a copy under way.
    QString left;
    for (int i = 0; i < 200000 && left.isEmpty(); ++i) {
        const QStringList found =
            QDir(folders.temp()).entryList({".zolvano-lezen-*"}, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
        if (!found.isEmpty() && !QDir(folders.temp() + "/" + found.first()).isEmpty(QDir::Files | QDir::Hidden))
            left = folders.temp() + "/" + found.first();
        else
            ::usleep(50);
    }
    ::kill(reader, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(reader, &status, 0), reader);
    ASSERT_FALSE(left.isEmpty()) << "the reading made no private copy";
    ASSERT_TRUE(QFileInfo(left).isDir()) << "the reading ended before it was killed";

    EXPECT_EQ(plat::test::runUnprivileged([&] { return Database().open(bank(), OpenMode::ReadOnly); }), 0);
    EXPECT_FALSE(QFileInfo::exists(left));
    EXPECT_EQ(QDir(folders.temp()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
}

// Another user's program commits to a file in write-ahead-log mode again and again, with checkpoints that move its
// log into the file, while a user who may not write the file reads it: each reading sees one whole committed state
// (every logged row counted), never the file of one moment with the log of another.
TEST_F(OpenTest, AFileThatAnotherUserWritesMeanwhileIsReadAsOneCommittedState)
{
    if (!plat::test::runsAsRoot() || !plat::test::canRunUnprivileged())
        GTEST_SKIP() << "needs a writer that the reading user is not";
    plat::test::makeReachable(dir(), dir());
    {
        Database db;
        openBank(db);
        ASSERT_EQ(db.executeSql("CREATE TABLE Teller (n INTEGER)"), 0);
        ASSERT_EQ(db.executeSql("INSERT INTO Teller VALUES (0)"), 0);
        ASSERT_EQ(db.executeSql("CREATE TABLE Regels (x BLOB)"), 0);
    }
    ASSERT_TRUE(plat::test::leaveInWalMode(bank()));
    ASSERT_EQ(::chmod(QFile::encodeName(bank()).constData(), 0644), 0);

    const pid_t writer = ::fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
        sqlite3* db = nullptr;
        if (sqlite3_open(QFile::encodeName(bank()).constData(), &db) != SQLITE_OK ||
            sqlite3_exec(db, "PRAGMA journal_mode = WAL; PRAGMA wal_autocheckpoint = 8", nullptr, nullptr, nullptr))
            ::_exit(1);
        for (int i = 0; i < 200000; ++i) {
            sqlite3_exec(db,
                         "BEGIN; INSERT INTO Regels VALUES (randomblob(700)); UPDATE Teller SET n = n + 1; "
                         "INSERT INTO Regels VALUES (randomblob(700)); UPDATE Teller SET n = n + 1; COMMIT",
                         nullptr, nullptr, nullptr);
            if (i % 4 == 0)
                ::usleep(200);
        }
        ::_exit(0);
    }
    ::usleep(100000); // the writer at work, its log beside the file

    // 0 when every reading saw a whole state; else the number of the first reading that did not, times 100, plus
    // what went wrong: 1 the opening failed, 2 the rows and the counter disagree.
    const int result = plat::test::runUnprivileged([&] {
        for (int i = 1; i <= 60; ++i) {
            Database db;
            Recordset rs;
            if (db.open(bank(), OpenMode::ReadOnly))
                return i * 100 + 1;
            if (db.openSql(rs, "SELECT (SELECT COUNT(*) FROM Regels) = (SELECT n FROM Teller) AS heel") ||
                rs.intValue("heel") != 1)
                return i * 100 + 2;
        }
        return 0;
    });
    ::kill(writer, SIGKILL);
    int status = 0;
    ::waitpid(writer, &status, 0);
    EXPECT_EQ(result, 0);
}
