#pragma once
// The order text stored with each test version (TestsEx.Info): "[12] [15,2,1,3]" is open question 12
// followed by closed question 15 showing its items in the order 2, 1, 3.
#include "composer/store/exam_records.h"

namespace zv {

// The version's order text: one entry per question, joined by one blank; "" without questions.
QString EncodeVersionInfo(const TestVersion& version);

// Sets version.Questions to one element per complete "[...]" entry of the text, in order. An entry without
// "," is an open question, one with "," a closed question with its item order. Text outside entries, an entry
// without its closing "]" and a "]" standing before any "[" are passed over; a text without a complete entry
// leaves Questions as it was.
void DecodeVersionInfo(TestVersion& version, const QString& text);

// The leading decimal number of a text, blanks skipped; 0 when it starts with no digit.
qint32 leadingNumber(QStringView text);

} // namespace zv
