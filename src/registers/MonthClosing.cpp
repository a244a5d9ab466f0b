/*
 * Builds the queries that list months by their closed flag, and sets or clears that flag for a
 * whole month. The queries take a table name, which closingTable supplies for a side, while
 * setMonthClosed takes the side and looks up the table itself.
 */
#include "registers/MonthClosing.h"

#include "platform/db/Transaction.h"

#include <stdexcept>

namespace registers {

namespace {

QString monthsSql(const QString &table, bool closed)
{
    const QString t = table;
    // Twelve documents of March 2024 give the value "3.2024" and the text "3.2024 - name [12]".
    // The join leaves out months that have no row in "dboko".
    return "SELECT  " + t + ".miesiac & '.' & " + t + ".rok, " + t + ".miesiac & '.' & " + t +
           ".rok & ' - ' & dboko.nazwa & ' [' & count(*) & ']' FROM dboko, " + t + " WHERE dboko.rok = " + t +
           ".rok AND dboko.miesiac = " + t + ".miesiac And " + t + ".wskzam = " + (closed ? "True" : "False") +
           " GROUP BY dboko.nazwa, " + t + ".miesiac, " + t + ".rok ORDER BY " + t + ".rok" + (closed ? " DESC" : "") +
           ", " + t + ".miesiac" + (closed ? " DESC" : "");
}

} // namespace

QString closingTable(const QString &side)
{
    if (side == QLatin1String("S"))
        return QStringLiteral("fadok");
    if (side == QLatin1String("Z"))
        return QStringLiteral("zadok");
    return {};
}

QString openMonthsSql(const QString &table)
{
    return monthsSql(table, false);
}

QString closedMonthsSql(const QString &table)
{
    return monthsSql(table, true);
}

void setMonthClosed(db::Database &database, const QString &side, const MonthOfYear &month, bool close)
{
    const QString table = closingTable(side);
    // Tested before the transaction starts, as an empty name would yield a broken statement.
    if (table.isEmpty())
        throw std::invalid_argument("no register group chosen");
    db::Transaction transaction(database);
    database.execute("UPDATE " + table + " SET wskzam = " + (close ? "True" : "False") + " WHERE Rok = " +
                     QString::number(month.year) + " And Miesiac = " + QString::number(month.month) + " ");
    transaction.commit();
}

} // namespace registers
