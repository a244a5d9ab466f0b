#pragma once
// The program's start-up and shut-down.
#include <QString>

namespace shell {

class mdiMenu;

// Runs the start-up: splash, settings, the check for a running copy, the help file, the main
// window, the database list and the first database. Returns the main window, or null when the
// start-up ended because the user chose not to start a second copy. Every step that fails is
// skipped.
mdiMenu *Main();

// The unload of the main window: stores the database, registers and period shown in the parameter
// cache, writes the cache when "Zapisz przy wyjsciu" is "1" and stores the band widths.
void ShutDown(mdiMenu &window);

// The help file: "Folder pomoc" + "Vendro.chm", else "Help/Vendro.chm" in the program's folder.
void PomocPlikUstaw();
QString PomocPlik();

// The arrow with hourglass shown during the start-up (true) or the normal pointer (false).
void setStartupPointer(bool busy);

} // namespace shell
