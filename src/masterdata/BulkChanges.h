#pragma once
// The bulk changes of products from the tools menu, apart from their wizards: new sales or purchase
// prices by a percent formula, another discount group with its level prices, and one VAT rate
// replaced by another, for every product or those of one product group. Each change is all or
// nothing, and none touches `Indoso` or `Datazap`: a bulk change is no one's edit of a product.
//
// Prices are computed exactly from the stored amounts and rounded once to four decimals, ties to
// the even digit; an empty operand gives an empty price.
#include "platform/db/Database.h"
#include "platform/numbers/Currency.h"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>

namespace masterdata {

// The wizard's formula rows, in the order of its pages.
enum class PriceFormula {
    SalesFromSales = 1,   // Cenanet = Cenanet × (100 + p) ÷ 100
    SalesFromPurchase,    // Cenanet = Cenazak × (100 + p) ÷ 100, only where Cenazak > 0
    PurchaseFromPurchase, // Cenazak = Cenazak × (100 + p) ÷ 100
    PurchaseBelowSales,   // Cenazak = Cenanet × (100 − p) ÷ 100
    PurchaseFromMarkup,   // Cenazak = Cenanet × 100 ÷ (100 + p)
    DiscountGroup,        // Indgrb; Cenanet1..3 = Cenanet × (100 − discount of the level) ÷ 100
};

using Price = std::optional<num::Currency>;
using Discounts = std::array<num::Currency, 3>;

// What a formula reads and writes of one product.
struct ProductPrices {
    Price purchase;                      // Cenazak
    Price net;                           // Cenanet
    std::array<Price, 3> levels;         // Cenanet1..3
    std::optional<qint32> discountGroup; // Indgrb

    friend bool operator==(const ProductPrices &, const ProductPrices &) = default;
};

struct PriceChange {
    PriceFormula formula = PriceFormula::SalesFromSales;
    num::Currency percent;               // p; the discount group needs none
    std::optional<qint32> productGroup;  // none: every product, active or not
    std::optional<qint32> discountGroup; // the new discount group; none clears it (no discounts)
};

// The product after the change; nothing when the formula leaves it as it was (the sales price from
// a purchase price that is empty, 0 or negative). `discountsOf` gives a discount group's discounts.
// A division by zero throws std::domain_error, an amount beyond money's range std::overflow_error.
std::optional<ProductPrices> changedPrices(const ProductPrices &product, const PriceChange &change,
                                           const std::function<Discounts(qint32 group)> &discountsOf);

// The discounts rabat1..rabat3 of the group as stored; 0 for an empty one or a group with no row.
Discounts groupDiscounts(db::Database &database, qint32 group);

// Changes the prices of the chosen products in one transaction. Each product is checked against
// the table before it is written: the first one refused shows the check's message, and nothing of
// the change stays (false). Any other failure throws after the rollback. True once committed.
bool changePrices(db::Database &database, const PriceChange &change);

// The check page's three lines: the operation, the range ("Zakres zmian: " and the group's text as
// the combo shows it) and the formula with the percent as its box shows it, or the new discount
// group's text.
QStringList priceChangeSummary(const PriceChange &change, const QString &groupText, const QString &percentText,
                               const QString &discountGroupText);

struct VatChange {
    QString oldRate; // Indvat keys; a rate not chosen is the empty text
    QString newRate;
    std::optional<qint32> productGroup; // none: every product
};

// One statement: every product of the old rate (and of the group) gets the new one; the number of
// products changed. Throws on the engine's refusal, which changes nothing.
int changeVatRate(db::Database &database, const VatChange &change);

QStringList vatChangeSummary(const QString &groupText, const QString &oldRateText, const QString &newRateText);

} // namespace masterdata
