/*
 * Shared helpers for the benchmark programs: running the benchmarks, preferring the offscreen Qt
 * platform, reporting a failed step, and generating random MR test data. versionOrder and
 * filledSheet apply the same rule: every question whose number is a multiple of 10 is open and has
 * no item order or letter. So a sheet filled for a given question count fits a version order made
 * for the same count.
 */
#include "bench_helpers.h"

#include <QList>
#include <QStringList>
#include <QtGlobal>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <numeric>

void runBenchmarks(int& argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}

void preferOffscreenPlatform()
{
    // Sets the platform only when the variable is unset or empty, so a platform the caller already
    // chose is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

bool check(int result, const char* what)
{
    if (result != 0)
        std::fprintf(stderr, "%s failed: %d\n", what, result);
    return result == 0;
}

// For 3 questions the numbers 1 to 3 are shuffled and each gets ID 1000 + number with its items 1
// to 4 shuffled, giving for example "[1002,3,1,4,2] [1003,2,4,1,3] [1001,1,3,2,4]".
QString versionOrder(QRandomGenerator& random, int questionCount)
{
    QList<int> questions(questionCount);
    std::iota(questions.begin(), questions.end(), 1);
    std::shuffle(questions.begin(), questions.end(), random);
    QStringList entries;
    for (int q : questions) {
        // Open questions carry only their ID, for example "[1010]".
        if (q % 10 == 0) {
            entries.append(QStringLiteral("[%1]").arg(1000 + q));
            continue;
        }
        QList<int> items{1, 2, 3, 4};
        std::shuffle(items.begin(), items.end(), random);
        entries.append(
            QStringLiteral("[%1,%2,%3,%4,%5]").arg(1000 + q).arg(items[0]).arg(items[1]).arg(items[2]).arg(items[3]));
    }
    return entries.join(QLatin1Char(' '));
}

// Each '|'-separated pupil entry keeps its text up to the first '#' and gets "#<version>#" with a
// version in 0..versionCount-1. Then come the answers joined by '^': a letter A to D and ",0" for
// a closed question, "," and a number 0 to 5 for an open one. For example "x#..." with 2 questions
// becomes "x#1#B,0^D,0".
QString filledSheet(const QString& emptySheet, QRandomGenerator& random, int questionCount, int versionCount)
{
    QStringList entries = emptySheet.split(QLatin1Char('|'));
    for (QString& entry : entries) {
        QStringList answers;
        for (int q = 1; q <= questionCount; ++q)
            answers.append(q % 10 == 0 ? QStringLiteral(",%1").arg(random.bounded(6))
                                       : QString(QChar(u'A' + random.bounded(4))) + QStringLiteral(",0"));
        entry = entry.section(QLatin1Char('#'), 0, 0) + QStringLiteral("#%1#").arg(random.bounded(versionCount)) +
                answers.join(QLatin1Char('^'));
    }
    return entries.join(QLatin1Char('|'));
}
