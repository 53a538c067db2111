/*
 * Tests InstanceLock, which keeps a second copy of a program from starting by locking a file named
 * after the program in a lock folder. The FoldersTest fixture supplies the runtime and temp
 * folders the locks use. The tests cover refusal between two objects with the same name, release
 * when the object is destroyed, and a lock left by a dead process. They also cover a lock folder
 * that others can write and the folder defaultLockFolder picks when XDG_RUNTIME_DIR is unset.
 */
#include "platform/core/instance.h"
#include "platform/testsupport/test_folders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

using plat::InstanceLock;
using plat::test::FoldersTest;

TEST_F(FoldersTest, SecondCopyOfTheSameProgramIsRefused)
{
    InstanceLock first("zv");
    InstanceLock second("zv");
    InstanceLock other("mr");
    EXPECT_TRUE(first.lockFilePath().startsWith(folders.runtime() + "/"));
    ASSERT_TRUE(first.tryAcquire());
    EXPECT_TRUE(first.isHeld());
    // Calling tryAcquire again on the holder succeeds instead of failing against its own lock.
    EXPECT_TRUE(first.tryAcquire()); // holding it already
    EXPECT_FALSE(second.tryAcquire());
    EXPECT_FALSE(second.isHeld());
    // A different name gets its own lock file, so "mr" is not blocked by the held "zv".
    EXPECT_TRUE(other.tryAcquire());
    first.release();
    EXPECT_TRUE(second.tryAcquire());
}

TEST_F(FoldersTest, LockGoesWithItsObject)
{
    {
        InstanceLock first("zv");
        ASSERT_TRUE(first.tryAcquire());
    }
    // The first lock ended with its object at the closing brace. The lock file itself stays, as
    // the last check shows.
    InstanceLock again("zv");
    EXPECT_TRUE(again.tryAcquire());
    EXPECT_TRUE(QFileInfo::exists(again.lockFilePath()));
}

TEST_F(FoldersTest, LockOfADeadProcessDoesNotBlock)
{
    // A child takes the lock the way InstanceLock does and dies without releasing it. The child
    // makes plain system calls only (the test program has threads).
    const QByteArray path = QFile::encodeName(InstanceLock("zv").lockFilePath());
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const int fd = ::open(path.constData(), O_RDWR | O_CREAT, 0600);
        ::_exit(fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0 ? 0 : 1);
    }
    int status = 0;
    // Waiting for the child means it has exited, and its descriptor and flock are gone, before the
    // new lock is tried.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    // Exit status 0 proves the child really took the lock, so the test does show that a dead
    // holder does not block.
    ASSERT_EQ(WEXITSTATUS(status), 0);
    InstanceLock next("zv");
    EXPECT_TRUE(QFileInfo::exists(next.lockFilePath()));
    EXPECT_TRUE(next.tryAcquire());
    EXPECT_TRUE(next.isHeld());
}

TEST_F(FoldersTest, LockFolderOthersCanWriteIsNotTrusted)
{
    const QString shared = folders.root() + "/shared";
    QDir().mkpath(shared);
    QFile::setPermissions(shared, QFileDevice::Permissions(0x7777)); // rwx for everyone
    InstanceLock a("zv", shared), b("zv", shared);
    EXPECT_TRUE(a.tryAcquire());
    EXPECT_TRUE(b.tryAcquire()); // the start is not refused, but nothing is locked there
    // After the unrefused starts, isHeld shows that no lock was actually taken in the shared
    // folder.
    EXPECT_FALSE(a.isHeld());
}

TEST(InstanceLockFolder, FallsBackToAPrivateTempFolderWithoutRuntimeDir)
{
    plat::test::TestFolders f;
    // Without XDG_RUNTIME_DIR, defaultLockFolder falls back to the temp folder. It adds a name
    // carrying the effective user id, so each user gets a folder of their own.
    qunsetenv("XDG_RUNTIME_DIR");
    const QString folder = InstanceLock::defaultLockFolder();
    EXPECT_EQ(folder, f.temp() + "/zolvano-" + QString::number(::geteuid()));
    InstanceLock a("zv"), b("zv");
    EXPECT_TRUE(a.tryAcquire());
    EXPECT_TRUE(a.isHeld());
    EXPECT_FALSE(b.tryAcquire());
}

TEST(InstanceLockFolder, ATmpdirThatIsNoFolderNeverPutsTheLockInTheRootFolder)
{
    plat::test::TestFolders f;
    qunsetenv("XDG_RUNTIME_DIR");
    // TMPDIR names a path that does not exist, so the fallback cannot use it.
    qputenv("TMPDIR", QFile::encodeName(f.temp() + "/does-not-exist"));
    // The expected fallback is /tmp, with the same per-user folder name.
    const QString expected = "/tmp/zolvano-" + QString::number(::geteuid());
    const bool existed = QFileInfo::exists(expected);
    EXPECT_EQ(InstanceLock::defaultLockFolder(), expected);
    EXPECT_FALSE(QFileInfo::exists("/zolvano-" + QString::number(::geteuid())));
    // Only a folder this test made is removed, so one that existed before the test stays.
    if (!existed)
        QDir().rmdir(expected);
}
