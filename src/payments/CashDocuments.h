#pragma once
// The cash documents ("KP" receipts, "KW" payments) that the suite's cash program keeps in "kadok"
// for the sales and purchase documents settled at once: written or rewritten when a document is
// saved, deleted or zeroed when it is deleted, with the cash register's running balances and the
// source document's paid amount recomputed.
//
// A cash document pays a source document through the link ZRodzaj ("SPR" sales, "ZAK" purchase,
// "RUM" contracts bill), ZRejestr (its register key) and ZNumer (its number).
//
// The routines run inside the caller's transaction when one is open (their writes nest in it) and
// in one of their own otherwise; a false result leaves nothing of theirs, and the caller is expected
// to roll its own rows back. They talk to the user through the ui layer and report database errors
// through ErrorReport. `database` must be the open database: the numbering and period services
// they call read that one.
#include "platform/db/Database.h"
#include "platform/numbers/Currency.h"
#include "shell/PrgStan.h"

#include <QDate>
#include <QString>
#include <QVariant>

namespace payments {

// The cash register a document register writes into (KasaIndrka, KasaKPIndopk, KasaKWIndopk,
// KasaAutoMod, KasaWaluta): the current register's own, shell::PrgStan().SpRejestr or ZakRejestr.
using CashLink = shell::RegisterCashLink;

// The source document as its save hands it over.
struct CashSource {
    QString mode;              // "Nowy" for a first save, "Popraw" for a changed document
    qint32 sourceRegister = 0; // Indrsp or Indrza
    QString kind;              // Inddok ("FVAT", "FZ"...)
    QString number;            // Numer
    QDate date;                // sales: the issue date; purchase: the register date (Data)
    num::Currency amount;      // the gross total, negative for a correction that lowers it
    QString currency;          // of the amount
    num::Currency amount2;     // the gross total in a second currency; 0: none
    QString currency2;         // of the second amount; empty: none
    qint32 contractor = 0;     // Indkon
    QString contractorText;    // the name, ", " and the address
    QString remarks;           // Uwagi
    QString supplierNumber;    // purchase only: the supplier's number (Numdok)
    QDate issueDate;           // purchase only: the supplier's issue date (Datawyst)
};

// Writes or rewrites the cash document of a saved document; false when a check refused it, the
// user chose to stop, or the database failed.
bool ZapiszDokumentKasowySp(db::Database &database, const CashLink &link, const CashSource &document);
bool ZapiszDokumentKasowyZak(db::Database &database, const CashLink &link, const CashSource &document);

// Deletes, zeroes or keeps the cash document of a document about to be deleted; false when the user
// stopped the deletion or the database failed.
bool UsunDokumentKasowySp(db::Database &database, qint32 cashRegister, qint32 sourceRegister, const QString &number);
bool UsunDokumentKasowyZak(db::Database &database, qint32 cashRegister, qint32 sourceRegister, const QString &number);

// Carries the running balance on from the cash document of that number (fromPrevious: from the one
// before it) through the end of the register. False after reporting an error, also for a number
// the register does not hold.
bool PrzeliczDokKasy(db::Database &database, qint32 cashRegister, const QString &number, bool fromPrevious);

// Recomputes the paid amount (Zaplacono, with Datazap today) of the source document from the cash
// documents linked to it, and the bank items when the bank program is present: "SPR" sums Ma into
// fadok, "ZAK" and "RUM" sum Wn into zadok and umrch. action "zapisz" ignores `extra`; a Null or
// empty kind does nothing. Database errors go to the caller.
bool ZaplaconoAktualizuj(db::Database &database, const QString &action, const QVariant &kind, qint32 sourceRegister,
                         const QString &number, num::Currency extra);

// The description of the source document a cash document carries ("Dotyczy").
QString OpisSprzedazy(const CashSource &document);
QString OpisZakupu(const CashSource &document);

} // namespace payments
