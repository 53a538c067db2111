/*
 * Checks the folder helpers: where settings, data, program and temporary files live, how a private
 * per-user temp folder is chosen and protected, how fresh page files are made, and how held
 * temporary folders and the leftovers of killed runs are cleaned up. Most tests use the
 * FoldersTest fixture, whose TestFolders member points the config, data and temp locations into a
 * throwaway root that is deleted afterwards. EnvScope swaps one environment variable for a block.
 * modeOf reads the raw mode bits of a path without following links.
 */
#include "platform/core/errors.h"
#include "platform/core/folders.h"
#include "platform/testsupport/test_folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using plat::test::FoldersTest;

namespace {

// Sets or clears one environment variable for a scope.
class EnvScope {
public:
    // m_old stays a null QByteArray when the variable was unset, and the destructor reads that as
    // "unset it again". A null value pointer unsets the variable, while an empty string sets it to
    // empty; the XDG test uses both.
    EnvScope(const char* name, const char* value) : m_name(name)
    {
        if (qEnvironmentVariableIsSet(name))
            m_old = qgetenv(name);
        if (value)
            qputenv(name, value);
        else
            qunsetenv(name);
    }
    // Puts the variable back when the scope ends. A variable that was unset at construction is
    // removed; otherwise its old value is written back.
    ~EnvScope()
    {
        if (m_old.isNull())
            qunsetenv(m_name);
        else
            qputenv(m_name, m_old);
    }

private:
    // Holds the caller's pointer, not a copy, so the name must outlive the scope; every caller
    // here passes a string literal.
    const char* m_name;
    QByteArray m_old;
};

// lstat reports a symlink's own type and mode rather than its target's. A path that cannot be read
// yields 0, because st starts zeroed.
mode_t modeOf(const QString& path)
{
    struct stat st {};
    ::lstat(QFile::encodeName(path).constData(), &st);
    return st.st_mode;
}

} // namespace

// With the fixture in place, settings and data resolve to the fixture's folders and the system
// temp path to its temp folder. settingsFile and dataPath join a relative name onto them with one
// slash.
TEST_F(FoldersTest, TestFoldersSetTheOverrides)
{
    EXPECT_EQ(plat::settingsDir(), folders.config());
    EXPECT_EQ(plat::dataDir(), folders.data());
    EXPECT_EQ(QDir::tempPath(), folders.temp());
    EXPECT_EQ(plat::settingsFile("zv.ini"), folders.config() + "/zv.ini");
    EXPECT_EQ(plat::dataPath("Database/Backup"), folders.data() + "/Database/Backup");
    EXPECT_TRUE(QFileInfo(folders.config()).isDir());
}

// Both the value and the set flag are compared, because an unset variable and an empty one read
// alike through qgetenv. The whole root must also be gone once TestFolders leaves its scope.
TEST(Folders, TestFoldersPutTheEnvironmentBack)
{
    const QByteArray before = qgetenv("ZOLVANO_CONFIG_DIR");
    const bool wasSet = qEnvironmentVariableIsSet("ZOLVANO_CONFIG_DIR");
    QString root;
    {
        plat::test::TestFolders f;
        root = f.root();
        EXPECT_EQ(qgetenv("ZOLVANO_CONFIG_DIR"), QFile::encodeName(f.config()));
    }
    EXPECT_EQ(qEnvironmentVariableIsSet("ZOLVANO_CONFIG_DIR"), wasSet);
    EXPECT_EQ(qgetenv("ZOLVANO_CONFIG_DIR"), before);
    EXPECT_FALSE(QFileInfo::exists(root));
}

// An unset or empty ZOLVANO_* variable is passed over. Next come the XDG variables with the app
// folder appended, and when those are unset or empty, HOME with .config or .local/share. The
// trailing slash in /x/data/ is not doubled.
TEST(Folders, XdgFallbacks)
{
    plat::test::TestFolders f;
    {
        EnvScope a("ZOLVANO_CONFIG_DIR", nullptr), b("ZOLVANO_DATA_DIR", ""), c("XDG_CONFIG_HOME", "/x/conf"),
            d("XDG_DATA_HOME", "/x/data/");
        EXPECT_EQ(plat::settingsDir(), "/x/conf/zolvano");
        EXPECT_EQ(plat::dataDir(), "/x/data/zolvano");
    }
    {
        EnvScope a("ZOLVANO_CONFIG_DIR", nullptr), b("ZOLVANO_DATA_DIR", nullptr), c("XDG_CONFIG_HOME", nullptr),
            d("XDG_DATA_HOME", ""), h("HOME", "/home/juf");
        EXPECT_EQ(plat::settingsDir(), "/home/juf/.config/zolvano");
        EXPECT_EQ(plat::dataDir(), "/home/juf/.local/share/zolvano");
    }
}

