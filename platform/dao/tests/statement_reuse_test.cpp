// What the connection keeps between calls: stored query texts (read once, forgotten when this connection
// changes StoredQueries or rolls back) and prepared statements (reused, also after a failure).
#include "dao_fixture.h"

#include <functional>
#include <sqlite3.h>

using namespace dao_test;
using plat::dao::Cursor;
using plat::dao::Database;
using plat::dao::Recordset;
using plat::dao::Transaction;
namespace err = plat::err;

class StatementReuseTest : public DaoTest {
protected:
    void SetUp() override
    {
        DaoTest::SetUp();
        openBank(db);
    }

    // Opens `db` on a new copy of the template, for a test that tries one thing several ways.
    void useFreshBank()
    {
        DaoTest::SetUp();
        openBank(db);
    }

    // The topic names "Get Topics Sorted" gives now, joined by ",".
    QString sortedTopics()
    {
        Recordset rs;
        if (int e = db.openQuery(rs, "Get Topics Sorted"))
            return QStringLiteral("error %1").arg(e);
        QStringList names;
        for (; !rs.eof(); rs.moveNext())
            names << rs.text("TopicName");
        return names.join(',');
    }

    Database db;
};

namespace {
const QString kByName = QStringLiteral("algebra,Breuken,Meetkunde");
const QString kNewest = QStringLiteral("SELECT TopicName FROM Topics ORDER BY TopicID DESC");
const QString kByNewest = QStringLiteral("Meetkunde,algebra,Breuken");
const QString kAddProfile = QStringLiteral("INSERT INTO Profiles (ProfileName) VALUES (:n)");
} // namespace

// Every way the program can change a stored query's row through this connection makes the next call run the
// new text, also when the text was already read (and its statement prepared) before.
TEST_F(StatementReuseTest, AChangedStoredQueryRunsItsNewTextAtOnce)
{
    struct Case {
        const char* how;
        std::function<int(Database&)> change;
    };
    const Case cases[] = {
        {"setQueryText", [](Database& d) { return d.setQueryText("get topics sorted", kNewest); }},
        {"UPDATE",
         [](Database& d) {
             return d.executeSql("UPDATE StoredQueries SET SQL = :s WHERE Name = 'Get Topics Sorted'",
                                 {{"s", kNewest}});
         }},
        {"DELETE and INSERT",
         [](Database& d) {
             if (int e = d.executeSql("DELETE FROM StoredQueries WHERE Name = 'Get Topics Sorted'"))
                 return e;
             return d.executeSql("INSERT INTO StoredQueries (Name, SQL) VALUES ('Get Topics Sorted', :s)",
                                 {{"s", kNewest}});
         }},
        {"INSERT OR REPLACE",
         [](Database& d) {
             return d.executeSql("INSERT OR REPLACE INTO StoredQueries (Name, SQL) VALUES ('GET TOPICS SORTED', :s)",
                                 {{"s", kNewest}});
         }},
        {"recordset edit",
         [](Database& d) {
             Recordset rs;
             if (int e = d.openSql(rs, "SELECT rowid AS _rid, * FROM StoredQueries WHERE Name = 'Get Topics Sorted'",
                                   {}, "StoredQueries"))
                 return e;
             rs.edit();
             rs.setValue("SQL", kNewest);
             return rs.update();
         }},
        {"a trigger of the file",
         [](Database& d) {
             // The statement that fires it was prepared before the trigger existed.
             if (int e = d.executeSql(kAddProfile, {{"n", "vooraf"}}))
                 return e;
             return d.executeSql("CREATE TRIGGER Rewrite AFTER INSERT ON Profiles BEGIN "
                                 "UPDATE StoredQueries SET SQL = 'SELECT TopicName FROM Topics ORDER BY TopicID "
                                 "DESC' WHERE Name = 'Get Topics Sorted'; END");
         }},
    };
    for (const Case& c : cases) {
        useFreshBank();
        ASSERT_EQ(sortedTopics(), kByName) << c.how;
        Cursor open; // the query's statement may also be borrowed while its text changes
        ASSERT_EQ(db.openQuery(open, "Get Topics Sorted"), 0);
        ASSERT_EQ(c.change(db), 0) << c.how << ": " << db.lastErrorText().toStdString();
        if (QLatin1String(c.how) == QLatin1String("a trigger of the file")) {
            // The text is still the old one until the trigger fires, here inside a transaction.
            EXPECT_EQ(sortedTopics(), kByName);
            ASSERT_EQ(db.begin(), 0);
            ASSERT_EQ(db.executeSql(kAddProfile, {{"n", "x"}}), 0);
            EXPECT_EQ(sortedTopics(), kByNewest);
            ASSERT_EQ(db.commit(), 0);
        }
        EXPECT_EQ(sortedTopics(), kByNewest) << c.how;
        QString sql;
        ASSERT_EQ(db.queryText("Get Topics Sorted", sql), 0);
        EXPECT_EQ(sql, kNewest) << c.how;
        EXPECT_EQ(open.text(1), "algebra") << c.how; // the cursor opened before goes on with its own rows
    }
}

