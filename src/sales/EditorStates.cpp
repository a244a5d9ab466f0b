/*
 * Turns plain flags and row counts into the states of the editor's controls, with no widget
 * touched and nothing remembered between calls.
 */
#include "sales/EditorStates.h"

namespace sales {

KindChange kindChange(bool correction, int lineRows, int beforeRows, const QString &remarks)
{
    if (!correction)
        return {false, true, std::nullopt};
    // Only the counts are compared: 3 lines against 2 empties both grids, 3 against 3 keeps them.
    const bool unpaired = lineRows != beforeRows;
    return {unpaired, unpaired,
            remarks.isEmpty() ? std::optional<QString>(QStringLiteral("Powód korekty:")) : std::nullopt};
}

PaymentFormState paymentFormState(bool noTerm, bool settles, bool cashBook)
{
    return {!noTerm, cashBook ? std::optional<bool>(settles) : std::nullopt};
}

LineDialogButtons lineDialogButtons(bool correction, bool linked, bool beforeTab)
{
    // "&Dodaj" goes off only when all three facts hold, so a linked correction can still change
    // its current lines.
    return {!linked, !linked, !(correction && linked && beforeTab)};
}

std::optional<bool> lineEditable(bool beforeTab, bool linked)
{
    if (!beforeTab)
        return true;
    return linked ? std::optional<bool>(false) : std::nullopt;
}

SaveState saveState(bool viewOnly, bool cashBook, bool cashWriter, bool printer)
{
    return {!viewOnly, cashBook && cashWriter, printer};
}

} // namespace sales
