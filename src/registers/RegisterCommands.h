#pragma once
// The main menu's commands of the register dialogs, the register wizards and the month closing.
namespace registers {

// Registers "Parametry &rejestru...", "Kreator rejestrów &sprzedaży...", "Kreator rejestrów
// &zakupów..." and "&Zamknięcie miesiąca..." with the shell.
void InstallRegisterDialogCommands();

} // namespace registers