TEST_F(StatementReuseTest, ADeletedStoredQueryIsGoneAtOnce)
{
    const char* removals[] = {"DELETE FROM StoredQueries WHERE Name = 'get topics sorted'",
                              "DELETE FROM StoredQueries", // the engine empties the table in one step
                              "DROP TABLE StoredQueries"};
    for (const char* removal : removals) {
        useFreshBank();
        ASSERT_EQ(sortedTopics(), kByName);
        EXPECT_TRUE(db.queryExists("Get Topics Sorted"));
        ASSERT_EQ(db.executeSql(removal), 0) << removal;
        EXPECT_EQ(sortedTopics(), QStringLiteral("error %1").arg(err::InvalidSqlStatement)) << removal;
        EXPECT_FALSE(db.queryExists("Get Topics Sorted")) << removal;
        Cursor c;
        EXPECT_EQ(db.openQuery(c, "Get Topics Sorted"), err::InvalidSqlStatement) << removal;
    }
}

// A text read inside a transaction that is then undone must not outlive it.
TEST_F(StatementReuseTest, ARolledBackChangeOfAStoredQueryIsForgotten)
{
    ASSERT_EQ(sortedTopics(), kByName);
    {
        Transaction tx(db);
        ASSERT_EQ(db.setQueryText("Get Topics Sorted", kNewest), 0);
        ASSERT_EQ(sortedTopics(), kByNewest);
    } // rolled back
    EXPECT_EQ(sortedTopics(), kByName);

    // The same for a nested transaction rolled back to its savepoint while the outer one goes on.
    Transaction outer(db);
    {
        Transaction inner(db);
        ASSERT_EQ(db.setQueryText("Get Topics Sorted", kNewest), 0);
        ASSERT_EQ(sortedTopics(), kByNewest);
    }
    EXPECT_TRUE(db.inTransaction());
    EXPECT_EQ(sortedTopics(), kByName);
    ASSERT_EQ(outer.commit(), 0);
    EXPECT_EQ(sortedTopics(), kByName);

    // The engine itself can undo a whole transaction (a ROLLBACK conflict clause): the text goes with it.
    ASSERT_EQ(db.begin(), 0);
    ASSERT_EQ(db.setQueryText("Get Topics Sorted", kNewest), 0);
    ASSERT_EQ(sortedTopics(), kByNewest);
    EXPECT_EQ(db.executeSql("INSERT OR ROLLBACK INTO Profiles (ProfileName) VALUES ('a'), ('A')"), err::DuplicateKey);
    EXPECT_FALSE(db.inTransaction());
    EXPECT_EQ(sortedTopics(), kByName);

    // And for a failed statement that would have changed the row: the text stays as the file has it.
    ASSERT_EQ(db.executeSql("CREATE TRIGGER NoChange BEFORE UPDATE ON StoredQueries "
                            "BEGIN SELECT RAISE(ABORT, 'no'); END"),
              0);
    EXPECT_NE(db.setQueryText("Get Topics Sorted", kNewest), 0);
    EXPECT_EQ(sortedTopics(), kByName);
}

// The texts are read once per connection: a change made by another program reaches this connection when it
// opens the file again (the program itself changes stored queries only through its own connection).
TEST_F(StatementReuseTest, StoredQueryTextsAreReadOncePerConnection)
{
    ASSERT_EQ(sortedTopics(), kByName);
    {
        Database other;
        openBank(other);
        ASSERT_EQ(other.setQueryText("Get Topics Sorted", kNewest), 0);
    }
    EXPECT_EQ(sortedTopics(), kByName);
    ASSERT_EQ(db.close(), 0);
    openBank(db);
    EXPECT_EQ(sortedTopics(), kByNewest);
}

// Names are found as the file's NOCASE collation finds them: only A-Z and a-z are one letter.
TEST_F(StatementReuseTest, StoredQueryNamesDifferingOnlyBeyondAsciiCaseStayApart)
{
    plantQuery(QStringLiteral("Één"), "SELECT 1 AS N");
    plantQuery(QStringLiteral("één"), "SELECT 2 AS N");
    Database d;
    openBank(d);
    for (int round = 0; round < 2; ++round) { // the second round reads the kept texts
        Recordset rs;
        ASSERT_EQ(d.openQuery(rs, QStringLiteral("Één")), 0);
        EXPECT_EQ(rs.intValue("N"), 1);
        ASSERT_EQ(d.openQuery(rs, QStringLiteral("één")), 0);
        EXPECT_EQ(rs.intValue("N"), 2);
        ASSERT_EQ(d.openQuery(rs, QStringLiteral("ÉÉN")), err::InvalidSqlStatement);
    }
}

