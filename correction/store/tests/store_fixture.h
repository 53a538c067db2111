#pragma once
// A fresh copy of the template mr.dll, opened as MR's connection, for each test; every message the store
// reports is recorded, and a test fails on a message it did not take.
#include "correction/store/correction_database.h"
#include "correction/store/store_messages.h"
#include "platform/core/errors.h"
#include "platform/dao/dao.h"
#include "platform/testsupport/database_checks.h"
#include "platform/testsupport/template_copy.h"
#include "platform/testsupport/test_folders.h"

#include <QDate>
#include <QList>

#include <gtest/gtest.h>

namespace mrtest {

class RecordingReporter : public mr::StoreReporter {
public:
    void report(const mr::StoreMessage& message) override { messages.append(message); }
    // The messages reported since the last take, and forgets them.
    QList<mr::StoreMessage> take()
    {
        QList<mr::StoreMessage> out = messages;
        messages.clear();
        return out;
    }
    QList<mr::StoreMessage> messages;
};

inline const QString kRefusal = QStringLiteral("Het geselecteerde bestand is geen\r\ngeldige Merabel databank.");

// A fresh copy of the template (or of another file) in the test's data folder.
inline QString freshFile(const plat::test::TestFolders& folders, const QString& source = QString())
{
    return plat::test::freshCopy(source.isEmpty() ? plat::test::templateFile(QStringLiteral("mr.dll")) : source,
                                 folders.data());
}

// Runs a statement on a file of the test's own through a connection of its own.
inline void execOn(const QString& path, const QString& sql)
{
    plat::dao::Database db;
    ASSERT_EQ(db.open(path), 0) << path.toStdString();
    const int e = db.executeSql(sql);
    ASSERT_EQ(e, 0) << sql.toStdString() << ": " << db.lastErrorText().toStdString();
}

class ReporterTest : public plat::test::FoldersTest {
protected:
    void TearDown() override
    {
        mr::CloseDatabase();
        EXPECT_TRUE(reporter.messages.isEmpty())
            << "a message nobody expected: " << reporter.messages.first().text.toStdString();
    }

    RecordingReporter reporter;
    mr::ScopedStoreReporter scopedReporter{reporter};
};

class StoreTest : public ReporterTest {
protected:
    void SetUp() override
    {
        path = freshFile(folders);
        ASSERT_FALSE(path.isEmpty()) << "no template mr.dll in the program folder";
        ASSERT_EQ(mr::OpenDatabank(path), 0);
    }

    static plat::dao::Database& db() { return mr::CurrentDatabase(); }

    // The shared database checks (platform/testsupport/database_checks.h) on MR's database.
    static void exec(const QString& sql, const plat::dao::Params& params = {}) { plat::test::exec(db(), sql, params); }
    static QString scalar(const QString& sql, const plat::dao::Params& params = {})
    {
        return plat::test::scalar(db(), sql, params);
    }
    static QString rows(const QString& sql, const plat::dao::Params& params = {})
    {
        return plat::test::rows(db(), sql, params);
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
    static void failUpdatesOf(const QString& table)
    {
        exec(QStringLiteral("CREATE TRIGGER FailUpdate%1 BEFORE UPDATE ON %1 BEGIN SELECT RAISE(ABORT, 'test'); END")
                 .arg(table));
    }

    // Rows of the test's own, written directly; each returns the new ID.
    static qint32 addGroup(const QString& naam)
    {
        exec(QStringLiteral("INSERT INTO Groepen (Naam) VALUES (:N)"), {{QStringLiteral("N"), naam}});
        return qint32(db().lastInsertId());
    }
    static qint32 addPupil(const QString& naam, qint32 groepID, const QString& nummer = QString())
    {
        exec(QStringLiteral("INSERT INTO Leerlingen (Naam, Nummer, GroepID) VALUES (:N, :Nr, :G)"),
             {{QStringLiteral("N"), naam},
              {QStringLiteral("Nr"), nummer.isNull() ? QStringLiteral("") : nummer},
              {QStringLiteral("G"), groepID}});
        return qint32(db().lastInsertId());
    }
    static qint32 addTest(const QString& naam, int versies = 0, int bonus = 0)
    {
        exec(QStringLiteral("INSERT INTO Toetsen (ToetsNaam, ZVVersies, BonusScore) VALUES (:N, :V, :B)"),
             {{QStringLiteral("N"), naam}, {QStringLiteral("V"), versies}, {QStringLiteral("B"), bonus}});
        return qint32(db().lastInsertId());
    }
    static qint32 addAdministration(qint32 toetsID, qint32 groepID, const QDate& datum)
    {
        exec(QStringLiteral("INSERT INTO Toetsingen (GroepID, ToetsID, Datum, LaagsteCijfer, HoogsteCijfer, "
                            "ScoreLaag, ScoreHoog) VALUES (:G, :T, :D, 1, 10, 0, 20)"),
             {{QStringLiteral("G"), groepID}, {QStringLiteral("T"), toetsID}, {QStringLiteral("D"), datum}});
        return qint32(db().lastInsertId());
    }
    static void addScore(qint32 leerlingID, qint32 toetsingID, int vraagNr, const QString& antwoord = QString(),
                         int score = 0, int versie = 0)
    {
        exec(QStringLiteral("INSERT INTO Scores (LeerlingID, ToetsingID, VersieID, VraagNr, Antwoord, Score) "
                            "VALUES (:L, :T, :V, :Q, :A, :S)"),
             {{QStringLiteral("L"), leerlingID},
              {QStringLiteral("T"), toetsingID},
              {QStringLiteral("V"), versie},
              {QStringLiteral("Q"), vraagNr},
              {QStringLiteral("A"), antwoord.isNull() ? QStringLiteral("") : antwoord},
              {QStringLiteral("S"), score}});
    }

    QString path;
};

} // namespace mrtest
