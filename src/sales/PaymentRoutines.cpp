/*
 * Keeps one slot per routine, created empty on first use; a setter replaces its content, and a
 * getter returns a reference to the slot itself, so the reference shows later registrations.
 */
#include "sales/PaymentRoutines.h"

namespace sales {

namespace {

CashDocumentDelete &cashDelete()
{
    static CashDocumentDelete routine;
    return routine;
}

PaymentDialogOpener &paymentOpener()
{
    static PaymentDialogOpener opener;
    return opener;
}

} // namespace

void setUsunDokumentKasowySp(CashDocumentDelete routine)
{
    cashDelete() = std::move(routine);
}

const CashDocumentDelete &UsunDokumentKasowySp()
{
    return cashDelete();
}

void setZaplataSpOkno(PaymentDialogOpener opener)
{
    paymentOpener() = std::move(opener);
}

const PaymentDialogOpener &ZaplataSpOkno()
{
    return paymentOpener();
}

} // namespace sales
