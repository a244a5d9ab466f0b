// The products' windows driven as a user: the register opened by its command, the editor with its
// dictionary questions, prices and refusals, deleting, the picker handing a row to its opener and
// the view-only user.
#include "ProductFixture.h"

#include "framework/ControlHelpers.h"
#include "masterdata/FilterBands.h"
#include "masterdata/Products.h"
#include "masterdata/dajSWPRO.h"
#include "masterdata/dokSWPRO.h"
#include "masterdata/karSWPRO.h"
#include "platform/controls/ListControls.h"
#include "shell/Twips.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

using masterdata::dajSWPRO;
using masterdata::dokSWPRO;
using masterdata::karSWPRO;
using Box = masterdata::PriceCalculator::Box;

// A window that opens the picker and takes what it hands over.
class Receiver : public QWidget, public shell::PickerParent {
public:
    // Reads both values out of the row during the call, so later checks need neither the recordset
    // nor the picker. Each hand-over appends one entry to each list, which keeps a name and its
    // price at the same index.
    void WpiszSWPRO(db::Recordset &rst) override
    {
        names << rst.value(QStringLiteral("Nazwa")).toString();
        prices << rst.value(QStringLiteral("Cenanet1"));
    }
    QStringList names;
    QVariantList prices;
};

// The helpers reach the windows through the menu command and the object name, as the program does.
// The editor is hidden after a save, not destroyed, so a test may go on using its card pointer.
// After close() and the deferred delete that pointer is dead.
class ProductWindows : public ProductFixture {
protected:
    karSWPRO *openRegister()
    {
        EXPECT_TRUE(shell::runCommand(QStringLiteral("mnuSloProdukty")));
        return qobject_cast<karSWPRO *>(shell::findWindow(QStringLiteral("karSWPRO")));
    }
    // Looks the window up at each call, so it finds the editor whichever window opened it. It
    // gives null when no such window is found or it has another type.
    static dokSWPRO *editor() { return qobject_cast<dokSWPRO *>(shell::findWindow(QStringLiteral("dokSWPRO"))); }
    // A new product's editor with the three dictionary boxes chosen.
    dokSWPRO *newProduct(karSWPRO &kar)
    {
        // These choices are made by the program, not typed, so they do not count as changes:
        // cancelling straight afterwards asks nothing. The 23 % rate has to be in place before a
        // test types a net price, because the gross price is worked out from it.
        kar.cmdNowy->click();
        dokSWPRO *card = editor();
        card->cmbGrupa->setValue(towary);
        card->cmbJedn->setValue(QStringLiteral("szt"));
        card->cmbStawka->setValue(QStringLiteral("23"));
        return card;
    }
};

