// Opening an MR database: its checks, the refusals with their message, the upgrade of a 1.2 file and its
// failure half way, and what the template holds.
#include "correction/store/correction_database.h"
#include "correction/store/tests/store_fixture.h"
#include "platform/core/errors.h"
#include "platform/testsupport/interrupted_writers.h"
#include "platform/testsupport/unprivileged.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

using namespace mrtest;
using plat::test::fileHash;

// The SQL that the stored query Get Leerlingen en Groepen must hold, both after a 1.2 file is
// upgraded and in the template. An upgraded file and a new one therefore give the same columns,
// Nummer among them.
const QString kUpgradedQuery =
    QStringLiteral("SELECT L.Naam AS Naam, L.Nummer AS Nummer, G.Naam AS GroepNaam, L.ID AS ID "
                   "FROM Leerlingen AS L, Groepen AS G Where L.GroepID = G.ID ORDER BY L.Naam");

// Path of the 1.2 file given by MR_1_2_FIXTURE. It is a function so that it can also serve as the
// source of an Interrupted case.
QString fixture12()
{
    return QStringLiteral(MR_1_2_FIXTURE);
}

// What a file holds, read on a connection of the test's own.
QString readOn(const QString& path, const QString& sql)
{
    // A connection apart from the store's, opened read-only so that reading cannot change the
    // file; open returns zero on success.
    plat::dao::Database db;
    if (db.open(path, plat::dao::OpenMode::ReadOnly))
        return QStringLiteral("<no database>");
    plat::dao::Recordset rs;
    // Failures come back as marker text instead of stopping the test, so a comparison that fails
    // shows what went wrong.
    if (int e = db.openSql(rs, sql))
        return QStringLiteral("<error %1>").arg(e);
    QStringList out;
    // Columns are joined by commas and rows by bars, with NULL shown as the word NULL. The Version
    // row reads Merabel,1.3, and a count reads as its number, such as 3.
    for (; !rs.eof(); rs.moveNext()) {
        QStringList columns;
        for (int i = 0; i < rs.fieldCount(); ++i)
            columns.append(rs.isNull(rs.fieldName(i)) ? QStringLiteral("NULL") : rs.value(i).toString());
        out.append(columns.join(QLatin1Char(',')));
    }
    return out.join(QLatin1Char('|'));
}

// The permission bits of the file (without what this process may do).
QFile::Permissions modeOf(const QString& path)
{
    // QFile's User flags describe what the running process may do, which differs when it runs as
    // root. Removing them leaves the owner, group and other bits, so a file set to ReadOwner and
    // ReadGroup yields exactly those two.
    return QFile::permissions(path) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
}

bool hasNummer(const QString& path)
{
    plat::dao::Database db;
    return db.open(path, plat::dao::OpenMode::ReadOnly) == 0 &&
           db.columnExists(QStringLiteral("Leerlingen"), QStringLiteral("Nummer"));
}

// OpenDatabank as an unprivileged user (see unprivileged.h): the opening's result times 10 plus the number of
// refusal messages; -1 when a database stayed open.
int openUnprivileged(const QString& path)
{
    // The child opens, counts and closes before returning, so nothing stays open. An opening
    // refused with CouldNotUseFile and one refusal message comes back as CouldNotUseFile * 10 + 1;
    // one refused with no message comes back as CouldNotUseFile * 10 + 0.
    return plat::test::runUnprivileged([&] {
        RecordingReporter child;
        mr::ScopedStoreReporter scoped(child);
        const int result = mr::OpenDatabank(path);
        int refusals = 0;
        // Only messages with the refusal text are counted; any other message from the opening is
        // left out of the number.
        for (const auto& m : child.messages)
            refusals += m.text == kRefusal;
        const bool open = mr::CurrentDatabase().isOpen();
        mr::CloseDatabase();
        return open ? -1 : result * 10 + refusals;
    });
}

