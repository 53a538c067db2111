// The test of one question against the criteria, called directly on question records made here: no bank, no
// search. The searches through the bank are in matcher_test.cpp.
#include "composer/selections/question_criteria.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using zv::Question;
using zv::SelectionCriteria;

// Builds a question record without saving it; unlike the matcher fixture's helper, every item gets
// false.
Question question(bool open, const QString& text, const QString& remark, const QStringList& items, QList<qint32> topics,
                  QList<zv::QuestionGroup> groups, QList<qint32> pictures)
{
    Question q;
    q.Open = open;
    q.QuestionText = text;
    q.Remark = remark;
    for (const QString& item : items)
        q.Items.append({item, false});
    q.Topics = std::move(topics);
    q.Groups = std::move(groups);
    q.HasPictures = !pictures.isEmpty();
    q.Pictures = std::move(pictures);
    return q;
}

// Subjects 1-3, groups 10 and 11 (level 1 easy, 2 medium, 3 hard, 0 none), pictures 100 and 101.
const QList<Question>& questions()
{
    // Built once on the first call; each question's place here is its place in the "meets" strings
    // below.
    static const QList<Question> list = {
        question(false, "De kat zit op de mat", "", {"hond", "vis"}, {1}, {{10, 2}}, {}),
        question(true, "Waar staat de École?", "ÉCOLE in hoofdletters", {"model"}, {2}, {{10, 1}}, {100}),
        // The first link of group 10 decides: level 0, which every mask lets through.
        question(false, "café", "alleen hier: zebra", {"eerste", "tweede giraf"}, {1, 2}, {{11, 3}, {10, 0}, {10, 1}},
                 {}),
        question(false, "Niets bijzonders", "", {"een", "twee"}, {3}, {{11, 2}}, {100, 101}),
    };
    return list;
}

// Both kinds wanted, words looked for everywhere, no criterion in use.
SelectionCriteria everything()
{
    // The Use flags stay as a default SelectionCriteria has them; the "no criterion" case expects
    // all four questions to pass with them.
    SelectionCriteria c;
    c.WantOpen = c.WantClosed = true;
    c.SearchText = c.SearchAnswers = c.SearchRemark = true;
    return c;
}

// Turns the subject criterion on with these IDs. With all set, a question must have every ID
// instead of at least one; the three helpers below follow the same pattern.
void topics(SelectionCriteria& c, QList<qint32> ids, bool all = false)
{
    c.UseTopics = true;
    c.TopicIDs = std::move(ids);
    c.AllTopics = all;
}

// Each ID is paired with the mask at the same index. An ID without a mask acts as mask 0, as the
// "group 10 without a mask" case shows.
void groups(SelectionCriteria& c, QList<qint32> ids, QList<quint8> masks, bool all = false)
{
    c.UseGroups = true;
    c.GroupIDs = std::move(ids);
    c.LevelMasks = std::move(masks);
    c.AllGroups = all;
}

void pictures(SelectionCriteria& c, QList<qint32> ids, bool all = false)
{
    c.UsePictures = true;
    c.PictureIDs = std::move(ids);
    c.AllPictures = all;
}

void words(SelectionCriteria& c, QStringList list, bool all = false)
{
    c.UseWords = true;
    c.Words = std::move(list);
    c.AllWords = all;
}

} // namespace

