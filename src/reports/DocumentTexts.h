#pragma once
// What the sales document printouts and the monthly sales note show besides their records: the VAT
// summary per rate, the correction's reference, the register's footer, the issuer, the company's
// town, the currency value, the payment text, the bank account and the note's sums. Each reads
// the database only; none throws to its caller. Documents are chosen by register key and number,
// the number always as a bound text.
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

// Appends one entry per rate of the document's lines (all of them, a correction's "before" lines
// too), highest percentage first, and returns the sum of their gross values. A register that
// computes VAT on the totals ("STOPKA") stores no VAT in its lines: the VAT of a rate is then the
// tax of its net sum ("NETTO") or of its gross sum ("BRUTTO"), and the other value follows from it.
// Tax amounts round to the grosz with halves away from zero. A failure is reported as
// "DokVatTabela" and gives 0, with the rates appended so far.
num::Currency DokVatTabela(db::Database &database, qint32 indrsp, const QString &numer, const QString &podstawaVAT,
                           const QString &sposobVAT, QList<VatRate> &rates);

// "do dokumentu: " + the corrected kind's name + " Nr " + number + " z dnia " + date, for every
// correction kind (beginning "KF", and "SKORF"); empty for other kinds. A correction without its
// reference, or a missing document, is reported as "DokKorektaOpis" and gives the empty text.
QString DokKorektaOpis(db::Database &database, qint32 indrsp, const QString &numer, const QString &kind);

// The register's footer text.
QString RejestrStopka(db::Database &database, qint32 indrsp);
// First name and surname of the user who saved the document.
QString DokWystawil(db::Database &database, qint32 indrsp, const QString &numer);
// The company's town.
QString FirmaMiejscowosc(db::Database &database);
// The currency of the document's amounts: its own, "PLN" for a document kept without one.
QString DokWaluta(db::Database &database, qint32 indrsp, const QString &numer);
// The sum of quantity x currency price over the document's lines.
num::Currency DokWartWal(db::Database &database, qint32 indrsp, const QString &numer);
// The payment form's name, and unless the form has no term ", termin płatności: ", the days
// (when above 0) with " dni - ", and the due-date text.
QString DokPlatnosc(db::Database &database, qint32 indrsp, const QString &numer);
// The bank's name, ", " and the account number of an own bank account.
QString RachunekOpis(db::Database &database, qint32 indrch);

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
