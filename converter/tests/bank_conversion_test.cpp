#include "converter/bank_conversion.h"
#include "converter/tests/earlier_bank.h"
#include "platform/core/errors.h"
#include "platform/core/files.h"
#include "platform/core/ini.h"
#include "platform/core/instance.h"
#include "platform/testsupport/interrupted_writers.h"
#include "platform/testsupport/unprivileged.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace dbconv;
using namespace dbconv::test;
using plat::test::fileHash;

namespace {

const QString kTarget = QStringLiteral("2.3");

// This process's descriptors of the file at `path`, read from the system's list of its open files.
QList<int> descriptorsOf(const QString& path)
{
    struct stat target;
    QList<int> found;
    if (::stat(QFile::encodeName(path).constData(), &target) != 0)
        return found;
    for (const QString& name : QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::System | QDir::Files)) {
        struct stat st;
        if (::stat(QFile::encodeName("/proc/self/fd/" + name).constData(), &st) == 0 && st.st_dev == target.st_dev &&
            st.st_ino == target.st_ino)
            found << name.toInt();
    }
    return found;
}

// The names in a folder, sorted: files, folders and links alike, hidden ones too.
QStringList namesIn(const QString& folder)
{
    QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    names.sort();
    return names;
}

class BankConversionTest : public plat::test::FoldersTest {
public:
    QString dir() const { return folders.data(); }
    QString bank() const { return dir() + QStringLiteral("/bank.kwb"); }
    QString templatePath() const { return plat::test::templateFile(QStringLiteral("zv.dll")); }

    // What the window does with a file: check it, and convert it when it is of the earlier schema (`afterCheck`,
    // when given, runs in between). The result names the refusal or the outcome.
    QString convert(const QString& path, const QString& templ = QString(),
                    const std::function<void()>& afterCheck = nullptr)
    {
        const BankCheck check = CheckBank(path, kTarget);
        switch (check.kind) {
        case BankKind::NotZolvano:
            return QStringLiteral("not Zolvano");
        case BankKind::UpToDate:
            return QStringLiteral("up to date");
        case BankKind::Newer:
            return QStringLiteral("newer ") + check.version;
        case BankKind::InUse:
            return QStringLiteral("in use");
        case BankKind::CannotChange:
            return QStringLiteral("cannot change");
        case BankKind::EarlierSchema:
            break;
        }
        if (afterCheck)
            afterCheck();
        result = ConvertBank(path, templ.isEmpty() ? templatePath() : templ, map, progress);
        switch (result.outcome) {
        case ConversionOutcome::Converted:
            return QStringLiteral("converted");
        case ConversionOutcome::CannotCreate:
            return QStringLiteral("cannot create");
        case ConversionOutcome::Corrupt:
            return QStringLiteral("corrupt");
        case ConversionOutcome::InUse:
            return QStringLiteral("in use");
        }
        return QString();
    }

    // For runs as the unprivileged user (plat::test::runUnprivileged): a read-only copy of the template in a
    // program folder of its own, and the data and temporary folders within that user's reach. The copy's path, or
    // "" when it cannot be made.
    QString templateForAnotherUser()
    {
        const QString templ = plat::test::freshCopy(templatePath(), folders.root() + "/prog", "zv.dll");
        if (templ.isEmpty() || ::chmod(QFile::encodeName(templ).constData(), 0444) != 0)
            return QString();
        plat::test::makeReachable(dir(), folders.root());
        plat::test::makeReachable(folders.root() + "/prog", folders.root());
        plat::test::makeReachable(folders.temp(), folders.root());
        plat::test::giveToUnprivileged(folders.temp());
        return templ;
    }

    IDMap map;
    ProgressFunction progress;
    ConversionResult result;
};

// ---- The converted bank, table by table ------------------------------------------------------------------

TEST_F(BankConversionTest, EveryTableOfTheSampleBankComesAcrossRowByRowWithNewIDsAndTranslatedReferences)
{
    ASSERT_FALSE(newEarlierBank(dir()).isEmpty());
    ASSERT_EQ(fillSampleBank(bank()), 0);
    const QByteArray original = fileHash(bank());

    ASSERT_EQ(convert(bank()), "converted") << result.detail.toStdString();
    EXPECT_EQ(result.backupPath, dir() + "/bank_oud.kwb");
    EXPECT_EQ(fileHash(result.backupPath), original);

    // Old IDs: groups 1, 4; topics 2, 3; questions 1, 2, 5; designs 3, 7. They become 1, 2 (, 3) in order,
    // and a reference to an ID the old bank does not hold (group 7, topic 9, question 9, design 8, NULL) is 0.
    const QList<QPair<QString, QStringList>> expected = {
        {"Groups", {"1|Klas 3|havo", "2|Klas 4|NULL"}},
        {"Topics", {"1|Breuken|rekenen", "2|Procenten|"}},
        {"Questions",
         {"1|Wat is een breuk?|open|1|0|1|0", "2|Hoeveel is 1/2 + 1/4?||0|0|2|0",
          "3|Wat is 10% van 50?|NULL|0|-1|3|0"}},
        {"Items",
         {"1|1|Een deel van een geheel|1", "2|1|2/6|0", "2|2|3/4|1", "3|1|5|1", "3|2|10|0", "3|3|NULL|0",
          "0|1|weesrij|1"}},
        {"QGroups", {"3|2|2", "1|1|1", "2|0|3", "0|1|1"}},
        {"QTopics", {"3|2", "2|1", "1|0"}},
        {"TestsDef", {"1|Proef|Proefwerk|Succes|Einde|", "2|SO 4|Overhoring|NULL||b"}},
        {"TestsEx", {"2|1|2004-05-06|[3,2,1,3] [1]", "1|2|2003-01-02|[2,2,1]", "0|1|NULL|vrije tekst [5]"}},
        {"TQuestions", {"2|3|1|0", "2|1|2|1", "1|2|1|0", "1|0|2|0"}},
        {"TestProfiles", {"Standaard|2|0|Vraag |||.  ", "Letters|1|1|NULL|)|(|)"}},
        {"Version", {"Zolvano|2.3"}},
        {"Pictures", {}},
        {"QPictures", {}},
    };
    for (const auto& [table, rows] : expected)
        EXPECT_EQ(rowsOf(bank(), table), rows) << table.toStdString();
    // The stored queries are the template's, untouched.
    EXPECT_EQ(rowsOf(bank(), "StoredQueries"), rowsOf(templatePath(), "StoredQueries"));
    // Nothing else is left in the folder: no working file.
    EXPECT_EQ(QDir(dir()).entryList(QDir::Files | QDir::Hidden), QStringList({"bank.kwb", "bank_oud.kwb"}));
}

// Another tool may have stored an ID as a real: a whole number in the 32-bit range names its row, any other value
// (a fraction, or a number beyond 32 or even 64 bits) names none.
TEST_F(BankConversionTest, AReferenceStoredAsARealNamesItsRowOnlyAsAWholeNumberInRange)
{
    ASSERT_FALSE(newEarlierBank(dir()).isEmpty());
    ASSERT_EQ(fillSampleBank(bank()), 0);
    ASSERT_EQ(runOn(bank(), {"DELETE FROM QTopics",
                             "INSERT INTO QTopics (QuestionID, TopicID) VALUES (5.0, 2.0), (2.5, 3), (1e300, 2), "
                             "(-1e300, 3), (9.3e18, 2), (-9.3e18, 3), (2147483648.0, 2), (1, -2147483649.0)"}),
              0);
    ASSERT_EQ(convert(bank()), "converted") << result.detail.toStdString();
    EXPECT_EQ(rowsOf(bank(), "QTopics"), QStringList({"3|1", "0|2", "0|1", "0|2", "0|1", "0|2", "0|1", "1|0"}));
}

