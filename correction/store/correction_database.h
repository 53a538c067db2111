#pragma once
// MR's database: the one program-wide connection CurrentDatabase, opened by OpenDatabank after the file has
// been checked (and a 1.2 file upgraded), and closed by CloseDatabase.
//
// An MR database is an SQLite file (extension kwb) made by copying the template mr.dll from the program folder.
// It holds the tables Groepen, Leerlingen, Toetsen, ToetsVragen, ZVVersies, ZVVersieVragen, Toetsingen, Scores
// and Version, the sixteen stored queries, and triggers that make deletes cascade (a test takes its key,
// versions and administrations along, an administration its scores, a pupil his scores). Its Version row
// reads "Merabel", "1.3".
//
// Every operation of the stores (pupil_store.h, test_key_store.h, administration_store.h) runs on
// CurrentDatabase. On a closed connection each of them fails with plat::err::ConnectionNotOpen (3420) and
// changes nothing, lists included.
//
// Results: 0 for success or the number of the failing file or database error (platform/core/errors.h).
// Every write of several rows runs in one transaction: a failure leaves nothing of it behind.
#include "platform/dao/database.h"

#include <QString>

namespace mr {

// The program-wide connection. Closed until OpenDatabank succeeds.
plat::dao::Database& CurrentDatabase();

// The Version row of a current file, and the lowest version that opens without an upgrade. MR's session takes
// DatabaseVersion and MinDatabaseVersion from here.
inline QString DatabaseProgram()
{
    return QStringLiteral("Merabel");
}
inline QString DatabaseVersion()
{
    return QStringLiteral("1.3");
}
inline constexpr double MinDatabaseVersion = 1.3;

// OpenDatabank's result for a file that was refused without an error (another program's file, a version that
// cannot be upgraded); UpgradeDatabank's result for a version other than "1.2".
inline constexpr int DatabaseRefused = 1;

// Closes CurrentDatabase when it is open, then checks the file and opens it as CurrentDatabase. Results:
//   0                  open
//   DatabaseRefused    a database, but not MR's (Program is not exactly "Merabel"), or of a version below 1.3
//                      other than "1.2", or a 1.2 file whose upgrade failed (after UpgradeDatabank's own
//                      message)
//   53, 75, 76, ...    the file could not be tried (missing, a folder, a bad path): no message
//   3051 (no message)  a sound file that cannot be used here: a dead writer's journal beside it that only a
//                      writer may roll back, where the user may not write
//   3343, 3078, 3051, 3006, 3040, ...   the engine refused the file (not a database, no Version table,
//                      locked, unreadable)
// A refused file is reported with the message "Het geselecteerde bestand is geen" CR LF "geldige Merabel
// databank." (exclamation icon) and left as it was. A file with an empty Version table opens unchecked; a
// version of 1.3 or more (by its leading number: " 1.3", "1.30", "2") opens unchanged; a "1.2" file is
// upgraded first. A read-only file that opens loses its read-only mark.
int OpenDatabank(const QString& databasePath);

// Upgrades the closed file `path` whose Version row reads `version`: nothing (result DatabaseRefused, no
// message) unless `version` is exactly "1.2". Adds the pupil number (Leerlingen.Nummer, empty for every pupil),
// gives the stored query "Get Leerlingen en Groepen" its text with the number, and sets the Version row to
// "1.3", all in one transaction. On failure nothing of it stays (the file keeps its bytes and its read-only
// mark), the message "Fout in updaten van databank: " + the error's description is reported with the critical
// icon, and the error's number is returned.
int UpgradeDatabank(const QString& path, const QString& version);

// Closes CurrentDatabase: 0, or the close's error (plat::err::ObjectVariableNotSet when none was open).
int CloseDatabase();

// Several store operations as one: begins a transaction on CurrentDatabase and rolls it back at destruction
// unless commit() succeeded. For several store calls that must stand or fall together, such as an import of a
// test with its versions: a failure of any step then leaves nothing of the whole behind.
//     mr::StoreTransaction tx;
//     if (int e = tx.error()) return e;
//     ... AddToets, AddImportedToetsVraag, AddVersie, UpdateVersieCount; return on a failure ...
//     return tx.commit();
// Store operations that write in a transaction of their own nest inside it.
class StoreTransaction {
public:
    StoreTransaction();
    int error() const { return m_tx.error(); }
    int commit() { return m_tx.commit(); }
    int rollback() { return m_tx.rollback(); }

private:
    plat::dao::Transaction m_tx;
};

} // namespace mr
