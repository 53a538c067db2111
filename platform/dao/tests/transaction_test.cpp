// Transactions, schema lookups and the program's own action statements.
#include "dao_fixture.h"

#include <sqlite3.h>

using namespace dao_test;
using plat::dao::Database;
using plat::dao::Recordset;
using plat::dao::Transaction;
namespace err = plat::err;

// Each test gets db open on the bank, which starts with 3 topics and 3 items.
class TransactionTest : public DaoTest {
protected:
    void SetUp() override
    {
        DaoTest::SetUp();
        openBank(db);
    }
    // EXPECT_EQ rather than ASSERT_EQ, because gtest's ASSERT macros can only be used in a
    // function returning void.
    int topics()
    {
        Recordset rs;
        EXPECT_EQ(db.openTable(rs, "Topics"), 0);
        return rs.recordCount();
    }
    // Returns the open error, or else update's result, so 0 means the topic was added.
    int addTopic(const QString& name)
    {
        Recordset rs;
        if (int e = db.openTable(rs, "Topics"))
            return e;
        rs.addNew();
        rs.setValue("TopicName", name);
        return rs.update();
    }
    Database db;
};

// A commit keeps the added topic (3 + 1 = 4). The rollback undoes both the new topic and the
// DELETE, so Items still has 3 rows.
TEST_F(TransactionTest, CommitKeepsAndRollbackUndoes)
{
    ASSERT_EQ(db.begin(), 0);
    EXPECT_TRUE(db.inTransaction());
    ASSERT_EQ(addTopic("A"), 0);
    ASSERT_EQ(db.commit(), 0);
    EXPECT_FALSE(db.inTransaction());
    EXPECT_EQ(topics(), 4);

    ASSERT_EQ(db.begin(), 0);
    ASSERT_EQ(addTopic("B"), 0);
    ASSERT_EQ(db.executeSql("DELETE FROM Items"), 0);
    ASSERT_EQ(db.rollback(), 0);
    EXPECT_EQ(topics(), 4);
    Recordset items;
    ASSERT_EQ(db.openTable(items, "Items"), 0);
    EXPECT_EQ(items.recordCount(), 3);

    // With no transaction open, commit and rollback both give ReservedError.
    EXPECT_EQ(db.commit(), err::ReservedError);
    EXPECT_EQ(db.rollback(), err::ReservedError);
}

// A guard that leaves its scope without commit rolls back, so "weg" is gone; "blijft", committed,
// stays.
TEST_F(TransactionTest, GuardRollsBackUnlessCommitted)
{
    {
        Transaction tx(db);
        ASSERT_EQ(tx.error(), 0);
        ASSERT_EQ(addTopic("weg"), 0);
    }
    EXPECT_FALSE(db.inTransaction());
    EXPECT_EQ(topics(), 3);
    {
        Transaction tx(db);
        ASSERT_EQ(addTopic("blijft"), 0);
        ASSERT_EQ(tx.commit(), 0);
    }
    EXPECT_EQ(topics(), 4);
}

// An uncommitted inner guard undoes only its own row and leaves the outer transaction open (3 + 1
// = 4). A committed inner one keeps its row inside the outer (5). The outer rollback then undoes
// all of it (3).
TEST_F(TransactionTest, InnerTransactionsNest)
{
    Transaction outer(db);
    ASSERT_EQ(addTopic("buiten"), 0);
    {
        Transaction inner(db);
        ASSERT_EQ(inner.error(), 0);
        ASSERT_EQ(addTopic("binnen, terug"), 0);
    }
    EXPECT_TRUE(db.inTransaction());
    EXPECT_EQ(topics(), 4);
    {
        Transaction inner(db);
        ASSERT_EQ(addTopic("binnen"), 0);
        ASSERT_EQ(inner.commit(), 0);
    }
    EXPECT_EQ(topics(), 5);
    ASSERT_EQ(outer.rollback(), 0);
    EXPECT_FALSE(db.inTransaction());
    EXPECT_EQ(topics(), 3);
}

// openBank opens the same file again, so 3 topics show that close rolled back the open
// transaction.
TEST_F(TransactionTest, ClosingRollsBackAnOpenTransaction)
{
    ASSERT_EQ(db.begin(), 0);
    ASSERT_EQ(addTopic("half"), 0);
    ASSERT_EQ(db.close(), 0);
    openBank(db);
    EXPECT_EQ(topics(), 3);
}

