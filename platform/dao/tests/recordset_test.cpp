// Recordsets: walking, typed reads, and adding, changing and deleting rows of tables and updatable queries.
#include "dao_fixture.h"

#include <QDate>

using namespace dao_test;
using plat::dao::Database;
using plat::dao::Recordset;
namespace err = plat::err;

class RecordsetTest : public DaoTest {
protected:
    void SetUp() override
    {
        DaoTest::SetUp();
        openBank(db);
    }
    // Uses EXPECT rather than ASSERT because gtest's ASSERT macros only work in functions
    // returning void, so a failed open is reported but the test goes on. The value is read by the
    // first column's own name, so it suits one-column queries such as SELECT COUNT(*).
    int count(const QString& sql)
    {
        Recordset rs;
        EXPECT_EQ(db.openSql(rs, sql), 0) << db.lastErrorText().toStdString();
        return rs.intValue(rs.fieldName(0));
    }
    Database db;
};

// The expected order puts "algebra" before "Breuken", so the stored query does not sort by plain
// byte value, where capital B would come first.
TEST_F(RecordsetTest, WalksForwardAndBackWithExactCounts)
{
    Recordset rs;
    ASSERT_EQ(db.openQuery(rs, "Get Topics Sorted"), 0);
    EXPECT_EQ(rs.recordCount(), 3);
    EXPECT_FALSE(rs.bof());
    EXPECT_FALSE(rs.eof());
    EXPECT_EQ(rs.absolutePosition(), 0);
    QStringList names;
    for (; !rs.eof(); rs.moveNext())
        names << rs.text("TopicName");
    EXPECT_EQ(names, QStringList({"algebra", "Breuken", "Meetkunde"}));
    // Past the last row the position is -1, and moving on from there is refused rather than
    // staying put.
    EXPECT_EQ(rs.absolutePosition(), -1);
    EXPECT_EQ(rs.moveNext(), err::NoCurrentRecord);
    EXPECT_EQ(rs.text("TopicName"), "");
    // Reading a field with no current row gives an empty text and leaves the error in lastError
    // instead of returning it.
    EXPECT_EQ(rs.lastError(), err::NoCurrentRecord);
    ASSERT_EQ(rs.moveLast(), 0);
    EXPECT_EQ(rs.text("TopicName"), "Meetkunde");
    // From the last row (index 2) the three steps back reach index 1, then 0, then the place
    // before the first row, which is bof.
    ASSERT_EQ(rs.movePrevious(), 0);
    ASSERT_EQ(rs.movePrevious(), 0);
    ASSERT_EQ(rs.movePrevious(), 0);
    EXPECT_TRUE(rs.bof());
    EXPECT_EQ(rs.movePrevious(), err::NoCurrentRecord);
    ASSERT_EQ(rs.setAbsolutePosition(1), 0);
    EXPECT_EQ(rs.text("TopicName"), "Breuken");
    // Positions are zero-based, so 3 equals recordCount and lies one past the end.
    EXPECT_EQ(rs.setAbsolutePosition(3), err::InvalidProcedureCall);
    ASSERT_EQ(rs.moveFirst(), 0);
    EXPECT_EQ(rs.text("TopicName"), "algebra");
}

TEST_F(RecordsetTest, AnEmptyResultIsBothBofAndEof)
{
    Recordset rs;
    ASSERT_EQ(db.openQuery(rs, "Get Topic by ID", {{"ID", 99}}), 0);
    EXPECT_EQ(rs.recordCount(), 0);
    EXPECT_TRUE(rs.bof());
    EXPECT_TRUE(rs.eof());
    // With no rows, both moving and changing report that there is no current record.
    EXPECT_EQ(rs.moveFirst(), err::NoCurrentRecord);
    EXPECT_EQ(rs.moveLast(), err::NoCurrentRecord);
    EXPECT_EQ(rs.edit(), err::NoCurrentRecord);
    EXPECT_EQ(rs.deleteCurrent(), err::NoCurrentRecord);
    // A closed or never opened recordset behaves as empty.
    Recordset none;
    EXPECT_TRUE(none.eof());
    EXPECT_EQ(none.recordCount(), 0);
    EXPECT_EQ(none.text("X"), "");
}

