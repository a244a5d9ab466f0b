#pragma once
// Storing a sales document: the checks, then one transaction in which the number is taken, a stored
// version replaced, the header and lines written (a correction's lines before it beside them), the
// orders and transport orders linked, the pro forma removed on request, the numbering of a changed
// document checked, the cash document written and the attachments stored. Anything refused or
// failed rolls the whole of it back. No box is up while the transaction holds the write lock: the
// questions are answered before it, the messages told after it. After the commit the open
// registers learn of the document and the exchange rate is remembered.
#include "sales/SalesDocument.h"
#include "sales/SaveServices.h"

#include <QString>

#include <optional>

class QWidget;

namespace db {
class Database;
}

namespace sales {

enum class SaveStatus { Stored, Refused, Failed };

struct SaveResult {
    SaveStatus status = SaveStatus::Refused;
    QString mode; // "Nowy" or "Popraw", once the stored version was looked for
    // What the number and delivery boxes show afterwards: the number taken inside the transaction
    // and a delivery month's last day stay even when the transaction is rolled back.
    QString number;
    QVariant deliveryDate;
    Focus focus = Focus::None;
    std::optional<QString> remarks; // new remarks for the editor (and tab "Uwagi" shown)
    bool takenOverCleared = false;  // the pro forma was dealt with: the editor forgets it
    bool stored() const { return status == SaveStatus::Stored; }
};

// The checks and the transaction; messages and questions through the ui layer, failures reported
// as the caption followed by ":ZapiszDokument".
SaveResult ZapiszDokument(db::Database &database, const SalesDocument &document);

// Whether a new document with this payment form and these days is paid at once: only with 0 days,
// by the form's AutoRozlicz; false for a missing or unreadable form.
bool OdczytAutoRozlicz(const QDate &data, qint16 dni, qint32 indfpl);

// Deletes a sales document's lines and header by register and number in a transaction of its own
// (nested in an open one). A failure is reported as the caption followed by ":UsunProForme" and
// gives false with nothing deleted. The kind is not used.
bool UsunProForme(db::Database &database, qint32 indrsp, const QString &inddok, const QString &numer,
                  const QString &caption);

// After the commit: the open sales registers refreshed, the rate remembered for the currency when
// the rate box showed one, the balance windows refreshed. Failures are passed over.
void PoZapisie(const SalesDocument &document, const SaveResult &result);

// The document printouts' mask by the kind and the register's VAT basis and method; empty for a
// combination that has none.
QString MaskaDokumentu(const QString &kind, const QString &podstawaVAT, const QString &sposobVAT);
// The print dialog's arguments for the document just saved.
PrintRequest DrukujDokument(const SalesDocument &document, QWidget *owner);

// The cash document's arguments: the PLN gross total, and for the intra-community kinds the gross
// total in the document currency beside it.
CashDocumentRequest cashRequest(const SalesDocument &document, const QString &mode);

} // namespace sales