class OpenDatabankTest : public ReporterTest {
protected:
    // Expects exactly the refusal message, and nothing open.
    void expectRefused(int result, int expected)
    {
        EXPECT_EQ(result, expected);
        const auto messages = reporter.take();
        ASSERT_EQ(messages.size(), 1);
        EXPECT_EQ(messages[0].text, kRefusal);
        EXPECT_EQ(messages[0].icon, mr::MessageIcon::Exclamation);
        EXPECT_FALSE(mr::CurrentDatabase().isOpen());
    }
};

TEST_F(OpenDatabankTest, OpensTheTemplateCopyUnchanged)
{
    // The hash taken before opening proves that opening a current file writes nothing into it, not
    // even when it is closed.
    const QString path = freshFile(folders);
    const QByteArray before = fileHash(path);
    EXPECT_EQ(mr::OpenDatabank(path), 0);
    EXPECT_TRUE(mr::CurrentDatabase().isOpen());
    EXPECT_EQ(mr::CurrentDatabase().path(), path);
    mr::CloseDatabase();
    EXPECT_EQ(fileHash(path), before);
}

TEST_F(OpenDatabankTest, ChecksTheVersionRowByItsProgramAndTheLeadingNumberOfItsVersion)
{
    // Program must match Merabel exactly, so merabel is refused. The version is judged by the
    // number it starts with: ' 1.3', '1.30', '1.4' and '2' all reach at least 1.3 and are opened.
    // '1.1', '1.25' and '1,2' stay below 1.3 and are refused, and so is a NULL program or version.
    const struct {
        const char* name;
        const char* program; // the values of the Version row, as SQL
        const char* version;
        int result;
    } cases[] = {
        {"the current version", "'Merabel'", "'1.3'", 0}, {"a leading blank", "'Merabel'", "' 1.3'", 0},
        {"a trailing zero", "'Merabel'", "'1.30'", 0},    {"a later version", "'Merabel'", "'1.4'", 0},
        {"a whole number", "'Merabel'", "'2'", 0},        {"another program's case", "'merabel'", "'1.3'", 1},
        {"ZV's question bank", "'Zolvano'", "'2.3'", 1},  {"no program", "NULL", "'1.3'", 1},
        {"an older version", "'Merabel'", "'1.1'", 1},    {"a version between", "'Merabel'", "'1.25'", 1},
        {"a decimal comma", "'Merabel'", "'1,2'", 1},     {"no version", "'Merabel'", "NULL", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = freshFile(folders);
        // The case's values are pasted into the SQL as written. That is why they carry their own
        // quotes and why NULL stays a bare word.
        execOn(path, QStringLiteral("UPDATE Version SET Program = %1, Version = %2")
                         .arg(QString::fromLatin1(c.program), QString::fromLatin1(c.version)));
        // The hash is taken after the edit, so only what the opening does is measured.
        const QByteArray before = fileHash(path);
        const int result = mr::OpenDatabank(path);
        if (c.result == 0) {
            EXPECT_EQ(result, 0);
            EXPECT_TRUE(mr::CurrentDatabase().isOpen());
            EXPECT_TRUE(reporter.take().isEmpty());
        } else {
            expectRefused(result, mr::DatabaseRefused);
        }
        mr::CloseDatabase();
        // Whether the file is accepted or refused, the opening leaves its bytes as they were.
        EXPECT_EQ(fileHash(path), before) << "opening changed the file";
    }
}

TEST_F(OpenDatabankTest, OpensAFileWithAnEmptyVersionTableUnchecked)
{
    const QString path = freshFile(folders);
    // With no row in Version there is nothing to check, and the file is opened.
    execOn(path, QStringLiteral("DELETE FROM Version"));
    EXPECT_EQ(mr::OpenDatabank(path), 0);
    EXPECT_TRUE(mr::CurrentDatabase().isOpen());
}

TEST_F(OpenDatabankTest, RefusesAFileWithoutAVersionTableWithTheEngineError)
{
    const QString path = freshFile(folders);
    // Without the table the version query itself fails. Its engine error, InvalidSqlStatement,
    // becomes the result, and the usual refusal message is still shown.
    execOn(path, QStringLiteral("DROP TABLE Version"));
    const QByteArray before = fileHash(path);
    expectRefused(mr::OpenDatabank(path), plat::err::InvalidSqlStatement);
    EXPECT_EQ(fileHash(path), before);
}

TEST_F(OpenDatabankTest, RefusesAQuestionBankOfTheComposer)
{
    // The composer's question bank is only tested where zv.dll lies in the program folder.
    const QString zv = plat::test::templateFile(QStringLiteral("zv.dll"));
    if (!QFileInfo::exists(zv))
        GTEST_SKIP() << "no zv.dll in the program folder";
    const QString path = freshFile(folders, zv);
    const QByteArray before = fileHash(path);
    expectRefused(mr::OpenDatabank(path), mr::DatabaseRefused);
    EXPECT_EQ(fileHash(path), before);
}

TEST_F(OpenDatabankTest, RefusesFilesThatAreNoDatabaseWithTheMessageAndLeavesThemAsTheyWere)
{
    // The template's bytes are used to make cut copies that start like a real database but stop
    // short. An unreadable template would make every case meaningless, hence the assertion.
    const QByteArray database = [] {
        QFile f(plat::test::templateFile(QStringLiteral("mr.dll")));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    ASSERT_FALSE(database.isEmpty());
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"a text file", QByteArray("Naam;Nummer\r\nJan;12\r\n")},
        {"an empty file", QByteArray()},
        {"a database cut to its first page", database.left(4096)},
        {"a database cut in half", database.left(database.size() / 2)},
        {"a database without its last page", database.left(database.size() - 4096)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = folders.writeFile(QStringLiteral("data/%1.kwb").arg(QString::fromLatin1(c.name)), c.bytes);
        const QByteArray before = fileHash(path);
        // Every such file is refused with UnrecognisedDatabaseFormat and the message, and is
        // neither repaired nor rewritten.
        expectRefused(mr::OpenDatabank(path), plat::err::UnrecognisedDatabaseFormat);
        EXPECT_EQ(fileHash(path), before);
    }
}

TEST_F(OpenDatabankTest, StopsWithoutAMessageWhenTheFileCannotBeTried)
{
    // A folder whose name ends in .kwb, so that one case points at a folder that looks like a
    // database file.
    QDir().mkpath(folders.data() + QStringLiteral("/folder.kwb"));
    const QString file = freshFile(folders);
    const struct {
        const char* name;
        QString path;
        int result;
    } cases[] = {
        {"a missing file", folders.data() + QStringLiteral("/missing.kwb"), plat::err::FileNotFound},
        {"a missing folder", folders.data() + QStringLiteral("/none/missing.kwb"), plat::err::FileNotFound},
        {"a path through a file", file + QStringLiteral("/missing.kwb"), plat::err::InvalidPath},
        {"a name longer than the file system takes", folders.data() + QStringLiteral("/") + QString(300, u'x'),
         plat::err::InvalidFileName},
        {"a folder", folders.data() + QStringLiteral("/folder.kwb"), plat::err::PathFileAccessError},
        {"no path", QString(), plat::err::PathFileAccessError},
    };
    // Each path fails before any file can be read: the result is the listed error number, no
    // message is shown and nothing is open.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(mr::OpenDatabank(c.path), c.result);
        EXPECT_TRUE(reporter.take().isEmpty());
        EXPECT_FALSE(mr::CurrentDatabase().isOpen());
    }
    // Opening a missing file must not create it.
    EXPECT_FALSE(QFileInfo::exists(folders.data() + QStringLiteral("/missing.kwb"))) << "a missing file was made";
}

