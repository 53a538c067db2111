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
#include <utility>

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

QByteArray native(const QString& path)
{
    return QFile::encodeName(path);
}

// Makes the entry of a file in its folder durable (a failure here does not undo what was done).
void syncFolderOf(const QString& path)
{
    const int dir = ::open(native(QFileInfo(path).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

// The lock that marks a working file as held: a write lock on its first byte, owned by the open file itself (not
// by the process), so that neither a database connection closing its own descriptor of the file gives it up, nor
// the engine's locks, which lie far beyond the first byte, ever meet it.
struct flock firstByte(short type)
{
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0;
    lock.l_len = 1;
    return lock;
}

// Puts the mark on the open file: 0; EAGAIN or EACCES where another open file holds it already; another error where
// the file system keeps no such locks (a working file is then made all the same, without the mark).
int markHeld(int descriptor)
{
    struct flock lock = firstByte(F_WRLCK);
    return ::fcntl(descriptor, F_OFD_SETLK, &lock) == 0 ? 0 : errno;
}

bool heldByAnother(int markError)
{
    return markError == EAGAIN || markError == EACCES;
}

// True when another open file than `descriptor`'s holds the mark, and when that cannot be told. Closes `descriptor`.
bool heldElsewhere(int descriptor)
{
    if (descriptor < 0)
        return true;
    struct flock lock = firstByte(F_WRLCK);
    const bool held = ::fcntl(descriptor, F_OFD_GETLK, &lock) != 0 || lock.l_type != F_UNLCK;
    ::close(descriptor);
    return held;
}

// True when a process holds the working file (`name` in the open folder `dirFd`), and when that cannot be told.
bool isHeld(int dirFd, const char* name)
{
    return heldElsewhere(::openat(dirFd, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
}

// True when the open file `descriptor` is the file that `path` names now.
bool namesTheFile(const QByteArray& path, int descriptor)
{
    struct stat mine, named;
    return ::fstat(descriptor, &mine) == 0 && ::stat(path.constData(), &named) == 0 && mine.st_dev == named.st_dev &&
           mine.st_ino == named.st_ino;
}

constexpr int kRandomPart = 6; // the characters mkostemp puts in place of "XXXXXX"

// What tells a working file as one of ours: no name a user or another program would give a file by hand.
const QLatin1String kWorkingMark(".zolvano-werkbestand-");

QString workingFileTemplate(const QString& target)
{
    return QLatin1Char('.') + QFileInfo(target).fileName() + kWorkingMark + QStringLiteral("XXXXXX");
}

bool isRandomPart(QStringView part)
{
    for (const QChar c : part)
        if (!((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9')))
            return false;
    return part.size() == kRandomPart;
}

// A name of a working file ("." + the target's name + the mark + six letters or digits), or of a side file the
// engine keeps beside one (that name + "-journal", "-wal" or "-shm"): the target's name and the working file's
// name. False for any other name.
bool parseWorkingFileName(const QString& name, QString& target, QString& working)
{
    QStringView rest(name);
    for (const char* side : {"-journal", "-wal", "-shm"}) {
        if (rest.endsWith(QLatin1String(side))) {
            rest.chop(qsizetype(qstrlen(side)));
            break;
        }
    }
    const qsizetype markAt = rest.size() - kRandomPart - kWorkingMark.size();
    if (!rest.startsWith(u'.') || markAt < 2 || !isRandomPart(rest.right(kRandomPart)) ||
        rest.mid(markAt, kWorkingMark.size()) != kWorkingMark)
        return false;
    target = rest.mid(1, markAt - 1).toString();
    working = rest.toString();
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

int writeAll(int descriptor, const char* data, qint64 size)
{
    while (size > 0) {
        const ssize_t w = ::write(descriptor, data, size_t(size));
        if (w < 0) {
            if (errno == EINTR)
                continue;
            return err::fromErrno(errno);
        }
        data += w;
        size -= w;
    }
    return err::Ok;
}

WorkingFile::WorkingFile(const QString& target) : m_target(target)
{
    const QFileInfo info(target);
    // A run that finds the new file unmarked in the moment between its making and its marking takes it for a
    // leftover and deletes it: then a new one is made.
    for (int attempt = 0; attempt < 8; ++attempt) {
        QByteArray name = native(info.absolutePath() + QLatin1Char('/') + workingFileTemplate(target));
        const int fd = ::mkostemp(name.data(), O_CLOEXEC);
        if (fd < 0) {
            m_error = err::fromErrno(errno);
            return;
        }
        markHeld(fd);
        if (namesTheFile(name, fd)) {
            m_descriptor = fd;
            m_path = QFile::decodeName(name);
            return;
        }
        ::close(fd);
    }
    m_error = err::PathFileAccessError;
}

WorkingFile::~WorkingFile()
{
    if (m_descriptor < 0)
        return;
    if (!m_placed)
        ::unlink(native(m_path).constData());
    ::close(m_descriptor);
}

int WorkingFile::replaceTarget()
{
    if (m_descriptor < 0)
        return m_error ? m_error : err::PathFileAccessError;
    if (::rename(native(m_path).constData(), native(m_target).constData()) != 0)
        return err::fromErrno(errno);
    m_placed = true;
    syncFolderOf(m_target);
    return err::Ok;
}

int WorkingFile::settle(unsigned mode)
{
    if (m_descriptor < 0)
        return m_error ? m_error : err::PathFileAccessError;
    if (::fchmod(m_descriptor, mode & 07777 & ~mode_t(S_ISUID | S_ISGID)) != 0 || ::fsync(m_descriptor) != 0)
        return err::fromErrno(errno);
    return err::Ok;
}

bool WorkingFile::isNamed(const QString& name) const
{
    return m_descriptor >= 0 && namesTheFile(native(name), m_descriptor);
}

int WorkingFile::claimName(const QString& name)
{
    if (m_descriptor < 0)
        return m_error ? m_error : err::PathFileAccessError;
    const QByteArray from = native(m_path);
    const QByteArray to = native(name);
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) != 0) {
        if (errno != EINVAL && errno != ENOSYS)
            return err::fromErrno(errno);
        // A file system that cannot rename without replacing (a network share) can still make a second name for
        // the file, which fails as well where the name is taken; the working name then goes.
        if (::link(from.constData(), to.constData()) != 0)
            return err::fromErrno(errno);
        ::unlink(from.constData());
    }
    m_placed = true;
    syncFolderOf(name);
    return err::Ok;
}

FileHold::FileHold(const QString& path)
{
    const int fd = ::open(native(path).constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        m_error = err::fromErrno(errno);
        return;
    }
    take(path, fd);
}

FileHold::FileHold(const QString& path, int descriptor)
{
    if (descriptor < 0) {
        m_error = err::BadFileNameOrNumber;
        return;
    }
    take(path, descriptor);
}

void FileHold::take(const QString& path, int fd)
{
    const QByteArray p = native(path);
    // A file renamed over the name meanwhile (another run's result) is not the file that was asked for.
    if (heldByAnother(markHeld(fd)) || !namesTheFile(p, fd)) {
        ::close(fd);
        m_error = err::FileAlreadyOpen;
        return;
    }
    m_descriptor = fd;
}

FileHold::~FileHold()
{
    if (m_descriptor >= 0)
        ::close(m_descriptor);
}

bool isFileHeld(const QString& path)
{
    if (!pathExists(path))
        return false;
    return heldElsewhere(::open(native(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
}

QString resolvedFilePath(const QString& path)
{
    const QFileInfo info(path);
    const QString resolved = info.canonicalFilePath();
    return resolved.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : resolved;
}

bool pathExists(const QString& path)
{
    struct stat st;
    return ::lstat(native(path).constData(), &st) == 0;
}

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

int replaceFile(const QString& target, unsigned mode,
                const std::function<int(int descriptor, const QString& path)>& write)
{
    struct stat tst;
    if (::stat(native(target).constData(), &tst) == 0 && S_ISDIR(tst.st_mode))
        return err::PathFileAccessError;
    WorkingFile temp(target);
    if (int e = temp.error())
        return e;
    if (int e = write(temp.descriptor(), temp.path()))
        return e;
    if (int e = temp.settle(mode))
        return e;
    return temp.replaceTarget();
}

int copyReplace(const QString& source, const QString& target, CopyPermissions permissions)
{
    if (source.isEmpty() || target.isEmpty())
        return err::BadFileNameOrNumber;
    const int in = ::open(native(source).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (in < 0)
        return err::fromErrno(errno);
    struct stat st, tst;
    int e = err::Ok;
    if (::fstat(in, &st) != 0)
        e = err::fromErrno(errno);
    else if (!S_ISREG(st.st_mode))
        e = err::PathFileAccessError;
    else if (::stat(native(target).constData(), &tst) == 0 && tst.st_dev == st.st_dev && tst.st_ino == st.st_ino)
        e = err::PathFileAccessError;
    if (e == err::Ok) {
        const mode_t mode = permissions == CopyPermissions::NewFile ? newFileMode() : st.st_mode;
        e = replaceFile(target, mode, [in](int out, const QString&) {
            char buffer[1 << 16];
            for (;;) {
                const ssize_t r = ::read(in, buffer, sizeof buffer);
                if (r < 0) {
                    if (errno == EINTR)
                        continue;
                    return err::fromErrno(errno);
                }
                if (r == 0)
                    return err::Ok;
                if (int e = writeAll(out, buffer, r))
                    return e;
            }
        });
    }
    ::close(in);
    return e;
}

int removeLeftoverWorkingFiles(const QString& target)
{
    const QString name = QFileInfo(target).fileName();
    return removeLeftoverWorkingFiles(QFileInfo(target).absolutePath(),
                                      [&name](const QString& targetName) { return targetName == name; });
}

int removeLeftoverWorkingFiles(const QString& folder, const std::function<bool(const QString&)>& isTarget)
{
    const int dfd = ::open(native(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd < 0)
        return 0;
    DIR* dir = ::fdopendir(dfd);
    if (!dir) {
        ::close(dfd);
        return 0;
    }
    // First the names, then the deletions: the side files are told apart by whether their working file goes.
    QStringList working;
    QList<std::pair<QString, QString>> sides; // a side file's name and that of its working file
    while (dirent* e = ::readdir(dir)) {
        const QString name = QFile::decodeName(e->d_name);
        QString target, workingName;
        if (!parseWorkingFileName(name, target, workingName) || !isTarget(target))
            continue;
        if (name == workingName)
            working << name;
        else
            sides.append({name, workingName});
    }
    // Only a regular file of this user: a file of another user is not ours to take away, whatever its name.
    const uid_t me = ::geteuid();
    const auto isOwnRegular = [dfd, me](const QByteArray& name) {
        struct stat st;
        return ::fstatat(dfd, name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode) &&
               st.st_uid == me;
    };
    int removed = 0;
    QStringList held;
    for (const QString& name : std::as_const(working)) {
        const QByteArray n = native(name);
        if (!isOwnRegular(n) || isHeld(dfd, n.constData()))
            held << name;
        else if (::unlinkat(dfd, n.constData(), 0) == 0)
            ++removed;
    }
    for (const auto& [name, workingName] : std::as_const(sides)) {
        const QByteArray n = native(name);
        if (!held.contains(workingName) && isOwnRegular(n) && ::unlinkat(dfd, n.constData(), 0) == 0)
            ++removed;
    }
    ::closedir(dir);
    return removed;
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
