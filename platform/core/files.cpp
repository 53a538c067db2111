#include "platform/core/files.h"

#include "platform/core/errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plat {

QString FileNamePart(const QString& path)
{
    const qsizetype at = qMax(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return at < 0 ? path : path.mid(at + 1);
}

QString safeFileName(const QString& path)
{
    const QString name = FileNamePart(path);
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return {};
    return name;
}

namespace {

QByteArray native(const QString& path) { return QFile::encodeName(path); }

// Writes all of `n` bytes; false with errno set on failure.
bool writeAll(int fd, const char* data, ssize_t n)
{
    while (n > 0) {
        const ssize_t w = ::write(fd, data, size_t(n));
        if (w < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += w;
        n -= w;
    }
    return true;
}

// The mode of a new file: 0666 less the process's umask, read without changing it where the system tells it.
mode_t newFileMode()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("Umask:")) {
                bool ok = false;
                const uint mask = line.mid(6).trimmed().toUInt(&ok, 8);
                if (ok)
                    return 0666 & ~mode_t(mask);
            }
        }
    }
    const mode_t mask = ::umask(022);
    ::umask(mask);
    return 0666 & ~mask;
}

} // namespace

bool isSameFile(const QString& a, const QString& b)
{
    struct stat sa, sb;
    if (::stat(native(a).constData(), &sa) != 0 || ::stat(native(b).constData(), &sb) != 0)
        return false;
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

bool isSamePath(const QString& a, const QString& b)
{
    if (a.isEmpty() || b.isEmpty())
        return false;
    return QDir::cleanPath(QFileInfo(a).absoluteFilePath()) == QDir::cleanPath(QFileInfo(b).absoluteFilePath()) ||
           isSameFile(a, b);
}

int copyReplace(const QString& source, const QString& target, CopyPermissions permissions)
{
    if (source.isEmpty() || target.isEmpty())
        return err::BadFileNameOrNumber;
    const int in = ::open(native(source).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (in < 0)
        return err::fromErrno(errno);
    struct stat st;
    if (::fstat(in, &st) != 0) {
        const int e = err::fromErrno(errno);
        ::close(in);
        return e;
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(in);
        return err::PathFileAccessError;
    }
    struct stat tst;
    if (::stat(native(target).constData(), &tst) == 0) {
        if ((tst.st_dev == st.st_dev && tst.st_ino == st.st_ino) || S_ISDIR(tst.st_mode)) {
            ::close(in);
            return err::PathFileAccessError;
        }
    }

    const QFileInfo ti(target);
    QByteArray tempName = native(ti.absolutePath() + QStringLiteral("/.") + ti.fileName() + QStringLiteral(".XXXXXX"));
    const int out = ::mkostemp(tempName.data(), O_CLOEXEC);
    if (out < 0) {
        const int e = err::fromErrno(errno);
        ::close(in);
        return e;
    }
    auto fail = [&](int errnoValue) {
        const int e = err::fromErrno(errnoValue);
        ::close(in);
        ::close(out);
        ::unlink(tempName.constData());
        return e;
    };

    char buffer[1 << 16];
    for (;;) {
        const ssize_t r = ::read(in, buffer, sizeof buffer);
        if (r < 0) {
            if (errno == EINTR)
                continue;
            return fail(errno);
        }
        if (r == 0)
            break;
        if (!writeAll(out, buffer, r))
            return fail(errno);
    }
    const mode_t mode =
        permissions == CopyPermissions::NewFile ? newFileMode() : st.st_mode & 07777 & ~mode_t(S_ISUID | S_ISGID);
    if (::fchmod(out, mode) != 0)
        return fail(errno);
    if (::fsync(out) != 0)
        return fail(errno);
    ::close(in);
    if (::close(out) != 0) {
        const int e = err::fromErrno(errno);
        ::unlink(tempName.constData());
        return e;
    }
    if (::rename(tempName.constData(), native(target).constData()) != 0) {
        const int e = err::fromErrno(errno);
        ::unlink(tempName.constData());
        return e;
    }
    // Make the new name itself durable (a failure here does not undo a finished copy).
    const int dir = ::open(native(ti.absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return err::Ok;
}

int deleteFile(const QString& path)
{
    struct stat st;
    const QByteArray p = native(path);
    if (::lstat(p.constData(), &st) != 0)
        return err::fromErrno(errno);
    if (S_ISDIR(st.st_mode))
        return err::PathFileAccessError;
    if (::unlink(p.constData()) != 0)
        return err::fromErrno(errno);
    return err::Ok;
}

bool wildcardMatch(const QString& name, const QString& pattern)
{
    if (pattern == QStringLiteral("*.*"))
        return true;
    // Iterative match with backtracking to the last "*".
    qsizetype n = 0, p = 0, starP = -1, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern.at(p) == u'?' || pattern.at(p) == name.at(n))) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern.at(p) == u'*') {
            starP = p++;
            starN = n;
        } else if (starP >= 0) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern.at(p) == u'*')
        ++p;
    return p == pattern.size();
}

int deleteFiles(const QString& folder, const QString& pattern)
{
    const QByteArray p = native(folder);
    const int dfd = ::open(p.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd < 0)
        return err::fromErrno(errno);
    DIR* dir = ::fdopendir(dfd);
    if (!dir) {
        const int e = err::fromErrno(errno);
        ::close(dfd);
        return e;
    }
    int first = err::Ok;
    while (dirent* e = ::readdir(dir)) {
        const QString name = QFile::decodeName(e->d_name);
        if (name == u"." || name == u".." || !wildcardMatch(name, pattern))
            continue;
        struct stat st;
        if (::fstatat(dfd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode))
            continue;
        if (::unlinkat(dfd, e->d_name, 0) != 0 && first == err::Ok)
            first = err::fromErrno(errno);
    }
    ::closedir(dir);
    return first;
}

int makeFolder(const QString& path)
{
    if (path.isEmpty())
        return err::PathNotFound;
    const QFileInfo fi(path);
    if (fi.exists())
        return fi.isDir() ? err::Ok : err::PathFileAccessError;
    // mkpath reports only true/false; repeat the last step ourselves to learn why it failed.
    if (QDir().mkpath(path))
        return err::Ok;
    const QString clean = QDir::cleanPath(fi.absoluteFilePath());
    if (::mkdir(native(clean).constData(), 0777) == 0)
        return err::Ok;
    if (errno == ENOENT)
        return err::PathNotFound;
    return err::fromErrno(errno);
}

int clearReadOnly(const QString& path)
{
    struct stat st;
    const QByteArray p = native(path);
    if (::stat(p.constData(), &st) != 0)
        return err::fromErrno(errno);
    if (::chmod(p.constData(), (st.st_mode & 07777) | S_IWUSR) != 0)
        return err::fromErrno(errno);
    return err::Ok;
}

} // namespace plat
