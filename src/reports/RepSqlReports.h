#pragma once
// The record sources of the "&Raport" reports and the monthly accounting notes: fixed pieces
// narrowed by the job's parameter rows.
#include "reports/PrintJob.h"

#include <QString>

namespace reports {

// Fill the statement and filter description of the report the job's template and mask name; false
// (nothing written) for any other template.
bool parameterReport(const PrintJob &job, QString &sql, QString &filter);
bool monthlyNote(const PrintJob &job, QString &sql, QString &filter);

} // namespace reports
