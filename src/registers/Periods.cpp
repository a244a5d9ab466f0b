/*
 * Looks a document date up among the defined accounting periods and warns the user when its month
 * is not there.
 */
#include "registers/Periods.h"

#include "connection/Connection.h"
#include "framework/SaveTalk.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Ui.h"
#include "shell/SkipFailure.h"

namespace registers {

bool OkresCheck(const QDate &date, qint16 &year, quint8 &month)
{
    // Both outputs are set before the look-up, which builds its condition from them, so the caller
    // has them even if it fails: 17 May 2024 gives 2024 and 5.
    year = qint16(date.year());
    month = quint8(date.month());
    bool defined = true;
    // A failing step is passed over: the saver goes on as with a defined period.
    shell::skipFailure([&] {
        db::Recordset row = connection::BaseCurrent().openRecordset(
            "SELECT * FROM dboko WHERE Rok = " + QString::number(year) + " And Miesiac = " + QString::number(month),
            db::RecordsetType::Snapshot);
        // Reached only when the query has succeeded; after a failure defined keeps its initial
        // true and no warning appears.
        defined = !row.eof();
    });
    if (!defined)
        framework::save::tell(nullptr,
                              QStringLiteral("Data dokumentu nie należy do zdefiniowanych okresów obliczeniowych "
                                             "bazy. Zmień datę lub zdefiniuj okres obliczeniowy dla podanej daty. "
                                             "Definicja okresów obliczeniowych - patrz: menu Słownik polecenie "
                                             "Okresy obliczeniowe."),
                              ui::Icon::Exclamation);
    return defined;
}

} // namespace registers
