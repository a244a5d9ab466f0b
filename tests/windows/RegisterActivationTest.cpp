// The main window's register commands follow the register window that is active, whichever
// windows were opened and closed before it.
#include "registers/RegistersFixture.h"

#include "analyses/Install.h"
#include "framework/Commands.h"
#include "payments/Install.h"
#include "purchases/Install.h"
#include "reports/ReportPrint.h"
#include "sales/Install.h"
#include "shell/WindowProtocol.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace {

class RegisterActivation : public RegistersFixture {
protected:
    void SetUp() override
    {
        RegistersFixture::SetUp();
        addCurrency("PLN");
        addPurchaseKind("FZ", "Faktura VAT zakupu", true);
        mainWindow(addSalesRegister("Sprzedaż krajowa"), addPurchaseRegister("Zakupy krajowe"));
        framework::InstallCommands();
        analyses::InstallCommands();
        payments::InstallCommands();
        reports::InstallCommands();
        sales::InstallCommands();
        purchases::InstallCommands();
        window->show();
    }
    QStringList disabledCommands() const
    {
        QStringList off;
        for (const char *name : {"mnuBazaDrukuj", "mnuKarSumuj", "mnuKarRozlicz", "mnuKarZnajdz", "mnuKarFiltr"})
            if (!window->menuItem(QString::fromLatin1(name))->isEnabled())
                off << QString::fromLatin1(name);
        return off;
    }
    void open(const char *command, const char *name)
    {
        ASSERT_TRUE(shell::runCommand(QString::fromLatin1(command)));
        QApplication::processEvents();
        ASSERT_EQ(window->area()->activeSubWindow()->widget()->objectName(), QString::fromLatin1(name));
    }
};

// A register active again has its commands, whether the window over it was closed or the register
// was only brought to the front, whichever window the window system tells first.
TEST_F(RegisterActivation, ARegisterActiveAgainHasItsCommands)
{
    const struct {
        const char *first, *firstName;   // stays open
        const char *second, *secondName; // opened over it, then closed
    } cases[] = {
        {"mnuKarDokum", "karFADOK", "mnuKarDokZak", "karZADOK"},
        {"mnuKarDokZak", "karZADOK", "mnuKarDokum", "karFADOK"},
        {"mnuKarDokum", "karFADOK", "mnuKarPozZak", "karZAPOZ"},
        {"mnuKarDokZak", "karZADOK", "mnuKarBilans", "karSPBIL"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.secondName);
        open(c.first, c.firstName);
        EXPECT_EQ(disabledCommands(), QStringList());
        open(c.second, c.secondName);
        QMdiSubWindow *second = window->area()->activeSubWindow();
        window->area()->setActiveSubWindow(window->area()->subWindowList().first());
        QApplication::processEvents();
        EXPECT_EQ(disabledCommands(), QStringList()) << "brought to the front";
        window->area()->setActiveSubWindow(second);
        QApplication::processEvents();
        second->close();
        QApplication::processEvents();
        ASSERT_EQ(window->area()->activeSubWindow()->widget()->objectName(), QString::fromLatin1(c.firstName));
        EXPECT_EQ(disabledCommands(), QStringList());
        window->area()->closeAllSubWindows();
        QApplication::processEvents();
    }
    EXPECT_TRUE(errors.reports().empty());
}

} // namespace
