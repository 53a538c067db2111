// The database layer on a bank of 10,000 questions: adding them through a recordset in one transaction, reading
// them back through one SELECT, and looking each up through one stored query (the matcher's pattern). A query per
// row or a statement prepared anew for every call shows here as a multiple of these times.
//
//   build/bench/dao_bench [--benchmark_filter=...] [--benchmark_repetitions=5]
#include "bench_helpers.h"
#include "platform/dao/dao.h"
#include "platform/testsupport/template_copy.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using plat::dao::Database;
using plat::dao::Recordset;
using plat::dao::Transaction;

constexpr int kRows = 10000;

QTemporaryDir* root = nullptr;

// A fresh copy of the layer's test template, opened.
bool openFreshBank(Database& db)
{
    const QString path = plat::test::freshCopy(QStringLiteral(DAO_TEST_TEMPLATE), root->path());
    return !path.isEmpty() && check(db.open(path), "opening the bank");
}

// Adds the 10,000 questions in one transaction.
bool addQuestions(Database& db)
{
    Transaction tx(db);
    Recordset rs;
    if (!check(db.openTable(rs, QStringLiteral("Questions")), "opening the table"))
        return false;
    for (int i = 0; i < kRows; ++i) {
        rs.addNew();
        rs.setValue(QStringLiteral("QuestionText"), QStringLiteral("Vraag %1 met wat tekst erbij").arg(i));
        rs.setValue(QStringLiteral("Open"), i % 2 == 0);
        rs.setValue(QStringLiteral("Score"), i / 4.0);
        if (!check(rs.update(), "adding a question"))
            return false;
    }
    return check(tx.commit(), "the commit");
}

void BM_AddTenThousandQuestionsInOneTransaction(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        Database db;
        const bool opened = openFreshBank(db);
        state.ResumeTiming();
        if (!opened || !addQuestions(db)) {
            state.SkipWithError("the bank could not be filled");
            return;
        }
    }
}

// A bank with the 10,000 questions, kept open for the reading benchmarks.
Database* filled = nullptr;

void BM_ReadTenThousandQuestions(benchmark::State& state)
{
    for (auto _ : state) {
        Recordset all;
        if (filled->openSql(all,
                            QStringLiteral("SELECT QuestionID, QuestionText, Open, Score, Created FROM Questions"))) {
            state.SkipWithError("the SELECT failed");
            return;
        }
        qint64 sum = 0;
        for (; !all.eof(); all.moveNext()) {
            sum += all.longValue(QStringLiteral("QuestionID"));
            benchmark::DoNotOptimize(all.boolValue(QStringLiteral("Open")));
            benchmark::DoNotOptimize(all.text(QStringLiteral("QuestionText")));
        }
        benchmark::DoNotOptimize(sum);
    }
}

void BM_LookUpTenThousandQuestionsByStoredQuery(benchmark::State& state)
{
    for (auto _ : state) {
        for (int id = 1; id <= kRows; ++id) {
            Recordset one;
            if (filled->openQuery(one, QStringLiteral("Get Question by QID"), {{QStringLiteral("QID"), id}}) ||
                one.recordCount() != 1) {
                state.SkipWithError("a look-up failed");
                return;
            }
        }
    }
}

BENCHMARK(BM_AddTenThousandQuestionsInOneTransaction)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadTenThousandQuestions)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LookUpTenThousandQuestionsByStoredQuery)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    root = &dir;
    Database db;
    if (!openFreshBank(db) || !addQuestions(db))
        return 1;
    filled = &db;
    runBenchmarks(argc, argv);
    return 0;
}
