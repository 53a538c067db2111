/*
 * Tests the scoring rules one layer at a time. They cover reading a whole number from a typed
 * text, taking a pupil's answers out of a score sheet entry, the points and maximum of one
 * question, the score of a version and the grade a grading line gives that score. They then cover
 * the grade table calculator's own rule and the horizontal range of the grading graph. The helpers
 * in the anonymous namespace build key questions, answers and grading lines from 16-bit values, so
 * each case names only what it varies. Several tests start from readAnswerKey or readScoreSheet,
 * so the path from stored text to score is checked as a whole. A refusal is checked as a plat::err
 * code, together with what the outputs hold afterwards.
 */
#include "correction/scoring/scoring.h"
#include "platform/core/errors.h"
#include "platform/core/text.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace mr;

namespace {

// The norms are taken as qint16 and widen into the key's 64-bit fields, so this helper only builds
// norms a score can accept. Tests of wider norms set the field afterwards or go through
// readAnswerKey.
KeyQuestion closedQuestion(const char* letters, qint16 normPos, qint16 normNeg)
{
    KeyQuestion q;
    q.open = false;
    q.correctLetters = QString::fromLatin1(letters);
    q.normPos = normPos;
    q.normNeg = normNeg;
    return q;
}

// The letters stay empty and normNeg stays 0; a test that needs letters or a penalty on an open
// question sets them on the result.
KeyQuestion openQuestion(qint16 normPos)
{
    KeyQuestion q;
    q.open = true;
    q.normPos = normPos;
    return q;
}

// A version that lists these questions.
KeyVersion listing(const QList<KeyQuestion>& questions)
{
    // "0" is the VersieID of the one entry of a test without versions, so this version stands for
    // such a test.
    return {QStringLiteral("0"), questions};
}

// The points default to 0, so an answer to a closed question names only its letters.
Answer answer(const char* letters, qint16 points = 0)
{
    Answer a;
    a.letters = QString::fromLatin1(letters);
    a.points = points;
    return a;
}

// The arguments come in the order the grading cases list them: the score bounds first, then the
// grade bounds.
GradingLine line(qint16 lowestScore, qint16 highestScore, qint16 lowestGrade, qint16 highestGrade)
{
    GradingLine l;
    l.lowestScore = lowestScore;
    l.highestScore = highestScore;
    l.lowestGrade = lowestGrade;
    l.highestGrade = highestGrade;
    return l;
}

} // namespace

// ---- Numbers held in texts ----

TEST(ReadWholeNumber, ReadsTheLeadingNumberAndRoundsHalvesToTheEvenNeighbour)
{
    struct Case {
        const char* text;
        qint16 expected;
    };
    // Halves go to the even neighbour: "2.5" gives 2 and "3.5" gives 4. "7,5" gives 7 because only
    // "." is a decimal point. " 1 0" gives 10 because blanks between digits are skipped. "12
    // punten" gives its leading 12, and a text without a number gives 0.
    const Case cases[] = {
        {"1.5", 2},    {"2.5", 2},        {"3.5", 4},   {"-1.5", -2},       {"-2.5", -2},
        {"2.4999", 2}, {"2.5001", 3},     {"7,5", 7},   {"abc", 0},         {"", 0},
        {" 1 0", 10},  {"12 punten", 12}, {"1e2", 100}, {"32767.4", 32767}, {"-32768.5", -32768},
    };
    for (const Case& c : cases) {
        // The start value 99 differs from every expected value, so a read that stored nothing
        // would show.
        qint16 value = 99;
        EXPECT_EQ(readWholeNumber(c.text, &value), plat::err::Ok) << c.text;
        EXPECT_EQ(value, c.expected) << c.text;
    }
}

TEST(ReadWholeNumber, RefusesNumbersOutsideSixteenBitsInsteadOfWrappingThem)
{
    // "32767.5" rounds to 32768 and is refused, while "-32768.5" above rounds to -32768 and is
    // kept: the 16-bit bound is tested after rounding.
    for (const char* text : {"32767.5", "40000", "65536", "-32769", "1e10", "1e999", "-1e999"}) {
        qint16 value = 99;
        EXPECT_EQ(readWholeNumber(text, &value), plat::err::Overflow) << text;
        // A refused number leaves the output as it was.
        EXPECT_EQ(value, 99) << text;
    }
}

// ---- The answers a score reads ----

