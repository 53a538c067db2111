// The public face of the database layer: Database, ReadScope and Transaction over the connection (connection.h).
#include "platform/dao/database.h"

#include "platform/core/errors.h"
#include "platform/dao/cursor.h"
#include "platform/dao/detail.h"
#include "platform/dao/recordset.h"

#include <sqlite3.h>

namespace plat::dao {

using detail::Connection;
using detail::Kind;
using detail::Rule;
using detail::Stmt;

// Every Database holds a Connection object from construction on, even while no file is open, so
// the methods below use m_conn without checking it for null.
Database::Database() : m_conn(std::make_shared<Connection>()) {}

// Recordsets and cursors that hold their own shared_ptr to this Connection keep the object alive
// after this, but closed.
Database::~Database()
{
    if (m_conn)
        m_conn->close();
}

Database::Database(Database&& o) noexcept : m_conn(std::move(o.m_conn))
{
    // The moved-from object gets a fresh, closed Connection so that its later calls and its
    // destructor still work on a real object.
    o.m_conn = std::make_shared<Connection>();
}

Database& Database::operator=(Database&& o) noexcept
{
    if (this != &o) {
        // This object's own file is closed before it takes over the other's connection, which is
        // then replaced by a fresh closed one.
        m_conn->close();
        m_conn = std::move(o.m_conn);
        o.m_conn = std::make_shared<Connection>();
    }
    return *this;
}

// Replaces the Connection instead of reopening the old one, so recordsets and cursors of the
// earlier file stay on a closed connection. The busy timeout set with setBusyTimeout carries over
// to the new object.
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
    // Closing a database that is already closed is reported as an error, not treated as a no-op.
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
    // A negative value is clamped to 0. It takes effect at once on an open handle and is kept for
    // the next open().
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
    // Params is null only from openTable, whose SQL has no parameters to bind.
    if (params)
        if (int e = conn->bindNamed(st, *params))
            return e;
    sqlite3_stmt* stmt = st.get();
    auto rows = std::make_unique<detail::RecordsetData>();
    detail::RecordsetData& data = *rows;
    QString table;
    QStringList cols;
    // The recordset becomes updatable only when an update table is named and the result has a _rid
    // column. A named table that does not exist fails the whole open, even though the rows could
    // have been read as read-only.
    if (!updTable.isEmpty() && detail::hasRidColumn(stmt)) {
        table = conn->canonicalTable(updTable);
        if (table.isEmpty())
            return conn->fail(err::InvalidSqlStatement, QStringLiteral("no such table: %1").arg(updTable));
        if (int e = conn->columns(table, cols))
            return e;
    }
    data.conn = conn;
    // readAll is told whether rows will be editable, which is true exactly when a table was
    // resolved above.
    if (int e = data.readAll(stmt, !table.isEmpty()))
        return e;
    data.table = table;
    data.tableColumns = cols;
    // Keys are lowercased and map to the declared spelling, e.g. "topicid" -> "TopicID", so later
    // column lookups ignore case.
    for (const QString& c : cols)
        data.tableColumnIndex.insert(c.toLower(), c);
    // `out` is replaced only here, after every step has succeeded; the callers closed the
    // recordset first, so a failure leaves it closed and empty.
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
    // Only a SELECT gives rows; an action query is refused before any parameter is bound.
    if (kind != Kind::Select)
        return c.fail(err::InvalidOperation, QStringLiteral("\"%1\" is an action query; it gives no rows").arg(name));
    return err::Ok;
}

// Binds the parameters and stands the cursor on the first row; a failure leaves the cursor closed.
int openCursor(const std::shared_ptr<Connection>& conn, Stmt st, const Params& params,
               std::unique_ptr<detail::CursorData>& out)
{
    // The Stmt is taken by value and moved into the cursor, so the prepared statement lives
    // exactly as long as the cursor.
    if (int e = conn->bindNamed(st, params))
        return e;
    auto c = std::make_unique<detail::CursorData>();
    sqlite3_stmt* stmt = st.get();
    const int n = sqlite3_column_count(stmt);
    c->fields.reserve(size_t(n));
    bool ridSeen = false;
    // `fields` lists the engine's column indexes that callers see, skipping only the first column
    // named _rid (in any case). With the columns "_rid, Name, Text", fields becomes {1, 2}, so
    // cursor field 0 is Name. A second _rid column is kept.
    for (int i = 0; i < n; ++i) {
        if (!ridSeen && sqlite3_stricmp(sqlite3_column_name(stmt, i), "_rid") == 0) {
            ridSeen = true;
            continue;
        }
        c->fields.push_back(i);
    }
    // One step stands the cursor on the first row. Any result other than a row or done is
    // returned, and `out` is left untouched.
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
    // Closed first so that a failed open leaves no rows of an earlier query behind.
    rs.close();
    if (int e = m_conn->start())
        return e;
    const QString canonical = m_conn->canonicalTable(table);
    if (canonical.isEmpty())
        return m_conn->fail(err::InvalidSqlStatement, QStringLiteral("no such table: %1").arg(table));
    Stmt s;
    // The declared name is quoted, and the rowid comes first as _rid, so readInto makes this
    // recordset updatable on that table.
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
    // Zeroed first so that a failure reports no rows changed.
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
    // prepare reports the statement kind. Kind::Other (DDL) drops what the connection has kept of
    // the schema, so that later table and column lookups see the change.
    if (kind == Kind::Other)
        m_conn->forgetSchema();
    if (int e = m_conn->bindNamed(s, params))
        return e;
    return m_conn->runToEnd(s, rowsAffected);
}

