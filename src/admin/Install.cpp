/*
 * Connects the administration functions to the shell: menu commands are registered under their
 * item names, the upkeep function is handed to the connection part, and the work file list gets
 * its place in the user's data folder. A separate factory turns a window name into a new dialog.
 * InstallCommands has to run before a database is opened or copied, because leftover work files
 * are cleared there.
 */
#include "admin/Install.h"

#include "admin/DatabaseCopies.h"
#include "admin/DatabaseFiles.h"
#include "admin/dlgBazaFirma.h"
#include "admin/dlgBazaRejestr.h"
#include "admin/dlgBazaWlas.h"
#include "admin/dlgParPakiet.h"
#include "connection/BaseList.h"
#include "platform/os/WorkFiles.h"
#include "shell/Settings.h"
#include "shell/mdiMenu.h"

namespace admin {

void InstallCommands()
{
    shell::setCommand(QStringLiteral("mnuBazaNazwa"), &DaneFirmyPokaz);
    shell::setCommand(QStringLiteral("mnuParPakiet"), &ParametryProgramuPokaz);
    shell::setCommand(QStringLiteral("mnuBazaZab"), &WlasciwosciPokaz);
    shell::setCommand(QStringLiteral("mnuBazaLista"), &PodrecznaListaPokaz);
    shell::setCommand(QStringLiteral("mnuNarzArchiw"), &KopiujBaze);
    shell::setCommand(QStringLiteral("mnuNarzDefrag"), &DefragmentujBaze);
    shell::setCommand(QStringLiteral("mnuNarzZapisz"), &ZapiszJako);
    shell::setCommand(QStringLiteral("mnuNarzNapraw"), &Napraw);
    shell::setCommand(QStringLiteral("mnuNarzOdtworz"), &OtworzKopie);
    connection::setScheduledMaintenance(&ScheduledMaintenance);
    // Copies and compactions list their work files here while they write them; what a killed run
    // left goes now, before any database is opened or copied.
    os::useWorkFileList(shell::userDataFolder() + QStringLiteral("/robocze"));
}

QDialog *makeDialog(const QString &windowName, QWidget *parent)
{
    // Names are compared exactly, letter case included. A dialog made with a null parent has no Qt
    // owner, so the caller must delete it.
    if (windowName == QLatin1String("dlgBazaFirma"))
        return new dlgBazaFirma(parent);
    if (windowName == QLatin1String("dlgParPakiet"))
        return new dlgParPakiet(parent);
    if (windowName == QLatin1String("dlgBazaWlas"))
        return new dlgBazaWlas(parent);
    if (windowName == QLatin1String("dlgBazaRejestr"))
        return new dlgBazaRejestr(parent);
    return nullptr;
}

} // namespace admin
