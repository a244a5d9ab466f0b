#pragma once
// The subtitles of the register lists, reports, notes, balance and yearly chart that name their
// register, month or selection, the sums of the monthly sales note and the shorter business card.
// Register lists name the current register (they are printed from its window), reports the one
// chosen in their first parameter row.
#include "reports/PrintJob.h"

#include <QString>

namespace db {
class Database;
}
namespace reporting {
class Report;
}

namespace reports {

// True when the template is one of those filled here (whatever its mask).
bool hasReportTitles(const QString &szablon);

// Fills the job's template, printed under its mask, from the job's parameter rows, registers and
// window (the balance's boxes, the yearly summaries' filter words, year and chart).
void fillReportTitles(db::Database &database, reporting::Report &report, const PrintJob &job);

} // namespace reports
