/*
 * Tests for opening and closing a question bank through zv::OpenQuestionBank, zv::CurrentDatabase
 * and zv::CloseDatabase. Each test works on a fresh copy of the template bank. onBank changes that
 * copy through a separate connection first. The test then opens it and inspects the one shared
 * connection that CurrentDatabase returns. The tests cover the template's tables, columns and
 * stored queries, which Version rows make a file a bank, files that are not databases, interrupted
 * or write-ahead-log banks, read-only files, and the listeners run on close. Where an open is
 * refused, a file hash taken before and after shows that the file was not written.
 */
#include "composer/store/question_bank.h"
#include "platform/core/errors.h"
#include "platform/dao/dao.h"
#include "platform/testsupport/interrupted_writers.h"
#include "platform/testsupport/template_copy.h"
#include "platform/testsupport/test_folders.h"
#include "platform/testsupport/unprivileged.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

using plat::dao::Database;
using plat::dao::Recordset;

using plat::test::fileHash;

// Fixture whose SetUp gives every test its own copy of the template, named bank.kwb, in
// folders.data(). Each test can therefore change or break the copy freely.
class QuestionBankTest : public plat::test::FoldersTest {
protected:
    void SetUp() override
    {
        // freshCopy returns the path of the copy, or an empty path when copying failed. The
        // assertion below then stops the test before anything opens an empty path.
        bank = plat::test::freshCopy(plat::test::templateFile(QStringLiteral("zv.dll")), folders.data(),
                                     QStringLiteral("bank.kwb"));
        ASSERT_FALSE(bank.isEmpty());
    }

    // Runs statements on the bank file through a connection of its own, closed afterwards.
    void onBank(const QStringList& statements, const QString& path = QString())
    {
        Database db;
        // An empty path selects the fixture's bank. An ASSERT inside this void helper only returns
        // from the helper, so the calling test goes on after a failed statement.
        ASSERT_EQ(db.open(path.isEmpty() ? bank : path), 0);
        for (const QString& sql : statements)
            ASSERT_EQ(db.executeSql(sql), 0) << sql.toStdString();
    }

    // Returns 0 when the file was accepted as a bank, otherwise the error code that the tests
    // compare against.
    int open(const QString& path) { return zv::OpenQuestionBank(path); }

    // Path of this test's copy, set in SetUp and used by every test.
    QString bank;
};

TEST_F(QuestionBankTest, TemplateHoldsTheTablesTheQueriesAndTheVersionRowOnly)
{
    ASSERT_EQ(open(bank), 0);
    Database& db = zv::CurrentDatabase();
    const QStringList tables{"Questions", "Items",    "QTopics",    "QGroups", "QPictures",    "Topics", "Groups",
                             "Pictures",  "TestsDef", "TQuestions", "TestsEx", "TestProfiles", "Version"};
    for (const QString& table : tables) {
        EXPECT_TRUE(db.tableExists(table)) << table.toStdString();
        // Version is the only table that starts with a row; that row is checked below.
        if (table == QLatin1String("Version"))
            continue;
        Recordset rs;
        ASSERT_EQ(db.openTable(rs, table), 0);
        EXPECT_EQ(rs.recordCount(), 0) << table.toStdString();
    }
    Recordset version;
    ASSERT_EQ(db.openSql(version, "SELECT Program, Version FROM Version"), 0);
    ASSERT_EQ(version.recordCount(), 1);
    EXPECT_EQ(version.text("Program"), "Zolvano");
    EXPECT_EQ(version.text("Version"), "2.3");

    const QStringList queries{"Get Question by QID",     "Get Items by QID",       "Get Topics by QID",
                              "Get Groups by QID",       "Get Pictures by QID",    "Get QTopics by QID",
                              "Get QGroups by QID",      "Get QPictures by QID",   "Get NoTests by QID",
                              "Get Questions",           "Get Topic by ID",        "Get Group by ID",
                              "Get Topics Sorted",       "Get Groups Sorted",      "Get NoQuestions by TID",
                              "Get NoQuestions by GID",  "Get Pictures",           "Get Picture By ID",
                              "Get NoQuestions by PID",  "Get TestDef by TID",     "Get TestQuestions by TID",
                              "Get TestVersions by TID", "Get MaxVersion by TID",  "Get TestVersion by TID V",
                              "Get TestProfile by Name", "Get TestPictures by TID"};
    Recordset all;
    ASSERT_EQ(db.openTable(all, "StoredQueries"), 0);
    // 26 rows matches the 26 names listed above, so the template holds no stored query beyond
    // these.
    EXPECT_EQ(all.recordCount(), 26);
    for (const QString& name : queries) {
        EXPECT_TRUE(db.queryExists(name)) << name.toStdString();
        // Both lookups must succeed for each name on the empty template.
        EXPECT_EQ(db.checkQuery(name), 0) << name.toStdString();
    }
}