TEST(SheetAnswers, LettersAreTheFirstFieldAndPointsTheLast)
{
    struct Case {
        const char* text;
        const char* letters;
        qint16 points;
    };
    // "AB" without a comma gives letters "AB", and points read from "AB" as well, so 0. "A,x,3"
    // takes the letters before the first comma and the points after the last, skipping the middle
    // field. ",3.5" rounds to 4 and ",2.5" to 2.
    const Case cases[] = {
        {"AB,0", "AB", 0}, {",4", "", 4},   {"", "", 0},       {",3.5", "", 4},
        {",2.5", "", 2},   {"AB", "AB", 0}, {"A,x,3", "A", 3}, {",-2", "", -2},
    };
    for (const Case& c : cases) {
        QList<Answer> answers;
        // The prefix "5#0#" makes pupil 5 at version position 0, so the case text is the entry's
        // whole answer list. Asking for one answer reads exactly one.
        ASSERT_EQ(sheetAnswers(readScoreSheet(QString("5#0#") + c.text).first(), 1, &answers), plat::err::Ok) << c.text;
        ASSERT_EQ(answers.size(), 1) << c.text;
        EXPECT_EQ(answers[0].letters.toStdString(), c.letters) << c.text;
        EXPECT_EQ(answers[0].points, c.points) << c.text;
    }
}

TEST(SheetAnswers, PadsMissingAnswersAndRefusesPointsOutsideSixteenBits)
{
    QList<Answer> answers;
    // Three questions and two answers: the third answer is padded with no letters and 0 points.
    ASSERT_EQ(sheetAnswers(readScoreSheet("5#0#AB,0^,4").first(), 3, &answers), plat::err::Ok);
    ASSERT_EQ(answers.size(), 3);
    EXPECT_EQ(answers[0].letters, "AB");
    EXPECT_EQ(answers[1].points, 4);
    EXPECT_EQ(answers[2].letters, "");
    EXPECT_EQ(answers[2].points, 0);

    int failed = -1;
    // 40000 in the third answer does not fit 16 bits; `failed` names it by its index from 0.
    EXPECT_EQ(sheetAnswers(readScoreSheet("5#0#AB,0^,4^,40000").first(), 3, &answers, &failed), plat::err::Overflow);
    EXPECT_EQ(failed, 2);
    EXPECT_EQ(answers.size(), 3);
    EXPECT_EQ(answers[1].points, 4);
}

TEST(SheetAnswers, ReadExactlyNAnswersOfAnEntryAndNameTheFirstThatDoesNotFit)
{
    // n is the number of questions, and answers beyond it are never read. "AB,0^,4^,40000" passes
    // for 2 questions and fails at index 2 for 4, and the fifth answer 70000 is never seen for 4
    // questions. A null `answers` means the list must come back untouched.
    const struct {
        const char* list;
        int n;
        int error;
        int failed;
        const char* answers; // "[letters]points ..." when read
    } cases[] = {
        {"AB,0^,4", 0, plat::err::Ok, -1, ""},
        {"AB,0^,4", 2, plat::err::Ok, -1, "[AB]0 []4"},
        {"AB,0^,4", 4, plat::err::Ok, -1, "[AB]0 []4 []0 []0"},
        {"", 2, plat::err::Ok, -1, "[]0 []0"},
        {",3.5^,2.5", 4, plat::err::Ok, -1, "[]4 []2 []0 []0"},
        {"AB^A,x,3^,-2", 4, plat::err::Ok, -1, "[AB]0 [A]3 []-2 []0"},
        {"AB,0^,4^,40000", 2, plat::err::Ok, -1, "[AB]0 []4"},
        {"AB,0^,4^,40000", 4, plat::err::Overflow, 2, nullptr},
        {",40000^,4", 0, plat::err::Ok, -1, ""},
        {",40000^,4", 2, plat::err::Overflow, 0, nullptr},
        {",0^,0^,0^,0^,70000", 4, plat::err::Ok, -1, "[]0 []0 []0 []0"},
        {"AB,99999", 4, plat::err::Overflow, 0, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.list) + " for " + std::to_string(c.n) + " questions");
        // The list starts with one sentinel answer. A refused read leaves it, showing
        // "[untouched]0", while a read that succeeds replaces the whole list; for n = 0 that
        // leaves it empty.
        QList<Answer> answers{answer("untouched")};
        int failed = -1;
        EXPECT_EQ(sheetAnswers(readScoreSheet(QString("5#0#") + c.list).first(), c.n, &answers, &failed), c.error);
        EXPECT_EQ(failed, c.failed);
        QStringList read;
        for (const Answer& a : answers)
            read << "[" + a.letters + "]" + QString::number(a.points);
        EXPECT_EQ(read.join(' ').toStdString(), c.answers ? c.answers : "[untouched]0");
    }
}

