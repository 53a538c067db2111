#include "platform/dao/database.h"

#include "platform/core/errors.h"
#include "platform/dao/cursor.h"
#include "platform/dao/detail.h"
#include "platform/dao/recordset.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QSqlDriver>
#include <QSqlError>
#include <QUrl>
#include <QVarLengthArray>

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <set>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plat::dao {

namespace detail {

namespace {

constexpr int kCacheLimit = 96;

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

bool isStoredQueriesTable(const char* table)
{
    return table && sqlite3_stricmp(table, "StoredQueries") == 0;
}

// Called by the engine for every table a statement touches while it is prepared: notes the statements that
// change StoredQueries, so that the query texts kept in memory are dropped once such a statement has run. It
// refuses nothing (what may run is decided by the layer's own rules).
int authorize(void* arg, int action, const char* first, const char* second, const char*, const char*)
{
    bool changesQueries = false;
    switch (action) {
    case SQLITE_INSERT:
    case SQLITE_UPDATE:
    case SQLITE_DELETE:
    case SQLITE_DROP_TABLE:
        changesQueries = isStoredQueriesTable(first);
        break;
    case SQLITE_ALTER_TABLE:
        changesQueries = isStoredQueriesTable(second);
        break;
    default:
        break;
    }
    if (changesQueries)
        static_cast<Connection*>(arg)->preparingWritesStoredQueries = true;
    return SQLITE_OK;
}

// Every rollback of a whole transaction, also one the engine makes itself after a failure: what was read of
// the schema and the stored queries inside it may be gone.
void rolledBack(void* arg)
{
    static_cast<Connection*>(arg)->forgetSchema();
}

QStringList parameterNames(sqlite3_stmt* s)
{
    QStringList names;
    const int count = sqlite3_bind_parameter_count(s);
    names.reserve(count);
    for (int i = 1; i <= count; ++i) {
        const char* raw = sqlite3_bind_parameter_name(s, i);
        names << (raw && raw[0] && raw[1] ? QString::fromUtf8(raw + 1) : QString());
    }
    return names;
}

// The file test before the engine sees the path: the engine's own open would report a missing file, a folder
// or an unreadable file only as "cannot open", and it would take an empty file for an empty database. `writable`
// tells whether the file and, for the journal beside it, its folder may be written.
int checkFile(const QString& absPath, OpenMode mode, QString& why, bool& writable)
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
    ::close(fd);
    if (st.st_size == 0) {
        why = QStringLiteral("%1 is empty").arg(absPath);
        return err::UnrecognisedDatabaseFormat;
    }
    const QByteArray dir = QFile::encodeName(QFileInfo(absPath).absolutePath());
    writable = ::access(native.constData(), W_OK) == 0 && ::access(dir.constData(), W_OK | X_OK) == 0;
    if (mode == OpenMode::ReadWrite && !writable) {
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

bool exists(const QString& path)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0;
}

// A journal or a write-ahead log beside the file: what a read-only connection cannot take care of.
bool hasSideFiles(const QString& absPath)
{
    return exists(absPath + QStringLiteral("-journal")) || exists(absPath + QStringLiteral("-wal"));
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

} // namespace

Connection::~Connection()
{
    close();
}

int Connection::fail(int number, const QString& text)
{
    lastError = number;
    lastErrorText = text;
    return number;
}

int Connection::failClosed()
{
    return fail(err::ConnectionNotOpen, QStringLiteral("the connection is closed"));
}

int Connection::start()
{
    clearError();
    return isOpen() ? err::Ok : failClosed();
}

int Connection::prepareStored(const QString& queryName, Stmt& out, Kind& kind, QString& updTable)
{
    QString sql;
    if (int e = lookupQuery(queryName, sql, updTable))
        return e;
    return prepare(sql, Rule::Stored, out, &kind);
}

bool hasRidColumn(sqlite3_stmt* stmt)
{
    for (int i = 0, n = sqlite3_column_count(stmt); i < n; ++i)
        if (sqlite3_stricmp(sqlite3_column_name(stmt, i), "_rid") == 0)
            return true;
    return false;
}

bool NoCaseName::operator==(const NoCaseName& o) const
{
    if (name.size() != o.name.size())
        return false;
    for (qsizetype i = 0; i < name.size(); ++i) {
        char16_t a = name.at(i).unicode(), b = o.name.at(i).unicode();
        if (a >= u'A' && a <= u'Z')
            a += 32;
        if (b >= u'A' && b <= u'Z')
            b += 32;
        if (a != b)
            return false;
    }
    return true;
}

size_t qHash(const NoCaseName& key, size_t seed) noexcept
{
    size_t h = seed ^ 0xcbf29ce484222325ULL;
    for (QChar ch : key.name) {
        char16_t c = ch.unicode();
        if (c >= u'A' && c <= u'Z')
            c += 32;
        h = (h ^ c) * 0x100000001b3ULL;
    }
    return h;
}

int Connection::failSqlite(int rc)
{
    const int code = db ? sqlite3_extended_errcode(db) : rc;
    const QString msg = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
    int n = fromSqlite(code != SQLITE_OK ? code : rc, msg);
    if (n == err::Ok)
        n = fromSqlite(rc, msg);
    return fail(n == err::Ok ? err::ReservedError : n, msg);
}

int Connection::open(const QString& filePath, OpenMode openMode)
{
    clearError();
    if (filePath.isEmpty())
        return fail(err::PathFileAccessError, QStringLiteral("no file name given"));
    const QString abs = QDir::cleanPath(QFileInfo(filePath).absoluteFilePath());
    QString why;
    bool writable = false;
    if (int e = checkFile(abs, openMode, why, writable))
        return fail(e, why);
    // A connection that may write takes care of journal and log itself; one that only reads leaves that to a
    // connection of its own first, where the file may be written.
    const bool mayFold = openMode == OpenMode::ReadOnly && writable;
    const bool folded = mayFold && hasSideFiles(abs);
    if (folded)
        foldSideFiles(abs, busyTimeoutMs);
    if (int e = openEngine(filePath, abs, openMode))
        return e;
    // A file in write-ahead-log mode without its log: reading it made one beside it, which would stay.
    if (mayFold && !folded && pragmaText("PRAGMA journal_mode") == "wal") {
        close();
        foldSideFiles(abs, busyTimeoutMs);
        return openEngine(filePath, abs, openMode);
    }
    return err::Ok;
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
    sqlite3_set_authorizer(db, authorize, this);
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

void Connection::forgetSchema()
{
    tableNames.clear();
    tableColumns.clear();
    storedQueries.clear();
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

void Connection::releaseStmt(PreparedStatement& p)
{
    if (!p.stmt || !db)
        return; // finalized with the connection
    if (!p.cached) {
        sqlite3_finalize(p.stmt);
        p.stmt = nullptr;
        loose.erase(&p);
        return;
    }
    sqlite3_reset(p.stmt);
    sqlite3_clear_bindings(p.stmt);
    --p.inUse;
}

int Connection::prepare(const QString& sql, Rule rule, Stmt& out, Kind* kindOut)
{
    out = Stmt();
    if (!db)
        return failClosed();

    const auto hit = cache.find(sql);
    const bool known = hit != cache.end();
    if (known) {
        const std::shared_ptr<PreparedStatement>& p = hit->second;
        if (rule != Rule::ProgramAny &&
            !(p->kind == Kind::Select || p->kind == Kind::Insert || p->kind == Kind::Update || p->kind == Kind::Delete))
            return fail(err::StatementNotAllowed, QStringLiteral("statement not allowed"));
        if (rule == Rule::ProgramSelect && p->kind != Kind::Select)
            return fail(err::StatementNotAllowed, QStringLiteral("not a SELECT statement"));
        if (p->inUse == 0) {
            ++p->inUse;
            if (kindOut)
                *kindOut = p->kind;
            out = Stmt(this, p);
            return err::Ok;
        }
        // In use by an outer caller: fall through to a statement of its own.
    }

    const QString keyword = firstKeyword(sql);
    const Kind kind = kindOf(keyword);
    const bool dml = kind == Kind::Select || kind == Kind::Insert || kind == Kind::Update || kind == Kind::Delete;
    if (rule == Rule::Stored && !dml)
        return fail(err::StatementNotAllowed,
                    QStringLiteral("a stored query must be one SELECT, INSERT, UPDATE or DELETE statement, not \"%1\"")
                        .arg(keyword));
    if (rule == Rule::ProgramSelect && kind != Kind::Select)
        return fail(err::StatementNotAllowed, QStringLiteral("not a SELECT statement: \"%1\"").arg(keyword));
    if (kind == Kind::None)
        return fail(err::StatementNotAllowed, QStringLiteral("no statement"));

    const QByteArray utf8 = sql.toUtf8();
    const char* begin = utf8.constData();
    const char* end = begin + utf8.size();
    const char* tail = nullptr;
    sqlite3_stmt* s = nullptr;
    preparingWritesStoredQueries = false;
    int rc = sqlite3_prepare_v3(db, begin, int(utf8.size()), dml ? SQLITE_PREPARE_PERSISTENT : 0, &s, &tail);
    const bool writesStoredQueries = preparingWritesStoredQueries;
    if (rc != SQLITE_OK) {
        sqlite3_finalize(s);
        return failSqlite(rc);
    }
    if (!s)
        return fail(err::StatementNotAllowed, QStringLiteral("no statement"));
    // Nothing but blanks, comments and ";" may follow: a second statement is refused, never run.
    while (tail && tail < end) {
        sqlite3_stmt* next = nullptr;
        const char* nextTail = nullptr;
        rc = sqlite3_prepare_v2(db, tail, int(end - tail), &next, &nextTail);
        const bool more = rc != SQLITE_OK || next != nullptr;
        sqlite3_finalize(next);
        if (more || nextTail == tail) {
            sqlite3_finalize(s);
            return fail(err::TextAfterStatement, QStringLiteral("more than one statement"));
        }
        tail = nextTail;
    }
    if (sqlite3_stmt_isexplain(s) != 0 || (kind == Kind::Select && !sqlite3_stmt_readonly(s))) {
        sqlite3_finalize(s);
        return fail(err::StatementNotAllowed, QStringLiteral("statement not allowed"));
    }
    if (kindOut)
        *kindOut = kind;
    auto p = std::make_shared<PreparedStatement>();
    p->stmt = s;
    p->kind = kind;
    p->inUse = 1;
    p->writesStoredQueries = writesStoredQueries;
    p->paramNames = parameterNames(s);
    if (!dml || known) {
        loose.insert(p.get());
        out = Stmt(this, std::move(p));
        return err::Ok;
    }
    if (cache.size() >= size_t(kCacheLimit)) {
        for (auto it = cache.begin(); it != cache.end();) {
            if (it->second->inUse == 0) {
                sqlite3_finalize(it->second->stmt);
                it->second->stmt = nullptr;
                it = cache.erase(it);
            } else {
                ++it;
            }
        }
    }
    p->cached = true;
    cache.emplace(sql, p);
    out = Stmt(this, std::move(p));
    return err::Ok;
}

QStringView bareName(const QString& key)
{
    if (!key.isEmpty() && (key.front() == u':' || key.front() == u'@' || key.front() == u'$'))
        return QStringView(key).mid(1);
    return QStringView(key);
}

int Connection::bindNamed(const Stmt& st, const Params& params)
{
    sqlite3_stmt* stmt = st.get();
    if (!stmt)
        return failClosed();
    // The statement's parameter names were read once, when it was prepared; here they are only matched.
    const QStringList& names = st.prepared()->paramNames;
    const qsizetype count = names.size();
    QVarLengthArray<char, 16> bound(count, 0);
    QString unknown;
    auto bindAt = [&](qsizetype i, const QVariant& value) {
        bound[i] = 1;
        return bindVariant(stmt, int(i) + 1, value);
    };
    if (count * params.size() <= 64) {
        for (auto it = params.constBegin(); it != params.constEnd(); ++it) {
            const QStringView key = bareName(it.key());
            bool used = false;
            for (qsizetype i = 0; i < count; ++i) {
                if (names.at(i).isEmpty() || key.compare(names.at(i), Qt::CaseInsensitive) != 0)
                    continue;
                used = true;
                if (const int rc = bindAt(i, it.value()))
                    return failSqlite(rc);
            }
            if (!used && unknown.isNull())
                unknown = key.toString();
        }
    } else {
        QHash<QString, const QVariant*> byName; // lower-cased bare name -> value
        byName.reserve(params.size());
        for (auto it = params.constBegin(); it != params.constEnd(); ++it)
            byName.insert(bareName(it.key()).toString().toLower(), &it.value());
        QSet<QString> used;
        for (qsizetype i = 0; i < count; ++i) {
            const QString key = names.at(i).toLower();
            const QVariant* value = names.at(i).isEmpty() ? nullptr : byName.value(key, nullptr);
            if (!value)
                continue;
            used.insert(key);
            if (const int rc = bindAt(i, *value))
                return failSqlite(rc);
        }
        for (auto it = byName.constBegin(); it != byName.constEnd() && unknown.isNull(); ++it)
            if (!used.contains(it.key()))
                unknown = it.key();
    }
    for (qsizetype i = 0; i < count; ++i) {
        if (bound[i])
            continue;
        if (names.at(i).isEmpty())
            return fail(err::TooFewParameters, QStringLiteral("parameter %1 has no name").arg(i + 1));
        return fail(err::TooFewParameters, QStringLiteral("no value for parameter %1").arg(names.at(i)));
    }
    if (!unknown.isNull())
        return fail(err::ItemNotFound, QStringLiteral("the statement has no parameter %1").arg(unknown));
    return err::Ok;
}

int Connection::runToEnd(const Stmt& st, qint64* changes)
{
    sqlite3_stmt* stmt = st.get();
    if (!stmt)
        return failClosed();
    WriteStep step(*this);
    // The engine prepares a statement again when the schema changed since (a trigger added, say), and asks the
    // authorizer again while doing so.
    preparingWritesStoredQueries = false;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    }
    // Also after a failure: part of a statement may have run.
    if (st.prepared()->writesStoredQueries || preparingWritesStoredQueries)
        storedQueries.clear();
    if (rc != SQLITE_DONE)
        return failSqlite(rc);
    if (changes)
        *changes = sqlite3_changes64(db);
    return err::Ok;
}

QString Connection::canonicalTable(const QString& table)
{
    const QString key = table.toLower();
    if (auto it = tableNames.constFind(key); it != tableNames.constEnd())
        return *it;
    Stmt s;
    if (prepare(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name = :t COLLATE NOCASE"),
                Rule::ProgramSelect, s))
        return QString();
    bindVariant(s.get(), 1, table);
    if (sqlite3_step(s.get()) != SQLITE_ROW)
        return QString();
    const QString name = columnVariant(s.get(), 0).toString();
    tableNames.insert(key, name);
    return name;
}

int Connection::columns(const QString& table, QStringList& out)
{
    out.clear();
    const QString canonical = canonicalTable(table);
    if (canonical.isEmpty())
        return fail(err::InvalidSqlStatement, QStringLiteral("no such table: %1").arg(table));
    if (auto it = tableColumns.constFind(canonical); it != tableColumns.constEnd()) {
        out = *it;
        return err::Ok;
    }
    Stmt s;
    if (int e = prepare(QStringLiteral("SELECT name FROM pragma_table_info(:t)"), Rule::ProgramSelect, s))
        return e;
    bindVariant(s.get(), 1, canonical);
    int rc;
    while ((rc = sqlite3_step(s.get())) == SQLITE_ROW)
        out << columnVariant(s.get(), 0).toString();
    if (rc != SQLITE_DONE)
        return failSqlite(rc);
    tableColumns.insert(canonical, out);
    return err::Ok;
}

int Connection::lookupQuery(const QString& queryName, QString& sql, QString& updTable)
{
    const NoCaseName key{queryName};
    if (const auto it = storedQueries.constFind(key); it != storedQueries.constEnd()) {
        sql = it->sql;
        updTable = it->updTable;
        return err::Ok;
    }
    Stmt s;
    if (prepare(QStringLiteral("SELECT SQL, UpdTable FROM StoredQueries WHERE Name = :n COLLATE NOCASE"),
                Rule::ProgramSelect, s))
        return fail(err::InvalidSqlStatement, QStringLiteral("the file holds no stored queries"));
    bindVariant(s.get(), 1, queryName);
    const int rc = sqlite3_step(s.get());
    if (rc == SQLITE_ROW) {
        sql = columnVariant(s.get(), 0).toString();
        updTable = columnVariant(s.get(), 1).toString().trimmed();
        storedQueries.insert(key, StoredQuery{sql, updTable});
        return err::Ok;
    }
    if (rc != SQLITE_DONE)
        return failSqlite(rc);
    return fail(err::InvalidSqlStatement, QStringLiteral("no stored query named \"%1\"").arg(queryName));
}

Stmt::Stmt(Connection* c, std::shared_ptr<PreparedStatement> p) : m_conn(c), m_prepared(std::move(p)) {}

Stmt::~Stmt()
{
    release();
}

Stmt::Stmt(Stmt&& o) noexcept : m_conn(o.m_conn), m_prepared(std::move(o.m_prepared)) {}

Stmt& Stmt::operator=(Stmt&& o) noexcept
{
    if (this != &o) {
        release();
        m_conn = o.m_conn;
        m_prepared = std::move(o.m_prepared);
    }
    return *this;
}

void Stmt::release()
{
    if (m_prepared && m_conn)
        m_conn->releaseStmt(*m_prepared);
    m_prepared.reset();
}

} // namespace detail

using detail::Connection;
using detail::Kind;
using detail::Rule;
using detail::Stmt;

Database::Database() : m_conn(std::make_shared<Connection>()) {}

Database::~Database()
{
    if (m_conn)
        m_conn->close();
}

Database::Database(Database&& o) noexcept : m_conn(std::move(o.m_conn))
{
    o.m_conn = std::make_shared<Connection>();
}

Database& Database::operator=(Database&& o) noexcept
{
    if (this != &o) {
        m_conn->close();
        m_conn = std::move(o.m_conn);
        o.m_conn = std::make_shared<Connection>();
    }
    return *this;
}

int Database::open(const QString& path, OpenMode mode)
{
    // Recordsets of a previous file keep their own (closed) connection object; never hand it a new file.
    const int timeout = m_conn->busyTimeoutMs;
    m_conn->close();
    m_conn = std::make_shared<Connection>();
    m_conn->busyTimeoutMs = timeout;
    return m_conn->open(path, mode);
}

int Database::close()
{
    if (!m_conn->isOpen())
        return m_conn->fail(err::ObjectVariableNotSet, QStringLiteral("no database is open"));
    return m_conn->close();
}

bool Database::isOpen() const
{
    return m_conn->isOpen();
}

QString Database::path() const
{
    return m_conn->path;
}

void Database::setBusyTimeout(int milliseconds)
{
    m_conn->busyTimeoutMs = qMax(0, milliseconds);
    if (m_conn->db)
        sqlite3_busy_timeout(m_conn->db, m_conn->busyTimeoutMs);
}

OpenMode Database::mode() const
{
    return m_conn->mode;
}

namespace {

// Binds the parameters (when given), reads every row of the statement and hands the rows to `out` only
// when all went well; a failure leaves `out` as it was.
int readInto(const std::shared_ptr<Connection>& conn, const Stmt& st, const Params* params, const QString& updTable,
             std::unique_ptr<detail::RecordsetData>& out)
{
    if (params)
        if (int e = conn->bindNamed(st, *params))
            return e;
    sqlite3_stmt* stmt = st.get();
    auto rows = std::make_unique<detail::RecordsetData>();
    detail::RecordsetData& data = *rows;
    QString table;
    QStringList cols;
    if (!updTable.isEmpty() && detail::hasRidColumn(stmt)) {
        table = conn->canonicalTable(updTable);
        if (table.isEmpty())
            return conn->fail(err::InvalidSqlStatement, QStringLiteral("no such table: %1").arg(updTable));
        if (int e = conn->columns(table, cols))
            return e;
    }
    data.conn = conn;
    if (int e = data.readAll(stmt, !table.isEmpty()))
        return e;
    data.table = table;
    data.tableColumns = cols;
    for (const QString& c : cols)
        data.tableColumnIndex.insert(c.toLower(), c);
    out = std::move(rows);
    return err::Ok;
}

// Starts a call and prepares the stored SELECT query `name`: 3219 when it is an action query.
int prepareStoredSelect(Connection& c, const QString& name, Stmt& s, QString& updTable)
{
    if (int e = c.start())
        return e;
    Kind kind = Kind::None;
    if (int e = c.prepareStored(name, s, kind, updTable))
        return e;
    if (kind != Kind::Select)
        return c.fail(err::InvalidOperation, QStringLiteral("\"%1\" is an action query; it gives no rows").arg(name));
    return err::Ok;
}

// Binds the parameters and stands the cursor on the first row; a failure leaves the cursor closed.
int openCursor(const std::shared_ptr<Connection>& conn, Stmt st, const Params& params,
               std::unique_ptr<detail::CursorData>& out)
{
    if (int e = conn->bindNamed(st, params))
        return e;
    auto c = std::make_unique<detail::CursorData>();
    sqlite3_stmt* stmt = st.get();
    const int n = sqlite3_column_count(stmt);
    c->fields.reserve(size_t(n));
    bool ridSeen = false;
    for (int i = 0; i < n; ++i) {
        if (!ridSeen && sqlite3_stricmp(sqlite3_column_name(stmt, i), "_rid") == 0) {
            ridSeen = true;
            continue;
        }
        c->fields.push_back(i);
    }
    const int rc = sqlite3_step(stmt);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        return conn->failSqlite(rc);
    c->row = rc == SQLITE_ROW;
    if (!c->row)
        sqlite3_reset(stmt); // gives the read lock back now
    c->conn = conn;
    c->stmt = std::move(st);
    out = std::move(c);
    return err::Ok;
}

} // namespace

int Database::openTable(Recordset& rs, const QString& table)
{
    rs.close();
    if (int e = m_conn->start())
        return e;
    const QString canonical = m_conn->canonicalTable(table);
    if (canonical.isEmpty())
        return m_conn->fail(err::InvalidSqlStatement, QStringLiteral("no such table: %1").arg(table));
    Stmt s;
    if (int e = m_conn->prepare(
            QStringLiteral("SELECT rowid AS _rid, * FROM %1 ORDER BY rowid").arg(detail::quoteIdent(canonical)),
            Rule::ProgramSelect, s))
        return e;
    return readInto(m_conn, s, nullptr, canonical, rs.d);
}

int Database::openQuery(Recordset& rs, const QString& name, const Params& params)
{
    rs.close();
    QString updTable;
    Stmt s;
    if (int e = prepareStoredSelect(*m_conn, name, s, updTable))
        return e;
    return readInto(m_conn, s, &params, updTable, rs.d);
}

int Database::openSql(Recordset& rs, const QString& selectSql, const Params& params, const QString& updTable)
{
    rs.close();
    if (int e = m_conn->start())
        return e;
    Stmt s;
    if (int e = m_conn->prepare(selectSql, Rule::ProgramSelect, s))
        return e;
    return readInto(m_conn, s, &params, updTable, rs.d);
}

int Database::openQuery(Cursor& c, const QString& name, const Params& params)
{
    c.close();
    QString updTable;
    Stmt s;
    if (int e = prepareStoredSelect(*m_conn, name, s, updTable))
        return e;
    return openCursor(m_conn, std::move(s), params, c.d);
}

int Database::openSql(Cursor& c, const QString& selectSql, const Params& params)
{
    c.close();
    if (int e = m_conn->start())
        return e;
    Stmt s;
    if (int e = m_conn->prepare(selectSql, Rule::ProgramSelect, s))
        return e;
    return openCursor(m_conn, std::move(s), params, c.d);
}

int Database::execute(const QString& name, const Params& params, qint64* rowsAffected)
{
    if (rowsAffected)
        *rowsAffected = 0;
    if (int e = m_conn->start())
        return e;
    QString updTable;
    Stmt s;
    Kind kind = Kind::None;
    if (int e = m_conn->prepareStored(name, s, kind, updTable))
        return e;
    if (kind == Kind::Select)
        return m_conn->fail(err::CannotExecuteSelect, QStringLiteral("\"%1\" is a select query").arg(name));
    if (int e = m_conn->bindNamed(s, params))
        return e;
    return m_conn->runToEnd(s, rowsAffected);
}

int Database::executeSql(const QString& sql, const Params& params, qint64* rowsAffected)
{
    if (rowsAffected)
        *rowsAffected = 0;
    if (int e = m_conn->start())
        return e;
    Stmt s;
    Kind kind = Kind::None;
    if (int e = m_conn->prepare(sql, Rule::ProgramAny, s, &kind))
        return e;
    if (kind == Kind::Other)
        m_conn->forgetSchema();
    if (int e = m_conn->bindNamed(s, params))
        return e;
    return m_conn->runToEnd(s, rowsAffected);
}

qint64 Database::lastInsertId() const
{
    return m_conn->db ? sqlite3_last_insert_rowid(m_conn->db) : 0;
}

bool Database::queryExists(const QString& name)
{
    QString sql, upd;
    if (!m_conn->isOpen())
        return false;
    const int e = m_conn->lookupQuery(name, sql, upd);
    m_conn->clearError();
    return e == err::Ok;
}

int Database::queryText(const QString& name, QString& sql)
{
    sql.clear();
    if (int e = m_conn->start())
        return e;
    QString upd;
    return m_conn->lookupQuery(name, sql, upd);
}

int Database::setQueryText(const QString& name, const QString& sql)
{
    if (int e = m_conn->start())
        return e;
    QString old, upd;
    if (int e = m_conn->lookupQuery(name, old, upd))
        return e;
    {
        Stmt check;
        if (int e = m_conn->prepare(sql, Rule::Stored, check))
            return e;
    }
    Stmt s;
    if (int e = m_conn->prepare(QStringLiteral("UPDATE StoredQueries SET SQL = :sql WHERE Name = :n COLLATE NOCASE"),
                                Rule::ProgramAny, s))
        return e;
    detail::bindVariant(s.get(), 1, sql);
    detail::bindVariant(s.get(), 2, name);
    return m_conn->runToEnd(s);
}

int Database::checkQuery(const QString& name)
{
    if (int e = m_conn->start())
        return e;
    QString updTable;
    Stmt s;
    Kind kind = Kind::None;
    if (int e = m_conn->prepareStored(name, s, kind, updTable))
        return e;
    if (updTable.isEmpty())
        return err::Ok;
    if (kind != Kind::Select)
        return m_conn->fail(err::InvalidOperation, QStringLiteral("UpdTable is given for an action query"));
    if (m_conn->canonicalTable(updTable).isEmpty())
        return m_conn->fail(err::InvalidSqlStatement, QStringLiteral("no such table: %1").arg(updTable));
    if (detail::hasRidColumn(s.get()))
        return err::Ok;
    return m_conn->fail(err::ItemNotFound, QStringLiteral("an updatable query must select the rowid as _rid"));
}

bool Database::tableExists(const QString& table)
{
    if (!m_conn->isOpen())
        return false;
    return !m_conn->canonicalTable(table).isEmpty();
}

bool Database::columnExists(const QString& table, const QString& column)
{
    QStringList cols;
    if (!m_conn->isOpen() || m_conn->columns(table, cols) != err::Ok) {
        m_conn->clearError();
        return false;
    }
    return cols.contains(column, Qt::CaseInsensitive);
}

int Database::columnNames(const QString& table, QStringList& out)
{
    out.clear();
    if (int e = m_conn->start())
        return e;
    return m_conn->columns(table, out);
}

int Database::begin()
{
    if (int e = m_conn->start())
        return e;
    Connection& c = *m_conn;
    if (c.txDepth > 0 && sqlite3_get_autocommit(c.db))
        c.txDepth = 0; // the engine ended the transaction itself (after a failed write)
    if (c.txDepth == 0)
        c.suspendRead(); // a write transaction of its own, committed by its own commit()
    const QByteArray sql =
        c.txDepth == 0 ? QByteArrayLiteral("BEGIN") : "SAVEPOINT dao_sp" + QByteArray::number(c.txDepth);
    if (int e = c.execTx(sql)) {
        if (c.txDepth == 0)
            c.resumeRead();
        return e;
    }
    ++c.txDepth;
    return err::Ok;
}

int Database::commit()
{
    if (int e = m_conn->start())
        return e;
    Connection& c = *m_conn;
    if (c.txDepth == 0 || sqlite3_get_autocommit(c.db)) {
        const bool had = c.txDepth > 0;
        c.txDepth = 0;
        if (had)
            c.resumeRead();
        return c.fail(err::ReservedError, QStringLiteral("no transaction to commit"));
    }
    const QByteArray sql =
        c.txDepth == 1 ? QByteArrayLiteral("COMMIT") : "RELEASE dao_sp" + QByteArray::number(c.txDepth - 1);
    if (int e = c.execTx(sql))
        return e;
    if (--c.txDepth == 0)
        c.resumeRead();
    return err::Ok;
}

int Database::rollback()
{
    if (int e = m_conn->start())
        return e;
    Connection& c = *m_conn;
    // What was read of the schema and the stored queries inside the transaction may be undone with it.
    c.forgetSchema();
    if (c.txDepth == 0 || sqlite3_get_autocommit(c.db)) {
        const bool had = c.txDepth > 0;
        c.txDepth = 0;
        if (!had)
            return c.fail(err::ReservedError, QStringLiteral("no transaction to roll back"));
        c.resumeRead();
        return err::Ok;
    }
    int e;
    if (c.txDepth == 1) {
        e = c.execTx(QByteArrayLiteral("ROLLBACK"));
    } else {
        const QByteArray sp = "dao_sp" + QByteArray::number(c.txDepth - 1);
        e = c.execTx("ROLLBACK TO " + sp);
        if (!e)
            e = c.execTx("RELEASE " + sp);
    }
    if (!e && --c.txDepth == 0)
        c.resumeRead();
    return e;
}

bool Database::inTransaction() const
{
    return m_conn->isOpen() && m_conn->txDepth > 0 && !sqlite3_get_autocommit(m_conn->db);
}

int Database::lastError() const
{
    return m_conn->lastError;
}

QString Database::lastErrorText() const
{
    return m_conn->lastErrorText;
}

ReadScope::ReadScope(Database& db) : m_conn(db.m_conn)
{
    if (m_conn->isOpen())
        m_conn->enterRead();
    else
        m_conn.reset();
}

ReadScope::~ReadScope()
{
    if (m_conn && m_conn->isOpen())
        m_conn->leaveRead();
}

Transaction::Transaction(Database& db) : m_db(db)
{
    m_error = m_db.begin();
    m_done = m_error != err::Ok;
}

Transaction::~Transaction()
{
    if (!m_done)
        m_db.rollback();
}

int Transaction::error() const
{
    return m_error;
}

int Transaction::commit()
{
    if (m_done)
        return m_error ? m_error : err::ReservedError;
    const int e = m_db.commit();
    if (e == err::Ok)
        m_done = true;
    return e;
}

int Transaction::rollback()
{
    if (m_done)
        return m_error ? m_error : err::Ok;
    m_done = true;
    return m_db.rollback();
}

} // namespace plat::dao
