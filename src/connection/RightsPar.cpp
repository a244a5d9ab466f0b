#include "connection/RightsPar.h"

#include "connection/BasePar.h"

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
    row.close();
    if (database.isReadOnly())
        return defaultText;
    // Several workstations may make one user's first save at once: the row one of them adds is the
    // row all of them read.
    return BaseParCreate(database, key.left(KeySize), defaultText.left(ValueSize)).toString();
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