// ---- Points per question ----

TEST(QuestionPoints, ClosedQuestionAddsPerCorrectLetterTakesOffPerWrongOneAndNeverGoesBelowZero)
{
    struct Case {
        const char* correct;
        qint16 normPos;
        qint16 normNeg;
        const char* given;
        qint64 points;
    };
    // Worked for "AC" at 2 per correct and 1 per wrong letter: "AB" gives 2 - 1 = 1, and "ABCD"
    // gives 2 - 1 + 2 - 1 = 2. The 26-letter case gives 851942, wider than 16 bits and returned
    // whole as a qint64.
    const Case cases[] = {
        {"AC", 2, 1, "", 0},
        {"AC", 2, 1, "A", 2},
        {"AC", 2, 1, "AC", 4},
        {"AC", 2, 1, "AB", 1},
        {"AC", 2, 1, "B", 0}, // -1 raised to 0
        {"AC", 2, 1, "ABCD", 2},
        {"AC", 2, 0, "ABCD", 4}, // without a penalty every correct letter counts
        {"CD", 2, 1, "ABC", 0},  // -1, -2, then 0: the floor comes after the last letter only
        {"AC", 2, 0, "a", 0},    // letters compare with their case
        {"", 3, 1, "A", 0},
        {"AC", 2, 1, "AA", 4}, // every letter of the answer is walked
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", 32767, 0, "ABCDEFGHIJKLMNOPQRSTUVWXYZ", 26 * 32767},
    };
    for (const Case& c : cases)
        EXPECT_EQ(questionPoints(closedQuestion(c.correct, c.normPos, c.normNeg), answer(c.given)), c.points)
            << c.correct << " " << c.given;
}

TEST(QuestionPoints, OpenQuestionGivesItsPointsUnchangedWhateverItsLetters)
{
    // An open question returns the answer's points as given, whatever its letters, its penalty or
    // its norm: 9 stays 9 though the norm is 5.
    EXPECT_EQ(questionPoints(openQuestion(5), answer("XYZ", 3)), 3);
    KeyQuestion withLetters = openQuestion(5);
    withLetters.correctLetters = "AC";
    withLetters.normNeg = 1;
    EXPECT_EQ(questionPoints(withLetters, answer("AC", 0)), 0);
    EXPECT_EQ(questionPoints(withLetters, answer("", -2)), -2);
    EXPECT_EQ(questionPoints(openQuestion(5), answer("", 9)), 9);
}

TEST(QuestionMaximum, ClosedQuestionCountsEveryCorrectLetterAndAnOpenOneItsNorm)
{
    // Three correct letters at 2 each give 6; the penalty does not lower the maximum.
    EXPECT_EQ(questionMaximum(closedQuestion("ABC", 2, 1)), 6);
    EXPECT_EQ(questionMaximum(closedQuestion("", 3, 0)), 0);
    KeyQuestion open = openQuestion(5);
    open.correctLetters = "AB";
    EXPECT_EQ(questionMaximum(open), 5);
    // A key's maximum: closed ABC at 2, open at 5, bonus 3.
    EXPECT_EQ(questionMaximum(closedQuestion("ABC", 2, 0)) + questionMaximum(openQuestion(5)) + 3, 14);
    // Wider than 16 bits, for the caller to refuse.
    EXPECT_EQ(questionMaximum(closedQuestion("ABCDEFGHIJKLMNOPQRSTUVWXYZ", 32767, 0)), 26 * 32767);
    // Norms as the key holds them, held within 64 bits.
    KeyQuestion huge = closedQuestion("AB", 0, 0);
    // Two letters at max / 2 + 1 each pass the 64-bit maximum, and the result stops at that
    // maximum. In the same way, twice min / 2 - 1 stops at the 64-bit minimum.
    huge.normPos = std::numeric_limits<qint64>::max() / 2 + 1;
    EXPECT_EQ(questionMaximum(huge), std::numeric_limits<qint64>::max());
    huge.normPos = std::numeric_limits<qint64>::min() / 2 - 1;
    EXPECT_EQ(questionMaximum(huge), std::numeric_limits<qint64>::min());
}

