#include "platform/dao/database_copy.h"

#include "platform/core/errors.h"
#include "platform/core/files.h"
#include "platform/dao/detail.h"

#include <QFile>

#include <cerrno>
#include <sqlite3.h>
#include <sys/stat.h>

namespace plat::dao {

namespace detail {

int Connection::writeWhole(int descriptor, const QString& target)
{
    if (!db)
        return failClosed();
    // One read transaction: the engine's shared lock, taken by the first read, keeps every writer out until the
    // file is read.
    enterRead();
    int e = readTransaction ? execFixed("SELECT count(*) FROM sqlite_master")
                            : fail(err::DatabaseLockedExclusively, QStringLiteral("no read transaction"));
    const bool wal = e == err::Ok && pragmaText("PRAGMA journal_mode") == "wal";
    if (e == err::Ok && !wal)
        e = copyFileBytes(descriptor);
    leaveRead();
    if (e == err::Ok && wal)
        e = vacuumInto(target);
    return e;
}

// In the journal mode of our files the file holds every committed page and nothing else while the shared lock is
// held: its bytes are the database. They are read through the engine's own handle of the file; a descriptor of our
// own would, when closed, give up the engine's locks of this process on the file.
int Connection::copyFileBytes(int descriptor)
{
    sqlite3_file* file = nullptr;
    if (sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file || !file->pMethods)
        return fail(err::CannotOpenDatabase, QStringLiteral("no handle of the file"));
    sqlite3_int64 size = 0;
    if (const int rc = file->pMethods->xFileSize(file, &size))
        return fail(fromSqlite(rc), QStringLiteral("cannot tell the size of %1").arg(path));
    QByteArray chunk(1 << 16, Qt::Uninitialized);
    for (sqlite3_int64 at = 0; at < size;) {
        const int n = int(qMin<sqlite3_int64>(chunk.size(), size - at));
        if (const int rc = file->pMethods->xRead(file, chunk.data(), n, at))
            return fail(fromSqlite(rc), QStringLiteral("cannot read %1").arg(path));
        if (int e = plat::writeAll(descriptor, chunk.constData(), n))
            return fail(e, QStringLiteral("cannot write the copy of %1").arg(path));
        at += n;
    }
    return err::Ok;
}

// A file still in write-ahead-log mode holds part of the database in the log: the engine writes everything
// committed into a new file of the rollback-journal mode.
int Connection::vacuumInto(const QString& target)
{
    // The engine attaches the new file while it fills it.
    sqlite3_limit(db, SQLITE_LIMIT_ATTACHED, 1);
    sqlite3_stmt* s = nullptr;
    int rc = sqlite3_prepare_v2(db, "VACUUM INTO ?1", -1, &s, nullptr);
    if (rc == SQLITE_OK) {
        const QByteArray name = QFile::encodeName(target);
        sqlite3_bind_text(s, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
        rc = sqlite3_step(s);
    }
    const int e = rc == SQLITE_DONE ? err::Ok : failSqlite(rc);
    sqlite3_finalize(s);
    sqlite3_limit(db, SQLITE_LIMIT_ATTACHED, 0);
    return e;
}

} // namespace detail

int writeDatabase(const QString& source, int descriptor, const QString& path)
{
    detail::Connection connection;
    if (int e = connection.open(source, OpenMode::ReadOnly))
        return e;
    return connection.writeWhole(descriptor, path);
}

int copyDatabase(const QString& source, const QString& target)
{
    if (source.isEmpty() || target.isEmpty())
        return err::BadFileNameOrNumber;
    if (plat::isSameFile(source, target))
        return err::PathFileAccessError;
    detail::Connection connection;
    if (int e = connection.open(source, OpenMode::ReadOnly))
        return e;
    struct stat st {};
    if (::stat(QFile::encodeName(source).constData(), &st) != 0)
        return err::fromErrno(errno);
    return plat::replaceFile(target, st.st_mode, [&connection](int descriptor, const QString& path) {
        return connection.writeWhole(descriptor, path);
    });
}

} // namespace plat::dao
