/*
 * Connects menu commands to the register dialogs: installation only stores the handlers under
 * their menu names, and the checks run each time a command is chosen.
 */
#include "registers/RegisterCommands.h"

#include "dictionaries/ChangeRights.h"
#include "registers/RegisterGuards.h"
#include "registers/RegisterParameters.h"
#include "registers/dlgZamMies.h"
#include "registers/kreRejsp.h"
#include "registers/kreRejzak.h"
#include "shell/MenuCommands.h"
#include "shell/mdiMenu.h"

namespace registers {

namespace {

// The wizards change the registers themselves: a user who may not do that is told so at once.
void wizard(void (*open)())
{
    if (dictionaries::changesAllowedOrTell(shell::mdiMenu::instance(), true))
        open();
}

void parametersCommand()
{
    shell::mdiMenu *window = shell::mdiMenu::instance();
    if (!window)
        return;
    // The side is worked out from the main window's title at the moment of the command, so the
    // same menu item serves sales and purchases. Each side's guard must agree before its
    // parameters open, and a title of neither side does nothing.
    switch (shell::parRejestrSide(window->windowTitle())) {
    case shell::RegisterSide::Purchase:
        if (ZakRejestrJest())
            ParametryRejestruPokaz(RegisterSide::Purchase);
        break;
    case shell::RegisterSide::Sales:
        if (SpRejestrJest())
            ParametryRejestruPokaz(RegisterSide::Sales);
        break;
    case shell::RegisterSide::None:
        break;
    }
}

} // namespace

void InstallRegisterDialogCommands()
{
    shell::setCommand(QStringLiteral("mnuParRejestr"), parametersCommand);
    // The lambdas supply the wizard to open, since the command itself passes no argument.
    shell::setCommand(QStringLiteral("mnuNarzKreRejSp"), [] { wizard(&KreatorRejestrowSprzedazy); });
    shell::setCommand(QStringLiteral("mnuNarzKreRejZak"), [] { wizard(&KreatorRejestrowZakupow); });
    shell::setCommand(QStringLiteral("mnuNarzZamMies"), &ZamkniecieMiesiacaPokaz);
}

} // namespace registers
