#pragma once
// What the field-filling steps share: a step that stands alone (shell::skipFailure: a failure skips it
// and the filling goes on, without a message: the procedures it calls report their own failures) and
// the number form of the printed amounts.
#include "platform/numbers/Currency.h"
#include "shell/SkipFailure.h"

#include <QString>

#include <functional>

namespace reporting {
class Report;
}

namespace reports {

// "#,##0.00": the system's decimal separator and digit groups.
QString amountText(num::Currency amount);

// Hides the section or object of that name; nothing when the template lacks it.
void hideSection(reporting::Report &report, const QString &name);
void hideObject(reporting::Report &report, const QString &name);
void showObject(reporting::Report &report, const QString &name);
// A date field that prints month and year only, by its own settings rather than the system's.
void showMonthOnly(reporting::Report &report, const QString &name);

} // namespace reports
