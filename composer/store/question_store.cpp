#include "composer/store/question_store.h"

#include "composer/store/bank_connection.h"
#include "composer/store/caches.h"
#include "platform/dao/dao.h"
#include "platform/core/errors.h"

#include <algorithm>

namespace zv {

namespace {

using plat::dao::Recordset;

const QString kQID = QStringLiteral("QID");

quint8 readLevel(const Recordset& rs)
{
    return quint8(std::clamp(rs.intValue(QStringLiteral("Level")), 0, 255));
}

// Deletes every row a stored query returns for the question.
int deleteRows(const QString& query, qint32 questionID)
{
    Recordset rs;
    if (int e = CurrentDatabase().openQuery(rs, query, {{kQID, questionID}}))
        return e;
    for (; !rs.eof(); rs.moveNext())
        if (int e = rs.deleteCurrent())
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

// Runs a program SELECT over chunks of question IDs ("... IN (<ids>) ...") and hands every row to `row`.
template <typename RowFn>
void forChunks(const QList<qint32>& ids, const QString& before, const QString& after, RowFn row)
{
    for (const auto& chunk : store::idChunks(ids)) {
        plat::dao::Params params;
        const QString in = store::idParams(chunk, params);
        Recordset rs;
        if (CurrentDatabase().openSql(rs, before + in + after, params))
            continue;
        for (; !rs.eof(); rs.moveNext())
            row(rs);
    }
}

} // namespace

int SaveQuestion(Question& question, bool isNew)
{
    auto& db = CurrentDatabase();
    const qint32 oldID = question.QuestionID;
    plat::dao::Transaction tx(db);
    if (int e = tx.error())
        return e;
    auto fail = [&](int e) {
        tx.rollback();
        question.QuestionID = oldID;
        return e;
    };
    const plat::dao::Params fields{{QStringLiteral("QuestionText"), question.QuestionText},
                                   {QStringLiteral("Remark"), question.Remark},
                                   {QStringLiteral("Open"), question.Open},
                                   {QStringLiteral("FixedAnswers"), question.FixedAnswers},
                                   {QStringLiteral("NoItems"), int(question.Items.size())}};
    if (isNew) {
        if (int e = insert(QStringLiteral("INSERT INTO Questions (QuestionText, Remark, Open, FixedAnswers, NoItems, "
                                          "Deleted) VALUES (:QuestionText, :Remark, :Open, :FixedAnswers, :NoItems, 0)"),
                           fields))
            return fail(e);
        question.QuestionID = qint32(db.lastInsertId());
    } else {
        if (int e = deleteRows(QStringLiteral("Get QTopics by QID"), question.QuestionID))
            return fail(e);
        if (int e = deleteRows(QStringLiteral("Get QGroups by QID"), question.QuestionID))
            return fail(e);
        // The picture links are cleared as well as can be: a failure here never stops the save.
        deleteRows(QStringLiteral("Get QPictures by QID"), question.QuestionID);
        if (int e = deleteRows(QStringLiteral("Get Items by QID"), question.QuestionID))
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
        if (int e = row.update())
            return fail(e);
    }
    const qint32 id = question.QuestionID;
    for (qsizetype i = 0; i < question.Items.size(); ++i) {
        const auto& item = question.Items[i];
        if (int e = insert(QStringLiteral("INSERT INTO Items (QuestionID, ItemID, ItemText, Correct) "
                                          "VALUES (:QuestionID, :ItemID, :ItemText, :Correct)"),
                           {{QStringLiteral("QuestionID"), id}, {QStringLiteral("ItemID"), int(i + 1)},
                            {QStringLiteral("ItemText"), item.ItemText}, {QStringLiteral("Correct"), item.Correct}}))
            return fail(e);
    }
    for (qint32 topic : question.Topics)
        if (int e = insert(QStringLiteral("INSERT INTO QTopics (QuestionID, TopicID) VALUES (:QuestionID, :TopicID)"),
                           {{QStringLiteral("QuestionID"), id}, {QStringLiteral("TopicID"), topic}}))
            return fail(e);
    for (const auto& group : question.Groups)
        if (int e = insert(QStringLiteral("INSERT INTO QGroups (QuestionID, GroupID, Level) "
                                          "VALUES (:QuestionID, :GroupID, :Level)"),
                           {{QStringLiteral("QuestionID"), id}, {QStringLiteral("GroupID"), group.GroupID},
                            {QStringLiteral("Level"), int(group.Level)}}))
            return fail(e);
    if (question.HasPictures) {
        for (qint32 picture : question.Pictures)
            if (int e = insert(QStringLiteral("INSERT INTO QPictures (QuestionID, PictureID) "
                                              "VALUES (:QuestionID, :PictureID)"),
                               {{QStringLiteral("QuestionID"), id}, {QStringLiteral("PictureID"), picture}}))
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
    const plat::dao::Params byId{{kQID, questionID}};
    Recordset rs;
    if (db.openQuery(rs, QStringLiteral("Get Question by QID"), byId) || rs.eof()) {
        makeEmpty(question);
        return;
    }
    question.QuestionID = questionID;
    question.QuestionText = rs.text(QStringLiteral("QuestionText"));
    question.Remark = rs.text(QStringLiteral("Remark"));
    question.Open = rs.boolValue(QStringLiteral("Open"));
    question.FixedAnswers = rs.boolValue(QStringLiteral("FixedAnswers"));

    question.Topics.clear();
    if (Recordset t; db.openQuery(t, QStringLiteral("Get Topics by QID"), byId) == 0)
        for (; !t.eof(); t.moveNext())
            question.Topics.append(qint32(t.longValue(QStringLiteral("TopicID"))));

    question.Groups.clear();
    if (Recordset g; db.openQuery(g, QStringLiteral("Get Groups by QID"), byId) == 0)
        for (; !g.eof(); g.moveNext())
            question.Groups.append({qint32(g.longValue(QStringLiteral("GroupID"))), readLevel(g)});

    if (Recordset p; db.openQuery(p, QStringLiteral("Get QPictures by QID"), byId) == 0 && !p.eof()) {
        question.HasPictures = true;
        question.Pictures.clear();
        for (; !p.eof(); p.moveNext())
            question.Pictures.append(qint32(p.longValue(QStringLiteral("PictureID"))));
    } else {
        question.HasPictures = false;
    }

    question.Items.clear();
    if (Recordset i; db.openQuery(i, QStringLiteral("Get Items by QID"), byId) == 0)
        for (; !i.eof(); i.moveNext())
            question.Items.append({i.text(QStringLiteral("ItemText")), i.boolValue(QStringLiteral("Correct"))});
}

QHash<qint32, Question> getQuestions(const QList<qint32>& questionIDs)
{
    QHash<qint32, Question> out;
    out.reserve(questionIDs.size());
    auto idOf = [](const Recordset& rs) { return qint32(rs.longValue(QStringLiteral("QuestionID"))); };
    forChunks(questionIDs,
              QStringLiteral("SELECT QuestionID, QuestionText, Remark, Open, FixedAnswers FROM Questions "
                             "WHERE QuestionID IN ("),
              QStringLiteral(")"), [&](const Recordset& rs) {
                  Question q;
                  q.QuestionID = idOf(rs);
                  q.QuestionText = rs.text(QStringLiteral("QuestionText"));
                  q.Remark = rs.text(QStringLiteral("Remark"));
                  q.Open = rs.boolValue(QStringLiteral("Open"));
                  q.FixedAnswers = rs.boolValue(QStringLiteral("FixedAnswers"));
                  out.insert(q.QuestionID, std::move(q));
              });
    if (out.isEmpty())
        return out;
    const QList<qint32> found = out.keys();
    forChunks(found, QStringLiteral("SELECT QuestionID, ItemText, Correct FROM Items WHERE QuestionID IN ("),
              QStringLiteral(") ORDER BY QuestionID, ItemID, rowid"), [&](const Recordset& rs) {
                  out[idOf(rs)].Items.append(
                      {rs.text(QStringLiteral("ItemText")), rs.boolValue(QStringLiteral("Correct"))});
              });
    forChunks(found, QStringLiteral("SELECT QuestionID, TopicID FROM QTopics WHERE QuestionID IN ("),
              QStringLiteral(") ORDER BY rowid"), [&](const Recordset& rs) {
                  out[idOf(rs)].Topics.append(qint32(rs.longValue(QStringLiteral("TopicID"))));
              });
    forChunks(found, QStringLiteral("SELECT QuestionID, GroupID, Level FROM QGroups WHERE QuestionID IN ("),
              QStringLiteral(") ORDER BY rowid"), [&](const Recordset& rs) {
                  out[idOf(rs)].Groups.append({qint32(rs.longValue(QStringLiteral("GroupID"))), readLevel(rs)});
              });
    forChunks(found, QStringLiteral("SELECT QuestionID, PictureID FROM QPictures WHERE QuestionID IN ("),
              QStringLiteral(") ORDER BY rowid"), [&](const Recordset& rs) {
                  Question& q = out[idOf(rs)];
                  q.HasPictures = true;
                  q.Pictures.append(qint32(rs.longValue(QStringLiteral("PictureID"))));
              });
    return out;
}

QString GetQuestionText(qint32 questionID)
{
    Recordset rs;
    if (CurrentDatabase().openQuery(rs, QStringLiteral("Get Question by QID"), {{kQID, questionID}}) || rs.eof())
        return {};
    return rs.text(QStringLiteral("QuestionText"));
}

QHash<qint32, QString> getQuestionTexts(const QList<qint32>& questionIDs)
{
    QHash<qint32, QString> out;
    out.reserve(questionIDs.size());
    forChunks(questionIDs, QStringLiteral("SELECT QuestionID, QuestionText FROM Questions WHERE QuestionID IN ("),
              QStringLiteral(")"), [&](const Recordset& rs) {
                  out.insert(qint32(rs.longValue(QStringLiteral("QuestionID"))), rs.text(QStringLiteral("QuestionText")));
              });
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
        if (int e = rs.deleteCurrent())
            return e;
        // The question's own rows go with it, so no orphan is left for a later question to pick up.
        for (const char* table : {"Items", "QTopics", "QGroups", "QPictures"})
            if (int e = db.executeSql(QStringLiteral("DELETE FROM ") + QLatin1String(table) +
                                          QStringLiteral(" WHERE QuestionID = :QID"),
                                      {{kQID, questionID}}))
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
