// What the main window sees of the register dialogs and wizards: a new, renamed or deleted
// register shows in its register box at once without changing the current register, a deleted
// current register is no longer current, and the parameter dialog keeps one instance.
#include "RegistersFixture.h"

#include "platform/controls/ListControls.h"
#include "platform/controls/OrvListCheck.h"
#include "registers/RegisterParameters.h"
#include "registers/dlgParRejSp.h"
#include "registers/kreRejsp.h"
#include "shell/ValueCombo.h"
#include "shell/WindowProtocol.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QPointer>
#include <QRadioButton>

using namespace registers;

class RegisterLists : public RegistersFixture {
protected:
    // Both registers must exist before the main window is built, since its boxes are filled at
    // that moment. The closing ASSERT stops a test whose current register was not taken over, as
    // the later comparisons would mean nothing.
    void SetUp() override
    {
        RegistersFixture::SetUp();
        current = addSalesRegister("Bieżący");
        other = addSalesRegister("Inny");
        mainWindow(current);
        ASSERT_EQ(shell::PrgStan().SpRejestr.Indrsp, current);
    }
    qint32 current = 0;
    qint32 other = 0;
};

TEST_F(RegisterLists, ANewRegisterShowsInTheBoxAndTheCurrentOneStays)
{
    kreRejsp wizard;
    wizard.cmdDalej_Click();
    wizard.txtNazwa->setText("Nowy");
    wizard.cmdDalej_Click();
    wizard.lstDokumenty->setValue("FVAT;");
    // One step went to the name and one to the kinds; five more accept what the remaining pages
    // propose and finish the wizard.
    for (int step = 0; step < 5; ++step)
        wizard.cmdDalej_Click();
    ASSERT_TRUE(wizard.finished());
    EXPECT_EQ(boxTexts(window->cmbSpRejestr()), QStringList({"Bieżący", "Inny", "Nowy"}));
    EXPECT_EQ(window->cmbSpRejestr()->value().toInt(), current);
    EXPECT_EQ(shell::PrgStan().SpRejestr.Indrsp, current);
}

// The remaining register "Inny" is not picked in place of the deleted one: the key falls to 0,
// which stands for no current register, and the name becomes empty.
TEST_F(RegisterLists, ADeletedCurrentRegisterIsNoLongerCurrent)
{
    kreRejsp wizard;
    wizard.opUsun->setChecked(true);
    wizard.cmdDalej_Click();
    wizard.cmbRejestrUsun->setValue(current);
    wizard.cmdDalej_Click();
    wizard.cmdDalej_Click();
    ASSERT_TRUE(wizard.finished());
    EXPECT_EQ(boxTexts(window->cmbSpRejestr()), QStringList({"Inny"}));
    EXPECT_EQ(shell::PrgStan().SpRejestr.Indrsp, 0);
    EXPECT_EQ(shell::PrgStan().SpRejestr.nazwa, "");
}

TEST_F(RegisterLists, RenamingTheCurrentRegisterShowsAtOnceAndTheDialogReadsItAgain)
{
    ParametryRejestruPokaz(RegisterSide::Sales);
    // QPointer turns null when the dialog is destroyed, which is what lets the handler further
    // down tell a replaced instance from a reused one.
    QPointer<dlgParRejSp> dialog = qobject_cast<dlgParRejSp *>(shell::findWindow("dlgParRejSp"));
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->NumRejestr(), current);
    dialog->txtNazdzial->setText("Krajowy");
    // The click marks the dialog as changed, so the disabled Apply button checked below really
    // results from the save.
    dialog->cbNumEdycja->click();
    dialog->cmdZastosuj_Click();
    // The box is sorted by name, so the renamed register moves from before "Inny" to after it. The
    // selection has to follow the key and not the position.
    EXPECT_EQ(boxTexts(window->cmbSpRejestr()), QStringList({"Inny", "Krajowy"}));
    EXPECT_EQ(window->cmbSpRejestr()->value().toInt(), current);
    EXPECT_EQ(shell::PrgStan().SpRejestr.nazwa, "Krajowy");
    EXPECT_EQ(dialog->txtNazdzial->text(), "Krajowy");
    EXPECT_FALSE(dialog->cmdZastosuj->isEnabled());

    // The menu command shows the one instance again; the wizard's hand-over replaces it.
    ParametryRejestruPokaz(RegisterSide::Sales);
    EXPECT_EQ(shell::findWindow("dlgParRejSp"), dialog.data());
    // The handler is queued before the modal call. Inside it the old dialog must already be gone,
    // because the hand-over opens a new instance on the register it was given, here the one that
    // is not current.
    drive<dlgParRejSp>([&](dlgParRejSp &modal) {
        EXPECT_EQ(modal.NumRejestr(), other);
        EXPECT_FALSE(dialog);
    });
    ParametryRejestruModalnie(RegisterSide::Sales, other);
}

TEST_F(RegisterLists, AnOpenDialogFollowsTheCurrentRegister)
{
    ParametryRejestruPokaz(RegisterSide::Sales);
    auto *dialog = qobject_cast<dlgParRejSp *>(shell::findWindow("dlgParRejSp"));
    ASSERT_NE(dialog, nullptr);
    // Choosing in the box is followed by an explicit SpRejestrZmiana, the call after which the
    // open dialog is expected to show the new register without being reopened.
    window->cmbSpRejestr()->setValue(other);
    shell::SpRejestrZmiana();
    EXPECT_EQ(dialog->NumRejestr(), other);
    EXPECT_EQ(dialog->txtNazdzial->text(), "Inny");
    dialog->close();
}