TEST_F(BankConversionTest, TheMapIsEmptyAgainAfterAConversion)
{
    ASSERT_FALSE(newEarlierBank(dir()).isEmpty());
    ASSERT_EQ(fillSampleBank(bank()), 0);
    ASSERT_EQ(convert(bank()), "converted");
    EXPECT_FALSE(map.HasMappings());
    EXPECT_EQ(map.GetNewID("Questions", 5), 0);
}

TEST_F(BankConversionTest, AnEmptyBankOfTheEarlierSchemaConvertsToTheEmptyTemplate)
{
    ASSERT_FALSE(newEarlierBank(dir()).isEmpty());
    const QByteArray original = fileHash(bank());
    ASSERT_EQ(convert(bank()), "converted");
    EXPECT_EQ(fileHash(dir() + "/bank_oud.kwb"), original);
    for (const char* table : {"Groups", "Topics", "Questions", "Items", "QGroups", "QTopics", "TestsDef", "TestsEx",
                              "TQuestions", "TestProfiles", "Pictures", "QPictures"})
        EXPECT_EQ(rowsOf(bank(), table), QStringList()) << table;
    EXPECT_EQ(rowsOf(bank(), "Version"), QStringList{"Zolvano|2.3"});
}

TEST_F(BankConversionTest, TheConvertedBankKeepsTheOriginalsPermissions)
{
    ASSERT_FALSE(newEarlierBank(dir()).isEmpty());
    ASSERT_EQ(::chmod(QFile::encodeName(bank()).constData(), 0640), 0);
    ASSERT_EQ(convert(bank()), "converted");
    struct stat st;
    ASSERT_EQ(::stat(QFile::encodeName(bank()).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

// A Version row naming this program with a version other than the current one is an earlier schema.
TEST_F(BankConversionTest, AVersionRowWithAnEarlierOrEmptyVersionIsConverted)
{
    for (const QString version : {"2.2", "", "2.30", "2.1b"}) {
        SCOPED_TRACE(version.toStdString());
        ASSERT_FALSE(newEarlierBank(dir()).isEmpty());
        QDir(dir()).remove("bank_oud.kwb");
        ASSERT_EQ(runOn(bank(), {"CREATE TABLE Version (Program TEXT, Version TEXT)",
                                 "INSERT INTO Version VALUES ('Zolvano', '" + version + "')"}),
                  0);
        ASSERT_EQ(fillSampleBank(bank()), 0);
        EXPECT_EQ(convert(bank()), "converted");
        EXPECT_EQ(rowsOf(bank(), "Version"), QStringList{"Zolvano|2.3"});
        EXPECT_EQ(rowsOf(bank(), "Questions").size(), 3);
    }
}

TEST_F(BankConversionTest, AVersionRowWithoutAVersionFieldCountsAsAnEarlierSchema)
{
    ASSERT_FALSE(newEarlierBank(dir()).isEmpty());
    ASSERT_EQ(runOn(bank(), {"CREATE TABLE Version (Program TEXT)", "INSERT INTO Version VALUES ('Zolvano')"}), 0);
    EXPECT_EQ(convert(bank()), "converted");
}

// ---- Banks that other programs left badly -------------------------------------------------------------------

// A bank of the earlier schema with a few hundred questions whose writer was killed while it rewrote every
// question text: the file holds half-written pages, the journal beside it what they were.
QString bankLeftMidTransaction(const QString& dir)
{
    const QString path = newEarlierBank(dir);
    if (path.isEmpty() || fillSampleBank(path) != 0 ||
        runOn(path, {"WITH RECURSIVE n(i) AS (SELECT 10 UNION ALL SELECT i + 1 FROM n WHERE i < 409) "
                     "INSERT INTO Questions (QuestionID, QuestionText) SELECT i, 'Vraag ' || i FROM n"}) != 0 ||
        !plat::test::killWriterMidTransaction(path, {"UPDATE Questions SET QuestionText = hex(randomblob(150))"}))
        ADD_FAILURE() << "cannot make the bank";
    return path;
}

TEST_F(BankConversionTest, ABankWhoseWriterDiedMidTransactionIsConvertedWithItsCommittedContent)
{
    bankLeftMidTransaction(dir());
    ASSERT_EQ(convert(bank()), "converted") << result.detail.toStdString();
    const QStringList questions = rowsOf(bank(), "Questions");
    ASSERT_EQ(questions.size(), 403);
    EXPECT_EQ(questions.first(), "1|Wat is een breuk?|open|1|0|1|0");
    EXPECT_EQ(questions.last(), "403|Vraag 409||0|0|0|0");
    EXPECT_EQ(rowsOf(result.backupPath, "Questions").last(), "409|Vraag 409||0|0|0");
    for (const QString& file : {bank(), result.backupPath})
        EXPECT_EQ(plat::test::soundSingleFile(file), "ok") << file.toStdString();
}

// A journal or a log that appears beside the original while it is converted belongs to a program that wrote to it:
// the new bank does not take its place, also when the original's bytes are as they were.
TEST_F(BankConversionTest, ABankThatGotAJournalOrALogDuringTheConversionIsNotReplaced)
{
    for (const char* side : {"-journal", "-wal"}) {
        SCOPED_TRACE(side);
        ASSERT_FALSE(newEarlierBank(dir()).isEmpty());
        ASSERT_EQ(fillSampleBank(bank()), 0);
        const QByteArray original = fileHash(bank());
        QFile beside(bank() + QLatin1String(side));
        progress = [&](double p) {
            if (p > 50 && !beside.exists())
                beside.open(QIODevice::WriteOnly);
        };
        EXPECT_EQ(convert(bank()), "in use");
        EXPECT_EQ(fileHash(bank()), original);
        EXPECT_EQ(QDir(dir()).entryList(QDir::Files | QDir::Hidden),
                  (QStringList{"bank.kwb", QStringLiteral("bank.kwb") + QLatin1String(side)}));
        beside.close();
        ASSERT_TRUE(beside.remove());
        ASSERT_TRUE(QFile::remove(bank()));
    }
}

// Permission cases run as an unprivileged user also when the tests run as root. Where the user may not write the
// bank its dead writer's journal cannot be rolled back: the bank is sound but cannot be changed there, and is left
// as it was.
TEST_F(BankConversionTest, ABankWhoseWriterDiedMidTransactionCannotBeChangedWhereTheUserMayNotWriteIt)
{
    if (!plat::test::runsAsRoot() || !plat::test::canRunUnprivileged())
        GTEST_SKIP() << "needs a file the test's user may read but not write";
    plat::test::makeReachable(dir(), folders.root());
    bankLeftMidTransaction(dir());
    for (const QString& file : {bank(), bank() + "-journal"})
        ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), 0644), 0);
    const auto before = folderState(dir());
    const int kind = plat::test::runUnprivileged([&] { return int(CheckBank(bank(), kTarget).kind); });
    EXPECT_EQ(kind, int(BankKind::CannotChange));
    EXPECT_TRUE(folderState(dir()) == before);
}

