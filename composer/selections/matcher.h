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
// Each question read is tested with questionMeetsCriteria (question_criteria.h): no typed word ever reaches SQL.
// QuestionMatches reads one question through the bank's five stored queries; questionsMatching reads a list of
// questions with a few bulk reads and gives for each exactly what QuestionMatches gives.
#include "composer/selections/question_criteria.h"

#include <QList>

namespace zv {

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
