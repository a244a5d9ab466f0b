#pragma once
// The administration part of the main menu: "Dane &firmy" and "&Parametry programu...",
// registered with the shell once at start-up, and the dialogs made by their names.
#include <QString>

class QDialog;
class QWidget;

namespace admin {

void InstallCommands();

// A new dialog of that name ("dlgBazaFirma", "dlgParPakiet"), owned by parent, read and ready to be
// shown; null for a name no dialog of this folder has.
QDialog *makeDialog(const QString &windowName, QWidget *parent = nullptr);

} // namespace admin