TEST(ShownNorm, IsTheNearestSixteenBitNumber)
{
    // shownNorm clamps a norm into the 16-bit range, for display only.
    EXPECT_EQ(shownNorm(5), 5);
    EXPECT_EQ(shownNorm(-32768), -32768);
    EXPECT_EQ(shownNorm(32767), 32767);
    EXPECT_EQ(shownNorm(40000), 32767);
    EXPECT_EQ(shownNorm(-40000), -32768);
    EXPECT_EQ(shownNorm(std::numeric_limits<qint64>::max()), 32767);
}

// ---- Scores ----

TEST(ComputeScore, AddsEveryQuestionsPointsToTheBonusAndKeepsThemPerQuestion)
{
    const KeyVersion version = listing({closedQuestion("AC", 2, 1), openQuestion(5), closedQuestion("B", 1, 0)});
    // Arguments are the version, the number of questions, the answers and the bonus. Worked: "AB"
    // against "AC" gives 2 - 1 = 1; the open question gives its 4; "B" gives 1. That makes 6, plus
    // the bonus 3, for 9.
    const ScoreResult r = computeScore(version, 3, {answer("AB"), answer("", 4), answer("B")}, 3);
    EXPECT_EQ(r.error, plat::err::Ok);
    EXPECT_EQ(r.failedQuestion, -1);
    EXPECT_EQ(r.points, (QList<qint16>{1, 4, 1}));
    EXPECT_EQ(r.total, 9);
}

TEST(ComputeScore, PupilWithoutAnyPointsScoresTheBonus)
{
    const KeyVersion version = listing({closedQuestion("ABC", 2, 0), openQuestion(5)});
    const ScoreResult r = computeScore(version, 2, {answer(""), answer("", 0)}, 3);
    EXPECT_EQ(r.error, plat::err::Ok);
    EXPECT_EQ(r.points, (QList<qint16>{0, 0}));
    EXPECT_EQ(r.total, 3);
    // 14 is the key's maximum worked in the QuestionMaximum test: 6 + 5 + 3.
    EXPECT_EQ(scoreLabelText(r.total, 14).toStdString(), "3/14");
}

TEST(ComputeScore, TestWithoutQuestionsScoresOnlyTheBonus)
{
    const ScoreResult none = computeScore({}, 0, {}, 3);
    EXPECT_EQ(none.error, plat::err::Ok);
    EXPECT_EQ(none.total, 3);
    EXPECT_TRUE(none.points.isEmpty());

    // Answers beyond the questions are not looked at.
    EXPECT_EQ(computeScore({}, 0, {answer("", 7)}, 3).total, 3);
    // Only one question is counted, so the second answer's 7 points are ignored and the total is 2
    // with no bonus.
    EXPECT_EQ(computeScore(listing({openQuestion(5)}), 1, {answer("", 2), answer("", 7)}, 0).total, 2);
}

TEST(ComputeScore, MissingAnswersCountAsNoLettersAndNoPoints)
{
    const KeyVersion version = listing({openQuestion(5), closedQuestion("A", 2, 0), openQuestion(5)});
    // One answer for three questions: the open question gets 4, the other two count as empty, and
    // the bonus 1 makes 5.
    const ScoreResult r = computeScore(version, 3, {answer("", 4)}, 1);
    EXPECT_EQ(r.error, plat::err::Ok);
    EXPECT_EQ(r.points, (QList<qint16>{4, 0, 0}));
    EXPECT_EQ(r.total, 5);
}

TEST(ComputeScore, QuestionPointsOrTotalOutsideSixteenBitsAreRefusedNeverWrapped)
{
    // One closed question worth 2 x 20000.
    ScoreResult r = computeScore(listing({closedQuestion("AB", 20000, 0)}), 1, {answer("AB")}, 0);
    EXPECT_EQ(r.error, plat::err::Overflow);
    EXPECT_EQ(r.failedQuestion, 0);
    EXPECT_EQ(r.total, 0);
    EXPECT_TRUE(r.points.isEmpty());

    // Each question fits, their sum does not.
    r = computeScore(listing({openQuestion(20000), openQuestion(20000)}), 2, {answer("", 20000), answer("", 20000)}, 0);
    EXPECT_EQ(r.error, plat::err::Overflow);
    EXPECT_EQ(r.failedQuestion, -1);
    EXPECT_EQ(r.total, 0);
    EXPECT_TRUE(r.points.isEmpty());

    // Below the range as well.
    r = computeScore(listing({openQuestion(5)}), 1, {answer("", -1)}, -32768);
    EXPECT_EQ(r.error, plat::err::Overflow);
    EXPECT_EQ(r.failedQuestion, -1);

    // The bounds themselves are scores.
    r = computeScore(listing({openQuestion(767)}), 1, {answer("", 767)}, 32000);
    EXPECT_EQ(r.error, plat::err::Ok);
    EXPECT_EQ(r.total, 32767);
    r = computeScore(listing({openQuestion(5)}), 1, {answer("", -768)}, -32000);
    EXPECT_EQ(r.error, plat::err::Ok);
    EXPECT_EQ(r.total, -32768);
}

