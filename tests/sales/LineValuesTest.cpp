// The arithmetic of one line: values by basis and method, derived prices, euro prices and levels.
#include "sales/LineValues.h"

#include <gtest/gtest.h>

using namespace sales;
using num::Currency;

namespace {

// A null text stands for an empty field and gives an empty Amount, which is not the same as an
// Amount of 0, given by "0". The tables below rely on that difference both in their inputs and in
// their expected results.
Amount a(const char *text)
{
    return text ? Amount::of(Currency::parse(QString::fromLatin1(text))) : Amount();
}

// Amounts are compared as text, so that a value, an empty amount and an overflow all differ, and a
// failed check prints something readable.
std::string shown(const Amount &amount)
{
    // Overflow is asked about first, so value() is read only from an amount that is neither
    // overflowed nor empty.
    if (amount.overflowed())
        return "#";
    return amount.empty() ? "(empty)" : amount.value().toSqlString().toStdString();
}

} // namespace

TEST(LineValues, ValuesByBasisAndMethod)
{
    struct Case {
        const char *what;
        // The first flag puts the line on a gross basis, the second works out VAT per line instead
        // of on the totals.
        VatRules rules;
        const char *quantity, *netPrice, *grossPrice, *currencyPrice, *rate;
        // The derived price is the one on the other side of the basis: net 10 at 23% gives gross
        // 12.3, and gross 12.3 gives net 10. With VAT on the totals only the value of the basis is
        // filled, and the other two must be empty, not 0.
        const char *net, *vat, *gross, *derived, *netWal, *vatWal, *grossWal;
    };
    // clang-format off
    const Case cases[] = {
        {"net, per line",
         {false, true},  "3",     "10",     nullptr, nullptr, "23",
         "30",     "6.9",    "36.9",   "12.3",   "0",     "0",     "0"},
        {"gross, per line",
         {true, true},   "2",     nullptr,  "12.3",  nullptr, "23",
         "20",     "4.6",    "24.6",   "10",     "0",     "0",     "0"},
        {"net, on the totals",
         {false, false}, "3",     "10",     nullptr, nullptr, "23",
         "30",     nullptr,  nullptr,  "12.3",   "0",     nullptr, nullptr},
        {"gross, on the totals",
         {true, false},  "2",     nullptr,  "12.3",  nullptr, "23",
         nullptr,  nullptr,  "24.6",   "10",     nullptr, nullptr, "0"},
        {"no quantity gives zero values",
         {false, true},  nullptr, "10",     nullptr, nullptr, "23",
         "0",      "0",      "0",      "12.3",   "0",     "0",     "0"},
        {"no rate leaves the VAT side empty",
         {false, true},  "1",     "10",     nullptr, nullptr, nullptr,
         "10",     nullptr,  nullptr,  nullptr,  "0",     nullptr, nullptr},
        {"euro values beside the złoty ones",
         {false, true},  "1",     "400",    nullptr, "100",   "23",
         "400",    "92",     "492",    "492",    "100",   "23",    "123"},
        // Held to four decimals, halves away from zero: 23 x 0.1234 / 100 = 0.028382.
        {"four decimals",
         {false, true},  "1",     "0.1234", nullptr, nullptr, "23",
         "0.1234", "0.0284", "0.1518", "0.1518", "0",     "0",     "0"},
    };
    // clang-format on
    for (const Case &c : cases) {
        // On a gross basis the VAT is taken out of the gross value: 2 x 12.3 = 24.6, of which 24.6
        // x 23 / 123 = 4.6 is VAT and 20 is net.
        const LineValues v =
            ObliczWartosc({a(c.quantity), a(c.netPrice), a(c.grossPrice), a(c.currencyPrice), a(c.rate)}, c.rules);
        SCOPED_TRACE(c.what);
        // The expected text passes through a() and shown() too, so a null in the table demands
        // "(empty)" and the spelling of a number does not matter.
        EXPECT_EQ(shown(v.netValue), shown(a(c.net)));
        EXPECT_EQ(shown(v.vat), shown(a(c.vat)));
        EXPECT_EQ(shown(v.grossValue), shown(a(c.gross)));
        EXPECT_EQ(shown(v.derivedPrice), shown(a(c.derived)));
        EXPECT_EQ(shown(v.netCurrency), shown(a(c.netWal)));
        EXPECT_EQ(shown(v.vatCurrency), shown(a(c.vatWal)));
        EXPECT_EQ(shown(v.grossCurrency), shown(a(c.grossWal)));
    }
}