TEST_F(QuestionBankTest, TablesHoldTheirColumnsWithTheirKinds)
{
    ASSERT_EQ(open(bank), 0);
    Database& db = zv::CurrentDatabase();
    // Column name and declared kind of every table, in order; other programs read these columns by name.
    const QList<QPair<QString, QStringList>> tables{
        {"Questions",
         {"QuestionID INTEGER", "QuestionText TEXT", "Remark TEXT", "Open INTEGER", "FixedAnswers INTEGER",
          "NoItems INTEGER", "Deleted INTEGER"}},
        {"Items", {"QuestionID INTEGER", "ItemID INTEGER", "ItemText TEXT", "Correct INTEGER"}},
        {"QTopics", {"QuestionID INTEGER", "TopicID INTEGER"}},
        {"QGroups", {"QuestionID INTEGER", "GroupID INTEGER", "Level INTEGER"}},
        {"QPictures", {"QuestionID INTEGER", "PictureID INTEGER"}},
        {"Topics", {"TopicID INTEGER", "TopicName TEXT", "Remark TEXT"}},
        {"Groups", {"GroupID INTEGER", "GroupName TEXT", "Remark TEXT"}},
        {"Pictures",
         {"PictureID INTEGER", "PicturePath TEXT", "PictureName TEXT", "Remark TEXT", "HorSize REAL", "VerSize REAL",
          "PrintSize INTEGER"}},
        {"TestsDef", {"TestID INTEGER", "TestName TEXT", "Title TEXT", "Header TEXT", "Footer TEXT", "Remark TEXT"}},
        {"TQuestions", {"TestID INTEGER", "QuestionID INTEGER", "Position INTEGER", "FixedPosition INTEGER"}},
        {"TestsEx", {"TestID INTEGER", "Version INTEGER", "Date TEXT", "Info TEXT"}},
        {"TestProfiles",
         {"ProfileName TEXT", "QStyle INTEGER", "AStyle INTEGER", "QHead TEXT", "QTail TEXT", "AHead TEXT",
          "ATail TEXT"}},
        {"Version", {"Program TEXT(50)", "Version TEXT(50)"}},
    };
    for (const auto& [table, expected] : tables) {
        Recordset rs;
        ASSERT_EQ(db.openSql(rs, "SELECT name, type FROM pragma_table_info(:T) ORDER BY cid", {{"T", table}}), 0);
        QStringList columns;
        for (; !rs.eof(); rs.moveNext())
            columns << rs.text("name") + " " + rs.text("type");
        EXPECT_EQ(columns, expected) << table.toStdString();
    }

    // The automatic numbers are never given out twice, also after the highest row was deleted.
    for (const char* table : {"Questions", "Topics", "Groups", "Pictures", "TestsDef"}) {
        const QString name = QString::fromLatin1(table);
        ASSERT_EQ(db.executeSql("INSERT INTO " + name + " DEFAULT VALUES"), 0);
        const qint64 first = db.lastInsertId();
        EXPECT_EQ(first, 1) << table;
        ASSERT_EQ(db.executeSql("DELETE FROM " + name), 0);
        ASSERT_EQ(db.executeSql("INSERT INTO " + name + " DEFAULT VALUES"), 0);
        EXPECT_EQ(db.lastInsertId(), first + 1) << table;
    }
}

