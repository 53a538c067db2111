#pragma once
// Inside of the database layer; not for use outside platform/dao.
#include "platform/core/errors.h"
#include "platform/core/text.h"
#include "platform/dao/database.h"

#include <QDate>
#include <QHash>
#include <QSqlDatabase>
#include <QStringList>
#include <QVariant>

#include <limits>
#include <memory>
#include <unordered_map>
#include <unordered_set>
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

// Binds a value of the program (bool 1/0, dates as ISO text, a list of IDs as one JSON array, ...) to
// parameter `index` (1-based).
int bindVariant(sqlite3_stmt* stmt, int index, const QVariant& v);
// The value of column `col` of the current row: qlonglong, double, QString, QByteArray or a null QVariant.
QVariant columnVariant(sqlite3_stmt* stmt, int col);
// A value as it will be stored (bool -> 1/0, QDate -> text, ...), for keeping recordsets in step with writes.
QVariant storageForm(const QVariant& v);
// "name" quoted as an SQL identifier.
QString quoteIdent(const QString& name);
// True when the statement's result has a column `_rid` (the rowid of the row to change).
bool hasRidColumn(sqlite3_stmt* stmt);
// True when a column name (UTF-8, as the engine gives it) is `name`, without regard to case.
bool sameName(const char* utf8, const QString& name);
// A parameter name as given by the caller, without a leading ':', '@' or '$'.
QStringView bareName(const QString& key);

// ---- Typed reads of one cell ----
// A recordset keeps its cells as QVariants, a cursor reads them straight from the engine; both read them through
// these functions, so NULL, booleans written as -1, reals in whole-number fields and numbers kept as text read
// the same way everywhere. `Cell` gives type() (one of CellType), integer(), real() and string().
enum class CellType { Null, Integer, Real, Text, Blob };

template <typename Cell>
QString cellText(const Cell& c)
{
    switch (c.type()) {
    case CellType::Null:
        return QString(QLatin1String(""));
    case CellType::Integer:
        return QString::number(c.integer());
    case CellType::Real:
        return QString::number(c.real(), 'g', 15);
    default:
        return c.string();
    }
}

// `error` is set (and 0 returned) when the cell holds no number or one out of range.
template <typename Cell>
qint64 cellLong(const Cell& c, int& error)
{
    auto fromReal = [&error](double r) -> qint64 {
        if (!(r >= -9.2e18 && r <= 9.2e18)) {
            error = err::Overflow;
            return 0;
        }
        return qint64(plat::roundHalfEven(r));
    };
    switch (c.type()) {
    case CellType::Null:
        return 0;
    case CellType::Integer:
        return c.integer();
    case CellType::Real:
        return fromReal(c.real());
    case CellType::Text: {
        bool ok = false;
        const QString s = c.string().trimmed();
        const qint64 i = s.toLongLong(&ok);
        if (ok)
            return i;
        const double r = s.toDouble(&ok);
        if (ok && r >= -9.2e18 && r <= 9.2e18)
            return fromReal(r);
        error = err::TypeMismatch;
        return 0;
    }
    default:
        error = err::TypeMismatch;
        return 0;
    }
}

template <typename Cell>
int cellInt(const Cell& c, int& error)
{
    const qint64 v = cellLong(c, error);
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
        error = err::Overflow;
        return 0;
    }
    return int(v);
}

template <typename Cell>
double cellDouble(const Cell& c, int& error)
{
    switch (c.type()) {
    case CellType::Null:
        return 0.0;
    case CellType::Integer:
        return double(c.integer());
    case CellType::Real:
        return c.real();
    case CellType::Text: {
        bool ok = false;
        const double r = c.string().trimmed().toDouble(&ok);
        if (ok)
            return r;
        error = err::TypeMismatch;
        return 0.0;
    }
    default:
        error = err::TypeMismatch;
        return 0.0;
    }
}

// Booleans are "not 0", so -1 written by other tools is true; "true"/"false" as text are understood.
template <typename Cell>
bool cellBool(const Cell& c, int& error)
{
    switch (c.type()) {
    case CellType::Null:
        return false;
    case CellType::Integer:
        return c.integer() != 0;
    case CellType::Real:
        return c.real() != 0.0;
    case CellType::Text: {
        const QString s = c.string().trimmed();
        if (s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
            return true;
        if (s.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0 || s.isEmpty())
            return false;
        bool ok = false;
        const double r = s.toDouble(&ok);
        if (ok)
            return r != 0.0;
        error = err::TypeMismatch;
        return false;
    }
    default:
        error = err::TypeMismatch;
        return false;
    }
}

// Dates are kept as "YYYY-MM-DD" text, or "YYYY-MM-DD HH:MM:SS" of which the date part counts.
template <typename Cell>
QDate cellDate(const Cell& c)
{
    if (c.type() != CellType::Text)
        return QDate();
    const QString s = c.string().trimmed();
    if (s.size() < 10 || (s.size() > 10 && s.at(10) != u' ' && s.at(10) != u'T'))
        return QDate();
    return QDate::fromString(s.left(10), Qt::ISODate);
}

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
    // Prepared statements by SQL text, reused for every later call with the same text.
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
    }

    // Prepares `sql` under `rule`; the statement's kind goes to *kind. 0 or an error number.
    int prepare(const QString& sql, Rule rule, Stmt& out, Kind* kind = nullptr);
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

// A stored cell of a recordset, seen through the typed reads above.
struct VariantCell {
    const QVariant* v;
    CellType type() const;
    qint64 integer() const { return v->toLongLong(); }
    double real() const { return v->toDouble(); }
    QString string() const { return v->toString(); }
};

struct CursorData {
    std::shared_ptr<Connection> conn; // kept alive while the cursor holds one of its statements
    Stmt stmt;
    std::vector<int> fields; // the statement's column of each field
    bool row = false;
    mutable int lastError = 0;

    // The column of field `index` on the current row, or -1 with lastError set.
    int column(int index) const;
};

struct RecordsetData {
    std::shared_ptr<Connection> conn;
    QStringList names;         // visible fields
    QHash<QString, int> index; // lower-cased name -> column
    int columns = 0;
    std::vector<QVariant> cells; // physical rows, `columns` cells each
    std::vector<qint64> rowids;  // per physical row (when updatable)
    std::vector<int> order;      // the rows now in the recordset, as physical row numbers
    int pos = -1;
    bool deletedCurrent = false;

    QString table;                            // the table rows are changed in ("" read-only)
    QStringList tableColumns;                 // its columns
    QHash<QString, QString> tableColumnIndex; // lower-cased -> as declared

    enum class Pending { None, Edit, Add } pending = Pending::None;
    QList<QPair<QString, QVariant>> values; // column (as declared) -> value

    qint64 lastInsertId = 0;
    mutable int lastError = 0;

    // Reads every row of a prepared, bound statement; `ridColumn` named `_rid` is kept apart as rowid.
    int readAll(sqlite3_stmt* stmt, bool keepRowids);
};

} // namespace plat::dao::detail
