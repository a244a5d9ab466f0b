#pragma once
// The balance of sales and purchases over a range of months, apart from its window: the one query
// (a union of a total row and a breakdown per side, and for the kinds "B" and "V" the row of the
// balance amounts), the balance amounts themselves, the sort text a header click gives and which
// rows the window marks as totals.
//
// Pro forma invoices ("FPRO") are no sale: every sales statement leaves them out together with the
// "SPROF" rows, so section A, its breakdown and the balance agree with the sales reports.

#include <QString>
#include <QVariant>

namespace analyses {

// The choices of the balance window's four boxes; a month is a period value "month.year" (3.2024),
// Null or unsplittable when the box has none.
struct BalanceChoice {
    QString kind;     // "B", "V", "S", "Z"
    QString grouping; // by kind: "R"/"W", "V"/"W", "W"/"V"/"P"/"F", "W"/"2"/"D"/"F"
    QVariant firstMonth;
    QVariant lastMonth;
};

// The item sources of the kind box and of the grouping box for a kind (empty for an unknown kind).
QString balanceKindList();
QString balanceGroupingList(const QString &kind);

// The period conditions on (rok, miesiac), or on the VAT period (rokvat, miesvat), for each month
// box that gives a month: the rows whose period text (year, two month digits: "202403") is not
// before the first month and not after the last, written so that the (year, month) index serves.
QString periodCondition(const BalanceChoice &choice, bool vatPeriod);

// The union of the sections of the kind and grouping, the balance row carrying the placeholders
// "RazemNetto", "RazemVAT" and "RazemBrutto"; empty when the kind or the grouping has no sections.
QString BilansSql(const BalanceChoice &choice);

// The balance amounts: sales less purchases of the range (kinds "B" and "V"; purchases of "V" by their
// VAT period), net, VAT and gross, each an expression of the balance statement itself over the two
// sums (an empty sum counting 0). Read in the one read of the whole statement, the totals row is
// always section A less section C of the same state of the file, whatever another workstation saves
// meanwhile.
struct BalanceAmounts {
    QString netto;
    QString vat;
    QString brutto;
};
BalanceAmounts BilansSumy(const BalanceChoice &choice);
// The placeholders replaced by the amounts.
QString withBalanceAmounts(QString sql, const BalanceAmounts &amounts);

// The window's whole record source without its ORDER BY: the union with the balance amounts in
// place; empty when nothing can be built.
QString balanceQuery(const BalanceChoice &choice);

// The sort text after a click on the header of column n (1 to 7): n DESC after an ascending sort
// that already names n, else n ASC; rows of equal value follow the row label.
QString SortujKolumne(const QString &sortText, int column);

// The kinds and groupings whose total rows (sections A, C and E) the window marks.
bool marksTotals(const QString &kind, const QString &grouping);

} // namespace analyses
