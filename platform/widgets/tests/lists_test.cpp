/*
 * Tests plat::ItemList, an adapter over a QListWidget or QComboBox that can keep its entries in
 * one case-insensitive, accent-aware order, holds a value wider than int per entry, and emits
 * clicked with a row. The helpers read rows back as texts and turn recorded clicked emissions into
 * row numbers; ListBox bundles a shown list widget, its adapter and a spy on the adapter. The
 * tests pin down when clicked fires: once per choice by user or code, not for focus, removal or
 * filling, and once after a refill chooses the earlier entry again.
 */
#include "platform/widgets/lists.h"

#include <QComboBox>
#include <QListWidget>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Reads each row's text in row order, so the result shows the adapter's ordering the same way for
// list and combo boxes.
QStringList texts(const plat::ItemList& l)
{
    QStringList t;
    for (int i = 0; i < l.count(); ++i)
        t << l.text(i);
    return t;
}

// Each spy entry is one clicked emission whose first argument is the row, so the result lists
// clicked rows in emission order, repeats included.
QList<int> rows(const QSignalSpy& spy)
{
    QList<int> r;
    for (const QList<QVariant>& args : spy)
        r << args.at(0).toInt();
    return r;
}

void clickRow(QListWidget& list, int row, Qt::KeyboardModifiers mods = {})
{
    // Clicks the centre of the row's visual rectangle on the viewport, where the list takes mouse
    // input; the row needs real geometry, which is why ListBox sizes and shows its list.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, mods, list.visualItemRect(list.item(row)).center());
}

// A list box on screen, with its adapter.
struct ListBox {
    // Members are built in declaration order: list first, then the adapter wrapping it, then the
    // spy on the adapter, so list must stay declared ahead of items and spy.
    explicit ListBox(bool sorted = false)
        : items(new plat::ItemList(&list, sorted)),
          spy(items, &plat::ItemList::clicked)
    {
        list.resize(200, 300);
        // Shown so mouse clicks and key presses reach laid-out items.
        list.show();
    }
    QListWidget list;
    plat::ItemList* items;
    QSignalSpy spy;
};

} // namespace

TEST(ListCollation, CaseInsensitiveAndLocaleAware)
{
    // Case is ignored: lower-case appel still sorts before capital Banaan.
    EXPECT_LT(plat::compareListText("appel", "Banaan"), 0);
    // An accented first letter sorts with its base letter, between B and Z, not after Z.
    EXPECT_LT(plat::compareListText("Banaan", "ééns"), 0);
    EXPECT_LT(plat::compareListText("ééns", "Zebra"), 0);
    EXPECT_LT(plat::compareListText("eens", "Zebra"), 0);
    // Texts differing only in case compare equal, which lets sorted inserts keep adding order for
    // them.
    EXPECT_EQ(plat::compareListText("Appel", "appel"), 0);
}

TEST(ItemList, SortedInsertFollowsOneCollation)
{
    struct Case {
        QStringList added;
        QStringList expected;
    };
    // In the third case digits compare one character at a time, so Groep 10 lands before groep 2;
    // in the fourth, ezel and ézel sit together, the accented form after the plain one, all before
    // Fiets.
    const Case cases[] = {
        {{"Zebra", "ééns", "Banaan", "appel"}, {"appel", "Banaan", "ééns", "Zebra"}},
        {{"b", "A", "a", "B"}, {"A", "a", "b", "B"}}, // equal texts keep the order of adding
        {{"Groep 10", "groep 2", "Groep 1"}, {"Groep 1", "Groep 10", "groep 2"}},
        {{"ézel", "Eend", "ezel", "Fiets", "dak"}, {"dak", "Eend", "ezel", "ézel", "Fiets"}},
    };
    for (const Case& c : cases) {
        QListWidget list;
        QComboBox combo;
        // A list box and a combo box fed the same texts must end in the same order, showing both
        // use one collation.
        plat::ItemList l(&list, true), k(&combo, true);
        for (const QString& t : c.added) {
            // add returns the row where the entry landed, which in a sorted list need not be the
            // last row.
            const int row = l.add(t, 1);
            EXPECT_EQ(l.text(row), t);
            k.add(t, 1);
        }
        EXPECT_EQ(texts(l), c.expected);
        EXPECT_EQ(texts(k), c.expected);
    }
    QListWidget plain;
    // Without the sorted flag entries stay in adding order.
    plat::ItemList unsorted(&plain);
    for (const char* t : {"Zebra", "appel", "Banaan"})
        unsorted.add(t);
    EXPECT_EQ(texts(unsorted), QStringList({"Zebra", "appel", "Banaan"}));
}

