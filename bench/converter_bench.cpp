// The conversion of a question bank of the earlier schema holding 10,000 questions (40,000 answer items,
// 30,000 subject and group links, 100 test designs with 3 versions each, 2,000 design questions) into the
// current schema, as the converter runs it: backup, new bank from the template, ten table copies, rename.
//
//   build/bench/converter_bench [--benchmark_filter=...]
#include "bench_helpers.h"
#include "converter/bank_conversion.h"
#include "platform/core/files.h"
#include "platform/dao/dao.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

// With these sizes the bank holds 10,000 × 4 items, two topic links and one group link per
// question, and 100 × 20 design questions.
constexpr int QuestionCount = 10000;
constexpr int ItemsPerQuestion = 4;
constexpr int TopicCount = 40;
constexpr int GroupCount = 12;
constexpr int DesignCount = 100;
constexpr int QuestionsPerDesign = 20;
constexpr int VersionsPerDesign = 3;

// Set by main to a temporary folder that lives until main returns; every file of the benchmark is
// placed under it.
QTemporaryDir* root = nullptr;
QString earlierBank; // the filled bank every run starts from

// Adds rows to the bank being built; the first failure is kept and ends the building.
class BankBuilder {
public:
    explicit BankBuilder(plat::dao::Database& db) : m_db(db) {}

    // Builds an INSERT with one named parameter :p0, :p1, ... per column, bound to the value at
    // the same index, so values must hold at least as many entries as columns. Once a row has
    // failed, every later add returns at once, so only the first error is printed and error()
    // reports it.
    void add(const char* table, const QStringList& columns, const QVariantList& values)
    {
        if (m_error)
            return;
        QStringList marks;
        plat::dao::Params params;
        for (int i = 0; i < columns.size(); ++i) {
            marks << QStringLiteral(":p%1").arg(i);
            params.insert(QStringLiteral("p%1").arg(i), values.at(i));
        }
        m_error = m_db.executeSql(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                      .arg(QString::fromLatin1(table), columns.join(u','), marks.join(u',')),
                                  params);
        if (m_error)
            std::fprintf(stderr, "adding a row to %s failed: %d\n", table, m_error);
    }
    int error() const { return m_error; }

private:
    // Held by reference, so the database must outlive the builder.
    plat::dao::Database& m_db;
    int m_error = 0;
};

// Copies the earlier-schema template to earlier.kwb, makes it writable and fills it in one
// transaction. It returns false at the first failed step.
bool buildEarlierBank()
{
    earlierBank = root->path() + QStringLiteral("/earlier.kwb");
    if (!check(plat::copyReplace(QStringLiteral(EARLIER_BANK_TEMPLATE), earlierBank), "copying the earlier bank"))
        return false;
    plat::clearReadOnly(earlierBank);
    plat::dao::Database db;
    if (!check(db.open(earlierBank), "opening the earlier bank"))
        return false;
    plat::dao::Transaction tx(db);
    BankBuilder bank(db);
    // Old IDs with gaps, as years of deleting leave them.
    auto questionID = [](int q) { return q + q / 7; };
    // Topic IDs are the even numbers 2 to 80 and group IDs the multiples of 3 from 3 to 36, so
    // neither runs 1, 2, 3.
    for (int t = 1; t <= TopicCount; ++t)
        bank.add("Topics", {"TopicID", "TopicName", "Remark"}, {t * 2, QStringLiteral("Onderwerp %1").arg(t), ""});
    for (int g = 1; g <= GroupCount; ++g)
        bank.add("Groups", {"GroupID", "GroupName", "Remark"}, {g * 3, QStringLiteral("Klas %1").arg(g), ""});
    const QString text =
        QStringLiteral("Een vraag van gemiddelde lengte, zoals een docent hem typt: wat is de uitkomst van ");
    for (int q = 1; q <= QuestionCount; ++q) {
        const int id = questionID(q);
        bank.add("Questions", {"QuestionID", "QuestionText", "Remark", "Open", "FixedAnswers", "NoItems"},
                 {id, text + QString::number(q), "", 0, q % 5 == 0, ItemsPerQuestion});
        for (int i = 1; i <= ItemsPerQuestion; ++i)
            bank.add("Items", {"QuestionID", "ItemID", "ItemText", "Correct"},
                     {id, i, QStringLiteral("Antwoord %1").arg(i), i == 1});
        // The links use the same multipliers as the topic and group rows, so each names an
        // existing row. The second topic is 7 places further on, so with 40 topics it never equals
        // the first.
        bank.add("QGroups", {"QuestionID", "GroupID", "Level"}, {id, (q % GroupCount + 1) * 3, q % 5});
        bank.add("QTopics", {"QuestionID", "TopicID"}, {id, (q % TopicCount + 1) * 2});
        bank.add("QTopics", {"QuestionID", "TopicID"}, {id, ((q + 7) % TopicCount + 1) * 2});
    }
    for (int d = 1; d <= DesignCount; ++d) {
        bank.add("TestsDef", {"TestID", "TestName", "Title", "Header", "Footer", "Remark"},
                 {d * 2, QStringLiteral("Toets %1").arg(d), "Titel", "Voorwoord", "Nawoord", ""});
        QStringList order;
        for (int p = 1; p <= QuestionsPerDesign; ++p) {
            // For d = 1 and p = 1 this is (37 + 101) % 10000 + 1 = 139, stored as ID 139 + 19 =
            // 158. Within one design p × 101 stays below 10,000, so its 20 picks all differ.
            const int id = questionID((d * 37 + p * 101) % QuestionCount + 1);
            bank.add("TQuestions", {"TestID", "QuestionID", "Position", "FixedPosition"}, {d * 2, id, p, 0});
            // Every design question gets the item order 3,1,4,2, and the three versions of a
            // design share one order text.
            order << QStringLiteral("[%1,3,1,4,2]").arg(id);
        }
        for (int v = 1; v <= VersionsPerDesign; ++v)
            bank.add("TestsEx", {"TestID", "Version", "Date", "Info"}, {d * 2, v, "2004-05-06", order.join(u' ')});
    }
    bank.add("TestProfiles", {"ProfileName", "QStyle", "AStyle", "QHead", "QTail", "AHead", "ATail"},
             {"Standaard", 2, 0, "Vraag ", "", "", ".  "});
    // The builder's error is checked first, so no commit is attempted after a failed row.
    return bank.error() == 0 && check(tx.commit(), "commit");
}

