// The connection to one database file: its opening (with the file test and the care of a journal or log that a
// connection that only reads cannot give), its closing, its errors, the layer's own transaction statements and the
// read scopes.
#include "platform/core/errors.h"
#include "platform/core/files.h"
#include "platform/core/folders.h"
#include "platform/dao/detail.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QUrl>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <set>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plat::dao::detail {

namespace {

QString nextConnectionName()
{
    static std::atomic<int> counter{0};
    return QStringLiteral("plat.dao.%1").arg(++counter);
}

// Open connections, so that they are closed while QtSql still exists: a program-wide Database kept in a static
// would otherwise be closed after QtSql's own statics are gone, and crash the program at exit. Never freed, so
// it outlives every static Database.
std::set<Connection*>& liveConnections()
{
    static auto* live = new std::set<Connection*>;
    return *live;
}

void closeAllAtExit()
{
    const std::set<Connection*> live = liveConnections();
    for (Connection* c : live)
        c->close();
}

// Every rollback of a whole transaction, also one the engine makes itself after a failure: what was read of
// the schema and the stored queries inside it may be gone.
void rolledBack(void* arg)
{
    static_cast<Connection*>(arg)->forgetSchema();
}

// The private folders of the copies that readings of files that may not be written make: "<tmp>/.zolvano-lezen-"
// and six letters or digits.
const QString kCopyFolderPrefix = QStringLiteral(".zolvano-lezen-");

// What the file test learns of a file that may be opened.
struct FileFacts {
    bool writable = false; // the file and, for the journal beside it, its folder may be written
    bool walMode = false;  // its header gives it the write-ahead-log mode
};

// The file test before the engine sees the path: the engine's own open would report a missing file, a folder
// or an unreadable file only as "cannot open", and it would take an empty file for an empty database.
int checkFile(const QString& absPath, OpenMode mode, QString& why, FileFacts& facts)
{
    const QByteArray native = QFile::encodeName(absPath);
    struct stat st {};
    if (::stat(native.constData(), &st) != 0) {
        const int e = errno;
        why = QStringLiteral("cannot find %1: %2").arg(absPath, QString::fromLocal8Bit(strerror(e)));
        return err::fromDatabasePathErrno(e);
    }
    if (S_ISDIR(st.st_mode)) {
        why = QStringLiteral("%1 is a folder").arg(absPath);
        return err::PathFileAccessError;
    }
    if (!S_ISREG(st.st_mode)) {
        why = QStringLiteral("%1 is no regular file").arg(absPath);
        return err::PathFileAccessError;
    }
    const int fd = ::open(native.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        const int e = errno;
        why = QStringLiteral("cannot read %1: %2").arg(absPath, QString::fromLocal8Bit(strerror(e)));
        return err::fromDatabasePathErrno(e);
    }
    // The header's write and read versions (bytes 18 and 19) are 2 in write-ahead-log mode.
    char header[20];
    facts.walMode = ::pread(fd, header, sizeof header, 0) == ssize_t(sizeof header) &&
                    std::memcmp(header, "SQLite format 3", 16) == 0 && header[18] == 2 && header[19] == 2;
    ::close(fd);
    if (st.st_size == 0) {
        why = QStringLiteral("%1 is empty").arg(absPath);
        return err::UnrecognisedDatabaseFormat;
    }
    const QByteArray dir = QFile::encodeName(QFileInfo(absPath).absolutePath());
    facts.writable = ::access(native.constData(), W_OK) == 0 && ::access(dir.constData(), W_OK | X_OK) == 0;
    if (mode == OpenMode::ReadWrite && !facts.writable) {
        why = QStringLiteral("%1 can only be read").arg(absPath);
        return err::CouldNotUseFile;
    }
    return err::Ok;
}

QString fileUri(const QString& absPath, OpenMode mode)
{
    return QStringLiteral("file:") + QString::fromLatin1(QUrl::toPercentEncoding(absPath, "/")) +
           (mode == OpenMode::ReadOnly ? QStringLiteral("?mode=ro") : QStringLiteral("?mode=rw"));
}

// The engine's own care of a file that a read-only connection cannot give, done by a read-write connection of its
// own: a hot journal left by a writer that died is rolled back (its half-written pages never read), a write-ahead
// log is folded into the file and the file goes back to the journal mode of our files, so that no -wal or -shm
// stays beside it. Failures are passed over: the opening that follows tells what is wrong with the file. Another
// program that holds the file in write-ahead-log mode keeps it so; it is not waited for.
void foldSideFiles(const QString& absPath, int busyTimeoutMs)
{
    sqlite3* db = nullptr;
    const QByteArray uri = fileUri(absPath, OpenMode::ReadWrite).toUtf8();
    if (sqlite3_open_v2(uri.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_URI, nullptr) == SQLITE_OK) {
        sqlite3_busy_timeout(db, busyTimeoutMs);
        if (sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) == SQLITE_OK) {
            sqlite3_busy_timeout(db, 0);
            sqlite3_exec(db, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr);
        }
    }
    sqlite3_close(db);
}