TEST(ItemList, ItemDataTextAndRemove)
{
    QListWidget list;
    plat::ItemList l(&list, true);
    QSignalSpy spy(&l, &plat::ItemList::clicked);
    l.add("Wiskunde", 12);
    l.add("Aardrijkskunde", 7);
    // A value beyond the int range checks that item data keeps its full width.
    l.add("Biologie", 3000000000LL);
    EXPECT_EQ(l.count(), 3);
    // Sorted, the rows are Aardrijkskunde (7), Biologie (3000000000), Wiskunde (12), so
    // findData(12) gives row 2.
    EXPECT_EQ(l.itemData(0), 7);
    EXPECT_EQ(l.itemData(1), 3000000000LL);
    EXPECT_EQ(l.findData(12), 2);
    EXPECT_EQ(l.findData(99), -1);
    EXPECT_EQ(l.findText("Biologie"), 1);
    // Out-of-range rows read as empty text and zero data.
    EXPECT_EQ(l.text(5), "");
    EXPECT_EQ(l.itemData(-1), 0);
    l.setText(0, "Aardrijkskunde en geschiedenis");
    EXPECT_EQ(l.text(0), "Aardrijkskunde en geschiedenis");
    l.setCurrentRow(1);
    l.remove(1); // the chosen entry goes: no choice left
    EXPECT_EQ(l.currentRow(), -1);
    EXPECT_EQ(l.count(), 2);
    // Removing a row that does not exist changes nothing.
    l.remove(7);
    EXPECT_EQ(l.count(), 2);
    // Only setCurrentRow raised a click; removing the chosen row cleared the choice without one.
    EXPECT_EQ(rows(spy), QList<int>({1}));
    l.clear();
    EXPECT_EQ(l.count(), 0);
    // of finds the adapter attached to a widget.
    EXPECT_EQ(plat::ItemList::of(&list), &l);
}

TEST(ItemList, ChoiceByCodeRaisesOneClickEvenWhenAlreadyChosen)
{
    ListBox b;
    for (int i = 0; i < 4; ++i)
        b.items->add(QString("Vraag %1").arg(i), 100 + i);
    EXPECT_EQ(b.items->currentRow(), -1);
    b.items->setCurrentRow(2);
    // Choosing the row that is already chosen still raises a click, hence 2 appears twice.
    b.items->setCurrentRow(2);
    EXPECT_TRUE(b.items->chooseData(100));
    // No entry holds 5: false, no click, and row 0 stays chosen.
    EXPECT_FALSE(b.items->chooseData(5));
    EXPECT_EQ(rows(b.spy), QList<int>({2, 2, 0}));
    EXPECT_EQ(b.items->currentRow(), 0);
    // Clearing the choice by code raises no click, so the count stays at three.
    b.items->setCurrentRow(-1);
    EXPECT_EQ(b.items->currentRow(), -1);
    EXPECT_EQ(b.spy.size(), 3);
}

TEST(ItemList, UserChoicesRaiseOneClickEach)
{
    ListBox b;
    for (int i = 0; i < 4; ++i)
        b.items->add(QString("Vraag %1").arg(i), i);
    b.list.setFocus();
    clickRow(b.list, 1);
    EXPECT_EQ(rows(b.spy), QList<int>({1}));
    EXPECT_EQ(b.items->currentRow(), 1);
    // Moving with the arrow key is a choice too and raises its own click.
    QTest::keyClick(&b.list, Qt::Key_Down);
    EXPECT_EQ(rows(b.spy), QList<int>({1, 2}));
    EXPECT_EQ(b.items->currentRow(), 2);
    EXPECT_EQ(b.items->itemData(b.items->currentRow()), 2);
}

TEST(ItemList, FocusAloneIsNoChoice)
{
    ListBox b;
    b.items->add("Een", 1);
    b.items->add("Twee", 2);
    QWidget other;
    other.show();
    // Tab focus plus an explicit focus-in event must leave no current row and raise nothing.
    b.list.setFocus(Qt::TabFocusReason);
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QCoreApplication::sendEvent(&b.list, &in);
    EXPECT_EQ(b.items->currentRow(), -1);
    EXPECT_EQ(b.spy.size(), 0);
}

