#pragma once
// The register and document tables that the numbering, period and kind procedures may name in SQL.
// Names come only from this fixed set: a procedure asked for any other table or column refuses it
// (std::invalid_argument), so no text from outside can become part of a statement.
#include <QString>

namespace registers {

// The key column of a register table: "ind" and the table's last three letters ("swrsp" gives
// "indrsp"). Refuses a table that is not one of the numbering registers ("swrsp", "swrza", "swrka").
QString registerKeyColumn(const QString &registerTable);
// The same for a document table queried together with its register table ("fadok" with "swrsp",
// "zadok" with "swrza", "kadok" with "swrka"); refuses any other pair.
QString documentKeyColumn(const QString &documentTable, const QString &registerTable);
// A document table named together with its key column (as the continuity check gets them).
void checkDocumentKey(const QString &documentTable, const QString &keyColumn);
// A document date column ("datawyst", "data"); refuses any other.
QString checkedDateColumn(const QString &dateColumn);

} // namespace registers
