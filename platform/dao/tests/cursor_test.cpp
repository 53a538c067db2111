// Cursors: rows read one at a time with fields by index, read by the same rules as recordsets; lists of IDs
// bound as one value.
#include "dao_fixture.h"

#include <functional>
#include <sqlite3.h>

using namespace dao_test;
using plat::dao::Cursor;
using plat::dao::Database;
using plat::dao::Recordset;
namespace err = plat::err;

// Each test starts with the bank open on db; tests that plant stored queries open it again
// afterwards.
class CursorTest : public DaoTest {
protected:
    void SetUp() override
    {
        DaoTest::SetUp();
        openBank(db);
    }

    // Reports whether the fixture's helper finds the bank file writable from outside db, which
    // shows whether db still holds its read lock.
    bool otherCanWrite() { return dao_test::otherCanWrite(bank()); }

    Database db;
};

// Every kind of stored cell, read every typed way through a cursor and through a recordset: the same value and
// the same failure each time.
TEST_F(CursorTest, CellsReadAsTheRecordsetReadsThem)
{
    // V is declared without a type, so each value keeps the storage class it was inserted with:
    // NULL, integer, real, text or blob.
    ASSERT_EQ(db.executeSql("CREATE TABLE Cells (V)"), 0);
    ASSERT_EQ(db.executeSql("INSERT INTO Cells VALUES (NULL), (0), (1), (-1), (2.5), (3.5), (-2.5), (1e30), "
                            "(9223372036854775807), (4294967296), ('12'), (' 7 '), ('2.5'), ('abc'), ('true'), "
                            "('False'), (''), ('2024-03-01'), ('2025-12-31 23:59:58'), ('2024-13-01'), "
                            "('2024-03-01x'), (X'41'), ('Één')"),
              0);
    // The same query is opened as a recordset and as a cursor, so each cell can be read both ways
    // side by side.
    Recordset rs;
    ASSERT_EQ(db.openSql(rs, "SELECT V FROM Cells ORDER BY rowid"), 0);
    Cursor c;
    ASSERT_EQ(db.openSql(c, "SELECT V FROM Cells ORDER BY rowid"), 0);
    int rows = 0;
    for (; !rs.eof(); rs.moveNext(), ++rows) {
        ASSERT_FALSE(c.eof()) << rows;
        const QString at = QStringLiteral("row %1 (%2)").arg(rows).arg(rs.text("V"));
        EXPECT_EQ(c.isNull(0), rs.isNull("V")) << at.toStdString();
        EXPECT_EQ(c.text(0), rs.text("V")) << at.toStdString();
        EXPECT_EQ(c.longValue(0), rs.longValue("V")) << at.toStdString();
        // lastError is compared after each typed read, because a read that cannot convert sets it
        // and both kinds must set the same number.
        EXPECT_EQ(c.lastError(), rs.lastError()) << "long " << at.toStdString();
        EXPECT_EQ(c.intValue(0), rs.intValue("V")) << at.toStdString();
        EXPECT_EQ(c.lastError(), rs.lastError()) << "int " << at.toStdString();
        EXPECT_EQ(c.doubleValue(0), rs.doubleValue("V")) << at.toStdString();
        EXPECT_EQ(c.lastError(), rs.lastError()) << "double " << at.toStdString();
        EXPECT_EQ(c.boolValue(0), rs.boolValue("V")) << at.toStdString();
        EXPECT_EQ(c.lastError(), rs.lastError()) << "bool " << at.toStdString();
        EXPECT_EQ(c.date(0), rs.date("V")) << at.toStdString();
        ASSERT_EQ(c.moveNext(), 0);
    }
    // Twenty-three values were inserted, so both walks must end together.
    EXPECT_EQ(rows, 23);
    EXPECT_TRUE(c.eof());
    // A few of them as they must read.
    ASSERT_EQ(db.openSql(c, "SELECT NULL, -1, 2.5, 3.5, '12', 'abc', '2025-12-31 23:59:58', X'41'"), 0);
    // NULL reads as an empty string that is not a null QString.
    EXPECT_EQ(c.text(0), "");
    EXPECT_FALSE(c.text(0).isNull());
    EXPECT_TRUE(c.boolValue(1));
    // 2.5 rounds to 2 and 3.5 rounds to 4.
    EXPECT_EQ(c.intValue(2), 2); // half to even
    EXPECT_EQ(c.intValue(3), 4);
    EXPECT_EQ(c.text(2), "2.5");
    EXPECT_EQ(c.intValue(4), 12);
    EXPECT_EQ(c.lastError(), 0);
    // Text that is not a number reads as 0 and sets TypeMismatch, while '12' above converts
    // without error.
    EXPECT_EQ(c.intValue(5), 0);
    EXPECT_EQ(c.lastError(), err::TypeMismatch);
    // Date-time text yields its date part, and the blob X'41' reads as its byte as text.
    EXPECT_EQ(c.date(6), QDate(2025, 12, 31));
    EXPECT_EQ(c.text(7), "A");
}

