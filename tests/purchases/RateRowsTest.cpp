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

TEST(RateRows, EachRateTakesItsFirstAmountsAndRatesGoneFollowWithABlankRate)
{
    const QList<VatRate> rates{{"23", Currency::fromUnits(23)}, {"7,5", kSevenAndAHalf}, {"zw", Currency()}};
    const QList<RateGridRow> rows =
        rateGridRows(rates, {amounts("22", 50, "gone"), amounts("zw", 10), amounts("23", 100, "first"),
                             amounts("23", 200, "second"), amounts("3", 5)});

    ASSERT_EQ(rows.size(), 6);
    const struct {
        const char *code, *rateText, *notes;
        bool stored;
    } expected[] = {{"23", "23", "first", true}, {"7,5", "7,5", "", false},  {"zw", "0", "", true},
                    {"22", "", "gone", true},    {"23", "", "second", true}, {"3", "", "", true}};
    for (int i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].code, expected[i].code) << i;
        EXPECT_EQ(rows[i].rateText, expected[i].rateText) << i;
        ASSERT_EQ(rows[i].amounts.has_value(), expected[i].stored) << i;
        if (rows[i].amounts) {
            EXPECT_EQ(rows[i].amounts->notes, expected[i].notes) << i;
        }
    }
    EXPECT_TRUE(rateGridRows({}, {}).isEmpty());
}

TEST(RateRows, ARateCellReadsBackAsTheRateOrNoneWhenBlank)
{
    EXPECT_EQ(rateOfCell(rateCellText(kSevenAndAHalf)), kSevenAndAHalf);
    EXPECT_EQ(rateOfCell("23"), Currency::fromUnits(23));
    EXPECT_EQ(rateOfCell(""), std::nullopt);
    EXPECT_EQ(rateOfCell("abc"), Currency()); // no number: a rate of 0
}