// A small bank on which every stored query is run: the rows it gives, the columns the composer reads from
// them, their order, and whether the composer may change or delete them through it.
TEST_F(QuestionBankTest, StoredQueriesGiveTheirRowsInTheirOrder)
{
    ASSERT_EQ(open(bank), 0);
    Database& db = zv::CurrentDatabase();
    // Rows go in out of their expected order: items 2, 3, 1; test versions 2, 1; test questions at
    // position 2 before 1. The expected lists below therefore show the order each query itself
    // imposes. TestsEx rows get no Date, so the default date applies.
    for (const char* sql :
         {"INSERT INTO Questions (QuestionID, QuestionText, Remark, Open, FixedAnswers, NoItems) VALUES "
          "(1, 'een', 'r1', 0, 1, 3), (2, 'twee', '', 1, 0, 1), (3, 'drie', '', 0, 0, 0)",
          "INSERT INTO Items (QuestionID, ItemID, ItemText, Correct) VALUES "
          "(1, 2, 'b', 0), (1, 3, 'c', 1), (1, 1, 'a', 0), (2, 1, 'model', 1)",
          "INSERT INTO Topics (TopicID, TopicName, Remark) VALUES (10, 'beta', ''), (11, 'Alfa', ''), (12, 'gamma', "
          "'')",
          "INSERT INTO Groups (GroupID, GroupName, Remark) VALUES (20, 'klas 2', ''), (21, 'Klas 1', '')",
          "INSERT INTO QTopics (QuestionID, TopicID) VALUES (1, 11), (1, 10), (2, 10)",
          "INSERT INTO QGroups (QuestionID, GroupID, Level) VALUES (1, 20, 2), (2, 20, 1), (2, 21, 3)",
          "INSERT INTO Pictures (PictureID, PicturePath, PictureName, Remark, HorSize, VerSize, PrintSize) VALUES "
          "(30, '/p/zon.gif', 'zon', '', 10.5, 20, 100), (31, '/p/appel.gif', 'Appel', '', 1, 2, 50)",
          "INSERT INTO QPictures (QuestionID, PictureID) VALUES (1, 30), (2, 30), (2, 31)",
          "INSERT INTO TestsDef (TestID, TestName, Title, Header, Footer, Remark) VALUES (40, 'Toets', 'T', 'h', 'f', "
          "'r')",
          "INSERT INTO TQuestions (TestID, QuestionID, Position, FixedPosition) VALUES (40, 2, 2, 0), (40, 1, 1, 1)",
          "INSERT INTO TestsEx (TestID, Version, Info) VALUES (40, 2, 'tweede'), (40, 1, 'eerste')",
          "INSERT INTO TestProfiles (ProfileName, QStyle, AStyle, QHead, QTail, AHead, ATail) VALUES "
          "('Standaard', 2, 1, 'Vraag ', '.', '', ')')"})
        ASSERT_EQ(db.executeSql(sql), 0) << sql;

    // One run of a stored query: its name, its bound parameters, and what its recordset must show.
    struct Case {
        QString name;
        plat::dao::Params params;
        QStringList read; // the columns the composer reads; the first one is listed per row below
        QStringList rows; // the first read column of each row, in order
        // Whether the recordset allows edit, update and delete, as rs.updatable() reports.
        bool updatable;
    };
    // Counts trace through the rows above. Topic 10 is linked to questions 1 and 2, giving 2.
    // Picture 30 is linked to questions 1 and 2, giving 2. Question 1 is in test 40, giving 1. An
    // unknown question or topic still yields one row with 0, while MaxVersion for test 41 yields
    // no row. TestPictures lists one path per question–picture link in test 40: question 1 has 30,
    // question 2 has 30 and 31. Looking up 'standaard' finds 'Standaard'.
    const QList<Case> cases{
        {"Get Question by QID",
         {{"QID", 1}},
         {"QuestionText", "Remark", "Open", "FixedAnswers", "NoItems"},
         {"een"},
         true},
        {"Get Question by QID", {{"QID", 9}}, {"QuestionText"}, {}, true},
        {"Get Items by QID", {{"QID", 1}}, {"ItemText", "Correct"}, {"a", "b", "c"}, true},
        {"Get Topics by QID", {{"QID", 1}}, {"TopicID"}, {"11", "10"}, false},
        {"Get Groups by QID", {{"QID", 2}}, {"GroupID", "Level"}, {"20", "21"}, false},
        {"Get Pictures by QID", {{"QID", 2}}, {"PictureID"}, {"30", "31"}, false},
        {"Get QTopics by QID", {{"QID", 1}}, {"TopicID"}, {"11", "10"}, true},
        {"Get QGroups by QID", {{"QID", 1}}, {"GroupID"}, {"20"}, true},
        {"Get QPictures by QID", {{"QID", 2}}, {"PictureID"}, {"30", "31"}, true},
        {"Get NoTests by QID", {{"QID", 1}}, {"NoTests"}, {"1"}, false},
        {"Get NoTests by QID", {{"QID", 3}}, {"NoTests"}, {"0"}, false},
        {"Get Questions", {}, {"QuestionID"}, {"1", "2", "3"}, false},
        {"Get Topic by ID", {{"ID", 11}}, {"TopicName", "Remark"}, {"Alfa"}, true},
        {"Get Group by ID", {{"ID", 21}}, {"GroupName", "Remark"}, {"Klas 1"}, true},
        {"Get Topics Sorted", {}, {"TopicName", "TopicID", "Remark"}, {"Alfa", "beta", "gamma"}, false},
        {"Get Groups Sorted", {}, {"GroupName", "GroupID", "Remark"}, {"Klas 1", "klas 2"}, false},
        {"Get NoQuestions by TID", {{"TID", 10}}, {"NoQuestions"}, {"2"}, false},
        {"Get NoQuestions by TID", {{"TID", 12}}, {"NoQuestions"}, {"0"}, false},
        {"Get NoQuestions by GID", {{"GID", 21}}, {"NoQuestions"}, {"1"}, false},
        {"Get Pictures", {}, {"PictureName", "PictureID"}, {"Appel", "zon"}, false},
        {"Get Picture By ID",
         {{"ID", 30}},
         {"PicturePath", "PictureName", "Remark", "PrintSize", "HorSize", "VerSize"},
         {"/p/zon.gif"},
         true},
        {"Get NoQuestions by PID", {{"PID", 30}}, {"NoQuestions"}, {"2"}, false},
        {"Get TestDef by TID",
         {{"TID", 40}},
         {"TestName", "TestID", "Title", "Header", "Footer", "Remark"},
         {"Toets"},
         true},
        {"Get TestQuestions by TID", {{"TID", 40}}, {"QuestionID", "Position", "FixedPosition"}, {"1", "2"}, true},
        {"Get TestVersions by TID", {{"TID", 40}}, {"Version", "Date"}, {"1", "2"}, false},
        {"Get MaxVersion by TID", {{"TID", 40}}, {"MaxVersion"}, {"2"}, false},
        {"Get MaxVersion by TID", {{"TID", 41}}, {"MaxVersion"}, {}, false},
        {"Get TestVersion by TID V", {{"TID", 40}, {"V", 2}}, {"Info", "Date"}, {"tweede"}, true},
        {"Get TestProfile by Name",
         {{"Name", "standaard"}},
         {"ProfileName", "QStyle", "AStyle", "QHead", "QTail", "AHead", "ATail"},
         {"Standaard"},
         true},
        {"Get TestPictures by TID",
         {{"TID", 40}},
         {"PicturePath"},
         {"/p/zon.gif", "/p/zon.gif", "/p/appel.gif"},
         false},
    };
    // Names repeated across cases count once, so a size of 26 shows that every stored query was
    // run at least once.
    QSet<QString> seen;
    for (const Case& c : cases) {
        seen.insert(c.name);
        Recordset rs;
        ASSERT_EQ(db.openQuery(rs, c.name, c.params), 0) << c.name.toStdString();
        QStringList rows;
        for (; !rs.eof(); rs.moveNext()) {
            // Columns are checked on every row, so cases that expect no rows check the row list
            // only and not the columns.
            rows << rs.text(c.read.first());
            for (const QString& column : c.read)
                EXPECT_TRUE(rs.hasField(column)) << c.name.toStdString() << ": " << column.toStdString();
        }
        EXPECT_EQ(rows, c.rows) << c.name.toStdString();
        // Checked after the loop, with the recordset at its end.
        EXPECT_EQ(rs.updatable(), c.updatable) << c.name.toStdString();
    }
    EXPECT_EQ(seen.size(), 26);

    // Changes made through a query reach the table's own row.
    Recordset topic;
    // Topic 12 had the name 'gamma'; the check at the end expects 'Gamma'.
    ASSERT_EQ(db.openQuery(topic, "Get Topic by ID", {{"ID", 12}}), 0);
    ASSERT_EQ(topic.edit(), 0);
    ASSERT_EQ(topic.setValue("TopicName", "Gamma"), 0);
    ASSERT_EQ(topic.update(), 0);
    Recordset items;
    ASSERT_EQ(db.openQuery(items, "Get Items by QID", {{"QID", 1}}), 0);
    // Each row is deleted before moving on. The count of 0 below shows that all three items of
    // question 1 went.
    for (; !items.eof(); items.moveNext())
        ASSERT_EQ(items.deleteCurrent(), 0);
    Recordset check;
    // Two scalar subqueries give one row carrying both checks.
    ASSERT_EQ(db.openSql(check, "SELECT (SELECT TopicName FROM Topics WHERE TopicID = 12) AS N, "
                                "(SELECT COUNT(*) FROM Items WHERE QuestionID = 1) AS C"),
              0);
    EXPECT_EQ(check.text("N"), "Gamma");
    EXPECT_EQ(check.intValue("C"), 0);
}

