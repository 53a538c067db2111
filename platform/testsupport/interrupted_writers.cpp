#include "platform/testsupport/interrupted_writers.h"

#include "platform/testsupport/test_folders.h"

#include <QFile>
#include <QFileInfo>

#include <csignal>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

namespace plat::test {

namespace {

// What the child reports through the pipe before it is ended.
constexpr char kReady = 'r';
constexpr char kFailed = 'f';

bool run(sqlite3* db, const QByteArray& sql)
{
    return sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Runs `body` on the file in a child process, which tells through a pipe whether the body succeeded; the child
// ends by itself (`body` ends it) or waits for the parent to end it. True when the body succeeded.
template <typename Body>
bool inChild(const QString& path, bool killAfterwards, Body body)
{
    int fds[2];
    if (::pipe(fds) != 0)
        return false;
    const QByteArray native = QFile::encodeName(path);
    const pid_t pid = ::fork();
    if (pid < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        return false;
    }
    if (pid == 0) {
        ::close(fds[0]);
        sqlite3* db = nullptr;
        const bool ok =
            sqlite3_open_v2(native.constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK && body(db);
        const char report = ok ? kReady : kFailed;
        (void)!::write(fds[1], &report, 1);
        if (ok && killAfterwards)
            for (;;)
                ::pause();   // the parent kills us here, the transaction still open
        ::_exit(ok ? 0 : 1); // no exit handlers, no close: the file stays as the body left it
    }
    ::close(fds[1]);
    char report = kFailed;
    const bool heard = ::read(fds[0], &report, 1) == 1;
    ::close(fds[0]);
    if (killAfterwards)
        ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return heard && report == kReady;
}

// The engine's quick check of the file's structure on a read-only connection of its own: "ok", or its first
// complaint, or why the file could not be read.
QString quickCheck(const QString& path)
{
    sqlite3* db = nullptr;
    QString result;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        result = QStringLiteral("cannot open: ") + QString::fromUtf8(sqlite3_errmsg(db));
    } else {
        sqlite3_stmt* check = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr) == SQLITE_OK &&
            sqlite3_step(check) == SQLITE_ROW)
            result = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(check, 0)));
        else
            result = QStringLiteral("cannot check: ") + QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_finalize(check);
    }
    sqlite3_close(db);
    return result;
}

} // namespace

bool killWriterMidTransaction(const QString& path, const QStringList& statements)
{
    const QByteArray before = fileHash(path);
    const bool ran = inChild(path, true, [&](sqlite3* db) {
        if (!run(db, "PRAGMA cache_size = 1") || !run(db, "BEGIN"))
            return false;
        for (const QString& sql : statements)
            if (!run(db, sql.toUtf8()))
                return false;
        return true;
    });
    return ran && fileHash(path) != before && QFileInfo(path + QStringLiteral("-journal")).size() > 0;
}

bool leaveCommittedRowsInWal(const QString& path, const QStringList& statements)
{
    const bool ran = inChild(path, false, [&](sqlite3* db) {
        sqlite3_stmt* mode = nullptr;
        bool wal = sqlite3_prepare_v2(db, "PRAGMA journal_mode = WAL", -1, &mode, nullptr) == SQLITE_OK &&
                   sqlite3_step(mode) == SQLITE_ROW &&
                   qstrcmp(reinterpret_cast<const char*>(sqlite3_column_text(mode, 0)), "wal") == 0;
        sqlite3_finalize(mode);
        if (!wal || !run(db, "PRAGMA wal_autocheckpoint = 0"))
            return false;
        for (const QString& sql : statements)
            if (!run(db, sql.toUtf8()))
                return false;
        return true;
    });
    return ran && QFileInfo(path + QStringLiteral("-wal")).size() > 0;
}

bool leaveInWalMode(const QString& path)
{
    sqlite3* db = nullptr;
    const bool ok =
        sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
        run(db, "PRAGMA journal_mode = WAL");
    sqlite3_close(db);
    return ok && journalModeOf(path) == QLatin1String("wal") && sideFiles(path).isEmpty();
}

QStringList sideFiles(const QString& path)
{
    QStringList found;
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
        const QString side = path + QLatin1String(suffix);
        if (QFileInfo::exists(side) || QFileInfo(side).isSymLink())
            found << QLatin1String(suffix);
    }
    return found;
}

QString journalModeOf(const QString& path)
{
    QFile f(path);
    const QByteArray header = f.open(QIODevice::ReadOnly) ? f.read(20) : QByteArray();
    if (header.size() < 20 || !header.startsWith("SQLite format 3"))
        return {};
    if (header.at(18) == 2 && header.at(19) == 2)
        return QStringLiteral("wal");
    if (header.at(18) == 1 && header.at(19) == 1)
        return QStringLiteral("rollback");
    return QStringLiteral("versions %1/%2").arg(int(header.at(18))).arg(int(header.at(19)));
}

QString soundSingleFile(const QString& path)
{
    if (const QStringList beside = sideFiles(path); !beside.isEmpty())
        return QStringLiteral("beside it: ") + beside.join(u' ');
    if (const QString mode = journalModeOf(path); mode != QLatin1String("rollback"))
        return QStringLiteral("journal mode: ") + (mode.isEmpty() ? QStringLiteral("no database header") : mode);
    return quickCheck(path);
}

} // namespace plat::test
