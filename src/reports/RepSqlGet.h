#pragma once
// The record source of every template: the sales document with its lines, the register lists as
// their window shows them, the contractor cards, envelope and product labels, the parameter reports
// narrowed by the print dialog's rows, the monthly notes and the chart's one record. Each call
// also fills the header lines and the filter description the printout carries, and clears the
// e-mail addressee an earlier run left for the export.
//
// Statements are joined from constant pieces; values enter them as literals only, and a caller
// parameter that is missing or not a number gives a statement that finds nothing.
#include "reports/PrintSteps.h"
#include "reports/TemplateCatalogue.h"

namespace reports {

// The request's mask and ParRap1..ParRap8, the parameter rows of RepStan() and the open register
// windows are read at the call. An unknown template name gives an empty result with the header
// lines untouched; a register window that is not open gives an empty statement.
RepSqlResult RepSqlGet(const PrintRequest &request, const QString &szablon);

} // namespace reports
