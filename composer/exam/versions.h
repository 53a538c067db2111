#pragma once
// Making a version of a test design: the questions without a fixed position are shuffled among the places that
// are not fixed, and the answer items of every closed question whose answers are not fixed are shuffled as well.
// Every draw comes from the program's one generator (plat::random()), so a scripted generator gives known orders.
#include "composer/store/exam_records.h"

#include <QList>

namespace zv {

// Shuffles the list in place: for each index i from the first to the last, one draw r gives
// x = int(r * count) + first, and a(i) is exchanged with a(x). A list of one element takes one draw and stays
// as it is; an empty list takes none. Item orders are 16-bit; question positions take the int form, as a design
// may hold more questions than 16 bits count.
void Schud(QList<qint16>& list);
void Schud(QList<int>& list);

// Shuffles a prepared version (its questions in the design's order, each with its item order 1..k):
// 1. P = the positions (from 1) whose question has no fixed position, ascending; m = their number.
// 2. When m >= 2: Schud(P), then the k-th free position receives the entry that stood at position P(k).
// 3. Then, position by position, the item order of every closed question without fixed answers is shuffled.
// Takes m draws for the order (none below 2) and k draws per shuffled question of k items, in that order.
void shuffleVersion(TestVersion& version);

// A new, not yet stored version of the design: PrepareTestVersion, then shuffleVersion. Its number and date are
// given when it is stored (SaveNewTestVersion).
TestVersion GenereerVersie(qint32 testID);

} // namespace zv
