// The menu commands of the register dialogs: each opens its window, and the wizards are refused at
// once to a user who may not change registers.
#include "RegistersFixture.h"

#include "dictionaries/ChangeRights.h"
#include "registers/RegisterCommands.h"
#include "registers/dlgZamMies.h"
#include "registers/kreRejsp.h"
#include "registers/kreRejzak.h"
#include "shell/mdiMenu.h"

using namespace registers;

// Commands are set through free functions of the shell, so they outlast a test. SetUp therefore
// installs them once the base fixture is ready, and TearDown puts an empty command under the four
// names before the base fixture is taken down.
class RegisterCommands : public RegistersFixture {
protected:
    void SetUp() override
    {
        RegistersFixture::SetUp();
        InstallRegisterDialogCommands();
    }
    void TearDown() override
    {
        for (const char *item : {"mnuParRejestr", "mnuNarzKreRejSp", "mnuNarzKreRejZak", "mnuNarzZamMies"})
            shell::setCommand(item, {});
        RegistersFixture::TearDown();
    }
};

// The three handlers are queued before the first command runs, because each has to be waiting when
// its window opens. The list in shown proves both that every window appeared and that they came in
// the order of the commands.
TEST_F(RegisterCommands, EachCommandOpensItsWindow)
{
    drive<kreRejsp>([](kreRejsp &wizard) { EXPECT_EQ(wizard.page(), "Start"); });
    drive<kreRejzak>([](kreRejzak &wizard) { EXPECT_EQ(wizard.windowTitle(), "Kreator rejestru dokumentów zakupu"); });
    drive<dlgZamMies>([](dlgZamMies &dialog) { EXPECT_EQ(dialog.windowTitle(), "Zamknięcie miesiąca"); });
    EXPECT_TRUE(shell::runCommand("mnuNarzKreRejSp"));
    EXPECT_TRUE(shell::runCommand("mnuNarzKreRejZak"));
    EXPECT_TRUE(shell::runCommand("mnuNarzZamMies"));
    EXPECT_EQ(shown, QStringList({"kreRejsp", "kreRejzak", "dlgZamMies"}));
}

// A refused command still counts as run, so runCommand returns true and only the message tells the
// user. Two levels times two wizards give the 4 texts, and no window is recorded.
TEST_F(RegisterCommands, TheWizardsAreRefusedToUsersWhoMayNotChangeRegisters)
{
    for (const char *level : {"P+W", "EDW"}) {
        become(level);
        EXPECT_TRUE(shell::runCommand("mnuNarzKreRejSp"));
        EXPECT_TRUE(shell::runCommand("mnuNarzKreRejZak"));
    }
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_EQ(script.texts().size(), 4);
    EXPECT_EQ(script.texts().value(0), QString::fromUtf8(dictionaries::ChangeRefusedText));
}
