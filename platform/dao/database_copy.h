#pragma once
// Copies of database files. A database is not always all in its file: a writer that died in the middle of a
// transaction leaves a journal beside the file that undoes its half-written pages, and a file that another SQLite
// tool left in write-ahead-log mode may hold its last committed pages only in the log beside it. A plain copy of the
// file's bytes would then copy a damaged or an incomplete database. These copies hold the whole committed database
// and are one self-contained file in the journal mode of our files:
//
//     if (int e = plat::dao::copyDatabase(bankPath, backupPath)) ... e: 53, 75, 3343, 3027, 61, ...
//
// The source is opened as Database::open opens a file for reading (so a journal or log that the file may be rid of
// is folded back into it first); it stays under the engine's shared lock while it is read, so no writer changes it
// meanwhile. A file of our journal mode is copied byte for byte; a file still in write-ahead-log mode (another
// program holds it, or it may not be written) is rebuilt by the engine from everything committed.
#include <QString>

namespace plat::dao {

// Copies the database `source` to `target` with the guarantees of plat::copyReplace: the copy is written to a
// working file beside the target and renamed over it once it is whole, so a failed copy leaves the target as it was
// and no file behind; the copy gets the source's permission bits. Results: 0; BadFileNameOrNumber for an empty
// name; PathFileAccessError when source and target are one file (also under another name) or the target is a
// folder; the errors of Database::open for the source (53 missing, 3343 no database, 3027 a dead writer's journal
// that only a writer may roll back, ...); the file errors of making the target.
int copyDatabase(const QString& source, const QString& target);

// The same into a file that exists already, empty and open for writing as `descriptor` at `path` (a working file
// its maker holds): the file keeps its identity. Nothing is flushed to disk.
int writeDatabase(const QString& source, int descriptor, const QString& path);

} // namespace plat::dao
