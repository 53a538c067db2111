/*
 * Maps an SQLite result code, primary or extended, to the program's error numbers. The switch runs
 * on the primary code held in the low byte; the full extended code, and for SQLITE_ERROR alone the
 * message text, refine the choice. Codes that mean success map to err::Ok, and any code not listed
 * maps to err::ReservedError.
 */
#include "platform/core/errors.h"
#include "platform/dao/database.h"

#include <sqlite3.h>

namespace plat::dao {

int fromSqlite(int code, const QString& message)
{
    // Extended codes keep their primary code in the low byte, so SQLITE_CONSTRAINT_UNIQUE lands
    // under SQLITE_CONSTRAINT here and is told apart below by the full code.
    const int primary = code & 0xff;
    switch (primary) {
    case SQLITE_OK:
    case SQLITE_ROW:
    case SQLITE_DONE:
        return err::Ok;
    // SQLITE_ERROR covers many faults with one code, so the message is searched without regard to
    // case, in this order; a message matching none of these gives ReservedError.
    case SQLITE_ERROR:
        if (message.contains(QLatin1String("no such table"), Qt::CaseInsensitive))
            return err::InvalidSqlStatement;
        if (message.contains(QLatin1String("no such column"), Qt::CaseInsensitive))
            return err::ItemNotFound;
        if (message.contains(QLatin1String("already exists"), Qt::CaseInsensitive))
            return err::TableAlreadyExists;
        if (message.contains(QLatin1String("syntax error"), Qt::CaseInsensitive) ||
            message.contains(QLatin1String("incomplete input"), Qt::CaseInsensitive) ||
            message.contains(QLatin1String("unrecognized token"), Qt::CaseInsensitive))
            return err::SyntaxError;
        if (message.contains(QLatin1String("too many attached"), Qt::CaseInsensitive))
            return err::StatementNotAllowed;
        return err::ReservedError;
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return err::PermissionDenied;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_PROTOCOL:
        return err::DatabaseLockedExclusively;
    case SQLITE_NOMEM:
        return err::OutOfMemory;
    // Only the rollback variant is set apart; every other read-only code means the database cannot
    // be written.
    case SQLITE_READONLY:
        // A dead writer's journal that a connection without the right to write cannot roll back: the file is
        // sound, it only cannot be used here.
        if (code == SQLITE_READONLY_ROLLBACK)
            return err::CouldNotUseFile;
        return err::DatabaseReadOnly;
    case SQLITE_IOERR:
        // Only the out-of-memory I/O code is set apart; every other I/O failure, writes included,
        // reads as a disk read error.
        if (code == SQLITE_IOERR_NOMEM)
            return err::OutOfMemory;
        return err::DiskReadError;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_FORMAT:
        return err::UnrecognisedDatabaseFormat;
    case SQLITE_FULL:
        return err::DiskFull;
    case SQLITE_CANTOPEN:
        return err::InvalidPath;
    case SQLITE_CONSTRAINT:
        // Key conflicts (primary key, unique, rowid) become DuplicateKey, NOT NULL becomes
        // FieldCannotBeNull, a foreign key becomes RelatedRecordRequired, and any other
        // constraint, such as CHECK, becomes ValidationRuleViolated.
        switch (code) {
        case SQLITE_CONSTRAINT_PRIMARYKEY:
        case SQLITE_CONSTRAINT_UNIQUE:
        case SQLITE_CONSTRAINT_ROWID:
            return err::DuplicateKey;
        case SQLITE_CONSTRAINT_NOTNULL:
            return err::FieldCannotBeNull;
        case SQLITE_CONSTRAINT_FOREIGNKEY:
            return err::RelatedRecordRequired;
        default:
            return err::ValidationRuleViolated;
        }
    case SQLITE_MISMATCH:
        return err::TypeMismatch;
    case SQLITE_RANGE:
        return err::SubscriptOutOfRange;
    case SQLITE_TOOBIG:
        return err::Overflow;
    case SQLITE_NOLFS:
        return err::DiskOrNetworkError;
    default:
        return err::ReservedError;
    }
}

} // namespace plat::dao