// Another SQLite tool left the bank in write-ahead-log mode, its last rows only in the log.
TEST_F(BankConversionTest, ABankLeftInWalModeIsConvertedWholeAndLeavesNoLogBehind)
{
    ASSERT_FALSE(newEarlierBank(dir()).isEmpty());
    ASSERT_EQ(fillSampleBank(bank()), 0);
    ASSERT_TRUE(plat::test::leaveCommittedRowsInWal(
        bank(), {"INSERT INTO Groups (GroupID, GroupName, Remark) VALUES (8, 'Uit het logboek', '')",
                 "INSERT INTO QGroups (QuestionID, GroupID, Level) VALUES (1, 8, 4)"}));

    ASSERT_EQ(convert(bank()), "converted") << result.detail.toStdString();
    EXPECT_EQ(rowsOf(bank(), "Groups"), QStringList({"1|Klas 3|havo", "2|Klas 4|NULL", "3|Uit het logboek|"}));
    EXPECT_EQ(rowsOf(bank(), "QGroups").last(), "1|3|4");
    EXPECT_EQ(rowsOf(result.backupPath, "Groups").last(), "8|Uit het logboek|");
    for (const QString& file : {bank(), result.backupPath})
        EXPECT_EQ(plat::test::soundSingleFile(file), "ok") << file.toStdString();
    EXPECT_EQ(QDir(dir()).entryList(QDir::Files | QDir::Hidden), QStringList({"bank.kwb", "bank_oud.kwb"}));
}

// ---- Runs that were killed ---------------------------------------------------------------------------------

// A conversion killed while it copies the tables leaves its working file (as large as the bank) and that file's
// journal; the next conversion of the bank removes them. The killed run's backup is a true copy and stays.
TEST_F(BankConversionTest, TheWorkingFilesOfAKilledConversionAreRemovedByTheNextOne)
{
    ASSERT_FALSE(newEarlierBank(dir()).isEmpty());
    ASSERT_EQ(fillSampleBank(bank()), 0);
    const QByteArray original = fileHash(bank());
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        IDMap m;
        ConvertBank(bank(), templatePath(), m, [](double p) {
            if (p > 50)
                ::raise(SIGKILL);
        });
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status));
    const QStringList left = QDir(dir()).entryList(QDir::Files | QDir::Hidden);
    ASSERT_EQ(left.size(), 4) << left.join(' ').toStdString();
    EXPECT_TRUE(
        QRegularExpression("^\\.bank\\.kwb\\.zolvano-werkbestand-[A-Za-z0-9]{6}$").match(left.at(0)).hasMatch());
    EXPECT_EQ(left.at(1), left.at(0) + "-journal");
    EXPECT_EQ(left.mid(2), QStringList({"bank.kwb", "bank_oud.kwb"}));

    ASSERT_EQ(convert(bank()), "converted") << result.detail.toStdString();
    EXPECT_EQ(QDir(dir()).entryList(QDir::Files | QDir::Hidden),
              QStringList({"bank.kwb", "bank_oud.kwb", "bank_oud2.kwb"}));
    EXPECT_EQ(fileHash(dir() + "/bank_oud.kwb"), original);
    EXPECT_EQ(rowsOf(bank(), "Questions").size(), 3);
}

// A conversion killed while it writes the backup leaves the backup's working file, as large as the bank; the next
// conversion removes it too, under whichever backup name the killed run chose. Files beside the bank that look like
// working files but were made by hand or by another program stay.
TEST_F(BankConversionTest, OnlyTheWorkingFilesOfKilledConversionsAreRemovedAlsoThoseOfTheBackup)
{
    ASSERT_FALSE(newEarlierBank(dir()).isEmpty());
    ASSERT_EQ(fillSampleBank(bank()), 0);
    folders.writeFile("data/bank_oud.kwb", "een eerdere kopie");
    const QStringList byHand{".bank.kwb.backup",
                             ".bank.kwb.kopie1",
                             ".bank.kwb.backup-journal",
                             ".bank_oud.kwb.backup",
                             ".bank_oud3.kwb.zolvano-werkbestand-abcdef.bak",
                             ".bank_ouder.kwb.zolvano-werkbestand-abcdef"};
    for (const QString& name : byHand)
        folders.writeFile("data/" + name, "van de gebruiker");
    QFile writing(dir() + "/.bank.kwb.Tr4nsf"); // another program is still writing it
    ASSERT_TRUE(writing.open(QIODevice::WriteOnly));
    writing.write("half");
    // Runs killed while they copied the bank to their backup, "bank_oud2.kwb" (the first free name then) and
    // "bank_oud7.kwb".
    for (const QString& backup : {BackupPathFor(bank()), dir() + "/bank_oud7.kwb"}) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            plat::replaceFile(backup, 0644, [this](int descriptor, const QString&) {
                const QByteArray bytes = folders.readFile("data/bank.kwb");
                plat::writeAll(descriptor, bytes.constData(), bytes.size());
                ::raise(SIGKILL);
                return 0;
            });
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status));
    }
    const QStringList killed =
        QDir(dir())
            .entryList(QDir::Files | QDir::Hidden)
            .filter(QRegularExpression("^\\.bank_oud\\d\\.kwb\\.zolvano-werkbestand-[A-Za-z0-9]{6}$"));
    ASSERT_EQ(killed.size(), 2) << killed.join(' ').toStdString();
    EXPECT_EQ(QFileInfo(dir() + "/" + killed.at(0)).size(), QFileInfo(bank()).size());

    ASSERT_EQ(convert(bank()), "converted") << result.detail.toStdString();
    QStringList remaining = byHand + QStringList{".bank.kwb.Tr4nsf", "bank.kwb", "bank_oud.kwb", "bank_oud2.kwb"};
    remaining.sort();
    EXPECT_EQ(QDir(dir()).entryList(QDir::Files | QDir::Hidden, QDir::Name), remaining);
    for (const QString& name : byHand)
        EXPECT_EQ(folders.readFile("data/" + name), "van de gebruiker") << name.toStdString();
    EXPECT_EQ(folders.readFile("data/bank_oud.kwb"), "een eerdere kopie");
}

// Another run on the same bank, at work meanwhile, does not take the working file of a run in progress for a
// leftover.
TEST_F(BankConversionTest, TheWorkingFileOfAConversionInProgressStays)
{
    ASSERT_FALSE(newEarlierBank(dir()).isEmpty());
    ASSERT_EQ(fillSampleBank(bank()), 0);
    int removed = -1;
    progress = [&](double p) {
        if (p > 50 && removed < 0)
            removed = plat::removeLeftoverWorkingFiles(bank());
    };
    ASSERT_EQ(convert(bank()), "converted") << result.detail.toStdString();
    EXPECT_EQ(removed, 0);
    EXPECT_EQ(rowsOf(bank(), "Questions").size(), 3);
}

// ---- Backups -----------------------------------------------------------------------------------------------

TEST_F(BankConversionTest, AnExistingBackupIsKeptAndTheNewOneTakesTheNextFreeName)
{
    ASSERT_FALSE(newEarlierBank(dir()).isEmpty());
    ASSERT_EQ(fillSampleBank(bank()), 0);
    const QByteArray original = fileHash(bank());
    const QString first = folders.writeFile("data/bank_oud.kwb", "een oudere kopie");
    const QString second = folders.writeFile("data/bank_oud2.kwb", "nog een");

    ASSERT_EQ(convert(bank()), "converted");
    EXPECT_EQ(result.backupPath, dir() + "/bank_oud3.kwb");
    EXPECT_EQ(fileHash(result.backupPath), original);
    EXPECT_EQ(folders.readFile("data/bank_oud.kwb"), "een oudere kopie");
    EXPECT_EQ(folders.readFile("data/bank_oud2.kwb"), "nog een");
}