TEST_F(QuestionBankTest, NewRowsGetTodayAndNotDeletedAndCountsComeAsOneRow)
{
    ASSERT_EQ(open(bank), 0);
    Database& db = zv::CurrentDatabase();
    // Neither insert names Date or Deleted, so the values read back come from the column defaults.
    ASSERT_EQ(db.executeSql("INSERT INTO TestsEx (TestID, Version, Info) VALUES (1, 1, '')"), 0);
    ASSERT_EQ(db.executeSql("INSERT INTO Questions (QuestionText) VALUES ('q')"), 0);
    Recordset ex;
    ASSERT_EQ(db.openTable(ex, "TestsEx"), 0);
    EXPECT_EQ(ex.date("Date"), QDate::currentDate());
    Recordset q;
    ASSERT_EQ(db.openTable(q, "Questions"), 0);
    EXPECT_FALSE(q.boolValue("Deleted"));

    Recordset count;
    // Question 1 exists but sits in no test: the count query still returns exactly one row,
    // holding 0.
    ASSERT_EQ(db.openQuery(count, "Get NoTests by QID", {{"QID", 1}}), 0);
    ASSERT_EQ(count.recordCount(), 1);
    EXPECT_EQ(count.intValue("NoTests"), 0);
    Recordset max;
    // No test 7 exists, and the maximum query returns no row rather than a row holding null.
    ASSERT_EQ(db.openQuery(max, "Get MaxVersion by TID", {{"TID", 7}}), 0);
    EXPECT_EQ(max.recordCount(), 0);
}

