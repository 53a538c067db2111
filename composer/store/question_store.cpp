#include "composer/store/question_store.h"

#include "composer/store/bank_connection.h"
#include "composer/store/caches.h"
#include "platform/core/errors.h"
#include "platform/dao/dao.h"

#include <algorithm>

namespace zv {

namespace {

using plat::dao::Cursor;
using plat::dao::Recordset;

const QString kQID = QStringLiteral("QID");

// A group's level as stored, held to the 8-bit range of the record.
quint8 levelOf(int stored)
{
    return quint8(std::clamp(stored, 0, 255));
}

// Deletes every row a stored query returns for the question (a step of a save's transaction).
int deleteRows(const QString& query, qint32 questionID)
{
    Recordset rs;
    if (int e = CurrentDatabase().openQuery(rs, query, {{kQID, questionID}}))
        return e;
    for (; !rs.eof(); rs.moveNext())
        if (int e = store::stepResult(rs.deleteCurrent()))
            return e;
    return 0;
}

int insert(const QString& sql, const plat::dao::Params& params)
{
    return CurrentDatabase().executeSql(sql, params);
}

// The empty question GetQuestion gives for an ID that is not in the bank.
void makeEmpty(Question& q)
{
    q.QuestionID = 0;
    q.QuestionText.clear();
    q.Remark.clear();
    q.Open = false;
    q.FixedAnswers = false;
    q.Items = {QuestionItem{}};
    q.Topics = {0};
    q.Groups = {QuestionGroup{}};
}

// A list of question IDs as the one bound value of the bulk reads.
struct IdList {
    plat::dao::Params params;
    QString select; // the SELECT that gives the IDs back, for "IN (...)"