TEST_F(BankConversionTest, BackupNamesReplaceTheLastFourCharacters)
{
    EXPECT_EQ(BackupPathFor(dir() + "/Toetsen.KWB"), dir() + "/Toetsen_oud.kwb");
    folders.writeFile("data/a_oud.kwb", "x");
    EXPECT_EQ(BackupPathFor(dir() + "/a.kwb"), dir() + "/a_oud2.kwb");
    // A dangling link stands in the way as much as a file does.
    ASSERT_EQ(QFile::link(dir() + "/nergens", dir() + "/b_oud.kwb"), true);
    EXPECT_EQ(BackupPathFor(dir() + "/b.kwb"), dir() + "/b_oud2.kwb");
}

// A link may lead to a file whose name does not end in ".kwb": its backup then keeps that whole name, so that the name
// tells whose backup it is, and stands beside the file however short its name.
TEST_F(BankConversionTest, TheBackupNameOfAFileOfAnotherNameKeepsTheWholeName)
{
    const struct {
        const char* name;
        const char* backup;
    } cases[] = {
        {"qb", "qb_oud.kwb"},
        {"q", "q_oud.kwb"},
        {"vragen.sqlite", "vragen.sqlite_oud.kwb"},
        {"bank.kwb.bak", "bank.kwb.bak_oud.kwb"},
        {"bankkwb", "bankkwb_oud.kwb"},
        {"Toetsen.Kwb", "Toetsen_oud.kwb"}, // ".kwb" in any case is the bank's own ending
    };
    for (const auto& c : cases)
        EXPECT_EQ(BackupPathFor(dir() + "/opslag/" + c.name), dir() + "/opslag/" + c.backup) << c.name;
    folders.writeFile("data/qb_oud.kwb", "x");
    EXPECT_EQ(BackupPathFor(dir() + "/qb"), dir() + "/qb_oud2.kwb");
}

// ---- Refusals and failures leave every file as it was -----------------------------------------------------

struct BadInput {
    const char* name;
    // Makes bank.kwb in the folder; returns the template to use ("" for the real one).
    std::function<QString(BankConversionTest&, const QString& dir)> make;
    const char* outcome;
    bool heldOpen = false; // the test holds the bank open as another program would
};

void PrintTo(const BadInput& input, std::ostream* os)
{
    *os << input.name;
}

class BadInputTest : public BankConversionTest, public ::testing::WithParamInterface<BadInput> {};

QString earlierWith(const QString& dir, const QStringList& statements)
{
    const QString path = newEarlierBank(dir);
    if (path.isEmpty() || fillSampleBank(path) != 0 || runOn(path, statements) != 0)
        ADD_FAILURE() << "cannot make the bank";
    return QString();
}

QString writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        ADD_FAILURE() << "cannot write " << path.toStdString();
    return QString();
}

// Files that the table makes twice: as they are, and held open by another program.
QString currentBank(BankConversionTest& t, const QString& d)
{
    plat::test::freshCopy(t.templatePath(), d, "bank.kwb");
    return QString();
}

QString newerBank(BankConversionTest&, const QString& d)
{
    return earlierWith(
        d, {"CREATE TABLE Version (Program TEXT, Version TEXT)", "INSERT INTO Version VALUES ('Zolvano', '2.4')"});
}

QString correctionDatabase(BankConversionTest&, const QString& d)
{
    if (plat::test::freshCopy(plat::test::templateFile("mr.dll"), d, "bank.kwb").isEmpty())
        ADD_FAILURE() << "no MR database template";
    return QString();
}

const BadInput kBadInputs[] = {
    {"TextFile", [](BankConversionTest&, const QString& d) { return writeBytes(d + "/bank.kwb", "Geen database\n"); },
     "not Zolvano"},
    {"EmptyFile", [](BankConversionTest&, const QString& d) { return writeBytes(d + "/bank.kwb", ""); }, "not Zolvano"},
    // The engine does not open a file shorter than its header says: it is no database.
    {"TruncatedBank",
     [](BankConversionTest&, const QString& d) {
         earlierWith(d, {});
         QFile f(d + "/bank.kwb");
         if (!f.open(QIODevice::ReadWrite) || !f.resize(4096 * 3))
             ADD_FAILURE() << "cannot cut the bank";
         return QString();
     },
     "not Zolvano"},
    // A bank whose table list reads but one of whose tables is garbage fails during the copy.
    {"DamagedBank",
     [](BankConversionTest&, const QString& d) {
         earlierWith(d, {});
         QFile f(d + "/bank.kwb");
         if (!f.open(QIODevice::ReadWrite) || !f.seek(4096 * 3) || f.write(QByteArray(4096, '\xff')) != 4096)
             ADD_FAILURE() << "cannot damage the bank";
         return QString();
     },
     "corrupt"},
    {"CorrectionDatabase", correctionDatabase, "not Zolvano"},
    {"VersionRowOfAnotherProgram",
     [](BankConversionTest&, const QString& d) {
         return earlierWith(
             d, {"CREATE TABLE Version (Program TEXT, Version TEXT)", "INSERT INTO Version VALUES ('Merabel', '1.3')"});
     },
     "not Zolvano"},
    // The program's name is compared exactly, case included.
    {"VersionRowNamingTheProgramInAnotherCase",
     [](BankConversionTest&, const QString& d) {
         return earlierWith(
             d, {"CREATE TABLE Version (Program TEXT, Version TEXT)", "INSERT INTO Version VALUES ('zolvano', '2.1')"});
     },
     "not Zolvano"},
    {"VersionRowWithAnEmptyProgram",
     [](BankConversionTest&, const QString& d) {
         return earlierWith(
             d, {"CREATE TABLE Version (Program TEXT, Version TEXT)", "INSERT INTO Version VALUES ('', '2.1')"});
     },
     "not Zolvano"},
    {"CurrentBank", currentBank, "up to date"},
    {"NewerBank", newerBank, "newer 2.4"},
    {"MuchNewerBank",
     [](BankConversionTest&, const QString& d) {
         return earlierWith(d, {"CREATE TABLE Version (Program TEXT, Version TEXT)",
                                "INSERT INTO Version VALUES ('Zolvano', '10.0')"});
     },
     "newer 10.0"},
    {"BankWithoutTestProfiles",
     [](BankConversionTest&, const QString& d) { return earlierWith(d, {"DROP TABLE TestProfiles"}); }, "not Zolvano"},
    {"BankWithoutTopics", [](BankConversionTest&, const QString& d) { return earlierWith(d, {"DROP TABLE Topics"}); },
     "not Zolvano"},
    {"QuestionsWithoutNoItems",
     [](BankConversionTest&, const QString& d) {
         return earlierWith(d, {"ALTER TABLE Questions DROP COLUMN NoItems"});
     },
     "corrupt"},
    {"EmptyItemsWithoutItemText",
     [](BankConversionTest&, const QString& d) {
         return earlierWith(d, {"DELETE FROM Items", "ALTER TABLE Items DROP COLUMN ItemText"});
     },
     "corrupt"},
    {"VersionRowButTablesMissing",
     [](BankConversionTest&, const QString& d) {
         return earlierWith(d, {"CREATE TABLE Version (Program TEXT, Version TEXT)",
                                "INSERT INTO Version VALUES ('Zolvano', '2.2')", "DROP TABLE TQuestions"});
     },
     "corrupt"},
    {"MissingTemplate",
     [](BankConversionTest&, const QString& d) {
         earlierWith(d, {});
         return d + "/../nergens/zv.dll";
     },
     "cannot create"},
    {"TemplateThatIsNoDatabase",
     [](BankConversionTest&, const QString& d) {
         earlierWith(d, {});
         const QString templ = d + "/../zv.dll";
         writeBytes(templ, "geen sjabloon");
         return templ;
     },
     "cannot create"},
    {"TemplateWithoutTheQuestionsTable",
     [](BankConversionTest& t, const QString& d) {
         earlierWith(d, {});
         const QString templ = plat::test::freshCopy(t.templatePath(), d + "/..", "zv.dll");
         runOn(templ, {"DROP TABLE Questions"});
         return templ;
     },
     "cannot create"},
    {"BankOpenInAnotherProgram", [](BankConversionTest&, const QString& d) { return earlierWith(d, {}); }, "in use",
     true},
    // A file that no conversion would change is told as what it is, also while another program holds it open.
    {"CurrentBankOpenInAnotherProgram", currentBank, "up to date", true},
    {"NewerBankOpenInAnotherProgram", newerBank, "newer 2.4", true},
    {"CorrectionDatabaseOpenInAnotherProgram", correctionDatabase, "not Zolvano", true},
};