// What tells whether a file was written: its identity, size and times (in nanoseconds); or that it does not exist.
struct FileStamp {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    qint64 modified = 0;
    qint64 changed = 0;

    bool operator==(const FileStamp&) const = default;
};

FileStamp stampOf(const QString& path)
{
    const auto nanoseconds = [](const timespec& t) { return qint64(t.tv_sec) * 1000000000 + t.tv_nsec; };
    FileStamp stamp;
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) == 0)
        stamp = {true, st.st_dev, st.st_ino, st.st_size, nanoseconds(st.st_mtim), nanoseconds(st.st_ctim)};
    return stamp;
}

} // namespace

Connection::~Connection()
{
    close();
}

int Connection::fail(int number, const QString& text)
{
    lastError = number;
    lastErrorText = text;
    lastErrorFromEngine = false;
    return number;
}

int Connection::failClosed()
{
    return fail(err::ConnectionNotOpen, QStringLiteral("the connection is closed"));
}

int Connection::failSqlite(int rc)
{
    const int code = db ? sqlite3_extended_errcode(db) : rc;
    const QString msg = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
    int n = fromSqlite(code != SQLITE_OK ? code : rc, msg);
    if (n == err::Ok)
        n = fromSqlite(rc, msg);
    fail(n == err::Ok ? err::ReservedError : n, msg);
    lastErrorFromEngine = db != nullptr;
    return lastError;
}

int Connection::start()
{
    clearError();
    return isOpen() ? err::Ok : failClosed();
}

int Connection::open(const QString& filePath, OpenMode openMode)
{
    clearError();
    if (filePath.isEmpty())
        return fail(err::PathFileAccessError, QStringLiteral("no file name given"));
    // A link is read as the file it names: the engine keeps the journal and the log beside that file, and that
    // file's folder decides whether they can be made. What stands beside the link is no part of the database.
    const QString abs = plat::resolvedFilePath(filePath);
    // A reading killed while it copied a file it may not write left its copy, as large as that file.
    if (openMode == OpenMode::ReadOnly)
        plat::removeLeftoverTemporaryFolders(kCopyFolderPrefix);
    QString why;
    FileFacts facts;
    if (int e = checkFile(abs, openMode, why, facts))
        return fail(e, why);
    // A connection that may write takes care of journal and log itself; one that only reads leaves that to a
    // connection of its own first, where the file may be written. A file in write-ahead-log mode goes there also
    // without its log: reading it would make one beside it, which would stay.
    if (openMode == OpenMode::ReadOnly && facts.writable && (facts.walMode || hasJournalOrLog(abs)))
        foldSideFiles(abs, busyTimeoutMs);
    // Where the file may not be written, the engine would still read it through a log and an index beside it, and
    // make them where the folder allows (the index with the file's own rights: a later writer could not use it):
    // such a file is read from a private copy instead.
    else if (openMode == OpenMode::ReadOnly && !facts.writable &&
             (facts.walMode || pathExists(abs + QStringLiteral("-wal"))))
        return openPrivateCopy(filePath, abs);
    return openEngine(filePath, abs, openMode);
}

