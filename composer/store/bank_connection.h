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

} // namespace zv::store
