#pragma once
// How MR turns a pupil's answers into a score and a score into a grade.
//
// Pure functions on small plain records, with no window, database or application object behind them.
// The score window holds the answer key and the score sheet as the records of stored_texts.h, read from the
// store's texts once; the grading line comes from its four boxes. The reports and the grade table calculator use
// the same functions, so a grade is computed in one place only.
//
// Every score, every question's points, the four values of a grading line and the bonus are 16-bit
// signed whole numbers. A value that leaves that range is refused (plat::err::Overflow), never wrapped
// or clamped, so that nothing out of range is shown or stored as if it were valid.
//
// Numbers are shown with the platform's text helpers: scores as plain decimal digits, grades in the
// general number format of the regional settings (plat::formatGeneral: 7, 3,3 under Dutch settings).
#include "correction/scoring/stored_texts.h"

#include <QList>
#include <QString>
#include <QtGlobal>

namespace mr {

// ---- Numbers held in texts ----

// The leading number of a text (plat::Val: "." is the decimal point whatever the regional settings,
// blanks between digits skipped, 0 when the text holds no number), rounded to the nearest whole number
// with a half going to the even neighbour: "1.5" gives 2, "2.5" gives 2, "7,5" gives 7, "abc" gives 0.
// Returns 0 with the value in *out, or plat::err::Overflow (out untouched) when the rounded value lies
// outside -32768..32767.
int readWholeNumber(const QString& text, qint16* out);

// ---- One pupil's answers ----

// One answer of a pupil as a score reads it: the letters ticked (closed question) and the points given (open
// question).
struct Answer {
    QString letters;
    qint16 points = 0;
};

// The n answers of a score sheet's entry as a score reads them: an answer beyond the entry's end has no letters and
// 0 points, answers beyond n are not looked at. Returns 0, or plat::err::Overflow with the question's position (from
// 0) in *failedQuestion when an answer's points lie outside 16 bits; out is then untouched.
int sheetAnswers(const SheetEntry& entry, int n, QList<Answer>* out, int* failedQuestion = nullptr);

// ---- Scores ----

// The points of one question whose norms lie within 16 bits, before the 16-bit check of the points that
// computeScore makes. A closed question walks the answer's letters from left to right: a letter among the correct
// letters (exact comparison, upper and lower case distinct) adds normPos, any other letter takes off normNeg; a
// result below 0 becomes 0 after the last letter. An open question gives the answer's points unchanged; its letters
// are not looked at.
qint64 questionPoints(const KeyQuestion& question, const Answer& answer);

// The most a question can earn: for a closed question normPos for each of its correct letters, for an
// open question normPos. Added over the questions of the key with the bonus it gives the test's maximum
// score; wider than 16 bits so that the caller can refuse a key whose maximum does not fit (held within 64 bits).
qint64 questionMaximum(const KeyQuestion& question);

// A norm as the score window shows it and holds an open question's points within: the nearest 16-bit number. A
// norm outside 16 bits leaves the version's scores unknown (computeScore).
qint16 shownNorm(qint64 norm);

// A pupil's score. With Overflow nothing of it may be shown or stored as a score: total is 0 and points
// is empty.
struct ScoreResult {
    int error = 0;           // 0, or plat::err::Overflow
    int failedQuestion = -1; // with Overflow: the first question (from 0) whose norms or points leave 16 bits;
                             // -1 when every question fits and the total does not
    qint16 total = 0;        // the bonus plus every question's points
    QList<qint16> points;    // each question's points, in the order of the questions
};

// The score of one pupil under a version of the answer key: the bonus plus the points of the questions 0 .. n - 1
// of the version (one per question row of the test; keyQuestion gives those the version does not list), answer i
// going with question i. Questions and answers beyond n are not looked at, and a missing answer counts as no
// letters and 0 points. A pupil without points, and a test without questions, score the bonus. A question whose
// norms lie outside 16 bits is refused like points that do.
ScoreResult computeScore(const KeyVersion& version, int n, const QList<Answer>& answers, qint16 bonus);

// The text of the score label: the score, "/" and the maximum score, for example "23/40".
QString scoreLabelText(qint16 score, qint16 maxScore);

// ---- Grades ----

// A value rounded to one decimal with halves going up, also for negative values (-1.25 gives -1.2):
// floor(value * 10 + 0.5) / 10. Every grade ends with it; averages of points are rounded the same way.
double roundToOneDecimal(double value);

// The grading line of an administration: the lowest grade at the lowest score and the highest grade at
// the highest score.
struct GradingLine {
    qint16 lowestScore = 0;
    qint16 highestScore = 0;
    qint16 lowestGrade = 0;
    qint16 highestGrade = 0;
};

// The texts of the four boxes that hold a grading line.
struct GradingLineTexts {
    QString lowestScore;
    QString highestScore;
    QString lowestGrade;
    QString highestGrade;
};

enum class GradingBox { None, LowestScore, HighestScore, LowestGrade, HighestGrade };

// Reads the four boxes with readWholeNumber, in the order lowest score, highest score, lowest grade,
// highest grade. Returns 0, or plat::err::Overflow with the first box out of range in *failedBox; out
// is then untouched.
int readGradingLine(const GradingLineTexts& boxes, GradingLine* out, GradingBox* failedBox = nullptr);

// The grade of a score along the grading line, with at most one decimal. At or below the lowest score
// the lowest grade; otherwise at or above the highest score the highest grade (so a line whose lowest
// score is not below its highest never divides); in between, in double precision and in this order,
// each step rounded to double: q = (score - lowest score) / (highest score - lowest score);
// g = q * (highest grade - lowest grade) + lowest grade; the grade is roundToOneDecimal(g).
// The order is part of the result: 0-20 points onto grades 1-10 gives 2.3 at score 3, although the
// exact value is 2.35.
double computeGrade(qint16 score, const GradingLine& line);

// The grade of the grade table calculator, which takes its bounds and grades as typed (fractions
// included, nothing rounded first) and forms the product before the division: at or below lowScore the
// lowest grade, otherwise at or above highScore the highest grade, in between
// g = (highestGrade - lowestGrade) * (score - lowScore) / (highScore - lowScore) + lowestGrade;
// then roundToOneDecimal (0-20 points onto 1-10 gives 2.4 at score 3 here).
double calculatorGrade(qint16 score, double lowScore, double highScore, double lowestGrade, double highestGrade);

// ---- The graph of the grading line ----

// The end of the graph's horizontal range for a test's maximum score: the whole part of (m + 9) / 10
// times 10 below 100, of (m + 19) / 20 times 20 from 100 on; so the next multiple of 10 or 20 not below
// a maximum of 0 or more.
double graphHorizontalEnd(int maxScore);

// The distance of the ticks on the horizontal axis for the end of the range the graph holds: 5 from 0 to
// 50, 10 from 51 to 100, 20 from 101 to 200, else 50.
double graphTickDistance(double end);

} // namespace mr
