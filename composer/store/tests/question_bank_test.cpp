#include "composer/shell/program_context.h"
#include "composer/store/question_bank.h"
#include "platform/dao/dao.h"
#include "platform/errors.h"
#include "platform/testsupport/template_copy.h"
#include "platform/testsupport/test_folders.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

using plat::dao::Database;
using plat::dao::Recordset;

QByteArray fileHash(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

class QuestionBankTest : public plat::test::FoldersTest {
protected:
    void SetUp() override
    {
        zv::resetProgram();
        bank = plat::test::freshCopy(plat::test::templateFile(QStringLiteral("zv.dll")), folders.data(),
                                     QStringLiteral("bank.kwb"));
        ASSERT_FALSE(bank.isEmpty());
    }
    void TearDown() override
    {
        zv::CloseDatabase();
        zv::resetProgram();
    }

    // Runs statements on the bank file through a connection of its own, closed afterwards.
    void onBank(const QStringList& statements, const QString& path = QString())
    {
        Database db;
        ASSERT_EQ(db.open(path.isEmpty() ? bank : path), 0);
        for (const QString& sql : statements)
            ASSERT_EQ(db.executeSql(sql), 0) << sql.toStdString();
    }

    int open(const QString& path)
    {
        zv::program().DatabasePath = path;
        return zv::OpenQuestionBank();
    }

    QString bank;
};

TEST_F(QuestionBankTest, TemplateHoldsTheTablesTheQueriesAndTheVersionRowOnly)
{
    ASSERT_EQ(open(bank), 0);
    Database& db = zv::CurrentDatabase();
    const QStringList tables{"Questions", "Items", "QTopics", "QGroups", "QPictures", "Topics", "Groups",
                             "Pictures", "TestsDef", "TQuestions", "TestsEx", "TestProfiles", "Version"};
    for (const QString& table : tables) {
        EXPECT_TRUE(db.tableExists(table)) << table.toStdString();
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

    const QStringList queries{
        "Get Question by QID", "Get Items by QID", "Get Topics by QID", "Get Groups by QID",
        "Get Pictures by QID", "Get QTopics by QID", "Get QGroups by QID", "Get QPictures by QID",
        "Get NoTests by QID", "Get Questions", "Get Topic by ID", "Get Group by ID", "Get Topics Sorted",
        "Get Groups Sorted", "Get NoQuestions by TID", "Get NoQuestions by GID", "Get Pictures",
        "Get Picture By ID", "Get NoQuestions by PID", "Get TestDef by TID", "Get TestQuestions by TID",
        "Get TestVersions by TID", "Get MaxVersion by TID", "Get TestVersion by TID V",
        "Get TestProfile by Name", "Get TestPictures by TID"};
    Recordset all;
    ASSERT_EQ(db.openTable(all, "StoredQueries"), 0);
    EXPECT_EQ(all.recordCount(), 26);
    for (const QString& name : queries) {
        EXPECT_TRUE(db.queryExists(name)) << name.toStdString();
        EXPECT_EQ(db.checkQuery(name), 0) << name.toStdString();
    }
}

TEST_F(QuestionBankTest, NewRowsGetTodayAndNotDeletedAndCountsComeAsOneRow)
{
    ASSERT_EQ(open(bank), 0);
    Database& db = zv::CurrentDatabase();
    ASSERT_EQ(db.executeSql("INSERT INTO TestsEx (TestID, Version, Info) VALUES (1, 1, '')"), 0);
    ASSERT_EQ(db.executeSql("INSERT INTO Questions (QuestionText) VALUES ('q')"), 0);
    Recordset ex;
    ASSERT_EQ(db.openTable(ex, "TestsEx"), 0);
    EXPECT_EQ(ex.date("Date"), QDate::currentDate());
    Recordset q;
    ASSERT_EQ(db.openTable(q, "Questions"), 0);
    EXPECT_FALSE(q.boolValue("Deleted"));

    Recordset count;
    ASSERT_EQ(db.openQuery(count, "Get NoTests by QID", {{"QID", 1}}), 0);
    ASSERT_EQ(count.recordCount(), 1);
    EXPECT_EQ(count.intValue("NoTests"), 0);
    Recordset max;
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
    const Case cases[] = {
        {"Zolvano", "2.3", 0}, {"Zolvano", "2.30", 0}, {"Zolvano", "3", 0},    {"Zolvano", "2.2", 1},
        {"Zolvano", "", 1},    {"Zolvano", "v2.3", 1}, {"zolvano", "2.3", 1}, {"Zolvano ", "2.3", 1},
        {"", "2.3", 1},        {"Merabel", "1.3", 1},
    };
    for (const Case& c : cases) {
        onBank({QStringLiteral("UPDATE Version SET Program = '%1', Version = '%2'").arg(c.program, c.version)});
        EXPECT_EQ(open(bank), c.result) << c.program << " / " << c.version;
        EXPECT_EQ(zv::CurrentDatabase().isOpen(), c.result == 0);
        zv::CloseDatabase();
    }
}

TEST_F(QuestionBankTest, EmptyVersionTableIsAcceptedAndMissingOneRefused)
{
    onBank({"DELETE FROM Version"});
    EXPECT_EQ(open(bank), 0);
    zv::CloseDatabase();
    onBank({"DROP TABLE Version"});
    EXPECT_EQ(open(bank), zv::NotAQuestionBank);
    EXPECT_FALSE(zv::CurrentDatabase().isOpen());
}

TEST_F(QuestionBankTest, VersionTableWithoutProgramColumnIsRebuiltOnlyForACurrentBank)
{
    onBank({"DROP TABLE Version", "CREATE TABLE Version (Version TEXT)", "INSERT INTO Version VALUES ('2.3')"});
    EXPECT_EQ(open(bank), 0);
    Recordset rs;
    ASSERT_EQ(zv::CurrentDatabase().openSql(rs, "SELECT Program, Version FROM Version"), 0);
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.text("Program"), "Zolvano");
    EXPECT_EQ(rs.text("Version"), "2.3");
    rs.close();
    zv::CloseDatabase();
    EXPECT_EQ(open(bank), 0);
    zv::CloseDatabase();

    // A table called Version that says nothing about a schema is no reason to touch the file.
    const QString other = folders.data() + "/other.kwb";
    {
        Database db;
        ASSERT_EQ(db.open(bank), 0);
    }
    QFile::copy(bank, other);
    onBank({"DROP TABLE Version", "CREATE TABLE Version (Label TEXT)", "INSERT INTO Version VALUES ('x')"}, other);
    const QByteArray before = fileHash(other);
    EXPECT_EQ(open(other), zv::NotAQuestionBank);
    EXPECT_EQ(fileHash(other), before);
}

TEST_F(QuestionBankTest, FilesThatAreNoDatabaseFailWithoutChangeAndWithoutConnection)
{
    const QString text = folders.writeFile("data/text.kwb", "dit is geen databank\n");
    const QString empty = folders.writeFile("data/empty.kwb", "");
    QDir().mkpath(folders.data() + "/folder.kwb");
    chmod(QFile::encodeName(text).constData(), 0444);

    struct Case {
        QString path;
        int result;
    };
    const Case cases[] = {
        {folders.data() + "/missing.kwb", plat::err::FileNotFound},
        {QString(), plat::err::PathFileAccessError},
        {folders.data() + "/folder.kwb", plat::err::PathFileAccessError},
        {text, plat::err::UnrecognisedDatabaseFormat},
        {empty, plat::err::UnrecognisedDatabaseFormat},
    };
    for (const Case& c : cases) {
        const QByteArray before = fileHash(c.path);
        EXPECT_EQ(open(c.path), c.result) << c.path.toStdString();
        EXPECT_FALSE(zv::CurrentDatabase().isOpen());
        EXPECT_EQ(fileHash(c.path), before);
    }
    EXPECT_FALSE(QFileInfo::exists(folders.data() + "/missing.kwb"));
    // The read-only mark of a file that is no bank stays.
    EXPECT_FALSE(QFileInfo(text).permissions() & QFileDevice::WriteOwner);
}

TEST_F(QuestionBankTest, ReadOnlyBankIsMadeWritableAndOpensForWriting)
{
    chmod(QFile::encodeName(bank).constData(), 0444);
    ASSERT_EQ(open(bank), 0);
    EXPECT_TRUE(QFileInfo(bank).permissions() & QFileDevice::WriteOwner);
    EXPECT_EQ(zv::CurrentDatabase().executeSql("INSERT INTO Topics (TopicName) VALUES ('Rekenen')"), 0);
}

TEST_F(QuestionBankTest, RefusedFileLeavesAnOpenConnectionAlone)
{
    ASSERT_EQ(open(bank), 0);
    const QString other = plat::test::freshCopy(plat::test::templateFile("zv.dll"), folders.data(), "old.kwb");
    onBank({"UPDATE Version SET Version = '2.1'"}, other);
    zv::program().DatabasePath = other;
    EXPECT_EQ(zv::OpenQuestionBank(), zv::NotAQuestionBank);
    EXPECT_TRUE(zv::CurrentDatabase().isOpen());
    EXPECT_EQ(zv::CurrentDatabase().path(), bank);
}

TEST_F(QuestionBankTest, CloseTwiceGivesZeroThenAnError)
{
    ASSERT_EQ(open(bank), 0);
    EXPECT_EQ(zv::CloseDatabase(), 0);
    EXPECT_NE(zv::CloseDatabase(), 0);
    EXPECT_FALSE(zv::CurrentDatabase().isOpen());
}

} // namespace
