/*
 * Reads a question bank through SourceBank and writes an imported design into MR's database.
 * LaadBronToetsen and readDesign query the connection m_bank that OpenBronDatabank opens
 * read-only, and close releases it. readDesign builds a Design from three queries: the key
 * questions with their correct items, the number of positions, and the versions. It records the
 * first DesignFault it finds, checking positions before versions. writeImport then stores a design
 * with the test-key store's calls inside one transaction on store::db().
 */
#include "correction/store/bank_import.h"

#include "correction/store/test_key_store.h"
#include "platform/core/text.h"
#include "platform/dao/recordset.h"

#include <QHash>
#include <QSet>

namespace mr::bank {

using plat::dao::Recordset;

namespace {

// Whether an answer item's number has a letter: "A" for item 1 to "Z" for item 26.
bool hasLetter(qint64 item)
{
    // Items 1 to 26 map to 'A' to 'Z' as 64 + item, the mapping readDesign and versionFault use
    // both ways.
    return item >= 1 && item <= 26;
}

// The first version, in order, that lists a question the design does not hold or shows a correct item of a closed
// question beyond the 26th place.
DesignFault versionFault(const Design& design)
{
    // When two questions share a QuestionID, the first one keeps the entry.
    QHash<qint32, const DesignQuestion*> byID;
    for (const DesignQuestion& question : design.questions)
        if (!byID.contains(question.questionID))
            byID.insert(question.questionID, &question);
    for (const BankVersion& version : design.versions) {
        for (const VersionEntry& entry : versionEntries(version.info)) {
            // An entry without a question ID, or with one the design lacks, makes the fault, which
            // carries only the version number.
            const DesignQuestion* question = entry.questionID ? byID.value(*entry.questionID) : nullptr;
            if (!question)
                return {DesignFault::Kind::VersionQuestionUnknown, 0, 0, version.number};
            // Only closed questions need a letter for each correct item in every version.
            if (question->open)
                continue;
            for (const QChar letter : question->letters) {
                // The letter goes back to its item number ("C" gives 3); a place above 26, such as
                // item 3 shown at place 27, has no letter.
                const qint32 place = placeOfItem(entry, letter.unicode() - 64);
                if (place > 26)
                    return {DesignFault::Kind::VersionItemWithoutLetter, question->number, place, version.number};
            }
        }
    }
    return {};
}

} // namespace

int SourceBank::OpenBronDatabank(const QString& path)
{
    if (int e = m_bank.open(path, plat::dao::OpenMode::ReadOnly))
        return e;
    Recordset rs;
    if (int e = m_bank.openSql(rs, QStringLiteral("SELECT * FROM Version")))
        return e;
    // An empty Version table is refused like a wrong program name.
    if (rs.eof())
        return BankRefused;
    if (rs.text(QStringLiteral("Program")) != QLatin1String("Zolvano") ||
        !(plat::Val(rs.text(QStringLiteral("Version"))) >= 2.3))
        return BankRefused;
    return 0;
}

int SourceBank::LaadBronToetsen(QList<store::ListEntry>& designs)
{
    Recordset rs;
    // The join with TestsEx keeps only designs with at least one version; DISTINCT keeps one row
    // per design however many versions it has.
    if (int e = m_bank.openSql(rs, QStringLiteral("SELECT DISTINCT TestsDef.TestID, TestsDef.TestName "
                                                  "FROM TestsDef, TestsEx "
                                                  "WHERE TestsDef.TestID = TestsEx.TestID "
                                                  "ORDER BY TestName")))
        return e;
    QList<store::ListEntry> read;
    for (; !rs.eof(); rs.moveNext())
        read.append({rs.text(QStringLiteral("TestName")), rs.longValue(QStringLiteral("TestID"))});
    // Sorted again so that the order is the one the list boxes use, not the database's ORDER BY.
    store::sortAsListed(read);
    // Assigned only after the loop, so `designs` stays as it was when the query fails.
    designs = read;
    return 0;
}

int SourceBank::readDesign(qint32 testID, Design& design)
{
    const plat::dao::Params id{{QStringLiteral("TestID"), testID}};
    Design read;
    Recordset rs;
    // One row per correct item, by position and then item; a position whose question has no
    // correct item yields no row, which the count below detects.
    if (int e = m_bank.openSql(rs,
                               QStringLiteral("SELECT TQ.Position, TQ.QuestionID, Q.QuestionText, Q.Open, I.ItemID, "
                                              "I.ItemText "
                                              "FROM TQuestions TQ, Questions Q, Items I "
                                              "WHERE TQ.TestID = :TestID "
                                              "AND TQ.QuestionID = Q.QuestionID "
                                              "AND I.QuestionID = Q.QuestionID "
                                              "AND I.Correct "
                                              "ORDER BY TQ.Position, I.ItemID"),
                               id))
        return e;
    DesignFault withoutLetter;
    for (; !rs.eof(); rs.moveNext()) {
        const int position = rs.intValue(QStringLiteral("Position"));
        // A change of position starts a new question; later rows of the same position add items to
        // it.
        const bool firstItem = read.questions.isEmpty() || read.questions.last().number != position;
        if (firstItem) {
            DesignQuestion question;
            question.number = qint16(position);
            read.questions.append(question);
        }
        DesignQuestion& question = read.questions.last();
        question.questionID = qint32(rs.longValue(QStringLiteral("QuestionID")));
        question.questionText = rs.text(QStringLiteral("QuestionText"));
        question.open = rs.boolValue(QStringLiteral("Open"));
        const qint64 item = rs.longValue(QStringLiteral("ItemID"));
        // Item 2 gives 'B'; for a closed question, an item outside 1 to 26 keeps only the first
        // such fault, for example item 27 at position 4.
        if (hasLetter(item))
            question.letters += QChar(char16_t(64 + item));
        else if (!question.open && withoutLetter.kind == DesignFault::Kind::None)
            withoutLetter = {DesignFault::Kind::ItemWithoutLetter, position, item, QString()};
        // itemTexts joins the texts of all correct items with commas, lettered or not.
        if (!firstItem)
            question.itemTexts += QLatin1Char(',');
        question.itemTexts += rs.text(QStringLiteral("ItemText"));
    }

    // Every position of the design needs its key question, numbered 1 to n as the rest of MR expects.
    Recordset positions;
    if (int e = m_bank.openSql(positions, QStringLiteral("SELECT COUNT(*) AS N FROM TQuestions WHERE TestID = :TestID"),
                               id))
        return e;
    const int count = positions.intValue(QStringLiteral("N"));
    QSet<int> keyed;
    for (const DesignQuestion& question : read.questions)
        keyed.insert(question.number);
    int withoutKey = 0;
    // Finds the first position from 1 to count without a keyed question: count 5 with positions 1,
    // 2, 4 and 5 gives 3.
    for (int position = 1; position <= count; ++position) {
        if (!keyed.contains(position)) {
            withoutKey = position;
            break;
        }
    }
    // Every position from 1 to count is keyed but the number of questions differs, so some
    // question lies outside 1 to count; count + 1 marks that.
    if (withoutKey == 0 && read.questions.size() != count && !read.questions.isEmpty())
        withoutKey = count + 1;
    // Of the two position faults the lower position wins, and on a tie the lettering fault is
    // kept.
    if (withoutKey != 0 && (withoutLetter.kind == DesignFault::Kind::None || withoutKey < withoutLetter.position))
        read.fault = {DesignFault::Kind::PositionWithoutKey, withoutKey, 0, QString()};
    else
        read.fault = withoutLetter;

    Recordset versions;
    if (int e = m_bank.openSql(versions,
                               QStringLiteral("SELECT * "
                                              "FROM TestsEx "
                                              "WHERE TestID = :TestID "
                                              "ORDER BY Version"),
                               id))
        return e;
    for (; !versions.eof(); versions.moveNext()) {
        const QString number = versions.text(QStringLiteral("Version"));
        // The name joins the number and the date as shortDate writes it, for example "Versie 2
        // (5-3-02)".
        read.versions.append({number,
                              QStringLiteral("Versie ") + number + QStringLiteral("  (") +
                                  shortDate(versions.date(QStringLiteral("Date"))) + QStringLiteral(")"),
                              versions.text(QStringLiteral("Info"))});
    }
    // The versions are checked only when the positions are sound, so the position fault comes
    // first.
    if (read.fault.kind == DesignFault::Kind::None)
        read.fault = versionFault(read);
    // `design` is set only after every query has succeeded.
    design = read;
    return 0;
}

void SourceBank::close()
{
    if (m_bank.isOpen())
        m_bank.close();
}

int writeImport(const QString& name, const Design& design, bool replace, qint32& newID)
{
    // Every return below that comes before tx.commit leaves this transaction's writes uncommitted.
    plat::dao::Transaction tx(store::db());
    if (int e = tx.error())
        return e;
    if (replace)
        if (int e = DeleteToetsByNaam(name))
            return e;
    qint32 id = 0;
    if (int e = AddToets(name, 0, 0, id))
        return e;
    // AddToets gives -1 for a name that already exists; nothing has been committed, and newID -1
    // tells the caller so.
    if (id == -1) {
        newID = -1;
        return 0;
    }
    for (const DesignQuestion& q : design.questions)
        if (int e =
                AddImportedToetsVraag(id, q.number, q.questionID, q.letters, q.open, 1, 0, q.questionText, q.itemTexts))
            return e;
    for (const BankVersion& version : design.versions) {
        qint32 versieID = 0;
        if (int e = AddVersie(id, version.name, version.info, versieID))
            return e;
    }
    // Called after all versions are added, so it sees every one of them.
    if (int e = UpdateVersieCount(id))
        return e;
    if (int e = tx.commit())
        return e;
    // newID is set only once the commit has succeeded.
    newID = id;
    return 0;
}

} // namespace mr::bank
