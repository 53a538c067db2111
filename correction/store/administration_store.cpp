#include "correction/store/administration_store.h"

#include "correction/store/answer_lists.h"
#include "correction/store/store_support.h"
#include "platform/core/errors.h"
#include "platform/core/item_list_interface.h"
#include "platform/core/text.h"

#include <QList>
#include <QStringView>

#include <algorithm>

namespace mr {

using plat::dao::Recordset;
using store::db;

namespace {

const QString kToetsID = QStringLiteral("ToetsID");
const QString kToetsingID = QStringLiteral("ToetsingID");
const QString kLeerlingID = QStringLiteral("LeerlingID");

// One question of an AnswerKeyText from a row with VraagOpen, Antwoorden, NormPos and NormNeg.
QString keyQuestion(const Recordset& rs)
{
    return (rs.boolValue(QStringLiteral("VraagOpen")) ? QStringLiteral("1,") : QStringLiteral("0,")) +
           rs.text(QStringLiteral("Antwoorden")) + QLatin1Char(',') +
           QString::number(rs.longValue(QStringLiteral("NormPos"))) + QLatin1Char(',') +
           QString::number(rs.longValue(QStringLiteral("NormNeg")));
}

QString keyQuestions(Recordset& rs)
{
    QString questions;
    for (; !rs.eof(); rs.moveNext())
        questions = ListAppend(std::move(questions), keyQuestion(rs), QStringLiteral("^"));
    return questions;
}

// A whole number read by its leading number, rounded half to even; false when it does not fit.
bool readWhole(QStringView text, qint32& out)
{
    return plat::toInt32(plat::Val(text.toString()), &out) == 0;
}
bool readWhole(QStringView text, qint16& out)
{
    return plat::toInt16(plat::Val(text.toString()), &out) == 0;
}

struct SheetAnswer {
    QString letters;
    qint16 points = 0;
};

struct SheetEntry {
    qint32 pupil = 0;
    qint16 version = 0;
    QList<SheetAnswer> answers;
};

// Reads a ScoreSheetText into entries to store. Overflow when a number does not fit its field.
int readSheet(const QString& sheet, QList<SheetEntry>& out)
{
    if (sheet.isEmpty())
        return 0;
    for (QStringView entryText : QStringView(sheet).split(u'|')) {
        const QList<QStringView> fields = entryText.split(u'#');
        if (fields.size() < 3)
            continue;
        SheetEntry entry;
        if (!readWhole(fields.first(), entry.pupil) || !readWhole(fields.at(1), entry.version))
            return plat::err::Overflow;
        if (entry.pupil < 1)
            continue;
        const QStringView answers = fields.last();
        if (!answers.isEmpty()) {
            for (QStringView answerText : answers.split(u'^')) {
                SheetAnswer answer;
                const qsizetype firstComma = answerText.indexOf(u',');
                const qsizetype lastComma = answerText.lastIndexOf(u',');
                answer.letters =
                    NormalizeAnswer((firstComma < 0 ? answerText : answerText.left(firstComma)).toString());
                if (!readWhole(lastComma < 0 ? answerText : answerText.mid(lastComma + 1), answer.points))
                    return plat::err::Overflow;
                entry.answers.append(answer);
            }
        }
        out.append(entry);
    }
    return 0;
}

// Inserts a pupil's answers as the rows of questions 1 to n, every value bound: one statement per pupil (per
// 500 answers, so a statement never needs more parameters than the engine takes).
int insertAnswers(qint32 toetsingID, const SheetEntry& entry)
{
    constexpr qsizetype chunk = 500;
    for (qsizetype first = 0; first < entry.answers.size(); first += chunk) {
        QString sql = QStringLiteral("INSERT INTO Scores (LeerlingID, ToetsingID, VersieID, VraagNr, Antwoord, Score) "
                                     "VALUES ");
        plat::dao::Params params{
            {kLeerlingID, entry.pupil}, {kToetsingID, toetsingID}, {QStringLiteral("VersieID"), entry.version}};
        const qsizetype end = std::min(first + chunk, entry.answers.size());
        for (qsizetype n = first; n < end; ++n) {
            const QString number = QString::number(n + 1);
            if (n > first)
                sql += QLatin1Char(',');
            sql += QStringLiteral("(:LeerlingID, :ToetsingID, :VersieID, :Q%1, :A%1, :S%1)").arg(number);
            params.insert(QStringLiteral("Q") + number, n + 1);
            params.insert(QStringLiteral("A") + number, entry.answers.at(n).letters);
            params.insert(QStringLiteral("S") + number, entry.answers.at(n).points);
        }
        if (int e = db().executeSql(sql, params))
            return e;
    }
    return 0;
}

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
        QString text = rs.text(QStringLiteral("ToetsNaam")) + QStringLiteral(" (");
        if (query.withGroup)
            text += rs.text(QStringLiteral("GroepNaam")) + QStringLiteral(", ");
        if (query.withPupil)
            text += rs.text(QStringLiteral("LeerlingNaam")) + QStringLiteral(", ");
        text += shortDate(rs.date(QStringLiteral("Datum"))) + QLatin1Char(')');
        entries.append({text, rs.longValue(QStringLiteral("ID"))});
    }
    return 0;
}

} // namespace

