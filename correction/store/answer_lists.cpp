/*
 * Implements the answer-letter canonical form and the delimited-list operations. The reading
 * operations (ListCount, ListItem, ListLast) scan the text with indexOf and never split it. The
 * changing ones split the text into views, edit that list of views and join it back. Those views
 * point into the caller's text and item strings, so each list is joined while those strings are
 * still alive.
 */
#include "correction/store/answer_lists.h"

#include <QList>
#include <QStringView>

namespace mr {

namespace {

QString separatorOf(const QString& separator)
{
    // Every public operation resolves its separator here, so the empty separator means ","
    // everywhere.
    return separator.isEmpty() ? QStringLiteral(",") : separator;
}

// The items of a text; none for the empty text.
QList<QStringView> itemsOf(const QString& text, const QString& separator)
{
    // Without this, split would give one empty item for the empty text, and ListRemove and
    // changeItem would treat it as a text holding one item.
    if (text.isEmpty())
        return {};
    return QStringView(text).split(QStringView(separator), Qt::KeepEmptyParts, Qt::CaseSensitive);
}

QString joined(const QList<QStringView>& items, const QString& separator)
{
    QString out;
    qsizetype size = 0;
    for (const QStringView& item : items)
        size += item.size() + separator.size();
    // The size counts one separator too many, so it is an upper bound and the appends below never
    // reallocate.
    out.reserve(size);
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (i)
            out += separator;
        out += items[i];
    }
    return out;
}

QString appended(const QString& text, const QString& item, const QString& separator)
{
    return text.isEmpty() ? item : text + separator + item;
}

} // namespace

QString NormalizeAnswer(const QString& text)
{
    // A 26-bit set with bit i for letter 'A' + i: repeated letters fold into one bit, and reading
    // the bits upward sorts them. For example, "c a,B a" sets bits 0, 1 and 2 and gives "ABC".
    quint32 letters = 0;
    for (const QChar c : text) {
        char16_t u = c.unicode();
        // Only ASCII a to z are folded; other lowercase characters fall outside both ranges and
        // are dropped.
        if (u >= u'a' && u <= u'z')
            u = char16_t(u - (u'a' - u'A'));
        if (u >= u'A' && u <= u'Z')
            letters |= 1u << (u - u'A');
    }
    QString out;
    for (int i = 0; i < 26; ++i)
        if (letters & (1u << i))
            out += QChar(u'A' + i);
    return out;
}

qint32 ListCount(const QString& text, const QString& separator)
{
    if (text.isEmpty())
        return 0;
    // Each separator adds one item: "a,,c" has two commas and gives 3.
    return qint32(text.count(separatorOf(separator), Qt::CaseSensitive) + 1);
}

QString ListItem(const QString& text, qint32 index, const QString& separator)
{
    if (index < 0 || text.isEmpty())
        return {};
    const QString sep = separatorOf(separator);
    qsizetype start = 0;
    // Skips `index` separators from the front; running out of separators first means the index
    // lies beyond the last item.
    for (qint32 i = 0; i < index; ++i) {
        const qsizetype at = text.indexOf(sep, start, Qt::CaseSensitive);
        if (at < 0)
            return {};
        start = at + sep.size();
    }
    const qsizetype end = text.indexOf(sep, start, Qt::CaseSensitive);
    return end < 0 ? text.mid(start) : text.mid(start, end - start);
}

QString ListRemove(const QString& text, qint32 index, const QString& separator)
{
    const QString sep = separatorOf(separator);
    QList<QStringView> items = itemsOf(text, sep);
    // The empty text holds no items, so every index returns it unchanged, as does the only item of
    // a one-item text.
    if (index < 0 || index >= items.size() || items.size() == 1)
        return text;
    // Dropping the view and rejoining loses exactly one separator: the one after the item, or the
    // one before the last item.
    items.removeAt(index);
    return joined(items, sep);
}

// The text with its item `index` changed by `change` (which gets the items and the index), or with `item`
// appended when there is no item `index`.
template <typename Change>
static QString changeItem(const QString& text, qint32 index, const QString& item, const QString& separator,
                          Change change)
{
    const QString sep = separatorOf(separator);
    QList<QStringView> items = itemsOf(text, sep);
    // Any index on the empty text is out of range here, so the item becomes the whole text.
    if (index < 0 || index >= items.size())
        return appended(text, item, sep);
    change(items, index);
    return joined(items, sep);
}

QString ListInsert(const QString& text, qint32 index, const QString& item, const QString& separator)
{
    return changeItem(text, index, item, separator,
                      [&](QList<QStringView>& items, qint32 at) { items.insert(at, QStringView(item)); });
}

QString ListReplace(const QString& text, qint32 index, const QString& item, const QString& separator)
{
    return changeItem(text, index, item, separator,
                      [&](QList<QStringView>& items, qint32 at) { items[at] = QStringView(item); });
}

QString ListAppend(QString text, const QString& item, const QString& separator)
{
    if (text.isEmpty())
        return item;
    // The by-value text grows in place, so a caller that moves it in pays no copy.
    text += separatorOf(separator);
    text += item;
    return text;
}

QString ListFirst(const QString& text, const QString& separator)
{
    return ListItem(text, 0, separator);
}

QString ListLast(const QString& text, const QString& separator)
{
    const QString sep = separatorOf(separator);
    // The last separator marks the start of the last item; with none, the whole text is the only
    // item.
    const qsizetype at = text.lastIndexOf(sep, -1, Qt::CaseSensitive);
    return at < 0 ? text : text.mid(at + sep.size());
}

} // namespace mr