// Follows one card through two saves: first as a new product with most prices empty, then as an
// edit of the same row through the same window.
TEST_F(ProductWindows, ANewProductIsSavedWithItsPricesAsTypedAndBecomesTheRegistersCurrentRow)
{
    // A row that is already there gives the register another row it could be on, so the check of
    // the current row after the save means something.
    addProduct(QStringLiteral("Istniejący"), towary);
    karSWPRO *kar = openRegister();
    ASSERT_NE(kar, nullptr);
    EXPECT_EQ(kar->windowTitle(), QStringLiteral("Produkty"));
    dokSWPRO *card = newProduct(*kar);
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->isVisible());
    EXPECT_EQ(card->windowTitle(), QStringLiteral("Nowy produkt"));
    EXPECT_TRUE(card->cbAktywny->isChecked());
    EXPECT_EQ(card->cmbKlasyf->Text(), QStringLiteral("(brak)"));
    EXPECT_FALSE(card->cmdPodglad->isEnabled());

    type(card->txtSymbol, QStringLiteral("ŚRUBA-8"));
    card->txtNazwa->setPlainText(QStringLiteral("Śruba M8"));
    // The rate first, then only the net price: the gross follows, the level prices stay empty.
    enter(card->txtCenaspnet, QStringLiteral("0,35"));
    // 0.35 x 1.23 = 0.4305: the gross price keeps all four decimals and is not rounded to grosze.
    EXPECT_DOUBLE_EQ(number(card->txtCenabr), 0.4305);
    EXPECT_DOUBLE_EQ(number(card->txtCenasp), 0.35);
    card->cmdZapisz->click();

    EXPECT_TRUE(script.asked().empty());
    EXPECT_FALSE(card->isVisible());
    // The product just saved has the highest key, so Max(Indpro) finds it beside the existing one.
    const qint32 key = value("SELECT Max(Indpro) FROM swpro").toInt();
    EXPECT_EQ(column(key, "Symbol").toString(), QStringLiteral("ŚRUBA-8"));
    // A missing price turns into -1, which no expected price equals, so a null fails the check and
    // is not taken for zero.
    EXPECT_DOUBLE_EQ(masterdata::priceOf(column(key, "Cenanet")).value_or(-1), 0.35);
    EXPECT_DOUBLE_EQ(masterdata::priceOf(column(key, "Cenabr")).value_or(-1), 0.4305);
    // Level prices left empty are stored as null, not as 0.
    for (const char *price : {"Cenazak", "Cenanet1", "Cenanet2", "Cenanet3"})
        EXPECT_TRUE(column(key, price).isNull()) << price;
    // Unlike the empty prices, a product without a picture stores an empty string. Both checks are
    // needed, because a null would also read as an empty string.
    EXPECT_FALSE(column(key, "Rysunek").isNull());
    EXPECT_EQ(column(key, "Rysunek").toString(), QString());
    EXPECT_TRUE(column(key, "Indksp").isNull());
    EXPECT_TRUE(column(key, "Aktywny").toBool());
    EXPECT_EQ(column(key, "Indoso").toString(), QStringLiteral("JK"));
    EXPECT_TRUE(column(key, "Datazap").toDateTime().isValid());
    EXPECT_EQ(current(*kar, "indpro").toInt(), key);
    // The hidden card's key is back at 0, while its tag and title already describe the saved
    // product as one to be edited.
    EXPECT_EQ(card->txtIndpro->text(), QStringLiteral("0"));
    EXPECT_EQ(shell::windowTag(card), QStringLiteral("Popraw"));
    EXPECT_EQ(card->windowTitle(), QStringLiteral("Dane produktu: ŚRUBA-8"));

    // Edited: the group's percentages fill the level prices, and an unticked box stores inactive.
    kar->cmdPopraw->click();
    // The card pointer from the first save is still good here, since the register fills the same
    // hidden window again.
    EXPECT_EQ(card->txtNazwa->toPlainText(), QStringLiteral("Śruba M8"));
    card->tabSWKON->setCurrentIndex(1);
    card->cmbIndgrb->setValue(hurtowa);
    // The chosen group takes 10 % off for the second level: 0.35 x 0.9 = 0.315.
    EXPECT_DOUBLE_EQ(number(card->box(Box::Level2)), 0.315);
    card->cbAktywny->setChecked(false);
    card->cmdZapisz->click();
    EXPECT_DOUBLE_EQ(masterdata::priceOf(column(key, "Cenanet2")).value_or(-1), 0.315);
    EXPECT_EQ(column(key, "Indgrb").toInt(), hurtowa);
    EXPECT_FALSE(column(key, "Aktywny").toBool());
}

// More than the whole price off is a price below zero: a discount above 100 typed, or taken from a
// group an older database keeps so, is refused by its box at the save, and nothing is stored.
TEST_F(ProductWindows, ADiscountAboveAHundredIsRefusedByItsBoxAndNothingIsStored)
{
    // The row goes in by SQL, past the dictionary's window, so the group can hold a discount of
    // 150.
    base().execute(QStringLiteral("INSERT INTO swgrb (nazwa, rabat1, rabat2, rabat3) VALUES ('Stara', 150, 10, 15)"));
    const qint32 old = value(QStringLiteral("SELECT Max(Indgrb) FROM swgrb")).toInt();
    karSWPRO *kar = openRegister();
    ASSERT_NE(kar, nullptr);
    const int products = count(QStringLiteral("SELECT Count(*) FROM swpro"));
    // Each case puts a discount above 100 into a box in its own way and names the start of the
    // message it expects. The rest of the message is the same for both and is added at the check.
    const struct {
        const char *what;
        std::function<void(dokSWPRO &)> discount;
        const char *told;
    } cases[] = {
        {"typed", [](dokSWPRO &card) { enter(card.box(Box::Discount2), QStringLiteral("100,5")); },
         "W polu Rabat 2 [%] wpisano \"100,5\""},
        {"from a group", [old](dokSWPRO &card) { card.cmbIndgrb->setValue(old); },
         "W polu Rabat 1 [%] wpisano \"150,00\""},
    };
    for (const auto &c : cases) {
        // Names the case in every failure message below, as both cases run through the same lines.
        SCOPED_TRACE(c.what);
        dokSWPRO *card = newProduct(*kar);
        type(card->txtSymbol, QStringLiteral("ŚRUBA-8"));
        card->txtNazwa->setPlainText(QStringLiteral("Śruba M8"));
        // With a net price of 10, a discount of 150 % would make the level price 10 x (1 - 1.5) =
        // -5.
        enter(card->txtCenaspnet, QStringLiteral("10"));
        card->tabSWKON->setCurrentIndex(1);
        c.discount(*card);
        card->cmdZapisz->click();
        EXPECT_EQ(script.texts().last(), QString::fromUtf8(c.told) + ": ta liczba jest za duża. Wpisz liczbę nie "
                                                                     "większą niż 100.");
        EXPECT_TRUE(card->isVisible());
        EXPECT_EQ(count(QStringLiteral("SELECT Count(*) FROM swpro")), products);
        // The refusal is a message to the user, raised before the engine is involved, so the error
        // log stays empty.
        EXPECT_TRUE(errors.reports().empty());
        // Closing drops the typed values without a question, so the next case starts from a new
        // product and the script holds no extra request.
        card->close();
    }
}

