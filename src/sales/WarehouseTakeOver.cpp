// The editor's receiver of warehouse documents: WpiszMGDOK and WpiszMGPOZ of dokFADOK.
#include "sales/WarehouseTakeOver.h"

#include "framework/FlexHelpers.h"
#include "platform/controls/FlexGrid.h"
#include "platform/controls/NumberFormat.h"
#include "platform/db/Recordset.h"
#include "sales/SalesLayout.h"
#include "sales/dokFADOK.h"
#include "shell/PrgStan.h"

#include <QLineEdit>

#include <cmath>

namespace sales {

WarehouseLine readWarehouseLine(const db::Recordset &line)
{
    return {line.value(QStringLiteral("Pozycja")), line.value(QStringLiteral("Indpro")),
            line.value(QStringLiteral("Ilosc")), line.value(QStringLiteral("Cenazak"))};
}

RowCells WierszMGPOZ(const WarehouseLine &line, const ProductData &product, const QString &podstawaVAT,
                     const QString &sposobVAT)
{
    RowCells cells{{kol::Lp, fieldText(line.pozycja)},
                   {kol::Indpro, fieldText(line.indpro)},
                   {kol::Nazwa, product.nazwa},
                   {kol::Symbol, product.symbol}};
    bool number = false;
    const double read = line.ilosc.isNull() ? 0 : line.ilosc.toDouble(&number);
    const double quantity = number ? std::abs(read) : 0;
    cells.append({kol::Ilosc, number ? controls::formatNumber(quantity, QStringLiteral("General Number")) : QString()});
    cells.append({kol::Jm, product.indjed});
    cells.append({kol::StVat, product.indvat});

    // A line the warehouse holds at no purchase price goes on the invoice at no price.
    const bool priced = fieldMoney(line.cenazak).value_or(num::Currency()) > num::Currency();
    const num::Currency netPrice = priced ? product.cenanet : num::Currency();
    const num::Currency grossPrice = priced ? product.cenabr : num::Currency();
    cells.append({kol::CenaNetto, takenAmount(netPrice)});
    cells.append({kol::CenaBrutto, takenAmount(grossPrice)});

    const LineValues values =
        takenValues(Amount(num::Currency::fromDouble(quantity)), netPrice, grossPrice, product.rate, podstawaVAT);
    cells += valueCellsByRules(values, podstawaVAT, sposobVAT);
    cells += classificationCells(product);
    return cells;
}

void dokFADOK::WpiszMGPOZ(db::Recordset &rstPoz)
{
    const shell::SalesRegister &reg = shell::PrgStan().SpRejestr;
    framework::FlexClear(*gridPoz);
    framework::FlexClear(*gridKor);
    for (; !rstPoz.eof(); rstPoz.moveNext()) {
        const WarehouseLine line = readWarehouseLine(rstPoz);
        qint32 row = 0;
        WstawWiersz(*gridPoz, QString(), row);
        putCells(*gridPoz,
                 WierszMGPOZ(line, readProduct(*this, fieldKey(line.indpro)), reg.PodstawaVAT, reg.SposobVAT));
    }
    finishTakenLines(*this);
}

bool dokFADOK::WpiszMGDOK(db::Recordset &rstDok, db::Recordset &rstPoz, const QString &opcja)
{
    return takeReported(*this, QStringLiteral("WpiszMGDOK"), [&] {
        if (opcja == QLatin1String("dokument")) {
            startTakenDocument();
            takeBuyer(*this, rstDok.value(QStringLiteral("Indkon")));
        }
        yieldOnce();
        WpiszMGPOZ(rstPoz);
        txtPodstawa->setText(fieldText(rstDok.value(QStringLiteral("Inddok"))) + QStringLiteral(" nr ") +
                             fieldText(rstDok.value(QStringLiteral("Numer"))));
        return true;
    });
}

} // namespace sales
