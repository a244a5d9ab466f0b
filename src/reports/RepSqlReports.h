#pragma once
// The record sources of the "&Raport" reports and the monthly accounting notes: fixed pieces
// narrowed by the print dialog's parameter rows (RepStan()).
#include "reports/PrintSteps.h"

namespace reports {

// Fill the statement and filter description of the report the template and mask name; false
// (nothing written) for any other template.
bool parameterReport(const QString &szablon, const QString &mask, RepSqlResult &result);
bool monthlyNote(const QString &szablon, RepSqlResult &result);

} // namespace reports