TEST(ComputeScore, CountsExactlyNQuestionsAndOneTheVersionDoesNotListIsAnOpenQuestionWorthNothing)
{
    // The key lists two questions and the score asks for three. keyQuestion gives the third as an
    // open question with norms 0, so its 4 given points count: 2 + 3 + 4 = 9.
    const KeyVersion version = readAnswerKey("0#0,AC,2,1^1,,5,0").first();
    const QList<Answer> answers{answer("A"), answer("", 3), answer("", 4)};
    ScoreResult r = computeScore(version, 3, answers, 0);
    EXPECT_EQ(r.error, plat::err::Ok);
    EXPECT_EQ(r.points, (QList<qint16>{2, 3, 4})) << "the third question is open: its points count as given";
    EXPECT_EQ(r.total, 9);
    r = computeScore(version, 1, answers, 0);
    EXPECT_EQ(r.points, (QList<qint16>{2})) << "questions the test does not hold are not looked at";
    // "0#" lists no question, so both are open and count their given points: 1 + 2 plus the bonus
    // 1 makes 4.
    EXPECT_EQ(computeScore(readAnswerKey("0#").first(), 2, {answer("A", 1), answer("", 2)}, 1).total, 4);
}

TEST(ComputeScore, AVersionWithANormOutsideSixteenBitsCannotScoreAndTheWindowShowsTheNormAtItsBound)
{
    // Version 1 has NormPos 40000 in its second question; version 2 has NormNeg -40000 in its
    // first. No answers are given, so the norms alone cause the refusal, and failedQuestion is 1 -
    // v.
    const AnswerKey key = readAnswerKey("1#0,A,1,0^1,,40000,0|2#0,A,1,-40000^1,,3,0");
    ASSERT_EQ(key.size(), 2);
    for (int v = 0; v < 2; ++v) {
        const ScoreResult r = computeScore(key[v], 2, {}, 0);
        EXPECT_EQ(r.error, plat::err::Overflow) << v;
        EXPECT_EQ(r.failedQuestion, 1 - v) << v;
        EXPECT_EQ(r.total, 0) << v;
        EXPECT_TRUE(r.points.isEmpty()) << v;
    }
    EXPECT_EQ(shownNorm(key[0].questions[1].normPos), 32767);
    EXPECT_TRUE(key[0].questions[1].open);
    EXPECT_EQ(shownNorm(key[1].questions[0].normNeg), -32768);
    EXPECT_EQ(key[1].questions[0].correctLetters, "A");
    EXPECT_EQ(shownNorm(key[1].questions[1].normPos), 3);
    // A norm beyond the questions the test holds is not looked at.
    EXPECT_EQ(computeScore(key[0], 1, {answer("A")}, 0).total, 1);
}

TEST(ComputeScore, NamesTheFirstQuestionWhoseNormIsOutOfRangeAndGivesNothing)
{
    // The answers leave every question's points within 16 bits: the norms alone are refused.
    const KeyVersion version = readAnswerKey("0#0,A,1,0^0,B,99999,0^0,C,1,-99999").first();
    // Question 1's NormPos 99999 and question 2's NormNeg -99999 are both out of range. The first
    // of them, index 1, is named.
    const ScoreResult r = computeScore(version, 3, {answer("A"), answer(""), answer("C")}, 0);
    EXPECT_EQ(r.error, plat::err::Overflow);
    EXPECT_EQ(r.failedQuestion, 1);
    EXPECT_EQ(r.total, 0);
    EXPECT_TRUE(r.points.isEmpty());
}

