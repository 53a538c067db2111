#pragma once
// The conversion of a question bank of the earlier schema into the current schema, without windows.
//
//   const BankCheck check = CheckBank(path, "2.3");          // what the file is; nothing is changed
//   if (check.kind == BankKind::EarlierSchema) {
//       IDMap map;
//       const ConversionResult r = ConvertBank(path, programFile("zv.dll"), map, showProgress);
//       if (r.outcome == ConversionOutcome::Converted) ... r.backupPath names the kept original ...
//   }
//
// The user's file is never missing or half-written, whatever fails and also when the program is killed:
// the original is first copied to a backup beside it ("bank_oud.kwb", or "bank_oud2.kwb", ... when that
// name is taken), the new bank is built in a hidden working file in the same folder from the template,
// and only when every row has been copied and the backup is complete is the working file renamed over the
// original. Every failure removes the working file and the backup and leaves the original as it was. A run that
// was killed leaves its working file (and that file's journal), or the half-written backup's working file beside the
// backup name; the next conversion of the bank removes them, but never the working file of a run still at work nor
// any file of another name or of another user. The backup and what is converted hold the whole committed
// bank, also what a dead writer's journal or another tool's write-ahead log beside the original holds.
#include "converter/id_map.h"

#include <QString>

#include <functional>

namespace plat::dao {
class Database;
}

namespace dbconv {

// True when the database is open and has a table of that name (compared without regard to case).
bool TableExists(plat::dao::Database& database, const QString& name);

// What a file is, as far as the conversion is concerned.
enum class BankKind {
    EarlierSchema, // a question bank of the earlier schema: it can be converted
    NotZolvano,    // no question bank (another program's database, no database at all, tables missing)
    UpToDate,      // already of the current schema
    Newer,         // of a schema later than the current one: converting would lose what it holds
    InUse,         // a bank of the earlier schema that a running program holds open
    CannotChange,  // a file that cannot be opened here for lack of rights: a dead writer's journal beside it that
                   // only a writer may roll back, where the user may not write
};

struct BankCheck {
    BankKind kind = BankKind::NotZolvano;
    QString version; // the version text of the file's Version row ("" without one)
};

// Looks at the file read-only and closes it again. A bank whose Version row names "Zolvano" with a version
// other than `targetVersion` (also an empty one), or a database without a usable Version row that holds the
// ten tables of the earlier schema, is of the earlier schema, unless its version is numerically later than
// `targetVersion` ("2.30" is not; "2.4" is).
BankCheck CheckBank(const QString& path, const QString& targetVersion);

enum class ConversionOutcome {
    Converted,    // the file holds the converted bank, backupPath the untouched original
    CannotCreate, // no backup, no new file or no rename was possible in the file's folder
    Corrupt,      // the old bank could not be read whole, or the new bank refused one of its rows
    InUse,        // another program opened or changed the file while it was being converted
};

struct ConversionResult {
    ConversionOutcome outcome = ConversionOutcome::CannotCreate;
    QString backupPath; // with Converted: where the original is kept
    int error = 0;      // the error number behind a failure (plat::err)
    QString detail;     // what failed, for logs and tests
};

// Called with 0 at the start and k / 13 x 100 after each of the thirteen steps (100 at the end of the last
// table); may let pending window events run.
using ProgressFunction = std::function<void(double percentage)>;

// Converts the bank at `path` (checked as EarlierSchema) using the empty current bank `templatePath`.
// Every group, topic, question and test design gets a new automatic ID; references to them (also the
// question IDs inside a version's order text) are translated through `map`, which is reset at the start and
// at the end. A reference to a row the old bank does not hold becomes 0.
ConversionResult ConvertBank(const QString& path, const QString& templatePath, IDMap& map,
                             const ProgressFunction& progress);

// The first free backup name for `path`, beside the file: a path whose file name ends in ".kwb" (in any case) without
// its last four characters followed by "_oud.kwb" ("bank.kwb": "bank_oud.kwb"), the path of a file of any other name
// (one a link leads to) whole followed by "_oud.kwb" ("vragen.sqlite": "vragen.sqlite_oud.kwb"); else "_oud2.kwb",
// "_oud3.kwb", ... in place of "_oud.kwb"; "" when none is free.
QString BackupPathFor(const QString& path);

// The order text of a test version with every question ID replaced by its new ID, when the whole text is a
// list of entries "[id]" or "[id,item,...]" separated by blanks; the item numbers and everything between the
// numbers stay as they are. Any other text comes back unchanged.
QString TranslateVersionInfo(const QString& info, const IDMap& map);

} // namespace dbconv
