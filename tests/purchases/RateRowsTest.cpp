// The rows of the rates grid for a stored document: the dictionary's rates in order with their
// amounts, then the amounts at rates gone from it; and the rate cells read back.
#include "purchases/RateRows.h"

#include <gtest/gtest.h>

using namespace purchases;
using num::Currency;

namespace {

const Currency kSevenAndAHalf = Currency::fromRaw(75000); // 7.5

StoredAmount amounts(const char *rate, double net, const char *notes = "")
{
    return {rate, net, net / 10, net * 1.1, notes};
}

} // namespace

TEST(RateRows, EachRateTakesItsFirstAmountsAndRatesGoneFollowWithoutARate)
{
    const QList<VatRate> rates{{"23", Currency::fromUnits(23)}, {"7,5", kSevenAndAHalf}, {"zw", Currency()}};
    const QList<RateRow> rows =
        rateRows(rates, {amounts("22", 50, "gone"), amounts("zw", 10), amounts("23", 100, "first"),
                         amounts("23", 200, "second"), amounts("3", 5)});

    ASSERT_EQ(rows.size(), 6);
    const struct {
        const char *code, *rateText, *notes, *net;
    } expected[] = {{"23", "23", "first", "100,00"}, {"7,5", "7,5", "", ""},         {"zw", "0", "", "10,00"},
                    {"22", "", "gone", "50,00"},     {"23", "", "second", "200,00"}, {"3", "", "", "5,00"}};
    for (int i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].code, expected[i].code) << i;
        EXPECT_EQ(rateCellText(rows[i].rate), expected[i].rateText) << i;
        EXPECT_EQ(rows[i].notes, expected[i].notes) << i;
        EXPECT_EQ(cellText(rows[i].net), expected[i].net) << i;
    }
    EXPECT_TRUE(rateRows({}, {}).isEmpty());
    EXPECT_EQ(rateRows(rates).size(), 3);
    // A stored amount comes back to the grosz, as the grid shows it.
    EXPECT_EQ(cellText(rateRows(rates, {{"23", 10.125, 0.0, QVariant(), ""}}).front().net), "10,13");
}
