#pragma once
// Helpers of the store procedures, which all work on the open bank's connection CurrentDatabase().
#include "composer/store/question_bank.h"
#include "platform/dao/database.h"

namespace zv::store {

// Named parameters for an IN list of IDs: fills `params` with :p0, :p1, ... and returns ":p0,:p1,...".
QString idParams(const QList<qint32>& ids, plat::dao::Params& params);

// Splits IDs into chunks small enough for one IN list each.
QList<QList<qint32>> idChunks(const QList<qint32>& ids, qsizetype chunk = 400);

} // namespace zv::store
