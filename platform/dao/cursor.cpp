/*
 * Reads a cursor's rows straight from the engine. CursorData holds the statement, whether it
 * stands on a row, and `fields`, which maps each field index to the statement column it reads.
 * Every typed read first goes through column(), which checks the index and the current row and
 * records a failure in lastError. It then wraps the engine column in a ColumnCell for the shared
 * conversions of detail.h. moveNext() steps the statement and, at the end of the rows or on
 * failure, clears the row and resets the statement.
 */
#include "platform/dao/cursor.h"

#include "platform/dao/detail.h"

#include <sqlite3.h>

namespace plat::dao {

namespace detail {

int CursorData::column(int index) const
{
    // The index is checked before the row, so a bad index reports ItemNotFound even when there is
    // no current row.
    if (index < 0 || size_t(index) >= fields.size()) {
        lastError = err::ItemNotFound;
        return -1;
    }
    if (!row || !stmt) {
        lastError = err::NoCurrentRecord;
        return -1;
    }
    return fields[size_t(index)];
}

namespace {

// A cell of the current row as the engine holds it, seen through the typed reads of detail.h.
struct ColumnCell {
    sqlite3_stmt* stmt;
    int col;

    CellType type() const
    {
        // Anything outside the four stored types, that is SQLITE_NULL, reads as Null.
        switch (sqlite3_column_type(stmt, col)) {
        case SQLITE_INTEGER:
            return CellType::Integer;
        case SQLITE_FLOAT:
            return CellType::Real;
        case SQLITE_TEXT:
            return CellType::Text;
        case SQLITE_BLOB:
            return CellType::Blob;
        default:
            return CellType::Null;
        }
    }
    qint64 integer() const { return sqlite3_column_int64(stmt, col); }
    double real() const { return sqlite3_column_double(stmt, col); }
    QString string() const
    {
        // A blob read as text is taken as UTF-8. The byte count is asked for after the pointer, so
        // it measures the value the pointer gives.
        if (sqlite3_column_type(stmt, col) == SQLITE_BLOB) {
            const auto* b = static_cast<const char*>(sqlite3_column_blob(stmt, col));
            return QString::fromUtf8(b, sqlite3_column_bytes(stmt, col));
        }
        const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(stmt, col));
        return QString::fromUtf8(t, sqlite3_column_bytes(stmt, col));
    }
};

} // namespace

} // namespace detail

using detail::ColumnCell;

Cursor::Cursor() = default;
Cursor::~Cursor() = default;
Cursor::Cursor(Cursor&&) noexcept = default;
Cursor& Cursor::operator=(Cursor&&) noexcept = default;

bool Cursor::isOpen() const
{
    return d && d->stmt;
}

void Cursor::close()
{
    d.reset();
}

bool Cursor::eof() const
{
    return !d || !d->row || !d->stmt;
}

int Cursor::moveNext()
{
    // A cursor without a row is refused before the statement is touched; with no data there is
    // nowhere to record the error.
    if (eof()) {
        if (d)
            d->lastError = err::NoCurrentRecord;
        return err::NoCurrentRecord;
    }
    const int rc = sqlite3_step(d->stmt.get());
    if (rc == SQLITE_ROW)
        return err::Ok;
    // SQLITE_DONE counts as success; any other code is recorded through the connection's
    // failSqlite. Either way the cursor is then at its end.
    d->row = false;
    const int result = rc == SQLITE_DONE ? err::Ok : (d->lastError = d->conn->failSqlite(rc));
    sqlite3_reset(d->stmt.get()); // gives the read lock back now
    return result;
}

int Cursor::fieldCount() const
{
    return d && d->stmt ? int(d->fields.size()) : 0;
}

QString Cursor::fieldName(int index) const
{
    // An out-of-range index or closed cursor gives a null string and sets no error.
    if (!d || !d->stmt || index < 0 || size_t(index) >= d->fields.size())
        return QString();
    return QString::fromUtf8(sqlite3_column_name(d->stmt.get(), d->fields[size_t(index)]));
}

int Cursor::fieldIndex(const QString& name) const
{
    if (!d || !d->stmt)
        return -1;
    // The first match wins when two fields share a name.
    for (size_t i = 0; i < d->fields.size(); ++i)
        if (detail::sameName(sqlite3_column_name(d->stmt.get(), d->fields[i]), name))
            return int(i);
    return -1;
}

bool Cursor::isNull(int index) const
{
    const int col = d ? d->column(index) : -1;
    // A bad index or no current row reads as NULL.
    return col < 0 || sqlite3_column_type(d->stmt.get(), col) == SQLITE_NULL;
}

QString Cursor::text(int index) const
{
    const int col = d ? d->column(index) : -1;
    // A failure gives an empty, non-null string.
    return col < 0 ? QString(QLatin1String("")) : detail::cellText(ColumnCell{d->stmt.get(), col});
}

int Cursor::intValue(int index) const
{
    const int col = d ? d->column(index) : -1;
    // The conversion reports its own failures through d->lastError.
    return col < 0 ? 0 : detail::cellInt(ColumnCell{d->stmt.get(), col}, d->lastError);
}

qint64 Cursor::longValue(int index) const
{
    const int col = d ? d->column(index) : -1;
    return col < 0 ? 0 : detail::cellLong(ColumnCell{d->stmt.get(), col}, d->lastError);
}

double Cursor::doubleValue(int index) const
{
    const int col = d ? d->column(index) : -1;
    return col < 0 ? 0.0 : detail::cellDouble(ColumnCell{d->stmt.get(), col}, d->lastError);
}

bool Cursor::boolValue(int index) const
{
    const int col = d ? d->column(index) : -1;
    return col >= 0 && detail::cellBool(ColumnCell{d->stmt.get(), col}, d->lastError);
}

QDate Cursor::date(int index) const
{
    const int col = d ? d->column(index) : -1;
    return col < 0 ? QDate() : detail::cellDate(ColumnCell{d->stmt.get(), col});
}

int Cursor::lastError() const
{
    return d ? d->lastError : 0;
}

} // namespace plat::dao
