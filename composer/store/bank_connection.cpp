/*
 * Shared store helpers: one bound value for an ID list, ID lists in chunks, and the check that a
 * write's transaction is still open.
 */
#include "composer/store/bank_connection.h"

#include "platform/core/errors.h"

namespace zv::store {

QString idParams(const QList<qint32>& ids, plat::dao::Params& params)
{
    params.insert(QStringLiteral("IDs"), QVariant::fromValue(ids));
    return QStringLiteral("SELECT value FROM json_each(:IDs)");
}

QList<QList<qint32>> idChunks(const QList<qint32>& ids, qsizetype chunk)
{
    QList<QList<qint32>> out;
    // Five IDs with chunk 2 give chunks of 2, 2 and 1; an empty list gives none.
    for (qsizetype i = 0; i < ids.size(); i += chunk)
        out.append(ids.mid(i, chunk));
    return out;
}

int stepResult(int error)
{
    if (error)
        return error;
    return CurrentDatabase().inTransaction() ? 0 : plat::err::ReservedError;
}

} // namespace zv::store
