// Stored queries: lookup, named parameters, the one-statement rule, changing a query's text.
#include "dao_fixture.h"

#include <QFileInfo>

using namespace dao_test;
using plat::dao::Database;
using plat::dao::Recordset;
namespace err = plat::err;

class StoredQueryTest : public DaoTest {};

// Query names, parameter keys and field names are all found regardless of ASCII case: "GET TOPIC
// BY id" reaches the row "Get Topic by ID", the key "id" binds its ":ID", and "topicname" finds
// the field. queryExists needs the whole name, so "Get Topics", a prefix of "Get Topics Sorted",
// is not found.
TEST_F(StoredQueryTest, NamesAndParametersMatchWithoutRegardToCase)
{
    Database db;
    openBank(db);
    Recordset rs;
    // The streamed error text is printed only when the assertion fails, so a failing run shows the
    // engine's own message.
    ASSERT_EQ(db.openQuery(rs, "GET TOPIC BY id", {{"id", 2}}), 0) << db.lastErrorText().toStdString();
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.text("topicname"), "algebra");
    EXPECT_TRUE(db.queryExists("get topics sorted"));
    EXPECT_FALSE(db.queryExists("Get Topics"));
    // A parameter used twice is bound once.
    ASSERT_EQ(db.openQuery(rs, "Count Items by QID", {{"QID", 0}}), 0);
    EXPECT_EQ(rs.intValue("NoItems"), 3);
    // A leading comment and a trailing ";" are part of an allowed statement.
    ASSERT_EQ(db.openQuery(rs, "Get Question by QID", {{"QID", 1}}), 0);
    EXPECT_EQ(rs.recordCount(), 1);
}

// The value holds quotes, a ";" and a "--"; bound as a value it is only compared as text, so it
// matches no item, deletes no topic, and Topics is still there.
TEST_F(StoredQueryTest, ValuesAreBoundNeverPasted)
{
    Database db;
    openBank(db);
    const QString nasty = QStringLiteral("x' OR '1'='1'; DROP TABLE Topics; --");
    Recordset rs;
    ASSERT_EQ(db.openQuery(rs, "Get Items by QID and Text", {{"QID", 1}, {"Text", nasty}}), 0);
    EXPECT_EQ(rs.recordCount(), 0);
    ASSERT_EQ(db.openQuery(rs, "Get Items by QID and Text", {{"QID", 1}, {"Text", "2/6"}}), 0);
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.intValue("ItemID"), 2);
    // n starts at -1 so the check below shows that execute wrote the affected-row count, here 0.
    qint64 n = -1;
    ASSERT_EQ(db.execute("Delete Topic by Name", {{"Name", nasty}}, &n), 0);
    EXPECT_EQ(n, 0);
    EXPECT_TRUE(db.tableExists("Topics"));
    // Lower-case query and key names with "BREUKEN" still delete the one topic named Breuken, so n
    // becomes 1.
    ASSERT_EQ(db.execute("delete topic by name", {{"name", "BREUKEN"}}, &n), 0);
    EXPECT_EQ(n, 1);
}

