#include "correction/store/correction_database.h"

#include "correction/store/store_messages.h"
#include "platform/core/errors.h"
#include "platform/core/files.h"
#include "platform/core/text.h"
#include "platform/dao/recordset.h"

#include <QFile>

namespace mr {

namespace {

const QString kLineBreak = QStringLiteral("\r\n");

// The text the upgrade gives the stored query of all pupils with their group names (also the template's text).
const QString kPupilsAndGroupsSql =
    QStringLiteral("SELECT L.Naam AS Naam, L.Nummer AS Nummer, G.Naam AS GroepNaam, L.ID AS ID "
                   "FROM Leerlingen AS L, Groepen AS G "
                   "Where L.GroepID = G.ID "
                   "ORDER BY L.Naam");

// A refusal by the engine to read the file is told as "the file cannot be used", as for a file held by
// another program; the plain "permission denied" of the file test lets the file pass to the engine.
int engineError(int error)
{
    return error == plat::err::PermissionDenied ? plat::err::CouldNotUseFile : error;
}

// Errors of the plain file test (missing file, folder, bad path) stop the opening without a message, and so does a
// sound file that cannot be used here (a dead writer's journal that only a writer may roll back): the caller tells
// the cause. The engine's other errors and a file that cannot be read refuse the file with the message.
bool isFileTestError(int error)
{
    return error == plat::err::InvalidPath || error == plat::err::InvalidFileName ||
           error == plat::err::CouldNotUseFile ||
           (error != plat::err::PermissionDenied && error < plat::err::ReservedError);
}

int refuse(int result)
{
    reportMessage(QStringLiteral("Het geselecteerde bestand is geen") + kLineBreak +
                      QStringLiteral("geldige Merabel databank."),
                  MessageIcon::Exclamation);
    return result;
}

enum class Verdict { Open, Upgrade, Refuse };

// Reads the Version row on a read-only connection of its own, so nothing is written to a file that turns out
// not to be MR's. An error of the engine is returned as such.
int examine(const QString& path, Verdict& verdict, QString& version)
{
    plat::dao::Database probe;
    if (int e = probe.open(path, plat::dao::OpenMode::ReadOnly))
        return e;
    plat::dao::Recordset rs;
    if (int e = probe.openSql(rs, QStringLiteral("SELECT * FROM Version")))
        return e;
    verdict = Verdict::Open;
    if (rs.eof())
        return 0; // an empty Version table is not examined
    for (const QString& field : {QStringLiteral("Program"), QStringLiteral("Version")})
        if (!rs.hasField(field))
            return plat::err::ItemNotFound;
    if (rs.text(QStringLiteral("Program")) != DatabaseProgram()) {
        verdict = Verdict::Refuse;
        return 0;
    }
    version = rs.text(QStringLiteral("Version"));
    if (plat::Val(version) < MinDatabaseVersion)
        verdict = Verdict::Upgrade;
    return 0;
}

// The upgrade's steps as one. A step the engine refused leaves the engine's own message in `engineMessage`.
int runUpgrade(const QString& path, QString& engineMessage)
{
    plat::dao::Database db;
    if (int e = db.open(path, plat::dao::OpenMode::ReadWrite))
        return engineError(e);
    // Taken when the step fails, before the rollback gives the engine something else to say.
    const auto failed = [&db, &engineMessage](int e) {
        engineMessage = db.lastEngineMessage();
        return e;
    };
    plat::dao::Transaction tx(db);
    if (int e = tx.error())
        return failed(e);
    if (int e = db.executeSql(QStringLiteral("ALTER TABLE Leerlingen ADD COLUMN Nummer TEXT(10) DEFAULT ''")))
        return failed(e);
    if (int e = db.executeSql(QStringLiteral("UPDATE Leerlingen SET Nummer = ''")))
        return failed(e);
    if (int e = db.setQueryText(QStringLiteral("get leerlingen en groepen"), kPupilsAndGroupsSql))
        return failed(e);
    if (int e = db.executeSql(QStringLiteral("UPDATE Version SET Version = :Version"),
                              {{QStringLiteral("Version"), DatabaseVersion()}}))
        return failed(e);
    if (int e = tx.commit())
        return failed(e);
    return db.close();
}

} // namespace

plat::dao::Database& CurrentDatabase()
{
    static plat::dao::Database database;
    return database;
}

int OpenDatabank(const QString& databasePath)
{
    plat::dao::Database& current = CurrentDatabase();
    if (current.isOpen())
        current.close();

    Verdict verdict = Verdict::Refuse;
    QString version;
    if (const int e = examine(databasePath, verdict, version))
        return isFileTestError(e) ? e : refuse(engineError(e));
    if (verdict == Verdict::Refuse)
        return refuse(DatabaseRefused);
    if (verdict == Verdict::Upgrade) {
        // A failed upgrade has told its error itself: the caller hears only that the file was refused.
        if (UpgradeDatabank(databasePath, version) != 0)
            return refuse(DatabaseRefused);
    }

    // A database copied from a read-only medium is made writable again; when that is not allowed, the
    // opening below says so.
    plat::clearReadOnly(databasePath);
    if (const int e = current.open(databasePath, plat::dao::OpenMode::ReadWrite)) {
        current.close();
        return refuse(engineError(e));
    }
    return 0;
}

int UpgradeDatabank(const QString& path, const QString& version)
{
    if (version != QStringLiteral("1.2"))
        return DatabaseRefused;
    // Only the mode bits: the "user" flags describe what this process may do (everything, for root).
    const QFile::Permissions before =
        QFile::permissions(path) &
        (QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::WriteGroup |
         QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther);
    plat::clearReadOnly(path);
    QString engineMessage;
    const int e = runUpgrade(path, engineMessage);
    if (e) {
        QFile::setPermissions(path, before);
        // The engine's own words say what went wrong; a failure of the layer itself is told by its number.
        reportMessage(QStringLiteral("Fout in updaten van databank: ") +
                          (engineMessage.isEmpty() ? plat::err::description(e) : engineMessage),
                      MessageIcon::Critical);
    }
    return e;
}

int CloseDatabase()
{
    return CurrentDatabase().close();
}

StoreTransaction::StoreTransaction() : m_tx(CurrentDatabase()) {}

} // namespace mr
