#include "framework/Install.h"

#include "framework/dlgFiltrUstaw.h"
#include "framework/dlgZnajdz.h"
#include "shell/mdiMenu.h"

namespace framework {

void InstallFindFilterCommands()
{
    // The popup's "&Znajdź..." and "&Filtr...", the toolbar's "Filtr..." and the status bar run
    // these same two commands.
    shell::setCommand(QStringLiteral("mnuKarZnajdz"), ZnajdzCommand);
    shell::setCommand(QStringLiteral("mnuKarFiltr"), FiltrCommand);
}

} // namespace framework
