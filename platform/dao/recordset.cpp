/*
 * Keeps every row of a statement in memory and lets a caller move through them, read typed cells
 * and write changes back to one table by rowid. RecordsetData::readAll fills `cells` row by row,
 * `rowids` and `order`; the move methods shift `pos` through `order`, and every read maps
 * `order[pos]` to a physical row in `cells`. A change is a two-step call: addNew or edit sets
 * `pending`, setValue collects values, and update writes them through the connection, then copies
 * them into the stored row. deleteCurrent removes a row from `order` only. Failures are returned
 * and also kept in `lastError`.
 */
#include "platform/dao/recordset.h"

#include "platform/core/errors.h"
#include "platform/core/text.h"
#include "platform/dao/detail.h"

#include <cmath>
#include <limits>
#include <sqlite3.h>

namespace plat::dao {

namespace detail {

// Column names are read first. The first column named `_rid` in any case becomes the row's rowid
// and is not a field. Example: columns a, _rid, b give visible {0, 2}, `columns` 2 and names a, b.
int RecordsetData::readAll(sqlite3_stmt* stmt, bool keepRowids)
{
    const int n = sqlite3_column_count(stmt);
    int rid = -1;
    names.clear();
    index.clear();
    std::vector<int> visible;
    visible.reserve(size_t(n));
    for (int i = 0; i < n; ++i) {
        const QString name = QString::fromUtf8(sqlite3_column_name(stmt, i));
        // Only the first `_rid` is taken apart; a second one stays a visible field.
        if (rid < 0 && name.compare(QLatin1String("_rid"), Qt::CaseInsensitive) == 0) {
            rid = i;
            continue;
        }
        visible.push_back(i);
        names << name;
    }
    // Of two columns with the same name the first wins, as a name lookup would find it.
    for (int i = int(names.size()) - 1; i >= 0; --i)
        index.insert(names.at(i).toLower(), i);
    columns = int(visible.size());
    cells.clear();
    rowids.clear();
    order.clear();
    cells.reserve(size_t(columns) * 8);
    int rc;
    int row = 0;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        for (int c : visible)
            cells.push_back(columnVariant(stmt, c));
        if (keepRowids)
            rowids.push_back(rid >= 0 ? sqlite3_column_int64(stmt, rid) : 0);
        order.push_back(row++);
    }
    // On a failed step the rows read so far stay, and `pos` and `deletedCurrent` keep their
    // earlier values.
    if (rc != SQLITE_DONE)
        return conn->failSqlite(rc);
    // The first row is current when there are rows; otherwise the position is -1.
    pos = order.empty() ? -1 : 0;
    deletedCurrent = false;
    return err::Ok;
}

CellType VariantCell::type() const
{
    // A null `v` also counts as NULL, so the reads work on a missing cell.
    if (!v || !v->isValid() || v->isNull())
        return CellType::Null;
    switch (v->metaType().id()) {
    case QMetaType::LongLong:
        return CellType::Integer;
    case QMetaType::Double:
        return CellType::Real;
    case QMetaType::QByteArray:
        return CellType::Blob;
    // Any other type, such as a QString or an int QVariant, reads as Text and is then parsed from
    // its string form.
    default:
        return CellType::Text;
    }
}

} // namespace detail

using detail::RecordsetData;
using detail::VariantCell;

namespace {
const QVariant kNull;
}

Recordset::Recordset() = default;
Recordset::~Recordset() = default;
Recordset::Recordset(Recordset&&) noexcept = default;
Recordset& Recordset::operator=(Recordset&&) noexcept = default;

bool Recordset::isOpen() const
{
    return d != nullptr;
}

void Recordset::close()
{
    // Dropping the data also gives up this recordset's share of the connection.
    d.reset();
}

int Recordset::recordCount() const
{
    // Counts `order`, so deleted rows are left out and added rows are counted.
    return d ? int(d->order.size()) : 0;
}

