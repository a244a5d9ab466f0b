#pragma once
// The main window's commands that act on the register window the user works in: the grid popup's
// add, change and delete, marking and copying rows, the sum toggle, saving the window's
// settings, find and filters. Registered once at start-up, before the main window is built.
namespace shell {
class mdiMenu;
}

namespace framework {

void InstallCommands();
// Opening "&Kartoteka" sets the sum check marks and button from the active window; the register
// windows hook it once into the main window they open in.
void followKartotekaMenu(shell::mdiMenu &main);

// The sum toggle: turns the popup's check mark over, hands the new state to the active window's
// KarSumuj and brings the check marks and the button in line with what the window shows.
void SumujToggle();
// "Zapisz ustawienia...": asks, then KarSaveParam("1") or ("0") on the first visible picker, else
// on the active window.
void ZapiszUstawienia();

} // namespace framework