TEST(ScoreLabelText, ShowsScoreSlashMaximumInPlainDigits)
{
    // 12345 shows without a group separator.
    EXPECT_EQ(scoreLabelText(23, 40).toStdString(), "23/40");
    EXPECT_EQ(scoreLabelText(-3, 40).toStdString(), "-3/40");
    EXPECT_EQ(scoreLabelText(12345, 32767).toStdString(), "12345/32767");
}

// ---- Grades ----

TEST(RoundToOneDecimal, HalvesGoUpForPositiveAndNegativeValues)
{
    struct Case {
        double value;
        double rounded;
    };
    // Halves go up for negative values too: -1.25 gives -1.2 and -1.75 gives -1.7. -0.04 gives 0
    // and 9.95 gives 10.
    const Case cases[] = {
        {1.45, 1.5}, {1.44, 1.4},   {5.0 / 3.0, 1.7}, {2.25, 2.3},   {2.35, 2.4}, {7, 7},
        {0, 0},      {-1.25, -1.2}, {-1.75, -1.7},    {-1.76, -1.8}, {-0.04, 0},  {9.95, 10},
    };
    for (const Case& c : cases)
        EXPECT_EQ(roundToOneDecimal(c.value), c.rounded) << c.value;
}

TEST(ComputeGrade, WorkedGradingLines)
{
    struct Case {
        qint16 ls, hs, lc, hc, score;
        double grade;
    };
    // Each grade is lc + (score - ls) / (hs - ls) x (hc - lc), rounded to one decimal, with scores
    // outside the range held at the bound grades. Worked on 0-40 onto 1-10: 10 gives 1 + 2.25 =
    // 3.25, which rounds to 3.3, and 27 gives 1 + 6.075 = 7.075, which rounds to 7.1.
    const Case cases[] = {
        {0, 40, 1, 10, 0, 1},    {0, 40, 1, 10, 10, 3.3}, {0, 40, 1, 10, 20, 5.5},
        {0, 40, 1, 10, 25, 6.6}, {0, 40, 1, 10, 27, 7.1}, {0, 40, 1, 10, 40, 10},
        {0, 40, 1, 10, 41, 10},  {0, 40, 1, 10, -5, 1},   {0, 100, 1, 10, 5, 1.5}, // 1.45 lies on a half and goes up
        {0, 100, 1, 10, 55, 6},                                                    // 5.95 goes up to 6
        {10, 10, 1, 10, 10, 1},  {10, 10, 1, 10, 11, 10}, {0, 8, -2, 10, 3, 2.5},
        {0, 8, -2, 0, 3, -1.2}, // -1.25: negative halves go up too
        {0, 8, -2, 0, 1, -1.7}, // -1.75 goes up as well, not away from zero
    };
    for (const Case& c : cases)
        EXPECT_EQ(computeGrade(c.score, line(c.ls, c.hs, c.lc, c.hc)), c.grade)
            << c.ls << "-" << c.hs << " onto " << c.lc << "-" << c.hc << " at " << c.score;
}

TEST(ComputeGrade, DividesFirstSoSomeExactHalvesRoundDown)
{
    // Exactly 2.35, 8.65 and 9.55; the quotient first, then the product, then the sum, each rounded
    // to double and never fused, land just below the half. Multiplying first, or a fused
    // multiply-add, gives 2.4, 8.7 and 9.6.
    const GradingLine l = line(0, 20, 1, 10);
    EXPECT_EQ(computeGrade(3, l), 2.3);
    EXPECT_EQ(computeGrade(17, l), 8.6);
    EXPECT_EQ(computeGrade(19, l), 9.5);
    // 7 / 20 x 9 + 1 = 4.15 is a half this order does not push below, so it rounds up to 4.2.
    EXPECT_EQ(computeGrade(7, l), 4.2);
}

TEST(ComputeGrade, LowestScoreTestedFirstSoALineWithoutRiseNeverDivides)
{
    // A score at or below the lowest score gives the lowest grade before the highest score is
    // compared. So a reversed line gives 1 up to 30 and 10 above, and never divides by the
    // negative rise.
    const GradingLine reversed = line(30, 10, 1, 10);
    EXPECT_EQ(computeGrade(-100, reversed), 1);
    EXPECT_EQ(computeGrade(20, reversed), 1);
    EXPECT_EQ(computeGrade(30, reversed), 1);
    EXPECT_EQ(computeGrade(31, reversed), 10);

    // Equal bounds divide by nothing: 0 gives the lowest grade and any higher score the highest.
    const GradingLine flat = line(0, 0, 4, 8);
    EXPECT_EQ(computeGrade(0, flat), 4);
    EXPECT_EQ(computeGrade(1, flat), 8);

    const GradingLine oneApart = line(10, 11, 1, 10);
    EXPECT_EQ(computeGrade(10, oneApart), 1);
    EXPECT_EQ(computeGrade(11, oneApart), 10);
}