TEST_P(BadInputTest, IsToldAsSuchAndLeavesEveryFileByteIdentical)
{
    const BadInput& input = GetParam();
    const QString templ = input.make(*this, dir());
    plat::dao::Database otherProgram;
    if (input.heldOpen) {
        ASSERT_EQ(otherProgram.open(bank()), 0);
    }
    const auto before = folderState(dir());
    ASSERT_TRUE(before.contains("bank.kwb"));

    EXPECT_EQ(convert(bank(), templ), input.outcome) << result.detail.toStdString();

    EXPECT_EQ(folderState(dir()).keys(), before.keys());
    EXPECT_TRUE(folderState(dir()) == before) << "a file changed";
    EXPECT_FALSE(map.HasMappings());
}

INSTANTIATE_TEST_SUITE_P(Files, BadInputTest, ::testing::ValuesIn(kBadInputs),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BankConversionTest, TheBankOfARunningComposerIsRefused)
{
    ASSERT_FALSE(newEarlierBank(dir()).isEmpty());
    ASSERT_TRUE(plat::writeProfileString(folders.config() + "/zv.ini", "Data", "DB", bank()));
    {
        plat::InstanceLock composer(QStringLiteral("zv"));
        ASSERT_TRUE(composer.tryAcquire());
        ASSERT_TRUE(composer.isHeld());
        const auto before = folderState(dir());
        EXPECT_EQ(convert(bank()), "in use");
        EXPECT_TRUE(folderState(dir()) == before);
    }
    // Once the composer has ended, the same bank converts.
    EXPECT_EQ(convert(bank()), "converted");
}

TEST_F(BankConversionTest, AnotherBankThanTheRunningComposersIsConverted)
{
    ASSERT_FALSE(newEarlierBank(dir()).isEmpty());
    ASSERT_FALSE(newEarlierBank(dir(), "ander.kwb").isEmpty());
    ASSERT_TRUE(plat::writeProfileString(folders.config() + "/zv.ini", "Data", "DB", dir() + "/ander.kwb"));
    plat::InstanceLock composer(QStringLiteral("zv"));
    ASSERT_TRUE(composer.tryAcquire());
    EXPECT_EQ(convert(bank()), "converted");
}

// The original stays in place, untouched, until the new bank is complete; so a program killed at any
// moment of the conversion leaves the user's file whole.
TEST_F(BankConversionTest, TheOriginalIsUntouchedUntilTheLastStep)
{
    ASSERT_FALSE(newEarlierBank(dir()).isEmpty());
    ASSERT_EQ(fillSampleBank(bank()), 0);
    const QByteArray original = fileHash(bank());
    QList<double> seen;
    int untouched = 0;
    progress = [&](double p) {
        seen << p;
        if (fileHash(bank()) == original)
            ++untouched;
    };
    ASSERT_EQ(convert(bank()), "converted");
    EXPECT_EQ(untouched, seen.size());
    EXPECT_NE(fileHash(bank()), original);
}

TEST_F(BankConversionTest, ProgressRunsFromZeroThroughThirteenStepsToExactlyOneHundred)
{
    ASSERT_FALSE(newEarlierBank(dir()).isEmpty());
    QList<double> seen;
    progress = [&](double p) { seen << p; };
    ASSERT_EQ(convert(bank()), "converted");
    ASSERT_EQ(seen.size(), 14);
    EXPECT_EQ(seen.first(), 0.0);
    for (int k = 1; k <= 13; ++k)
        EXPECT_DOUBLE_EQ(seen.at(k), k / 13.0 * 100.0) << k;
    EXPECT_EQ(seen.last(), 100.0);
}

// Another program that opens or changes the file while it is being converted keeps its file: the
// conversion does not rename over it.
TEST_F(BankConversionTest, ABankOpenedDuringTheConversionIsNotReplaced)
{
    ASSERT_FALSE(newEarlierBank(dir()).isEmpty());
    ASSERT_EQ(fillSampleBank(bank()), 0);
    const QByteArray original = fileHash(bank());
    plat::dao::Database other;
    progress = [&](double p) {
        if (p > 50 && !other.isOpen())
            other.open(bank(), plat::dao::OpenMode::ReadOnly);
    };
    EXPECT_EQ(convert(bank()), "in use");
    other.close();
    EXPECT_EQ(fileHash(bank()), original);
    EXPECT_EQ(QDir(dir()).entryList(QDir::Files | QDir::Hidden), QStringList{"bank.kwb"});
}

TEST_F(BankConversionTest, ABankChangedDuringTheConversionIsNotReplaced)
{
    ASSERT_FALSE(newEarlierBank(dir()).isEmpty());
    ASSERT_EQ(fillSampleBank(bank()), 0);
    bool changed = false;
    progress = [&](double p) {
        if (p > 50 && !changed)
            changed = runOn(bank(), {"INSERT INTO Topics (TopicName) VALUES ('nieuw')"}) == 0;
    };
    EXPECT_EQ(convert(bank()), "in use");
    ASSERT_TRUE(changed);
    EXPECT_EQ(rowsOf(bank(), "Topics").last(), "4|nieuw|");
    EXPECT_EQ(QDir(dir()).entryList(QDir::Files | QDir::Hidden), QStringList{"bank.kwb"});
}

// A file that another program puts under the backup's name while the bank is converted is no backup of the run: the
// run then fails (its backup no longer holds the original's bytes) and leaves that file as it is.
TEST_F(BankConversionTest, AFilePutUnderTheBackupsNameDuringTheConversionStays)
{
    ASSERT_FALSE(newEarlierBank(dir()).isEmpty());
    ASSERT_EQ(fillSampleBank(bank()), 0);
    const QByteArray original = fileHash(bank());
    bool replaced = false;
    progress = [&](double p) {
        if (p > 50 && !replaced) {
            const QString other = folders.writeFile("data/ander.kwb", "een ander bestand");
            replaced = ::rename(QFile::encodeName(other).constData(),
                                QFile::encodeName(dir() + "/bank_oud.kwb").constData()) == 0;
        }
    };
    EXPECT_EQ(convert(bank()), "in use");
    ASSERT_TRUE(replaced);
    EXPECT_EQ(folders.readFile("data/bank_oud.kwb"), "een ander bestand");
    EXPECT_EQ(fileHash(bank()), original);
    EXPECT_EQ(QDir(dir()).entryList(QDir::Files | QDir::Hidden), QStringList({"bank.kwb", "bank_oud.kwb"}));
}

