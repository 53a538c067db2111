// MR's correction store on a year's data: 30 groups of 30 pupils (the measured group holds 35), 40 imported
// tests of 60 questions with 4 versions each, and four administrations per group with every answer stored.
// Measures saving and reading one administration's score sheet (35 pupils x 60 questions), the other texts of
// the score-entry window, filling the lists, moving a pupil and the upgrade of the same data from a 1.2 file.
//
//   build/bench/mr_store_bench [--benchmark_filter=...]
#include "bench_helpers.h"
#include "correction/store/administration_store.h"
#include "correction/store/correction_database.h"
#include "correction/store/pupil_store.h"
#include "correction/store/store_messages.h"
#include "correction/store/test_key_store.h"
#include "correction/store/tests/fake_list.h"
#include "mr_bench_data.h"
#include "platform/core/files.h"
#include "platform/dao/dao.h"

#include <QCoreApplication>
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

// Group 0 alone holds MeasuredGroupPupils, so its sheet is 35 × 60 = 2,100 answers.
constexpr int GroupCount = 30;
constexpr int PupilsPerGroup = 30;
constexpr int MeasuredGroupPupils = 35;
constexpr int TestCount = 40;
constexpr int QuestionCount = 60;
constexpr int VersionCount = 4;
constexpr int AdministrationsPerGroup = 4;

// Set by main to its own QTemporaryDir before buildDatabase runs.
QTemporaryDir* root = nullptr;
QString databasePath;
// Copy of the built database changed to look like version 1.2; BM_UpgradeFrom12 starts each
// iteration from it.
QString oldDatabasePath;
QList<qint32> groupIDs;
QList<qint32> testIDs;
// Group 0's first administration and the sheet saved for it. BM_GetScoresOfOneAdministration
// compares the sheet it reads with this one.
qint32 measuredAdministration = 0;
QString measuredSheet;
// A pupil of group 1, found by query after all data is committed.
qint32 movingPupil = 0;

// The messages of moving a pupil are counted, not shown.
class CountingReporter : public mr::StoreReporter {
public:
    // Counts each message so moving a pupil goes on without one being shown.
    void report(const mr::StoreMessage&) override { ++count; }
    int count = 0;
};

