// The selection windows on the bench bank of 10,000 questions: a criteria search over "Alle vragen" with two words
// and a subject (the matcher alone, and the whole "Maak selectie" of the criteria window with its progress window,
// the new selection and the viewer showing it), and opening the selection by hand and the viewer on all questions.
//
//   build/bench/zv_selections_bench [--benchmark_filter=...]
#include "bench_helpers.h"
#include "common/program_context.h"
#include "common/shared_windows.h"
#include "composer/bank/bank_windows.h"
#include "composer/selections/criteria.h"
#include "composer/selections/frm_bekijk_selectie.h"
#include "composer/selections/frm_nieuwe_selectie_def.h"
#include "composer/selections/frm_nieuwe_selectie_hand.h"
#include "composer/selections/matcher.h"
#include "composer/selections/question_panes.h"
#include "composer/selections/selection_windows.h"
#include "composer/store/caches.h"
#include "composer/store/question_bank.h"
#include "platform/core/events.h"
#include "platform/widgets/lists.h"
#include "platform/widgets/windows.h"
#include "zv_bench_bank.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// The criteria of the bench: two words looked for everywhere, one subject, both needed ("En").
zv::CriteriaChoice benchCriteria()
{
    // The values line up with the windows' own controls: source 0 is the data the source combos
    // are set to in the benches below.
    zv::CriteriaChoice c;
    c.source = 0;
    // Needs at least four subjects in TopicCache; the bench bank has 40.
    c.topics = {{zv::TopicCache[3].Name, zv::TopicCache[3].ID}};
    c.allTopics = true;
    c.words = {QStringLiteral("antwoord 3"), QStringLiteral("uitkomst")};
    c.andEnabled = true;
    c.andChosen = true;
    return c;
}

// Drops the selections a benchmark added and closes its windows, outside the timing.
void tidyUp()
{
    // Keeps only the first selection. The next iteration then starts from one selection, which
    // lets BM_CriteriaWindowMaakSelectie test for exactly two after its click.
    zv::Selections.resize(1);
    for (const QString& name : plat::windows().loadedNames())
        plat::unloadWindow(name);
    // Processes the events the unloads leave behind before timing resumes.
    plat::pumpEvents();
}

void BM_MatcherOverAllQuestions(benchmark::State& state)
{
    // Copied once, outside the timed loop.
    const QList<qint32> all = zv::Selections[0].QuestionIDs;
    qsizetype kept = 0;
    for (auto _ : state) {
        // Each iteration is one complete search: it starts the search with the criteria, matches
        // all IDs, then ends the search. Only a failed start stops the benchmark.
        if (zv::ReadSelectionCriteria(zv::criteriaOf(benchCriteria())) != 0) {
            state.SkipWithError("search not started");
            break;
        }
        int error = 0;
        // error is an out-parameter; a non-zero value marks the iteration as failed, but the
        // search is still ended first.
        kept = zv::questionsMatching(all, &error).size();
        zv::EndSelectionSearch();
        if (error)
            state.SkipWithError("search failed");
    }
    // kept holds the match count of the last iteration.
    state.counters["kept"] = double(kept);
}

