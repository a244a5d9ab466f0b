// The product editor's prices as they follow one another, driven event by event as the boxes raise
// them: a table of the user's actions with the boxes they leave, and the edge cases of empty, zero
// and negative prices, the VAT key, the discount group and the two focus flags.
#include "masterdata/PriceCalculator.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

using masterdata::PriceCalculator;
using Box = PriceCalculator::Box;
using Value = PriceCalculator::Value;

constexpr auto None = std::nullopt;

// A calculator whose discount groups are 1 (5, 10, 15 %) and 2 (a Null percentage read as 0).
struct Editor {
    Editor()
    {
        prices.groupDiscounts = [](qint32 group) {
            return group == 1 ? std::array<double, 3>{5, 10, 15} : std::array<double, 3>{20, 0, 0};
        };
        prices.groupDropped = [this] { ++groupsDropped; };
    }
    // The user types a value into a box: the value changes, then the key is released.
    void type(Box box, Value value)
    {
        prices.focusIn(box);
        prices.write(box, value);
        prices.keyTyped(box);
    }
    void leave(Box box) { prices.focusOut(box); }

    PriceCalculator prices;
    int groupsDropped = 0;
};

struct Case {
    const char *name;
    std::function<void(Editor &)> act;
    std::map<Box, Value> expected;
};

void near(const char *name, Box box, const Value &actual, const Value &expected)
{
    SCOPED_TRACE(std::string(name) + ", box " + std::to_string(int(box)));
    ASSERT_EQ(actual.has_value(), expected.has_value());
    if (expected) {
        EXPECT_NEAR(*actual, *expected, 1e-9);
    }
}

TEST(PriceCalculator, TheUsersActionsCarryOverAsTheBoxesRulesSay)
{
    const std::vector<Case> cases = {
        {"gross typed: net, base and levels follow",
         [](Editor &e) {
             e.prices.vatChosen(QStringLiteral("23"));
             e.type(Box::Gross, 123);
         },
         {{Box::Net, 100}, {Box::Base, 100}, {Box::Level1, 100}, {Box::Level3, 100}, {Box::Markup, None}}},
        {"net typed after the rate: gross follows, base only on leaving, the levels stay empty",
         [](Editor &e) {
             e.prices.vatChosen(QStringLiteral("23"));
             e.type(Box::Net, 100);
             e.leave(Box::Net);
             e.prices.leaveNet(); // the save's first step
         },
         {{Box::Gross, 123}, {Box::Base, 100}, {Box::Level1, None}, {Box::Level2, None}}},
        {"net first, rate afterwards: the levels take the base price",
         [](Editor &e) {
             e.type(Box::Net, 100);
             e.leave(Box::Net);
             e.prices.vatChosen(QStringLiteral("8"));
         },
         {{Box::Gross, 108}, {Box::Net, 100}, {Box::Base, 100}, {Box::Level1, 100}, {Box::Level3, 100}}},
        {"a key of letters gives a gross price equal to the net one",
         [](Editor &e) {
             e.prices.vatChosen(QStringLiteral("zw"));
             e.type(Box::Net, 57.3);
         },
         {{Box::Gross, 57.3}}},
        {"a markup and the purchase price: the base price and the discounts follow, net and gross do not",
         [](Editor &e) {
             e.type(Box::Purchase, 80);
             e.type(Box::Markup, 25);
         },
         {{Box::Base, 100}, {Box::Discount1, 100}, {Box::Markup1, -100}, {Box::Net, None}, {Box::Gross, None}}},
        {"a markup typed while the purchase price is empty sets its price to 0",
         [](Editor &e) { e.type(Box::Markup2, 30); },
         {{Box::Level2, 0}, {Box::Markup2, 30}}},
        {"the purchase price alone: the four markups follow",
         [](Editor &e) {
             e.type(Box::Base, 50);
             e.leave(Box::Base);
             e.type(Box::Purchase, 40);
         },
         {{Box::Markup, 25}, {Box::Markup1, 25}, {Box::Markup3, 25}, {Box::Net, 50}}},
        {"an empty, zero or negative purchase price leaves every markup empty",
         [](Editor &e) {
             e.type(Box::Base, 50);
             e.type(Box::Purchase, -3);
         },
         {{Box::Markup, None}, {Box::Markup1, None}, {Box::Markup2, None}, {Box::Markup3, None}}},
        {"a discount typed: its level price and the markups follow",
         [](Editor &e) {
             e.type(Box::Purchase, 50);
             e.type(Box::Base, 100);
             e.type(Box::Discount2, 10);
         },
         {{Box::Level2, 90}, {Box::Markup2, 80}, {Box::Level1, 100}}},
        {"with no base price a discount empties its level price and the discounts stay empty",
         [](Editor &e) {
             e.type(Box::Base, 0);
             e.type(Box::Discount1, 10);
             e.type(Box::Level3, 7);
         },
         {{Box::Level1, None}, {Box::Discount3, None}, {Box::Discount2, None}}},
        {"a level price typed: its discount follows; an empty one shows 100",
         [](Editor &e) {
             e.type(Box::Base, 200);
             e.type(Box::Level1, 150);
             e.type(Box::Level2, None);
         },
         {{Box::Discount1, 25}, {Box::Discount2, 100}}},
        {"a discount group: its percentages and the level prices",
         [](Editor &e) {
             e.type(Box::Base, 200);
             e.prices.groupChosen(1);
         },
         {{Box::Discount1, 5}, {Box::Discount3, 15}, {Box::Level1, 190}, {Box::Level2, 180}, {Box::Level3, 170}}},
        {"no group: the discounts and level markups empty, the levels at the base price",
         [](Editor &e) {
             e.type(Box::Purchase, 100);
             e.type(Box::Base, 200);
             e.prices.groupChosen(1);
             e.prices.groupChosen(std::nullopt);
         },
         {{Box::Discount1, None}, {Box::Markup1, None}, {Box::Level1, 200}, {Box::Level3, 200}, {Box::Markup, 100}}},
        {"a base markup saved at once gives way to the net price",
         [](Editor &e) {
             e.type(Box::Net, 10);
             e.leave(Box::Net);
             e.type(Box::Purchase, 10);
             e.type(Box::Markup, 50);
             e.prices.leaveNet();
         },
         {{Box::Base, 10}, {Box::Markup, 0}}},
        {"a base markup survives when the base box was left after it",
         [](Editor &e) {
             e.type(Box::Net, 10);
             e.leave(Box::Net);
             e.type(Box::Purchase, 10);
             e.type(Box::Markup, 50);
             e.type(Box::Base, 15);
             e.leave(Box::Base);
             e.prices.leaveNet();
         },
         {{Box::Base, 15}, {Box::Net, 15}, {Box::Markup, 50}}},
    };
    for (const Case &c : cases) {
        Editor editor;
        c.act(editor);
        for (const auto &[box, expected] : c.expected)
            near(c.name, box, editor.prices.value(box), expected);
    }
}

