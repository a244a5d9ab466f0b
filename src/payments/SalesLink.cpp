/*
 * Connects the sales code to the cash documents through callbacks, which work from the moment
 * InstallSalesLink has run. A save then arrives in writeSalesCash, which copies the request into a
 * CashSource field by field.
 */
#include "payments/SalesLink.h"

#include "payments/CashDocuments.h"
#include "payments/Openers.h"
#include "sales/PaymentRoutines.h"
#include "sales/SaveServices.h"
#include "shell/PrgStan.h"

namespace payments {

namespace {

bool writeSalesCash(db::Database &database, const sales::CashDocumentRequest &request)
{
    CashSource source;
    source.mode = request.mode;
    source.sourceRegister = request.salesRegister;
    source.kind = request.kind;
    source.number = request.number;
    source.date = request.issueDate;
    source.amount = request.amount;
    source.currency = request.currency;
    source.amount2 = request.amount2;
    source.currency2 = request.currency2;
    source.contractor = request.buyer;
    source.contractorText = request.buyerText;
    source.remarks = request.remarks;
    // The register settings are read from the program state at the time of the call, whereas
    // source.sourceRegister is the key the request brought.
    return ZapiszDokumentKasowySp(database, shell::PrgStan().SpRejestr, source);
}

} // namespace

void InstallSalesLink()
{
    sales::setCashDocumentWriter(&writeSalesCash);
    // Captures nothing, so it holds no state that could go stale.
    sales::setUsunDokumentKasowySp(
        [](db::Database &database, qint32 cashRegister, qint32 salesRegister, const QString &number) {
            return UsunDokumentKasowySp(database, cashRegister, salesRegister, number);
        });
    sales::setZaplataSpOkno(&ZaplataSpOkno);
}

} // namespace payments