TEST_F(CursorTest, FieldsAreFoundByNameAndReadByIndex)
{
    Cursor c;
    // The stored query's name is matched without regard to case.
    ASSERT_EQ(db.openQuery(c, "get topic by id", {{"id", 2}}), 0);
    // The updatable query selects its rowid as _rid: no field of a cursor either.
    ASSERT_EQ(c.fieldCount(), 3);
    EXPECT_EQ(c.fieldIndex("_rid"), -1);
    EXPECT_EQ(c.fieldIndex("topicname"), 1);
    EXPECT_EQ(c.fieldName(1), "TopicName");
    // An index out of range gives an empty name rather than a failure.
    EXPECT_EQ(c.fieldName(3), "");
    EXPECT_EQ(c.longValue(0), 2);
    EXPECT_EQ(c.text(c.fieldIndex("TOPICNAME")), "algebra");
    EXPECT_TRUE(c.isNull(2));
    EXPECT_EQ(c.lastError(), 0);
    // Reading by a bad index, 3 or -1, gives the default value and sets ItemNotFound.
    EXPECT_EQ(c.text(3), "");
    EXPECT_EQ(c.lastError(), err::ItemNotFound);
    EXPECT_EQ(c.longValue(-1), 0);
    EXPECT_EQ(c.lastError(), err::ItemNotFound);
    // Only one row has ID 2, so one move reaches eof; reading there sets NoCurrentRecord, and
    // moving again returns it.
    EXPECT_EQ(c.moveNext(), 0);
    EXPECT_TRUE(c.eof());
    EXPECT_EQ(c.text(1), "");
    EXPECT_EQ(c.lastError(), err::NoCurrentRecord);
    EXPECT_EQ(c.moveNext(), err::NoCurrentRecord);
    // After the last row (or without any) the fields are still known.
    EXPECT_EQ(c.fieldIndex("Remark"), 2);
    // An ID with no row gives an empty cursor that still reports its fields.
    ASSERT_EQ(db.openQuery(c, "Get Topic by ID", {{"ID", 99}}), 0);
    EXPECT_TRUE(c.eof());
    EXPECT_EQ(c.fieldIndex("Remark"), 2);

    // Of two columns with one name the first counts; names beyond ASCII match without regard to case too.
    ASSERT_EQ(db.openSql(c, QStringLiteral("SELECT 1 AS A, 2 AS a, 3 AS Één")), 0);
    // "A" and "a" both match "a", and the first column wins.
    EXPECT_EQ(c.fieldIndex("a"), 0);
    EXPECT_EQ(c.fieldIndex(QStringLiteral("één")), 2);
    // Accents are not folded and names are not trimmed, so "Een" and "A " match nothing, and
    // neither does an empty name.
    EXPECT_EQ(c.fieldIndex("Een"), -1);
    EXPECT_EQ(c.fieldIndex("A "), -1);
    EXPECT_EQ(c.fieldIndex(""), -1);
}

TEST_F(CursorTest, OpeningFailsAsForARecordset)
{
    // A stored query holding a DROP is planted and the bank is opened again, so the refused case
    // can be tried.
    plantQuery("Drop", "DROP TABLE Topics");
    openBank(db);
    struct Case {
        const char* what;
        std::function<int(Cursor&)> open;
        int expected;
    };
    // Each case names one way opening can fail and the number it must return; the return value and
    // db.lastError must agree.
    const Case cases[] = {
        {"unknown query", [&](Cursor& c) { return db.openQuery(c, "No Such Query"); }, err::InvalidSqlStatement},
        {"parameter missing", [&](Cursor& c) { return db.openQuery(c, "Get Topic by ID"); }, err::TooFewParameters},
        {"parameter unknown",
         [&](Cursor& c) {
             return db.openQuery(c, "Get Topic by ID", {{"ID", 1}, {"X", 1}});
         },
         err::ItemNotFound},
        {"action query",
         [&](Cursor& c) {
             return db.openQuery(c, "Move Items by QID", {{"QID", 1}, {"ToQID", 2}});
         },
         err::InvalidOperation},
        {"refused stored query", [&](Cursor& c) { return db.openQuery(c, "Drop"); }, err::StatementNotAllowed},
        {"not a select", [&](Cursor& c) { return db.openSql(c, "DELETE FROM Topics"); }, err::StatementNotAllowed},
        {"two statements", [&](Cursor& c) { return db.openSql(c, "SELECT 1; SELECT 2"); }, err::TextAfterStatement},
        {"no such table", [&](Cursor& c) { return db.openSql(c, "SELECT * FROM Absent"); }, err::InvalidSqlStatement},
        {"no such column", [&](Cursor& c) { return db.openSql(c, "SELECT Absent FROM Topics"); }, err::ItemNotFound},
        {"syntax", [&](Cursor& c) { return db.openSql(c, "SELECT FROM WHERE"); }, err::SyntaxError},
    };
    for (const Case& k : cases) {
        Cursor c;
        ASSERT_EQ(db.openSql(c, "SELECT TopicName FROM Topics"), 0); // a failed open leaves nothing of the last
        EXPECT_EQ(k.open(c), k.expected) << k.what;
        EXPECT_EQ(db.lastError(), k.expected) << k.what;
        // The failed open closes the cursor outright: it is not open, stands at eof and keeps no
        // fields from the earlier query.
        EXPECT_FALSE(c.isOpen()) << k.what;
        EXPECT_TRUE(c.eof()) << k.what;
        EXPECT_EQ(c.fieldCount(), 0) << k.what;
    }
    // Topics still exists, so the refused DROP never ran.
    EXPECT_TRUE(db.tableExists("Topics"));
    db.close();
    Cursor c;
    // After close, every open fails with ConnectionNotOpen, whether it uses a stored query or
    // program text.
    EXPECT_EQ(db.openQuery(c, "Get Topics Sorted"), err::ConnectionNotOpen);
    EXPECT_EQ(db.openSql(c, "SELECT 1"), err::ConnectionNotOpen);
}

