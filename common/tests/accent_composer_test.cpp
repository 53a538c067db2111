#include "common/accent_composer.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <map>
#include <utility>

using common::ComposeAccent;

namespace {

class AccentComposer : public ::testing::Test {
protected:
    void SetUp() override { common::resetAccentComposer(); }
    void TearDown() override { common::resetAccentComposer(); }

    std::vector<int> type(std::initializer_list<int> codes)
    {
        std::vector<int> out;
        for (int c : codes)
            out.push_back(ComposeAccent(c));
        return out;
    }
};

// The composing pairs, written as (dead key, letter) -> the Windows-1252 code.
const std::map<std::pair<char, char>, int> kPairs = {
    {{'`', 'a'}, 224},  {{'\'', 'a'}, 225}, {{'^', 'a'}, 226},  {{'~', 'a'}, 227},  {{'"', 'a'}, 228},
    {{'`', 'e'}, 232},  {{'\'', 'e'}, 233}, {{'^', 'e'}, 234},  {{'"', 'e'}, 235},  {{'`', 'i'}, 236},
    {{'\'', 'i'}, 237}, {{'^', 'i'}, 238},  {{'"', 'i'}, 239},  {{'`', 'o'}, 242},  {{'\'', 'o'}, 243},
    {{'^', 'o'}, 244},  {{'~', 'o'}, 245},  {{'"', 'o'}, 246},  {{'`', 'u'}, 249},  {{'\'', 'u'}, 250},
    {{'^', 'u'}, 251},  {{'"', 'u'}, 252},  {{'\'', 'y'}, 253}, {{'"', 'y'}, 255},  {{'`', 'A'}, 192},
    {{'\'', 'A'}, 193}, {{'^', 'A'}, 194},  {{'~', 'A'}, 195},  {{'"', 'A'}, 196},  {{'`', 'E'}, 200},
    {{'\'', 'E'}, 201}, {{'^', 'E'}, 202},  {{'"', 'E'}, 203},  {{'`', 'I'}, 204},  {{'\'', 'I'}, 205},
    {{'^', 'I'}, 206},  {{'"', 'I'}, 207},  {{'`', 'O'}, 210},  {{'\'', 'O'}, 211}, {{'^', 'O'}, 212},
    {{'~', 'O'}, 213},  {{'"', 'O'}, 214},  {{'`', 'U'}, 217},  {{'\'', 'U'}, 218}, {{'^', 'U'}, 219},
    {{'"', 'U'}, 220},  {{'\'', 'Y'}, 221}, {{'~', 'n'}, 241},  {{'~', 'N'}, 209},  {{'\'', 'c'}, 231},
    {{'\'', 'C'}, 199},
};

// Types characters into a widget the way the keyboard delivers them (a key press carrying the text).
void keyClicks(QWidget* w, const QString& text)
{
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, c.toUpper().unicode(), Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
    }
}

void keyBackspace(QWidget* w)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b"));
    QApplication::sendEvent(w, &press);
}

// Keys that move the caret or delete without typing a character (Delete carries the character 127).
void keyEdit(QWidget* w, int key, const QString& text = QString())
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &press);
}

} // namespace

TEST_F(AccentComposer, EveryPairOfDeadKeyAndCharacter)
{
    ASSERT_EQ(kPairs.size(), 51u);
    // Every dead key against every character 0..254 that is not a dead key: the table's pairs compose, every
    // other character comes back as typed; in both cases nothing waits afterwards.
    for (char dead : {'\'', '`', '"', '^', '~'}) {
        for (int c = 0; c < 255; ++c) {
            if (c == '\'' || c == '`' || c == '"' || c == '^' || c == '~')
                continue;
            ASSERT_EQ(ComposeAccent(dead), 0);
            EXPECT_EQ(common::PendingDeadKey(), QString(QChar(dead)));
            const auto it = kPairs.find({dead, char(c)});
            const int expected = it != kPairs.end() ? it->second : c;
            EXPECT_EQ(ComposeAccent(c), expected) << dead << " then " << c;
            EXPECT_TRUE(common::PendingDeadKey().isEmpty());
        }
    }
}

