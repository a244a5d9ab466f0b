#pragma once
// The accelerators of a window's own buttons ("&Nowy", "&Popraw") before the main menu's: a window
// that lives inside the main window shares its keys with the menu bar ("&Narzędzia", "&Pomoc"), and
// where both answer Alt and a letter the toolkit only moves the focus between them, so the user's
// first press starts nothing.
class QWidget;

namespace framework {

// While the focus is inside the window, Alt with the letter of one of its buttons (shown and
// enabled) presses that button at once; the menus keep every other letter.
void buttonKeysFirst(QWidget &window);

} // namespace framework
