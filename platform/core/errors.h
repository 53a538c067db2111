#pragma once
// Error numbers shared by every layer. Failures travel as values (0 = success), never as exceptions
// across modules; the numbers are the classic ones the windows and messages expect.
#include <QString>

namespace plat::err {

constexpr int Ok = 0;
constexpr int InvalidProcedureCall = 5;
constexpr int Overflow = 6;
constexpr int OutOfMemory = 7;
constexpr int SubscriptOutOfRange = 9;
constexpr int TypeMismatch = 13;
constexpr int BadFileNameOrNumber = 52;
constexpr int FileNotFound = 53;
constexpr int FileAlreadyOpen = 55;
constexpr int DeviceIOError = 57;
constexpr int FileAlreadyExists = 58;
constexpr int DiskFull = 61;
constexpr int PermissionDenied = 70;
constexpr int PathFileAccessError = 75;
constexpr int PathNotFound = 76;
constexpr int ObjectVariableNotSet = 91;
constexpr int InvalidPicture = 481;
constexpr int ReservedError = 3000;
constexpr int CannotOpenDatabase = 3004; // generic "cannot open" of the engine
constexpr int InvalidDatabaseName = 3005;
constexpr int DatabaseLockedExclusively = 3006;
constexpr int TableAlreadyExists = 3010;
constexpr int TooManyTables = 3014;
constexpr int UpdateWithoutEdit = 3020; // update/setValue without addNew or edit
constexpr int NoCurrentRecord = 3021;
constexpr int DuplicateKey = 3022;
constexpr int DatabaseReadOnly = 3027;
constexpr int DiskReadError = 3040;
constexpr int DiskOrNetworkError = 3043;
constexpr int InvalidPath = 3044;
constexpr int CouldNotUseFile = 3051;
constexpr int InvalidFileName = 3055;
constexpr int TooFewParameters = 3061;
constexpr int CannotExecuteSelect = 3065;
constexpr int SyntaxError = 3075;
constexpr int InvalidSqlStatement = 3078; // also: table or query not found
constexpr int StatementNotAllowed = 3129; // not a SELECT, INSERT, UPDATE or DELETE statement
constexpr int TextAfterStatement = 3142;  // a second statement after the first
constexpr int RecordDeleted = 3167;
constexpr int RelatedRecordRequired = 3201;
constexpr int InvalidOperation = 3219;
constexpr int ItemNotFound = 3265;
constexpr int FieldCannotBeNull = 3315;
constexpr int ValidationRuleViolated = 3317;
constexpr int UnrecognisedDatabaseFormat = 3343;
constexpr int ConnectionNotOpen = 3420;
constexpr int Cancel = 32755;

// Dutch description of an error number; an unknown number gets a generic text with the number.
QString description(int number);

// Maps a QFileDevice::FileError (as int) plus errno seen at the failure onto the table above.
int fromFileError(int qfileError, int errnoValue = 0);

// Maps an errno value of a failed file operation onto the table above.
int fromErrno(int errnoValue);
// The same for the file test of opening a database by its path, where the engine's numbers tell a name that cannot
// name a file: a folder in the path that is a file (or a loop of links) is an invalid path, a name longer than the
// system takes an invalid file name; the rest as fromErrno.
int fromDatabasePathErrno(int errnoValue);

} // namespace plat::err
