#pragma once
// The master-data part of the main menu: "&Kontrahenci" (menu "&Słownik", Ctrl+K, the toolbar and
// the start window), "&Produkty" (Ctrl+T, the toolbar and the start window) and "&Symbole
// klasyfikacji" registered once at start-up, the price and VAT-rate wizards and the import, and the
// windows of this folder made by name.
#include <QString>
#include <QStringList>

class QWidget;

namespace masterdata {

void InstallCommands();

// The menu's way: the register brought to the front, or opened maximised in the main window.
QWidget *showRegister(const QString &windowName);

// A new window of that name ("karSWKON", "dajSWPRO", "dokSWKLA"...) loaded on the open database, not
// yet shown; null for a name no window of this folder has.
QWidget *makeWindow(const QString &windowName);
QStringList windowNames();

} // namespace masterdata
