/*
 * Checks the error-number table of plat::err. Each listed number must have its own known
 * description, and the numbers that messages name must keep fixed values. Further tests check how
 * system errno values and Qt file-error kinds map onto table numbers, with a separate mapping for
 * database paths. Each mapping test loops over a table of cases and streams the input into the
 * failure message.
 */
#include "platform/core/errors.h"

#include <QFileDevice>
#include <QSet>

#include <gtest/gtest.h>

#include <cerrno>

namespace err = plat::err;

TEST(Errors, EveryNumberHasItsOwnDutchDescription)
{
    // Every number the layers can give, so a number added without its table row is caught.
    const int numbers[] = {
        err::InvalidProcedureCall,
        err::Overflow,
        err::OutOfMemory,
        err::SubscriptOutOfRange,
        err::TypeMismatch,
        err::BadFileNameOrNumber,
        err::FileNotFound,
        err::FileAlreadyOpen,
        err::DeviceIOError,
        err::FileAlreadyExists,
        err::DiskFull,
        err::PermissionDenied,
        err::PathFileAccessError,
        err::PathNotFound,
        err::ObjectVariableNotSet,
        err::InvalidPicture,
        err::ReservedError,
        err::CannotOpenDatabase,
        err::InvalidDatabaseName,
        err::DatabaseLockedExclusively,
        err::TableAlreadyExists,
        err::TooManyTables,
        err::UpdateWithoutEdit,
        err::NoCurrentRecord,
        err::DuplicateKey,
        err::DatabaseReadOnly,
        err::DiskReadError,
        err::DiskOrNetworkError,
        err::InvalidPath,
        err::CouldNotUseFile,
        err::InvalidFileName,
        err::TooFewParameters,
        err::CannotExecuteSelect,
        err::SyntaxError,
        err::InvalidSqlStatement,
        err::StatementNotAllowed,
        err::TextAfterStatement,
        err::RecordDeleted,
        err::RelatedRecordRequired,
        err::InvalidOperation,
        err::ItemNotFound,
        err::FieldCannotBeNull,
        err::ValidationRuleViolated,
        err::UnrecognisedDatabaseFormat,
        err::ConnectionNotOpen,
        err::Cancel,
    };
    // The set holds each description met so far, so a second number with the same text fails,
    // naming that number and its text.
    QSet<QString> seen;
    for (int n : numbers) {
        const QString d = plat::err::description(n);
        // A number without a table row gets the fallback text that starts with Onbekende fout, as
        // the last two checks below show for 12345 and 0.
        EXPECT_FALSE(d.startsWith("Onbekende fout")) << n;
        EXPECT_FALSE(seen.contains(d)) << n << ": " << d.toStdString();
        seen.insert(d);
    }
    // The numbers the messages name keep their classic values.
    EXPECT_EQ(err::FileNotFound, 53);
    EXPECT_EQ(err::PermissionDenied, 70);
    EXPECT_EQ(err::PathFileAccessError, 75);
    EXPECT_EQ(err::PathNotFound, 76);
    EXPECT_EQ(err::DatabaseLockedExclusively, 3006);
    EXPECT_EQ(err::DiskReadError, 3040);
    EXPECT_EQ(err::DiskOrNetworkError, 3043);
    EXPECT_EQ(err::InvalidPath, 3044);
    EXPECT_EQ(err::CouldNotUseFile, 3051);
    EXPECT_EQ(err::InvalidFileName, 3055);
    EXPECT_EQ(err::UnrecognisedDatabaseFormat, 3343);
    EXPECT_EQ(err::Cancel, 32755);
    // Zero is no listed number either: it gets the same fallback text, with the number appended.
    EXPECT_EQ(plat::err::description(12345), "Onbekende fout 12345");
    EXPECT_EQ(plat::err::description(0), "Onbekende fout 0");
}