TEST_F(AccentComposer, Sequences)
{
    struct Case {
        const char* name;
        std::initializer_list<int> typed;
        std::vector<int> result;
        const char* pendingAfter;
    };
    const Case cases[] = {
        {"apostrophe e", {39, 'e'}, {0, 233}, ""},
        {"double quote Y has no composition", {34, 'Y'}, {0, 'Y'}, ""},
        {"tilde e loses the tilde", {126, 'e'}, {0, 'e'}, ""},
        {"dead key then blank", {39, ' '}, {0, ' '}, ""},
        {"the same dead key twice types it", {39, 39, 's'}, {0, 39, 's'}, ""},
        {"a second dead key replaces the first", {39, 96, 'a'}, {0, 0, 224}, ""},
        {"dead key then backspace", {39, 8}, {0, 8}, ""},
        {"dead key then digit", {94, '5'}, {0, '5'}, ""},
        {"255 and above pass and keep the dead key", {39, 255, 300, 'e'}, {0, 255, 300, 233}, ""},
        {"negative passes", {34, -1, 'o'}, {0, -1, 246}, ""},
        {"plain text passes", {'a', 'B', 255, 1000}, {'a', 'B', 255, 1000}, ""},
        {"left waiting", {'x', 126}, {'x', 0}, "~"},
    };
    for (const Case& c : cases) {
        common::resetAccentComposer();
        EXPECT_EQ(type(c.typed), c.result) << c.name;
        EXPECT_EQ(common::PendingDeadKey(), QString::fromLatin1(c.pendingAfter)) << c.name;
    }
}

TEST_F(AccentComposer, Cp1252Codes)
{
    EXPECT_EQ(common::cp1252Code(QChar('a')), 'a');
    EXPECT_EQ(common::cp1252Code(QChar(0x00E9)), 233);
    EXPECT_EQ(common::cp1252Code(QChar(0x20AC)), 0x80);
    EXPECT_EQ(common::cp1252Code(QChar(0x0178)), 0x9F);
    EXPECT_EQ(common::cp1252Code(QChar(0x0081)), 256);
    EXPECT_EQ(common::cp1252Code(QChar(0x0416)), 256);
}

TEST_F(AccentComposer, WindowsThatUseItComposeTypedKeys)
{
    QWidget editor;
    auto* line = new QLineEdit(&editor);
    auto* memo = new QTextEdit(&editor);
    auto* button = new QPushButton("x", &editor);
    common::installAccentComposer(&editor);

    QWidget other; // a second window that uses the composer: the waiting dead key is shared
    auto* otherLine = new QLineEdit(&other);
    common::installAccentComposer(&other);

    QWidget plain; // a window without the composer
    auto* plainLine = new QLineEdit(&plain);

    keyClicks(line, "caf'e 'n ''s ~n");
    EXPECT_EQ(line->text(), QString::fromUtf8("caf\u00e9 n 's \u00f1"));

    keyClicks(memo, "\"u\"Y");
    EXPECT_EQ(memo->toPlainText(), QString::fromUtf8("\u00fcY"));

    // A dead key on a button, then a letter in another window.
    keyClicks(button, "^");
    EXPECT_EQ(common::PendingDeadKey(), "^");
    keyClicks(otherLine, "o");
    EXPECT_EQ(otherLine->text(), QString::fromUtf8("\u00f4"));

    // Twice the same dead key on a button (which ignores the key): one apostrophe passes, nothing waits.
    keyClicks(button, "'");
    keyClicks(button, "'");
    EXPECT_TRUE(common::PendingDeadKey().isEmpty());

    // Backspace acts after a dead key.
    keyClicks(line, "'");
    keyBackspace(line);
    EXPECT_EQ(line->text(), QString::fromUtf8("caf\u00e9 n 's "));
    EXPECT_TRUE(common::PendingDeadKey().isEmpty());

    // Keys that type no character leave the waiting dead key alone.
    line->setText("ab");
    line->setCursorPosition(1);
    keyClicks(line, "`");
    keyEdit(line, Qt::Key_Delete, QStringLiteral("\x7f"));
    keyEdit(line, Qt::Key_Left);
    EXPECT_EQ(common::PendingDeadKey(), "`");
    keyClicks(line, "e");
    EXPECT_EQ(line->text(), QString::fromUtf8("\u00e8a"));

    keyClicks(plainLine, "'e");
    EXPECT_EQ(plainLine->text(), "'e");
}
