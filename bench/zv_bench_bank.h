#pragma once
// The bank the ZV benchmarks run on: 10,000 questions (every fourth open, every tenth with a picture) with 40
// subjects, 12 groups, 25 pictures, 20 designs of 40 questions and the profile "Proefwerk", built once in a
// temporary folder of its own, with the program context a ZV start gives (print font Arial 12).
#include <QApplication>
#include <QList>
#include <QString>
#include <QTemporaryDir>

constexpr int QuestionCount = 10000;

struct BenchBank {
    QTemporaryDir root;
    QString path;              // the bank file, open as CurrentDatabase once built
    QList<qint32> questionIDs; // every question, in "Alle vragen" order
};

// Builds and opens the bank; false (with the failure on stderr) when it could not.
bool buildBenchBank(BenchBank& bank);

// What a ZV benchmark program runs in: the application (without a screen unless a platform is set) and the bench
// bank, built and opened when `built`.
struct ZvBenchRun {
    ZvBenchRun(int& argc, char** argv);

    QApplication app;
    BenchBank bank;
    bool built = false;
};
