#include "sales/ReopenedLines.h"

namespace sales {

namespace {

// A stored value as the line shows it: the save turns the values of the lines before a correction
// over, so they are turned back; any other line (a discount at a negative price too) shows them as
// stored.
Amount shown(const std::optional<num::Currency> &amount, bool turned)
{
    if (!amount)
        return {};
    return turned ? -*amount : *amount;
}

// The VAT a stored line carries: gross less net; none when either is Null.
std::optional<num::Currency> vatOf(const std::optional<num::Currency> &net, const std::optional<num::Currency> &gross)
{
    if (!net || !gross)
        return std::nullopt;
    return *gross - *net;
}

Amount orZero(const std::optional<num::Currency> &price)
{
    return Amount(price.value_or(num::Currency()));
}

} // namespace

SalesLine WierszFAPOZ(const takeover::StoredLine &line, VatRules current, bool recalculate, num::Currency rate)
{
    const double quantity = line.ilosc < 0 ? -line.ilosc : line.ilosc;
    SalesLine l;
    l.lp = line.pozycja;
    l.indpro = line.indpro.isNull() ? 0 : line.indpro.toInt();
    l.name = line.nazwa;
    l.symbol = line.symbol;
    l.quantity = quantity;
    l.unit = line.indjed;
    l.netPrice = Amount::of(line.cenanet);
    l.grossPrice = Amount::of(line.cenabr);
    l.currencyPrice = Amount::of(line.cenawal);
    l.vatCode = line.indvat;
    const Amount q(num::Currency::fromDouble(quantity));
    if (recalculate) {
        const LineValues home =
            ObliczWartosc({q, orZero(line.cenanet), orZero(line.cenabr), Amount(), Amount(rate)}, current);
        l.netValue = toGrosz(home.netValue);
        l.vat = toGrosz(home.vat);
        l.grossValue = toGrosz(home.grossValue);
    } else {
        // With the VAT in the footer a line keeps only the value of its basis; the other value is
        // stored as the table's default, no amount of the line, so it stays empty as it was entered.
        const bool footer = !current.perLine;
        const bool turned = line.wskKor;
        if (!(footer && current.grossBasis))
            l.netValue = shown(line.wartNetto, turned);
        if (!footer)
            l.vat = shown(vatOf(line.wartNetto, line.wartBrutto), turned);
        if (!(footer && !current.grossBasis))
            l.grossValue = shown(line.wartBrutto, turned);
    }
    l.classification = line.indksp;
    l.statNumber = line.symksp;
    l.marker = line.indwks;
    // The currency values are the whole line's, whatever the method.
    const LineValues currency =
        ObliczWartosc({q, Amount(), Amount(), orZero(line.cenawal), Amount(rate)}, {current.grossBasis, true});
    l.netCurrency = currency.netCurrency;
    l.vatCurrency = currency.vatCurrency;
    l.grossCurrency = currency.grossCurrency;
    return l;
}

} // namespace sales
