#include "correction/scoring/stored_texts.h"

#include "platform/core/text.h"

#include <QStringView>

#include <algorithm>
#include <cmath>
#include <limits>

namespace mr {

namespace {

// The separators of the four levels, from the outermost in.
constexpr char16_t entrySeparator = u'|';
constexpr char16_t partSeparator = u'#';
constexpr char16_t itemSeparator = u'^';
constexpr char16_t fieldSeparator = u',';

// The entries of a text; the empty text holds none.
QList<QStringView> entries(const QString& text)
{
    return text.isEmpty() ? QList<QStringView>() : QStringView(text).split(entrySeparator);
}

// The part of an entry up to its first "#" and the part after its last "#" (each all of it without one).
QStringView firstPart(QStringView entry)
{
    const qsizetype hash = entry.indexOf(partSeparator);
    return hash < 0 ? entry : entry.left(hash);
}

QStringView lastPart(QStringView entry)
{
    const qsizetype hash = entry.lastIndexOf(partSeparator);
    return hash < 0 ? entry : entry.mid(hash + 1);
}

// The items of a part; an empty part holds none.
QList<QStringView> itemsOf(QStringView part)
{
    return part.isEmpty() ? QList<QStringView>() : part.split(itemSeparator);
}

// The two passes of a writer: the first measures the text, the second writes it into a text of that length, so
// that a sheet of thousands of answers is written without growing its text or making a text of each number.
class Measure {
public:
    void put(char16_t) { ++m_length; }
    void put(const QString& text) { m_length += text.size(); }
    void put(qint64 value) { m_length += (value < 0 ? 1 : 0) + digits(magnitude(value)); }
    qsizetype length() const { return m_length; }