TEST(LineValues, AValueTooLargeIsAnOverflowNotAWrongNumber)
{
    // The net value would be 10^18. VAT and gross value rest on it, so they must report the
    // overflow as well.
    const LineValues v = ObliczWartosc({a("1000000000"), a("1000000000"), {}, {}, a("23")}, {false, true});
    EXPECT_TRUE(v.netValue.overflowed());
    EXPECT_TRUE(v.vat.overflowed());
    EXPECT_TRUE(v.grossValue.overflowed());
    // The derived price does not depend on the quantity: 1000000000 x 1.23 = 1230000000 still
    // fits.
    EXPECT_FALSE(v.derivedPrice.overflowed());
}

TEST(LineValues, EuroPricesRoundAsPricesDo)
{
    // 1 / 8 is exactly 0.125: a true tie goes to the even digit on the net basis.
    EXPECT_EQ(shown(currencyPriceFromNet(a("1"), a("8"))), "0.12");
    // 1.4 / 8 is 0.175, where the even digit lies above. With the 0.12 before it, this rules out
    // both always rounding halves up and always cutting them off.
    EXPECT_EQ(shown(currencyPriceFromNet(a("1.4"), a("8"))), "0.18");
    // On the gross basis the euro price is not rounded until the line is added.
    EXPECT_EQ(shown(currencyPriceFromGross(a("1"), a("8"))), "0.125");
    // Rounding the gross-basis price afterwards ends at the same 0.12 that the net basis gives at
    // once.
    EXPECT_EQ(shown(roundedCurrencyPrice(a("0.125"))), "0.12");
    EXPECT_EQ(shown(roundedCurrencyPrice(a("0.135"))), "0.14");
    // The way back starts from the rounded euro price, so 1 at a rate of 8 returns as 0.12 x 8 =
    // 0.96, not as 1.
    EXPECT_EQ(shown(priceFromCurrency(a("0.12"), a("8"))), "0.96");
    // Without an exchange rate the price of the basis becomes 0.
    EXPECT_EQ(shown(priceFromCurrency(a("5"), {})), "0");
    // A missing rate leaves the euro price empty, unlike the opposite direction, which gives 0.
    EXPECT_EQ(shown(currencyPriceFromNet(a("1"), {})), "(empty)");
}

TEST(LineValues, PriceLevels)
{
    // The base price comes first as net and gross, 12 and 14.76, followed by the net prices of the
    // levels, so level 2 is 10.
    const ProductPrices prices{Currency::fromUnits(12), *Currency::parse(u"14.76"), Currency::fromUnits(11),
                               Currency::fromUnits(10), Currency::fromUnits(9)};
    EXPECT_EQ(shown(CenaPoziomu(0, prices, false, a("23"))), "12");
    EXPECT_EQ(shown(CenaPoziomu(2, prices, false, a("23"))), "10");
    EXPECT_EQ(shown(CenaPoziomu(0, prices, true, a("23"))), "14.76");
    // The levels hold net prices only, so the gross one is worked out from the rate: 10 x 1.23 =
    // 12.3.
    EXPECT_EQ(shown(CenaPoziomu(2, prices, true, a("23"))), "12.3");
    EXPECT_EQ(shown(CenaPoziomu(7, prices, true, a("23"))), "14.76"); // any other level: the base price
    EXPECT_EQ(shown(CenaPoziomu(1, prices, true, {})), "(empty)");    // no rate, no gross level price

    struct Match {
        const char *basis, *net;
        bool gross;
        std::optional<int> level;
    };
    // On a gross basis 12.3 equals none of the stored prices, but its net price 10 is that of
    // level 2. A price that fits no level, such as 13, gives no level instead of the nearest one.
    const Match matches[] = {
        {"12", "12", false, 0},
        {"10", "10", false, 2},
        {"12.3", "10", true, 2},
        {"14.76", "12", true, 0},
        {"13", "13", false, std::nullopt},
        {"0", "0", false, std::nullopt},
        {"-1", "-1", false, std::nullopt},
    };
    for (const Match &m : matches)
        EXPECT_EQ(UstawPoziom(a(m.basis), a(m.net), prices, m.gross), m.level) << m.basis;
    // A level price equal to the base price shows the base level.
    const ProductPrices same{Currency::fromUnits(12), {}, Currency::fromUnits(12), {}, {}};
    // Here 12 fits two levels, and the result must be 0, the base one.
    EXPECT_EQ(UstawPoziom(a("12"), a("12"), same, false), 0);
}

