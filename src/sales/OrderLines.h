#pragma once
// An order of the orders program as the sales document editor takes it: the header fields it
// reads, each order line read into a plain record, and the cells of the lines grid one order line
// fills. The line's unit price is net or gross by the order register's VAT basis; the cells follow
// the current sales register's basis and method, with the product's rate as it is now.
#include "sales/TakenLines.h"

namespace db {
class Recordset;
}

namespace sales {

// The header fields the take-over reads. Texts read Null as empty; the register key is a 32-bit
// number (0 for Null).
struct OrderHeader {
    qint32 indrzm = 0;
    QString numer;
    QString inddok;
    QVariant indkon;
    QString numrsp;
};
// From the recordset's current row. Throws db::DbError when a field is missing.
OrderHeader readOrderHeader(const db::Recordset &header);

// One order line. Null texts are empty, a Null quantity or price is none.
struct OrderLine {
    QString pozycja;
    QString indpro;        // as stored, for the hidden key cell
    qint32 productKey = 0; // 0 for Null or a key no product can have
    QString nazwa;
    QString symbol;
    std::optional<double> ilosc;
    QString indjed;
    std::optional<num::Currency> cena;
};
OrderLine readOrderLine(const db::Recordset &line);

// What the product tables say of a line's product now: its rate and classification are used.
using ProductFacts = ProductData;

// Both unit prices from the line's price: a net source price makes the gross one by adding its VAT,
// a gross one the net one by taking it out, the VAT rounded to the grosz with ties to the even
// digit (a price, not a tax amount). A price that is none, zero or negative gives 0 and 0.
struct UnitPrices {
    num::Currency net;
    num::Currency gross;
    bool operator==(const UnitPrices &) const = default;
};
UnitPrices CenyPozycji(const std::optional<num::Currency> &cena, bool sourceNet, num::Currency rate);

// The line one order line makes. Values a method leaves empty stay empty. Throws std::overflow_error
// for values no amount can hold.
SalesLine WierszZMPOZ(const OrderLine &line, const ProductFacts &product, const QString &wczyt_podstawa,
                      const QString &podstawaVAT, const QString &sposobVAT);

// "Zamówienie nr ..." for an order ("ZAM"), "Zapytanie ofertowe nr ..." for anything else.
QString orderBasisText(const QString &inddok, const QString &numer);
// Asked before an order invoiced already is taken again.
QString alreadyInvoicedQuestion(const QString &numrsp);

} // namespace sales
