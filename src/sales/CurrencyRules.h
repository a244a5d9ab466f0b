#pragma once
// The currency and exchange-rate rules of the sales editor: the currency a register gives a new
// document and whether the document may choose another, the currency a document taken over ends
// with, when the rate box is shown (a box not shown loses its rate), when lines wait for a rate,
// and what a new rate typed into an intra-community document leads to. Plain values in and out;
// the editor applies them to its boxes.
#include <QString>
#include <QVariant>

namespace sales {

// The register's currency, or the home currency when it names none; only then may the document
// choose another.
struct RegisterCurrency {
    QString currency;
    bool choosable = false;
};
RegisterCurrency registerCurrency(const QString &registerIndwal);

// A whole document taken over keeps the currency the editor had; without one, the register's.
QVariant takenOverCurrency(const QVariant &kept, const QString &registerIndwal);
// The currency a source names is taken only where the document may choose and the source names one.
bool takesNamedCurrency(bool choosable, const QVariant &named);

// The rate box: always for a euro kind; for another kind only in a foreign currency while the
// document's VAT total is there and not 0.
bool rateShown(const QString &kind, const QString &currency, const QVariant &vatTotal);
// Lines wait for the rate while its box is shown and holds nothing or 0.
bool rateMissing(bool shown, const QVariant &rate);

// What leaving the rate box of an intra-community document does with the new value.
enum class RateReaction {
    Restore, // empty or not above 0: the rate it had when it took the focus comes back
    Reprice, // another rate above 0: every line is priced again
    Nothing, // the same rate, or none known from before
};
RateReaction kursReakcja(const QVariant &rate, const QVariant &previous);

} // namespace sales
