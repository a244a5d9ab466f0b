#pragma once
// What the pickers of warehouse documents and transport orders ask of the sibling programs'
// tables, without their widgets: the documents of the filter boxes, the kinds a register's
// documents use, the lines of one document and the snapshots handed to the editor. Typed texts
// and values taken from rows go in as single literals, keys as whole numbers.
#include <QDate>
#include <QString>
#include <QVariant>

namespace takeover {

// ---- Warehouse documents -------------------------------------------------------------------------

struct WarehouseFilter {
    qint32 indrmg = 0; // the warehouse box; 0 or less: no query at all
    QString numer;     // beginning of the number
    QString nazwa;     // beginning of the contractor's name
    QVariant inddok;   // kind code; Null or empty: any
    QDate data;        // invalid: any date
};
QString warehouseDocumentsSelect();
QString warehouseConditions(const WarehouseFilter &filter);
QString warehouseKindsQuery(qint32 indrmg);
// The lines with their products' symbol, name and unit; a line whose product is gone is not shown.
QString warehouseLinesSelect();
QString warehouseLinesQuery(qint32 indrmg, const QString &inddok, const QString &numer);
inline const QString kWarehouseNumberOrder =
    QStringLiteral("mgdok.rok DESC, mgdok.miesiac DESC, Val(mgdok.numer) DESC ");
// The snapshots handed over, by warehouse, kind and number.
inline const QString kWarehouseHeader =
    QStringLiteral("SELECT * FROM mgdok WHERE Indrmg = ? AND Inddok = ? AND Numer = ?");
inline const QString kWarehouseLines =
    QStringLiteral("SELECT * FROM mgpoz WHERE Indrmg = ? AND Inddok = ? AND Numer = ? ORDER BY Pozycja");

// ---- Transport orders ----------------------------------------------------------------------------

struct TransportFilter {
    qint32 indrtr = 0; // the register box; 0 lists nothing
    QString numer;
    QString nazwa;
    QVariant inddok;
    QVariant indstr; // the status box; Null: any
};
// An order is listed only with its contractor, payment form, term and status there.
QString transportDocumentsSelect();
QString transportConditions(const TransportFilter &filter);
QString transportKindsQuery(qint32 indrtr);
QString transportLinesSelect();
QString transportLinesQuery(qint32 indrtr, const QString &numer);
inline const QString kTransportNumberOrder =
    QStringLiteral("trdok.rok DESC, trdok.miesiac DESC, Val(trdok.numer) DESC ");
inline const QString kTransportHeader = QStringLiteral("SELECT * FROM trdok WHERE Indrtr = ? AND Numer = ?");
inline const QString kTransportLines =
    QStringLiteral("SELECT * FROM trpoz WHERE Indrtr = ? AND Numer = ? ORDER BY Pozycja");

} // namespace takeover