bool buildDatabase()
{
    const QString data = root->path() + QStringLiteral("/data");
    QDir().mkpath(data);
    databasePath = data + QStringLiteral("/mr.kwb");
    if (!openFreshDatabase(QStringLiteral(MR_TEMPLATE), databasePath))
        return false;

    // Same seed as the score-window benchmark. The draws go to versions first and to sheets after,
    // so reordering the loops changes the data.
    QRandomGenerator random(20031105);
    // All the data below is committed at once by tx.commit().
    mr::StoreTransaction tx;
    bool saved = false;
    for (int g = 0; g < GroupCount; ++g) {
        const QString naam = QStringLiteral("Klas %1").arg(g + 1);
        if (!check(mr::SaveGroep(-1, naam, saved), "saving a group"))
            return false;
        // Read right after SaveGroep, so the ID is that group's; any insert in between would give
        // a wrong ID.
        groupIDs.append(qint32(mr::CurrentDatabase().lastInsertId()));
        const int pupils = g == 0 ? MeasuredGroupPupils : PupilsPerGroup;
        // Group 3, pupil 5 (g = 2, p = 4) gets "Leerling 3-5" and number "204". The numbers stay
        // distinct because p stays below 100.
        for (int p = 0; p < pupils; ++p)
            if (!check(mr::SaveLeerling(-1, QStringLiteral("Leerling %1-%2").arg(g + 1).arg(p + 1),
                                        QString::number(g * 100 + p), groupIDs.last(), saved),
                       "saving a pupil"))
                return false;
    }
    for (int t = 0; t < TestCount; ++t) {
        qint32 id = 0;
        if (!check(mr::AddToets(QStringLiteral("Toets %1").arg(t + 1), 0, 0, id), "adding a test"))
            return false;
        testIDs.append(id);
        // The question text uses t from 0, while the test's name counts from 1: test "Toets 1" has
        // "Vraag 1 van toets 0".
        if (!addKeyQuestions(
                id, QuestionCount, [t](int q) { return QStringLiteral("Vraag %1 van toets %2").arg(q).arg(t); },
                QStringLiteral("antwoord een,antwoord drie"), QStringLiteral("A")) ||
            !addVersions(id, VersionCount, QStringLiteral("Versie %1  (5-3-02)"), random, QuestionCount))
            return false;
    }
    for (int g = 0; g < GroupCount; ++g) {
        for (int a = 0; a < AdministrationsPerGroup; ++a) {
            qint32 id = 0;
            // Group g, administration a uses test (g + 7a) mod 40, so group 0 takes tests 0, 7, 14
            // and 21. The month runs from 9 to 12, and the day 1 + g mod 28 gives group 28 day 1.
            if (!check(mr::SaveToetsing(groupIDs[g], testIDs[(g + a * 7) % TestCount], QDate(2003, 9 + a, 1 + g % 28),
                                        1, 10, 0, 66, 0, id),
                       "saving an administration"))
                return false;
            QString empty;
            // The empty sheet is shaped by the group's pupils, so it holds 35 or 30 pupils of 60
            // questions before filledSheet fills in the answers.
            if (!check(mr::GetLegeScores(QuestionCount, groupIDs[g], 0, empty), "reading an empty sheet"))
                return false;
            const QString sheet = filledSheet(empty, random, QuestionCount, VersionCount);
            if (!check(mr::SaveScores(id, sheet), "saving a sheet"))
                return false;
            // Only the first administration of group 0 is kept, so the measured sheet is the
            // 35-pupil one.
            if (g == 0 && a == 0) {
                measuredAdministration = id;
                measuredSheet = sheet;
            }
        }
    }
    if (!check(tx.commit(), "committing the data"))
        return false;

    plat::dao::Recordset rs;
    if (!check(mr::CurrentDatabase().openSql(rs, QStringLiteral("SELECT ID FROM Leerlingen WHERE GroepID = :G LIMIT 1"),
                                             {{QStringLiteral("G"), groupIDs[1]}}),
               "finding a pupil"))
        return false;
    // movingPupil starts in group 1, which BM_MoveLeerlingBetweenGroupsWithAdministrations relies
    // on when it alternates between groups 1 and 2.
    movingPupil = qint32(rs.longValue(QStringLiteral("ID")));

    // The same data in a file of version 1.2.
    mr::CloseDatabase();
    oldDatabasePath = data + QStringLiteral("/mr12.kwb");
    if (!check(plat::copyReplace(databasePath, oldDatabasePath), "copying the database"))
        return false;
    {
        // Opened straight through the dao layer, not as MR's current database. Its scope ends
        // before OpenDatabank runs.
        plat::dao::Database old;
        if (!check(old.open(oldDatabasePath), "opening the copy"))
            return false;
        // The column is dropped, the version text set to 1.2 and a stored query replaced, so that
        // opening the copy goes through the upgrade.
        for (const char* sql :
             {"ALTER TABLE Leerlingen DROP COLUMN Nummer", "UPDATE Version SET Version = '1.2'",
              "UPDATE StoredQueries SET SQL = 'SELECT L.Naam AS Naam, G.Naam AS GroepNaam, L.ID AS ID "
              "FROM Leerlingen AS L, Groepen AS G Where L.GroepID = G.ID ORDER BY L.Naam' "
              "WHERE Name = 'Get Leerlingen en Groepen'"})
            if (!check(old.executeSql(QString::fromLatin1(sql)), sql))
                return false;
    }
    // The benchmarks that follow work on the main database as current database.
    return check(mr::OpenDatabank(databasePath), "opening the database again");
}

void BM_SaveScoresOfOneAdministration(benchmark::State& state)
{
    // The same sheet is saved on every iteration, so the stored data does not change from one run
    // to the next.
    for (auto _ : state)
        if (mr::SaveScores(measuredAdministration, measuredSheet))
            state.SkipWithError("saving failed");
    // 35 pupils × 60 questions = 2,100 answers per save.
    state.counters["answers"] = double(MeasuredGroupPupils * QuestionCount);
}

void BM_GetScoresOfOneAdministration(benchmark::State& state)
{
    QString sheet;
    for (auto _ : state)
        if (mr::GetScores(measuredAdministration, sheet))
            state.SkipWithError("reading failed");
    // Only the sheet from the last iteration is compared with the one saved in buildDatabase.
    if (sheet != measuredSheet)
        state.SkipWithError("the sheet read back differs from the one saved");
}

void BM_GetLegeScores(benchmark::State& state)
{
    QString sheet;
    // Group 0, so the empty sheet has 35 pupils.
    for (auto _ : state)
        if (mr::GetLegeScores(QuestionCount, groupIDs[0], 0, sheet))
            state.SkipWithError("reading failed");
}

