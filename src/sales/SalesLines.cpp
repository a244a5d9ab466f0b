/*
 * Turns sales lines into grid cells, keeps a list numbered from 1 as lines are added and removed,
 * and reprices a whole list for an exchange rate. Repricing takes each line through quantityAmount
 * and repriceLine, then rounds the values with toGrosz before storing them. A quantity too large
 * for an amount travels as an overflow state instead of an exception, and an overflowed amount
 * shows as "#" in its cell.
 */
#include "sales/SalesLines.h"

#include "platform/controls/NumberFormat.h"
#include "sales/SalesLayout.h"
#include "sales/VatRates.h"

#include <stdexcept>

namespace sales {

namespace {

QString numberCell(int number)
{
    // A zero number or key leaves its cell empty, which LineGrid::hasLines reads as no line when
    // it is the first "L.p.".
    return number == 0 ? QString() : QString::number(number);
}

// The quantity as an amount of the line's arithmetic; one no amount can hold is an overflow.
Amount quantityAmount(const std::optional<double> &quantity)
{
    if (!quantity)
        return {};
    try {
        return num::Currency::fromDouble(*quantity);
    } catch (const std::overflow_error &) {
        return Amount::overflow();
    }
}

} // namespace

Amount toGrosz(const Amount &amount)
{
    // An amount without a value goes back as it came. Ties round away from zero: 0.125 gives 0.13
    // and -0.125 gives -0.13.
    if (!amount.hasValue())
        return amount;
    return amount.value().rounded(2, num::Rounding::HalfAwayFromZero);
}

QString amountCell(const Amount &amount)
{
    if (amount.overflowed())
        return QStringLiteral("#");
    // The price mask serves values too: after toGrosz they have no third decimal, so two are
    // shown, while a price such as 1.2345 shows four.
    return amount.hasValue() ? controls::formatNumber(amount.value(), kLinePriceMask) : QString();
}

RowCells lineCells(const SalesLine &line)
{
    return {{kol::Lp, numberCell(line.lp)},
            {kol::Indpro, numberCell(line.indpro)},
            {kol::Symbol, line.symbol},
            {kol::Nazwa, line.name},
            {kol::Ilosc,
             line.quantity ? controls::formatNumber(*line.quantity, QStringLiteral("General Number")) : QString()},
            {kol::Jm, line.unit},
            {kol::CenaNetto, amountCell(line.netPrice)},
            {kol::CenaBrutto, amountCell(line.grossPrice)},
            {kol::CenaEuro, amountCell(line.currencyPrice)},
            {kol::StVat, line.vatCode},
            {kol::WartNetto, amountCell(line.netValue)},
            {kol::KwotaVat, amountCell(line.vat)},
            {kol::WartBrutto, amountCell(line.grossValue)},
            {kol::Klasyfikacja, line.classification},
            {kol::NrStat, line.statNumber},
            {kol::Wyroznik, line.marker},
            {kol::NettoWal, amountCell(line.netCurrency)},
            {kol::VatWal, amountCell(line.vatCurrency)},
            {kol::BruttoWal, amountCell(line.grossCurrency)}};
}

void appendLine(SalesLines &lines, SalesLine line)
{
    // Taken before the push, so the first line gets 1; any number the caller set is overwritten.
    line.lp = int(lines.size()) + 1;
    lines.push_back(std::move(line));
}

bool replaceLine(SalesLines &lines, std::size_t index, const SalesLine &line)
{
    // False means nothing changed, either because the index is out of range or because the line is
    // equal. Unlike appendLine, this stores the number the line brings.
    if (index >= lines.size() || lines[index] == line)
        return false;
    lines[index] = line;
    return true;
}

void removeLine(SalesLines &lines, std::size_t index)
{
    if (index >= lines.size())
        return;
    lines.erase(lines.begin() + std::ptrdiff_t(index));
    // Closes the gap: removing the second of three lines leaves 1 and 2.
    for (std::size_t place = 0; place < lines.size(); ++place)
        lines[place].lp = int(place) + 1;
}

std::optional<int> topRowShowingLast(int lines)
{
    // Four lines or fewer need no scrolling; with 5 the top row is 2, with 10 it is 7.
    return lines > 4 ? std::optional<int>(lines - 3) : std::nullopt;
}

int repriceLines(SalesLines &lines, const Amount &exchangeRate, VatRules rules, const VatRates &rates)
{
    int tooLarge = 0;
    for (SalesLine &line : lines) {
        const std::optional<num::Currency> percent = rates.percent(line.vatCode);
        // A line whose VAT symbol has no known percent keeps its old amounts and is not counted in
        // the result.
        if (!percent)
            continue;
        const RepricedLine repriced =
            repriceLine({quantityAmount(line.quantity), line.netPrice, line.grossPrice, line.currencyPrice, *percent},
                        exchangeRate, rules);
        // Tested before the first assignment, so a line is either repriced whole or left whole
        // with its old amounts.
        if (repriced.overflowed()) {
            ++tooLarge;
            continue;
        }
        // The prices are stored as repriceLine gives them; only the values below are rounded to
        // the grosz.
        line.netPrice = repriced.netPrice;
        line.grossPrice = repriced.grossPrice;
        line.currencyPrice = repriced.currencyPrice;
        line.netValue = toGrosz(repriced.values.netValue);
        line.vat = toGrosz(repriced.values.vat);
        line.grossValue = toGrosz(repriced.values.grossValue);
        line.netCurrency = toGrosz(repriced.values.netCurrency);
        line.vatCurrency = toGrosz(repriced.values.vatCurrency);
        line.grossCurrency = toGrosz(repriced.values.grossCurrency);
    }
    return tooLarge;
}

} // namespace sales
