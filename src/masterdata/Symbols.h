#pragma once
// The statistical classification symbols (swkla) on the open database, apart from the windows:
// reading and saving a symbol as its card does, deleting one, and the queries and descriptions of
// the symbols' register and picker. Products and document lines keep copies of a symbol's
// classification and text, never its key, so nothing refers to a symbol row.
//
// A symbol's values travel as a map by column name: `Symksp`, `nazwa` and `Uwagi` as typed ("" for
// an empty box) and `Indksp` the chosen classification (Null for none).
#include "masterdata/MasterRows.h"
#include "masterdata/QuickFilters.h"

#include "platform/db/Database.h"

#include <QStringList>
#include <QVariantMap>

#include <optional>

namespace masterdata {

// The symbol box's length: what the copies in products and lines take.
inline constexpr int SymbolLength = 20;

std::optional<QVariantMap> readSymbol(db::Database &database, qint32 lp);

// Saves the typed symbol: a new one (lp 0 or less) or an existing one under its key, in one
// transaction with the saving user and moment. A row the table's definition refuses is not
// written (RecordCheck; the check has told the user). Engine failures throw after the rollback.
SaveResult saveSymbol(db::Database &database, const QVariantMap &typed, qint32 lp, const QString &userId);

void deleteSymbol(db::Database &database, qint32 lp);

struct SymbolFilter {
    QVariant classification; // the classification's code, Null for all
    QString classificationShown;
    QString symbol;
    QString name;
};

// In the register's order: the classification, the symbol, the name.
QList<QuickFilter> symbolFilters(const SymbolFilter &filter);
// In the picker's order: the symbol, the name, then the classification.
QList<QuickFilter> symbolPickerFilters(const SymbolFilter &filter);

// The register's and the picker's SELECT and FROM.
extern const char SymbolSelect[];

} // namespace masterdata
