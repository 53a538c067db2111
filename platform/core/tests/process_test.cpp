/*
 * Tests the helpers that start other programs. splitCommand cuts a command line into words by
 * shell quoting rules without running a shell. startProgram and startWatched start a program with
 * extra arguments and watch it, so that an early failing end calls an optional callback.
 * waitForStartedPrograms, endStartWatches and resetForTests end those watches, and
 * startedProgramsRunning counts the programs still watched. A test that starts programs ends their
 * watches itself, so neither its programs nor its failures reach a later test.
 */
#include "platform/core/process.h"
#include "platform/core/program_state.h"
#include "platform/testsupport/test_folders.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QThread>

#include <gtest/gtest.h>

#include <unistd.h>

using plat::test::FoldersTest;

TEST(SplitCommand, ShellStyleWordsWithoutAShell)
{
    // One splitCommand case: the command text, the expected return value and the expected words.
    struct Case {
        const char* command;
        bool ok;
        QStringList words;
    };
    // In these cases, a backslash inside double quotes escapes only a quote or another backslash,
    // so "\n" stays two characters. Inside single quotes a backslash stays as it is, and quoted
    // parts that touch join into one word. The characters $, backquote and ; are plain text. An
    // unclosed quote or a trailing backslash makes the split fail.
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
        // The list starts with a junk word, so the check proves that splitCommand replaces the
        // list. It is left empty when the split fails, as the failing cases expect.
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
    // The page path goes after touch's own quoted argument. Its blanks, ";" and "$(id)" would
    // create a differently named file if a shell read it. The page file only appears under its
    // exact name when it is passed as one argument.
    ASSERT_TRUE(plat::startProgram("touch '" + own + "'", {page}));
    QDeadlineTimer deadline(10000);
    // touch runs on its own, so the test polls every 5 ms for both files, giving up after 10
    // seconds.
    while (!(QFileInfo::exists(page) && QFileInfo::exists(own)) && !deadline.hasExpired())
        QThread::msleep(5);
    EXPECT_TRUE(QFileInfo::exists(page));
    EXPECT_TRUE(QFileInfo::exists(own));
    // Its watch ends here, not in the next test, which counts the programs still watched.
    EXPECT_TRUE(plat::test::waitForStartedPrograms());
}

TEST_F(FoldersTest, AProgramThatEndsAtOnceWithAFailureCountsAsAFailedStart)
{
    struct Case {
        QByteArray body;
        bool failed;
    };
    // A message on standard error with exit 4, a plain exit 3 and a death by SIGKILL each count as
    // a failed start. Exit 0 does not.
    const Case cases[] = {
        {"echo 'no method available for opening' >&2\nexit 4\n", true},
        {"exit 3\n", true},
        {"kill -KILL $$\n", true},
        {"exit 0\n", false},
    };
    for (const Case& c : cases) {
        const QString script = folders.writeScript("bin/browser", c.body);
        int failures = 0;
        // The third argument is the failure callback. It captures the counter by reference, so it
        // can still count after startProgram has returned.
        ASSERT_TRUE(plat::startProgram("'" + script + "' --new-window", {folders.temp() + "/p.html"}, [&] {
            ++failures;
        })) << c.body.constData();
        // The start never waits for the program's end.
        EXPECT_EQ(failures, 0);
        ASSERT_TRUE(plat::test::waitForStartedPrograms());
        // Once the watches are over, each failing script has called the callback exactly once.
        EXPECT_EQ(failures, c.failed ? 1 : 0) << c.body.constData();
    }
}

TEST_F(FoldersTest, AProgramStillRunningWhenItsWatchEndsCountsAsStarted)
{
    // The stand-in browser runs until the test lets it go, and then fails.
    const QString gate = folders.writeFile("gate", "");
    const QString script =
        folders.writeScript("bin/browser", "while [ -e '" + gate.toUtf8() + "' ]; do sleep 0.02; done\nexit 4\n");
    int failures = 0;
    const int before = plat::startedProgramsRunning();
    ASSERT_TRUE(plat::startWatched(script, {}, [&] { ++failures; }));
    EXPECT_EQ(plat::startedProgramsRunning(), before + 1);
    // The watch ends while the script is still waiting. The exit 4 that follows removal of the
    // gate comes after the watch, so it is not counted.
    plat::endStartWatches();
    QFile::remove(gate);
    ASSERT_TRUE(plat::test::waitForStartedPrograms());
    EXPECT_EQ(failures, 0);
}

TEST_F(FoldersTest, AStartedProgramRunsInASessionOfItsOwn)
{
    // So an interrupt typed in the terminal that started us does not end the user's browser.
    const QString record = folders.temp() + "/session";
    const QString script =
        folders.writeScript("bin/browser", "set -- $(cat /proc/$$/stat)\necho $6 > '" + record.toUtf8() + "'\n");
    ASSERT_TRUE(plat::startWatched(script, {}));
    ASSERT_TRUE(plat::test::waitForStartedPrograms());
    const std::optional<QByteArray> session = plat::test::waitForFile(record);
    ASSERT_TRUE(session);
    // The script's session differs from the test's own session, so it was started in a new one.
    EXPECT_NE(session->trimmed().toLongLong(), qint64(getsid(0)));
}

TEST_F(FoldersTest, TheResetBetweenTestsEndsTheProgramsATestStarted)
{
    // A program still running when its test ends is waited for and let go, so no test leaves one behind, and its
    // failure comes to no later test.
    const QString gate = folders.writeFile("gate", "");
    const QString script = folders.writeScript("bin/browser", "while [ -e '" + gate.toUtf8() +
                                                                  "' ]; do sleep 0.02; done\nsleep 0.2\nexit 4\n");
    int failures = 0;
    ASSERT_TRUE(plat::startWatched(script, {}, [&] { ++failures; }));
    QFile::remove(gate);
    // The gate is gone, so the script goes on to sleep and exit 4 while resetForTests waits for it
    // and ends its watch.
    plat::resetForTests();
    EXPECT_EQ(plat::startedProgramsRunning(), 0);
    // Even with pending events delivered, the late failure never reaches the callback.
    QCoreApplication::processEvents();
    EXPECT_EQ(failures, 0);
}
