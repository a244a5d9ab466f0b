// The purchase register wizard: a register made with the defaults, the kind and currency pages,
// and the currency dictionary offered when there is no currency yet.
#include "RegistersFixture.h"

#include "dictionaries/DictionaryWindow.h"
#include "platform/controls/ListControls.h"
#include "platform/controls/OrvListCheck.h"
#include "platform/controls/ValueBoxes.h"
#include "registers/kreRejzak.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace registers;

// Prepares one document kind for VAT registers and one for the others, then takes the purchase
// wizard through its pages with the Next handler. The path differs from the sales wizard by the
// Rodzaj page, which follows the document kinds and asks for the register kind and the currency.
// Currencies are left to the tests, since one of them needs a database without any.
class PurchaseWizard : public RegistersFixture {
protected:
    void SetUp() override
    {
        RegistersFixture::SetUp();
        addPurchaseKind("FZ", "Faktura zakupu", true);
        addPurchaseKind("RA", "Rachunek", false);
    }
    void toKindPage(kreRejzak &wizard, const QString &name)
    {
        wizard.cmdDalej_Click();
        wizard.txtNazwa->setText(name);
        wizard.cmdDalej_Click();
        // FZ can be ticked because the register kind starts as V, which offers the VAT kinds, even
        // though the Rodzaj page itself comes later.
        wizard.lstDokumenty->setValue("FZ;");
        wizard.cmdDalej_Click();
        ASSERT_EQ(wizard.page(), "Rodzaj");
    }
};

TEST_F(PurchaseWizard, ARegisterMadeWithTheDefaults)
{
    // Entered first on purpose: a wizard that simply took the first currency listed would propose
    // EUR.
    addCurrency("EUR"); // listed before the home currency, and not proposed
    addCurrency("PLN");
    kreRejzak wizard;
    EXPECT_EQ(wizard.cmbRodzaj->Value().toString(), "V");
    toKindPage(wizard, "Zakupy krajowe");
    EXPECT_EQ(wizard.cmbWaluta->currentText(), "PLN");
    EXPECT_EQ(wizard.cmbInddok->ListCount(), 2); // "(brak)" and the kind ticked
    // Four presses lead from Rodzaj by way of NumCiaglosc to the summary, with nothing changed on
    // the pages between.
    for (int step = 0; step < 4; ++step)
        wizard.cmdDalej_Click();
    ASSERT_EQ(wizard.page(), "Sprawdz");
    EXPECT_EQ(wizard.txtParam->toPlainText(), "Nazwa rejestru: Zakupy krajowe\n"
                                              "Dokumenty: FZ;\n"
                                              "Ciągłość numeracji: Roczna\n"
                                              "Numeruj automatycznie: Tak\n"
                                              "Edycja numeru: Nie\n"
                                              "Postać numeru: Numer/Miesiąc/Rok [2]\n"
                                              "Rodzaj rejestru: V\n"
                                              "Stawki VAT: Nie\n"
                                              "Termin płatności: Nie\n"
                                              "Wstępna dekretacja: Nie\n"
                                              "Zatwierdzanie: Nie");
    wizard.cmdDalej_Click();
    ASSERT_TRUE(wizard.finished());
    // The wizard itself deletes a register (the test below): the end page sends the user back to it.
    EXPECT_TRUE(wizard.txtKoniec->toPlainText().endsWith(
        "Aby usunąć rejestr wybierz z menu Narzędzia polecenie Kreator rejestrów zakupów..."));
    db::Recordset row = base().openRecordset("SELECT * FROM swrza", db::RecordsetType::Snapshot);
    ASSERT_FALSE(row.eof());
    EXPECT_EQ(row.value("Nazwa").toString(), "Zakupy krajowe");
    EXPECT_EQ(row.value("Rodzaj").toString(), "V");
    EXPECT_EQ(row.value("Indwal").toString(), "PLN");
    EXPECT_EQ(row.value("NumSzablon").toString(), "Numer/Miesiąc/Rok[2]");
    // The wizard supplies 10 without being asked. The start kind and the form of payment were not
    // chosen, and are stored as null and not as empty text.
    EXPECT_EQ(row.value("StartDotLinie").toInt(), 10);
    EXPECT_TRUE(row.value("StartDok").isNull());
    EXPECT_TRUE(row.value("Startfpl").isNull());
    EXPECT_NE(row.value("NumAuto").toInt(), 0);
    EXPECT_EQ(row.value("NumMiesieczna").toInt(), 0);
    EXPECT_TRUE(errors.reports().empty());
}

