#include "composer/store/caches.h"

#include "composer/store/bank_connection.h"
#include "composer/store/exam_store.h"
#include "platform/core/item_list_interface.h"
#include "platform/core/program_state.h"
#include "platform/core/text.h"
#include "platform/dao/dao.h"

#include <QHash>

#include <algorithm>

namespace zv {

QList<Category> TopicCache;
QList<Category> GroupCache;
QList<TestDef> TestDefCache;
QList<Selection> Selections;

namespace {

// A test starts as a program does before its first bank: no bank open, empty caches, the built-in profile.
const plat::StateReset resetBank(plat::ResetStage::Store, [] {
    CloseDatabase();
    resetCaches();
});

// Reads a stored query of subjects or groups into a cache. A query that cannot be read leaves the cache as it
// was: a reload after a successful save never leaves an empty cache behind it.
void loadCategories(QList<Category>& cache, const QString& query, const QString& idField, const QString& nameField)
{
    plat::dao::Recordset rs;
    if (CurrentDatabase().openQuery(rs, query))
        return;
    QList<Category> rows;
    rows.reserve(rs.recordCount());
    for (; !rs.eof(); rs.moveNext()) {
        Category c;
        c.ID = qint32(rs.longValue(idField));
        c.Name = rs.text(nameField);
        c.Remark = rs.text(QStringLiteral("Remark"));
        rows.append(std::move(c));
    }
    // In the order of the sorted lists that show them (the engine's NOCASE order puts "Één" after "Zee").
    std::stable_sort(rows.begin(), rows.end(), [](const Category& a, const Category& b) {
        const int order = plat::compareListText(a.Name, b.Name);
        return order != 0 ? order < 0 : a.ID < b.ID;
    });
    cache = std::move(rows);
}

Selection allQuestions()
{
    Selection s;
    s.Name = QStringLiteral("Alle vragen");
    s.Description = QStringLiteral("Alle vragen uit de databank.");
    return s;
}

// A selection name as FindSelection compares it: without blanks around it and without regard to case.
QString normalName(const QString& name)
{
    return plat::caseFolded(plat::Trim(name));
}

void refreshCategories(plat::ItemListInterface& list, const QList<Category>& cache, int keep)
{
    QHash<qint64, qsizetype> byId;
    for (qsizetype i = cache.size() - 1; i >= 0; --i)
        byId.insert(cache[i].ID, i); // the first entry with an ID wins
    for (int row = list.count() - 1; row >= 0; --row) {
        const auto found = byId.constFind(list.itemData(row));
        if (found == byId.constEnd()) {
            list.remove(row);
            continue;
        }
        QString text = cache[*found].Name;
        if (keep >= 0) {
            const QString old = list.text(row);
            text += QLatin1Char(' ') + (old.size() < keep ? old : old.right(keep));
        }
        list.setText(row, text);
    }
}

} // namespace

void LoadTopics()
{
    loadCategories(TopicCache, QStringLiteral("Get Topics Sorted"), QStringLiteral("TopicID"),
                   QStringLiteral("TopicName"));
}

void LoadGroups()
{
    loadCategories(GroupCache, QStringLiteral("Get Groups Sorted"), QStringLiteral("GroupID"),
                   QStringLiteral("GroupName"));
}

int InitSelections()
{
    Selection all = allQuestions();
    plat::dao::Recordset rs;
    const int result = CurrentDatabase().openQuery(rs, QStringLiteral("Get Questions"));
    if (result == 0) {
        all.QuestionIDs.reserve(rs.recordCount());
        for (; !rs.eof(); rs.moveNext())
            all.QuestionIDs.append(qint32(rs.longValue(QStringLiteral("QuestionID"))));
    }
    all.Count = int(all.QuestionIDs.size());
    Selections = {std::move(all)};
    return result;
}

int LoadTestDefs()
{
    auto& db = CurrentDatabase();
    // Two reads serve every design: the designs in stored order, and all their question rows.
    // A read that fails leaves the cache as it was: a design whose question rows could not be read is never
    // cached as a design without questions.
    plat::dao::Recordset defs;
    if (int e = db.openSql(
            defs,
            QStringLiteral("SELECT TestID, TestName, Title, Header, Footer, Remark FROM TestsDef ORDER BY rowid")))
        return e;
    plat::dao::Recordset tq;
    if (int e = db.openSql(tq, QStringLiteral("SELECT TestID, QuestionID, Position, FixedPosition FROM TQuestions "
                                              "ORDER BY TestID, Position, rowid")))
        return e;
    QHash<qint32, QList<std::pair<int, TestDefQuestion>>> rowsOf;
    for (; !tq.eof(); tq.moveNext()) {
        TestDefQuestion q;
        q.QuestionID = qint32(tq.longValue(QStringLiteral("QuestionID")));
        q.FixedPosition = tq.boolValue(QStringLiteral("FixedPosition"));
        rowsOf[qint32(tq.longValue(QStringLiteral("TestID")))].append({tq.intValue(QStringLiteral("Position")), q});
    }
    QList<TestDef> cache;
    cache.reserve(defs.recordCount());
    for (; !defs.eof(); defs.moveNext()) {
        TestDef d = testDefFromRow(defs);
        placeTestDefQuestions(d, rowsOf.value(d.TestID));
        cache.append(std::move(d));
    }
    TestDefCache = std::move(cache);
    return 0;
}

int loadBankCaches(const QString& profileName)
{
    // Nothing of the bank used before survives a load that fails: the reloads keep what they hold on failure.
    resetCaches();
    LoadTopics();
    LoadGroups();
    int result = InitSelections();
    const int defs = LoadTestDefs();
    if (!result)
        result = defs;
    LoadProfile(profileName);
    return result;
}

void resetCaches()
{
    TopicCache.clear();
    GroupCache.clear();
    TestDefCache.clear();
    Selections.clear();
    CurrentProfile = defaultProfile();
}

void FillTopicList(plat::ItemListInterface& list)
{
    list.refill([&] {
        for (const auto& c : TopicCache)
            list.add(c.Name, c.ID);
    });
}

void FillGroupList(plat::ItemListInterface& list)
{
    list.refill([&] {
        for (const auto& c : GroupCache)
            list.add(c.Name, c.ID);
    });
}

void FillSelectionList(plat::ItemListInterface& list)
{
    list.refill([&] {
        for (qsizetype i = 0; i < Selections.size(); ++i)
            list.add(Selections[i].Name, i);
    });
}

void FillTestDefList(plat::ItemListInterface& list)
{
    list.refill([&] {
        for (qsizetype i = 0; i < TestDefCache.size(); ++i)
            list.add(TestDefCache[i].TestName, i);
    });
}

void RefreshTopicList(plat::ItemListInterface& list)
{
    refreshCategories(list, TopicCache, -1);
}

void RefreshGroupList(plat::ItemListInterface& list, int keep)
{
    refreshCategories(list, GroupCache, std::max(keep, 0));
}

QString GetTopicName(qint32 topicID)
{
    for (const auto& c : TopicCache)
        if (c.ID == topicID)
            return c.Name;
    return {};
}

QString GetGroupName(qint32 groupID)
{
    for (const auto& c : GroupCache)
        if (c.ID == groupID)
            return c.Name;
    return {};
}

int FindSelection(const QString& name)
{
    const QString wanted = normalName(name);
    for (qsizetype i = 0; i < Selections.size(); ++i)
        if (normalName(Selections[i].Name) == wanted)
            return int(i);
    return -1;
}

int FindInSelection(int index, qint32 questionID)
{
    if (index < 0 || index >= Selections.size())
        return -1;
    const Selection& s = Selections[index];
    const qsizetype end = std::min<qsizetype>(s.Count, s.QuestionIDs.size());
    for (qsizetype p = 0; p < end; ++p)
        if (s.QuestionIDs[p] == questionID)
            return int(p);
    return -1;
}

int SelectionLastIndex(int index)
{
    if (index < 0 || index >= Selections.size())
        return -1;
    return Selections[index].Count - 1;
}

void AddSelection(const Selection& selection)
{
    Selections.append(selection);
}

QString NewSelectionName()
{
    for (int n = 1;; ++n) {
        const QString name = QStringLiteral("Selectie ") + QString::number(n);
        if (FindSelection(name) < 0)
            return name;
    }
}

void AddQuestionToSelection(int index, const Question& question)
{
    if (index < 0 || index >= Selections.size())
        return;
    Selection& s = Selections[index];
    s.QuestionIDs.append(question.QuestionID);
    s.Count = int(s.QuestionIDs.size());
}

void removeQuestionFromSelections(qint32 questionID)
{
    for (qsizetype i = Selections.size() - 1; i >= 0; --i) {
        Selection& s = Selections[i];
        s.QuestionIDs.removeAll(questionID);
        s.Count = int(s.QuestionIDs.size());
        // Selection 0 always stays: it is the selection of all questions, also when the bank becomes empty.
        if (s.Count == 0 && i > 0)
            Selections.removeAt(i);
    }
}

} // namespace zv