TEST_F(QuestionBankTest, VersionRowDecidesWhetherTheFileIsABank)
{
    struct Case {
        const char* program;
        const char* version;
        int result;
    };
    // From these cases, the program name must match exactly, with no change of case and no
    // trailing space. '2.30' and '3' pass while '2.2', an empty string and 'v2.3' fail. So the
    // version is judged as a number of at least 2.3, not as text.
    const Case cases[] = {
        {"Zolvano", "2.3", 0}, {"Zolvano", "2.30", 0}, {"Zolvano", "3", 0},   {"Zolvano", "2.2", 1},
        {"Zolvano", "", 1},    {"Zolvano", "v2.3", 1}, {"zolvano", "2.3", 1}, {"Zolvano ", "2.3", 1},
        {"", "2.3", 1},        {"Merabel", "1.3", 1},
    };
    for (const Case& c : cases) {
        // The values are pasted into the SQL text; none of the cases holds a quote.
        onBank({QStringLiteral("UPDATE Version SET Program = '%1', Version = '%2'").arg(c.program, c.version)});
        EXPECT_EQ(open(bank), c.result) << c.program << " / " << c.version;
        // A connection stays open exactly when the file was accepted.
        EXPECT_EQ(zv::CurrentDatabase().isOpen(), c.result == 0);
        // Called after refused opens as well; its result is not checked here.
        zv::CloseDatabase();
    }
}

TEST_F(QuestionBankTest, EmptyVersionTableIsAcceptedAndMissingOneRefused)
{
    // A Version table with no row is not taken as a mismatch, so the bank opens.
    onBank({"DELETE FROM Version"});
    EXPECT_EQ(open(bank), 0);
    zv::CloseDatabase();
    onBank({"DROP TABLE Version"});
    // Without any Version table the file is refused, and no connection is left behind.
    EXPECT_EQ(open(bank), zv::NotAQuestionBank);
    EXPECT_FALSE(zv::CurrentDatabase().isOpen());
}