// Right after a delete there is no current row, yet neither bof nor eof holds until the next move.
bool Recordset::bof() const
{
    if (!d)
        return true;
    if (d->deletedCurrent)
        return false;
    return d->order.empty() || d->pos < 0;
}

bool Recordset::eof() const
{
    if (!d)
        return true;
    if (d->deletedCurrent)
        return false;
    return d->order.empty() || d->pos >= int(d->order.size());
}

static int noRow(const std::unique_ptr<RecordsetData>& d)
{
    if (d)
        d->lastError = err::NoCurrentRecord;
    return err::NoCurrentRecord;
}

// Every move drops a pending edit or add without writing it; a later update then fails with
// UpdateWithoutEdit.
int Recordset::moveFirst()
{
    if (!d || d->order.empty())
        return noRow(d);
    d->pending = RecordsetData::Pending::None;
    d->pos = 0;
    d->deletedCurrent = false;
    return err::Ok;
}

int Recordset::moveLast()
{
    if (!d || d->order.empty())
        return noRow(d);
    d->pending = RecordsetData::Pending::None;
    d->pos = int(d->order.size()) - 1;
    d->deletedCurrent = false;
    return err::Ok;
}

// Moving on from the last row reaches `pos == order.size()`, which is eof; moving on from eof
// fails. From bof (-1) it reaches row 0.
int Recordset::moveNext()
{
    if (!d)
        return noRow(d);
    d->pending = RecordsetData::Pending::None;
    // Example: order [0,1,2] with row 1 deleted at pos 1 becomes [0,2], so pos 1 is already
    // physical row 2.
    if (d->deletedCurrent) {
        // The row after the deleted one already sits at the position.
        d->deletedCurrent = false;
        return err::Ok;
    }
    if (d->pos >= int(d->order.size()))
        return noRow(d);
    ++d->pos;
    return err::Ok;
}

int Recordset::movePrevious()
{
    if (!d)
        return noRow(d);
    d->pending = RecordsetData::Pending::None;
    // After a delete, pos - 1 is the row before the deleted one.
    if (d->deletedCurrent) {
        d->deletedCurrent = false;
        --d->pos;
        return err::Ok;
    }
    // Moving back from row 0 reaches -1, which is bof; moving back again fails.
    if (d->pos < 0)
        return noRow(d);
    --d->pos;
    return err::Ok;
}

int Recordset::absolutePosition() const
{
    // Gives -1 whenever there is no current row, including right after a delete.
    if (!d || d->deletedCurrent || d->pos < 0 || d->pos >= int(d->order.size()))
        return -1;
    return d->pos;
}

int Recordset::setAbsolutePosition(int index)
{
    if (!d || index < 0 || index >= int(d->order.size())) {
        if (d)
            d->lastError = err::InvalidProcedureCall;
        return err::InvalidProcedureCall;
    }
    d->pending = RecordsetData::Pending::None;
    d->pos = index;
    d->deletedCurrent = false;
    return err::Ok;
}

int Recordset::fieldCount() const
{
    return d ? int(d->names.size()) : 0;
}

QString Recordset::fieldName(int index) const
{
    return d && index >= 0 && index < d->names.size() ? d->names.at(index) : QString();
}

int Recordset::fieldIndex(const QString& name) const
{
    // Matched without regard to case; with duplicate names the first field is found.
    return d ? d->index.value(name.toLower(), -1) : -1;
}

bool Recordset::hasField(const QString& name) const
{
    return fieldIndex(name) >= 0;
}

