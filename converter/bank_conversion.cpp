#include "converter/bank_conversion.h"

#include "converter/bank_in_use.h"
#include "platform/core/errors.h"
#include "platform/core/files.h"
#include "platform/core/text.h"
#include "platform/dao/dao.h"

#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QStringList>
#include <QVariant>

#include <cerrno>
#include <cmath>
#include <limits>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace dbconv {

namespace {

using plat::dao::Database;
using plat::dao::OpenMode;
using plat::dao::Recordset;
namespace err = plat::err;

// The ten tables a bank of the earlier schema holds.
const char* const kEarlierTables[] = {"Groups",       "Items",    "QGroups", "QTopics", "Questions",
                                      "TestProfiles", "TestsDef", "TestsEx", "Topics",  "TQuestions"};

constexpr int kSteps = 13;

// How a field of an old row reaches the new row.
enum class Take {
    Copy,      // the value unchanged
    Reference, // an ID of another table, translated through the map
    OrderText, // a version's order text, its question IDs translated
};

struct FieldCopy {
    const char* name;
    Take take = Take::Copy;
    const char* mappedTable = nullptr; // for Reference: the table whose IDs the field holds
};

struct TableCopy {
    const char* table;
    QList<FieldCopy> fields;       // set on the new row in this order
    const char* idField = nullptr; // the table's own automatic ID, stored in the map under `table`
    bool markNotDeleted = false;   // the new row gets Deleted = False
};

FieldCopy copied(const char* name)
{
    return {name, Take::Copy, nullptr};
}
FieldCopy through(const char* name, const char* table)
{
    return {name, Take::Reference, table};
}

// The ten copies, in their order: every table whose IDs are mapped comes before the tables that refer to it.
const QList<TableCopy>& tableCopies()
{
    static const QList<TableCopy> copies = {
        {"Groups", {copied("GroupName"), copied("Remark")}, "GroupID"},
        {"Topics", {copied("TopicName"), copied("Remark")}, "TopicID"},
        {"Questions",
         {copied("QuestionText"), copied("Remark"), copied("Open"), copied("FixedAnswers"), copied("NoItems")},
         "QuestionID",
         true},
        {"Items", {through("QuestionID", "Questions"), copied("ItemID"), copied("ItemText"), copied("Correct")}},
        {"QGroups", {through("QuestionID", "Questions"), through("GroupID", "Groups"), copied("Level")}},
        {"QTopics", {through("QuestionID", "Questions"), through("TopicID", "Topics")}},
        {"TestsDef",
         {copied("TestName"), copied("Title"), copied("Header"), copied("Footer"), copied("Remark")},
         "TestID"},
        {"TestsEx",
         {through("TestID", "TestsDef"), copied("Version"), copied("Date"), {"Info", Take::OrderText, nullptr}}},
        {"TQuestions",
         {through("TestID", "TestsDef"), through("QuestionID", "Questions"), copied("Position"),
          copied("FixedPosition")}},
        {"TestProfiles",
         {copied("ProfileName"), copied("QStyle"), copied("AStyle"), copied("QHead"), copied("QTail"), copied("AHead"),
          copied("ATail")}},
    };
    return copies;
}

// An ID as the old bank holds it: a whole number in the 32-bit range. NULL, text that is no number and
// fractions name no row.
bool readID(const QVariant& value, qint32& id)
{
    if (value.isNull())
        return false;
    bool ok = false;
    qint64 number = 0;
    switch (value.typeId()) {
    case QMetaType::Double: {
        // The range is checked on the value as read: a real beyond 64 bits has no whole-number form to test.
        const double d = value.toDouble();
        if (!(d >= std::numeric_limits<qint32>::min() && d <= std::numeric_limits<qint32>::max()) || d != std::trunc(d))
            return false;
        number = qint64(d);
        ok = true;
        break;
    }
    default:
        number = value.toString().trimmed().toLongLong(&ok);
        break;
    }
    if (!ok || number < std::numeric_limits<qint32>::min() || number > std::numeric_limits<qint32>::max())
        return false;
    id = qint32(number);
    return true;
}

// A row the new bank refuses for what it holds (a value its field does not take, a key or rule it breaks) is a
// fault of the old bank; any other failure of the new bank (room, rights, the disk, the template) is one of
// making a new file there.
bool isRowRefusal(int e)
{
    switch (e) {
    case err::DuplicateKey:
    case err::FieldCannotBeNull:
    case err::RelatedRecordRequired:
    case err::ValidationRuleViolated:
    case err::TypeMismatch:
    case err::Overflow:
        return true;
    default:
        return false;
    }
}

ConversionOutcome newBankFailure(int e)
{
    return isRowRefusal(e) ? ConversionOutcome::Corrupt : ConversionOutcome::CannotCreate;
}

// True when both files hold the same bytes.
bool sameContents(const QString& a, const QString& b)
{
    QFile fa(a), fb(b);
    if (!fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly) || fa.size() != fb.size())
        return false;
    constexpr qint64 chunk = 1 << 16;
    while (!fa.atEnd()) {
        const QByteArray x = fa.read(chunk);
        const QByteArray y = fb.read(chunk);
        if (x.isEmpty() || x != y)
            return false;
    }
    return fb.atEnd();
}

