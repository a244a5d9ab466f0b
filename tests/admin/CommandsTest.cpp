// The menu commands open their dialogs modally over the main window, and the dialogs are made by
// their names.
#include "AdminFixture.h"

#include "admin/Install.h"
#include "admin/dlgBazaFirma.h"
#include "admin/dlgParPakiet.h"
#include "shell/mdiMenu.h"

#include <QAction>
#include <QPushButton>

#include <memory>

using namespace admin;

class AdminCommands : public AdminFixture {
protected:
    void TearDown() override
    {
        for (const char *item : {"mnuBazaNazwa", "mnuParPakiet"})
            shell::setCommand(item, {});
        AdminFixture::TearDown();
    }
};

TEST_F(AdminCommands, EachMenuItemOpensItsDialogOverTheMainWindow)
{
    shell::mdiMenu main;
    InstallCommands();
    EXPECT_EQ(main.menuItem("mnuBazaNazwa")->text(), "Dane &firmy");
    EXPECT_EQ(main.menuItem("mnuParPakiet")->text(), "&Parametry programu...");
    drive<dlgBazaFirma>([&](dlgBazaFirma &dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Dane firmy");
        EXPECT_EQ(dialog.parentWidget(), &main);
        dialog.cmdZamknij->click();
    });
    drive<dlgParPakiet>([&](dlgParPakiet &dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Parametry programu");
        EXPECT_EQ(dialog.parentWidget(), &main);
    });
    EXPECT_TRUE(shell::runCommand("mnuBazaNazwa"));
    EXPECT_TRUE(shell::runCommand("mnuParPakiet"));
    EXPECT_EQ(shown, QStringList({"dlgBazaFirma", "dlgParPakiet"}));
    EXPECT_FALSE(ui::hourglassShown());
}

TEST_F(AdminCommands, TheDialogsAreMadeByTheirNames)
{
    for (const char *name : {"dlgBazaFirma", "dlgParPakiet"}) {
        const std::unique_ptr<QDialog> dialog(makeDialog(name));
        ASSERT_NE(dialog, nullptr) << name;
        EXPECT_EQ(dialog->objectName(), name);
    }
    EXPECT_EQ(makeDialog("dlgBrak"), nullptr);
}
