// The program itself, as ./run mr starts it: on a fresh machine it writes mr.ini and waits for the first
// database to be chosen.
#include "platform/core/ini.h"
#include "platform/testsupport/template_copy.h"
#include "platform/testsupport/test_folders.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

namespace {

TEST(MrProgram, StartsOffscreenInFreshFoldersAndWritesMrIni)
{
    plat::test::TestFolders folders;
    const QString program = plat::test::builtProgramFolder() + "/mr";
    ASSERT_TRUE(QFileInfo(program).isExecutable()) << program.toStdString();
    QProcess mr;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    mr.setProcessEnvironment(env);
    mr.start(program, {});
    ASSERT_TRUE(mr.waitForStarted(10000));
    const QString ini = folders.config() + "/mr.ini";
    // The defaults are written one key at a time, so the file can exist before its last key is in it.
    const auto defaultsWritten = [&] {
        return !plat::readProfileString(ini, "Browser", "Name").isEmpty() &&
               !plat::readProfileString(ini, "Default", "Background").isEmpty();
    };
    QDeadlineTimer deadline(20000);
    while (!defaultsWritten() && !deadline.hasExpired() && mr.state() == QProcess::Running)
        QThread::msleep(50);
    ASSERT_TRUE(QFileInfo::exists(ini)) << mr.readAllStandardError().toStdString();
    EXPECT_EQ(plat::readProfileString(ini, "Browser", "Name"), "xdg-open");
    EXPECT_EQ(plat::readProfileString(ini, "Default", "Background"), "16777215");
    // The program lives on, waiting for the choice of its first database.
    EXPECT_FALSE(mr.waitForFinished(500));
    EXPECT_EQ(mr.state(), QProcess::Running);
    mr.kill();
    mr.waitForFinished(5000);
}

} // namespace
