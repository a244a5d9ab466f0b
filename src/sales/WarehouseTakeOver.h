#pragma once
// A warehouse document of the suite's warehouse program taken over by the sales document editor:
// its lines become the document's lines with the products' current names, units, rates and
// selling prices, valued by the current register's VAT rules. Nothing is written back and nothing
// of the warehouse document is remembered.
#include "sales/TakenLines.h"

#include <QVariant>

namespace db {
class Recordset;
}

namespace sales {

// One line of a warehouse document, its fields as read (Null where empty).
struct WarehouseLine {
    QVariant pozycja;
    QVariant indpro;
    QVariant ilosc;
    QVariant cenazak; // the purchase price; a line priced above 0 is sold at the card's prices
};
WarehouseLine readWarehouseLine(const db::Recordset &line);

// The cells of a line's row. The line keeps the warehouse document's numbering; the symbol is the
// product's, as the warehouse program keeps none on its lines. An empty quantity leaves "Ilość"
// empty and values the line at zero.
SalesLine WierszMGPOZ(const WarehouseLine &line, const ProductData &product, const QString &podstawaVAT,
                      const QString &sposobVAT);

} // namespace sales
