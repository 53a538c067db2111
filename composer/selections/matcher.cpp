/*
 * One process-wide SearchState, reached through search(), holds whether a search runs, whether it
 * was abandoned, the copied criteria and the search's own connection. ReadSelectionCriteria fills
 * that state only after the open and all five query checks have succeeded. QuestionMatches and
 * questionsMatching read through searchDatabase, which refuses whenever no search runs or the
 * connection is gone. EndSelectionSearch resets everything, while abandonSelectionSearch drops
 * only the connection and marks the search abandoned, so running stays true until its owner ends
 * it.
 */
#include "composer/selections/matcher.h"

#include "composer/store/question_bank.h"
#include "composer/store/question_store.h"
#include "platform/core/errors.h"
#include "platform/core/program_state.h"
#include "platform/dao/dao.h"

#include <algorithm>
#include <functional>
#include <memory>

namespace zv {

namespace {

using plat::dao::Recordset;

// The parameter name that each of the five stored queries takes.
const QString kQID = QStringLiteral("QID");
const QString kQuestionQuery = QStringLiteral("Get Question by QID");
const QString kTopicsQuery = QStringLiteral("Get Topics by QID");
const QString kGroupsQuery = QStringLiteral("Get Groups by QID");
const QString kPicturesQuery = QStringLiteral("Get Pictures by QID");
const QString kItemsQuery = QStringLiteral("Get Items by QID");

struct SearchState {
    bool running = false;
    bool abandoned = false;
    SelectionCriteria criteria;
    std::unique_ptr<plat::dao::Database> db;
};

SearchState& search()
{
    // Built on first use and shared by every function in this file.
    static SearchState state;
    return state;
}

// A fresh program searches nothing.
const plat::StateReset resetSearch(plat::ResetStage::Store, [] { EndSelectionSearch(); });

// The search's connection, or nullptr (with the error in *error) when no search can read now.
plat::dao::Database* searchDatabase(int* error)
{
    SearchState& s = search();
    // After abandonSelectionSearch, running is still true but db is null, so reads fail with
    // ConnectionNotOpen instead of touching a closed connection.
    if (!s.running || !s.db || !s.db->isOpen()) {
        if (error)
            *error = plat::err::ConnectionNotOpen;
        return nullptr;
    }
    return s.db.get();
}

} // namespace

int ReadSelectionCriteria(const SelectionCriteria& criteria)
{
    SearchState& s = search();
    // Returns before opening anything, so the running search keeps its criteria and connection.
    if (s.running)
        return SearchAlreadyRunning;
    auto db = std::make_unique<plat::dao::Database>();
    // On a failed open or query check, the local db is destroyed on return and the shared state is
    // untouched.
    if (int e = db->open(CurrentDatabase().path(), plat::dao::OpenMode::ReadOnly))
        return e;
    for (const QString& query : {kQuestionQuery, kTopicsQuery, kGroupsQuery, kPicturesQuery, kItemsQuery})
        if (int e = db->checkQuery(query))
            return e;
    // The static initialiser runs once per process, so the listener is added on the first search
    // that passes the checks and never again.
    static const bool listening = [] {
        // The bank closing under a search (the program ending) takes the search's connection with it.
        addBankClosingListener(&abandonSelectionSearch);
        return true;
    }();
    Q_UNUSED(listening);
    // The state changes only after every check has succeeded; a previous abandonment is cleared.
    s.criteria = criteria;
    s.db = std::move(db);
    s.running = true;
    s.abandoned = false;
    return 0;
}

bool searchRunning()
{
    return search().running;
}

bool searchAbandoned()
{
    return search().abandoned;
}

bool QuestionMatches(qint32 questionID, int* error)
{
    // Zeroed first, so a false result with error 0 means the question is missing or does not
    // match.
    if (error)
        *error = 0;
    plat::dao::Database* db = searchDatabase(error);
    if (!db)
        return false;
    const SelectionCriteria& c = search().criteria;
    const plat::dao::Params byId{{kQID, questionID}};
    auto fail = [&](int e) {
        if (error)
            *error = e;
        return false;
    };

    Question q;
    {
        Recordset rs;
        if (int e = db->openQuery(rs, kQuestionQuery, byId))
            return fail(e);
        // A missing question gives false without an error.
        if (rs.eof())
            return false; // deleted since the source selection was made
        q.QuestionText = rs.text(QStringLiteral("QuestionText"));
        q.Remark = rs.text(QStringLiteral("Remark"));
        q.Open = rs.boolValue(QStringLiteral("Open"));
    }
    // The open/closed filter is applied before any of the other four queries run.
    if (!wantsKind(c, q.Open))
        return false;
    // Only the rows the criteria in use need.
    auto rows = [&](bool needed, const QString& query, const std::function<void(const Recordset&)>& row) {
        if (!needed)
            return 0;
        Recordset rs;
        if (int e = db->openQuery(rs, query, byId))
            return e;
        for (; !rs.eof(); rs.moveNext())
            row(rs);
        return 0;
    };
    int e = rows(c.UseTopics, kTopicsQuery,
                 [&](const Recordset& rs) { q.Topics.append(qint32(rs.longValue(QStringLiteral("TopicID")))); });
    // Each read runs only while the ones before it succeeded, so the first error stops the rest.
    if (!e)
        e = rows(c.UseGroups, kGroupsQuery, [&](const Recordset& rs) {
            // The level is clamped before it is narrowed to quint8: 300 becomes 255 and -1 becomes
            // 0.
            q.Groups.append({qint32(rs.longValue(QStringLiteral("GroupID"))),
                             quint8(std::clamp(rs.intValue(QStringLiteral("Level")), 0, 255))});
        });
    if (!e)
        e = rows(c.UsePictures, kPicturesQuery,
                 [&](const Recordset& rs) { q.Pictures.append(qint32(rs.longValue(QStringLiteral("PictureID")))); });
    if (!e)
        e = rows(c.UseWords && c.SearchAnswers, kItemsQuery, [&](const Recordset& rs) {
            q.Items.append({rs.text(QStringLiteral("ItemText")), false});
        });
    if (e)
        return fail(e);
    return MatchCriteria(c, q);
}

QList<qint32> questionsMatching(const QList<qint32>& questionIDs, int* error)
{
    if (error)
        *error = 0;
    plat::dao::Database* db = searchDatabase(error);
    if (!db)
        return {};
    int e = 0;
    // One bulk read for the whole list; any error discards the whole chunk.
    const QHash<qint32, Question> questions = getQuestions(*db, questionIDs, &e);
    if (e) {
        if (error)
            *error = e;
        return {};
    }
    const SelectionCriteria& c = search().criteria;
    QList<qint32> kept;
    // Walks the input list, not the hash, so the order is kept; IDs the read did not return
    // (deleted questions) are dropped.
    for (qint32 id : questionIDs) {
        const auto it = questions.constFind(id);
        if (it != questions.cend() && questionMeetsCriteria(c, *it))
            kept.append(id);
    }
    return kept;
}

void EndSelectionSearch()
{
    SearchState& s = search();
    // Destroying the connection closes it; this also runs when no search is running.
    s.db.reset();
    s.running = false;
    s.abandoned = false;
}

void abandonSelectionSearch()
{
    SearchState& s = search();
    // Outside a search this does nothing, so abandoned is never set without a running search.
    if (!s.running)
        return;
    s.db.reset();
    // running stays true, so no new search can start until EndSelectionSearch is called.
    s.abandoned = true;
}

} // namespace zv
