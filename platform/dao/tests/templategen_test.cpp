// The template generator: a good schema gives a database, any fault fails the build and leaves nothing.
#include "dao_fixture.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>

using namespace dao_test;
using plat::dao::Database;
using plat::dao::Recordset;

// The generator is run as a separate process, and its exit code and error output are checked.
class TemplategenTest : public DaoTest {
protected:
    // The schema is written to schema.sql in the test folder, and the tool gets that path and the
    // output path. The result is -1 when the tool does not finish in 20 s or ends abnormally,
    // otherwise its exit code. Error output is read only when stderrText is given.
    int generate(const QByteArray& sql, const QString& output, QString* stderrText = nullptr)
    {
        writeFile("schema.sql", sql);
        QProcess p;
        p.start(QStringLiteral(TEMPLATEGEN_PATH), {file("schema.sql"), output});
        if (!p.waitForFinished(20000))
            return -1;
        if (stderrText)
            *stderrText = QString::fromUtf8(p.readAllStandardError());
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }
    // Lists out.db and every file whose name begins with it, hidden ones included, so files
    // written beside the output count as left over.
    QStringList leftovers() const { return QDir(dir()).entryList({"out.db*"}, QDir::Files | QDir::Hidden); }
};

// The built file must open, find its stored query by name in any case, return the non-ASCII text
// as written, and give an updatable recordset for the row with UpdTable.
TEST_F(TemplategenTest, BuildsTheFileFromTheSchema)
{
    const QString out = file("sub/out.db");
    ASSERT_EQ(
        generate("CREATE TABLE T (ID INTEGER PRIMARY KEY AUTOINCREMENT, Name TEXT);\n"
                 "CREATE TABLE StoredQueries (Name TEXT PRIMARY KEY COLLATE NOCASE, SQL TEXT, UpdTable TEXT);\n"
                 "INSERT INTO StoredQueries VALUES ('Get T', 'SELECT rowid AS _rid, * FROM T WHERE ID = :ID', 'T');\n"
                 "INSERT INTO T (Name) VALUES ('één');\n",
                 out),
        0);
    Database db;
    ASSERT_EQ(db.open(out), 0);
    Recordset rs;
    ASSERT_EQ(db.openQuery(rs, "get t", {{"ID", 1}}), 0);
    EXPECT_EQ(rs.text("Name"), "één");
    EXPECT_TRUE(rs.updatable());
    db.close();
    // After closing, only out.db remains in sub; no other file beside it.
    EXPECT_EQ(QDir(dir() + "/sub").entryList(QDir::Files | QDir::Hidden), QStringList({"out.db"}));
}

TEST_F(TemplategenTest, AnyFaultFailsLoudlyAndLeavesNoFile)
{
    struct Case {
        const char* what;
        QByteArray sql;
        const char* mentions;
    };
    // In "syntax" the bad statement comes after a blank line, on the file's third line, so the
    // message must give "schema.sql:3". The stored-query cases must name the query or "_rid".
    const Case cases[] = {
        {"syntax", "CREATE TABLE A (X);\n\nCREATE TABLEE B (Y);\n", "schema.sql:3"},
        {"bad insert", "CREATE TABLE A (X);\nINSERT INTO Missing VALUES (1);\n", "no such table"},
        {"refused stored query",
         "CREATE TABLE StoredQueries (Name TEXT PRIMARY KEY COLLATE NOCASE, SQL TEXT, UpdTable TEXT);\n"
         "INSERT INTO StoredQueries VALUES ('Evil', 'DROP TABLE StoredQueries', NULL);\n",
         "Evil"},
        {"stored query on a missing column",
         "CREATE TABLE A (X);\n"
         "CREATE TABLE StoredQueries (Name TEXT PRIMARY KEY COLLATE NOCASE, SQL TEXT, UpdTable TEXT);\n"
         "INSERT INTO StoredQueries VALUES ('Get A', 'SELECT Y FROM A', NULL);\n",
         "Get A"},
        {"updatable without _rid",
         "CREATE TABLE A (X);\n"
         "CREATE TABLE StoredQueries (Name TEXT PRIMARY KEY COLLATE NOCASE, SQL TEXT, UpdTable TEXT);\n"
         "INSERT INTO StoredQueries VALUES ('Get A', 'SELECT X FROM A', 'A');\n",
         "_rid"},
    };
    const QString out = file("out.db");
    for (const Case& c : cases) {
        QString text;
        EXPECT_NE(generate(c.sql, out, &text), 0) << c.what;
        EXPECT_TRUE(text.contains(QLatin1String(c.mentions))) << c.what << ": " << text.toStdString();
        EXPECT_TRUE(leftovers().isEmpty()) << c.what;
    }
    // A failure keeps an earlier, good template as it was.
    ASSERT_EQ(generate("CREATE TABLE A (X);\n", out), 0);
    const QByteArray good = fileHash(out);
    EXPECT_NE(generate("CREATE TABLE A (X); garbage;\n", out), 0);
    EXPECT_EQ(fileHash(out), good);
}

// Two copies from the same read-only source must get different paths, the owner's write bit, the
// template's bytes, and a file that opens. A missing source gives an empty path.
TEST_F(TemplategenTest, FreshCopiesAreWritableAndDistinct)
{
    // A template in the program folder may well be read-only; its copies are the tests' to change.
    const QString readOnly = file("readonly.db");
    ASSERT_TRUE(QFile::copy(QStringLiteral(DAO_TEST_TEMPLATE), readOnly));
    // Read permission only, for owner, group and others.
    ASSERT_TRUE(QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    const QString a = plat::test::freshCopy(readOnly, dir() + "/copies");
    const QString b = plat::test::freshCopy(readOnly, dir() + "/copies");
    ASSERT_FALSE(a.isEmpty());
    ASSERT_FALSE(b.isEmpty());
    EXPECT_NE(a, b);
    EXPECT_TRUE(QFileInfo(a).permissions() & QFile::WriteOwner); // the bit itself: root writes any file
    EXPECT_TRUE(QFileInfo(b).permissions() & QFile::WriteOwner);
    EXPECT_EQ(fileHash(a), fileHash(QStringLiteral(DAO_TEST_TEMPLATE)));
    Database db;
    EXPECT_EQ(db.open(a), 0) << db.lastErrorText().toStdString();
    EXPECT_TRUE(plat::test::freshCopy(file("none.db"), dir()).isEmpty());
    // The expected path joins the name onto the folder named by the environment variable, or onto
    // "../bin" beside the application when it is unset, then cleans the path.
    EXPECT_EQ(plat::test::templateFile("zv.dll"),
              QDir::cleanPath(
                  qEnvironmentVariable("ZOLVANO_PROGRAM_DIR", QCoreApplication::applicationDirPath() + "/../bin") +
                  "/zv.dll"));
}
