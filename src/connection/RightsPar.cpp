#include "RightsPar.h"

#include "platform/db/Recordset.h"

namespace connection {

namespace {

constexpr int KeySize = 50;
constexpr int ValueSize = 255;

db::Recordset parameterRow(db::Database &database, const QString &key)
{
    return database.openRecordset(QStringLiteral("SELECT Indpar, wartosc FROM dbpar WHERE Indpar = ?"),
                                  db::RecordsetType::Dynaset, {key.left(KeySize)});
}

} // namespace

QString RightsParRead(db::Database &database, const QString &key, const QString &defaultText)
{
    db::Recordset row = parameterRow(database, key);
    if (!row.eof())
        return row.value(1).toString();
    if (!database.isReadOnly()) {
        row.addNew();
        row.setValue(0, key.left(KeySize));
        row.setValue(1, defaultText.left(ValueSize));
        row.update();
    }
    return defaultText;
}

void RightsParSave(db::Database &database, const QString &key, const QString &value)
{
    db::Recordset row = parameterRow(database, key);
    if (row.eof()) {
        row.addNew();
        row.setValue(0, key.left(KeySize));
    } else {
        row.edit();
    }
    row.setValue(1, value.left(ValueSize));
    row.update();
}

} // namespace connection
