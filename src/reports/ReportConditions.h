#pragma once
// The parameter rows with their chosen values as an SQL condition, an ORDER BY clause and the filter
// description a report prints; and the WHERE and ORDER parts cut out of a finished statement, so a
// register window's conditions and order can stand under another select text.
#include "reports/ReportParams.h"

#include <QString>
#include <QVariant>

#include <functional>

namespace reports {

// The 11-character document key (year, two-digit month, five-digit number) of the document with
// this number in the register; false when there is none.
using DocumentKeyLookup = std::function<bool(const QString &documentTable, const QString &registerTable,
                                             const QVariant &registerKey, const QVariant &number, QString &key)>;

struct RepWhere {
    QString condition;   // terms joined by " And ", ending with one blank; empty when none
    QString order;       // "ORDER BY " + the columns [+ " " + direction]; empty when none
    QString description; // "caption operator text" joined by "; "; "błąd parametru: " + caption on a failure
};

// Rows 1 to the last of the list (position 0 is not read). Writes back into the rows: an empty
// Operator becomes "=", a "NUMDOK" row's SqlField the document-key expression. A row that fails
// (a "NUMBER" value that is no number, a "DATE" text that is no date, an "ORDER" value other than
// column positions, a "SORT" value other than "ASC"/"DESC") ends the building: the condition is
// empty, the description names the row, the order keeps what the rows before gave. Values reach
// the SQL as numbers, quoted literals or dates in the short form only. "NUMDOK" rows look their
// document up through `lookup` (the registers' DokumentKlucz when none is given).
RepWhere RepWhereBuild(RepParamList &rows, const DocumentKeyLookup &lookup = {});

// "WHERE " and what stands between the statement's first WHERE and its first ORDER after it (or
// its end); empty when it has no WHERE or nothing follows it. Words count outside literals,
// bracketed names and parentheses only, in upper case as written.
QString SqlWhereGet(const QString &sql);
// The statement from its first ORDER to its end; empty when it has none.
QString SqlOrderGet(const QString &sql);
// The statement before its first WHERE (or, without one, its first ORDER): its select and tables.
QString SqlSelectGet(const QString &sql);

} // namespace reports
