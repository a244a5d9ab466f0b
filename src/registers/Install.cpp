#include "registers/Install.h"

#include "framework/Commands.h"

#include "registers/AttachmentMenu.h"
#include "registers/RegisterCommands.h"

namespace registers {

void InstallCommands()
{
    framework::InstallCommands();
    InstallRegisterDialogCommands();
    InstallAttachmentCommands();
}

} // namespace registers
