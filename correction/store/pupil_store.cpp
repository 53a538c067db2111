/*
 * Reads and writes groups and pupils through the shared connection (store::db), each operation
 * returning 0 or the first error it meets. Readers run a stored query into a list of caption and
 * ID entries (readEntries), which the fill functions hand to the list widgets. Writers go through
 * saveUnique, which checks the name rule and writes inside one transaction, with editRow doing the
 * update of an existing row. MoveLeerling combines two forEachAdministration runs, over the old
 * group and then the new one, with the group change in one transaction, and reports its message
 * only after that transaction has ended.
 */
#include "correction/store/pupil_store.h"

#include "correction/store/store_messages.h"
#include "correction/store/store_support.h"
#include "platform/core/errors.h"
#include "platform/core/item_list_interface.h"

#include <QSet>

#include <functional>

namespace mr {

using plat::dao::Recordset;
using store::db;

namespace {

// Field names shared by the queries below; kID is read from every row as the ID that list entries
// carry as item data.
const QString kID = QStringLiteral("ID");
const QString kNaam = QStringLiteral("Naam");
const QString kNummer = QStringLiteral("Nummer");
const QString kGroepID = QStringLiteral("GroepID");

// Reads the entries of a list from a stored query; `caption` makes an entry's text from the current row.
template <typename Caption>
int readEntries(const QString& query, const plat::dao::Params& params, Caption caption,
                QList<store::ListEntry>& entries)
{
    Recordset rs;
    if (int e = db().openQuery(rs, query, params))
        return e;
    // recordCount only sizes the reservation; the loop itself runs until eof.
    entries.reserve(rs.recordCount());
    for (; !rs.eof(); rs.moveNext())
        entries.append({caption(rs), rs.longValue(kID)});
    return 0;
}

int readGroups(QList<store::ListEntry>& entries)
{
    if (int e = readEntries(
            QStringLiteral("Get Groepen"), {}, [](const Recordset& rs) { return rs.text(kNaam); }, entries))
        return e;
    // Only groups are sorted here, by list text with ties broken on ID; pupil lists keep the order
    // their stored query returns.
    store::sortAsListed(entries);
    return 0;
}

// Reads the pupils of a group with their captions; groepID 0 reads every pupil, with the group's name when
// `withGroupNames`.
int readPupils(qint32 groepID, bool withGroupNames, QList<store::ListEntry>& entries)
{
    // One of three stored queries: the pupils of one group, every pupil, or every pupil with his
    // group's name; withGroupNames matters only for groepID 0.
    if (groepID != 0)
        return readEntries(
            QStringLiteral("Get Leerlingen by G_ID"), {{QStringLiteral("G_ID"), groepID}},
            [](const Recordset& rs) { return pupilCaption(rs.text(kNaam), rs.text(kNummer)); }, entries);
    if (!withGroupNames)
        return readEntries(
            QStringLiteral("Get Leerlingen"), {},
            [](const Recordset& rs) { return pupilCaption(rs.text(kNaam), rs.text(kNummer)); }, entries);
    return readEntries(
        QStringLiteral("Get Leerlingen en Groepen"), {},
        [](const Recordset& rs) {
            // Example: pupil Jan with number 12 in group 3A gives "[12] Jan  (3A)".
            return pupilCaption(rs.text(kNaam), rs.text(kNummer)) + QStringLiteral("  (") +
                   rs.text(QStringLiteral("GroepNaam")) + QStringLiteral(")");
        },
        entries);
}

// The uniqueness rule of groups and pupils: among the rows the stored query `byName` finds for the name (case
// ignored), the first that `isSame` (an exact comparison) decides: `saved` tells whether it is the row of `id`,
// and nothing is written. Without such a row `write` adds or changes the row, and `saved` is true.
int saveUnique(const QString& byName, const QString& naam, qint32 id,
               const std::function<bool(const Recordset&)>& isSame, const std::function<int()>& write, bool& saved)
{
    // The lookup and the write run in one transaction; every return before commit leaves it
    // uncommitted, so a failing write leaves nothing behind.
    plat::dao::Transaction tx(db());
    if (int e = tx.error())
        return e;
    Recordset rs;
    if (int e = db().openQuery(rs, byName, {{QStringLiteral("Name"), naam}}))
        return e;
    // Only the first exact match counts: the query may also return rows that differ only in case,
    // and isSame passes over those.
    for (; !rs.eof(); rs.moveNext()) {
        if (isSame(rs)) {
            // Saving a row under its own name finds that same row, so saved is true with nothing
            // written; a match on another row gives false.
            saved = rs.longValue(kID) == id;
            return 0;
        }
    }
    // Reached only when no row matches exactly, so a name that differs only in case is written as
    // a new or renamed row.
    if (int e = write())
        return e;
    if (int e = tx.commit())
        return e;
    saved = true;
    return 0;
}

// Changes fields of the row that an updatable stored query finds: 3021 when it finds none.
int editRow(const QString& query, const plat::dao::Params& key, const plat::dao::Params& fields)
{
    Recordset row;
    // A key that finds no row gives NoCurrentRecord (3021) here, before any edit begins.
    if (int e = store::openQueryRow(row, query, key))
        return e;
    if (int e = row.edit())
        return e;
    // Every field is set before one update writes them; the first failing setValue returns before
    // update, so the row is not written.
    for (auto it = fields.cbegin(); it != fields.cend(); ++it)
        if (int e = row.setValue(it.key(), it.value()))
            return e;
    return row.update();
}

// Runs `step` on each administration of the group, in the order they were made, and adds a line
// "<ToetsNaam> (d-m-yy)" per administration to `lines`. Stops at the first failing step.
int forEachAdministration(qint32 groepID, QString& lines, const std::function<int(qint32)>& step)
{
    if (groepID <= 0)
        return 0; // group 0 marks the individual administrations: no group has them
    Recordset rs;
    // Joined with Toetsen for the test name of each message line; ORDER BY ToetsingID gives the
    // order the administrations were made.
    if (int e = db().openSql(rs,
                             QStringLiteral("SELECT Toetsingen.*, Toetsen.ToetsNaam "
                                            "FROM Toetsingen, Toetsen "
                                            "WHERE GroepID = :GroepID "
                                            "AND Toetsingen.ToetsID = Toetsen.ID "
                                            "ORDER BY ToetsingID"),
                             {{kGroepID, groepID}}))
        return e;
    for (; !rs.eof(); rs.moveNext()) {
        // The step runs before the line is added, so a failing step leaves its administration out
        // of `lines`.
        if (int e = step(qint32(rs.longValue(QStringLiteral("ToetsingID")))))
            return e;
        lines += rs.text(QStringLiteral("ToetsNaam")) + QStringLiteral(" (") +
                 shortDate(rs.date(QStringLiteral("Datum"))) + QStringLiteral(")") + store::lineBreak;
    }
    return 0;
}

} // namespace

ListMarksInterface::~ListMarksInterface() = default;

QString pupilCaption(const QString& naam, const QString& nummer)
{
    // Example: naam Jan with nummer 12 gives "[12] Jan"; an empty number gives "Jan" alone.
    return nummer.isEmpty() ? naam : QStringLiteral("[") + nummer + QStringLiteral("] ") + naam;
}

int SaveGroep(qint32 groepID, const QString& naam, bool& saved)
{
    return saveUnique(
        QStringLiteral("Get Groep by Name"), naam, groepID, [&](const Recordset& rs) { return rs.text(kNaam) == naam; },
        [&] {
            // -1 marks a new group; any other ID renames through editRow, which gives 3021 for a
            // missing group.
            if (groepID == -1)
                return db().executeSql(QStringLiteral("INSERT INTO Groepen (Naam) VALUES (:Naam)"), {{kNaam, naam}});
            return editRow(QStringLiteral("Get Groep by G_ID"), {{QStringLiteral("G_ID"), groepID}}, {{kNaam, naam}});
        },
        saved);
}

int DeleteGroep(qint32 groepID, bool& deleted)
{
    Recordset pupils;
    if (int e = db().openQuery(pupils, QStringLiteral("Get Leerlingen by G_ID"), {{QStringLiteral("G_ID"), groepID}}))
        return e;
    // Any row from this query, that is any pupil in the group, blocks the deletion: result 0 with
    // deleted false.
    if (!pupils.eof()) {
        deleted = false;
        return 0;
    }
    Recordset row;
    // A missing group gives 3021 here, once the pupil check found no rows.
    if (int e = store::openQueryRow(row, QStringLiteral("Get Groep by G_ID"), {{QStringLiteral("G_ID"), groepID}}))
        return e;
    if (int e = row.deleteCurrent())
        return e;
    deleted = true;
    return 0;
}

int FillGroepenList(plat::ItemListInterface& list, qint32 defaultID)
{
    QList<store::ListEntry> entries;
    if (int e = readGroups(entries))
        return e;
    // ChooseLast: when the former position lies past the new end, the last group is chosen.
    store::refillKeepingChoice(list, entries, defaultID, store::WhenPositionGone::ChooseLast);
    return 0;
}

int FillGroepenCombo(plat::ItemListInterface& combo, qint32 defaultID)
{
    QList<store::ListEntry> entries;
    if (int e = readGroups(entries))
        return e;
    store::refillKeepingChoice(combo, entries, defaultID, store::WhenPositionGone::ChooseNothing);
    return 0;
}

int FillLeerlingenList(plat::ItemListInterface& list, ListMarksInterface& marks, qint32 groepID)
{
    QList<store::ListEntry> entries;
    if (int e = readPupils(groepID, false, entries))
        return e;
    // Marks are remembered by item data (pupil ID), not by row, because the refill can put each
    // pupil on another row.
    QSet<qint64> marked;
    for (int row : marks.markedRows())
        marked.insert(list.itemData(row));
    // The list is cleared only after the read succeeded, so a failing read leaves it as it was.
    list.clear();
    for (const store::ListEntry& entry : entries)
        list.add(entry.text, entry.id);
    // A marked pupil who is no longer in the refilled list is simply not marked again.
    for (int row = 0; row < list.count(); ++row)
        if (marked.contains(list.itemData(row)))
            marks.mark(row);
    return 0;
}

int GetLeerling(qint32 leerlingID, QString& naam, QString& nummer)
{
    Recordset rs;
    if (int e = store::openQueryRow(rs, QStringLiteral("Get Leerling by L_ID"), {{QStringLiteral("L_ID"), leerlingID}}))
        return e;
    naam = rs.text(kNaam);
    nummer = rs.text(kNummer);
    return 0;
}

int FillLeerlingenCombo(plat::ItemListInterface& combo, qint32 groepID)
{
    QList<store::ListEntry> entries;
    if (int e = readPupils(groepID, true, entries))
        return e;
    // No default ID: only the former choice, or failing that the former position, is taken up
    // again.
    store::refillKeepingChoice(combo, entries, std::nullopt, store::WhenPositionGone::ChooseNothing);
    return 0;
}

int SaveLeerling(qint32 leerlingID, const QString& naam, const QString& nummer, qint32 groepID, bool& saved)
{
    // The pair must match exactly: the same name with another number counts as another pupil.
    return saveUnique(
        QStringLiteral("Get Leerling by Name"), naam, leerlingID,
        [&](const Recordset& rs) { return rs.text(kNaam) == naam && rs.text(kNummer) == nummer; },
        [&] {
            // For an existing pupil only Naam and Nummer change; groepID is used only when a new
            // row is inserted.
            if (leerlingID == -1)
                return db().executeSql(
                    QStringLiteral("INSERT INTO Leerlingen (Naam, Nummer, GroepID) VALUES (:Naam, :Nummer, :GroepID)"),
                    {{kNaam, naam}, {kNummer, nummer}, {kGroepID, groepID}});
            return editRow(QStringLiteral("Get Leerling by L_ID"), {{QStringLiteral("L_ID"), leerlingID}},
                           {{kNaam, naam}, {kNummer, nummer}});
        },
        saved);
}

int MoveLeerling(qint32 leerlingID, qint32 groepID)
{
    // Built inside the transaction but reported only after the block ends, so the message is shown
    // only once the commit has succeeded.
    QString message;
    {
        plat::dao::Transaction tx(db());
        if (int e = tx.error())
            return e;
        Recordset pupil;
        if (int e =
                store::openRow(pupil, QStringLiteral("SELECT * FROM Leerlingen WHERE ID = :ID"), {{kID, leerlingID}}))
            return e;
        const qint32 oldGroepID = qint32(pupil.longValue(kGroepID));
        const QString naam = pupil.text(kNaam);
        // Same group: returns 0 before anything is written.
        if (oldGroepID == groepID)
            return 0;

        const QString pupilKey = QStringLiteral("LeerlingID");
        const QString administrationKey = QStringLiteral("ToetsingID");
        // The old group's administrations: an individual copy of each, his answers moved into it.
        QString copied;
        // An old group of 0 skips this step, because forEachAdministration returns at once for IDs
        // of 0 or less.
        if (int e = forEachAdministration(oldGroepID, copied, [&](qint32 toetsingID) {
                if (int e = db().executeSql(QStringLiteral("INSERT INTO Toetsingen (GroepID, ToetsID, Datum, "
                                                           "BonusCorrectie, LaagsteCijfer, HoogsteCijfer, ScoreLaag, "
                                                           "ScoreHoog) "
                                                           "SELECT 0, ToetsID, Datum, BonusCorrectie, LaagsteCijfer, "
                                                           "HoogsteCijfer, ScoreLaag, ScoreHoog "
                                                           "FROM Toetsingen WHERE ToetsingID = :ToetsingID"),
                                            {{administrationKey, toetsingID}}))
                    return e;
                // lastInsertId must be read right after the INSERT above to name the new copy;
                // only this pupil's scores move to it, and the group's other pupils keep theirs.
                return db().executeSql(QStringLiteral("UPDATE Scores SET ToetsingID = :CopyID "
                                                      "WHERE LeerlingID = :LeerlingID AND ToetsingID = :ToetsingID"),
                                       {{QStringLiteral("CopyID"), db().lastInsertId()},
                                        {pupilKey, leerlingID},
                                        {administrationKey, toetsingID}});
            }))
            return e;
        if (!copied.isEmpty())
            message += naam + QStringLiteral(" heeft voor de volgende toetsingen uit de oude groep") +
                       store::lineBreak + QStringLiteral("een eigen score gekregen: ") + store::lineBreak + copied +
                       store::lineBreak;

        // The new group's administrations: an empty answer per question number that has answers, where he has
        // none yet (an answer of his own is never overwritten).
        QString joined;
        // Example: an administration with answers to questions 1, 2 and 3, where he already has an
        // answer to 2, gets new rows for 1 and 3; DISTINCT gives one row per question number
        // however many pupils answered it.
        if (int e = forEachAdministration(groepID, joined, [&](qint32 toetsingID) {
                return db().executeSql(
                    QStringLiteral("INSERT INTO Scores (LeerlingID, ToetsingID, VersieID, VraagNr, Antwoord, Score) "
                                   "SELECT DISTINCT :LeerlingID, ToetsingID, 0, VraagNr, '', 0 "
                                   "FROM Scores WHERE ToetsingID = :ToetsingID "
                                   "AND VraagNr NOT IN (SELECT VraagNr FROM Scores "
                                   "WHERE ToetsingID = :ToetsingID AND LeerlingID = :LeerlingID)"),
                    {{pupilKey, leerlingID}, {administrationKey, toetsingID}});
            }))
            return e;
        if (!joined.isEmpty())
            message += naam + QStringLiteral(" heeft voor de volgende toetsingen") + store::lineBreak +
                       QStringLiteral("van de nieuwe groep een 0-score gekregen:") + store::lineBreak + joined;

        // The group changes last, after both score steps, still inside the transaction.
        if (int e = db().execute(QStringLiteral("Verplaats Leerling by L_ID G_ID"),
                                 {{QStringLiteral("L_ID"), leerlingID}, {QStringLiteral("G_ID"), groepID}}))
            return e;
        if (int e = tx.commit())
            return e;
    }
    if (!message.isEmpty())
        reportMessage(message, MessageIcon::Exclamation);
    return 0;
}

int DeleteLeerling(qint32 leerlingID)
{
    Recordset row;
    if (int e = db().openQuery(row, QStringLiteral("Get Leerling by L_ID"), {{QStringLiteral("L_ID"), leerlingID}}))
        return e;
    // A missing pupil is not an error, so deletePupils goes on with the next ID.
    if (row.eof())
        return 0;
    // The database's delete triggers take his scores along with this row.
    return row.deleteCurrent();
}

int deletePupils(const QList<qint32>& leerlingIDs)
{
    // The transactions of the DeleteLeerling calls nest inside this one; the first failure returns
    // before commit, so no deletion stays.
    plat::dao::Transaction tx(db());
    if (int e = tx.error())
        return e;
    for (qint32 id : leerlingIDs)
        if (int e = DeleteLeerling(id))
            return e;
    return tx.commit();
}

} // namespace mr
