#pragma once
// The structure of a table as the engine layer keeps it: field types and sizes,
// Required, AllowZeroLength, validation text and default, and the keys. The same
// records describe the whole database structure that strukton creates, and the
// layer enforces them on every insert and update.
#include <QList>
#include <QString>
#include <QStringList>

namespace db {

enum class FieldType {
    Boolean,  // Yes/No, stored -1 / 0
    Byte,     // 0..255
    Integer,  // 16-bit
    Long,     // 32-bit
    Counter,  // 32-bit, given by the database, never reused
    Currency, // fixed point, four decimals
    Single,
    Double,
    Date,       // day number since 1899-12-30, time as the fraction
    Text,       // up to `size` characters (1..255)
    Memo,       // long text
    Binary,     // up to `size` bytes
    LongBinary, // OLE object / long binary
};

struct FieldDef {
    QString name;
    FieldType type = FieldType::Text;
    int size = 0; // Text and Binary: maximum length; 0 means the type's default
    bool required = false;
    bool allowZeroLength = true; // Text and Memo only
    QString validationText;      // the label shown when a value is refused
    QString defaultValue;        // a default expression in Jet SQL ("0", "'PLN'", "-1", "Date()"); empty: none
};

struct IndexDef {
    QString name;
    // Field names, in key order; an entry that names no field is an expression of the program's SQL
    // over the table's fields ("Val(Numer)"), so a query ordering by that expression reads the
    // index instead of computing it for every row.
    QStringList fields;
    bool primary = false;
    bool unique = false;
};

// Rows of another table that keep this table's key in one of their fields. Deleting a row of this
// table is refused while such a row exists (error 3200), or, cascading, takes those rows with it.
// Only deletes are ruled: the other table may hold a key no row has (0 for "none").
struct DeleteRule {
    QString childTable;
    QString childField;
    QString parentField;
    bool cascade = false;

    friend bool operator==(const DeleteRule &, const DeleteRule &) = default;
};

struct TableDef {
    QString name;
    QList<FieldDef> fields;
    QList<IndexDef> indexes;
    QList<DeleteRule> deleteRules;

    const FieldDef *field(const QString &fieldName) const
    {
        for (const FieldDef &f : fields)
            if (f.name.compare(fieldName, Qt::CaseInsensitive) == 0)
                return &f;
        return nullptr;
    }
    const IndexDef *primaryKey() const
    {
        for (const IndexDef &i : indexes)
            if (i.primary)
                return &i;
        return nullptr;
    }
};

} // namespace db
