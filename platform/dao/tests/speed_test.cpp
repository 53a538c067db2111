// A bank holds 10,000 questions: adding them in one transaction and reading them back must stay quick.
#include "dao_fixture.h"

#include <ctime>

using namespace dao_test;
using plat::dao::Database;
using plat::dao::Recordset;
using plat::dao::Transaction;

class SpeedTest : public DaoTest {};

namespace {

// Time spent by this thread on the processor: what the layer itself costs, however busy the machine is with
// other work (the tests run in parallel). A query per row or a re-prepare per call still shows in it.
class CpuTimer {
public:
    CpuTimer() { restart(); }
    qint64 elapsed() const { return now() - start_; }
    qint64 restart()
    {
        const qint64 t = now();
        const qint64 e = t - start_;
        start_ = t;
        return e;
    }

private:
    static qint64 now()
    {
        timespec ts{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
        return qint64(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
    }
    qint64 start_ = 0;
};

} // namespace

TEST_F(SpeedTest, TenThousandRowsAreWrittenAndReadQuickly)
{
    constexpr int kRows = 10000;
    Database db;
    openBank(db);
    CpuTimer timer;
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
    const qint64 writeMs = timer.restart();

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
    const qint64 readMs = timer.restart();
    EXPECT_EQ(sum, qint64(kRows + 1) * (kRows + 2) / 2);
    EXPECT_EQ(open, kRows / 2);

    // Ten thousand look-ups through one stored query (the matcher's pattern).
    for (int id = 1; id <= kRows; ++id) {
        Recordset one;
        ASSERT_EQ(db.openQuery(one, "Get Question by QID", {{"QID", id}}), 0);
        ASSERT_EQ(one.recordCount(), 1);
    }
    const qint64 lookupMs = timer.elapsed();
    RecordProperty("write_ms", int(writeMs));
    RecordProperty("read_ms", int(readMs));
    RecordProperty("lookup_ms", int(lookupMs));
    // Generous bounds: they catch a query per row or a re-prepare per call, not machine speed.
    EXPECT_LT(writeMs, 3000);
    EXPECT_LT(readMs, 500);
    EXPECT_LT(lookupMs, 3000);
}