// Prices read as every amount does, as stored and once a typed one is left, with the decimals they
// have beyond the grosze.
// Prices read as every amount does, in groups of thousands with the decimals they have: in the
// register's and the picker's lists, and in the editor's boxes.
TEST_F(ProductWindows, PricesReadInTheLocalesFormat)
{
    // The gross price is 1234.5 x 1.23 = 1518.435, with a third decimal that the lists must show.
    // The net price has one decimal and must be padded to two.
    addProduct(
        QStringLiteral("Wiertło"), towary,
        {{"Symbol", "WI"}, {"Cenanet", 1234.5}, {"Cenabr", 1518.435}, {"Cenazak", 99999999.99}, {"Indvat", "23"}});
    // Finds the columns by caption, so the same check serves both lists wherever they place them.
    // The captions set the order of the result, and a caption that is missing leaves the list
    // short, which fails the comparison. It reads the display text of the first row, not the
    // stored number.
    const auto cells = [](framework::RegisterWindowBase &list) {
        QStringList texts;
        const QAbstractItemModel &rows = *list.grid()->model();
        for (const char *caption : {"Cena zakupu", "Cena sp.netto", "Cena sp.brutto"})
            for (int column = 0; column < rows.columnCount(); ++column)
                if (rows.headerData(column, Qt::Horizontal).toString() == QString::fromUtf8(caption))
                    texts << rows.index(0, column).data().toString();
        return texts;
    };
    const QStringList prices{"99 999 999,99", "1 234,50", "1 518,435"};
    Receiver line;
    EXPECT_EQ(cells(*dajSWPRO::open(&line)), prices);
    karSWPRO *kar = openRegister();
    EXPECT_EQ(cells(*kar), prices);
    kar->cmdPopraw->click();
    dokSWPRO *card = editor();
    EXPECT_EQ(card->txtCenaspnet->text(), QStringLiteral("1 234,50"));
    // The net price is regrouped and padded once the box is left, and the gross follows at the 23
    // % rate: 2000.1 x 1.23 = 2460.123.
    enter(card->txtCenaspnet, QStringLiteral("2000,1"));
    EXPECT_EQ(card->txtCenaspnet->text(), QStringLiteral("2 000,10"));
    EXPECT_EQ(card->txtCenabr->text(), QStringLiteral("2 460,123"));
    enter(card->txtCenazak, QStringLiteral("1000"));
    EXPECT_EQ(card->txtCenazak->text(), QStringLiteral("1 000,00"));
}

// Guards a typed level price against the rule of the markup box, which also writes that price.
// Keyboard events are sent one by one here because the fault it watches for lies between the press
// and the release of a key.
TEST_F(ProductWindows, TheTabThatLeavesABoxRunsNoKeyRuleOfTheNextBox)
{
    const qint32 key = addProduct(QStringLiteral("Wiertło"), towary, {{"Symbol", "WI"}, {"Cenanet", 20.0}});
    karSWPRO *kar = openRegister();
    kar->cmdPopraw->click();
    dokSWPRO *card = editor();
    card->tabSWKON->setCurrentIndex(1);
    // Focus moves and focusWidget() need an active window, so the test waits for the activation
    // before it sends any key.
    QApplication::setActiveWindow(card);
    ASSERT_TRUE(QTest::qWaitForWindowActive(card));
    // Typed and left by Tab as a keyboard does it: the Tab's release reaches the markup box.
    controls::OrvNumber *level = card->box(Box::Level1);
    level->setFocus();
    ASSERT_TRUE(level->hasFocus());
    level->selectAll();
    QTest::keyClicks(level, QStringLiteral("18,70"));
    // Press and release are sent separately: the press moves the focus, so the release goes to
    // whichever box has it by then. One keyClick on the level box would send both to the same
    // widget and miss the case.
    QTest::keyPress(level, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), card->box(Box::Markup1));
    QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_DOUBLE_EQ(number(level), 18.7);
    // 18.70 against a net price of 20 is a discount of 1 - 18.7 / 20 = 6.5 %. The division is not
    // exact in binary, hence the tolerance.
    EXPECT_NEAR(number(card->box(Box::Discount1)), 6.5, 1e-9);
    // The markup box's own typing still runs its rule.
    card->txtCenazak->setValue(10.0);
    // Half as much again on a purchase price of 10 gives 15. The level price is checked while the
    // focus is still in the markup box, so the rule runs on the keys themselves and does not wait
    // for the box to be left.
    card->box(Box::Markup1)->selectAll();
    QTest::keyClicks(card->box(Box::Markup1), QStringLiteral("50"));
    EXPECT_DOUBLE_EQ(number(level), 15);
    // The same steps again, now with a purchase price present, so the markup has a base to be
    // worked out from (18.7 on 10 is 87 %). The stored price must still be the typed 18.70.
    level->setFocus();
    level->selectAll();
    QTest::keyClicks(level, QStringLiteral("18,70"));
    QTest::keyPress(level, Qt::Key_Tab);
    QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Tab);
    card->cmdZapisz->click();
    EXPECT_DOUBLE_EQ(masterdata::priceOf(column(key, "Cenanet1")).value_or(-1), 18.7);
}

