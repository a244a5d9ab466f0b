#include "registers/Install.h"

#include "framework/Install.h"

#include "registers/RegisterCommands.h"

namespace registers {

void InstallCommands()
{
    framework::InstallFindFilterCommands();
    InstallRegisterDialogCommands();
}

} // namespace registers
