#include "connection/BaseList.h"
#include "connection/DatabaseLinkImpl.h"
#include "shell/Main.h"
#include "shell/Settings.h"
#include "shell/SkipFailure.h"
#include "shell/mdiMenu.h"
#include "platform/locale/QtTranslations.h"
#include "dictionaries/Install.h"
#include "registers/Install.h"
#include "admin/Install.h"
#include "masterdata/Install.h"
#include "payments/Install.h"
#include "analyses/Install.h"
#include "sales/Install.h"
#include "reports/ReportPrint.h"
#include "reports/ReportTemplates.h"
#include "purchases/Install.h"

#include <QApplication>

#include <memory>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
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
    // Without it the program starts without a database, as on any start where none opens.
    shell::skipFailure([&] {
        connection::FirstUseDatabase();
    });
    const std::unique_ptr<shell::mdiMenu> window(shell::Main());
    if (!window)
        return 0;
    return app.exec();
}
