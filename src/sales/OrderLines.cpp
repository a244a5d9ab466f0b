/*
 * Turns the rows of an order into lines of a sales document. The header and line readers copy
 * fields out of the recordset; the conversion then derives both unit prices from the order's
 * single price, has the values worked out by the register's VAT rules and adds the product's VAT
 * code and classification. Two further functions word the Polish texts that name the order or ask
 * whether to load it again.
 */
#include "sales/OrderLines.h"

#include "platform/db/Recordset.h"
#include "sales/SalesLayout.h"

#include <cmath>
#include <stdexcept>

namespace sales {

namespace {

using num::Currency;

const Currency kHundred = Currency::fromUnits(100);

} // namespace

OrderHeader readOrderHeader(const db::Recordset &header)
{
    return {.indrzm = fieldKey(header.value(QStringLiteral("Indrzm"))),
            .numer = fieldText(header.value(QStringLiteral("Numer"))),
            .inddok = fieldText(header.value(QStringLiteral("Inddok"))),
            .indkon = header.value(QStringLiteral("Indkon")),
            .numrsp = fieldText(header.value(QStringLiteral("numrsp")))};
}

OrderLine readOrderLine(const db::Recordset &line)
{
    // Read once and used twice, as the text of the cell and as a key.
    const QVariant indpro = line.value(QStringLiteral("Indpro"));
    const QVariant ilosc = line.value(QStringLiteral("Ilosc"));
    // A Null quantity stays absent instead of becoming 0, since the conversion leaves the line's
    // quantity unset in that case.
    return {.pozycja = fieldText(line.value(QStringLiteral("Pozycja"))),
            .indpro = fieldText(indpro),
            .productKey = fieldKey(indpro),
            .nazwa = fieldText(line.value(QStringLiteral("Nazwa"))),
            .symbol = fieldText(line.value(QStringLiteral("Symbol"))),
            .ilosc = ilosc.isNull() ? std::nullopt : std::optional<double>(ilosc.toDouble()),
            .indjed = fieldText(line.value(QStringLiteral("Indjed"))),
            .cena = fieldMoney(line.value(QStringLiteral("Cena")))};
}

UnitPrices CenyPozycji(const std::optional<Currency> &cena, bool sourceNet, Currency rate)
{
    // A missing price, 0 or a negative one leaves both unit prices empty.
    if (!cena || *cena <= Currency())
        return {};
    // The VAT is rounded to two decimals with ties to the even digit before it is added: 10.00 at
    // 23 percent gives 2.30 and a gross of 12.30. A net price with four decimals keeps them.
    if (sourceNet)
        return {*cena, *cena + Currency::mulDiv(*cena, rate, kHundred, num::Rounding::HalfEven, 2)};
    // For a gross price the VAT is rate / (100 + rate) of it: 123.00 at 23 percent holds 23.00,
    // leaving 100.00. Subtracting the rounded VAT makes net and VAT add up to the gross exactly. A
    // rate of -100 would divide by 0, so the VAT is then taken as 0.
    const Currency divisor = kHundred + rate;
    const Currency vat =
        divisor.isZero() ? Currency() : Currency::mulDiv(*cena, rate, divisor, num::Rounding::HalfEven, 2);
    return {*cena - vat, *cena};
}

SalesLine WierszZMPOZ(const OrderLine &line, const ProductFacts &product, const QString &wczyt_podstawa,
                      const QString &podstawaVAT, const QString &sposobVAT)
{
    const Currency rate = Currency::fromFloat(product.rate);
    // Two bases meet here: this one says how the order's price was entered, while podstawaVAT
    // below decides which price the values start from. Both unit prices are therefore worked out
    // first. Any text other than "NETTO" counts as gross.
    const UnitPrices prices = CenyPozycji(line.cena, wczyt_podstawa == QLatin1String("NETTO"), rate);
    const bool counted = line.ilosc.has_value();
    // The sign is dropped, so an order quantity of -3 is taken as 3.
    const double quantity = std::fabs(line.ilosc.value_or(0));
    SalesLine taken;
    taken.lp = line.pozycja.toInt();
    taken.indpro = fieldKey(line.indpro);
    taken.name = line.nazwa;
    taken.symbol = line.symbol;
    if (counted)
        taken.quantity = quantity;
    taken.unit = line.indjed;
    taken.vatCode = product.indvat;
    taken.netPrice = takenAmount(prices.net);
    taken.grossPrice = takenAmount(prices.gross);

    // Any method but the footer one carries the VAT on the line here.
    const VatRules rules{grossBasis(podstawaVAT), sposobVAT != QLatin1String("STOPKA")};
    const Amount q = counted ? Amount(Currency::fromDouble(quantity)) : Amount();
    const LineValues values = takenValues(q, prices.net, prices.gross, product.rate, rules);
    // Checked before the values are put on the line: one that is too large ends the whole
    // conversion with an exception, so the caller gets no line holding an overflowed value.
    for (const Amount &amount : {values.netValue, values.vat, values.grossValue})
        if (amount.overflowed())
            throw std::overflow_error("line value");
    // With the VAT in the footer a line holds only the value of the basis.
    takeValues(taken, values, !rules.grossBasis || rules.perLine, rules.grossBasis || rules.perLine, rules.perLine);
    takeClassification(taken, product);
    return taken;
}

QString orderBasisText(const QString &inddok, const QString &numer)
{
    // Every code other than "ZAM" is worded as a request for quotation.
    return (inddok == QLatin1String("ZAM") ? QStringLiteral("Zamówienie") : QStringLiteral("Zapytanie ofertowe")) +
           QStringLiteral(" nr ") + numer;
}

QString alreadyInvoicedQuestion(const QString &numrsp)
{
    // The number goes in as given, so an empty one leaves a gap before the full stop.
    return QStringLiteral("Do zamówienia wystawiony już został dokument sprzedaży nr ") + numrsp +
           QStringLiteral(". Chcesz wczytać zamówienie?");
}

} // namespace sales