TEST_F(OpenDatabankTest, RefusesAFileItMayNotReadWithTheMessage)
{
    if (!plat::test::canRunUnprivileged())
        GTEST_SKIP() << "no unprivileged user here";
    const QString path = freshFile(folders);
    // Only the owner may read or write the file. makeReachable lets the unprivileged user get to
    // the file, which it then cannot read.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    plat::test::makeReachable(folders.data(), folders.root());
    const int outcome = openUnprivileged(path);
    // The expected outcome is the result CouldNotUseFile with one refusal message, encoded as
    // openUnprivileged describes.
    EXPECT_EQ(outcome, plat::err::CouldNotUseFile * 10 + 1);
}

TEST_F(OpenDatabankTest, RefusesAReadOnlyFileOfAnotherUserAndLeavesItAsItWas)
{
    // Only root can leave a file that the unprivileged user may read but, not owning it, cannot
    // make writable.
    if (!plat::test::runsAsRoot() || !plat::test::canRunUnprivileged())
        GTEST_SKIP() << "needs a file the test's user cannot make writable";
    const QString path = freshFile(folders);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    plat::test::makeReachable(folders.data(), folders.root());
    const QByteArray before = fileHash(path);
    const int outcome = plat::test::runUnprivileged([&] {
        RecordingReporter child;
        mr::ScopedStoreReporter scoped(child);
        const int result = mr::OpenDatabank(path);
        const bool open = mr::CurrentDatabase().isOpen();
        mr::CloseDatabase();
        // Unlike openUnprivileged, this counts every message, so the expectation below also rules
        // out any message besides the refusal.
        return open ? -1 : result * 10 + int(child.messages.size());
    });
    EXPECT_EQ(outcome, plat::err::CouldNotUseFile * 10 + 1);
    EXPECT_EQ(fileHash(path), before);
    // The read-only mode stays as it was set: the opening did not change the permissions of a file
    // it could not use.
    EXPECT_EQ(modeOf(path), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
}

TEST_F(OpenDatabankTest, OpensAReadOnlyFileAndTakesItsReadOnlyMarkAway)
{
    const QString path = freshFile(folders);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    EXPECT_EQ(mr::OpenDatabank(path), 0);
    // For a file the user owns, opening clears the read-only mark, and the insert below shows that
    // the connection can write.
    EXPECT_TRUE(modeOf(path) & QFile::WriteOwner);
    EXPECT_EQ(mr::CurrentDatabase().executeSql(QStringLiteral("INSERT INTO Groepen (Naam) VALUES ('3A')")), 0);
}

TEST_F(OpenDatabankTest, ClosesTheOpenDatabaseFirstEvenWhenTheNextFileIsRefused)
{
    const QString first = freshFile(folders);
    const QString second = freshFile(folders);
    // Opening the second file closes the first, so the current path is the second's. A failed
    // third opening still closes the second.
    ASSERT_EQ(mr::OpenDatabank(first), 0);
    ASSERT_EQ(mr::OpenDatabank(second), 0);
    EXPECT_EQ(mr::CurrentDatabase().path(), second);
    EXPECT_EQ(mr::OpenDatabank(folders.data() + QStringLiteral("/missing.kwb")), plat::err::FileNotFound);
    EXPECT_FALSE(mr::CurrentDatabase().isOpen());
}

TEST_F(OpenDatabankTest, UpgradesA12FileOnceAndThenLeavesItAlone)
{
    // The fixture starts without Nummer and at version 1.2, so the opening must run the upgrade.
    const QString path = freshFile(folders, fixture12());
    ASSERT_FALSE(hasNummer(path));
    ASSERT_EQ(readOn(path, QStringLiteral("SELECT Version FROM Version")), QStringLiteral("1.2"));

    EXPECT_EQ(mr::OpenDatabank(path), 0);
    EXPECT_TRUE(reporter.take().isEmpty());
    auto& db = mr::CurrentDatabase();
    plat::dao::Recordset rs;
    ASSERT_EQ(db.openQuery(rs, QStringLiteral("Get Leerlingen en Groepen")), 0);
    QStringList pupils;
    // Each pupil is written as name/number/group. Every number is an empty text rather than NULL,
    // so each entry has two slashes side by side.
    for (; !rs.eof(); rs.moveNext()) {
        EXPECT_FALSE(rs.isNull(QStringLiteral("Nummer")));
        pupils.append(rs.text(QStringLiteral("Naam")) + QLatin1Char('/') + rs.text(QStringLiteral("Nummer")) +
                      QLatin1Char('/') + rs.text(QStringLiteral("GroepNaam")));
    }
    EXPECT_EQ(pupils, (QStringList{QStringLiteral("anna Bakker//4B"), QStringLiteral("Jan Jansen//3A"),
                                   QStringLiteral("Piet de Vries//3A")}));
    QString text;
    ASSERT_EQ(db.queryText(QStringLiteral("Get Leerlingen en Groepen"), text), 0);
    EXPECT_EQ(text, kUpgradedQuery);
    mr::CloseDatabase();

    // After closing, the file itself holds the new version row and an empty number for all three
    // pupils.
    EXPECT_EQ(readOn(path, QStringLiteral("SELECT * FROM Version")), QStringLiteral("Merabel,1.3"));
    EXPECT_EQ(readOn(path, QStringLiteral("SELECT count(*) FROM Leerlingen WHERE Nummer = ''")), QStringLiteral("3"));
    const QByteArray upgraded = fileHash(path);
    EXPECT_EQ(mr::OpenDatabank(path), 0);
    mr::CloseDatabase();
    // A second opening of the upgraded file writes nothing, so the upgrade runs only once.
    EXPECT_EQ(fileHash(path), upgraded) << "a second opening changed the upgraded file";
}

TEST_F(OpenDatabankTest, UpgradesAReadOnly12File)
{
    const QString path = freshFile(folders, fixture12());
    // Even with only the owner's read bit set, the upgrade goes through and Nummer is added.
    QFile::setPermissions(path, QFile::ReadOwner);
    EXPECT_EQ(mr::OpenDatabank(path), 0);
    mr::CloseDatabase();
    EXPECT_TRUE(hasNummer(path));
}

TEST_F(OpenDatabankTest, AnUpgradeThatFailsHalfWayLeavesThe12FileAsItWasAndCanBeRetried)
{
    // Each case breaks one step of the upgrade with breakIt and undoes that with mendIt. Each
    // trigger raises an abort with the text no, which becomes the engine's message.
    const struct {
        const char* name;
        const char* breakIt; // makes one step of the upgrade fail
        const char* mendIt;  // takes that away again
        QString told;        // what the message says after "Fout in updaten van databank: "
    } cases[] = {
        {"the pupils cannot be given a number",
         "CREATE TRIGGER NoUpdate BEFORE UPDATE ON Leerlingen BEGIN SELECT RAISE(ABORT, 'no'); END",
         "DROP TRIGGER NoUpdate", QStringLiteral("no")},
        {"the stored query of all pupils is missing",
         "DELETE FROM StoredQueries WHERE Name = 'Get Leerlingen en Groepen'",
         "INSERT INTO StoredQueries (Name, SQL) VALUES ('Get Leerlingen en Groepen', 'SELECT ID FROM Leerlingen')",
         plat::err::description(plat::err::InvalidSqlStatement)},
        {"the version row cannot be changed",
         "CREATE TRIGGER NoVersion BEFORE UPDATE ON Version BEGIN SELECT RAISE(ABORT, 'no'); END",
         "DROP TRIGGER NoVersion", QStringLiteral("no")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = freshFile(folders, fixture12());
        execOn(path, QString::fromLatin1(c.breakIt));
        // The read-only mark is set after the file is broken, so the later check shows that the
        // mark is back after the failed upgrade.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup);
        const QByteArray before = fileHash(path);

        // The result is DatabaseRefused whatever the step's own error was. The first message
        // carries that error and is shown as critical; the second is the usual refusal.
        EXPECT_EQ(mr::OpenDatabank(path), mr::DatabaseRefused) << "the upgrade has told its error already";
        const auto messages = reporter.take();
        ASSERT_EQ(messages.size(), 2);
        EXPECT_EQ(messages[0].text, QStringLiteral("Fout in updaten van databank: ") + c.told);
        EXPECT_EQ(messages[0].icon, mr::MessageIcon::Critical);
        EXPECT_EQ(messages[1].text, kRefusal);
        EXPECT_EQ(messages[1].icon, mr::MessageIcon::Exclamation);
        EXPECT_FALSE(mr::CurrentDatabase().isOpen());
        // The bytes equal those from before, so the steps done before the failing one were rolled
        // back as well.
        EXPECT_EQ(fileHash(path), before) << "the failed upgrade left a trace";
        EXPECT_EQ(modeOf(path), QFile::ReadOwner | QFile::ReadGroup) << "the read-only mark came back";
        EXPECT_FALSE(hasNummer(path));

        // Write permission is given back and the break is undone, after which the same file
        // upgrades on a second opening.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        execOn(path, QString::fromLatin1(c.mendIt));
        EXPECT_EQ(mr::OpenDatabank(path), 0) << "the retry did not upgrade";
        mr::CloseDatabase();
        EXPECT_TRUE(hasNummer(path));
    }
}

TEST_F(OpenDatabankTest, AFailedUpgradeTellsTheEnginesOwnMessage)
{
    const struct {
        const char* name;
        const char* breakIt;
        int error;
        QString told;
    } cases[] = {
        {"the pupils have a number already", "ALTER TABLE Leerlingen ADD COLUMN Nummer TEXT", plat::err::ReservedError,
         QStringLiteral("duplicate column name: Nummer")},
        {"the version table has gone", "DROP TABLE Version", plat::err::InvalidSqlStatement,
         QStringLiteral("no such table: Version")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = freshFile(folders, fixture12());
        execOn(path, QString::fromLatin1(c.breakIt));
        // Drops any messages from before, so only what the upgrade reports is counted.
        reporter.take();
        // Called directly, UpgradeDatabank returns the engine's error number: ReservedError for
        // the duplicate column, InvalidSqlStatement for the missing table. It reports only the
        // critical message, with no refusal.
        EXPECT_EQ(mr::UpgradeDatabank(path, QStringLiteral("1.2")), c.error);
        const auto messages = reporter.take();
        ASSERT_EQ(messages.size(), 1);
        EXPECT_EQ(messages[0].text, QStringLiteral("Fout in updaten van databank: ") + c.told);
        EXPECT_EQ(messages[0].icon, mr::MessageIcon::Critical);
    }
}

// A file whose writer was killed in the middle of a transaction: MR itself while it changed every pupil, or the
// upgrade of a 1.2 file killed half way. The file holds half-written pages, the journal beside it what they were.
struct Interrupted {
    const char* name;
    // source gives the path of the file to copy; writes are the statements running in the
    // transaction that is killed.
    QString (*source)();
    QStringList writes;
};

// The first case changes the name of every pupil in one transaction. The second runs the three
// upgrade steps: add Nummer, fill it, and set version 1.3.
const Interrupted kInterrupted[] = {
    {"a 1.3 file",
     [] { return plat::test::templateFile(QStringLiteral("mr.dll")); },
     {QStringLiteral("UPDATE Leerlingen SET Naam = hex(randomblob(150))")}},
    {"a 1.2 file during its upgrade",
     fixture12,
     {QStringLiteral("ALTER TABLE Leerlingen ADD COLUMN Nummer TEXT(10) DEFAULT ''"),
      QStringLiteral("UPDATE Leerlingen SET Nummer = ''"), QStringLiteral("UPDATE Version SET Version = '1.3'")}},
};

QString interruptedFile(const plat::test::TestFolders& folders, const Interrupted& c)
{
    const QString path = freshFile(folders, c.source());
    // The pupils are replaced by 500 rows named Leerling 1 to Leerling 500, all in group 1, so the
    // killed writes have many rows to change.
    execOn(path, QStringLiteral("DELETE FROM Leerlingen"));
    execOn(path, QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 500) "
                                "INSERT INTO Leerlingen (Naam, GroepID) SELECT 'Leerling ' || i, 1 FROM n"));
    // A writer that was not interrupted is reported as a failure, but the path is still returned
    // so the test goes on.
    if (!plat::test::killWriterMidTransaction(path, c.writes))
        ADD_FAILURE() << "the writer was not interrupted as it should be";
    return path;
}

TEST_F(OpenDatabankTest, OpensAFileWhoseWriterDiedMidTransactionWithItsCommittedContent)
{
    for (const Interrupted& c : kInterrupted) {
        SCOPED_TRACE(c.name);
        const QString path = interruptedFile(folders, c);
        // After opening, the 500 pupils keep their committed names. For the 1.2 file the file ends
        // at version 1.3 with Nummer present, and soundSingleFile gives ok for both cases.
        EXPECT_EQ(mr::OpenDatabank(path), 0);
        EXPECT_TRUE(reporter.take().isEmpty());
        mr::CloseDatabase();
        EXPECT_EQ(readOn(path, QStringLiteral("SELECT COUNT(*) FROM Leerlingen WHERE Naam LIKE 'Leerling %'")),
                  QStringLiteral("500"));
        EXPECT_EQ(readOn(path, QStringLiteral("SELECT * FROM Version")), QStringLiteral("Merabel,1.3"));
        EXPECT_TRUE(hasNummer(path));
        EXPECT_EQ(plat::test::soundSingleFile(path), QStringLiteral("ok"));
    }
}

// Where the file may not be written its journal cannot be rolled back: the file is sound, it only cannot be opened
// here. The opening says so by its result (the caller's message for a file that cannot be opened) and does not call
// it no valid database.
TEST_F(OpenDatabankTest, AFileWhoseWriterDiedMidTransactionCannotBeOpenedWhereItMayNotBeWritten)
{
    if (!plat::test::runsAsRoot() || !plat::test::canRunUnprivileged())
        GTEST_SKIP() << "needs a file the test's user may read but not write";
    // Made reachable before the file is created, so the unprivileged user can get to both the file
    // and its journal.
    plat::test::makeReachable(folders.data(), folders.root());
    const QString path = interruptedFile(folders, kInterrupted[0]);
    // Both the file and its journal may be read by others but written only by the owner.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    QFile::setPermissions(path + QStringLiteral("-journal"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    const QByteArray before = fileHash(path);
    const int outcome = openUnprivileged(path);
    // Expected: CouldNotUseFile with no refusal message, the file unchanged, and the journal still
    // beside it.
    EXPECT_EQ(outcome, plat::err::CouldNotUseFile * 10 + 0);
    EXPECT_EQ(fileHash(path), before);
    EXPECT_EQ(plat::test::sideFiles(path), QStringList{QStringLiteral("-journal")});
}

TEST_F(OpenDatabankTest, UpgradeDatabankTouchesNoFileButOneOfVersion12)
{
    const QString path = freshFile(folders, fixture12());
    const QByteArray before = fileHash(path);
    // The version must be exactly 1.2. Unlike with the opening's leading-number check, ' 1.2' and
    // '1.20' are refused here, like 1.1 and 1.3, without the file being touched.
    for (const QString& version :
         {QStringLiteral("1.1"), QStringLiteral(" 1.2"), QStringLiteral("1.20"), QStringLiteral("1.3")})
        EXPECT_EQ(mr::UpgradeDatabank(path, version), mr::DatabaseRefused) << version.toStdString();
    EXPECT_EQ(fileHash(path), before);
    EXPECT_EQ(mr::UpgradeDatabank(path, QStringLiteral("1.2")), 0);
    EXPECT_TRUE(hasNummer(path));
}

TEST(Template, HoldsTheNineTablesTheSixteenStoredQueriesAndOnlyTheVersionRow)
{
    // Reads the template file itself, not a copy, through readOn's read-only connection.
    const QString path = plat::test::templateFile(QStringLiteral("mr.dll"));
    // Lists the user tables in name order, leaving out SQLite's own.
    EXPECT_EQ(readOn(path, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' "
                                          "AND name NOT LIKE 'sqlite%' ORDER BY name")),
              QStringLiteral("Groepen|Leerlingen|Scores|StoredQueries|ToetsVragen|Toetsen|Toetsingen|Version|"
                             "ZVVersieVragen|ZVVersies"));
    EXPECT_EQ(readOn(path, QStringLiteral("SELECT Name FROM StoredQueries ORDER BY Name")),
              QStringLiteral("Delete Toets by Naam|Delete Toets by T_ID|Delete ToetsVragen by T_ID|Get Groep by G_ID|"
                             "Get Groep by Name|Get Groepen|Get Leerling by L_ID|Get Leerling by Name|Get Leerlingen|"
                             "Get Leerlingen by G_ID|Get Leerlingen en Groepen|Get Toets by Name|Get Toets by T_ID|"
                             "Get Toetsen|Get ToetsVraag by T_ID VNr|Verplaats Leerling by L_ID G_ID"));
    EXPECT_EQ(readOn(path, QStringLiteral("SELECT SQL FROM StoredQueries WHERE Name = 'Get Leerlingen en Groepen'")),
              kUpgradedQuery);
    EXPECT_EQ(readOn(path, QStringLiteral("SELECT * FROM Version")), QStringLiteral("Merabel,1.3"));
    // Every data table is empty; StoredQueries and Version are left out because they hold rows.
    for (const char* table :
         {"Groepen", "Leerlingen", "Toetsen", "ToetsVragen", "ZVVersies", "ZVVersieVragen", "Toetsingen", "Scores"})
        EXPECT_EQ(readOn(path, QStringLiteral("SELECT count(*) FROM %1").arg(QString::fromLatin1(table))),
                  QStringLiteral("0"))
            << table;
}

