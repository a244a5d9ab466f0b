#include "connection/BaseList.h"
#include "connection/DatabaseLinkImpl.h"
#include "shell/Main.h"
#include "shell/Settings.h"
#include "shell/mdiMenu.h"
#include "platform/locale/QtTranslations.h"
#ifdef VENDRO_HAS_DICTIONARIES
#include "dictionaries/Install.h"
#endif
#ifdef VENDRO_HAS_REGISTERS
#include "registers/Install.h"
#endif
#ifdef VENDRO_HAS_ADMIN
#include "admin/Install.h"
#endif
#ifdef VENDRO_HAS_MASTERDATA
#include "masterdata/Install.h"
#endif
#ifdef VENDRO_HAS_PAYMENTS
#include "payments/Install.h"
#endif
#ifdef VENDRO_HAS_ANALYSES
#include "analyses/Install.h"
#endif
#ifdef VENDRO_HAS_SALES
#include "sales/Install.h"
#endif
#ifdef VENDRO_HAS_REPORTS
#include "reports/ReportPrint.h"
#include "reports/ReportTemplates.h"
#endif
#ifdef VENDRO_HAS_PURCHASES
#include "purchases/Install.h"
#endif

#include <QApplication>

#include <memory>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    loc::installQtTranslations();
    QApplication::setApplicationName(shell::ProductName);
    connection::InstallDatabaseLink();
#ifdef VENDRO_HAS_DICTIONARIES
    dictionaries::InstallCommands();
#endif
#ifdef VENDRO_HAS_REGISTERS
    registers::InstallCommands();
#endif
#ifdef VENDRO_HAS_ADMIN
    admin::InstallCommands();
#endif
#ifdef VENDRO_HAS_MASTERDATA
    masterdata::InstallCommands();
#endif
#ifdef VENDRO_HAS_PAYMENTS
    payments::InstallCommands();
#endif
#ifdef VENDRO_HAS_ANALYSES
    analyses::InstallCommands();
#endif
#ifdef VENDRO_HAS_SALES
    sales::InstallCommands();
#endif
#ifdef VENDRO_HAS_REPORTS
    reports::InstallCommands();
    reports::installTemplateLoader();
#endif
#ifdef VENDRO_HAS_PURCHASES
    purchases::InstallCommands();
#endif
    try {
        connection::FirstUseDatabase();
    } catch (...) {
        // Without it the program starts without a database, as on any start where none opens.
    }
    const std::unique_ptr<shell::mdiMenu> window(shell::Main());
    if (!window)
        return 0;
    return app.exec();
}
