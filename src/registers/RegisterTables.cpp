/*
 * Looks table and column names up in a small constant list and works out the key column that goes
 * with them. The public functions return, or simply come back, at the first match and otherwise
 * end in refuse(), which throws, so a caller never receives an unchecked name. Comparison ignores
 * case, but what is returned is built from the constants or lower-cased.
 */
#include "registers/RegisterTables.h"

#include <stdexcept>

namespace registers {

namespace {

struct DocumentTable {
    const char *documents;
    const char *registers;
};

// Every register that numbers documents, with the table of its documents.
constexpr DocumentTable kTables[] = {
    {"fadok", "swrsp"},
    {"zadok", "swrza"},
    {"kadok", "swrka"},
};

// Being [[noreturn]], it lets the value-returning callers end with this call and no return after
// it.
[[noreturn]] void refuse(const QString &what, const QString &name)
{
    throw std::invalid_argument(QStringLiteral("%1 not allowed here: %2").arg(what, name).toStdString());
}

bool same(const QString &name, const char *known)
{
    return name.compare(QLatin1String(known), Qt::CaseInsensitive) == 0;
}

QString keyOf(const char *registerTable)
{
    return QStringLiteral("ind") + QLatin1String(registerTable).right(3);
}

} // namespace

QString registerKeyColumn(const QString &registerTable)
{
    for (const DocumentTable &table : kTables) {
        if (same(registerTable, table.registers))
            return keyOf(table.registers);
    }
    refuse(QStringLiteral("Register table"), registerTable);
}

QString documentKeyColumn(const QString &documentTable, const QString &registerTable)
{
    for (const DocumentTable &table : kTables) {
        if (same(documentTable, table.documents) && same(registerTable, table.registers))
            return keyOf(table.registers);
    }
    refuse(QStringLiteral("Document table"), documentTable + '/' + registerTable);
}

void checkDocumentKey(const QString &documentTable, const QString &keyColumn)
{
    for (const DocumentTable &table : kTables) {
        // Both halves must match in the same row: "ZADOK" with "INDRZA" passes, while "zadok" with
        // "indrsp" runs through the list and is refused.
        if (same(documentTable, table.documents) && keyColumn.compare(keyOf(table.registers), Qt::CaseInsensitive) == 0)
            return;
    }
    refuse(QStringLiteral("Document key"), documentTable + '.' + keyColumn);
}

QString checkedDateColumn(const QString &dateColumn)
{
    if (same(dateColumn, "datawyst") || same(dateColumn, "data"))
        return dateColumn.toLower();
    refuse(QStringLiteral("Date column"), dateColumn);
}

} // namespace registers
