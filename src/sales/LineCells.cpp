#include "sales/LineCells.h"

#include "platform/controls/NumberFormat.h"
#include "sales/SalesLayout.h"

namespace sales {

namespace {

// Prices keep their four decimals and stored values whatever they hold, so a document saved again
// unchanged stores what it stored.
const QString &kPriceMask = kLinePriceMask;
const QString &kValueMask = kLinePriceMask;
// Values worked out again are new values: rounded to the grosz as the line dialog rounds a new
// line's, since the save stores what the cells show.
const QString &kNewValueMask = kLineValueMask;

QString cellOf(const std::optional<num::Currency> &amount, const QString &mask)
{
    return amount ? controls::formatNumber(*amount, mask) : QString();
}

QString cellOf(const Amount &amount, const QString &mask = kValueMask)
{
    return amount.hasValue() ? controls::formatNumber(amount.value(), mask) : QString();
}

// A stored value as the line shows it: the save turns the values of the lines before a correction
// over, so they are turned back; any other line (a discount at a negative price too) shows them as
// stored.
std::optional<num::Currency> shown(const std::optional<num::Currency> &amount, bool turned)
{
    if (!amount)
        return std::nullopt;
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

LineCells WierszFAPOZ(const takeover::StoredLine &line, VatRules current, bool recalculate, num::Currency rate)
{
    const double quantity = line.ilosc < 0 ? -line.ilosc : line.ilosc;
    LineCells cells{
        {kol::Lp, QString::number(line.pozycja)},
        {kol::Indpro, line.indpro.isNull() ? QString() : line.indpro.toString()},
        {kol::Nazwa, line.nazwa},
        {kol::Symbol, line.symbol},
        {kol::Ilosc, controls::formatNumber(quantity, QStringLiteral("General Number"))},
        {kol::Jm, line.indjed},
        {kol::CenaNetto, cellOf(line.cenanet, kPriceMask)},
        {kol::CenaBrutto, cellOf(line.cenabr, kPriceMask)},
        {kol::CenaEuro, cellOf(line.cenawal, kPriceMask)},
        {kol::StVat, line.indvat},
    };
    const Amount q(num::Currency::fromDouble(quantity));
    if (recalculate) {
        const LineValues home =
            ObliczWartosc({q, orZero(line.cenanet), orZero(line.cenabr), Amount(), Amount(rate)}, current);
        cells << std::pair{kol::WartNetto, cellOf(home.netValue, kNewValueMask)}
              << std::pair{kol::KwotaVat, cellOf(home.vat, kNewValueMask)}
              << std::pair{kol::WartBrutto, cellOf(home.grossValue, kNewValueMask)};
    } else {
        // With the VAT in the footer a line keeps only the value of its basis; the other value is
        // stored as the table's default, no amount of the line, so it shows empty as it was entered.
        const bool footer = !current.perLine;
        const bool turned = line.wskKor;
        const auto kept = [turned](bool wanted, const std::optional<num::Currency> &amount) {
            return wanted ? cellOf(shown(amount, turned), kValueMask) : QString();
        };
        cells << std::pair{kol::WartNetto, kept(!(footer && current.grossBasis), line.wartNetto)}
              << std::pair{kol::KwotaVat, kept(!footer, vatOf(line.wartNetto, line.wartBrutto))}
              << std::pair{kol::WartBrutto, kept(!(footer && !current.grossBasis), line.wartBrutto)};
    }
    cells << std::pair{kol::Klasyfikacja, line.indksp} << std::pair{kol::NrStat, line.symksp}
          << std::pair{kol::Wyroznik, line.indwks};
    // The currency values are the whole line's, whatever the method.
    const LineValues currency =
        ObliczWartosc({q, Amount(), Amount(), orZero(line.cenawal), Amount(rate)}, {current.grossBasis, true});
    cells << std::pair{kol::NettoWal, cellOf(currency.netCurrency)}
          << std::pair{kol::VatWal, cellOf(currency.vatCurrency)}
          << std::pair{kol::BruttoWal, cellOf(currency.grossCurrency)};
    return cells;
}

} // namespace sales
