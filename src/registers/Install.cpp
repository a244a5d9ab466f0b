#include "registers/Install.h"

#include "registers/RegisterCommands.h"

namespace registers {

void InstallCommands()
{
    InstallRegisterDialogCommands();
}

} // namespace registers
