/*
 * Implements InstanceLock: the constructor settles the lock file's path, tryAcquire opens that
 * file and takes a non-blocking flock on it, keeping the descriptor in m_fd, and release or the
 * destructor unlocks and closes it. defaultLockFolder picks the runtime folder or a private folder
 * under the system's temporary folder.
 */
#include "platform/core/instance.h"

#include "platform/core/folders.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plat {

namespace {

// lstat does not follow a symbolic link, so a link to a folder fails S_ISDIR; the 022 mask
// requires that neither group nor others may write.
bool isPrivateFolderOfOurs(const QString& path)
{
    struct stat st;
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
           (st.st_mode & 022) == 0;
}

} // namespace

QString InstanceLock::defaultLockFolder()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && isPrivateFolderOfOurs(runtime))
        return QDir::cleanPath(runtime);
    const QString folder = systemTempFolder() + QStringLiteral("/zolvano-") + QString::number(::geteuid());
    // When something else is in the way, tryAcquire finds the folder is not ours and does not lock.
    makePrivateFolder(folder);
    return folder;
}

InstanceLock::InstanceLock(const QString& programName, const QString& lockFolder)
{
    const QString folder = lockFolder.isEmpty() ? defaultLockFolder() : lockFolder;
    // With the default folder, "zv" gives <folder>/zolvano-zv.lock; with a given folder,
    // <folder>/zv.lock.
    const QString prefix = lockFolder.isEmpty() ? QStringLiteral("zolvano-") : QString();
    m_path = folder + u'/' + prefix + programName + QStringLiteral(".lock");
}

InstanceLock::~InstanceLock()
{
    release();
}

bool InstanceLock::tryAcquire()
{
    if (m_fd >= 0)
        return true;
    const QString folder = m_path.left(m_path.lastIndexOf(u'/'));
    if (!isPrivateFolderOfOurs(folder))
        return true; // a folder others can write to could be used to keep us from starting
    // O_NOFOLLOW makes open fail on a symbolic link at the lock path, and that failure lets the
    // start go on.
    const int fd = ::open(QFile::encodeName(m_path).constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return true;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Only EWOULDBLOCK means another holder; any other flock error lets the start go on
        // without the lock.
        const bool held = errno == EWOULDBLOCK;
        ::close(fd);
        return !held;
    }
    m_fd = fd;
    return true;
}

void InstanceLock::release()
{
    if (m_fd < 0)
        return;
    ::flock(m_fd, LOCK_UN);
    ::close(m_fd);
    m_fd = -1;
}

} // namespace plat
