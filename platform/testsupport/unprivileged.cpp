/*
 * Runs test code as the unprivileged user 65534 when the test process has effective user id 0.
 * canRunUnprivileged probes once, in a forked child, whether the switch works; runUnprivileged
 * forks a child that switches user and sends the body's int back through a pipe. The remaining
 * helpers open folders and hand files to that user. Under any other user everything runs in the
 * test's own process.
 */
#include "platform/testsupport/unprivileged.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <climits>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace plat::test {

namespace {
// Used as both the user id and the group id of the switch and of giveToUnprivileged.
constexpr uid_t kNobody = 65534;
}

bool runsAsRoot()
{
    return ::geteuid() == 0;
}

unsigned unprivilegedUid()
{
    return runsAsRoot() ? kNobody : ::geteuid();
}

bool canRunUnprivileged()
{
    if (!runsAsRoot())
        return true;
    // Probed once per process and cached: the child exits with status 0 only when setgroups,
    // setgid and setuid all succeeded, and a failed fork or any other end gives false.
    static const bool can = [] {
        const pid_t pid = ::fork();
        if (pid == 0)
            ::_exit(becomeUnprivileged() ? 0 : 1);
        int status = 0;
        return pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }();
    return can;
}

bool becomeUnprivileged()
{
    // The groups are dropped and the group id set before the user id, since a process that is no
    // longer root cannot change its groups.
    return !runsAsRoot() || (::setgroups(0, nullptr) == 0 && ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0);
}

int runUnprivileged(const std::function<int()>& body)
{
    if (!runsAsRoot())
        return body();
    int fds[2];
    if (::pipe(fds) != 0) {
        ADD_FAILURE() << "runUnprivileged: no pipe";
        return INT_MIN;
    }
    const pid_t pid = ::fork();
    if (pid < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        ADD_FAILURE() << "runUnprivileged: cannot start a child";
        return INT_MIN;
    }
    if (pid == 0) {
        ::close(fds[0]);
        // INT_MIN marks a body that did not run; it is what goes down the pipe when the switch
        // fails.
        int result = INT_MIN;
        if (becomeUnprivileged())
            result = body();
        (void)!::write(fds[1], &result, sizeof result);
        ::_exit(0); // no exit handlers: they belong to the parent
    }
    ::close(fds[1]);
    int result = INT_MIN;
    const ssize_t n = ::read(fds[0], &result, sizeof result);
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A short read (the child ended before writing) or INT_MIN adds a failure, so a body that
    // itself returns INT_MIN is reported as not run.
    if (n != ssize_t(sizeof result) || result == INT_MIN)
        ADD_FAILURE() << "runUnprivileged: the child did not run the body as an unprivileged user";
    return result;
}

void makeReachable(const QString& folder, const QString& upTo)
{
    const QString top = QDir::cleanPath(QFileInfo(upTo).absoluteFilePath());
    QString dir = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    for (;;) {
        struct stat st;
        const QByteArray p = QFile::encodeName(dir);
        if (::stat(p.constData(), &st) == 0)
            ::chmod(p.constData(), (st.st_mode & 07777) | S_IXOTH);
        // The walk stops at upTo, at "/", or once it leaves upTo's tree: folder /tmp/x/a/b with
        // upTo /tmp/x changes b, then a, then x.
        if (dir == top || dir == QStringLiteral("/") || !dir.startsWith(top))
            break;
        dir = QFileInfo(dir).absolutePath();
    }
}

void giveToUnprivileged(const QString& path)
{
    if (runsAsRoot())
        (void)!::chown(QFile::encodeName(path).constData(), kNobody, kNobody);
}

} // namespace plat::test