int GetToetsDefinitie(qint32 toetsID, QString& answerKeyText)
{
    Recordset versions;
    if (int e = db().openSql(
            versions, QStringLiteral("SELECT VersieID FROM ZVVersies WHERE ToetsID = :ToetsID ORDER BY VersieID"),
            {{kToetsID, toetsID}}))
        return e;
    if (!versions.eof()) {
        QString text;
        for (; !versions.eof(); versions.moveNext()) {
            QString entry;
            if (int e = GetVersieDefinitie(toetsID, qint32(versions.longValue(QStringLiteral("VersieID"))), entry))
                return e;
            text = ListAppend(std::move(text), entry, QStringLiteral("|"));
        }
        answerKeyText = text;
        return 0;
    }
    Recordset rs;
    if (int e = db().openSql(rs, QStringLiteral("SELECT * FROM ToetsVragen WHERE ToetsID = :ToetsID ORDER BY VraagNr"),
                             {{kToetsID, toetsID}}))
        return e;
    answerKeyText = ListAppend(QStringLiteral("0"), keyQuestions(rs), QStringLiteral("#"));
    return 0;
}

int GetVersieDefinitie(qint32 toetsID, qint32 versieID, QString& entry)
{
    Recordset rs;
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
    entry = ListAppend(QString::number(versieID), keyQuestions(rs), QStringLiteral("#"));
    return 0;
}

int GetLegeScores(qint16 count, qint32 groepID, qint32 leerlingID, QString& scoreSheetText)
{
    Recordset rs;
    const int e = groepID != 0
                      ? db().openSql(rs,
                                     QStringLiteral("SELECT ID FROM Leerlingen WHERE GroepID = :GroepID ORDER BY ") +
                                         store::pupilOrder(),
                                     {{QStringLiteral("GroepID"), groepID}})
                      : db().openSql(rs, QStringLiteral("SELECT ID FROM Leerlingen WHERE ID = :ID"),
                                     {{QStringLiteral("ID"), leerlingID}});
    if (e)
        return e;
    QString answers;
    for (int i = 0; i < count; ++i)
        answers = ListAppend(std::move(answers), QStringLiteral(",0"), QStringLiteral("^"));
    QString sheet;
    for (; !rs.eof(); rs.moveNext())
        sheet = ListAppend(std::move(sheet),
                           QString::number(rs.longValue(QStringLiteral("ID"))) + QStringLiteral("#0#") + answers,
                           QStringLiteral("|"));
    scoreSheetText = sheet;
    return 0;
}

int SaveToetsing(qint32 groepID, qint32 toetsID, const QDate& datum, qint16 laagsteCijfer, qint16 hoogsteCijfer,
                 qint16 scoreLaag, qint16 scoreHoog, qint32 toetsingID, qint32& savedID)
{
    plat::dao::Params fields{{QStringLiteral("GroepID"), groepID},
                             {kToetsID, toetsID},
                             {QStringLiteral("Datum"), datum},
                             {QStringLiteral("LaagsteCijfer"), laagsteCijfer},
                             {QStringLiteral("HoogsteCijfer"), hoogsteCijfer},
                             {QStringLiteral("ScoreLaag"), scoreLaag},
                             {QStringLiteral("ScoreHoog"), scoreHoog}};
    if (toetsingID == 0) {
        if (int e = db().executeSql(
                QStringLiteral("INSERT INTO Toetsingen (GroepID, ToetsID, Datum, BonusCorrectie, LaagsteCijfer, "
                               "HoogsteCijfer, ScoreLaag, ScoreHoog) "
                               "VALUES (:GroepID, :ToetsID, :Datum, 0, :LaagsteCijfer, :HoogsteCijfer, :ScoreLaag, "
                               ":ScoreHoog)"),
                fields))
            return e;
        savedID = qint32(db().lastInsertId());
        return 0;
    }
    fields.insert(kToetsingID, toetsingID);
    qint64 changed = 0;
    if (int e = db().executeSql(
            QStringLiteral("UPDATE Toetsingen SET GroepID = :GroepID, ToetsID = :ToetsID, Datum = :Datum, "
                           "BonusCorrectie = 0, LaagsteCijfer = :LaagsteCijfer, HoogsteCijfer = :HoogsteCijfer, "
                           "ScoreLaag = :ScoreLaag, ScoreHoog = :ScoreHoog "
                           "WHERE ToetsingID = :ToetsingID"),
            fields, &changed))
        return e;
    if (changed == 0)
        return plat::err::NoCurrentRecord;
    savedID = toetsingID;
    return 0;
}

