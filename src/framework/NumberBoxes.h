#pragma once
// What a number box (or a number cell) may hold before anything is stored from it: nothing, or a
// number within the box's bounds (its field's; an amount the program keeps where it has none of its
// own). Anything else is refused by the box's name, as the user knows it from its label, and the
// box gets the keyboard back. Every save that reads number boxes asks numbersReadable first.
#include "platform/controls/ValueBoxes.h"
#include "platform/db/TableDef.h"

#include <QString>

#include <optional>

class QComboBox;
class QWidget;

namespace framework {

using controls::kLargestAmount;
using controls::NumberFault;

// The fault of a cell's text against the largest amount.
inline NumberFault numberFault(const QString &text)
{
    return controls::numberFault(text);
}

// "W polu <name> wpisano ..." for a fault (empty for None), with the bounds the box takes (a bound
// that is the largest amount is left unsaid where the other is the box's own).
QString numberFaultMessage(const QString &boxName, const QString &text, NumberFault fault,
                           double minimum = -kLargestAmount, double maximum = kLargestAmount);

// The name a box is known by: the text of the label standing for it (or for the combo box it edits
// in), without its accelerator.
QString boxName(const QWidget *box);

// The values a field of that type holds: a byte, a 16- or 32-bit whole number; for the others none
// are given, so a box takes the largest amount.
struct Bounds {
    std::optional<double> minimum;
    std::optional<double> maximum;
    bool whole = false;
};
Bounds fieldBounds(db::FieldType type);

// An editable combo box whose text is a number (days of a payment term): its text is typed into a
// number box with these bounds, which the save checks as any other. Its text is read as the number
// it begins with ("14 dni"), as the days of a term always were. Nothing typed is completed from the
// list.
controls::OrvNumber *numberCombo(QComboBox *combo, const Bounds &bounds);

// Every number box of the window the user may type into (enabled, not hidden by the window): the
// first whose text is at fault, those the user typed into first, is told to the user by its name,
// gets the keyboard with its text selected (its tab brought to the front), and false comes back.
bool numbersReadable(QWidget *window);

} // namespace framework
