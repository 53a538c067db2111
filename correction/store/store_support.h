#pragma once
// What the store procedures share: the connection, reading one row, the short date of lists and messages, the
// one pupil order, and refilling a list while keeping its choice.
#include "platform/dao/database.h"
#include "platform/dao/recordset.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace plat {
class ItemListInterface;
}

namespace mr {

// A date as lists and messages show it: day and month without leading zero, two-digit year ("5-3-03").
QString shortDate(const QDate& date);

namespace store {

// CurrentDatabase.
plat::dao::Database& db();

// Line break of the store's messages.
inline const QString lineBreak = QStringLiteral("\r\n");

// Opens a program-given SELECT that must return a row: 3021 when it returns none.
int openRow(plat::dao::Recordset& rs, const QString& sql, const plat::dao::Params& params);
// The same for a stored query.
int openQueryRow(plat::dao::Recordset& rs, const QString& query, const plat::dao::Params& params);

// The order of pupils wherever a list of pupils and a score sheet are paired entry by entry (the stored query
// "Get Leerlingen by G_ID", the empty score sheet, the stored score sheet): by name without regard to case
// (the collation of the Naam column), pupils of the same name by ID. `alias` is the pupils' table alias in the
// statement ("" for none). The stored query in mr_schema.sql spells the same order.
QString pupilOrder(const QString& alias = QString());

// One entry of a list filled from the database.
struct ListEntry {
    QString text;
    qint64 id = 0;
};

// Sorts entries by their text with the collation of the list boxes (plat::compareListText: "Één" among the E's,
// where the engine's own order of names puts it behind Z), entries of equal text by ID. For the lists whose order
// is the program's own; a list paired entry by entry with a score sheet keeps the order of pupilOrder().
void sortAsListed(QList<ListEntry>& entries);

// What a refill chooses when the entry chosen before is gone and its position is beyond the new list.
enum class WhenPositionGone { ChooseLast, ChooseNothing };

// Refills a list from `entries` (in their order) and chooses, raising the list's click once:
// the entry whose ID is that of the entry chosen before, or `defaultID` when none was chosen; failing that,
// when an entry was chosen before, the entry at its former position, or when that is beyond the new list the
// last entry (ChooseLast) or none (ChooseNothing). When none was chosen before and `defaultID` is not found,
// nothing is chosen.
void refillKeepingChoice(plat::ItemListInterface& list, const QList<ListEntry>& entries,
                         std::optional<qint64> defaultID, WhenPositionGone whenGone);

} // namespace store
} // namespace mr
