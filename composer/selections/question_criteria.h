#pragma once
// The criteria of a selection by criteria and the test of one question against them: pure functions of a criteria
// record and a question record as read, with no bank, no search and no program-wide state. The matcher
// (matcher.h) reads the questions and keeps the one search that runs.
//
// Every typed word is compared in memory, both sides in lower case (Unicode), a plain substring test without
// folding accents.
#include "composer/store/question.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace zv {

// The state of one search, taken from the criteria window when the search starts.
struct SelectionCriteria {
    bool UseTopics = false, UseGroups = false, UsePictures = false, UseWords = false;
    // The criterion is in use and every listed item must be present (else at least one).
    bool AllTopics = false, AllGroups = false, AllPictures = false, AllWords = false;
    // "En": every criterion in use must hold; else one that holds is enough ("Of", or neither chosen).
    bool AndMode = false;
    bool WantOpen = false, WantClosed = false;
    // Where words are looked for.
    bool SearchText = false, SearchAnswers = false, SearchRemark = false;
    QList<qint32> TopicIDs;
    QList<qint32> GroupIDs;
    QList<quint8> LevelMasks; // parallel to GroupIDs: 1 easy, 2 medium, 4 hard
    QList<qint32> PictureIDs;
    QStringList Words;
};

// The levels wanted by a group entry "name [EGM]": the fourth-, third- and second-last characters are the places
// for easy (1), medium (2) and hard (4); a place counts unless it holds "_". A place the text is too short to
// have counts as "_".
quint8 levelMask(const QString& groupEntry);

// Whether the word occurs in the text, both in lower case; an empty word occurs in every text.
bool ContainsText(const QString& word, const QString& text);

// The open/closed filter: whether questions of this kind are wanted at all.
bool wantsKind(const SelectionCriteria& criteria, bool open);

// The criteria for one question as read (its QuestionText, Remark, Items, Topics, Groups and Pictures), in the
// order subjects, groups, pictures, words; the open/closed filter is the step before it. True when no criterion
// is in use.
bool MatchCriteria(const SelectionCriteria& criteria, const Question& question);

// The whole test of one question that exists: the open/closed filter, then the criteria.
bool questionMeetsCriteria(const SelectionCriteria& criteria, const Question& question);

} // namespace zv
