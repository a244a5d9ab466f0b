// The sales document editor taking an order of the orders program over: WpiszZMDOK and
// WpiszZMPOZ of dokFADOK, called by the order picker. The order becomes a new document with its
// buyer, or gives the current document its lines; either way the document remembers the order, so
// that its save links the invoice to it.
#include "sales/dokFADOK.h"

#include "platform/controls/ListControls.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Ui.h"
#include "registers/DocumentKinds.h"
#include "sales/OrderLines.h"
#include "shell/ErrorReport.h"
#include "shell/PrgStan.h"
#include "shell/SkipFailure.h"
#include "takeover/DocumentPicker.h"

#include <QLineEdit>

#include <exception>

namespace sales {

bool dokFADOK::WpiszZMDOK(db::Recordset &rstDok, db::Recordset &rstPoz, const QString &opcja)
{
    OrderHeader order;
    try {
        order = readOrderHeader(rstDok);
    } catch (...) {
        shell::ErrorReport(windowTitle() + QStringLiteral(":WpiszZMDOK"));
        return false;
    }
    if (!order.numrsp.isEmpty() && !agreed(this, alreadyInvoicedQuestion(order.numrsp)))
        return false;
    QString podstawa;
    // A register that cannot be read has other rules than any sales register.
    shell::skipFailure([&] { podstawa = registers::RejestrZmVAT(order.indrzm); });
    if (podstawa != shell::PrgStan().SpRejestr.PodstawaVAT && !agreed(this, takeover::kOtherVatRulesQuestion))
        return false;

    if (opcja == QLatin1String("dokument")) {
        shell::skipFailure([&] { startTakenDocument(); });
        try {
            takeBuyer(*this, order.indkon);
        } catch (...) {
            shell::ErrorReport(windowTitle() + QStringLiteral(":WpiszZMDOK"));
        }
    }
    yieldOnce();
    try {
        WpiszZMPOZ(rstPoz, podstawa);
    } catch (...) {
        // The lines read before the failure stay, with their totals.
        shell::ErrorReport(windowTitle() + QStringLiteral(":WpiszZMDOK"));
    }
    zamIndrzm = order.indrzm;
    zamNumer = order.numer;
    txtPodstawa->setText(orderBasisText(order.inddok, order.numer));
    zmiana = true;
    return true;
}

void dokFADOK::WpiszZMPOZ(db::Recordset &rstPoz, const QString &wczyt_podstawa)
{
    const shell::SalesRegister &reg = shell::PrgStan().SpRejestr;
    SalesLines lines;
    std::exception_ptr failure;
    try {
        if (rstPoz.isOpen() && (!rstPoz.bof() || !rstPoz.eof()))
            rstPoz.moveFirst();
        for (; rstPoz.isOpen() && !rstPoz.eof(); rstPoz.moveNext()) {
            const OrderLine line = readOrderLine(rstPoz);
            lines.push_back(WierszZMPOZ(line, readProductRules(*this, line.productKey), wczyt_podstawa, reg.PodstawaVAT,
                                        reg.SposobVAT));
        }
    } catch (...) {
        failure = std::current_exception();
    }
    setLines(LineSet::BeforeCorrection, {});
    finishTakenLines(*this, std::move(lines));
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace sales
