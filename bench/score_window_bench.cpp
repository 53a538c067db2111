// MR's score-entry window on a class of 35 pupils and an imported test of 60 questions in four versions, every
// answer stored: opening the stored administration (the window loads with its graph control, reads the
// administration, builds the 60 rows, draws the grading line and shows the first pupil) and saving it again (the
// zero-score check over every pupil, then the administration and its 2,100 answers as one).
//
//   build/bench/score_window_bench [--benchmark_filter=...]
#include "bench_helpers.h"
#include "correction/shell/frm_bewerk_score.h"
#include "correction/shell/mr_windows.h"
#include "correction/shell/startup.h"
#include "correction/store/administration_store.h"
#include "correction/store/correction_database.h"
#include "correction/store/pupil_store.h"
#include "correction/store/test_key_store.h"
#include "mr_bench_data.h"
#include "platform/core/files.h"
#include "platform/widgets/dialogs.h"
#include "platform/widgets/windows.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QRandomGenerator>
#include <QStringList>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <numeric>

namespace {

// Pupils and QuestionCount also fix what BM_OpenStoredAdministration expects: 60 rows and 35
// pupils in the sheet text.
constexpr int Pupils = 35;
constexpr int QuestionCount = 60;
constexpr int VersionCount = 4;

QTemporaryDir* root = nullptr;
// Set by SaveToetsing in buildDatabase and opened by every benchmark.
qint32 administration = 0;

// Every question of the window is answered Yes, every notice taken; nothing is shown.
class AnsweringDialogs : public plat::DialogService {
public:
    // A request with only an Ok button gets Ok; every other request gets Yes, whatever buttons it
    // offers.
    plat::Answer showMessage(const plat::MessageRequest& request) override
    {
        ++count;
        return request.buttons == plat::Buttons::Ok ? plat::Answer::Ok : plat::Answer::Yes;
    }
    // File, colour and font requests get empty results, as if the user cancelled.
    plat::FileResult openFile(const plat::FileRequest&) override { return {}; }
    plat::FileResult saveFile(const plat::FileRequest&) override { return {}; }
    plat::ColorResult chooseColor(const plat::ColorRequest&) override { return {}; }
    plat::FontResult chooseFont(const plat::FontRequest&) override { return {}; }
    int count = 0;
};

bool buildDatabase()
{
    const QString data = root->path() + QStringLiteral("/data");
    QDir().mkpath(data);
    if (!openFreshDatabase(QStringLiteral(MR_TEMPLATE), data + QStringLiteral("/mr.kwb")))
        return false;

    QRandomGenerator random(20031105);
    mr::StoreTransaction tx;
    bool saved = false;
    if (!check(mr::SaveGroep(-1, QStringLiteral("Klas 1"), saved), "saving the group"))
        return false;
    // Read right after SaveGroep, before any pupil is saved, so it is the group's ID.
    const qint32 group = qint32(mr::CurrentDatabase().lastInsertId());
    for (int p = 0; p < Pupils; ++p)
        if (!check(mr::SaveLeerling(-1, QStringLiteral("Leerling %1").arg(p + 1), QString::number(p + 1), group, saved),
                   "saving a pupil"))
            return false;
    qint32 test = 0;
    if (!check(mr::AddToets(QStringLiteral("Toets"), 0, 2, test), "adding the test"))
        return false;
    // The key questions get no open answer letters, unlike those in mr_store_bench.
    if (!addKeyQuestions(
            test, QuestionCount, [](int q) { return QStringLiteral("Vraag %1").arg(q); }, QStringLiteral("antwoord")) ||
        !addVersions(test, VersionCount, QStringLiteral("Versie %1"), random, QuestionCount))
        return false;
    if (!check(mr::SaveToetsing(group, test, QDate(2024, 9, 12), 1, 10, 0, 62, 0, administration),
               "saving the administration"))
        return false;
    QString empty;
    if (!check(mr::GetLegeScores(QuestionCount, group, 0, empty), "reading an empty sheet"))
        return false;
    // The sheet is built from the group's empty sheet, so it holds all 35 pupils' answers to 60
    // questions.
    if (!check(mr::SaveScores(administration, filledSheet(empty, random, QuestionCount, VersionCount)),
               "saving the answers"))
        return false;
    // The group, pupils, test, administration and answers are committed as one.
    return check(tx.commit(), "committing the data");
}

// The window is looked up by its registered name and loads the stored administration. The caller
// gets a pointer it does not delete.
mr::FrmBewerkScore* openAdministration()
{
    auto* window = plat::form<mr::FrmBewerkScore>(QString::fromLatin1(mr::FrmBewerkScore::Name));
    window->BewerkScore(administration, 0);
    return window;
}

void BM_OpenStoredAdministration(benchmark::State& state)
{
    for (auto _ : state) {
        mr::FrmBewerkScore* window = openAdministration();
        // Pupils are separated by '|', so 35 pupils give 34 separators.
        if (window->rowCount() != QuestionCount || window->scoreSheetText().count(QLatin1Char('|')) != Pupils - 1)
            state.SkipWithError("the administration did not open");
        // Outside the timed part: the window registry is cleared and the score windows registered
        // again, then pending deleteLater calls are delivered. This way the next iteration builds
        // a new window instead of reusing this one.
        state.PauseTiming();
        plat::windows().reset();
        mr::registerScoreWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    state.counters["answers"] = double(Pupils * QuestionCount);
}

void BM_SaveAdministration(benchmark::State& state)
{
    mr::FrmBewerkScore* window = openAdministration();
    for (auto _ : state) {
        // Saves the same window on every iteration; after each save it must report being stored
        // with no unsaved changes.
        window->btBewaren_Click();
        if (!window->isStored() || window->isChanged())
            state.SkipWithError("saving failed");
    }
    state.counters["answers"] = double(Pupils * QuestionCount);
    // Clears the window used for saving, so it does not remain for anything run after.
    plat::windows().reset();
    mr::registerScoreWindows();
}

BENCHMARK(BM_OpenStoredAdministration)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveAdministration)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Chosen before QApplication is built so that no window shows on screen.
    preferOffscreenPlatform();
    QTemporaryDir dir;
    root = &dir;
    // Config and data folders point into the temporary directory before QApplication and
    // setProgramValues run.
    qputenv("ZOLVANO_CONFIG_DIR", (dir.path() + QStringLiteral("/config")).toUtf8());
    qputenv("ZOLVANO_DATA_DIR", (dir.path() + QStringLiteral("/data")).toUtf8());
    QApplication app(argc, argv);
    mr::setProgramValues();
    mr::registerScoreWindows();
    AnsweringDialogs dialogs;
    // For the rest of main every dialog goes to AnsweringDialogs, so the window's questions are
    // answered without waiting on a user.
    plat::ScopedDialogService service(dialogs);
    return runMrBenchmarks(buildDatabase(), argc, argv);
}