TEST_F(ProductWindows, ASavedCardStaysHiddenWhenARegisterIsOpenedOrBroughtForward)
{
    // The main window is really shown here, as bringing a register forward acts on visible windows
    // and its minimised state is checked below.
    window->show();
    karSWPRO *kar = openRegister();
    dokSWPRO *card = newProduct(*kar);
    type(card->txtSymbol, QStringLiteral("KLUCZ"));
    card->txtNazwa->setPlainText(QStringLiteral("Klucz"));
    card->cmdZapisz->click();
    ASSERT_FALSE(card->isVisible());
    // Another register opened, then this one brought forward by its command.
    ASSERT_TRUE(shell::runCommand(QStringLiteral("mnuSloKontrah")));
    ASSERT_TRUE(shell::runCommand(QStringLiteral("mnuSloProdukty")));
    // Lets queued show and activation events run first. Without this a card that comes up a moment
    // later would go unnoticed.
    QApplication::processEvents();
    EXPECT_FALSE(card->isVisible()) << "a stale card came up";
    EXPECT_FALSE(window->isMinimized());
    EXPECT_TRUE(script.asked().empty());
    // The next opener shows it with its record.
    kar->cmdPopraw->click();
    EXPECT_TRUE(card->isVisible());
    EXPECT_FALSE(card->isMinimized());
    EXPECT_EQ(card->windowTitle(), QStringLiteral("Dane produktu: KLUCZ"));
}

// One card is used throughout, and the attempts build on each other: each fills the box the
// previous question was about, so the next save stops at the following one.
TEST_F(ProductWindows, TheDictionaryQuestionsComeOneASaveInTheirOrderAndSaveNothing)
{
    karSWPRO *kar = openRegister();
    kar->cmdNowy->click();
    dokSWPRO *card = editor();
    card->txtNazwa->setPlainText(QStringLiteral("Bez słowników"));
    const struct {
        std::function<void()> choose; // before the attempt
        const char *question;
        const char *dictionary;
    } attempts[] = {
        {[] {}, "Brak danych w polu Grupa produktów. Dane te pochodzą ze słownika. Chcesz teraz edytować słownik?",
         "sloSWGPR"},
        {[&] { card->cmbGrupa->setValue(towary); },
         "Brak danych w polu Jednostka miary. Dane te pochodzą ze słownika. Chcesz teraz edytować słownik?",
         "sloSWJED"},
        {[&] { card->cmbJedn->setValue(QStringLiteral("kg")); },
         "Brak danych w polu Stawka VAT. Dane te pochodzą ze słownika. Chcesz teraz edytować słownik?", "sloSWVAT"},
    };
    for (const auto &attempt : attempts) {
        attempt.choose();
        QString opened;
        // Armed before the click because the click does not return until the dictionary is closed:
        // its own event loop runs this timer. The lambda records which window came up and closes
        // it. If none is found, opened stays empty and the check below fails.
        QTimer::singleShot(0, [&] {
            if (QWidget *dictionary = shell::findWindow(QString::fromLatin1(attempt.dictionary))) {
                opened = dictionary->objectName();
                dictionary->close();
            }
        });
        // A script of its own for each attempt takes that attempt's question, so the count is one
        // each time and the fixture's script is still empty after the loop.
        ui::Script answers;
        answers.answer(ui::Answer::Yes);
        card->cmdZapisz->click();
        ASSERT_EQ(answers.asked().size(), 1u) << attempt.dictionary;
        EXPECT_EQ(answers.asked().front().text, QString::fromUtf8(attempt.question));
        EXPECT_EQ(answers.asked().front().defaultButton, ui::Answer::Yes);
        EXPECT_EQ(answers.asked().front().icon, ui::Icon::Question);
        EXPECT_EQ(opened, QString::fromLatin1(attempt.dictionary));
        EXPECT_EQ(count("SELECT Count(*) FROM swpro"), 0);
        EXPECT_TRUE(card->isVisible());
        EXPECT_EQ(card->txtNazwa->toPlainText(), QStringLiteral("Bez słowników"));
    }
    // No answers the question and the editor stays as it was.
    script.answer(ui::Answer::No);
    card->cmdZapisz->click();
    EXPECT_EQ(script.asked().size(), 1u);
    // The last of the three boxes is filled, so the save goes through without a question. The
    // product has a name but no symbol, and that is enough.
    card->cmbStawka->setValue(QStringLiteral("zw"));
    card->cmdZapisz->click();
    EXPECT_EQ(count("SELECT Count(*) FROM swpro"), 1);
}

