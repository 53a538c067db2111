/*
 * Tests the INI profile helpers. decodeFileText turns raw bytes into text, lookup finds a value by
 * section and key, isStorable and withValue judge and build an edit, and readProfileString and
 * writeProfileString do the same on real files. The table tests fix the parsing and editing rules
 * case by case. The file tests run in the fixture's config folder and check what reaches disk:
 * encoding, line ends, byte order mark, permissions and links, and that failed or needless writes
 * leave the old file as it was.
 */
#include "platform/core/ini.h"
#include "platform/testsupport/test_folders.h"
#include "platform/testsupport/unprivileged.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <sys/stat.h>

using plat::readProfileString;
using plat::writeProfileString;
using plat::test::FoldersTest;

namespace {

// One lookup case: raw file bytes, the section and key asked for, and the text expected. The name
// is printed when the case fails.
struct ReadCase {
    const char* name;
    QByteArray file;
    const char* section;
    const char* key;
    QString expected;
};

} // namespace

// Names match regardless of case and surrounding blanks. Only the first section of a name is
// searched, and the first matching key in it wins. One matching pair of quotes around a value is
// dropped. A line whose first non-blank is ; is a comment. Anything not found gives an empty
// string.
TEST(IniLookup, ProfileRulesTable)
{
    // 1600 characters is over the limit, so lookup keeps only the first 1499.
    const QString long1600(1600, u'x');
    // The NUL case gives its QByteArray an explicit length of 12 so the bytes after the NUL stay
    // in the input, and the value ends at the NUL. The windows-1252 case holds bytes that are not
    // valid UTF-8, and decodeFileText reads them as Windows-1252.
    const ReadCase cases[] = {
        {"plain", "[Data]\nDB=/home/a/bank.kwb\n", "Data", "DB", "/home/a/bank.kwb"},
        {"section case", "[DATA]\nDB=x\n", "data", "DB", "x"},
        {"key case", "[Data]\ndb=x\n", "Data", "DB", "x"},
        {"blanks around names", "  [ Data ]  \n   DB   =  x  \n", "Data", "DB", "x"},
        {"blanks in the asked names", "[Data]\nDB=x\n", " Data ", " DB ", "x"},
        {"value after first =", "[S]\nK=a=b\n", "S", "K", "a=b"},
        {"first key wins", "[S]\nK=1\nK=2\n", "S", "K", "1"},
        {"first section wins", "[S]\nK=1\n[S]\nK=2\n", "S", "K", "1"},
        {"later section of the same name ignored", "[S]\nA=1\n[s]\nK=2\n", "S", "K", ""},
        {"section found again after another", "[T]\nK=0\n[S]\nK=1\n", "S", "K", "1"},
        {"other section not searched", "[T]\nK=1\n[S]\nJ=2\n", "S", "K", ""},
        {"key before any section", "K=1\n[S]\nJ=2\n", "S", "K", ""},
        {"double quotes dropped", "[S]\nK=\"C:\\x y\"\n", "S", "K", "C:\\x y"},
        {"single quotes dropped", "[S]\nK='v'\n", "S", "K", "v"},
        {"only one pair dropped", "[S]\nK=\"\"v\"\"\n", "S", "K", "\"v\""},
        {"unmatched quotes stay", "[S]\nK=\"v'\n", "S", "K", "\"v'"},
        {"lone quote stays", "[S]\nK=\"\n", "S", "K", "\""},
        {"quotes inside stay", "[S]\nK=a \"b\" c\n", "S", "K", "a \"b\" c"},
        {"blanks inside quotes kept", "[S]\nK=\"  v  \"\n", "S", "K", "  v  "},
        {"comment never matches", "[S]\n;K=1\nK=2\n", "S", "K", "2"},
        {"indented comment", "[S]\n   ;K=1\n", "S", "K", ""},
        {"commented section", ";[S]\nK=1\n", "S", "K", ""},
        {"empty value", "[S]\nK=\n", "S", "K", ""},
        {"missing key", "[S]\nJ=1\n", "S", "K", ""},
        {"missing section", "[T]\nK=1\n", "S", "K", ""},
        {"empty file", "", "S", "K", ""},
        {"CRLF", "[S]\r\nK=v\r\nL=w\r\n", "S", "L", "w"},
        {"no final line end", "[S]\nK=v", "S", "K", "v"},
        {"section without ]", "[S\nK=v\n", "S", "K", "v"},
        {"line without = ignored", "[S]\nK\nK=v\n", "S", "K", "v"},
        {"cut at NUL", QByteArray("[S]\nK=ab\0cd\n", 12), "S", "K", "ab"},
        {"tab around value", "[S]\nK=\tv\t\n", "S", "K", "v"},
        {"utf8", "[S]\nK=caf\xC3\xA9\n", "S", "K", QString::fromUtf8("caf\xC3\xA9")},
        {"utf8 with mark", "\xEF\xBB\xBF[S]\nK=v\n", "S", "K", "v"},
        {"windows-1252 fallback", "[S]\nK=caf\xE9 \x80\n", "S", "K", QString::fromUtf8("caf\xC3\xA9 \xE2\x82\xAC")},
        {"empty key asked", "[S]\n=v\n", "S", "", ""},
        {"long value cut", "[S]\nK=" + long1600.toLatin1() + "\n", "S", "K", QString(1499, u'x')},
    };
    for (const ReadCase& c : cases) {
        const QString text = plat::ini::decodeFileText(c.file);
        // Every case passes through decodeFileText first, so the byte order mark and encoding are
        // dealt with before lookup sees the text.
        EXPECT_EQ(plat::ini::lookup(text, c.section, c.key), c.expected) << c.name;
    }
}

