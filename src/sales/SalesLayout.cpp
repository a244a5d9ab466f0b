/*
 * Holds the rules that turn a register's VAT settings and a document's kind into column widths,
 * captions and window heights. Most functions only compute from their arguments; UstawKolumny and
 * applyRegisterColumns are the ones that touch a grid, and the columns must be created by the
 * first before the second can adjust them. Kind codes are compared with case, by prefix, by
 * content or whole, depending on the rule.
 */
#include "sales/SalesLayout.h"

#include "framework/FlexHelpers.h"
#include "platform/controls/FlexGrid.h"

#include <QStringList>

#include <algorithm>

namespace sales {

namespace {

constexpr int kLeft = 1;
constexpr int kCentre = 4;
constexpr int kRight = 7;

} // namespace

const std::array<ColumnSpec, 19> &lineColumns()
{
    // The captions match those lineCells fills; a column added here without a cell there would
    // have no text.
    static const std::array<ColumnSpec, 19> columns = {{
        {kol::Lp, 400, kRight},          {kol::Indpro, 0, kRight},         {kol::Symbol, 0, kLeft},
        {kol::Nazwa, 3000, kLeft},       {kol::Ilosc, 900, kRight},        {kol::Jm, 500, kLeft},
        {kol::CenaNetto, 1000, kRight},  {kol::CenaBrutto, 1000, kRight},  {kol::CenaEuro, 1000, kRight},
        {kol::StVat, 600, kCentre},      {kol::WartNetto, 1200, kRight},   {kol::KwotaVat, 1100, kRight},
        {kol::WartBrutto, 1200, kRight}, {kol::Klasyfikacja, 1000, kLeft}, {kol::NrStat, 1500, kLeft},
        {kol::Wyroznik, 800, kLeft},     {kol::NettoWal, 1200, kRight},    {kol::VatWal, 1100, kRight},
        {kol::BruttoWal, 1200, kRight},
    }};
    return columns;
}

void UstawKolumny(controls::FlexGrid &grid)
{
    for (const ColumnSpec &column : lineColumns())
        framework::FlexColAdd(grid, column.caption, column.width, column.alignment);
}

bool grossBasis(const QString &podstawaVAT)
{
    return podstawaVAT == QLatin1String("BRUTTO");
}

bool vatPerLine(const QString &sposobVAT)
{
    return sposobVAT == QLatin1String("POZYCJA");
}

RegisterColumns registerColumns(const QString &podstawaVAT, const QString &sposobVAT)
{
    // Not the opposite of vatPerLine: a method that is neither "STOPKA" nor "POZYCJA" shows the
    // VAT and both values here, while vatPerLine gives false for it.
    const bool onTotals = sposobVAT == QLatin1String("STOPKA");
    // The net price stays hidden with either method; VAT on the totals also hides the net value
    // and the VAT, leaving only the gross price and gross value.
    if (grossBasis(podstawaVAT))
        return onTotals ? RegisterColumns{0, 1000, 0, 0, 1200, 9} : RegisterColumns{0, 1000, 1200, 1100, 1200, 9};
    return onTotals ? RegisterColumns{1000, 0, 1200, 0, 0, 11} : RegisterColumns{1000, 0, 1200, 1100, 1200, 11};
}

void applyRegisterColumns(controls::FlexGrid &grid, const RegisterColumns &columns)
{
    framework::FlexColWidthSet(grid, kol::CenaNetto, columns.cenaNetto);
    framework::FlexColWidthSet(grid, kol::CenaBrutto, columns.cenaBrutto);
    framework::FlexColWidthSet(grid, kol::WartNetto, columns.wartNetto);
    framework::FlexColWidthSet(grid, kol::KwotaVat, columns.kwotaVat);
    framework::FlexColWidthSet(grid, kol::WartBrutto, columns.wartBrutto);
    framework::FlexColPropSet(grid, kol::WartBrutto, columns.bruttoPosition);
}

bool isCorrection(const QString &kind)
{
    return kind.startsWith(QLatin1String("KF"));
}

bool isEuroKind(const QString &kind)
{
    return kind == QLatin1String("FWDT") || kind == QLatin1String("KFWDT");
}

bool hasCurrencyTotals(const QString &kind)
{
    return kind.contains(QLatin1String("WDT"));
}

QString correctedKind(const QString &kind)
{
    // Cuts the first letter whatever it is, so "FVAT" would become "VAT"; ask isCorrection first.
    // An empty kind stays empty.
    return kind.mid(1);
}

KindLayout kindLayout(const QString &kind)
{
    const bool correction = isCorrection(kind);
    // A separate test from isEuroKind: "FWDT" passes both, but another code containing "WDT" gets
    // the currency totals and the taller window without the euro prices.
    const bool currency = hasCurrencyTotals(kind);
    return {correction ? QStringLiteral("Winno być po korekcie") : QStringLiteral("Pozycje dokumentu"), correction,
            isEuroKind(kind), currency, currency ? kEditorHeightWithCurrency : kEditorHeight};
}

QString invoiceKind(const QString &registerKinds)
{
    // Empty parts must go, because an empty code would pass the test below and be returned as the
    // invoice kind. "KFVAT;FPRO;FVAT" gives "FVAT".
    const QStringList kinds = registerKinds.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    const auto invoice = std::find_if(kinds.cbegin(), kinds.cend(), [](const QString &code) {
        return !isCorrection(code) && code != QLatin1String("FPRO");
    });
    return invoice == kinds.cend() ? QString() : *invoice;
}

bool homeCurrency(const QString &code)
{
    // Only the second test ignores case: "zł" is the home currency, "pln" is not.
    return code == QLatin1String("PLN") || code.toUpper() == QStringLiteral("ZŁ");
}

QRect placeOnScreen(QPoint frameTopLeft, QSize wanted, QSize frame, const QRect &area)
{
    // Example: area 1000 by 800 at (0, 0), frame 10 by 30, wanted 400 by 300 at (900, 100). The
    // size fits, the outer rectangle is 410 by 330, and its right edge moves from 1309 to 999, so
    // the result is (590, 100) with 400 by 300.
    const QSize size = wanted.boundedTo(area.size() - frame);
    QRect outer(frameTopLeft, size + frame);
    outer.moveRight(qMin(outer.right(), area.right()));
    outer.moveBottom(qMin(outer.bottom(), area.bottom()));
    // Left and top are corrected last; as the outer size was limited to the area, this cannot push
    // the right or bottom edge out again.
    outer.moveTopLeft(QPoint(qMax(outer.left(), area.left()), qMax(outer.top(), area.top())));
    return {outer.topLeft(), size};
}

} // namespace sales
