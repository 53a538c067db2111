#pragma once
// A fresh copy of the empty question bank, opened as the program-wide connection, for each test (closed again,
// with the caches emptied, by plat::resetForTests after the test).
#include "composer/store/caches.h"
#include "composer/store/question_bank.h"
#include "platform/dao/dao.h"
#include "platform/testsupport/database_checks.h"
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

    // The shared database checks (platform/testsupport/database_checks.h) on the bank.
    static void exec(const QString& sql, const plat::dao::Params& params = {}) { plat::test::exec(db(), sql, params); }
    static QString scalar(const QString& sql, const plat::dao::Params& params = {})
    {
        return plat::test::scalar(db(), sql, params);
    }
    static int count(const QString& table, const QString& where = QStringLiteral("1"))
    {
        return plat::test::count(db(), table, where);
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