TEST_F(PurchaseWizard, WithoutACurrencyTheDictionaryIsOfferedAndThePageKept)
{
    // Clears whatever currencies the fixture brought, so that the Rodzaj page has none to propose.
    base().execute("DELETE FROM swwal");
    kreRejzak wizard;
    toKindPage(wizard, "Zakupy");
    // Set up before the press, because the dictionary opens and closes within it. The handler
    // plays the user: it enters a currency, saves it and closes the window.
    drive<dictionaries::DictionaryWindow>([](dictionaries::DictionaryWindow &dictionary) {
        EXPECT_EQ(dictionary.objectName(), "sloSWWAL");
        dictionary.cmdNowy_Click();
        dictionary.keyBox->setText("PLN");
        qobject_cast<QLineEdit *>(dictionary.box("txtNazwa"))->setText("Złoty");
        dictionary.cmdZapisz_Click();
        // The window leaves the state of a new entry only once the entry has been saved.
        EXPECT_FALSE(dictionary.newEntry());
        dictionary.cmdZamknij_Click();
    });
    // Yes accepts the offer to open the dictionary.
    script.answer(ui::Answer::Yes);
    wizard.cmdDalej_Click();
    // The press that opened the dictionary does not also turn the page, so the user sees the new
    // currency before going on.
    EXPECT_EQ(wizard.page(), "Rodzaj");
    EXPECT_EQ(script.asked().back().defaultButton, ui::Answer::Yes);
    // The box lists the currency entered and shows it: the next step goes on.
    EXPECT_EQ(wizard.cmbWaluta->currentText(), "PLN");
    EXPECT_EQ(wizard.cmbWaluta->Value().toString(), "PLN");
    wizard.cmdDalej_Click();
    EXPECT_EQ(wizard.page(), "NumCiaglosc");
}

TEST_F(PurchaseWizard, TheKindChoosesTheKindsOfferedAndTheVatBox)
{
    kreRejzak wizard;
    // Ticked first, so that the change to R has something to undo: it clears the box as well as
    // locking it.
    wizard.cbStawkiVAT->setChecked(true);
    wizard.cmbRodzaj->setValue("R");
    EXPECT_FALSE(wizard.cbStawkiVAT->isChecked());
    EXPECT_FALSE(wizard.cbStawkiVAT->isEnabled());
    ASSERT_EQ(wizard.lstDokumenty->count(), 1);
    EXPECT_EQ(wizard.lstDokumenty->item(0)->text(), "Rachunek");
    // The kind O takes documents with and without VAT, hence both kinds of the fixture.
    wizard.cmbRodzaj->setValue("O");
    EXPECT_EQ(wizard.lstDokumenty->count(), 2);
}

TEST_F(PurchaseWizard, DefiningDocumentsOpensThePurchaseKindsAndTheNewKindIsOfferedAtOnce)
{
    kreRejzak wizard;
    // Counted beforehand, so that the check rests on the one kind added and not on a fixed number.
    const int before = wizard.lstDokumenty->count();
    drive<dictionaries::DictionaryWindow>([](dictionaries::DictionaryWindow &dictionary) {
        EXPECT_EQ(dictionary.objectName(), "sloSWDZA");
        EXPECT_EQ(dictionary.windowTitle(), "Dokumenty zakupu");
        dictionary.cmdNowy_Click();
        dictionary.keyBox->setText("FK");
        qobject_cast<QLineEdit *>(dictionary.box("txtNazwa"))->setText("Faktura korygująca");
        // The tick matters: the register kind is still V, and a document kind without VAT would be
        // stored but not offered in the list.
        qobject_cast<QCheckBox *>(dictionary.box("cbDokVAT"))->setChecked(true);
        dictionary.cmdZapisz_Click();
        dictionary.cmdZamknij_Click();
    });
    // Goes through the button itself, so its connection to the dictionary is tested too.
    wizard.cmdDokumenty->click();
    EXPECT_EQ(shown, QStringList{"sloSWDZA"});
    EXPECT_EQ(wizard.lstDokumenty->count(), before + 1);
    EXPECT_EQ(count("SELECT count(*) FROM swdza WHERE Inddok = 'FK' AND DokVAT = True"), 1);
}

TEST_F(PurchaseWizard, DeletingARegisterTakesItsDocumentsAndTheirVatLines)
{
    addPeriod(3, 2024);
    const qint32 doomed = addPurchaseRegister("Do usunięcia");
    const qint32 kept = addPurchaseRegister("Zostaje");
    addPurchaseDocument(doomed, "1/2024", 3, 2024, true);
    // The same number in the same month as in the other register: the deletion has to go by the
    // register key, and this document stays.
    addPurchaseDocument(kept, "1/2024", 3, 2024);
    kreRejzak wizard;
    wizard.opUsun->setChecked(true);
    wizard.cmdDalej_Click();
    wizard.cmbRejestrUsun->setValue(doomed);
    // The register holds a document, so the press below asks before it goes on to the summary.
    script.answer(ui::Answer::Yes);
    wizard.cmdDalej_Click();
    EXPECT_EQ(wizard.cmdDalej->text(), "Usuń");
    wizard.cmdDalej_Click();
    ASSERT_TRUE(wizard.finished());
    // The register, its documents and their lines sit in three tables, and nothing with the
    // deleted key may be left in them.
    EXPECT_EQ(count("SELECT count(*) FROM swrza WHERE Indrza = ?", {doomed}), 0);
    EXPECT_EQ(count("SELECT count(*) FROM zadok WHERE Indrza = ?", {doomed}), 0);
    EXPECT_EQ(count("SELECT count(*) FROM zapoz WHERE Indrza = ?", {doomed}), 0);
    EXPECT_EQ(count("SELECT count(*) FROM zadok WHERE Indrza = ?", {kept}), 1);
    EXPECT_TRUE(errors.reports().empty());
}
