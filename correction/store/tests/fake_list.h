#pragma once
// A plain list for the store's fillers: entries with item data, one choice, and a record of every click the
// list raised (the row chosen), as the widgets' adapter raises them. Marks stand for a multi-selection list.
#include "correction/store/pupil_store.h"
#include "platform/core/item_list_interface.h"

#include <QList>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>

namespace mrtest {

class FakeList : public plat::ItemListInterface, public mr::ListMarksInterface {
public:
    void clear() override
    {
        m_entries.clear();
        m_current = -1;
        m_marked.clear();
    }
    int add(const QString& text, qint64 itemData = 0) override
    {
        m_entries.append({text, itemData});
        return int(m_entries.size()) - 1;
    }
    int count() const override { return int(m_entries.size()); }
    QString text(int row) const override { return valid(row) ? m_entries[row].first : QString(); }
    void setText(int row, const QString& text) override
    {
        if (valid(row))
            m_entries[row].first = text;
    }
    qint64 itemData(int row) const override { return valid(row) ? m_entries[row].second : 0; }
    void setItemData(int row, qint64 itemData) override
    {
        if (valid(row))
            m_entries[row].second = itemData;
    }
    void remove(int row) override
    {
        if (valid(row))
            m_entries.removeAt(row);
    }
    int findData(qint64 itemData) const override
    {
        for (int i = 0; i < count(); ++i)
            if (m_entries[i].second == itemData)
                return i;
        return -1;
    }
    int findText(const QString& text) const override
    {
        for (int i = 0; i < count(); ++i)
            if (m_entries[i].first == text)
                return i;
        return -1;
    }
    int currentRow() const override { return m_current; }
    void setCurrentRow(int row) override
    {
        if (!valid(row)) {
            m_current = -1;
            return;
        }
        m_current = row;
        clicks.append(row);
    }
    bool chooseData(qint64 itemData) override
    {
        const int row = findData(itemData);
        if (row < 0)
            return false;
        setCurrentRow(row);
        return true;
    }
    void refill(const std::function<void()>& fill) override
    {
        const bool had = m_current >= 0;
        const qint64 data = itemData(m_current);
        clear();
        fill();
        if (had)
            chooseData(data);
    }

    QList<int> markedRows() const override
    {
        QList<int> rows(m_marked.begin(), m_marked.end());
        std::sort(rows.begin(), rows.end());
        return rows;
    }
    void mark(int row) override
    {
        if (!valid(row))
            return;
        m_marked.insert(row);
        clicks.append(row);
    }

    // Test helpers.
    QStringList texts() const
    {
        QStringList out;
        for (const auto& e : m_entries)
            out.append(e.first);
        return out;
    }
    QList<qint64> data() const
    {
        QList<qint64> out;
        for (const auto& e : m_entries)
            out.append(e.second);
        return out;
    }
    QString currentText() const { return text(m_current); }
    void fill(const QList<QPair<QString, qint64>>& entries, int current = -1)
    {
        m_entries = entries;
        m_current = current;
    }

    QList<int> clicks; // the row of every click raised

private:
    bool valid(int row) const { return row >= 0 && row < count(); }
    QList<QPair<QString, qint64>> m_entries;
    int m_current = -1;
    QSet<int> m_marked;
};

} // namespace mrtest