TEST(IniLookup, OddBytesAndVeryLongLinesReadWithoutFailure)
{
    QByteArray junk;
    // i * 37 % 256 runs through all 256 byte values, since 37 and 256 share no factor, so the
    // first line holds bytes that are not valid UTF-8.
    for (int i = 0; i < 4096; ++i)
        junk += char(i * 37 % 256);
    QByteArray file = junk + "\n[S]\nK=" + QByteArray(200000, 'y') + "\nL=ok";
    const QString text = plat::ini::decodeFileText(file);
    // The 200000-byte value still comes back cut to 1499 characters, and the key after it is still
    // found.
    EXPECT_EQ(plat::ini::lookup(text, "S", "K").size(), 1499);
    EXPECT_EQ(plat::ini::lookup(text, "S", "L"), "ok");
}

namespace {

// One edit case: the text before, the section, key and value to store, and the whole text expected
// after.
struct WriteCase {
    const char* name;
    const char* before;
    const char* section;
    const char* key;
    const char* value;
    const char* after;
};

} // namespace

// Every other line stays as it was. An existing key is rewritten in place, keeping its indent and
// spelling but dropping blanks around =. A new key goes after the last key line of the first
// section of that name, before blank lines and comments. A missing section goes at the end. The
// file's LF or CRLF line end is reused, and an appended key keeps a missing final line end.
TEST(IniWrite, EditsTable)
{
    const WriteCase cases[] = {
        {"empty file", "", "S", "K", "v", "[S]\nK=v\n"},
        {"replace in place", "[S]\nA=1\nK=old\nB=2\n", "S", "K", "new", "[S]\nA=1\nK=new\nB=2\n"},
        {"replace keeps key spelling and indent", "[s]\n  key = old\n", "S", "KEY", "n", "[s]\n  key=n\n"},
        {"replace first of duplicates", "[S]\nK=1\nK=2\n", "S", "K", "x", "[S]\nK=x\nK=2\n"},
        {"append after last key of section", "[S]\nA=1\n\n; note\n[T]\nB=2\n", "S", "K", "v",
         "[S]\nA=1\nK=v\n\n; note\n[T]\nB=2\n"},
        {"append in empty section", "[S]\n[T]\nB=2\n", "S", "K", "v", "[S]\nK=v\n[T]\nB=2\n"},
        {"append to first of duplicate sections", "[S]\nA=1\n[T]\n[S]\nB=2\n", "S", "K", "v",
         "[S]\nA=1\nK=v\n[T]\n[S]\nB=2\n"},
        {"key of a later duplicate section untouched", "[S]\nA=1\n[S]\nK=2\n", "S", "K", "v",
         "[S]\nA=1\nK=v\n[S]\nK=2\n"},
        {"same key in another section untouched", "[T]\nK=1\n[S]\nA=1\n", "S", "K", "v", "[T]\nK=1\n[S]\nA=1\nK=v\n"},
        {"new section at end", "; top\n[T]\nB=2\n", "S", "K", "v", "; top\n[T]\nB=2\n[S]\nK=v\n"},
        {"comment line is not the key", "[S]\n;K=1\n", "S", "K", "v", "[S]\nK=v\n;K=1\n"},
        {"CRLF kept", "[S]\r\nA=1\r\n", "S", "K", "v", "[S]\r\nA=1\r\nK=v\r\n"},
        {"CRLF new section", "[T]\r\nA=1\r\n", "S", "K", "v", "[T]\r\nA=1\r\n[S]\r\nK=v\r\n"},
        {"no final line end, key appended", "[S]\nA=1", "S", "K", "v", "[S]\nA=1\nK=v"},
        {"no final line end, section appended", "[T]\nA=1", "S", "K", "v", "[T]\nA=1\n[S]\nK=v\n"},
        {"empty value", "[S]\nK=1\n", "S", "K", "", "[S]\nK=\n"},
        {"blank lines and comments kept", "\n; a\n[S]\n\nK=1\n\n; b\n", "s", "k", "2", "\n; a\n[S]\n\nK=2\n\n; b\n"},
    };
    for (const WriteCase& c : cases) {
        // Every case must first pass isStorable, so withValue is only run on input it accepts.
        ASSERT_TRUE(plat::ini::isStorable(c.section, c.key, c.value)) << c.name;
        EXPECT_EQ(plat::ini::withValue(QString::fromUtf8(c.before), c.section, c.key, c.value),
                  QString::fromUtf8(c.after))
            << c.name;
    }
}

