#pragma once
// What the two sales registers show and how they ask for it: the documents query and the lines
// query with their joins, the lines of one document for the pane under the documents, the quick
// filters as conditions and words, the sums under the columns and the columns each register shows.
// Plain data in, SQL text and visibility out; the windows only read their boxes and apply.
//
// A document or line whose contractor (or payment form) row is gone stays listed: both are joined
// outer, so an issued invoice never drops out of the register with its VAT.
#include "masterdata/QuickFilters.h"
#include "shell/PrgStan.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace sales {

// ---- "Dokumenty sprzedaży" ----------------------------------------------------------------------

// The 36 columns of the documents, in the order of the grid; the WHERE and ORDER BY follow.
QString documentsSelect();
// The register's start order and the one the "Numer" header gives (with its trailing blank).
inline const QString kDocumentsOrder = QStringLiteral("fadok.rok DESC, fadok.miesiac DESC, Val(fadok.numer) DESC ");
// What "standard settings" restore.
inline const QString kDocumentsStandardOrder =
    QStringLiteral("fadok.rok DESC, fadok.miesiac DESC, Val(fadok.numer) DESC");
// Grid positions the other windows read (kind, number, contractor, bank account) and the sums.
namespace doc {
inline constexpr int Rejestr = 0, Dokument = 1, Numer = 2, Datawyst = 3, Datasprz = 4, Indkon = 5, Waluta = 13,
                     NettoWal = 14, VatWal = 15, BruttoWal = 16, Zaplacono = 19, DoZaplaty = 20, Wskzam = 34,
                     Indrch = 35, Count = 36;
}

// The quick filters of the documents register, as its boxes hold them.
struct DocumentFilter {
    qint32 indrsp = 0;
    QString numer;   // beginning of the number
    QString nazwa;   // beginning of the tax identifier (a leading digit) or of the name
    QVariant inddok; // kind code, Null: any
    QString inddokText;
    QVariant indfpl; // payment form key, Null: any
    QString indfplText;
    int month = 0; // both above 0: that period only
    int year = 0;
};
QList<masterdata::QuickFilter> documentFilters(const DocumentFilter &filter);

// The lines of one document for the pane: by the register and the number, current lines before
// the lines as they were before a correction.
QString documentLinesQuery(qint32 indrsp, const QString &numer);

// The totals under the documents' columns: the number of documents under "Dokument", sums under
// the amounts, nothing elsewhere.
QStringList documentSums();

// ---- "Pozycje dokumentów sprzedaży" -------------------------------------------------------------

QString linesSelect();
// The default order behind the "Numer" header, and its column.
inline const QString kLinesNumberOrder =
    QStringLiteral("fapoz.rok DESC, fapoz.miesiac DESC, Val(fapoz.numer) DESC, fapoz.Pozycja ");
namespace line {
inline constexpr int Dokument = 0, Numer = 2, Nazwa = 8, Ilosc = 9, CenaNetto = 11, WartNetto = 12, CenaBrutto = 14,
                     WartBrutto = 15, KwotaVat = 16, WartNetto2 = 17, Count = 21;
}

struct LineFilter {
    qint32 indrsp = 0;
    QString numer;
    QString nazwa;  // beginning of the product name
    QString symbol; // beginning of the buyer's symbol
    QVariant inddok;
    QString inddokText;
    QVariant indjed;
    QString indjedText;
    QVariant indvat;
    QString indvatText;
    QVariant indwks;
    QString indwksText;
    int month = 0;
    int year = 0;
};
QList<masterdata::QuickFilter> lineFilters(const LineFilter &filter);
QStringList lineSums();

// ---- Columns by register ------------------------------------------------------------------------

// A column shown or hidden by the register's settings.
struct ColumnRule {
    int column;
    bool shown;
};
// The lines pane under the documents (16 columns).
QList<ColumnRule> documentLineColumns(const QString &podstawaVAT, const QString &sposobVAT);
// The currency columns of the documents: shown for a register that issues intra-community invoices.
QList<ColumnRule> documentCurrencyColumns(const QString &dokumenty);
// The lines register's price and value columns.
QList<ColumnRule> lineRegisterColumns(const QString &podstawaVAT, const QString &sposobVAT);
// The delivery date column: its caption and format.
struct DeliveryColumn {
    QString caption;
    QString format;
};
DeliveryColumn deliveryColumn(const shell::SalesRegister &reg, const QString &monthFormat);

} // namespace sales
