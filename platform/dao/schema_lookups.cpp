// What the connection reads of the schema and of the stored queries, and keeps until it may have changed: table
// names as the schema spells them, their columns, the texts of the stored queries.
#include "platform/core/errors.h"
#include "platform/dao/detail.h"

#include <sqlite3.h>

namespace plat::dao::detail {

// Ignores the case of ASCII A–Z only, lowering them exactly as qHash does, so keys equal here
// always hash alike; other letters must match exactly, so "É" and "é" are different keys. Lengths
// are compared first because the loop walks one index over both names.
bool NoCaseName::operator==(const NoCaseName& o) const
{
    if (name.size() != o.name.size())
        return false;
    for (qsizetype i = 0; i < name.size(); ++i) {
        char16_t a = name.at(i).unicode(), b = o.name.at(i).unicode();
        if (a >= u'A' && a <= u'Z')
            a += 32;
        if (b >= u'A' && b <= u'Z')
            b += 32;
        if (a != b)
            return false;
    }
    return true;
}

// Hash for the NoCaseName keys of storedQueries: each UTF-16 unit, with A–Z lowered as in
// operator==, is xored in and then multiplied, starting from the seed mixed with a fixed value.
// "GetTopic" and "gettopic" therefore hash alike.
size_t qHash(const NoCaseName& key, size_t seed) noexcept
{
    size_t h = seed ^ 0xcbf29ce484222325ULL;
    for (QChar ch : key.name) {
        char16_t c = ch.unicode();
        if (c >= u'A' && c <= u'Z')
            c += 32;
        h = (h ^ c) * 0x100000001b3ULL;
    }
    return h;
}

// Empties all three caches together; the next canonicalTable, columns or lookupQuery reads the
// file again.
void Connection::forgetSchema()
{
    tableNames.clear();
    tableColumns.clear();
    storedQueries.clear();
}

// The cache key is the lowered name, so "topics" and "TOPICS" share one entry holding the schema's
// own spelling, such as "Topics". A missing table or a failed prepare gives "" and is not cached,
// so a table created later is found on the next call.
QString Connection::canonicalTable(const QString& table)
{
    const QString key = table.toLower();
    if (auto it = tableNames.constFind(key); it != tableNames.constEnd())
        return *it;
    Stmt s;
    if (prepare(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name = :t COLLATE NOCASE"),
                Rule::ProgramSelect, s))
        return QString();
    bindVariant(s.get(), 1, table);
    if (sqlite3_step(s.get()) != SQLITE_ROW)
        return QString();
    const QString name = columnVariant(s.get(), 0).toString();
    tableNames.insert(key, name);
    return name;
}

// Columns are cached under the canonical spelling, so every spelling of a table shares one list.
// An unknown table fails with InvalidSqlStatement before anything is prepared.
int Connection::columns(const QString& table, QStringList& out)
{
    out.clear();
    const QString canonical = canonicalTable(table);
    if (canonical.isEmpty())
        return fail(err::InvalidSqlStatement, QStringLiteral("no such table: %1").arg(table));
    if (auto it = tableColumns.constFind(canonical); it != tableColumns.constEnd()) {
        out = *it;
        return err::Ok;
    }
    Stmt s;
    if (int e = prepare(QStringLiteral("SELECT name FROM pragma_table_info(:t)"), Rule::ProgramSelect, s))
        return e;
    bindVariant(s.get(), 1, canonical);
    int rc;
    while ((rc = sqlite3_step(s.get())) == SQLITE_ROW)
        out << columnVariant(s.get(), 0).toString();
    if (rc != SQLITE_DONE)
        return failSqlite(rc);
    tableColumns.insert(canonical, out);
    return err::Ok;
}

// Only queries that were found are cached. UpdTable is trimmed before it is returned and cached,
// so a blank one reads as "".
int Connection::lookupQuery(const QString& queryName, QString& sql, QString& updTable)
{
    const NoCaseName key{queryName};
    if (const auto it = storedQueries.constFind(key); it != storedQueries.constEnd()) {
        sql = it->sql;
        updTable = it->updTable;
        return err::Ok;
    }
    Stmt s;
    // Any prepare failure, such as a file without a StoredQueries table, is reported as
    // InvalidSqlStatement instead of the engine's own code.
    if (prepare(QStringLiteral("SELECT SQL, UpdTable FROM StoredQueries WHERE Name = :n COLLATE NOCASE"),
                Rule::ProgramSelect, s))
        return fail(err::InvalidSqlStatement, QStringLiteral("the file holds no stored queries"));
    bindVariant(s.get(), 1, queryName);
    const int rc = sqlite3_step(s.get());
    if (rc == SQLITE_ROW) {
        sql = columnVariant(s.get(), 0).toString();
        updTable = columnVariant(s.get(), 1).toString().trimmed();
        storedQueries.insert(key, StoredQuery{sql, updTable});
        return err::Ok;
    }
    if (rc != SQLITE_DONE)
        return failSqlite(rc);
    return fail(err::InvalidSqlStatement, QStringLiteral("no stored query named \"%1\"").arg(queryName));
}

// The stored text is prepared under Rule::Stored. updTable is already set by the lookup, even when
// that prepare then fails.
int Connection::prepareStored(const QString& queryName, Stmt& out, Kind& kind, QString& updTable)
{
    QString sql;
    if (int e = lookupQuery(queryName, sql, updTable))
        return e;
    return prepare(sql, Rule::Stored, out, &kind);
}

} // namespace plat::dao::detail
