/*
 * ItemList gives a QListWidget or a QComboBox one row-based interface for adding, reading,
 * removing, choosing and selecting entries, each of which may carry a qint64 of item data. The
 * adapter is a QObject child of the widget it wraps, which is how `of` finds it again. Every
 * change the adapter makes itself runs inside a Filling guard that raises m_filling, and the
 * signal handlers ignore widget signals while it is above zero. As a result, clicked comes only
 * from user choices and from setCurrentRow.
 */
#include "platform/widgets/lists.h"

namespace plat {

namespace {

// Both widget kinds keep the item data under this one role, so itemData, setItemData and findData
// work the same way on either.
constexpr int DataRole = Qt::UserRole;

// Raises the "filling" count for the lifetime of the object: widget signals then are not choices.
struct Filling {
    // Guards nest by counting: suppression ends only when the outermost guard is destroyed, so a
    // guarded method may call another guarded one.
    explicit Filling(int& n) : m_n(n) { ++m_n; }
    ~Filling() { --m_n; }
    int& m_n;
};

// In these modes several rows can be selected, so the current row is taken as the choice instead
// of the selected item.
bool isMultiSelection(const QListWidget* list)
{
    const auto mode = list->selectionMode();
    return mode == QAbstractItemView::MultiSelection || mode == QAbstractItemView::ExtendedSelection;
}

} // namespace

ItemList::ItemList(QListWidget* list, bool sorted) : QObject(list), m_list(list), m_sorted(sorted)
{
    // Widget sorting would move rows after insertItem and break the row returned by add; sortedRow
    // places entries instead.
    list->setSortingEnabled(false); // the adapter keeps the order itself
    // A choice is a change of the selection: the current row alone also moves when the list gets the focus.
    connect(list, &QListWidget::itemSelectionChanged, this, [this] {
        if (m_filling > 0)
            return;
        const int row = currentRow();
        // In a single-selection list, a selection change that leaves the current row unselected,
        // such as a cleared selection, emits nothing.
        if (row >= 0 && (isMultiSelection(m_list) || isSelected(row)))
            emit clicked(row);
    });
}

ItemList::ItemList(QComboBox* combo, bool sorted) : QObject(combo), m_combo(combo), m_sorted(sorted)
{
    {
        // The combo box starts without a choice, and this setup must not count as a user's choice.
        Filling f(m_filling);
        combo->setCurrentIndex(-1);
    }
    // activated is raised for the user's choices only (also when the same entry is chosen again).
    connect(combo, &QComboBox::activated, this, [this](int row) {
        if (m_filling == 0 && row >= 0)
            emit clicked(row);
    });
}

ItemList* ItemList::of(QWidget* widget)
{
    // Only direct children are searched, and the first ItemList found is returned; a null widget
    // gives null.
    return widget ? widget->findChild<ItemList*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

QWidget* ItemList::widget() const
{
    if (m_list)
        return m_list;
    return m_combo;
}

void ItemList::setSorted(bool sorted)
{
    m_sorted = sorted;
}

void ItemList::clear()
{
    Filling f(m_filling);
    if (m_list) {
        m_list->clear();
        m_list->setCurrentRow(-1);
    } else if (m_combo) {
        m_combo->clear();
        m_combo->setCurrentIndex(-1);
    }
}

int ItemList::sortedRow(const QString& text) const
{
    // After the last entry that does not sort after text, so equal entries keep their order of adding.
    int lo = 0, hi = count();
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        if (compareListText(this->text(mid), text) <= 0)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

int ItemList::add(const QString& text, qint64 itemData)
{
    Filling f(m_filling);
    const int row = m_sorted ? sortedRow(text) : count();
    if (m_list) {
        auto* item = new QListWidgetItem(text);
        item->setData(DataRole, itemData);
        m_list->insertItem(row, item);
    } else if (m_combo) {
        // A combo box that had no choice is put back to none after the insert.
        const bool noChoice = m_combo->currentIndex() < 0;
        m_combo->insertItem(row, text, itemData);
        if (noChoice)
            m_combo->setCurrentIndex(-1); // a combo box would choose its first entry by itself
    }
    return row;
}

int ItemList::count() const
{
    if (m_list)
        return m_list->count();
    if (m_combo)
        return m_combo->count();
    return 0;
}

QString ItemList::text(int row) const
{
    // An out-of-range row gives an empty string, just as itemData gives 0, so callers cannot tell
    // it from a real empty entry.
    if (row < 0 || row >= count())
        return {};
    if (m_list)
        return m_list->item(row)->text();
    return m_combo->itemText(row);
}

void ItemList::setText(int row, const QString& text)
{
    if (row < 0 || row >= count())
        return;
    Filling f(m_filling);
    if (m_list)
        m_list->item(row)->setText(text);
    else
        m_combo->setItemText(row, text);
}

qint64 ItemList::itemData(int row) const
{
    if (row < 0 || row >= count())
        return 0;
    if (m_list)
        return m_list->item(row)->data(DataRole).toLongLong();
    return m_combo->itemData(row, DataRole).toLongLong();
}

void ItemList::setItemData(int row, qint64 itemData)
{
    if (row < 0 || row >= count())
        return;
    Filling f(m_filling);
    if (m_list)
        m_list->item(row)->setData(DataRole, itemData);
    else
        m_combo->setItemData(row, itemData, DataRole);
}

void ItemList::remove(int row)
{
    if (row < 0 || row >= count())
        return;
    Filling f(m_filling);
    if (m_list) {
        // Only a single-selection list loses its choice when the chosen row is removed; rows after
        // it move up by one.
        const bool wasChosen = !isMultiSelection(m_list) && currentRow() == row;
        delete m_list->takeItem(row);
        if (wasChosen)
            setCurrentQuiet(-1);
    } else if (m_combo) {
        const bool wasChosen = m_combo->currentIndex() == row;
        m_combo->removeItem(row);
        if (wasChosen)
            m_combo->setCurrentIndex(-1);
    }
}

int ItemList::findData(qint64 itemData) const
{
    const int n = count();
    // The first matching row wins; later rows with the same data are never found.
    for (int row = 0; row < n; ++row)
        if (this->itemData(row) == itemData)
            return row;
    return -1;
}

int ItemList::findText(const QString& text) const
{
    const int n = count();
    for (int row = 0; row < n; ++row)
        if (this->text(row) == text)
            return row;
    return -1;
}

int ItemList::currentRow() const
{
    if (m_combo)
        return m_combo->currentIndex();
    if (!m_list)
        return -1;
    if (isMultiSelection(m_list))
        return m_list->currentRow();
    // A single-selection list's choice is its selected entry; the current row alone is only the focus.
    const QList<QListWidgetItem*> selected = m_list->selectedItems();
    return selected.isEmpty() ? -1 : m_list->row(selected.constFirst());
}

void ItemList::setCurrentQuiet(int row)
{
    Filling f(m_filling);
    if (m_list) {
        if (row < 0) {
            m_list->clearSelection();
            m_list->setCurrentRow(-1);
        } else if (isMultiSelection(m_list)) {
            // NoUpdate moves the current row without changing which rows are selected.
            m_list->setCurrentRow(row, QItemSelectionModel::NoUpdate);
        } else {
            m_list->setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
            m_list->scrollToItem(m_list->item(row));
        }
    } else if (m_combo) {
        m_combo->setCurrentIndex(row);
    }
}

void ItemList::setCurrentRow(int row)
{
    // A row out of range clears the choice quietly and emits nothing.
    if (row < 0 || row >= count()) {
        setCurrentQuiet(-1);
        return;
    }
    setCurrentQuiet(row);
    // A choice made by the program is reported exactly like a user's choice.
    emit clicked(row);
}

bool ItemList::chooseData(qint64 itemData)
{
    const int row = findData(itemData);
    if (row < 0)
        return false;
    setCurrentRow(row);
    return true;
}

QList<int> ItemList::selectedRows() const
{
    QList<int> rows;
    if (m_list) {
        for (QListWidgetItem* item : m_list->selectedItems())
            rows << m_list->row(item);
        // Rows are sorted ascending, whatever order selectedItems returns them in.
        std::sort(rows.begin(), rows.end());
    } else if (m_combo && m_combo->currentIndex() >= 0) {
        rows << m_combo->currentIndex();
    }
    return rows;
}

bool ItemList::isSelected(int row) const
{
    if (row < 0 || row >= count())
        return false;
    if (m_list)
        return m_list->item(row)->isSelected();
    return m_combo->currentIndex() == row;
}

void ItemList::setSelected(int row, bool selected)
{
    // Combo boxes have no separate selection, so the call does nothing for them.
    if (row < 0 || row >= count() || !m_list)
        return;
    Filling f(m_filling);
    m_list->item(row)->setSelected(selected);
}

void ItemList::refill(const std::function<void()>& fill)
{
    // The choice is remembered by its item data rather than its row, so it follows the item to
    // wherever fill puts it. If no row carries that data afterwards, the list stays without a
    // choice. A restored choice emits clicked through setCurrentRow.
    const int chosen = currentRow();
    const bool hadChoice = chosen >= 0;
    const qint64 data = hadChoice ? itemData(chosen) : 0;
    clear();
    if (fill)
        fill();
    if (!hadChoice)
        return;
    const int row = findData(data);
    if (row >= 0)
        setCurrentRow(row);
}

} // namespace plat