// Each result is computed while the array is built, in order from top to bottom, since a braced
// initializer list evaluates its elements in sequence; all calls share one rs. A key the query
// lacks gives ItemNotFound, opening an action gives InvalidOperation, and executing a SELECT gives
// CannotExecuteSelect. A table name is not a stored query. openSql refuses a non-SELECT, and a
// missing column gives ItemNotFound where a missing table gives InvalidSqlStatement.
TEST_F(StoredQueryTest, WrongUseGivesErrorNumbers)
{
    Database db;
    openBank(db);
    Recordset rs;
    struct Case {
        const char* what;
        int result;
        int expected;
    };
    const Case cases[] = {
        {"unknown query", db.openQuery(rs, "No Such Query"), err::InvalidSqlStatement},
        {"parameter missing", db.openQuery(rs, "Get Topic by ID"), err::TooFewParameters},
        {"parameter unknown", db.openQuery(rs, "Get Topic by ID", {{"ID", 1}, {"QID", 2}}), err::ItemNotFound},
        {"action opened", db.openQuery(rs, "Move Items by QID", {{"QID", 1}, {"ToQID", 2}}), err::InvalidOperation},
        {"select executed", db.execute("Get Topics Sorted"), err::CannotExecuteSelect},
        {"unknown executed", db.execute("No Such Query"), err::InvalidSqlStatement},
        {"table as query", db.openQuery(rs, "Topics"), err::InvalidSqlStatement},
        {"program select not a select", db.openSql(rs, "DELETE FROM Topics"), err::StatementNotAllowed},
        {"no such table", db.openSql(rs, "SELECT * FROM Absent"), err::InvalidSqlStatement},
        {"no such column", db.openSql(rs, "SELECT Absent FROM Topics"), err::ItemNotFound},
        {"syntax", db.openSql(rs, "SELECT FROM WHERE"), err::SyntaxError},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.result, c.expected) << c.what;
    // No call above left rs open, so the refusals below reopen nothing.
    EXPECT_FALSE(rs.isOpen());
    EXPECT_EQ(db.openTable(rs, "Topics"), 0);
    // Three topics remain, so none of the refused calls, the DELETE among them, removed a row.
    EXPECT_EQ(rs.recordCount(), 3); // nothing above changed a row
}

// A file is outside input: whatever its StoredQueries table says, only one SELECT/INSERT/UPDATE/DELETE runs.
TEST_F(StoredQueryTest, RefusedStatementsDoNothing)
{
    // A path that no accepted statement may create; the test checks at the end that it does not
    // exist.
    const QString target = file("created-by-attack.kwb");
    struct Case {
        const char* name;
        QString sql;
        int expected;
    };
    // Statements other than one SELECT, INSERT, UPDATE or DELETE give StatementNotAllowed, even a
    // DELETE behind WITH, an EXPLAIN, an empty text or a comment alone. Any second statement gives
    // TextAfterStatement, even one behind comments or plain garbage.
    const Case cases[] = {
        {"Attach", QStringLiteral("ATTACH DATABASE '%1' AS x").arg(target), err::StatementNotAllowed},
        {"Drop", "DROP TABLE Topics", err::StatementNotAllowed},
        {"Pragma", "PRAGMA writable_schema = 1", err::StatementNotAllowed},
        {"Vacuum", QStringLiteral("VACUUM INTO '%1'").arg(target), err::StatementNotAllowed},
        {"Create", "CREATE TABLE Extra (A)", err::StatementNotAllowed},
        {"With", "WITH t AS (SELECT 1) DELETE FROM Topics", err::StatementNotAllowed},
        {"Explain", "EXPLAIN SELECT * FROM Topics", err::StatementNotAllowed},
        {"Empty", "", err::StatementNotAllowed},
        {"Comment only", "-- nothing here", err::StatementNotAllowed},
        {"Two statements", "SELECT * FROM Topics; DELETE FROM Topics", err::TextAfterStatement},
        {"Two actions", "DELETE FROM Items; DELETE FROM Topics", err::TextAfterStatement},
        {"Attach second", QStringLiteral("SELECT 1; ATTACH '%1' AS x").arg(target), err::TextAfterStatement},
        {"Hidden after comment", "SELECT 1 /* c */ ; /* c */ DROP TABLE Topics", err::TextAfterStatement},
        {"Garbage after", "DELETE FROM Items WHERE 0; garbage", err::TextAfterStatement},
    };
    // The rows are planted before the connection below opens, so it reads them as stored.
    for (const Case& c : cases)
        plantQuery(c.name, c.sql);
    // The hash and file list are taken before any refused query is tried, so a write to the file
    // or any new file beside it would show as a difference.
    const QByteArray hash = fileHash(bank());
    const QStringList files = QDir(dir()).entryList(QDir::Files | QDir::Hidden);
    {
        Database db;
        openBank(db);
        // Each name goes through all three entry points; each must give the same code and leave an
        // error text.
        for (const Case& c : cases) {
            Recordset rs;
            EXPECT_EQ(db.openQuery(rs, c.name), c.expected) << c.name;
            EXPECT_EQ(db.execute(c.name), c.expected) << c.name;
            EXPECT_EQ(db.checkQuery(c.name), c.expected) << c.name;
            EXPECT_FALSE(db.lastErrorText().isEmpty()) << c.name;
        }
        Recordset topics;
        ASSERT_EQ(db.openTable(topics, "Topics"), 0);
        EXPECT_EQ(topics.recordCount(), 3);
    }
    // The check runs after db has closed at the end of the block above, so the file's bytes are
    // compared as they are on disk.
    EXPECT_EQ(fileHash(bank()), hash);
    EXPECT_EQ(QDir(dir()).entryList(QDir::Files | QDir::Hidden), files);
    EXPECT_FALSE(QFileInfo::exists(target));
}

