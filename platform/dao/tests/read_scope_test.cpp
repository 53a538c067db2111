// Read scopes: several reads under one lock and of one state of the file, and how they meet writes.
#include "dao_fixture.h"

#include <sqlite3.h>

using namespace dao_test;
using plat::dao::Cursor;
using plat::dao::Database;
using plat::dao::ReadScope;
using plat::dao::Recordset;
using plat::dao::Transaction;
namespace err = plat::err;

class ReadScopeTest : public DaoTest {
protected:
    void SetUp() override
    {
        DaoTest::SetUp();
        openBank(db);
    }

    bool otherCanWrite() { return dao_test::otherCanWrite(bank()); }

    // The number of topics as another program reads the file: what is committed.
    int committedTopics()
    {
        sqlite3* other = nullptr;
        sqlite3_open(QFile::encodeName(bank()).constData(), &other);
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(other, "SELECT COUNT(*) FROM Topics", -1, &s, nullptr);
        const int n = sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_int(s, 0) : -1;
        sqlite3_finalize(s);
        sqlite3_close(other);
        return n;
    }

    // Reads one row, so that the read transaction of an open scope takes its lock.
    QString readTopic(int id)
    {
        Cursor c;
        if (db.openQuery(c, "Get Topic by ID", {{"ID", id}}) || c.eof())
            return QString();
        return c.text(c.fieldIndex("TopicName"));
    }

    int addTopic(const QString& name)
    {
        return db.executeSql("INSERT INTO Topics (TopicName) VALUES (:n)", {{"n", name}});
    }

    Database db;
};

TEST_F(ReadScopeTest, ReadsInAScopeShareOneLockUntilTheOutermostScopeEnds)
{
    ASSERT_EQ(readTopic(1), "Breuken");
    EXPECT_TRUE(otherCanWrite()); // without a scope every read gives its lock back
    {
        ReadScope scope(db);
        ASSERT_EQ(readTopic(1), "Breuken");
        EXPECT_FALSE(otherCanWrite());
        {
            ReadScope inner(db);
            ASSERT_EQ(readTopic(2), "algebra");
        }
        EXPECT_FALSE(otherCanWrite()); // the inner scope's end is not the outer one's
        Recordset rs;
        ASSERT_EQ(db.openTable(rs, "Items"), 0);
        EXPECT_FALSE(otherCanWrite());
    }
    EXPECT_TRUE(otherCanWrite());
    EXPECT_FALSE(db.inTransaction());
}

// A write transaction begun in a scope is its own: it commits at its commit(), not at the end of the scope,
// and the scope's reads share a lock again after it.
TEST_F(ReadScopeTest, AWriteTransactionInAScopeCommitsAtItsOwnCommit)
{
    ReadScope scope(db);
    ASSERT_EQ(readTopic(1), "Breuken");
    {
        Transaction tx(db);
        ASSERT_EQ(tx.error(), 0) << db.lastErrorText().toStdString();
        EXPECT_TRUE(db.inTransaction());
        ASSERT_EQ(addTopic("Statistiek"), 0);
        EXPECT_EQ(committedTopics(), 3);
        ASSERT_EQ(tx.commit(), 0) << db.lastErrorText().toStdString();
    }
    EXPECT_FALSE(db.inTransaction());
    EXPECT_EQ(committedTopics(), 4);
    EXPECT_EQ(readTopic(4), "Statistiek");
    EXPECT_FALSE(otherCanWrite());
    {
        Transaction tx(db);
        ASSERT_EQ(addTopic("weg"), 0);
    } // rolled back
    EXPECT_EQ(readTopic(5), "");
    EXPECT_EQ(committedTopics(), 4);
    EXPECT_FALSE(otherCanWrite());
}

