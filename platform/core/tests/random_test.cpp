/*
 * Tests the random number sources. SeededRandom repeats its sequence for a seed, and timeOfDaySeed
 * turns a clock time into a seed. ScriptedRandom plays back fixed values. The program-wide
 * plat::random() can be swapped through setRandomSource, RandomSourceScope and the test helper
 * ScriptedRandomScope. The test helper reports draws past its script, values never drawn and
 * values outside [0, 1) as non-fatal gtest failures.
 */
#include "platform/core/random.h"
#include "platform/testsupport/scripted_random.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

using namespace plat;

TEST(Random, SeededGeneratorIsRepeatableAndInRange)
{
    // Two generators with the same seed agree draw for draw, and a seed one higher differs in at
    // least one of 10000 draws. Every value lies in [0, 1), and the mean is within 0.02 of 0.5.
    SeededRandom a(140509), b(140509), c(140510);
    bool differs = false;
    double sum = 0;
    for (int i = 0; i < 10000; ++i) {
        const double va = a.next();
        EXPECT_EQ(va, b.next());
        differs = differs || va != c.next();
        ASSERT_GE(va, 0.0);
        ASSERT_LT(va, 1.0);
        sum += va;
    }
    EXPECT_TRUE(differs);
    EXPECT_NEAR(sum / 10000, 0.5, 0.02);
    // Reseeding restarts the sequence exactly like a new generator built with that seed.
    a.seed(7);
    SeededRandom d(7);
    EXPECT_EQ(a.next(), d.next());
}

TEST(Random, TimeOfDaySeedReadsHhmmssAsOneNumber)
{
    // The time is read as one number, HHMMSS: 14:05:09 gives 14*10000 + 5*100 + 9 = 140509.
    EXPECT_EQ(timeOfDaySeed(QTime(14, 5, 9)), 140509u);
    EXPECT_EQ(timeOfDaySeed(QTime(0, 0, 7)), 7u);
    EXPECT_EQ(timeOfDaySeed(QTime(23, 59, 59)), 235959u);
}

TEST(Random, ScriptedSourcePlaysBackAndCountsDraws)
{
    ScriptedRandom s({0.25, 0.75});
    EXPECT_EQ(s.next(), 0.25);
    EXPECT_EQ(s.next(), 0.75);
    EXPECT_FALSE(s.overran());
    // Past the end, playback starts again from the first value and overran turns true. drawCount
    // counts all three draws.
    EXPECT_EQ(s.next(), 0.25);
    EXPECT_TRUE(s.overran());
    EXPECT_EQ(s.drawCount(), 3);
}

TEST(Random, ProgramGeneratorCanBeReplacedAndRestored)
{
    RandomSource* before = &plat::random();
    {
        auto scripted = std::make_unique<ScriptedRandom>(QList<double>{0.5, 0.125});
        ScriptedRandom* raw = scripted.get();
        RandomSourceScope scope(std::move(scripted));
        EXPECT_EQ(&plat::random(), raw);
        EXPECT_EQ(plat::random().next(), 0.5);
        EXPECT_EQ(plat::random().next(), 0.125);
        EXPECT_EQ(raw->drawCount(), 2);
    }
    EXPECT_EQ(&plat::random(), before);

    // setRandomSource(nullptr) hands back the previous source. After seedRandom(42), the program
    // generator's first draw then equals that of SeededRandom(42).
    auto previous = setRandomSource(nullptr);
    seedRandom(42);
    SeededRandom ref(42);
    EXPECT_EQ(plat::random().next(), ref.next());
    setRandomSource(std::move(previous));
    EXPECT_EQ(&plat::random(), before);
}

TEST(Random, TestScriptReplacesTheProgramGeneratorAndFailsOnTooManyOrTooFewDraws)
{
    RandomSource* before = &plat::random();
    {
        plat::test::ScriptedRandomScope script({0.5, 0.125});
        EXPECT_EQ(plat::random().next(), 0.5);
        EXPECT_EQ(script.remaining(), 1);
        EXPECT_EQ(plat::random().next(), 0.125);
        EXPECT_EQ(script.drawCount(), 2);
        double extra = -1;
        // A draw past the script gives a non-fatal failure and returns 0.0.
        EXPECT_NONFATAL_FAILURE(extra = plat::random().next(), "Random draw 3 is past the end of the script");
        EXPECT_EQ(extra, 0.0);
    }
    EXPECT_EQ(&plat::random(), before);

    // A scope destroyed with values left undrawn reports them as a failure.
    EXPECT_NONFATAL_FAILURE(
        {
            plat::test::ScriptedRandomScope script({0.5, 0.25});
            plat::random().next();
        },
        "1 scripted random value(s) never drawn");
    {
        plat::test::ScriptedRandomScope lenient({0.5, 0.25}, true);
    }
    // Even a lenient scope, which allows undrawn values, rejects a value outside [0, 1), such as
    // 1.0.
    EXPECT_NONFATAL_FAILURE({ plat::test::ScriptedRandomScope bad({1.0}, true); }, "outside [0, 1)");
    EXPECT_EQ(&plat::random(), before);
}
