#include "composer/store/bank_connection.h"

namespace zv::store {

QString idParams(const QList<qint32>& ids, plat::dao::Params& params)
{
    QString list;
    list.reserve(ids.size() * 6);
    for (qsizetype i = 0; i < ids.size(); ++i) {
        const QString name = QStringLiteral("p") + QString::number(i);
        params.insert(name, ids[i]);
        if (i)
            list += QLatin1Char(',');
        list += QLatin1Char(':') + name;
    }
    return list;
}

QList<QList<qint32>> idChunks(const QList<qint32>& ids, qsizetype chunk)
{
    QList<QList<qint32>> out;
    for (qsizetype i = 0; i < ids.size(); i += chunk)
        out.append(ids.mid(i, chunk));
    return out;
}

} // namespace zv::store
