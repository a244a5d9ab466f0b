/*
 * Formats amounts and changes the visibility or date form of template parts found by name, for the
 * steps that fill a report's fields.
 */
#include "reports/FieldSteps.h"

#include "platform/controls/NumberFormat.h"
#include "platform/reporting/Report.h"

namespace reports {

QString amountText(num::Currency amount)
{
    return controls::formatNumber(amount, QStringLiteral("#,##0.00"));
}

void hideSection(reporting::Report &report, const QString &name)
{
    // A section comes back as a pointer and is tested here, while the functions for objects work
    // through what object() returns.
    if (reporting::Section *section = report.section(name))
        section->Suppress = true;
}

void hideObject(reporting::Report &report, const QString &name)
{
    report.object(name).setSuppress(true);
}

void showObject(reporting::Report &report, const QString &name)
{
    report.object(name).setSuppress(false);
}

void showMonthOnly(reporting::Report &report, const QString &name)
{
    // Both date settings are written to the field within one call.
    report.object(name).apply([](reporting::ReportObject &field) {
        field.DateFormat.DateWindowsDefaultType = 2;
        // The reporting layer's day type that leaves the day out.
        field.DateFormat.DayType = 0;
    });
}

} // namespace reports
