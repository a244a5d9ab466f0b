/*
 * Turns a dictionary description into parameterised queries on its table and converts values
 * between fields and boxes. A key is built first, from typed boxes by typedKey or from a list
 * value by listKey, and openRow then looks up the row for reading, saving or deleting. Values pass
 * through boxValueOf on the way out and fieldValueOf on the way in, matched to the description by
 * position. No row is held between calls, and database errors go up to the caller.
 */
#include "dictionaries/DictionaryRows.h"

#include "framework/RecordHelpers.h"
#include "platform/controls/NumberFormat.h"
#include "platform/db/Database.h"
#include "platform/db/ErrorMap.h"
#include "platform/db/Recordset.h"

#include <QRegularExpression>
#include <QStringList>

#include <cmath>

namespace dictionaries {

namespace {

QString tableOf(const DictionaryDescription &description)
{
    return description.code.toLower();
}

// Placeholders and values are collected in the same pass, so their order agrees: a key of fields a
// and b gives "WHERE a = ? AND b = ?" with two values. The key needs at least one part, or the
// WHERE is left without a condition.
db::Recordset openRow(db::Database &database, const DictionaryDescription &description, const RowKey &key,
                      db::RecordsetType type)
{
    QStringList conditions;
    QVariantList values;
    for (const KeyPart &part : key) {
        conditions << part.field + QStringLiteral(" = ?");
        values << part.value;
    }
    return database.openRecordset(QStringLiteral("SELECT * FROM ") + tableOf(description) + QStringLiteral(" WHERE ") +
                                      conditions.join(QStringLiteral(" AND ")),
                                  type, values);
}

// In SQL a comparison with Null is not true for any row, so readRow answers such a key without
// running a query.
bool anyNull(const RowKey &key)
{
    for (const KeyPart &part : key)
        if (part.value.isNull())
            return true;
    return false;
}

QString textOf(const db::Field &field)
{
    const QVariant shown = framework::RstToText(field);
    return framework::isNullOrEmpty(shown) ? QString() : shown.toString();
}

// A field's value as a box of that kind holds it.
QVariant boxValueOf(const db::Field &field, BoxKind kind)
{
    const QString text = textOf(field);
    switch (kind) {
    case BoxKind::Text:
    case BoxKind::RichText:
        return text;
    case BoxKind::Number:
        // The number is parsed from the field's display text; text that does not parse leaves the
        // box Null.
        if (const std::optional<double> number = controls::parseNumber(text))
            return *number;
        return QVariant();
    case BoxKind::Check:
        return text == QLatin1String("1");
    case BoxKind::Combo:
        return text.isEmpty() ? QVariant() : QVariant(text);
    }
    return QVariant();
}

// A box's value as its field is written.
QVariant fieldValueOf(const QVariant &value, BoxKind kind)
{
    switch (kind) {
    case BoxKind::Text:
    case BoxKind::Combo:
    case BoxKind::RichText:
        return framework::TextToRst(value);
    case BoxKind::Number:
        return value;
    case BoxKind::Check:
        return value.toBool();
    }
    return value;
}

// Takes both forms a key box may deliver, a Double or text. 12.0 gives 12, while 12.5, -1 and NaN
// are refused; the text "007" gives 7 and "-1" is refused. Null and empty text give Null, which
// typedKey passes on as the key part.
QVariant wholeNumberOf(const QVariant &typed, const QString &label)
{
    const auto refused = [&label] {
        return db::DbError(db::err::DataConversion, db::detail::errorText(db::err::DataConversion, label),
                           db::detail::kSourceField);
    };
    if (typed.isNull())
        return QVariant();
    if (typed.typeId() == QMetaType::Double) {
        const double number = typed.toDouble();
        if (number < 0 || number != std::floor(number) || number > 1e15)
            throw refused();
        return qint64(number);
    }
    const QString text = typed.toString();
    if (text.isEmpty())
        return QVariant();
    // A number of at most fifteen digits fits a 64-bit integer, so toLongLong below cannot
    // overflow.
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,15}$"));
    if (!digits.match(text).hasMatch())
        throw refused();
    return text.toLongLong();
}

} // namespace

RowKey typedKey(const DictionaryDescription &description, const QList<QVariant> &typed)
{
    RowKey key;
    for (qsizetype i = 0; i < description.keys.size(); ++i) {
        const PropertyBox &box = description.keys[i];
        const QVariant value = typed.value(i);
        switch (description.keyKind) {
        case KeyKind::Text:
            key.append({box.field, framework::TextToRst(value)});
            break;
        case KeyKind::Number:
            key.append({box.field, wholeNumberOf(value, box.label)});
            break;
        case KeyKind::Counter: {
            const QString text = value.toString();
            key.append({box.field, text.isEmpty() ? QVariant(0) : QVariant(text.toLongLong())});
            break;
        }
        }
    }
    return key;
}

// Only the first key field gets a condition, so with a two-part key the result may match several
// rows; a window with such a key has to build it in its own keyOfList().
RowKey listKey(const DictionaryDescription &description, const QVariant &value)
{
    return {{description.keys.first().field, value}};
}

std::optional<RowValues> readRow(db::Database &database, const DictionaryDescription &description, const RowKey &key)
{
    if (anyNull(key))
        return std::nullopt;
    db::Recordset row = openRow(database, description, key, db::RecordsetType::Snapshot);
    if (row.eof())
        return std::nullopt;
    RowValues values;
    for (const PropertyBox &box : description.keys)
        values.keys << boxValueOf(row.field(box.field), box.kind);
    for (const PropertyBox &box : description.boxes)
        values.boxes << boxValueOf(row.field(box.field), box.kind);
    return values;
}

SaveResult saveRow(db::Database &database, const DictionaryDescription &description, bool adding, const RowKey &key,
                   const QList<QVariant> &boxes)
{
    db::Recordset row = openRow(database, description, key, db::RecordsetType::Dynaset);
    if (adding) {
        row.addNew();
        // A counter's number is not written from the key, which holds 0 when its box is empty.
        if (description.keyKind != KeyKind::Counter)
            for (const KeyPart &part : key)
                row.setValue(part.field, part.value);
    } else {
        row.edit();
    }
    for (qsizetype i = 0; i < description.boxes.size(); ++i)
        row.setValue(description.boxes[i].field, fieldValueOf(boxes.value(i), description.boxes[i].kind));
    // The check reads the pending row, so it comes after the setValue calls and before update();
    // on refusal cancelUpdate() drops that row.
    if (!framework::RstCheck(database, row, description.code)) {
        row.cancelUpdate();
        return SaveResult::Refused;
    }
    row.update();
    return SaveResult::Written;
}

void deleteRow(db::Database &database, const DictionaryDescription &description, const RowKey &key)
{
    db::Recordset row = openRow(database, description, key, db::RecordsetType::Dynaset);
    row.deleteRecord();
}

} // namespace dictionaries
