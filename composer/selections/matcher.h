#pragma once
// The selection matcher: whether a question of the bank meets the criteria of a selection by criteria.
//
// One search at a time, on a read-only connection of its own to the bank file (the program-wide connection stays
// open and untouched):
//
//     SelectionCriteria criteria = ...;              // the criteria window's state (criteriaOf)
//     if (int e = ReadSelectionCriteria(criteria))   // opens the connection, checks the five stored queries
//         return e;                                  // SearchAlreadyRunning, or why the bank cannot be searched
//     int error = 0;
//     QList<qint32> kept = questionsMatching(chunk, &error);   // chunk by chunk, in the source's order
//     ...
//     EndSelectionSearch();                          // closes the connection; always, also after a failure
//
// Every typed word is compared in memory, both sides in lower case (Unicode), a plain substring test without
// folding accents: no word ever reaches SQL. QuestionMatches reads one question through the bank's five stored
// queries; questionsMatching reads a list of questions with a few bulk reads and gives for each exactly what
// QuestionMatches gives.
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

// The criteria for one question as read (its QuestionText, Remark, Items, Topics, Groups and Pictures), in the
// order subjects, groups, pictures, words; the open/closed filter is the readers' step before it. True when no
// criterion is in use.
bool MatchCriteria(const SelectionCriteria& criteria, const Question& question);

// ---- One search ----

// ReadSelectionCriteria's answer while another search runs: the matcher holds the state of one search only.
constexpr int SearchAlreadyRunning = -1;

// Starts a search: copies the criteria, opens a read-only connection to the file of the open bank and checks that
// the five stored queries are there and can run. 0, SearchAlreadyRunning, or the error number of the open or of a
// missing stored query (nothing is left open then).
int ReadSelectionCriteria(const SelectionCriteria& criteria);

// True from a successful ReadSelectionCriteria until EndSelectionSearch (program-wide: no second search).
bool searchRunning();
// True once the search's connection has been closed under it (the bank closed, the program ending): what the
// search still has to do is dropped. Stays set until EndSelectionSearch.
bool searchAbandoned();

// Whether the question exists, passes the open/closed filter and meets the criteria, read through the stored
// queries "Get Question by QID", "Get Topics by QID", "Get Groups by QID", "Get Pictures by QID" and
// "Get Items by QID" (only what the criteria in use need). A failed read gives false with its error in *error.
bool QuestionMatches(qint32 questionID, int* error = nullptr);

// The questions of the list that match, in the list's order (a few reads for the whole list). A failed read
// gives its error in *error and an empty list.
QList<qint32> questionsMatching(const QList<qint32>& questionIDs, int* error = nullptr);

// Ends the search: closes the connection. Safe to call when no search runs.
void EndSelectionSearch();

// Ends a running search from outside (the bank is closing): its connection is closed at once and the search
// counts as abandoned until its owner calls EndSelectionSearch.
void abandonSelectionSearch();

} // namespace zv
