// The answer letters and the delimited-list operations, case by case.
#include "correction/store/answer_lists.h"

#include <gtest/gtest.h>

namespace {

using namespace mr;

// One NormalizeAnswer case; its name is printed when the case fails.
struct TextCase {
    const char* name;
    QString input;
    QString expected;
};

// Only the ASCII letters A to Z count, in either case; accented, ligature and fullwidth letters
// are dropped. "@[`{" are the characters directly next to A, Z, a and z in ASCII, so they test
// both ends of each range.
TEST(NormalizeAnswer, GivesTheSortedUppercaseLettersOnceEachAndDropsEverythingElse)
{
    const TextCase cases[] = {
        {"empty", QStringLiteral(""), QStringLiteral("")},
        {"blanks, commas and a repeat", QStringLiteral("c a,B a"), QStringLiteral("ABC")},
        {"one letter three times", QStringLiteral("zzz"), QStringLiteral("Z")},
        {"digits between letters", QStringLiteral("d1c2b3a"), QStringLiteral("ABCD")},
        {"only digits and accented letters", QStringLiteral("12éüÄß9"), QStringLiteral("")},
        {"a ligature is no letter", QStringLiteral("\uFB01"), QStringLiteral("")},
        {"fullwidth letters are no letters", QStringLiteral("\uFF21\uFF42"), QStringLiteral("")},
        {"the characters around the alphabet", QStringLiteral("@[`{"), QStringLiteral("")},
        {"already canonical", QStringLiteral("ACE"), QStringLiteral("ACE")},
        {"the whole alphabet backwards and twice",
         QStringLiteral("zyxwvutsrqponmlkjihgfedcbaZYXWVUTSRQPONMLKJIHGFEDCBA"),
         QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NormalizeAnswer(c.input), c.expected) << c.name;
}

// A trailing separator adds an empty item, so "," counts 2 and "a,b," counts 3, while the empty
// text counts 0. An empty separator means a comma, so "a,b,c" counts 3.
TEST(ListCount, CountsOneItemMoreThanSeparatorsAndNoneForTheEmptyText)
{
    const struct {
        QString text;
        QString separator;
        qint32 expected;
    } cases[] = {
        {QStringLiteral(""), QStringLiteral(","), 0},          {QStringLiteral("a"), QStringLiteral(","), 1},
        {QStringLiteral(","), QStringLiteral(","), 2},         {QStringLiteral("a,b,"), QStringLiteral(","), 3},
        {QStringLiteral("a,b|c"), QStringLiteral("|"), 2},     {QStringLiteral("a,b,c"), QStringLiteral(""), 3},
        {QStringLiteral("1#0#,0^,0"), QStringLiteral("#"), 3},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ListCount(c.text, c.separator), c.expected) << c.text.toStdString();
}

TEST(ListCount, CountsATextLongerThanSixteenBitsLikeAnyOther)
{
    // 20000 commas make 20001 items, a count beyond what a signed 16-bit number holds; index 19999
    // is the last "a" and index 20000 is the empty item after the last comma.
    const QString text = QStringLiteral("a,").repeated(20000); // 40,000 characters, the last item empty
    EXPECT_EQ(ListCount(text, QStringLiteral(",")), 20001);
    EXPECT_EQ(ListItem(text, 19999, QStringLiteral(",")), QStringLiteral("a"));
    EXPECT_EQ(ListItem(text, 20000, QStringLiteral(",")), QStringLiteral(""));
}

// Shared by ListItem and ListRemove: the text, the item index, the separator and the expected
// result.
struct ItemCase {
    const char* name;
    QString text;
    qint32 index;
    QString separator;
    QString expected;
};

// An index outside the list gives "", the same as an empty item, so a caller cannot tell the two
// apart.
TEST(ListItem, GivesTheItemOrTheEmptyTextBeyondTheLast)
{
    const ItemCase cases[] = {
        {"first", QStringLiteral("a,b"), 0, QStringLiteral(","), QStringLiteral("a")},
        {"last", QStringLiteral("a,b"), 1, QStringLiteral(","), QStringLiteral("b")},
        {"beyond the last", QStringLiteral("a,b"), 2, QStringLiteral(","), QStringLiteral("")},
        {"an empty middle item", QStringLiteral("a,,c"), 1, QStringLiteral(","), QStringLiteral("")},
        {"an empty last item", QStringLiteral("a,b,"), 2, QStringLiteral(","), QStringLiteral("")},
        {"the empty separator means a comma", QStringLiteral("a,b"), 1, QStringLiteral(""), QStringLiteral("b")},
        {"of the empty text", QStringLiteral(""), 0, QStringLiteral(","), QStringLiteral("")},
        {"a negative index", QStringLiteral("a,b"), -1, QStringLiteral(","), QStringLiteral("")},
        {"another separator leaves commas in", QStringLiteral("17#1#AB,0^,4"), 2, QStringLiteral("#"),
         QStringLiteral("AB,0^,4")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ListItem(c.text, c.index, c.separator), c.expected) << c.name;
}

TEST(ListFirstAndLast, GiveTheOuterItemsAndTheEmptyTextForTheEmptyText)
{
    EXPECT_EQ(ListLast(QStringLiteral("a,b,"), QStringLiteral(",")), QStringLiteral(""));
    EXPECT_EQ(ListLast(QStringLiteral("a,b"), QStringLiteral(",")), QStringLiteral("b"));
    // Without the separator in the text, the whole text is the last item.
    EXPECT_EQ(ListLast(QStringLiteral("ab"), QStringLiteral(",")), QStringLiteral("ab"));
    EXPECT_EQ(ListFirst(QStringLiteral("a,b"), QStringLiteral(",")), QStringLiteral("a"));
    EXPECT_EQ(ListFirst(QStringLiteral(",b"), QStringLiteral(",")), QStringLiteral(""));
    EXPECT_EQ(ListFirst(QStringLiteral(""), QStringLiteral(",")), QStringLiteral(""));
    EXPECT_EQ(ListLast(QStringLiteral(""), QStringLiteral(",")), QStringLiteral(""));
    // Any separator splits, here at the last "[".
    EXPECT_EQ(ListLast(QStringLiteral("x[12,3"), QStringLiteral("[")), QStringLiteral("12,3"));
    // The empty separator means a comma, and "a;b" has none, so the whole text comes back.
    EXPECT_EQ(ListLast(QStringLiteral("a;b"), QStringLiteral("")), QStringLiteral("a;b"));
}

// The item is removed together with one adjoining separator. An index out of range, or a list of
// one item, leaves the text unchanged. Removing one of the two empty items in "," leaves the
// single empty item "".
TEST(ListRemove, TakesTheItemWithOneSeparatorButNeverTheOnlyItem)
{
    const ItemCase cases[] = {
        {"a middle item", QStringLiteral("a,b,c"), 1, QStringLiteral(","), QStringLiteral("a,c")},
        {"the first item", QStringLiteral("a,b,c"), 0, QStringLiteral(","), QStringLiteral("b,c")},
        {"the last item", QStringLiteral("a,b,c"), 2, QStringLiteral(","), QStringLiteral("a,b")},
        {"the only item stays", QStringLiteral("a"), 0, QStringLiteral(","), QStringLiteral("a")},
        {"beyond the last", QStringLiteral("a,b"), 5, QStringLiteral(","), QStringLiteral("a,b")},
        {"a negative index", QStringLiteral("a,b"), -1, QStringLiteral(","), QStringLiteral("a,b")},
        {"an empty last item", QStringLiteral("a,"), 1, QStringLiteral(","), QStringLiteral("a")},
        {"one of two empty items", QStringLiteral(","), 0, QStringLiteral(","), QStringLiteral("")},
        {"an empty item keeps its neighbours", QStringLiteral("a,,c"), 0, QStringLiteral(","), QStringLiteral(",c")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ListRemove(c.text, c.index, c.separator), c.expected) << c.name;
}

// Shared by ListInsert and ListReplace: the text, the index, the new item, the separator and the
// expected result.
struct EditCase {
    const char* name;
    QString text;
    qint32 index;
    QString item;
    QString separator;
    QString expected;
};

// The item goes before item index; an index at or beyond the count, or a negative one, appends.
// Inserting into the empty text gives the item alone, with no separator.
TEST(ListInsert, PutsTheItemBeforeItemIndexOrAppendsIt)
{
    const EditCase cases[] = {
        {"before the first", QStringLiteral("a,b"), 0, QStringLiteral("x"), QStringLiteral(","),
         QStringLiteral("x,a,b")},
        {"before the second", QStringLiteral("a,b"), 1, QStringLiteral("x"), QStringLiteral(","),
         QStringLiteral("a,x,b")},
        {"at the count appends", QStringLiteral("a,b"), 2, QStringLiteral("x"), QStringLiteral(","),
         QStringLiteral("a,b,x")},
        {"into the empty text", QStringLiteral(""), 3, QStringLiteral("x"), QStringLiteral(","), QStringLiteral("x")},
        {"an empty item", QStringLiteral("a"), 0, QStringLiteral(""), QStringLiteral(","), QStringLiteral(",a")},
        {"a negative index appends", QStringLiteral("a"), -1, QStringLiteral("x"), QStringLiteral(","),
         QStringLiteral("a,x")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ListInsert(c.text, c.index, c.item, c.separator), c.expected) << c.name;
}

// An index beyond the last appends once, without padding with empty items: index 4 in "a,b" gives
// "a,b,x". Replacing the only item with "" gives "", which ListCount counts as no items.
TEST(ListReplace, ReplacesTheItemAndKeepsEveryOtherItemInItsPlace)
{
    const EditCase cases[] = {
        {"the only item", QStringLiteral("a"), 0, QStringLiteral("x"), QStringLiteral(","), QStringLiteral("x")},
        {"the last item", QStringLiteral("a,b,c"), 2, QStringLiteral("x"), QStringLiteral(","),
         QStringLiteral("a,b,x")},
        {"by the empty text", QStringLiteral("a,b,c"), 1, QStringLiteral(""), QStringLiteral(","),
         QStringLiteral("a,,c")},
        {"beyond the last appends", QStringLiteral("a,b"), 4, QStringLiteral("x"), QStringLiteral(","),
         QStringLiteral("a,b,x")},
        {"in the empty text", QStringLiteral(""), 0, QStringLiteral("x"), QStringLiteral(","), QStringLiteral("x")},
        {"beside an empty last item", QStringLiteral("a,"), 0, QStringLiteral("x"), QStringLiteral(","),
         QStringLiteral("x,")},
        {"beside an empty first item", QStringLiteral(",b"), 1, QStringLiteral("x"), QStringLiteral(","),
         QStringLiteral(",x")},
        {"the answers of a sheet entry", QStringLiteral("9#0#"), 2, QStringLiteral(",0^,4"), QStringLiteral("#"),
         QStringLiteral("9#0#,0^,4")},
        {"the version of a sheet entry", QStringLiteral("17#0#AB,0"), 1, QStringLiteral("2"), QStringLiteral("#"),
         QStringLiteral("17#2#AB,0")},
        {"the only item by the empty text", QStringLiteral("a"), 0, QStringLiteral(""), QStringLiteral(","),
         QStringLiteral("")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ListReplace(c.text, c.index, c.item, c.separator), c.expected) << c.name;
}

// Appending to the empty text gives the item alone, so "" plus "" stays "". Appending "" to "a"
// adds an empty item: "a,".
TEST(ListAppend, AppendsBehindASeparatorOrGivesTheItemAloneForTheEmptyText)
{
    const struct {
        QString text;
        QString item;
        QString expected;
    } cases[] = {
        {QStringLiteral(""), QStringLiteral(""), QStringLiteral("")},
        {QStringLiteral("a"), QStringLiteral(""), QStringLiteral("a,")},
        {QStringLiteral(""), QStringLiteral("x"), QStringLiteral("x")},
        {QStringLiteral("a,b"), QStringLiteral("x"), QStringLiteral("a,b,x")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ListAppend(c.text, c.item, QStringLiteral(",")), c.expected)
            << c.text.toStdString() << " + " << c.item.toStdString();
    // This builds "0#", the key text of a test without questions.
    EXPECT_EQ(ListAppend(QStringLiteral("0"), QStringLiteral(""), QStringLiteral("#")), QStringLiteral("0#"));
    EXPECT_EQ(ListAppend(QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("")), QStringLiteral("a,b"));
}

// The list is moved in and the result assigned back, 2000 times; item 1234 must then read "1234".
TEST(ListAppend, BuildsALongListInPlace)
{
    QString list;
    for (int i = 0; i < 2000; ++i)
        list = ListAppend(std::move(list), QString::number(i), QStringLiteral("^"));
    EXPECT_EQ(ListCount(list, QStringLiteral("^")), 2000);
    EXPECT_EQ(ListItem(list, 1234, QStringLiteral("^")), QStringLiteral("1234"));
}

// Only the whole "<>" separates, so a lone "<" stays inside its item: "b<c".
TEST(Lists, TakeAMultiCharacterSeparatorAsAWhole)
{
    EXPECT_EQ(ListCount(QStringLiteral("a<>b<>"), QStringLiteral("<>")), 3);
    EXPECT_EQ(ListItem(QStringLiteral("a<>b<c"), 1, QStringLiteral("<>")), QStringLiteral("b<c"));
    EXPECT_EQ(ListRemove(QStringLiteral("a<>b<>c"), 1, QStringLiteral("<>")), QStringLiteral("a<>c"));
}

} // namespace