// The tag's places E, G and M add 1, 2 and 4 when filled, so "[E_M]" gives 1 + 4 = 5 and "[EGM]"
// 7. The name before the tag is not needed, and an entry without a tag gives 0.
TEST(LevelMask, TheThreePlacesOfTheTagGiveOneTwoAndFour)
{
    const struct {
        const char* entry;
        int mask;
    } cases[] = {
        {"Klas 3 [_G_]", 2},
        {"Klas 3 [E_M]", 5},
        {"Klas 3 [EGM]", 7},
        {"Klas 3 [___]", 0},
        {"Klas 3 [E__]", 1},
        {"[_GM]", 6},
        {"", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(zv::levelMask(QString::fromUtf8(c.entry)), c.mask) << c.entry;
}

// Word and text are both lowered but accents are kept, so "cafe" misses "café" while "ÉCOLE" finds
// "école". The empty word is found in every text, even an empty one, and a word longer than the
// text is never found.
TEST(ContainsText, LowerCaseOnBothSidesWithoutFoldingAccents)
{
    const struct {
        const char* word;
        const char* text;
        bool found;
    } cases[] = {
        {"KAT", "De kat zit", true}, {"kat", "DE KAT", true},   {"cafe", "café", false}, {"ÉCOLE", "une école", true},
        {"école", "ÉCOLE", true},    {"", "wat dan ook", true}, {"", "", true},          {"kat", "", false},
        {"katten", "kat", false},    {"ẞ", "straße", true}, // the capital sharp s lowers to ß
    };
    for (const auto& c : cases)
        EXPECT_EQ(zv::ContainsText(QString::fromUtf8(c.word), QString::fromUtf8(c.text)), c.found)
            << c.word << " in " << c.text;
}

// Each case changes a fresh everything() and lists, for the four questions in order, whether
// questionMeetsCriteria passes them.
TEST(QuestionCriteria, EachQuestionPassesOrFailsAsItsPropertiesSay)
{
    struct Case {
        const char* name;
        std::function<void(SelectionCriteria&)> set;
        const char* meets; // per question of questions(), "1" when it meets the criteria
    };
    const Case cases[] = {
        {"no criterion", [](SelectionCriteria&) {}, "1111"},
        {"open questions only, whatever else", [](SelectionCriteria& c) { c.WantClosed = false; }, "0100"},
        {"closed questions only", [](SelectionCriteria& c) { c.WantOpen = false; }, "1011"},
        {"neither kind", [](SelectionCriteria& c) { c.WantOpen = c.WantClosed = false; }, "0000"},
        {"one of two subjects",
         [](SelectionCriteria& c) {
             topics(c, {1, 2});
         },
         "1110"},
        {"all of two subjects",
         [](SelectionCriteria& c) {
             // Only the third question has both subject 1 and subject 2.
             topics(c, {1, 2}, true);
         },
         "0010"},
        {"subjects in use with an empty list: at least one of none", [](SelectionCriteria& c) { topics(c, {}); },
         "0000"},
        {"subjects in use with an empty list: all of none", [](SelectionCriteria& c) { topics(c, {}, true); }, "1111"},
        {"group 10, medium wanted", [](SelectionCriteria& c) { groups(c, {10}, {2}); }, "1010"},
        {"group 10, easy and hard wanted", [](SelectionCriteria& c) { groups(c, {10}, {5}); }, "0110"},
        {"group 10, no level wanted: only level 0 passes", [](SelectionCriteria& c) { groups(c, {10}, {0}); }, "0010"},
        {"group 10 without a mask counts as none wanted", [](SelectionCriteria& c) { groups(c, {10}, {}); }, "0010"},
        {"group 11, hard wanted", [](SelectionCriteria& c) { groups(c, {11}, {4}); }, "0010"},
        {"all of groups 10 (any level) and 11 (medium)",
         [](SelectionCriteria& c) {
             // Question 3 links group 11 at level 3 and fails the medium mask 2; question 4 has
             // group 11 at medium but no group 10. So none has both.
             groups(c, {10, 11}, {7, 2}, true);
         },
         "0000"},
        {"all of groups 10 (any level) and 11 (any level)",
         [](SelectionCriteria& c) {
             // With any level allowed in group 11, question 3 passes: it links 10 at level 0 and
             // 11 at level 3.
             groups(c, {10, 11}, {7, 7}, true);
         },
         "0010"},
        {"one picture", [](SelectionCriteria& c) { pictures(c, {100}); }, "0101"},
        {"all of two pictures",
         [](SelectionCriteria& c) {
             // Only question 4 has both picture 100 and picture 101.
             pictures(c, {100, 101}, true);
         },
         "0001"},
        {"a word in capitals", [](SelectionCriteria& c) { words(c, {"KAT"}); }, "1000"},
        {"a word without its accent", [](SelectionCriteria& c) { words(c, {"cafe"}); }, "0000"},
        {"an accented word in other capitals", [](SelectionCriteria& c) { words(c, {"école"}); }, "0100"},
        {"an empty word is in every text", [](SelectionCriteria& c) { words(c, {""}); }, "1111"},
        {"a word only in a remark", [](SelectionCriteria& c) { words(c, {"zebra"}); }, "0010"},
        {"a word only in a remark, remark not searched",
         [](SelectionCriteria& c) {
             words(c, {"zebra"});
             // "zebra" stands only in question 3's remark.
             c.SearchRemark = false;
         },
         "0000"},
        {"a word only in the second answer", [](SelectionCriteria& c) { words(c, {"giraf"}); }, "0010"},
        {"a word only in the answers, answers not searched",
         [](SelectionCriteria& c) {
             words(c, {"giraf", "hond"});
             // "giraf" and "hond" stand only in answers, so turning answers off leaves no question
             // with either word.
             c.SearchAnswers = false;
         },
         "0000"},
        {"a word only in the text, text not searched",
         [](SelectionCriteria& c) {
             words(c, {"kat"});
             c.SearchText = false;
         },
         "0000"},
        {"all of two words",
         [](SelectionCriteria& c) {
             words(c, {"hond", "kat"}, true);
         },
         "1000"},
        {"one of three words",
         [](SelectionCriteria& c) {
             // Substrings count: "twee" is found in question 3's "tweede giraf" and in question
             // 4's answers, and "hond" and "mat" in question 1. Question 2 has none of the three.
             words(c, {"hond", "mat", "twee"});
         },
         "1011"},
        // Two criteria: "En" needs both, "Of" (or neither chosen) one of them.
        {"subject 3 and the word kat, En",
         [](SelectionCriteria& c) {
             topics(c, {3});
             words(c, {"kat"});
             // Question 4 has subject 3 without "kat", and question 1 the reverse, so En keeps
             // neither; without AndMode both pass.
             c.AndMode = true;
         },
         "0000"},
        {"subject 3 or the word kat",
         [](SelectionCriteria& c) {
             topics(c, {3});
             words(c, {"kat"});
         },
         "1001"},
        {"subject 1 or group 11 medium",
         [](SelectionCriteria& c) {
             topics(c, {1});
             // Question 4 passes on group 11 at medium alone; question 3 links 11 at level 3 but
             // passes on subject 1.
             groups(c, {11}, {2});
         },
         "1011"},
        {"subject 1 or 2, group 10 and picture 100, En",
         [](SelectionCriteria& c) {
             topics(c, {1, 2});
             groups(c, {10}, {7});
             pictures(c, {100});
             // Only question 2 has picture 100 together with subject 2 and group 10. Question 4
             // has the picture, but subject 3 and no group 10.
             c.AndMode = true;
         },
         "0100"},
        {"a failing picture then the words, Of: the words decide",
         [](SelectionCriteria& c) {
             // Picture 101 is only in question 4 and "zebra" only in question 3; under Of each
             // passes on one of the two.
             pictures(c, {101});
             words(c, {"zebra"});
         },
         "0011"},
        {"a holding subject then failing words, En: the words decide",
         [](SelectionCriteria& c) {
             topics(c, {1});
             words(c, {"giraf"});
             // Questions 1 and 3 hold subject 1, but only question 3 has "giraf", in its second
             // answer.
             c.AndMode = true;
         },
         "0010"},
        {"open only, with a criterion only closed questions meet",
         [](SelectionCriteria& c) {
             c.WantClosed = false;
             // "kat" is only in the closed first question, so no question is both open and holding
             // the word.
             words(c, {"kat"});
         },
         "0000"},
    };
    for (const Case& c : cases) {
        SelectionCriteria criteria = everything();
        c.set(criteria);
        QString meets;
        for (const Question& q : questions())
            meets += zv::questionMeetsCriteria(criteria, q) ? '1' : '0';
        // Compared as std::string so that a failure prints both patterns.
        EXPECT_EQ(meets.toStdString(), c.meets) << c.name;
    }
}

TEST(QuestionCriteria, TheCriteriaAloneLeaveTheKindToTheFilterBeforeThem)
{
    SelectionCriteria openOnly = everything();
    openOnly.WantClosed = false;
    words(openOnly, {"kat"});
    const Question& closedWithKat = questions()[0];
    // MatchCriteria looks at the criteria only and passes the closed question on "kat". wantsKind
    // judges only open or closed, and questionMeetsCriteria needs both to hold.
    EXPECT_TRUE(zv::MatchCriteria(openOnly, closedWithKat));
    EXPECT_FALSE(zv::wantsKind(openOnly, closedWithKat.Open));
    EXPECT_FALSE(zv::questionMeetsCriteria(openOnly, closedWithKat));
    EXPECT_TRUE(zv::wantsKind(openOnly, true));
}