// A cursor holds the file's read lock only while it stands on a row.
TEST_F(CursorTest, TheReadLockIsGivenBackAtTheEndOfTheRows)
{
    Cursor c;
    // Opening stands the cursor on its first row, so the read lock is held and the file cannot be
    // written from outside.
    ASSERT_EQ(db.openQuery(c, "Get Topics Sorted"), 0);
    EXPECT_FALSE(otherCanWrite());
    while (!c.eof())
        ASSERT_EQ(c.moveNext(), 0);
    // Moving past the last row gives the lock back without closing the cursor.
    EXPECT_TRUE(otherCanWrite());
    ASSERT_EQ(db.openQuery(c, "Get Topics Sorted"), 0);
    EXPECT_FALSE(otherCanWrite());
    // Closing a cursor that still stands on a row gives the lock back too.
    c.close();
    EXPECT_TRUE(otherCanWrite());
}

// A list of IDs travels as one value, however many it holds: duplicates count once, unknown IDs match nothing.
TEST_F(CursorTest, AListOfIdsIsOneValue)
{
    // IDs 1 to 40000 include every topic, so the "forty thousand" case expects all three names.
    QList<qint32> many;
    for (qint32 i = 1; i <= 40000; ++i) // beyond the engine's limit on the number of parameters
        many << i;
    struct Case {
        const char* what;
        QVariant ids;
        QStringList names;
    };
    // Expected names follow TopicID order, whatever the order or repetition of the IDs given; 99,
    // 0, -1 and 1<<40 match no topic.
    const Case cases[] = {
        {"none", QVariant::fromValue(QList<qint32>{}), {}},
        {"one", QVariant::fromValue(QList<qint32>{2}), {"algebra"}},
        {"two out of order", QVariant::fromValue(QList<qint32>{3, 1}), {"Breuken", "Meetkunde"}},
        {"duplicates", QVariant::fromValue(QList<qint32>{2, 2, 3, 2}), {"algebra", "Meetkunde"}},
        {"unknown and negative", QVariant::fromValue(QList<qint32>{99, -1, 0, 1}), {"Breuken"}},
        {"64-bit", QVariant::fromValue(QList<qint64>{Q_INT64_C(1) << 40, 3}), {"Meetkunde"}},
        {"forty thousand", QVariant::fromValue(many), {"Breuken", "algebra", "Meetkunde"}},
    };
    // json_each turns the bound JSON array into rows, so a topic matches at most once however
    // often its ID appears.
    plantQuery("Get Topics by IDs",
               "SELECT TopicName FROM Topics WHERE TopicID IN (SELECT value FROM json_each(:IDs)) ORDER BY TopicID");
    // Setting Remark to itself changes no data but lets execute report how many rows matched.
    plantQuery("Count Topics by IDs",
               "UPDATE Topics SET Remark = Remark WHERE TopicID IN (SELECT value FROM json_each(:IDs))");
    openBank(db);
    for (const Case& k : cases) {
        QStringList viaCursor, viaRecordset;
        Cursor c;
        ASSERT_EQ(db.openQuery(c, "Get Topics by IDs", {{"IDs", k.ids}}), 0) << k.what;
        for (; !c.eof(); c.moveNext())
            viaCursor << c.text(0);
        Recordset rs;
        ASSERT_EQ(db.openSql(rs,
                             "SELECT TopicName FROM Topics WHERE TopicID IN (SELECT value FROM json_each(:IDs)) "
                             "ORDER BY TopicID",
                             {{"IDs", k.ids}}),
                  0)
            << k.what;
        for (; !rs.eof(); rs.moveNext())
            viaRecordset << rs.text("TopicName");
        qint64 changed = -1;
        ASSERT_EQ(db.execute("Count Topics by IDs", {{"IDs", k.ids}}, &changed), 0) << k.what;
        EXPECT_EQ(viaCursor, k.names) << k.what;
        EXPECT_EQ(viaRecordset, k.names) << k.what;
        // The changed count equals the number of names, showing that execute binds the list the
        // same way openQuery and openSql do.
        EXPECT_EQ(changed, k.names.size()) << k.what;
    }
}
