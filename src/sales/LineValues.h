#pragma once
// The arithmetic of one sales line: the price of a price level, the level a price matches, the
// other unit price, the price in the document currency and back, and the line's values in złoty
// and in the document currency. Every amount is exact decimal, held to four decimals with halves
// away from zero; only the euro price is rounded further (two decimals, ties to the even digit, as
// a price is). A value beyond what an amount can hold is an overflow, which the boxes show as "#".
#include "platform/numbers/Currency.h"

#include <optional>

namespace sales {

// One box's amount: empty, a value, or one too large to hold.
class Amount {
public:
    Amount() = default;
    Amount(num::Currency value) : m_state(State::Value), m_value(value) {}
    static Amount of(const std::optional<num::Currency> &value) { return value ? Amount(*value) : Amount(); }
    static Amount overflow();

    bool empty() const { return m_state == State::Empty; }
    bool overflowed() const { return m_state == State::Overflow; }
    bool hasValue() const { return m_state == State::Value; }
    num::Currency value() const { return m_value; }
    // The amount, with an empty box counting 0 (an overflow stays one).
    Amount orZero() const { return empty() ? Amount(num::Currency()) : *this; }

    bool operator==(const Amount &other) const = default;

private:
    enum class State { Empty, Value, Overflow };
    State m_state = State::Empty;
    num::Currency m_value;
};

Amount operator+(const Amount &a, const Amount &b);
Amount operator-(const Amount &a, const Amount &b);
// a × b, held to four decimals.
Amount times(const Amount &a, const Amount &b);
// a × b / c, held to four decimals; a zero divisor gives an empty amount.
Amount timesOver(const Amount &a, const Amount &b, const Amount &c);

struct VatRules {
    bool grossBasis = false; // prices typed gross ("BRUTTO")
    bool perLine = true;     // the line carries its own VAT ("POZYCJA")
};

struct LineInput {
    Amount quantity;
    Amount netPrice;
    Amount grossPrice;
    Amount currencyPrice;
    Amount rate; // percent; empty: no rate chosen
};

struct LineValues {
    Amount netValue;
    Amount vat;
    Amount grossValue;
    Amount derivedPrice; // the gross price on a net basis, the net price on a gross basis
    Amount netCurrency;
    Amount vatCurrency;
    Amount grossCurrency;
};

// The values of a line: the value of the basis from its price and the quantity (empty quantity or
// price count 0), the VAT and the other value only with VAT per line, the other unit price from
// the rate, and the same values of the currency price.
LineValues ObliczWartosc(const LineInput &line, VatRules rules);

// The remembered prices of a product (swpro): base net and gross, and the net prices of levels 1-3.
struct ProductPrices {
    num::Currency cenanet;
    num::Currency cenabr;
    num::Currency cenanet1;
    num::Currency cenanet2;
    num::Currency cenanet3;
};

// The price a level puts into the box of the basis: the base price for 0 (or any other level), the
// level's net price for 1-3, made gross with the rate on a gross basis (empty without a rate).
Amount CenaPoziomu(int level, const ProductPrices &prices, bool grossBasis, const Amount &rate);
// The first level (0, 1, 2, 3) whose price equals the current one exactly; none when the price of
// the basis is not above 0 or matches no level. Levels 1-3 are net prices, compared with the net
// price on either basis.
std::optional<int> UstawPoziom(const Amount &basisPrice, const Amount &netPrice, const ProductPrices &prices,
                               bool grossBasis);

// The euro price of a net price: net / rate, two decimals, a true tie to the even digit.
Amount currencyPriceFromNet(const Amount &netPrice, const Amount &exchangeRate);
// The euro price of a gross price: gross / rate, held to four decimals.
Amount currencyPriceFromGross(const Amount &grossPrice, const Amount &exchangeRate);
// The price of the basis from the euro price: rate × euro price (0 without a rate).
Amount priceFromCurrency(const Amount &currencyPrice, const Amount &exchangeRate);
// The euro price as a line keeps it: two decimals, ties to the even digit.
Amount roundedCurrencyPrice(const Amount &currencyPrice);

// A line of a euro document priced again at a changed exchange rate. The euro price leads, held as
// a line keeps it; a line without one takes it from its price of the basis at the new rate. The
// price of the basis becomes rate × euro price, and the other price and the values follow from it.
struct RepricedLine {
    Amount netPrice;
    Amount grossPrice;
    Amount currencyPrice;
    LineValues values;
    // Some amount is too large to hold: the line cannot take the new rate.
    bool overflowed() const;
};
RepricedLine repriceLine(const LineInput &line, const Amount &exchangeRate, VatRules rules);

} // namespace sales
