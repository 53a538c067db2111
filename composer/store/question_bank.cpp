#include "composer/store/question_bank.h"

#include "platform/core/errors.h"
#include "platform/core/files.h"
#include "platform/core/program_state.h"
#include "platform/core/text.h"
#include "platform/dao/recordset.h"

#include <QFileInfo>
#include <QList>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace zv {

namespace {

// The plain-file test before the engine sees the file: 0 when it can be tried (also when reading it is
// not permitted: the engine then gives its own error), else the error of the attempt.
int fileTest(const QString& path)
{
    if (path.isEmpty())
        return plat::err::PathFileAccessError;
    const QFileInfo info(path);
    if (info.exists() && !info.isFile())
        return plat::err::PathFileAccessError; // a folder or a device chosen as a bank
    const QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const int error = plat::err::fromDatabasePathErrno(errno);
        return error == plat::err::PermissionDenied ? 0 : error;
    }
    ::close(fd);
    return 0;
}

// An engine refusal to read the file is told as "cannot be opened", like a file held by someone else.
int engineError(int error)
{
    return error == plat::err::PermissionDenied ? plat::err::CouldNotUseFile : error;
}

enum class VersionCheck { Accepted, Refused, RebuildTable };

// Reads the Version table of an open database and decides whether the file is a question bank.
int checkVersion(plat::dao::Database& db, VersionCheck& outcome)
{
    plat::dao::Recordset rs;
    const int error = db.openSql(rs, QStringLiteral("SELECT * FROM Version"));
    if (error == plat::err::InvalidSqlStatement || error == plat::err::ItemNotFound) {
        outcome = VersionCheck::Refused; // no Version table: a database of something else
        return 0;
    }
    if (error)
        return error;
    if (rs.recordCount() == 0) {
        outcome = VersionCheck::Accepted;
        return 0;
    }
    const bool hasVersion = rs.hasField(QStringLiteral("Version"));
    if (hasVersion && plat::Val(rs.text(QStringLiteral("Version"))) < MinimumSchemaVersion) {
        outcome = VersionCheck::Refused;
        return 0;
    }
    if (rs.hasField(QStringLiteral("Program"))) {
        outcome =
            rs.text(QStringLiteral("Program")) == bankProgramName() ? VersionCheck::Accepted : VersionCheck::Refused;
        return 0;
    }
    // A Version table without its Program column is made whole again, but only when the file shows it is
    // a bank of a current schema; an unrelated table called Version is no reason to change a file.
    outcome = hasVersion ? VersionCheck::RebuildTable : VersionCheck::Refused;
    return 0;
}

// A bank whose stored queries hold two rows for one name (found without regard to case, as every lookup finds
// them) is damaged: which of the two would run is chance. 0, or the engine's failure to read the names.
int checkStoredQueryNames(plat::dao::Database& db, bool& damaged)
{
    damaged = false;
    plat::dao::Recordset rs;
    const int error = db.openSql(rs, QStringLiteral("SELECT Name FROM StoredQueries GROUP BY Name COLLATE NOCASE "
                                                    "HAVING COUNT(*) > 1"));
    if (error == plat::err::InvalidSqlStatement || error == plat::err::ItemNotFound)
        return 0; // no table of stored queries: each use of one tells its own failure
    if (error)
        return error;
    damaged = !rs.eof();
    return 0;
}

void rebuildVersionTable(plat::dao::Database& db)
{
    plat::dao::Transaction tx(db);
    if (tx.error())
        return;
    if (db.executeSql(QStringLiteral("DROP TABLE Version")))
        return;
    if (db.executeSql(QStringLiteral("CREATE TABLE Version (Program TEXT(50), Version TEXT(50))")))
        return;
    if (db.executeSql(QStringLiteral("INSERT INTO Version (Program, Version) VALUES (:P, :V)"),
                      {{QStringLiteral("P"), bankProgramName()}, {QStringLiteral("V"), bankSchemaVersion()}}))
        return;
    tx.commit();
}

} // namespace

plat::dao::Database& CurrentDatabase()
{
    static plat::dao::Database database;
    return database;
}

int OpenQuestionBank(const QString& path, plat::dao::Database& db)
{
    if (const int error = fileTest(path))
        return error;

    VersionCheck outcome = VersionCheck::Refused;
    {
        // Look at the file on a read-only connection of its own, so nothing is written to a file that
        // turns out to be no bank.
        plat::dao::Database probe;
        if (const int error = probe.open(path, plat::dao::OpenMode::ReadOnly))
            return engineError(error);
        if (const int error = checkVersion(probe, outcome))
            return engineError(error);
        if (outcome != VersionCheck::Refused) {
            bool damaged = false;
            if (const int error = checkStoredQueryNames(probe, damaged))
                return engineError(error);
            if (damaged)
                return plat::err::UnrecognisedDatabaseFormat;
        }
        probe.close();
    }
    if (outcome == VersionCheck::Refused)
        return NotAQuestionBank;

    // A bank that was marked read-only (copied from a read-only medium) is made writable again.
    plat::clearReadOnly(path);

    if (const int error = db.open(path, plat::dao::OpenMode::ReadWrite)) {
        db.close();
        return engineError(error);
    }
    if (outcome == VersionCheck::RebuildTable)
        rebuildVersionTable(db); // failures are passed over: the file is a bank all the same
    return 0;
}

int OpenQuestionBank(const QString& path)
{
    return OpenQuestionBank(path, CurrentDatabase());
}

int CloseDatabase(plat::dao::Database& db)
{
    return db.close();
}

namespace {

QList<std::function<void()>>& closingListeners()
{
    static QList<std::function<void()>> listeners;
    return listeners;
}

} // namespace

void addBankClosingListener(std::function<void()> listener)
{
    closingListeners().append(std::move(listener));
}

int CloseDatabase()
{
    // A copy: a listener may add another while the list is walked.
    const QList<std::function<void()>> listeners = closingListeners();
    for (const auto& listener : listeners)
        listener();
    return CloseDatabase(CurrentDatabase());
}

} // namespace zv
