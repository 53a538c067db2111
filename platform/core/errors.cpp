/*
 * Maps the shared error numbers to their display texts and turns failures from the C library and
 * from QFileDevice into those numbers. description scans one fixed table of number and text pairs.
 * fromFileError hands any nonzero errno to fromErrno and reads the QFileDevice code only when
 * errno is zero. fromDatabasePathErrno changes three errno values into numbers of the database
 * engine and hands every other value to fromErrno, so all three mappers end on the same table.
 */
#include "platform/core/errors.h"

#include <QFileDevice>

#include <cerrno>

namespace plat::err {

namespace {
// One table row: an error number and its display text.
struct Entry {
    int number;
    const char* text;
};

// One table of our own; descriptions are shown to the teacher inside messages ("<message>").
const Entry kTable[] = {
    {InvalidProcedureCall, "Ongeldige procedureaanroep of ongeldig argument"},
    {Overflow, "Overloop: de waarde valt buiten het toegestane bereik"},
    {OutOfMemory, "Onvoldoende geheugen"},
    {SubscriptOutOfRange, "Index valt buiten het bereik"},
    {TypeMismatch, "Typen komen niet overeen"},
    {BadFileNameOrNumber, "Ongeldige bestandsnaam of ongeldig bestandsnummer"},
    {FileNotFound, "Bestand niet gevonden"},
    {FileAlreadyOpen, "Het bestand is al geopend"},
    {DeviceIOError, "Invoer-/uitvoerfout van het apparaat"},
    {FileAlreadyExists, "Het bestand bestaat al"},
    {DiskFull, "De schijf is vol"},
    {PermissionDenied, "Toegang geweigerd"},
    {PathFileAccessError, "Fout bij de toegang tot pad of bestand"},
    {PathNotFound, "Pad niet gevonden"},
    {ObjectVariableNotSet, "Er is geen databank geopend"},
    {InvalidPicture, "Ongeldige afbeelding"},
    {ReservedError, "Gereserveerde fout van de databank"},
    {CannotOpenDatabase, "De databank kan niet worden geopend"},
    {InvalidDatabaseName, "Ongeldige naam van de databank"},
    {DatabaseLockedExclusively, "De databank is door een ander programma vergrendeld"},
    {TableAlreadyExists, "De tabel bestaat al"},
    {TooManyTables, "Er kunnen geen tabellen meer worden geopend"},
    {UpdateWithoutEdit, "Bijwerken zonder dat een rij wordt toegevoegd of gewijzigd"},
    {NoCurrentRecord, "Er is geen huidige rij"},
    {DuplicateKey, "Dubbele waarde in een sleutel of unieke index"},
    {DatabaseReadOnly, "De databank of het object is alleen-lezen"},
    {DiskReadError, "Leesfout op de schijf"},
    {DiskOrNetworkError, "Schijf- of netwerkfout"},
    {InvalidPath, "Het pad is ongeldig"},
    {CouldNotUseFile, "Het bestand kan niet worden gebruikt: het is alleen-lezen of in gebruik"},
    {InvalidFileName, "Ongeldige bestandsnaam"},
    {TooFewParameters, "Te weinig parameters"},
    {CannotExecuteSelect, "Een selectiequery kan niet worden uitgevoerd als actie"},
    {SyntaxError, "Syntaxisfout in een opdracht van de databank"},
    {InvalidSqlStatement, "Ongeldige opdracht, of de tabel of query bestaat niet"},
    {StatementNotAllowed, "Ongeldige opdracht: alleen SELECT, INSERT, UPDATE of DELETE is toegestaan"},
    {TextAfterStatement, "Er staan tekens na het einde van de opdracht"},
    {RecordDeleted, "De rij is verwijderd"},
    {RelatedRecordRequired, "Er is een gerelateerde rij nodig"},
    {InvalidOperation, "Ongeldige bewerking"},
    {ItemNotFound, "Het veld of item bestaat niet"},
    {FieldCannotBeNull, "Het veld mag niet leeg zijn"},
    {ValidationRuleViolated, "De waarde voldoet niet aan de regels van de databank"},
    {UnrecognisedDatabaseFormat, "Onbekende indeling van de databank"},
    {ConnectionNotOpen, "De verbinding met de databank is niet open"},
    {Cancel, "Geannuleerd door de gebruiker"},
};
} // namespace

// Linear search of the table, returning the first entry that matches; a number not in the table
// gets a generic text that carries the number.
QString description(int number)
{
    for (const Entry& e : kTable)
        if (e.number == number)
            return QString::fromUtf8(e.text);
    return QStringLiteral("Onbekende fout %1").arg(number);
}

int fromErrno(int e)
{
    switch (e) {
    // errno 0 means the failure set no errno; it still maps to an error, never to Ok.
    case 0:
        return PathFileAccessError;
    case ENOENT:
        return FileNotFound;
    case ENOTDIR:
        return PathNotFound;
    // Each refusal by the system, including a read-only file system, is reported as
    // PermissionDenied.
    case EACCES:
    case EPERM:
    case EROFS:
        return PermissionDenied;
    case EEXIST:
        return FileAlreadyExists;
    case ENOSPC:
    case EDQUOT:
        return DiskFull;
    case EISDIR:
    case ENAMETOOLONG:
    case EINVAL:
        return BadFileNameOrNumber;
    case EIO:
        return DeviceIOError;
    case EBUSY:
    case ETXTBSY:
        return FileAlreadyOpen;
    default:
        return PathFileAccessError;
    }
}

int fromDatabasePathErrno(int e)
{
    // Only these three values differ from fromErrno: ENOTDIR and ELOOP become InvalidPath, and
    // ENAMETOOLONG becomes InvalidFileName instead of BadFileNameOrNumber.
    switch (e) {
    case ENOTDIR:
    case ELOOP:
        return InvalidPath;
    case ENAMETOOLONG:
        return InvalidFileName;
    default:
        return fromErrno(e);
    }
}

int fromFileError(int qfileError, int errnoValue)
{
    // A nonzero errno wins over the QFileDevice code, so ENOTDIR gives PathNotFound even when the
    // code is OpenError.
    if (errnoValue != 0)
        return fromErrno(errnoValue);
    switch (static_cast<QFileDevice::FileError>(qfileError)) {
    // Ok comes back only when both errno and the file code are zero.
    case QFileDevice::NoError:
        return Ok;
    case QFileDevice::PermissionsError:
        return PermissionDenied;
    // An open failure with no errno is taken as a file that does not exist.
    case QFileDevice::OpenError:
        return FileNotFound;
    case QFileDevice::ReadError:
    case QFileDevice::WriteError:
    case QFileDevice::ResourceError:
        return DeviceIOError;
    case QFileDevice::CopyError:
    case QFileDevice::RenameError:
    case QFileDevice::RemoveError:
    case QFileDevice::PositionError:
    case QFileDevice::ResizeError:
    case QFileDevice::UnspecifiedError:
    case QFileDevice::AbortError:
    case QFileDevice::TimeOutError:
    case QFileDevice::FatalError:
    // Codes not listed, including values outside the enum, fall back on PathFileAccessError.
    default:
        return PathFileAccessError;
    }
}

} // namespace plat::err
