/*
 * Turns stored date text into a QDate by trying a year-first pattern, then a day-first one, then a
 * day count; readDate gives an invalid date for NULL before any parsing.
 */
#include "composer/store/stored_dates.h"

#include "platform/dao/recordset.h"

#include <QRegularExpression>

namespace zv::store {

QDate parseStoredDate(const QString& stored)
{
    const QString text = stored.trimmed();
    if (text.isEmpty())
        return {};
    static const QRegularExpression ymd(QStringLiteral(R"(^(\d{4})[-/.](\d{1,2})[-/.](\d{1,2})(?:[ T].*)?$)"));
    static const QRegularExpression dmy(QStringLiteral(R"(^(\d{1,2})[-/.](\d{1,2})[-/.](\d{4})(?:[ T].*)?$)"));
    static const QRegularExpression serial(QStringLiteral(R"(^\d{1,6}(?:\.\d*)?$)"));
    if (const auto m = ymd.match(text); m.hasMatch())
        return QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    // Day first, so "5-3-2002" gives 5 March 2002; parts out of range such as month 13 give an
    // invalid QDate.
    if (const auto m = dmy.match(text); m.hasMatch())
        return QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
    // Any fraction of the day count is cut off: "37320.75" counts 37320 days.
    if (serial.match(text).hasMatch())
        return QDate(1899, 12, 30).addDays(qint64(text.toDouble()));
    return {};
}

QDate readDate(const plat::dao::Recordset& rs, const QString& field)
{
    if (rs.isNull(field))
        return {};
    return parseStoredDate(rs.text(field));
}

} // namespace zv::store
