#pragma once
// Answer letters and delimited lists: the canonical form of answer letters, and the operations on texts of items
// separated by one separator (the version order texts of the bank are read with them; the answer key, the score
// sheet and the version map have their own reader and writer, stored_texts.h). None of them touches the database.
//
// A delimited text holds items separated by one separator: the empty text holds no items, any other text one
// item more than it has separators, so items may be empty ("a,,c" holds three items, "," two empty ones).
// Items are numbered from 0. The empty text as separator means ",". Separators are compared exactly.
// An index below 0 names no item, like an index beyond the last one.
#include <QString>
#include <QtGlobal>

namespace mr {

// The canonical answer letters of a typed text: a to z made uppercase, every other character than A to Z
// dropped (digits, blanks, punctuation, accented letters), the letters sorted, each letter once.
// "c a,B a" gives "ABC"; "d1c2b3a" gives "ABCD".
QString NormalizeAnswer(const QString& text);

// The number of items: 0 for the empty text, else 1 + the number of separators.
qint32 ListCount(const QString& text, const QString& separator);

// Item `index`; the empty text when there is no such item.
QString ListItem(const QString& text, qint32 index, const QString& separator);

// The text without item `index` and one separator (the one after it, or for the last item the one before
// it). The only item of a text is not removed: the text comes back unchanged, as for an index out of range.
QString ListRemove(const QString& text, qint32 index, const QString& separator);

// The text with `item` inserted before item `index`, or appended (behind a separator, or alone for the empty
// text) when there is no item `index`.
QString ListInsert(const QString& text, qint32 index, const QString& item, const QString& separator);

// The text with item `index` replaced by `item`, or with `item` appended as ListInsert does when there is no
// item `index`. Every other item keeps its place, empty ones included: ("a,", 0, "x") gives "x,".
QString ListReplace(const QString& text, qint32 index, const QString& item, const QString& separator);

// `item` alone when the text is empty, else text + separator + item. So appending the empty text to the empty
// text gives the empty text, and appending it to another text adds an empty last item. Pass the text with
// std::move when building a long list in a loop: it then grows in place.
QString ListAppend(QString text, const QString& item, const QString& separator);

// The first and the last item; both the empty text for the empty text.
QString ListFirst(const QString& text, const QString& separator);
QString ListLast(const QString& text, const QString& separator);

} // namespace mr
