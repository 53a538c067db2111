// Versions: the shuffle of the question order and of the answer items, draw by draw from a scripted generator,
// against orders worked out by hand.
#include "composer/exam/versions.h"
#include "composer/store/exam_store.h"
#include "composer/store/question_store.h"
#include "composer/store/version_info.h"
#include "exam_fixture.h"
#include "platform/core/random.h"
#include "platform/testsupport/scripted_random.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using plat::test::ScriptedRandomScope;

QList<qint16> shuffled(QList<qint16> list, const QList<double>& draws)
{
    ScriptedRandomScope random(draws);
    zv::Schud(list);
    EXPECT_EQ(random.drawCount(), draws.size());
    return list;
}

TEST(Schud, ExchangesEachElementInTurnWithTheOneTheDrawPoints)
{
    struct Case {
        const char* name;
        QList<qint16> list;
        QList<double> draws;
        QList<qint16> expected;
    };
    const Case cases[] = {
        // i=0: 0.5*3 -> 1, (2 1 3); i=1: 0.9*3 -> 2, (2 3 1); i=2: 0.7*3 -> 2, itself.
        {"three", {1, 2, 3}, {0.5, 0.9, 0.7}, {2, 3, 1}},
        // Every draw 0 exchanges each element with the first: (2 1 3), then (3 1 2).
        {"all to the first", {1, 2, 3}, {0.0, 0.0, 0.0}, {3, 1, 2}},
        // A draw just below 1 points at the last element: (4 2 3 1), (4 1 3 2), (4 1 2 3), itself.
        {"all to the last", {1, 2, 3, 4}, {0.9999, 0.9999, 0.9999, 0.9999}, {4, 1, 2, 3}},
        // Values other than 1..n move the same way: (40 20 30 10), (40 30 20 10), (20 30 40 10), (20 30 10 40).
        {"any values", {10, 20, 30, 40}, {0.75, 0.5, 0.0, 0.5}, {20, 30, 10, 40}},
        {"one element draws once", {7}, {0.6}, {7}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(shuffled(c.list, c.draws), c.expected) << c.name;

    QList<qint16> empty;
    ScriptedRandomScope none({});
    zv::Schud(empty);
    EXPECT_EQ(none.drawCount(), 0);
}

// A prepared version as PrepareTestVersion gives it: positions 1..n in the design's order, items 1..k.
zv::TestVersion prepared(const QList<zv::TestVersionQuestion>& questions)
{
    zv::TestVersion v;
    v.TestID = 1;
    v.Questions = questions;
    for (zv::TestVersionQuestion& q : v.Questions) {
        if (q.ItemOrder.isEmpty() && !q.Open)
            q.ItemOrder = {1, 2, 3};
    }
    return v;
}

zv::TestVersionQuestion entry(qint32 id, bool fixedPosition, bool open = false, bool fixedAnswers = false,
                              QList<qint16> items = {})
{
    zv::TestVersionQuestion q;
    q.QuestionID = id;
    q.FixedPosition = fixedPosition;
    q.Open = open;
    q.FixedAnswers = fixedAnswers;
    q.ItemOrder = open ? QList<qint16>{1} : items;
    return q;
}

QList<qint32> order(const zv::TestVersion& v)
{
    QList<qint32> ids;
    for (const auto& q : v.Questions)
        ids.append(q.QuestionID);
    return ids;
}

TEST(ShuffleVersion, FreeQuestionsTakeThePlacesTheShuffledPositionsName)
{
    struct Case {
        const char* name;
        QList<zv::TestVersionQuestion> questions;
        QList<double> draws;
        QList<qint32> expected;
    };
    // Open questions throughout, so only the order takes draws.
    const Case cases[] = {
        // P (1 2 3) -> (2 3 1): the places receive b, c, a.
        {"a b c, P to 2 3 1",
         {entry(1, false, true), entry(2, false, true), entry(3, false, true)},
         {0.5, 0.9, 0.7},
         {2, 3, 1}},
        // P -> (3 1 2) ((3 2 1), then (3 1 2)): c a b.
        {"a b c, P to 3 1 2",
         {entry(1, false, true), entry(2, false, true), entry(3, false, true)},
         {0.7, 0.7, 0.7},
         {3, 1, 2}},
        // b is fixed: P = (1 3 4) -> (4 3 1) -> (4 1 3); places 1, 3, 4 receive d, a, c.
        {"a b(fixed) c d",
         {entry(1, false, true), entry(2, true, true), entry(3, false, true), entry(4, false, true)},
         {0.7, 0.7, 0.7},
         {4, 2, 1, 3}},
        // Two free questions among fixed ones swap when P becomes (j2 j1): (4 2), then itself ...
        {"two free swapped",
         {entry(1, true, true), entry(2, false, true), entry(3, true, true), entry(4, false, true)},
         {0.6, 0.6},
         {1, 4, 3, 2}},
        // ... and stay when P ends as (j1 j2): (4 2), then back to (2 4).
        {"two free kept",
         {entry(1, true, true), entry(2, false, true), entry(3, true, true), entry(4, false, true)},
         {0.6, 0.0},
         {1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        zv::TestVersion v = prepared(c.questions);
        ScriptedRandomScope random(c.draws);
        zv::shuffleVersion(v);
        EXPECT_EQ(order(v), c.expected) << c.name;
        EXPECT_EQ(random.drawCount(), c.draws.size()) << c.name;
    }
}

TEST(ShuffleVersion, ADesignWithFewerThanTwoFreeQuestionsKeepsItsOrderAndDrawsOnlyForItems)
{
    // All fixed: no order draws; the closed question's items still shuffle (3 draws: (2 1 3), (2 3 1), itself).
    zv::TestVersion allFixed = prepared({entry(5, true, true), entry(6, true, false, false, {1, 2, 3})});
    {
        ScriptedRandomScope random({0.5, 0.9, 0.7});
        zv::shuffleVersion(allFixed);
    }
    EXPECT_EQ(order(allFixed), (QList<qint32>{5, 6}));
    EXPECT_EQ(allFixed.Questions[1].ItemOrder, (QList<qint16>{2, 3, 1}));

    // One free question among fixed ones: no order draws either; fixed answers and open questions take none.
    zv::TestVersion oneFree =
        prepared({entry(5, true, false, true, {1, 2, 3}), entry(6, false, true), entry(7, true, true)});
    {
        ScriptedRandomScope random({});
        zv::shuffleVersion(oneFree);
    }
    EXPECT_EQ(order(oneFree), (QList<qint32>{5, 6, 7}));
    EXPECT_EQ(oneFree.Questions[0].ItemOrder, (QList<qint16>{1, 2, 3}));
    EXPECT_EQ(oneFree.Questions[1].ItemOrder, (QList<qint16>{1}));
}

TEST(ShuffleVersion, ADesignOfMoreThan32767QuestionsGetsEachQuestionOnceInTheOrderTheDrawsGive)
{
    // Past the range of a 16-bit position. Every draw 0 turns P (1 .. n) into (n 1 2 .. n-1): the first place
    // receives the last question and every other place the question before it.
    constexpr int n = 40000;
    QList<zv::TestVersionQuestion> questions;
    questions.reserve(n);
    for (int id = 1; id <= n; ++id)
        questions.append(entry(id, false, true));
    zv::TestVersion v = prepared(questions);
    ScriptedRandomScope random(QList<double>(n, 0.0));
    zv::shuffleVersion(v);
    EXPECT_EQ(random.drawCount(), n);

    ASSERT_EQ(v.Questions.size(), n);
    const QList<qint32> got = order(v);
    qsizetype wrong = 0;
    for (qsizetype k = 0; k < n && got[k] == (k == 0 ? n : k); ++k)
        wrong = k + 1;
    EXPECT_EQ(wrong, n) << "place " << wrong + 1 << " holds question " << got.value(wrong);
}

class GenereerVersieTest : public examtest::ExamTest {
protected:
    static qint32 store(bool open, int items, bool fixedAnswers)
    {
        QList<zv::QuestionItem> list;
        for (int i = 0; i < items; ++i)
            list.append({QString::number(i + 1), i == 0});
        return question(QStringLiteral("vraag"), open, list, fixedAnswers);
    }
};

TEST_F(GenereerVersieTest, OrderFirstThenTheItemsPositionByPositionInTheNewOrder)
{
    const qint32 a = store(true, 1, false);  // position 1, open, free
    const qint32 b = store(false, 3, false); // position 2, closed, fixed position
    const qint32 c = store(false, 2, true);  // position 3, closed, fixed answers, free
    const qint32 d = store(false, 4, false); // position 4, closed, free
    zv::TestDef design;
    design.TestName = QStringLiteral("Toets");
    design.Questions = {{a, false}, {b, true}, {c, false}, {d, false}};
    ASSERT_EQ(zv::SaveTestDef(design, true), 0);

    // Order: P (1 3 4): 0.9 -> (4 3 1), 0.0 -> (3 4 1), 0.5 -> (3 1 4): places 1, 3, 4 receive c, a, d.
    // Then position 2 (b, 3 items): 0.0 0.0 0.0 -> (3 1 2); c keeps its answers, a is open;
    // position 4 (d, 4 items): 0.25 -> (2 1 3 4), 0.75 -> (2 4 3 1), 0.5 -> (2 4 3 1), 0.0 -> (1 4 3 2).
    plat::test::ScriptedRandomScope random({0.9, 0.0, 0.5, 0.0, 0.0, 0.0, 0.25, 0.75, 0.5, 0.0});
    zv::TestVersion v = zv::GenereerVersie(design.TestID);
    EXPECT_EQ(random.drawCount(), 10);
    EXPECT_EQ(v.TestID, design.TestID);
    EXPECT_EQ(order(v), (QList<qint32>{c, b, a, d}));
    EXPECT_EQ(zv::EncodeVersionInfo(v),
              QStringLiteral("[%1,1,2] [%2,3,1,2] [%3] [%4,1,4,3,2]").arg(c).arg(b).arg(a).arg(d));
    EXPECT_TRUE(v.Questions[1].FixedPosition);
    EXPECT_TRUE(v.Questions[0].FixedAnswers);
}

TEST_F(GenereerVersieTest, AVersionOfADesignBeyond32767QuestionsIsStoredWithEveryQuestionOnce)
{
    // "Alle vragen" of a large bank as a design; the questions are open, so only the order takes draws.
    constexpr int n = 33000;
    const qint32 first = store(true, 1, false);
    zv::TestDef design;
    design.TestName = QStringLiteral("Alles");
    for (int k = 0; k < n; ++k)
        design.Questions.append({first + k, false});
    ASSERT_EQ(zv::SaveTestDef(design, true), 0);

    plat::seedRandom(7);
    zv::TestVersion v = zv::GenereerVersie(design.TestID);
    ASSERT_EQ(zv::SaveNewTestVersion(v), 0);
    zv::TestVersion stored;
    stored.TestID = design.TestID;
    stored.Version = v.Version;
    ASSERT_EQ(zv::LoadTestVersion(stored), 0);

    ASSERT_EQ(stored.Questions.size(), n);
    QList<qint32> ids = order(stored);
    EXPECT_NE(ids.first(), first); // shuffled
    std::sort(ids.begin(), ids.end());
    qsizetype wrong = 0;
    for (qsizetype k = 0; k < n && ids[k] == first + k; ++k)
        wrong = k + 1;
    EXPECT_EQ(wrong, n) << "question " << first + wrong << " is missing or twice";
}

} // namespace
