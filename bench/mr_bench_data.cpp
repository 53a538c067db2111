/*
 * Steps shared by the MR benchmarks' data builders: opening a fresh copy of the database, adding
 * imported key questions and versions, and running the benchmarks. Each step stops at its first
 * failure and reports it through check.
 */
#include "mr_bench_data.h"

#include "bench_helpers.h"
#include "correction/store/correction_database.h"
#include "correction/store/test_key_store.h"
#include "platform/core/files.h"

int runMrBenchmarks(bool dataBuilt, int& argc, char** argv)
{
    // Returns 1 without running any benchmark when the data could not be built; otherwise the
    // database is closed after the last benchmark.
    if (!dataBuilt)
        return 1;
    runBenchmarks(argc, argv);
    mr::CloseDatabase();
    return 0;
}

bool openFreshDatabase(const QString& templatePath, const QString& path)
{
    if (!check(plat::copyReplace(templatePath, path), "copying mr.dll"))
        return false;
    plat::clearReadOnly(path);
    return check(mr::OpenDatabank(path), "opening the database");
}

bool addKeyQuestions(qint32 test, int questionCount, const std::function<QString(int)>& questionText,
                     const QString& answerText, const QString& openAnswers)
{
    for (int q = 1; q <= questionCount; ++q) {
        // Every tenth question is open and takes openAnswers, the others take "AC". 1000 + q is
        // the ID that versionOrder writes for question q.
        const bool open = q % 10 == 0;
        if (!check(mr::AddImportedToetsVraag(test, qint16(q), 1000 + q, open ? openAnswers : QStringLiteral("AC"), open,
                                             open ? 5 : 1, 0, questionText(q), answerText),
                   "adding a key question"))
            return false;
    }
    return true;
}

bool addVersions(qint32 test, int versionCount, const QString& versionName, QRandomGenerator& random, int questionCount)
{
    // versionName's %1 is filled with 1, 2, ...; each version gets its own random order, and the
    // count is updated once after all are added.
    for (int v = 1; v <= versionCount; ++v) {
        qint32 version = 0;
        if (!check(mr::AddVersie(test, versionName.arg(v), versionOrder(random, questionCount), version),
                   "adding a version"))
            return false;
    }
    return check(mr::UpdateVersieCount(test), "counting the versions");
}
