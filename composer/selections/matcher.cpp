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
    static SearchState state;
    return state;
}

// A fresh program searches nothing.
const plat::StateReset resetSearch(plat::ResetStage::Store, [] { EndSelectionSearch(); });

// Item by item, "every item present" or "at least one present".
template <typename Present>
bool decide(bool all, qsizetype count, Present present)
{
    for (qsizetype i = 0; i < count; ++i) {
        if (present(i) != all)
            return !all;
    }
    return all;
}

bool passesKind(const SelectionCriteria& c, const Question& q)
{
    return (c.WantOpen && q.Open) || (c.WantClosed && !q.Open);
}

bool matchGroup(const SelectionCriteria& c, const Question& q, qsizetype i)
{
    const qint32 id = c.GroupIDs[i];
    const quint8 mask = i < c.LevelMasks.size() ? c.LevelMasks[i] : 0;
    for (const QuestionGroup& g : q.Groups) {
        if (g.GroupID != id)
            continue;
        switch (g.Level) { // the first link of the group decides
        case 1:
            return mask & 1;
        case 2:
            return mask & 2;
        case 3:
            return mask & 4;
        default:
            return true;
        }
    }
    return false;
}

// The texts a word is looked for in, each in lower case once per question.
struct LoweredTexts {
    QString text, remark;
    QStringList items;
};

bool matchWord(const SelectionCriteria& c, const LoweredTexts& t, const QString& word)
{
    if (word.isEmpty())
        return true;
    if (c.SearchText && t.text.contains(word))
        return true;
    if (c.SearchRemark && t.remark.contains(word))
        return true;
    if (c.SearchAnswers)
        return std::any_of(t.items.cbegin(), t.items.cend(), [&](const QString& item) { return item.contains(word); });
    return false;
}

// The search's connection, or nullptr (with the error in *error) when no search can read now.
plat::dao::Database* searchDatabase(int* error)
{
    SearchState& s = search();
    if (!s.running || !s.db || !s.db->isOpen()) {
        if (error)
            *error = plat::err::ConnectionNotOpen;
        return nullptr;
    }
    return s.db.get();
}

} // namespace

quint8 levelMask(const QString& groupEntry)
{
    const qsizetype n = groupEntry.size();
    quint8 mask = 0;
    const quint8 bits[] = {1, 2, 4};
    for (int place = 0; place < 3; ++place) {
        const qsizetype at = n - 4 + place; // 0-based: the fourth-, third- and second-last characters
        if (at >= 0 && groupEntry.at(at) != u'_')
            mask |= bits[place];
    }
    return mask;
}

bool ContainsText(const QString& word, const QString& text)
{
    if (word.isEmpty())
        return true;
    return text.toLower().contains(word.toLower());
}

bool MatchCriteria(const SelectionCriteria& c, const Question& q)
{
    bool result = true;
    // The criteria in their fixed order; words, always the last, decide on their own.
    auto step = [&](bool outcome, bool& decided) {
        result = outcome;
        if (c.AndMode ? !outcome : outcome)
            decided = true;
    };
    bool decided = false;
    if (c.UseTopics) {
        step(decide(c.AllTopics, c.TopicIDs.size(), [&](qsizetype i) { return q.Topics.contains(c.TopicIDs[i]); }),
             decided);
        if (decided)
            return result;
    }
    if (c.UseGroups) {
        step(decide(c.AllGroups, c.GroupIDs.size(), [&](qsizetype i) { return matchGroup(c, q, i); }), decided);
        if (decided)
            return result;
    }
    if (c.UsePictures) {
        step(decide(c.AllPictures, c.PictureIDs.size(),
                    [&](qsizetype i) { return q.Pictures.contains(c.PictureIDs[i]); }),
             decided);
        if (decided)
            return result;
    }
    if (c.UseWords) {
        LoweredTexts lowered;
        if (c.SearchText)
            lowered.text = q.QuestionText.toLower();
        if (c.SearchRemark)
            lowered.remark = q.Remark.toLower();
        if (c.SearchAnswers)
            for (const QuestionItem& item : q.Items)
                lowered.items.append(item.ItemText.toLower());
        return decide(c.AllWords, c.Words.size(),
                      [&](qsizetype i) { return matchWord(c, lowered, c.Words[i].toLower()); });
    }
    return result;
}

int ReadSelectionCriteria(const SelectionCriteria& criteria)
{
    SearchState& s = search();
    if (s.running)
        return SearchAlreadyRunning;
    auto db = std::make_unique<plat::dao::Database>();
    if (int e = db->open(CurrentDatabase().path(), plat::dao::OpenMode::ReadOnly))
        return e;
    for (const QString& query : {kQuestionQuery, kTopicsQuery, kGroupsQuery, kPicturesQuery, kItemsQuery})
        if (int e = db->checkQuery(query))
            return e;
    static const bool listening = [] {
        // The bank closing under a search (the program ending) takes the search's connection with it.
        addBankClosingListener(&abandonSelectionSearch);
        return true;
    }();
    Q_UNUSED(listening);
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
        if (rs.eof())
            return false; // deleted since the source selection was made
        q.QuestionText = rs.text(QStringLiteral("QuestionText"));
        q.Remark = rs.text(QStringLiteral("Remark"));
        q.Open = rs.boolValue(QStringLiteral("Open"));
    }
    if (!passesKind(c, q))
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
    if (!e)
        e = rows(c.UseGroups, kGroupsQuery, [&](const Recordset& rs) {
            q.Groups.append({qint32(rs.longValue(QStringLiteral("GroupID"))),
                             quint8(std::clamp(rs.intValue(QStringLiteral("Level")), 0, 255))});
        });
    if (!e)
        e = rows(c.UsePictures, kPicturesQuery,
                 [&](const Recordset& rs) { q.Pictures.append(qint32(rs.longValue(QStringLiteral("PictureID")))); });
    if (!e)
        e = rows(c.UseWords && c.SearchAnswers, kItemsQuery,
                 [&](const Recordset& rs) { q.Items.append({rs.text(QStringLiteral("ItemText")), false}); });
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
    const QHash<qint32, Question> questions = getQuestions(*db, questionIDs, &e);
    if (e) {
        if (error)
            *error = e;
        return {};
    }
    const SelectionCriteria& c = search().criteria;
    QList<qint32> kept;
    for (qint32 id : questionIDs) {
        const auto it = questions.constFind(id);
        if (it != questions.cend() && passesKind(c, *it) && MatchCriteria(c, *it))
            kept.append(id);
    }
    return kept;
}

void EndSelectionSearch()
{
    SearchState& s = search();
    s.db.reset();
    s.running = false;
    s.abandoned = false;
}

void abandonSelectionSearch()
{
    SearchState& s = search();
    if (!s.running)
        return;
    s.db.reset();
    s.abandoned = true;
}

} // namespace zv