TEST_F(RecordsetTest, TypedReadsFollowTheStoredValues)
{
    // Adds a second question whose text, Open and Score are NULL and whose Created holds a date
    // with a time. It also adds an item for that question whose Correct holds the text 'True'.
    ASSERT_EQ(db.executeSql("INSERT INTO Questions (QuestionText, Open, Score, Created) "
                            "VALUES (NULL, NULL, NULL, '2025-12-31 23:59:58')"),
              0);
    const qint64 id = db.lastInsertId();
    ASSERT_EQ(db.executeSql("INSERT INTO Items VALUES (:q, 7, 'x', 'True')", {{"q", id}}), 0);
    Recordset q;
    ASSERT_EQ(db.openSql(q, "SELECT * FROM Questions ORDER BY QuestionID"), 0);
    // Row 1: values.
    EXPECT_EQ(q.text("QUESTIONTEXT"), "Hoeveel is 1/2 + 1/4?");
    EXPECT_EQ(q.doubleValue("Score"), 2.5);
    // 2.5 lies exactly halfway, and rounding to the even neighbour gives 2, not 3.
    EXPECT_EQ(q.intValue("Score"), 2); // half to even
    EXPECT_EQ(q.text("Score"), "2.5");
    EXPECT_FALSE(q.boolValue("Open"));
    EXPECT_EQ(q.dateText("Created"), "2024-03-01");
    EXPECT_EQ(q.date("Created"), QDate(2024, 3, 1));
    // Row 2: NULLs read as empty, zero, false; a date with a time gives its date.
    ASSERT_EQ(q.moveNext(), 0);
    EXPECT_TRUE(q.isNull("QuestionText"));
    EXPECT_EQ(q.text("QuestionText"), "");
    // A NULL reads as an empty but non-null QString, so callers can tell no field from an empty
    // field only through isNull.
    EXPECT_FALSE(q.text("QuestionText").isNull());
    EXPECT_EQ(q.intValue("Open"), 0);
    EXPECT_EQ(q.longValue("Score"), 0);
    EXPECT_EQ(q.doubleValue("Score"), 0.0);
    EXPECT_FALSE(q.boolValue("Open"));
    EXPECT_EQ(q.dateText("Created"), "2025-12-31");
    EXPECT_EQ(q.lastError(), 0);
    // Missing fields.
    EXPECT_EQ(q.text("Nope"), "");
    // An unknown name makes text() return empty and set ItemNotFound. value() returns the error
    // instead.
    EXPECT_EQ(q.lastError(), err::ItemNotFound);
    QVariant v;
    EXPECT_EQ(q.value("Nope", v), err::ItemNotFound);
    // Names match regardless of case. A NULL gives an invalid QVariant with no error, unlike a
    // missing field.
    EXPECT_EQ(q.value("open", v), 0);
    EXPECT_FALSE(v.isValid());
    EXPECT_FALSE(q.hasField("Nope"));
    EXPECT_TRUE(q.hasField("questionid"));
    // fieldName returns the spelling the table declares, not the spelling that was asked for.
    EXPECT_EQ(q.fieldName(q.fieldIndex("questionid")), "QuestionID");

    // Booleans: 1, 0 and -1 as stored by other tools; text "True".
    Recordset items;
    ASSERT_EQ(db.openSql(items, "SELECT Correct FROM Items ORDER BY QuestionID, ItemID"), 0);
    QList<bool> correct;
    for (; !items.eof(); items.moveNext())
        correct << items.boolValue("Correct");
    // The first three values come from question 1's items and the last from the 'True' text added
    // above.
    EXPECT_EQ(correct, QList<bool>({true, false, true, true}));
}

