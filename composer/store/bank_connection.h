#pragma once
// Helpers of the store procedures, which all work on the open bank's connection CurrentDatabase().
#include "composer/store/question_bank.h"
#include "platform/dao/database.h"

namespace zv::store {

// An IN list of IDs as one bound value: puts the IDs into `params` as :IDs and returns the SELECT that gives
// them back ("SELECT value FROM json_each(:IDs)"), to be written as "... WHERE x IN (" + list + ")".
QString idParams(const QList<qint32>& ids, plat::dao::Params& params);

// Splits IDs into chunks for one IN list each. A list is one bound value however long it is, so the default
// chunk takes every list a bank can hold at once.
QList<QList<qint32>> idChunks(const QList<qint32>& ids, qsizetype chunk = 1000000);

// The result of one step of a write that runs in a transaction: the step's own error, else 3000 when the
// transaction is no longer open. The engine rolls a whole transaction back by itself on some failures (a full
// disk, an I/O error, a trigger's ROLLBACK); the steps after such a failure would otherwise run one by one
// outside any transaction and stay written while the save reports its failure.
int stepResult(int error);

} // namespace zv::store