TEST(IniWrite, RefusesWhatCannotBeOneLine)
{
    // Refused: an empty section or key, = or a leading ; in the key, ] or a line break in the
    // section, and a line break in the value. Inside a value, = ; quotes and brackets are
    // accepted.
    EXPECT_FALSE(plat::ini::isStorable("S", "", "v"));
    EXPECT_FALSE(plat::ini::isStorable("", "K", "v"));
    EXPECT_FALSE(plat::ini::isStorable("S", "K=1", "v"));
    EXPECT_FALSE(plat::ini::isStorable("S]", "K", "v"));
    EXPECT_FALSE(plat::ini::isStorable("S", ";K", "v"));
    EXPECT_FALSE(plat::ini::isStorable("S", "K", "a\nb"));
    EXPECT_FALSE(plat::ini::isStorable("S", "K", "a\rb"));
    EXPECT_FALSE(plat::ini::isStorable("S\n", "K", "v"));
    EXPECT_TRUE(plat::ini::isStorable("S", "K", "a=b; \"c\" [d]"));
}

// Every file test uses zv.ini in the fixture's config folder.
class IniFileTest : public FoldersTest {
protected:
    QString file() const { return folders.config() + "/zv.ini"; }
};

TEST_F(IniFileTest, MissingFileReadsEmptyAndWritingCreatesItWithFolder)
{
    // A missing file reads as empty. Writing creates the missing folder as well, and the new file
    // uses LF line ends.
    EXPECT_EQ(readProfileString(file(), "Data", "DB"), "");
    const QString nested = folders.config() + "/new/zv.ini";
    ASSERT_TRUE(writeProfileString(nested, "Data", "DB", "/x/bank.kwb"));
    EXPECT_EQ(readProfileString(nested, "data", "db"), "/x/bank.kwb");
    EXPECT_EQ(folders.readFile("config/new/zv.ini"), "[Data]\nDB=/x/bank.kwb\n");
}

