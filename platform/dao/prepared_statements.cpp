// The connection's prepared statements: what may be prepared under which rule, the cache that keeps them for later
// calls, lending and giving them back, binding named parameters and running an action statement to its end.
#include "platform/core/errors.h"
#include "platform/dao/detail.h"

#include <QSet>
#include <QVarLengthArray>

#include <sqlite3.h>

namespace plat::dao::detail {

namespace {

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

// The statements kept for later calls; a new one that finds the cache full first drops every idle one.
constexpr size_t kCacheLimit = 96;

bool isDml(Kind kind)
{
    return kind == Kind::Select || kind == Kind::Insert || kind == Kind::Update || kind == Kind::Delete;
}

} // namespace

void Connection::watchPreparing()
{
    sqlite3_set_authorizer(db, authorize, this);
}

// Prepares `sql` under `rule`, in steps: a statement of this text that is in the cache is lent again when no caller
// holds it; otherwise the text is checked against the rule by its first keyword, compiled as exactly one statement
// and refused when it hides what a reading statement must not do; the new statement is kept in the cache (a SELECT,
// INSERT, UPDATE or DELETE whose text has none there yet) or lent for this one use.
int Connection::prepare(const QString& sql, Rule rule, Stmt& out, Kind* kindOut)
{
    out = Stmt();
    if (!db)
        return failClosed();

    const auto hit = cache.find(sql);
    const bool known = hit != cache.end();
    if (known) {
        if (int e = allowCached(*hit->second, rule))
            return e;
        if (lendCached(hit->second, out, kindOut))
            return err::Ok;
        // In use by an outer caller: a statement of its own follows.
    }

    const QString keyword = firstKeyword(sql);
    const Kind kind = kindOf(keyword);
    if (int e = allowNew(kind, keyword, rule))
        return e;
    sqlite3_stmt* s = nullptr;
    bool writesStoredQueries = false;
    if (int e = compileOne(sql, isDml(kind), s, writesStoredQueries))
        return e;
    if (int e = refuseUnsafe(s, kind))
        return e;
    if (kindOut)
        *kindOut = kind;
    auto p = std::make_shared<PreparedStatement>();
    p->stmt = s;
    p->kind = kind;
    p->inUse = 1;
    p->writesStoredQueries = writesStoredQueries;
    p->paramNames = parameterNames(s);
    if (isDml(kind) && !known)
        keep(sql, p);
    else
        loose.insert(p.get());
    out = Stmt(this, std::move(p));
    return err::Ok;
}

// Only SELECT, INSERT, UPDATE and DELETE statements are cached, so the rule of a stored query always holds for a
// cached one; a program-given SELECT must still be one.
int Connection::allowCached(const PreparedStatement& p, Rule rule)
{
    if (rule != Rule::ProgramAny && !isDml(p.kind))
        return fail(err::StatementNotAllowed, QStringLiteral("statement not allowed"));
    if (rule == Rule::ProgramSelect && p.kind != Kind::Select)
        return fail(err::StatementNotAllowed, QStringLiteral("not a SELECT statement"));
    return err::Ok;
}

bool Connection::lendCached(const std::shared_ptr<PreparedStatement>& p, Stmt& out, Kind* kindOut)
{
    if (p->inUse != 0)
        return false;
    ++p->inUse;
    if (kindOut)
        *kindOut = p->kind;
    out = Stmt(this, p);
    return true;
}

int Connection::allowNew(Kind kind, const QString& keyword, Rule rule)
{
    if (rule == Rule::Stored && !isDml(kind))
        return fail(err::StatementNotAllowed,
                    QStringLiteral("a stored query must be one SELECT, INSERT, UPDATE or DELETE statement, not \"%1\"")
                        .arg(keyword));
    if (rule == Rule::ProgramSelect && kind != Kind::Select)
        return fail(err::StatementNotAllowed, QStringLiteral("not a SELECT statement: \"%1\"").arg(keyword));
    if (kind == Kind::None)
        return fail(err::StatementNotAllowed, QStringLiteral("no statement"));
    return err::Ok;
}

// The one statement of `sql`, compiled (as one the engine keeps long when `persistent`). Nothing but blanks, comments
// and ";" may follow it: a second statement is refused, never run. Whether the statement changes StoredQueries is
// told by the authorizer while it compiles.
int Connection::compileOne(const QString& sql, bool persistent, sqlite3_stmt*& out, bool& writesStoredQueries)
{
    out = nullptr;
    const QByteArray utf8 = sql.toUtf8();
    const char* begin = utf8.constData();
    const char* end = begin + utf8.size();
    const char* tail = nullptr;
    sqlite3_stmt* s = nullptr;
    preparingWritesStoredQueries = false;
    int rc = sqlite3_prepare_v3(db, begin, int(utf8.size()), persistent ? SQLITE_PREPARE_PERSISTENT : 0, &s, &tail);
    writesStoredQueries = preparingWritesStoredQueries;
    if (rc != SQLITE_OK) {
        sqlite3_finalize(s);
        return failSqlite(rc);
    }
    if (!s)
        return fail(err::StatementNotAllowed, QStringLiteral("no statement"));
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
    out = s;
    return err::Ok;
}

// An EXPLAIN, and a SELECT that the engine does not find read-only, are refused; the statement is finalized then.
int Connection::refuseUnsafe(sqlite3_stmt* s, Kind kind)
{
    if (sqlite3_stmt_isexplain(s) == 0 && (kind != Kind::Select || sqlite3_stmt_readonly(s)))
        return err::Ok;
    sqlite3_finalize(s);
    return fail(err::StatementNotAllowed, QStringLiteral("statement not allowed"));
}

// Keeps a new statement for the later calls with its text. A full cache first drops every statement that no caller
// holds (each is prepared again when it is next needed); the statements still held stay.
void Connection::keep(const QString& sql, const std::shared_ptr<PreparedStatement>& p)
{
    if (cache.size() >= kCacheLimit) {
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

} // namespace plat::dao::detail
