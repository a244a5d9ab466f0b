#pragma once
// Storing a purchase document in one transaction: the register number taken for a new document,
// the stored header and amounts per VAT rate replaced, the attachment rows replaced (also those
// under the number the document was loaded with), and, when asked, the linked cash payment
// document written. Nothing of the document is stored unless all of it is.
//
// The editor gathers its controls into a PurchaseDocument; the save works on that record and the
// database alone, so it runs the same from the editor and from a test.
#include "platform/db/Database.h"
#include "platform/numbers/Currency.h"
#include "purchases/DocumentChecks.h"
#include "purchases/EditorData.h"
#include "registers/Attachments.h"
#include "shell/PrgStan.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

class QWidget;

namespace purchases {

// One row of the VAT-rate grid: its rate, the amounts as its cells hold them (none: a blank cell)
// and its remarks.
struct RateLine {
    QString rate;
    std::optional<num::Currency> net;
    std::optional<num::Currency> vat;
    std::optional<num::Currency> gross;
    QString notes;
};

// The editor's document as the save stores it.
struct PurchaseDocument {
    QString Numer; // the number box as it stands
    QDate Data;    // registration date
    QString Dotyczy;
    bool Wymwyj = false;
    QVariant Inddok;
    QString Numdok;
    QVariant Datawyst;          // QDate or Null
    bool saleDateShown = false; // Datasprz is stored only while its box is shown
    QVariant Datasprz;
    std::optional<num::Currency> WartNetto;
    std::optional<num::Currency> WartVAT;
    std::optional<num::Currency> WartBrutto;
    QVariant Indfpl;
    QString days; // the days box as typed
    QVariant TerPlat;
    QVariant Indwks;
    bool Ksiega = false;
    bool RejVAT = false;
    QVariant okoVAT; // the VAT month box: "month.year" or Null
    QVariant Indwks2;
    QVariant Indwal;
    Contractor supplier;
    QVariant Indkom; // Null for "(brak)"
    QString Uwagi;
    QString ZatwMer;
    QString ZatwZap;
    QList<registers::Attachment> attachments;
    QList<RateLine> rates;
    bool autoKW = false; // "Auto KW" ticked
};

// What the editor knows of the document beyond its fields.
struct EditorState {
    QString DokNumerStary;      // the number it was loaded with; empty for a new document
    bool newCaption = false;    // the caption is one of a new document's
    num::Currency DokZaplacono; // the paid amount loaded with it
    QString DokAutor;           // the user who saved it last
    QString userId;             // the user saving it now
    bool numberLocked = false;  // the number box is disabled
    QString caption;            // names the error report
};

struct SaveResult {
    bool stored = false;
    QString mode;   // "Nowy" or "Popraw" once the stored row was looked up
    QString number; // the number box afterwards: a number taken stays, stored or not
    QString focus;  // the control a check's refusal puts the focus on
};

// Stores the document after its field checks passed (`checked` holds the period of its date).
// Refusals have told the user; a database failure is reported as the caption followed by
// ":ZapiszDokument:", the lookup number and ":". Either leaves the database as it was.
SaveResult saveDocument(QWidget *parent, db::Database &database, const shell::PurchaseRegister &reg,
                        const PurchaseDocument &document, const EditorState &state, const FieldChecks &checked);

// The paid amount and payment date a document is stored with.
struct Payment {
    num::Currency Zaplacono;
    QVariant Datazaplaty;
};
// Changed: what it had. New and settled at once: its gross on its issue date. Otherwise unpaid.
Payment paymentOf(const QString &mode, const PurchaseDocument &document, const EditorState &state,
                  const QVariant &storedPaymentDate, bool settlesAtOnce);

} // namespace purchases
