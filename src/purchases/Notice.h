#pragma once
// The e-mail notice a saved purchase document sends to the department it was passed to. Its subject
// and body come from email.ini (section "Faktury", keys "Temat" and "Tresc", with the document's
// values in the placeholders) or, when the file gives no body, are built in. The mail mode "1"
// (setting "Bez MAPI") sends the short form the mail link always had; every mode hands the
// recipient, subject, body and attached files to the mail layer as separate values, which encodes
// each of them itself.
#include "platform/mail/Mail.h"
#include "purchases/EditorData.h"
#include "registers/Attachments.h"

#include <QList>
#include <QString>

namespace purchases {

// The document's values as the editor shows them.
struct NoticeValues {
    QString recipient;   // the department's address; empty: the user fills it in
    QString numer;       // @RejestrNumer
    QString data;        // @RejestrData, the date as shown
    QString kindName;    // the document kind as its box shows it
    QString numdok;      // @DokumentNumer
    QString datawyst;    // @DokumentData
    QString dotyczy;     // @DokumentDotyczy
    QString uwagi;       // @DokumentUwagi
    QString netto;       // @DokumentNetto
    QString vat;         // @DokumentVAT
    QString brutto;      // @DokumentWartosc and @DokumentBrutto
    QString forma;       // @PlatnoscForma: the payment form's name
    QString termin;      // @PlatnoscTermin
    QString supplierBox; // the supplier as the editor shows it: name, line break, address
    Contractor supplier; // @KontrahentNazwa and @KontrahentAdres
    QList<registers::Attachment> attachments;
};

inline constexpr char NoticeSubject[] = "Nowy dokument zakupu";

// The message for the mail mode. Attached files are the attachments' files that exist, in list
// order; a stored path naming the documents folder is read against the folder as it is set now.
mail::Message noticeMessage(const NoticeValues &values, const QString &mailMode);

// Sends the notice; a failure of the mail program is passed over (the document is stored).
void sendNotice(const NoticeValues &values, const QString &mailMode);

} // namespace purchases
