// Test versions and pages on the 10,000-question bench bank: making 30 versions of a 100-question design, writing
// one version's test page and its answer sheet (as the versions window writes them, version read and profile
// loaded included), and the design editor laying out its rows for a source of all 10,000 questions.
//
//   build/bench/zv_exam_bench [--benchmark_filter=...]
#include "bench_helpers.h"
#include "common/html_page.h"
#include "common/shared_windows.h"
#include "composer/exam/exam_windows.h"
#include "composer/exam/frm_toets_ontwerp.h"
#include "composer/exam/html.h"
#include "composer/exam/pages.h"
#include "composer/exam/versions.h"
#include "composer/store/caches.h"
#include "composer/store/exam_store.h"
#include "composer/store/question_bank.h"
#include "platform/core/events.h"
#include "platform/dao/dao.h"
#include "platform/widgets/lists.h"
#include "platform/widgets/windows.h"
#include "zv_bench_bank.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

constexpr int DesignSize = 100;
constexpr int Versions = 30;

BenchBank* bank = nullptr;
zv::TestDef design;
qint16 pageVersion = 0;

// A design of 100 questions spread over the bank, every seventh in a fixed place, and one version of it.
bool prepare()
{
    design.TestName = QStringLiteral("Honderd");
    design.Title = QStringLiteral("Proefwerk van honderd vragen");
    design.Header = QStringLiteral("Lees eerst alle vragen.");
    design.Footer = QStringLiteral("Succes!");
    design.Remark = QStringLiteral("Klas 4");
    for (int k = 0; k < DesignSize; ++k)
        design.Questions.append({bank->questionIDs[(k * 97 + 13) % QuestionCount], k % 7 == 0});
    if (zv::SaveTestDef(design, true) != 0)
        return false;
    zv::TestVersion version = zv::GenereerVersie(design.TestID);
    if (zv::SaveNewTestVersion(version) != 0)
        return false;
    pageVersion = version.Version;
    return true;
}

void BM_Make30VersionsOfA100QuestionDesign(benchmark::State& state)
{
    for (auto _ : state) {
        for (int i = 0; i < Versions; ++i) {
            zv::TestVersion version = zv::GenereerVersie(design.TestID);
            if (version.Questions.size() != DesignSize || zv::SaveNewTestVersion(version) != 0) {
                state.SkipWithError("version not made");
                return;
            }
        }
        state.PauseTiming();
        zv::CurrentDatabase().executeSql(
            QStringLiteral("DELETE FROM TestsEx WHERE TestID = :T AND Version > :V"),
            {{QStringLiteral("T"), design.TestID}, {QStringLiteral("V"), int(pageVersion)}});
        state.ResumeTiming();
    }
    state.counters["versions"] = Versions;
}

// One page of the version, from loading the profile and the version to the closed file.
template <class Write>
void writePage(benchmark::State& state, Write write)
{
    for (auto _ : state) {
        zv::LoadProfile(QStringLiteral("Proefwerk"));
        zv::TestVersion version;
        version.TestID = design.TestID;
        version.Version = pageVersion;
        if (zv::LoadTestVersion(version) != 0) {
            state.SkipWithError("version not read");
            return;
        }
        common::html::Page page(zv::zvPageSettings());
        const QString path = page.open();
        write(page, version);
        if (page.close() != 0) {
            state.SkipWithError("page not written");
            return;
        }
        state.PauseTiming();
        QFile::remove(path);
        state.ResumeTiming();
    }
}

void BM_WriteTestPageOfOneVersion(benchmark::State& state)
{
    writePage(state, [](common::html::Page& page, const zv::TestVersion& version) {
        zv::writeTestPage(page, design, version, true, QString());
    });
}

void BM_WriteAnswerSheetOfOneVersion(benchmark::State& state)
{
    writePage(state, [](common::html::Page& page, const zv::TestVersion& version) {
        zv::writeAnswerSheet(page, design, version, QStringLiteral("Toets - versies - Antwoordblad"), true, true, true);
    });
}

// The design editor choosing "Alle vragen" as its source: every question read, a row for each, the progress
// window stepping through them.
void BM_EditorRowsForAllQuestions(benchmark::State& state)
{
    auto* editor = qobject_cast<zv::FrmToetsOntwerp*>(plat::showWindow(QStringLiteral("frmToetsOntwerp")));
    plat::pumpEvents();
    plat::ItemList* source = editor ? plat::ItemList::of(editor->findChild<QComboBox*>("cmbBronSelectie")) : nullptr;
    if (!source || source->findData(0) < 0) {
        state.SkipWithError("no editor");
        return;
    }
    for (auto _ : state) {
        source->setCurrentRow(source->findData(0));
        if (editor->rowCount() != QuestionCount) {
            state.SkipWithError("rows missing");
            return;
        }
    }
    state.counters["rows"] = editor->rowCount();
}

BENCHMARK(BM_Make30VersionsOfA100QuestionDesign)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteTestPageOfOneVersion)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteAnswerSheetOfOneVersion)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EditorRowsForAllQuestions)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    ZvBenchRun run(argc, argv);
    bank = &run.bank;
    if (!run.built || !prepare()) {
        std::fprintf(stderr, "the bench bank could not be prepared\n");
        return 1;
    }
    plat::MdiMainWindow main(QStringLiteral("frmZV"));
    main.resize(1200, 900);
    main.show();
    common::registerSharedWindows();
    zv::registerExamWindows();
    plat::pumpEvents();

    runBenchmarks(argc, argv);
    plat::windows().reset();
    zv::CloseDatabase();
    return 0;
}
