/*
 * Tests the text helpers. These cover Val's reading of a leading number, half-to-even rounding
 * with range-checked and clamped integer conversion, formatGeneral, trimming of spaces only,
 * packed BGR colours, CR LF line ends at the widget boundary and case-insensitive name comparison.
 * Table cases print their input when a check fails.
 */
#include "platform/core/errors.h"
#include "platform/core/text.h"
#include "platform/testsupport/qt_printers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace plat;

TEST(Val, LeadingNumberTable)
{
    struct Case {
        const char* text;
        double expected;
    };
    // Blanks between characters are skipped, so "1 2 3" reads as 123 and "1 e 2" reads as 100. "1
    // 000,5" stops at the comma and gives 1000. An exponent without digits is dropped, so "1e",
    // "1e+" and "1ex" give 1. Only one sign is read, so "--1" gives 0. Only space and tab are
    // blanks, so "\n5" gives 0.
    const Case cases[] = {
        {"", 0},        {"abc", 0},     {"12", 12},
        {"  12", 12},   {"\t12", 12},   {"2.3", 2.3},
        {"-2.5", -2.5}, {"+7", 7},      {".5", 0.5},
        {"5.", 5},      {"1 2 3", 123}, {"1 000,5", 1000},
        {"3,7", 3},     {"1.2.3", 1.2}, {"12abc", 12},
        {"1e3", 1000},  {"1E+2", 100},  {"2.5e-1", 0.25},
        {"1e", 1},      {"1e+", 1},     {"1ex", 1},
        {"1 e 2", 100}, {"- 4", -4},    {"-", 0},
        {".", 0},       {"-.", 0},      {"--1", 0},
        {"1-2", 1},     {"0.1", 0.1},   {"123456789012345678", 123456789012345678.0},
        {"1000", 1000}, {"\n5", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Val(c.text), c.expected) << c.text;
}

TEST(Val, IsLocaleFreeAndNeverNegativeZero)
{
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::Dutch, QLocale::Netherlands));
    // Under a Dutch locale, a comma would be the decimal sign for locale-aware parsing. Val still
    // reads "2.3" with a point and stops at the comma in "2,3", giving 2.
    std::setlocale(LC_NUMERIC, "nl_NL.UTF-8"); // when the system has it; harmless otherwise
    EXPECT_EQ(Val("2.3"), 2.3);
    EXPECT_EQ(Val("2,3"), 2.0);
    std::setlocale(LC_NUMERIC, "C");
    QLocale::setDefault(saved);
    // "-0" reads as positive zero, and a number too large for a double reads as infinity.
    EXPECT_FALSE(std::signbit(Val("-0")));
    EXPECT_TRUE(std::isinf(Val("1e999")));
}

