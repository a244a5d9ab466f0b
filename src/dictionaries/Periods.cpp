/*
 * Names calendar months in Polish and works out the accounting period that follows another.
 * nextPeriod reads the newest row of dboko and leaves the calendar step to periodAfter.
 */
#include "dictionaries/Periods.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <QStringList>

namespace dictionaries {

QString monthName(int month)
{
    static const QStringList names = {
        QStringLiteral("Styczeń"),     QStringLiteral("Luty"),     QStringLiteral("Marzec"),
        QStringLiteral("Kwiecień"),    QStringLiteral("Maj"),      QStringLiteral("Czerwiec"),
        QStringLiteral("Lipiec"),      QStringLiteral("Sierpień"), QStringLiteral("Wrzesień"),
        QStringLiteral("Październik"), QStringLiteral("Listopad"), QStringLiteral("Grudzień"),
    };
    return month >= 1 && month <= 12 ? names[month - 1] : QString();
}

std::optional<Period> periodAfter(int month, int year)
{
    if (month <= 0)
        return std::nullopt;
    if (month < 12)
        return Period{month + 1, year};
    // December rolls over into the next year: month 12 of 1999 gives month 1 of 2000.
    return Period{1, year + 1};
}

std::optional<Period> nextPeriod(db::Database &database)
{
    try {
        // Year sorts before month, so 1/2000 comes ahead of 12/1999 and the first row is the
        // newest period.
        db::Recordset newest =
            database.openRecordset(QStringLiteral("SELECT Miesiac, Rok FROM dboko ORDER BY rok DESC, Miesiac DESC "),
                                   db::RecordsetType::Snapshot);
        if (newest.eof())
            return std::nullopt;
        return periodAfter(newest.value(0).toInt(), newest.value(1).toInt());
    } catch (...) {
        return std::nullopt;
    }
}

} // namespace dictionaries