TEST_F(QuestionBankTest, VersionTableWithoutProgramColumnIsRebuiltOnlyForACurrentBank)
{
    // An older Version table with only a Version column, holding a current number.
    onBank({"DROP TABLE Version", "CREATE TABLE Version (Version TEXT)", "INSERT INTO Version VALUES ('2.3')"});
    EXPECT_EQ(open(bank), 0);
    Recordset rs;
    ASSERT_EQ(zv::CurrentDatabase().openSql(rs, "SELECT Program, Version FROM Version"), 0);
    ASSERT_EQ(rs.recordCount(), 1);
    // After opening, the table has the Program column filled in next to the old number.
    EXPECT_EQ(rs.text("Program"), "Zolvano");
    EXPECT_EQ(rs.text("Version"), "2.3");
    // The recordset is closed before the shared connection is.
    rs.close();
    zv::CloseDatabase();
    // The rebuilt table is accepted on a second open as well.
    EXPECT_EQ(open(bank), 0);
    zv::CloseDatabase();

    // A table called Version that says nothing about a schema is no reason to touch the file.
    const QString other = folders.data() + "/other.kwb";
    {
        Database db;
        ASSERT_EQ(db.open(bank), 0);
    }
    QFile::copy(bank, other);
    // Version here is replaced by a table with an unrelated column, so it tells nothing about a
    // schema.
    onBank({"DROP TABLE Version", "CREATE TABLE Version (Label TEXT)", "INSERT INTO Version VALUES ('x')"}, other);
    const QByteArray before = fileHash(other);
    EXPECT_EQ(open(other), zv::NotAQuestionBank);
    // An equal hash shows that the refused file was not rebuilt or otherwise written.
    EXPECT_EQ(fileHash(other), before);
}

TEST_F(QuestionBankTest, FilesThatAreNoDatabaseFailWithoutChangeAndWithoutConnection)
{
    const QString text = folders.writeFile("data/text.kwb", "dit is geen databank\n");
    const QString empty = folders.writeFile("data/empty.kwb", "");
    QDir().mkpath(folders.data() + "/folder.kwb");
    // The text file is made read-only, so the end of the test can show that a refused file keeps
    // that mark.
    chmod(QFile::encodeName(text).constData(), 0444);

    struct Case {
        QString path;
        int result;
    };
    // A missing file, an empty path, a folder, a text file and an empty file each map to a
    // distinct platform error.
    const Case cases[] = {
        {folders.data() + "/missing.kwb", plat::err::FileNotFound},
        {QString(), plat::err::PathFileAccessError},
        {folders.data() + "/folder.kwb", plat::err::PathFileAccessError},
        {text, plat::err::UnrecognisedDatabaseFormat},
        {empty, plat::err::UnrecognisedDatabaseFormat},
    };
    for (const Case& c : cases) {
        // The hash is taken even for paths that are no regular file; only equality before and
        // after matters.
        const QByteArray before = fileHash(c.path);
        EXPECT_EQ(open(c.path), c.result) << c.path.toStdString();
        EXPECT_FALSE(zv::CurrentDatabase().isOpen());
        EXPECT_EQ(fileHash(c.path), before);
    }
    // Opening a missing path must not create it.
    EXPECT_FALSE(QFileInfo::exists(folders.data() + "/missing.kwb"));
    // The read-only mark of a file that is no bank stays.
    EXPECT_FALSE(QFileInfo(text).permissions() & QFileDevice::WriteOwner);
}

// A bank of a few hundred questions whose writer was killed while it rewrote every question text: the file holds
// half-written pages, the journal beside it what they were.
class InterruptedBankTest : public QuestionBankTest {
protected:
    // 400 rows are inserted with texts 'Vraag 1' to 'Vraag 400'. The update is then killed
    // mid-transaction, turning every text into a 300-character hex string that never starts with
    // 'Vraag '.
    void SetUp() override
    {
        QuestionBankTest::SetUp();
        onBank({"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400) "
                "INSERT INTO Questions (QuestionText) SELECT 'Vraag ' || i FROM n"});
        ASSERT_TRUE(
            plat::test::killWriterMidTransaction(bank, {"UPDATE Questions SET QuestionText = hex(randomblob(150))"}));
    }

    // The questions whose text is still the committed one.
    int committedQuestions()
    {
        Recordset rs;
        // -1 on a failed query keeps a failure apart from any real count.
        if (zv::CurrentDatabase().openSql(rs, "SELECT COUNT(*) AS n FROM Questions WHERE QuestionText LIKE 'Vraag %'"))
            return -1;
        return rs.intValue("n");
    }
};

TEST_F(InterruptedBankTest, OpensWithItsCommittedContentWhereTheFileMayBeWritten)
{
    ASSERT_EQ(open(bank), 0);
    // All 400 original texts mean the whole interrupted update was rolled back when the bank was
    // opened.
    EXPECT_EQ(committedQuestions(), 400);
    zv::CloseDatabase();
    // The helper's check on the closed bank must report 'ok'.
    EXPECT_EQ(plat::test::soundSingleFile(bank), "ok");
}