TEST_F(TransactionTest, ALockedFileIsReportedAsLocked)
{
    // Another program holds the write lock: our write waits for the busy timeout, then gives 3006.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(bank()).constData(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    Database second;
    // A 20 ms busy timeout keeps each wait short.
    second.setBusyTimeout(20);
    db.setBusyTimeout(20);
    // Opening itself already meets the lock and gives the same code.
    EXPECT_EQ(second.open(bank()), err::DatabaseLockedExclusively);
    EXPECT_EQ(db.executeSql("DELETE FROM Topics"), err::DatabaseLockedExclusively);
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // After the other lock is released, 3 topics show that the refused DELETE changed nothing.
    EXPECT_EQ(topics(), 3);
}

// Table and column lookups ignore case. An index name is not a table.
TEST_F(TransactionTest, SchemaLookupsIgnoreCase)
{
    EXPECT_TRUE(db.tableExists("TOPICS"));
    EXPECT_TRUE(db.tableExists("storedqueries"));
    EXPECT_FALSE(db.tableExists("Topic"));
    EXPECT_FALSE(db.tableExists("ix_Items_Q")); // an index is no table
    EXPECT_TRUE(db.columnExists("items", "itemtext"));
    EXPECT_FALSE(db.columnExists("Items", "Nummer"));
    EXPECT_FALSE(db.columnExists("Absent", "ItemText"));
    QStringList cols;
    // QStringList equality compares in order, so the columns must come back in this order.
    ASSERT_EQ(db.columnNames("questions", cols), 0);
    EXPECT_EQ(cols, QStringList({"QuestionID", "QuestionText", "Open", "Score", "Created"}));
    EXPECT_EQ(db.columnNames("Absent", cols), err::InvalidSqlStatement);
}

// executeSql accepts one schema change; an open recordset sees the new column at once, empty in
// existing rows, and can write it. Two statements are refused before either runs, so Items still
// exists.
TEST_F(TransactionTest, ProgramStatementsChangeTheSchemaOneAtATime)
{
    ASSERT_EQ(db.executeSql("ALTER TABLE Items ADD COLUMN Nummer TEXT(10)"), 0);
    EXPECT_TRUE(db.columnExists("Items", "NUMMER"));
    Recordset rs;
    ASSERT_EQ(db.openTable(rs, "Items"), 0);
    EXPECT_TRUE(rs.text("Nummer").isEmpty());
    ASSERT_EQ(rs.edit(), 0);
    EXPECT_EQ(rs.setValue("Nummer", "12"), 0);
    EXPECT_EQ(rs.update(), 0);

    EXPECT_EQ(db.executeSql("CREATE TABLE Topics (X)"), err::TableAlreadyExists);
    EXPECT_EQ(db.executeSql("DROP TABLE Items; DROP TABLE Topics"), err::TextAfterStatement);
    EXPECT_TRUE(db.tableExists("Items"));
    qint64 n = 0;
    // Of the 3 topics, 2 have an ID above 1, so n is 2.
    ASSERT_EQ(db.executeSql("UPDATE Topics SET Remark = :r WHERE TopicID > :id", {{"r", "x"}, {"id", 1}}, &n), 0);
    EXPECT_EQ(n, 2);
    // An empty parameter map for a text with ":r" gives TooFewParameters.
    EXPECT_EQ(db.executeSql("UPDATE Topics SET Remark = :r", {}), err::TooFewParameters);
}

// The first run moves 3 items from QID 1 to 5. The second finds none left under QID 1 and still
// succeeds with n = 0.
TEST_F(TransactionTest, StoredActionQueriesReportRowsAffected)
{
    qint64 n = -1;
    ASSERT_EQ(db.execute("Move Items by QID", {{"QID", 1}, {"ToQID", 5}}, &n), 0);
    EXPECT_EQ(n, 3);
    ASSERT_EQ(db.execute("Move Items by QID", {{"QID", 1}, {"ToQID", 5}}, &n), 0);
    EXPECT_EQ(n, 0);
}

// After close, each call returns ConnectionNotOpen, false or 0.
TEST_F(TransactionTest, EverythingFailsCleanlyOnAClosedDatabase)
{
    db.close();
    Recordset rs;
    EXPECT_EQ(db.openTable(rs, "Topics"), err::ConnectionNotOpen);
    EXPECT_EQ(db.openQuery(rs, "Get Topics Sorted"), err::ConnectionNotOpen);
    EXPECT_EQ(db.execute("Move Items by QID"), err::ConnectionNotOpen);
    EXPECT_EQ(db.executeSql("DELETE FROM Topics"), err::ConnectionNotOpen);
    EXPECT_EQ(db.begin(), err::ConnectionNotOpen);
    EXPECT_FALSE(db.tableExists("Topics"));
    EXPECT_FALSE(db.columnExists("Topics", "TopicName"));
    EXPECT_FALSE(db.queryExists("Get Topics Sorted"));
    EXPECT_EQ(db.lastInsertId(), 0);
}
