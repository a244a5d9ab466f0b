/*
 * Joins the table lists of the separate areas into one and turns the short calls those lists are
 * written in into db definitions. Names and labels pass from UTF-8 literals to QString here, so
 * Polish labels survive. Each call builds its result anew and keeps no shared state.
 */
#include "schema/Schema.h"

namespace schema {

QList<db::TableDef> allTables()
{
    QList<db::TableDef> all;
    for (auto part : {documentTables, masterTables, dictionaryTables, systemTables, siblingTables})
        all += part();
    return all;
}

namespace def {

db::FieldDef field(const char *name, db::FieldType type, int size, unsigned flags, Extra extra)
{
    db::FieldDef f;
    f.name = QString::fromUtf8(name);
    f.type = type;
    f.size = size;
    f.required = (flags & Required) != 0;
    // The flag is stored inverted: None gives required false and allowZeroLength true, while
    // Required | NoZeroLength gives true and false.
    f.allowZeroLength = (flags & NoZeroLength) == 0;
    // Only a null pointer means no default; "''" is stored as a two-character expression for the
    // empty text.
    if (extra.defaultValue)
        f.defaultValue = QString::fromUtf8(extra.defaultValue);
    if (extra.validationText)
        f.validationText = QString::fromUtf8(extra.validationText);
    return f;
}

static QStringList names(std::initializer_list<const char *> fields)
{
    QStringList list;
    for (const char *f : fields)
        list << QString::fromUtf8(f);
    return list;
}

db::DeleteRule keptBy(const char *table, const char *field, const char *parentField)
{
    return {QString::fromUtf8(table), QString::fromUtf8(field), QString::fromUtf8(parentField), false};
}

db::DeleteRule goesWith(const char *table, const char *field, const char *parentField)
{
    return {QString::fromUtf8(table), QString::fromUtf8(field), QString::fromUtf8(parentField), true};
}

db::IndexDef primaryKey(std::initializer_list<const char *> fields)
{
    return {QStringLiteral("PrimaryKey"), names(fields), true, true};
}

db::IndexDef uniqueIndex(const char *name, std::initializer_list<const char *> fields)
{
    return {QString::fromUtf8(name), names(fields), false, true};
}

db::IndexDef index(const char *name, std::initializer_list<const char *> fields)
{
    return {QString::fromUtf8(name), names(fields), false, false};
}

db::TableDef table(const char *name, QList<db::FieldDef> fields, QList<db::IndexDef> indexes)
{
    // Delete rules are not taken here; a table that needs them, such as swkon, sets deleteRules on
    // the returned definition.
    return {QString::fromUtf8(name), std::move(fields), std::move(indexes)};
}

} // namespace def
} // namespace schema