// The file and the log beside it (the whole committed database) are copied into a private folder, where the copy
// is folded into one file of our journal mode and opened; the folder goes at once, the engine keeps its descriptor
// of the copy. Nothing is made or changed beside the file. The folder is held while it lives, so that the clean-up
// of a later reading removes it only when this one was killed (with a copy as large as the file). A writer that
// works on the file meanwhile (another user, who may write it) shows in its stamps: the copy is then taken again.
// When the writer does not stop, its log and index stand beside the file, and the engine reads through them
// without making anything.
int Connection::openPrivateCopy(const QString& filePath, const QString& abs)
{
    const QString log = abs + QStringLiteral("-wal");
    for (int attempt = 0; attempt < 3; ++attempt) {
        const plat::HeldTemporaryFolder folder(kCopyFolderPrefix);
        if (!folder.isValid())
            return fail(err::PathFileAccessError, QStringLiteral("no private folder for a copy of %1").arg(abs));
        const QString copy = folder.filePath(QStringLiteral("kopie.kwb"));
        const FileStamp fileBefore = stampOf(abs);
        const FileStamp logBefore = stampOf(log);
        int e = plat::copyReplace(abs, copy, CopyPermissions::NewFile);
        if (e == err::Ok && logBefore.exists)
            e = plat::copyReplace(log, copy + QStringLiteral("-wal"), CopyPermissions::NewFile);
        if (stampOf(abs) != fileBefore || stampOf(log) != logBefore)
            continue;
        if (e)
            return fail(e, QStringLiteral("cannot copy %1").arg(abs));
        foldSideFiles(copy, busyTimeoutMs);
        return openEngine(filePath, copy, OpenMode::ReadOnly);
    }
    if (pathExists(log) && pathExists(abs + QStringLiteral("-shm")))
        return openEngine(filePath, abs, OpenMode::ReadOnly);
    return fail(err::DatabaseLockedExclusively, QStringLiteral("%1 kept changing while it was read").arg(abs));
}

int Connection::openEngine(const QString& filePath, const QString& abs, OpenMode openMode)
{
    name = nextConnectionName();
    const bool ro = openMode == OpenMode::ReadOnly;
    {
        QSqlDatabase q = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        if (!q.isValid()) {
            q = QSqlDatabase();
            QSqlDatabase::removeDatabase(name);
            name.clear();
            return fail(err::CannotOpenDatabase, QStringLiteral("the SQLite driver of QtSql is missing"));
        }
        // A URI with mode=rw/ro: the engine never creates a missing file.
        q.setDatabaseName(fileUri(abs, openMode));
        q.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=%1%2")
                                .arg(busyTimeoutMs)
                                .arg(ro ? QStringLiteral(";QSQLITE_OPEN_READONLY") : QString()));
        if (!q.open()) {
            const QSqlError e = q.lastError();
            bool ok = false;
            const int code = e.nativeErrorCode().toInt(&ok);
            int n = ok ? fromSqlite(code, e.databaseText()) : err::CannotOpenDatabase;
            if (n == err::Ok)
                n = err::CannotOpenDatabase;
            q = QSqlDatabase();
            QSqlDatabase::removeDatabase(name);
            name.clear();
            return fail(n, e.text());
        }
        qdb = q;
    }
    static const bool routineAdded = [] {
        qAddPostRoutine(closeAllAtExit);
        return true;
    }();
    (void)routineAdded;
    liveConnections().insert(this);
    const QVariant h = qdb.driver()->handle();
    if (h.isValid() && qstrcmp(h.typeName(), "sqlite3*") == 0)
        db = *static_cast<sqlite3* const*>(h.constData());
    if (!db) {
        close();
        return fail(err::CannotOpenDatabase, QStringLiteral("no SQLite handle"));
    }
    path = filePath;
    mode = openMode;
    sqlite3_limit(db, SQLITE_LIMIT_ATTACHED, 0);
    sqlite3_extended_result_codes(db, 1);
    watchPreparing();
    sqlite3_rollback_hook(db, rolledBack, this);

    // SQLite opens lazily: read once, so that a file that is no database fails here.
    if (int e = execFixed("SELECT count(*) FROM sqlite_master")) {
        const int n = e;
        const QString text = lastErrorText;
        close();
        return fail(n, text);
    }
    if (!ro && sqlite3_db_readonly(db, "main") == 1) {
        close();
        return fail(err::CouldNotUseFile, QStringLiteral("%1 can only be read").arg(abs));
    }
    // One file, no side files left behind: the banks are copied as plain files.
    if (int e = execFixed("PRAGMA journal_mode=DELETE"); e && !ro) {
        const QString text = lastErrorText;
        close();
        return fail(e, text);
    }
    execFixed("PRAGMA foreign_keys=ON");
    clearError();
    return err::Ok;
}

