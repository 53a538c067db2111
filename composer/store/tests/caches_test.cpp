/*
 * Checks the caches filled from the open bank (subjects, groups, test designs, the current profile
 * and the list of selections with "Alle vragen" at position 0) and the helpers that fill and
 * refresh item lists from them. Each test starts on a fresh empty bank from BankTest. Categories
 * are stored through the save procedures, and the tests read the caches straight after, so they
 * rely on each save reloading its cache. Several tests break the bank on purpose, by renaming or
 * deleting stored queries or tables, to show what each reader keeps after a failed read.
 */
#include "bank_fixture.h"
#include "composer/store/catalogue_store.h"
#include "composer/store/exam_store.h"
#include "composer/store/question_store.h"
#include "platform/testsupport/fake_item_list.h"

#include <functional>

namespace {

using zv::Selection;

// Adds two helpers that store a new subject or group and give back the ID the save wrote into the
// record.
class CachesTest : public zvtest::BankTest {
protected:
    // EXPECT rather than ASSERT: gtest's ASSERT macros can only be used in functions that return
    // void.
    qint32 topic(const QString& name)
    {
        zv::Category c{0, name, ""};
        EXPECT_EQ(zv::SaveTopic(c, true), 0);
        return c.ID;
    }
    qint32 group(const QString& name)
    {
        zv::Category c{0, name, ""};
        EXPECT_EQ(zv::SaveGroup(c, true), 0);
        return c.ID;
    }
};

TEST_F(CachesTest, OpeningABankLoadsEveryCacheInOrder)
{
    // Questions, subjects and designs are inserted out of order so the test can tell sorted caches
    // from stored order.
    exec("INSERT INTO Questions (QuestionID, QuestionText) VALUES (9, 'c'), (5, 'a'), (7, 'b')");
    exec("INSERT INTO Topics (TopicName) VALUES ('b'), ('A'), ('Z')");
    exec("INSERT INTO Groups (GroupName) VALUES ('Klas 2')");
    exec("INSERT INTO TestsDef (TestName) VALUES ('T2'), ('T1')");
    exec("INSERT INTO TestProfiles (ProfileName, QStyle) VALUES ('Mijn profiel', 4)");
    // A selection from before the load, which loadBankCaches must drop, leaving only the one of
    // all questions.
    zv::AddSelection({"Oud", "", 0, {}});

    // The profile name is found without regard to case: "mijn PROFIEL" picks "Mijn profiel".
    EXPECT_EQ(zv::loadBankCaches("mijn PROFIEL"), 0);
    QStringList topics;
    for (const auto& c : zv::TopicCache)
        topics << c.Name;
    // Subjects are sorted ignoring case: 'b', 'A', 'Z' are cached as A, b, Z.
    EXPECT_EQ(topics, QStringList({"A", "b", "Z"}));
    ASSERT_EQ(zv::GroupCache.size(), 1);
    ASSERT_EQ(zv::Selections.size(), 1); // the selections of before are gone
    const Selection& all = zv::Selections[0];
    EXPECT_EQ(all.Name, "Alle vragen");
    EXPECT_EQ(all.Description, "Alle vragen uit de databank.");
    EXPECT_EQ(all.Count, 3);
    EXPECT_EQ(all.QuestionIDs, (QList<qint32>{5, 7, 9}));
    ASSERT_EQ(zv::TestDefCache.size(), 2);
    EXPECT_EQ(zv::TestDefCache[0].TestName, "T2"); // stored order, not sorted
    EXPECT_EQ(zv::CurrentProfile.ProfileName, "Mijn profiel");
    EXPECT_EQ(zv::CurrentProfile.QStyle, 4);

    // A profile name that no stored profile has falls back to the default profile.
    zv::loadBankCaches("bestaat niet");
    EXPECT_EQ(zv::CurrentProfile, zv::defaultProfile());
}

TEST_F(CachesTest, SubjectsAndGroupsAreCachedInTheOrderOfTheSortedLists)
{
    // The engine's NOCASE order puts every accented name behind Z; the lists sort them among the others.
    for (const char* table : {"Topics (TopicName)", "Groups (GroupName)"})
        exec(QString("INSERT INTO %1 VALUES ('Zee'), (:A), ('appel'), (:B), ('bril'), ('Appel')")
                 .arg(QLatin1String(table)),
             {{"A", QString::fromUtf8("Één")}, {"B", QString::fromUtf8("Ábc")}});
    // Both tables hold the same six names, so one expected order serves both caches.
    zv::LoadTopics();
    zv::LoadGroups();
    for (const QList<zv::Category>* cache : {&zv::TopicCache, &zv::GroupCache}) {
        QStringList names;
        QList<qint32> ids;
        for (const auto& c : *cache) {
            names << c.Name;
            ids << c.ID;
        }
        EXPECT_EQ(names,
                  QStringList({QString::fromUtf8("Ábc"), "appel", "Appel", "bril", QString::fromUtf8("Één"), "Zee"}));
        // ids[1] is "appel" and ids[2] "Appel": inserted in that order, "appel" has the smaller ID
        // and comes first.
        EXPECT_LT(ids[1], ids[2]); // equal names keep the order of their IDs
        // The same order as a sorted list box fills itself in.
        plat::test::FakeItemList sorted(true);
        // The names are added in cache order to a sorted fake list; reading it back unchanged
        // shows the list would not reorder them.
        for (const QString& name : names)
            sorted.add(name);
        QStringList listed;
        for (int row = 0; row < sorted.count(); ++row)
            listed << sorted.text(row);
        EXPECT_EQ(listed, names);
    }
}

TEST_F(CachesTest, EmptyBankGivesEmptyCaches)
{
    EXPECT_TRUE(zv::TopicCache.isEmpty());
    EXPECT_TRUE(zv::GroupCache.isEmpty());
    EXPECT_TRUE(zv::TestDefCache.isEmpty());
    ASSERT_EQ(zv::Selections.size(), 1);
    EXPECT_EQ(zv::Selections[0].Count, 0);
    EXPECT_EQ(zv::GetTopicName(1), "");
    EXPECT_EQ(zv::GetGroupName(0), "");

    plat::test::FakeItemList list;
    // A stale entry (text "oud", data 3) for a subject the empty bank lacks must be removed by the
    // refresh.
    list.add("oud", 3);
    zv::RefreshTopicList(list);
    EXPECT_EQ(list.count(), 0);
    zv::FillTopicList(list);
    EXPECT_EQ(list.count(), 0);
}

TEST_F(CachesTest, AllSubjectsAreCachedNotOnlyTheFirst)
{
    // Stored from 25 down to 1 with two-digit numbers, so text order equals number order and index
    // 4 holds "Onderwerp 05".
    for (int i = 25; i >= 1; --i)
        topic(QString("Onderwerp %1").arg(i, 2, 10, QChar('0')));
    ASSERT_EQ(zv::TopicCache.size(), 25);
    EXPECT_EQ(zv::TopicCache.first().Name, "Onderwerp 01");
    EXPECT_EQ(zv::TopicCache.last().Name, "Onderwerp 25");
    EXPECT_EQ(zv::GetTopicName(zv::TopicCache[4].ID), "Onderwerp 05");
}

TEST_F(CachesTest, FillHelpersChooseTheSameEntryAgain)
{
    const qint32 a = topic("Algebra");
    topic("Breuken");
    const qint32 g = group("Klas 1");
    plat::test::FakeItemList list(true);

    // On a list with nothing chosen, filling chooses no row and sends no click.
    zv::FillTopicList(list);
    ASSERT_EQ(list.count(), 2);
    EXPECT_EQ(list.currentRow(), -1);
    EXPECT_EQ(list.clicks().size(), 0);

    // Algebra is chosen at row 0; adding "Aardrijkskunde" moves it to row 1, and the refill must
    // find it again by its data and click it once.
    list.chooseData(a);
    list.clearClicks();
    topic("Aardrijkskunde");
    zv::FillTopicList(list);
    ASSERT_EQ(list.count(), 3);
    EXPECT_EQ(list.itemData(list.currentRow()), a);
    EXPECT_EQ(list.clicks().size(), 1);

    plat::test::FakeItemList groups;
    zv::FillGroupList(groups);
    ASSERT_EQ(groups.count(), 1);
    EXPECT_EQ(groups.itemData(0), g);

    // Selections and designs carry their positions.
    zv::AddSelection({"Eerste", "", 0, {}});
    zv::AddSelection({"Tweede", "", 0, {}});
    zv::AddSelection({"Derde", "", 0, {}});
    plat::test::FakeItemList selections;
    zv::FillSelectionList(selections);
    ASSERT_EQ(selections.count(), 4);
    selections.setCurrentRow(3);
    // After the selection at position 1 is dropped, position 3 is chosen again, whatever stands there now.
    zv::Selections.removeAt(1);
    zv::AddSelection({"Vierde", "", 0, {}});
    zv::FillSelectionList(selections);
    EXPECT_EQ(selections.currentRow(), 3);
    EXPECT_EQ(selections.text(3), "Vierde");

    zv::TestDef d;
    d.TestName = "Proefwerk";
    ASSERT_EQ(zv::SaveTestDef(d, true), 0);
    plat::test::FakeItemList defs;
    zv::FillTestDefList(defs);
    ASSERT_EQ(defs.count(), 1);
    EXPECT_EQ(defs.text(0), "Proefwerk");
    // A design's item data is its position in the cache, 0 for the first, not a stored ID.
    EXPECT_EQ(defs.itemData(0), 0);
}

TEST_F(CachesTest, RefreshKeepsChosenEntriesCurrent)
{
    const qint32 t1 = topic("Oud onderwerp");
    const qint32 t2 = topic("Blijft");
    const qint32 g1 = group("Oud");
    const qint32 g2 = group("Klas");

    // The sorted list puts "Blijft" at row 0 and "Oud onderwerp" at row 1.
    plat::test::FakeItemList topics(true);
    topics.add("Oud onderwerp", t1);
    topics.add("Blijft", t2);
    zv::Category c{t1, "Zzz nieuw", ""};
    ASSERT_EQ(zv::SaveTopic(c, false), 0);
    zv::RefreshTopicList(topics);
    ASSERT_EQ(topics.count(), 2);
    EXPECT_EQ(topics.text(1), "Zzz nieuw"); // renamed in place: a sorted list keeps it where it was
    EXPECT_EQ(topics.itemData(1), t1);
    // Deleting a subject removes its row on the next refresh and leaves the others.
    ASSERT_EQ(zv::DeleteTopic(zv::Category{t2, "", ""}), 0);
    zv::RefreshTopicList(topics);
    ASSERT_EQ(topics.count(), 1);
    EXPECT_EQ(topics.itemData(0), t1);

    struct Case {
        const char* text;
        int keep;
        const char* renamed;
    };
    // keep is how many trailing characters of the old text survive a rename, joined to the new
    // name with a space: "Oud [G]" keeps "[G]" and becomes "Nieuw [G]"; "ab" is shorter than 5, is
    // kept whole and gives "Nieuw ab".
    const Case cases[] = {{"Oud [EG_]", 5, "Nieuw [EG_]"}, {"Oud [G]", 3, "Nieuw [G]"}, {"ab", 5, "Nieuw ab"}};
    zv::Category renamed{g1, "Nieuw", ""};
    ASSERT_EQ(zv::SaveGroup(renamed, false), 0);
    for (const auto& k : cases) {
        plat::test::FakeItemList groups;
        groups.add(k.text, g1);
        groups.add("Klas [M]", g2);
        zv::RefreshGroupList(groups, k.keep);
        EXPECT_EQ(groups.text(0), k.renamed);
    }
    plat::test::FakeItemList groups;
    groups.add("Nieuw [EG_]", g1);
    groups.add("Klas [EG_]", g2);
    // Deleting the renamed group drops its row; the other group's row keeps its text with its
    // tail.
    ASSERT_EQ(zv::DeleteGroup(renamed), 0);
    zv::RefreshGroupList(groups, 5);
    ASSERT_EQ(groups.count(), 1);
    EXPECT_EQ(groups.text(0), "Klas [EG_]");
}

TEST_F(CachesTest, SelectionNames)
{
    // Names are trimmed and compared without regard to case; -1 when no selection has the name.
    EXPECT_EQ(zv::FindSelection("  alle VRAGEN  "), 0);
    EXPECT_EQ(zv::FindSelection("x"), -1);

    struct Case {
        QStringList names;
        const char* next;
    };
    // NewSelectionName takes the lowest number not in use: with only "Selectie 2" present it gives
    // "Selectie 1", and " selectie 1 " counts as taken once trimmed and case-folded.
    const Case cases[] = {
        {{}, "Selectie 1"},
        {{"Selectie 1", "SELECTIE 2"}, "Selectie 3"},
        {{"Selectie 2"}, "Selectie 1"},
        {{" selectie 1 "}, "Selectie 2"},
    };
    for (const auto& c : cases) {
        // Keeps only "Alle vragen" at position 0 before each case.
        zv::Selections.resize(1);
        for (const auto& name : c.names)
            zv::AddSelection({name, "", 0, {}});
        EXPECT_EQ(zv::NewSelectionName(), c.next) << c.names.join('|').toStdString();
    }
    // Names are compared with full case folding, not only A-Z.
    zv::Selections.resize(1);
    zv::AddSelection({QString::fromUtf8("Één straße"), "", 0, {}});
    // Full case folding makes "straße" equal "STRASSE", but accents still count: "een" does not
    // match "Één".
    EXPECT_EQ(zv::FindSelection(QString::fromUtf8(" één STRASSE ")), 1);
    EXPECT_EQ(zv::FindSelection(QString::fromUtf8("een strasse")), -1);
    zv::Selections.resize(1);
    zv::AddSelection({"Dubbel", "", 0, {}});
    zv::AddSelection({"dubbel", "", 0, {}});
    EXPECT_EQ(zv::FindSelection("DUBBEL"), 1); // the first of two with the same name
}

TEST_F(CachesTest, AddingToASelectionAndCopiesStayApart)
{
    Selection s{"Eigen", "<sel0>", 2, {4, 8}};
    zv::AddSelection(s);
    // Changing the caller's record after AddSelection must leave the stored selection at {4, 8}.
    s.QuestionIDs.append(99); // the list keeps its own copy
    zv::Question q;
    q.QuestionID = 12;
    // Appending to selection 1 adds the ID at the end and raises Count from 2 to 3.
    zv::AddQuestionToSelection(1, q);
    EXPECT_EQ(zv::Selections[1].QuestionIDs, (QList<qint32>{4, 8, 12}));
    EXPECT_EQ(zv::Selections[1].Count, 3);
}

TEST_F(CachesTest, PositionsInASelectionAndItsLastIndex)
{
    zv::AddSelection({"Drie", "", 3, {7, 5, 7}});
    zv::AddSelection({"Een", "", 1, {9}});
    struct Case {
        int index;
        qint32 id;
        int position;
    };
    // FindInSelection gives the position of the first occurrence, or -1 when the ID is not in that
    // selection or the index names no selection.
    const Case cases[] = {
        {1, 7, 0},               // the first of two occurrences
        {1, 5, 1},   {1, 9, -1}, // in another selection only
        {2, 9, 0},   {3, 9, -1}, // no selection at that index
        {-1, 7, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(zv::FindInSelection(c.index, c.id), c.position) << c.index << " " << c.id;
    // The last index is Count minus one: "Drie" with 3 questions gives 2, "Een" with 1 gives 0,
    // and an empty or missing selection gives -1.
    EXPECT_EQ(zv::SelectionLastIndex(1), 2);
    EXPECT_EQ(zv::SelectionLastIndex(2), 0);  // one question
    EXPECT_EQ(zv::SelectionLastIndex(0), -1); // "Alle vragen" of an empty bank
    EXPECT_EQ(zv::SelectionLastIndex(3), -1);
    EXPECT_EQ(zv::SelectionLastIndex(-2), -1);
}

TEST_F(CachesTest, ReadersOfABankWithoutItsQueriesKeepWhatTheyCan)
{
    exec("INSERT INTO Questions (QuestionID, QuestionText) VALUES (1, 'a')");
    // Without these stored queries the list of all questions and the subjects cannot be read.
    exec("DELETE FROM StoredQueries WHERE Name IN ('Get Questions', 'Get Topics Sorted')");
    // The failed read still leaves "Alle vragen" in place, with Count 0.
    EXPECT_NE(zv::InitSelections(), 0);
    ASSERT_EQ(zv::Selections.size(), 1);
    EXPECT_EQ(zv::Selections[0].Count, 0);
    zv::LoadTopics();
    EXPECT_TRUE(zv::TopicCache.isEmpty());
    EXPECT_NE(zv::loadBankCaches(QString()), 0);

    // A bank without its designs table: the failure is passed on and the cache keeps what it held; a bank
    // opened afterwards with the same fault starts from empty caches, never with those of the bank before.
    exec("INSERT INTO TestsDef (TestName) VALUES ('T')");
    ASSERT_EQ(zv::LoadTestDefs(), 0);
    ASSERT_EQ(zv::TestDefCache.size(), 1);
    // Renaming the designs table makes every later read of it fail.
    exec("ALTER TABLE TestsDef RENAME TO TestsDefOud");
    EXPECT_NE(zv::LoadTestDefs(), 0);
    EXPECT_EQ(zv::TestDefCache.size(), 1);
    EXPECT_NE(zv::loadBankCaches(QString()), 0);
    // A full reload empties the design cache before reading, unlike LoadTestDefs on its own, which
    // keeps the previous entries.
    EXPECT_TRUE(zv::TestDefCache.isEmpty());
}

TEST_F(CachesTest, AFailedReloadAfterASuccessfulSaveKeepsTheCache)
{
    // The save itself succeeds; only the reading back fails (a query of the bank that cannot be run).
    struct Case {
        const char* what;
        const char* query;
        std::function<int()> save;
        std::function<int()> cached;
    };
    const Case cases[] = {
        {"a new subject", "Get Topics Sorted",
         [] {
             zv::Category c{0, "Nieuw", ""};
             return zv::SaveTopic(c, true);
         },
         [] { return int(zv::TopicCache.size()); }},
        {"a changed subject", "Get Topics Sorted",
         [] {
             // value(0) gives the first cached subject, or a default Category when the cache is
             // empty.
             zv::Category c = zv::TopicCache.value(0);
             c.Name = "Anders";
             return zv::SaveTopic(c, false);
         },
         [] { return int(zv::TopicCache.size()); }},
        {"a deleted subject", "Get Topics Sorted", [] { return zv::DeleteTopic(zv::TopicCache.value(0)); },
         [] { return int(zv::TopicCache.size()); }},
        {"a new group", "Get Groups Sorted",
         [] {
             zv::Category c{0, "Nieuw", ""};
             return zv::SaveGroup(c, true);
         },
         [] { return int(zv::GroupCache.size()); }},
        {"a deleted group", "Get Groups Sorted", [] { return zv::DeleteGroup(zv::GroupCache.value(0)); },
         [] { return int(zv::GroupCache.size()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        exec("DELETE FROM Topics");
        exec("DELETE FROM Groups");
        exec("INSERT INTO Topics (TopicName) VALUES ('Aardrijkskunde'), ('Biologie')");
        exec("INSERT INTO Groups (GroupName) VALUES ('Klas 1'), ('Klas 2')");
        zv::LoadTopics();
        zv::LoadGroups();
        ASSERT_EQ(c.cached(), 2);
        // Renaming the stored query to 'Weg' makes the reload after the save fail while the save
        // itself still runs.
        exec("UPDATE StoredQueries SET Name = 'Weg' WHERE Name = :N", {{"N", QString::fromLatin1(c.query)}});
        EXPECT_EQ(c.save(), 0);
        EXPECT_EQ(c.cached(), 2);
        // Puts the query name back so the next case starts from a working bank.
        exec("UPDATE StoredQueries SET Name = :N WHERE Name = 'Weg'", {{"N", QString::fromLatin1(c.query)}});
    }
}

TEST_F(CachesTest, ADesignWhoseQuestionRowsCannotBeReadIsNotCachedWithoutThem)
{
    exec("INSERT INTO Questions (QuestionID, QuestionText) VALUES (5, 'a'), (6, 'b')");
    zv::TestDef design;
    design.TestName = "Met vragen";
    design.Questions = {{5, true}, {6, false}};
    ASSERT_EQ(zv::SaveTestDef(design, true), 0);
    ASSERT_EQ(zv::TestDefCache.size(), 1);
    ASSERT_EQ(zv::TestDefCache[0].Questions.size(), 2);

    // A second design without questions is stored; reading the designs' question rows back fails.
    exec("ALTER TABLE TQuestions RENAME TO TQuestionsWeg");
    zv::TestDef empty;
    empty.TestName = "Leeg";
    EXPECT_EQ(zv::SaveTestDef(empty, true), 0);
    // The failed reload keeps the cache as it was, so the first design is not left there without
    // its two questions and the new design does not show up.
    ASSERT_EQ(zv::TestDefCache.size(), 1);
    EXPECT_EQ(zv::TestDefCache[0].TestName, "Met vragen");
    EXPECT_EQ(zv::TestDefCache[0].Questions.size(), 2);
    EXPECT_NE(zv::LoadTestDefs(), 0);
    EXPECT_EQ(zv::TestDefCache[0].Questions.size(), 2);
}

} // namespace
