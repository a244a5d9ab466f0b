#pragma once
// A column of a recordset as the program sees it, with the table field it shows where it shows one.
#include "platform/db/TableDef.h"

#include <QString>

#include <optional>

namespace db::detail {

struct Column {
    QString name;                  // as the recordset shows it
    QString table;                 // the table it comes from; empty for computed columns
    QString origin;                // its name in that table
    std::optional<FieldDef> def;   // the table's definition of it
    std::optional<FieldType> type; // none for computed columns
};

} // namespace db::detail