// The stored prices deliberately disagree with what the rate would give, so a card that
// recalculated on loading would show it.
TEST_F(ProductWindows, AStoredProductShowsItsOwnPricesAndAnUnchangedSaveKeepsTheirNulls)
{
    const qint32 key = addProduct(QStringLiteral("Młotek"), towary,
                                  {{"Symbol", "MŁ"},
                                   {"Cenazak", 20.0},
                                   {"Cenanet", 40.0},
                                   {"Cenabr", 50.0},
                                   {"Cenanet1", 30.0},
                                   {"Indvat", "8"}});
    karSWPRO *kar = openRegister();
    kar->cmdPopraw->click();
    dokSWPRO *card = editor();
    EXPECT_EQ(card->windowTitle(), QStringLiteral("Dane produktu: MŁ"));
    EXPECT_EQ(card->txtIndpro->text(), QString::number(key));
    EXPECT_DOUBLE_EQ(number(card->txtCenabr), 50); // not the 43.2 the rate gives
    // The percentages are worked out from the stored prices: 40 on a purchase price of 20 is a
    // markup of 100 %, and 30 is 25 % below 40 and 50 % above 20.
    EXPECT_DOUBLE_EQ(number(card->txtNarzut), 100);
    EXPECT_DOUBLE_EQ(number(card->box(Box::Discount1)), 25);
    EXPECT_DOUBLE_EQ(number(card->box(Box::Markup1)), 50);
    // An empty level counts as zero here, so its discount reads 1 - 0 / 40 = 100 %, while the
    // price box itself stays empty. That is exactly the limit, so the save accepts it.
    EXPECT_DOUBLE_EQ(number(card->box(Box::Discount2)), 100);
    EXPECT_TRUE(card->box(Box::Level2)->text().isEmpty());
    // Filling the derived boxes must not mark the card as changed, or every product opened and
    // cancelled would raise the question about saving.
    EXPECT_FALSE(framework::FormDataChanged(card));

    card->cmdZapisz->click();
    EXPECT_DOUBLE_EQ(masterdata::priceOf(column(key, "Cenabr")).value_or(-1), 50);
    EXPECT_TRUE(column(key, "Cenanet2").isNull());
    EXPECT_TRUE(column(key, "Cenanet3").isNull());

    // Typing the gross price through the boxes: the net price and the base follow.
    kar->cmdPopraw->click();
    // Worked backwards at the 8 % rate: 54 / 1.08 = 50.
    enter(card->txtCenabr, QStringLiteral("54"));
    EXPECT_DOUBLE_EQ(number(card->txtCenaspnet), 50);
    EXPECT_DOUBLE_EQ(number(card->txtCenasp), 50);
    // A discount typed with a group chosen empties the group without the group's own rule.
    card->cmbIndgrb->setValue(hurtowa);
    // The group takes 15 % off for the third level: 50 x 0.85 = 42.5.
    EXPECT_DOUBLE_EQ(number(card->box(Box::Level3)), 42.5);
    enter(card->box(Box::Discount1), QStringLiteral("50"));
    EXPECT_TRUE(card->cmbIndgrb->Value().isNull());
    EXPECT_EQ(card->cmbIndgrb->Text(), QStringLiteral("(brak)"));
    EXPECT_DOUBLE_EQ(number(card->box(Box::Level1)), 25);
    // Emptying the group leaves the other levels alone: the first follows the typed discount (50 x
    // 0.5 = 25), the third keeps the price the group gave it.
    EXPECT_DOUBLE_EQ(number(card->box(Box::Level3)), 42.5);
}

