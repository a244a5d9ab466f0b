#include "registers/RegisterCommands.h"

#include "dictionaries/ChangeRights.h"
#include "platform/ui/Ui.h"
#include "registers/RegisterParameters.h"
#include "registers/dlgZamMies.h"
#include "registers/kreRejsp.h"
#include "registers/kreRejzak.h"
#include "shell/MenuCommands.h"
#include "shell/PrgStan.h"
#include "shell/mdiMenu.h"

namespace registers {

namespace {

// The wizards change the registers themselves: a user who may not do that is told so at once.
void wizard(void (*open)())
{
    if (dictionaries::changesAllowedOrTell(shell::mdiMenu::instance(), true))
        open();
}

bool guard(bool present, const QString &question, void (*open)())
{
    if (present)
        return true;
    if (ui::ask(shell::mdiMenu::instance(), question, ui::Buttons::YesNo, ui::Icon::Information, ui::Answer::Yes) ==
        ui::Answer::Yes)
        wizard(open);
    return false;
}

// The side has a current register; otherwise the user is offered its wizard and the command stops.
bool salesRegisterPresent()
{
    return guard(shell::PrgStan().SpRejestr.Indrsp > 0,
                 QStringLiteral("Dla wykonania operacji niezbędne jest zdefiniowanie przynajmniej jednego rejestru "
                                "sprzedaży. Chcesz zdefiniować rejestr teraz?"),
                 &KreatorRejestrowSprzedazy);
}

bool purchaseRegisterPresent()
{
    return guard(shell::PrgStan().ZakRejestr.Indrza > 0,
                 QStringLiteral("Dla wykonania operacji niezbędne jest zdefiniowanie przynajmniej jednego rejestru "
                                "dokumentów zakupu. Chcesz zdefiniować rejestr teraz?"),
                 &KreatorRejestrowZakupow);
}

void parametersCommand()
{
    shell::mdiMenu *window = shell::mdiMenu::instance();
    if (!window)
        return;
    switch (shell::parRejestrSide(window->windowTitle())) {
    case shell::RegisterSide::Purchase:
        if (purchaseRegisterPresent())
            ParametryRejestruPokaz(RegisterSide::Purchase);
        break;
    case shell::RegisterSide::Sales:
        if (salesRegisterPresent())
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
    shell::setCommand(QStringLiteral("mnuNarzKreRejSp"), [] { wizard(&KreatorRejestrowSprzedazy); });
    shell::setCommand(QStringLiteral("mnuNarzKreRejZak"), [] { wizard(&KreatorRejestrowZakupow); });
    shell::setCommand(QStringLiteral("mnuNarzZamMies"), &ZamkniecieMiesiacaPokaz);
}

} // namespace registers
