// The sales document editor taking an order of the orders program over: WpiszZMDOK and
// WpiszZMPOZ of dokFADOK, called by the order picker. The order becomes a new document with its
// buyer, or gives the current document its lines; either way the document remembers the order, so
// that its save links the invoice to it.
#include "sales/dokFADOK.h"

#include "connection/Connection.h"
#include "framework/FlexHelpers.h"
#include "platform/controls/FlexGrid.h"
#include "platform/controls/ListControls.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Ui.h"
#include "registers/DocumentKinds.h"
#include "sales/OrderLines.h"
#include "shell/ErrorReport.h"
#include "shell/PrgStan.h"
#include "takeover/DocumentPicker.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include <exception>

namespace sales {

namespace {

bool agreed(QWidget *editor, const QString &question)
{
    return ui::ask(editor, question, ui::Buttons::YesNo, ui::Icon::Question, ui::Answer::No) == ui::Answer::Yes;
}

// The order's buyer, when the contractor still exists.
void takeOrderBuyer(dokFADOK &editor, const QVariant &indkon)
{
    if (indkon.isNull())
        return;
    db::Recordset buyer = connection::BaseCurrent().openRecordset(
        QStringLiteral("SELECT * FROM swkon WHERE indkon = ?"), db::RecordsetType::Snapshot, {indkon});
    if (!buyer.eof())
        editor.WpiszSWKON(buyer);
    buyer.close();
}

// The product of a line as it is now; a product gone gives no rate and no classification.
ProductFacts productFacts(dokFADOK &editor, qint32 indpro)
{
    ProductFacts facts;
    editor.StawkaProduktu(indpro, facts.indvat, facts.rate);
    editor.KlasyfikacjaProduktu(indpro, facts.indksp, facts.symksp, facts.indwks);
    return facts;
}

} // namespace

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
    try {
        podstawa = registers::RejestrZmVAT(order.indrzm);
    } catch (...) {
        // A register that cannot be read has other rules than any sales register.
    }
    if (podstawa != shell::PrgStan().SpRejestr.PodstawaVAT && !agreed(this, takeover::kOtherVatRulesQuestion))
        return false;

    if (opcja == QLatin1String("dokument")) {
        try {
            NowyDokument();
        } catch (...) {
        }
        try {
            takeOrderBuyer(*this, order.indkon);
        } catch (...) {
            shell::ErrorReport(windowTitle() + QStringLiteral(":WpiszZMDOK"));
        }
    }
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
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
    framework::FlexClear(*gridPoz);
    framework::FlexClear(*gridKor);
    std::exception_ptr failure;
    try {
        if (rstPoz.isOpen() && (!rstPoz.bof() || !rstPoz.eof()))
            rstPoz.moveFirst();
        for (; rstPoz.isOpen() && !rstPoz.eof(); rstPoz.moveNext()) {
            const OrderLine line = readOrderLine(rstPoz);
            const RowCells cells = WierszZMPOZ(line, productFacts(*this, line.productKey), wczyt_podstawa,
                                               reg.PodstawaVAT, reg.SposobVAT);
            qint32 row = 0;
            WstawWiersz(*gridPoz, QString(), row);
            for (const auto &[caption, text] : cells)
                framework::FlexCellSet(*gridPoz, caption, text);
        }
    } catch (...) {
        failure = std::current_exception();
    }
    // Lines of a correction tied to its document may be neither added nor deleted.
    cmdPozNowa->setEnabled(cmbDokKor->isEnabled());
    cmdPozUsun->setEnabled(cmbDokKor->isEnabled());
    if (tabPoz->isTabVisible(1))
        tabPoz->setCurrentIndex(0);
    SumujWartosc();
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace sales
