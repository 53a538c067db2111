/*
 * Reads and writes test administrations (Toetsingen) and their per-pupil scores through the
 * connection from db(). Every public function returns 0 or an error code. Answer keys come from
 * the version tables when a test has versions; otherwise they come from its questions as one
 * version labelled "0". Keys and score sheets go out as text through formatAnswerKey and
 * formatScoreSheet, and sheets come in through readScoreSheet. Storing a sheet runs checkSheet
 * first, then for each stored entry a delete of the rows it replaces and the inserts, all in one
 * transaction. saveAdministration opens its own transaction around SaveToetsing and that sheet
 * store, and hands out the ID only after its commit.
 */
#include "correction/store/administration_store.h"

#include "correction/scoring/stored_texts.h"
#include "correction/store/answer_lists.h"
#include "correction/store/store_support.h"
#include "platform/core/errors.h"
#include "platform/core/item_list_interface.h"
#include "platform/core/text.h"

#include <QList>

#include <algorithm>
#include <limits>

namespace mr {

using plat::dao::Recordset;
using store::db;

namespace {

// Parameter and column names shared by several statements, so a name bound in one place matches
// the placeholder used in another.
const QString kToetsID = QStringLiteral("ToetsID");
const QString kToetsingID = QStringLiteral("ToetsingID");
const QString kLeerlingID = QStringLiteral("LeerlingID");

// The questions of a key from rows with VraagOpen, Antwoorden, NormPos and NormNeg, the norms as stored.
KeyVersion keyVersion(const QString& version, Recordset& rs)
{
    // The version label goes in as given, and the questions follow in the order the recordset
    // delivers its rows.
    KeyVersion key{version, {}};
    for (; !rs.eof(); rs.moveNext())
        key.questions.append({rs.boolValue(QStringLiteral("VraagOpen")), rs.text(QStringLiteral("Antwoorden")),
                              rs.longValue(QStringLiteral("NormPos")), rs.longValue(QStringLiteral("NormNeg"))});
    return key;
}

// Whether a 64-bit value lies inside the range of Whole; for example, 40000 fails for qint16
// because its maximum is 32767.
template <typename Whole>
bool fits(qint64 value)
{
    return value >= std::numeric_limits<Whole>::min() && value <= std::numeric_limits<Whole>::max();
}

// Whether an entry of the sheet is stored: a whole entry of a pupil (a number from 1) with answers.
bool isStored(const SheetEntry& entry)
{
    // storeSheet skips any entry this rejects, so parts, pupils numbered 0 or below and entries
    // without answers write nothing.
    return entry.whole && entry.pupil >= 1 && !entry.answers.isEmpty();
}

// Overflow when a number the sheet gives does not fit the field it goes into: the pupil and the version position of
// every whole entry, and the points of each answer of a pupil.
int checkSheet(const ScoreSheet& sheet)
{
    for (const SheetEntry& entry : sheet) {
        if (!entry.whole)
            continue;
        if (!fits<qint32>(entry.pupil) || !fits<qint16>(entry.versionPosition))
            return plat::err::Overflow;
        // An entry that is not a pupil has its pupil and version checked above, but its points are
        // never stored, so they are not checked.
        if (entry.pupil < 1)
            continue;
        for (const SheetAnswer& answer : entry.answers)
            if (!fits<qint16>(answer.points))
                return plat::err::Overflow;
    }
    // Zero when every number fits, which includes an empty sheet.
    return 0;
}

// Inserts a pupil's answers as the rows of questions 1 to n, every value bound, the letters made canonical: one
// statement per pupil (per 500 answers, so a statement never needs more parameters than the engine takes). The
// numbers fit their fields (checkSheet).
int insertAnswers(qint32 toetsingID, const SheetEntry& entry)
{
    // Each answer binds three parameters and each statement adds three shared ones, so 500 answers
    // make 1503 parameters. A pupil with 1203 answers gives three statements: 500, 500 and 203
    // rows.
    constexpr qsizetype chunk = 500;
    for (qsizetype first = 0; first < entry.answers.size(); first += chunk) {
        QString sql = QStringLiteral("INSERT INTO Scores (LeerlingID, ToetsingID, VersieID, VraagNr, Antwoord, Score) "
                                     "VALUES ");
        plat::dao::Params params{{kLeerlingID, qint32(entry.pupil)},
                                 {kToetsingID, toetsingID},
                                 {QStringLiteral("VersieID"), qint16(entry.versionPosition)}};
        const qsizetype end = std::min(first + chunk, entry.answers.size());
        for (qsizetype n = first; n < end; ++n) {
            // Question numbers run on across chunks, so the second chunk starts at Q501. Every
            // placeholder name in one statement is therefore distinct.
            const QString number = QString::number(n + 1);
            // The first row of each chunk has no leading comma, because the condition compares
            // with the chunk's start and not with zero.
            if (n > first)
                sql += QLatin1Char(',');
            sql += QStringLiteral("(:LeerlingID, :ToetsingID, :VersieID, :Q%1, :A%1, :S%1)").arg(number);
            // VraagNr is the answer's position plus one, which is why the delete in storeSheet
            // covers 1 up to the answer count.
            params.insert(QStringLiteral("Q") + number, n + 1);
            params.insert(QStringLiteral("A") + number, NormalizeAnswer(entry.answers.at(n).letters));
            params.insert(QStringLiteral("S") + number, qint16(entry.answers.at(n).points));
        }
        // The first failing chunk ends the loop, and its error goes back to storeSheet inside the
        // open transaction.
        if (int e = db().executeSql(sql, params))
            return e;
    }
    return 0;
}

// Stores every answer of the sheet in one transaction (SaveScores).
int storeSheet(qint32 toetsingID, const ScoreSheet& sheet)
{
    // The range check comes before the transaction is opened, so an overflowing sheet never
    // touches the database.
    if (int e = checkSheet(sheet))
        return e;
    plat::dao::Transaction tx(db());
    if (int e = tx.error())
        return e;
    for (const SheetEntry& entry : sheet) {
        if (!isStored(entry))
            continue;
        // Only questions 1 to the new answer count are removed. A pupil with 20 stored rows who
        // now gives 15 answers keeps rows 16 to 20.
        if (int e = db().executeSql(QStringLiteral("DELETE FROM Scores "
                                                   "WHERE ToetsingID = :ToetsingID "
                                                   "AND LeerlingID = :LeerlingID "
                                                   "AND VraagNr BETWEEN 1 AND :Count"),
                                    {{kToetsingID, toetsingID},
                                     {kLeerlingID, qint32(entry.pupil)},
                                     {QStringLiteral("Count"), entry.answers.size()}}))
            return e;
        if (int e = insertAnswers(toetsingID, entry))
            return e;
    }
    // The sheet's result is the commit's result; any earlier error return leaves without calling
    // commit.
    return tx.commit();
}

// One list query: its SQL and parameters, and whether the group name or the pupil name goes into
// each caption.
struct ListQuery {
    QString sql;
    plat::dao::Params params;
    bool withGroup = false;
    bool withPupil = false;
};

int addAdministrations(QList<store::ListEntry>& entries, const ListQuery& query)
{
    Recordset rs;
    if (int e = db().openSql(rs, query.sql, query.params))
        return e;
    for (; !rs.eof(); rs.moveNext()) {
        // A caption reads ToetsNaam (GroepNaam, LeerlingNaam, short date), with each name present
        // only when its flag is set.
        QString text = rs.text(QStringLiteral("ToetsNaam")) + QStringLiteral(" (");
        if (query.withGroup)
            text += rs.text(QStringLiteral("GroepNaam")) + QStringLiteral(", ");
        if (query.withPupil)
            text += rs.text(QStringLiteral("LeerlingNaam")) + QStringLiteral(", ");
        text += shortDate(rs.date(QStringLiteral("Datum"))) + QLatin1Char(')');
        // Entries from several queries are appended in query order. The ID column is the
        // administration's ToetsingID through its alias.
        entries.append({text, rs.longValue(QStringLiteral("ID"))});
    }
    return 0;
}

} // namespace

int GetToetsDefinitie(qint32 toetsID, QString& answerKeyText)
{
    Recordset versions;
    // Versions come in ascending VersieID order, which sets the order of the versions in the key
    // text.
    if (int e = db().openSql(
            versions, QStringLiteral("SELECT VersieID FROM ZVVersies WHERE ToetsID = :ToetsID ORDER BY VersieID"),
            {{kToetsID, toetsID}}))
        return e;
    AnswerKey key;
    for (; !versions.eof(); versions.moveNext()) {
        KeyVersion version;
        // Any failing version read ends the whole call, and answerKeyText is left untouched.
        if (int e = GetVersieDefinitie(toetsID, qint32(versions.longValue(QStringLiteral("VersieID"))), version))
            return e;
        key.append(std::move(version));
    }
    // A test without versions is read from ToetsVragen as a single version "0". If that table has
    // no rows either, the key holds one version with no questions.
    if (key.isEmpty()) {
        Recordset rs;
        if (int e =
                db().openSql(rs, QStringLiteral("SELECT * FROM ToetsVragen WHERE ToetsID = :ToetsID ORDER BY VraagNr"),
                             {{kToetsID, toetsID}}))
            return e;
        key.append(keyVersion(QStringLiteral("0"), rs));
    }
    answerKeyText = formatAnswerKey(key);
    return 0;
}

int GetVersieDefinitie(qint32 toetsID, qint32 versieID, KeyVersion& entry)
{
    Recordset rs;
    // The join takes the open flag and the norms from the test question and the answers from the
    // version. ToetsVraagNr maps the version's question to it, and rows are ordered by the
    // version's own question number.
    if (int e = db().openSql(rs,
                             QStringLiteral("SELECT T.VraagOpen AS VraagOpen, "
                                            "  ZV.Antwoorden AS Antwoorden, "
                                            "  T.NormPos AS NormPos, "
                                            "  T.NormNeg AS NormNeg "
                                            "FROM ZVVersieVragen ZV, ToetsVragen T "
                                            "WHERE T.ToetsID = :ToetsID "
                                            "AND ZV.ToetsID = T.ToetsID "
                                            "AND ZV.VersieID = :VersieID "
                                            "AND ZV.ToetsVraagNr = T.VraagNr "
                                            "ORDER BY ZV.VraagNr"),
                             {{kToetsID, toetsID}, {QStringLiteral("VersieID"), versieID}}))
        return e;
    // The version's label is its VersieID as text, for example "2".
    entry = keyVersion(QString::number(versieID), rs);
    return 0;
}

int GetLegeScores(qint16 count, qint32 groepID, qint32 leerlingID, QString& scoreSheetText)
{
    Recordset rs;
    // A non-zero group takes all its pupils in store::pupilOrder; otherwise the one pupil by ID is
    // taken. An unknown ID gives an empty sheet.
    const int e = groepID != 0
                      ? db().openSql(rs,
                                     QStringLiteral("SELECT ID FROM Leerlingen WHERE GroepID = :GroepID ORDER BY ") +
                                         store::pupilOrder(),
                                     {{QStringLiteral("GroepID"), groepID}})
                      : db().openSql(rs, QStringLiteral("SELECT ID FROM Leerlingen WHERE ID = :ID"),
                                     {{QStringLiteral("ID"), leerlingID}});
    if (e)
        return e;
    // Every pupil's answers are the same empty ones, held once.
    const QList<SheetAnswer> answers(qMax<qsizetype>(count, 0));
    ScoreSheet sheet;
    for (; !rs.eof(); rs.moveNext())
        sheet.append(SheetEntry{rs.longValue(QStringLiteral("ID")), 0, answers});
    scoreSheetText = formatScoreSheet(sheet);
    return 0;
}

int SaveToetsing(qint32 groepID, qint32 toetsID, const QDate& datum, qint16 laagsteCijfer, qint16 hoogsteCijfer,
                 qint16 scoreLaag, qint16 scoreHoog, qint32 toetsingID, qint32& savedID)
{
    // Both the insert and the update bind these fields; BonusCorrectie is written as the literal 0
    // in either case.
    plat::dao::Params fields{{QStringLiteral("GroepID"), groepID},
                             {kToetsID, toetsID},
                             {QStringLiteral("Datum"), datum},
                             {QStringLiteral("LaagsteCijfer"), laagsteCijfer},
                             {QStringLiteral("HoogsteCijfer"), hoogsteCijfer},
                             {QStringLiteral("ScoreLaag"), scoreLaag},
                             {QStringLiteral("ScoreHoog"), scoreHoog}};
    // An ID of 0 means a new administration, and its ID is then the one the database just
    // assigned.
    if (toetsingID == 0) {
        if (int e = db().executeSql(
                QStringLiteral("INSERT INTO Toetsingen (GroepID, ToetsID, Datum, BonusCorrectie, LaagsteCijfer, "
                               "HoogsteCijfer, ScoreLaag, ScoreHoog) "
                               "VALUES (:GroepID, :ToetsID, :Datum, 0, :LaagsteCijfer, :HoogsteCijfer, :ScoreLaag, "
                               ":ScoreHoog)"),
                fields))
            return e;
        // lastInsertId is narrowed to qint32, the type of the IDs this file passes around.
        savedID = qint32(db().lastInsertId());
        return 0;
    }
    // Only the update binds the ID, because the insert statement has no placeholder for it.
    fields.insert(kToetsingID, toetsingID);
    qint64 changed = 0;
    if (int e = db().executeSql(
            QStringLiteral("UPDATE Toetsingen SET GroepID = :GroepID, ToetsID = :ToetsID, Datum = :Datum, "
                           "BonusCorrectie = 0, LaagsteCijfer = :LaagsteCijfer, HoogsteCijfer = :HoogsteCijfer, "
                           "ScoreLaag = :ScoreLaag, ScoreHoog = :ScoreHoog "
                           "WHERE ToetsingID = :ToetsingID"),
            fields, &changed))
        return e;
    // When no row has that ID, the result is NoCurrentRecord and savedID is left unchanged.
    if (changed == 0)
        return plat::err::NoCurrentRecord;
    savedID = toetsingID;
    return 0;
}

int SaveScores(qint32 toetsingID, const QString& scoreSheetText)
{
    // The text is parsed in full before anything is stored, so checkSheet sees the whole sheet.
    return storeSheet(toetsingID, readScoreSheet(scoreSheetText));
}

int saveAdministration(const Toetsing& toetsing, const ScoreSheet& sheet, qint32& savedID)
{
    plat::dao::Transaction tx(db());
    if (int e = tx.error())
        return e;
    qint32 saved = 0;
    if (int e =
            SaveToetsing(toetsing.GroepID, toetsing.ToetsID, toetsing.Datum, toetsing.LaagsteCijfer,
                         toetsing.HoogsteCijfer, toetsing.ScoreLaag, toetsing.ScoreHoog, toetsing.ToetsingID, saved))
        return e;
    // The scores are stored under the ID SaveToetsing returned, so a new administration's answers
    // go under its new ID.
    if (int e = storeSheet(saved, sheet))
        return e;
    if (int e = tx.commit())
        return e;
    // savedID is set only after the commit succeeds; every failure leaves it as it was.
    savedID = saved;
    return 0;
}

int GetScores(qint32 toetsingID, QString& scoreSheetText)
{
    Recordset rs;
    if (int e = db().openSql(rs,
                             QStringLiteral("SELECT S.LeerlingID AS LeerlingID, S.VersieID AS VersieID, "
                                            "S.Antwoord AS Antwoord, S.Score AS Score "
                                            "FROM Scores S, Leerlingen L "
                                            "WHERE S.ToetsingID = :ToetsingID "
                                            "AND S.LeerlingID = L.ID "
                                            "ORDER BY ") +
                                 store::pupilOrder(QStringLiteral("L")) + QStringLiteral(", S.VraagNr"),
                             {{kToetsingID, toetsingID}}))
        return e;
    // Each pupil's rows come together; his entry has the version position of his last row.
    ScoreSheet sheet;
    for (; !rs.eof(); rs.moveNext()) {
        const qint64 pupil = rs.longValue(kLeerlingID);
        // A new entry starts whenever the pupil changes. The answers of an entry follow in VraagNr
        // order.
        if (sheet.isEmpty() || sheet.last().pupil != pupil)
            sheet.append(SheetEntry{pupil, 0, {}});
        SheetEntry& entry = sheet.last();
        entry.versionPosition = rs.longValue(QStringLiteral("VersieID"));
        entry.answers.append({rs.text(QStringLiteral("Antwoord")), rs.longValue(QStringLiteral("Score"))});
    }
    scoreSheetText = formatScoreSheet(sheet);
    return 0;
}

int GetToetsing(qint32 toetsingID, Toetsing& toetsing, qint32& leerlingID)
{
    Recordset rs;
    // store::openRow opens the single row for this ID or returns its error code.
    if (int e = store::openRow(rs, QStringLiteral("SELECT * FROM Toetsingen WHERE ToetsingID = :ToetsingID"),
                               {{kToetsingID, toetsingID}}))
        return e;
    Toetsing row;
    row.ToetsingID = qint32(rs.longValue(kToetsingID));
    row.GroepID = qint32(rs.longValue(QStringLiteral("GroepID")));
    row.ToetsID = qint32(rs.longValue(kToetsID));
    row.Datum = rs.date(QStringLiteral("Datum"));
    // The numeric fields are read as doubles and clamped into qint16.
    row.BonusCorrectie = plat::toInt16Clamped(rs.doubleValue(QStringLiteral("BonusCorrectie")));
    row.LaagsteCijfer = plat::toInt16Clamped(rs.doubleValue(QStringLiteral("LaagsteCijfer")));
    row.HoogsteCijfer = plat::toInt16Clamped(rs.doubleValue(QStringLiteral("HoogsteCijfer")));
    row.ScoreLaag = plat::toInt16Clamped(rs.doubleValue(QStringLiteral("ScoreLaag")));
    row.ScoreHoog = plat::toInt16Clamped(rs.doubleValue(QStringLiteral("ScoreHoog")));
    qint32 pupil = 0;
    // A GroepID of 0 marks a single pupil's administration. That pupil is the lowest LeerlingID
    // among its scores, or 0 when it has none.
    if (row.GroepID == 0) {
        Recordset pupils;
        if (int e = db().openSql(pupils,
                                 QStringLiteral("SELECT DISTINCT LeerlingID FROM Scores WHERE ToetsingID = :ToetsingID "
                                                "ORDER BY LeerlingID"),
                                 {{kToetsingID, toetsingID}}))
            return e;
        if (!pupils.eof())
            pupil = qint32(pupils.longValue(kLeerlingID));
    }
    // Both outputs are written only after every read has succeeded.
    toetsing = row;
    leerlingID = pupil;
    return 0;
}

int DeleteToetsing(qint32 toetsingID)
{
    // This statement removes only the Toetsingen row.
    return db().executeSql(QStringLiteral("DELETE FROM Toetsingen WHERE ToetsingID = :ToetsingID"),
                           {{kToetsingID, toetsingID}});
}

int IsToetsAfgenomen(qint32 toetsID, bool& afgenomen)
{
    Recordset rs;
    // One row is enough to answer whether the test has been administered.
    if (int e = db().openSql(rs, QStringLiteral("SELECT ToetsingID FROM Toetsingen WHERE ToetsID = :ToetsID LIMIT 1"),
                             {{kToetsID, toetsID}}))
        return e;
    afgenomen = !rs.eof();
    return 0;
}

int FillToetsingenList(plat::ItemListInterface& list, qint32 groepID, qint32 leerlingID)
{
    const QString columns = QStringLiteral("SELECT ZV.ToetsingID AS ID, T.ToetsNaam AS ToetsNaam, ZV.Datum AS Datum ");
    const QString order = QStringLiteral("ORDER BY T.ToetsNaam, ZV.ToetsingID");
    QList<ListQuery> queries;
    // A pupil takes precedence over a group: groepID 3 with leerlingID 7 lists the administrations
    // that pupil 7 has scores in.
    if (leerlingID >= 1) {
        queries.append({columns +
                            QStringLiteral("FROM Toetsingen ZV, Toetsen T "
                                           "WHERE ZV.ToetsID = T.ID "
                                           "AND ZV.ToetsingID IN ("
                                           "SELECT ToetsingID "
                                           "FROM Scores "
                                           "WHERE LeerlingID = :LeerlingID) ") +
                            order,
                        {{kLeerlingID, leerlingID}}});
    } else if (groepID >= 1) {
        queries.append({columns +
                            QStringLiteral("FROM Toetsingen ZV, Toetsen T "
                                           "WHERE ZV.ToetsID = T.ID "
                                           "AND ZV.GroepID = :GroepID ") +
                            order,
                        {{QStringLiteral("GroepID"), groepID}}});
    } else {
        // With neither a pupil nor a group, the group administrations come first, captioned with
        // the group name. Then come the single-pupil ones (GroepID 0), captioned with the pupil's
        // name. Each part is sorted by test name and then ID.
        queries.append({QStringLiteral("SELECT ZV.ToetsingID AS ID, T.ToetsNaam AS ToetsNaam, ZV.Datum AS Datum, "
                                       "G.Naam AS GroepNaam "
                                       "FROM Toetsingen ZV, Toetsen T, Groepen G "
                                       "WHERE ZV.ToetsID = T.ID "
                                       "AND ZV.GroepID = G.ID "
                                       "AND ZV.GroepID <> 0 ") +
                            order,
                        {},
                        true});
        // DISTINCT is needed because Scores has one row per answer, and the join would otherwise
        // repeat each administration.
        queries.append(
            {QStringLiteral("SELECT DISTINCT ZV.ToetsingID AS ID, ZV.Datum AS Datum, L.Naam AS LeerlingNaam, "
                            "T.ToetsNaam AS ToetsNaam "
                            "FROM Toetsingen ZV, Toetsen T, Scores S, Leerlingen L "
                            "WHERE L.ID = S.LeerlingID "
                            "AND S.ToetsingID = ZV.ToetsingID "
                            "AND T.ID = ZV.ToetsID "
                            "AND ZV.GroepID = 0 ") +
                 order,
             {},
             false,
             true});
    }
    QList<store::ListEntry> entries;
    for (const ListQuery& query : queries)
        if (int e = addAdministrations(entries, query))
            return e;
    // The list is cleared only after every query has succeeded, so on an error it keeps its old
    // items.
    list.clear();
    for (const store::ListEntry& entry : entries)
        list.add(entry.text, entry.id);
    return 0;
}

} // namespace mr
