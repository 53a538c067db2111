/*
 * Reads and writes test designs, test versions and test profiles in the bank opened by
 * CurrentDatabase. SaveTestDef writes a design and its question rows in one transaction and
 * reloads TestDefCache only after the commit. PrepareTestVersion builds a version's question list
 * from the design's rows; SaveNewTestVersion numbers it and stores it in encoded form, and
 * LoadTestVersion decodes it again. The profile functions share CurrentProfile: LoadProfile fills
 * it, SaveCurrentProfile and DeleteCurrentProfile act on the stored row that openProfile finds by
 * its name, and FillProfileList chooses its entry.
 */
#include "composer/store/exam_store.h"

#include "composer/store/bank_connection.h"
#include "composer/store/caches.h"
#include "composer/store/stored_dates.h"
#include "platform/core/errors.h"
#include "platform/core/files.h"
#include "platform/core/item_list_interface.h"
#include "platform/core/text.h"
#include "platform/dao/dao.h"

#include <QHash>

#include <cmath>

namespace zv {

TestProfile CurrentProfile = defaultProfile();

namespace {

using plat::dao::Recordset;

// The parameter name the stored queries take for a design's TestID.
const QString kTID = QStringLiteral("TID");

// Opens the stored profiles at the first whose name equals `name` without regard to case. The names are compared
// here with full case folding: the engine's own comparison folds A-Z only, so "Één" and "één" would be two
// profiles. 0 with the row current, 3021 when no profile has the name, or the failure to read them.
int openProfile(Recordset& rs, const QString& name)
{
    if (int e = CurrentDatabase().openTable(rs, QStringLiteral("TestProfiles")))
        return e;
    // The wanted name is folded once, and each row's name is folded as it is read.
    const QString wanted = plat::caseFolded(name);
    for (; !rs.eof(); rs.moveNext())
        if (plat::caseFolded(rs.text(QStringLiteral("ProfileName"))) == wanted)
            return 0;
    // Reached after the last row, and also at once on an empty table.
    return plat::err::NoCurrentRecord;
}

// Opens a stored query that must return a row: 3021 when it returns none.
int openRow(Recordset& rs, const QString& query, const plat::dao::Params& params)
{
    if (int e = CurrentDatabase().openQuery(rs, query, params))
        return e;
    return rs.eof() ? plat::err::NoCurrentRecord : 0;
}

} // namespace

// ---- Designs ----

void placeTestDefQuestions(TestDef& design, const QList<std::pair<int, TestDefQuestion>>& rows)
{
    // One default element per row, filled by Position, so input order does not matter: rows (3,B),
    // (1,A), (2,C) give [A, C, B]. Rows (1,A), (5,B) give [A, default], because 5 lies outside
    // 1..2. Of two rows with the same Position the later one wins, and the unfilled place keeps
    // QuestionID 0.
    design.Questions = QList<TestDefQuestion>(rows.size());
    for (const auto& [position, question] : rows) {
        if (position >= 1 && position <= rows.size())
            design.Questions[position - 1] = question;
    }
}

int SaveTestDef(TestDef& design, bool isNew)
{
    auto& db = CurrentDatabase();
    // Kept so that fail can put back the ID that a failed insert would otherwise leave in the
    // record.
    const qint32 oldID = design.TestID;
    int result = 0;
    {
        // The inner block ends the transaction before LoadTestDefs runs, so the cache is reloaded
        // only on the success path.
        plat::dao::Transaction tx(db);
        if ((result = tx.error()))
            return result;
        auto fail = [&](int e) {
            tx.rollback();
            design.TestID = oldID;
            return e;
        };
        const plat::dao::Params fields{{QStringLiteral("TestName"), design.TestName},
                                       {QStringLiteral("Title"), design.Title},
                                       {QStringLiteral("Header"), design.Header},
                                       {QStringLiteral("Footer"), design.Footer},
                                       {QStringLiteral("Remark"), design.Remark}};
        if (isNew) {
            if (int e = store::stepResult(
                    db.executeSql(QStringLiteral("INSERT INTO TestsDef (TestName, Title, Header, Footer, Remark) "
                                                 "VALUES (:TestName, :Title, :Header, :Footer, :Remark)"),
                                  fields)))
                return fail(e);
            // The new ID must be in the record before the loop below, which writes it into every
            // question row.
            design.TestID = qint32(db.lastInsertId());
        } else {
            // An existing design's question rows are all deleted and written again, so the stored
            // order always matches Questions exactly.
            Recordset old;
            if (int e = db.openQuery(old, QStringLiteral("Get TestQuestions by TID"), {{kTID, design.TestID}}))
                return fail(e);
            for (; !old.eof(); old.moveNext())
                if (int e = store::stepResult(old.deleteCurrent()))
                    return fail(e);
            Recordset row;
            // A design that is not stored fails with 3021 and rolls back the deletions above.
            if (int e = openRow(row, QStringLiteral("Get TestDef by TID"), {{kTID, design.TestID}}))
                return fail(e);
            if (int e = row.edit())
                return fail(e);
            for (auto it = fields.cbegin(); it != fields.cend(); ++it)
                if (int e = row.setValue(it.key(), it.value()))
                    return fail(e);
            if (int e = store::stepResult(row.update()))
                return fail(e);
        }
        // Position is the list index plus one, the inverse of placeTestDefQuestions.
        for (qsizetype k = 0; k < design.Questions.size(); ++k) {
            const auto& q = design.Questions[k];
            if (int e = store::stepResult(
                    db.executeSql(QStringLiteral("INSERT INTO TQuestions (TestID, QuestionID, Position, FixedPosition) "
                                                 "VALUES (:TestID, :QuestionID, :Position, :FixedPosition)"),
                                  {{QStringLiteral("TestID"), design.TestID},
                                   {QStringLiteral("QuestionID"), q.QuestionID},
                                   {QStringLiteral("Position"), int(k + 1)},
                                   {QStringLiteral("FixedPosition"), q.FixedPosition}})))
                return fail(e);
        }
        if (int e = tx.commit())
            return fail(e);
    }
    LoadTestDefs();
    return 0;
}

int DeleteTestDef(const TestDef& design)
{
    Recordset rs;
    if (int e = openRow(rs, QStringLiteral("Get TestDef by TID"), {{kTID, design.TestID}}))
        return e;
    return rs.deleteCurrent();
}

TestDef testDefFromRow(const Recordset& rs)
{
    TestDef design;
    design.TestID = qint32(rs.longValue(QStringLiteral("TestID")));
    design.TestName = rs.text(QStringLiteral("TestName"));
    design.Title = rs.text(QStringLiteral("Title"));
    design.Header = rs.text(QStringLiteral("Header"));
    design.Footer = rs.text(QStringLiteral("Footer"));
    design.Remark = rs.text(QStringLiteral("Remark"));
    return design;
}

TestDef GetTestDef(qint32 testID)
{
    TestDef design;
    auto& db = CurrentDatabase();
    Recordset rs;
    // A failed read or a missing row leaves the default design; the question rows are read on
    // their own below.
    if (db.openQuery(rs, QStringLiteral("Get TestDef by TID"), {{kTID, testID}}) == 0 && !rs.eof())
        design = testDefFromRow(rs);
    Recordset tq;
    // With no rows, Questions stays empty instead of being resized.
    if (db.openQuery(tq, QStringLiteral("Get TestQuestions by TID"), {{kTID, testID}}) == 0 && !tq.eof()) {
        QList<std::pair<int, TestDefQuestion>> rows;
        rows.reserve(tq.recordCount());
        for (; !tq.eof(); tq.moveNext()) {
            TestDefQuestion q;
            q.QuestionID = qint32(tq.longValue(QStringLiteral("QuestionID")));
            q.FixedPosition = tq.boolValue(QStringLiteral("FixedPosition"));
            rows.append({tq.intValue(QStringLiteral("Position")), q});
        }
        placeTestDefQuestions(design, rows);
    }
    return design;
}

int CountTestVersions(qint32 testID, int* error)
{
    Recordset rs;
    const int e = CurrentDatabase().openQuery(rs, QStringLiteral("Get TestVersions by TID"), {{kTID, testID}});
    if (error)
        *error = e;
    // A count that could not be read must never let a design with versions pass for one without: it reads as
    // versions, for callers that look at the count only as well.
    return e ? 1 : rs.recordCount();
}

int CopyTestPictures(qint32 testID, const QString& folder, const QStringList& keep)
{
    // No folder is no folder: the pictures never go to the root or the working folder instead.
    if (plat::Trim(folder).isEmpty())
        return plat::err::PathNotFound;
    // Closing separators are stripped, but one character is always left: "C:/out//" becomes
    // "C:/out", while "/" stays "/".
    QString target = folder;
    while (target.size() > 1 && (target.endsWith(QLatin1Char('/')) || target.endsWith(QLatin1Char('\\'))))
        target.chop(1);
    Recordset rs;
    if (int e = CurrentDatabase().openQuery(rs, QStringLiteral("Get TestPictures by TID"), {{kTID, testID}}))
        return e;
    for (; !rs.eof(); rs.moveNext()) {
        const QString path = rs.text(QStringLiteral("PicturePath"));
        // An empty name covers paths ending in a separator and names such as "." or "..", which
        // are never copied.
        const QString name = plat::safeFileName(path);
        if (name.isEmpty() || keep.contains(name))
            continue;
        const QString copy = target + QLatin1Char('/') + name;
        // Copying a file onto itself is skipped; the picture already sits in the folder.
        if (plat::isSameFile(path, copy))
            continue;
        // Copies made before a failure stay in the folder.
        if (int e = plat::copyReplace(path, copy))
            return e;
    }
    return 0;
}

// ---- Versions ----

void PrepareTestVersion(TestVersion& version)
{
    auto& db = CurrentDatabase();
    Recordset tq;
    // On a failed read or a design without questions, the version is left untouched.
    if (db.openQuery(tq, QStringLiteral("Get TestQuestions by TID"), {{kTID, version.TestID}}) || tq.eof())
        return;
    QList<TestVersionQuestion> added;
    QList<qint32> ids;
    for (; !tq.eof(); tq.moveNext()) {
        TestVersionQuestion q;
        q.QuestionID = qint32(tq.longValue(QStringLiteral("QuestionID")));
        q.FixedPosition = tq.boolValue(QStringLiteral("FixedPosition"));
        ids.append(q.QuestionID);
        added.append(std::move(q));
    }
    // The flags and item counts of all the design's questions in one read per chunk of IDs. The item count is
    // that of the stored items, so a question whose NoItems disagrees still gets every item it has.
    struct Flags {
        bool open = false;
        bool fixedAnswers = false;
        int items = 0;
    };
    QHash<qint32, Flags> flags;
    // Each chunk is one query; its IN list is the text from store::idParams, with the values bound
    // in params.
    for (const auto& chunk : store::idChunks(ids)) {
        plat::dao::Params params;
        const QString in = store::idParams(chunk, params);
        Recordset rs;
        // A chunk that cannot be read is skipped, and its questions keep the design's values
        // below.
        if (db.openSql(rs,
                       QStringLiteral("SELECT Q.QuestionID, Q.Open, Q.FixedAnswers, "
                                      "(SELECT COUNT(*) FROM Items I WHERE I.QuestionID = Q.QuestionID) AS NoItems "
                                      "FROM Questions Q WHERE Q.QuestionID IN (") +
                           in + QStringLiteral(")"),
                       params))
            continue;
        for (; !rs.eof(); rs.moveNext())
            flags.insert(qint32(rs.longValue(QStringLiteral("QuestionID"))),
                         {rs.boolValue(QStringLiteral("Open")), rs.boolValue(QStringLiteral("FixedAnswers")),
                          rs.intValue(QStringLiteral("NoItems"))});
    }
    for (auto& q : added) {
        const auto it = flags.constFind(q.QuestionID);
        if (it == flags.constEnd())
            continue; // a link to a question that is not in the bank keeps what the design gave
        q.Open = it->open;
        q.FixedAnswers = it->fixedAnswers;
        q.ItemOrder.clear();
        // ItemOrder is qint16, so at most 32767 places are listed; 4 items give 1, 2, 3, 4.
        for (int i = 1; i <= it->items && i <= 32767; ++i)
            q.ItemOrder.append(qint16(i));
    }
    // Appended, not assigned: questions already in the version stay in front.
    version.Questions.append(added);
}

int SaveNewTestVersion(TestVersion& version)
{
    auto& db = CurrentDatabase();
    Recordset rs;
    if (int e = db.openQuery(rs, QStringLiteral("Get MaxVersion by TID"), {{kTID, version.TestID}}))
        return e;
    int next = 1;
    // No row, or a NULL maximum (no versions yet), leaves next at 1.
    if (!rs.eof() && !rs.isNull(QStringLiteral("MaxVersion"))) {
        // Only a whole number below the 16-bit limit is a version to count on. Anything else a damaged bank may
        // hold (a text, 2^40, 1e300, 2.5) is never read as 0: a second "version 1" would be stored.
        bool ok = false;
        const double highest = rs.value(QStringLiteral("MaxVersion")).toDouble(&ok);
        if (!ok || highest != std::floor(highest) || highest < 0 || highest >= 32767)
            return plat::err::Overflow;
        // A stored highest of 3 gives 4; 32766 gives 32767, while 32767 itself is refused above.
        next = int(highest) + 1;
    }
    // The copy carries the new number into EncodeVersionInfo, while the caller's record keeps its
    // old Version until the insert has succeeded.
    TestVersion stored = version;
    stored.Version = qint16(next);
    if (int e = db.executeSql(
            QStringLiteral("INSERT INTO TestsEx (TestID, Version, Info) VALUES (:TID, :V, :Info)"),
            {{kTID, version.TestID}, {QStringLiteral("V"), next}, {QStringLiteral("Info"), EncodeVersionInfo(stored)}}))
        return e;
    version.Version = qint16(next);
    return 0;
}

int LoadTestVersion(TestVersion& version)
{
    Recordset rs;
    if (int e = openRow(rs, QStringLiteral("Get TestVersion by TID V"),
                        {{kTID, version.TestID}, {QStringLiteral("V"), int(version.Version)}}))
        return e;
    version.Date = store::readDate(rs, QStringLiteral("Date"));
    DecodeVersionInfo(version, rs.text(QStringLiteral("Info")));
    return 0;
}

int DeleteTestVersion(qint32 testID, qint16 version)
{
    Recordset rs;
    if (int e = openRow(rs, QStringLiteral("Get TestVersion by TID V"),
                        {{kTID, testID}, {QStringLiteral("V"), int(version)}}))
        return e;
    return rs.deleteCurrent();
}

void FillVersionList(qint32 testID, plat::ItemListInterface& list)
{
    list.refill([&] {
        Recordset rs;
        if (CurrentDatabase().openQuery(rs, QStringLiteral("Get TestVersions by TID"), {{kTID, testID}}))
            return;
        for (; !rs.eof(); rs.moveNext()) {
            const int number = rs.intValue(QStringLiteral("Version"));
            const QDate date = store::readDate(rs, QStringLiteral("Date"));
            // A date that cannot be read is shown as the stored text, so every version still gets
            // an entry, e.g. "Versie 3  (text)".
            const QString shown =
                date.isValid() ? date.toString(QStringLiteral("dd-MM-yyyy")) : rs.text(QStringLiteral("Date"));
            // The version number as item data lets a caller map the chosen entry back to the
            // Version of LoadTestVersion.
            list.add(QStringLiteral("Versie ") + QString::number(number) + QStringLiteral("  (") + shown +
                         QLatin1Char(')'),
                     number);
        }
    });
}

// ---- Profiles ----

void LoadProfile(const QString& name)
{
    // The reset comes first, so a name that is not found leaves the default, and a field that is
    // absent or NULL keeps its default value.
    CurrentProfile = defaultProfile();
    Recordset rs;
    if (openProfile(rs, name))
        return;
    auto text = [&](const char* field, QString& out) {
        const QString f = QString::fromLatin1(field);
        if (rs.hasField(f) && !rs.isNull(f))
            out = rs.text(f);
    };
    auto style = [&](const char* field, qint16& out) {
        const QString f = QString::fromLatin1(field);
        if (rs.hasField(f) && !rs.isNull(f))
            out = qint16(std::clamp(rs.intValue(f), -32768, 32767));
    };
    // The name is taken from the stored row, so its case replaces the case that was asked for.
    text("ProfileName", CurrentProfile.ProfileName);
    style("QStyle", CurrentProfile.QStyle);
    text("QHead", CurrentProfile.QHead);
    text("QTail", CurrentProfile.QTail);
    style("AStyle", CurrentProfile.AStyle);
    text("AHead", CurrentProfile.AHead);
    text("ATail", CurrentProfile.ATail);
}

int SaveCurrentProfile()
{
    auto& db = CurrentDatabase();
    const TestProfile& p = CurrentProfile;
    const plat::dao::Params fields{{QStringLiteral("ProfileName"), p.ProfileName},
                                   {QStringLiteral("QStyle"), int(p.QStyle)},
                                   {QStringLiteral("AStyle"), int(p.AStyle)},
                                   {QStringLiteral("QHead"), p.QHead},
                                   {QStringLiteral("QTail"), p.QTail},
                                   {QStringLiteral("AHead"), p.AHead},
                                   {QStringLiteral("ATail"), p.ATail}};
    Recordset rs;
    // Besides 0, only 3021 leads to a write; any other read failure is returned without writing.
    const int found = openProfile(rs, p.ProfileName);
    if (found && found != plat::err::NoCurrentRecord)
        return found;
    // No profile of this name is stored: it is added as a new row.
    if (found) {
        return db.executeSql(
            QStringLiteral("INSERT INTO TestProfiles (ProfileName, QStyle, AStyle, QHead, QTail, AHead, ATail) "
                           "VALUES (:ProfileName, :QStyle, :AStyle, :QHead, :QTail, :AHead, :ATail)"),
            fields);
    }
    // The found row is changed; its name is overwritten with CurrentProfile's spelling.
    if (int e = rs.edit())
        return e;
    for (auto it = fields.cbegin(); it != fields.cend(); ++it)
        if (int e = rs.setValue(it.key(), it.value())) {
            // cancelUpdate takes the recordset out of edit mode before the error is returned.
            rs.cancelUpdate();
            return e;
        }
    const int e = rs.update();
    if (e)
        rs.cancelUpdate();
    return e;
}

int DeleteCurrentProfile()
{
    Recordset rs;
    if (int e = openProfile(rs, CurrentProfile.ProfileName))
        return e;
    return rs.deleteCurrent();
}

void FillProfileList(plat::ItemListInterface& list)
{
    // The list is cleared even when the read below fails, which leaves it empty.
    list.clear();
    Recordset rs;
    // Ordering by rowid gives the table order, the same order in which openProfile meets the rows.
    if (CurrentDatabase().openSql(rs, QStringLiteral("SELECT ProfileName FROM TestProfiles ORDER BY rowid")) == 0) {
        for (; !rs.eof(); rs.moveNext())
            list.add(rs.text(QStringLiteral("ProfileName")));
    }
    if (list.count() == 0)
        return;
    // While the built-in default is current, the first stored profile is chosen, not an entry
    // named like the default.
    if (CurrentProfile.ProfileName == DefaultProfileName) {
        list.setCurrentRow(0);
        return;
    }
    for (int row = 0; row < list.count(); ++row) {
        // When no entry matches, nothing is chosen.
        if (plat::sameName(list.text(row), CurrentProfile.ProfileName)) {
            list.setCurrentRow(row);
            return;
        }
    }
}

} // namespace zv
