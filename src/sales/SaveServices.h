#pragma once
// What a sales document's save hands to other subsystems: the cash document written with it and the
// print dialog opened after it. The subsystems that own them register themselves here at start-up,
// as menu commands are registered with the shell, so this folder never depends on them. While one is
// not registered the editor does not offer it: "&Auto KP" and "&Drukuj" stay hidden and the save
// writes no cash document and prints nothing.
#include "platform/numbers/Currency.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <functional>

class QWidget;

namespace db {
class Database;
}

namespace sales {

// The cash receipt (a payment for a negative amount) of a sales document, as the save hands it over
// inside its open transaction. The cash register and the sales register are the current ones.
struct CashDocumentRequest {
    QString mode; // "Nowy" or "Popraw"
    qint32 salesRegister = 0;
    QString kind;
    QString number;
    QDate issueDate;
    num::Currency amount;  // the gross total in PLN
    QString currency;      // of the amount
    num::Currency amount2; // the gross total in the document currency; 0: none
    QString currency2;     // empty: none
    qint32 buyer = 0;
    QString buyerText; // name, ", " and address
    QString remarks;
};
// True when the save may go on (also when the user chose to save without a cash document).
using CashDocumentWriter = std::function<bool(db::Database &database, const CashDocumentRequest &request)>;

// The print dialog for a document just saved.
struct PrintRequest {
    QWidget *owner = nullptr;
    QString documentMask; // empty: no document printouts
    QString reportMask;
    QString caption;
    QVariant parameters[8]; // ParRap1 to ParRap8
    bool hidden = false;    // true: loaded but not shown
};
using ReportPrinter = std::function<void(const PrintRequest &request)>;

// An empty function takes the service away again.
void setCashDocumentWriter(CashDocumentWriter writer);
void setReportPrinter(ReportPrinter printer);
const CashDocumentWriter &cashDocumentWriter();
const ReportPrinter &reportPrinter();

} // namespace sales