TEST(ComputeGrade, WidestLineComputesWithoutSixteenBitOverflow)
{
    // The score range 65535 and the grade range 65535 do not fit 16 bits; computed in 16 bits they
    // would wrap to -1.
    const GradingLine widest = line(-32768, 32767, -32768, 32767);
    EXPECT_EQ(computeGrade(-32768, widest), -32768);
    EXPECT_EQ(computeGrade(-1, widest), -1);
    EXPECT_EQ(computeGrade(0, widest), 0);
    EXPECT_EQ(computeGrade(100, widest), 100);
    EXPECT_EQ(computeGrade(32766, widest), 32766);
    EXPECT_EQ(computeGrade(32767, widest), 32767);
}

TEST(ComputeGrade, GradesShowInTheRegionalFormatWithoutTrailingZeros)
{
    const QLocale dutch(QLocale::Dutch, QLocale::Netherlands);
    const GradingLine l = line(0, 40, 1, 10);
    EXPECT_EQ(plat::formatGeneral(computeGrade(10, l), dutch).toStdString(), "3,3");
    EXPECT_EQ(plat::formatGeneral(computeGrade(40, l), dutch).toStdString(), "10");
    EXPECT_EQ(plat::formatGeneral(computeGrade(3, line(0, 8, -2, 0)), dutch).toStdString(), "-1,2");
    // Every grade of a line shows at most one decimal.
    for (qint16 score = 0; score <= 40; ++score) {
        const QString text = plat::formatGeneral(computeGrade(score, l), dutch);
        const qsizetype comma = text.indexOf(u',');
        EXPECT_TRUE(comma < 0 || comma == text.size() - 2) << text.toStdString();
    }
}

TEST(ReadGradingLine, BoxesCountAsRoundedWholeNumbers)
{
    GradingLine l;
    // `failed` starts at another box, so reading None shows the call wrote it on success.
    GradingBox failed = GradingBox::HighestGrade;
    // "1.5" rounds half to even to 2, and "7,5" reads as 7 because a comma ends the number.
    ASSERT_EQ(readGradingLine({.lowestScore = "0", .highestScore = "40", .lowestGrade = "1.5", .highestGrade = "7,5"},
                              &l, &failed),
              plat::err::Ok);
    EXPECT_EQ(failed, GradingBox::None);
    EXPECT_EQ(l.lowestScore, 0);
    EXPECT_EQ(l.highestScore, 40);
    EXPECT_EQ(l.lowestGrade, 2);
    EXPECT_EQ(l.highestGrade, 7);
    // A lowest grade typed as 1.5 gives 2 at the lowest score, not 1.5.
    EXPECT_EQ(computeGrade(0, l), 2);

    // "abc" reads as 0, " 1 0" as 10 with the blank skipped, "2.5" as 2, and "10 " as 10.
    ASSERT_EQ(readGradingLine(
                  {.lowestScore = "abc", .highestScore = " 1 0", .lowestGrade = "2.5", .highestGrade = "10 "}, &l),
              plat::err::Ok);
    EXPECT_EQ(l.lowestScore, 0);
    EXPECT_EQ(l.highestScore, 10);
    EXPECT_EQ(l.lowestGrade, 2);
    EXPECT_EQ(l.highestGrade, 10);
}

TEST(ReadGradingLine, BoxOutsideSixteenBitsIsRefusedAndNamed)
{
    const GradingLineTexts good{.lowestScore = "0", .highestScore = "40", .lowestGrade = "1", .highestGrade = "10"};
    struct Case {
        QString GradingLineTexts::*box;
        GradingBox which;
    };
    const Case cases[] = {
        {&GradingLineTexts::lowestScore, GradingBox::LowestScore},
        {&GradingLineTexts::highestScore, GradingBox::HighestScore},
        {&GradingLineTexts::lowestGrade, GradingBox::LowestGrade},
        {&GradingLineTexts::highestGrade, GradingBox::HighestGrade},
    };
    // One box at a time gets 40000. The line is preset to 5-6 onto 7-8 so that a refused read
    // shows it left the line as it was.
    for (const Case& c : cases) {
        GradingLineTexts texts = good;
        texts.*c.box = "40000";
        GradingLine l = line(5, 6, 7, 8);
        GradingBox failed = GradingBox::None;
        EXPECT_EQ(readGradingLine(texts, &l, &failed), plat::err::Overflow);
        EXPECT_EQ(failed, c.which);
        EXPECT_EQ(l.lowestScore, 5);
        EXPECT_EQ(l.highestGrade, 8);
    }

    // With two boxes out of range the first one read is named.
    GradingLine l;
    GradingBox failed = GradingBox::None;
    // The highest score is read before the lowest grade, so HighestScore is the box named.
    EXPECT_EQ(
        readGradingLine({.lowestScore = "0", .highestScore = "-99999", .lowestGrade = "99999", .highestGrade = "10"},
                        &l, &failed),
        plat::err::Overflow);
    EXPECT_EQ(failed, GradingBox::HighestScore);
}