// Descriptor numbers are a process's own: another process that holds the bank open under the number of the run's own
// hold holds it all the same, and the bank is not replaced under it.
TEST_F(BankConversionTest, ABankOpenInAnotherProcessUnderTheNumberOfTheRunsHoldIsNotReplaced)
{
    ASSERT_FALSE(newEarlierBank(dir()).isEmpty());
    ASSERT_EQ(fillSampleBank(bank()), 0);
    const QByteArray original = fileHash(bank());
    const QByteArray path = QFile::encodeName(bank());
    pid_t other = -1;
    int release = -1;
    progress = [&](double p) {
        if (p <= 50 || other >= 0)
            return;
        // While the tables are copied, the run's hold is this process's only descriptor of the bank.
        const QList<int> own = descriptorsOf(bank());
        if (own.size() != 1) {
            ADD_FAILURE() << own.size() << " descriptors of the bank";
            return;
        }
        int ready[2], wait[2];
        if (::pipe(ready) != 0 || ::pipe(wait) != 0) {
            ADD_FAILURE() << "no pipe";
            return;
        }
        other = ::fork();
        if (other == 0) {
            // Opens the bank itself and puts it under the hold's number, in place of the descriptor it inherited.
            ::close(ready[0]);
            ::close(wait[1]);
            const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
            if (fd < 0 || ::dup2(fd, own.first()) != own.first() || ::close(fd) != 0 || ::write(ready[1], "r", 1) != 1)
                ::_exit(1);
            char c = 0;
            (void)!::read(wait[0], &c, 1);
            ::_exit(0);
        }
        ::close(ready[1]);
        ::close(wait[0]);
        char c = 0;
        if (other < 0 || ::read(ready[0], &c, 1) != 1)
            ADD_FAILURE() << "the other process did not open the bank";
        ::close(ready[0]);
        release = wait[1];
    };
    EXPECT_EQ(convert(bank()), "in use") << result.detail.toStdString();
    ::close(release);
    if (other > 0) {
        ASSERT_EQ(::waitpid(other, nullptr, 0), other);
    }
    ASSERT_GT(other, 0);
    EXPECT_EQ(fileHash(bank()), original);
    EXPECT_EQ(QDir(dir()).entryList(QDir::Files | QDir::Hidden), QStringList{"bank.kwb"});
}

// Permission cases run as an unprivileged user also when the tests run as root. A bank that another SQLite tool left
// in write-ahead-log mode is read all the same where it may not be written (it is of the earlier schema), and nothing
// is left beside it.
TEST_F(BankConversionTest, AReadOnlyFileOrFolderIsNotConvertedAndStaysAsItWas)
{
    if (!plat::test::canRunUnprivileged())
        GTEST_SKIP() << "root cannot become an unprivileged user here";
    const QString templ = templateForAnotherUser();
    ASSERT_FALSE(templ.isEmpty());
    auto run = [&] {
        return plat::test::runUnprivileged([&] {
            IDMap m;
            if (CheckBank(bank(), kTarget).kind != BankKind::EarlierSchema)
                return -1;
            return int(ConvertBank(bank(), templ, m, {}).outcome);
        });
    };

    struct Case {
        const char* name;
        mode_t file, folder;
    };
    for (const bool wal : {false, true}) {
        SCOPED_TRACE(wal ? "in write-ahead-log mode" : "in the journal mode of our files");
        ASSERT_EQ(::chmod(QFile::encodeName(dir()).constData(), 0700), 0);
        ASSERT_FALSE(newEarlierBank(dir()).isEmpty());
        ASSERT_EQ(fillSampleBank(bank()), 0);
        if (wal) {
            ASSERT_TRUE(plat::test::leaveInWalMode(bank()));
        }
        plat::test::giveToUnprivileged(bank());
        for (const Case c : {Case{"read-only file", 0444, 0777}, Case{"read-only folder", 0666, 0555}}) {
            SCOPED_TRACE(c.name);
            ASSERT_EQ(::chmod(QFile::encodeName(dir()).constData(), 0777), 0);
            ASSERT_EQ(::chmod(QFile::encodeName(bank()).constData(), c.file), 0);
            ASSERT_EQ(::chmod(QFile::encodeName(dir()).constData(), c.folder), 0);
            const auto before = folderState(dir());
            EXPECT_EQ(run(), int(ConversionOutcome::CannotCreate));
            EXPECT_TRUE(folderState(dir()) == before);
        }
        // The same bank with the rights to change it converts.
        ASSERT_EQ(::chmod(QFile::encodeName(dir()).constData(), 0777), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(bank()).constData(), 0666), 0);
        EXPECT_EQ(run(), int(ConversionOutcome::Converted));
    }
    ::chmod(QFile::encodeName(dir()).constData(), 0700);
}

// ---- Two runs on one bank, and a bank reached through a link -----------------------------------------------

