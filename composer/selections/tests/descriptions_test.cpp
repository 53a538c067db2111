/*
 * Checks the texts that describe selections. criteriaDescription, handDescription and
 * combinedDescription write lines that hold tags such as <sel3>, <ond7>, <grp4> and <afb9>, which
 * carry numbers instead of names. ExpandDescription later replaces those tags with the catalogue's
 * names of that moment, in passes whose order decides which tags inside inserted names get
 * expanded. Further cases cover the word-place phrase, the set operations of combineQuestions, and
 * the count and panes of the random pick.
 */
#include "catalogue_fixture.h"
#include "common/program_context.h"
#include "composer/selections/building.h"
#include "composer/selections/criteria.h"
#include "composer/selections/descriptions.h"
#include "composer/store/catalogue_store.h"
#include "platform/testsupport/scripted_random.h"

#include <QSet>

namespace {

using zv::CriteriaChoice;

class DescriptionTest : public zvtest::CatalogueTest {
protected:
    void SetUp() override
    {
        CatalogueTest::SetUp();
        // Descriptions end their lines with the program's line break, so setting it here makes the
        // \r\n in every expected text match.
        common::program().LineBreak = QStringLiteral("\r\n");
    }

    // Added selections take positions 1, 2 and on, after 'Alle vragen' at position 0, which is how
    // the expansion cases reach them as <sel1> and <sel2>.
    static void addSelection(const QString& name, const QString& description = QString())
    {
        zv::AddSelection({name, description, 1, {1}});
    }
};

TEST_F(DescriptionTest, CriteriaDescriptionsAreWrittenLineByLineWithTags)
{
    struct Case {
        const char* name;
        std::function<void(CriteriaChoice&)> set;
        const char* expected;
    };
    // Each case fills a fresh CriteriaChoice through set and gives the whole text
    // criteriaDescription must return.
    const QList<Case> cases = {
        {"one subject: no line on how the criteria combine",
         [](CriteriaChoice& c) {
             // With one criterion only there is no combining line, yet the blank line after the
             // source line stays.
             c.source = 0;
             c.topics = {{"Algebra", 7}};
             c.allTopics = true;
         },
         "Bron: <sel0>\r\n\r\nOnderwerpen (Allemaal)\r\n- <ond7>\r\n\r\n"},
        {"every criterion, neither En nor Of chosen",
         [](CriteriaChoice& c) {
             // andEnabled without andChosen gives the 'één van de volgende' line. The bracketed
             // part of the group name is split off and written after the tag, while words stay
             // plain text. The word places are left unset here and still give the full three-place
             // phrase.
             c.source = 3;
             c.topics = {{"A", 1}, {"B", 2}};
             c.groups = {{"Klas 3 [_G_]", 3}};
             c.allGroups = true;
             c.pictures = {{"P", 9}};
             c.words = {"kat"};
             c.allWords = true;
             c.andEnabled = true;
         },
         "Bron: <sel3>\r\nGezocht wordt naar één van de volgende eigenschappen:\r\n\r\n"
         "Onderwerpen (Minstens één)\r\n- <ond1>\r\n- <ond2>\r\n\r\n"
         "Groepen  (Allemaal)\r\n- <grp3> [_G_]\r\n\r\n"
         "Afbeeldingen (Minstens één)\r\n- <afb9>\r\n\r\n"
         "Woorden (Allemaal)\r\n  [Voorkomend in de vraagtekst, de antwoorden of de opmerking]\r\n- kat\r\n\r\n"},
        {"En chosen, words in the answers and the remark",
         [](CriteriaChoice& c) {
             // andChosen together with andEnabled gives the 'alle volgende' line, and with inText
             // off the phrase names only the answers and the remark.
             c.source = 1;
             c.groups = {{"Klas 4 [E_M]", 4}, {"Klas 5 [EGM]", 5}};
             c.words = {"appel", "Peer"};
             c.andEnabled = true;
             c.andChosen = true;
             c.inText = false;
         },
         "Bron: <sel1>\r\nGezocht wordt naar alle volgende eigenschappen:\r\n\r\n"
         "Groepen  (Minstens één)\r\n- <grp4> [E_M]\r\n- <grp5> [EGM]\r\n\r\n"
         "Woorden (Minstens één)\r\n  [Voorkomend in de antwoorden of de opmerking]\r\n- appel\r\n- Peer\r\n\r\n"},
        {"En chosen but disabled (one criterion): no line",
         [](CriteriaChoice& c) {
             // andChosen alone, without andEnabled, writes no combining line.
             c.source = 0;
             c.pictures = {{"P", 2}};
             c.allPictures = true;
             c.andChosen = true;
         },
         "Bron: <sel0>\r\n\r\nAfbeeldingen (Allemaal)\r\n- <afb2>\r\n\r\n"},
    };
    for (const Case& c : cases) {
        CriteriaChoice choice;
        c.set(choice);
        EXPECT_EQ(zv::criteriaDescription(choice), QString::fromUtf8(c.expected)) << c.name;
    }
}

TEST(WordPlaces, EachCombinationOfPlacesHasItsPhrase)
{
    // All eight combinations: places are joined by ', ' and a last ' of ', the phrase closes with
    // ']', and with no place chosen it is empty.
    const struct {
        bool text, answers, remark;
        const char* phrase;
    } cases[] = {
        {false, false, true, "de opmerking]"},
        {false, true, false, "de antwoorden]"},
        {true, false, false, "de vraagtekst]"},
        {false, true, true, "de antwoorden of de opmerking]"},
        {true, false, true, "de vraagtekst of de opmerking]"},
        {true, true, false, "de vraagtekst of de antwoorden]"},
        {true, true, true, "de vraagtekst, de antwoorden of de opmerking]"},
        {false, false, false, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(zv::wordPlacesPhrase(c.text, c.answers, c.remark), QString::fromUtf8(c.phrase))
            << c.text << c.answers << c.remark;
}

TEST_F(DescriptionTest, OtherBuildersWriteTheirOwnLines)
{
    // The remark follows on its own line only when it is not empty; the source is written as a
    // tag, not as a name.
    EXPECT_EQ(zv::handDescription(0, QString()), "Handmatige selectie uit <sel0>.");
    EXPECT_EQ(zv::handDescription(4, "abc"), "Handmatige selectie uit <sel4>.\r\nabc");
    EXPECT_EQ(zv::combinedDescription(2, zv::CombineOperation::Union, 5), "Vragen uit <sel2> en vragen uit <sel5>.");
    EXPECT_EQ(zv::combinedDescription(2, zv::CombineOperation::Intersection, 5),
              "Vragen uit <sel2> die ook voorkomen in <sel5>.");
    EXPECT_EQ(zv::combinedDescription(2, zv::CombineOperation::Difference, 5),
              "Vragen uit <sel2> die niet voorkomen in <sel5>.");
}

TEST_F(DescriptionTest, TagsExpandToTheNamesOfNow)
{
    // The real IDs of these catalogue entries fill %1, %2 and %3 before each expansion.
    const qint32 algebra = topic("Algebra");
    const qint32 klas = group("Klas 3");
    const qint32 plaatje = picture("Plaatje");
    addSelection("Selectie 1");
    addSelection("Proefwerk");
    // The cases show the reading rules. Openers are lower case only, blanks may stand before the
    // digits, and the number text runs to the first '>'. Text that is no number counts as 0. A
    // number beyond 32 bits, or a tag without '>', stays as written, and a number naming nothing
    // gives an empty name. So 'a<selx en <ond%1>' reads 'x en <ond…' up to the first '>' as 0 and
    // becomes 'aAlle vragen'.
    const struct {
        const char* description;
        const char* expanded;
    } cases[] = {
        {"Bron: <sel2>", "Bron: Proefwerk"},
        {"Bron: <sel0> en <sel1>.", "Bron: Alle vragen en Selectie 1."},
        {"<sel3>|<sel-1>", "|"}, // no selection there
        {"- <ond%1>", "- Algebra"},
        {"- <grp%2> [_G_]", "- Klas 3 [_G_]"}, // the level tag stays behind the name
        {"- <afb%3>", "- Plaatje"},
        {"- <ond 9999>", "- "}, // blanks before the number; no such subject
        {"<ond>", ""},          // no digits: 0, which names nothing
        {"zonder tags", "zonder tags"},
        {"<SEL1> <Ond%1>", "<SEL1> <Ond%1>"},  // openers are lower case
        {"a<selx en <ond%1>", "aAlle vragen"}, // the number text runs to the first ">": 0
        {"<sel1", "<sel1"},                    // no ">": left as it is
        {"<ond%1> en <ond", "Algebra en <ond"},
        {"<ond99999999999> en <ond%1>", "<ond99999999999> en Algebra"}, // beyond 32 bits: left as written
        {"<sel4294967296>", "<sel4294967296>"},
        {"<ond-2147483648>", ""},
        // Tags back to back, also after an empty name: each pass goes on right after the name it inserted, whatever
        // its length.
        {"<sel0><sel0>", "Alle vragenAlle vragen"},
        {"<sel9><sel1>", "Selectie 1"},
        {"<ond%1><ond%1>", "AlgebraAlgebra"},
        {"<grp%2><grp%2><afb%3><afb%3>", "Klas 3Klas 3PlaatjePlaatje"},
    };
    for (const auto& c : cases) {
        const QString description = QString::fromUtf8(c.description)
                                        .replace("%1", QString::number(algebra))
                                        .replace("%2", QString::number(klas))
                                        .replace("%3", QString::number(plaatje));
        // An expanded text can still hold %1 inside a tag left as written, so that placeholder is
        // filled here too.
        const QString expected = QString::fromUtf8(c.expanded).replace("%1", QString::number(algebra));
        EXPECT_EQ(zv::ExpandDescription(description), expected) << c.description;
    }
}

TEST_F(DescriptionTest, NamesShownAreTheCurrentOnesAndGoneOnesShowEmpty)
{
    // The first save fills algebra.ID, from which topicTag builds the tag.
    zv::Category algebra{0, "Algebra", QString()};
    ASSERT_EQ(zv::SaveTopic(algebra, true), 0);
    const qint32 first = picture("Eerste");
    const qint32 second = picture("Tweede");
    const QString description =
        "- " + zv::topicTag(algebra.ID) + "\r\n- " + zv::pictureTag(first) + "\r\n- " + zv::pictureTag(second) + "\r\n";
    EXPECT_EQ(zv::ExpandDescription(description), "- Algebra\r\n- Eerste\r\n- Tweede\r\n");

    // Names are read at each expansion, so the rename shows although the description itself is
    // unchanged.
    algebra.Name = "Meetkunde";
    ASSERT_EQ(zv::SaveTopic(algebra, false), 0);
    ASSERT_EQ(zv::DeletePicture(second), 0);
    // A deleted picture gives an empty name, also after an earlier picture tag gave one.
    EXPECT_EQ(zv::ExpandDescription(description), "- Meetkunde\r\n- Eerste\r\n- \r\n");
    ASSERT_EQ(zv::DeleteTopic(algebra), 0);
    EXPECT_EQ(zv::ExpandDescription(description), "- \r\n- Eerste\r\n- \r\n");
}

TEST_F(DescriptionTest, LaterPassesExpandTagsInsideNamesEarlierPassesInserted)
{
    const qint32 algebra = topic("Algebra");
    const qint32 klas =
        group("Klas <ond" + QString::number(algebra) + ">"); // the group pass comes after the subject pass
    addSelection("X<ond" + QString::number(algebra) + "> <grp" + QString::number(klas) + ">");
    // The selection pass inserts the name; the subject and group passes expand what it holds.
    EXPECT_EQ(zv::ExpandDescription("Bron: <sel1>"), "Bron: XAlgebra Klas <ond" + QString::number(algebra) + ">");
    // A selection tag inside a subject name is not expanded: the selection pass has run already.
    const qint32 odd = topic("zie <sel0>");
    EXPECT_EQ(zv::ExpandDescription(zv::topicTag(odd)), "zie <sel0>");
}

TEST_F(DescriptionTest, ThePicturePassComesBeforeTheGroupPass)
{
    // A picture name holds a group tag and a group name holds a picture tag, so the pass order is
    // seen from both sides.
    const qint32 klas = group("Klas 3");
    const qint32 kaart = picture("Kaart " + zv::groupTag(klas));
    const qint32 leerling = group("Klas " + zv::pictureTag(kaart));
    // A group tag inside a picture name is expanded by the group pass that follows ...
    EXPECT_EQ(zv::ExpandDescription("- " + zv::pictureTag(kaart)), "- Kaart Klas 3");
    // ... and a picture tag inside a group name stays as written: the picture pass has run already.
    EXPECT_EQ(zv::ExpandDescription("- " + zv::groupTag(leerling)), "- Klas " + zv::pictureTag(kaart));
}

TEST(CombineQuestions, KnownSetsGiveTheirUnionIntersectionAndDifference)
{
    // Results come out sorted by ID with no ID twice: the union of {7, 3, 9} and {4, 3} is {3, 4,
    // 7, 9}. A difference keeps the first list's IDs that are missing from the second, so a minus
    // b is {7, 9} and b minus a is {4}.
    const QList<qint32> a{7, 3, 9}, b{4, 3};
    EXPECT_EQ(zv::combineQuestions(a, b, zv::CombineOperation::Union), (QList<qint32>{3, 4, 7, 9}));
    EXPECT_EQ(zv::combineQuestions(a, b, zv::CombineOperation::Intersection), (QList<qint32>{3}));
    EXPECT_EQ(zv::combineQuestions(a, b, zv::CombineOperation::Difference), (QList<qint32>{7, 9}));
    EXPECT_EQ(zv::combineQuestions(b, a, zv::CombineOperation::Difference), (QList<qint32>{4}));
    EXPECT_TRUE(zv::combineQuestions({1, 2}, {5}, zv::CombineOperation::Intersection).isEmpty());
    EXPECT_EQ(zv::combineQuestions({8, 6, 1}, {}, zv::CombineOperation::Union), (QList<qint32>{1, 6, 8}));
}

TEST(RandomPick, TheFirstCountIsTheEvenRoundedHalfOfOneLess)
{
    // Pairs of total and count: half of total minus 1, with .5 rounded to the even neighbour, and
    // at least 1. So 6 gives 2.5 → 2, 8 gives 3.5 → 4, 10 gives 4.5 → 4, and 2 gives 0.5 → 0,
    // raised to 1.
    const int expected[][2] = {{1, 1}, {2, 1}, {3, 1}, {4, 2}, {5, 2}, {6, 2}, {7, 3}, {8, 4}, {10, 4}, {11, 5}};
    for (const auto& c : expected)
        EXPECT_EQ(zv::defaultRandomCount(c[0]), c[1]) << c[0];
}

TEST(RandomPick, DrawsAgainWhileThePaneIsTakenAndNeverTicksOneTwice)
{
    // Of 5 panes, 3: draws 0.5 -> pane 3, 0.5 again -> taken, 0.0 -> pane 1, 0.99 -> pane 5.
    plat::test::ScriptedRandomScope random({0.5, 0.5, 0.0, 0.99});
    EXPECT_EQ(zv::randomPanes(3, 5), (QList<int>{3, 1, 5}));
    // Four draws for three panes: the repeat of a taken pane costs one more draw.
    EXPECT_EQ(random.drawCount(), 4);
}

TEST(RandomPick, AnyGeneratorGivesExactlyTheCountOfDistinctPanes)
{
    // Fifty seeds with totals cycling from 2 to 10: each pick must have the default count, no
    // repeats and only panes 1 to total.
    for (quint32 seed = 1; seed <= 50; ++seed) {
        plat::seedRandom(seed);
        const int total = 2 + int(seed % 9);
        const int count = zv::defaultRandomCount(total);
        const QList<int> panes = zv::randomPanes(count, total);
        EXPECT_EQ(panes.size(), count);
        EXPECT_EQ(QSet<int>(panes.cbegin(), panes.cend()).size(), count);
        for (int pane : panes) {
            EXPECT_GE(pane, 1);
            EXPECT_LE(pane, total);
        }
    }
}

} // namespace
