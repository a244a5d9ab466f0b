// The price-change and VAT-rate wizards driven as a user from the tools menu: their pages, titles
// and check texts, the formula options, the refusals that keep a page, a failed change that keeps
// the check page and every product as it was, the open products' register shown the result, and
// who may open them.
#include "ProductFixture.h"

#include "dictionaries/ChangeRights.h"
#include "framework/RegisterWindowBase.h"
#include "masterdata/Products.h"
#include "masterdata/kreCeny.h"
#include "masterdata/kreVAT.h"
#include "platform/controls/ListControls.h"
#include "platform/controls/ValueBoxes.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

using masterdata::kreCeny;
using masterdata::kreVAT;

// Both wizards show this same title on their check page, so a change to it affects the price tests
// and the VAT test alike.
const QString kCheckTitle = "Sprawdź ustawione parametry kreatora. Kliknij Zmień aby dokonać zmiany cen.";
const QString kEndTitle = "Kliknij Zamknij aby zakończyć pracę kreatora.";

class BulkWizards : public ProductFixture {
protected:
    // An empty price reads as -1, which no test here expects as a price.
    static double price(qint32 product, const char *name)
    {
        return masterdata::priceOf(column(product, QString::fromLatin1(name))).value_or(-1);
    }
    // The first row's price as the register shows it.
    static std::optional<double> firstRowPrice(framework::RegisterWindowBase &register_, const char *name)
    {
        // Read from the window's own recordset and not from the table, so a register that was not
        // refreshed after a change would still give the old price.
        db::Recordset &rows = register_.DataSource()->Recordset();
        return masterdata::priceOf(rows.valueAt(0, rows.fieldIndex(QString::fromLatin1(name))));
    }
    // Goes through the button, so the checks of the current page apply and the wizard may stay
    // where it is. On the check page the same button, then captioned "Zmień", carries out the
    // change.
    static void next(masterdata::WizardFrame &wizard) { wizard.cmdDalej->click(); }
    static void back(masterdata::WizardFrame &wizard) { wizard.cmdWstecz->click(); }
    static QString checkText(const masterdata::WizardFrame &wizard) { return wizard.txtParam->toPlainText(); }
    // Where the wizard stands: its page, title, and the captions of Back (when shown) and Next.
    static QString state(const masterdata::WizardFrame &wizard)
    {
        // isVisibleTo() tells whether a button would show if the wizard did, so the result also
        // holds for the wizards that tests build without opening them.
        QStringList parts{wizard.Plansza(), wizard.labTytul->text()};
        if (wizard.cmdWstecz->isVisibleTo(&wizard))
            parts << wizard.cmdWstecz->text();
        if (wizard.cmdDalej->isVisibleTo(&wizard))
            parts << wizard.cmdDalej->text();
        parts << wizard.cmdAnuluj->text();
        return parts.join(" | ");
    }
};

