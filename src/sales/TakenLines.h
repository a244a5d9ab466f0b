#pragma once
// What the editor's receivers of documents of the other programs (orders, warehouse documents,
// transport orders) share: a line worked out from plain values, fields read with Null as empty,
// the product data the editor's look-ups give, the values a register's VAT basis and method keep,
// the finish of a lines step and the buyer.
#include "platform/numbers/Currency.h"
#include "sales/LineValues.h"
#include "sales/SalesLines.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

class QWidget;

namespace sales {

class dokFADOK;

// A product as the editor's look-ups read it now; a product gone leaves it empty.
struct ProductData {
    QString nazwa;
    QString symbol;
    QString indjed;
    num::Currency cenanet;
    num::Currency cenabr;
    QString indvat;
    float rate = 0; // percent
    QString indksp;
    QString symksp;
    QString indwks;
};

// Amounts taken over are held to the grosz; an empty amount as 0.
Amount takenAmount(const Amount &amount);
// A key or number field as a cell: Null as empty.
QString fieldText(const QVariant &value);
// A 32-bit key from a field: Null, or anything that is no whole number, as 0.
qint32 fieldKey(const QVariant &value);
// Money from a field; Null (or no number) as nothing.
std::optional<num::Currency> fieldMoney(const QVariant &value);

// The values of a line worked out from its unit prices by those rules (ObliczWartosc): a net basis
// values the net price and adds the VAT, a gross one values the gross price and takes the VAT out.
LineValues takenValues(const Amount &quantity, num::Currency netPrice, num::Currency grossPrice, float rate,
                       VatRules rules);
// The same by the register's basis, the VAT always worked out, whatever the method.
LineValues takenValues(const Amount &quantity, num::Currency netPrice, num::Currency grossPrice, float rate,
                       const QString &podstawaVAT);
// The values asked for into the line: the net value, the gross value, the VAT.
void takeValues(SalesLine &line, const LineValues &values, bool net, bool gross, bool vat);
// The values the register keeps: the net value unless the method is "STOPKA" on a gross basis, the
// gross value unless "STOPKA" on a net basis, the VAT unless "STOPKA".
void takeValuesByRules(SalesLine &line, const LineValues &values, const QString &podstawaVAT, const QString &sposobVAT);
void takeClassification(SalesLine &line, const ProductData &product);

// The editor's look-ups of one product: name, symbol, unit and prices; rate; classification. Each
// reports its own failure and leaves its part empty.
ProductData readProduct(dokFADOK &editor, qint32 indpro);
// Only the rate and the classification.
ProductData readProductRules(dokFADOK &editor, qint32 indpro);

// After lines were taken: they replace the document's lines, the line buttons follow the corrected-document box, the
// document's own lines come to the front and the totals are worked out.
void finishTakenLines(dokFADOK &editor, SalesLines lines);
// Runs a receiver's take-over: true when it took the document, which then counts as changed. A
// failure is reported under the routine's name and returns false; what was taken before it stays
// and is marked as a change the user must see to.
bool takeReported(dokFADOK &editor, const QString &routine, const std::function<bool()> &take);
// Whether the user answers "Tak" to the question (the default is "Nie").
bool agreed(QWidget *editor, const QString &question);
// Lets queued window events run once between the header and the lines.
void yieldOnce();
// The buyer of a taken-over document: nothing when the contractor is gone or not named (Null).
void takeBuyer(dokFADOK &editor, const QVariant &indkon);

} // namespace sales
