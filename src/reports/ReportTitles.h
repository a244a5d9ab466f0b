#pragma once
// The subtitles of the register lists, reports, notes, balance and yearly chart that name their
// register, month or selection, the sums of the monthly sales note and the shorter business card.
// Register lists name the current register (they are printed from its window), reports the one
// chosen in their first parameter row.
#include "reports/TemplateCatalogue.h"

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

// Fills the template of that name printed under the request's mask; the parameter rows of the run
// (RepStan) and the current registers (PrgStan) are read at the call, the balance and yearly
// summary windows when their templates print.
void fillReportTitles(db::Database &database, reporting::Report &report, const QString &szablon,
                      const PrintRequest &request);

} // namespace reports
