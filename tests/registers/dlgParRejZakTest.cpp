// The purchase register parameter dialog: the kind governs the VAT box and the kinds offered, a
// register saved without a currency stores none and no longer requires one, and the lock of a
// register holding documents leaves its currency open.
#include "RegistersFixture.h"

#include "platform/controls/ListControls.h"
#include "platform/controls/OrvListCheck.h"
#include "registers/dlgParRejZak.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QLineEdit>
#include <QPushButton>

#include <memory>

using namespace registers;

// Runs each test against one purchase register opened in its own parameter dialog. SetUp stores a
// currency, one document kind flagged for VAT and one not, so that every choice of register kind
// has something to offer, and then loads the register into the dialog. The tests set the dialog's
// controls directly and read the result back from the controls or from the swrza table.
class PurchaseParameters : public RegistersFixture {
protected:
    void SetUp() override
    {
        RegistersFixture::SetUp();
        addCurrency("PLN");
        addPurchaseKind("FZ", "Faktura zakupu", true);
        addPurchaseKind("RA", "Rachunek", false);
        key = addPurchaseRegister("Zakupy");
        window = std::make_unique<dlgParRejZak>();
        window->setNumRejestr(key);
        // setNumRejestr has to come first: RejestrChange fills the controls for the key set at
        // that moment.
        window->RejestrChange();
    }
    void TearDown() override
    {
        // The dialog goes before the fixture is torn down. Left to the unique_ptr it would outlive
        // the base TearDown, since members are destroyed only with the test object.
        window.reset();
        RegistersFixture::TearDown();
    }
    static QStringList items(controls::OrvListCheck *list)
    {
        QStringList texts;
        for (int i = 0; i < list->count(); ++i)
            texts << list->item(i)->text();
        return texts;
    }
    qint32 key = 0;
    std::unique_ptr<dlgParRejZak> window;
};

TEST_F(PurchaseParameters, TheKindGovernsTheVatBoxAndTheKindsOffered)
{
    dlgParRejZak &dialog = *window;
    EXPECT_EQ(dialog.cmbRodzaj->Value().toString(), "V");
    EXPECT_EQ(items(dialog.lstDok), QStringList({"Faktura zakupu"}));
    ASSERT_EQ(dialog.cmbinddok->ListCount(), 1); // the start kinds follow the ticked kinds
    EXPECT_EQ(dialog.cmbinddok->itemText(0), "Faktura zakupu");
    // Ticked so that the change to R below has a tick to remove.
    dialog.cbStawkiVAT->setChecked(true);

    dialog.cmbRodzaj->setValue("R");
    EXPECT_FALSE(dialog.cbStawkiVAT->isChecked());
    EXPECT_FALSE(dialog.cbStawkiVAT->isEnabled());
    EXPECT_EQ(items(dialog.lstDok), QStringList({"Rachunek"}));
    // Going back to V enables the box again but does not bring back the tick that R removed.
    dialog.cmbRodzaj->setValue("V");
    EXPECT_TRUE(dialog.cbStawkiVAT->isEnabled());
    EXPECT_FALSE(dialog.cbStawkiVAT->isChecked());

    dialog.cbStawkiVAT->setChecked(true);
    // Unlike R, the kind O locks the box with its tick kept, and the save below stores that tick
    // although the box is disabled.
    dialog.cmbRodzaj->setValue("O");
    EXPECT_FALSE(dialog.cbStawkiVAT->isEnabled());
    EXPECT_TRUE(dialog.cbStawkiVAT->isChecked());
    EXPECT_EQ(items(dialog.lstDok), QStringList({"Faktura zakupu", "Rachunek"}));
    ASSERT_TRUE(dialog.Zapisz());
    EXPECT_EQ(count("SELECT count(*) FROM swrza WHERE Rodzaj = 'O' AND StawkiVAT = True"), 1);
}

TEST_F(PurchaseParameters, SavingWithoutACurrencyStoresNoneAndNoLongerRequiresOne)
{
    dlgParRejZak &dialog = *window;
    EXPECT_EQ(dialog.cmbIndwal->Value().toString(), "PLN");
    dialog.cmbIndwal->setValue(QVariant());
    ASSERT_TRUE(dialog.Zapisz());
    EXPECT_TRUE(value("SELECT Indwal FROM swrza").isNull());
    // The definition is read after the save, because saving an empty currency is what lifts the
    // required flag of the column.
    const db::TableDef def = base().tableDef("swrza");
    ASSERT_NE(def.field("Indwal"), nullptr);
    EXPECT_FALSE(def.field("Indwal")->required);
    EXPECT_TRUE(errors.reports().empty());
}

TEST_F(PurchaseParameters, ARegisterWithDocumentsKeepsItsKindAndNumberingButNotItsCurrency)
{
    dlgParRejZak &dialog = *window;
    addPeriod(3, 2024);
    addPurchaseDocument(key, "1/2024", 3, 2024);
    // The dialog was loaded in SetUp, before the document existed; the lock appears only when the
    // same register is loaded again.
    dialog.RejestrChange();
    EXPECT_FALSE(dialog.cmbRodzaj->isEnabled());
    EXPECT_FALSE(dialog.cbRoboczy->isEnabled());
    EXPECT_FALSE(dialog.cmbNumS2->isEnabled());
    EXPECT_TRUE(dialog.cmbIndwal->isEnabled());
    EXPECT_TRUE(dialog.cbNumAuto->isEnabled());

    // Ctrl+X on the numbering tab's strip opens the numbering and the kind, not the working box.
    dialog.tabRej->setCurrentIndex(1);
    // sendEvent delivers the key at once and takes no ownership, so the event can live on the
    // stack and the dialog needs no focus.
    QKeyEvent cut(QEvent::KeyPress, Qt::Key_X, Qt::ControlModifier);
    QApplication::sendEvent(dialog.tabRej->tabBar(), &cut);
    EXPECT_TRUE(dialog.cmbNumS2->isEnabled());
    EXPECT_TRUE(dialog.cmbRodzaj->isEnabled());
    EXPECT_FALSE(dialog.cbRoboczy->isEnabled());

    // A register without documents shows that the lock is worked out anew at each load: even the
    // working box, which Ctrl+X left closed, opens.
    const qint32 empty = addPurchaseRegister("Pusty");
    dialog.setNumRejestr(empty);
    dialog.RejestrChange();
    EXPECT_TRUE(dialog.cmbRodzaj->isEnabled());
    EXPECT_TRUE(dialog.cbRoboczy->isEnabled());
    EXPECT_TRUE(dialog.cmbNumS2->isEnabled());
}