TEST_F(ProductWindows, EngineRefusalsAreReportedAndTheRowAndTheEditorKeepTheirValues)
{
    const qint32 key = addProduct(QStringLiteral("Piła"), towary, {{"Uwagi", "stara"}});
    karSWPRO *kar = openRegister();
    kar->cmdPopraw->click();
    dokSWPRO *card = editor();
    // 256 characters are more than the column takes, so the refusal comes from the engine and not
    // from a check in the editor.
    const QString tooLong(256, QLatin1Char('x'));
    card->txtUwagi->setPlainText(tooLong);
    card->cmdZapisz->click();
    EXPECT_EQ(errors.procedures(), QStringList{QStringLiteral("Dane produktu: :KarZapisz")});
    EXPECT_EQ(column(key, "Uwagi").toString(), QStringLiteral("stara"));
    EXPECT_TRUE(card->isVisible());
    EXPECT_EQ(card->txtUwagi->toPlainText(), tooLong);

    // Deleted by another window meanwhile: the save fails the same way.
    card->txtUwagi->setPlainText(QStringLiteral("nowa"));
    // The text is now short enough to store, so the missing row is the one reason left for the
    // save to fail.
    base().execute(QStringLiteral("DELETE FROM swpro WHERE Indpro = ?"), {key});
    card->cmdZapisz->click();
    // The log adds up over the test: the first refusal and this one. The save must not put the
    // deleted product back either.
    EXPECT_EQ(errors.procedures().size(), 2);
    EXPECT_EQ(count("SELECT Count(*) FROM swpro"), 0);
    EXPECT_TRUE(card->isVisible());
}

TEST_F(ProductWindows, CancelAsksAboutChangesAndANewProductStartsEmptyAfterIt)
{
    karSWPRO *kar = openRegister();
    dokSWPRO *card = newProduct(*kar);
    card->cmdAnuluj->click(); // the program's choices are no change
    EXPECT_TRUE(script.asked().empty());
    EXPECT_FALSE(card->isVisible());
    // The hidden card has dropped the group chosen before the cancel, so the next new product does
    // not inherit it.
    EXPECT_TRUE(card->cmbGrupa->Value().isNull());

    card = newProduct(*kar);
    type(card->txtSymbol, QStringLiteral("X"));
    // The answer Cancel keeps the editor open with its typing, and the Yes given next saves and
    // hides it.
    script.answer(ui::Answer::Cancel);
    card->cmdAnuluj->click();
    EXPECT_TRUE(card->isVisible());
    EXPECT_EQ(script.asked().back().text, QStringLiteral("Dane zostały zmienione. Zapisać zmiany?"));
    EXPECT_EQ(script.asked().back().defaultButton, ui::Answer::Yes);
    script.answer(ui::Answer::Yes);
    card->cmdAnuluj->click();
    EXPECT_FALSE(card->isVisible());
    EXPECT_EQ(value("SELECT Symbol FROM swpro").toString(), QStringLiteral("X"));

    // The close box unloads without a question.
    kar->cmdPopraw->click();
    type(editor()->txtSymbol, QStringLiteral("Y"));
    // QPointer turns null when the widget is destroyed, which tells a real unload from mere
    // hiding.
    QPointer<QWidget> loaded = editor();
    editor()->close();
    // Deferred deletes wait for control to return to the event loop, so they are sent explicitly
    // here.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(loaded.isNull());
    // Still the two questions of the cancel button: closing added none, and the typed Y was
    // dropped.
    EXPECT_EQ(script.asked().size(), 2u);
    EXPECT_EQ(value("SELECT Symbol FROM swpro").toString(), QStringLiteral("X"));
}

