#pragma once
// Deleting a sales document: only the register's last document (unless the register lets users
// type numbers), never one of a closed month, and in one transaction its lines, its attachment rows
// and the document, with the links of orders and transport orders released and the linked cash
// document handed to the cash routine. The files of the attachments stay on disk.
#include "framework/RowCommands.h"
#include "platform/db/Database.h"
#include "sales/PaymentRoutines.h"

#include <QDate>
#include <QString>

class QWidget;

namespace sales {

struct DocumentDeletion {
    // The document as the list shows it.
    qint32 indrsp = 0;
    QString numer;
    QDate datawyst;
    bool wskzam = false;
    // The register's settings and the suite's programs sharing the database.
    bool numEdycja = false;
    qint32 kasaIndrka = 0;
    bool zamowieniaObecne = false;
    bool transportObecny = false;
    bool kasaObecna = false;
    CashDocumentDelete cash; // empty: no cash routine registered
};

// The document and its register's settings as they stand now: the current sales register, the
// presence flags and the registered cash routine.
DocumentDeletion currentDeletion(qint32 indrsp, const QString &numer, const QDate &datawyst, bool wskzam);

enum class DeleteAnswer {
    Delete, // confirmed
    Stop,   // refused or declined
    Edit,   // the user chose to correct the document instead
};

// The checks and questions before the delete: the closed month, the last number of the register
// (with the typed-numbers question or the offer to correct instead) and the confirmation.
DeleteAnswer UsunPytania(QWidget *parent, const DocumentDeletion &document);

// Whether the register holds a document of that number now (another workstation may have
// deleted the one the list shows).
bool DokumentZapisany(db::Database &database, const DocumentDeletion &document);

using framework::DeleteOutcome;

// The delete itself, in one transaction of the database: Kept when the month was closed meanwhile
// (the user is told) or the cash routine declined. A failing statement throws db::DbError with
// everything rolled back.
DeleteOutcome UsunDokument(QWidget *parent, db::Database &database, const DocumentDeletion &document);

// What the user is told of a closed month.
inline const QString kClosedMonthMessage =
    QStringLiteral("Dokument należy do zamkniętego miesiąca. Otwórz miesiąc (menu Narzędzia, polecenie Zamknięcie "
                   "miesiąca) i spróbuj ponownie.");

} // namespace sales
