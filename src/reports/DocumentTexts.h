#pragma once
// What the sales document printouts and the monthly sales note show besides their records: a
// document read at once into the texts and sums its printout shows (the VAT summary per rate, the
// correction's reference, the register's footer, the issuer, the company's town, the currency
// value, the payment text, the bank account), and the note's sums. Each reads the database only;
// none throws to its caller.
#include "platform/numbers/Currency.h"

#include <QList>
#include <QString>
#include <QVariant>

namespace db {
class Database;
}

namespace reports {

// One VAT rate of a document: the rate's key as the lines store it, and its sums.
struct VatRate {
    QString Indvat;
    num::Currency netto;
    num::Currency vat;
    num::Currency brutto;
    num::Currency vatPln; // the VAT at the document's exchange rate; 0 for documents in PLN
};

// Which document a printout reads and how: its register and number, its kind, the register's VAT
// basis and method, the register whose footer the printout carries, the own bank account it names
// and the mark the register's document names carry. The number is always bound as text.
struct DocumentKey {
    qint32 indrsp = 0;
    QString numer;
    QString kind;
    QString podstawaVAT;
    QString sposobVAT;
    qint32 footerRegister = 0;
    QVariant bankAccount;
    QString registerMark;
};

// What a sales document printout shows besides its records.
struct PrintedDocument {
    // The kind's name with the register's mark.
    QString title;
    // For a correction kind (beginning "KF", and "SKORF"): "do dokumentu: " + the corrected kind's
    // name + " Nr " + its number + " z dnia " + its date; empty for the other kinds.
    QString correctionReference;
    // One entry per rate of the lines (a correction's "before" lines too), highest percentage first,
    // and the sum of their gross values. A register that computes VAT on the totals ("STOPKA")
    // stores no VAT in its lines: the VAT of a rate is then the tax of its net sum ("NETTO") or of
    // its gross sum ("BRUTTO"), and the other value follows from it. Tax amounts round to the grosz
    // with halves away from zero.
    QList<VatRate> rates;
    num::Currency gross;
    // The footer register's text, at most the 255 characters the column keeps.
    QString footer;
    // First name and surname of the user who saved the document.
    QString issuer;
    // The payment form's name, and unless the form has no term ", termin płatności: ", the days
    // (when above 0) with " dni - ", and the due-date text; a term with its own leading "dni" gets
    // only a blank after the days, and days without a due-date text only " dni".
    QString payment;
    // The currency of the amounts: the document's own, "PLN" for one kept without a currency.
    QString currency;
    // The company's town.
    QString town;
    // The bank's name, ", " and the account number of the own bank account.
    QString bankAccount;
    // The sum of quantity x currency price over the lines.
    num::Currency currencyValue;
};

// The document read at once: its header with the footer, the town and the account, then its
// lines. A header that cannot be read is reported as "DokWydruk", a correction without its reference
// (or a correction not found) as "DokKorektaOpis", lines that cannot be read as "DokVatTabela"; what
// was not read stays empty.
PrintedDocument DokumentDoWydruku(db::Database &database, const DocumentKey &key);

// The monthly note's sums of one kind: "towary" and "uslugi" over the lines of products of that
// group kind, "razem" over the document headers; pro forma documents left out. `register` a sales
// register key (none or 0: all), `period` "month.year". The sums are Null when nothing matched.
// For "razem" of a register that computes VAT on the totals the notice explains which sums the
// note cannot show; otherwise the notice is left as passed.
struct NoteSums {
    QVariant netto; // num::Currency, or Null
    QVariant vat;
    QVariant brutto;
};
NoteSums NotaSumy(db::Database &database, const QString &kind, const QVariant &registerKey, const QVariant &period,
                  QString &notice);

} // namespace reports