// Where the user may not write the bank its journal cannot be rolled back: the bank is sound, but cannot be opened
// here, which the main window tells with its message for a file that cannot be opened.
TEST_F(InterruptedBankTest, CannotBeOpenedWhereTheUserMayNotWriteIt)
{
    // Both conditions are needed: root to set up files it does not own, and a way to run the open
    // as a user whom the write bits bind.
    if (!plat::test::runsAsRoot() || !plat::test::canRunUnprivileged())
        GTEST_SKIP() << "needs a file the test's user may read but not write";
    plat::test::makeReachable(folders.data(), folders.root());
    ::chmod(QFile::encodeName(bank).constData(), 0644);
    ::chmod(QFile::encodeName(bank + "-journal").constData(), 0644);
    const QByteArray before = fileHash(bank);
    const int result = plat::test::runUnprivileged([&] {
        const int e = open(bank);
        // A connection left open turns into -1, so it can never pass as the expected error code.
        return zv::CurrentDatabase().isOpen() ? -1 : e;
    });
    EXPECT_EQ(result, plat::err::CouldNotUseFile);
    EXPECT_EQ(fileHash(bank), before);
    // The journal is still beside the bank, and no other side file appeared.
    EXPECT_EQ(plat::test::sideFiles(bank), QStringList{"-journal"});
}

// A bank another SQLite tool left in write-ahead-log mode, read-only in a folder the user may write: another
// program (the correction program's import) reads it; once the user makes it writable, it opens.
TEST_F(QuestionBankTest, ABankInWalModeThatWasReadWhereItWasReadOnlyOpensOnceItMayBeWritten)
{
    if (!plat::test::canRunUnprivileged())
        GTEST_SKIP() << "root cannot become an unprivileged user here";
    plat::test::makeReachable(folders.data(), folders.root());
    plat::test::makeReachable(folders.temp(), folders.root());
    // The folders and the bank belong to the unprivileged user, who can therefore later restore
    // write permission and create side files.
    plat::test::giveToUnprivileged(folders.temp());
    plat::test::giveToUnprivileged(folders.data());
    ASSERT_TRUE(plat::test::leaveInWalMode(bank));
    plat::test::giveToUnprivileged(bank);
    // Read-only for everyone, including its owner.
    ASSERT_EQ(::chmod(QFile::encodeName(bank).constData(), 0444), 0);
    const int read = plat::test::runUnprivileged([&] {
        plat::dao::Database db;
        plat::dao::Recordset rs;
        // ReadOnly mode, as another program reading the bank would use.
        if (int e = db.open(bank, plat::dao::OpenMode::ReadOnly))
            return e;
        return db.openSql(rs, "SELECT * FROM Version");
    });
    EXPECT_EQ(read, 0);
    // The read leaves no side file beside the bank.
    EXPECT_EQ(plat::test::sideFiles(bank), QStringList());
    // With the owner's write bit back, the unprivileged user's OpenQuestionBank must succeed.
    ASSERT_EQ(::chmod(QFile::encodeName(bank).constData(), 0644), 0);
    EXPECT_EQ(plat::test::runUnprivileged([&] {
                  const int e = open(bank);
                  zv::CloseDatabase();
                  return e;
              }),
              0);
}

// Another SQLite tool left the bank in write-ahead-log mode, its last rows only in the log.
TEST_F(QuestionBankTest, ABankLeftInWalModeOpensWholeAndIsOneFileAgainWhenClosed)
{
    // The inserted topic is committed only in the write-ahead log, not yet in the main file.
    ASSERT_TRUE(
        plat::test::leaveCommittedRowsInWal(bank, {"INSERT INTO Topics (TopicName) VALUES ('Uit het logboek')"}));
    ASSERT_EQ(open(bank), 0);
    Recordset rs;
    ASSERT_EQ(zv::CurrentDatabase().openSql(rs, "SELECT TopicName FROM Topics"), 0);
    // Topics is empty in the template, so the first row is the one from the log.
    EXPECT_EQ(rs.text("TopicName"), "Uit het logboek");
    rs.close();
    zv::CloseDatabase();
    // After closing, the bank must pass the single-file check, with the log content part of it.
    EXPECT_EQ(plat::test::soundSingleFile(bank), "ok");
}