void BM_GetToetsDefinitieOfFourVersions(benchmark::State& state)
{
    QString key;
    for (auto _ : state)
        if (mr::GetToetsDefinitie(testIDs[0], key))
            state.SkipWithError("reading failed");
}

void BM_GetVersieVragen(benchmark::State& state)
{
    QString map, questions, answers;
    for (auto _ : state)
        if (mr::GetVersieVragen(testIDs[0], map, questions, answers))
            state.SkipWithError("reading failed");
}

void BM_GetMaxScore(benchmark::State& state)
{
    qint32 maxScore = 0;
    qint16 bonus = 0;
    for (auto _ : state)
        if (mr::GetMaxScore(testIDs[0], maxScore, bonus))
            state.SkipWithError("reading failed");
}

// One FakeList serves every iteration. The entries counter is its count after the last fill.
template <typename Fill>
void measureFill(benchmark::State& state, Fill fill)
{
    mrtest::FakeList list;
    for (auto _ : state)
        if (fill(list))
            state.SkipWithError("filling failed");
    state.counters["entries"] = double(list.count());
}

void BM_FillGroepenList(benchmark::State& state)
{
    measureFill(state, [](auto& list) { return mr::FillGroepenList(list, groupIDs[3]); });
}

void BM_FillLeerlingenListOfAGroup(benchmark::State& state)
{
    // The same FakeList is passed for both list arguments.
    measureFill(state, [](auto& list) { return mr::FillLeerlingenList(list, list, groupIDs[0]); });
}

void BM_FillLeerlingenComboOfEveryPupil(benchmark::State& state)
{
    measureFill(state, [](auto& list) { return mr::FillLeerlingenCombo(list, 0); });
}

void BM_FillToetsenList(benchmark::State& state)
{
    measureFill(state, [](auto& list) { return mr::FillToetsenList(list, testIDs[5]); });
}

void BM_FillVersiesCombo(benchmark::State& state)
{
    bool versions = false;
    // versions receives a flag from the store; it is not checked here.
    measureFill(state, [&](auto& list) { return mr::FillVersiesCombo(list, testIDs[0], versions); });
}

void BM_FillToetsingenListOfEveryAdministration(benchmark::State& state)
{
    measureFill(state, [](auto& list) { return mr::FillToetsingenList(list, 0, 0); });
}

void BM_MoveLeerlingBetweenGroupsWithAdministrations(benchmark::State& state)
{
    // turn is raised before the modulo, so the first move sends the pupil to groupIDs[2] and the
    // second back to groupIDs[1], and so on. Each move therefore leaves the pupil's current group.
    int turn = 0;
    for (auto _ : state) {
        // Back and forth between two groups of four administrations each.
        if (mr::MoveLeerling(movingPupil, groupIDs[1 + (++turn % 2)]))
            state.SkipWithError("moving failed");
    }
}

void BM_UpgradeFrom12(benchmark::State& state)
{
    // Closed first, because each iteration opens its own copy as the current database.
    mr::CloseDatabase();
    const QString path = root->path() + QStringLiteral("/data/upgrade.kwb");
    for (auto _ : state) {
        // Copying is left out of the time. Each iteration opens a fresh 1.2 copy, since opening a
        // copy upgrades it and a second open would find nothing left to upgrade.
        state.PauseTiming();
        plat::copyReplace(oldDatabasePath, path);
        state.ResumeTiming();
        if (mr::OpenDatabank(path))
            state.SkipWithError("the upgrade failed");
        mr::CloseDatabase();
    }
    // Makes the main database current again for anything run after this benchmark.
    mr::OpenDatabank(databasePath);
}

BENCHMARK(BM_SaveScoresOfOneAdministration)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GetScoresOfOneAdministration)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GetLegeScores)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GetToetsDefinitieOfFourVersions)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GetVersieVragen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GetMaxScore)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillGroepenList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillLeerlingenListOfAGroup)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillLeerlingenComboOfEveryPupil)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillToetsenList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillVersiesCombo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillToetsingenListOfEveryAdministration)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MoveLeerlingBetweenGroupsWithAdministrations)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UpgradeFrom12)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // The reporter stays registered for the whole run, because scopedReporter lives until main
    // returns.
    CountingReporter reporter;
    mr::ScopedStoreReporter scopedReporter(reporter);
    QTemporaryDir dir;
    root = &dir;
    // root is set before buildDatabase runs as an argument, that is, before any benchmark starts.
    return runMrBenchmarks(buildDatabase(), argc, argv);
}
