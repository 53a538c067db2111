// The texts MR's store hands to the score window and the reports: each read into its records and written back.
#include "correction/scoring/stored_texts.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <limits>

using namespace mr;

namespace {

// A number beyond 64 bits reads as this value; -max64 - 1 is the lowest a text can hold.
constexpr qint64 max64 = std::numeric_limits<qint64>::max();

// Question i of the only entry of a test without versions whose question list is `questions`.
KeyQuestion typedQuestion(const QString& questions, int i = 0)
{
    // "0#" makes a one-entry key of a test without versions. Going through keyQuestion lets `i`
    // point past the typed questions and still read a question: the open one with norms 0.
    return keyQuestion(readAnswerKey("0#" + questions).first(), i);
}

// A text, the records it reads as and the text those records are written as.
template <typename Records>
struct TextCase {
    const char* name;
    QString text;
    Records records;
    QString written;
};

// Reads each case's text and writes its records back; `describeEntry` tells one entry of the records from another.
template <typename Records, typename DescribeEntry>
void expectReadAndWritten(const QList<TextCase<Records>>& cases, Records (*read)(const QString&),
                          QString (*write)(const Records&), DescribeEntry describeEntry)
{
    // The records are turned into one line of text. Records then compare as text, and a failing
    // case prints every entry it read and expected.
    auto describe = [&describeEntry](const Records& records) {
        QStringList entries;
        for (const auto& entry : records)
            entries << describeEntry(entry);
        return entries.join(" | ").toStdString();
    };
    for (const TextCase<Records>& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case checks two things: the text reads as the expected records, and the records it
        // read (not the expected ones) write as `written`. `written` may differ from `text` where
        // the reader settles a form.
        const Records records = read(c.text);
        EXPECT_EQ(describe(records), describe(c.records));
        EXPECT_EQ(write(records).toStdString(), c.written.toStdString());
    }
}

} // namespace

// ---- The answer key ----