namespace {

// The current row's cell of a field, or null with lastError set.
const QVariant* cellOf(const std::unique_ptr<RecordsetData>& d, int col)
{
    if (!d)
        return nullptr;
    if (col < 0 || col >= d->columns) {
        d->lastError = err::ItemNotFound;
        return nullptr;
    }
    if (d->deletedCurrent || d->pos < 0 || d->pos >= int(d->order.size())) {
        d->lastError = err::NoCurrentRecord;
        return nullptr;
    }
    // `order` gives the physical row. Example: 3 columns, order[pos] = 4 and col 1 pick cell 4*3+1
    // = 13.
    return &d->cells[size_t(d->order[size_t(d->pos)]) * size_t(d->columns) + size_t(col)];
}

const QVariant* cellOf(const std::unique_ptr<RecordsetData>& d, const QString& field)
{
    if (!d)
        return nullptr;
    const int col = d->index.value(field.toLower(), -1);
    if (col < 0) {
        d->lastError = err::ItemNotFound;
        return nullptr;
    }
    return cellOf(d, col);
}

bool isNullCell(const QVariant* v)
{
    return !v || !v->isValid() || v->isNull();
}

} // namespace

int Recordset::value(const QString& field, QVariant& out) const
{
    // Unlike the one-argument overloads, this tells a missing field or row apart from a NULL cell
    // by its return code.
    out = QVariant();
    if (!d)
        return err::ObjectVariableNotSet;
    const QVariant* v = cellOf(d, field);
    if (!v)
        return d->lastError;
    out = *v;
    return err::Ok;
}

QVariant Recordset::value(const QString& field) const
{
    // Returns an invalid QVariant both for NULL and on failure; only lastError tells them apart.
    const QVariant* v = cellOf(d, field);
    return v ? *v : QVariant();
}

QVariant Recordset::value(int index) const
{
    const QVariant* v = cellOf(d, index);
    return v ? *v : QVariant();
}

bool Recordset::isNull(const QString& field) const
{
    return isNullCell(cellOf(d, field));
}

QString Recordset::text(const QString& field) const
{
    // A missing field or row gives a null pointer, which reads as NULL, so this gives "".
    return detail::cellText(VariantCell{cellOf(d, field)});
}

qint64 Recordset::longValue(const QString& field) const
{
    // Conversion errors go into lastError. A successful read does not clear an earlier error.
    const QVariant* v = cellOf(d, field);
    return v ? detail::cellLong(VariantCell{v}, d->lastError) : 0;
}

int Recordset::intValue(const QString& field) const
{
    const QVariant* v = cellOf(d, field);
    return v ? detail::cellInt(VariantCell{v}, d->lastError) : 0;
}

double Recordset::doubleValue(const QString& field) const
{
    const QVariant* v = cellOf(d, field);
    return v ? detail::cellDouble(VariantCell{v}, d->lastError) : 0.0;
}

bool Recordset::boolValue(const QString& field) const
{
    const QVariant* v = cellOf(d, field);
    // A missing field or row reads as false.
    return v && detail::cellBool(VariantCell{v}, d->lastError);
}

QDate Recordset::date(const QString& field) const
{
    return detail::cellDate(VariantCell{cellOf(d, field)});
}

QString Recordset::dateText(const QString& field) const
{
    const QDate dt = date(field);
    return dt.isValid() ? dt.toString(Qt::ISODate) : QString(QLatin1String(""));
}

bool Recordset::updatable() const
{
    return d && !d->table.isEmpty();
}

namespace {

// Why the rows cannot be changed now, 0 when they can; `needsRow`: the change is of the current row.
int refusal(const std::unique_ptr<RecordsetData>& d, int position, bool needsRow)
{
    if (!d)
        return err::ObjectVariableNotSet;
    if (d->table.isEmpty())
        return d->lastError = err::DatabaseReadOnly;
    if (needsRow && position < 0)
        return d->lastError = err::NoCurrentRecord;
    return err::Ok;
}

} // namespace

int Recordset::addNew()
{
    // Needs no current row. Values collected for an earlier pending change are dropped.
    if (int e = refusal(d, -1, false))
        return e;
    d->pending = RecordsetData::Pending::Add;
    d->values.clear();
    return err::Ok;
}