// A ";" inside a string literal, an identifier or a "--" comment, and a trailing ";" with spaces
// after it, do not count as a second statement. Lower-case keywords after a block comment still
// count as a SELECT.
TEST_F(StoredQueryTest, SemicolonsAndKeywordsInsideTextAndCommentsAreAllowed)
{
    plantQuery("Quoted", "SELECT ';DROP TABLE Topics;' AS T, \"TopicName\" FROM Topics -- ; DROP\n;  ");
    plantQuery("Lower", "  /* lead */ select TopicName from Topics where TopicID = :ID");
    Database db;
    openBank(db);
    Recordset rs;
    ASSERT_EQ(db.openQuery(rs, "Quoted"), 0) << db.lastErrorText().toStdString();
    // The literal comes back unchanged, so its text was returned as data and never run.
    EXPECT_EQ(rs.text("T"), ";DROP TABLE Topics;");
    ASSERT_EQ(db.openQuery(rs, "Lower", {{"ID", 3}}), 0);
    EXPECT_EQ(rs.text("TopicName"), "Meetkunde");
}

// The first block changes the text on one connection and closes it; the second connection reads
// the stored row again and sees the change kept in the file.
TEST_F(StoredQueryTest, QueryTextCanBeChangedButOnlyToAnAllowedStatement)
{
    {
        Database db;
        openBank(db);
        QString sql;
        ASSERT_EQ(db.queryText("get topics sorted", sql), 0);
        EXPECT_TRUE(sql.startsWith("SELECT TopicID"));
        // The name in other letter case changes the existing row.
        ASSERT_EQ(db.setQueryText("GET TOPICS SORTED", "SELECT TopicName FROM Topics ORDER BY TopicID DESC"), 0);
        EXPECT_EQ(db.setQueryText("Get Topics Sorted", "DROP TABLE Topics"), err::StatementNotAllowed);
        EXPECT_EQ(db.setQueryText("Get Topics Sorted", "SELECT 1; SELECT 2"), err::TextAfterStatement);
        // ItemNotFound shows that a new text is checked against the schema before it is stored.
        EXPECT_EQ(db.setQueryText("Get Topics Sorted", "SELECT Absent FROM Topics"), err::ItemNotFound);
        // setQueryText creates no row for an unknown name.
        EXPECT_EQ(db.setQueryText("No Such Query", "SELECT 1"), err::InvalidSqlStatement);
        EXPECT_EQ(db.queryText("No Such Query", sql), err::InvalidSqlStatement);
        // sql still held the earlier text, so queryText empties its output when the lookup fails.
        EXPECT_TRUE(sql.isEmpty());
    }
    Database db;
    openBank(db);
    Recordset rs;
    ASSERT_EQ(db.openQuery(rs, "Get Topics Sorted"), 0);
    // One field with Meetkunde first is the DESC text set above; none of the refused texts
    // replaced it.
    EXPECT_EQ(rs.fieldCount(), 1);
    EXPECT_EQ(rs.text("TopicName"), "Meetkunde");
    // The name keeps its spelling: still one row for it.
    ASSERT_EQ(db.openSql(rs, "SELECT Name FROM StoredQueries WHERE Name = 'Get Topics Sorted'"), 0);
    EXPECT_EQ(rs.recordCount(), 1);
}

