#include "platform/core/folders.h"

#include "platform/core/errors.h"
#include "platform/core/files.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <cerrno>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plat {

namespace {

QString envPath(const char* name)
{
    const QString v = qEnvironmentVariable(name);
    return v.isEmpty() ? QString() : QDir::cleanPath(v);
}

QString xdgBased(const char* override, const char* xdg, const char* homeRelative)
{
    QString p = envPath(override);
    if (!p.isEmpty())
        return p;
    p = envPath(xdg);
    if (!p.isEmpty())
        return p + QStringLiteral("/zolvano");
    return QDir::cleanPath(QDir::homePath() + u'/' + QLatin1String(homeRelative) + QStringLiteral("/zolvano"));
}

QString withoutTrailingSlash(QString p)
{
    while (p.size() > 1 && p.endsWith(u'/'))
        p.chop(1);
    return p;
}

} // namespace

bool makePrivateFolder(const QString& path)
{
    const QByteArray p = QFile::encodeName(path);
    if (::mkdir(p.constData(), 0700) != 0 && errno != EEXIST)
        return false;
    struct stat st;
    if (::lstat(p.constData(), &st) != 0)
        return false;
    if (!S_ISDIR(st.st_mode) || st.st_uid != ::geteuid())
        return false;
    if ((st.st_mode & 077) != 0 && ::chmod(p.constData(), 0700) != 0)
        return false;
    return true;
}

