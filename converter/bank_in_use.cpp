#include "converter/bank_in_use.h"

#include "platform/core/files.h"
#include "platform/core/folders.h"
#include "platform/core/ini.h"
#include "platform/core/instance.h"

#include <QFile>

#include <cctype>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace dbconv {

namespace {

bool allDigits(const char* name)
{
    if (!*name)
        return false;
    for (; *name; ++name)
        if (!std::isdigit(static_cast<unsigned char>(*name)))
            return false;
    return true;
}

// Calls `found` for the entries of the folder `relative` (to the open folder `parentFd`) whose names are all
// digits, until it returns true; true when it did. A folder that cannot be read has no entries.
template <class Found>
bool anyNumberedEntry(int parentFd, const char* relative, Found found)
{
    const int dirFd = ::openat(parentFd, relative, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0)
        return false;
    DIR* dir = ::fdopendir(dirFd);
    if (!dir) {
        ::close(dirFd);
        return false;
    }
    bool result = false;
    while (const dirent* entry = ::readdir(dir)) {
        if (allDigits(entry->d_name) && found(dirFd, entry->d_name)) {
            result = true;
            break;
        }
    }
    ::closedir(dir);
    return result;
}

} // namespace

bool isFileOpenByAProcess(const QString& path, int ownDescriptor)
{
    struct stat target;
    if (::stat(QFile::encodeName(path).constData(), &target) != 0)
        return false;
    const QByteArray self = QByteArray::number(qint64(::getpid()));
    const QByteArray own = QByteArray::number(ownDescriptor);
    // /proc/<pid>/fd/<n> are links to what each process holds open; following one gives that file's
    // identity. The folders of other users' processes cannot be read and are passed over.
    return anyNumberedEntry(AT_FDCWD, "/proc", [&](int procFd, const char* pid) {
        const QByteArray fdFolder = QByteArray(pid) + "/fd";
        return anyNumberedEntry(procFd, fdFolder.constData(), [&](int fdFolderFd, const char* fd) {
            if (ownDescriptor >= 0 && own == fd && self == pid)
                return false;
            struct stat st;
            return ::fstatat(fdFolderFd, fd, &st, 0) == 0 && st.st_dev == target.st_dev && st.st_ino == target.st_ino;
        });
    });
}

bool isComposerBank(const QString& path)
{
    const QString composerBank = plat::readProfileString(plat::settingsFile(QStringLiteral("zv.ini")),
                                                         QStringLiteral("Data"), QStringLiteral("DB"));
    if (composerBank.isEmpty() || !plat::isSameFile(composerBank, path))
        return false;
    // Taking ZV's lock for a moment tells whether ZV runs; it is given back at once.
    plat::InstanceLock composerLock(QStringLiteral("zv"));
    return !composerLock.tryAcquire();
}

bool isBankInUse(const QString& path, int heldDescriptor)
{
    return isComposerBank(path) || (heldDescriptor < 0 && plat::isFileHeld(path)) ||
           isFileOpenByAProcess(path, heldDescriptor);
}

} // namespace dbconv
