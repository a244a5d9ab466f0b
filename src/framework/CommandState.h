#pragma once
// The main window's commands that work on the active register window (find, filter, sum, print,
// mark and copy rows): a register window switches them on when it is activated and off when it is
// deactivated. An item whose command is not registered yet stays disabled whatever is set here.
#include "shell/mdiMenu.h"

namespace framework {

// The commands are the active window's. The window system tells the window deactivated and the one
// activated in either order, and a closing window may hear of the change last; so a window that is
// activated takes the commands, and one that is deactivated switches them off only while they are
// still its own (releaseRegisterCommands answers whether they were).
void takeRegisterCommands(QObject *window);
bool releaseRegisterCommands(const QObject *window);

// Find, mark rows, copy rows and settle ("&Rozlicz", which acts on the documents registers only), then
// print, sum and filter.
void KarMenuEnable(bool enabled, bool sumShown);
// The print commands, by the current user's rights.
using shell::MenuDrukujEnable;
// Both filter items and every "Filtr..." button.
void MenuFiltrEnable(bool enabled);
// Both sum items, their check marks (sumShown while enabled) and the first "Sumuj" button, released
// when disabled.
void MenuSumujEnable(bool enabled, bool sumShown);

} // namespace framework
