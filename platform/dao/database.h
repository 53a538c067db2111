#pragma once
// The database layer: SQLite files reached through a QtSql connection, with stored queries kept in the file
// itself, recordsets read into memory, and every failure reported as an error number of plat::err.
//
// Typical use:
//     plat::dao::Database db;
//     if (int e = db.open(path)) return e;                        // 53, 70, 75, 3343, 3051, 3006, ...
//     plat::dao::Recordset rs;
//     if (int e = db.openQuery(rs, "Get Question by QID", {{"QID", id}})) return e;
//     while (!rs.eof()) { QString t = rs.text("QuestionText"); rs.moveNext(); }
//
// Stored queries are rows of the table
//     StoredQueries(Name TEXT PRIMARY KEY COLLATE NOCASE, SQL TEXT, UpdTable TEXT)
// looked up by name without regard to case. Their text comes from the file, so it is outside input: the layer
// runs a stored query only when it is exactly one SELECT, INSERT, UPDATE or DELETE statement (leading comments
// and one trailing ";" allowed). Anything else (ATTACH, DROP, PRAGMA, two statements, ...) fails with an error
// number before it runs. A SELECT whose UpdTable names a table and whose result has a column `_rid` holding the
// rowid of that table's row (e.g. "SELECT rowid AS _rid, * FROM Topics WHERE TopicID = :ID") is updatable: its
// current row can be edited or deleted through the recordset.
//
// Parameters are named in the SQL as :Name (also @Name or $Name) and passed by name, matched without regard to
// case. Values always travel as bound parameters, never pasted into SQL text. A bool is stored as 1/0, a QDate
// as "YYYY-MM-DD", a QDateTime as "YYYY-MM-DD HH:MM:SS", an invalid/null QVariant as NULL.
//
// A list of IDs is one value: a QList<qint32> or QList<qint64> in a QVariant is bound as one JSON array, which
// the SQL reads with the engine's json_each, however many IDs it holds:
//     db.openSql(c, "SELECT ... FROM Questions WHERE QuestionID IN (SELECT value FROM json_each(:IDs))",
//                {{"IDs", QVariant::fromValue(ids)}});
// (IN drops duplicates and IDs that match no row; an empty list matches nothing.)
//
// Adding a row: the automatic ID exists once the row is stored, so write the row with update() first and then
// take Recordset::lastInsertId() (or Database::lastInsertId()) for the rows that refer to it.
//
// Speed: a SELECT, INSERT, UPDATE or DELETE is prepared once and kept by its SQL text for the later calls of the
// connection, up to 96 statements: a new one that finds the cache full first drops every kept statement that no
// caller holds at that moment (each is prepared again when it is next needed). A call whose kept statement is still
// held (the same query run again while a cursor of it is open) gets a statement of its own for that call; other
// statements (CREATE, ALTER, DROP, ...) are prepared for their one use. A stored query's text is read from the file
// once per connection and kept until a statement of this connection changes StoredQueries (changes that another
// program makes to stored queries are seen after the file is opened again). Each statement outside a transaction
// takes the file lock on its own: a record that several queries assemble reads them inside one ReadScope, and a loop
// of many small writes (an import) runs inside one Transaction. The hot reads walk a Cursor (cursor.h) with fields
// by index instead of filling a Recordset.
//
// The layer is used from one thread. It holds no widgets and shows no messages. Close every Database before
// the QCoreApplication ends.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <memory>

namespace plat::dao {

class Cursor;
class Recordset;
namespace detail {
struct Connection;
}

// Named parameters: {{"QID", 12}, {"Name", "Profiel 1"}}. A leading ':' in a name is allowed and ignored.
using Params = QVariantMap;

enum class OpenMode {
    ReadWrite, // shared reading and writing; a file the system lets us only read fails with 3051
    ReadOnly,  // reading only; every write fails with 3027
};

// Maps an SQLite result code (primary or extended) onto plat::err. The message of the failure, when given,
// refines the generic SQLITE_ERROR ("no such table" -> 3078, "no such column" -> 3265, syntax -> 3075,
// "already exists" -> 3010). SQLITE_OK (0) and the row/done codes map to 0.
int fromSqlite(int code, const QString& message = QString());

// True when a rollback journal or a write-ahead log stands beside the database file `path` names (beside the file a
// link leads to, not beside the link; also a dangling link of that name): a writer left the file so, or is at work on it, and the file alone need not be the whole database.
bool hasJournalOrLog(const QString& path);

class Database {
public:
    Database();
    ~Database(); // closes the connection
    Database(Database&&) noexcept;
    Database& operator=(Database&&) noexcept;
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Opens the SQLite file at `path` on a connection of its own. Never creates or changes a file that is not
    // a usable database. A database already open on this object is closed first. Results:
    //   0     open
    //   75    empty path, a folder, or no regular file
    //   53    no such file          76  a part of the path is no folder
    //   70    the file cannot be read (permission denied)
    //   3343  the file is empty, or no SQLite database, or corrupt
    //   3051  ReadWrite was asked but the file can only be read
    //   3006  the file is locked by another connection     3040  read error      others: fromSqlite()
    // After open: busy timeout 2 s, journal mode DELETE (the file stays one file), attached databases
    // disabled, foreign keys enforced where a schema declares them.
    // A connection that only reads cannot roll back the journal of a writer that died mid-transaction (the file
    // then fails with 3027) nor fold a write-ahead log into the file: where the file may be written, ReadOnly has
    // the engine do both first on a read-write connection of its own, so that it reads the committed content and
    // leaves the file one file of our journal mode.
    int open(const QString& path, OpenMode mode = OpenMode::ReadWrite);