TEST_F(ProductWindows, TheRegisterFiltersDescribesAndListsEveryProductWhoseGroupExists)
{
    addProduct(QStringLiteral("Młotek"), towary, {{"Symbol", "MŁ"}, {"Numkat", "K-1"}});
    addProduct(QStringLiteral("Montaż"), uslugi, {{"Symbol", "M'O"}, {"Aktywny", false}});
    // No group has the key 9999, so this product is left out of the list.
    addProduct(QStringLiteral("Sierota"), 9999);
    karSWPRO *kar = openRegister();
    EXPECT_EQ(shown(*kar, "swpro.Nazwa"), (QStringList{"Młotek", "Montaż"}));
    EXPECT_TRUE(kar->grid()->isColumnHidden(3));

    masterdata::FilterBands *bands = kar->bands();
    bands->list->setValue(uslugi);
    // The apostrophe must reach the engine as part of the value, not as the end of a string. The
    // lower-case text also has to match the stored M'O.
    bands->box(QStringLiteral("txtSymbol"))->setText(QStringLiteral("m'"));
    kar->cmdWybierz->click();
    EXPECT_EQ(shown(*kar, "swpro.Nazwa"), QStringList{"Montaż"});
    EXPECT_EQ(kar->FiltrOpis(), QStringLiteral("Grupa = Usługi; Symbol = m'; "));

    // A null group and an empty symbol lift their conditions, so the catalogue number filters
    // alone and the description names nothing else.
    bands->list->setValue(QVariant());
    bands->box(QStringLiteral("txtSymbol"))->clear();
    bands->box(QStringLiteral("txtNrkatal"))->setText(QStringLiteral("K"));
    // Enter in a filter box applies the bands just as the button does.
    emit bands->box(QStringLiteral("txtNrkatal"))->returnPressed();
    EXPECT_EQ(shown(*kar, "swpro.Nazwa"), QStringList{"Młotek"});
    EXPECT_EQ(kar->FiltrOpis(), QStringLiteral("Nr katalogowy = K; "));
    EXPECT_EQ(kar->RegSection(), QStringLiteral("Produkty"));

    // The order is stored under the window's section name, so the register and the picker keep
    // separate entries.
    kar->KarSaveParam(QStringLiteral("0"));
    EXPECT_EQ(shell::RegParProgRead(QStringLiteral("Order Produkty"), {}), QStringLiteral("1 DESC"));
    EXPECT_TRUE(errors.procedures().isEmpty());
}

TEST_F(ProductWindows, DeletingAsksAndAProductThatLinesKeepStays)
{
    const qint32 a = addProduct(QStringLiteral("A"), towary);
    addProduct(QStringLiteral("B"), towary);
    karSWPRO *kar = openRegister();
    // Bookmarks count from zero: this is the second row, product B.
    kar->grid()->setBookmark(1);
    script.answer(ui::Answer::Yes);
    kar->cmdUsun->click();
    ASSERT_EQ(script.asked().size(), 1u);
    EXPECT_EQ(script.asked().front().text, QStringLiteral("Produkt: B zostanie usunięty. Usunąć produkt?"));
    EXPECT_EQ(script.asked().front().title, QStringLiteral("Komunikat"));
    EXPECT_EQ(script.asked().front().defaultButton, ui::Answer::No);
    EXPECT_EQ(shown(*kar, "swpro.Nazwa"), QStringList{"A"});
    // After the delete the register stands on the row that is left, which the deletions below rely
    // on.
    EXPECT_EQ(current(*kar, "indpro").toInt(), a);

    // Each kind of line keeps its product.
    const char *lines[] = {
        "INSERT INTO fapoz (Indrsp, Numer, Pozycja, Indpro) VALUES (1, '1/2024', 1, ?)",
        "INSERT INTO zmpoz (Indrzm, Numer, Pozycja, Indpro) VALUES (1, 'Z1', 1, ?)",
        "INSERT INTO mgpoz (Indrmg, Inddok, Numer, Pozycja, Indpro) VALUES (1, 'WZ', 'W1', 1, ?)",
        "INSERT INTO trdok (Indrtr, Numer, Indpro2) VALUES (1, 'T1', ?)",
    };
    for (const char *line : lines) {
        base().execute(QString::fromLatin1(line), {a});
        script.answer(ui::Answer::Yes);
        kar->cmdUsun->click();
        EXPECT_EQ(count("SELECT Count(*) FROM swpro"), 1) << line;
        ASSERT_FALSE(errors.reports().empty());
        // The newest report is the one for this line, since the reports pile up over the loop.
        EXPECT_EQ(errors.reports().back().error.number, db::err::RelatedRecords) << line;
        // Takes the table's name from the third word of the INSERT ("INSERT INTO fapoz" gives
        // fapoz) and empties the table, so that each kind of line is tested alone and none is left
        // for the final delete.
        base().execute(QStringLiteral("DELETE FROM ") + QString::fromLatin1(line).section(QLatin1Char(' '), 2, 2));
    }
    EXPECT_EQ(errors.procedures().front(), QStringLiteral("Produkty:UsunClick"));
    script.answer(ui::Answer::Yes);
    kar->cmdUsun->click();
    EXPECT_EQ(count("SELECT Count(*) FROM swpro"), 0);
}