TEST_F(BulkWizards, SalesPricesOfOneGroupThroughEveryPage)
{
    const qint32 a = addProduct("A", towary, {{"Cenanet", 100}, {"Cenazak", 50}, {"Indgrb", hurtowa}});
    const qint32 b = addProduct("B", uslugi, {{"Cenanet", 100}, {"Cenazak", 50}});
    // The steps are handed over first and run when the menu command below opens the wizard. The
    // products must therefore exist before that command, and the final prices are checked after
    // it.
    drive<kreCeny>([&](kreCeny &w) {
        EXPECT_EQ(w.windowTitle(), "Kreator zmiany cen produktów");
        EXPECT_EQ(state(w), "Start | Ten kreator pomoże Ci zmienić ceny produktów. Kliknij Dalej> aby przejść do "
                            "następnej planszy. | Dalej > | Anuluj");
        next(w);
        EXPECT_EQ(state(w), "Grupa | Wybierz grupę produktów, dla której zmienione zostaną ceny. Kliknij Dalej> aby "
                            "przejść do następnej planszy. | < &Wstecz | Dalej > | Anuluj");
        EXPECT_EQ(w.cmbGrupa->Text(), "... (wszystkie)");
        // The box is set by the key of the group, while Text() and the check page give its
        // caption. Left alone, it stands for all products.
        w.cmbGrupa->setValue(towary);
        next(w);
        EXPECT_EQ(state(w), "Cenysp | Wybierz sposób obliczenia cen sprzedaży. Kliknij Dalej> aby przejść do "
                            "następnej planszy. | < &Wstecz | Dalej > | Anuluj");
        EXPECT_TRUE(w.opSpSprzedaz->isChecked());
        w.opSpZakup->setChecked(true);
        w.txtSpZakup->setText("20");
        next(w);
        EXPECT_EQ(state(w), "Sprawdz | " + kCheckTitle + " | < &Wstecz | Zmień | Anuluj");
        EXPECT_EQ(checkText(w), "Operacja: Zmiana cen sprzedaży\nZakres zmian: Towary\n"
                                "Wg zależności: Nowa cena sprzedaży = Cena zakupu + 20% Ceny zakupu");
        // Back to the formula, another one chosen: the check text follows.
        back(w);
        // Leaving the check page has to give the button its "Dalej >" caption back, because the
        // next click moves on and no longer changes data.
        EXPECT_EQ(w.Plansza(), "Cenysp");
        EXPECT_EQ(w.cmdDalej->text(), "Dalej >");
        w.opSpSprzedaz->setChecked(true);
        // Choosing another option empties the box of the previous one, so the 20 typed there
        // cannot end up in the new formula.
        EXPECT_EQ(w.txtSpZakup->Text(), "");
        w.txtSpSprzedaz->setText("10");
        next(w);
        EXPECT_TRUE(checkText(w).endsWith("Nowa cena sprzedaży = Cena sprzedaży + 10% Ceny sprzedaży"));
        EXPECT_DOUBLE_EQ(price(a, "Cenanet"), 100); // nothing before "Zmień"
        // This click does the work. The wizard stays on the check page, but with the closing
        // title, the result text and a single button left, the former Cancel.
        next(w);
        EXPECT_TRUE(w.finished());
        EXPECT_EQ(state(w), "Sprawdz | " + kEndTitle + " | Zamknij");
        EXPECT_EQ(w.txtKoniec->toPlainText(), "Operacja zmiany cen zakończyła się pomyślnie.");
        w.cmdAnuluj->click();
    });
    ASSERT_TRUE(shell::runCommand(QStringLiteral("mnuNarzKreCeny")));
    // 100 plus 10% is 110, and the first level is 5% below that, 104.5. B had the same prices but
    // is in the other group, so it keeps 100.
    EXPECT_DOUBLE_EQ(price(a, "Cenanet"), 110);
    EXPECT_DOUBLE_EQ(price(a, "Cenanet1"), 104.5);
    EXPECT_DOUBLE_EQ(price(b, "Cenanet"), 100);
}

TEST_F(BulkWizards, PurchaseOptionsEmptyTheOtherBoxesAndAnEmptyPercentKeepsThePage)
{
    const qint32 a = addProduct("A", towary, {{"Cenanet", 200}, {"Cenazak", 50}});
    kreCeny w;
    // The operation chosen on the start page decides which page follows the group: this one leads
    // to "Cenyzak", the discount option to "Rabat", and the default to "Cenysp".
    w.opCenyzak->setChecked(true);
    next(w);
    next(w);
    ASSERT_EQ(w.Plansza(), "Cenyzak");
    EXPECT_TRUE(w.opZakZakup->isChecked());
    EXPECT_TRUE(w.txtZakZakup->isEnabled());
    w.txtZakZakup->setText("5");
    // One percentage box is enabled at a time, the one that belongs to the checked option;
    // switching empties and disables the box left behind.
    w.opZakSprzedaz2->setChecked(true);
    EXPECT_EQ(w.txtZakZakup->Text(), "");
    EXPECT_FALSE(w.txtZakZakup->isEnabled());
    EXPECT_FALSE(w.txtZakSprzedaz->isEnabled());
    EXPECT_TRUE(w.txtZakSprzedaz2->isEnabled());

    // The enabled box is still empty, so a message appears and the page stays, ready for the value
    // to be typed.
    next(w);
    EXPECT_EQ(w.Plansza(), "Cenyzak");
    EXPECT_EQ(script.texts(), QStringList{"Wprowdź procentowy wskaźnik zmiany cen i spróbuj ponownie."});
    w.txtZakSprzedaz2->setText("100");
    next(w);
    EXPECT_EQ(checkText(w), "Operacja: Zmiana cen zakupu\nZakres zmian: ... (wszystkie)\n"
                            "Wg zależności: Nowa cena zakupu = Cena sprzedaży — 100% Ceny zakupu");
    // The markup formula divides: 200 / (1 + 100 / 100) = 100, replacing the purchase price of 50.
    next(w);
    EXPECT_TRUE(w.finished());
    EXPECT_DOUBLE_EQ(price(a, "Cenazak"), 100);
}