int Recordset::edit()
{
    if (int e = refusal(d, absolutePosition(), true))
        return e;
    d->pending = RecordsetData::Pending::Edit;
    d->values.clear();
    return err::Ok;
}

int Recordset::setValue(const QString& field, const QVariant& value)
{
    if (!d)
        return err::ObjectVariableNotSet;
    if (d->pending == RecordsetData::Pending::None)
        return d->lastError = err::UpdateWithoutEdit;
    // The name is matched against the table's columns, not the recordset's fields, and stored as
    // declared.
    const QString column = d->tableColumnIndex.value(field.toLower());
    if (column.isEmpty())
        return d->lastError = err::ItemNotFound;
    // Setting a column again replaces its value; the columns keep the order of their first
    // setting, which is the binding order.
    for (auto& pv : d->values)
        if (pv.first == column) {
            pv.second = value;
            return err::Ok;
        }
    d->values.append({column, value});
    return err::Ok;
}

void Recordset::cancelUpdate()
{
    if (d) {
        d->pending = RecordsetData::Pending::None;
        d->values.clear();
    }
}

namespace {

// Copies the values just written into the recordset's own row, under the recordset's field names.
void applyToRow(RecordsetData& d, int physicalRow, const QList<QPair<QString, QVariant>>& values)
{
    for (const auto& pv : values) {
        // Table columns that the recordset does not show are skipped.
        const int col = d.index.value(pv.first.toLower(), -1);
        if (col >= 0)
            d.cells[size_t(physicalRow) * size_t(d.columns) + size_t(col)] = detail::storageForm(pv.second);
    }
}

} // namespace