TEST_F(RecordsetTest, ProgramValuesAreStoredInTheirColumnForms)
{
    Recordset rs;
    ASSERT_EQ(db.openTable(rs, "Questions"), 0);
    ASSERT_EQ(rs.addNew(), 0);
    // Reading typeof back shows the text column holds an empty text, not NULL.
    ASSERT_EQ(rs.setValue("questiontext", QString()), 0); // a null text is stored as "", not NULL
    ASSERT_EQ(rs.setValue("Open", true), 0);
    // 1.5 is exact in a float, so the double read back compares equal without rounding slack.
    ASSERT_EQ(rs.setValue("Score", 1.5f), 0);
    // A QDate is stored as its ISO text, as the read of Created shows.
    ASSERT_EQ(rs.setValue("Created", QDate(2026, 1, 2)), 0);
    ASSERT_EQ(rs.update(), 0) << db.lastErrorText().toStdString();
    Recordset back;
    ASSERT_EQ(db.openSql(back,
                         "SELECT typeof(QuestionText) AS t, QuestionText, Open, Score, Created "
                         "FROM Questions WHERE QuestionID = :id",
                         {{"id", rs.lastInsertId()}}),
              0);
    EXPECT_EQ(back.text("t"), "text");
    EXPECT_EQ(back.value("Open"), QVariant(qlonglong(1)));
    EXPECT_EQ(back.doubleValue("Score"), 1.5);
    EXPECT_EQ(back.text("Created"), "2026-01-02");
}

TEST_F(RecordsetTest, AddingGivesTheNewAutomaticIdAndTheColumnDefaults)
{
    Recordset rs;
    // Table names also match regardless of case.
    ASSERT_EQ(db.openTable(rs, "topics"), 0);
    ASSERT_TRUE(rs.updatable());
    ASSERT_EQ(rs.moveLast(), 0);
    ASSERT_EQ(rs.addNew(), 0);
    ASSERT_EQ(rs.setValue("TopicName", "Kansrekenen"), 0);
    EXPECT_EQ(rs.setValue("NoSuchColumn", 1), err::ItemNotFound);
    ASSERT_EQ(rs.update(), 0);
    // The new ID is reported both by the recordset and by its database.
    EXPECT_EQ(rs.lastInsertId(), 4);
    EXPECT_EQ(db.lastInsertId(), 4);
    // The current row stayed; the new row sits at the end with its defaults.
    EXPECT_EQ(rs.text("TopicName"), "Meetkunde");
    EXPECT_EQ(rs.recordCount(), 4);
    ASSERT_EQ(rs.moveNext(), 0);
    EXPECT_EQ(rs.longValue("TopicID"), 4);
    EXPECT_EQ(rs.text("TopicName"), "Kansrekenen");
    // Remark was never set, yet it is not NULL, so the column's default filled it.
    EXPECT_FALSE(rs.isNull("Remark"));

    // A question row gets today's local date; IDs are never reused after the highest row is deleted.
    Recordset q;
    ASSERT_EQ(db.openTable(q, "Questions"), 0);
    ASSERT_EQ(q.addNew(), 0);
    ASSERT_EQ(q.update(), 0);
    const qint64 first = q.lastInsertId();
    ASSERT_EQ(q.moveLast(), 0);
    EXPECT_EQ(q.dateText("Created"), QDate::currentDate().toString(Qt::ISODate));
    // Deleting the highest row and adding again gives first + 1, so a freed highest ID is not
    // handed out again.
    ASSERT_EQ(q.deleteCurrent(), 0);
    ASSERT_EQ(q.addNew(), 0);
    ASSERT_EQ(q.update(), 0);
    EXPECT_EQ(q.lastInsertId(), first + 1);
}