TEST_F(IniFileTest, RoundTripOfManyKeysKeepsEverything)
{
    // CRLF line ends, the comment and the blank line survive four writes. New keys follow the
    // section's last key, new sections go at the end, and non-ASCII text is stored as UTF-8.
    folders.writeFile("config/zv.ini", "; settings\r\n[Language]\r\nlanguage=dutch\r\n\r\n[Position]\r\nFirst=1\r\n");
    ASSERT_TRUE(writeProfileString(file(), "Position", "First", "0"));
    ASSERT_TRUE(writeProfileString(file(), "Position", "Left", "120"));
    ASSERT_TRUE(writeProfileString(file(), "Browser", "Name", "xdg-open"));
    ASSERT_TRUE(writeProfileString(file(), "Data", "DB", QString::fromUtf8("/home/jan/M\xC3\xA9\xC3\xA9 bank.kwb")));
    EXPECT_EQ(folders.readFile("config/zv.ini"),
              "; settings\r\n[Language]\r\nlanguage=dutch\r\n\r\n[Position]\r\nFirst=0\r\nLeft=120\r\n"
              "[Browser]\r\nName=xdg-open\r\n[Data]\r\nDB=/home/jan/M\xC3\xA9\xC3\xA9 bank.kwb\r\n");
    EXPECT_EQ(readProfileString(file(), "DATA", "db"), QString::fromUtf8("/home/jan/M\xC3\xA9\xC3\xA9 bank.kwb"));
    EXPECT_EQ(readProfileString(file(), "language", "LANGUAGE"), "dutch");
}

TEST_F(IniFileTest, Windows1252FileIsRewrittenAsUtf8WithItsText)
{
    // Text read as Windows-1252 is written back as UTF-8: the text is kept while its bytes change.
    folders.writeFile("config/zv.ini", "[S]\nA=caf\xE9\n");
    ASSERT_TRUE(writeProfileString(file(), "S", "B", "x"));
    EXPECT_EQ(folders.readFile("config/zv.ini"), "[S]\nA=caf\xC3\xA9\nB=x\n");
}

// One Windows-1252 line in a UTF-8 file must not turn every other line into Windows-1252 mojibake, on
// reading and on the rewrite that follows.
TEST_F(IniFileTest, MixedFileIsDecodedLineByLineAndRewrittenWithEveryLineIntact)
{
    folders.writeFile("config/zv.ini", "[Data]\r\nDB=/home/jan/M\xC3\xA9\xC3\xA9 bank.kwb\r\n[S]\r\nA=caf\xE9\r\n");
    // The UTF-8 line reads back as UTF-8 and the Windows-1252 line is decoded on its own. The
    // rewrite stores both as UTF-8 and keeps CRLF.
    EXPECT_EQ(readProfileString(file(), "Data", "DB"), QString::fromUtf8("/home/jan/M\xC3\xA9\xC3\xA9 bank.kwb"));
    EXPECT_EQ(readProfileString(file(), "S", "A"), QString::fromUtf8("caf\xC3\xA9"));
    ASSERT_TRUE(writeProfileString(file(), "S", "B", "x"));
    EXPECT_EQ(folders.readFile("config/zv.ini"),
              "[Data]\r\nDB=/home/jan/M\xC3\xA9\xC3\xA9 bank.kwb\r\n[S]\r\nA=caf\xC3\xA9\r\nB=x\r\n");
}

TEST_F(IniFileTest, ByteOrderMarkIsKept)
{
    // A leading UTF-8 byte order mark is written back in front of the edited text.
    folders.writeFile("config/zv.ini", "\xEF\xBB\xBF[S]\nA=1\n");
    ASSERT_TRUE(writeProfileString(file(), "S", "A", "2"));
    EXPECT_EQ(folders.readFile("config/zv.ini"), "\xEF\xBB\xBF[S]\nA=2\n");
}