    static quint64 magnitude(qint64 value) { return value < 0 ? 0 - quint64(value) : quint64(value); }
    static qsizetype digits(quint64 magnitude)
    {
        qsizetype count = 1;
        for (; magnitude >= 10; magnitude /= 10)
            ++count;
        return count;
    }

private:
    qsizetype m_length = 0;
};

class Write {
public:
    explicit Write(QChar* at) : m_at(at) {}
    void put(char16_t c) { *m_at++ = QChar(c); }
    void put(const QString& text) { m_at = std::copy(text.cbegin(), text.cend(), m_at); }
    void put(qint64 value)
    {
        // Plain decimal digits, written backwards into place.
        quint64 magnitude = Measure::magnitude(value);
        if (value < 0)
            put(u'-');
        if (magnitude < 10) {
            put(char16_t(u'0' + magnitude));
            return;
        }
        QChar* end = m_at + Measure::digits(magnitude);
        m_at = end;
        for (; magnitude != 0; magnitude /= 10)
            *--end = QChar(char16_t(u'0' + magnitude % 10));
    }

private:
    QChar* m_at;
};

// The text `write(out)` puts: measured first, then written.
template <typename WriteAll>
QString written(WriteAll write)
{
    Measure measure;
    write(measure);
    QString text(measure.length(), Qt::Uninitialized);
    Write out(text.data());
    write(out);
    return text;
}

// Puts the fields separated by `separator`.
template <typename Out, typename First, typename... Rest>
void putFields(Out& out, char16_t separator, const First& first, const Rest&... rest)
{
    out.put(first);
    ((out.put(separator), out.put(rest)), ...);
}

// Puts the records, each by `putOne`, separated by `separator`.
template <typename Out, typename Record, typename PutOne>
void putJoined(Out& out, const QList<Record>& records, char16_t separator, PutOne putOne)
{
    for (qsizetype i = 0; i < records.size(); ++i) {
        if (i > 0)
            out.put(separator);
        putOne(records.at(i));
    }
}

// The text of entries separated by "|": each entry its head (`putHead`), "#", then its items (`items`, each put by
// `putItem`) separated by "^".
template <typename Entry, typename Item, typename PutHead, typename PutItem>
QString formatEntries(const QList<Entry>& entries, QList<Item> Entry::*items, PutHead putHead, PutItem putItem)
{
    return written([&](auto& out) {
        putJoined(out, entries, entrySeparator, [&](const Entry& entry) {
            putHead(out, entry);
            out.put(partSeparator);
            putJoined(out, entry.*items, itemSeparator, [&](const Item& item) { putItem(out, item); });
        });
    });
}

// The entries of a text whose entries are a head, up to their first "#", and items, after their last "#" (each all of
// the entry without one): each entry made by `readHead` and its items by `readItem`.
template <typename Entry, typename Item, typename ReadHead, typename ReadItem>
QList<Entry> readEntries(const QString& text, QList<Item> Entry::*items, ReadHead readHead, ReadItem readItem)
{
    QList<Entry> read;
    for (const QStringView entryText : entries(text)) {
        Entry entry = readHead(firstPart(entryText));
        for (const QStringView item : itemsOf(lastPart(entryText)))
            (entry.*items).append(readItem(item));
        read.append(std::move(entry));
    }
    return read;
}

KeyQuestion readKeyQuestion(QStringView text)
{
    const QList<QStringView> fields = text.split(fieldSeparator);
    return {fields.first() != QLatin1String("0"), fields.value(1).toString(), storedNumber(fields.value(2)),
            storedNumber(fields.last())};
}

} // namespace

qint64 storedNumber(QStringView text)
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

// ---- The answer key ----

const KeyVersion& versionAt(const AnswerKey& key, qsizetype versionPosition)
{
    static const KeyVersion unlisted;
    return versionPosition >= 0 && versionPosition < key.size() ? key.at(versionPosition) : unlisted;
}

const KeyQuestion& keyQuestion(const KeyVersion& version, qsizetype i)
{
    static const KeyQuestion unlisted{true, QString(), 0, 0};
    return i >= 0 && i < version.questions.size() ? version.questions.at(i) : unlisted;
}

bool hasVersions(const AnswerKey& key)
{
    return !key.isEmpty() && key.first().version != QLatin1String("0");
}

AnswerKey readAnswerKey(const QString& text)
{
    return readEntries(
        text, &KeyVersion::questions,
        [](QStringView head) {
            return KeyVersion{head.toString(), {}};
        },
        readKeyQuestion);
}

QString formatAnswerKey(const AnswerKey& key)
{
    return formatEntries(
        key, &KeyVersion::questions, [](auto& out, const KeyVersion& version) { out.put(version.version); },
        [](auto& out, const KeyQuestion& question) {
            putFields(out, fieldSeparator, qint64(question.open ? 1 : 0), question.correctLetters, question.normPos,
                      question.normNeg);
        });
}

// ---- The score sheet ----

ScoreSheet readScoreSheet(const QString& text)
{
    ScoreSheet sheet;
    for (const QStringView entryText : entries(text)) {
        const QList<QStringView> parts = entryText.split(partSeparator);
        SheetEntry entry{storedNumber(parts.first()), storedNumber(parts.value(1)), {}, parts.size() >= 3};
        if (entry.whole) {
            for (const QStringView answer : itemsOf(parts.last())) {
                const qsizetype firstComma = answer.indexOf(fieldSeparator);
                const qsizetype lastComma = answer.lastIndexOf(fieldSeparator);
                entry.answers.append({(firstComma < 0 ? answer : answer.left(firstComma)).toString(),
                                      storedNumber(lastComma < 0 ? answer : answer.mid(lastComma + 1))});
            }
        }
        sheet.append(std::move(entry));
    }
    return sheet;
}

QString formatScoreSheet(const ScoreSheet& sheet)
{
    return formatEntries(
        sheet, &SheetEntry::answers,
        [](auto& out, const SheetEntry& entry) { putFields(out, partSeparator, entry.pupil, entry.versionPosition); },
        [](auto& out, const SheetAnswer& answer) { putFields(out, fieldSeparator, answer.letters, answer.points); });
}

// ---- The version map ----

VersionMap readVersionMap(const QString& text)
{
    return readEntries(
        text, &VersionMapEntry::places,
        [](QStringView head) {
            return VersionMapEntry{storedNumber(head), {}};
        },
        [](QStringView place) {
            const QList<QStringView> fields = place.split(fieldSeparator);
            return VersionPlace{fields.first().toString(), storedNumber(fields.value(1)), fields.value(2).toString()};
        });
}

QString formatVersionMap(const VersionMap& map)
{
    return formatEntries(
        map, &VersionMapEntry::places, [](auto& out, const VersionMapEntry& entry) { out.put(entry.keyNumber); },
        [](auto& out, const VersionPlace& place) {
            putFields(out, fieldSeparator, place.version, place.number, place.letters);
        });
}

} // namespace mr