class CascadeTest : public StoreTest {};

// Two tests each get one row in ToetsVragen, ZVVersies and ZVVersieVragen, plus an administration
// for group 3A with one score for Jan. Deleting one test through the stored query must take all
// its rows along and leave the other's in place.
TEST_F(CascadeTest, DeletingATestTakesItsKeyVersionsAdministrationsAndScoresAlong)
{
    const qint32 groep = addGroup(QStringLiteral("3A"));
    const qint32 jan = addPupil(QStringLiteral("Jan"), groep);
    const qint32 kept = addTest(QStringLiteral("Blijft"));
    const qint32 gone = addTest(QStringLiteral("Weg"), 1);
    for (qint32 t : {kept, gone}) {
        exec(QStringLiteral("INSERT INTO ToetsVragen (ToetsID, VraagNr, Antwoorden) VALUES (:T, 1, 'A')"), {{"T", t}});
        exec(QStringLiteral("INSERT INTO ZVVersies (ToetsID, VersieID, VersieNaam) VALUES (:T, 1, 'v')"), {{"T", t}});
        exec(QStringLiteral(
                 "INSERT INTO ZVVersieVragen (ToetsID, VersieID, VraagNr, ToetsVraagNr) VALUES (:T, 1, 1, 1)"),
             {{"T", t}});
        addScore(jan, addAdministration(t, groep, QDate(2003, 3, 5)), 1, QStringLiteral("A"));
    }
    ASSERT_EQ(db().execute(QStringLiteral("Delete Toets by T_ID"), {{"T_ID", gone}}), 0);
    for (const char* table : {"ToetsVragen", "ZVVersies", "ZVVersieVragen", "Toetsingen"})
        EXPECT_EQ(count(QString::fromLatin1(table), QStringLiteral("ToetsID = %1").arg(gone)), 0) << table;
    // There are two scores before and one after: the score of the deleted test's administration
    // went with it.
    EXPECT_EQ(count(QStringLiteral("Scores")), 1);
    for (const char* table : {"ToetsVragen", "ZVVersies", "ZVVersieVragen", "Toetsingen"})
        EXPECT_EQ(count(QString::fromLatin1(table), QStringLiteral("ToetsID = %1").arg(kept)), 1) << table;
}

} // namespace
