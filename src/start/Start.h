#pragma once
// The program's start, from a made application to its main window: the one procedure the program's
// main() runs and the start-up benchmark measures.
#include "shell/mdiMenu.h"

#include <QApplication>

#include <memory>

namespace start {

// The program's application object (shell::Application, the guard of every event). The toolkit gives the C library the
// user's locale; its numeric part is set back to "C" at once (loc::keepCNumbers), so that no number the program or a
// library writes or reads through the C library follows a desktop's decimal comma.
std::unique_ptr<QApplication> makeApplication(int &argc, char **argv);

// Installs the Polish texts of the toolkit, names the application, installs the database link and
// every subsystem's commands, makes the database of a first use (a failure there is passed over: the
// program starts without a database, as on any start where none opens) and builds the main window
// with its start-up (shell::Main). None when the start ends without a window.
std::unique_ptr<shell::mdiMenu> startProgram();

} // namespace start
