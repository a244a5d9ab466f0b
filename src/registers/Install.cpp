#include "registers/Install.h"

namespace registers {

void InstallCommands()
{
}

} // namespace registers