// Two teachers convert the same bank on a shared folder at the same moment, one of them as another user: whatever
// the timing, the original's bytes survive (untouched, or as the backup of the run that converted), a run that
// reports success names a backup that holds them, and nothing else is left: no second backup, no working file. The
// run that does not convert is told that the bank is in use, or, when it looks at the bank only after the other run
// converted it, that the bank is up to date. In every other round both runs have checked the bank before either
// starts to convert; in the rounds between, each goes on as soon as it has checked, so one may look only when the
// other is done. Which run the machine lets go first decides nothing.
TEST_F(BankConversionTest, TwoConversionsOfOneBankAtOnceKeepTheOriginalsBytes)
{
    if (!plat::test::canRunUnprivileged())
        GTEST_SKIP() << "root cannot become an unprivileged user here";
    const QString templ = templateForAnotherUser();
    ASSERT_FALSE(templ.isEmpty());
    ASSERT_EQ(::chmod(QFile::encodeName(dir()).constData(), 0777), 0); // a folder all teachers write

    for (int round = 0; round < 30; ++round) {
        SCOPED_TRACE(round);
        for (const QString& name : QDir(dir()).entryList(QDir::Files | QDir::Hidden))
            QFile::remove(dir() + "/" + name);
        ASSERT_FALSE(newEarlierBank(dir()).isEmpty());
        ASSERT_EQ(fillSampleBank(bank()), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(bank()).constData(), 0666), 0);
        const QByteArray original = fileHash(bank());

        // Each run checks the bank, tells that it has checked, waits for the same signal and converts, as a teacher
        // presses Update, and tells what it got: its outcome, a line end and the backup it names (or what failed). A
        // run refused by its check ends without converting: the end of its "checked" pipe tells that as well.
        const bool checkedFirst = round % 2 == 0;
        int start[2];
        ASSERT_EQ(::pipe(start), 0);
        struct Run {
            pid_t pid = -1;
            int out = -1;
            int checked = -1;
            QByteArray told;
        } runs[2];
        for (int r = 0; r < 2; ++r) {
            int out[2], checked[2];
            ASSERT_EQ(::pipe(out), 0);
            ASSERT_EQ(::pipe(checked), 0);
            runs[r].pid = ::fork();
            ASSERT_GE(runs[r].pid, 0);
            if (runs[r].pid == 0) {
                ::close(start[1]);
                ::close(out[0]);
                ::close(checked[0]);
                if (r == 1 && !plat::test::becomeUnprivileged())
                    ::_exit(1);
                const QString outcome = convert(bank(), templ, [&] {
                    char go = 0;
                    if (::write(checked[1], "c", 1) != 1 || ::read(start[0], &go, 1) != 1)
                        ::_exit(1);
                });
                const QString named = result.backupPath.isEmpty() ? result.detail : result.backupPath;
                const QByteArray told = (outcome + u'\n' + named).toUtf8();
                (void)!::write(out[1], told.constData(), size_t(told.size()));
                ::_exit(0);
            }
            ::close(out[1]);
            ::close(checked[1]);
            runs[r].out = out[0];
            runs[r].checked = checked[0];
        }
        ::close(start[0]);
        if (checkedFirst) {
            for (Run& run : runs) {
                char c = 0;
                (void)!::read(run.checked, &c, 1); // one byte once it has checked, or the end once it has ended
            }
        }
        (void)!::write(start[1], "gg", 2);
        ::close(start[1]);
        for (Run& run : runs) {
            char buffer[512];
            for (ssize_t n; (n = ::read(run.out, buffer, sizeof buffer)) > 0;)
                run.told.append(buffer, n);
            ::close(run.out);
            ::close(run.checked);
            int status = 0;
            ASSERT_EQ(::waitpid(run.pid, &status, 0), run.pid);
        }

        QStringList expectedFiles{"bank.kwb"};
        int converted = 0, upToDate = 0;
        for (const Run& run : runs) {
            const QList<QByteArray> parts = run.told.split('\n');
            ASSERT_EQ(parts.size(), 2) << run.told.constData();
            if (parts.at(0) == "converted") {
                ++converted;
                EXPECT_EQ(fileHash(QString::fromUtf8(parts.at(1))), original) << parts.at(1).constData();
                expectedFiles << QFileInfo(QString::fromUtf8(parts.at(1))).fileName();
            } else if (parts.at(0) == "up to date") {
                ++upToDate;
            } else {
                EXPECT_EQ(parts.at(0), "in use") << parts.at(1).constData();
            }
        }
        EXPECT_LE(converted, 1);
        // Up to date is a right answer only where the other run converted the bank.
        if (upToDate > 0) {
            EXPECT_EQ(converted, 1);
        }
        if (converted == 1) {
            EXPECT_EQ(rowsOf(bank(), "Version"), QStringList{"Zolvano|2.3"});
        } else {
            EXPECT_EQ(fileHash(bank()), original);
        }
        EXPECT_EQ(QDir(dir()).entryList(QDir::Files | QDir::Hidden), expectedFiles);
        if (HasFailure())
            break;
    }
    ::chmod(QFile::encodeName(dir()).constData(), 0700);
}

// While a conversion runs, another user, who cannot see the first one's open files, is told at once that the bank is
// in use: by the check, and by a conversion started all the same, which makes no file.
TEST_F(BankConversionTest, ABankUnderConversionIsInUseForAnotherUserAtOnce)
{
    if (!plat::test::canRunUnprivileged())
        GTEST_SKIP() << "root cannot become an unprivileged user here";
    const QString templ = templateForAnotherUser();
    ASSERT_FALSE(templ.isEmpty());
    ASSERT_EQ(::chmod(QFile::encodeName(dir()).constData(), 0777), 0); // a folder all teachers write
    ASSERT_FALSE(newEarlierBank(dir()).isEmpty());
    ASSERT_EQ(fillSampleBank(bank()), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(bank()).constData(), 0666), 0);
    const QByteArray original = fileHash(bank());

    int checked = -1, second = -1;
    QStringList before, after;
    progress = [&](double p) {
        if (p > 50 && checked < 0) {
            before = folderState(dir()).keys();
            checked = plat::test::runUnprivileged([&] { return int(CheckBank(bank(), kTarget).kind); });
            second = plat::test::runUnprivileged([&] {
                IDMap m;
                return int(ConvertBank(bank(), templ, m, {}).outcome);
            });
            after = folderState(dir()).keys();
        }
    };
    ASSERT_EQ(convert(bank(), templ), "converted") << result.detail.toStdString();
    EXPECT_EQ(checked, int(BankKind::InUse));
    EXPECT_EQ(second, int(ConversionOutcome::InUse));
    EXPECT_EQ(after, before);
    EXPECT_EQ(QDir(dir()).entryList(QDir::Files | QDir::Hidden), QStringList({"bank.kwb", "bank_oud.kwb"}));
    EXPECT_EQ(fileHash(result.backupPath), original);
    EXPECT_EQ(CheckBank(bank(), kTarget).kind, BankKind::UpToDate);
    ::chmod(QFile::encodeName(dir()).constData(), 0700);
}

// A run that checked the bank before another run converted it finds it converted when it starts: it converts
// nothing, makes no backup of the converted bank and leaves the other run's backup and the bank as they are.
TEST_F(BankConversionTest, ABankConvertedAfterItsCheckIsNotConvertedAgain)
{
    ASSERT_FALSE(newEarlierBank(dir()).isEmpty());
    ASSERT_EQ(fillSampleBank(bank()), 0);
    const QByteArray original = fileHash(bank());
    ASSERT_EQ(CheckBank(bank(), kTarget).kind, BankKind::EarlierSchema);
    ASSERT_EQ(convert(bank()), "converted");
    const auto converted = folderState(dir());

    result = ConvertBank(bank(), templatePath(), map, progress);
    EXPECT_EQ(result.outcome, ConversionOutcome::InUse) << result.detail.toStdString();
    EXPECT_TRUE(result.backupPath.isEmpty());
    EXPECT_TRUE(folderState(dir()) == converted);
    EXPECT_EQ(fileHash(dir() + "/bank_oud.kwb"), original);
}

// A bank reached through a link in the teacher's own folder is converted as the file it leads to: the backup and
// the converted bank stand beside that file and the link leads to the converted bank. A log of another database
// beside the link is no part of the bank: it neither stops the conversion nor is touched.
TEST_F(BankConversionTest, ABankReachedThroughALinkIsConvertedWhereItStands)
{
    const QString colleague = dir() + "/collega";
    ASSERT_FALSE(newEarlierBank(colleague).isEmpty());
    const QString real = colleague + "/bank.kwb";
    ASSERT_EQ(fillSampleBank(real), 0);
    const QByteArray original = fileHash(real);
    const QString own = dir() + "/leraar";
    ASSERT_TRUE(QDir().mkpath(own));
    const QString link = own + "/bank.kwb";
    ASSERT_TRUE(QFile::link("../collega/bank.kwb", link));
    folders.writeFile("data/leraar/bank.kwb-wal", "een log van een andere database");
    const auto ownBefore = folderState(own);

    ASSERT_EQ(convert(link), "converted") << result.detail.toStdString();
    EXPECT_EQ(result.backupPath, QFileInfo(colleague).canonicalFilePath() + "/bank_oud.kwb");
    EXPECT_EQ(fileHash(result.backupPath), original);
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(rowsOf(link, "Version"), QStringList{"Zolvano|2.3"});
    EXPECT_EQ(rowsOf(real, "Questions").size(), 3);
    EXPECT_EQ(folderState(own).keys(), ownBefore.keys());
    EXPECT_EQ(fileHash(link + "-wal"), ownBefore.value("bank.kwb-wal"));
    EXPECT_EQ(QDir(colleague).entryList(QDir::Files | QDir::Hidden), QStringList({"bank.kwb", "bank_oud.kwb"}));
}

