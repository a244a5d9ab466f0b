#pragma once
// Payment terms of a purchase document: the days typed or chosen, the due date they give from the
// issue date and back, and what a payment form says about its term and its settling.
#include <QDate>
#include <QString>
#include <QVariant>

#include <optional>

namespace purchases {

// The number the days text begins with (blanks and a sign allowed before it); 0 when it begins with
// none: "30 dni" is 30, "abc" and "" are 0. Held within a year's thousand so a date can follow.
int daysOf(const QString &text);
// The due date: the issue date plus the days of the text; none without an issue date.
std::optional<QDate> dueDateFor(const std::optional<QDate> &issue, const QString &daysText);
// The days from the issue date to a later due date; none when the due date is not later.
std::optional<int> daysBetween(const QDate &issue, const QDate &due);

// Whether payment form `par_indfpl` has no term; `par_autorozlicz` gets whether it settles at once.
// A key of 0 or less answers false and leaves `par_autorozlicz` alone; a missing row or a failed
// read answers false (a form with a term that does not settle by itself).
bool OdczytBezTerminu(qint32 par_indfpl, bool &par_autorozlicz);
// Whether the save settles the document at once: a payment form is chosen, the days are 0 and the
// form settles automatically. The issue date plays no part.
bool AutoRozliczOdczyt(const QVariant &issueDate, qint16 days, const QVariant &paymentForm);

} // namespace purchases
