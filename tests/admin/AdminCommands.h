#pragma once
// The commands and the start-up hook that admin::InstallCommands registers, taken back so that the
// next test starts without them.
#include "connection/BaseList.h"
#include "shell/mdiMenu.h"

namespace testing_support {

inline void removeAdminCommands()
{
    for (const char *item : {"mnuBazaNazwa", "mnuParPakiet", "mnuBazaZab", "mnuBazaLista", "mnuNarzArchiw",
                             "mnuNarzDefrag", "mnuNarzZapisz", "mnuNarzNapraw", "mnuNarzOdtworz"})
        shell::setCommand(item, {});
    connection::setScheduledMaintenance({});
}

} // namespace testing_support
