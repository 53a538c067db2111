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

// A norm of the answer key: Ok with its whole number, or Overflow with the number held at the nearest bound.
int readNorm(const QString& text, qint16* out)
{
    const double value = plat::Val(text);
    *out = plat::toInt16Clamped(value);
    return plat::toInt16(value, out);
}

// One question of an answer key text, also when a norm does not fit: that norm is then held at its bound.
int keyQuestionOf(QStringView questionText, KeyQuestion* out)
{
    const QList<QStringView> fields = questionText.split(u',');
    out->open = fields.first() != QLatin1String("0");
    out->correctLetters = fields.value(1).toString();
    const int pos = readNorm(fields.value(2).toString(), &out->normPos);
    const int neg = readNorm(fields.last().toString(), &out->normNeg);
    return pos != plat::err::Ok ? pos : neg;
}

} // namespace

int readWholeNumber(const QString& text, qint16* out)
{
    return plat::toInt16(plat::Val(text), out);
}

int readKeyQuestion(const QString& questionText, KeyQuestion* out)
{
    KeyQuestion question;
    if (keyQuestionOf(questionText, &question) != plat::err::Ok)
        return plat::err::Overflow;
    *out = question;
    return plat::err::Ok;
}

int readKeyQuestions(const QString& questionList, int n, QList<KeyQuestion>* out, int* failedQuestion)
{
    const QStringList items = questionList.split(u'^');
    return readItems(n, out, failedQuestion,
                     [&items](int i, KeyQuestion* question) { return readKeyQuestion(items.value(i), question); });
}

KeyVersion readKeyVersion(const QString& entryText, int n)
{
    const QStringView entry(entryText);
    const qsizetype firstHash = entry.indexOf(u'#');
    const qsizetype lastHash = entry.lastIndexOf(u'#');
    const QStringView list = lastHash < 0 ? entry : entry.mid(lastHash + 1);
    const QList<QStringView> items = list.split(u'^');
    KeyVersion version;
    version.version = (firstHash < 0 ? entry : entry.left(firstHash)).toString();
    version.listed = list.isEmpty() ? 0 : int(items.size());
    version.questions.reserve(qMax(n, 0));
    for (int i = 0; i < n; ++i) {
        KeyQuestion question;
        const int error = keyQuestionOf(items.value(i), &question);
        if (version.error == plat::err::Ok)
            version.error = error;
        version.questions.append(std::move(question));
    }
    return version;
}

AnswerKey readAnswerKey(const QString& text, int n)
{
    AnswerKey key;
    if (text.isEmpty())
        return key;
    for (const QStringView entry : QStringView(text).split(u'|'))
        key.append(readKeyVersion(entry.toString(), n));
    return key;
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