int Recordset::update()
{
    if (!d)
        return err::ObjectVariableNotSet;
    if (d->pending == RecordsetData::Pending::None)
        return d->lastError = err::UpdateWithoutEdit;
    detail::Connection* c = d->conn.get();
    if (!c)
        return d->lastError = err::ConnectionNotOpen;
    // The connection's start() must succeed before anything is written; its error is returned as
    // is.
    if (int e = c->start())
        return d->lastError = e;
    const QString table = detail::quoteIdent(d->table);

    if (d->pending == RecordsetData::Pending::Edit) {
        if (absolutePosition() < 0)
            return d->lastError = err::NoCurrentRecord;
        // An edit with no values writes nothing and just ends the pending state.
        if (d->values.isEmpty()) {
            d->pending = RecordsetData::Pending::None;
            return err::Ok;
        }
        QStringList sets;
        for (const auto& pv : d->values)
            sets << detail::quoteIdent(pv.first) + QStringLiteral(" = ?");
        detail::Stmt s;
        // Example: values a, b give "UPDATE t SET a = ?,b = ? WHERE rowid = ?", with a and b bound
        // at 1 and 2 and the rowid at 3.
        if (int e = c->prepare(QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?").arg(table, sets.join(u',')),
                               detail::Rule::ProgramAny, s))
            return d->lastError = e;
        int i = 1;
        for (const auto& pv : d->values)
            detail::bindVariant(s.get(), i++, pv.second);
        const int row = d->order[size_t(d->pos)];
        // `rowids` is indexed by physical row, not by position.
        sqlite3_bind_int64(s.get(), i, d->rowids[size_t(row)]);
        qint64 changed = 0;
        if (int e = c->runToEnd(s, &changed))
            return d->lastError = e;
        // No changed row means the table row is gone; the recordset row and the pending values
        // stay as they were.
        if (changed == 0)
            return d->lastError = c->fail(err::RecordDeleted, QStringLiteral("the row no longer exists"));
        applyToRow(*d, row, d->values);
        d->pending = RecordsetData::Pending::None;
        d->values.clear();
        return err::Ok;
    }

    // Add: insert, then read the stored row back so defaults and the automatic ID show in the recordset.
    detail::Stmt s;
    QString sql;
    // An add with no values inserts a row made of the table's defaults.
    if (d->values.isEmpty()) {
        sql = QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table);
    } else {
        QStringList cols, marks;
        for (const auto& pv : d->values) {
            cols << detail::quoteIdent(pv.first);
            marks << QStringLiteral("?");
        }
        sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, cols.join(u','), marks.join(u','));
    }
    if (int e = c->prepare(sql, detail::Rule::ProgramAny, s))
        return d->lastError = e;
    int i = 1;
    for (const auto& pv : d->values)
        detail::bindVariant(s.get(), i++, pv.second);
    if (int e = c->runToEnd(s))
        return d->lastError = e;
    s.release();
    // The rowid of the insert is read from the connection once the insert has run.
    const qint64 rowid = sqlite3_last_insert_rowid(c->db);
    d->lastInsertId = rowid;

    // The new physical row comes after all stored rows. Example: 3 columns and 12 cells give
    // physical row 4. With no columns, `rowids` gives the count.
    const int physical = d->columns > 0 ? int(d->cells.size() / size_t(d->columns)) : int(d->rowids.size());
    // The new row's cells start invalid, so they read as NULL until the read-back fills them.
    d->cells.resize(d->cells.size() + size_t(d->columns));
    d->rowids.resize(size_t(physical) + 1);
    d->rowids[size_t(physical)] = rowid;
    detail::Stmt back;
    // Columns are matched to fields by lower-cased name. If the read-back fails or finds no row,
    // the row stays NULL and the add still succeeds.
    if (c->prepare(QStringLiteral("SELECT * FROM %1 WHERE rowid = ?").arg(table), detail::Rule::ProgramSelect, back) ==
        err::Ok) {
        sqlite3_bind_int64(back.get(), 1, rowid);
        if (sqlite3_step(back.get()) == SQLITE_ROW) {
            for (int col = 0, n = sqlite3_column_count(back.get()); col < n; ++col) {
                const int rc = d->index.value(QString::fromUtf8(sqlite3_column_name(back.get(), col)).toLower(), -1);
                if (rc >= 0)
                    d->cells[size_t(physical) * size_t(d->columns) + size_t(rc)] =
                        detail::columnVariant(back.get(), col);
            }
        }
    }
    // Errors from the read-back are not reported.
    c->clearError();
    d->order.push_back(physical); // the current row stays where it was
    d->pending = RecordsetData::Pending::None;
    d->values.clear();
    return err::Ok;
}

int Recordset::deleteCurrent()
{
    if (int e = refusal(d, absolutePosition(), true))
        return e;
    detail::Connection* c = d->conn.get();
    if (!c)
        return d->lastError = err::ConnectionNotOpen;
    if (int e = c->start())
        return d->lastError = e;
    d->pending = RecordsetData::Pending::None;
    detail::Stmt s;
    if (int e = c->prepare(QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(detail::quoteIdent(d->table)),
                           detail::Rule::ProgramAny, s))
        return d->lastError = e;
    // The row's rowid is bound before the DELETE runs.
    const int row = d->order[size_t(d->pos)];
    sqlite3_bind_int64(s.get(), 1, d->rowids[size_t(row)]);
    qint64 changed = 0;
    if (int e = c->runToEnd(s, &changed))
        return d->lastError = e;
    // Only `order` loses the row. `cells` and `rowids` keep it, so the other rows keep their
    // physical numbers.
    d->order.erase(d->order.begin() + d->pos);
    d->deletedCurrent = true;
    // When no table row was deleted, the row still leaves the recordset, and an error is returned.
    if (changed == 0)
        return d->lastError = c->fail(err::RecordDeleted, QStringLiteral("the row no longer existed"));
    return err::Ok;
}

qint64 Recordset::lastInsertId() const
{
    return d ? d->lastInsertId : 0;
}

int Recordset::lastError() const
{
    return d ? d->lastError : err::ObjectVariableNotSet;
}

} // namespace plat::dao