TEST_F(BulkWizards, AFailedChangeKeepsTheCheckPageAndEveryPrice)
{
    const qint32 a = addProduct("A", towary, {{"Cenanet", 200}, {"Cenazak", 50}});
    kreCeny w;
    w.opCenyzak->setChecked(true);
    next(w);
    next(w);
    w.opZakSprzedaz2->setChecked(true);
    // A markup of -100 is accepted on the formula page and fails when the change runs, because the
    // divisor becomes 0. The first click below reaches the check page, and the second attempts the
    // change.
    w.txtZakSprzedaz2->setText("-100");
    next(w);
    next(w);
    EXPECT_FALSE(w.finished());
    EXPECT_EQ(state(w), "Sprawdz | " + kCheckTitle + " | < &Wstecz | Zmień | Anuluj");
    // The failure is caught in the wizard and recorded under this procedure name instead of
    // reaching the caller. Back is still there, so the percentage can be corrected and the change
    // tried again.
    EXPECT_EQ(errors.procedures(), QStringList{"Kreator zmiany cen produktów:ZmienCeny"});
    EXPECT_DOUBLE_EQ(price(a, "Cenazak"), 50);
}

TEST_F(BulkWizards, ADiscountGroupOfNoneAndTheOpenRegisterShowsTheResult)
{
    const qint32 a = addProduct("A", towary, {{"Cenanet", 40}, {"Cenanet1", 38}, {"Indgrb", hurtowa}});
    // The register is opened before the change and stays open, so its rows hold the old level of
    // 38 until something refreshes them.
    ASSERT_TRUE(shell::runCommand(QStringLiteral("mnuSloProdukty")));
    auto *register_ = qobject_cast<framework::RegisterWindowBase *>(shell::findWindow(QStringLiteral("karSWPRO")));
    ASSERT_NE(register_, nullptr);
    EXPECT_EQ(firstRowPrice(*register_, "cenanet1"), 38);

    kreCeny w;
    w.opRabat->setChecked(true);
    next(w);
    next(w);
    EXPECT_EQ(w.Plansza(), "Rabat");
    EXPECT_EQ(w.cmbRabat->Text(), "(brak)");
    // "(brak)" counts as a valid choice, so the page lets the user go on, unlike an empty
    // percentage.
    next(w);
    EXPECT_EQ(checkText(w), "Operacja: Zmiana grupy rabatowej\nZakres zmian: ... (wszystkie)\nNowa grupa: (brak)");
    next(w);
    EXPECT_TRUE(w.finished());
    EXPECT_TRUE(column(a, "Indgrb").isNull());
    // Without a discount the first level equals the sales price of 40, and the open window must
    // show that without being opened again.
    EXPECT_EQ(firstRowPrice(*register_, "cenanet1"), 40);
}

