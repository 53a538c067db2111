/*
 * Database helpers for tests, built on plat::dao: exec fails the test on a nonzero code, while
 * scalar, rows and count turn a query's result into text or a number that a test compares
 * directly.
 */
#include "platform/testsupport/database_checks.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace plat::test {

void exec(plat::dao::Database& db, const QString& sql, const plat::dao::Params& params)
{
    const int e = db.executeSql(sql, params);
    ASSERT_EQ(e, 0) << sql.toStdString() << ": " << db.lastErrorText().toStdString();
}

QString scalar(plat::dao::Database& db, const QString& sql, const plat::dao::Params& params)
{
    plat::dao::Recordset rs;
    // A nonzero openSql result is an error; an error and an empty result both give "".
    if (db.openSql(rs, sql, params) || rs.eof())
        return {};
    return rs.value(0).toString();
}

QString rows(plat::dao::Database& db, const QString& sql, const plat::dao::Params& params)
{
    plat::dao::Recordset rs;
    if (int e = db.openSql(rs, sql, params))
        return QStringLiteral("error %1").arg(e);
    QStringList out;
    // One row with columns 7 and 'x' gives "7,x"; no rows give "".
    for (; !rs.eof(); rs.moveNext()) {
        QStringList columns;
        for (int i = 0; i < rs.fieldCount(); ++i)
            columns.append(rs.value(i).toString());
        out.append(columns.join(QLatin1Char(',')));
    }
    return out.join(QLatin1Char('|'));
}

int count(plat::dao::Database& db, const QString& table, const QString& where)
{
    // An empty or failing query makes scalar return "", which toInt turns into 0; where is pasted
    // in as raw SQL.
    return scalar(db, QStringLiteral("SELECT COUNT(*) FROM ") + table + QStringLiteral(" WHERE ") + where).toInt();
}

} // namespace plat::test
