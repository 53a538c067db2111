#pragma once
// What tests read from and do to a database beside the code under test: statements of their own, one value, every
// row, a count.
//
//     plat::test::exec(db, "UPDATE Version SET Version = '1.2'");
//     EXPECT_EQ(plat::test::rows(db, "SELECT ID, Naam FROM Groepen ORDER BY ID"), "1,3A|2,3B");
#include "platform/dao/dao.h"

#include <QString>

namespace plat::test {

// Runs a statement of the test's own; fails the test (naming the statement and the database's error) when it does
// not run.
void exec(plat::dao::Database& db, const QString& sql, const plat::dao::Params& params = {});

// The first column of the first row of a SELECT, as text ("" when there is no row or it does not run).
QString scalar(plat::dao::Database& db, const QString& sql, const plat::dao::Params& params = {});

// Every row of a SELECT, its columns joined by "," and the rows by "|"; "error <n>" when it does not run.
QString rows(plat::dao::Database& db, const QString& sql, const plat::dao::Params& params = {});

// The number of rows of the table that meet the condition.
int count(plat::dao::Database& db, const QString& table, const QString& where = QStringLiteral("1"));

} // namespace plat::test
