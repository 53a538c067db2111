/*
 * Runs the selection search against a bank filled with four questions and one more that is deleted
 * at once, and checks which question IDs each set of criteria keeps. ReadSelectionCriteria starts
 * a search. QuestionMatches and questionsMatching then answer for one ID or for a list, and
 * EndSelectionSearch must come before another search can start. The search helper asks both ways
 * for every case and fails when they disagree, so the bulk path and the one-at-a-time path must
 * give the same results. Further tests cover a second start while a search runs, bank writes and
 * failing reads during a search, and closing the bank under it.
 */
#include "catalogue_fixture.h"
#include "composer/selections/criteria.h"
#include "composer/selections/matcher.h"
#include "composer/store/catalogue_store.h"
#include "composer/store/question_store.h"
#include "platform/core/errors.h"

#include <QSet>

namespace {

using zv::CriteriaChoice;
using zv::CriteriaEntry;

// A small bank whose questions differ in one property each, so that every criterion has questions on both sides.
class MatcherTest : public zvtest::CatalogueTest {
protected:
    void SetUp() override
    {
        CatalogueTest::SetUp();
        A = topic("Algebra");
        B = topic("Breuken");
        C = topic("Cirkels");
        G = group("Klas 3");
        H = group("Klas 4");
        P1 = picture("Plaatje 1");
        P2 = picture("Plaatje 2");
        q1 = question(false, "De kat zit op de mat", "", {"hond", "vis"}, {A}, {{G, 2}}, {});
        // q2 is the only open question, and it holds the accented word in its text and in capitals
        // in its remark.
        q2 = question(true, "Waar staat de École?", "ÉCOLE in hoofdletters", {"model"}, {B}, {{G, 1}}, {P1});
        // The first link of G decides: level 0, which every level tag lets through.
        q3 = question(false, "café", "alleen hier: zebra", {"eerste", "tweede giraf"}, {A, B}, {{H, 3}, {G, 0}, {G, 1}},
                      {});
        // q4 is the only question of subject C and the only one with both pictures, so it alone
        // meets "all of P1 and P2".
        q4 = question(false, "Niets bijzonders", "", {"een", "twee"}, {C}, {{H, 2}}, {P1, P2});
        gone = question(false, "De kat is weg", "", {"x"}, {A}, {{G, 2}}, {});
        // The source is read from selection 0 while the deleted question is still in it, so every
        // search also meets an ID whose question no longer exists and must leave it out.
        source = zv::Selections[0].QuestionIDs;
        ASSERT_EQ(zv::DeleteQuestion(gone), 0); // after the source was taken
    }

    // Builds and saves a question and returns the ID the save left in it. The first item is
    // appended with true, every later one with false.
    static qint32 question(bool open, const QString& text, const QString& remark, const QStringList& items,
                           QList<qint32> topics, QList<zv::QuestionGroup> groups, QList<qint32> pictures)
    {
        zv::Question q;
        q.Open = open;
        q.QuestionText = text;
        q.Remark = remark;
        for (const QString& item : items)
            q.Items.append({item, q.Items.isEmpty()});
        q.Topics = std::move(topics);
        q.Groups = std::move(groups);
        q.HasPictures = !pictures.isEmpty();
        q.Pictures = std::move(pictures);
        // A failed save is recorded as a test failure, but the helper still returns, because
        // gtest's ASSERT macros only work in void functions.
        EXPECT_EQ(zv::SaveQuestion(q, true), 0);
        return q.QuestionID;
    }

    // The questions of the source that match, asked one at a time and as one list; both must agree.
    QList<qint32> search(const CriteriaChoice& choice)
    {
        EXPECT_EQ(zv::ReadSelectionCriteria(zv::criteriaOf(choice)), 0);
        QList<qint32> one;
        for (qint32 id : source) {
            // Starts at -1 so that the check below passes only when QuestionMatches really wrote
            // 0.
            int error = -1;
            if (zv::QuestionMatches(id, &error))
                one.append(id);
            EXPECT_EQ(error, 0);
        }
        int error = -1;
        const QList<qint32> many = zv::questionsMatching(source, &error);
        EXPECT_EQ(error, 0);
        EXPECT_EQ(many, one) << "the bulk reading differs from the reading one question at a time";
        // Ends the search before returning so the next case can start its own; a start while
        // another search runs is refused.
        zv::EndSelectionSearch();
        return one;
    }

