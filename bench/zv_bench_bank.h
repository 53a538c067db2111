#pragma once
// The bench bank: a question bank of 10,000 questions (every fourth open, the others with four items; two subjects
// and one group each, every tenth with a picture) with 40 subjects, 12 groups, 25 pictures, 20 designs of 40
// questions and a profile, built once per bench run in a folder of its own.
#include <QString>

namespace zvbench {

constexpr int QuestionCount = 10000;
constexpr int TopicCount = 40;
constexpr int GroupCount = 12;
constexpr int PictureCount = 25;

// Prints the failure of a step on stderr; true when it succeeded.
bool check(int result, const char* what);

// Builds the bank in `root` (the run's data, config and temporary folders are put there too) and leaves it open as
// the program-wide connection with its caches loaded; its path goes to `bankPath`. False when a step failed.
bool buildBank(const QString& root, QString& bankPath);

} // namespace zvbench
