// Copies of database files: a sound file byte for byte, what a dead writer's journal or another tool's log holds
// along with it, and refusals that leave the target as it was.
#include "dao_fixture.h"

#include <QFileInfo>

#include <sqlite3.h>
#include <sys/stat.h>

using namespace dao_test;
using plat::dao::copyDatabase;
namespace err = plat::err;

namespace {

class DatabaseCopyTest : public DaoTest {
protected:
    QStringList entries() const
    {
        return QDir(dir()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }

    QString topics(const QString& path)
    {
        plat::dao::Database db;
        if (db.open(path, plat::dao::OpenMode::ReadOnly))
            return QStringLiteral("<cannot open>");
        QStringList names;
        plat::dao::Recordset rs;
        if (db.openSql(rs, QStringLiteral("SELECT TopicName FROM Topics ORDER BY TopicID")))
            return QStringLiteral("<cannot read>");
        for (; !rs.eof(); rs.moveNext())
            names << rs.text(QStringLiteral("TopicName"));
        return names.join(u',');
    }
};

TEST_F(DatabaseCopyTest, ASoundFileIsCopiedByteForByteWithItsPermissionsOverAnOlderTarget)
{
    ASSERT_EQ(::chmod(QFile::encodeName(bank()).constData(), 0640), 0);
    writeFile("copy.kwb", "an older copy");
    ASSERT_EQ(copyDatabase(bank(), file("copy.kwb")), 0);
    EXPECT_EQ(fileHash(file("copy.kwb")), fileHash(bank()));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(file("copy.kwb")).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(entries(), QStringList({"bank.kwb", "copy.kwb"}));
}

TEST_F(DatabaseCopyTest, RefusalsLeaveTheTargetAsItWasAndNothingBeside)
{
    writeFile("copy.kwb", "an older copy");
    writeFile("text.kwb", "no database");
    ASSERT_TRUE(QFile::link(bank(), file("alias.kwb")));
    QDir(dir()).mkdir("folder.kwb");
    const struct {
        const char* name;
        QString source, target;
        int error;
    } cases[] = {
        {"no source name", QString(), file("copy.kwb"), err::BadFileNameOrNumber},
        {"no target name", bank(), QString(), err::BadFileNameOrNumber},
        {"onto itself", bank(), bank(), err::PathFileAccessError},
        {"onto itself under another name", file("alias.kwb"), bank(), err::PathFileAccessError},
        {"onto a folder", bank(), file("folder.kwb"), err::PathFileAccessError},
        {"a missing source", file("missing.kwb"), file("copy.kwb"), err::FileNotFound},
        {"a source that is no database", file("text.kwb"), file("copy.kwb"), err::UnrecognisedDatabaseFormat},
        {"a target in a missing folder", bank(), file("missing/copy.kwb"), err::FileNotFound},
    };
    const QByteArray bankHash = fileHash(bank());
    const QByteArray copyHash = fileHash(file("copy.kwb"));
    const QStringList before = entries();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(copyDatabase(c.source, c.target), c.error);
        EXPECT_EQ(fileHash(file("copy.kwb")), copyHash);
        EXPECT_EQ(entries(), before);
    }
    EXPECT_EQ(fileHash(bank()), bankHash);
}

TEST_F(DatabaseCopyTest, TheCommittedContentOfAFileWhoseWriterDiedIsCopied)
{
    addQuestions();
    ASSERT_TRUE(
        plat::test::killWriterMidTransaction(bank(), {"UPDATE Questions SET QuestionText = hex(randomblob(150))"}));
    ASSERT_EQ(copyDatabase(bank(), file("copy.kwb")), 0);
    EXPECT_EQ(committedQuestions(file("copy.kwb")), 300);
    EXPECT_EQ(plat::test::soundSingleFile(file("copy.kwb")), "ok");
    EXPECT_EQ(plat::test::soundSingleFile(bank()), "ok");
}

// Another tool left the file in write-ahead-log mode with its last rows in the log: they are copied along, the log
// is folded into the source, and the copy is one file of our journal mode.
TEST_F(DatabaseCopyTest, RowsThatOnlyALogBesideTheSourceHoldsAreCopied)
{
    ASSERT_TRUE(plat::test::leaveCommittedRowsInWal(bank(), {"INSERT INTO Topics (TopicName) VALUES ('log')"}));
    ASSERT_EQ(copyDatabase(bank(), file("copy.kwb")), 0);
    EXPECT_EQ(topics(file("copy.kwb")), topics(bank()));
    EXPECT_TRUE(topics(bank()).endsWith(",log")) << topics(bank()).toStdString();
    EXPECT_EQ(plat::test::soundSingleFile(file("copy.kwb")), "ok");
    EXPECT_EQ(plat::test::soundSingleFile(bank()), "ok");
    EXPECT_EQ(entries(), QStringList({"bank.kwb", "copy.kwb"}));
}

// The same while the other tool still holds the file in write-ahead-log mode: the log stays where it is (it is
// that program's), and the copy is rebuilt from everything committed.
TEST_F(DatabaseCopyTest, RowsInALogThatAnotherProgramHoldsAreCopied)
{
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(bank()).constData(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other,
                           "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0; "
                           "INSERT INTO Topics (TopicName) VALUES ('log')",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    ASSERT_EQ(copyDatabase(bank(), file("copy.kwb")), 0);
    EXPECT_TRUE(topics(file("copy.kwb")).endsWith(",log")) << topics(file("copy.kwb")).toStdString();
    EXPECT_EQ(plat::test::soundSingleFile(file("copy.kwb")), "ok");
    EXPECT_EQ(plat::test::journalModeOf(bank()), "wal");
    sqlite3_close(other);
}

} // namespace
