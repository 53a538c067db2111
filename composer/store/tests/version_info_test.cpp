#include "composer/store/version_info.h"

#include <gtest/gtest.h>

namespace {

using zv::TestVersion;
using zv::TestVersionQuestion;

TestVersionQuestion openQ(qint32 id)
{
    TestVersionQuestion q;
    q.QuestionID = id;
    q.Open = true;
    return q;
}

TestVersionQuestion closedQ(qint32 id, QList<qint16> order)
{
    TestVersionQuestion q;
    q.QuestionID = id;
    q.ItemOrder = std::move(order);
    return q;
}

// "12" open, "15,2,1,3" closed: the shape the tests compare against.
QString shape(const TestVersion& v)
{
    QStringList parts;
    for (const auto& q : v.Questions) {
        QString s = QString::number(q.QuestionID) + (q.Open ? "o" : "c");
        for (auto i : q.ItemOrder)
            s += "," + QString::number(i);
        parts << s;
    }
    return parts.join(' ');
}

TEST(VersionInfo, EncodesOpenAndClosedQuestions)
{
    TestVersion v;
    EXPECT_EQ(zv::EncodeVersionInfo(v), "");
    v.Questions = {openQ(12), closedQ(15, {2, 1, 3})};
    EXPECT_EQ(zv::EncodeVersionInfo(v), "[12] [15,2,1,3]");
    // An open question's entry carries no item order even when the record holds one.
    v.Questions[0].ItemOrder = {1};
    EXPECT_EQ(zv::EncodeVersionInfo(v), "[12] [15,2,1,3]");
}

TEST(VersionInfo, DecodesTextsOldAndOdd)
{
    struct Case {
        const char* text;
        const char* decoded;
    };
    const Case cases[] = {
        {"[12] [15,2,1,3]", "12o 15c,2,1,3"},
        {"[7]", "7o"},
        {"  [ 7 ]  [8, 2 ,1]  ", "7o 8c,2,1"},
        {"[7", ""},         // no closing bracket: nothing complete to read
        {"[7] [8,1", "7o"}, // stops at the last complete entry
        {"] [7]", "7o"},    // a "]" before the "[" is passed over
        {"]]][3]]", "3o"},
        {"x [5,] y", "5c,0"},
        {"[abc]", "0o"},
        {"[9,x,2]", "9c,0,2"},
        {"[9,70000,2]", "9c,0,2"}, // an item number beyond 16 bits is no item
        {"[9,32767,-1]", "9c,32767,-1"},
        {"xyz", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        TestVersion v;
        zv::DecodeVersionInfo(v, QString::fromLatin1(c.text));
        EXPECT_EQ(shape(v), QString::fromLatin1(c.decoded)) << c.text;
    }
}

TEST(VersionInfo, TextWithoutEntryLeavesQuestionsAlone)
{
    TestVersion v;
    v.Questions = {openQ(1), openQ(2)};
    zv::DecodeVersionInfo(v, "geen vragen");
    EXPECT_EQ(shape(v), "1o 2o");
    zv::DecodeVersionInfo(v, "[4,1]");
    EXPECT_EQ(shape(v), "4c,1");
}

TEST(VersionInfo, DecodingKeepsTheFixedFlagsTheTextDoesNotCarry)
{
    // The text holds no fixed flags: the elements that were there keep theirs, new elements have none.
    auto flags = [](const TestVersion& v) {
        QStringList out;
        for (const auto& q : v.Questions)
            out << QString(q.FixedPosition ? "P" : "-") + (q.FixedAnswers ? "A" : "-");
        return out.join(' ');
    };
    struct Case {
        const char* before; // per element: P fixed position, A fixed answers
        const char* text;
        const char* after;
    };
    const Case cases[] = {
        {"P- -A PA", "[1] [2,1] [3,2,1]", "P- -A PA"},
        {"PA -A", "[1] [2,1] [3,2,1]", "PA -A --"},
        {"P- PA -A", "[4,2,1]", "P-"},
        {"", "[1] [2]", "-- --"},
    };
    for (const Case& c : cases) {
        TestVersion v;
        for (const QString& f : QString::fromLatin1(c.before).split(' ', Qt::SkipEmptyParts)) {
            TestVersionQuestion q = openQ(99);
            q.FixedPosition = f[0] == 'P';
            q.FixedAnswers = f[1] == 'A';
            v.Questions.append(q);
        }
        zv::DecodeVersionInfo(v, QString::fromLatin1(c.text));
        EXPECT_EQ(flags(v), QString::fromLatin1(c.after)) << c.before << " " << c.text;
    }
}

TEST(VersionInfo, EveryEncodedTextDecodesToTheSameOrder)
{
    // A spread of versions: empty item orders, long orders, large IDs, many questions.
    for (int n = 0; n < 40; ++n) {
        TestVersion v;
        for (int k = 0; k < n; ++k) {
            if ((k + n) % 3 == 0) {
                v.Questions.append(openQ(100000 + k * 7919));
            } else {
                QList<qint16> order;
                for (int i = 0; i < (k % 7) + 1; ++i)
                    order.append(qint16(((i * 5 + k) % 9) + 1));
                v.Questions.append(closedQ(k + 1, order));
            }
        }
        const QString text = zv::EncodeVersionInfo(v);
        TestVersion back;
        zv::DecodeVersionInfo(back, text);
        EXPECT_EQ(shape(back), shape(v)) << text.toStdString();
        // MR reads the text by cutting it at every "]" and taking what follows the last "[" of each piece.
        const auto pieces = text.split(']', Qt::SkipEmptyParts);
        qsizetype entries = 0;
        for (const auto& piece : pieces)
            if (piece.contains('['))
                ++entries;
        EXPECT_EQ(entries, v.Questions.size());
    }
}

TEST(VersionInfo, leadingNumber)
{
    EXPECT_EQ(zv::leadingNumber(u"  42abc"), 42);
    EXPECT_EQ(zv::leadingNumber(u"4 2"), 42);
    EXPECT_EQ(zv::leadingNumber(u"-3"), -3);
    EXPECT_EQ(zv::leadingNumber(u"x1"), 0);
    EXPECT_EQ(zv::leadingNumber(u""), 0);
    EXPECT_EQ(zv::leadingNumber(u"99999999999"), 0);
}

TEST(VersionInfo, defaultProfile)
{
    const auto p = zv::defaultProfile();
    EXPECT_EQ(p.ProfileName, "xxStandaard");
    EXPECT_EQ(p.QStyle, 2);
    EXPECT_EQ(p.QHead, "Vraag ");
    EXPECT_EQ(p.QTail, "");
    EXPECT_EQ(p.AStyle, 0);
    EXPECT_EQ(p.AHead, "");
    EXPECT_EQ(p.ATail, ".  ");
}

} // namespace
