#pragma once
// One adapter over list boxes (QListWidget) and combo boxes (QComboBox).
//
// Every entry carries an item data value (a record ID, or a position in an in-memory list). A sorted list
// keeps its entries in one collation: case-insensitive and locale-aware ("appel", "Banaan", "ééns", "Zebra").
//
// One signal, clicked(row), is raised for every choice: the user's (mouse or keyboard) and the code's
// (setCurrentRow, the re-choice of refill), exactly once per choice and never while the list is being
// filled (clear, add, remove, setText raise nothing). Windows put their "click" handling on it.
// In a list box a user's choice is a change of the selection (a click on the entry already chosen is none;
// in a multi-selection list every toggle is one); in a combo box every pick from the list is one, also of
// the entry already chosen. The list box only getting the focus chooses nothing.
#include "platform/core/item_list_interface.h"

#include <QComboBox>
#include <QListWidget>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

namespace plat {

class ItemList : public QObject, public ItemListInterface {
    Q_OBJECT
public:
    // The adapter becomes a child of the widget and lives as long as it does. A combo box starts without a
    // choice. sorted: add() inserts at the entry's place in the collation.
    explicit ItemList(QListWidget* list, bool sorted = false);
    explicit ItemList(QComboBox* combo, bool sorted = false);

    // The adapter attached to a widget, or nullptr.
    static ItemList* of(QWidget* widget);

    QWidget* widget() const;
    QListWidget* listWidget() const { return m_list; }
    QComboBox* comboBox() const { return m_combo; }

    bool isSorted() const { return m_sorted; }
    void setSorted(bool sorted); // entries added later follow it; the present entries are not moved

    // Removes every entry; no choice afterwards.
    void clear() override;
    // Adds an entry and returns its row (its sorted place, else the end).
    int add(const QString& text, qint64 itemData = 0) override;
    int count() const override;
    QString text(int row) const override;                // "" for a row out of range
    void setText(int row, const QString& text) override; // keeps the entry's place
    qint64 itemData(int row) const override;             // 0 for a row out of range
    void setItemData(int row, qint64 itemData) override;
    void remove(int row) override; // a row out of range is ignored
    // The first row with this item data, or -1.
    int findData(qint64 itemData) const override;
    // The first row with exactly this text, or -1.
    int findText(const QString& text) const override;

    // The chosen row, -1 when none.
    int currentRow() const override;
    // Chooses a row and raises clicked(row) once (also when it was already chosen). -1 (or a row out of
    // range) removes the choice and raises nothing.
    void setCurrentRow(int row) override;
    // Chooses the first entry with this item data (as setCurrentRow); false when there is none.
    bool chooseData(qint64 itemData) override;

    // Multi-selection list boxes: the selected rows in ascending order (a single-selection list: the chosen
    // row, if any; a combo box: the chosen row, if any).
    QList<int> selectedRows() const;
    bool isSelected(int row) const;
    // Selects or deselects a row without choosing it (raises nothing).
    void setSelected(int row, bool selected);

    // Remembers the item data of the chosen entry, clears, lets fill() add the entries, and chooses the
    // entry with that item data again (raising clicked once). With no chosen entry before, or none with
    // that item data after, the list ends without a choice and nothing is raised.
    void refill(const std::function<void()>& fill) override;

signals:
    void clicked(int row);

private:
    int sortedRow(const QString& text) const;
    void setCurrentQuiet(int row);

    QPointer<QListWidget> m_list;
    QPointer<QComboBox> m_combo;
    bool m_sorted = false;
    int m_filling = 0; // > 0 while the code changes the list: the widget's signals are not choices
};

} // namespace plat
