#pragma once
// Database files as other programs leave them when they end badly, made by a child process of the test that
// writes to the file through the engine directly and ends without closing it:
//
//   ASSERT_TRUE(plat::test::killWriterMidTransaction(bank, {"UPDATE Questions SET QuestionText = hex(randomblob(150))"}));
//   // bank.kwb holds half-written pages; bank.kwb-journal beside it holds what they were
//
//   ASSERT_TRUE(plat::test::leaveCommittedRowsInWal(bank, {"INSERT INTO Topics (TopicName) VALUES ('Nieuw')"}));
//   // the new row is committed, but only bank.kwb-wal holds it
//
// The statements are the test's own; no program code runs in the child. What such a file became is then checked with
//   EXPECT_EQ(plat::test::soundSingleFile(bank), "ok");
#include <QString>
#include <QStringList>

namespace plat::test {

// A writer killed in the middle of a transaction (a program killed, a power cut during a save): the child opens the
// file, keeps hardly any page in memory (so the changed pages reach the file before the commit), begins a
// transaction, runs `statements` and is killed with SIGKILL before it commits. The file is then left with uncommitted
// pages and a hot rollback journal beside it ("<path>-journal"). True when it came out so: the statements ran, the
// file changed and the journal stays. The statements must change more than a few pages (a few hundred rows).
bool killWriterMidTransaction(const QString& path, const QStringList& statements);

// A writer in the engine's write-ahead-log mode that ended without closing (as another SQLite tool may leave a
// file): the child switches the file to WAL mode with automatic checkpoints off, runs `statements`, each committed on
// its own, and ends with _exit(0). The committed pages then stand only in "<path>-wal". True when it came out so.
bool leaveCommittedRowsInWal(const QString& path, const QStringList& statements);

// A file as another SQLite tool leaves it that switched it to write-ahead-log mode and then closed it properly: the
// header gives the mode, and no log or index stands beside it. True when it came out so.
bool leaveInWalMode(const QString& path);

// The side files the engine keeps beside a database file ("-journal", "-wal", "-shm") that exist beside `path`, by
// their suffix: {} when the file stands alone.
QStringList sideFiles(const QString& path);

// The journal mode a database file's header gives it: "wal" (write-ahead log) or "rollback" (a journal beside the
// file while it is written: the mode of our files); "" when the file has no database header.
QString journalModeOf(const QString& path);

// "ok" when `path` is one sound database file as our files are: nothing beside it, the header in the rollback
// mode, and the engine's quick check (on a read-only connection of its own) finds nothing wrong. Otherwise what is
// not so.
QString soundSingleFile(const QString& path);

} // namespace plat::test
