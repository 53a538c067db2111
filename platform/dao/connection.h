#pragma once
// Inside of the database layer, not for use outside platform/dao: the connection to one database file behind the
// public Database (its private implementation), with its prepared statements and what it keeps of the schema.
//   connection.cpp            opening (the file test, a dead writer's journal, a write-ahead log), closing,
//                             errors, the layer's transaction statements, read scopes
//   prepared_statements.cpp   preparing under the layer's rules, the statement cache, binding, running
//   schema_lookups.cpp        table names, columns and stored-query texts read once and kept
//   database_copy.cpp         the whole committed database written to another file
#include "platform/dao/database.h"
#include "platform/dao/statement.h"

#include <QHash>
#include <QSqlDatabase>
#include <QStringList>

#include <memory>
#include <unordered_map>
#include <unordered_set>

struct sqlite3;
struct sqlite3_stmt;

namespace plat::dao::detail {

// A name key compared the way the engine's NOCASE collation compares: only A-Z fold to a-z. The stored
// queries are found by such a comparison in the file, so the layer's own memory of them must agree with it.
struct NoCaseName {
    QString name;
    bool operator==(const NoCaseName& o) const;
};
size_t qHash(const NoCaseName& key, size_t seed = 0) noexcept;

struct Connection;

// A prepared statement with what the layer learnt about it when it was prepared.
struct PreparedStatement {
    sqlite3_stmt* stmt = nullptr; // null once finalized (the connection was closed)
    Kind kind = Kind::None;
    int inUse = 0;
    bool cached = false;
    bool writesStoredQueries = false; // changes rows of StoredQueries (or drops the table)
    QStringList paramNames;           // by index - 1, without the leading ':', '@' or '$'; "" for '?'
};

// A statement borrowed from the connection (from its cache, or one of its own when the cached one is busy);
// reset and unbound when released. Once the connection is closed, get() gives null.
class Stmt {
public:
    Stmt() = default;
    Stmt(Connection* c, std::shared_ptr<PreparedStatement> p);
    ~Stmt();
    Stmt(Stmt&& o) noexcept;
    Stmt& operator=(Stmt&& o) noexcept;
    Stmt(const Stmt&) = delete;
    Stmt& operator=(const Stmt&) = delete;
    sqlite3_stmt* get() const { return m_prepared ? m_prepared->stmt : nullptr; }
    const PreparedStatement* prepared() const { return m_prepared.get(); }
    explicit operator bool() const { return get() != nullptr; }
    void release();

private:
    Connection* m_conn = nullptr;
    std::shared_ptr<PreparedStatement> m_prepared;
};

struct StoredQuery {
    QString sql;
    QString updTable;
};

struct Connection {
    QString name; // the QtSql connection name
    QString path;
    OpenMode mode = OpenMode::ReadWrite;
    QSqlDatabase qdb;
    sqlite3* db = nullptr;
    int txDepth = 0;
    int busyTimeoutMs = 2000;
    int lastError = 0;
    QString lastErrorText;
    bool lastErrorFromEngine = false; // lastErrorText is the engine's own message
    // Prepared SELECT, INSERT, UPDATE and DELETE statements by SQL text, lent again for the later calls with the
    // same text (see keep() for what a full cache drops).
    std::unordered_map<QString, std::shared_ptr<PreparedStatement>> cache;
    // Statements of their own (not cached) that are still borrowed; finalized when the connection closes.
    std::unordered_set<PreparedStatement*> loose;
    // The layer's transaction statements and savepoints by text.
    QHash<QByteArray, sqlite3_stmt*> txStatements;
    // Stored query texts read so far. Kept until a statement of this connection changes StoredQueries, a
    // transaction is rolled back, or the schema changes.
    QHash<NoCaseName, StoredQuery> storedQueries;
    bool preparingWritesStoredQueries = false; // set by the authorizer while a statement is prepared
    // Table names (lower-cased -> as declared) and columns seen so far; dropped when the program changes
    // the schema through executeSql.
    QHash<QString, QString> tableNames;
    QHash<QString, QStringList> tableColumns;
    // Read scopes: how many are open, and whether the engine transaction now open is one of theirs.
    int readDepth = 0;
    bool readTransaction = false;

    ~Connection();
    bool isOpen() const { return db != nullptr; }

