#pragma once
// The small reads of the sales editor and its line dialog on the open database and the settings:
// the register's start values, payment forms, the last exchange rate of a currency, a rate's
// classification rule, a product's group mark and its remembered prices. Each reads afresh;
// nothing is cached.
#include "platform/numbers/Currency.h"
#include "sales/LineValues.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <optional>

namespace db {
class Database;
}

namespace sales {

// The values of the first row a snapshot of the statement reads, by position; nothing when it
// reads none. A failed read throws.
std::optional<QVariantList> firstRow(db::Database &database, const QString &sql, const QVariantList &params);
// A value as text; Null is the empty text.
QString textOf(const QVariant &value);

// What a register's new documents start with (Null where it names nothing).
struct RegisterStart {
    QVariant kind;
    QVariant paymentForm;
    QString days;
    QString term;
    QVariant bankAccount;
    QVariant currency;   // Null also for an empty code
    bool locked = false; // the buyer's payment terms do not replace these
};
// None when the register has no row; a failed read throws.
std::optional<RegisterStart> readRegisterStart(qint32 indrsp);

// Whether the payment form has no due date (the result) and whether it settles the document at
// once (autoRozlicz, left alone when the form is missing). False for a key not above 0, a missing
// row or a failed read.
bool BezTerminu(qint32 indfpl, bool &autoRozlicz);

// The rate a setting "Kurs <code>" gives on the day: its first ten characters must be that day
// ("dd.MM.yyyy"); the number from its twelfth character on (a "," read as ".", up to the first
// character that cannot belong to a number) when above 0. Anything else gives none.
std::optional<num::Currency> kursZDnia(const QString &stored, const QDate &day);
// The setting "Kurs <code>" read from the program key (an empty value written when missing); an
// empty code reads nothing.
QString storedKurs(const QString &code);

// True when the rate requires a classification (swvat.Wymksp), false when it does not or the rate
// is missing, true when the row cannot be read.
bool WymaganaKlasyfikacja(const QString &indvat);
// The accounting mark of the product's group; empty without a group or a mark.
QString WyroznikProduktu(qint32 indpro);
// The five remembered prices of a product; all 0 for a missing product or a failed read.
ProductPrices OdczytCen(qint32 indpro);
// A money column as a price: Null is 0.
num::Currency priceOf(const QVariant &stored);

} // namespace sales
