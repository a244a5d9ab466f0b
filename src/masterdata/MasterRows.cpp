/*
 * Moves master-data rows between the database and the cards. A card's values pass through
 * storedValue by column kind, and saveRow lets the caller's `fill` put them into a row, adds the
 * stamp and inserts or updates inside one transaction. The outcome comes back as a SaveResult, so
 * a refused row is an ordinary result and not an exception.
 */
#include "masterdata/MasterRows.h"

#include "framework/RecordHelpers.h"
#include "platform/sqlfunctions/Values.h"
#include "platform/db/Transaction.h"

#include <QDateTime>

#include <cmath>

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
    // The map is keyed by column name, so of two columns with the same name the later one would
    // remain.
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
    // The recordset has to move to the row last modified before the key is read, so call this
    // right after the add.
    row.setBookmark(*row.lastModified());
    return row.value(keyField).toInt();
}

SaveResult saveRow(db::Database &database, const RowTable &where, qint32 key, const QString &userId,
                   const std::function<void(framework::RowWriter::Row &)> &fill)
{
    const bool isNew = key <= 0;
    framework::RowWriter writer(database, where.table);
    {
        db::Transaction transaction(database);
        framework::RowWriter::Row row = writer.newRow();
        fill(row);
        // Stamped after `fill`, so the saving user and moment stand over anything `fill` put in
        // these columns.
        row.setValue(QStringLiteral("Indoso"), framework::TextToRst(userId));
        row.setValue(QStringLiteral("Datazap"), QDateTime::currentDateTime());
        // The update matches on this column; a new row goes without it and takes its key from
        // insertedKey().
        if (!isNew)
            row.setValue(where.keyField, key);
        if (isNew ? writer.insert(row) : writer.update(row, {where.keyField})) {
            const qint32 saved = isNew ? qint32(writer.insertedKey()) : key;
            transaction.commit();
            return {Refusal::None, saved};
        }
    }
    // Told once the transaction is rolled back, with nothing written.
    framework::tellRefusal(writer.refusal());
    return {Refusal::RecordCheck};
}

bool isTextKind(ColumnKind kind)
{
    return kind == ColumnKind::Text || kind == ColumnKind::Name || kind == ColumnKind::OneLineName;
}

QVariant storedValue(ColumnKind kind, const QVariant &typed)
{
    constexpr int kRuleLength = 30;
    switch (kind) {
    case ColumnKind::Text:
        return framework::TextToRst(typed.toString());
    case ColumnKind::Name:
        return framework::TextToRst(framework::NameText(typed.toString(), framework::NameLines::Several));
    case ColumnKind::OneLineName:
        return framework::TextToRst(framework::NameText(typed.toString(), framework::NameLines::One));
    case ColumnKind::Flag:
        return typed.toBool() ? 1 : 0;
    case ColumnKind::Key:
        return isBlank(typed) ? QVariant() : typed;
    case ColumnKind::Days:
        // "14 dni" is stored as 14; a fraction is cut off, not rounded.
        return std::trunc(db::sqlfunctions::leadingNumber(typed.toString()));
    case ColumnKind::Rule:
        return typed.toString().left(kRuleLength); // never Null
    case ColumnKind::Price: {
        bool number = false;
        const double price = typed.toDouble(&number);
        // Null is tested apart because a null number still converts to 0 successfully; a typed 0
        // stays 0.
        return typed.isNull() || !number ? QVariant() : QVariant(price);
    }
    case ColumnKind::Path:
        return typed.toString(); // the empty text for no picture
    }
    return {};
}

} // namespace masterdata