TEST_F(ProductWindows, ThePickerListsInactiveProductsHandsTheRowOverAndStartsNewProductsActive)
{
    addProduct(QStringLiteral("Uśpiony"), towary, {{"Aktywny", false}, {"Cenanet1", 9.5}});
    addProduct(QStringLiteral("Sierota"), 9999);
    const qint32 second = addProduct(QStringLiteral("Drugi"), uslugi);
    Receiver line;
    dajSWPRO *picker = dajSWPRO::open(&line);
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->windowTitle(), QStringLiteral("Wpisz produkt"));
    EXPECT_EQ(shown(*picker, "swpro.Nazwa"), (QStringList{"Uśpiony", "Drugi"}));
    for (int hidden : {1, 2, 4, 7})
        EXPECT_TRUE(picker->grid()->isColumnHidden(hidden)) << hidden;
    // Its share of the main window (here the button band, 0.4 of the screen being less) each time
    // it is loaded, whatever width it had before.
    const int loadedWidth = picker->frameGeometry().width();
    EXPECT_GE(loadedWidth, window->frameGeometry().width() / 2);
    // Gives the picker a width of its own before it is closed, so a remembered width would show.
    // The deferred delete then forces a real load at the next opening.
    picker->resize(300, picker->height());
    picker->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    picker = dajSWPRO::open(&line);
    EXPECT_EQ(picker->frameGeometry().width(), loadedWidth);

    picker->cmdWpisz->click();
    EXPECT_EQ(line.names, QStringList{"Uśpiony"});
    EXPECT_DOUBLE_EQ(masterdata::priceOf(line.prices.front()).value_or(0), 9.5);
    // Handing a row over hides the picker but keeps it loaded, so the same pointer serves the
    // openings that follow.
    EXPECT_FALSE(picker->isVisible());
    // Moves to the row by the product's key. Ctrl+Enter then has to hand it over like the button.
    dajSWPRO::open(&line)->KarSetRow(second);
    activate(picker, QKeySequence(Qt::CTRL | Qt::Key_Return));
    EXPECT_EQ(line.names.back(), QStringLiteral("Drugi"));

    dajSWPRO::open(&line);
    // The group is chosen in the band but the filter is not applied: the new product takes it from
    // the box itself.
    picker->bands()->list->setValue(uslugi);
    picker->cmdNowy->click();
    dokSWPRO *card = editor();
    ASSERT_NE(card, nullptr);
    // The picker is the card's parent, and after the save it is the picker's list that moves to
    // the new product.
    EXPECT_EQ(card->parentWidget(), picker);
    EXPECT_EQ(card->cmbGrupa->Value().toInt(), uslugi);
    EXPECT_TRUE(card->cbAktywny->isChecked());
    // The tick is set by the program and must not count as the user's change.
    EXPECT_FALSE(framework::dataChanged(card->cbAktywny));
    card->cmbJedn->setValue(QStringLiteral("szt"));
    card->cmbStawka->setValue(QStringLiteral("23"));
    card->txtNazwa->setPlainText(QStringLiteral("Z listy"));
    card->cmdZapisz->click();
    EXPECT_EQ(current(*picker, "swpro.Nazwa").toString(), QStringLiteral("Z listy"));

    picker->KarSaveParam(QStringLiteral("1"));
    EXPECT_EQ(shell::RegParProgRead(QStringLiteral("Order Wpisz produkt"), {}), QStringLiteral("1"));
    EXPECT_TRUE(errors.procedures().isEmpty());
}

TEST_F(ProductWindows, AViewOnlyUserChangesNothing)
{
    const qint32 key = addProduct(QStringLiteral("Tylko do odczytu"), towary);
    // The user changes before the register is opened, so its buttons are set for the new rights.
    become(QStringLiteral("P"));
    karSWPRO *kar = openRegister();
    for (QPushButton *button : {kar->cmdNowy, kar->cmdPopraw, kar->cmdUsun})
        EXPECT_FALSE(button->isEnabled()) << button->objectName().toStdString();
    kar->grid()->setFocus();
    // Sent straight to the grid, the key goes round the disabled button, so the grid's own
    // handling must refuse it too.
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QApplication::sendEvent(kar->grid(), &del);
    EXPECT_EQ(count("SELECT Count(*) FROM swpro"), 1);

    // A double click still opens the card for viewing, although the edit button is disabled.
    emit kar->grid()->doubleClicked(kar->grid()->model()->index(0, 0));
    dokSWPRO *card = editor();
    ASSERT_NE(card, nullptr);
    EXPECT_FALSE(card->cmdZapisz->isEnabled());
    // The box takes the text, so what follows has something to lose: the save shortcut must do
    // nothing and cancelling must not offer to save. The symbol was stored as null and stays so.
    type(card->txtSymbol, QStringLiteral("ZMIANA"));
    activate(card, QKeySequence(Qt::CTRL | Qt::Key_Return));
    card->cmdAnuluj->click();
    EXPECT_TRUE(script.asked().empty());
    EXPECT_TRUE(column(key, "Symbol").isNull());
}

} // namespace
