#include "admin/Install.h"

#include "admin/dlgBazaFirma.h"
#include "admin/dlgParPakiet.h"
#include "shell/mdiMenu.h"

namespace admin {

void InstallCommands()
{
    shell::setCommand(QStringLiteral("mnuBazaNazwa"), &DaneFirmyPokaz);
    shell::setCommand(QStringLiteral("mnuParPakiet"), &ParametryProgramuPokaz);
}

QDialog *makeDialog(const QString &windowName, QWidget *parent)
{
    if (windowName == QLatin1String("dlgBazaFirma"))
        return new dlgBazaFirma(parent);
    if (windowName == QLatin1String("dlgParPakiet"))
        return new dlgParPakiet(parent);
    return nullptr;
}

} // namespace admin
