#pragma once
// The whole structure of a database of the suite as data: every table this
// program keeps, the suite's system tables and the sibling programs' tables it
// reads or writes. strukton creates and upgrades databases from it.
#include "platform/db/TableDef.h"

#include <QList>

#include <initializer_list>

namespace schema {

// The structure version recorded for this program ("QV") in dbprg. 2.23: the period indexes of the
// document tables; 2.24: the delete rules of contractors and products named by documents; 2.25: the
// indexes of the last number of a period; 2.26: the indexes of a closed month and of a supplier's
// document number, and the shorter validation triggers in place of the long ones; 2.27: the index
// of a supplier's document number takes the register too; 2.28: the indexes the lines registers
// are read in; 2.29: the indexes the lines registers of one month are read in.
inline constexpr int kVersionMajor = 2;
inline constexpr int kVersionMinor = 29;

QList<db::TableDef> documentTables();   // fadok, fapoz, zadok, zapoz
QList<db::TableDef> masterTables();     // swkon, swpko, swpro, swkla, swrsp, swrza
QList<db::TableDef> dictionaryTables(); // the sw* dictionaries
QList<db::TableDef> systemTables();     // dbpar, dboso, dbupr, dbprg, dbfir, dboko, dblnk
QList<db::TableDef> siblingTables();    // tables of the cash, orders, transport, warehouse... programs
QList<db::TableDef> allTables();

// Compact builders for the table lists.
namespace def {

enum Flags : unsigned {
    None = 0,
    Required = 1u << 0,
    NoZeroLength = 1u << 1, // AllowZeroLength false
};

struct Extra {
    const char *defaultValue = nullptr;   // Jet expression, e.g. "0", "'PLN'", "-1"
    const char *validationText = nullptr; // label used in refusals
};

db::FieldDef field(const char *name, db::FieldType type, int size = 0, unsigned flags = None, Extra extra = {});
inline db::FieldDef text(const char *name, int size, unsigned flags = None, Extra extra = {})
{
    return field(name, db::FieldType::Text, size, flags, extra);
}
inline db::FieldDef memo(const char *name, unsigned flags = None, Extra extra = {})
{
    return field(name, db::FieldType::Memo, 0, flags, extra);
}
inline db::FieldDef counter(const char *name)
{
    return field(name, db::FieldType::Counter, 0, Required);
}
inline db::FieldDef longInt(const char *name, unsigned flags = None, Extra extra = {})
{
    return field(name, db::FieldType::Long, 0, flags, extra);
}
inline db::FieldDef integer(const char *name, unsigned flags = None, Extra extra = {})
{
    return field(name, db::FieldType::Integer, 0, flags, extra);
}
inline db::FieldDef byte(const char *name, unsigned flags = None, Extra extra = {})
{
    return field(name, db::FieldType::Byte, 0, flags, extra);
}
inline db::FieldDef boolean(const char *name, Extra extra = {"0"})
{
    return field(name, db::FieldType::Boolean, 0, None, extra);
}
inline db::FieldDef money(const char *name, unsigned flags = None, Extra extra = {"0"})
{
    return field(name, db::FieldType::Currency, 0, flags, extra);
}
inline db::FieldDef dbl(const char *name, unsigned flags = None, Extra extra = {})
{
    return field(name, db::FieldType::Double, 0, flags, extra);
}
inline db::FieldDef single(const char *name, unsigned flags = None, Extra extra = {})
{
    return field(name, db::FieldType::Single, 0, flags, extra);
}
inline db::FieldDef date(const char *name, unsigned flags = None, Extra extra = {})
{
    return field(name, db::FieldType::Date, 0, flags, extra);
}
inline db::FieldDef longBinary(const char *name)
{
    return field(name, db::FieldType::LongBinary);
}

// Delete rules: a row whose key (parentField) the other table keeps in `field` is not deleted, or
// takes those rows with it.
db::DeleteRule keptBy(const char *table, const char *field, const char *parentField);
db::DeleteRule goesWith(const char *table, const char *field, const char *parentField);

db::IndexDef primaryKey(std::initializer_list<const char *> fields);
db::IndexDef uniqueIndex(const char *name, std::initializer_list<const char *> fields);
db::IndexDef index(const char *name, std::initializer_list<const char *> fields);
db::TableDef table(const char *name, QList<db::FieldDef> fields, QList<db::IndexDef> indexes);

} // namespace def
} // namespace schema
