#include "composer/store/version_info.h"

#include <limits>

namespace zv {

TestProfile defaultProfile()
{
    TestProfile p;
    p.ProfileName = DefaultProfileName;
    p.QStyle = 2;
    p.QHead = QStringLiteral("Vraag ");
    p.AStyle = 0;
    p.ATail = QStringLiteral(".  ");
    return p;
}

QString EncodeVersionInfo(const TestVersion& version)
{
    QString out;
    for (const auto& q : version.Questions) {
        if (!out.isEmpty())
            out += QLatin1Char(' ');
        out += QLatin1Char('[') + QString::number(q.QuestionID);
        if (!q.Open) {
            for (qint16 item : q.ItemOrder)
                out += QLatin1Char(',') + QString::number(item);
        }
        out += QLatin1Char(']');
    }
    return out;
}

qint32 leadingNumber(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] == QLatin1Char(' '))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+'))) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }
    long long value = 0;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char(' '))
            continue; // blanks between digits are skipped
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            break;
        value = value * 10 + (c.unicode() - '0');
        if (value > std::numeric_limits<qint32>::max())
            return 0; // a number that does not fit counts as no number
    }
    return qint32(negative ? -value : value);
}

void DecodeVersionInfo(TestVersion& version, const QString& text)
{
    QList<TestVersionQuestion> read;
    qsizetype from = 0;
    for (;;) {
        const qsizetype open = text.indexOf(QLatin1Char('['), from);
        if (open < 0)
            break;
        // The closing bracket is looked for after the opening one, so a stray "]" before it is passed over
        // and an entry without its "]" ends the reading.
        const qsizetype close = text.indexOf(QLatin1Char(']'), open + 1);
        if (close < 0)
            break;
        const QStringView entry = QStringView(text).mid(open + 1, close - open - 1);
        from = close + 1;

        TestVersionQuestion q;
        const qsizetype comma = entry.indexOf(QLatin1Char(','));
        if (comma < 0) {
            q.Open = true;
            q.QuestionID = leadingNumber(entry);
        } else {
            q.Open = false;
            q.QuestionID = leadingNumber(entry.left(comma));
            for (const auto part : entry.mid(comma + 1).split(QLatin1Char(','))) {
                // An item number beyond 16 bits names no item: it reads as 0 rather than as another item.
                const qint32 item = leadingNumber(part);
                q.ItemOrder.append(item >= -32768 && item <= 32767 ? qint16(item) : qint16(0));
            }
        }
        read.append(std::move(q));
    }
    if (read.isEmpty())
        return;
    // The list becomes exactly the entries read; what the decoder does not set (the fixed flags) stays with
    // the elements that were there already.
    for (qsizetype i = 0; i < read.size() && i < version.Questions.size(); ++i) {
        read[i].FixedPosition = version.Questions[i].FixedPosition;
        read[i].FixedAnswers = version.Questions[i].FixedAnswers;
    }
    version.Questions = std::move(read);
}

} // namespace zv
