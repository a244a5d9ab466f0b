#pragma once
// What the order picker asks of the orders program's tables, without its widgets: the orders of
// the filter boxes with their contractor, delivery method and status, the lists of its register,
// kind and status boxes, and the lines of one order. Typed texts and stored codes enter every query
// as literals, keys as whole numbers.
#include <QList>
#include <QString>
#include <QVariant>

namespace takeover {

// The order registers the register box offers: those of the kind asked for (none: every kind)
// that the user is not excluded from.
struct OrderRegisters {
    QString rodzaj;
    QList<qint64> excluded;
};

// The filter boxes as they hold their values.
struct OrderFilter {
    qint32 indrzm = 0;      // the register box; 0: every register offered (OrderRegisters)
    OrderRegisters offered; // applies while no register is chosen
    QString numer;          // beginning of the number
    QString nazwa;          // beginning of the contractor's current name
    QVariant inddok;        // kind code; Null or empty: any
    QVariant indstz;        // status key; Null or empty: any
};

// The register keys the user may not see in a register table ("WYK" + user + table, a list of
// keys each followed by a comma); what is no whole number is passed over.
QList<qint64> excludedRegisters(const QString &registerTable);

// The register box's list.
QString orderRegistersList(const OrderRegisters &offered);
// The orders with their status, contractor and delivery method (SELECT ... FROM; the joins are
// conditions, so an order whose status, method or contractor row is gone is not listed).
QString orderDocumentsSelect();
// The joins and the conditions of the boxes joined with " And ": the WHERE clause, to which a saved
// filter's own " And (...)" is added.
QString orderConditions(const OrderFilter &filter);
// The kinds the register's orders use, each as its own code (0: none).
QString orderKindsQuery(qint32 indrzm);
// The statuses that apply to a register kind ("rodzaj" holds the kind codes they apply to).
QString orderStatusesQuery(const QString &rodzaj);
// One order's lines for the lower grid, by position.
QString orderLinesQuery(qint32 indrzm, const QString &numer);

// The "Numer" header's order (with its trailing blank) and the standard one.
inline const QString kOrderNumberOrder = QStringLiteral("zmdok.rok DESC, zmdok.miesiac DESC, Val(zmdok.numer) DESC ");
inline const QString kOrderStandardOrder = QStringLiteral("3");

// The captions of the value columns by the register's VAT basis: only exactly "NETTO" is net.
struct OrderValueCaptions {
    QString wartosc;    // the documents grid's value
    QString cena;       // the lines grid's price
    QString wartoscPoz; // the lines grid's value
    bool operator==(const OrderValueCaptions &) const = default;
};
OrderValueCaptions orderValueCaptions(const QString &podstawaVAT);

} // namespace takeover
