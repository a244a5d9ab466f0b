// The classification symbols driven as a user: the card's save, refusal and closing, the register's
// filters, order and delete, and the picker opened from the product editor, handing a symbol to it.
#include "ProductFixture.h"

#include "framework/ControlHelpers.h"
#include "masterdata/FilterBands.h"
#include "masterdata/Symbols.h"
#include "masterdata/dajSWKLA.h"
#include "masterdata/dokSWKLA.h"
#include "masterdata/dokSWPRO.h"
#include "masterdata/karSWKLA.h"
#include "masterdata/karSWPRO.h"
#include "platform/controls/ListControls.h"
#include "shell/Settings.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

namespace {

using masterdata::dajSWKLA;
using masterdata::dokSWKLA;
using masterdata::karSWKLA;

// The windows are opened as the menu opens them and then looked up by name, so a test holds plain
// pointers to windows it does not own. A card or picker pointer stays usable after the window
// hides, because the next opening shows the same object again.
class SymbolWindows : public ProductFixture {
protected:
    // A failed menu command is only recorded by EXPECT_TRUE and the lookup still runs. A window of
    // another class comes back as null from qobject_cast, which is why a test asserts the pointer
    // before working with it.
    karSWKLA *openRegister()
    {
        EXPECT_TRUE(shell::runCommand(QStringLiteral("mnuSloSymKlas")));
        return qobject_cast<karSWKLA *>(shell::findWindow(QStringLiteral("karSWKLA")));
    }
    static dokSWKLA *card() { return qobject_cast<dokSWKLA *>(shell::findWindow(QStringLiteral("dokSWKLA"))); }
    // The column name goes into the statement text because a parameter can stand for a value but
    // not for an identifier. Only literal column names may be passed here; the key is bound.
    static QVariant symbolColumn(qint32 lp, const QString &name)
    {
        return value(QStringLiteral("SELECT %1 FROM swkla WHERE lp = ?").arg(name), {lp});
    }
};

TEST_F(SymbolWindows, TheCardSavesANewSymbolAndAnEditedOneUnderItsKey)
{
    karSWKLA *kar = openRegister();
    ASSERT_NE(kar, nullptr);
    EXPECT_EQ(kar->windowTitle(), QStringLiteral("Symbole klasyfikacji statystycznych"));
    // The classification set in the register's filter is what the new card starts with, so the
    // card's combo below already reads PKWiU without being touched.
    kar->bands()->list->setValue(QStringLiteral("PKWiU"));
    kar->cmdNowy->click();
    dokSWKLA *symbol = card();
    ASSERT_NE(symbol, nullptr);
    EXPECT_EQ(symbol->windowTitle(), QStringLiteral("Nowy symbol klasyfikacji"));
    EXPECT_EQ(symbol->cmbIndksp->Value().toString(), QStringLiteral("PKWiU"));
    EXPECT_EQ(symbol->txtSymksp->maxLength(), 20);
    type(symbol->txtSymksp, QStringLiteral("01.11.1"));
    symbol->txtNazwa->setPlainText(QStringLiteral("Pszenica"));
    symbol->cmdZapisz->click();

    // A save that succeeds asks nothing and hides the card by itself.
    EXPECT_TRUE(script.asked().empty());
    EXPECT_FALSE(symbol->isVisible());
    // The table was empty before this save, so the highest key is the new symbol's. The count of 1
    // further down confirms that there is no other row.
    const qint32 lp = value("SELECT Max(lp) FROM swkla").toInt();
    EXPECT_EQ(symbolColumn(lp, "Symksp").toString(), QStringLiteral("01.11.1"));
    EXPECT_EQ(symbolColumn(lp, "Indksp").toString(), QStringLiteral("PKWiU"));
    // Remarks left empty are stored as Null, not as an empty text.
    EXPECT_TRUE(symbolColumn(lp, "Uwagi").isNull());
    EXPECT_EQ(symbolColumn(lp, "Indoso").toString(), QStringLiteral("JK"));
    EXPECT_TRUE(symbolColumn(lp, "Datazap").toDateTime().isValid());
    EXPECT_EQ(current(*kar, "lp").toInt(), lp);
    // The hidden card keeps the 0 of a new symbol in txtLp while its title already names the saved
    // one. The key shows up in the card only when the register opens the row for editing.
    EXPECT_EQ(symbol->txtLp->text(), QStringLiteral("0"));
    EXPECT_EQ(symbol->windowTitle(), QStringLiteral("Symbol klasyfikacji PKWiU: 01.11.1"));

    // The register made the saved row current, so this opens that row, in the same card object.
    // With its key in txtLp the second save changes the row instead of adding another.
    kar->cmdPopraw->click();
    EXPECT_EQ(symbol->txtLp->text(), QString::number(lp));
    symbol->txtUwagi->setPlainText(QStringLiteral("zboża"));
    symbol->cmdZapisz->click();
    EXPECT_EQ(count("SELECT Count(*) FROM swkla"), 1);
    EXPECT_EQ(symbolColumn(lp, "Uwagi").toString(), QStringLiteral("zboża"));
}

TEST_F(SymbolWindows, ARefusedSaveKeepsTheCardOpenAlsoFromItsClosingQuestion)
{
    karSWKLA *kar = openRegister();
    kar->cmdNowy->click();
    dokSWKLA *symbol = card();
    symbol->txtNazwa->setPlainText(QStringLiteral("Bez symbolu"));
    symbol->cmdZapisz->click();
    ASSERT_EQ(script.asked().size(), 1u);
    EXPECT_TRUE(script.asked().front().text.startsWith(QStringLiteral("Wymagane jest wprowadzenie danych do pola [")));
    EXPECT_EQ(count("SELECT Count(*) FROM swkla"), 0);
    EXPECT_TRUE(symbol->isVisible());

    // Yes to the closing question with a save the table refuses: the card stays with its values.
    framework::setDataChanged(symbol->txtNazwa, true);
    // The answer has to be queued before the click, because the question is asked and answered
    // while the click is being handled.
    script.answer(ui::Answer::Yes);
    symbol->cmdAnuluj->click();
    // Index 0 is the refusal from the first save, so the closing question is at index 1.
    EXPECT_EQ(script.asked()[1].text, QStringLiteral("Dane zostały zmienione. Zapisać zmiany?"));
    EXPECT_EQ(script.asked()[1].defaultButton, ui::Answer::Yes);
    EXPECT_TRUE(symbol->isVisible());
    EXPECT_EQ(symbol->txtNazwa->toPlainText(), QStringLiteral("Bez symbolu"));

    // No drops the edited values: the card closes and nothing reaches the table.
    script.answer(ui::Answer::No);
    symbol->cmdAnuluj->click();
    EXPECT_FALSE(symbol->isVisible());
    EXPECT_EQ(count("SELECT Count(*) FROM swkla"), 0);
    // Hidden, a new symbol starts empty.
    kar->cmdNowy->click();
    EXPECT_TRUE(symbol->txtNazwa->toPlainText().isEmpty());
}

TEST_F(SymbolWindows, TheRegisterFiltersDescribesSortsAndDeletesWithItsOwnQuestion)
{
    addSymbol(QStringLiteral("PKWiU"), QStringLiteral("01.11"), QStringLiteral("Zboża"));
    addSymbol(QStringLiteral("CN"), QStringLiteral("0101"), QStringLiteral("Konie"));
    addSymbol(QStringLiteral("PKWiU"), QStringLiteral("02.10"), QStringLiteral("Drewno"));
    karSWKLA *kar = openRegister();
    // Without a filter the CN symbol stands between the two PKWiU ones, so the list is not grouped
    // by classification.
    EXPECT_EQ(shown(*kar, "symksp"), (QStringList{"01.11", "0101", "02.10"}));
    kar->bands()->list->setValue(QStringLiteral("PKWiU"));
    kar->bands()->box(QStringLiteral("txtSymbol"))->setText(QStringLiteral("0"));
    kar->cmdWybierz->click();
    // Both remaining symbols begin with 0, and so does 0101; it is the classification that drops
    // that one.
    EXPECT_EQ(shown(*kar, "symksp"), (QStringList{"01.11", "02.10"}));
    // Each filled filter adds its label, its value and a closing "; ", so the text ends with a
    // separator and a space.
    EXPECT_EQ(kar->FiltrOpis(), QStringLiteral("Klasyfikacja = PKWiU; Symbol = 0; "));
    EXPECT_EQ(kar->RegSection(), QStringLiteral("Symbole klasyfikacji statystycznych"));

    kar->KarSaveParam(QStringLiteral("0"));
    EXPECT_EQ(kar->Porzadek(), QStringLiteral("3"));
    // Bookmarks count from 0: with 01.11 and 02.10 listed, bookmark 1 is 02.10, the symbol named
    // in the question below.
    kar->grid()->setBookmark(1);
    script.answer(ui::Answer::Yes);
    kar->cmdUsun->click();
    const ui::Request &question = script.asked().back();
    EXPECT_EQ(question.text, QStringLiteral("Symbol kasyfikacji PKWiU: 02.10  zostanie usunięty. Usunąć symbol?"));
    // The register suggests No, while the picker's question for the same kind of delete suggests
    // Yes and is worded differently.
    EXPECT_EQ(question.defaultButton, ui::Answer::No);
    EXPECT_EQ(shown(*kar, "symksp"), QStringList{"01.11"});
    // After a delete the remaining row becomes current, so the next click needs no selection
    // first.
    EXPECT_EQ(current(*kar, "symksp").toString(), QStringLiteral("01.11"));
    script.answer(ui::Answer::Yes);
    kar->cmdUsun->click();
    // Only the filtered list is empty now. The CN symbol was never deleted and is still in the
    // table.
    EXPECT_TRUE(shown(*kar, "symksp").isEmpty());
    kar->cmdUsun->click(); // no current row
    // A delete without a current row is reported as an error under the window's title and the
    // procedure name.
    EXPECT_EQ(errors.procedures(), QStringList{QStringLiteral("Symbole klasyfikacji statystycznych:UsunClick")});
}

TEST_F(SymbolWindows, ThePickerOpenedFromTheProductEditorListsItsClassificationAndHandsTheSymbolBack)
{
    addSymbol(QStringLiteral("PKWiU"), QStringLiteral("01.11"), QStringLiteral("Zboża"));
    const qint32 horses = addSymbol(QStringLiteral("CN"), QStringLiteral("0101"), QStringLiteral("Konie"));
    addSymbol(QStringLiteral("CN"), QStringLiteral("0102"), QStringLiteral("Bydło"));
    EXPECT_TRUE(shell::runCommand(QStringLiteral("mnuSloProdukty")));
    qobject_cast<masterdata::karSWPRO *>(shell::findWindow(QStringLiteral("karSWPRO")))->cmdNowy_Click();
    auto *product = qobject_cast<masterdata::dokSWPRO *>(shell::findWindow(QStringLiteral("dokSWPRO")));
    ASSERT_NE(product, nullptr);
    EXPECT_EQ(product->txtSymksp->button()->text(), QStringLiteral("Wprowdź ze słownika..."));
    // The classification must be set before the button is pressed, as the picker takes its list
    // from it: CN leaves 0101 and 0102 out of three symbols.
    product->cmbKlasyf->setValue(QStringLiteral("CN"));
    product->txtSymksp->button()->click();
    auto *picker = qobject_cast<dajSWKLA *>(shell::findWindow(QStringLiteral("dajSWKLA")));
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->windowTitle(), QStringLiteral("Wpisz symbol klasyfikacji"));
    EXPECT_EQ(picker->oknoParent.data(), product);
    EXPECT_EQ(shown(*picker, "symksp"), (QStringList{"0101", "0102"}));
    EXPECT_EQ(picker->RegSection(), QStringLiteral("Symbole Klasyfikacji"));

