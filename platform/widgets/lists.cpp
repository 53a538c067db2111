#include "platform/widgets/lists.h"


namespace plat {

namespace {

constexpr int DataRole = Qt::UserRole;

// Raises the "filling" count for the lifetime of the object: widget signals then are not choices.
struct Filling {
    explicit Filling(int& n) : n_(n) { ++n_; }
    ~Filling() { --n_; }
    int& n_;
};

bool isMultiSelection(const QListWidget* list)
{
    const auto mode = list->selectionMode();
    return mode == QAbstractItemView::MultiSelection || mode == QAbstractItemView::ExtendedSelection;
}

} // namespace

ItemList::ItemList(QListWidget* list, bool sorted) : QObject(list), list_(list), sorted_(sorted)
{
    list->setSortingEnabled(false); // the adapter keeps the order itself
    // A choice is a change of the selection: the current row alone also moves when the list gets the focus.
    connect(list, &QListWidget::itemSelectionChanged, this, [this] {
        if (filling_ > 0)
            return;
        const int row = currentRow();
        if (row >= 0 && (isMultiSelection(list_) || isSelected(row)))
            emit clicked(row);
    });
}

ItemList::ItemList(QComboBox* combo, bool sorted) : QObject(combo), combo_(combo), sorted_(sorted)
{
    {
        Filling f(filling_);
        combo->setCurrentIndex(-1);
    }
    // activated is raised for the user's choices only (also when the same entry is chosen again).
    connect(combo, &QComboBox::activated, this, [this](int row) {
        if (filling_ == 0 && row >= 0)
            emit clicked(row);
    });
}

ItemList* ItemList::of(QWidget* widget)
{
    return widget ? widget->findChild<ItemList*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

QWidget* ItemList::widget() const
{
    if (list_)
        return list_;
    return combo_;
}

void ItemList::setSorted(bool sorted)
{
    sorted_ = sorted;
}

void ItemList::clear()
{
    Filling f(filling_);
    if (list_) {
        list_->clear();
        list_->setCurrentRow(-1);
    } else if (combo_) {
        combo_->clear();
        combo_->setCurrentIndex(-1);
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
    Filling f(filling_);
    const int row = sorted_ ? sortedRow(text) : count();
    if (list_) {
        auto* item = new QListWidgetItem(text);
        item->setData(DataRole, itemData);
        list_->insertItem(row, item);
    } else if (combo_) {
        const bool noChoice = combo_->currentIndex() < 0;
        combo_->insertItem(row, text, itemData);
        if (noChoice)
            combo_->setCurrentIndex(-1); // a combo box would choose its first entry by itself
    }
    return row;
}

int ItemList::count() const
{
    if (list_)
        return list_->count();
    if (combo_)
        return combo_->count();
    return 0;
}

QString ItemList::text(int row) const
{
    if (row < 0 || row >= count())
        return {};
    if (list_)
        return list_->item(row)->text();
    return combo_->itemText(row);
}

void ItemList::setText(int row, const QString& text)
{
    if (row < 0 || row >= count())
        return;
    Filling f(filling_);
    if (list_)
        list_->item(row)->setText(text);
    else
        combo_->setItemText(row, text);
}

qint64 ItemList::itemData(int row) const
{
    if (row < 0 || row >= count())
        return 0;
    if (list_)
        return list_->item(row)->data(DataRole).toLongLong();
    return combo_->itemData(row, DataRole).toLongLong();
}

void ItemList::setItemData(int row, qint64 itemData)
{
    if (row < 0 || row >= count())
        return;
    Filling f(filling_);
    if (list_)
        list_->item(row)->setData(DataRole, itemData);
    else
        combo_->setItemData(row, itemData, DataRole);
}

void ItemList::remove(int row)
{
    if (row < 0 || row >= count())
        return;
    Filling f(filling_);
    if (list_) {
        const bool wasChosen = !isMultiSelection(list_) && currentRow() == row;
        delete list_->takeItem(row);
        if (wasChosen)
            setCurrentQuiet(-1);
    } else if (combo_) {
        const bool wasChosen = combo_->currentIndex() == row;
        combo_->removeItem(row);
        if (wasChosen)
            combo_->setCurrentIndex(-1);
    }
}

int ItemList::findData(qint64 itemData) const
{
    const int n = count();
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
    if (combo_)
        return combo_->currentIndex();
    if (!list_)
        return -1;
    if (isMultiSelection(list_))
        return list_->currentRow();
    // A single-selection list's choice is its selected entry; the current row alone is only the focus.
    const QList<QListWidgetItem*> selected = list_->selectedItems();
    return selected.isEmpty() ? -1 : list_->row(selected.constFirst());
}

void ItemList::setCurrentQuiet(int row)
{
    Filling f(filling_);
    if (list_) {
        if (row < 0) {
            list_->clearSelection();
            list_->setCurrentRow(-1);
        } else if (isMultiSelection(list_)) {
            list_->setCurrentRow(row, QItemSelectionModel::NoUpdate);
        } else {
            list_->setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
            list_->scrollToItem(list_->item(row));
        }
    } else if (combo_) {
        combo_->setCurrentIndex(row);
    }
}

void ItemList::setCurrentRow(int row)
{
    if (row < 0 || row >= count()) {
        setCurrentQuiet(-1);
        return;
    }
    setCurrentQuiet(row);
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
    if (list_) {
        for (QListWidgetItem* item : list_->selectedItems())
            rows << list_->row(item);
        std::sort(rows.begin(), rows.end());
    } else if (combo_ && combo_->currentIndex() >= 0) {
        rows << combo_->currentIndex();
    }
    return rows;
}

bool ItemList::isSelected(int row) const
{
    if (row < 0 || row >= count())
        return false;
    if (list_)
        return list_->item(row)->isSelected();
    return combo_->currentIndex() == row;
}

void ItemList::setSelected(int row, bool selected)
{
    if (row < 0 || row >= count() || !list_)
        return;
    Filling f(filling_);
    list_->item(row)->setSelected(selected);
}

void ItemList::refill(const std::function<void()>& fill)
{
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
