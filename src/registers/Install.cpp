#include "registers/Install.h"

#include "framework/Install.h"

namespace registers {

void InstallCommands()
{
    framework::InstallFindFilterCommands();
}

} // namespace registers
