/*
 * Helpers the stores share: the current connection, opening a query whose first row must exist,
 * the pupil order, sorting of list entries, short dates, and refilling a list widget while its
 * choice is kept.
 */
#include "correction/store/store_support.h"

#include "correction/store/correction_database.h"
#include "platform/core/errors.h"
#include "platform/core/item_list_interface.h"

#include <algorithm>

namespace mr {

QString shortDate(const QDate& date)
{
    if (!date.isValid())
        return {};
    // Day and month are not padded; the year is taken modulo 100 and padded to two digits, so a
    // year ending in 07 shows as "07".
    return QStringLiteral("%1-%2-%3").arg(date.day()).arg(date.month()).arg(date.year() % 100, 2, 10, QLatin1Char('0'));
}

namespace store {

plat::dao::Database& db()
{
    return CurrentDatabase();
}

int openRow(plat::dao::Recordset& rs, const QString& sql, const plat::dao::Params& params)
{
    if (int e = db().openSql(rs, sql, params))
        return e;
    // The query itself succeeded, but a result without rows is turned into NoCurrentRecord (3021).
    return rs.eof() ? plat::err::NoCurrentRecord : 0;
}

int openQueryRow(plat::dao::Recordset& rs, const QString& query, const plat::dao::Params& params)
{
    if (int e = db().openQuery(rs, query, params))
        return e;
    return rs.eof() ? plat::err::NoCurrentRecord : 0;
}

QString pupilOrder(const QString& alias)
{
    const QString prefix = alias.isEmpty() ? QString() : alias + QLatin1Char('.');
    // Example: alias "L" gives "L.Naam, L.ID"; an empty alias gives "Naam, ID".
    return prefix + QStringLiteral("Naam, ") + prefix + QStringLiteral("ID");
}

void sortAsListed(QList<ListEntry>& entries)
{
    // stable_sort with the ID as tie-breaker: entries whose texts compare equal come out in
    // ascending ID order.
    std::stable_sort(entries.begin(), entries.end(), [](const ListEntry& a, const ListEntry& b) {
        const int order = plat::compareListText(a.text, b.text);
        return order != 0 ? order < 0 : a.id < b.id;
    });
}

void refillKeepingChoice(plat::ItemListInterface& list, const QList<ListEntry>& entries,
                         std::optional<qint64> defaultID, WhenPositionGone whenGone)
{
    const int formerRow = list.currentRow();
    // The former choice is kept by item data; defaultID is used only when no row was chosen
    // before.
    const std::optional<qint64> keep = formerRow >= 0 ? std::optional<qint64>(list.itemData(formerRow)) : defaultID;
    list.clear();
    for (const ListEntry& entry : entries)
        list.add(entry.text, entry.id);
    int choice = keep ? list.findData(*keep) : -1;
    // Falls back to a position only when something was chosen before. Example: former row 4 in a
    // list that now has 3 entries gives row 2 with ChooseLast, and no choice otherwise.
    if (choice < 0 && formerRow >= 0) {
        if (formerRow < list.count())
            choice = formerRow;
        else if (whenGone == WhenPositionGone::ChooseLast)
            choice = list.count() - 1;
    }
    if (choice >= 0)
        list.setCurrentRow(choice);
}

} // namespace store
} // namespace mr
