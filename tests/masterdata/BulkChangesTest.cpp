// The bulk changes of products without their wizards: each price formula with its condition and
// empty operands, rounded once ties to even; the discount levels following a new sales price and a
// new discount group; the change of a group's products all or nothing, leaving who saved a product
// and when; and one VAT rate replaced by another.
#include "ProductFixture.h"

#include "masterdata/BulkChanges.h"
#include "masterdata/Products.h"

#include <QDateTime>

#include <stdexcept>

namespace {

using masterdata::Discounts;
using masterdata::Price;
using masterdata::PriceChange;
using masterdata::PriceFormula;
using masterdata::ProductPrices;
using num::Currency;

// The amount comes from decimal text, so a value such as 0.0003 reaches the test without passing
// through a double. The result is optional: an empty price is written as {} in the cases below.
Price money(const char *text)
{
    return Currency::parse(QString::fromLatin1(text));
}

constexpr qint32 kHurtowa = 7;  // discounts 5, 10 and 15
constexpr qint32 kNoRow = 8;    // a group without a row: no discounts
constexpr qint32 kNoSecond = 9; // discounts 5, none and 15

// The lookup handed to changedPrices, which lets the formulas be tested without a database. Each
// number is a percentage taken off the sales price for one of the three levels, so 15 turns 100
// into 85. A group without a row gets a default Discounts and not an error.
Discounts discountsOf(qint32 group)
{
    const auto d = [](int units) { return Currency::fromUnits(units); };
    switch (group) {
    case kHurtowa:
        return {d(5), d(10), d(15)};
    case kNoSecond:
        return {d(5), d(0), d(15)};
    default:
        return {};
    }
}

struct FormulaCase {
    const char *what;
    PriceFormula formula;
    const char *percent;
    ProductPrices before;
    // An empty result differs from one that equals the old prices: it says that the formula does
    // not apply to the product, as when the purchase price is empty, zero or negative and the
    // sales price should be built on it.
    std::optional<ProductPrices> after; // nothing: the product is left alone
};

// The purchase price comes first, then the sales price. Left out, the levels are all empty and the
// product has no discount group.
ProductPrices prices(Price purchase, Price net, std::array<Price, 3> levels = {}, std::optional<qint32> group = {})
{
    return {purchase, net, levels, group};
}

// Levels that match no discount of the prices used below, so a level that was kept cannot be
// mistaken for one that was worked out again.
const std::array<Price, 3> kOldLevels{money("1"), money("2"), money("3")};

class PriceFormulas : public ::testing::TestWithParam<FormulaCase> {};

TEST_P(PriceFormulas, GiveTheNewPricesOfOneProduct)
{
    const FormulaCase &c = GetParam();
    PriceChange change;
    change.formula = c.formula;
    // The percentage is dereferenced unchecked, so each case must give text that parses as an
    // amount.
    change.percent = *money(c.percent);
    EXPECT_EQ(masterdata::changedPrices(c.before, change, discountsOf), c.after) << c.what;
}

// Ties: 0.0003 plus 50% is 0.00045 and becomes 0.0004, while 0.0001 gives 0.00015 and becomes
// 0.0002. 9.99 × 1.073 is 10.71927, rounded to 10.7193. A new sales price of 110 in group 7 gives
// levels 104.5, 99 and 93.5; in a group without a row all three are 110, and with no group the old
// levels stay. Purchase formulas leave the levels alone even when there is a group. Markup
// divides, 123 / 1.23 = 100, and an empty sales price empties the purchase price before any
// division, even at -100.
INSTANTIATE_TEST_SUITE_P(
    Table, PriceFormulas,
    ::testing::Values(FormulaCase{"sales from sales", PriceFormula::SalesFromSales, "10",
                                  prices(money("80"), money("100"), kOldLevels),
                                  prices(money("80"), money("110"), kOldLevels)},
                      FormulaCase{"a tie goes to the even digit", PriceFormula::SalesFromSales, "50",
                                  prices({}, money("0.0003")), prices({}, money("0.0004"))},
                      FormulaCase{"and the other way", PriceFormula::SalesFromSales, "50", prices({}, money("0.0001")),
                                  prices({}, money("0.0002"))},
                      FormulaCase{"exact, then rounded once", PriceFormula::SalesFromSales, "7.3",
                                  prices({}, money("9.99")), prices({}, money("10.7193"))},
                      FormulaCase{"empty sales price stays empty", PriceFormula::SalesFromSales, "10",
                                  prices(money("5"), {}), prices(money("5"), {})},
                      FormulaCase{"levels follow the group", PriceFormula::SalesFromSales, "10",
                                  prices({}, money("100"), kOldLevels, kHurtowa),
                                  prices({}, money("110"), {money("104.5"), money("99"), money("93.5")}, kHurtowa)},
                      FormulaCase{"a group without a row gives no discounts", PriceFormula::SalesFromSales, "10",
                                  prices({}, money("100"), kOldLevels, kNoRow),
                                  prices({}, money("110"), {money("110"), money("110"), money("110")}, kNoRow)},
                      FormulaCase{"sales from purchase", PriceFormula::SalesFromPurchase, "25",
                                  prices(money("80"), money("1")), prices(money("80"), money("100"))},
                      FormulaCase{"no purchase price: left alone", PriceFormula::SalesFromPurchase, "25",
                                  prices({}, money("1"), kOldLevels, kHurtowa), std::nullopt},
                      FormulaCase{"purchase price 0: left alone", PriceFormula::SalesFromPurchase, "25",
                                  prices(money("0"), money("1")), std::nullopt},
                      FormulaCase{"negative purchase price: left alone", PriceFormula::SalesFromPurchase, "25",
                                  prices(money("-5"), money("1")), std::nullopt},
                      FormulaCase{"purchase from purchase, negative percent", PriceFormula::PurchaseFromPurchase, "-10",
                                  prices(money("80"), money("100"), kOldLevels, kHurtowa),
                                  prices(money("72"), money("100"), kOldLevels, kHurtowa)},
                      FormulaCase{"purchase below sales", PriceFormula::PurchaseBelowSales, "30",
                                  prices(money("1"), money("100")), prices(money("70"), money("100"))},
                      FormulaCase{"purchase below an empty sales price", PriceFormula::PurchaseBelowSales, "30",
                                  prices(money("1"), {}), prices({}, {})},
                      FormulaCase{"purchase below a zero sales price", PriceFormula::PurchaseBelowSales, "30",
                                  prices(money("1"), money("0")), prices(money("0"), money("0"))},
                      FormulaCase{"purchase from markup", PriceFormula::PurchaseFromMarkup, "23",
                                  prices({}, money("123")), prices(money("100"), money("123"))},
                      FormulaCase{"markup of -100 on an empty sales price", PriceFormula::PurchaseFromMarkup, "-100",
                                  prices(money("5"), {}), prices({}, {})}));

TEST(PriceFormula, MarkupOfMinusHundredDividesByZero)
{
    // The fields are, in order, the formula, the percentage, the product group to limit the change
    // to and the new discount group. At -100 the divisor 1 + percent / 100 is 0, and with a sales
    // price present that must throw instead of giving a price.
    PriceChange change{PriceFormula::PurchaseFromMarkup, Currency::fromUnits(-100), {}, {}};
    EXPECT_THROW(masterdata::changedPrices(prices({}, money("10")), change, discountsOf), std::domain_error);
}

TEST(PriceFormula, ANewDiscountGroupSetsTheLevelsFromTheBasePrice)
{
    // The product starts in a group without a row and with levels 1, 2 and 3, so each expected
    // level has to come from the base price of 100: discounts 5, 0 and 15 give 95, 100 and 85.
    // Choosing no group also resets the levels, to the full 100, whereas a price change on a
    // product without a group keeps them.
    const ProductPrices before = prices(money("80"), money("100"), kOldLevels, kNoRow);
    const struct {
        std::optional<qint32> group;
        std::array<Price, 3> levels;
    } cases[] = {
        {kHurtowa, {money("95"), money("90"), money("85")}},
        {kNoSecond, {money("95"), money("100"), money("85")}},
        {std::nullopt, {money("100"), money("100"), money("100")}}, // "(brak)": no group, no discounts
    };
    for (const auto &c : cases) {
        PriceChange change{PriceFormula::DiscountGroup, {}, {}, c.group};
        EXPECT_EQ(masterdata::changedPrices(before, change, discountsOf),
                  prices(money("80"), money("100"), c.levels, c.group));
    }
}

// ---- On the database ------------------------------------------------------------------------------

class BulkChanges : public ProductFixture {
protected:
    // Gives a product a known user and an old save time, so that a bulk change which stamped the
    // row again would show. The extra columns are inserted last and win over these two when a key
    // repeats.
    static QVariantMap stamped(const QVariantMap &more = {})
    {
        QVariantMap row{{QStringLiteral("Indoso"), QStringLiteral("XX")},
                        {QStringLiteral("Datazap"), QDateTime(QDate(2020, 1, 2), QTime(3, 4))}};
        row.insert(more);
        return row;
    }
    // Takes a plain literal. The underscore keeps the name apart from the inherited column(),
    // which a function of the same name here would hide.
    static QVariant column_(qint32 product, const char *column)
    {
        return ProductFixture::column(product, QString::fromLatin1(column));
    }
    // An empty price reads as -1, an amount that no test here expects, so a missing value cannot
    // pass for a price.
    static double amount(qint32 product, const char *column)
    {
        return masterdata::priceOf(column_(product, column)).value_or(-1);
    }
};

TEST_F(BulkChanges, AGroupsProductsChangeActiveOrNotAndKeepWhoSavedThem)
{
    // A is inactive and has a discount group, B has none, and C lies in another product group. A
    // goes from 100 to 110 with a second level of 99, B from 10 to 11 with its levels still empty,
    // and C stays at 100.
    const qint32 a = addProduct("A", towary, stamped({{"Cenanet", 100}, {"Indgrb", hurtowa}, {"Aktywny", false}}));
    const qint32 b = addProduct("B", towary, stamped({{"Cenanet", 10}}));
    const qint32 other = addProduct("C", uslugi, stamped({{"Cenanet", 100}}));

    ASSERT_TRUE(masterdata::changePrices(base(), {PriceFormula::SalesFromSales, Currency::fromUnits(10), towary, {}}));

    EXPECT_DOUBLE_EQ(amount(a, "Cenanet"), 110);
    EXPECT_DOUBLE_EQ(amount(a, "Cenanet2"), 99);
    EXPECT_DOUBLE_EQ(amount(b, "Cenanet"), 11);
    EXPECT_TRUE(column_(b, "Cenanet1").isNull());
    EXPECT_DOUBLE_EQ(amount(other, "Cenanet"), 100);
    EXPECT_EQ(column_(a, "Indoso").toString(), "XX");
    EXPECT_EQ(column_(b, "Datazap").toDateTime(), QDateTime(QDate(2020, 1, 2), QTime(3, 4)));
}

TEST_F(BulkChanges, ANewDiscountGroupOrNoneForEveryProduct)
{
    const qint32 a = addProduct("A", towary, {{"Cenanet", 100}});
    const qint32 b = addProduct("B", uslugi, {{"Cenanet", 20}, {"Indgrb", hurtowa}});

    // With the product group left empty the change covers every product, so A and B change
    // although they belong to different groups. A gets a third level of 85, which is 100 less 15%.
    ASSERT_TRUE(masterdata::changePrices(base(), {PriceFormula::DiscountGroup, {}, {}, hurtowa}));
    EXPECT_EQ(column_(a, "Indgrb").toInt(), hurtowa);
    EXPECT_DOUBLE_EQ(amount(a, "Cenanet3"), 85);

    // An empty discount group is a real choice here and not a missing parameter: it clears the
    // column and sets the levels back to the full price, 20 for B.
    ASSERT_TRUE(masterdata::changePrices(base(), {PriceFormula::DiscountGroup, {}, {}, {}}));
    EXPECT_TRUE(column_(b, "Indgrb").isNull());
    EXPECT_DOUBLE_EQ(amount(b, "Cenanet1"), 20);
}

TEST_F(BulkChanges, ARefusedProductOrADivisionByZeroLeavesEveryProductAsItWas)
{
    // B has no sales price, so its new purchase price would be empty, and the required field
    // refuses that. A alone could have gone from 50 to 90, which is 100 less 10%; finding it still
    // at 50 shows that one refused product undoes the whole change.
    const qint32 priced = addProduct("A", towary, {{"Cenanet", 100}, {"Cenazak", 50}});
    const qint32 unpriced = addProduct("B", towary, {{"Cenazak", 40}});
    base().setFieldRequired(QStringLiteral("swpro"), QStringLiteral("Cenazak"), true);

    EXPECT_FALSE(masterdata::changePrices(base(), {PriceFormula::PurchaseBelowSales, Currency::fromUnits(10), {}, {}}));
    EXPECT_EQ(script.texts(), QStringList{"Wymagane jest wprowadzenie danych do pola [CENAZAK]. Wprowadź dane i "
                                          "spróbuj ponownie."});
    EXPECT_DOUBLE_EQ(amount(priced, "Cenazak"), 50);
    EXPECT_DOUBLE_EQ(amount(unpriced, "Cenazak"), 40);

    // The division by zero leaves changePrices as an exception and not as a false result. The
    // transaction level checked afterwards shows that the transaction was closed on this path too,
    // so later work does not run inside it.
    EXPECT_THROW(
        masterdata::changePrices(base(), {PriceFormula::PurchaseFromMarkup, Currency::fromUnits(-100), {}, {}}),
        std::domain_error);
    EXPECT_DOUBLE_EQ(amount(priced, "Cenazak"), 50);
    EXPECT_EQ(base().transactionLevel(), 0);
}

TEST_F(BulkChanges, OneVatRateReplacedForAGroupOrForAll)
{
    const qint32 a = addProduct("A", towary, stamped());
    const qint32 b = addProduct("B", uslugi);
    const qint32 c = addProduct("C", towary, {{"Indvat", "8"}});

    // The fields are the old rate, the new rate and the product group, and the result is the
    // number of products changed. A is the one product of this group at 23, since C already has 8
    // and B belongs to the other group.
    EXPECT_EQ(masterdata::changeVatRate(base(), {"23", "8", towary}), 1);
    EXPECT_EQ(column_(a, "Indvat").toString(), "8");
    EXPECT_EQ(column_(b, "Indvat").toString(), "23");
    EXPECT_EQ(column_(a, "Indoso").toString(), "XX");

    // Without a group the change reaches everything at 8, which is now A from the first call and C
    // from the start. A rate that no product has gives 0.
    EXPECT_EQ(masterdata::changeVatRate(base(), {"8", "zw", {}}), 2);
    for (qint32 product : {a, c})
        EXPECT_EQ(column_(product, "Indvat").toString(), "zw");
    EXPECT_EQ(masterdata::changeVatRate(base(), {"5", "23", {}}), 0);
}

TEST(PriceSummary, NamesTheOperationTheRangeAndTheFormula)
{
    using masterdata::priceChangeSummary;
    // The range, percentage and discount group are passed as display text and appear as given,
    // decimal comma included. The markup line states the rule with the new purchase price on both
    // sides, which is why the calculation divides: 123 at 23% gives 100, and 100 plus 23% of 100
    // is 123 again. A change of discount group ends with the name of the group instead of a
    // formula.
    EXPECT_EQ(priceChangeSummary({PriceFormula::PurchaseFromMarkup, {}, {}, {}}, "... (wszystkie)", "12,5", "(brak)"),
              (QStringList{"Operacja: Zmiana cen zakupu", "Zakres zmian: ... (wszystkie)",
                           "Wg zależności: Nowa cena zakupu = Cena sprzedaży — 12,5% Ceny zakupu"}));
    EXPECT_EQ(priceChangeSummary({PriceFormula::SalesFromPurchase, {}, 1, {}}, "Towary", "5", ""),
              (QStringList{"Operacja: Zmiana cen sprzedaży", "Zakres zmian: Towary",
                           "Wg zależności: Nowa cena sprzedaży = Cena zakupu + 5% Ceny zakupu"}));
    EXPECT_EQ(priceChangeSummary({PriceFormula::DiscountGroup, {}, {}, {}}, "Towary", "", "(brak)").last(),
              "Nowa grupa: (brak)");
}

} // namespace