    int open(const QString& path, OpenMode mode);
    int close();
    // The engine's connection to the checked file `abs` (`path` as given), and the first read of it.
    int openEngine(const QString& path, const QString& abs, OpenMode mode);
    // A file that may not be written, read through a log beside it or in write-ahead-log mode: opened read-only as a
    // private copy of its whole committed content (see connection.cpp).
    int openPrivateCopy(const QString& path, const QString& abs);
    // The text of the first column of the first row of a pragma ("" when it gives none).
    QByteArray pragmaText(const char* sql);
    // The whole committed database into the empty file `descriptor` at `target` (see database_copy.h).
    int writeWhole(int descriptor, const QString& target);
    int copyFileBytes(int descriptor);
    int vacuumInto(const QString& target);

    int fail(int number, const QString& text);
    int failSqlite(int rc); // from the engine's current error (code and message)
    int failClosed();       // 3420: the connection is closed
    // The start of every call of the layer: clears the last error; 0, or failClosed() when not open.
    int start();
    void clearError()
    {
        lastError = 0;
        lastErrorText.clear();
        lastErrorFromEngine = false;
    }

    // Prepares `sql` under `rule`; the statement's kind goes to *kind. 0 or an error number.
    int prepare(const QString& sql, Rule rule, Stmt& out, Kind* kind = nullptr);
    // The steps of prepare(), in their order.
    int allowCached(const PreparedStatement& p, Rule rule);
    bool lendCached(const std::shared_ptr<PreparedStatement>& p, Stmt& out, Kind* kind);
    int allowNew(Kind kind, const QString& keyword, Rule rule);
    int compileOne(const QString& sql, bool persistent, sqlite3_stmt*& out, bool& writesStoredQueries);
    int refuseUnsafe(sqlite3_stmt* s, Kind kind);
    void keep(const QString& sql, const std::shared_ptr<PreparedStatement>& p);
    // Lets the engine tell, while a statement is prepared, whether it changes StoredQueries.
    void watchPreparing();
    // Binds `params` by name (case-insensitive) to the statement's parameters, whose names were read when it
    // was prepared: 3061 one missing, 3265 one not in the statement.
    int bindNamed(const Stmt& stmt, const Params& params);
    // Steps a statement that returns no rows wanted, to its end; rows changed to *changes. A statement that
    // changed StoredQueries makes the connection forget the query texts it read.
    int runToEnd(const Stmt& stmt, qint64* changes = nullptr);
    // Runs one fixed statement of the layer itself without parameters, prepared for this one use.
    int execFixed(const char* sql);
    // Runs one of the layer's transaction statements (BEGIN, COMMIT, savepoints, ...), prepared once per
    // connection: 0 or the error number. stepTx() gives the engine's result and records no error.
    int execTx(const QByteArray& sql);
    int stepTx(const QByteArray& sql);

    // The table's name as the schema spells it ("" when there is no such table).
    QString canonicalTable(const QString& table);
    // The columns of `table` as declared.
    int columns(const QString& table, QStringList& out);
    // The stored query's text and UpdTable (from memory after the first look-up).
    int lookupQuery(const QString& name, QString& sql, QString& updTable);
    // Looks up stored query `name` and prepares it under the stored-query rule.
    int prepareStored(const QString& name, Stmt& out, Kind& kind, QString& updTable);
    // Forgets what was read of the schema and the stored queries (after a rollback or a schema change).
    void forgetSchema();

    // Read scopes (see ReadScope): one engine read transaction while any is open and no write transaction is.
    void enterRead();
    void leaveRead();
    void suspendRead(); // ends the read transaction before a write or a write transaction
    void resumeRead();  // starts it again when read scopes are still open

    void releaseStmt(PreparedStatement& p);
    void finalizeAll();
};

// A write outside a write transaction does not run inside a read scope's transaction (it would then be
// committed only at the end of the scope): the read transaction ends first and starts again afterwards.
class WriteStep {
public:
    explicit WriteStep(Connection& c);
    ~WriteStep();
    WriteStep(const WriteStep&) = delete;
    WriteStep& operator=(const WriteStep&) = delete;

private:
    Connection& m_conn;
    bool m_suspended = false;
};

} // namespace plat::dao::detail