void BM_CriteriaWindowMaakSelectie(benchmark::State& state)
{
    const zv::CriteriaChoice c = benchCriteria();
    for (auto _ : state) {
        // Everything up to the click is untimed: showing the window, filling its subjects from a
        // throwaway list, adding the words, choosing source 0 and ticking optEn.
        state.PauseTiming();
        auto* w = qobject_cast<zv::FrmNieuweSelectieDef*>(plat::showWindow(QStringLiteral("frmNieuweSelectieDef")));
        plat::pumpEvents();
        // holder exists only for this iteration and gives the subjects list a parent widget while
        // UpdateOnderwerpen reads it.
        QListWidget holder;
        auto* topics = new plat::ItemList(&holder);
        topics->add(c.topics[0].text, c.topics[0].id);
        w->UpdateOnderwerpen(*topics);
        for (const QString& word : c.words)
            w->VoegWoordToe(word);
        auto* source = plat::ItemList::of(w->findChild<QComboBox*>(QStringLiteral("cmbBronSelectie")));
        source->setCurrentRow(source->findData(0));
        w->findChild<QRadioButton*>(QStringLiteral("optEn"))->click();
        auto* make = w->findChild<QPushButton*>(QStringLiteral("btMaakSelectie"));
        // The button is enabled only when the criteria set up above are acceptable to the window.
        // Otherwise there is nothing to time.
        if (!make->isEnabled()) {
            state.SkipWithError("Maak selectie is disabled");
            break;
        }
        state.ResumeTiming();

        // The timed part is the click plus the event pump, which runs the progress window and the
        // new selection through to the viewer.
        make->click();
        plat::pumpEvents();

        state.PauseTiming();
        // After tidyUp left one selection, a second one can only be the selection the click made.
        // Its Count is reported.
        if (zv::Selections.size() != 2)
            state.SkipWithError("no selection made");
        else
            state.counters["kept"] = double(zv::Selections[1].Count);
        tidyUp();
        state.ResumeTiming();
    }
}

void BM_OpenSelectionByHandOnAllQuestions(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        // The window is opened outside the timing. Only choosing the source and the resulting pane
        // loading are measured.
        auto* w = qobject_cast<zv::FrmNieuweSelectieHand*>(plat::showWindow(QStringLiteral("frmNieuweSelectieHand")));
        plat::pumpEvents();
        auto* source = plat::ItemList::of(w->findChild<QComboBox*>(QStringLiteral("cmbBronSelectie")));
        state.ResumeTiming();

        source->setCurrentRow(source->findData(0)); // loads the panes of every question
        plat::pumpEvents();

        state.PauseTiming();
        // One pane per question is expected once the source has loaded.
        if (w->panes()->count() != QuestionCount)
            state.SkipWithError("panes missing");
        tidyUp();
        state.ResumeTiming();
    }
}

void BM_OpenViewerOnAllQuestions(benchmark::State& state)
{
    for (auto _ : state) {
        // The timing covers the whole path: showing the viewer, handing it "Alle vragen", raising
        // it and the event pump.
        auto* viewer = qobject_cast<zv::FrmBekijkSelectie*>(plat::showWindow(QStringLiteral("frmBekijkSelectie")));
        viewer->ShowSelectie(QStringLiteral("Alle vragen"));
        viewer->showAndRaise();
        plat::pumpEvents();

        state.PauseTiming();
        if (viewer->panes()->count() != QuestionCount)
            state.SkipWithError("panes missing");
        tidyUp();
        state.ResumeTiming();
    }
}

BENCHMARK(BM_MatcherOverAllQuestions)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CriteriaWindowMaakSelectie)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenSelectionByHandOnAllQuestions)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenViewerOnAllQuestions)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // A bank that failed to build ends the program before any window is made.
    ZvBenchRun run(argc, argv);
    if (!run.built)
        return 1;
    // Messages file and screen font are set before the main window and the registered windows are
    // created.
    common::ProgramContext& ctx = common::program();
    ctx.ProgramName = QStringLiteral("Zolvano");
    ctx.MessagesFile = common::defaultMessagesFile();
    ctx.ScreenFont = QFont(QStringLiteral("DejaVu Sans"), 10);
    // Held in a unique_ptr so it can be destroyed after the windows are reset and before the
    // database is closed.
    auto main = std::make_unique<plat::MdiMainWindow>(QStringLiteral("frmZV"));
    main->resize(1200, 900);
    main->show();
    common::registerSharedWindows();
    zv::registerBankWindows({});
    zv::registerSelectionWindows({});
    plat::pumpEvents();

    runBenchmarks(argc, argv);
    // Teardown order: loaded windows first, then the main window, then the bank.
    plat::windows().reset();
    main.reset();
    zv::CloseDatabase();
    return 0;
}
