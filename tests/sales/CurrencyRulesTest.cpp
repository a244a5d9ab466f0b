// The currency a document gets and keeps, when the rate box shows and when lines wait for a rate.
#include "sales/CurrencyRules.h"

#include <gtest/gtest.h>

using namespace sales;

namespace {

// A default QVariant is invalid and stands for a missing value. It differs from QVariant("") and
// QVariant(0.0), which hold something, and the tests below try these cases separately.
const QVariant kNone;

} // namespace

TEST(CurrencyRules, TheRegistersCurrencyOrTheHomeOneWhichAloneMayBeChanged)
{
    EXPECT_EQ(registerCurrency("").currency, "PLN");
    EXPECT_TRUE(registerCurrency("").choosable);
    EXPECT_EQ(registerCurrency("EUR").currency, "EUR");
    EXPECT_FALSE(registerCurrency("EUR").choosable);

    // A currency already given wins over the register's: USD stays USD against EUR. Without one
    // the register's is taken, and PLN when the register names none.
    EXPECT_EQ(takenOverCurrency(QVariant("USD"), "EUR"), QVariant("USD"));
    EXPECT_EQ(takenOverCurrency(kNone, "EUR"), QVariant("EUR"));
    EXPECT_EQ(takenOverCurrency(kNone, ""), QVariant("PLN"));

    EXPECT_TRUE(takesNamedCurrency(true, QVariant("EUR")));
    EXPECT_FALSE(takesNamedCurrency(false, QVariant("EUR")));
    EXPECT_FALSE(takesNamedCurrency(true, kNone));
    EXPECT_FALSE(takesNamedCurrency(true, QVariant("")));
}

TEST(CurrencyRules, TheRateShowsForEuroKindsAndForeignCurrenciesWithVat)
{
    struct Case {
        const char *kind;
        const char *currency;
        QVariant vat;
        bool shown;
    };
    // FWDT and KFWDT show the rate whatever the currency and VAT. FVAT needs both a foreign
    // currency and a VAT amount other than zero: EUR with 23.0 shows it, EUR with 0.0 does not,
    // and -4.6 counts as VAT. "zł" is treated as the home currency, like PLN.
    const Case cases[] = {
        {"FWDT", "PLN", kNone, true},          {"KFWDT", "EUR", QVariant(0.0), true},
        {"FVAT", "EUR", QVariant(23.0), true}, {"FVAT", "EUR", QVariant(0.0), false},
        {"FVAT", "EUR", kNone, false},         {"FVAT", "PLN", QVariant(23.0), false},
        {"FVAT", "zł", QVariant(23.0), false}, {"FVAT", "USD", QVariant(-4.6), true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(rateShown(c.kind, c.currency, c.vat), c.shown) << c.kind << " " << c.currency;

    EXPECT_TRUE(rateMissing(true, kNone));
    EXPECT_TRUE(rateMissing(true, QVariant(0.0)));
    EXPECT_FALSE(rateMissing(true, QVariant(4.3)));
    EXPECT_FALSE(rateMissing(false, kNone));
}

TEST(CurrencyRules, ANewRateRestoresRepricesOrDoesNothing)
{
    struct Case {
        QVariant rate;
        QVariant previous;
        RateReaction reaction;
    };
    // A missing, zero or negative rate restores, even with no earlier rate. A first rate of 4.3
    // does nothing, nor does 4.3 after 4.3; 4.5 after 4.3 reprices.
    const Case cases[] = {
        {kNone, QVariant(4.3), RateReaction::Restore},         {QVariant(0.0), QVariant(4.3), RateReaction::Restore},
        {QVariant(-1.0), kNone, RateReaction::Restore},        {QVariant(4.3), kNone, RateReaction::Nothing},
        {QVariant(4.3), QVariant(4.3), RateReaction::Nothing}, {QVariant(4.5), QVariant(4.3), RateReaction::Reprice},
    };
    for (const Case &c : cases)
        EXPECT_EQ(kursReakcja(c.rate, c.previous), c.reaction) << c.rate.toString().toStdString();
}
