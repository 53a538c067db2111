/*
 * Turns numbers into the labels of questions and answer items in the six numbering styles, and
 * gives the fixed texts the profile windows show. NumberLabel chooses the converter by style:
 * letters go through the bijective base-26 helper, Roman styles through ToRoman (lowered for the
 * small one), digits through QString::number, and the tick box ignores the number. profileExample
 * surrounds labels 1 and 2 with the profile's heads and tails.
 */
#include "numbering.h"

namespace zv {

namespace {

// Bijective base 26: 1 -> a, 26 -> z, 27 -> aa, 28 -> ab, ...; numbers below 1 give "".
QString letters(int number, char first)
{
    // Each round takes one off before the remainder, so no digit stands for zero: 28 gives n 27,
    // remainder 1 'b', n 1; then n 0 gives 'a', so the result is "ab".
    QString out;
    long long n = number;
    while (n > 0) {
        --n;
        out.prepend(QChar(first + int(n % 26)));
        n /= 26;
    }
    return out;
}

} // namespace

QString ToRoman(int number)
{
    struct Step {
        int value;
        char letter;
    };
    // Values run from high to low; the zero entry only closes the table, because the loop stops at
    // index 7.
    static constexpr Step table[8] = {{1000, 'M'}, {500, 'D'}, {100, 'C'}, {50, 'L'},
                                      {10, 'X'},   {5, 'V'},   {1, 'I'},   {0, 0}};
    QString out;
    long long n = number;
    int i = 0;
    while (n > 0 && i != 7) {
        if (n >= table[i].value) {
            out += QChar(table[i].letter);
            n -= table[i].value;
            continue;
        }
        if (i <= 5) {
            // M and D subtract C, C and L subtract X, X and V subtract I. For 9: at X, 10 - 9 = 1
            // is within I, so "I" is written and n becomes 10, which gives "IX".
            const Step& unit = table[(i / 2) * 2 + 2];
            if (table[i].value - n <= unit.value) {
                // Subtractive pair: the unit's letter now, the value's letter on the next round.
                out += QChar(unit.letter);
                n += unit.value;
                continue;
            }
        }
        ++i;
    }
    return out;
}

QString NumberLabel(int number, int style)
{
    switch (style) {
    case StyleLowerLetters:
        return letters(number, 'a');
    case StyleUpperLetters:
        return letters(number, 'A');
    case StyleDigits:
        return QString::number(number);
    case StyleLowerRoman:
        return ToRoman(number).toLower();
    case StyleUpperRoman:
        return ToRoman(number);
    case StyleTickBox:
        return QStringLiteral("[  ]");
    default:
        return {};
    }
}

QString SampleQuestionText()
{
    return QStringLiteral("Dit is de vraagtekst. Bla blabla bla bla blabla blablabla?");
}

QString SampleAnswerText1()
{
    return QStringLiteral("Dit is het eerste antwoord.");
}

QString SampleAnswerText2()
{
    return QStringLiteral("Dit is het tweede antwoord.");
}

QString profileExample(const TestProfile& p, const QString& lineBreak)
{
    return p.QHead + NumberLabel(1, p.QStyle) + p.QTail + lineBreak + lineBreak + SampleQuestionText() + lineBreak +
           lineBreak + p.AHead + NumberLabel(1, p.AStyle) + p.ATail + SampleAnswerText1() + lineBreak + p.AHead +
           NumberLabel(2, p.AStyle) + p.ATail + SampleAnswerText2();
}

QString styleListText(int style)
{
    switch (style) {
    case 0:
        return QStringLiteral("a, b, c, d  ...");
    case 1:
        return QStringLiteral("A, B, C, D ...");
    case 2:
        return QStringLiteral("1, 2, 3, 4 ...");
    case 3:
        return QStringLiteral("i, ii, iii, iv  ...");
    case 4:
        return QStringLiteral("I, II, III, IV, ...");
    case 5:
        return QStringLiteral("<aankruisen op formulier>");
    default:
        return {};
    }
}

} // namespace zv