    // Closes the connection: 0, or 91 when nothing was open. Recordsets still alive keep their rows; their
    // writes then fail with 3420. An open transaction is rolled back.
    int close();

    bool isOpen() const;
    QString path() const; // as given to open(); "" when closed
    // How long a statement waits for another program's lock before failing with 3006 (default 2000 ms);
    // for the open connection and the next open().
    void setBusyTimeout(int milliseconds);
    OpenMode mode() const;

    // ---- Recordsets (rows read into memory at open; see recordset.h) ----

    // Every row of a table (name matched without regard to case), in rowid order; edit/add/delete allowed.
    // 3078 when there is no such table.
    int openTable(Recordset& rs, const QString& table);

    // Runs the stored SELECT query `name` with `params`. 3078 no such stored query; 3129 not a SELECT/INSERT/
    // UPDATE/DELETE statement; 3142 more than one statement; 3219 an action query (use execute); 3061 a
    // parameter of the query was not given; 3265 a given parameter is not in the query; others: fromSqlite().
    int openQuery(Recordset& rs, const QString& name, const Params& params = {});

    // Runs a SELECT given by the program itself (never built from user text; values go in `params`). The
    // recordset is read-only unless `updTable` names a table and the result has a column `_rid` (its rowid).
    int openSql(Recordset& rs, const QString& selectSql, const Params& params = {},
                const QString& updTable = QString());

    // The same reads walked one row at a time straight from the engine (see cursor.h); results as above.
    int openQuery(Cursor& c, const QString& name, const Params& params = {});
    int openSql(Cursor& c, const QString& selectSql, const Params& params = {});

    // ---- Action statements ----

    // Runs the stored INSERT, UPDATE or DELETE query `name`. 3065 when it is a SELECT; other errors as for
    // openQuery. The number of rows changed goes to *rowsAffected when given.
    int execute(const QString& name, const Params& params = {}, qint64* rowsAffected = nullptr);

    // Runs one statement given by the program itself: DDL ("ALTER TABLE ...", "CREATE TABLE ...", "DROP TABLE
    // ..."), INSERT, UPDATE or DELETE. Program text only, never text from a user or a file. One statement:
    // 3142 for two. ATTACH is refused by the connection itself.
    int executeSql(const QString& sql, const Params& params = {}, qint64* rowsAffected = nullptr);

    // The automatic ID (rowid) of the row most recently added on this connection.
    qint64 lastInsertId() const;

    // ---- Stored queries ----

    bool queryExists(const QString& name);
    // The text of stored query `name` into `sql`: 0, or 3078 when there is none.
    int queryText(const QString& name, QString& sql);
    // Replaces the text of the existing stored query `name` (found without regard to case; its name and
    // UpdTable stay). The new text must pass the same check as any stored query (3129/3142, and it must
    // compile: fromSqlite()). 3078 when there is no such stored query.
    int setQueryText(const QString& name, const QString& sql);
    // 0 when stored query `name` exists and would be run by this layer (one allowed statement that compiles
    // against the schema; an UpdTable that exists and a `_rid` column to go with it); else the error number
    // its use would give. The template generator checks every stored query with it.
    int checkQuery(const QString& name);

    // ---- Schema lookups (names matched without regard to case) ----

    bool tableExists(const QString& table);
    bool columnExists(const QString& table, const QString& column);
    // The column names of `table` in their declared order: 0, or 3078 when there is no such table.
    int columnNames(const QString& table, QStringList& out);

    // ---- Transactions ----
    // begin() nests: an inner begin/commit/rollback works on a savepoint, so a helper that writes in a
    // transaction can be called inside a larger one. commit()/rollback() without begin: 3000.
    int begin();
    int commit();
    int rollback();
    bool inTransaction() const;

    // ---- Diagnostics ----
    int lastError() const;         // the number of the most recent failure on this connection (0 none)
    QString lastErrorText() const; // its text (engine message or the layer's reason), for logs and tests
    // The engine's own message of the most recent failure on this connection ("duplicate column name: Nummer"),
    // for telling the user; "" when the layer refused on its own, or nothing failed.
    QString lastEngineMessage() const;

private:
    friend class Recordset;
    friend class ReadScope;
    std::shared_ptr<detail::Connection> m_conn;
};

// Several reads as one: while a scope is open the reads of the connection share one read transaction, so they
// take the file lock once and see one state of the file (a record assembled by several queries never mixes
// two versions of it). Scopes nest; inside a write transaction a scope changes nothing. A write while a scope
// is open ends the read transaction first, runs as it would outside the scope (a write transaction begun in
// the scope commits at its own commit()), and the scope's read transaction starts again after it.
//     plat::dao::ReadScope scope(db);
//     db.openQuery(c, "Get Question by QID", byId); ... db.openQuery(c, "Get Items by QID", byId); ...
class ReadScope {
public:
    explicit ReadScope(Database& db);
    ~ReadScope();
    ReadScope(const ReadScope&) = delete;
    ReadScope& operator=(const ReadScope&) = delete;

private:
    std::shared_ptr<detail::Connection> m_conn;
};

// Runs a block of writes as one: begins at construction and rolls back at destruction unless commit()
// succeeded. Usage:
//     plat::dao::Transaction tx(db);
//     if (int e = tx.error()) return e;
//     ... writes, returning their error on failure (the guard rolls back) ...
//     return tx.commit();
class Transaction {
public:
    explicit Transaction(Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    int error() const; // the result of the begin
    int commit();      // 0, or the error (the guard then rolls back at destruction)
    int rollback();    // rolls back now; the destructor then does nothing

private:
    Database& m_db;
    int m_error = 0;
    bool m_done = false;
};

} // namespace plat::dao
