/*
 * Reads and writes tests, their answer keys and their imported versions through the shared
 * connection db(), using SQL text, stored queries and the text helpers of stored_texts.h. The
 * writes that must stand or fall together (AddToets, saveAnswerKey, DeleteToetsByNaam, AddVersie)
 * open a plat::dao::Transaction and return before its commit on any error. AddVersie reads the
 * key's rows by the bank's QuestionID and parses the bank's order text with versionEntries and
 * placeOfItem to turn each key question's letters into the version's letters. GetVersieVragen
 * walks the joined version rows to build a VersionMap and the two text lists, and the Fill
 * functions turn rows into store::ListEntry values before a list is touched.
 */
#include "correction/store/test_key_store.h"

#include "correction/scoring/stored_texts.h"
#include "correction/store/answer_lists.h"
#include "correction/store/store_support.h"
#include "platform/core/errors.h"
#include "platform/core/item_list_interface.h"
#include "platform/core/text.h"

#include <QHash>
#include <QStringList>
#include <QVariant>

#include <limits>

namespace mr {

using plat::dao::Recordset;
using store::db;

namespace {

// Column and parameter names used by several statements below; a parameter and the column it fills
// share one name.
const QString kToetsID = QStringLiteral("ToetsID");
const QString kVraagNr = QStringLiteral("VraagNr");
const QString kVersieID = QStringLiteral("VersieID");
const QString kAntwoorden = QStringLiteral("Antwoorden");
const QString kTID = QStringLiteral("T_ID");

// Goes through a real and plat::toInt16Clamped, so an out-of-range value is not an error here;
// CountToetsVragen uses plat::toInt16 instead and returns that error.
qint16 int16Field(const Recordset& rs, const QString& field)
{
    return plat::toInt16Clamped(rs.doubleValue(field));
}

// Only a Null field gives nullopt; an empty but non-Null text gives an empty tooltip, which the
// caller then sets.
std::optional<QString> toolTipOf(const Recordset& rs, const QString& field)
{
    if (rs.isNull(field))
        return std::nullopt;
    return rs.text(field).left(200);
}

// A number of a field that goes into one of the stored texts, read as the text's reader reads its numbers: a whole
// number as the database holds it, a real or a text (a field edited by hand) by its leading number (storedNumber).
qint64 textNumber(const Recordset& rs, const QString& field)
{
    // Only a cell whose QVariant type is LongLong is taken as it stands; any other type, such as a
    // double or a string, goes through its text and storedNumber.
    const QVariant cell = rs.value(field);
    return cell.typeId() == QMetaType::LongLong ? cell.toLongLong() : storedNumber(rs.text(field));
}

// A whole number read from a text by its leading number; nullopt when it does not fit 32 bits.
std::optional<qint32> wholeNumber(const QString& text)
{
    // plat::toInt32 returns nonzero when the value read by plat::Val does not fit, and then the
    // result is nullopt.
    qint32 value = 0;
    if (plat::toInt32(plat::Val(text), &value))
        return std::nullopt;
    return value;
}

// The key's letters translated to a version's order of answer items: key letter L (item number L - 64) becomes
// the letter of its place (from 1) in the order the entry shows the items.
QString versionLetters(const QString& keyLetters, const VersionEntry& entry)
{
    // Example: key "AC" with items shown as 3,1,2 gives "B" for A (item 1 at place 2) and "A" for
    // C (item 3 at place 1). A letter whose item is missing gets place 0 and adds nothing.
    // NormalizeAnswer then brings the letters to their canonical form.
    QString letters;
    for (const QChar letter : keyLetters)
        if (const qint32 place = placeOfItem(entry, letter.unicode() - 64))
            letters += QChar(char16_t(64 + place));
    return NormalizeAnswer(letters);
}

// A text as an item of the text lists: every separator of those lists a blank.
QString asTextListItem(QString text)
{
    // The text is taken by value, so the caller's string is not changed.
    return text.replace(TextListSeparator, QLatin1Char(' '));
}

// The key number and stored letters of one key question, held in a hash keyed by the bank's
// QuestionID.
struct KeyRow {
    qint32 vraagNr = 0;
    QString antwoorden;
};

// Adds to `key` without clearing it first. Because the rows come in VraagNr order, the first key
// question for a QuestionID is the one kept.
int readKeyByQuestionID(qint32 toetsID, QHash<qint32, KeyRow>& key)
{
    Recordset rs;
    if (int e = db().openSql(rs,
                             QStringLiteral("SELECT VraagNr, Antwoorden, ZVQuestionID FROM ToetsVragen "
                                            "WHERE ToetsID = :ToetsID ORDER BY VraagNr"),
                             {{kToetsID, toetsID}}))
        return e;
    for (; !rs.eof(); rs.moveNext()) {
        const qint32 questionID = qint32(rs.longValue(QStringLiteral("ZVQuestionID")));
        // A later row with the same ZVQuestionID does not replace the entry already stored.
        if (!key.contains(questionID))
            key.insert(questionID, {qint32(rs.longValue(kVraagNr)), rs.text(kAntwoorden)});
    }
    return 0;
}

// The IDs of the tests whose name equals `naam` without regard to case, in the order of "Get Toetsen". The names
// are compared here with full case folding: the engine's own comparison folds A-Z only, so "Één" and "één" would
// be two tests.
int testsNamed(const QString& naam, QList<qint32>& ids)
{
    // Cleared before the query, so a failed open leaves `ids` empty and never holds stale IDs.
    ids.clear();
    Recordset rs;
    if (int e = db().openQuery(rs, QStringLiteral("Get Toetsen")))
        return e;
    // The wanted name is folded once; each test's name is folded as its row is read.
    const QString wanted = plat::caseFolded(naam);
    for (; !rs.eof(); rs.moveNext())
        if (plat::caseFolded(rs.text(QStringLiteral("ToetsNaam"))) == wanted)
            ids.append(qint32(rs.longValue(QStringLiteral("ID"))));
    return 0;
}

} // namespace

// The name check and the insert run in one transaction, so both read and write the same state of
// Toetsen.
int AddToets(const QString& toetsNaam, qint16 zvVersies, qint16 bonusScore, qint32& newID)
{
    plat::dao::Transaction tx(db());
    if (int e = tx.error())
        return e;
    QList<qint32> same;
    if (int e = testsNamed(toetsNaam, same))
        return e;
    if (!same.isEmpty()) {
        // No row is written on this path, and the transaction is left without a commit.
        newID = -1;
        return 0;
    }
    if (int e = db().executeSql(QStringLiteral("INSERT INTO Toetsen (ToetsNaam, ZVVersies, BonusScore) "
                                               "VALUES (:ToetsNaam, :ZVVersies, :BonusScore)"),
                                {{QStringLiteral("ToetsNaam"), toetsNaam},
                                 {QStringLiteral("ZVVersies"), zvVersies},
                                 {QStringLiteral("BonusScore"), bonusScore}}))
        return e;
    // The new ID is read right after the INSERT, before the commit. `newID` is set only after the
    // commit succeeds.
    const qint64 id = db().lastInsertId();
    if (int e = tx.commit())
        return e;
    newID = qint32(id);
    return 0;
}

int UpdateToets(qint32 id, const QString& toetsNaam, qint16 bonusScore)
{
    return db().executeSql(QStringLiteral("UPDATE Toetsen SET ToetsNaam = :ToetsNaam, BonusScore = :BonusScore "
                                          "WHERE ID = :ID"),
                           {{QStringLiteral("ToetsNaam"), toetsNaam},
                            {QStringLiteral("BonusScore"), bonusScore},
                            {QStringLiteral("ID"), id}});
}

int UpdateVersieCount(qint32 toetsID)
{
    // The same :ID parameter serves both the count subquery and the row to update, so a test with
    // no ZVVersies rows gets 0.
    return db().executeSql(QStringLiteral("UPDATE Toetsen SET ZVVersies = "
                                          "(SELECT Count(*) FROM ZVVersies WHERE ToetsID = :ID) "
                                          "WHERE ID = :ID"),
                           {{QStringLiteral("ID"), toetsID}});
}

int AddToetsVraag(qint32 toetsID, qint16 vraagNr, const QString& antwoorden, bool vraagOpen, qint16 normPos,
                  qint16 normNeg)
{
    // The letters are stored in their canonical form whatever the caller passes.
    return db().executeSql(QStringLiteral("INSERT INTO ToetsVragen "
                                          "(ToetsID, VraagNr, Antwoorden, VraagOpen, NormPos, NormNeg) "
                                          "VALUES (:ToetsID, :VraagNr, :Antwoorden, :VraagOpen, :NormPos, :NormNeg)"),
                           {{kToetsID, toetsID},
                            {kVraagNr, vraagNr},
                            {kAntwoorden, NormalizeAnswer(antwoorden)},
                            {QStringLiteral("VraagOpen"), vraagOpen},
                            {QStringLiteral("NormPos"), normPos},
                            {QStringLiteral("NormNeg"), normNeg}});
}

int AddImportedToetsVraag(qint32 toetsID, qint16 vraagNr, qint32 zvQuestionID, const QString& antwoorden,
                          bool vraagOpen, qint16 normPos, qint16 normNeg, const QString& vraagTekst,
                          const QString& antwoordTekst)
{
    // Both texts pass through asTextListItem, so GetVersieVragen's lists keep one item per
    // question.
    return db().executeSql(
        QStringLiteral("INSERT INTO ToetsVragen (ToetsID, VraagNr, ZVQuestionID, Antwoorden, VraagOpen, NormPos, "
                       "NormNeg, VraagTekst, AntwoordTekst) "
                       "VALUES (:ToetsID, :VraagNr, :ZVQuestionID, :Antwoorden, :VraagOpen, :NormPos, :NormNeg, "
                       ":VraagTekst, :AntwoordTekst)"),
        {{kToetsID, toetsID},
         {kVraagNr, vraagNr},
         {QStringLiteral("ZVQuestionID"), zvQuestionID},
         {kAntwoorden, NormalizeAnswer(antwoorden)},
         {QStringLiteral("VraagOpen"), vraagOpen},
         {QStringLiteral("NormPos"), normPos},
         {QStringLiteral("NormNeg"), normNeg},
         {QStringLiteral("VraagTekst"), asTextListItem(vraagTekst)},
         {QStringLiteral("AntwoordTekst"), asTextListItem(antwoordTekst)}});
}

int saveAnswerKey(qint32 toetsID, const QString& naam, qint16 bonusScore, bool imported,
                  const QList<ToetsVraag>& vragen, qint32& savedID)
{
    plat::dao::Transaction tx(db());
    if (int e = tx.error())
        return e;
    // A toetsID of 0 means a new test. AddToets then replaces `id` with the new ID, or with -1
    // when the name is taken.
    qint32 id = toetsID;
    if (id != 0) {
        if (int e = UpdateToets(id, naam, bonusScore))
            return e;
        // For a typed test the old key rows are deleted first, so the renumbered AddToetsVraag
        // inserts do not hit existing question numbers. An imported test keeps its rows, because
        // the loop only updates their norms.
        if (!imported)
            if (int e = DeleteToetsVragen(id))
                return e;
    } else {
        if (int e = AddToets(naam, 0, bonusScore, id))
            return e;
        // The name is taken and nothing was written, so the function returns 0 and savedID is -1,
        // without a commit.
        if (id == -1) {
            savedID = -1;
            return 0;
        }
    }
    // Only an existing imported test gets norm updates. A new test always gets its key added, even
    // when `imported` is true.
    const bool normsOnly = toetsID != 0 && imported;
    // Questions are numbered by their place: three entries become key questions 1, 2 and 3.
    for (qint16 q = 1; q <= vragen.size(); ++q) {
        const ToetsVraag& vraag = vragen.at(q - 1);
        if (int e = normsOnly ? UpdateToetsVraagNorm(id, q, vraag.NormPos, vraag.NormNeg)
                              : AddToetsVraag(id, q, vraag.Antwoorden, vraag.VraagOpen, vraag.NormPos, vraag.NormNeg))
            return e;
    }
    if (int e = tx.commit())
        return e;
    savedID = id;
    return 0;
}

int UpdateToetsVraagNorm(qint32 toetsID, qint16 vraagNr, qint16 normPos, qint16 normNeg)
{
    return db().executeSql(QStringLiteral("UPDATE ToetsVragen SET NormPos = :NormPos, NormNeg = :NormNeg "
                                          "WHERE ToetsID = :ToetsID AND VraagNr = :VraagNr"),
                           {{QStringLiteral("NormPos"), normPos},
                            {QStringLiteral("NormNeg"), normNeg},
                            {kToetsID, toetsID},
                            {kVraagNr, vraagNr}});
}

int DeleteToetsVragen(qint32 toetsID)
{
    // Uses a stored query keyed by T_ID; what it deletes is defined in the database, not here.
    return db().execute(QStringLiteral("Delete ToetsVragen by T_ID"), {{kTID, toetsID}});
}

int DeleteToets(qint32 toetsID)
{
    return db().execute(QStringLiteral("Delete Toets by T_ID"), {{kTID, toetsID}});
}

int DeleteToetsByNaam(const QString& naam)
{
    plat::dao::Transaction tx(db());
    if (int e = tx.error())
        return e;
    QList<qint32> named;
    if (int e = testsNamed(naam, named))
        return e;
    // When no test has the name, the loop does nothing and the empty transaction is committed.
    for (qint32 id : named)
        if (int e = db().execute(QStringLiteral("Delete Toets by T_ID"), {{kTID, id}}))
            return e;
    return tx.commit();
}

int AddVersie(qint32 toetsID, const QString& versieNaam, const QString& info, qint32& versieID)
{
    plat::dao::Transaction tx(db());
    if (int e = tx.error())
        return e;
    Recordset count;
    if (int e = db().openSql(count, QStringLiteral("SELECT Count(*) AS Cnt FROM ZVVersies WHERE ToetsID = :ToetsID"),
                             {{kToetsID, toetsID}}))
        return e;
    // Versions are numbered by count: a test with 2 stored versions gets VersieID 3.
    // Toetsen.ZVVersies is not changed here; UpdateVersieCount writes that count.
    const qint32 newID = qint32(count.longValue(QStringLiteral("Cnt"))) + 1;
    if (int e = db().executeSql(QStringLiteral("INSERT INTO ZVVersies (ToetsID, VersieID, VersieNaam) "
                                               "VALUES (:ToetsID, :VersieID, :VersieNaam)"),
                                {{kToetsID, toetsID}, {kVersieID, newID}, {QStringLiteral("VersieNaam"), versieNaam}}))
        return e;

    // The key is read after the version row is inserted, within the same transaction.
    QHash<qint32, KeyRow> key;
    if (int e = readKeyByQuestionID(toetsID, key))
        return e;
    const QList<VersionEntry> entries = versionEntries(info);
    for (qint32 q = 1; q <= entries.size(); ++q) {
        const VersionEntry& entry = entries.at(q - 1);
        // An entry without a readable QuestionID is treated like one whose QuestionID has no key
        // question.
        const auto found = entry.questionID ? key.constFind(*entry.questionID) : key.constEnd();
        if (found == key.constEnd())
            return plat::err::NoCurrentRecord;
        // The version's question number q is the entry's place in the order text, and toetsVraagNr
        // links it to the key question.
        if (int e = AddVersieVraag(toetsID, newID, q, *entry.questionID, found->vraagNr,
                                   versionLetters(found->antwoorden, entry)))
            return e;
    }
    if (int e = tx.commit())
        return e;
    versieID = newID;
    return 0;
}

QList<VersionEntry> versionEntries(const QString& info)
{
    const QString order = plat::Trim(info);
    // Example: "[12,3,1,2] [15]" splits at "]" into "[12,3,1,2", " [15" and "", so there are 3
    // pieces and 2 entries. The loop stops before the last piece, which is what follows the final
    // "]".
    const qint32 pieces = ListCount(order, QStringLiteral("]"));
    QList<VersionEntry> entries;
    for (qint32 q = 1; q < pieces; ++q) {
        // Taking the text after the last "[" drops the blank and anything else before it: " [15"
        // gives "15".
        const QString text = ListLast(ListItem(order, q - 1, QStringLiteral("]")), QStringLiteral("["));
        VersionEntry entry;
        // The first comma item is the QuestionID and the rest are items in shown order: "12,3,1,2"
        // gives QuestionID 12 and items 3, 1, 2. "15" has one item, so it has no answer items.
        entry.questionID = wholeNumber(ListFirst(text, QStringLiteral(",")));
        const qint32 count = ListCount(text, QStringLiteral(","));
        for (qint32 place = 1; place < count; ++place)
            entry.items.append(wholeNumber(ListItem(text, place, QStringLiteral(","))));
        entries.append(entry);
    }
    return entries;
}

qint32 placeOfItem(const VersionEntry& entry, qint32 item)
{
    // An item held as nullopt never equals a number, so it is never found.
    const qsizetype at = entry.items.indexOf(item);
    return at < 0 ? 0 : qint32(at + 1);
}

int AddVersieVraag(qint32 toetsID, qint32 versieID, qint32 vraagNr, qint32 zvQuestionID, qint32 toetsVraagNr,
                   const QString& antwoorden)
{
    return db().executeSql(QStringLiteral("INSERT INTO ZVVersieVragen "
                                          "(ToetsID, VersieID, VraagNr, ZVQuestionID, ToetsVraagNr, Antwoorden) "
                                          "VALUES (:ToetsID, :VersieID, :VraagNr, :ZVQuestionID, :ToetsVraagNr, "
                                          ":Antwoorden)"),
                           {{kToetsID, toetsID},
                            {kVersieID, versieID},
                            {kVraagNr, vraagNr},
                            {QStringLiteral("ZVQuestionID"), zvQuestionID},
                            {QStringLiteral("ToetsVraagNr"), toetsVraagNr},
                            {kAntwoorden, NormalizeAnswer(antwoorden)}});
}

int FillToetsenList(plat::ItemListInterface& list, qint32 defaultID)
{
    Recordset rs;
    if (int e = db().openQuery(rs, QStringLiteral("Get Toetsen")))
        return e;
    QList<store::ListEntry> entries;
    entries.reserve(rs.recordCount());
    for (; !rs.eof(); rs.moveNext())
        entries.append({rs.text(QStringLiteral("ToetsNaam")), rs.longValue(QStringLiteral("ID"))});
    // The query's own order is replaced by the list boxes' collation before the refill.
    store::sortAsListed(entries);
    store::refillKeepingChoice(list, entries, defaultID, store::WhenPositionGone::ChooseLast);
    return 0;
}

int GetToetsNaam(qint32 toetsID, QString& toetsNaam, bool& imported)
{
    Recordset rs;
    if (int e = db().openQuery(rs, QStringLiteral("Get Toets by T_ID"), {{kTID, toetsID}}))
        return e;
    // Set before the row check, so a missing test reports false while `toetsNaam` keeps its old
    // value.
    imported = false;
    if (rs.eof())
        return 0;
    toetsNaam = rs.text(QStringLiteral("ToetsNaam"));
    // Imported means a positive ZVVersies; typed tests hold 0.
    imported = rs.longValue(QStringLiteral("ZVVersies")) > 0;
    return 0;
}

int GetBonusScore(qint32 id, qint16& bonusScore)
{
    Recordset rs;
    if (int e = store::openRow(rs, QStringLiteral("SELECT BonusScore FROM Toetsen WHERE ID = :ID"),
                               {{QStringLiteral("ID"), id}}))
        return e;
    bonusScore = int16Field(rs, QStringLiteral("BonusScore"));
    return 0;
}

int CountToetsVragen(qint32 toetsID, qint16& count)
{
    Recordset rs;
    if (int e = store::openRow(rs, QStringLiteral("SELECT Count(*) AS Cnt FROM ToetsVragen WHERE ToetsID = :ToetsID"),
                               {{kToetsID, toetsID}}))
        return e;
    qint16 value = 0;
    // More key questions than fit 16 bits make this fail, and `count` then keeps its old value.
    if (int e = plat::toInt16(rs.doubleValue(QStringLiteral("Cnt")), &value))
        return e;
    count = value;
    return 0;
}

int GetToetsVraag(qint32 toetsID, qint16 vraagNr, ToetsVraag& vraag, bool& found)
{
    Recordset rs;
    if (int e = db().openQuery(rs, QStringLiteral("Get ToetsVraag by T_ID VNr"),
                               {{kTID, toetsID}, {QStringLiteral("VNr"), vraagNr}}))
        return e;
    // `found` is always written; `vraag` is written only when a row exists.
    found = !rs.eof();
    if (!found)
        return 0;
    vraag.Antwoorden = rs.text(kAntwoorden);
    vraag.VraagOpen = rs.boolValue(QStringLiteral("VraagOpen"));
    vraag.NormPos = int16Field(rs, QStringLiteral("NormPos"));
    vraag.NormNeg = int16Field(rs, QStringLiteral("NormNeg"));
    vraag.VraagTekst = rs.text(QStringLiteral("VraagTekst"));
    vraag.AntwoordTekst = rs.text(QStringLiteral("AntwoordTekst"));
    vraag.questionToolTip = toolTipOf(rs, QStringLiteral("VraagTekst"));
    vraag.answerToolTip = toolTipOf(rs, QStringLiteral("AntwoordTekst"));
    return 0;
}

int FillVersiesCombo(plat::ItemListInterface& combo, qint32 toetsID, bool& hasVersions)
{
    Recordset test;
    if (int e = store::openRow(test, QStringLiteral("SELECT * FROM Toetsen WHERE ID = :ID"),
                               {{QStringLiteral("ID"), toetsID}}))
        return e;
    QList<store::ListEntry> entries;
    // Any nonzero ZVVersies counts as imported here.
    const bool imported = test.longValue(QStringLiteral("ZVVersies")) != 0;
    if (!imported) {
        // The placeholder has item data 0, which no VersieID from the query has, since AddVersie
        // numbers versions from 1.
        entries.append({QStringLiteral("<geen versies>"), 0});
    } else {
        Recordset rs;
        if (int e = db().openSql(rs,
                                 QStringLiteral("SELECT VersieID, VersieNaam FROM ZVVersies "
                                                "WHERE ToetsID = :ToetsID ORDER BY VersieID"),
                                 {{kToetsID, toetsID}}))
            return e;
        for (; !rs.eof(); rs.moveNext())
            entries.append({rs.text(QStringLiteral("VersieNaam")), rs.longValue(kVersieID)});
    }
    // The combo is cleared only after every query has succeeded, so a failure leaves its old
    // items. An imported test with no version rows ends with an empty combo and no row chosen.
    combo.clear();
    for (const store::ListEntry& entry : entries)
        combo.add(entry.text, entry.id);
    if (combo.count() > 0)
        combo.setCurrentRow(0);
    hasVersions = imported;
    return 0;
}

int GetMaxScore(qint32 toetsID, qint32& maxScore, qint16& bonus)
{
    Recordset test;
    // Opened first so that a missing test gives 3021 even when it has no key questions.
    if (int e = store::openRow(test, QStringLiteral("SELECT BonusScore FROM Toetsen WHERE ID = :ID"),
                               {{QStringLiteral("ID"), toetsID}}))
        return e;
    Recordset rs;
    if (int e = db().openSql(rs,
                             QStringLiteral("SELECT VraagOpen, NormPos, Antwoorden FROM ToetsVragen "
                                            "WHERE ToetsID = :ToetsID ORDER BY VraagNr"),
                             {{kToetsID, toetsID}}))
        return e;
    const qint16 bonusScore = int16Field(test, QStringLiteral("BonusScore"));
    // Summed in 64 bits so the range check below can catch a total beyond 32 bits. Example: bonus
    // 2, an open question with NormPos 3, and a closed one with NormPos 2 and letters "AC" give 2
    // + 3 + 2×2 = 9.
    qint64 sum = bonusScore;
    for (; !rs.eof(); rs.moveNext()) {
        const qint64 normPos = int16Field(rs, QStringLiteral("NormPos"));
        sum += rs.boolValue(QStringLiteral("VraagOpen")) ? normPos : normPos * rs.text(kAntwoorden).size();
    }
    if (sum < std::numeric_limits<qint32>::min() || sum > std::numeric_limits<qint32>::max())
        return plat::err::Overflow;
    maxScore = qint32(sum);
    bonus = bonusScore;
    return 0;
}

int GetVersieVragen(qint32 toetsID, QString& versionQuestionsText, QString& questionTexts, QString& answerTexts)
{
    Recordset rs;
    if (int e = db().openSql(rs,
                             QStringLiteral("SELECT ZVVersieVragen.*, ZVVersies.VersieNaam, ToetsVragen.VraagTekst, "
                                            "ToetsVragen.AntwoordTekst "
                                            "FROM ZVVersieVragen, ZVVersies, ToetsVragen "
                                            "WHERE ZVVersieVragen.ToetsID = :ToetsID "
                                            "AND ZVVersieVragen.ToetsID = ZVVersies.ToetsID "
                                            "AND ZVVersieVragen.VersieID = ZVVersies.VersieID "
                                            "AND ToetsVragen.ToetsID = ZVVersies.ToetsID "
                                            "AND ToetsVragen.VraagNr = ZVVersieVragen.ToetsVraagNr "
                                            "ORDER BY ZVVersieVragen.ToetsVraagNr, ZVVersieVragen.VersieID"),
                             {{kToetsID, toetsID}}))
        return e;
    VersionMap map;
    QStringList questions;
    QStringList answers;
    for (; !rs.eof(); rs.moveNext()) {
        const qint64 keyNumber = rs.longValue(QStringLiteral("ToetsVraagNr"));
        // Rows come by key number and then by VersieID, so a new map entry starts whenever the key
        // number changes. Each key question's texts are added once, in step with its map entry.
        if (map.isEmpty() || map.last().keyNumber != keyNumber) {
            map.append(VersionMapEntry{keyNumber, {}});
            questions.append(asTextListItem(rs.text(QStringLiteral("VraagTekst"))));
            answers.append(asTextListItem(rs.text(QStringLiteral("AntwoordTekst"))));
        }
        // Each row adds one place: its VersieID as text, its position in that version read through
        // textNumber, and its letters there.
        map.last().places.append({rs.text(kVersieID), textNumber(rs, kVraagNr), rs.text(kAntwoorden)});
    }
    // With no rows the map and both lists are empty.
    versionQuestionsText = formatVersionMap(map);
    questionTexts = questions.join(TextListSeparator);
    answerTexts = answers.join(TextListSeparator);
    return 0;
}

} // namespace mr