    // Every entry gets the same name; only the IDs differ, and they are what the criteria use.
    static QList<CriteriaEntry> entries(std::initializer_list<qint32> ids)
    {
        QList<CriteriaEntry> out;
        for (qint32 id : ids)
            out.append({QStringLiteral("naam"), id});
        return out;
    }

    qint32 A = 0, B = 0, C = 0, G = 0, H = 0, P1 = 0, P2 = 0;
    qint32 q1 = 0, q2 = 0, q3 = 0, q4 = 0, gone = 0;
    QList<qint32> source;
};

TEST_F(MatcherTest, EveryCriterionAndCombinationKeepsTheQuestionsItShould)
{
    struct Case {
        const char* name;
        std::function<void(CriteriaChoice&)> set;
        QList<qint32> expected;
    };
    // Gives a setter that only replaces the words, leaving every other choice at its default.
    auto words = [](QStringList w) { return [w](CriteriaChoice& c) { c.words = w; }; };
    const QList<Case> cases = {
        {"no criterion: every question that is still there", [](CriteriaChoice&) {}, {q1, q2, q3, q4}},
        {"open questions only", [](CriteriaChoice& c) { c.wantClosed = false; }, {q2}},
        {"closed questions only, whatever the criteria",
         [&](CriteriaChoice& c) {
             c.wantOpen = false;
             // Picture P1 alone would keep q2 and q4; with open questions unwanted, only q4
             // remains.
             c.pictures = {{"p", P1}};
         },
         {q4}},
        {"at least one of two subjects",
         [&](CriteriaChoice& c) {
             c.topics = entries({A, B});
         },
         {q1, q2, q3}},
        {"all of two subjects",
         [&](CriteriaChoice& c) {
             c.topics = entries({A, B});
             c.allTopics = true;
         },
         {q3}},
        {"group with only the medium level wanted; level 0 passes any tag",
         [&](CriteriaChoice& c) {
             // The tag places E, G and M stand for easy, medium and hard. q1 is at level 2 in G
             // and passes, q2 at level 1 fails, and q3's first G link is level 0 and passes.
             c.groups = {{"Klas 3 [_G_]", G}};
         },
         {q1, q3}},
        {"group with easy and hard wanted",
         [&](CriteriaChoice& c) {
             // Easy and hard: q2 at level 1 passes, q1 at level 2 fails, and q3 passes on its
             // level 0.
             c.groups = {{"Klas 3 [E_M]", G}};
         },
         {q2, q3}},
        {"group with no level wanted",
         [&](CriteriaChoice& c) {
             c.groups = {{"Klas 3 [___]", G}};
         },
         {q3}},
        {"hard questions of the other group",
         [&](CriteriaChoice& c) {
             // q3 links H at level 3 and passes; q4 links H at level 2 and fails.
             c.groups = {{"Klas 4 [__M]", H}};
         },
         {q3}},
        {"one picture", [&](CriteriaChoice& c) { c.pictures = entries({P1}); }, {q2, q4}},
        {"all of two pictures",
         [&](CriteriaChoice& c) {
             c.pictures = entries({P1, P2});
             c.allPictures = true;
         },
         {q4}},
        {"a word in capitals", words({"KAT"}), {q1}},
        {"a word without its accent", words({"cafe"}), {}},
        {"an accented word in capitals", words({"ÉCOLE"}), {q2}},
        {"a word only in the remark", words({"zebra"}), {q3}},
        {"a word only in the remark, remark not searched",
         [&](CriteriaChoice& c) {
             c.words = {"zebra"};
             c.inRemark = false;
         },
         {}},
        {"a word only in the second answer", words({"giraf"}), {q3}},
        {"a word only in the second answer, answers not searched",
         [&](CriteriaChoice& c) {
             c.words = {"giraf"};
             c.inAnswers = false;
         },
         {}},
        {"all words, in text and answers",
         [&](CriteriaChoice& c) {
             // "kat" stands in q1's text and "hond" in its first answer, so both are found only
             // while answers are searched too.
             c.words = {"hond", "kat"};
             c.allWords = true;
         },
         {q1}},
        {"all words, one only in the answers which are not searched",
         [&](CriteriaChoice& c) {
             c.words = {"hond", "kat"};
             c.allWords = true;
             c.inAnswers = false;
         },
         {}},
        {"at least one word", words({"hond", "mat", "twee"}), {q1, q3, q4}},
        {"subject and word with En: both must hold",
         [&](CriteriaChoice& c) {
             // q4 has subject C but no "kat", and q1 the reverse, so En keeps neither while Of
             // keeps both.
             c.topics = entries({C});
             c.words = {"kat"};
             c.andChosen = true;
         },
         {}},
        {"subject and word with Of: one is enough",
         [&](CriteriaChoice& c) {
             c.topics = entries({C});
             c.words = {"kat"};
             c.andChosen = false;
         },
         {q1, q4}},
        {"subject, group and picture with En",
         [&](CriteriaChoice& c) {
             // Of the subject A or B questions only q2 also has picture P1; q1 and q3 have no
             // pictures at all.
             c.topics = entries({A, B});
             c.groups = {{"Klas 3 [EGM]", G}};
             c.pictures = entries({P1});
             c.andChosen = true;
         },
         {q2}},
        {"subject or group with Of: q4 holds the group only",
         [&](CriteriaChoice& c) {
             // q3 links H at level 3, which the medium-only tag rejects, yet it is kept for
             // subject A.
             c.topics = entries({A});
             c.groups = {{"Klas 4 [_G_]", H}};
         },
         {q1, q3, q4}},
    };
    // Each case starts from a default CriteriaChoice, so only the fields its setter touches
    // differ.
    for (const Case& c : cases) {
        CriteriaChoice choice;
        c.set(choice);
        EXPECT_EQ(search(choice), c.expected) << c.name;
    }
}

TEST_F(MatcherTest, AllWithOneItemOrNoItemsIsTheSameAsAtLeastOne)
{
    CriteriaChoice choice;
    choice.topics = entries({B});
    const QList<qint32> one = search(choice);
    // With a single subject, "all" and "at least one" ask the same of every question.
    choice.allTopics = true;
    EXPECT_EQ(search(choice), one);
    // "Alle" without entries is no criterion at all.
    CriteriaChoice none;
    // criteriaOf drops the "all" flag when there are no entries, so the search keeps every
    // remaining question.
    none.allTopics = none.allWords = true;
    EXPECT_FALSE(zv::criteriaOf(none).AllTopics);
    EXPECT_EQ(search(none), (QList<qint32>{q1, q2, q3, q4}));
}

TEST_F(MatcherTest, OnlyOneSearchRunsAtATime)
{
    CriteriaChoice choice;
    choice.words = {"kat"};
    ASSERT_EQ(zv::ReadSelectionCriteria(zv::criteriaOf(choice)), 0);
    EXPECT_TRUE(zv::searchRunning());

    CriteriaChoice other;
    other.topics = entries({C});
    // The refused start returns SearchAlreadyRunning and leaves the running search as it was.
    EXPECT_EQ(zv::ReadSelectionCriteria(zv::criteriaOf(other)), zv::SearchAlreadyRunning);
    // The running search keeps its own criteria and connection.
    EXPECT_TRUE(zv::QuestionMatches(q1));
    // q4 would pass the refused subject-C criterion, so its failure shows that "kat" still
    // applies.
    EXPECT_FALSE(zv::QuestionMatches(q4));

    zv::EndSelectionSearch();
    EXPECT_FALSE(zv::searchRunning());
    int error = 0;
    // After the end, a match call answers false and reports ConnectionNotOpen through the error
    // argument.
    EXPECT_FALSE(zv::QuestionMatches(q1, &error));
    EXPECT_EQ(error, plat::err::ConnectionNotOpen);
    // Once the first search has ended, a new one starts normally and is ended again, so that no
    // search is left running.
    EXPECT_EQ(zv::ReadSelectionCriteria(zv::criteriaOf(other)), 0);
    zv::EndSelectionSearch();
}

TEST_F(MatcherTest, TheBankStaysWritableWhileASearchReadsIt)
{
    // An empty CriteriaChoice keeps every existing question, so only additions and deletions
    // change the answer.
    ASSERT_EQ(zv::ReadSelectionCriteria(zv::criteriaOf(CriteriaChoice{})), 0);
    EXPECT_TRUE(zv::QuestionMatches(q1));
    const qint32 added = question(false, "nieuw", "", {"a"}, {A}, {{G, 1}}, {});
    EXPECT_TRUE(zv::QuestionMatches(added)); // the search reads the bank as it is now
    ASSERT_EQ(zv::DeleteQuestion(q1), 0);
    // The deleted q1 no longer matches, even though the search started before the deletion.
    EXPECT_FALSE(zv::QuestionMatches(q1));
    // The bulk call drops the deleted ID and keeps the order of the list it was given.
    EXPECT_EQ(zv::questionsMatching({q1, added, q2}), (QList<qint32>{added, q2}));
    zv::EndSelectionSearch();
}

TEST_F(MatcherTest, ABankWithoutOneOfTheQueriesIsNotSearched)
{
    // Without this stored query the start fails with InvalidSqlStatement and no search is left
    // running.
    exec("DELETE FROM StoredQueries WHERE Name = 'Get Pictures by QID'");
    EXPECT_EQ(zv::ReadSelectionCriteria(zv::criteriaOf(CriteriaChoice{})), plat::err::InvalidSqlStatement);
    EXPECT_FALSE(zv::searchRunning());
}

TEST_F(MatcherTest, AReadThatFailsDuringTheSearchIsReportedNotTakenForNoMatch)
{
    CriteriaChoice choice;
    choice.topics = entries({A});
    ASSERT_EQ(zv::ReadSelectionCriteria(zv::criteriaOf(choice)), 0);
    // Dropping the topic table after the start makes the subject-A test unreadable. The caller
    // must get a nonzero error, not just a false that looks like "no match".
    exec("DROP TABLE QTopics");
    int error = 0;
    EXPECT_FALSE(zv::QuestionMatches(q1, &error));
    EXPECT_NE(error, 0);
    // The bulk call gives an empty list and also sets the error.
    EXPECT_TRUE(zv::questionsMatching(source, &error).isEmpty());
    EXPECT_NE(error, 0);
    zv::EndSelectionSearch();
}

TEST_F(MatcherTest, ClosingTheBankEndsTheSearchConnection)
{
    ASSERT_EQ(zv::ReadSelectionCriteria(zv::criteriaOf(CriteriaChoice{})), 0);
    EXPECT_FALSE(zv::searchAbandoned());
    // Closing the bank under a running search marks it abandoned; its match calls then fail with
    // ConnectionNotOpen.
    EXPECT_EQ(zv::CloseDatabase(), 0);
    EXPECT_TRUE(zv::searchAbandoned());
    EXPECT_TRUE(zv::searchRunning()); // until its owner ends it
    int error = 0;
    EXPECT_FALSE(zv::QuestionMatches(q1, &error));
    EXPECT_EQ(error, plat::err::ConnectionNotOpen);
    // Ending the search clears both the abandoned and the running flags.
    zv::EndSelectionSearch();
    EXPECT_FALSE(zv::searchAbandoned());
    EXPECT_FALSE(zv::searchRunning());
    // Nothing holds the file: it can be opened for writing again at once.
    EXPECT_EQ(zv::OpenQuestionBank(bankPath), 0);
}

} // namespace
