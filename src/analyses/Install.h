#pragma once
// The analyses' part of the main menu, registered once at start-up: "&Bilans sprzedaż - zakupy"
// (Ctrl+E) and "&Zestawienia roczne" (Ctrl+I) with their toolbar buttons, the chart menu's
// "Tytuł", "Opisy osi", "Legenda" and "Kopiuj do schowka", and the summary grid menu's
// "Zaznacz &wiersze" and "&Kopiuj wiersze". And the windows of this folder made by name.
#include <QString>
#include <QStringList>

class QWidget;

namespace analyses {

void InstallCommands();

// The menu's way: the window brought to the front, or opened maximised in the main window.
QWidget *showWindow(const QString &windowName);

// A new window of that name ("karSPBIL", "wykSPROK") loaded on the open database, not yet shown;
// null for a name no window of this folder has.
QWidget *makeWindow(const QString &windowName);
QStringList windowNames();

} // namespace analyses
