#pragma once
// How MR turns a pupil's answers into a score and a score into a grade.
//
// Pure functions on small plain records, with no window, database or application object behind them.
// The score window reads its answer key text into these records once, when it loads a test (one record per
// version, readAnswerKey), and holds its score sheet as records, read from the store's text once and written
// back to it on saving; the grading line comes from its four boxes. The reports and the grade table calculator use the same functions, so a
// grade is computed in one place only.
//
// Every score, every question's points, the four values of a grading line and the bonus are 16-bit
// signed whole numbers. A value that leaves that range is refused (plat::err::Overflow), never wrapped
// or clamped, so that nothing out of range is shown or stored as if it were valid.
//
// Numbers are shown with the platform's text helpers: scores as plain decimal digits, grades in the
// general number format of the regional settings (plat::formatGeneral: 7, 3,3 under Dutch settings).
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

// ---- The answer key of one version ----

// One question of the answer key as a version shows it.
struct KeyQuestion {
    bool open = false;      // an open question earns the points typed for it; a closed one is computed
    QString correctLetters; // the correct letters, canonical (closed questions)
    qint16 normPos = 0;     // points per correct letter; for an open question the most it can earn
    qint16 normNeg = 0;     // points taken off per wrong letter (closed questions)
};

// One question of an answer key text: the fields separated by "," are the open flag (first), the
// correct letters (second), NormPos (third) and NormNeg (the last field). Only the flag "0" marks a
// closed question; any other flag, the empty one included, marks an open question. The norms are read
// with readWholeNumber; a missing field reads as the empty text. Returns 0, or plat::err::Overflow
// (out untouched) when a norm lies outside 16 bits.
int readKeyQuestion(const QString& questionText, KeyQuestion* out);

// The n questions of one version: questionList is the part of the version's answer-key entry after its
// last "#", questions separated by "^". A question beyond the end of the list reads as the empty text
// (an open question). Returns 0, or plat::err::Overflow with the question's position (from 0) in
// *failedQuestion; out is then untouched.
int readKeyQuestions(const QString& questionList, int n, QList<KeyQuestion>* out, int* failedQuestion = nullptr);

// ---- The answer key of a test ----

// The answer key of one version as the score window holds it.
struct KeyVersion {
    QString version;              // the entry's version field: its VersieID, "0" for a test without versions
    QList<KeyQuestion> questions; // the n questions, question i as this version shows it
    int listed = 0;               // how many questions the entry lists; a question after them is no part of the
                                  // version and reads as the empty text (an open question without norms)
    int error = 0;                // 0, or plat::err::Overflow when a norm lies outside 16 bits: no score can be
                                  // computed under this version, and that question holds the norm at the nearest
                                  // bound (-32768 or 32767), as the window shows and bounds its points
};

// The versions of an answer key, in the order of its entries.
using AnswerKey = QList<KeyVersion>;

// One entry of an answer key text (AnswerKeyText): the version field up to its first "#" (all of it without
// one), then the question list after its last "#" (all of it without one), read as readKeyQuestions reads it,
// n questions.
KeyVersion readKeyVersion(const QString& entryText, int n);

// The entries of an answer key text, separated by "|", each with n questions; the empty text holds none.
AnswerKey readAnswerKey(const QString& text, int n);

// ---- One pupil's answers ----

// One answer of a pupil: the letters ticked (closed question) and the points given (open question).
struct Answer {
    QString letters;
    qint16 points = 0;
};

// One answer of a score sheet text: its first ","-field is the letters, its last the points, read with
// readWholeNumber. Returns 0, or plat::err::Overflow (out untouched) when the points lie outside 16 bits.
int readAnswer(const QString& answerText, Answer* out);

// The n answers of one pupil: answerList is the part of the pupil's score-sheet entry after its last
// "#", answers separated by "^". An answer beyond the end of the list reads as the empty text (no
// letters, 0 points). Returns as readKeyQuestions.
int readAnswers(const QString& answerList, int n, QList<Answer>* out, int* failedQuestion = nullptr);

// ---- The score sheet of an administration ----

// One answer of a score sheet: the letters ticked and the points given. The points are held as they were
// read, also outside 16 bits (a database can hold them): reading them for a score refuses those.
struct SheetAnswer {
    QString letters;
    qint64 points = 0;
};

// One pupil's entry of a score sheet: the pupil (his LeerlingID), the position of the version he made,
// and his answers, answer i to question i + 1 of that version.
struct SheetEntry {
    qint64 pupil = 0;
    qint64 version = 0;
    QList<SheetAnswer> answers;
};

// The entries of every pupil of an administration.
using ScoreSheet = QList<SheetEntry>;

// Reads the text form the store reads and writes (ScoreSheetText): entries separated by "|"; an entry is
// the pupil, "#", the version position, "#", then the answers separated by "^"; an answer is the letters,
// "," and the points ("17#1#AB,0^,4|23#0#,0^,0"). The empty text holds no entry, an empty answer list
// ("9#0#") no answer. The answers are the last "#"-field of an entry of three fields or more; an entry of
// fewer has none, and a missing version reads as 0. An answer's letters are its text up to the first ","
// (all of it without one), its points the text after the last "," (all of it without one). Every number
// is read by its leading number (plat::Val, 0 without one), rounded half to even and held within 64 bits.
ScoreSheet readScoreSheet(const QString& text);

// The text form of a sheet: the form readScoreSheet reads, numbers as plain decimal digits; an entry
// without answers ends in "#", an answer without letters or points reads ",0".
QString formatScoreSheet(const ScoreSheet& sheet);

// The n answers of an entry as a score reads them: an answer beyond the entry's end has no letters and
// 0 points, answers beyond n are not looked at. Returns 0, or plat::err::Overflow with the question's
// position (from 0) in *failedQuestion when an answer's points lie outside 16 bits; out is then untouched.
// For a sheet read from a text it gives what readAnswers gives for the entry's answer list.
int sheetAnswers(const SheetEntry& entry, int n, QList<Answer>* out, int* failedQuestion = nullptr);

// ---- Scores ----

// The points of one question, before the 16-bit check that computeScore makes. A closed question walks
// the answer's letters from left to right: a letter among the correct letters (exact comparison, upper
// and lower case distinct) adds normPos, any other letter takes off normNeg; a result below 0 becomes 0
// after the last letter. An open question gives the answer's points unchanged; its letters are not
// looked at.
qint64 questionPoints(const KeyQuestion& question, const Answer& answer);

// The most a question can earn: for a closed question normPos for each of its correct letters, for an
// open question normPos. Added over the questions of the key with the bonus it gives the test's maximum
// score; wider than 16 bits so that the caller can refuse a key whose maximum does not fit.
qint64 questionMaximum(const KeyQuestion& question);

// A pupil's score. With Overflow nothing of it may be shown or stored as a score: total is 0 and points
// is empty.
struct ScoreResult {
    int error = 0;           // 0, or plat::err::Overflow
    int failedQuestion = -1; // with Overflow: the first question (from 0) whose points leave 16 bits;
                             // -1 when every question fits and the total does not
    qint16 total = 0;        // the bonus plus every question's points
    QList<qint16> points;    // each question's points, in the order of the questions
};

// The score of one pupil: the bonus plus the points of every question, answer i going with question i.
// One question per question row of the test (n); answers beyond the questions are not looked at, and a
// missing answer counts as no letters and 0 points. A pupil without points, and a test without
// questions, score the bonus.
ScoreResult computeScore(const QList<KeyQuestion>& questions, const QList<Answer>& answers, qint16 bonus);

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
