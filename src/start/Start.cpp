/*
 * Starts the program in two calls. makeApplication comes first, because Qt widgets need a living
 * application object; startProgram then sets up process-wide state, registers the commands and
 * builds the window that uses them. Both results belong to the caller, which must destroy the
 * window before the application.
 */
#include "start/Start.h"

#include "admin/Install.h"
#include "analyses/Install.h"
#include "connection/BaseList.h"
#include "connection/DatabaseLinkImpl.h"
#include "dictionaries/Install.h"
#include "masterdata/Install.h"
#include "payments/Install.h"
#include "platform/locale/NumericLocale.h"
#include "platform/locale/QtTranslations.h"
#include "platform/os/Memory.h"
#include "purchases/Install.h"
#include "registers/Install.h"
#include "reports/ReportPrint.h"
#include "reports/ReportTemplates.h"
#include "sales/Install.h"
#include "shell/Application.h"
#include "shell/Main.h"
#include "shell/Settings.h"
#include "shell/SkipFailure.h"

#include <QApplication>

namespace start {

std::unique_ptr<QApplication> makeApplication(int &argc, char **argv)
{
    auto application = std::make_unique<shell::Application>(argc, argv);
    // Must follow the constructor: QApplication is what brings in the user's locale and would undo
    // an earlier call.
    loc::keepCNumbers();
    return application;
}

std::unique_ptr<shell::mdiMenu> startProgram()
{
    os::keepFreedMemoryForReuse();
    loc::installQtTranslations();
    QApplication::setApplicationName(shell::ProductName);
    connection::InstallDatabaseLink();
    dictionaries::InstallCommands();
    registers::InstallCommands();
    admin::InstallCommands();
    masterdata::InstallCommands();
    payments::InstallCommands();
    analyses::InstallCommands();
    sales::InstallCommands();
    reports::InstallCommands();
    reports::installTemplateLoader();
    purchases::InstallCommands();
    shell::skipFailure([&] { connection::FirstUseDatabase(); });
    // Takes over the raw pointer; a null from Main becomes an empty one.
    return std::unique_ptr<shell::mdiMenu>(shell::Main());
}

} // namespace start
