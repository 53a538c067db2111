#pragma once
// Access letters chosen at run time from the captions of a window's tagged controls, so that no two controls
// of one tag share a letter. The search is deliberately simple and bounded: it drops an entry for good once it
// runs out of letters, so it may end with fewer letters than a full search would find.
//
// The helpers are free of the composer's program-wide state; MR builds its own variant of AssignAccessKeys on
// them (with its own AccessKeySearch).
#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

class QObject;
class QWidget;

namespace common {

// The tag of the controls that get their access letters from their own captions when their window loads.
inline const QString kHotTag = QStringLiteral("hot");

// One tagged control during one assignment.
struct AccessKeyEntry {
    QString Caption;      // the caption with every "&" removed
    int ControlIndex = 0; // position (from 0) in the window's control collection
    QString Letters;      // candidate letters, see CandidateLetters
    int Position = 0;     // 1-based position in Letters of the letter held now; 0 = none
    bool Active = true;   // false once the entry has been dropped (it gets no letter)
};

// The search state of one assignment: the entry list, the letters held along the current search path and
// the flag that the search ran past the last entry.
struct AccessKeySearch {
    std::vector<AccessKeyEntry> Entries;
    QString UsedLetters;
    bool SearchDone = false;
};

// The caption in lower case reduced to the plain letters a..z, each once, in order of first appearance.
QString CandidateLetters(const QString& caption);

// The caption without any "&" ("&&" included).
QString StripAmpersands(const QString& caption);

// Selection sort on the number of candidate letters, fewest first (equal counts: the earlier entry is chosen,
// the swap does not keep their order).
void SortByLetterCount(std::vector<AccessKeyEntry>& entries);

// Clears the search state and runs the search until it has run past the last entry (restarting with every
// position reset after a run that dropped an entry).
void FindAccessKeys(AccessKeySearch& search);

// One step of the recursive search at entry i of the sorted list.
void TryAccessKey(AccessKeySearch& search, int i);

// The caption an entry ends with: "&" before the first occurrence (either case) of its letter, or the plain
// caption when the entry holds no letter.
QString markedCaption(const AccessKeyEntry& entry);

// The whole assignment over captions given in control order; returns the new captions in that same order.
QStringList assignAccessKeyCaptions(const QStringList& captions);

// --- The window side --------------------------------------------------------------------------------------

// The window's control collection in design order (depth first, creation order), hidden controls and menu items
// included: every child object that has a caption (plat::hasCaption: buttons, actions including menu titles,
// labels, group boxes). Captions are read and written with plat::controlCaption and plat::setControlCaption.
QList<QObject*> controlCollection(QWidget* window);

// Gives every control of the window whose tag equals `tag` (exact, case-sensitive) its access letter; a control
// that gets no letter keeps its caption without any "&".
void AssignAccessKeys(QWidget* window, const QString& tag);

} // namespace common