TEST(Rounding, HalfToEvenWithRangeChecks)
{
    struct Case {
        double in;
        double rounded;
    };
    const Case cases[] = {
        {0.5, 0},       {1.5, 2},       {2.5, 2},   {3.5, 4}, {-0.5, 0},        {-1.5, -2},     {-2.5, -2},
        {2.4999999, 2}, {2.5000001, 3}, {-2.6, -3}, {7, 7},   {32767.5, 32768}, {1e300, 1e300},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(roundHalfEven(c.in), c.rounded) << c.in;
        EXPECT_FALSE(std::signbit(roundHalfEven(c.in)) && c.rounded == 0) << c.in;
    }

    qint16 s = 99;
    EXPECT_EQ(toInt16(32767.4, &s), err::Ok);
    EXPECT_EQ(s, 32767);
    // -32768.5 lies between -32769 and -32768. The even one, -32768, is in range, so the result is
    // Ok.
    EXPECT_EQ(toInt16(-32768.5, &s), err::Ok); // half to even: -32768
    EXPECT_EQ(s, -32768);
    s = 99;
    // 32767.5 rounds to the even 32768, one past the 16-bit maximum.
    EXPECT_EQ(toInt16(32767.5, &s), err::Overflow);
    EXPECT_EQ(toInt16(-32769, &s), err::Overflow);
    EXPECT_EQ(toInt16(std::nan(""), &s), err::Overflow);
    EXPECT_EQ(toInt16(INFINITY, &s), err::Overflow);
    // After all four failures, s still holds 99: the output is written only on success.
    EXPECT_EQ(s, 99);

    qint32 l = 0;
    EXPECT_EQ(toInt32(2147483647.0, &l), err::Ok);
    EXPECT_EQ(l, 2147483647);
    // 2147483647.5 rounds to the even 2147483648, which is past the 32-bit maximum.
    EXPECT_EQ(toInt32(2147483647.5, &l), err::Overflow);
    EXPECT_EQ(toInt32(-2147483648.0, &l), err::Ok);
    EXPECT_EQ(l, std::numeric_limits<qint32>::min());

    EXPECT_EQ(toInt16Clamped(40000), 32767);
    EXPECT_EQ(toInt16Clamped(-40000), -32768);
    EXPECT_EQ(toInt16Clamped(std::nan("")), 0);
    EXPECT_EQ(toInt32Clamped(1e12), std::numeric_limits<qint32>::max());
    EXPECT_EQ(toInt32Clamped(-INFINITY), std::numeric_limits<qint32>::min());

    // Val reads 1234.5, which rounds to the even 1234. "99999" clamps to 32767, and the empty text
    // reads as 0.
    EXPECT_EQ(valInt16("  1234.5 twips"), 1234);
    EXPECT_EQ(valInt16("99999"), 32767);
    EXPECT_EQ(valInt16(""), 0);
    EXPECT_EQ(valInt32("-16777216"), -16777216);
}

