#pragma once
// The document registers' part of the main menu: every command of this folder (and of the folders it
// builds on that have no menu of their own) is registered with the shell here, once, at start-up.

namespace registers {

void InstallCommands();

} // namespace registers
