// Opening and closing database files: good files, every kind of bad path, and what is left behind.
#include "dao_fixture.h"
#include "platform/testsupport/unprivileged.h"

#include <QFileInfo>

#include <sqlite3.h>
#include <sys/stat.h>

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
