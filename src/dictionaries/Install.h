#pragma once
// The dictionaries' part of the main menu and of the modal openers: the dictionary windows by name,
// their "&Słownik" commands and the makers framework::SlownikShow opens them with, registered once
// at start-up.
#include <QString>

class QWidget;

namespace dictionaries {

class DictionaryWindow;

void InstallCommands();

// A new dictionary window of that name ("sloSWWAL"), owned by `parent`; null for a name no window
// of this folder has.
DictionaryWindow *makeDictionary(const QString &windowName, QWidget *parent = nullptr);

// The menu's way: a loaded window of that name is brought to the front as it is, in the normal
// state; otherwise a new one is shown modeless, owned by the main window. A program code first
// turns the window to that list under that caption (UstawProgram).
void showFromMenu(const QString &windowName, const QString &programCode = {}, const QString &caption = {});

// A new window of that name shown modally over the owner (connection::showModal); it is unloaded
// when it closes.
void showModally(const QString &windowName, QWidget *owner);

} // namespace dictionaries
