#pragma once
// What the editor's receivers of documents of the other programs (orders, warehouse documents,
// transport orders) share: a row of the lines grid as captions and texts worked out from plain
// values, fields read with Null as empty, the product data the editor's look-ups give, the value
// cells a register's VAT basis and method show, the finish of a lines step and the buyer.
#include "platform/numbers/Currency.h"
#include "sales/LineValues.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>
#include <utility>

class QWidget;

namespace controls {
class FlexGrid;
}

namespace sales {

class dokFADOK;

// A row's cells in the order they are written: caption, text.
using RowCells = QList<std::pair<QString, QString>>;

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

// Amounts taken over are shown with two decimals and groups; an empty amount as 0.
QString takenAmount(num::Currency amount);
QString takenAmount(const Amount &amount);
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
// The value cells asked for, in the grid's order: "Wartość netto", "Wartość brutto", "Kwota VAT".
RowCells valueCells(const LineValues &values, bool net, bool gross, bool vat);
// The value cells the register shows: "Wartość netto" unless the method is "STOPKA" on a gross
// basis, "Wartość brutto" unless "STOPKA" on a net basis, "Kwota VAT" unless "STOPKA".
RowCells valueCellsByRules(const LineValues &values, const QString &podstawaVAT, const QString &sposobVAT);
RowCells classificationCells(const ProductData &product);

// The editor's look-ups of one product: name, symbol, unit and prices; rate; classification. Each
// reports its own failure and leaves its part empty.
ProductData readProduct(dokFADOK &editor, qint32 indpro);
// Only the rate and the classification.
ProductData readProductRules(dokFADOK &editor, qint32 indpro);

// Writes the cells into the grid's current row.
void putCells(controls::FlexGrid &grid, const RowCells &cells);
// After lines were taken: the line buttons follow the corrected-document box, the document's own
// lines come to the front and the totals are worked out.
void finishTakenLines(dokFADOK &editor);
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
