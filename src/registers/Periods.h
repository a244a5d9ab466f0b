#pragma once
// Accounting periods: a period is one month of one year with a row in "dboko". Periods travel as the
// text "month.year" (5.2024), which OkresSplit splits.
#include "shell/PrgStan.h"

#include <QDate>

namespace registers {

using shell::OkresSplit;

// The year and month of a document date (set whatever the outcome) and whether that month is a
// defined period; when it is not, the user is told once.
bool OkresCheck(const QDate &date, qint16 &year, quint8 &month);

} // namespace registers
