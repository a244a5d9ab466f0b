/*
 * Runs a deletion from the question to the refreshed list, with the SQL and the wording supplied
 * by the RowDelete request. The row's values and the neighbour's key are read from the loaded list
 * before the delete, since the refresh needs a key that still exists.
 */
#include "masterdata/RowDelete.h"

#include "connection/Rights.h"
#include "framework/RecordHelpers.h"
#include "framework/RegisterWindowBase.h"
#include "platform/dberror/DbError.h"
#include "shell/ErrorReport.h"

namespace masterdata {

void deleteCurrentRow(framework::RegisterWindowBase &window, const RowDelete &request)
{
    // The grid's Delete key reaches here as the button does: a user who may only view deletes nothing.
    if (connection::UprReadOnly())
        return;
    try {
        if (window.refuseDeletedRow())
            return;
        db::Recordset &rows = window.DataSource()->Recordset();
        const int row = window.grid()->Bookmark();
        // Thrown inside the try so that it takes the same route to ErrorReport as a database
        // failure.
        if (!rows.isOpen() || row < 0)
            throw db::DbError(db::err::NoCurrentRecord, QStringLiteral("Brak bieżącego rekordu."));
        const qint32 key = rows.valueAt(row, rows.fieldIndex(request.keyField)).toInt();
        QVariantMap named;
        for (const QString &field : request.fields) {
            const QVariant value = rows.valueAt(row, rows.fieldIndex(field));
            // Null becomes an empty string, so the question can join the values as text without
            // testing them.
            named.insert(field, value.isNull() ? QString() : value.toString());
        }
        if (ui::ask(&window, request.question(named), ui::Buttons::YesNo, ui::Icon::Question, request.defaultButton,
                    QStringLiteral("Komunikat")) != ui::Answer::Yes)
            return;
        const QVariant neighbour = framework::RstNeighbourValue(rows, request.keyField);
        // The request must delete through this very object, because the count of affected rows is
        // read from it afterwards.
        db::Database base = window.DataSource()->database();
        request.remove(base, key);
        // Nothing deleted: another workstation deleted the row since the list read it.
        if (base.recordsAffected() == 0) {
            window.tellRecordGone();
            return;
        }
        // Without a neighbour, as when the last remaining row goes, the key passed is 0.
        window.KarRefreshRow(QStringLiteral("Usun"), framework::isNullOrEmpty(neighbour) ? 0 : neighbour.toInt());
    } catch (...) {
        shell::ErrorReport(window.windowTitle() + request.operation);
    }
}

} // namespace masterdata
