#include "platform/core/process.h"
#include "platform/testsupport/test_folders.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QThread>
#include <gtest/gtest.h>

using plat::test::FoldersTest;

TEST(SplitCommand, ShellStyleWordsWithoutAShell)
{
    struct Case { const char* command; bool ok; QStringList words; };
    const Case cases[] = {
        {"xdg-open", true, {"xdg-open"}},
        {"  firefox   --new-window  ", true, {"firefox", "--new-window"}},
        {"'/opt/my browser/run' -x", true, {"/opt/my browser/run", "-x"}},
        {"\"/opt/my browser/run\" -x", true, {"/opt/my browser/run", "-x"}},
        {"a\\ b c", true, {"a b", "c"}},
        {"\"say \\\"hi\\\" \\\\ \\n\"", true, {"say \"hi\" \\ \\n"}},
        {"'it''s'", true, {"its"}},
        {"'a\\b'", true, {"a\\b"}},
        {"x '' y", true, {"x", "", "y"}},
        {"pre\"mid dle\"post", true, {"premid dlepost"}},
        {"$HOME `id` ;rm -rf /", true, {"$HOME", "`id`", ";rm", "-rf", "/"}},
        {"", true, {}},
        {"   ", true, {}},
        {"'open", false, {}},
        {"\"open", false, {}},
        {"trailing\\", false, {}},
    };
    for (const Case& c : cases) {
        QStringList words{"junk"};
        EXPECT_EQ(plat::splitCommand(c.command, &words), c.ok) << c.command;
        EXPECT_EQ(words, c.words) << c.command;
    }
}

TEST(StartProgram, EmptyMalformedOrMissingProgramFails)
{
    EXPECT_FALSE(plat::startProgram("", {"/tmp/x.html"}));
    EXPECT_FALSE(plat::startProgram("   ", {"/tmp/x.html"}));
    EXPECT_FALSE(plat::startProgram("'unterminated", {}));
    EXPECT_FALSE(plat::startProgram("/nonexistent/zolvano-browser", {"/tmp/x.html"}));
    EXPECT_FALSE(plat::startProgram("zolvano-no-such-program-anywhere", {}));
}

TEST_F(FoldersTest, StartProgramPassesThePagePathAsOneArgument)
{
    // "touch" with its own argument, then the page path holding blanks and shell characters.
    const QString page = folders.temp() + "/my page; $(id).html";
    const QString own = folders.temp() + "/own";
    ASSERT_TRUE(plat::startProgram("touch '" + own + "'", {page}));
    QDeadlineTimer deadline(10000);
    while (!(QFileInfo::exists(page) && QFileInfo::exists(own)) && !deadline.hasExpired())
        QThread::msleep(5);
    EXPECT_TRUE(QFileInfo::exists(page));
    EXPECT_TRUE(QFileInfo::exists(own));
}
