// templategen: builds an empty template database from a schema SQL file.
//
//   templategen <schema.sql> <output file>
//
// Runs every statement of the schema (tables, indexes, triggers, the StoredQueries rows, seed rows) in one
// transaction on a new file beside the output, checks each stored query with the database layer's own rules
// (so a template can never hold a query the programs would refuse), and only then renames the file into place.
// Any failure prints the statement's line and the engine's message and exits non-zero, leaving no output.
#include "platform/dao/dao.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <sqlite3.h>
#include <unistd.h>

namespace {

int failure(const QString& text)
{
    std::fprintf(stderr, "templategen: %s\n", qPrintable(text));
    return 1;
}

int lineOf(const QByteArray& sql, qsizetype offset)
{
    return int(sql.left(offset).count('\n')) + 1;
}

// Runs the whole script on `db`; on failure returns the message with the line of the failing statement.
bool runScript(sqlite3* db, const QByteArray& sql, const QString& sqlPath, QString& error)
{
    const char* const begin = sql.constData();
    const char* const end = begin + sql.size();
    const char* at = begin;
    while (at < end) {
        sqlite3_stmt* stmt = nullptr;
        const char* tail = nullptr;
        int rc = sqlite3_prepare_v2(db, at, int(end - at), &stmt, &tail);
        // The statement starts after blanks; report that line.
        const char* start = at;
        while (start < end && (*start == ' ' || *start == '\t' || *start == '\r' || *start == '\n'))
            ++start;
        if (rc != SQLITE_OK) {
            error = QStringLiteral("%1:%2: %3").arg(sqlPath).arg(lineOf(sql, start - begin)).arg(sqlite3_errmsg(db));
            sqlite3_finalize(stmt);
            return false;
        }
        if (!stmt)
            break; // only blanks or comments were left
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        }
        if (rc != SQLITE_DONE) {
            error = QStringLiteral("%1:%2: %3").arg(sqlPath).arg(lineOf(sql, start - begin)).arg(sqlite3_errmsg(db));
            sqlite3_finalize(stmt);
            return false;
        }
        sqlite3_finalize(stmt);
        if (tail == at)
            break;
        at = tail;
    }
    return true;
}

bool build(const QString& sqlPath, const QString& target, QString& error)
{
    QFile in(sqlPath);
    if (!in.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("cannot read %1: %2").arg(sqlPath, in.errorString());
        return false;
    }
    const QByteArray sql = in.readAll();
    in.close();

    QFile::remove(target);
    sqlite3* db = nullptr;
    const QByteArray native = QFile::encodeName(target);
    if (sqlite3_open_v2(native.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        error = QStringLiteral("cannot create %1: %2").arg(target, db ? sqlite3_errmsg(db) : "out of memory");
        sqlite3_close(db);
        return false;
    }
    bool ok = sqlite3_exec(db, "PRAGMA journal_mode=DELETE; BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!ok)
        error = QString::fromUtf8(sqlite3_errmsg(db));
    if (ok)
        ok = runScript(db, sql, sqlPath, error);
    if (ok && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        error = QString::fromUtf8(sqlite3_errmsg(db));
        ok = false;
    }
    if (sqlite3_close(db) != SQLITE_OK && ok) {
        error = QStringLiteral("cannot close %1").arg(target);
        ok = false;
    }
    if (!ok)
        return false;

    // Every stored query must pass the checks the programs apply before running one.
    plat::dao::Database check;
    if (int e = check.open(target)) {
        error = QStringLiteral("the new file does not open (%1): %2").arg(e).arg(check.lastErrorText());
        return false;
    }
    if (check.tableExists(QStringLiteral("StoredQueries"))) {
        plat::dao::Recordset rs;
        if (int e = check.openTable(rs, QStringLiteral("StoredQueries"))) {
            error = QStringLiteral("cannot read StoredQueries (%1): %2").arg(e).arg(check.lastErrorText());
            return false;
        }
        for (; !rs.eof(); rs.moveNext()) {
            const QString name = rs.text(QStringLiteral("Name"));
            if (name.trimmed().isEmpty()) {
                error = QStringLiteral("%1: a stored query without a name").arg(sqlPath);
                return false;
            }
            if (int e = check.checkQuery(name)) {
                error = QStringLiteral("%1: stored query \"%2\" is refused (%3): %4")
                            .arg(sqlPath, name)
                            .arg(e)
                            .arg(check.lastErrorText());
                return false;
            }
        }
    }
    check.close();
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3)
        return failure(QStringLiteral("usage: templategen <schema.sql> <output file>"));
    const QString sqlPath = args.at(1);
    const QString output = QFileInfo(args.at(2)).absoluteFilePath();
    if (!QDir().mkpath(QFileInfo(output).absolutePath()))
        return failure(QStringLiteral("cannot make the folder of %1").arg(output));

    const QString temp = output + QStringLiteral(".tmp-%1").arg(::getpid());
    QString error;
    if (!build(sqlPath, temp, error)) {
        QFile::remove(temp);
        QFile::remove(temp + QStringLiteral("-journal"));
        return failure(error);
    }
    // rename(2) replaces the old template in one step, so a build never sees half a file.
    if (::rename(QFile::encodeName(temp).constData(), QFile::encodeName(output).constData()) != 0) {
        QFile::remove(temp);
        return failure(QStringLiteral("cannot rename %1 to %2").arg(temp, output));
    }
    return 0;
}
