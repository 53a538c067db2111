#pragma once
// A fresh copy of the empty question bank, opened as the program-wide connection, for each test (closed again,
// with the caches emptied, by plat::resetForTests after the test).
#include "composer/store/caches.h"
#include "composer/store/question_bank.h"
#include "platform/dao/dao.h"
#include "platform/testsupport/template_copy.h"
#include "platform/testsupport/test_folders.h"

#include <gtest/gtest.h>

namespace zvtest {

class BankTest : public plat::test::FoldersTest {
protected:
    void SetUp() override
    {
        bankPath = plat::test::freshCopy(plat::test::templateFile(QStringLiteral("zv.dll")), folders.data());
        ASSERT_FALSE(bankPath.isEmpty()) << "no template zv.dll in the program folder";
        ASSERT_EQ(zv::OpenQuestionBank(bankPath), 0);
        zv::loadBankCaches(QString());
    }

    static plat::dao::Database& db() { return zv::CurrentDatabase(); }

    // Runs a statement of the test's own; fails the test when it does not run.
    static void exec(const QString& sql, const plat::dao::Params& params = {})
    {
        const int e = db().executeSql(sql, params);
        ASSERT_EQ(e, 0) << sql.toStdString() << ": " << db().lastErrorText().toStdString();
    }

    // The first column of the first row of a SELECT, as text ("" when no row).
    static QString scalar(const QString& sql, const plat::dao::Params& params = {})
    {
        plat::dao::Recordset rs;
        if (db().openSql(rs, sql, params) || rs.eof())
            return {};
        return rs.value(0).toString();
    }

    static int count(const QString& table, const QString& where = QStringLiteral("1"))
    {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table + QStringLiteral(" WHERE ") + where).toInt();
    }

    // Makes every insert into `table` fail while `condition` (on NEW) holds.
    static void failInsertsInto(const QString& table, const QString& condition = QStringLiteral("1"))
    {
        exec(QStringLiteral("CREATE TRIGGER Fail%1 BEFORE INSERT ON %1 WHEN %2 BEGIN SELECT RAISE(ABORT, 'test'); END")
                 .arg(table, condition));
    }

    QString bankPath;
};

} // namespace zvtest