// Permission cases run as an unprivileged user also when the tests run as root (runUnprivileged).
TEST_F(IniFileTest, FailedWriteLeavesTheFileIntactAndNoTemporaryFile)
{
    if (!plat::test::canRunUnprivileged())
        GTEST_SKIP() << "root cannot become an unprivileged user here";
    // The file stays writable by the unprivileged user but its folder loses write permission, so
    // only a write that replaces the file through the folder can fail.
    const QString path = folders.writeFile("config/ro/zv.ini", "[S]\nA=1\n");
    const QString dir = folders.config() + "/ro";
    plat::test::makeReachable(dir, folders.root());
    plat::test::giveToUnprivileged(path); // the file is ours and writable, its folder is not
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    QFile::setPermissions(dir, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
    // The lambda maps the result to an exit value, so 0 means writeProfileString returned false.
    EXPECT_EQ(plat::test::runUnprivileged([&] { return writeProfileString(path, "S", "A", "2") ? 1 : 0; }), 0);
    // Write permission returns to the folder before the checks, so the fixture can still clean up.
    // The old content must remain and no other file may be left beside it.
    QFile::setPermissions(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(folders.readFile("config/ro/zv.ini"), "[S]\nA=1\n");
    EXPECT_EQ(QDir(dir).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

TEST_F(IniFileTest, UnreadableFileIsNeverReplaced)
{
    if (!plat::test::canRunUnprivileged())
        GTEST_SKIP() << "root cannot become an unprivileged user here";
    const QString path = folders.writeFile("config/zv.ini", "[S]\nA=1\n");
    plat::test::makeReachable(folders.config(), folders.root());
    plat::test::giveToUnprivileged(folders.config()); // the folder is writable: only reading fails
    plat::test::giveToUnprivileged(path);
    // The file is writable but not readable. A read gives empty text, and the write must fail
    // rather than rebuild the file from that empty text and lose A=1.
    QFile::setPermissions(path, QFile::WriteOwner);
    EXPECT_EQ(plat::test::runUnprivileged([&] { return readProfileString(path, "S", "A").isEmpty() ? 0 : 1; }), 0);
    EXPECT_EQ(plat::test::runUnprivileged([&] { return writeProfileString(path, "S", "B", "2") ? 1 : 0; }), 0);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_EQ(folders.readFile("config/zv.ini"), "[S]\nA=1\n");
    EXPECT_EQ(QDir(folders.config()).entryList(QDir::Files | QDir::Hidden), QStringList{"zv.ini"});
}

TEST_F(IniFileTest, TargetThatIsAFolderFailsAndStaysAFolder)
{
    // A folder at the target path makes the write fail. The folder stays, and no file is created
    // beside it.
    QDir().mkpath(file());
    EXPECT_FALSE(writeProfileString(file(), "S", "K", "v"));
    EXPECT_TRUE(QFileInfo(file()).isDir());
    EXPECT_EQ(QDir(folders.config()).entryList(QDir::Files | QDir::Hidden).size(), 0);
}

TEST_F(IniFileTest, SymlinkedFileIsWrittenThroughTheLink)
{
    const QString real = folders.writeFile("data/dotfiles/zv.ini", "[S]\nA=1\n");
    // The link stays a link, and the change lands in its target.
    ASSERT_TRUE(QFile::link(real, file()));
    ASSERT_TRUE(writeProfileString(file(), "S", "A", "2"));
    EXPECT_TRUE(QFileInfo(file()).isSymLink());
    EXPECT_EQ(folders.readFile("data/dotfiles/zv.ini"), "[S]\nA=2\n");
}

TEST_F(IniFileTest, WritingTheStoredValueAgainLeavesTheFileAlone)
{
    const QString path = folders.writeFile("config/zv.ini", "[S]\nA = 1\n");
    // The first write turns A = 1 into A=1. The second, with the same value under other letter
    // case, must not replace the file, as the unchanged inode number shows.
    ASSERT_TRUE(writeProfileString(path, "S", "A", "1")); // the line is normalised once
    EXPECT_EQ(folders.readFile("config/zv.ini"), "[S]\nA=1\n");
    struct stat before, after;
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &before), 0);
    ASSERT_TRUE(writeProfileString(path, "s", "a", "1"));
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &after), 0);
    EXPECT_EQ(before.st_ino, after.st_ino); // not replaced
}

TEST_F(IniFileTest, RefusedValueWritesNothing)
{
    // A value with a line break is refused before any file is made, so no extra key can be slipped
    // in on a new line.
    EXPECT_FALSE(writeProfileString(file(), "S", "K", "a\nB=injected"));
    EXPECT_FALSE(QFile::exists(file()));
}

TEST_F(IniFileTest, PermissionsOfAnExistingFileAreKept)
{
    const QString path = folders.writeFile("config/zv.ini", "[S]\nA=1\n");
    // The rewritten file keeps the 0600 mode of the file it replaced.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    ASSERT_TRUE(writeProfileString(path, "S", "A", "2"));
    struct stat st;
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}