namespace {

// The part of a held folder's name that mkdtemp makes: six letters or digits.
constexpr int kRandomPart = 6;

bool isHeldFolderName(const QString& name, const QString& prefix)
{
    if (name.size() != prefix.size() + kRandomPart || !name.startsWith(prefix))
        return false;
    for (const QChar c : QStringView(name).right(kRandomPart))
        if (!((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9')))
            return false;
    return true;
}

// Removes the entries of the open folder `dirFd` that are no folders (a link itself, never what it names); false
// when something could not be removed.
bool removeEntries(int dirFd)
{
    const int own = ::dup(dirFd);
    DIR* dir = own < 0 ? nullptr : ::fdopendir(own);
    if (!dir) {
        if (own >= 0)
            ::close(own);
        return false;
    }
    bool all = true;
    while (const dirent* e = ::readdir(dir)) {
        if (qstrcmp(e->d_name, ".") == 0 || qstrcmp(e->d_name, "..") == 0)
            continue;
        struct stat st;
        if (::fstatat(dirFd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || S_ISDIR(st.st_mode) ||
            ::unlinkat(dirFd, e->d_name, 0) != 0)
            all = false;
    }
    ::closedir(dir);
    return all;
}

} // namespace

HeldTemporaryFolder::HeldTemporaryFolder(const QString& prefix)
{
    // A later run's clean-up that finds the new folder in the moment before it is held takes it for a leftover and
    // removes it: then a new one is made.
    for (int attempt = 0; attempt < 8; ++attempt) {
        QByteArray name = QFile::encodeName(systemTempFolder() + u'/' + prefix + QStringLiteral("XXXXXX"));
        if (!::mkdtemp(name.data()))
            return;
        const int fd = ::open(name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        struct stat mine, named;
        if (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &mine) == 0 &&
            ::lstat(name.constData(), &named) == 0 && mine.st_dev == named.st_dev && mine.st_ino == named.st_ino) {
            m_descriptor = fd;
            m_path = QFile::decodeName(name);
            return;
        }
        if (fd >= 0)
            ::close(fd);
    }
}

HeldTemporaryFolder::~HeldTemporaryFolder()
{
    if (m_descriptor < 0)
        return;
    removeEntries(m_descriptor);
    ::rmdir(QFile::encodeName(m_path).constData());
    ::close(m_descriptor);
}

int removeLeftoverTemporaryFolders(const QString& prefix)
{
    const QByteArray base = QFile::encodeName(systemTempFolder());
    const int baseFd = ::open(base.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* dir = baseFd < 0 ? nullptr : ::fdopendir(baseFd);
    if (!dir) {
        if (baseFd >= 0)
            ::close(baseFd);
        return 0;
    }
    QList<QByteArray> names;
    while (const dirent* e = ::readdir(dir))
        if (isHeldFolderName(QFile::decodeName(e->d_name), prefix))
            names << QByteArray(e->d_name);
    const uid_t me = ::geteuid();
    int removed = 0;
    for (const QByteArray& name : std::as_const(names)) {
        const int fd = ::openat(baseFd, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat st;
        // Held by this lock, the folder is no live run's: its maker was killed, or let it go and removes it now.
        if (::fstat(fd, &st) == 0 && st.st_uid == me && ::flock(fd, LOCK_EX | LOCK_NB) == 0 && removeEntries(fd) &&
            ::unlinkat(baseFd, name.constData(), AT_REMOVEDIR) == 0)
            ++removed;
        ::close(fd);
    }
    ::closedir(dir);
    return removed;
}

QString settingsDir()
{
    return xdgBased("ZOLVANO_CONFIG_DIR", "XDG_CONFIG_HOME", ".config");
}

QString dataDir()
{
    return xdgBased("ZOLVANO_DATA_DIR", "XDG_DATA_HOME", ".local/share");
}

QString programDir()
{
    const QString p = envPath("ZOLVANO_PROGRAM_DIR");
    if (!p.isEmpty())
        return p;
    return QCoreApplication::applicationDirPath();
}

QString settingsFile(const QString& fileName)
{
    return settingsDir() + u'/' + fileName;
}
QString dataPath(const QString& relative)
{
    return dataDir() + u'/' + relative;
}
QString programFile(const QString& fileName)
{
    return programDir() + u'/' + fileName;
}

QString systemTempFolder()
{
    // Qt answers "" when TMPDIR names a folder that does not exist; never fall back to the root folder.
    const QString base = withoutTrailingSlash(QDir::tempPath());
    if (base.isEmpty() || !QFileInfo(base).isDir())
        return QStringLiteral("/tmp");
    return base;
}

QString userTempFolder(const QString& programName)
{
    const QString first = systemTempFolder() + u'/' + programName;
    if (makePrivateFolder(first))
        return first;
    const QString second = first + u'-' + QString::number(::geteuid());
    if (makePrivateFolder(second))
        return second;
    // Both names are taken by something that is not ours: a fresh folder, kept for the rest of the run.
    static QHash<QString, QString> fresh;
    const QString existing = fresh.value(second);
    if (!existing.isEmpty() && makePrivateFolder(existing))
        return existing;
    QByteArray templ = QFile::encodeName(second + QStringLiteral("-XXXXXX"));
    if (::mkdtemp(templ.data())) {
        const QString made = QFile::decodeName(templ);
        fresh.insert(second, made);
        return made;
    }
    return second;
}

int newPageFile(const QString& folder, const QString& prefix, QString* path)
{
    // Numbers start at a clock-derived point and count up, so successive pages get successive names
    // and a name in use is simply skipped.
    static quint32 counter = quint32(QDateTime::currentMSecsSinceEpoch()) & 0xFFFF;
    const QString base = withoutTrailingSlash(folder) + u'/' + prefix;
    int lastError = err::FileAlreadyExists;
    for (int attempt = 0; attempt < 0x10000; ++attempt) {
        counter = (counter + 1) & 0xFFFF;
        if (counter == 0)
            continue;
        const QString candidate = base + QString::number(counter, 16).toUpper() + QStringLiteral(".html");
        const QByteArray p = QFile::encodeName(candidate);
        const int fd = ::open(p.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0) {
            ::close(fd);
            if (path)
                *path = candidate;
            return err::Ok;
        }
        if (errno != EEXIST)
            return err::fromErrno(errno);
        lastError = err::FileAlreadyExists;
    }
    return lastError;
}

void clearFolderFiles(const QString& folder)
{
    // The same walk as a delete by pattern: regular files only, links neither followed nor removed.
    deleteFiles(folder, QStringLiteral("*"));
}

} // namespace plat
