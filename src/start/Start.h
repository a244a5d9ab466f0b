#pragma once
// The program's start, from a made application to its main window: the one procedure the program's
// main() runs and the start-up benchmark measures.
#include "shell/mdiMenu.h"

#include <memory>

namespace start {

// Installs the Polish texts of the toolkit, names the application, installs the database link and
// every subsystem's commands, makes the database of a first use (a failure there is passed over: the
// program starts without a database, as on any start where none opens) and builds the main window
// with its start-up (shell::Main). None when the start ends without a window.
std::unique_ptr<shell::mdiMenu> startProgram();

} // namespace start