    // The row is chosen by the key that addSymbol returned, not by its position in the list.
    picker->KarSetRow(horses);
    picker->cmdWpisz->click();
    EXPECT_FALSE(picker->isVisible());
    EXPECT_EQ(product->cmbKlasyf->Value().toString(), QStringLiteral("CN"));
    EXPECT_EQ(product->txtSymksp->Text(), QStringLiteral("0101"));

    // With no classification every symbol is listed; deleting asks with Yes as the default.
    product->cmbKlasyf->setValue(QVariant());
    product->txtSymksp->button()->click();
    EXPECT_EQ(shown(*picker, "symksp").size(), 3);
    picker->KarSetRow(horses);
    script.answer(ui::Answer::Yes);
    picker->cmdUsun_Click();
    EXPECT_EQ(script.asked().back().text,
              QStringLiteral("Symbol klasyfikacji: 0101 - Konie zostanie usunięty. Usunąć symbol?"));
    EXPECT_EQ(script.asked().back().defaultButton, ui::Answer::Yes);
    EXPECT_EQ(count("SELECT Count(*) FROM swkla"), 2);
    // Nothing refers to a symbol: the product keeps its copy.
    EXPECT_EQ(product->txtSymksp->Text(), QStringLiteral("0101"));

    // A new symbol from the picker takes its classification and becomes its current row.
    picker->StartIndksp(QStringLiteral("PKWiU"));
    picker->cmdNowy->click();
    dokSWKLA *symbol = card();
    ASSERT_NE(symbol, nullptr);
    EXPECT_EQ(symbol->cmbIndksp->Value().toString(), QStringLiteral("PKWiU"));
    type(symbol->txtSymksp, QStringLiteral("01.12"));
    symbol->cmdZapisz->click();
    // The card reports back to the window that opened it, so here the picker moves to the new row.
    EXPECT_EQ(current(*picker, "symksp").toString(), QStringLiteral("01.12"));

    picker->KarSaveParam(QStringLiteral("0"));
    // The order is kept under "Order " followed by the picker's window title.
    EXPECT_EQ(shell::RegParProgRead(QStringLiteral("Order Wpisz symbol klasyfikacji"), {}), QStringLiteral("3 DESC"));
    EXPECT_TRUE(errors.procedures().isEmpty());
}

} // namespace
