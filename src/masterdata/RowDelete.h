#pragma once
// Deleting the current row of a master-data register or picker, the one way they all do it: the
// row's fields read, the question asked, the neighbouring row's key taken, the row deleted (the
// database refuses a row that others keep) and the list re-read standing on the neighbour. Any
// failure, no current row included, goes to the error reporter as the caption and the operation;
// nothing is refreshed then. A user who may only view deletes nothing. A row whose record another
// workstation deleted (shown as deleted, or found gone by the delete) is told and the list re-read.
#include "platform/db/Database.h"
#include "platform/ui/Ui.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>

namespace framework {
class RegisterWindowBase;
}

namespace masterdata {

struct RowDelete {
    QString keyField;                                        // "indpro"
    QStringList fields;                                      // the fields the question names ("swpro.nazwa")
    std::function<QString(const QVariantMap &row)> question; // from those fields, by the same names
    ui::Answer defaultButton = ui::Answer::No;
    std::function<void(db::Database &database, qint32 key)> remove;
    QString operation = QStringLiteral(":UsunClick");
};

void deleteCurrentRow(framework::RegisterWindowBase &window, const RowDelete &request);

} // namespace masterdata
