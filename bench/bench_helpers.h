#pragma once
// What every benchmark's data builder uses: the check of a step's result, and the order texts and score sheets
// of MR's imported tests (every tenth question open, every closed one with four answer items).
#include <QRandomGenerator>
#include <QString>

// Runs the benchmarks the command line asks for (all of them by default).
void runBenchmarks(int& argc, char** argv);

// Lets the windows run without a screen unless a platform is set; call before the QApplication is made.
void preferOffscreenPlatform();

// True when result is 0; otherwise "<what> failed: <result>" on stderr.
bool check(int result, const char* what);

// The bank's order text of one version of a test of `questionCount` questions (ID 1000 + number): the questions
// shuffled, each closed question with its four answer items shuffled.
QString versionOrder(QRandomGenerator& random, int questionCount);

// An empty score sheet (as GetLegeScores gives it) with every pupil's version drawn from `versionCount` and the
// letters and points of `questionCount` questions filled in.
QString filledSheet(const QString& emptySheet, QRandomGenerator& random, int questionCount, int versionCount);
