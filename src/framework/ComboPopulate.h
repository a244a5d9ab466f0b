#pragma once
// Filling a standard combo box from a query of the open database.
#include <QString>
#include <QVariantList>

class QComboBox;

namespace db {
class Database;
}

namespace framework {

// Replaces the items with the query's first column and puts `select` into the edit field, adding it
// as a further item when no row gives it. Values from outside go in `params`, never into the text.
// A Null in the first column stops the filling with an error report.
void ComboPopulate(QComboBox &combo, const QString &sql, const QString &select, const QVariantList &params = {});
// The same on the given database.
void ComboPopulate(db::Database &database, QComboBox &combo, const QString &sql, const QString &select,
                   const QVariantList &params = {});

} // namespace framework
