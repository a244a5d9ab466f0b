// The menu commands open their dialogs modally over the main window, and the dialogs are made by
// their names.
#include "AdminFixture.h"
#include "AdminCommands.h"

#include "admin/Install.h"
#include "admin/dlgBazaFirma.h"
#include "admin/dlgBazaRejestr.h"
#include "admin/dlgBazaWlas.h"
#include "admin/dlgParPakiet.h"
#include "connection/BaseList.h"
#include "shell/mdiMenu.h"

#include <QAction>
#include <QPushButton>

#include <memory>

using namespace admin;

// InstallCommands registers its commands outside the fixture, so they would outlive a test; each
// test here hands them back at its end.
class AdminCommands : public AdminFixture {
protected:
    void TearDown() override
    {
        // Runs before the base fixture is taken down, so no command stays registered while the
        // connection it may need goes away.
        testing_support::removeAdminCommands();
        AdminFixture::TearDown();
    }
};

TEST_F(AdminCommands, EachMenuItemOpensItsDialogOverTheMainWindow)
{
    shell::mdiMenu main;
    InstallCommands();
    EXPECT_EQ(main.menuItem("mnuBazaNazwa")->text(), "Dane &firmy");
    EXPECT_EQ(main.menuItem("mnuParPakiet")->text(), "&Parametry programu...");
    // The steps for each dialog are laid down before the commands run, because a modal dialog
    // holds runCommand until it is closed.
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
    // The names come in the order in which the commands ran, one dialog for each.
    EXPECT_EQ(shown, QStringList({"dlgBazaFirma", "dlgParPakiet"}));
    EXPECT_FALSE(ui::hourglassShown());
}

TEST_F(AdminCommands, TheDialogsAreMadeByTheirNames)
{
    for (const char *name : {"dlgBazaFirma", "dlgParPakiet", "dlgBazaWlas", "dlgBazaRejestr"}) {
        // The caller owns the dialog made, hence the unique_ptr.
        const std::unique_ptr<QDialog> dialog(makeDialog(name));
        ASSERT_NE(dialog, nullptr) << name;
        EXPECT_EQ(dialog->objectName(), name);
    }
    // An unknown name gives null and no dialog.
    EXPECT_EQ(makeDialog("dlgBrak"), nullptr);
}

TEST_F(AdminCommands, TheDatabaseItemsOpenThePropertiesAndTheQuickList)
{
    shell::mdiMenu main;
    main.cmbBaza()->addEntry(file.path(), "test");
    // The database has to be chosen in the box before the commands run: its entry text "test" is
    // what the properties dialog shows in its title.
    main.cmbBaza()->setValue(file.path());
    InstallCommands();
    EXPECT_EQ(main.menuItem("mnuBazaZab")->text(), "&Właściwości");
    EXPECT_EQ(main.menuItem("mnuBazaLista")->text(), "Podręczna &lista baz");
    drive<dlgBazaWlas>([&](dlgBazaWlas &dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Właściwości: test");
        EXPECT_EQ(dialog.parentWidget(), &main);
        dialog.cbAnuluj->click();
    });
    drive<dlgBazaRejestr>([&](dlgBazaRejestr &dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Podręczna lista baz");
        EXPECT_EQ(dialog.parentWidget(), &main);
        dialog.cmdZamknij->click();
    });
    EXPECT_TRUE(shell::runCommand("mnuBazaZab"));
    EXPECT_TRUE(shell::runCommand("mnuBazaLista"));
    EXPECT_EQ(shown, QStringList({"dlgBazaWlas", "dlgBazaRejestr"}));
    // These items are only checked for being enabled; their commands are not run here.
    for (const char *item : {"mnuNarzArchiw", "mnuNarzDefrag", "mnuNarzZapisz", "mnuNarzNapraw", "mnuNarzOdtworz"})
        EXPECT_TRUE(main.menuItem(item)->isEnabled()) << item;
    EXPECT_FALSE(ui::hourglassShown());
}