// A write without a transaction is stored when it runs, also inside a scope (it is not held back until the
// scope ends, where a failing commit would lose it).
TEST_F(ReadScopeTest, AWriteInAScopeIsStoredWhenItRuns)
{
    {
        ReadScope scope(db);
        ASSERT_EQ(readTopic(1), "Breuken");
        ASSERT_EQ(addTopic("Statistiek"), 0);
        EXPECT_EQ(committedTopics(), 4);
        Recordset rs;
        ASSERT_EQ(db.openQuery(rs, "Get Topic by ID", {{"ID", 2}}), 0);
        ASSERT_EQ(rs.edit(), 0);
        ASSERT_EQ(rs.setValue("TopicName", "Algebra"), 0);
        ASSERT_EQ(rs.update(), 0);
        ASSERT_EQ(db.execute("Delete Topic by Name", {{"Name", "Meetkunde"}}), 0);
        EXPECT_EQ(committedTopics(), 3);
        EXPECT_EQ(readTopic(2), "Algebra");
        EXPECT_FALSE(otherCanWrite()); // the scope reads under its lock again
        EXPECT_FALSE(db.inTransaction());
    }
    EXPECT_TRUE(otherCanWrite());
    Database again;
    openBank(again);
    Recordset rs;
    ASSERT_EQ(again.openQuery(rs, "Get Topics Sorted"), 0);
    QStringList names;
    for (; !rs.eof(); rs.moveNext())
        names << rs.text("TopicName");
    EXPECT_EQ(names, QStringList({"Algebra", "Breuken", "Statistiek"}));
}

// Inside a write transaction a scope changes nothing: it neither commits nor ends the transaction.
TEST_F(ReadScopeTest, AScopeInsideAWriteTransactionLeavesItAlone)
{
    Transaction tx(db);
    ASSERT_EQ(addTopic("binnen"), 0);
    {
        ReadScope scope(db);
        EXPECT_EQ(readTopic(4), "binnen");
        ReadScope inner(db);
        ASSERT_EQ(addTopic("ook binnen"), 0);
    }
    EXPECT_TRUE(db.inTransaction());
    EXPECT_EQ(committedTopics(), 3);
    ASSERT_EQ(tx.rollback(), 0);
    EXPECT_EQ(committedTopics(), 3);
    EXPECT_EQ(readTopic(4), "");
    EXPECT_TRUE(otherCanWrite());
}

TEST_F(ReadScopeTest, AScopeOutlivingItsConnectionIsHarmless)
{
    {
        ReadScope scope(db);
        ASSERT_EQ(readTopic(1), "Breuken");
        ASSERT_EQ(db.close(), 0);
        EXPECT_TRUE(otherCanWrite());
        openBank(db); // a new connection: the old scope is none of its business
        ASSERT_EQ(readTopic(1), "Breuken");
        EXPECT_TRUE(otherCanWrite());
    }
    EXPECT_TRUE(otherCanWrite());
    Database closed;
    {
        ReadScope scope(closed);
        Cursor c;
        EXPECT_EQ(closed.openQuery(c, "Get Topics Sorted"), err::ConnectionNotOpen);
    }
    // Transactions still work as before on the reopened connection.
    ASSERT_EQ(db.begin(), 0);
    ASSERT_EQ(addTopic("nieuw"), 0);
    ASSERT_EQ(db.commit(), 0);
    EXPECT_EQ(committedTopics(), 4);
    EXPECT_EQ(db.commit(), err::ReservedError);
}

// A cursor opened in a scope and walked after it: it reads every row, and the lock goes when the rows end.
TEST_F(ReadScopeTest, ACursorOpenedInAScopeReadsOnAfterIt)
{
    Cursor c;
    {
        ReadScope scope(db);
        ASSERT_EQ(db.openQuery(c, "Get Topics Sorted"), 0);
    }
    EXPECT_FALSE(otherCanWrite());
    QStringList names;
    for (; !c.eof(); c.moveNext())
        names << c.text(c.fieldIndex("TopicName"));
    EXPECT_EQ(names, QStringList({"algebra", "Breuken", "Meetkunde"}));
    EXPECT_EQ(c.lastError(), 0);
    EXPECT_TRUE(otherCanWrite());
    ASSERT_EQ(addTopic("daarna"), 0);
    EXPECT_EQ(committedTopics(), 4);
}