TEST(ItemList, RefillChoosesThePreviousEntryAgainWithOneClick)
{
    ListBox b(true);
    b.items->add("Biologie", 3);
    b.items->add("Wiskunde", 8);
    clickRow(b.list, 1); // the user chooses Wiskunde (8)
    ASSERT_EQ(rows(b.spy), QList<int>({1}));

    // refill raises nothing while the callback adds entries, then chooses the earlier entry again
    // if it is still there and raises one click with its new row.
    b.items->refill([&] {
        b.items->add("Wiskunde", 8);
        b.items->add("Aardrijkskunde", 5);
        b.items->add("Biologie", 3);
        EXPECT_EQ(b.spy.size(), 1); // nothing raised while filling
    });
    EXPECT_EQ(texts(*b.items), QStringList({"Aardrijkskunde", "Biologie", "Wiskunde"}));
    // Wiskunde moved from row 1 to row 2 in the sorted refill, and the click reports 2.
    EXPECT_EQ(b.items->currentRow(), 2);
    EXPECT_EQ(rows(b.spy), QList<int>({1, 2}));

    // The chosen entry is gone after the refill: no choice, no click.
    b.items->refill([&] { b.items->add("Biologie", 3); });
    EXPECT_EQ(b.items->currentRow(), -1);
    EXPECT_EQ(b.spy.size(), 2);

    // Nothing chosen before: nothing chosen after.
    b.items->refill([&] { b.items->add("Wiskunde", 8); });
    EXPECT_EQ(b.items->currentRow(), -1);
    EXPECT_EQ(b.spy.size(), 2);
}

TEST(ItemList, ComboBoxStartsWithoutAChoiceAndRaisesOneClickPerChoice)
{
    QComboBox combo;
    combo.show();
    plat::ItemList k(&combo, true);
    QSignalSpy spy(&k, &plat::ItemList::clicked);
    k.add("Havo", 2);
    k.add("Atheneum", 1);
    k.add("Vmbo", 3);
    // Adding entries leaves the combo box with no current row and no click.
    EXPECT_EQ(k.currentRow(), -1);
    EXPECT_EQ(spy.size(), 0);

    combo.setFocus();
    QTest::keyClick(&combo, Qt::Key_Down); // the user picks the first entry
    EXPECT_EQ(k.currentRow(), 0);
    EXPECT_EQ(rows(spy), QList<int>({0}));

    k.refill([&] {
        k.add("Vmbo", 3);
        k.add("Gymnasium", 4);
        k.add("Atheneum", 1);
    });
    // Atheneum was row 0 before; sorted among Atheneum, Gymnasium, Vmbo it is row 0 again, so the
    // refill click reports 0.
    EXPECT_EQ(k.currentRow(), 0);
    EXPECT_EQ(k.itemData(0), 1);
    EXPECT_EQ(rows(spy), QList<int>({0, 0}));

    k.setCurrentRow(2);
    EXPECT_EQ(combo.currentText(), "Vmbo");
    // The combo box loses its choice when the chosen row goes, without a click; the 2 in the spy
    // comes from setCurrentRow.
    k.remove(2);
    EXPECT_EQ(k.currentRow(), -1);
    EXPECT_EQ(k.selectedRows(), QList<int>());
    EXPECT_EQ(rows(spy), QList<int>({0, 0, 2}));
}

TEST(ItemList, MultiSelectionLists)
{
    ListBox b;
    b.list.setSelectionMode(QAbstractItemView::MultiSelection);
    for (int i = 0; i < 5; ++i)
        b.items->add(QString("Groep %1").arg(i), 10 + i);
    clickRow(b.list, 3);
    clickRow(b.list, 1);
    // selectedRows comes back ascending, while the spy keeps click order 3 then 1.
    EXPECT_EQ(b.items->selectedRows(), QList<int>({1, 3}));
    EXPECT_EQ(rows(b.spy), QList<int>({3, 1}));
    clickRow(b.list, 3); // deselects: still one click
    EXPECT_EQ(b.items->selectedRows(), QList<int>({1}));
    EXPECT_EQ(b.spy.size(), 3);
    // Selecting by code raises no click.
    b.items->setSelected(4, true);
    EXPECT_TRUE(b.items->isSelected(4));
    EXPECT_EQ(b.spy.size(), 3);
    EXPECT_EQ(b.items->selectedRows(), QList<int>({1, 4}));
}
