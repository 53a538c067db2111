/*
 * Turns a pupil's answers into per-question points and a 16-bit total, and a score into a grade
 * along a grading line, with helpers for the score label and the graph's axis. sheetAnswers runs
 * each sheet answer through readItems and scoredAnswer. computeScore then pairs those answers with
 * keyQuestion and questionPoints, checking the norms, each question's points and the running total
 * against 16 bits. readGradingLine reads its four boxes through readWholeNumber, and both grade
 * functions end with roundToOneDecimal. The functions share no state.
 */
#include "correction/scoring/scoring.h"

#include "platform/core/errors.h"
#include "platform/core/text.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace mr {

namespace {

bool fitsInt16(qint64 value)
{
    return value >= std::numeric_limits<qint16>::min() && value <= std::numeric_limits<qint16>::max();
}

// Reads the records 0 .. n - 1 with readItem(i, &record); out is set only when every one was read.
template <typename Record, typename ReadItem>
int readItems(int n, QList<Record>* out, int* failedQuestion, ReadItem readItem)
{
    QList<Record> records;
    // qMax keeps a negative n from reserving a negative count; such an n reads nothing and returns
    // Ok with an empty list.
    records.reserve(qMax(n, 0));
    for (int i = 0; i < n; ++i) {
        Record record;
        const int error = readItem(i, &record);
        if (error != plat::err::Ok) {
            if (failedQuestion)
                *failedQuestion = i;
            // Returning before the move below is what leaves *out untouched on failure.
            return error;
        }
        records.append(record);
    }
    *out = std::move(records);
    return plat::err::Ok;
}

// The answer a score reads: Overflow when the points lie outside 16 bits.
int scoredAnswer(const SheetAnswer& answer, Answer* out)
{
    if (!fitsInt16(answer.points))
        return plat::err::Overflow;
    *out = {answer.letters, qint16(answer.points)};
    return plat::err::Ok;
}

} // namespace

int readWholeNumber(const QString& text, qint16* out)
{
    return plat::toInt16(plat::Val(text), out);
}

int sheetAnswers(const SheetEntry& entry, int n, QList<Answer>* out, int* failedQuestion)
{
    // value(i) rather than at(i) makes a position past the entry's end read a default-constructed
    // answer instead of going out of bounds.
    return readItems(n, out, failedQuestion,
                     [&entry](int i, Answer* answer) { return scoredAnswer(entry.answers.value(i), answer); });
}

qint64 questionPoints(const KeyQuestion& question, const Answer& answer)
{
    if (question.open)
        return answer.points;
    // Example: correct letters "AC", normPos 2, normNeg 1. Answer "ABD" gives 2 - 1 - 1 = 0, and
    // "BD" gives -2, which becomes 0. Since the clamp comes only after the loop, letter order
    // never changes the result.
    qint64 points = 0;
    for (const QChar letter : answer.letters) {
        if (question.correctLetters.contains(letter, Qt::CaseSensitive))
            points += question.normPos;
        else
            points -= question.normNeg;
    }
    return points < 0 ? 0 : points;
}

qint64 questionMaximum(const KeyQuestion& question)
{
    if (question.open)
        return question.normPos;
    qint64 maximum = 0;
    // The size is never negative, so an overflowing product takes the sign of normPos and
    // saturates to that end of the 64-bit range.
    if (__builtin_mul_overflow(question.normPos, qint64(question.correctLetters.size()), &maximum))
        return question.normPos < 0 ? std::numeric_limits<qint64>::min() : std::numeric_limits<qint64>::max();
    return maximum;
}

qint16 shownNorm(qint64 norm)
{
    // Example: a norm of 40000 is shown as 32767.
    return qint16(std::clamp<qint64>(norm, std::numeric_limits<qint16>::min(), std::numeric_limits<qint16>::max()));
}