// What the open database is, its in-use state aside; `version` gets the version text of its Version row.
BankKind kindOf(Database& db, const QString& targetVersion, QString& version)
{
    {
        Recordset rs;
        QVariant program;
        if (db.isOpen() && db.openTable(rs, QStringLiteral("Version")) == err::Ok &&
            rs.value(QStringLiteral("Program"), program) == err::Ok && !program.isNull()) {
            if (program.toString() != QLatin1String("Zolvano"))
                return BankKind::NotZolvano;
            // A Version row without a version field reads as an empty version: an earlier schema.
            version = rs.text(QStringLiteral("Version"));
            if (version == targetVersion)
                return BankKind::UpToDate;
            if (plat::Val(version) > plat::Val(targetVersion))
                return BankKind::Newer;
            return BankKind::EarlierSchema;
        }
    }
    for (const char* table : kEarlierTables)
        if (!TableExists(db, QString::fromLatin1(table)))
            return BankKind::NotZolvano;
    return BankKind::EarlierSchema;
}

// The version text of an open bank's Version row ("" without one).
QString versionOf(Database& db)
{
    Recordset rs;
    return db.openTable(rs, QStringLiteral("Version")) == err::Ok ? rs.text(QStringLiteral("Version")) : QString();
}

constexpr int kBackupNames = 9999;

// The n-th backup name BackupPathFor tries for `path`. The file list offers names ending in ".kwb", but a link may
// lead to a file of any name: such a name is kept whole, and the backup stays in the file's folder.
QString backupCandidate(const QString& path, int n)
{
    const bool bankName = QFileInfo(path).fileName().endsWith(u".kwb", Qt::CaseInsensitive);
    return path.left(bankName ? path.size() - 4 : path.size()) + QStringLiteral("_oud") +
           (n == 1 ? QString() : QString::number(n)) + QStringLiteral(".kwb");
}

// True when `name` is the file name of one of the backup names BackupPathFor tries for `path`.
bool isBackupName(const QString& path, const QString& name)
{
    const QString first = QFileInfo(backupCandidate(path, 1)).fileName();
    const qsizetype stem = first.size() - 4; // up to "_oud"
    if (name.size() < first.size() || !name.startsWith(QStringView(first).left(stem)) || !name.endsWith(u".kwb"))
        return false;
    const QStringView number = QStringView(name).mid(stem, name.size() - first.size());
    if (number.isEmpty())
        return true;
    bool ok = false;
    const int n = number.toInt(&ok);
    return ok && n >= 2 && n <= kBackupNames && QFileInfo(backupCandidate(path, n)).fileName() == name;
}

// The run of one conversion: the files it made so far, removed again on failure.
class Conversion {
public:
    // A link is converted as the file it names: the backup and the new bank are made beside that file, and the new
    // bank takes its place, so the link leads to the converted bank.
    Conversion(const QString& path, const QString& templatePath, IDMap& map, const ProgressFunction& progress)
        : m_path(plat::resolvedFilePath(path)),
          m_templatePath(templatePath),
          m_map(map),
          m_progress(progress)
    {
    }

    ~Conversion()
    {
        // Whatever ended the run before the rename: the original stays as it was, nothing of ours stays.
        // The connections first: the working file's own descriptor is closed (and the file deleted) after them.
        m_newBank.close();
        m_oldBank.close();
        m_working.reset();
        // Only the backup this run made, as long as its name still leads to it.
        if (!m_done && !m_backupPath.isEmpty() && m_backup->isNamed(m_backupPath))
            plat::deleteFile(m_backupPath);
        m_backup.reset();
        m_hold.reset();
        m_map.Reset();
    }

