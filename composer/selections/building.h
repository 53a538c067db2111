#pragma once
// The arithmetic of the windows that build selections, apart from their controls: combining two lists of
// questions, and the random pick of the selection by hand.
#include "composer/selections/descriptions.h"

#include <QList>

namespace zv {

// The questions of combining A with B (A and B are not changed):
//   Union         A's questions, then B's that A lacks, the whole sorted by question ID, smallest first;
//   Intersection  A's questions that B holds, in A's order;
//   Difference    A's questions that B does not hold, in A's order.
QList<qint32> combineQuestions(const QList<qint32>& a, const QList<qint32>& b, CombineOperation operation);

// The number of questions the random pick of a source of `questionCount` questions offers at first: the
// even-rounded half of questionCount - 1 for 3 or more questions (3 gives 1, 4 gives 2, 8 gives 4, 10 gives 4),
// else 1.
int defaultRandomCount(int questionCount);

// Exactly `count` distinct panes out of `questionCount` (numbered from 1), drawn from the program's generator:
// for each, k = Int(r x questionCount + 1), drawn again while pane k is already picked. Returns the picked panes in
// the order drawn. count is held within 0..questionCount.
QList<int> randomPanes(int count, int questionCount);

} // namespace zv
