#include "platform/testsupport/test_folders.h"

#include <QCryptographicHash>

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace plat::test {

QByteArray fileHash(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}


TestFolders::TestFolders()
{
    // Without a root every path below would point at the top of the file system.
    if (!root_.isValid())
        qFatal("TestFolders: cannot make a temporary folder: %s", qPrintable(root_.errorString()));
    const char* names[] = {"ZOLVANO_CONFIG_DIR", "ZOLVANO_DATA_DIR", "TMPDIR", "XDG_RUNTIME_DIR"};
    const QString paths[] = {config(), data(), temp(), runtime()};
    for (int i = 0; i < 4; ++i) {
        Saved s{names[i], std::nullopt};
        if (qEnvironmentVariableIsSet(names[i]))
            s.value = qgetenv(names[i]);
        saved_.push_back(s);
        QDir().mkpath(paths[i]);
        QFile::setPermissions(paths[i], QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv(names[i], QFile::encodeName(paths[i]));
    }
}

TestFolders::~TestFolders()
{
    for (const Saved& s : saved_) {
        if (s.value)
            qputenv(s.name, *s.value);
        else
            qunsetenv(s.name);
    }
}

QString TestFolders::writeFile(const QString& relative, const QByteArray& bytes) const
{
    const QString path = root() + u'/' + relative;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
    return path;
}

QByteArray TestFolders::readFile(const QString& relative) const
{
    QFile f(root() + u'/' + relative);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

} // namespace plat::test