TEST_F(RecordsetTest, UpdatableQueryChangesItsTableRowInPlace)
{
    Recordset rs;
    ASSERT_EQ(db.openQuery(rs, "Get Topic by ID", {{"ID", 2}}), 0);
    ASSERT_TRUE(rs.updatable());
    // The recordset keeps the row's identity for its own updates but does not show it among the
    // fields.
    EXPECT_FALSE(rs.hasField("_rid")); // the row's identity is not a field
    ASSERT_EQ(rs.edit(), 0);
    ASSERT_EQ(rs.setValue("TopicName", "Algebra"), 0);
    ASSERT_EQ(rs.setValue("Remark", "letters"), 0);
    ASSERT_EQ(rs.update(), 0);
    EXPECT_EQ(rs.text("TopicName"), "Algebra"); // the recordset shows what was written
    Recordset back;
    ASSERT_EQ(db.openTable(back, "Topics"), 0);
    QStringList rows;
    for (; !back.eof(); back.moveNext())
        rows << back.text("TopicName") + "/" + back.text("Remark");
    // Only row 2 changed. Meetkunde's Remark reads as empty text.
    EXPECT_EQ(rows, QStringList({"Breuken/rekenen", "Algebra/letters", "Meetkunde/"}));

    // Without edit or add there is nothing to write; cancelUpdate drops a pending change.
    EXPECT_EQ(rs.setValue("Remark", "x"), err::UpdateWithoutEdit);
    // setValue and update both need a pending edit or add, and after a successful update none is
    // pending.
    EXPECT_EQ(rs.update(), err::UpdateWithoutEdit);
    ASSERT_EQ(rs.edit(), 0);
    ASSERT_EQ(rs.setValue("Remark", "weg"), 0);
    // cancelUpdate drops the pending values, so the update below has nothing to write and the
    // table never gets 'weg'.
    rs.cancelUpdate();
    EXPECT_EQ(rs.update(), err::UpdateWithoutEdit);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Topics WHERE Remark = 'weg'"), 0);

    // A read-only query cannot change rows.
    Recordset sorted;
    ASSERT_EQ(db.openQuery(sorted, "Get Topics Sorted"), 0);
    EXPECT_FALSE(sorted.updatable());
    // Without an updatable source, every change is refused with DatabaseReadOnly, before any row
    // is looked at.
    EXPECT_EQ(sorted.edit(), err::DatabaseReadOnly);
    EXPECT_EQ(sorted.addNew(), err::DatabaseReadOnly);
    EXPECT_EQ(sorted.deleteCurrent(), err::DatabaseReadOnly);
}

TEST_F(RecordsetTest, DeletingWhileWalkingVisitsEveryRowOnce)
{
    Recordset rs;
    ASSERT_EQ(db.openQuery(rs, "Get Items by QID", {{"QID", 1}}), 0);
    ASSERT_EQ(rs.recordCount(), 3);
    QStringList seen;
    // After deleteCurrent the recordset sits between rows: position -1 and empty fields, but not
    // eof. moveNext then lands on the row after the deleted one, so each row is seen once.
    while (!rs.eof()) {
        seen << rs.text("ItemText");
        ASSERT_EQ(rs.deleteCurrent(), 0);
        EXPECT_EQ(rs.absolutePosition(), -1);
        EXPECT_FALSE(rs.eof());
        EXPECT_EQ(rs.text("ItemText"), "");
        ASSERT_EQ(rs.moveNext(), 0);
    }
    EXPECT_EQ(seen, QStringList({"3/4", "2/6", "1/8"}));
    EXPECT_EQ(rs.recordCount(), 0);
    // The whole Items table ends empty, so question 1's three items were all the items in the
    // bank.
    EXPECT_EQ(count("SELECT COUNT(*) FROM Items"), 0);
}

TEST_F(RecordsetTest, DeletingEveryOtherRowKeepsTheRest)
{
    Recordset rs;
    ASSERT_EQ(db.openTable(rs, "Topics"), 0);
    ASSERT_EQ(rs.deleteCurrent(), 0); // Breuken
    ASSERT_EQ(rs.moveNext(), 0);      // algebra
    EXPECT_EQ(rs.text("TopicName"), "algebra");
    ASSERT_EQ(rs.moveNext(), 0); // Meetkunde
    ASSERT_EQ(rs.deleteCurrent(), 0);
    // Stepping back from the deleted last row skips the deleted Breuken too and finds algebra.
    ASSERT_EQ(rs.movePrevious(), 0);
    EXPECT_EQ(rs.text("TopicName"), "algebra");
    EXPECT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Topics"), 1);
}