    ConversionResult run();

private:
    ConversionResult failed(ConversionOutcome outcome, int error, const QString& detail)
    {
        ConversionResult r;
        r.outcome = outcome;
        r.error = error;
        r.detail = detail;
        return r;
    }
    void step(int k) { report(double(k) / kSteps * 100.0); }
    void report(double percentage)
    {
        if (m_progress)
            m_progress(percentage);
    }
    int makeBackup(unsigned mode);
    int copyTable(const TableCopy& copy, QString& detail, ConversionOutcome& outcome);

    QString m_path;
    QString m_templatePath;
    IDMap& m_map;
    const ProgressFunction& m_progress;
    std::unique_ptr<plat::FileHold> m_hold;       // the original, so that no other conversion starts on it
    std::unique_ptr<plat::WorkingFile> m_backup;  // the backup this run made
    QString m_backupPath;                         // its name, once it has one
    std::unique_ptr<plat::WorkingFile> m_working; // the new bank until it takes the original's place
    Database m_oldBank;
    Database m_newBank;
    bool m_done = false;
};

ConversionResult Conversion::run()
{
    report(0.0);
    const QByteArray native = QFile::encodeName(m_path);
    struct stat original;
    if (::stat(native.constData(), &original) != 0)
        return failed(ConversionOutcome::CannotCreate, err::fromErrno(errno), QStringLiteral("no file"));
    // A file the user may not change is not replaced behind his back, though the folder would allow it.
    if (::access(native.constData(), W_OK) != 0)
        return failed(ConversionOutcome::CannotCreate, err::PermissionDenied, QStringLiteral("read-only file"));

    // One conversion of a bank at a time, also of two users on a shared folder: a second is told at once that the
    // bank is in use, instead of making a backup under a name the first one chose.
    m_hold = std::make_unique<plat::FileHold>(m_path);
    if (int e = m_hold->error()) {
        if (e == err::FileAlreadyOpen)
            return failed(ConversionOutcome::InUse, e, QStringLiteral("held by another conversion"));
        return failed(ConversionOutcome::CannotCreate, e, QStringLiteral("cannot hold the file"));
    }

    // What earlier runs on this bank left when they were killed: their working files, as large as the bank, the
    // new bank's beside the bank and the backup's beside each backup name a run may have chosen.
    plat::removeLeftoverWorkingFiles(QFileInfo(m_path).absolutePath(), [this](const QString& target) {
        return target == QFileInfo(m_path).fileName() || isBackupName(m_path, target);
    });

    if (int e = makeBackup(original.st_mode))
        return failed(ConversionOutcome::CannotCreate, e, QStringLiteral("backup"));
    if (!sameContents(m_path, m_backupPath))
        return failed(ConversionOutcome::InUse, err::FileAlreadyOpen, QStringLiteral("changed during the backup"));
    step(1);

    // The new bank starts as a copy of the template, in a working file beside the original that this run holds
    // (a later run sees that it is in use).
    m_working = std::make_unique<plat::WorkingFile>(m_path);
    if (int e = m_working->error())
        return failed(ConversionOutcome::CannotCreate, e, QStringLiteral("working file"));
    if (int e = plat::dao::writeDatabase(m_templatePath, m_working->descriptor(), m_working->path()))
        return failed(ConversionOutcome::CannotCreate, e, QStringLiteral("template"));
    // The converted bank keeps the original's permissions (and may be written by its owner).
    if (::fchmod(m_working->descriptor(), (original.st_mode & 0777) | S_IWUSR) != 0)
        return failed(ConversionOutcome::CannotCreate, err::fromErrno(errno), QStringLiteral("permissions"));
    step(2);

    m_map.Reset();
    if (int e = m_newBank.open(m_working->path(), OpenMode::ReadWrite))
        return failed(ConversionOutcome::CannotCreate, e,
                      QStringLiteral("opening the new bank: ") + m_newBank.lastErrorText());
    // The rows are read from the backup, so what is converted is exactly what is kept.
    if (int e = m_oldBank.open(m_backupPath, OpenMode::ReadOnly))
        return failed(ConversionOutcome::Corrupt, e, QStringLiteral("opening the old bank"));
    // The file was checked before the run; what it holds now is converted only when it still is of the earlier
    // schema (another run may have converted it since).
    {
        QString version;
        if (kindOf(m_oldBank, versionOf(m_newBank), version) != BankKind::EarlierSchema)
            return failed(ConversionOutcome::InUse, err::FileAlreadyOpen,
                          QStringLiteral("no longer of the earlier schema"));
    }
    step(3);

    {
        // One transaction: a bank of ten thousand questions is copied in well under a second. The working
        // file is thrown away on failure, so the transaction carries no meaning beyond speed.
        plat::dao::Transaction tx(m_newBank);
        if (int e = tx.error())
            return failed(ConversionOutcome::CannotCreate, e, QStringLiteral("transaction"));
        int k = 4;
        for (const TableCopy& copy : tableCopies()) {
            QString detail;
            ConversionOutcome outcome = ConversionOutcome::Corrupt;
            if (int e = copyTable(copy, detail, outcome))
                return failed(outcome, e, detail);
            step(k++);
        }
        if (int e = tx.commit())
            return failed(newBankFailure(e), e, QStringLiteral("commit"));
    }
    m_newBank.close();
    m_oldBank.close();

    // Only a file nobody opened or changed meanwhile is replaced. A journal or a log beside the original means a
    // program wrote to it meanwhile: the engine would apply that log to the new bank at its next opening.
    if (isBankInUse(m_path, m_hold->descriptor()) || !sameContents(m_path, m_backupPath) ||
        plat::dao::hasJournalOrLog(m_path))
        return failed(ConversionOutcome::InUse, err::FileAlreadyOpen, QStringLiteral("in use before the rename"));
    if (int e = m_working->replaceTarget())
        return failed(ConversionOutcome::CannotCreate, e, QStringLiteral("rename"));
    m_done = true;

    ConversionResult r;
    r.outcome = ConversionOutcome::Converted;
    r.backupPath = m_backupPath;
    return r;
}