TEST(ReadAnswerKey, OnlyTheFlagZeroMarksAClosedQuestion)
{
    struct Case {
        const char* text;
        bool open;
    };
    // Only the exact flag "0" closes a question; "00", " 0", "2" and the empty flag all read as
    // open.
    const Case cases[] = {
        {"0,AC,1,0", false}, {"1,,5,0", true},   {",AC,1,0", true}, {"00,AC,1,0", true},
        {" 0,AC,1,0", true}, {"2,AC,1,0", true}, {"", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(typedQuestion(c.text).open, c.open) << c.text;
}

TEST(ReadAnswerKey, ReadsLettersAndRoundedNormsWithNormNegFromTheLastField)
{
    struct Case {
        const char* text;
        const char* letters;
        qint64 normPos;
        qint64 normNeg;
    };
    // "2.5" and "1.5" both round half to even to 2. In "0,B,2" the third field is also the last,
    // so it gives both norms.
    const Case cases[] = {
        {"0,AC,2,1", "AC", 2, 1},   {"0,AC,2.5,1.5", "AC", 2, 2},
        {"0,AC,3.5,0", "AC", 4, 0}, {"0,B,2,1,5", "B", 2, 5}, // NormNeg is the last field, not the fourth
        {"0,B,2", "B", 2, 2},                                 // with three fields the last one is NormPos too
        {"1,,x,", "", 0, 0},        {"", "", 0, 0},
    };
    for (const Case& c : cases) {
        const KeyQuestion q = typedQuestion(c.text);
        EXPECT_EQ(q.correctLetters.toStdString(), c.letters) << c.text;
        EXPECT_EQ(q.normPos, c.normPos) << c.text;
        EXPECT_EQ(q.normNeg, c.normNeg) << c.text;
    }
}

TEST(ReadAnswerKey, NormsOutsideSixteenBitsAreHeldAsGiven)
{
    // A score refuses them (ComputeScore); the text brings them through whole.
    struct Case {
        const char* text;
        qint64 normPos;
        qint64 normNeg;
    };
    // "32767.5" rounds to 32768 and is kept. 1e300 and 2^63 stop at the 64-bit maximum, and their
    // negatives at the minimum.
    const Case cases[] = {
        {"0,A,40000,0", 40000, 0},
        {"0,A,1,-40000", 1, -40000},
        {"1,,32767.5,0", 32768, 0},
        {"0,A,1e300,-1e300", max64, -max64 - 1},
        {"1,,9223372036854775808,0", max64, 0}, // 2^63, the first number beyond 64 bits
        {"0,A,1,-9223372036854775808", 1, -max64 - 1},
    };
    for (const Case& c : cases) {
        const KeyQuestion q = typedQuestion(c.text);
        EXPECT_EQ(q.normPos, c.normPos) << c.text;
        EXPECT_EQ(q.normNeg, c.normNeg) << c.text;
        // The closed cases, whose flag is "0", carry the letter "A"; the open ones carry none.
        EXPECT_EQ(q.correctLetters, c.text[0] == '0' ? "A" : "") << c.text;
    }
}

TEST(ReadAnswerKey, EachEntryIsAVersionWithItsFieldAndTheQuestionsItLists)
{
    // The third entry "0#" lists no question, but it still counts as an entry.
    const AnswerKey key = readAnswerKey("3#0,AC,2,1^1,,5,0|7#1,,4,0|0#");
    ASSERT_EQ(key.size(), 3);
    // A question the entry does not list reads as the empty text: open, worth nothing.
    const struct {
        const char* version;
        int listed;
        bool open[2];
        qint64 normPos[2];
    } expected[] = {{"3", 2, {false, true}, {2, 5}}, {"7", 1, {true, true}, {4, 0}}, {"0", 0, {true, true}, {0, 0}}};
    for (int v = 0; v < 3; ++v) {
        SCOPED_TRACE(v);
        const KeyVersion& version = key.at(v);
        EXPECT_EQ(version.version, expected[v].version);
        EXPECT_EQ(version.questions.size(), expected[v].listed);
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(keyQuestion(version, i).open, expected[v].open[i]) << i;
            EXPECT_EQ(keyQuestion(version, i).normPos, expected[v].normPos[i]) << i;
        }
    }
    EXPECT_EQ(key[0].questions[0].correctLetters, "AC");
    EXPECT_EQ(key[0].questions[0].normNeg, 1);
    EXPECT_TRUE(keyQuestion(key[0], -1).open) << "nor does it list a question before its first";
    // The entry at a position, and for a position without one a version that lists no question.
    EXPECT_EQ(versionAt(key, 1).version, "7");
    // Position -1 and position 3 fall outside the three entries. Each gives a version whose
    // VersieID is the empty text and which lists no question.
    for (const qsizetype versionPosition : {qsizetype(-1), qsizetype(3)}) {
        EXPECT_EQ(versionAt(key, versionPosition).version, "") << versionPosition;
        EXPECT_TRUE(versionAt(key, versionPosition).questions.isEmpty()) << versionPosition;
    }

    EXPECT_TRUE(readAnswerKey("").isEmpty());
    // Without "#" the whole entry is both the version field and the question list.
    const AnswerKey bare = readAnswerKey("0,B,1,0");
    ASSERT_EQ(bare.size(), 1);
    EXPECT_EQ(bare[0].version, "0,B,1,0");
    ASSERT_EQ(bare[0].questions.size(), 1);
    EXPECT_FALSE(bare[0].questions[0].open);
    EXPECT_EQ(bare[0].questions[0].correctLetters, "B");
    // With several "#" the version field ends at the first, the question list begins after the last.
    const AnswerKey parts = readAnswerKey("4#x#0,B,1,0");
    EXPECT_EQ(parts[0].version, "4");
    EXPECT_EQ(parts[0].questions.size(), 1);
}

TEST(FormatAnswerKey, WritesEveryQuestionWithItsFourFieldsAsTheStoreGivesThem)
{
    const struct {
        const char* name;
        QString text;
        QString written;
    } cases[] = {
        {"two versions", "1#0,B,1,0^1,,5,0|2#0,AC,1,0^1,,5,0", "1#0,B,1,0^1,,5,0|2#0,AC,1,0^1,,5,0"},
        {"a test without questions", "0#", "0#"},
        {"the empty key", "", ""},
        {"norms beyond sixteen bits", "0#0,B,40000,-70000", "0#0,B,40000,-70000"},
        {"flags, fields and numbers as read", "5#2,A^,,2.5,x,1", "5#1,A,0,0^1,,2,1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatAnswerKey(readAnswerKey(c.text)).toStdString(), c.written.toStdString()) << c.name;
}

TEST(HasVersions, AKeyWhoseFirstEntryIsVersionZeroHasNone)
{
    EXPECT_TRUE(hasVersions(readAnswerKey("1#0,B,1,0|2#0,A,1,0")));
    // Only the first entry's version field decides, so "7#" has versions though it lists no
    // question.
    EXPECT_TRUE(hasVersions(readAnswerKey("7#")));
    EXPECT_FALSE(hasVersions(readAnswerKey("0#0,B,1,0")));
    EXPECT_FALSE(hasVersions(readAnswerKey("0#")));
    EXPECT_FALSE(hasVersions(readAnswerKey("")));
}

// ---- The score sheet ----

namespace {

// The "not whole" mark appears only for an entry the text gave fewer than three parts.
QString describeEntry(const SheetEntry& entry)
{
    QStringList answers;
    for (const SheetAnswer& a : entry.answers)
        answers << "[" + a.letters + "]" + QString::number(a.points);
    return QString("pupil %1 version %2%3: %4")
        .arg(entry.pupil)
        .arg(entry.versionPosition)
        .arg(entry.whole ? "" : " (not whole)")
        .arg(answers.join(' '));
}

} // namespace

TEST(ReadScoreSheet, ReadsEveryEntryIntoRecordsAndWritesThemBackInTheStoresForm)
{
    // "9|8#3" has fewer than three parts: no answers, version position 0 where it is missing, and
    // not whole. It is still written with its three parts. "9#0#^" holds two empty answers around
    // its one separator.
    const QList<TextCase<ScoreSheet>> cases = {
        {"two pupils",
         "17#1#AB,0^,4|23#0#,0^,0",
         {{17, 1, {{"AB", 0}, {"", 4}}}, {23, 0, {{"", 0}, {"", 0}}}},
         "17#1#AB,0^,4|23#0#,0^,0"},
        {"the empty sheet", "", {}, ""},
        {"entries without answers", "9#0#|4#2#", {{9, 0, {}}, {4, 2, {}}}, "9#0#|4#2#"},
        {"empty answers between the separators", "9#0#^", {{9, 0, {{"", 0}, {"", 0}}}}, "9#0#,0^,0"},
        {"an entry without answers or version", "9|8#3", {{9, 0, {}, false}, {8, 3, {}, false}}, "9#0#|8#3#"},
        {"an entry with a field too many takes its answers from the last",
         "9#1#x#AB,3",
         {{9, 1, {{"AB", 3}}}},
         "9#1#AB,3"},
        {"letters before the first comma, points after the last",
         "5#0#A,x,7^AB^,",
         {{5, 0, {{"A", 7}, {"AB", 0}, {"", 0}}}},
         "5#0#A,7^AB,0^,0"},
        {"numbers by their leading number, halves to the even neighbour",
         " 5abc#2.5#,3.5^,-2.5^, 1 2 ",
         {{5, 2, {{"", 4}, {"", -2}, {"", 12}}}},
         "5#2#,4^,-2^,12"},
        {"points beyond sixteen bits are held",
         "5#40000#,99999^,1e300^,-1e300",
         {{5, 40000, {{"", 99999}, {"", max64}, {"", -max64 - 1}}}},
         QString("5#40000#,99999^,%1^,%2").arg(max64).arg(-max64 - 1)},
    };
    expectReadAndWritten(cases, readScoreSheet, formatScoreSheet,
                         [](const SheetEntry& entry) { return describeEntry(entry); });
}

TEST(FormatScoreSheet, AnEmptyAnswerIsACommaAndZeroPoints)
{
    // A default answer has no letters and 0 points, and is written ",0".
    EXPECT_EQ(formatScoreSheet({{12, 0, QList<SheetAnswer>(3)}, {9, 1, {}}}).toStdString(), "12#0#,0^,0^,0|9#1#");
    EXPECT_EQ(formatScoreSheet({{12, 0, {{"ABC", 0}, {"", -3}}}}).toStdString(), "12#0#ABC,0^,-3");
}

// ---- The version map ----

namespace {

// Places are listed in their stored order, each as VersieID:number[letters].
QString describeEntry(const VersionMapEntry& entry)
{
    QStringList places;
    for (const VersionPlace& p : entry.places)
        places << QString("%1:%2[%3]").arg(p.version).arg(p.number).arg(p.letters);
    return QString("key %1: %2").arg(entry.keyNumber).arg(places.join(' '));
}

} // namespace

TEST(ReadVersionMap, ReadsEveryKeyQuestionsPlacesAndWritesThemBackInTheStoresForm)
{
    // A place missing its number reads 0 and is written with all three fields. " 2x" reads as key
    // 2, and " 1 2.5 " becomes 12.5 with its blanks skipped, which rounds half to even to 12.
    const QList<TextCase<VersionMap>> cases = {
        {"two key questions in two versions",
         "1#1,3,B^2,1,AC|2#1,1,^2,2,",
         {{1, {{"1", 3, "B"}, {"2", 1, "AC"}}}, {2, {{"1", 1, ""}, {"2", 2, ""}}}},
         "1#1,3,B^2,1,AC|2#1,1,^2,2,"},
        {"the empty map", "", {}, ""},
        {"a key question without places", "4#", {{4, {}}}, "4#"},
        {"missing fields read as empty texts",
         "3#7|5#7,2",
         {{3, {{"7", 0, ""}}}, {5, {{"7", 2, ""}}}},
         "3#7,0,|5#7,2,"},
        {"numbers by their leading number, halves to the even neighbour",
         " 2x#9, 1 2.5 ,C",
         {{2, {{"9", 12, "C"}}}},
         "2#9,12,C"},
        {"with several \"#\" the number ends at the first and the places begin after the last",
         "6#x#8,1,D",
         {{6, {{"8", 1, "D"}}}},
         "6#8,1,D"},
    };
    expectReadAndWritten(cases, readVersionMap, formatVersionMap,
                         [](const VersionMapEntry& entry) { return describeEntry(entry); });
}
