#pragma once
// The widget-free face of a list or combo box, for code that fills lists without knowing widgets: the stores'
// list fillers take it, the widgets' adapter (plat::ItemList) implements it, and store tests pass a plain fake.
//
// Every entry carries an item data value (a record ID, or a position in an in-memory list). Choosing an entry
// (setCurrentRow, chooseData, the re-choice of refill) raises the list's one "click" in the implementation;
// filling (clear, add, remove, setText) raises nothing.
#include <QList>
#include <QString>
#include <QtGlobal>

#include <functional>

namespace plat {

// The collation of sorted lists: case-insensitive, locale-aware (the user's locale; Dutch when the
// process runs in the plain C locale). Returns <0, 0, >0.
int compareListText(const QString& a, const QString& b);

class ItemListInterface {
public:
    virtual ~ItemListInterface() = default;

    // Removes every entry; no choice afterwards.
    virtual void clear() = 0;
    // Adds an entry and returns its row (its sorted place in a sorted list, else the end).
    virtual int add(const QString& text, qint64 itemData = 0) = 0;
    virtual int count() const = 0;
    virtual QString text(int row) const = 0;                // "" for a row out of range
    virtual void setText(int row, const QString& text) = 0; // keeps the entry's place
    virtual qint64 itemData(int row) const = 0;             // 0 for a row out of range
    virtual void setItemData(int row, qint64 itemData) = 0;
    virtual void remove(int row) = 0; // a row out of range is ignored
    // The first row with this item data, or -1.
    virtual int findData(qint64 itemData) const = 0;
    // The first row with exactly this text, or -1.
    virtual int findText(const QString& text) const = 0;

    // The chosen row, -1 when none.
    virtual int currentRow() const = 0;
    // Chooses a row and raises the click once (also when it was already chosen). -1 (or a row out of range)
    // removes the choice and raises nothing.
    virtual void setCurrentRow(int row) = 0;
    // Chooses the first entry with this item data (as setCurrentRow); false when there is none.
    virtual bool chooseData(qint64 itemData) = 0;

    // Remembers the item data of the chosen entry, clears, lets fill() add the entries, and chooses the
    // entry with that item data again (raising the click once). With no chosen entry before, or none with
    // that item data after, the list ends without a choice and nothing is raised.
    virtual void refill(const std::function<void()>& fill) = 0;
};

} // namespace plat
