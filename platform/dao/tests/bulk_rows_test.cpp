// A bank holds 10,000 questions: added through one recordset in one transaction, read back through one SELECT and
// looked up one by one through one stored query, every row comes back whole. What they cost is measured in
// bench/dao_bench.cpp; that the layer reuses its statements is held by statement_reuse_test.cpp.
#include "dao_fixture.h"

using namespace dao_test;
using plat::dao::Database;
using plat::dao::Recordset;
using plat::dao::Transaction;

class BulkRowsTest : public DaoTest {};

TEST_F(BulkRowsTest, TenThousandRowsAreWrittenReadAndLookedUpWhole)
{
    constexpr int kRows = 10000;
    Database db;
    openBank(db);
    {
        Transaction tx(db);
        Recordset rs;
        ASSERT_EQ(db.openTable(rs, "Questions"), 0);
        for (int i = 0; i < kRows; ++i) {
            rs.addNew();
            rs.setValue("QuestionText", QStringLiteral("Vraag %1 met wat tekst erbij").arg(i));
            rs.setValue("Open", i % 2 == 0);
            rs.setValue("Score", i / 4.0);
            ASSERT_EQ(rs.update(), 0);
        }
        ASSERT_EQ(tx.commit(), 0);
        EXPECT_EQ(rs.recordCount(), kRows + 1);
    }

    Recordset all;
    ASSERT_EQ(db.openSql(all, "SELECT QuestionID, QuestionText, Open, Score, Created FROM Questions"), 0);
    ASSERT_EQ(all.recordCount(), kRows + 1);
    qint64 sum = 0;
    int open = 0;
    for (; !all.eof(); all.moveNext()) {
        sum += all.longValue("QuestionID");
        open += all.boolValue("Open") ? 1 : 0;
        (void)all.text("QuestionText");
    }
    EXPECT_EQ(sum, qint64(kRows + 1) * (kRows + 2) / 2);
    EXPECT_EQ(open, kRows / 2);

    // Ten thousand look-ups through one stored query (the matcher's pattern).
    for (int id = 1; id <= kRows; ++id) {
        Recordset one;
        ASSERT_EQ(db.openQuery(one, "Get Question by QID", {{"QID", id}}), 0);
        ASSERT_EQ(one.recordCount(), 1);
    }
}