TEST(FormatGeneral, RegionalDecimalSeparatorNoTrailingZeros)
{
    const QLocale nl(QLocale::Dutch, QLocale::Netherlands);
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    struct Case {
        double v;
        const char* dutch;
        const char* english;
    };
    // With 15 significant digits, 0.1 + 0.2 shows as 0,3 and 2/3 ends in ...667. 1e14 is still
    // plain, but 1e15 switches to scientific form. 0.0001 is plain, while 0.000015 is scientific
    // with a two-digit exponent. -0.0 prints as "0".
    const Case cases[] = {
        {0, "0", "0"},
        {-0.0, "0", "0"},
        {7, "7", "7"},
        {2.5, "2,5", "2.5"},
        {-3.75, "-3,75", "-3.75"},
        {5.1, "5,1", "5.1"},
        {1234567.5, "1234567,5", "1234567.5"},
        {0.1 + 0.2, "0,3", "0.3"},
        {2.0 / 3.0, "0,666666666666667", "0.666666666666667"},
        {100000000000000.0, "100000000000000", "100000000000000"},
        {1e15, "1E+15", "1E+15"},
        {1.5e20, "1,5E+20", "1.5E+20"},
        {0.0001, "0,0001", "0.0001"},
        {0.000015, "1,5E-05", "1.5E-05"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(formatGeneral(c.v, nl), c.dutch) << c.v;
        EXPECT_EQ(formatGeneral(c.v, us), c.english) << c.v;
    }
}

TEST(TrimSpacesOnly, LeavesTabsAndLineEnds)
{
    EXPECT_EQ(Trim("  a b  "), "a b");
    EXPECT_EQ(LTrim("  a  "), "a  ");
    EXPECT_EQ(RTrim("  a  "), "  a");
    // Only spaces are trimmed, so tabs stay, and so does a "\r\n" in front of a trailing space.
    EXPECT_EQ(Trim("\ta\t"), "\ta\t");
    EXPECT_EQ(Trim(" a\r\n "), "a\r\n");
    EXPECT_EQ(Trim("   "), "");
    EXPECT_EQ(Trim(""), "");
}

TEST(Colors, PackedBgrRoundTripsRawValue)
{
    // Red goes in the lowest byte: 0x12, 0x34, 0x56 pack to 0x00563412.
    constexpr ColorRef c = rgbColor(0x12, 0x34, 0x56);
    static_assert(c == 0x00563412u);
    EXPECT_EQ(redOf(c), 0x12);
    EXPECT_EQ(greenOf(c), 0x34);
    EXPECT_EQ(blueOf(c), 0x56);
    EXPECT_EQ(rgbColor(255, 255, 255), 0x00FFFFFFu);
    // 257 & 0xFF gives red 0x01 and -1 & 0xFF gives green 0xFF, so the result is 0x0000FF01.
    EXPECT_EQ(rgbColor(256 + 1, -1, 0), 0x0000FF01u); // components are taken modulo 256

    // A stored negative number keeps all its bits through reading and writing.
    const ColorRef odd = colorFromInt32(valInt32("-2147483633"));
    EXPECT_EQ(odd, 0x8000000Fu);
    EXPECT_EQ(redOf(odd), 0x0F);
    EXPECT_EQ(QString::number(colorToInt32(odd)), "-2147483633");
    EXPECT_EQ(colorToInt32(rgbColor(255, 255, 255)), 16777215);
}

TEST(Colours, BgrValuesAndQColor)
{
    struct Case {
        quint32 bgr;
        QColor color;
    };
    const Case cases[] = {
        {0x00000000, QColor(0, 0, 0)},   {0x00FFFFFF, QColor(255, 255, 255)}, {0x000000FF, QColor(255, 0, 0)},
        {0x0000FF00, QColor(0, 255, 0)}, {0x00FF0000, QColor(0, 0, 255)},     {0x00336699, QColor(0x99, 0x66, 0x33)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(plat::colorFromBgr(c.bgr), c.color) << std::hex << c.bgr;
        EXPECT_EQ(plat::bgrFromColor(c.color), c.bgr) << std::hex << c.bgr;
        EXPECT_TRUE(plat::isRgbValue(c.bgr));
    }
    // A system colour number is no RGB value: shown by its low bits, and known as such.
    EXPECT_FALSE(plat::isRgbValue(0x8000000Fu));
    EXPECT_EQ(plat::colorFromBgr(0x8000000Fu), QColor(0x0F, 0, 0));
    // The HSV colour is converted to RGB before packing, giving pure red, 0x000000FF.
    EXPECT_EQ(plat::bgrFromColor(QColor::fromHsv(0, 255, 255)), 0x000000FFu);
}

TEST(WidgetText, LineEndsConvertWithoutDoubling)
{
    EXPECT_EQ(toWidgetText("a\r\nb\r\n"), "a\nb\n");
    EXPECT_EQ(toWidgetText("a\nb"), "a\nb");
    // A lone LF becomes CR LF. A CR LF already present is not doubled, and the round trip keeps an
    // empty line.
    EXPECT_EQ(fromWidgetText("a\nb\n"), "a\r\nb\r\n");
    EXPECT_EQ(fromWidgetText("a\r\nb\nc"), "a\r\nb\r\nc");
    EXPECT_EQ(fromWidgetText(toWidgetText("x\r\n\r\ny")), "x\r\n\r\ny");
    EXPECT_EQ(fromWidgetText(""), "");
}

TEST(CaseFolding, NamesCompareWithoutRegardToCaseBeyondAToZ)
{
    struct Case {
        const char* a;
        const char* b;
        bool same;
    };
    // "Straße"/"STRASSE" and "ﬁlm"/"FILM" match only through the upper-case step, which expands ß
    // and ﬁ into two letters. Accents, blanks and different letters still make names differ. Each
    // pair is checked with both sameName and equality of the caseFolded forms.
    const Case cases[] = {
        {"Profiel", "PROFIEL", true}, {"Één", "één", true},     {"ÉÉN", "één", true},     {"Straße", "STRASSE", true},
        {"ﬁlm", "FILM", true},        {"ΣΟΦΙΑ", "σοφια", true}, {"Ǆemal", "ǆemal", true}, {"één", "een", false},
        {"Één", "Eén", false},        {"a b", "ab", false},     {"", "", true},           {"Ä", "Å", false},
    };
    for (const Case& c : cases) {
        const QString a = QString::fromUtf8(c.a), b = QString::fromUtf8(c.b);
        EXPECT_EQ(plat::sameName(a, b), c.same) << c.a << " / " << c.b;
        EXPECT_EQ(plat::caseFolded(a) == plat::caseFolded(b), c.same) << c.a << " / " << c.b;
    }
}
