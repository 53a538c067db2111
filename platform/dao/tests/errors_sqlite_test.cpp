// Engine results onto the error numbers the windows and messages know, and the engine's own words kept with them.
#include "dao_fixture.h"
#include "platform/core/errors.h"
#include "platform/dao/database.h"

#include <gtest/gtest.h>

#include <functional>
#include <sqlite3.h>

namespace err = plat::err;

TEST(SqliteErrors, EveryEngineResultMapsOntoTheTable)
{
    struct Case {
        int code;
        const char* message;
        int expected;
    };
    const Case cases[] = {
        {SQLITE_OK, "", err::Ok},
        {SQLITE_DONE, "", err::Ok},
        {SQLITE_ROW, "", err::Ok},
        {SQLITE_ERROR, "no such table: Topics", err::InvalidSqlStatement},
        {SQLITE_ERROR, "no such column: Nummer", err::ItemNotFound},
        {SQLITE_ERROR, "near \"FROM\": syntax error", err::SyntaxError},
        {SQLITE_ERROR, "incomplete input", err::SyntaxError},
        {SQLITE_ERROR, "table Topics already exists", err::TableAlreadyExists},
        {SQLITE_ERROR, "too many attached databases - max 0", err::StatementNotAllowed},
        {SQLITE_ERROR, "SQL logic error", err::ReservedError},
        {SQLITE_PERM, "", err::PermissionDenied},
        {SQLITE_BUSY, "database is locked", err::DatabaseLockedExclusively},
        {SQLITE_BUSY_SNAPSHOT, "", err::DatabaseLockedExclusively},
        {SQLITE_LOCKED, "", err::DatabaseLockedExclusively},
        {SQLITE_NOMEM, "", err::OutOfMemory},
        {SQLITE_READONLY, "attempt to write a readonly database", err::DatabaseReadOnly},
        {SQLITE_READONLY_ROLLBACK, "attempt to write a readonly database", err::CouldNotUseFile},
        {SQLITE_IOERR, "disk I/O error", err::DiskReadError},
        {SQLITE_IOERR_READ, "", err::DiskReadError},
        {SQLITE_IOERR_NOMEM, "", err::OutOfMemory},
        {SQLITE_CORRUPT, "database disk image is malformed", err::UnrecognisedDatabaseFormat},
        {SQLITE_NOTADB, "file is not a database", err::UnrecognisedDatabaseFormat},
        {SQLITE_FORMAT, "", err::UnrecognisedDatabaseFormat},
        {SQLITE_FULL, "database or disk is full", err::DiskFull},
        {SQLITE_CANTOPEN, "unable to open database file", err::InvalidPath},
        {SQLITE_CONSTRAINT_UNIQUE, "", err::DuplicateKey},
        {SQLITE_CONSTRAINT_PRIMARYKEY, "", err::DuplicateKey},
        {SQLITE_CONSTRAINT_NOTNULL, "", err::FieldCannotBeNull},
        {SQLITE_CONSTRAINT_FOREIGNKEY, "", err::RelatedRecordRequired},
        {SQLITE_CONSTRAINT_CHECK, "", err::ValidationRuleViolated},
        {SQLITE_MISMATCH, "", err::TypeMismatch},
        {SQLITE_RANGE, "", err::SubscriptOutOfRange},
        {SQLITE_TOOBIG, "", err::Overflow},
        {SQLITE_MISUSE, "", err::ReservedError},
        {SQLITE_INTERNAL, "", err::ReservedError},
    };
    for (const Case& c : cases)
        EXPECT_EQ(plat::dao::fromSqlite(c.code, QString::fromUtf8(c.message)), c.expected)
            << c.code << " " << c.message;
}

TEST(SqliteErrors, TheLayersNumbersHaveDutchDescriptions)
{
    for (int n : {3010, 3020, 3022, 3061, 3065, 3129, 3142, 3167, 3201, 3219, 3317})
        EXPECT_FALSE(err::description(n).startsWith("Onbekende fout")) << n;
}

class EngineMessageTest : public dao_test::DaoTest {};

TEST_F(EngineMessageTest, TheEnginesOwnMessageIsKeptOnlyForTheEnginesOwnFailure)
{
    plat::dao::Database db;
    ASSERT_EQ(db.open(bank()), 0);
    EXPECT_EQ(db.lastEngineMessage(), QString());
    struct Case {
        const char* name;
        std::function<int()> call;
        int error;
        const char* engineMessage; // "" where the layer refused on its own
    };
    const Case cases[] = {
        {"a column twice", [&] { return db.executeSql(QStringLiteral("ALTER TABLE Version ADD COLUMN Program TEXT")); },
         err::ReservedError, "duplicate column name: Program"},
        {"a row the trigger stops",
         [&] {
             db.executeSql(QStringLiteral("CREATE TRIGGER Stop BEFORE UPDATE ON Version BEGIN "
                                          "SELECT RAISE(ABORT, 'niet veranderen'); END"));
             return db.executeSql(QStringLiteral("UPDATE Version SET Version = '9'"));
         },
         err::ValidationRuleViolated, "niet veranderen"},
        {"no such stored query", [&] { return db.execute(QStringLiteral("Bestaat niet")); }, err::InvalidSqlStatement,
         ""},
        {"two statements", [&] { return db.executeSql(QStringLiteral("DELETE FROM Topics; DELETE FROM Items")); },
         err::TextAfterStatement, ""},
        {"a call that succeeds", [&] { return db.executeSql(QStringLiteral("DELETE FROM Topics")); }, err::Ok, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case follows an engine failure, so that a message left from before would show.
        db.executeSql(QStringLiteral("SELECT * FROM NoSuchTable"));
        ASSERT_FALSE(db.lastEngineMessage().isEmpty());
        EXPECT_EQ(c.call(), c.error);
        EXPECT_EQ(db.lastEngineMessage(), QString::fromUtf8(c.engineMessage));
    }
}
