#pragma once
// The main window's commands that act on the register window the user works in: the grid popup's
// add, change and delete, marking and copying rows, the sum toggle and saving the window's
// settings. Registered once at start-up, before the main window is built.
namespace framework {

void InstallCommands();

// The sum toggle: turns the popup's check mark over, hands the new state to the active window's
// KarSumuj and brings the check marks and the button in line with what the window shows.
void SumujToggle();
// "Zapisz ustawienia...": asks, then KarSaveParam("1") or ("0") on the first visible picker, else
// on the active window.
void ZapiszUstawienia();

} // namespace framework
