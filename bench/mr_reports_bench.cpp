// MR's reports for a full class: 35 pupils, an imported test of 60 questions (every tenth open) in 4 versions.
// Each benchmark makes one whole page as the score-entry window's report does: the walk over the pupils, for
// "Scores per vraag" the versions read from the database, the page written to MR's temporary folder and closed
// (the browser is not started). The grade table calculator's page is measured for a maximum of 120.
//
//   build/bench/mr_reports_bench [--benchmark_filter=...]
#include "bench_helpers.h"
#include "common/program_context.h"
#include "correction/reports/grade_table_page.h"
#include "correction/reports/results_pages.h"
#include "correction/reports/score_strips_page.h"
#include "correction/reports/scores_per_question_page.h"
#include "correction/reports/second_correction_page.h"
#include "correction/store/administration_store.h"
#include "correction/store/correction_database.h"
#include "correction/store/test_key_store.h"
#include "mr_bench_data.h"
#include "platform/core/files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <numeric>

namespace {

namespace reports = mr::reports;

// Each pupil gets one row per question, so a pupil's rows run 0..QuestionCount-1. VersionCount is
// the bound of the random draw that picks a pupil's version, which gives positions 0 to 3.
constexpr int PupilCount = 35;
constexpr int QuestionCount = 60;
constexpr int VersionCount = 4;

// Points at the QTemporaryDir that main owns. main sets it before buildData runs, and buildData
// needs it to place the database file.
QTemporaryDir* root = nullptr;
// Filled once by buildData and then only read: the Window hands out copies, and BM_TweedeCorrectie
// changes its own copy.
reports::ScoreAdministration administration;
QList<reports::ScorePupil> pupils;

// The score window as the reports walk it; choosing a pupil costs nothing here, so the figures are the reports'
// own.
class Window : public reports::ScoreReportSource {
public:
    // Returns the global by value, so a report cannot change the shared administration.
    reports::ScoreAdministration reportAdministration() override { return administration; }
    int reportPupilCount() override { return int(pupils.size()); }
    int reportChosenPupil() override { return m_chosen; }
    void reportChoosePupil(int j) override { m_chosen = j; }
    // m_chosen starts at 0 and changes only through reportChoosePupil, so it must stay within
    // 0..pupils.size()-1 for at() to succeed.
    reports::ScorePupil reportShownPupil() override { return pupils.at(m_chosen); }
    QWidget* reportWindow() override { return nullptr; }

private:
    int m_chosen = 0;
};

// Stops at the first failing step and returns false, which may leave administration and pupils
// half filled. runMrBenchmarks then runs nothing.
bool buildData()
{
    if (!openFreshDatabase(QStringLiteral(MR_TEMPLATE), root->path() + QStringLiteral("/mr.kwb")))
        return false;
    // A fixed seed gives the same version orders and pupil points on every run. addVersions takes
    // its draws first and the pupil loop after, so reordering these steps changes the data.
    QRandomGenerator random(20250314);
    qint32 id = 0;
    // The store calls return nonzero on failure, as every check here treats them. id receives the
    // new test's ID.
    if (!check(mr::AddToets(QStringLiteral("Biologie hoofdstuk 3 en 4"), 0, 2, id), "adding the test"))
        return false;
    const auto questionText = [](int q) {
        return QStringLiteral("Vraag %1: leg uit waarom de cellen van een plant een celwand hebben en die van een dier "
                              "niet, en noem twee gevolgen daarvan voor de vorm van de cel.")
            .arg(q);
    };
    const QString answerText =
        QStringLiteral("De celwand geeft stevigheid; een plantencel houdt haar vorm ook zonder skelet.");
    // The || stops at the first failure, so versions are added only to a test whose key was
    // stored. openAnswers is left empty here.
    if (!addKeyQuestions(id, QuestionCount, questionText, answerText) ||
        !addVersions(id, VersionCount, QStringLiteral("Versie %1  (14-3-25)"), random, QuestionCount))
        return false;

    administration.testID = id;
    administration.testName = QStringLiteral("Biologie hoofdstuk 3 en 4");
    administration.groupName = QStringLiteral("3 havo A");
    administration.day = 14;
    administration.month = 3;
    administration.year = 2025;
    // The bonus as text; each pupil's total below starts from the same 2.
    administration.bonusScoreText = QStringLiteral("2");
    qint32 maximum = 0;
    qint16 bonus = 0;
    // Reads the test's maximum as the store works it out from the key just added; bonus is read
    // but not used.
    if (!check(mr::GetMaxScore(id, maximum, bonus), "reading the maximum"))
        return false;
    administration.maxScoreText = QString::number(maximum);
    // Read back by readGradingLine in BM_Cijferberekening on every iteration.
    administration.gradingLine = {QStringLiteral("0"), QString::number(maximum), QStringLiteral("1"),
                                  QStringLiteral("10")};
    // Uses the same pattern and numbering from 1 as the addVersions call, so the names match those
    // stored in the database.
    for (int v = 1; v <= VersionCount; ++v)
        administration.versionNames.append(QStringLiteral("Versie %1  (14-3-25)").arg(v));
    QString key;
    if (!check(mr::GetToetsDefinitie(id, key), "reading the answer key"))
        return false;
    // The pupil loop indexes this by versionPosition, so the parsed key must hold an entry for
    // each of the VersionCount versions.
    administration.answerKey = mr::readAnswerKey(key);
    administration.questionCount = QuestionCount;

    for (int p = 0; p < PupilCount; ++p) {
        reports::ScorePupil pupil;
        // Both %1 take p + 1, so the first pupil reads "[1] Leerling met een lange naam 1".
        pupil.entryText = QStringLiteral("[%1] Leerling met een lange naam %1").arg(p + 1);
        pupil.versionPosition = int(random.bounded(VersionCount));
        const QList<mr::KeyQuestion>& questions = administration.answerKey.at(pupil.versionPosition).questions;
        // Starts at the bonus of 2, so 2 is the lowest possible total.
        int total = 2;
        for (int i = 0; i < QuestionCount; ++i) {
            const bool open = questions.at(i).open;
            // bounded(n) yields 0..n-1: an open question gets 0 to 5 points, a closed one 0 to 2.
            const int points = int(random.bounded(open ? 6 : 3));
            total += points;
            pupil.rows.append(
                {open ? QStringLiteral("max. 5 pt.") : QStringLiteral("AB"), QString::number(points), open});
        }
        // The largest total, 2 + 60 × 5 = 302, fits a qint16.
        pupil.total = qint16(total);
        // A total of 47 with a maximum of m gives "47/m".
        pupil.scoreText = QStringLiteral("%1/%2").arg(total).arg(maximum);
        // The same grade text for every pupil; it is not worked out from the total.
        pupil.gradeText = QStringLiteral("6,4");
        pupils.append(pupil);
    }
    return true;
}

// One page of the report written and closed in MR's temporary folder, then removed again.
void writePage(benchmark::State& state, const reports::ReportPage& page)
{
    common::html::Page file(reports::pageSettings());
    const QString path = file.open();
    // close returns nonzero when the page could not be written, and that marks the run as failed.
    page.write(file);
    if (file.close() != 0)
        state.SkipWithError("the page could not be written");
    // Removed on every iteration, so the temporary folder does not fill with one page per
    // iteration.
    QFile::remove(path);
}

// A fresh Window starts at pupil 0 on every call. The pupils read are returned even when the walk
// stopped, after the run is marked failed.
QList<reports::ScorePupil> walk(benchmark::State& state, reports::WalkEvents events)
{
    Window window;
    QList<reports::ScorePupil> read;
    if (!reports::walkPupils(window, events, &read))
        state.SkipWithError("the walk stopped");
    return read;
}

// Parsing the maximum and the grading line happens inside the timed loop, as it does each time the
// page is made.
void BM_Cijferberekening(benchmark::State& state)
{
    for (auto _ : state) {
        qint16 maximum = 0;
        mr::readWholeNumber(administration.maxScoreText, &maximum);
        mr::GradingLine line;
        mr::readGradingLine(administration.gradingLine, &line);
        writePage(state, reports::GradeCalculationPage(administration, maximum, line));
    }
}

void BM_ResultatenScoresEnCijfers(benchmark::State& state)
{
    for (auto _ : state)
        writePage(state, reports::ResultsPage(administration, walk(state, reports::WalkEvents::None), true, true));
}

void BM_Scorestrookjes(benchmark::State& state)
{
    for (auto _ : state)
        writePage(state, reports::ScoreStripsPage(administration, walk(state, reports::WalkEvents::AfterWalk)));
}

void BM_ScoresPerVraag(benchmark::State& state)
{
    for (auto _ : state) {
        QList<reports::ScorePupil> read = walk(state, reports::WalkEvents::AfterEachPupil);
        reports::VersionQuestions versions;
        QString map;
        QString questionTexts;
        QString answerTexts;
        // The versions are read from the database on every iteration, so that cost is part of the
        // figure.
        if (mr::GetVersieVragen(administration.testID, map, questionTexts, answerTexts))
            state.SkipWithError("reading the versions failed");
        versions.map = mr::readVersionMap(map);
        // Character 12 separates one entry from the next in each text.
        versions.questionTexts = questionTexts.split(QChar(12));
        versions.answerTexts = answerTexts.split(QChar(12));
        // read and versions are rebuilt on every iteration, so they can be moved into the page.
        writePage(state, reports::ScoresPerQuestionPage(administration, std::move(read), std::move(versions)));
    }
}

void BM_TweedeCorrectie(benchmark::State& state)
{
    // Only for a test without versions: the same pupils' points under a typed key.
    reports::ScoreAdministration typed = administration;
    // One key entry, named "0", with the first version's questions. It is built once, outside the
    // timed loop.
    typed.answerKey = {{QStringLiteral("0"), administration.answerKey.first().questions}};
    typed.versionNames = {QStringLiteral("<geen versies>")};
    for (auto _ : state)
        writePage(state, reports::SecondCorrectionPage(typed, walk(state, reports::WalkEvents::AfterEachPupil)));
}

void BM_GradeTableCalculator(benchmark::State& state)
{
    // Fixed values built once; only the page is timed.
    reports::GradeTableValues values{QStringLiteral("Biologie"), 120, 1, 10, 0, 100, 20, 120};
    for (auto _ : state)
        writePage(state, reports::GradeTablePage(values));
}

BENCHMARK(BM_Cijferberekening)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ResultatenScoresEnCijfers)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Scorestrookjes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScoresPerVraag)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TweedeCorrectie)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GradeTableCalculator)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // A core application only: this benchmark makes no widgets.
    QCoreApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Dutch, QLocale::Netherlands));
    // The directory and everything in it is removed when main returns.
    QTemporaryDir dir;
    root = &dir;
    // Temporary files that go by TMPDIR, such as the pages, land in the same directory and go with
    // it.
    qputenv("TMPDIR", dir.path().toUtf8());
    common::ProgramContext& ctx = common::program();
    ctx.ProgramName = QStringLiteral("Merabel");
    ctx.TempFilePrefix = QStringLiteral("MR");
    // root is set before buildData runs, because the data is built while the arguments are
    // evaluated, before the benchmarks start.
    return runMrBenchmarks(buildData(), argc, argv);
}
