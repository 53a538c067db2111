#pragma once
// Inside of the database layer; not for use outside platform/dao.
#include "platform/dao/database.h"

#include <QHash>
#include <QSqlDatabase>
#include <QStringList>
#include <QVariant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace plat::dao::detail {

// What a statement is, by its first keyword.
enum class Kind { None, Select, Insert, Update, Delete, Other };

// The first keyword of `sql` after blanks and comments ("" when there is none), upper-cased.
QString firstKeyword(const QString& sql);
Kind kindOf(const QString& keyword);

// What may run: a stored query (one SELECT/INSERT/UPDATE/DELETE), a program-given SELECT, or any one
// statement the program itself gives.
enum class Rule { Stored, ProgramSelect, ProgramAny };

// Binds a value of the program (bool 1/0, dates as ISO text, ...) to parameter `index` (1-based).
int bindVariant(sqlite3_stmt* stmt, int index, const QVariant& v);
// The value of column `col` of the current row: qlonglong, double, QString, QByteArray or a null QVariant.
QVariant columnVariant(sqlite3_stmt* stmt, int col);
// A value as it will be stored (bool -> 1/0, QDate -> text, ...), for keeping recordsets in step with writes.
QVariant storageForm(const QVariant& v);
// "name" quoted as an SQL identifier.
QString quoteIdent(const QString& name);
// True when the statement's result has a column `_rid` (the rowid of the row to change).
bool hasRidColumn(sqlite3_stmt* stmt);

struct Connection;

// A prepared statement borrowed from the connection's cache; reset and unbound when released.
class Stmt {
public:
    Stmt() = default;
    Stmt(Connection* c, sqlite3_stmt* s, bool cached);
    ~Stmt();
    Stmt(Stmt&& o) noexcept;
    Stmt& operator=(Stmt&& o) noexcept;
    Stmt(const Stmt&) = delete;
    Stmt& operator=(const Stmt&) = delete;
    sqlite3_stmt* get() const { return m_stmt; }
    explicit operator bool() const { return m_stmt != nullptr; }
    void release();

private:
    Connection* m_conn = nullptr;
    sqlite3_stmt* m_stmt = nullptr;
    bool m_cached = false;
};

struct CacheEntry {
    sqlite3_stmt* stmt = nullptr;
    Kind kind = Kind::None;
    int inUse = 0;
};

struct Connection {
    QString name;                      // the QtSql connection name
    QString path;
    OpenMode mode = OpenMode::ReadWrite;
    QSqlDatabase qdb;
    sqlite3* db = nullptr;
    int txDepth = 0;
    int busyTimeoutMs = 2000;
    int lastError = 0;
    QString lastErrorText;
    QHash<QString, CacheEntry> cache;
    // Table names (lower-cased -> as declared) and columns seen so far; dropped when the program changes
    // the schema through executeSql.
    QHash<QString, QString> tableNames;
    QHash<QString, QStringList> tableColumns;

    ~Connection();
    bool isOpen() const { return db != nullptr; }

    int open(const QString& path, OpenMode mode);
    int close();

    int fail(int number, const QString& text);
    int failSqlite(int rc);            // from the engine's current error (code and message)
    int failClosed();                  // 3420: the connection is closed
    // The start of every call of the layer: clears the last error; 0, or failClosed() when not open.
    int start();
    void clearError() { lastError = 0; lastErrorText.clear(); }

    // Prepares `sql` under `rule`; the statement's kind goes to *kind. 0 or an error number.
    int prepare(const QString& sql, Rule rule, Stmt& out, Kind* kind = nullptr);
    // Binds `params` by name (case-insensitive): 3061 one missing, 3265 one not in the statement.
    int bindNamed(sqlite3_stmt* stmt, const Params& params);
    // Steps a statement that returns no rows wanted, to its end; rows changed to *changes.
    int runToEnd(sqlite3_stmt* stmt, qint64* changes = nullptr);
    // Runs one fixed statement of the layer itself without parameters.
    int execFixed(const char* sql);

    // The table's name as the schema spells it ("" when there is no such table).
    QString canonicalTable(const QString& table);
    // The columns of `table` as declared.
    int columns(const QString& table, QStringList& out);
    // The stored query's text and UpdTable.
    int lookupQuery(const QString& name, QString& sql, QString& updTable);
    // Looks up stored query `name` and prepares it under the stored-query rule.
    int prepareStored(const QString& name, Stmt& out, Kind& kind, QString& updTable);

    void releaseStmt(sqlite3_stmt* s, bool cached);
    void finalizeAll();
};

struct RecordsetData {
    std::shared_ptr<Connection> conn;
    QStringList names;                 // visible fields
    QHash<QString, int> index;         // lower-cased name -> column
    int columns = 0;
    std::vector<QVariant> cells;       // physical rows, `columns` cells each
    std::vector<qint64> rowids;        // per physical row (when updatable)
    std::vector<int> order;            // the rows now in the recordset, as physical row numbers
    int pos = -1;
    bool deletedCurrent = false;

    QString table;                     // the table rows are changed in ("" read-only)
    QStringList tableColumns;          // its columns
    QHash<QString, QString> tableColumnIndex;   // lower-cased -> as declared

    enum class Pending { None, Edit, Add } pending = Pending::None;
    QList<QPair<QString, QVariant>> values;     // column (as declared) -> value

    qint64 lastInsertId = 0;
    mutable int lastError = 0;

    // Reads every row of a prepared, bound statement; `ridColumn` named `_rid` is kept apart as rowid.
    int readAll(sqlite3_stmt* stmt, bool keepRowids);
};

} // namespace plat::dao::detail