TEST_F(StatementReuseTest, AStatementWorksAgainAfterItFailed)
{
    // A stored action query refused by a constraint, then run with good values.
    plantQuery("Add Profile", "INSERT INTO Profiles (ProfileName, QStyle) VALUES (:Name, :Style)");
    openBank(db);
    ASSERT_EQ(db.execute("Add Profile", {{"Name", "Proef"}, {"Style", 1}}), 0);
    EXPECT_EQ(db.execute("Add Profile", {{"Name", "PROEF"}, {"Style", 2}}), err::DuplicateKey);
    EXPECT_EQ(db.execute("Add Profile", {{"Name", "Toets"}}), err::TooFewParameters);
    ASSERT_EQ(db.execute("Add Profile", {{"Name", "Toets"}, {"Style", 3}}), 0);
    Recordset rs;
    ASSERT_EQ(db.openSql(rs, "SELECT group_concat(ProfileName || QStyle) AS P FROM Profiles"), 0);
    EXPECT_EQ(rs.text("P"), "Proef1,Toets3");

    // A SELECT that fails while it steps (a list that is no JSON), then runs with a good list.
    const QString sql = "SELECT TopicName FROM Topics WHERE TopicID IN (SELECT value FROM json_each(:IDs))";
    Cursor c;
    EXPECT_EQ(db.openSql(c, sql, {{"IDs", "[1,"}}), err::ReservedError) << db.lastErrorText().toStdString();
    EXPECT_TRUE(c.eof());
    ASSERT_EQ(db.openSql(c, sql, {{"IDs", QVariant::fromValue(QList<qint32>{3})}}), 0);
    ASSERT_FALSE(c.eof());
    EXPECT_EQ(c.text(0), "Meetkunde");

    // A query left halfway starts from its first row when it runs again.
    Cursor half;
    ASSERT_EQ(db.openQuery(half, "Get Topics Sorted"), 0);
    ASSERT_EQ(half.moveNext(), 0);
    EXPECT_EQ(half.text(1), "Breuken");
    half.close();
    EXPECT_EQ(sortedTopics(), kByName);
}

// The same statement twice at once (an outer walk and an inner call of the same query): each has its own rows.
TEST_F(StatementReuseTest, OneQueryCanRunInsideItself)
{
    Cursor outer;
    ASSERT_EQ(db.openQuery(outer, "Get Topic by ID", {{"ID", 1}}), 0);
    Cursor inner;
    ASSERT_EQ(db.openQuery(inner, "Get Topic by ID", {{"ID", 2}}), 0);
    const int name = outer.fieldIndex("TopicName");
    EXPECT_EQ(outer.text(name), "Breuken");
    EXPECT_EQ(inner.text(name), "algebra");
    inner.close();
    EXPECT_EQ(outer.text(name), "Breuken");
    outer.close();
    ASSERT_EQ(db.openQuery(outer, "Get Topic by ID", {{"ID", 3}}), 0);
    EXPECT_EQ(outer.text(name), "Meetkunde");
}

// Closing the database while a cursor still stands on a row ends the cursor and releases the file: the
// statement it held is not left behind keeping the file open.
TEST_F(StatementReuseTest, ClosingTheDatabaseEndsItsCursors)
{
    const QStringList before = daoConnections();
    Cursor c;
    ASSERT_EQ(db.openQuery(c, "Get Topics Sorted"), 0);
    ASSERT_FALSE(c.eof());
    Cursor twice; // a second statement of the same text, prepared apart from the cache
    ASSERT_EQ(db.openQuery(twice, "Get Topics Sorted"), 0);
    ASSERT_EQ(db.close(), 0);
    EXPECT_TRUE(c.eof());
    EXPECT_TRUE(twice.eof());
    EXPECT_EQ(c.text(0), "");
    EXPECT_EQ(c.lastError(), err::NoCurrentRecord);
    EXPECT_EQ(c.moveNext(), err::NoCurrentRecord);
    EXPECT_EQ(c.fieldCount(), 0);

    // Another program can write the file at once: no read lock is left.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(bank()).constData(), &other), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(other, "DELETE FROM Topics", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    c.close();
    twice.close();
    EXPECT_EQ(daoConnections().size(), before.size() - 1);
}

// More statements than the connection keeps: a full cache drops only the statements no caller holds. A cursor
// walking its rows while many other statements come and go keeps its place, and every dropped statement runs
// again when it is next asked for.
TEST_F(StatementReuseTest, AFullStatementCacheDropsOnlyTheStatementsNoCallerHolds)
{
    Cursor held;
    ASSERT_EQ(db.openSql(held, "SELECT TopicName FROM Topics ORDER BY TopicName COLLATE NOCASE"), 0);
    ASSERT_EQ(held.text(0), "algebra");

    auto nth = [](int i) { return QStringLiteral("SELECT %1 + TopicID FROM Topics WHERE TopicID = 1").arg(i); };
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < 250; ++i) {
            Cursor c;
            ASSERT_EQ(db.openSql(c, nth(i)), 0) << i;
            ASSERT_EQ(c.text(0), QString::number(i + 1)) << i;
        }
    }
    ASSERT_EQ(held.moveNext(), 0);
    EXPECT_EQ(held.text(0), "Breuken");
    ASSERT_EQ(held.moveNext(), 0);
    EXPECT_EQ(held.text(0), "Meetkunde");
    held.close();
    EXPECT_EQ(sortedTopics(), kByName);
}
