#pragma once
// The shared fake list (entries with item data, one choice, a record of every click raised) with the marks of a
// multi-selection list, as MR's fillers of such lists use them: a mark raises the click as a user's marking does.
#include "correction/store/pupil_store.h"
#include "platform/testsupport/fake_item_list.h"

#include <QList>
#include <QSet>

#include <algorithm>

namespace mrtest {

class FakeList : public plat::test::FakeItemList, public mr::ListMarksInterface {
public:
    void clear() override
    {
        plat::test::FakeItemList::clear();
        m_marked.clear();
    }

    QList<int> markedRows() const override
    {
        QList<int> rows(m_marked.begin(), m_marked.end());
        std::sort(rows.begin(), rows.end());
        return rows;
    }
    void mark(int row) override
    {
        if (row < 0 || row >= count())
            return;
        m_marked.insert(row);
        recordClick(row);
    }

private:
    QSet<int> m_marked;
};

} // namespace mrtest