TEST_F(RecordsetTest, RowsGoneMeanwhileAreReported)
{
    Recordset rs;
    ASSERT_EQ(db.openTable(rs, "Topics"), 0);
    // The row is removed behind the recordset's back, and edit() does not notice this. Only
    // update() and deleteCurrent() find the row gone.
    ASSERT_EQ(db.executeSql("DELETE FROM Topics WHERE TopicID = 1"), 0);
    ASSERT_EQ(rs.edit(), 0);
    ASSERT_EQ(rs.setValue("Remark", "x"), 0);
    EXPECT_EQ(rs.update(), err::RecordDeleted);
    rs.cancelUpdate();
    EXPECT_EQ(rs.deleteCurrent(), err::RecordDeleted);
    // The vanished row does not block walking on to the next one.
    ASSERT_EQ(rs.moveNext(), 0);
    EXPECT_EQ(rs.text("TopicName"), "algebra");
}

TEST_F(RecordsetTest, DeletingAQuestionTakesItsItemsAlong)
{
    Recordset rs;
    ASSERT_EQ(db.openQuery(rs, "Get Question by QID", {{"QID", 1}}), 0);
    // Deleting question 1 through the query also removed its items, as the count on Items shows.
    ASSERT_EQ(rs.deleteCurrent(), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Items WHERE QuestionID = 1"), 0);
}

TEST_F(RecordsetTest, EngineRefusalsAreErrorNumbers)
{
    Recordset rs;
    ASSERT_EQ(db.openTable(rs, "Profiles"), 0);
    ASSERT_EQ(rs.addNew(), 0);
    ASSERT_EQ(rs.setValue("ProfileName", "Standaard"), 0);
    ASSERT_EQ(rs.update(), 0);
    ASSERT_EQ(rs.addNew(), 0);
    ASSERT_EQ(rs.setValue("ProfileName", "STANDAARD"), 0);
    // ProfileName is unique regardless of case, so "STANDAARD" clashes with "Standaard". The
    // engine's message is kept in lastErrorText.
    EXPECT_EQ(rs.update(), err::DuplicateKey);
    EXPECT_FALSE(db.lastErrorText().isEmpty());
    rs.cancelUpdate();
    // After the refusal and cancelUpdate, only the first profile is counted.
    EXPECT_EQ(rs.recordCount(), 1);
}

TEST_F(RecordsetTest, ProgramSelectCanNameTheTableItChanges)
{
    Recordset rs;
    // The fourth argument names the table that changes write to. Selecting rowid as _rid gives
    // each row its identity, and the parameter name may carry its colon.
    ASSERT_EQ(db.openSql(rs, "SELECT rowid AS _rid, TopicName FROM Topics WHERE TopicID = :id", {{":id", 3}}, "topics"),
              0);
    ASSERT_TRUE(rs.updatable());
    ASSERT_EQ(rs.edit(), 0);
    // Remark is not selected, yet it can be set, because writes go to the named table.
    ASSERT_EQ(rs.setValue("Remark", "vormen"), 0); // a column of the table, not of the result
    ASSERT_EQ(rs.update(), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Topics WHERE Remark = 'vormen' AND TopicID = 3"), 1);
    // Naming a table that does not exist fails at open with InvalidSqlStatement.
    EXPECT_EQ(db.openSql(rs, "SELECT rowid AS _rid, * FROM Topics", {}, "Absent"), err::InvalidSqlStatement);
    ASSERT_EQ(db.openSql(rs, "SELECT * FROM Topics", {}, "Topics"), 0);
    EXPECT_FALSE(rs.updatable()); // no _rid: rows cannot be told apart
}

TEST_F(RecordsetTest, AMovedDatabaseKeepsItsConnection)
{
    // Moving hands over the connection, so the moved-from Database is no longer open.
    Database moved(std::move(db));
    EXPECT_TRUE(moved.isOpen());
    EXPECT_FALSE(db.isOpen());
    Recordset rs;
    ASSERT_EQ(moved.openTable(rs, "Topics"), 0);
    EXPECT_EQ(rs.recordCount(), 3);
    db = std::move(moved);
    EXPECT_TRUE(db.isOpen());
    // A recordset opened through one Database can be opened again through another.
    EXPECT_EQ(db.openTable(rs, "Items"), 0);
}
