#pragma once
// Closing and reopening months of the sales ("S") or purchase ("Z") documents: every document of
// the month, whatever its register, gets or loses the month-closed flag in one statement.
#include "platform/db/Database.h"

#include <QString>

namespace registers {

struct MonthOfYear {
    quint8 month = 0; // 0 and 0: none
    qint16 year = 0;
    bool isNone() const { return month == 0 && year == 0; }
};

// The document table of a side ("S" fadok, "Z" zadok); empty for any other side.
QString closingTable(const QString &side);
// The months of the side that hold open documents, oldest first, and those that hold closed ones,
// newest first: period text as value, then "period - name [count]".
QString openMonthsSql(const QString &table);
QString closedMonthsSql(const QString &table);

// Sets (close) or clears the flag of every document of the side in the month, in one transaction.
// Throws when the side names no table or the statement fails; nothing is changed then.
void setMonthClosed(db::Database &database, const QString &side, const MonthOfYear &month, bool close);

} // namespace registers
