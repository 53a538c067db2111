#pragma once
// A cursor: the rows of a stored query or a program-given SELECT (Database::openQuery / openSql), read one at
// a time straight from the engine. For the reads that run often or read many rows (a question with its items,
// every question of a selection): nothing is copied into memory first, and a field is found by name once and
// then read by its index, converted as it is read with the same rules as Recordset's typed reads (NULL as
// ""/0/false, booleans as "not 0", a real in a whole-number field rounded half to even, ...).
//
//     plat::dao::Cursor c;
//     if (int e = db.openQuery(c, "Get Items by QID", {{"QID", id}})) return e;
//     const int text = c.fieldIndex("ItemText"), correct = c.fieldIndex("Correct");
//     for (; !c.eof(); c.moveNext())
//         items.append({c.text(text), c.boolValue(correct)});
//
// Unlike a recordset a cursor goes forward only, has no count and changes nothing. While it stands on a row
// it holds its statement and the file's read lock; the lock is given back at the end of the rows, the
// statement at close(), at the next open or when the cursor is destroyed. A column `_rid` (the rowid an
// updatable stored query selects) is no field here either. Closing the database ends every cursor on it.
#include <QDate>
#include <QString>

#include <memory>

namespace plat::dao {

class Database;
namespace detail {
struct CursorData;
}

class Cursor {
public:
    Cursor();
    ~Cursor();
    Cursor(Cursor&&) noexcept;
    Cursor& operator=(Cursor&&) noexcept;
    Cursor(const Cursor&) = delete;
    Cursor& operator=(const Cursor&) = delete;

    bool isOpen() const;
    void close(); // gives the statement back; the cursor can be opened again

    bool eof() const; // no current row: past the last, never opened, closed, or failed
    // To the next row: 0; 3021 when there was no current row; the engine's error when reading failed (the
    // cursor is then at its end).
    int moveNext();

    // ---- Fields (names as the statement gives them; found without regard to case) ----
    int fieldCount() const;
    QString fieldName(int index) const;
    int fieldIndex(const QString& name) const; // -1 when absent

    // The current row's field `index`: the default value, with lastError() set, for an index out of range
    // (3265) or no current row (3021).
    bool isNull(int index) const;
    QString text(int index) const;       // NULL -> ""; numbers as their decimal text
    int intValue(int index) const;       // NULL -> 0; a real rounds half to even
    qint64 longValue(int index) const;   // NULL -> 0
    double doubleValue(int index) const; // NULL -> 0
    bool boolValue(int index) const;     // NULL -> false; otherwise value != 0
    QDate date(int index) const;         // "YYYY-MM-DD[ HH:MM:SS]" text; invalid for none

    int lastError() const; // the number of the most recent failure of this cursor (0 none)

private:
    friend class Database;
    std::unique_ptr<detail::CursorData> d;
};

} // namespace plat::dao