// A set ZOLVANO_PROGRAM_DIR wins outright and programFile joins names onto it. Once it is unset,
// the directory of the running executable is used.
TEST(Folders, ProgramDir)
{
    {
        EnvScope p("ZOLVANO_PROGRAM_DIR", "/opt/zolvano/bin");
        EXPECT_EQ(plat::programDir(), "/opt/zolvano/bin");
        EXPECT_EQ(plat::programFile("messages.ini"), "/opt/zolvano/bin/messages.ini");
    }
    EnvScope p("ZOLVANO_PROGRAM_DIR", nullptr);
    EXPECT_EQ(plat::programDir(), QCoreApplication::applicationDirPath());
}

// The first call creates <temp>/<name> with mode 0700. The second call finds it and returns the
// same path rather than a new one.
TEST_F(FoldersTest, UserTempFolderIsMadePrivate)
{
    const QString t = plat::userTempFolder("Zolvano");
    EXPECT_EQ(t, folders.temp() + "/Zolvano");
    EXPECT_TRUE(S_ISDIR(modeOf(t)));
    EXPECT_EQ(modeOf(t) & 0777, 0700u);
    EXPECT_EQ(plat::userTempFolder("Zolvano"), t); // exists already: the same folder
}

TEST_F(FoldersTest, UserTempFolderWithTrailingSlashInTmpdir)
{
    qputenv("TMPDIR", QFile::encodeName(folders.temp() + "/"));
    // A trailing slash in TMPDIR must not produce a double slash in the result.
    EXPECT_EQ(plat::userTempFolder("Merabel"), folders.temp() + "/Merabel");
}

TEST_F(FoldersTest, MissingTmpdirFallsBackToTmpNotTheRoot)
{
    // A TMPDIR naming a missing folder sends the folder under /tmp. The check at the filesystem
    // root makes sure an empty base never puts it at /<name>. The pid keeps parallel runs apart,
    // and the folder is removed by hand because it lies outside the fixture's root.
    qputenv("TMPDIR", QFile::encodeName(folders.temp() + "/does-not-exist"));
    const QString name = QStringLiteral("ZolvanoTmpFallback%1").arg(::getpid());
    const QString t = plat::userTempFolder(name);
    EXPECT_TRUE(t.startsWith("/tmp/" + name)) << t.toStdString();
    EXPECT_FALSE(QFileInfo::exists("/" + name));
    QDir(t).removeRecursively();
}

// A folder the user already owns keeps its path but has its mode narrowed from 0777 to 0700.
TEST_F(FoldersTest, OwnFolderWithWideModeIsNarrowed)
{
    const QString t = folders.temp() + "/Zolvano";
    QDir().mkpath(t);
    ::chmod(QFile::encodeName(t).constData(), 0777);
    EXPECT_EQ(plat::userTempFolder("Zolvano"), t);
    EXPECT_EQ(modeOf(t) & 0777, 0700u);
}

// A symlink at <temp>/<name> is not followed, so the next choice is <name>-<euid>. When both are
// blocked, as with Merabel, a new <name>-<euid>-<suffix> folder with mode 0700 is made and then
// reused for the run. The link target staying empty shows nothing went through a link.
TEST_F(FoldersTest, SymlinkOrFileInTheWayIsNotUsed)
{
    const QString elsewhere = folders.root() + "/elsewhere";
    QDir().mkpath(elsewhere);
    ASSERT_TRUE(QFile::link(elsewhere, folders.temp() + "/Zolvano"));
    const QString uid = QString::number(::geteuid());
    const QString t = plat::userTempFolder("Zolvano");
    EXPECT_EQ(t, folders.temp() + "/Zolvano-" + uid);
    EXPECT_TRUE(S_ISDIR(modeOf(t)));

    // Both names blocked: a fresh private folder, the same one for the rest of the run.
    folders.writeFile("tmp/Merabel", "x");
    ASSERT_TRUE(QFile::link(elsewhere, folders.temp() + "/Merabel-" + uid));
    const QString m = plat::userTempFolder("Merabel");
    EXPECT_TRUE(m.startsWith(folders.temp() + "/Merabel-" + uid + "-")) << m.toStdString();
    EXPECT_TRUE(S_ISDIR(modeOf(m)));
    EXPECT_EQ(modeOf(m) & 0777, 0700u);
    EXPECT_EQ(plat::userTempFolder("Merabel"), m);
    EXPECT_TRUE(QDir(elsewhere).isEmpty());
}

