/*
 * Builds the tag-form descriptions of selections and turns them back into current names. tag()
 * writes an opener, a number and ">". ExpandDescription runs expandPass once per opener, giving it
 * a lookup from number to name, and tagNumber parses the digits between the opener and ">".
 * Selection tags look up the global Selections list by position; subject, picture and group tags
 * ask the caches for the name.
 */
#include "composer/selections/descriptions.h"

#include "common/program_context.h"
#include "composer/store/caches.h"
#include "composer/store/catalogue_store.h"

#include <functional>
#include <limits>
#include <optional>

namespace zv {

namespace {

QString tag(const char* opener, qint64 number)
{
    // A negative number keeps its minus sign, so ("<grp", 2) gives "<grp2>" and ("<sel", -1) gives
    // "<sel-1>"; tagNumber reads both forms back.
    return QLatin1String(opener) + QString::number(number) + QLatin1Char('>');
}

// The number of a tag: blanks skipped, an optional minus sign, then decimal digits, 0 when there are none;
// nothing when it does not fit 32 bits.
std::optional<qint32> tagNumber(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    const bool negative = i < text.size() && text[i] == u'-';
    if (negative)
        ++i;
    qint64 value = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        value = value * 10 + (text[i].unicode() - u'0');
        // The loop stops once the magnitude passes 2147483648, the largest a 32-bit value can have
        // (the minimum's). Checking after every digit keeps a long run of digits far from qint64
        // overflow.
        if (value > qint64(std::numeric_limits<qint32>::max()) + 1)
            return std::nullopt;
    }
    if (negative)
        value = -value;
    // This narrows the allowed range by sign, so 2147483648 is kept only when a minus sign came
    // before it.
    if (value < std::numeric_limits<qint32>::min() || value > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return qint32(value);
}

// One pass: every complete tag of this opener, from the start, replaced by the name of its number.
QString expandPass(QString text, const QString& opener, const std::function<QString(qint32)>& nameOf)
{
    qsizetype from = 0;
    for (;;) {
        const qsizetype at = text.indexOf(opener, from);
        if (at < 0)
            break;
        const qsizetype numberAt = at + opener.size();
        const qsizetype close = text.indexOf(QLatin1Char('>'), numberAt);
        if (close < 0)
            break;
        // Parsing stops at the first character that is not a digit, so "<sel3x>" reads as 3 and is
        // replaced, while "<sel>" reads as 0.
        const auto number = tagNumber(QStringView(text).mid(numberAt, close - numberAt));
        if (!number) {
            // A number that does not fit leaves its tag as written, and the scan resumes after
            // that tag's ">".
            from = close + 1;
            continue;
        }
        const QString name = nameOf(*number);
        text.replace(at, close + 1 - at, name);
        // Scanning resumes after the inserted name, so this pass never rescans it, even when the
        // name itself holds this opener. An empty name resumes right at the tag's old place.
        from = at + name.size();
    }
    return text;
}

QString selectionName(qint32 position)
{
    // A position outside Selections gives an empty name, so the tag disappears from the text.
    return position >= 0 && position < Selections.size() ? Selections[position].Name : QString();
}

QString pictureName(qint32 pictureID)
{
    QString name, path, remark;
    qint16 width = 0, height = 0;
    // Only the name is used; the path, remark and size that GetPictureScaled fills in are dropped.
    GetPictureScaled(pictureID, name, path, remark, width, height);
    return name;
}

} // namespace

QString selectionTag(int position)
{
    return tag("<sel", position);
}

QString topicTag(qint32 topicID)
{
    return tag("<ond", topicID);
}

QString groupTag(qint32 groupID)
{
    return tag("<grp", groupID);
}

QString pictureTag(qint32 pictureID)
{
    return tag("<afb", pictureID);
}

QString ExpandDescription(const QString& description)
{
    QString text = expandPass(description, QStringLiteral("<sel"), selectionName);
    text = expandPass(text, QStringLiteral("<ond"), GetTopicName);
    text = expandPass(text, QStringLiteral("<afb"), pictureName);
    return expandPass(text, QStringLiteral("<grp"), GetGroupName);
}

QString handDescription(int sourcePosition, const QString& remark)
{
    QString text = QStringLiteral("Handmatige selectie uit ") + selectionTag(sourcePosition) + QLatin1Char('.');
    // The remark follows on a line of its own. An empty remark adds nothing, not even the line
    // break.
    if (!remark.isEmpty())
        text += common::program().LineBreak + remark;
    return text;
}

QString combinedDescription(int first, CombineOperation operation, int second)
{
    QString joiner;
    switch (operation) {
    case CombineOperation::Union:
        joiner = QStringLiteral(" en vragen uit ");
        break;
    case CombineOperation::Intersection:
        joiner = QStringLiteral(" die ook voorkomen in ");
        break;
    case CombineOperation::Difference:
        joiner = QStringLiteral(" die niet voorkomen in ");
        break;
    }
    // For example, (1, Difference, 4) gives "Vragen uit <sel1> die niet voorkomen in <sel4>."
    return QStringLiteral("Vragen uit ") + selectionTag(first) + joiner + selectionTag(second) + QLatin1Char('.');
}

} // namespace zv
