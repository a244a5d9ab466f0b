#pragma once
// Registers the find and filter commands of the main window. (The framework's other commands, on
// the active register window's rows, are registered by Commands.h.)

namespace framework {

void InstallFindFilterCommands();

} // namespace framework
