/*
 * Does the money arithmetic of the VAT-rate grid and turns amounts into cell text and back.
 * Amounts come in through amountOf or storedAmount, editRow recomputes one row after an edit by
 * way of vatOf and grossOf, and totalsOf sums the rows afresh. Nothing is kept between calls, so
 * the callers hold the rows.
 */
#include "purchases/RateGrid.h"

#include "platform/controls/NumberFormat.h"

namespace purchases {

namespace {

using num::Currency;
using num::Rounding;

const Currency kTenThousand = Currency::fromUnits(10000);

Currency toGrosz(Currency amount)
{
    return amount.rounded(2, Rounding::HalfAwayFromZero);
}

Currency valueOrZero(const std::optional<Currency> &amount)
{
    return amount.value_or(Currency());
}

} // namespace

QString amountText(Currency amount)
{
    // Rounded first, so the text shows the exact grosz and never a binary fraction's neighbour.
    return controls::formatNumber(toGrosz(amount), QStringLiteral("#,##0.00"));
}

std::optional<Currency> amountOf(const QString &text)
{
    if (text.trimmed().isEmpty())
        return Currency();
    return Currency::parse(text);
}

std::optional<Currency> storedAmount(const QVariant &value)
{
    if (value.isNull())
        return std::nullopt;
    if (value.metaType() == QMetaType::fromType<Currency>())
        return value.value<Currency>();
    return Currency::fromDouble(value.toDouble());
}

// Net 99.99 at 23 percent: mulDiv gives 0.229977, held as 0.2300 with raw 2300, and times 100 that
// is 23.00.
Currency vatOf(Currency net, Currency ratePercent)
{
    // One rounding only: net x rate / 10000 to four decimals is the VAT to two decimals, a hundredth.
    return Currency::fromRaw(Currency::mulDiv(net, ratePercent, kTenThousand, Rounding::HalfAwayFromZero).raw() * 100);
}

Currency grossOf(Currency net, Currency vat)
{
    return toGrosz(net + vat);
}

QString cellText(const std::optional<Currency> &amount)
{
    return amount ? controls::formatNumber(*amount, QStringLiteral("#,##0.00##")) : QString();
}

RateRow editRow(RateRow row, int column)
{
    if (column == col::Netto && row.rate)
        row.vat = vatOf(valueOrZero(row.net), *row.rate);
    const Currency gross = grossOf(valueOrZero(row.net), valueOrZero(row.vat));
    // A net of 10 with a VAT of -10 blanks the cell just as two empty amounts do.
    row.gross = gross.isZero() ? std::nullopt : std::optional<Currency>(gross);
    return row;
}

Totals totalsOf(const QList<RateRow> &rows)
{
    Totals totals;
    for (const RateRow &row : rows) {
        totals.net += valueOrZero(row.net);
        totals.vat += valueOrZero(row.vat);
    }
    // Added from the unrounded sums, so no row's rounding enters.
    totals.gross = totals.net + totals.vat;
    return totals;
}

} // namespace purchases
