/*
 * Gives tests a private temporary tree with helpers around it. TestFolders points the config,
 * data, temporary and runtime environment variables, and the program folder, at its own folders.
 * It saves each earlier value, restores it or unsets it on destruction, and writes and reads files
 * relative to its root. The free functions hash a folder's files to compare states, read a page's
 * CR LF lines, and wait for a file or for started programs.
 */
#include "platform/testsupport/test_folders.h"

#include "platform/core/process.h"
#include "platform/testsupport/template_copy.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QThread>

namespace plat::test {

QByteArray fileHash(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

QMap<QString, QByteArray> folderState(const QString& folder)
{
    QMap<QString, QByteArray> state;
    const QDir dir(folder);
    // Hidden and system files count as well; a file that cannot be opened is stored with an empty
    // hash.
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System))
        state.insert(name, fileHash(dir.filePath(name)));
    return state;
}

QStringList pageLines(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "no page " << path.toStdString();
        return {};
    }
    QByteArray bytes = f.readAll();
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF")) << path.toStdString();
    bytes.remove(0, 3);
    EXPECT_TRUE(bytes.endsWith("\r\n")) << path.toStdString();
    // Every line ends in CR LF, so the split leaves an empty last item, which is dropped:
    // "a\r\nb\r\n" gives a and b.
    QStringList lines = QString::fromUtf8(bytes).split(QStringLiteral("\r\n"));
    lines.removeLast();
    return lines;
}

TestFolders::TestFolders()
{
    // Without a root every path below would point at the top of the file system.
    if (!m_root.isValid())
        qFatal("TestFolders: cannot make a temporary folder: %s", qPrintable(m_root.errorString()));
    const char* names[] = {"ZOLVANO_CONFIG_DIR", "ZOLVANO_DATA_DIR", "TMPDIR", "XDG_RUNTIME_DIR"};
    const QString paths[] = {config(), data(), temp(), runtime()};
    // Each folder is made owner-only before its variable points at it.
    for (int i = 0; i < 4; ++i) {
        save(names[i]);
        QDir().mkpath(paths[i]);
        QFile::setPermissions(paths[i], QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv(names[i], QFile::encodeName(paths[i]));
    }
    // The program folder of the build, also when the test before pointed it elsewhere.
    save("ZOLVANO_PROGRAM_DIR");
    qputenv("ZOLVANO_PROGRAM_DIR", QFile::encodeName(builtProgramFolder()));
}

void TestFolders::save(const char* name)
{
    // Records whether the variable was set at all, so the destructor can unset it instead of
    // setting it to empty.
    Saved s{name, std::nullopt};
    if (qEnvironmentVariableIsSet(name))
        s.value = qgetenv(name);
    m_saved.push_back(s);
}

TestFolders::~TestFolders()
{
    for (const Saved& s : m_saved) {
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

QString TestFolders::writeScript(const QString& relative, const QByteArray& body) const
{
    const QString script = writeFile(relative, "#!/bin/sh\n" + body);
    QFile::setPermissions(script, QFile::permissions(script) | QFileDevice::ExeOwner);
    return script;
}

QString TestFolders::writeRecordingBrowser(const QString& relative, const QString& record) const
{
    const QByteArray target = record.toUtf8();
    // Writes the arguments, each followed by |, to a .part file and then renames it, so a reader
    // polling for the record never sees it half-written.
    return writeScript(relative,
                       "printf '%s|' \"$@\" > '" + target + ".part' && mv '" + target + ".part' '" + target + "'\n");
}

std::optional<QByteArray> waitForFile(const QString& path)
{
    QElapsedTimer waited;
    waited.start();
    // Polls every 5 ms for up to 5 s; if the file still does not exist then, opening it fails and
    // nullopt is returned.
    while (!QFileInfo::exists(path) && waited.elapsed() < 5000)
        QThread::msleep(5);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

bool waitForStartedPrograms()
{
    // Waits up to 10 s, processing events meanwhile, for the count of started programs that are
    // still running to reach zero.
    return QTest::qWaitFor([] { return plat::startedProgramsRunning() == 0; }, 10000);
}

QByteArray TestFolders::readFile(const QString& relative) const
{
    QFile f(root() + u'/' + relative);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

} // namespace plat::test
