#pragma once
// The steps MR's benchmarks build their data with: a fresh database from the template, and an imported test with
// its key (every tenth question open, worth 5 points; the others closed, answer "AC", worth 1) and its versions.
#include <QRandomGenerator>
#include <QString>

#include <functional>

// Runs the benchmarks on MR's database when its data was built, then closes the database; the program's exit
// code (1 when the data was not built).
int runMrBenchmarks(bool dataBuilt, int& argc, char** argv);

// Copies the template to `path` (writable) and opens it as MR's current database.
bool openFreshDatabase(const QString& templatePath, const QString& path);

// The test's key of `questionCount` questions (ID 1000 + number): `questionText(number)` and `answerText` for each;
// an open question's answer letters are `openAnswers`.
bool addKeyQuestions(qint32 test, int questionCount, const std::function<QString(int)>& questionText,
                     const QString& answerText, const QString& openAnswers = QString());

// `versionCount` versions named `versionName` ("%1" the version's number), each with its own shuffled order text,
// then the test's count of versions.
bool addVersions(qint32 test, int versionCount, const QString& versionName, QRandomGenerator& random,
                 int questionCount);