ScoreResult computeScore(const KeyVersion& version, int n, const QList<Answer>& answers, qint16 bonus)
{
    ScoreResult result;
    result.points.reserve(qMax(n, 0));
    // The sum is kept in 64 bits so that it cannot wrap before the final check, since each term
    // already fits 16 bits.
    qint64 total = bonus;
    const Answer noAnswer;
    for (int i = 0; i < n; ++i) {
        const KeyQuestion& question = keyQuestion(version, i);
        const bool normsFit = fitsInt16(question.normPos) && fitsInt16(question.normNeg);
        // The norms are checked first so that questionPoints only ever sees norms within 16 bits.
        const qint64 points = normsFit ? questionPoints(question, i < answers.size() ? answers.at(i) : noAnswer) : 0;
        if (!normsFit || !fitsInt16(points)) {
            // The reset drops the points already appended, so no partial score leaves on failure.
            result = ScoreResult();
            result.error = plat::err::Overflow;
            result.failedQuestion = i;
            return result;
        }
        result.points.append(qint16(points));
        total += points;
    }
    // Here failedQuestion stays -1. Example: a bonus of 0 and two questions of 20000 give 40000,
    // which is refused.
    if (!fitsInt16(total)) {
        result = ScoreResult();
        result.error = plat::err::Overflow;
        return result;
    }
    result.total = qint16(total);
    return result;
}

QString scoreLabelText(qint16 score, qint16 maxScore)
{
    return QString::number(score) + u'/' + QString::number(maxScore);
}

double roundToOneDecimal(double value)
{
    // Example: 7.25 gives 72.5 + 0.5 = 73, floored to 73, which is 7.3.
    const double t = value * 10.0 + 0.5;
    return std::floor(t) / 10.0;
}

int readGradingLine(const GradingLineTexts& boxes, GradingLine* out, GradingBox* failedBox)
{
    struct Box {
        const QString& text;
        qint16* value;
        GradingBox which;
    };
    GradingLine line;
    const Box order[] = {
        {boxes.lowestScore, &line.lowestScore, GradingBox::LowestScore},
        {boxes.highestScore, &line.highestScore, GradingBox::HighestScore},
        {boxes.lowestGrade, &line.lowestGrade, GradingBox::LowestGrade},
        {boxes.highestGrade, &line.highestGrade, GradingBox::HighestGrade},
    };
    for (const Box& box : order) {
        if (readWholeNumber(box.text, box.value) != plat::err::Ok) {
            if (failedBox)
                *failedBox = box.which;
            return plat::err::Overflow;
        }
    }
    // Cleared on success so that a caller's earlier value does not linger.
    if (failedBox)
        *failedBox = GradingBox::None;
    *out = line;
    return plat::err::Ok;
}

double computeGrade(qint16 score, const GradingLine& line)
{
    if (score <= line.lowestScore)
        return line.lowestGrade;
    if (score >= line.highestScore)
        return line.highestGrade;
    // Each step is its own double operation; the build forbids fusing the multiply and add, which
    // would change the rounding of grades that lie near a half.
    const double q =
        (double(score) - double(line.lowestScore)) / (double(line.highestScore) - double(line.lowestScore));
    const double g = q * (double(line.highestGrade) - double(line.lowestGrade)) + double(line.lowestGrade);
    return roundToOneDecimal(g);
}

double calculatorGrade(qint16 score, double lowScore, double highScore, double lowestGrade, double highestGrade)
{
    double g;
    if (score <= lowScore)
        g = lowestGrade;
    else if (score >= highScore)
        g = highestGrade;
    else
        g = (highestGrade - lowestGrade) * (double(score) - lowScore) / (highScore - lowScore) + lowestGrade;
    return roundToOneDecimal(g);
}

double graphHorizontalEnd(int maxScore)
{
    // Example: 37 gives floor(4.6) * 10 = 40, 100 gives floor(5.95) * 20 = 100, and 101 gives 6 *
    // 20 = 120.
    return maxScore < 100 ? std::floor((maxScore + 9) / 10.0) * 10 : std::floor((maxScore + 19) / 20.0) * 20;
}

double graphTickDistance(double end)
{
    // An end between the ranges, such as 50.5, or one below 0, falls through to 50.
    if (end >= 0 && end <= 50)
        return 5;
    if (end >= 51 && end <= 100)
        return 10;
    if (end >= 101 && end <= 200)
        return 20;
    return 50;
}

} // namespace mr
