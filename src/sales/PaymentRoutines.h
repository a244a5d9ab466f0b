#pragma once
// The cash-document routines the sales registers call, registered at start-up by the subsystem
// that owns the cash documents. Until it does, none is registered: the register offers no payment
// dialog and refuses to delete a document whose register writes cash documents.
#include <QString>

#include <functional>

namespace db {
class Database;
}

namespace sales {

// Deletes, zeroes or keeps the cash document linked to a sales document, inside the caller's
// transaction (cash register, sales register, number); false stops the delete (the routine has
// asked its own questions).
using CashDocumentDelete =
    std::function<bool(db::Database &database, qint32 kasaIndrka, qint32 indrsp, const QString &numer)>;
// Opens the payment dialog of a document for a column caption, kind and number; it opens only for
// "Zapłacono" and "Do zapłaty".
using PaymentDialogOpener = std::function<void(const QString &caption, const QString &inddok, const QString &numer)>;

void setUsunDokumentKasowySp(CashDocumentDelete routine);
const CashDocumentDelete &UsunDokumentKasowySp();
void setZaplataSpOkno(PaymentDialogOpener opener);
const PaymentDialogOpener &ZaplataSpOkno();

} // namespace sales
