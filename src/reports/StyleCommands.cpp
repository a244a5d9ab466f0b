// The main menu's margins and style-editor commands.
#include "reports/ReportStyle.h"
#include "reports/rapParMargin.h"
#include "reports/rapParStyl.h"
#include "shell/mdiMenu.h"

namespace reports {

void InstallStyle()
{
    shell::setCommand(QStringLiteral("mnuBazaUstawMarg"), [] { MarginesyPokaz(shell::mdiMenu::instance()); });
    shell::setCommand(QStringLiteral("mnuBazaUstawStyl"), [] { StylRaportuPokaz(shell::mdiMenu::instance()); });
}

} // namespace reports
