#pragma once
// Reading a date column of the bank, also when an older tool stored it in another form.
#include <QDate>
#include <QString>

namespace plat::dao {
class Recordset;
}

namespace zv::store {

// "2002-03-05", "2002-03-05 10:11:12", "2002-03-05T10:11:12", "05-03-2002", "5-3-2002", "05/03/2002",
// "2002/03/05" and a day number counted from 30 December 1899 all read as their date; anything else (and NULL)
// gives an invalid date.
QDate parseStoredDate(const QString& text);

QDate readDate(const plat::dao::Recordset& rs, const QString& field);

} // namespace zv::store