// The backup: a complete copy of the original, with what a journal or a log beside the original holds (a file of
// our journal mode is copied byte for byte), written whole before it takes the first free backup name. The name is
// taken without replacing what stands there, so a name that a user or another program took meanwhile is passed by.
int Conversion::makeBackup(unsigned mode)
{
    QString name = BackupPathFor(m_path);
    if (name.isEmpty())
        return err::FileAlreadyExists;
    m_backup = std::make_unique<plat::WorkingFile>(name);
    if (int e = m_backup->error())
        return e;
    if (int e = plat::dao::writeDatabase(m_path, m_backup->descriptor(), m_backup->path()))
        return e;
    if (int e = m_backup->settle(mode))
        return e;
    for (int tries = 0; !name.isEmpty() && tries < kBackupNames; ++tries, name = BackupPathFor(m_path)) {
        const int e = m_backup->claimName(name);
        if (e == err::Ok) {
            m_backupPath = name;
            return err::Ok;
        }
        if (e != err::FileAlreadyExists)
            return e;
    }
    return err::FileAlreadyExists;
}

int Conversion::copyTable(const TableCopy& copy, QString& detail, ConversionOutcome& outcome)
{
    const QString table = QString::fromLatin1(copy.table);
    detail = table;
    Recordset oldRows;
    if (int e = m_oldBank.openTable(oldRows, table))
        return e;
    // Every field read must be there, also in an empty table: a table without one is not of this schema.
    QStringList names, mappedTables;
    for (const FieldCopy& field : copy.fields) {
        names << QString::fromLatin1(field.name);
        mappedTables << QString::fromLatin1(field.mappedTable);
        if (!oldRows.hasField(names.last())) {
            detail = table + u'.' + names.last();
            return err::ItemNotFound;
        }
    }
    const QString idField = copy.idField ? QString::fromLatin1(copy.idField) : QString();
    if (!idField.isEmpty() && !oldRows.hasField(idField)) {
        detail = table + u'.' + idField;
        return err::ItemNotFound;
    }

    // One INSERT per old row, its values bound; the new row's automatic ID is there as soon as it is added.
    // From here on a failure of the new bank is classified by newBankFailure; the old bank's are Corrupt.
    QStringList columns = names;
    if (copy.markNotDeleted)
        columns << QStringLiteral("Deleted");
    QStringList keys, marks;
    for (qsizetype i = 0; i < columns.size(); ++i) {
        keys << QStringLiteral("v%1").arg(i);
        marks << u':' + keys.last();
    }
    const QString insert =
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, columns.join(u','), marks.join(u','));
    plat::dao::Params row;
    if (copy.markNotDeleted)
        row.insert(keys.last(), false);
    for (; !oldRows.eof(); oldRows.moveNext()) {
        for (qsizetype f = 0; f < names.size(); ++f) {
            QVariant value;
            if (int e = oldRows.value(names.at(f), value))
                return e;
            const Take take = copy.fields.at(f).take;
            if (take == Take::Reference) {
                qint32 oldID = 0;
                value = readID(value, oldID) ? m_map.GetNewID(mappedTables.at(f), oldID) : 0;
            } else if (take == Take::OrderText && !value.isNull()) {
                value = TranslateVersionInfo(value.toString(), m_map);
            }
            row.insert(keys.at(f), value);
        }
        if (int e = m_newBank.executeSql(insert, row)) {
            detail = table + QStringLiteral(": ") + m_newBank.lastErrorText();
            outcome = newBankFailure(e);
            return e;
        }
        qint32 oldID = 0;
        if (!idField.isEmpty() && readID(oldRows.value(idField), oldID))
            m_map.StoreIDMapping(table, oldID, qint32(m_newBank.lastInsertId()));
    }
    return err::Ok;
}

} // namespace

