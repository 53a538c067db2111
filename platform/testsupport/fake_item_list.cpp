/*
 * Keeps list entries in memory in row order, with a current row that add and remove shift so it
 * keeps naming the same entry, and setCurrentRow logs each click. refill restores a choice by item
 * data after the list is rebuilt.
 */
#include "platform/testsupport/fake_item_list.h"

namespace plat::test {

void FakeItemList::clear()
{
    m_entries.clear();
    m_current = -1;
}

int FakeItemList::add(const QString& text, qint64 itemData)
{
    int row = count();
    if (m_sorted) {
        // After the last entry that does not sort after the text, as the adapter does.
        row = 0;
        // Stops at the first entry that sorts after the text, so equal texts keep their insertion
        // order: adding "b" to [a, b, c] lands at row 2.
        while (row < count() && compareListText(m_entries.at(row).text, text) <= 0)
            ++row;
    }
    m_entries.insert(row, Entry{text, itemData});
    // A chosen row at or below the insertion point moves down one, so it still names the same
    // entry.
    if (m_current >= row)
        ++m_current;
    return row;
}

QString FakeItemList::text(int row) const
{
    return validRow(row) ? m_entries.at(row).text : QString();
}

void FakeItemList::setText(int row, const QString& text)
{
    if (validRow(row))
        m_entries[row].text = text;
}

qint64 FakeItemList::itemData(int row) const
{
    return validRow(row) ? m_entries.at(row).data : 0;
}

void FakeItemList::setItemData(int row, qint64 itemData)
{
    if (validRow(row))
        m_entries[row].data = itemData;
}

void FakeItemList::remove(int row)
{
    if (!validRow(row))
        return;
    m_entries.removeAt(row);
    // Removing the chosen row clears the choice; removing one above it moves it up by one.
    if (m_current == row)
        m_current = -1;
    else if (m_current > row)
        --m_current;
}

int FakeItemList::findData(qint64 itemData) const
{
    for (int row = 0; row < count(); ++row)
        if (m_entries.at(row).data == itemData)
            return row;
    return -1;
}

int FakeItemList::findText(const QString& text) const
{
    for (int row = 0; row < count(); ++row)
        if (m_entries.at(row).text == text)
            return row;
    return -1;
}

void FakeItemList::setCurrentRow(int row)
{
    // An out-of-range row clears the choice and records no click.
    if (!validRow(row)) {
        m_current = -1;
        return;
    }
    m_current = row;
    m_clicks.append(row);
}

bool FakeItemList::chooseData(qint64 itemData)
{
    const int row = findData(itemData);
    if (row < 0)
        return false;
    setCurrentRow(row);
    return true;
}

void FakeItemList::refill(const std::function<void()>& fill)
{
    // The choice is remembered by item data, not by row, because the refill may order entries
    // differently; if that data is gone afterwards, no row stays chosen and no click is recorded.
    const bool hadChoice = m_current >= 0;
    const qint64 data = hadChoice ? itemData(m_current) : 0;
    clear();
    if (fill)
        fill();
    if (hadChoice)
        chooseData(data);
}

void FakeItemList::fill(const QList<QPair<QString, qint64>>& entries, int current)
{
    m_entries.clear();
    for (const auto& [text, data] : entries)
        m_entries.append(Entry{text, data});
    m_current = validRow(current) ? current : -1;
}

QStringList FakeItemList::texts() const
{
    QStringList out;
    for (const Entry& e : m_entries)
        out << e.text;
    return out;
}

QList<qint64> FakeItemList::itemDatas() const
{
    QList<qint64> out;
    for (const Entry& e : m_entries)
        out << e.data;
    return out;
}

} // namespace plat::test