    explicit IdList(const QList<qint32>& ids) : select(store::idParams(ids, params)) {}
};

// Reads the rows of a program SELECT on `db` whose "%1" stands for the IDs ("... WHERE QuestionID IN (%1) ...") and
// hands the cursor on each row to `row`. A failure ends the rows: readers keep what they could read, and the error
// goes to *error when it is given and holds none yet.
template <typename RowFn>
void forRows(plat::dao::Database& db, const IdList& ids, const QString& sql, int* error, RowFn row)
{
    Cursor c;
    if (int e = db.openSql(c, sql.arg(ids.select), ids.params)) {
        if (error && !*error)
            *error = e;
        return;
    }
    for (; !c.eof(); c.moveNext())
        row(c);
}

// Reads rows of the questions `found` (ascending by QuestionID) whose first field is their QuestionID and that
// come ascending by it, and hands each with its question's record to `add`: one walk along both lists. Rows of a
// question that is not in `found` (links whose question is gone) are passed over.
template <typename AddFn>
void forQuestionRows(plat::dao::Database& db, const IdList& ids, QList<Question>& found, const QString& sql, int* error,
                     AddFn add)
{
    Question* next = found.data();
    Question* const end = next + found.size();
    forRows(db, ids, sql, error, [&](const Cursor& c) {
        const qint32 id = qint32(c.longValue(0));
        while (next != end && next->QuestionID < id)
            ++next;
        if (next != end && next->QuestionID == id)
            add(*next, c);
    });
}

} // namespace

int SaveQuestion(Question& question, bool isNew)
{
    auto& db = CurrentDatabase();
    const qint32 oldID = question.QuestionID;
    plat::dao::Transaction tx(db);
    if (int e = tx.error())
        return e;
    // Every step must succeed inside the one transaction: the first failure, or a transaction the engine has
    // ended by itself, ends the save and rolls back what it wrote.
    auto fail = [&](int e) {
        tx.rollback();
        question.QuestionID = oldID;
        return e;
    };
    using store::stepResult;
    const plat::dao::Params fields{{QStringLiteral("QuestionText"), question.QuestionText},
                                   {QStringLiteral("Remark"), question.Remark},
                                   {QStringLiteral("Open"), question.Open},
                                   {QStringLiteral("FixedAnswers"), question.FixedAnswers},
                                   {QStringLiteral("NoItems"), int(question.Items.size())}};
    if (isNew) {
        if (int e = stepResult(
                insert(QStringLiteral("INSERT INTO Questions (QuestionText, Remark, Open, FixedAnswers, NoItems, "
                                      "Deleted) VALUES (:QuestionText, :Remark, :Open, :FixedAnswers, :NoItems, 0)"),
                       fields)))
            return fail(e);
        question.QuestionID = qint32(db.lastInsertId());
    } else {
        for (const char* links :
             {"Get QTopics by QID", "Get QGroups by QID", "Get QPictures by QID", "Get Items by QID"})
            if (int e = stepResult(deleteRows(QLatin1String(links), question.QuestionID)))
                return fail(e);
        Recordset row;
        if (int e = db.openQuery(row, QStringLiteral("Get Question by QID"), {{kQID, question.QuestionID}}))
            return fail(e);
        if (row.eof())
            return fail(plat::err::NoCurrentRecord);
        if (int e = row.edit())
            return fail(e);
        for (auto it = fields.cbegin(); it != fields.cend(); ++it)
            if (int e = row.setValue(it.key(), it.value()))
                return fail(e);
        if (int e = stepResult(row.update()))
            return fail(e);
    }
    const qint32 id = question.QuestionID;
    for (qsizetype i = 0; i < question.Items.size(); ++i) {
        const auto& item = question.Items[i];
        if (int e = stepResult(insert(QStringLiteral("INSERT INTO Items (QuestionID, ItemID, ItemText, Correct) "
                                                     "VALUES (:QuestionID, :ItemID, :ItemText, :Correct)"),
                                      {{QStringLiteral("QuestionID"), id},
                                       {QStringLiteral("ItemID"), int(i + 1)},
                                       {QStringLiteral("ItemText"), item.ItemText},
                                       {QStringLiteral("Correct"), item.Correct}})))
            return fail(e);
    }
    for (qint32 topic : question.Topics)
        if (int e = stepResult(
                insert(QStringLiteral("INSERT INTO QTopics (QuestionID, TopicID) VALUES (:QuestionID, :TopicID)"),
                       {{QStringLiteral("QuestionID"), id}, {QStringLiteral("TopicID"), topic}})))
            return fail(e);
    for (const auto& group : question.Groups)
        if (int e = stepResult(insert(QStringLiteral("INSERT INTO QGroups (QuestionID, GroupID, Level) "
                                                     "VALUES (:QuestionID, :GroupID, :Level)"),
                                      {{QStringLiteral("QuestionID"), id},
                                       {QStringLiteral("GroupID"), group.GroupID},
                                       {QStringLiteral("Level"), int(group.Level)}})))
            return fail(e);
    if (question.HasPictures) {
        for (qint32 picture : question.Pictures)
            if (int e =
                    stepResult(insert(QStringLiteral("INSERT INTO QPictures (QuestionID, PictureID) "
                                                     "VALUES (:QuestionID, :PictureID)"),
                                      {{QStringLiteral("QuestionID"), id}, {QStringLiteral("PictureID"), picture}})))
                return fail(e);
    }
    if (int e = tx.commit())
        return fail(e);
    if (isNew)
        AddQuestionToSelection(0, question);
    return 0;
}

void GetQuestion(qint32 questionID, Question& question)
{
    auto& db = CurrentDatabase();
    // The five reads take the file lock once and see one state of the bank.
    plat::dao::ReadScope scope(db);
    const plat::dao::Params byId{{kQID, questionID}};
    Cursor c;
    if (db.openQuery(c, QStringLiteral("Get Question by QID"), byId) || c.eof()) {
        makeEmpty(question);
        return;
    }
    question.QuestionID = questionID;
    question.QuestionText = c.text(c.fieldIndex(QStringLiteral("QuestionText")));
    question.Remark = c.text(c.fieldIndex(QStringLiteral("Remark")));
    question.Open = c.boolValue(c.fieldIndex(QStringLiteral("Open")));
    question.FixedAnswers = c.boolValue(c.fieldIndex(QStringLiteral("FixedAnswers")));

    question.Topics.clear();
    if (db.openQuery(c, QStringLiteral("Get Topics by QID"), byId) == 0)
        for (const int topic = c.fieldIndex(QStringLiteral("TopicID")); !c.eof(); c.moveNext())
            question.Topics.append(qint32(c.longValue(topic)));

    question.Groups.clear();
    if (db.openQuery(c, QStringLiteral("Get Groups by QID"), byId) == 0) {
        const int group = c.fieldIndex(QStringLiteral("GroupID"));
        const int level = c.fieldIndex(QStringLiteral("Level"));
        for (; !c.eof(); c.moveNext())
            question.Groups.append({qint32(c.longValue(group)), levelOf(c.intValue(level))});
    }

    if (db.openQuery(c, QStringLiteral("Get QPictures by QID"), byId) == 0 && !c.eof()) {
        question.HasPictures = true;
        question.Pictures.clear();
        for (const int picture = c.fieldIndex(QStringLiteral("PictureID")); !c.eof(); c.moveNext())
            question.Pictures.append(qint32(c.longValue(picture)));
    } else {
        question.HasPictures = false;
    }

    question.Items.clear();
    if (db.openQuery(c, QStringLiteral("Get Items by QID"), byId) == 0) {
        const int text = c.fieldIndex(QStringLiteral("ItemText"));
        const int correct = c.fieldIndex(QStringLiteral("Correct"));
        for (; !c.eof(); c.moveNext())
            question.Items.append({c.text(text), c.boolValue(correct)});
    }
}

QHash<qint32, Question> getQuestions(const QList<qint32>& questionIDs)
{
    return getQuestions(CurrentDatabase(), questionIDs);
}

QHash<qint32, Question> getQuestions(plat::dao::Database& db, const QList<qint32>& questionIDs, int* error)
{
    if (error)
        *error = 0;
    QHash<qint32, Question> out;
    if (questionIDs.isEmpty())
        return out;
    // One read per table for the whole list, in one read transaction. Every read gives its rows ascending by
    // QuestionID (the order the engine reads them in anyway), so the rows are matched to their questions in one
    // walk; the rows of one question come in the order and with the tie-breaks of the stored queries
    // GetQuestion reads.
    plat::dao::ReadScope scope(db);
    const IdList ids(questionIDs);
    QList<Question> found;
    found.reserve(questionIDs.size());
    forRows(db, ids,
            QStringLiteral("SELECT QuestionID, QuestionText, Remark, Open, FixedAnswers FROM Questions "
                           "WHERE QuestionID IN (%1) ORDER BY QuestionID"),
            error, [&](const Cursor& c) {
                Question& q = found.emplaceBack();
                q.QuestionID = qint32(c.longValue(0));
                q.QuestionText = c.text(1);
                q.Remark = c.text(2);
                q.Open = c.boolValue(3);
                q.FixedAnswers = c.boolValue(4);
            });
    if (found.isEmpty())
        return out;
    forQuestionRows(db, ids, found,
                    QStringLiteral("SELECT QuestionID, ItemText, Correct FROM Items WHERE QuestionID IN (%1) "
                                   "ORDER BY QuestionID, ItemID, rowid"),
                    error, [](Question& q, const Cursor& c) {
                        q.Items.append({c.text(1), c.boolValue(2)});
                    });
    forQuestionRows(db, ids, found,
                    QStringLiteral("SELECT QuestionID, TopicID FROM QTopics WHERE QuestionID IN (%1) "
                                   "ORDER BY QuestionID, rowid"),
                    error, [](Question& q, const Cursor& c) { q.Topics.append(qint32(c.longValue(1))); });
    forQuestionRows(db, ids, found,
                    QStringLiteral("SELECT QuestionID, GroupID, Level FROM QGroups WHERE QuestionID IN (%1) "
                                   "ORDER BY QuestionID, rowid"),
                    error, [](Question& q, const Cursor& c) {
                        q.Groups.append({qint32(c.longValue(1)), levelOf(c.intValue(2))});
                    });
    forQuestionRows(db, ids, found,
                    QStringLiteral("SELECT QuestionID, PictureID FROM QPictures WHERE QuestionID IN (%1) "
                                   "ORDER BY QuestionID, rowid"),
                    error, [](Question& q, const Cursor& c) {
                        q.HasPictures = true;
                        q.Pictures.append(qint32(c.longValue(1)));
                    });
    out.reserve(found.size());
    for (Question& q : found)
        out.insert(q.QuestionID, std::move(q));
    return out;
}

QString GetQuestionText(qint32 questionID)
{
    Cursor c;
    if (CurrentDatabase().openQuery(c, QStringLiteral("Get Question by QID"), {{kQID, questionID}}) || c.eof())
        return {};
    return c.text(c.fieldIndex(QStringLiteral("QuestionText")));
}

QHash<qint32, QString> getQuestionTexts(const QList<qint32>& questionIDs)
{
    QHash<qint32, QString> out;
    if (questionIDs.isEmpty())
        return out;
    out.reserve(questionIDs.size());
    forRows(CurrentDatabase(), IdList(questionIDs),
            QStringLiteral("SELECT QuestionID, QuestionText FROM Questions WHERE QuestionID IN (%1)"), nullptr,
            [&](const Cursor& c) { out.insert(qint32(c.longValue(0)), c.text(1)); });
    return out;
}

int DeleteQuestion(qint32 questionID)
{
    auto& db = CurrentDatabase();
    {
        plat::dao::Transaction tx(db);
        if (int e = tx.error())
            return e;
        Recordset rs;
        if (int e = db.openQuery(rs, QStringLiteral("Get Question by QID"), {{kQID, questionID}}))
            return e;
        if (rs.eof())
            return plat::err::NoCurrentRecord;
        if (int e = store::stepResult(rs.deleteCurrent()))
            return e;
        // The question's own rows go with it, so no orphan is left for a later question to pick up.
        for (const char* table : {"Items", "QTopics", "QGroups", "QPictures"})
            if (int e = store::stepResult(db.executeSql(QStringLiteral("DELETE FROM ") + QLatin1String(table) +
                                                            QStringLiteral(" WHERE QuestionID = :QID"),
                                                        {{kQID, questionID}})))
                return e;
        if (int e = tx.commit())
            return e;
    }
    removeQuestionFromSelections(questionID);
    return 0;
}

bool IsQuestionUnused(qint32 questionID, int* error)
{
    Recordset rs;
    int e = CurrentDatabase().openQuery(rs, QStringLiteral("Get NoTests by QID"), {{kQID, questionID}});
    if (!e && rs.eof())
        e = plat::err::NoCurrentRecord;
    if (error)
        *error = e;
    if (e)
        return false;
    return rs.longValue(QStringLiteral("NoTests")) == 0;
}

} // namespace zv