TEST_F(QuestionBankTest, StoredQueriesWithTwoRowsForOneNameAreADamagedBank)
{
    // A stored-query table made by another tool, without the key that keeps names unique: one name twice, in
    // another case, with another text. Which one would run is chance, so the bank is refused at opening.
    onBank({"CREATE TABLE Q2 (Name TEXT, SQL TEXT, UpdTable TEXT)", "INSERT INTO Q2 SELECT * FROM StoredQueries",
            "DROP TABLE StoredQueries", "ALTER TABLE Q2 RENAME TO StoredQueries",
            "INSERT INTO StoredQueries VALUES ('GET QUESTIONS', 'SELECT QuestionID FROM Questions WHERE 0', NULL)"},
           bank);
    const QByteArray before = fileHash(bank);
    // The duplicate is refused as an unrecognised format, leaving no connection and an unchanged
    // file.
    EXPECT_EQ(open(bank), plat::err::UnrecognisedDatabaseFormat);
    EXPECT_FALSE(zv::CurrentDatabase().isOpen());
    EXPECT_EQ(fileHash(bank), before);

    // The same table with every name once opens.
    onBank({"DELETE FROM StoredQueries WHERE Name = 'GET QUESTIONS'"}, bank);
    EXPECT_EQ(open(bank), 0);
}

TEST_F(QuestionBankTest, ReadOnlyBankIsMadeWritableAndOpensForWriting)
{
    // Read-only for the owner. OpenQuestionBank sets the owner's write bit before opening, as the
    // next checks show.
    chmod(QFile::encodeName(bank).constData(), 0444);
    ASSERT_EQ(open(bank), 0);
    EXPECT_TRUE(QFileInfo(bank).permissions() & QFileDevice::WriteOwner);
    // The insert shows that the connection really writes, not just that the permission bit
    // changed.
    EXPECT_EQ(zv::CurrentDatabase().executeSql("INSERT INTO Topics (TopicName) VALUES ('Rekenen')"), 0);
}

TEST_F(QuestionBankTest, RefusedFileLeavesAnOpenConnectionAlone)
{
    ASSERT_EQ(open(bank), 0);
    const QString other = plat::test::freshCopy(plat::test::templateFile("zv.dll"), folders.data(), "old.kwb");
    // Version 2.1 is below the accepted minimum, so this copy is refused.
    onBank({"UPDATE Version SET Version = '2.1'"}, other);
    // The refusal must leave the connection to the first bank open and pointing at its path.
    EXPECT_EQ(zv::OpenQuestionBank(other), zv::NotAQuestionBank);
    EXPECT_TRUE(zv::CurrentDatabase().isOpen());
    EXPECT_EQ(zv::CurrentDatabase().path(), bank);
}

TEST_F(QuestionBankTest, ClosingListenersRunWhileTheBankIsStillOpenAtEveryCloseOfTheBank)
{
    // Listeners stay for the program's run: this one counts only while the test is on.
    static int* calls = nullptr;
    static QList<bool> openWhenCalled;
    int seen = 0;
    calls = &seen;
    openWhenCalled.clear();
    // Registered once per process, so a repeated run of this test does not count twice.
    static const bool registered = [] {
        zv::addBankClosingListener([] {
            if (calls) {
                ++*calls;
                // Records whether the shared connection was still open at the moment the listener
                // ran.
                openWhenCalled.append(zv::CurrentDatabase().isOpen());
            }
        });
        return true;
    }();
    Q_UNUSED(registered);
    ASSERT_EQ(open(bank), 0);
    EXPECT_EQ(zv::CloseDatabase(), 0);
    EXPECT_EQ(seen, 1);
    // One call, made while the bank was still open, so listeners run before the connection ends.
    EXPECT_EQ(openWhenCalled, QList<bool>{true});

    // Another program's connection closing is none of theirs.
    Database other;
    ASSERT_EQ(other.open(bank), 0);
    // Closing a separate Database through CloseDatabase(other) must not run the bank's listeners.
    EXPECT_EQ(zv::CloseDatabase(other), 0);
    EXPECT_EQ(seen, 1);
    // After this the listener ignores later closes by other tests.
    calls = nullptr;
}

TEST_F(QuestionBankTest, CloseTwiceGivesZeroThenAnError)
{
    ASSERT_EQ(open(bank), 0);
    EXPECT_EQ(zv::CloseDatabase(), 0);
    // With nothing left open, a second close reports an error instead of succeeding again.
    EXPECT_NE(zv::CloseDatabase(), 0);
    EXPECT_FALSE(zv::CurrentDatabase().isOpen());
}

} // namespace
