#include "sales/OrderLines.h"

#include "platform/controls/NumberFormat.h"
#include "platform/db/Recordset.h"
#include "sales/LineValues.h"
#include "sales/SalesLayout.h"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace sales {

namespace {

using num::Currency;

const QString kCellMask = QStringLiteral("#,##0.00");
const Currency kHundred = Currency::fromUnits(100);

QString text(const db::Recordset &row, const char *name)
{
    const QVariant value = row.value(QLatin1String(name));
    return value.isNull() ? QString() : value.toString();
}

// A key read as a 32-bit number: Null, or a number no key can be, gives 0.
qint32 key32(const QVariant &value)
{
    if (value.isNull())
        return 0;
    bool number = false;
    const qint64 key = value.toLongLong(&number);
    if (!number || key < std::numeric_limits<qint32>::min() || key > std::numeric_limits<qint32>::max())
        return 0;
    return qint32(key);
}

QString cell(const Amount &amount)
{
    return controls::formatNumber(amount.orZero().value(), kCellMask);
}

} // namespace

OrderHeader readOrderHeader(const db::Recordset &header)
{
    OrderHeader h;
    h.indrzm = key32(header.value(QStringLiteral("Indrzm")));
    h.numer = text(header, "Numer");
    h.inddok = text(header, "Inddok");
    h.indkon = header.value(QStringLiteral("Indkon"));
    h.numrsp = text(header, "numrsp");
    return h;
}

OrderLine readOrderLine(const db::Recordset &line)
{
    OrderLine l;
    l.pozycja = text(line, "Pozycja");
    const QVariant indpro = line.value(QStringLiteral("Indpro"));
    l.indpro = indpro.isNull() ? QString() : indpro.toString();
    l.productKey = key32(indpro);
    l.nazwa = text(line, "Nazwa");
    l.symbol = text(line, "Symbol");
    const QVariant ilosc = line.value(QStringLiteral("Ilosc"));
    if (!ilosc.isNull())
        l.ilosc = ilosc.toDouble();
    l.indjed = text(line, "Indjed");
    const QVariant cena = line.value(QStringLiteral("Cena"));
    if (!cena.isNull())
        l.cena = cena.typeId() == qMetaTypeId<Currency>() ? cena.value<Currency>() : Currency::fromDouble(cena.toDouble());
    return l;
}

UnitPrices CenyPozycji(const std::optional<Currency> &cena, bool sourceNet, Currency rate)
{
    if (!cena || *cena <= Currency())
        return {};
    if (sourceNet)
        return {*cena, *cena + Currency::mulDiv(*cena, rate, kHundred, num::Rounding::HalfEven, 2)};
    const Currency divisor = kHundred + rate;
    const Currency vat =
        divisor.isZero() ? Currency() : Currency::mulDiv(*cena, rate, divisor, num::Rounding::HalfEven, 2);
    return {*cena - vat, *cena};
}

RowCells WierszZMPOZ(const OrderLine &line, const ProductFacts &product, const QString &wczyt_podstawa,
                     const QString &podstawaVAT, const QString &sposobVAT)
{
    const Currency rate = Currency::fromFloat(product.rate);
    const UnitPrices prices = CenyPozycji(line.cena, wczyt_podstawa == QLatin1String("NETTO"), rate);
    const bool counted = line.ilosc.has_value();
    const double quantity = std::fabs(line.ilosc.value_or(0));
    RowCells cells{{kol::Lp, line.pozycja},
                   {kol::Indpro, line.indpro},
                   {kol::Nazwa, line.nazwa},
                   {kol::Symbol, line.symbol},
                   {kol::Ilosc, counted ? controls::formatNumber(quantity, QStringLiteral("General Number")) : QString()},
                   {kol::Jm, line.indjed},
                   {kol::StVat, product.indvat},
                   {kol::CenaNetto, controls::formatNumber(prices.net, kCellMask)},
                   {kol::CenaBrutto, controls::formatNumber(prices.gross, kCellMask)}};

    // Any method but the footer one carries the VAT on the line here.
    const VatRules rules{grossBasis(podstawaVAT), sposobVAT != QLatin1String("STOPKA")};
    const Amount q = counted ? Amount(Currency::fromDouble(quantity)) : Amount();
    const LineValues values = ObliczWartosc({q, Amount(prices.net), Amount(prices.gross), Amount(), Amount(rate)}, rules);
    for (const Amount &amount : {values.netValue, values.vat, values.grossValue})
        if (amount.overflowed())
            throw std::overflow_error("line value");
    // With the VAT in the footer a line shows only the value of the basis.
    if (!rules.grossBasis || rules.perLine)
        cells.push_back({kol::WartNetto, cell(values.netValue)});
    if (rules.grossBasis || rules.perLine)
        cells.push_back({kol::WartBrutto, cell(values.grossValue)});
    if (rules.perLine)
        cells.push_back({kol::KwotaVat, cell(values.vat)});
    cells += {{kol::Klasyfikacja, product.indksp}, {kol::NrStat, product.symksp}, {kol::Wyroznik, product.indwks}};
    return cells;
}

QString orderBasisText(const QString &inddok, const QString &numer)
{
    return (inddok == QLatin1String("ZAM") ? QStringLiteral("Zamówienie") : QStringLiteral("Zapytanie ofertowe")) +
           QStringLiteral(" nr ") + numer;
}

QString alreadyInvoicedQuestion(const QString &numrsp)
{
    return QStringLiteral("Do zamówienia wystawiony już został dokument sprzedaży nr ") + numrsp +
           QStringLiteral(". Chcesz wczytać zamówienie?");
}

} // namespace sales
