#pragma once
// A recordset: the rows of a table, a stored query or a program-given SELECT, read into memory when it is
// opened (Database::openTable / openQuery / openSql). Counts are therefore exact from the start, and rows can
// be deleted while walking:
//     while (!rs.eof()) { if (int e = rs.deleteCurrent()) return e; rs.moveNext(); }
//
// Position: a current row, or before the first (bof) or after the last (eof). An empty recordset is both bof
// and eof. After opening a non-empty recordset the first row is current. After deleteCurrent() there is no
// current row until the next move; moveNext() then goes to the row that followed the deleted one.
//
// Reading by field name (matched without regard to case): NULL reads as ""/0/false. Booleans read as "not 0",
// so -1 written by other tools is true. Reading a field that does not exist, or with no current row, gives the
// default value and sets lastError() (3265 / 3021); value() reports it directly.
//
// Changing rows (tables, and stored queries with an UpdTable and a `_rid` column):
//     rs.addNew(); rs.setValue("TopicName", name); rs.setValue("Remark", remark);
//     if (int e = rs.update()) return e;
//     qint64 id = rs.lastInsertId();                  // the new row's automatic ID
//     rs.edit(); rs.setValue("Remark", r); rs.update();  // changes the current row in place
// setValue() takes the column names of the table being changed. A row added through update() is appended to
// the recordset (read back, so column defaults show); the current row stays where it was. Moving while an
// edit or add is pending discards it.
#include <QDate>
#include <QString>
#include <QVariant>

#include <memory>

namespace plat::dao {

class Database;
namespace detail {
struct RecordsetData;
}

class Recordset {
public:
    Recordset();
    ~Recordset();
    Recordset(Recordset&&) noexcept;
    Recordset& operator=(Recordset&&) noexcept;
    Recordset(const Recordset&) = delete;
    Recordset& operator=(const Recordset&) = delete;

    bool isOpen() const;
    void close(); // drops the rows; the recordset can be opened again

    // ---- Position ----
    int recordCount() const; // rows now in the recordset (exact; deletes and adds included)
    bool bof() const;
    bool eof() const;
    // Each returns 0, or 3021 when there is no row to move to (move past eof, before bof, or empty).
    int moveFirst();
    int moveLast();
    int moveNext();
    int movePrevious();
    int absolutePosition() const;       // 0-based index of the current row; -1 when there is none
    int setAbsolutePosition(int index); // 0, or 5 when index is not in 0..recordCount()-1

    // ---- Fields ----
    int fieldCount() const;
    QString fieldName(int index) const;        // the name as the statement gives it
    int fieldIndex(const QString& name) const; // -1 when absent; case-insensitive
    bool hasField(const QString& name) const;

    // The raw value: 0 and `out` set (a null QVariant for NULL), 3265 no such field, 3021 no current row.
    int value(const QString& field, QVariant& out) const;
    QVariant value(const QString& field) const; // null QVariant on failure (lastError() says why)
    QVariant value(int index) const;
    bool isNull(const QString& field) const;

    QString text(const QString& field) const;       // NULL -> ""; numbers as their decimal text
    int intValue(const QString& field) const;       // NULL -> 0; a real rounds half to even
    qint64 longValue(const QString& field) const;   // NULL -> 0
    double doubleValue(const QString& field) const; // NULL -> 0
    bool boolValue(const QString& field) const;     // NULL -> false; otherwise value != 0
    QString dateText(const QString& field) const;   // "YYYY-MM-DD" ("" for NULL or no date); a stored
                                                    // "YYYY-MM-DD HH:MM:SS" gives its date part
    QDate date(const QString& field) const;         // the same as a QDate (invalid for none)

    // ---- Changes ----
    bool updatable() const;
    int addNew(); // 0, or 3027 when the recordset is read-only
    int edit();   // 0, 3021 no current row, 3027 read-only
    // Sets a column of the pending row: 0, 3020 no addNew/edit pending, 3265 no such column in the table.
    int setValue(const QString& field, const QVariant& value);
    // Writes the pending row: 0, 3020 nothing pending, 3167 the row was deleted meanwhile, others from the
    // engine (3022 duplicate key, 3027 read-only database, 3006 locked, ...). On failure the edit stays
    // pending, so the caller may cancelUpdate().
    int update();
    void cancelUpdate();
    // Deletes the current row from the table: 0, 3021 no current row, 3027 read-only, others from the engine.
    int deleteCurrent();
    // The automatic ID (rowid) of the row the last successful update() after addNew() stored; 0 before.
    qint64 lastInsertId() const;

    int lastError() const; // the number of the most recent failure of this recordset (0 none)

private:
    friend class Database;
    std::unique_ptr<detail::RecordsetData> d;
};

} // namespace plat::dao