// ---- The grade table calculator's rule ----

TEST(CalculatorGrade, TakesBoundsAsTypedAndMultipliesBeforeDividing)
{
    struct Case {
        qint16 score;
        double lo, hi, lc, hc;
        double grade;
    };
    // Worked: 3 x 9 / 20 = 1.35 exactly, plus 1 is 2.35, which rounds to 2.4 where the score
    // window gives 2.3. With a lowest score of 1.5: 1 + 0.5 x 9 / 18.5 = 1.243, which rounds to
    // 1.2.
    const Case cases[] = {
        {50, 0, 100, 1, 10, 5.5},
        {0, 0, 100, 1, 10, 1},
        {100, 0, 100, 1, 10, 10},
        {20, 0, 80, 1, 10, 3.3}, // 3.25, half upwards
        {20, 20, 100, 1, 10, 1},
        {10, 10, 90, 1, 10, 1}, // the halfway grading between 0-80 and 20-100
        {90, 10, 90, 1, 10, 10},
        // The product comes before the division: these differ from the score window's grades.
        {3, 0, 20, 1, 10, 2.4},
        {17, 0, 20, 1, 10, 8.7},
        {19, 0, 20, 1, 10, 9.6},
        // Bounds and grades are not rounded first.
        {2, 1.5, 20, 1, 10, 1.2}, // the score window would round the bound to 2 and give 1
        {0, 0, 20, 1.5, 9.5, 1.5},
        {20, 0, 20, 1.5, 9.5, 9.5},
        {0, 0, 20, 1.25, 10, 1.3}, // every result is rounded to one decimal
        // A lowest score above the highest gives the lowest grade up to it and the highest above.
        {30, 30, 10, 1, 10, 1},
        {31, 30, 10, 1, 10, 10},
    };
    for (const Case& c : cases)
        EXPECT_EQ(calculatorGrade(c.score, c.lo, c.hi, c.lc, c.hc), c.grade)
            << c.lo << "-" << c.hi << " onto " << c.lc << "-" << c.hc << " at " << c.score;
}

// ---- The graph of the grading line ----

TEST(GradingGraph, TheHorizontalRangeEndsAtTheNextTenOrTwentyAndItsTicksFollowItsEnd)
{
    struct Case {
        int maxScore;
        double end;
        double ticks;
    };
    // The end is the highest score rounded up to a multiple of ten up to 100 and of twenty above,
    // so 101 gives 120 and 32767 gives 32780. Negative scores round up toward zero, so -15 gives
    // -10.
    const Case cases[] = {
        {8, 10, 5},     {37, 40, 5},        {50, 50, 5},    {51, 60, 10},   {99, 100, 10}, {100, 100, 10},
        {101, 120, 20}, {200, 200, 20},     {201, 220, 50}, {0, 0, 5},      {1, 10, 5},    {90, 90, 10},
        {119, 120, 20}, {32767, 32780, 50}, {-5, 0, 5},     {-15, -10, 50},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(graphHorizontalEnd(c.maxScore), c.end) << c.maxScore;
        // In these cases ends 0 to 50 give ticks 5 apart, 60 to 100 give 10, 120 to 200 give 20,
        // and 220 and above, as well as -10, give 50.
        EXPECT_EQ(graphTickDistance(graphHorizontalEnd(c.maxScore)), c.ticks) << c.maxScore;
    }
    // The distance goes by the end the control holds, which need not be whole.
    for (const double end : {50.5, 100.5, 200.5, 1e9})
        EXPECT_EQ(graphTickDistance(end), 50) << end;
}