QByteArray Connection::pragmaText(const char* sql)
{
    QByteArray value;
    sqlite3_stmt* s = nullptr;
    if (db && sqlite3_prepare_v2(db, sql, -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW)
        value = QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
    sqlite3_finalize(s);
    return value;
}

int Connection::close()
{
    if (name.isEmpty())
        return err::ObjectVariableNotSet;
    if (db && !sqlite3_get_autocommit(db))
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    txDepth = 0;
    readDepth = 0;
    readTransaction = false;
    finalizeAll();
    forgetSchema();
    if (db) {
        sqlite3_set_authorizer(db, nullptr, nullptr);
        sqlite3_rollback_hook(db, nullptr, nullptr);
    }
    db = nullptr;
    qdb.close();
    qdb = QSqlDatabase();
    QSqlDatabase::removeDatabase(name);
    liveConnections().erase(this);
    name.clear();
    path.clear();
    return err::Ok;
}

// Every statement of the connection, also those still borrowed: a borrower then finds its statement gone
// (Stmt::get() gives null) instead of using a finalized one.
void Connection::finalizeAll()
{
    for (auto& [sql, p] : cache) {
        sqlite3_finalize(p->stmt);
        p->stmt = nullptr;
    }
    cache.clear();
    for (PreparedStatement* p : loose) {
        sqlite3_finalize(p->stmt);
        p->stmt = nullptr;
    }
    loose.clear();
    for (sqlite3_stmt* s : std::as_const(txStatements))
        sqlite3_finalize(s);
    txStatements.clear();
}

int Connection::execFixed(const char* sql)
{
    if (!db)
        return failClosed();
    sqlite3_stmt* s = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(s);
        return failSqlite(rc);
    }
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE) {
        const int n = failSqlite(rc);
        sqlite3_finalize(s);
        return n;
    }
    sqlite3_finalize(s);
    return err::Ok;
}

int Connection::stepTx(const QByteArray& sql)
{
    if (!db)
        return SQLITE_MISUSE;
    sqlite3_stmt*& s = txStatements[sql];
    if (!s) {
        const int rc = sqlite3_prepare_v3(db, sql.constData(), int(sql.size()), SQLITE_PREPARE_PERSISTENT, &s, nullptr);
        if (rc != SQLITE_OK) {
            sqlite3_finalize(s);
            txStatements.remove(sql);
            return rc;
        }
    }
    const int rc = sqlite3_step(s);
    sqlite3_reset(s);
    return rc;
}

int Connection::execTx(const QByteArray& sql)
{
    if (!db)
        return failClosed();
    const int rc = stepTx(sql);
    return rc == SQLITE_DONE ? err::Ok : failSqlite(rc);
}

void Connection::enterRead()
{
    ++readDepth;
    resumeRead();
}

void Connection::leaveRead()
{
    if (readDepth > 0)
        --readDepth;
    if (readDepth == 0)
        suspendRead();
}

void Connection::suspendRead()
{
    if (!readTransaction)
        return;
    readTransaction = false;
    if (db && !sqlite3_get_autocommit(db) && stepTx(QByteArrayLiteral("COMMIT")) != SQLITE_DONE)
        stepTx(QByteArrayLiteral("ROLLBACK"));
}

void Connection::resumeRead()
{
    if (readDepth == 0 || readTransaction || txDepth > 0 || !db || !sqlite3_get_autocommit(db))
        return;
    readTransaction = stepTx(QByteArrayLiteral("BEGIN")) == SQLITE_DONE;
}

WriteStep::WriteStep(Connection& c) : m_conn(c)
{
    if (c.readTransaction && c.txDepth == 0) {
        c.suspendRead();
        m_suspended = true;
    }
}

WriteStep::~WriteStep()
{
    if (m_suspended)
        m_conn.resumeRead();
}

} // namespace plat::dao::detail

namespace plat::dao {

bool hasJournalOrLog(const QString& path)
{
    const QString file = resolvedFilePath(path);
    return pathExists(file + QStringLiteral("-journal")) || pathExists(file + QStringLiteral("-wal"));
}

} // namespace plat::dao
