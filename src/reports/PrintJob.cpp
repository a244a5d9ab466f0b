/*
 * Turns print settings into values the run can use: a name for the mode, a list of marks for the
 * copy choice, and bounds-checked reading of the job's parameter rows. Both paramValue and
 * paramText go through param, so the check on positions stands in one place.
 */
#include "reports/PrintJob.h"

namespace reports {

QString modeName(PrintMode mode)
{
    switch (mode) {
    case PrintMode::Preview:
        return QStringLiteral("Podglad");
    case PrintMode::Print:
        return QStringLiteral("Drukuj");
    case PrintMode::Export:
        return QStringLiteral("Export");
    }
    return {};
}

QList<CopyMark> copyMarks(const QString &copies)
{
    if (copies == QLatin1String("ory"))
        return {CopyMark::Original};
    if (copies == QLatin1String("kop"))
        return {CopyMark::Copy};
    if (copies == QLatin1String("orykop"))
        return {CopyMark::Both};
    if (copies == QLatin1String("ory+kop"))
        return {CopyMark::Original, CopyMark::Copy};
    if (copies == QLatin1String("ory+2kop"))
        return {CopyMark::Original, CopyMark::Copy, CopyMark::Copy};
    return {CopyMark::None};
}

const RepParamRow *PrintJob::param(int position) const
{
    // Row 0 is the blank one the list starts with: with three entries, positions 1 and 2 are valid
    // and 3 gives null. The pointer leads into params and must not be kept across a change to that
    // list.
    return position >= 1 && position < params.size() ? &params[position] : nullptr;
}

QVariant PrintJob::paramValue(int position) const
{
    const RepParamRow *row = param(position);
    return row ? row->Value : QVariant();
}

QString PrintJob::paramText(int position) const
{
    const RepParamRow *row = param(position);
    return row ? row->Text : QString();
}

} // namespace reports
