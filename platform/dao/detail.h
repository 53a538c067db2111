#pragma once
// Inside of the database layer; not for use outside platform/dao: the typed reads of a cell, and what a cursor and
// a recordset hold (the connection and its statements: connection.h).
#include "platform/core/errors.h"
#include "platform/core/text.h"
#include "platform/dao/connection.h"

#include <QDate>
#include <QHash>
#include <QStringList>
#include <QVariant>

#include <limits>
#include <memory>
#include <vector>

namespace plat::dao::detail {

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
