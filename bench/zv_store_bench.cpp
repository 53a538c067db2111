// The question-bank store and the page writer on a bank of 10,000 questions: opening the bank with its caches,
// reading every question, saving a question, and writing a page of 100 questions.
//
//   build/bench/zv_store_bench [--benchmark_filter=...]
#include "zv_bench_bank.h"

#include "common/program_context.h"
#include "composer/store/caches.h"
#include "composer/store/catalogue_store.h"
#include "composer/store/question_bank.h"
#include "composer/store/question_store.h"
#include "composer/store/exam_store.h"
#include "composer/exam/html.h"
#include "platform/dao/dao.h"
#include "platform/core/files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

namespace {

BenchBank* bank = nullptr;
int pageSelection = -1;

void BM_OpenBankWithCaches(benchmark::State& state)
{
    for (auto _ : state) {
        zv::CloseDatabase();
        if (zv::OpenQuestionBank(bank->path) != 0) {
            state.SkipWithError("open failed");
            break;
        }
        zv::loadBankCaches(QStringLiteral("Proefwerk"));
    }
    state.counters["questions"] = double(zv::Selections[0].Count);
    state.counters["designs"] = double(zv::TestDefCache.size());
}

void BM_ReadEveryQuestion(benchmark::State& state)
{
    for (auto _ : state) {
        const auto questions = zv::getQuestions(bank->questionIDs);
        if (questions.size() != QuestionCount)
            state.SkipWithError("questions missing");
        benchmark::DoNotOptimize(questions);
    }
}

void BM_ReadQuestionOneByOne(benchmark::State& state)
{
    qsizetype i = 0;
    for (auto _ : state) {
        zv::Question q;
        zv::GetQuestion(bank->questionIDs[i++ % bank->questionIDs.size()], q);
        benchmark::DoNotOptimize(q);
    }
}

void BM_SaveChangedQuestion(benchmark::State& state)
{
    zv::Question q;
    zv::GetQuestion(bank->questionIDs[1], q);
    int n = 0;
    for (auto _ : state) {
        q.QuestionText = QStringLiteral("Veranderde vraag %1").arg(n++);
        if (zv::SaveQuestion(q, false) != 0)
            state.SkipWithError("save failed");
    }
}

void BM_SaveNewQuestion(benchmark::State& state)
{
    zv::Question q;
    zv::GetQuestion(bank->questionIDs[2], q);
    for (auto _ : state) {
        zv::Question fresh = q;
        if (zv::SaveQuestion(fresh, true) != 0)
            state.SkipWithError("save failed");
        state.PauseTiming();
        zv::DeleteQuestion(fresh.QuestionID);
        state.ResumeTiming();
    }
}

void BM_WritePageOf100Questions(benchmark::State& state)
{
    if (pageSelection < 0) {
        zv::Selection s;
        s.Name = QStringLiteral("Honderd");
        for (int k = 0; k < 100; ++k)
            s.QuestionIDs.append(bank->questionIDs[k * 97 % bank->questionIDs.size()]);
        s.Count = int(s.QuestionIDs.size());
        zv::AddSelection(s);
        pageSelection = int(zv::Selections.size() - 1);
    }
    for (auto _ : state) {
        const QString path = zv::OpenHTMLFile();
        zv::WriteHTMLHead(QStringLiteral("Honderd vragen"));
        zv::WriteSelectionHTML(pageSelection);
        zv::WriteHTMLTail();
        if (zv::CloseHTMLFile() != 0)
            state.SkipWithError("page not written");
        state.PauseTiming();
        QFile::remove(path);
        state.ResumeTiming();
    }
}

BENCHMARK(BM_OpenBankWithCaches)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadEveryQuestion)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadQuestionOneByOne)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveChangedQuestion)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveNewQuestion)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WritePageOf100Questions)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    BenchBank built;
    bank = &built;
    if (!buildBenchBank(built))
        return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    zv::CloseDatabase();
    return 0;
}