TEST(PriceCalculator, ADiscountTypedLeavesTheGroupAndALevelPriceDoesNot)
{
    Editor editor;
    editor.type(Box::Base, 100);
    editor.prices.groupChosen(1);
    editor.type(Box::Level1, 80);
    EXPECT_EQ(editor.prices.group(), std::optional<qint32>(1));
    EXPECT_EQ(editor.groupsDropped, 0);
    editor.type(Box::Discount2, 50);
    EXPECT_FALSE(editor.prices.group().has_value());
    EXPECT_EQ(editor.groupsDropped, 1);
    // The group's rule did not run: the other levels keep their prices.
    EXPECT_EQ(editor.prices.value(Box::Level1), Value(80));
    EXPECT_EQ(editor.prices.value(Box::Discount2), Value(50));
    EXPECT_EQ(editor.prices.value(Box::Level2), Value(50));
}

// A net or base price left holding a text that is no number (no value, which the save names) costs
// the other price nothing; the net box's flag is down all the same, so the gross leads again.
TEST(PriceCalculator, APriceLeftHoldingNoNumberWritesNothingIntoTheOthers)
{
    for (const auto &[left, other] : {std::pair{Box::Net, Box::Base}, std::pair{Box::Base, Box::Net}}) {
        SCOPED_TRACE(int(left));
        Editor editor;
        editor.type(Box::Base, 100);
        editor.leave(Box::Base);
        editor.type(left, None);
        editor.prices.focusOut(left, false);
        EXPECT_EQ(editor.prices.value(other), Value(100));
        EXPECT_FALSE(editor.prices.FokusNetto());
    }
}

TEST(PriceCalculator, AStoredProductShowsItsOwnPricesAndTheirPercentages)
{
    Editor editor;
    std::vector<Box> written;
    editor.prices.written = [&](Box box, Value) { written.push_back(box); };
    // A gross price that does not belong to the net price and rate, and a group whose percentages
    // the stored level prices do not follow.
    editor.prices.read({QStringLiteral("23"), 1, 50, 100, 130, {90, None, 100}});
    EXPECT_FALSE(editor.prices.FokusNetto());
    EXPECT_FALSE(editor.prices.FokusBrutto());
    EXPECT_EQ(editor.prices.value(Box::Gross), Value(130));
    EXPECT_EQ(editor.prices.value(Box::Net), Value(100));
    EXPECT_EQ(editor.prices.value(Box::Level2), None);
    EXPECT_EQ(editor.prices.value(Box::Discount1), Value(10));
    EXPECT_EQ(editor.prices.value(Box::Discount2), Value(100));
    EXPECT_EQ(editor.prices.value(Box::Discount3), Value(0));
    EXPECT_EQ(editor.prices.value(Box::Markup1), Value(80));
    EXPECT_FALSE(written.empty());

    // The stored gross stays until the rate changes; then it follows the net price.
    editor.prices.vatChosen(QStringLiteral("8"));
    EXPECT_EQ(editor.prices.value(Box::Gross), Value(108));
    EXPECT_EQ(editor.prices.value(Box::Net), Value(100));
}

TEST(PriceCalculator, NothingIsRoundedAndNetAndGrossSettleWithoutEndlessChains)
{
    Editor editor;
    editor.prices.vatChosen(QStringLiteral("23"));
    editor.type(Box::Net, 0.015);
    editor.leave(Box::Net);
    EXPECT_DOUBLE_EQ(*editor.prices.value(Box::Gross), 0.01845);
    // Back and forth through a rate whose gross is no short decimal.
    editor.prices.vatChosen(QStringLiteral("7"));
    editor.prices.vatChosen(QStringLiteral("23"));
    EXPECT_NEAR(*editor.prices.value(Box::Net), 0.015, 1e-12);
    editor.type(Box::Gross, 10);
    EXPECT_NEAR(*editor.prices.value(Box::Net), 10 / 1.23, 1e-12);
    // An empty rate counts as 0 in both directions.
    Editor noRate;
    noRate.type(Box::Gross, 12.5);
    EXPECT_EQ(noRate.prices.value(Box::Net), Value(12.5));
    EXPECT_EQ(noRate.prices.rate(), 0);
}

} // namespace