TEST_F(FoldersTest, FolderOwnedBySomeoneElseIsNotUsed)
{
    // chown needs root. Here 65534 only serves as an owner other than the caller, whose euid 0
    // gives the -0 suffix.
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can give a folder to another user";
    const QString theirs = folders.temp() + "/Zolvano";
    ASSERT_TRUE(QDir().mkpath(theirs));
    ASSERT_EQ(::chmod(QFile::encodeName(theirs).constData(), 0777), 0);
    ASSERT_EQ(::chown(QFile::encodeName(theirs).constData(), 65534, 65534), 0);
    const QString t = plat::userTempFolder("Zolvano");
    EXPECT_EQ(t, theirs + "-0");
    EXPECT_EQ(modeOf(t) & 0777, 0700u);
    EXPECT_EQ(modeOf(theirs) & 0777, 0777u); // not ours: left exactly as it was
    EXPECT_TRUE(QDir(theirs).isEmpty());
}

TEST_F(FoldersTest, NewPageFilesAreFreshAndNeverOverwrite)
{
    // Fifty calls must yield fifty distinct empty files, named by the prefix plus one to four
    // uppercase hex digits and .html, directly in dir. Each file is filled before the next call,
    // so the final read-back shows no call truncated or reused an existing file.
    const QString dir = plat::userTempFolder("Zolvano");
    const QRegularExpression name("^ZV[0-9A-F]{1,4}\\.html$");
    QSet<QString> seen;
    for (int i = 0; i < 50; ++i) {
        QString path;
        ASSERT_EQ(plat::newPageFile(dir, "ZV", &path), plat::err::Ok);
        const QFileInfo fi(path);
        EXPECT_EQ(fi.absolutePath(), dir);
        EXPECT_TRUE(name.match(fi.fileName()).hasMatch()) << path.toStdString();
        EXPECT_EQ(fi.size(), 0);
        EXPECT_FALSE(seen.contains(path));
        seen.insert(path);
        QFile f(path); // a page written to it stays as it is
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("page");
    }
    for (const QString& p : seen) {
        QFile f(p);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), "page");
    }
}

TEST_F(FoldersTest, NewPageFileInMissingFolderFails)
{
    QString path = "unchanged";
    // On failure the out path is left as it was.
    EXPECT_NE(plat::newPageFile(folders.temp() + "/nope", "MR", &path), plat::err::Ok);
    EXPECT_EQ(path, "unchanged");
}

// Only top-level regular files go, hidden ones included. Subfolders and their files, symlinks and
// their targets, and the folder itself stay. A missing folder is not an error.
TEST_F(FoldersTest, ClearFolderFilesDeletesRegularFilesOnly)
{
    const QString dir = plat::userTempFolder("Zolvano");
    folders.writeFile("tmp/Zolvano/a.html", "a");
    folders.writeFile("tmp/Zolvano/.hidden", "h");
    folders.writeFile("tmp/Zolvano/sub/keep.html", "k");
    const QString outside = folders.writeFile("keep.txt", "outside");
    ASSERT_TRUE(QFile::link(outside, dir + "/link.html"));
    plat::clearFolderFiles(dir);
    EXPECT_FALSE(QFileInfo::exists(dir + "/a.html"));
    EXPECT_FALSE(QFileInfo::exists(dir + "/.hidden"));
    EXPECT_TRUE(QFileInfo::exists(dir + "/sub/keep.html"));
    EXPECT_TRUE(QFileInfo(dir + "/link.html").isSymLink());
    EXPECT_EQ(folders.readFile("keep.txt"), "outside");
    EXPECT_TRUE(QFileInfo(dir).isDir());
    plat::clearFolderFiles(folders.temp() + "/missing"); // no failure
}