// checkQuery compares a query with its update table: it needs a _rid column (ItemNotFound), an
// existing table (InvalidSqlStatement) and a SELECT (InvalidOperation). An unknown name gives
// InvalidSqlStatement.
TEST_F(StoredQueryTest, CheckQueryFindsBrokenUpdatableQueries)
{
    plantQuery("No rid", "SELECT * FROM Topics", "Topics");
    plantQuery("Missing table", "SELECT rowid AS _rid, * FROM Topics", "Gone");
    plantQuery("Action with table", "DELETE FROM Topics", "Topics");
    Database db;
    openBank(db);
    EXPECT_EQ(db.checkQuery("Get Topic by ID"), 0);
    EXPECT_EQ(db.checkQuery("Move Items by QID"), 0);
    EXPECT_EQ(db.checkQuery("No rid"), err::ItemNotFound);
    EXPECT_EQ(db.checkQuery("Missing table"), err::InvalidSqlStatement);
    EXPECT_EQ(db.checkQuery("Action with table"), err::InvalidOperation);
    EXPECT_EQ(db.checkQuery("Nothing"), err::InvalidSqlStatement);
    // Without a _rid column the rows can be read but not changed.
    Recordset rs;
    // The query that checkQuery rejects still opens, but read-only: edit gives DatabaseReadOnly.
    ASSERT_EQ(db.openQuery(rs, "No rid"), 0);
    EXPECT_FALSE(rs.updatable());
    EXPECT_EQ(rs.edit(), err::DatabaseReadOnly);
}

// After the table is dropped through this connection, every name counts as unknown and gives no
// other error.
TEST_F(StoredQueryTest, FileWithoutStoredQueriesReportsQueryNotFound)
{
    Database db;
    openBank(db);
    ASSERT_EQ(db.executeSql("DROP TABLE StoredQueries"), 0);
    Recordset rs;
    EXPECT_EQ(db.openQuery(rs, "Get Topic by ID", {{"ID", 1}}), err::InvalidSqlStatement);
    EXPECT_FALSE(db.queryExists("Get Topic by ID"));
}

// Placeholders are written ":P0".."P499" while the keys are "p0".."p499", so all 500 bind despite
// the case. Values cycle through 1..3, e.g. i = 4 gives 4 % 3 + 1 = 2, so the IN list names every
// topic and 3 rows come back.
TEST_F(StoredQueryTest, ManyParametersBindByName)
{
    Database db;
    openBank(db);
    plat::dao::Params params;
    QStringList marks;
    for (int i = 0; i < 500; ++i) {
        params.insert(QStringLiteral("p%1").arg(i), i % 3 + 1);
        marks << QStringLiteral(":P%1").arg(i);
    }
    Recordset rs;
    ASSERT_EQ(db.openSql(rs, "SELECT TopicID FROM Topics WHERE TopicID IN (" + marks.join(',') + ") ORDER BY TopicID",
                         params),
              0);
    EXPECT_EQ(rs.recordCount(), 3);
    // One key with no placeholder fails the whole open with ItemNotFound, as an unknown parameter
    // does for a stored query.
    params.insert("extra", 1);
    EXPECT_EQ(db.openSql(rs, "SELECT TopicID FROM Topics WHERE TopicID IN (" + marks.join(',') + ")", params),
              err::ItemNotFound);
}
