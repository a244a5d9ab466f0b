/*
 * Fills a combo box from the first column of a query and then selects a given text. The shorter
 * overload fetches the current database and passes on to the other, which clears, reads and
 * selects. Failures are reported, not thrown, so the caller gets no sign of them.
 */
#include "framework/ComboPopulate.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "shell/DatabaseLink.h"
#include "shell/ErrorReport.h"

#include <QComboBox>

namespace framework {

namespace {

constexpr qint32 kInvalidUseOfNull = 94;

void selectText(QComboBox &combo, const QString &select)
{
    if (combo.isEditable()) {
        combo.setEditText(select);
        if (combo.currentText() != select) {
            combo.addItem(select);
            combo.setEditText(select);
        }
        return;
    }
    // With rows "A" and "B" and select "C" nothing is found, so "C" is added at index 2 and
    // chosen. An empty select gives -1, no choice, even though Qt makes the first added item
    // current.
    int index = select.isEmpty() ? -1 : combo.findText(select, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index < 0 && !select.isEmpty()) {
        combo.addItem(select);
        index = combo.count() - 1;
    }
    combo.setCurrentIndex(index);
}

} // namespace

void ComboPopulate(QComboBox &combo, const QString &sql, const QString &select, const QVariantList &params)
{
    try {
        db::Database database = shell::databaseLink().current();
        ComboPopulate(database, combo, sql, select, params);
    } catch (...) {
        shell::ErrorReport(QStringLiteral("ComboPopulate"));
    }
}

void ComboPopulate(db::Database &database, QComboBox &combo, const QString &sql, const QString &select,
                   const QVariantList &params)
{
    try {
        // Cleared before the query, so a failing query leaves the combo empty.
        combo.clear();
        db::Recordset rows = database.openRecordset(sql, db::RecordsetType::Snapshot, params);
        for (; !rows.eof(); rows.moveNext()) {
            const QVariant value = rows.value(0);
            // Rows read before the Null stay in the combo, but select is not applied.
            if (value.isNull()) {
                shell::ErrorReport(shell::programError(kInvalidUseOfNull, QStringLiteral("Invalid use of Null")),
                                   QStringLiteral("ComboPopulate"));
                return;
            }
            combo.addItem(value.toString());
        }
        rows.close();
        selectText(combo, select);
    } catch (...) {
        shell::ErrorReport(QStringLiteral("ComboPopulate"));
    }
}

} // namespace framework
