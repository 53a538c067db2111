#pragma once
// Inside of the database layer, not for use outside platform/dao: what a statement is, the rules of what may run,
// and the values a statement binds and gives.
#include <QString>
#include <QStringView>
#include <QVariant>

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

} // namespace plat::dao::detail