TEST_F(BulkWizards, VatRateOfOneGroupWithBothRatesRequired)
{
    const qint32 a = addProduct("A", towary);
    const qint32 b = addProduct("B", uslugi);
    drive<kreVAT>([&](kreVAT &w) {
        EXPECT_EQ(w.windowTitle(), "Kreator zmiany stawek podatku VAT");
        EXPECT_EQ(state(w), "Start | Ten kreator pomoże Ci zmienić stawki podatku VAT. Kliknij Dalej> aby przejść do "
                            "następnej planszy. | Dalej > | Anuluj");
        next(w);
        EXPECT_EQ(state(w), "Grupa | Wybierz grupę produktów, dla której zmieniona zostanie stawka podatku VAT. "
                            "Kliknij Dalej> aby przejść do następnej planszy. | < &Wstecz | Dalej > | Anuluj");
        w.cmbGrupa->setValue(towary);
        next(w);
        EXPECT_EQ(state(w), "Stawka | Ustaw starą i nową stawke podaku VAT. Kliknij Dalej> aby przejść do następnej "
                            "planszy. | < &Wstecz | Dalej > | Anuluj");
        // With just the old rate set, the page is kept and a message asks for both.
        w.cmbindvat->setValue("23");
        next(w);
        EXPECT_EQ(w.Plansza(), "Stawka");
        EXPECT_EQ(script.texts(), QStringList{"Wybierz starą i nową stawkę podatku VAT i spróbuj ponownie."});
        w.cmbindvat2->setValue("zw");
        next(w);
        EXPECT_EQ(state(w), "Sprawdz | " + kCheckTitle + " | < &Wstecz | Zmień | Anuluj");
        EXPECT_EQ(checkText(w), "Operacja: Zmiana stawki podatku VAT\nZakres zmian: Towary\nZmiana stawki z 23 na zw");
        back(w);
        EXPECT_EQ(w.cmdDalej->text(), "Dalej >");
        // A new rate chosen after going back has to reach both the check text, which is built
        // again, and the change itself: A ends at 8 and not at "zw".
        w.cmbindvat2->setValue("8");
        next(w);
        EXPECT_TRUE(checkText(w).endsWith("Zmiana stawki z 23 na 8"));
        next(w);
        EXPECT_EQ(state(w), "Sprawdz | " + kEndTitle + " | Zamknij");
        EXPECT_EQ(w.txtKoniec->toPlainText(), "Operacja zmiany stawki zakończyła się pomyślnie.");
    });
    ASSERT_TRUE(shell::runCommand(QStringLiteral("mnuNarzKreVAT")));
    // Both products were at 23; B is outside the chosen group and keeps it.
    EXPECT_EQ(column(a, "Indvat").toString(), "8");
    EXPECT_EQ(column(b, "Indvat").toString(), "23");
}

TEST_F(BulkWizards, CancelOnAnyPageChangesNothing)
{
    const qint32 a = addProduct("A", towary, {{"Cenanet", 100}});
    kreCeny w;
    // Two steps lead to the formula page and a third to the check page, where one more click on
    // Next would have made the price 110.
    next(w);
    next(w);
    w.txtSpSprzedaz->setText("10");
    next(w);
    w.cmdAnuluj->click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_DOUBLE_EQ(price(a, "Cenanet"), 100);
}

// The "D" letter locks dictionaries, not these tools; a view-only user or a read-only database does.
TEST_F(BulkWizards, OnlyAUserWhoMayChangeDataOnAWritableDatabaseOpensThem)
{
    const QString refused = QString::fromUtf8(dictionaries::ChangeRefusedText);
    // The wizard opens for this user, and the driver closes it at once so that the command can
    // return.
    become("E+W+D");
    drive<kreVAT>([](kreVAT &w) { w.cmdAnuluj->click(); });
    ASSERT_TRUE(shell::runCommand(QStringLiteral("mnuNarzKreVAT")));

    // Three commands are refused for the user's rights and the same three again for the read-only
    // connection, which makes the six equal messages counted below.
    become("P");
    for (const char *command : {"mnuNarzKreCeny", "mnuNarzKreVAT", "mnuNarzImport"})
        shell::runCommand(QString::fromLatin1(command));
    become("E+W");
    connect(true);
    for (const char *command : {"mnuNarzKreCeny", "mnuNarzKreVAT", "mnuNarzImport"})
        shell::runCommand(QString::fromLatin1(command));
    EXPECT_EQ(script.texts(), QStringList(6, refused));
    // The single entry comes from the first, permitted command and shows that no refused command
    // opened its wizard before giving the message.
    EXPECT_EQ(testing_support::ModalDrivers::shown, QStringList{"kreVAT"});
}

} // namespace
