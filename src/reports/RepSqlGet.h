#pragma once
// The record source of every template: the sales document with its lines, the register lists as
// their window shows them, the contractor cards, envelope and product labels, the parameter reports
// narrowed by the job's rows, the monthly notes and the chart's one record. Each call also gives
// the header lines and the filter description the printout carries.
//
// Statements are joined from constant pieces; values enter them as literals only, and a caller
// parameter that is missing or not a number gives a statement that finds nothing.
#include "reports/PrintJob.h"

#include <QString>
#include <QStringList>

namespace reports {

// What a template's record source gives: its SQL text (empty: the template has none), its header
// lines (line n at index n from 1; they head every printout) and the filter description.
struct RepSqlResult {
    QString sql;
    QStringList header{QString()};
    QString filter;
};

// The source of the job's template under its mask, from the job alone: it reads nothing. An
// unknown template name gives an empty result with the header lines untouched; a template whose
// window the job does not hold open gives an empty statement.
RepSqlResult RepSqlGet(const PrintJob &job);

// The register window a template prints from under a mask ("karFADOK", "karSWKON", "karSPBIL",
// "wykSPROK"...); empty for a template that reads none.
QString templateWindow(const QString &szablon, const QString &mask);

} // namespace reports
