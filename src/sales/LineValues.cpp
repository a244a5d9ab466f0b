/*
 * Works out the amounts of a sales line over a small algebra in which an amount may be empty or
 * overflowed, so the formulas need no checks of their own. The operators and the two products
 * carry those states along; one helper computes basis value, VAT and other value, and it runs once
 * for the home price and once for the currency price. Repricing chains the conversions: currency
 * price first, then the basis price from it, then the full line values from both.
 */
#include "sales/LineValues.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>

namespace sales {

namespace {

using num::Currency;

const Amount kHundred = Currency::fromUnits(100);

// Runs an operation on two amounts: empty or overflowing operands carry on, an overflow of the
// operation itself gives an overflow.
template <typename Operation>
Amount combine(const Amount &a, const Amount &b, Operation operation)
{
    // Overflow is tested before emptiness, so an overflow combined with an empty amount stays an
    // overflow instead of vanishing into an empty box.
    if (a.overflowed() || b.overflowed())
        return Amount::overflow();
    if (a.empty() || b.empty())
        return {};
    try {
        return operation(a.value(), b.value());
    } catch (const std::overflow_error &) {
        // Only the arithmetic overflow becomes a state; any other exception passes on to the
        // caller.
        return Amount::overflow();
    }
}

// The VAT in a value of the basis: r × net / 100, or r × gross / (100 + r).
Amount vatOf(const Amount &value, const Amount &rate, bool grossBasis)
{
    // At 23 percent a net 100 gives 23 × 100 / 100 = 23, and a gross 123 gives 23 × 123 / 123 =
    // 23. An empty rate makes the VAT empty, not 0.
    return grossBasis ? timesOver(rate, value, kHundred + rate) : timesOver(rate, value, kHundred);
}

// The value of the basis, its VAT and the other value of one price and quantity.
struct Values {
    Amount basis;
    Amount vat;
    Amount other;
};

Values valuesOf(const Amount &price, const Amount &quantity, const Amount &rate, VatRules rules)
{
    Values values;
    // An empty price or quantity counts 0 here, so the basis value is a number or an overflow but
    // never empty.
    values.basis = times(price.orZero(), quantity.orZero());
    // With the VAT in the footer the other two amounts stay empty, which is how callers tell "not
    // kept on the line" from 0.
    if (rules.perLine) {
        values.vat = vatOf(values.basis.orZero(), rate, rules.grossBasis);
        values.other = rules.grossBasis ? values.basis - values.vat : values.basis + values.vat;
    }
    return values;
}

} // namespace

Amount Amount::overflow()
{
    Amount amount;
    amount.m_state = State::Overflow;
    return amount;
}

Amount operator+(const Amount &a, const Amount &b)
{
    return combine(a, b, [](Currency x, Currency y) {
        const Currency sum = x + y;
        // Signed overflow shows as a sum on the wrong side of both operands.
        if ((y.raw() > 0 && sum < x) || (y.raw() < 0 && sum > x))
            throw std::overflow_error("sum");
        return sum;
    });
}

Amount operator-(const Amount &a, const Amount &b)
{
    return combine(a, b, [](Currency x, Currency y) {
        const Currency difference = x - y;
        // The mirror of the test for the sum: taking away a positive amount must not raise the
        // result, nor a negative one lower it.
        if ((y.raw() > 0 && difference > x) || (y.raw() < 0 && difference < x))
            throw std::overflow_error("difference");
        return difference;
    });
}

Amount times(const Amount &a, const Amount &b)
{
    return combine(a, b, [](Currency x, Currency y) { return Currency::multiply(x, y); });
}

Amount timesOver(const Amount &a, const Amount &b, const Amount &c)
{
    if (a.overflowed() || b.overflowed() || c.overflowed())
        return Amount::overflow();
    // The divisor is tested here because a zero one means "no result", not an overflow; for a
    // gross basis that is a rate of -100.
    if (a.empty() || b.empty() || c.empty() || c.value().isZero())
        return {};
    try {
        return Currency::mulDiv(a.value(), b.value(), c.value());
    } catch (const std::overflow_error &) {
        return Amount::overflow();
    }
}

LineValues ObliczWartosc(const LineInput &line, VatRules rules)
{
    // The price of the other basis is ignored even when it is filled; its counterpart comes back
    // as the derived price.
    const Amount &basisPrice = rules.grossBasis ? line.grossPrice : line.netPrice;
    const Values home = valuesOf(basisPrice, line.quantity, line.rate, rules);
    const Values currency = valuesOf(line.currencyPrice, line.quantity, line.rate, rules);

    LineValues values;
    values.vat = home.vat;
    values.vatCurrency = currency.vat;
    if (rules.grossBasis) {
        values.grossValue = home.basis;
        values.netValue = home.other;
        values.grossCurrency = currency.basis;
        values.netCurrency = currency.other;
        // Taken from the unit price, not from the line value divided by the quantity, so it needs
        // neither a quantity nor VAT per line. A gross 1.23 at 23 percent gives 1.23 - 0.23 =
        // 1.00. An empty price or rate leaves it empty.
        values.derivedPrice = basisPrice - vatOf(basisPrice.orZero(), line.rate, true);
    } else {
        values.netValue = home.basis;
        values.grossValue = home.other;
        values.netCurrency = currency.basis;
        values.grossCurrency = currency.other;
        values.derivedPrice = basisPrice + vatOf(basisPrice.orZero(), line.rate, false);
    }
    return values;
}

Amount CenaPoziomu(int level, const ProductPrices &prices, bool grossBasis, const Amount &rate)
{
    // The base price fills position 0 so that a level from 1 to 3 indexes its own price directly.
    const Currency levelNet[] = {prices.cenanet, prices.cenanet1, prices.cenanet2, prices.cenanet3};
    const bool discounted = level >= 1 && level <= 3;
    if (!grossBasis)
        return discounted ? levelNet[level] : prices.cenanet;
    if (!discounted)
        return prices.cenabr;
    // A level's net 10 at 23 percent becomes 123 × 10 / 100 = 12.30.
    return timesOver(rate + kHundred, Amount(levelNet[level]), kHundred);
}

std::optional<int> UstawPoziom(const Amount &basisPrice, const Amount &netPrice, const ProductPrices &prices,
                               bool grossBasis)
{
    // Without this a price of 0 would match the first level whose remembered price is 0, as they
    // all are for a product that was not found.
    if (!basisPrice.hasValue() || basisPrice.value() <= Currency())
        return std::nullopt;
    if ((grossBasis ? prices.cenabr : prices.cenanet) == basisPrice.value())
        return 0;
    if (!netPrice.hasValue())
        return std::nullopt;
    const Currency levels[] = {prices.cenanet1, prices.cenanet2, prices.cenanet3};
    // When two levels hold the same price the lower number wins, and level 0 has already been
    // tried before them.
    for (int level = 1; level <= 3; ++level)
        if (levels[level - 1] == netPrice.value())
            return level;
    return std::nullopt;
}

Amount currencyPriceFromNet(const Amount &netPrice, const Amount &exchangeRate)
{
    // A missing or zero rate gives no price, except that an overflowed net price is still reported
    // as one.
    if (!netPrice.hasValue() || !exchangeRate.hasValue() || exchangeRate.value().isZero())
        return netPrice.overflowed() ? Amount::overflow() : Amount();
    try {
        // Rounds the quotient once, straight to two decimals. Holding it to four first could turn
        // a near tie into a tie: 0.13496 would become 0.1350 and then 0.14 instead of 0.13.
        return Currency::mulDiv(netPrice.value(), Currency::fromUnits(1), exchangeRate.value(), num::Rounding::HalfEven,
                                2);
    } catch (const std::overflow_error &) {
        return Amount::overflow();
    }
}

Amount currencyPriceFromGross(const Amount &grossPrice, const Amount &exchangeRate)
{
    return timesOver(grossPrice, Amount(Currency::fromUnits(1)), exchangeRate);
}

Amount priceFromCurrency(const Amount &currencyPrice, const Amount &exchangeRate)
{
    // Without a usable rate the price is multiplied by 0, so a filled currency price gives 0 while
    // an empty one stays empty.
    return times(currencyPrice, exchangeRate.hasValue() ? exchangeRate : Amount(Currency()));
}

Amount roundedCurrencyPrice(const Amount &currencyPrice)
{
    if (!currencyPrice.hasValue())
        return currencyPrice;
    return currencyPrice.value().rounded(2, num::Rounding::HalfEven);
}

bool RepricedLine::overflowed() const
{
    // The derived price is not listed because repricing has already copied it into the net or the
    // gross price, which are.
    const Amount amounts[] = {netPrice,           grossPrice,         currencyPrice,
                              values.netValue,    values.vat,         values.grossValue,
                              values.netCurrency, values.vatCurrency, values.grossCurrency};
    return std::any_of(std::begin(amounts), std::end(amounts), [](const Amount &a) { return a.overflowed(); });
}

RepricedLine repriceLine(const LineInput &line, const Amount &exchangeRate, VatRules rules)
{
    LineInput priced = line;
    // A reference into the copy: the assignment below changes the price that the values are then
    // worked out from, and the caller's line stays as it was.
    Amount &basisPrice = rules.grossBasis ? priced.grossPrice : priced.netPrice;
    // Only an empty currency price is filled in; an overflowed one is kept so that the result
    // reports it.
    if (!priced.currencyPrice.hasValue() && !priced.currencyPrice.overflowed())
        priced.currencyPrice = rules.grossBasis ? currencyPriceFromGross(basisPrice, exchangeRate)
                                                : currencyPriceFromNet(basisPrice, exchangeRate);
    priced.currencyPrice = roundedCurrencyPrice(priced.currencyPrice);
    // The basis price is replaced even when the currency price was just derived from it, so it can
    // shift slightly: a net 100 at 4.30 gives 23.26, and 23.26 × 4.30 = 100.018. This keeps price
    // and currency price consistent at the new rate.
    basisPrice = priceFromCurrency(priced.currencyPrice, exchangeRate);

    RepricedLine repriced;
    repriced.values = ObliczWartosc(priced, rules);
    repriced.currencyPrice = priced.currencyPrice;
    repriced.netPrice = rules.grossBasis ? repriced.values.derivedPrice : priced.netPrice;
    repriced.grossPrice = rules.grossBasis ? priced.grossPrice : repriced.values.derivedPrice;
    return repriced;
}

} // namespace sales