// One whole conversion of the 10,000-question bank; the fresh copy of the old bank is made outside the timing.
void BM_ConvertTenThousandQuestions(benchmark::State& state)
{
    // Each iteration rebuilds the run folder and copies the filled bank while the timer is paused,
    // so only the check and the conversion are timed and earlier.kwb stays unchanged for the next
    // iteration.
    const QString folder = root->path() + QStringLiteral("/run");
    const QString bank = folder + QStringLiteral("/bank.kwb");
    // Declared outside the loop, so the same map object is passed to every conversion.
    dbconv::IDMap map;
    for (auto _ : state) {
        state.PauseTiming();
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        if (!check(plat::copyReplace(earlierBank, bank), "copying the bank")) {
            state.SkipWithError("no bank");
            return;
        }
        state.ResumeTiming();
        const dbconv::BankCheck checked = dbconv::CheckBank(bank, QStringLiteral("2.3"));
        // Any kind other than the earlier schema ends the benchmark with an error instead of
        // converting.
        if (checked.kind != dbconv::BankKind::EarlierSchema) {
            state.SkipWithError("the bank is not of the earlier schema");
            return;
        }
        const dbconv::ConversionResult result = dbconv::ConvertBank(bank, QStringLiteral(ZV_TEMPLATE), map, {});
        if (result.outcome != dbconv::ConversionOutcome::Converted) {
            state.SkipWithError(qPrintable(QStringLiteral("conversion failed: ") + result.detail));
            return;
        }
    }
}
// Exactly five iterations, reported in milliseconds.
BENCHMARK(BM_ConvertTenThousandQuestions)->Unit(benchmark::kMillisecond)->Iterations(5);

// The ID map alone: 10,000 questions stored, then one look-up per reference of the bank.
void BM_IDMapLookups(benchmark::State& state)
{
    dbconv::IDMap map;
    for (int q = 1; q <= QuestionCount; ++q)
        map.StoreIDMapping(QStringLiteral("Questions"), q + q / 7, q);
    const QString questions = QStringLiteral("Questions");
    for (auto _ : state) {
        qint64 sum = 0;
        // Seventy thousand look-ups, cycling seven times through old IDs 1 to 10,000. Some of
        // these, such as 7 and 15, were never stored.
        for (int q = 1; q <= QuestionCount * 7; ++q)
            sum += map.GetNewID(questions, q % QuestionCount + 1);
        // Keeps the sum in use so the look-up loop is not optimised away.
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_IDMapLookups)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    root = &dir;
    // The earlier bank is built once, before any benchmark runs; if that fails the program exits
    // with 1. The temporary folder and everything in it is removed when main returns.
    if (!buildEarlierBank())
        return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
