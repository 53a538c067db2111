/*
 * Table tests for the numbering helpers. NumberLabel turns a number and a style index into a
 * label, and ToRoman writes a Roman numeral. The sample and list texts are fixed strings. Each
 * failing row reports its own number and style.
 */
#include "composer/exam/numbering.h"

#include <gtest/gtest.h>

namespace {

// One row of the table: the number, the style index and the label it should give, read as Latin-1.
struct LabelCase {
    int number;
    int style;
    const char* label;
};

TEST(NumberLabel, StylesGiveTheirLabels)
{
    // Styles run 0 to 5: lower and upper letters, decimal with negatives kept, lower and upper
    // Roman, and a tick box that ignores the number. Any other style gives an empty label, and so
    // does zero for letters and Roman. Letters count on like a base-26 system without a zero
    // digit, for example 703 = 1·676 + 1·26 + 1 gives "AAA".
    const LabelCase cases[] = {{1, 0, "a"},
                               {26, 0, "z"},
                               {3, 1, "C"},
                               {12, 2, "12"},
                               {-4, 2, "-4"},
                               {4, 3, "iv"},
                               {9, 4, "IX"},
                               {7, 5, "[  ]"},
                               {0, 5, "[  ]"},
                               {1, -1, ""},
                               {1, 6, ""},
                               {1, 100, ""},
                               // Past the alphabet the letter styles go on with two letters.
                               {27, 0, "aa"},
                               {28, 0, "ab"},
                               {52, 0, "az"},
                               {53, 0, "ba"},
                               {27, 1, "AA"},
                               {702, 1, "ZZ"},
                               {703, 1, "AAA"},
                               {0, 0, ""},
                               {0, 3, ""}};
    for (const auto& c : cases)
        EXPECT_EQ(zv::NumberLabel(c.number, c.style), QString::fromLatin1(c.label))
            << c.number << " in style " << c.style;
}

TEST(NumberLabel, RomanNumerals)
{
    // Subtractive pairs appear at 4, 9, 40, 90, 400 and 900. M simply repeats past 3999, so 4000
    // gives "MMMM", and zero or a negative gives an empty text.
    const std::pair<int, const char*> cases[] = {
        {1, "I"},        {3, "III"},        {4, "IV"},           {9, "IX"},      {14, "XIV"},     {40, "XL"},
        {49, "XLIX"},    {90, "XC"},        {99, "XCIX"},        {400, "CD"},    {499, "CDXCIX"}, {900, "CM"},
        {999, "CMXCIX"}, {1994, "MCMXCIV"}, {3999, "MMMCMXCIX"}, {4000, "MMMM"}, {0, ""},         {-5, ""}};
    for (const auto& [n, roman] : cases)
        EXPECT_EQ(zv::ToRoman(n), QString::fromLatin1(roman)) << n;
}

TEST(NumberLabel, SampleAndListTexts)
{
    EXPECT_EQ(zv::SampleQuestionText(), "Dit is de vraagtekst. Bla blabla bla bla blabla blablabla?");
    EXPECT_EQ(zv::SampleAnswerText1(), "Dit is het eerste antwoord.");
    EXPECT_EQ(zv::SampleAnswerText2(), "Dit is het tweede antwoord.");
    EXPECT_EQ(zv::styleListText(0), "a, b, c, d  ...");
    EXPECT_EQ(zv::styleListText(4), "I, II, III, IV, ...");
    EXPECT_EQ(zv::styleListText(5), "<aankruisen op formulier>");
    // A style index past the last entry of the list gives an empty text.
    EXPECT_EQ(zv::styleListText(6), "");
}

} // namespace
