#pragma once
// Shared set-up for the database layer's tests: a private folder and fresh copies of the test template.
#include "platform/core/errors.h"
#include "platform/dao/dao.h"
#include "platform/testsupport/interrupted_writers.h"
#include "platform/testsupport/template_copy.h"
#include "platform/testsupport/test_folders.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sqlite3.h>
#include <unistd.h>

namespace dao_test {

using plat::test::fileHash;

// True when another program can write the file at `path` now: no read lock of ours stands in its way.
inline bool otherCanWrite(const QString& path)
{
    sqlite3* other = nullptr;
    sqlite3_open(QFile::encodeName(path).constData(), &other);
    const bool ok = sqlite3_exec(other, "BEGIN IMMEDIATE; UPDATE Version SET Version = Version; COMMIT", nullptr,
                                 nullptr, nullptr) == SQLITE_OK;
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    return ok;
}

inline QStringList daoConnections()
{
    QStringList out;
    for (const QString& n : QSqlDatabase::connectionNames())
        if (n.startsWith(QLatin1String("plat.dao.")))
            out << n;
    return out;
}

class DaoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_path = plat::test::freshCopy(QStringLiteral(DAO_TEST_TEMPLATE), m_dir.path(), QStringLiteral("bank.kwb"));
        ASSERT_FALSE(m_path.isEmpty());
    }

    QString dir() const { return m_dir.path(); }
    QString bank() const { return m_path; }
    QString file(const QString& name) const { return m_dir.filePath(name); }

    void writeFile(const QString& name, const QByteArray& bytes)
    {
        QFile f(file(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    // Opens the bank copy, failing the test when it does not open.
    void openBank(plat::dao::Database& db, plat::dao::OpenMode mode = plat::dao::OpenMode::ReadWrite)
    {
        ASSERT_EQ(db.open(bank(), mode), 0) << db.lastErrorText().toStdString();
    }

    // Adds a stored query straight into the file, as a crafted or foreign file would hold it.
    void plantQuery(const QString& name, const QString& sql, const QString& updTable = QString())
    {
        plat::dao::Database db;
        openBank(db);
        ASSERT_EQ(db.executeSql(QStringLiteral("INSERT INTO StoredQueries (Name, SQL, UpdTable) VALUES (:n, :s, :u)"),
                                {{"n", name}, {"s", sql}, {"u", updTable.isEmpty() ? QVariant() : QVariant(updTable)}}),
                  0)
            << db.lastErrorText().toStdString();
    }

    // The bank with 300 more questions, so that a transaction that rewrites them all spans many pages.
    void addQuestions()
    {
        plat::dao::Database db;
        openBank(db);
        ASSERT_EQ(
            db.executeSql(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE "
                                         "i < 300) INSERT INTO Questions (QuestionText) SELECT 'Vraag ' || i FROM n")),
            0);
    }

    // The number of questions whose text is as addQuestions wrote it, on a read-only connection of its own.
    int committedQuestions(const QString& path)
    {
        plat::dao::Database db;
        plat::dao::Recordset rs;
        if (db.open(path, plat::dao::OpenMode::ReadOnly) ||
            db.openSql(rs, QStringLiteral("SELECT COUNT(*) AS n FROM Questions WHERE QuestionText LIKE 'Vraag %'")))
            return -1;
        return rs.intValue(QStringLiteral("n"));
    }

    QTemporaryDir m_dir;
    QString m_path;
};

} // namespace dao_test