bool TableExists(Database& database, const QString& name)
{
    return database.isOpen() && database.tableExists(name);
}

BankCheck CheckBank(const QString& path, const QString& targetVersion)
{
    BankCheck check;
    Database db;
    // A file that is no database stays closed and holds no tables. A sound bank whose dead writer's journal only a
    // writer may roll back cannot be read here, nor changed: that is no question of what it is.
    if (db.open(path, OpenMode::ReadOnly) == err::CouldNotUseFile) {
        check.kind = BankKind::CannotChange;
        return check;
    }
    check.kind = kindOf(db, targetVersion, check.version);
    db.close();
    if (check.kind == BankKind::EarlierSchema && isBankInUse(path))
        check.kind = BankKind::InUse;
    return check;
}

ConversionResult ConvertBank(const QString& path, const QString& templatePath, IDMap& map,
                             const ProgressFunction& progress)
{
    Conversion conversion(path, templatePath, map, progress);
    return conversion.run();
}

QString BackupPathFor(const QString& path)
{
    for (int n = 1; n <= kBackupNames; ++n) {
        const QString candidate = backupCandidate(path, n);
        if (!plat::pathExists(candidate))
            return candidate;
    }
    return QString();
}

QString TranslateVersionInfo(const QString& info, const IDMap& map)
{
    // The positions of the question IDs, checked first: a text of any other form is left whole.
    QList<QPair<qsizetype, qsizetype>> ids; // start and length
    const qsizetype n = info.size();
    auto skipBlanks = [&](qsizetype i) {
        while (i < n && info.at(i) == u' ')
            ++i;
        return i;
    };
    auto digitsAt = [&](qsizetype i) {
        qsizetype j = i;
        while (j < n && info.at(j) >= u'0' && info.at(j) <= u'9')
            ++j;
        return j - i;
    };
    qsizetype i = skipBlanks(0);
    while (i < n) {
        if (info.at(i) != u'[')
            return info;
        i = skipBlanks(i + 1);
        const qsizetype idLength = digitsAt(i);
        if (idLength == 0)
            return info;
        ids.append({i, idLength});
        i = skipBlanks(i + idLength);
        while (i < n && info.at(i) == u',') {
            i = skipBlanks(i + 1);
            const qsizetype itemLength = digitsAt(i);
            if (itemLength == 0)
                return info;
            i = skipBlanks(i + itemLength);
        }
        if (i >= n || info.at(i) != u']')
            return info;
        i = skipBlanks(i + 1);
    }

    QString out = info;
    const QString questions = QStringLiteral("Questions");
    for (qsizetype k = ids.size() - 1; k >= 0; --k) {
        const auto [start, length] = ids.at(k);
        qint32 oldID = 0;
        const qint32 newID = readID(info.mid(start, length), oldID) ? map.GetNewID(questions, oldID) : 0;
        out.replace(start, length, QString::number(newID));
    }
    return out;
}

} // namespace dbconv