// A link may lead to a file of another name than a bank's, in the link's folder or in another one: the backup stands
// beside that file, in its folder, under the file's whole name followed by "_oud.kwb", and holds the original's bytes;
// no other folder gets anything. What killed runs on that file left beside it (the new bank's working file and its
// journal, the working files of backups under the first and a later name) is removed as for a bank of the usual
// name; files of similar names made by hand stay.
TEST_F(BankConversionTest, ABankReachedThroughALinkToAFileOfAnotherNameIsBackedUpBesideThatFile)
{
    const struct {
        const char* name;
        const char* linkTo; // from mijn/bank.kwb
        const char* folder; // the file's folder, in the case's own folder
        const char* file;
        const char* backup;
    } cases[] = {
        {"InTheLinksFolder", "qb", "mijn", "qb", "qb_oud.kwb"},
        {"InAnotherFolder", "../opslag/sub/qb", "opslag/sub", "qb", "qb_oud.kwb"},
        {"WithAnotherEnding", "../opslag/sub/vragen.sqlite", "opslag/sub", "vragen.sqlite", "vragen.sqlite_oud.kwb"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString base = dir() + "/" + c.name;
        const QString folder = base + "/" + c.folder;
        const QString link = base + "/mijn/bank.kwb";
        ASSERT_TRUE(QDir().mkpath(base + "/mijn"));
        ASSERT_TRUE(QDir().mkpath(base + "/opslag/sub"));
        const QString file = newEarlierBank(folder, c.file);
        ASSERT_FALSE(file.isEmpty());
        ASSERT_EQ(fillSampleBank(file), 0);
        const QByteArray original = fileHash(file);
        ASSERT_TRUE(QFile::link(c.linkTo, link));
        const QString stem = QString::fromLatin1(c.file);
        const QString working = QStringLiteral(".zolvano-werkbestand-");
        const QStringList leftovers{"." + stem + working + "Nw3Bnk", "." + stem + working + "Nw3Bnk-journal",
                                    "." + stem + "_oud.kwb" + working + "Bck1Up",
                                    "." + stem + "_oud7.kwb" + working + "Bck7Up"};
        const QStringList byHand{"." + stem + "_ouder.kwb" + working + "abcdef",
                                 "." + stem + "_oud1.kwb" + working + "abcdef"};
        const QString relative = QStringLiteral("data/") + c.name + "/" + c.folder + "/";
        for (const QString& name : leftovers + byHand)
            folders.writeFile(relative + name, "van de gebruiker");
        const QStringList layout{base, base + "/mijn", base + "/opslag", base + "/opslag/sub"};
        QMap<QString, QStringList> before;
        for (const QString& f : layout)
            before.insert(f, namesIn(f));

        ASSERT_EQ(convert(link), "converted") << result.detail.toStdString();
        EXPECT_EQ(result.backupPath, QFileInfo(folder).canonicalFilePath() + "/" + c.backup);
        EXPECT_EQ(fileHash(result.backupPath), original);
        EXPECT_EQ(rowsOf(link, "Version"), QStringList{"Zolvano|2.3"});
        for (const QString& f : layout) {
            QStringList expected = before.value(f);
            if (f == folder) {
                for (const QString& name : leftovers)
                    expected.removeAll(name);
                expected << c.backup;
                expected.sort();
            }
            EXPECT_EQ(namesIn(f), expected) << f.toStdString();
        }
        for (const QString& name : byHand)
            EXPECT_EQ(folders.readFile(relative + name), "van de gebruiker") << name.toStdString();
    }
}

// The same for a teacher who may write only the file's folder: the link's folder and the folder above the file's are
// read-only for him. The conversion needs no other folder than the file's.
TEST_F(BankConversionTest, ABankReachedThroughALinkToAFileOfAnotherNameNeedsOnlyThatFilesFolder)
{
    if (!plat::test::canRunUnprivileged())
        GTEST_SKIP() << "root cannot become an unprivileged user here";
    const QString templ = templateForAnotherUser();
    ASSERT_FALSE(templ.isEmpty());
    const QString own = dir() + "/mijn";
    const QString above = dir() + "/opslag";
    const QString folder = above + "/sub";
    ASSERT_TRUE(QDir().mkpath(own));
    const QString file = newEarlierBank(folder, "qb");
    ASSERT_FALSE(file.isEmpty());
    ASSERT_EQ(fillSampleBank(file), 0);
    const QByteArray original = fileHash(file);
    ASSERT_TRUE(QFile::link("../opslag/sub/qb", own + "/bank.kwb"));
    plat::test::makeReachable(own, dir());
    plat::test::makeReachable(folder, dir());
    plat::test::giveToUnprivileged(file);
    ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), 0666), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0777), 0);
    const QString backup = QFileInfo(folder).canonicalFilePath() + "/qb_oud.kwb";
    const QStringList ownBefore = namesIn(own);
    const QStringList aboveBefore = namesIn(above);

    for (const QString& f : {own, above})
        ::chmod(QFile::encodeName(f).constData(), 0555);
    const int outcome = plat::test::runUnprivileged([&] {
        IDMap m;
        if (CheckBank(own + "/bank.kwb", kTarget).kind != BankKind::EarlierSchema)
            return -1;
        const ConversionResult r = ConvertBank(own + "/bank.kwb", templ, m, {});
        return r.outcome == ConversionOutcome::Converted && r.backupPath != backup ? -2 : int(r.outcome);
    });
    for (const QString& f : {own, above})
        ::chmod(QFile::encodeName(f).constData(), 0755);

    EXPECT_EQ(outcome, int(ConversionOutcome::Converted)) << "-2: converted, but with another backup";
    EXPECT_EQ(fileHash(backup), original);
    EXPECT_EQ(rowsOf(file, "Version"), QStringList{"Zolvano|2.3"});
    EXPECT_EQ(namesIn(folder), QStringList({"qb", "qb_oud.kwb"}));
    EXPECT_EQ(namesIn(own), ownBefore);
    EXPECT_EQ(namesIn(above), aboveBefore);
}

// ---- Order texts -------------------------------------------------------------------------------------------

TEST(TranslateVersionInfo, ReplacesTheQuestionIDsOfAWellFormedTextAndLeavesAnyOtherTextWhole)
{
    IDMap map;
    map.StoreIDMapping("Questions", 5, 3);
    map.StoreIDMapping("Questions", 1, 1);
    map.StoreIDMapping("Questions", 12, 40);
    map.StoreIDMapping("TestsDef", 2, 9);
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"[5,2,1,3] [1]", "[3,2,1,3] [1]"},
        {"[12] [5,1]", "[40] [3,1]"},
        {"[2,5]", "[0,5]"},       // item numbers stay; question 2 is not in the bank
        {"[99999999999]", "[0]"}, // no 32-bit ID
        {"  [ 5 , 2 ]  [1]", "  [ 3 , 2 ]  [1]"},
        {"[05]", "[3]"},
        {"", ""},
        {"vrije tekst [5]", "vrije tekst [5]"},
        {"[5] x [1]", "[5] x [1]"},
        {"[5,2", "[5,2"},
        {"[5,]", "[5,]"},
        {"[,5]", "[,5]"},
        {"[-5]", "[-5]"},
        {"[5]]", "[5]]"},
        {"[5;2]", "[5;2]"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TranslateVersionInfo(c.in, map), QString(c.out)) << c.in;
}

} // namespace
