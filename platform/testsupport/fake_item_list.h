#pragma once
// A plain list for tests of code that fills lists without widgets (the stores' Fill...List procedures): it keeps
// the entries and the choice as the widgets' adapter (plat::ItemList) does and records every click.
//
//     plat::test::FakeItemList list(/*sorted=*/true);
//     zv::FillTopicList(list);
//     EXPECT_EQ(list.texts(), QStringList({"Aardrijkskunde", "biologie"}));
//     EXPECT_EQ(list.clicks(), QList<int>({1}));   // the rows chosen, one entry per click
#include "platform/core/item_list_interface.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace plat::test {

class FakeItemList : public ItemListInterface {
public:
    explicit FakeItemList(bool sorted = false) : m_sorted(sorted) {}

    void clear() override;
    int add(const QString& text, qint64 itemData = 0) override;
    int count() const override { return int(m_entries.size()); }
    QString text(int row) const override;
    void setText(int row, const QString& text) override;
    qint64 itemData(int row) const override;
    void setItemData(int row, qint64 itemData) override;
    void remove(int row) override;
    int findData(qint64 itemData) const override;
    int findText(const QString& text) const override;
    int currentRow() const override { return m_current; }
    void setCurrentRow(int row) override;
    bool chooseData(qint64 itemData) override;
    void refill(const std::function<void()>& fill) override;

    // Every entry's text and item data, in row order.
    QStringList texts() const;
    QList<qint64> itemDatas() const;
    // The chosen entry's text, "" when none is chosen.
    QString currentText() const { return text(m_current); }
    // Puts entries (text, item data) and a choice in place as they are, raising nothing: a list as a window
    // left it before the code under test fills it again.
    void fill(const QList<QPair<QString, qint64>>& entries, int current = -1);
    // The row of every click raised so far, in order.
    const QList<int>& clicks() const { return m_clicks; }
    void clearClicks() { m_clicks.clear(); }

protected:
    // A click raised on the row (a choice, or a mark of a multi-selection list).
    void recordClick(int row) { m_clicks.append(row); }

private:
    struct Entry {
        QString text;
        qint64 data = 0;
    };
    bool validRow(int row) const { return row >= 0 && row < count(); }

    bool m_sorted;
    QList<Entry> m_entries;
    int m_current = -1;
    QList<int> m_clicks;
};

} // namespace plat::test
