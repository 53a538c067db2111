#pragma once
// Numbering styles of questions and answer items in the test output.
#include "composer/store/exam_records.h"

#include <QString>

namespace zv {

// Style numbers as stored in a test profile (QStyle, AStyle) and as positions in the profile editor's lists.
enum NumberStyle : short {
    StyleLowerLetters = 0, // a, b, c
    StyleUpperLetters = 1, // A, B, C
    StyleDigits = 2,       // 1, 2, 3
    StyleLowerRoman = 3,   // i, ii, iii
    StyleUpperRoman = 4,   // I, II, III
    StyleTickBox = 5,      // "[  ]" for every answer item
};

// The label of a question or answer number in the given style; any unknown style gives "".
// Letter styles run on past 26 as "aa", "ab", ... (or "AA", ...), like spreadsheet columns.
QString NumberLabel(int number, int style);

// The Roman numeral of a number in capitals, thousands as repeated "M"; "" for 0 or less.
QString ToRoman(int number);

// Fixed sample texts of the profile windows' live example.
QString SampleQuestionText();
QString SampleAnswerText1();
QString SampleAnswerText2();

// What a profile's numbering looks like, as the profile windows show it: the question label, an empty line, the
// sample question, an empty line and two answer lines, the lines joined by `lineBreak`.
QString profileExample(const TestProfile& profile, const QString& lineBreak);

// The entry texts of the profile editor's style lists, in style order (questions use the first five).
QString styleListText(int style);

} // namespace zv
