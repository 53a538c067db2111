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
#include <fcntl.h>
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
