#pragma once
// A transport order of the suite's transport program taken over by the sales document editor: up
// to two service lines from the net amounts of the order's header, the first described by the
// loading and unloading places and dates, and the order's payment form, term and currency. The
// editor remembers the order, and its save writes the invoice's number into it.
#include "sales/TakenLines.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

namespace db {
class Database;
class Recordset;
}

namespace sales {

// One service of a transport order's header (the first, or the second of the "...2" fields).
struct TransportService {
    QString lp; // "1" or "2"
    QVariant indpro;
    QString usluga;
    QString indvat;
    std::optional<num::Currency> netto; // no line unless above 0
};
// The services of a header row in their order.
QList<TransportService> readTransportServices(const db::Recordset &header);

// The service text that the places and dates of the order describe.
inline const QString kTransportService = QStringLiteral("Usługa transportowa:");

// The row of a service: its amount is net whatever the register, and all three values are shown.
// product: the symbol, unit and classification of the service's product; rate: of its own VAT
// symbol; places: the text appended to the first service's name when that is exactly the
// transport service.
SalesLine WierszTRPOZ(const TransportService &service, const ProductData &product, float rate, const QString &places);

// One loading ("Z") or unloading ("R") place of an order.
struct TransportPlace {
    QString zaroz;
    QString miejsce;
    QString indkra;
    QDate data; // invalid: none
};
// " place country, place country, Załadunek: date, Rozładunek: date": the places in order, then
// the loading dates and the unloading dates, each part left out when it has nothing.
QString placesText(const QList<TransportPlace> &places);
// The order's places as stored, by position.
QList<TransportPlace> readTransportPlaces(db::Database &database, qint32 indrtr, const QString &numer);

// A term text split at its first " dni": the days with their blank, and the rest from "dni" on; a
// text without it is all term.
struct TermSplit {
    QString days;
    QString term;
    bool operator==(const TermSplit &) const = default;
};
TermSplit splitTerm(const QString &text);

// Asked before an order that named an invoice already is taken over whole.
QString transportInvoicedQuestion(const QString &numrsp);

} // namespace sales