// A held temporary folder is private to its run while the object lives and goes with what is in it when it goes.
TEST_F(FoldersTest, AHeldTemporaryFolderIsPrivateAndGoesWithItsFiles)
{
    QString path;
    {
        plat::HeldTemporaryFolder folder(".zolvano-test-");
        ASSERT_TRUE(folder.isValid());
        path = folder.path();
        // Named by the prefix plus six letters or digits, created directly in the temp folder with
        // mode 0700.
        EXPECT_TRUE(QFileInfo(path).fileName().contains(QRegularExpression("^\\.zolvano-test-[A-Za-z0-9]{6}$")));
        EXPECT_EQ(QFileInfo(path).absolutePath(), folders.temp());
        EXPECT_EQ(modeOf(path) & 0777, 0700u);
        folders.writeFile("tmp/" + QFileInfo(path).fileName() + "/kopie.kwb", "kopie");
        folders.writeFile("tmp/" + QFileInfo(path).fileName() + "/kopie.kwb-wal", "log");
        const QString outside = folders.writeFile("keep.txt", "outside");
        ASSERT_TRUE(QFile::link(outside, folder.filePath("link")));
        // A clean-up of another run meanwhile passes it by.
        EXPECT_EQ(plat::removeLeftoverTemporaryFolders(".zolvano-test-"), 0);
        EXPECT_TRUE(QFileInfo::exists(folder.filePath("kopie.kwb")));
    }
    // Leaving the scope removes the folder with both files and the link, while the link's target
    // outside is kept.
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_EQ(folders.readFile("keep.txt"), "outside");
}

// What killed runs left is removed by a later run: only folders of this prefix and naming, of this user, that no run
// holds and that hold no folder; links of such a name are not followed.
TEST_F(FoldersTest, LeftoverTemporaryFoldersOfKilledRunsAreRemovedAndNothingElse)
{
    const QString prefix = ".zolvano-lezen-";
    // Proper leftovers: the prefix plus exactly six letters or digits, holding only files.
    const QStringList leftovers{prefix + "a1B2c3", prefix + "ZZZZZZ"};
    for (const QString& name : leftovers) {
        folders.writeFile("tmp/" + name + "/kopie.kwb", QByteArray(100000, 'x'));
        folders.writeFile("tmp/" + name + "/.kopie.kwb.zolvano-werkbestand-abcdef", "half");
    }
    // A run killed right after it made its folder left it empty.
    ASSERT_TRUE(QDir().mkpath(folders.temp() + "/" + prefix + "Empty0"));
    // Each of these must survive: a suffix too short, too long, or with a dash, another prefix,
    // and the prefix without its leading dot.
    const QStringList others{prefix + "abc", prefix + "abcdefg", prefix + "ab-def", ".zolvano-test-abcdef",
                             "zolvano-lezen-abcdef"};
    for (const QString& name : others)
        folders.writeFile("tmp/" + name + "/kopie.kwb", "x");
    // Matches the naming but holds a folder, so it is kept.
    folders.writeFile("tmp/" + prefix + "Nested/sub/kopie.kwb", "x");
    const QString elsewhere = folders.writeFile("elsewhere/kopie.kwb", "x");
    // A link with a matching name is kept, and its target's files are left alone.
    ASSERT_TRUE(QFile::link(folders.root() + "/elsewhere", folders.temp() + "/" + prefix + "Linked"));
    plat::HeldTemporaryFolder live(prefix);
    ASSERT_TRUE(live.isValid());
    folders.writeFile("tmp/" + QFileInfo(live.path()).fileName() + "/kopie.kwb", "x");

    // The two filled leftovers and the empty one are removed. The live held folder is skipped
    // although its name matches.
    EXPECT_EQ(plat::removeLeftoverTemporaryFolders(prefix), leftovers.size() + 1);
    QStringList remaining =
        others + QStringList{prefix + "Nested", prefix + "Linked", QFileInfo(live.path()).fileName()};
    remaining.sort();
    // Hidden entries are listed too, since the prefix starts with a dot.
    EXPECT_EQ(QDir(folders.temp()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
              remaining);
    EXPECT_EQ(folders.readFile("elsewhere/kopie.kwb"), "x");
    EXPECT_TRUE(QFileInfo::exists(live.filePath("kopie.kwb")));
    EXPECT_TRUE(QFileInfo::exists(elsewhere));
}

// In a temporary folder that several users share, a folder of another user is not taken for a leftover of ours.
TEST_F(FoldersTest, ATemporaryFolderOfAnotherUserIsNotRemoved)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can give a folder to another user";
    // The removed count of zero and the surviving file show that the owner is checked, not the
    // name alone.
    const QString theirs = folders.temp() + "/.zolvano-lezen-Th31rs";
    folders.writeFile("tmp/.zolvano-lezen-Th31rs/kopie.kwb", "x");
    ASSERT_EQ(::chown(QFile::encodeName(theirs).constData(), 65534, 65534), 0);
    EXPECT_EQ(plat::removeLeftoverTemporaryFolders(".zolvano-lezen-"), 0);
    EXPECT_TRUE(QFileInfo::exists(theirs + "/kopie.kwb"));
}