int SaveScores(qint32 toetsingID, const QString& scoreSheetText)
{
    QList<SheetEntry> entries;
    if (int e = readSheet(scoreSheetText, entries))
        return e;
    plat::dao::Transaction tx(db());
    if (int e = tx.error())
        return e;
    for (const SheetEntry& entry : entries) {
        if (entry.answers.isEmpty())
            continue;
        if (int e = db().executeSql(QStringLiteral("DELETE FROM Scores "
                                                   "WHERE ToetsingID = :ToetsingID "
                                                   "AND LeerlingID = :LeerlingID "
                                                   "AND VraagNr BETWEEN 1 AND :Count"),
                                    {{kToetsingID, toetsingID},
                                     {kLeerlingID, entry.pupil},
                                     {QStringLiteral("Count"), entry.answers.size()}}))
            return e;
        if (int e = insertAnswers(toetsingID, entry))
            return e;
    }
    return tx.commit();
}

int saveAdministration(const Toetsing& toetsing, const QString& scoreSheetText, qint32& savedID)
{
    plat::dao::Transaction tx(db());
    if (int e = tx.error())
        return e;
    qint32 saved = 0;
    if (int e =
            SaveToetsing(toetsing.GroepID, toetsing.ToetsID, toetsing.Datum, toetsing.LaagsteCijfer,
                         toetsing.HoogsteCijfer, toetsing.ScoreLaag, toetsing.ScoreHoog, toetsing.ToetsingID, saved))
        return e;
    if (int e = SaveScores(saved, scoreSheetText))
        return e;
    if (int e = tx.commit())
        return e;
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
    QString sheet;
    QString answers;
    qint64 pupil = 0;
    qint64 version = 0;
    auto closeEntry = [&] {
        sheet = ListAppend(std::move(sheet),
                           ListAppend(ListAppend(QString::number(pupil), QString::number(version), QStringLiteral("#")),
                                      answers, QStringLiteral("#")),
                           QStringLiteral("|"));
    };
    bool any = false;
    for (; !rs.eof(); rs.moveNext()) {
        const qint64 rowPupil = rs.longValue(kLeerlingID);
        if (!any || rowPupil != pupil) {
            if (any)
                closeEntry();
            any = true;
            pupil = rowPupil;
            answers.clear();
        }
        version = rs.longValue(QStringLiteral("VersieID"));
        answers = ListAppend(std::move(answers),
                             rs.text(QStringLiteral("Antwoord")) + QLatin1Char(',') +
                                 QString::number(rs.longValue(QStringLiteral("Score"))),
                             QStringLiteral("^"));
    }
    if (any)
        closeEntry();
    scoreSheetText = sheet;
    return 0;
}

int GetToetsing(qint32 toetsingID, Toetsing& toetsing, qint32& leerlingID)
{
    Recordset rs;
    if (int e = store::openRow(rs, QStringLiteral("SELECT * FROM Toetsingen WHERE ToetsingID = :ToetsingID"),
                               {{kToetsingID, toetsingID}}))
        return e;
    Toetsing row;
    row.ToetsingID = qint32(rs.longValue(kToetsingID));
    row.GroepID = qint32(rs.longValue(QStringLiteral("GroepID")));
    row.ToetsID = qint32(rs.longValue(kToetsID));
    row.Datum = rs.date(QStringLiteral("Datum"));
    row.BonusCorrectie = plat::toInt16Clamped(rs.doubleValue(QStringLiteral("BonusCorrectie")));
    row.LaagsteCijfer = plat::toInt16Clamped(rs.doubleValue(QStringLiteral("LaagsteCijfer")));
    row.HoogsteCijfer = plat::toInt16Clamped(rs.doubleValue(QStringLiteral("HoogsteCijfer")));
    row.ScoreLaag = plat::toInt16Clamped(rs.doubleValue(QStringLiteral("ScoreLaag")));
    row.ScoreHoog = plat::toInt16Clamped(rs.doubleValue(QStringLiteral("ScoreHoog")));
    qint32 pupil = 0;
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
    toetsing = row;
    leerlingID = pupil;
    return 0;
}

int DeleteToetsing(qint32 toetsingID)
{
    return db().executeSql(QStringLiteral("DELETE FROM Toetsingen WHERE ToetsingID = :ToetsingID"),
                           {{kToetsingID, toetsingID}});
}

int IsToetsAfgenomen(qint32 toetsID, bool& afgenomen)
{
    Recordset rs;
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
        queries.append({QStringLiteral("SELECT ZV.ToetsingID AS ID, T.ToetsNaam AS ToetsNaam, ZV.Datum AS Datum, "
                                       "G.Naam AS GroepNaam "
                                       "FROM Toetsingen ZV, Toetsen T, Groepen G "
                                       "WHERE ZV.ToetsID = T.ID "
                                       "AND ZV.GroepID = G.ID "
                                       "AND ZV.GroepID <> 0 ") +
                            order,
                        {},
                        true});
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
    list.clear();
    for (const store::ListEntry& entry : entries)
        list.add(entry.text, entry.id);
    return 0;
}

} // namespace mr
