#pragma once
// What a money or quantity box (or cell) may hold before anything is stored from it: nothing, or a
// number no larger than an amount the program keeps. Anything else is refused by the box's name, as
// the user knows it from its label, and the box gets the keyboard back.
#include <QString>

class QWidget;

namespace controls {
class OrvNumber;
}

namespace framework {

// The largest amount or quantity a box takes, of either sign.
inline constexpr double kLargestAmount = 99'999'999'999'999.99;

enum class NumberFault {
    None,     // blank, or a number within the bounds
    NoNumber, // a word, a lone comma...
    TooLarge, // a number beyond kLargestAmount
};
NumberFault numberFault(const QString &text);

// "W polu <name> wpisano ..." for a fault (empty for None).
QString numberFaultMessage(const QString &boxName, const QString &text, NumberFault fault);

// The name a box is known by: the text of the label standing for it, without its accelerator.
QString boxName(const QWidget *box);

// Every number box of the window the user may type into (enabled, not hidden by the window): the
// first whose text is at fault, those the user typed into first, is told to the user by its name,
// gets the keyboard with its text selected (its tab brought to the front), and false comes back.
bool numbersReadable(QWidget *window);

} // namespace framework