TEST(Errors, SystemErrorsMapOntoTheTable)
{
    struct Case {
        int errnoValue;
        int expected;
    };
    // Several errno values share one number: EACCES, EPERM and EROFS all give PermissionDenied,
    // and ENOSPC and EDQUOT both give DiskFull.
    const Case cases[] = {
        {ENOENT, err::FileNotFound},
        {ENOTDIR, err::PathNotFound},
        {EACCES, err::PermissionDenied},
        {EPERM, err::PermissionDenied},
        {EROFS, err::PermissionDenied},
        {EEXIST, err::FileAlreadyExists},
        {ENOSPC, err::DiskFull},
        {EDQUOT, err::DiskFull},
        {EISDIR, err::BadFileNameOrNumber},
        {ENAMETOOLONG, err::BadFileNameOrNumber},
        {EINVAL, err::BadFileNameOrNumber},
        {EIO, err::DeviceIOError},
        {EBUSY, err::FileAlreadyOpen},
        {ETXTBSY, err::FileAlreadyOpen},
        {ELOOP, err::PathFileAccessError},
        {EXDEV, err::PathFileAccessError},
        {0, err::PathFileAccessError}, // a failure without a reason is still a failure
    };
    // Each errno is streamed into the failure message, so a wrong mapping names its errno.
    for (const Case& c : cases)
        EXPECT_EQ(plat::err::fromErrno(c.errnoValue), c.expected) << c.errnoValue;
}

TEST(Errors, ADatabasePathThatCannotNameAFileIsAnInvalidPathOrName)
{
    struct Case {
        int errnoValue;
        int expected;
    };
    // Among these cases, the results differ from fromErrno only for path-shaped failures. ENOTDIR
    // and ELOOP become InvalidPath instead of PathNotFound and PathFileAccessError, and
    // ENAMETOOLONG becomes InvalidFileName instead of BadFileNameOrNumber. ENOENT, EACCES and
    // EISDIR keep fromErrno's numbers.
    const Case cases[] = {
        {ENOTDIR, err::InvalidPath},          // a folder of the path is a file
        {ELOOP, err::InvalidPath},            // links that lead round in a circle
        {ENAMETOOLONG, err::InvalidFileName}, // longer than the file system takes
        {ENOENT, err::FileNotFound},
        {EACCES, err::PermissionDenied},
        {EISDIR, err::BadFileNameOrNumber},
    };
    for (const Case& c : cases)
        EXPECT_EQ(plat::err::fromDatabasePathErrno(c.errnoValue), c.expected) << c.errnoValue;
}

TEST(Errors, FileFailuresMapOntoTheTable)
{
    struct Case {
        int qt;
        int errnoValue;
        int expected;
    };
    // With a non-zero errno, the expected numbers are the ones fromErrno gives for that errno,
    // written as plain numbers: ENOENT 53, EACCES and EROFS 70, ENOTDIR 76. NoError with no errno
    // gives 0.
    const Case cases[] = {
        {QFileDevice::NoError, 0, 0},
        {QFileDevice::OpenError, ENOENT, 53},
        {QFileDevice::OpenError, EACCES, 70},
        {QFileDevice::OpenError, EROFS, 70},
        {QFileDevice::OpenError, ENOTDIR, 76},
        {QFileDevice::WriteError, ENOSPC, 61},
        // Without errno the kind of failure decides.
        {QFileDevice::OpenError, 0, err::FileNotFound},
        {QFileDevice::PermissionsError, 0, err::PermissionDenied},
        {QFileDevice::ReadError, 0, err::DeviceIOError},
        {QFileDevice::WriteError, 0, err::DeviceIOError},
        {QFileDevice::ResourceError, 0, err::DeviceIOError},
        {QFileDevice::CopyError, 0, err::PathFileAccessError},
        {QFileDevice::RenameError, 0, err::PathFileAccessError},
        {QFileDevice::RemoveError, 0, err::PathFileAccessError},
        {QFileDevice::UnspecifiedError, 0, err::PathFileAccessError},
        {QFileDevice::FatalError, 0, err::PathFileAccessError},
    };
    // The failure message names both the Qt kind and the errno of the case.
    for (const Case& c : cases)
        EXPECT_EQ(plat::err::fromFileError(c.qt, c.errnoValue), c.expected) << c.qt << " " << c.errnoValue;
}
