#pragma once
// The administration part of the main menu ("Dane &firmy", "&Parametry programu...", the database
// properties, the quick list and the upkeep of the database file) and the scheduled upkeep of the
// start-up, registered with the shell once at start-up (which also removes the work files a killed
// copy or compaction left), and the dialogs made by their names.
#include <QString>

class QDialog;
class QWidget;

namespace admin {

void InstallCommands();

// A new dialog of that name ("dlgBazaFirma", "dlgParPakiet", "dlgBazaWlas", "dlgBazaRejestr"), owned by parent, read
// and ready to be shown; null for a name no dialog of this folder has.
QDialog *makeDialog(const QString &windowName, QWidget *parent = nullptr);

} // namespace admin
