#include "masterdata/MasterRows.h"

#include "framework/RecordHelpers.h"
#include "platform/db/Transaction.h"

#include <QDateTime>

namespace masterdata {

bool isBlank(const QVariant &value)
{
    return value.isNull() || !value.isValid() || value.toString().isEmpty();
}

std::optional<QVariantMap> readRow(db::Database &database, const QString &sql, qint32 key)
{
    db::Recordset row = database.openRecordset(sql, db::RecordsetType::Snapshot, {key});
    if (row.eof())
        return std::nullopt;
    QVariantMap values;
    for (int i = 0; i < row.fieldCount(); ++i)
        values.insert(row.field(i).name(), row.value(i));
    row.close();
    return values;
}

void stamp(db::Recordset &row, const QString &userId)
{
    row.setValue(QStringLiteral("Indoso"), framework::TextToRst(userId));
    row.setValue(QStringLiteral("Datazap"), QDateTime::currentDateTime());
}

qint32 addedKey(db::Recordset &row, const QString &keyField)
{
    row.setBookmark(*row.lastModified());
    return row.value(keyField).toInt();
}

SaveResult saveRow(db::Database &database, const RowTable &where, qint32 key, const QString &userId,
                   const std::function<void(db::Recordset &)> &fill)
{
    const bool isNew = key <= 0;
    db::Transaction transaction(database);
    db::Recordset row = database.openRecordset(where.select, db::RecordsetType::Dynaset, {isNew ? 0 : key});
    if (isNew)
        row.addNew();
    else
        row.edit();
    fill(row);
    stamp(row, userId);
    if (!framework::RstCheck(database, row, where.table)) {
        row.cancelUpdate();
        transaction.commit(); // nothing was written
        return {Refusal::RecordCheck};
    }
    row.update();
    const qint32 saved = isNew ? addedKey(row, where.keyField) : key;
    transaction.commit();
    row.close();
    return {Refusal::None, saved};
}

} // namespace masterdata
