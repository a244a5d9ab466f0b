// The editor's receiver of warehouse documents: WpiszMGDOK and WpiszMGPOZ of dokFADOK.
#include "sales/WarehouseTakeOver.h"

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

SalesLine WierszMGPOZ(const WarehouseLine &line, const ProductData &product, const QString &podstawaVAT,
                      const QString &sposobVAT)
{
    SalesLine taken;
    taken.lp = fieldKey(line.pozycja);
    taken.indpro = fieldKey(line.indpro);
    taken.name = product.nazwa;
    taken.symbol = product.symbol;
    bool number = false;
    // A null quantity is never converted, so number stays false just as for a text that is no
    // number: the cell stays empty and the line is valued at 0.
    const double read = line.ilosc.isNull() ? 0 : line.ilosc.toDouble(&number);
    // The sign is dropped: a stored quantity of -5 is invoiced as 5.
    const double quantity = number ? std::abs(read) : 0;
    if (number)
        taken.quantity = quantity;
    taken.unit = product.indjed;
    taken.vatCode = product.indvat;

    // A line the warehouse holds at no purchase price goes on the invoice at no price.
    const bool priced = fieldMoney(line.cenazak).value_or(num::Currency()) > num::Currency();
    const num::Currency netPrice = priced ? product.cenanet : num::Currency();
    const num::Currency grossPrice = priced ? product.cenabr : num::Currency();
    taken.netPrice = takenAmount(netPrice);
    taken.grossPrice = takenAmount(grossPrice);

    const LineValues values =
        takenValues(Amount(num::Currency::fromDouble(quantity)), netPrice, grossPrice, product.rate, podstawaVAT);
    takeValuesByRules(taken, values, podstawaVAT, sposobVAT);
    takeClassification(taken, product);
    return taken;
}

void dokFADOK::WpiszMGPOZ(db::Recordset &rstPoz)
{
    const shell::SalesRegister &reg = shell::PrgStan().SpRejestr;
    SalesLines lines;
    // Reads from the recordset's current row to its end without going back, so it has to arrive on
    // the first row.
    for (; !rstPoz.eof(); rstPoz.moveNext()) {
        const WarehouseLine line = readWarehouseLine(rstPoz);
        lines.push_back(WierszMGPOZ(line, readProduct(*this, fieldKey(line.indpro)), reg.PodstawaVAT, reg.SposobVAT));
    }
    // Lines left from a correction would otherwise still be subtracted from the totals of the new
    // lines.
    setLines(LineSet::BeforeCorrection, {});
    finishTakenLines(*this, std::move(lines));
}

// With opcja "dokument" the editor is cleared and the buyer taken over. Otherwise only the lines
// and the basis text are replaced, and the rest of the header stays as typed.
bool dokFADOK::WpiszMGDOK(db::Recordset &rstDok, db::Recordset &rstPoz, const QString &opcja)
{
    return takeReported(*this, QStringLiteral("WpiszMGDOK"), [&] {
        if (opcja == QLatin1String("dokument")) {
            // Clears the form, so it has to come before the buyer, the lines and the basis text
            // are written.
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