TEST(LineValues, ALineRepricedAtANewRate)
{
    struct Case {
        const char *what;
        VatRules rules;
        // These are the line's prices before the new rate. An old net or gross price does not
        // count when there is a euro price: 100 at 4.5 gives 450 whatever stood there.
        const char *quantity, *netPrice, *grossPrice, *euroPrice, *percent, *exchangeRate;
        const char *newNet, *newGross, *newEuro, *net, *vat, *gross, *netWal, *vatWal, *grossWal;
    };
    // clang-format off
    const Case cases[] = {
        {"the euro price leads",
         {false, true},  "1",     "400",   "400",   "100",    "0",  "4.5",
         "450",     "450",   "100",   "450",     "0",      "450",   "100",    "0",      "100"},
        {"with a VAT of its own",
         {false, true},  "2",     "400",   "492",   "100",    "23", "4.5",
         "450",     "553.5", "100",   "900",     "207",    "1107",  "200",    "46",     "246"},
        {"an euro price to four decimals is held to two, a tie to the even digit",
         {false, true},  "1",     "0",     "0",     "12.345", "0",  "4",
         "49.36",   "49.36", "12.34", "49.36",   "0",      "49.36", "12.34",  "0",      "12.34"},
        {"no euro price: taken from the net price at the new rate, a tie to the even digit",
         {false, true},  "3",     "1",     "1",     nullptr,  "0",  "8",
         "0.96",    "0.96",  "0.12",  "2.88",    "0",      "2.88",  "0.36",   "0",      "0.36"},
        {"no euro price on a gross basis",
         {true, true},   "1",     "10",    "12.3",  nullptr,  "23", "4",
         "10.0163", "12.32", "3.08",  "10.0163", "2.3037", "12.32", "2.5041", "0.5759", "3.08"},
        {"the VAT on the totals leaves the line's VAT empty",
         {false, false}, "2",     "400",   "492",   "100",    "23", "5",
         "500",     "615",   "100",   "1000",    nullptr,  nullptr, "200",    nullptr,  nullptr},
        {"a discount line stays negative",
         {false, true},  "1",     "-40",   "-40",   "-10",    "0",  "4.2",
         "-42",     "-42",   "-10",   "-42",     "0",      "-42",   "-10",    "0",      "-10"},
        {"no quantity: values 0",
         {false, true},  nullptr, "400",   "400",   "100",    "0",  "5",
         "500",     "500",   "100",   "0",       "0",      "0",     "0",      "0",      "0"},
        {"a line with no price at all keeps none",
         {false, true},  "1",     nullptr, nullptr, nullptr,  "0",  "5",
         nullptr,   nullptr, nullptr, "0",       "0",      "0",     "0",      "0",      "0"},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The euro price is settled first, to two decimals, and the price of the basis is then
        // that price times the rate. On the gross row 12.3 / 4 = 3.075 becomes 3.08, so the gross
        // price moves to 3.08 x 4 = 12.32 and the net price to 12.32 / 1.23 = 10.0163.
        const RepricedLine line = repriceLine(
            {a(c.quantity), a(c.netPrice), a(c.grossPrice), a(c.euroPrice), a(c.percent)}, a(c.exchangeRate), c.rules);
        // The flag speaks for the whole line. The check after the loop sets it with 90000000000 x
        // 4.5 x 1000000, about 4 x 10^17.
        EXPECT_FALSE(line.overflowed());
        EXPECT_EQ(shown(line.netPrice), shown(a(c.newNet)));
        EXPECT_EQ(shown(line.grossPrice), shown(a(c.newGross)));
        EXPECT_EQ(shown(line.currencyPrice), shown(a(c.newEuro)));
        const LineValues &v = line.values;
        // The three values are compared together, so one failure shows net, VAT and gross side by
        // side.
        EXPECT_EQ((std::vector{shown(v.netValue), shown(v.vat), shown(v.grossValue)}),
                  (std::vector{shown(a(c.net)), shown(a(c.vat)), shown(a(c.gross))}));
        EXPECT_EQ((std::vector{shown(v.netCurrency), shown(v.vatCurrency), shown(v.grossCurrency)}),
                  (std::vector{shown(a(c.netWal)), shown(a(c.vatWal)), shown(a(c.grossWal))}));
    }
    // Amounts beyond what a line holds: the line cannot take the rate.
    EXPECT_TRUE(
        repriceLine({a("1000000"), a("1"), a("1"), a("90000000000"), a("0")}, a("4.5"), {false, true}).overflowed());
}
