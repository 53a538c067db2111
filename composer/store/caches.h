#pragma once
// What the composer keeps in memory while one bank is in use: the subjects, the groups, the test designs and
// the selection list built during the run; the loaders, and the helpers that fill and refresh list boxes from
// them.
#include "composer/store/category.h"
#include "composer/store/exam_records.h"
#include "composer/store/question.h"
#include "composer/store/selection.h"

#include <QList>

namespace plat {
class ItemListInterface;
}

namespace zv {

// Subjects read by "Get Topics Sorted", sorted by name with the collation of the list boxes (plat::compareListText;
// equal names by ID); TopicCache.size() is the count.
extern QList<Category> TopicCache;
// Groups read by "Get Groups Sorted", in the same order.
extern QList<Category> GroupCache;
// Every design in the table's stored order, each as GetTestDef gives it.
extern QList<TestDef> TestDefCache;
// The run's selections; element 0 holds every question of the bank ("Alle vragen").
extern QList<Selection> Selections;

// ---- Loading ----

// Reload a cache from the bank; a query that cannot be read leaves the cache as it was.
void LoadTopics();
void LoadGroups();
// Makes Selections the one selection of all questions. 0, or the failure to read the questions (Selections
// then holds selection 0 with what could be read).
int InitSelections();
// Reloads TestDefCache. 0, or the failure to read the designs or their question rows (the cache then stays as
// it was).
int LoadTestDefs();

// Everything a newly opened bank needs, in this order: subjects, groups, the selection list ("Alle vragen"),
// test designs, then the test profile of the given name (the [Default] Profile setting); the caches of the bank
// used before are emptied first, so a read that fails leaves its cache empty. Returns the first
// failure of InitSelections or LoadTestDefs (the loading goes on after it), else 0.
int loadBankCaches(const QString& profileName);

// Empties the four lists (no bank open). CurrentProfile becomes the built-in default.
void resetCaches();

// ---- List boxes ----
// The fill helpers refill a list from a cache in cache order and choose again the entry whose item data was
// chosen before (raising the list's click once); a list without a choice stays without.

void FillTopicList(plat::ItemListInterface& list);     // Name, item data the subject's ID
void FillGroupList(plat::ItemListInterface& list);     // Name, item data the group's ID
void FillSelectionList(plat::ItemListInterface& list); // Name, item data the position in Selections
void FillTestDefList(plat::ItemListInterface& list);   // TestName, item data the position in TestDefCache

// Keeps a list of chosen subjects current: an entry whose ID is cached gets the cached name in place, an entry
// whose ID is not cached any more is removed.
void RefreshTopicList(plat::ItemListInterface& list);
// The same for groups; the new text is the cached name, a blank, and the last `keep` characters of the old text
// (the level tag: 3 for "[G]", 5 for "[EG_]").
void RefreshGroupList(plat::ItemListInterface& list, int keep);

// The cached name of a subject or group; "" when no cache entry has that ID.
QString GetTopicName(qint32 topicID);
QString GetGroupName(qint32 groupID);

// ---- The selection list ----

// The position of the first selection whose name, without leading and trailing blanks, equals the name treated the
// same way without regard to case (full case folding); -1 when there is none.
int FindSelection(const QString& name);
// Appends a copy of the selection (no checks: the caller makes sure its name is new).
void AddSelection(const Selection& selection);
// "Selectie n" for the smallest n = 1, 2, ... that FindSelection does not find.
QString NewSelectionName();
// The position (from 0) of the first occurrence of the ID in the selection at `index`; -1 when it does not occur
// or there is no selection at `index`.
int FindInSelection(int index, qint32 questionID);
// The Count of the selection at `index` minus 1; -1 when there is no selection at `index`.
int SelectionLastIndex(int index);
// Appends the question's ID to the selection at `index` (no checks).
void AddQuestionToSelection(int index, const Question& question);
// Removes an ID from every selection and drops the selections that become empty, except selection 0 when it
// is the only one left. Later selections move down by one place for each one dropped.
void removeQuestionFromSelections(qint32 questionID);

} // namespace zv
