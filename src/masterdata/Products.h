#pragma once
// Products on the open database, apart from the windows: reading a product, saving one as the
// editor does (refusals returned for the caller's questions), deleting one, the discount
// percentages of a discount group, and the queries and descriptions of the products' register and
// picker.
//
// A product's values travel as a map by column name: the texts as typed ("" for an empty box),
// `Aktywny` a bool, `Indgpr`, `Indjed`, `Indvat`, `Indksp` and `Indgrb` the chosen keys (Null for
// none), the six prices a double or Null for an empty box, `Rysunek` the picture path as kept.
#include "masterdata/MasterRows.h"
#include "masterdata/QuickFilters.h"

#include "platform/db/Database.h"

#include <QStringList>
#include <QVariantMap>

#include <array>
#include <optional>

namespace masterdata {

// The text columns of swpro the editor writes from its boxes, and the price columns.
const QStringList &productTextColumns();
const QStringList &productPriceColumns();

// How a price reads in the boxes and the lists: in groups of thousands like every amount
// ("1 234,50"), with the third and fourth decimals it has.
inline const QString kPriceFormat = QStringLiteral("#,##0.00##");

// A stored price or percentage as a number: money by its exact amount; nothing for Null.
std::optional<double> priceOf(const QVariant &stored);

std::optional<QVariantMap> readProduct(db::Database &database, qint32 key);

// The three dictionary questions of a product saved without a group, a unit or a VAT rate, and the
// dictionary window each offers ("sloSWGPR", "sloSWJED", "sloSWVAT"); both empty for a refusal
// that asks nothing.
QString dictionaryQuestion(Refusal refusal);
QString dictionaryWindow(Refusal refusal);

// Saves the typed product: a new one (key 0 or less) or an existing one under its key, in one
// transaction with the saving user and moment. A missing group, unit or VAT rate is refused in
// that order before anything is read; a row the table's definition refuses is not written. Prices
// are stored as given (the engine keeps four decimals); `Rysunek` is written unchanged, never Null.
// Engine failures (a product deleted meanwhile, a text too long) throw after the rollback.
SaveResult saveProduct(db::Database &database, const QVariantMap &typed, qint32 key, const QString &userId);

// Deletes the product; the database refuses one that document lines keep (3200).
void deleteProduct(db::Database &database, qint32 key);

// The discount percentages rabat1 to rabat3 of the group; 0 for a Null one, a missing group or a
// failed read.
std::array<double, 3> OdczytRabat(db::Database &database, qint32 group);

// ---- The register and the picker ------------------------------------------------------------------

struct ProductFilter {
    QVariant group; // the group's key, Null for all
    QString groupName;
    QString symbol;
    QString name;
    QString catalogueNumber;
};

// In the register's order: the group, the symbol, the name, the catalogue number.
QList<QuickFilter> productFilters(const ProductFilter &filter);
// In the picker's order: the texts, then the group.
QList<QuickFilter> productPickerFilters(const ProductFilter &filter);

// The SELECT lists and FROM of the register and of the picker; both list only the products whose
// group exists, active or not, joined by ProductJoin.
extern const char ProductRegisterSelect[];
extern const char ProductPickerSelect[];
extern const char ProductJoin[];

} // namespace masterdata
