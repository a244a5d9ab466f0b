#pragma once
// Moving values between records and controls, and checking an edited record against its table
// before it is saved. Nothing here keeps state.
//
// Values are QVariants. A field's Null is a null QVariant, as the db layer gives it; a control may
// also hand over Empty (no value at all), a QVariant holding framework::EmptyValue, which reads as
// "" where text is expected and as 0 where a number is.
#include "platform/db/TableDef.h"

#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

namespace db {
class Database;
class Field;
class Recordset;
} // namespace db

namespace framework {

struct EmptyValue {
    friend bool operator==(EmptyValue, EmptyValue) { return true; }
};

QVariant Empty();
bool isEmpty(const QVariant &value);
// Null or Empty.
bool isNullOrEmpty(const QVariant &value);

// A field's value for a control: Null gives Empty, text stays, a yes/no gives 1 or 0, anything else
// becomes its text as the program shows it (decimal comma, no trailing zeros; a date in the short
// form, with the time unless it is midnight).
QVariant RstToText(const QVariant &value, db::FieldType type);
QVariant RstToText(const db::Field &field); // failure: reported, Empty

// A control's value for a field: "" and Empty give Null, anything else stays.
QVariant TextToRst(const QVariant &value);

// A name as typed or pasted, kept as its owner meant it: no control character (a tab, a form feed)
// stays in it. Line breaks ("\r\n", "\r" or "\n", written "\n") stay where the name may run over
// several lines, and are control characters like the others where it may not. A run of them inside
// a line becomes one blank; at either end of a line it goes.
enum class NameLines { One, Several };
QString NameText(const QString &typed, NameLines lines);

// Null gives 0; anything else stays.
QVariant RstToNumber(const QVariant &value);
QVariant RstToNumber(const db::Field &field); // failure: reported, Empty

// The named field's value in the next record, or the previous one when the current is the last;
// the recordset goes back to where it was. The only record gives Empty and leaves the recordset
// before its first record.
QVariant RstNeighbourValue(db::Recordset &recordset, const QString &fieldName);

// Splits at the last backslash; without one the folder is "".
void PathSplit(const QString &path, QString &folder, QString &fileName);

// One field of an edited record as the check sees it.
struct CheckedField {
    QString name;
    QVariant value;
    QString validationText;
};

// The message refusing the first field that breaks its table's definition, or "" when all pass.
// A field the table lacks throws db::DbError 3265.
QString RstCheckMessage(const db::TableDef &table, const QList<CheckedField> &fields);

// Checks the recordset's current values against the table; on a failure shows the message (or
// reports the error) and returns false.
bool RstCheck(db::Database &database, db::Recordset &recordset, const QString &tableName);
// The same check prepared once for the many rows a bulk writer stores through one list of columns,
// without a recordset. A row's values stand in the order of the columns (a column named twice counts
// by its last value); a column of the table not in the list has its default when the table gives
// one, else Null, as in a new record.
class RowCheck {
public:
    RowCheck(db::TableDef table, const QStringList &columns);
    // On a failure shows the message and returns false.
    bool passes(const QVariantList &values) const;
    // The message refusing the row, or "" when it passes; nothing is shown.
    QString refusal(const QVariantList &values) const;

private:
    struct Checked {
        QString name;
        QString validationText;
        bool required = false;
        bool allowZeroLength = true;
        int index = -1;    // in the row's values; -1: not written
        QVariant fallback; // the value of a column not written
    };
    static const QVariant &valueOf(const Checked &checked, const QVariantList &values);
    db::TableDef m_table;
    QList<Checked> m_checked; // only the columns that can refuse a row
};

} // namespace framework

Q_DECLARE_METATYPE(framework::EmptyValue)
