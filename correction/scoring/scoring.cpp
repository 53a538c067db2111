#include "correction/scoring/scoring.h"

#include "platform/core/errors.h"
#include "platform/core/text.h"

#include <QStringList>
#include <QStringView>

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
    records.reserve(qMax(n, 0));
    for (int i = 0; i < n; ++i) {
        Record record;
        const int error = readItem(i, &record);
        if (error != plat::err::Ok) {
            if (failedQuestion)
                *failedQuestion = i;
            return error;
        }
        records.append(record);
    }
    *out = std::move(records);
    return plat::err::Ok;
}

// A number of a score sheet: the leading number, rounded half to even, held within 64 bits.
qint64 sheetNumber(QStringView text)
{
    const double value = plat::roundHalfEven(plat::Val(text.toString()));
    // 2^63 is the first double beyond the range; -2^63 is its lowest value.
    constexpr double limit = 9223372036854775808.0;
    if (value >= limit)
        return std::numeric_limits<qint64>::max();
    if (value <= -limit)
        return std::numeric_limits<qint64>::min();
    return std::isnan(value) ? 0 : qint64(value);
}

SheetAnswer sheetAnswer(QStringView text)
{
    const qsizetype firstComma = text.indexOf(u',');
    const qsizetype lastComma = text.lastIndexOf(u',');
    return {(firstComma < 0 ? text : text.left(firstComma)).toString(),
            sheetNumber(lastComma < 0 ? text : text.mid(lastComma + 1))};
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

int readKeyQuestion(const QString& questionText, KeyQuestion* out)
{
    const QStringList fields = questionText.split(u',');
    KeyQuestion question;
    if (readWholeNumber(fields.value(2), &question.normPos) != plat::err::Ok ||
        readWholeNumber(fields.last(), &question.normNeg) != plat::err::Ok)
        return plat::err::Overflow;
    question.open = fields.first() != QLatin1String("0");
    question.correctLetters = fields.value(1);
    *out = question;
    return plat::err::Ok;
}

int readKeyQuestions(const QString& questionList, int n, QList<KeyQuestion>* out, int* failedQuestion)
{
    const QStringList items = questionList.split(u'^');
    return readItems(n, out, failedQuestion,
                     [&items](int i, KeyQuestion* question) { return readKeyQuestion(items.value(i), question); });
}

int readAnswer(const QString& answerText, Answer* out)
{
    return scoredAnswer(sheetAnswer(answerText), out);
}

int readAnswers(const QString& answerList, int n, QList<Answer>* out, int* failedQuestion)
{
    const QStringList items = answerList.split(u'^');
    return readItems(n, out, failedQuestion,
                     [&items](int i, Answer* answer) { return readAnswer(items.value(i), answer); });
}

ScoreSheet readScoreSheet(const QString& text)
{
    ScoreSheet sheet;
    if (text.isEmpty())
        return sheet;
    for (const QStringView entryText : QStringView(text).split(u'|')) {
        const QList<QStringView> fields = entryText.split(u'#');
        SheetEntry entry{sheetNumber(fields.first()), sheetNumber(fields.value(1)), {}};
        if (fields.size() >= 3 && !fields.last().isEmpty())
            for (const QStringView answerText : fields.last().split(u'^'))
                entry.answers.append(sheetAnswer(answerText));
        sheet.append(std::move(entry));
    }
    return sheet;
}

QString formatScoreSheet(const ScoreSheet& sheet)
{
    QString text;
    for (qsizetype e = 0; e < sheet.size(); ++e) {
        const SheetEntry& entry = sheet.at(e);
        if (e > 0)
            text += u'|';
        text += QString::number(entry.pupil) + u'#' + QString::number(entry.version) + u'#';
        for (qsizetype i = 0; i < entry.answers.size(); ++i) {
            if (i > 0)
                text += u'^';
            text += entry.answers.at(i).letters + u',' + QString::number(entry.answers.at(i).points);
        }
    }
    return text;
}

int sheetAnswers(const SheetEntry& entry, int n, QList<Answer>* out, int* failedQuestion)
{
    return readItems(n, out, failedQuestion,
                     [&entry](int i, Answer* answer) { return scoredAnswer(entry.answers.value(i), answer); });
}

qint64 questionPoints(const KeyQuestion& question, const Answer& answer)
{
    if (question.open)
        return answer.points;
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
    return qint64(question.normPos) * question.correctLetters.size();
}

ScoreResult computeScore(const QList<KeyQuestion>& questions, const QList<Answer>& answers, qint16 bonus)
{
    ScoreResult result;
    result.points.reserve(questions.size());
    qint64 total = bonus;
    const Answer noAnswer;
    for (qsizetype i = 0; i < questions.size(); ++i) {
        const qint64 points = questionPoints(questions.at(i), i < answers.size() ? answers.at(i) : noAnswer);
        if (!fitsInt16(points)) {
            result = ScoreResult();
            result.error = plat::err::Overflow;
            result.failedQuestion = int(i);
            return result;
        }
        result.points.append(qint16(points));
        total += points;
    }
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
    return maxScore < 100 ? std::floor((maxScore + 9) / 10.0) * 10 : std::floor((maxScore + 19) / 20.0) * 20;
}

double graphTickDistance(double end)
{
    if (end >= 0 && end <= 50)
        return 5;
    if (end >= 51 && end <= 100)
        return 10;
    if (end >= 101 && end <= 200)
        return 20;
    return 50;
}

} // namespace mr
