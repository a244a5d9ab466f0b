#pragma once
// The queries of the purchase registers' windows: the documents' list with its quick filters, its
// columns by register, its totals and the VAT lines of one document; the VAT lines' list with its
// own filters; and the deletion of a document. Typed texts reach the SQL as literals with their
// apostrophes doubled (LIKE's pattern characters keep their meaning), keys as numbers.
#include "framework/RowCommands.h"
#include "masterdata/QuickFilters.h"
#include "platform/db/Database.h"
#include "shell/PrgStan.h"

#include <QList>
#include <QString>
#include <QVariant>

namespace purchases {

// ---- The documents' list -------------------------------------------------------------------------

// The SELECT of the list, without WHERE and ORDER BY; its columns are the grid's, in order.
extern const char DocumentListSelect[];
// The number column's order, and the grid column that sorts by it.
extern const char DocumentNumberOrder[];
inline constexpr int DocumentNumberColumn = 1;
// The totals under the columns, over the list's own rows.
QStringList documentListSums();

// The register and period a list is narrowed to (0 and 0: all periods).
struct RegisterPeriod {
    qint32 Indrza = 0;
    int month = 0;
    int year = 0;
    // The main window's purchase register, and its period when one is chosen.
    void setCurrent(const shell::ProgramState &state);
};

// The quick filters as typed and chosen.
struct DocumentFilter : RegisterPeriod {
    QString numdok;
    QString nazwa;   // a leading digit: the tax number; otherwise the contractor's name
    QString dotyczy; // "?" or "(?)": the documents needing explanations
    QVariant dokum;
    QString dokumText;
    QVariant forma;
    QString formaText;
    QVariant indkom;
    QString indkomText;
};
QList<masterdata::QuickFilter> documentFilters(const DocumentFilter &filter);

// Columns shown by the register's kind and settings; none for a kind the list does not know
// (the columns stay as they are).
struct DocumentColumns {
    QList<int> shown;
    QList<int> hidden;
    bool knownKind = true;
    bool pane = false; // the VAT lines below the list
};
DocumentColumns documentColumns(const shell::PurchaseRegister &reg);

// The VAT lines of one document, as the pane under the list shows them.
QString documentLinesQuery(qint32 indrza, const QString &numer);

// ---- The VAT lines' list -------------------------------------------------------------------------

extern const char LineListSelect[];
extern const char LineNumberOrder[];
QStringList lineListSums();

struct LineFilter : RegisterPeriod {
    QString numer;
    QString dotyczy;
    QString symbol;
    QVariant dokum;
    QString dokumText;
    QVariant indvat;
    QString indvatText;
    QVariant indwyr;
    QString indwyrText;
};
QList<masterdata::QuickFilter> lineFilters(const LineFilter &filter);

// ---- Deleting a document -------------------------------------------------------------------------

// Whether the register holds a document of that number now (another workstation may have
// deleted the one the list shows).
bool documentStored(db::Database &database, const shell::PurchaseRegister &reg, const QString &numer);

// Deletes the document, its VAT lines and its attachment rows (the files stay) in one transaction;
// first the cash document paying it is dealt with when the cash program shares the database and
// the register writes cash documents. Kept, with nothing deleted, when that refused; Gone when the
// document is no longer stored. Database errors throw, nothing deleted.
framework::DeleteOutcome deleteDocument(db::Database &database, const shell::PurchaseRegister &reg,
                                        const QString &numer);

} // namespace purchases
