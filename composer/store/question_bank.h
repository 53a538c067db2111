#pragma once
// The question bank: the one program-wide connection CurrentDatabase to the bank in use (ZV's DatabasePath),
// opened by OpenQuestionBank and closed by CloseDatabase.
//
// Every read and write of the composer goes through CurrentDatabase(); the windows reach it only through
// the store procedures. A bank is a database file (extension kwb) made from the template zv.dll and
// marked by its Version row ("Zolvano", "2.3").
#include "platform/dao/database.h"

#include <QString>

#include <functional>

namespace zv {

// The program-wide connection. Closed (isOpen() false) until OpenQuestionBank succeeds.
plat::dao::Database& CurrentDatabase();

// Result of OpenQuestionBank for a database that is no question bank of this program (no Version table,
// another program, or a schema version below 2.3).
constexpr int NotAQuestionBank = 1;

// The schema version a bank must have at least, and the values of a current bank's Version row.
constexpr double MinimumSchemaVersion = 2.3;
inline QString bankProgramName()
{
    return QStringLiteral("Zolvano");
}
inline QString bankSchemaVersion()
{
    return QStringLiteral("2.3");
}

// Checks the file at `path` (ZV passes its DatabasePath) and, when it is a question bank of this program, opens
// it as CurrentDatabase. Results:
//   0                  open
//   NotAQuestionBank   a database, but no question bank of this program at schema 2.3 or later
//   53, 75, 76         the file test failed (missing file, empty path, a folder, a bad path)
//   3006, 3040, 3043, 3051, 3343, ...   the engine refused the file
//   3343               also: a damaged bank whose stored queries hold two rows for one name (case ignored)
// Never creates a missing file and never changes a file that is not a question bank: the read-only mark
// is taken off and a Version table without its Program column is rebuilt only once the file has been
// recognised as a bank. After a failure no connection is left open (CurrentDatabase stays closed).
int OpenQuestionBank(const QString& path);

// The same into the caller's own connection (the converter, with two banks open at once).
int OpenQuestionBank(const QString& path, plat::dao::Database& db);

// Closes CurrentDatabase: 0, or the number of the close's error (a connection that was not open). Every closing
// listener runs first, while the bank is still open.
int CloseDatabase();

// Work that reads the bank file on a connection of its own (the criteria search) ends with the bank: a listener
// added here runs at every CloseDatabase() of the program-wide connection, before it closes (at the exit, for one,
// while a search is still running). Listeners stay for the program's run; each should be added once.
void addBankClosingListener(std::function<void()> listener);
// The same on another program's connection (MR closes its own database with it).
int CloseDatabase(plat::dao::Database& db);

} // namespace zv
