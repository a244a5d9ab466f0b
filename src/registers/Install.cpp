/*
 * Registers the command groups in one call: the framework's first, then the register dialogs, the
 * attachments and the document move.
 */
#include "registers/Install.h"

#include "framework/Commands.h"

#include "registers/AttachmentMenu.h"
#include "registers/DocumentMove.h"
#include "registers/RegisterCommands.h"

namespace registers {

void InstallCommands()
{
    framework::InstallCommands();
    InstallRegisterDialogCommands();
    InstallAttachmentCommands();
    InstallMoveCommand();
}

} // namespace registers