qint64 Database::lastInsertId() const
{
    // 0 while no engine handle is open.
    return m_conn->db ? sqlite3_last_insert_rowid(m_conn->db) : 0;
}

bool Database::queryExists(const QString& name)
{
    QString sql, upd;
    if (!m_conn->isOpen())
        return false;
    const int e = m_conn->lookupQuery(name, sql, upd);
    // An existence test leaves no failure behind in lastError.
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
    // The name is looked up first, so a missing stored query fails with 3078 before the new text
    // is checked.
    if (int e = m_conn->lookupQuery(name, old, upd))
        return e;
    {
        Stmt check;
        // Prepared under the Stored rule only to check the text, then released at the end of this
        // block, before the UPDATE runs.
        if (int e = m_conn->prepare(sql, Rule::Stored, check))
            return e;
    }
    Stmt s;
    if (int e = m_conn->prepare(QStringLiteral("UPDATE StoredQueries SET SQL = :sql WHERE Name = :n COLLATE NOCASE"),
                                Rule::ProgramAny, s))
        return e;
    // Bound by position: SQLite numbers named parameters in order of first appearance, so :sql is
    // 1 and :n is 2.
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
    // A query without an UpdTable passes once it prepares. With one, it must be a SELECT, on a
    // table that exists, and return a _rid column.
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
    // A closed database or a missing table both answer false, and the lookup's error is cleared.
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

// txDepth counts the open levels. First begin: BEGIN, depth 1. Second: SAVEPOINT dao_sp1, depth 2.
// A commit at depth 2 runs RELEASE dao_sp1 (depth 1); the next runs COMMIT (depth 0) and resumes
// the suspended read.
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
        // If the outermost BEGIN fails, the read transaction it suspended is restored, so the
        // connection is as before.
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
    // Either nothing was begun, or the engine already ended the transaction. The count is reset, a
    // suspended read is resumed if a level was counted, and the commit still fails.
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
    // Unlike commit, a rollback of a transaction the engine already ended counts as success; only
    // a rollback with nothing begun fails.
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
        // ROLLBACK TO undoes the savepoint's writes but leaves the savepoint open, so it is then
        // released. The depth drops only when both steps succeed.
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
    // The counted depth and the engine must agree, so a transaction the engine ended on its own
    // reads as none.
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

QString Database::lastEngineMessage() const
{
    // Empty when the most recent failure was the layer's own refusal rather than the engine's.
    return m_conn->lastErrorFromEngine ? m_conn->lastErrorText : QString();
}

ReadScope::ReadScope(Database& db) : m_conn(db.m_conn)
{
    // A scope made on a closed database holds no connection, so its destructor does nothing.
    if (m_conn->isOpen())
        m_conn->enterRead();
    else
        m_conn.reset();
}

ReadScope::~ReadScope()
{
    // After open() has replaced the connection, the scope's old one is closed, and leaving is
    // skipped.
    if (m_conn && m_conn->isOpen())
        m_conn->leaveRead();
}

Transaction::Transaction(Database& db) : m_db(db)
{
    m_error = m_db.begin();
    // When begin fails the guard counts as done, so its destructor never rolls back a level it did
    // not begin.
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
    // After a failed begin this returns begin's error; after an earlier commit or rollback it
    // returns 3000.
    if (m_done)
        return m_error ? m_error : err::ReservedError;
    const int e = m_db.commit();
    // A failed commit leaves the guard undone, so the destructor rolls back.
    if (e == err::Ok)
        m_done = true;
    return e;
}

int Transaction::rollback()
{
    if (m_done)
        return m_error ? m_error : err::Ok;
    // Marked done before rolling back, so the destructor never tries again even when this rollback
    // fails.
    m_done = true;
    return m_db.rollback();
}

} // namespace plat::dao
