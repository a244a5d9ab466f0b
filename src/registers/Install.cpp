#include "registers/Install.h"

#include "framework/Commands.h"

#include "registers/RegisterCommands.h"

namespace registers {

void InstallCommands()
{
    framework::InstallCommands();
    InstallRegisterDialogCommands();
}

} // namespace registers
