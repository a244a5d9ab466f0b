// What sets some dictionaries apart from the pattern, driven as a user drives them: the purchase
// kinds' own name check, the discount groups' numbers, the periods' two-part key, proposal and
// month names, the one window of the four marker lists, the product groups' combos.
#include "DictionaryFixture.h"

#include "dictionaries/Install.h"
#include "dictionaries/Periods.h"
#include "dictionaries/sloDBOKO.h"
#include "dictionaries/sloSWWKS.h"
#include "framework/ControlHelpers.h"
#include "platform/controls/OrvListCheck.h"
#include "platform/controls/ValueBoxes.h"
#include "platform/numbers/Currency.h"
#include "shell/ValueCombo.h"

#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QTimer>

#include <memory>

using namespace dictionaries;

namespace {

// The event goes straight to the box instead of the focus being moved, so what the box does on
// being left has run by the time this returns, whether or not the box had the focus.
void leave(QWidget *box)
{
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(box, &out);
}

} // namespace

// The helpers reach boxes by their object names. The casting ones give null when the name belongs
// to a box of another class, and the tests use the result unchecked, so a wrong name ends in a
// crash and not in a failed expectation.
class Departures : public DictionaryFixture {
protected:
    // The caller owns the window, which goes when the test's scope ends. It is shown because tests
    // ask for visibility and focus. The result of makeDictionary() is used unchecked, so the name
    // must be one it makes a window for.
    std::unique_ptr<DictionaryWindow> open(const QString &name)
    {
        std::unique_ptr<DictionaryWindow> made(makeDictionary(name));
        made->show();
        return made;
    }
    static controls::OrvNumber *number(DictionaryWindow &window, const QString &name)
    {
        return qobject_cast<controls::OrvNumber *>(window.box(name));
    }
    static controls::OrvCombo *combo(DictionaryWindow &window, const QString &name)
    {
        return qobject_cast<controls::OrvCombo *>(window.box(name));
    }
    // Reads the rows as displayed, in their order, not the values behind them: a marker row reads
    // "Z1 - Zakup" where its value is "Z1".
    static QStringList comboTexts(const controls::OrvCombo *box)
    {
        QStringList texts;
        for (int i = 0; i < box->ListCount(); ++i)
            texts << box->itemText(i);
        return texts;
    }
    static QString frame(const DictionaryWindow &window) { return window.fraWlas->title(); }
    // Writes to the table behind the windows' backs: an open window or combo does not learn of the
    // row from this call, which the product group test relies on.
    static void addMarker(const QString &program, const QString &symbol, const QString &name)
    {
        base().execute("INSERT INTO swwks (Indprg, Indwks, Nazwa) VALUES (?, ?, ?)", {program, symbol, name});
    }
    static void addPeriod(int month, int year, const QString &name)
    {
        base().execute("INSERT INTO dboko (Miesiac, Rok, Nazwa) VALUES (?, ?, ?)", {month, year, name});
    }
    // Types into a number box key by key, as the user does.
    static void type(QLineEdit *box, const QString &text)
    {
        // The box is emptied first, so the keys replace the old number instead of adding to it.
        box->clear();
        for (const QChar ch : text) {
            // The key code is 0 and the character travels as the event's text. "12,5" arrives as
            // four key presses, so the box handles it as typing, which a plain setText() would
            // bypass.
            QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(box, &key);
        }
    }
};

// ---- Purchase document kinds -------------------------------------------------------------------

TEST_F(Departures, APurchaseKindNeedsANameBeforeTheTableIsAsked)
{
    auto window = open("sloSWDZA");
    window->cmdNowy_Click();
    window->keyBox->setText("FZ");
    // All three flags are set, so the name is the one thing left for the save to object to.
    for (const char *box : {"cbDokVAT", "cbKsiega", "cbRejVAT"})
        check(*window, box)->setChecked(true);
    window->cmdZapisz_Click();
    // Exactly one message means the save stopped at the window's own name check, before the
    // table's check could add another. The assertion also guards the back() calls below.
    ASSERT_EQ(script.asked().size(), 1u);
    EXPECT_EQ(script.asked().back().text, "Wprowdź nazwę dokumentu i spróbuj ponownie.");
    EXPECT_EQ(script.asked().back().icon, ui::Icon::Information);
    EXPECT_EQ(script.asked().back().title, ui::programTitle());
    // A refused save leaves the entry as it was: still a new one, still to be saved, with nothing
    // written to the table.
    EXPECT_EQ(frame(*window), "Nowy wpis");
    EXPECT_TRUE(window->cmdZapisz->isEnabled());
    EXPECT_EQ(count("SELECT count(*) FROM swdza"), 0);

    // Closing with "Tak" is a failed save too: the window stays open with its changes.
    script.answer(ui::Answer::Yes);
    window->close();
    EXPECT_TRUE(window->isVisible());
    // The answer "Tak" ran the save again, which met the same missing name. That refusal is what
    // kept the window from closing.
    EXPECT_EQ(script.texts().last(), "Wprowdź nazwę dokumentu i spróbuj ponownie.");

    // A name without a symbol goes to the table's own check.
    window->keyBox->clear();
    text(*window, "txtNazwa")->setText("Faktura zakupu");
    window->cmdZapisz_Click();
    EXPECT_TRUE(script.texts().last().startsWith("Wymagane jest wprowadzenie danych do pola [SYMBOL DOKUMENTU]"));

    window->keyBox->setText("FZ");
    // Clearing one flag makes the expected row True, False, True, so a save that wrote one and the
    // same value into all three columns would not be counted below.
    check(*window, "cbKsiega")->setChecked(false);
    window->cmdZapisz_Click();
    EXPECT_EQ(count("SELECT count(*) FROM swdza WHERE Inddok = 'FZ' AND DokVAT = True AND Ksiega = False AND "
                    "RejVAT = True"),
              1);
    EXPECT_TRUE(errors.reports().empty());
}

TEST_F(Departures, PurchaseKindsAreListedBySymbolAsTextAndRefreshTheListsBoundToThem)
{
    // The kinds of an open purchase register wizard, named as that window names them.
    QWidget wizard;
    wizard.setObjectName("kreRejzak");
    // The list is bound to the dictionary by the name given to setSlownik(). It is refreshed by
    // hand once, before any kind is added, so the later changes of its count come from the
    // dictionary window's saves and delete.
    auto *kinds = new controls::OrvListCheck(&wizard);
    kinds->setDatabase(base());
    kinds->setSql("SELECT inddok, nazwa FROM swdza WHERE DokVAT = True ORDER BY inddok");
    kinds->setSlownik("SWDZA");
    kinds->Refresh();

    auto window = open("sloSWDZA");
    for (const char *symbol : {"9", "10"}) {
        window->cmdNowy_Click();
        window->keyBox->setText(symbol);
        text(*window, "txtNazwa")->setText("Faktura");
        // The bound list selects kinds with DokVAT = True, so without this flag the rows would be
        // saved but its count would stay at 0.
        check(*window, "cbDokVAT")->setChecked(true);
        window->cmdZapisz_Click();
    }
    // "10" stands before "9" because symbols are compared as text, character by character;
    // compared as numbers they would come the other way round.
    EXPECT_EQ(listTexts(*window), (QStringList{"10\tFaktura", "9\tFaktura"}));
    EXPECT_EQ(kinds->count(), 2);
    window->cmdUsun_Click();
    EXPECT_EQ(kinds->count(), 1);
    EXPECT_EQ(count("SELECT count(*) FROM swdza"), 1);
}

// ---- Discount groups ---------------------------------------------------------------------------

// A discount is a part of the price: up to the whole of it, or a surcharge below 0.
TEST_F(Departures, DiscountsAreKeptAsTypedOrNull)
{
    auto window = open("sloSWGRB");
    EXPECT_LT(window->cmdUsun->x(), window->cmdNowy->x()) << "delete stands left of new";
    // One group per case: the texts typed into the three discount boxes and the raw value expected
    // in each column, where a null QVariant means the column must be NULL and not 0.
    struct Case {
        QString name;
        QString typed[3];
        QVariant stored[3];
    };
    // The comma is the decimal sign: "12,5" times 10 000 is stored as 125000. "100" is the
    // greatest discount accepted and "-5" a surcharge, stored as -50000.
    const Case cases[] = {
        {"Hurt", {"5", "10", "12,5"}, {50000, 100000, 125000}}, // in ten-thousandths
        {"Detal", {"100", "-5", ""}, {1000000, -50000, QVariant()}},
    };
    for (const Case &c : cases) {
        window->cmdNowy_Click();
        text(*window, "txtNazwa")->setText(c.name);
        for (int level = 0; level < 3; ++level)
            type(number(*window, QString("txtRabat%1").arg(level + 1)), c.typed[level]);
        window->cmdZapisz_Click();
        // The entry must have become a saved one before its key is read from the key box; after a
        // failed save the queries below would look for a row that is not there.
        ASSERT_FALSE(window->newEntry());
        const QVariant key = window->keyBox->text();
        for (int level = 0; level < 3; ++level) {
            // A column name cannot be a bound parameter, so the level is written into the
            // statement, while the key is bound. Level 0 reads rabat1, the column of box
            // txtRabat1.
            const QVariant stored = value(QString("SELECT rabat%1 FROM swgrb WHERE Indgrb = ?").arg(level + 1), {key});
            // Null is compared first and on both sides, so a 0 stored in place of NULL fails here
            // instead of passing as an equal number.
            EXPECT_EQ(stored.isNull(), c.stored[level].isNull()) << level;
            if (!stored.isNull()) {
                EXPECT_EQ(stored.value<num::Currency>().raw(), c.stored[level].toLongLong()) << level;
            }
        }
        // Reloading and choosing the row again makes the boxes show what the table holds, not what
        // was left in them from typing. The key box gives text, while the list is asked for a
        // number.
        window->BaseChange();
        window->lst->setValue(key.toInt());
        for (int level = 0; level < 3; ++level)
            EXPECT_EQ(number(*window, QString("txtRabat%1").arg(level + 1))->text(), c.typed[level]) << level;
    }
    EXPECT_TRUE(errors.reports().empty());

    // More than the whole price off is refused by the box's name; the other boxes stay as typed.
    const int groups = count("SELECT count(*) FROM swgrb");
    // The first text is just one hundredth over the limit of 100, the second far beyond it; both
    // must be refused with the same sentence, quoting the text as typed.
    for (const char *typed : {"100,01", "123456789012"}) {
        SCOPED_TRACE(typed);
        window->cmdNowy_Click();
        text(*window, "txtNazwa")->setText("Ujemna");
        type(number(*window, "txtRabat1"), "5");
        type(number(*window, "txtRabat2"), typed);
        window->cmdZapisz_Click();
        EXPECT_EQ(script.texts().last(), QString("W polu Rabat poz.2 wpisano \"%1\": ta liczba jest za duża. Wpisz "
                                                 "liczbę nie większą niż 100.")
                                             .arg(typed));
        EXPECT_TRUE(number(*window, "txtRabat2")->hasFocus());
        EXPECT_EQ(number(*window, "txtRabat1")->text(), "5");
        EXPECT_EQ(text(*window, "txtNazwa")->text(), "Ujemna");
        EXPECT_EQ(count("SELECT count(*) FROM swgrb"), groups);
        // Drops the refused entry, so the next round's new entry does not start from one still
        // pending.
        window->cmdAnuluj_Click();
    }
    EXPECT_TRUE(errors.reports().empty());
}

// ---- Accounting periods ------------------------------------------------------------------------

TEST_F(Departures, MonthNamesAndTheMonthAfter)
{
    const QStringList names = {"Styczeń", "Luty",     "Marzec",   "Kwiecień",    "Maj",      "Czerwiec",
                               "Lipiec",  "Sierpień", "Wrzesień", "Październik", "Listopad", "Grudzień"};
    // Months count from 1 and the list from 0, so month 12 is compared with names[11].
    for (int month = 1; month <= 12; ++month)
        EXPECT_EQ(monthName(month), names[month - 1]);
    EXPECT_EQ(monthName(0), "");
    EXPECT_EQ(monthName(13), "");

    struct Case {
        QList<std::pair<int, int>> rows; // month, year
        std::optional<std::pair<int, int>> proposed;
    };
    // Newest goes by year, then by month. After 5.2024 comes 6.2024, and December carries into the
    // next year: 12.2024 gives 1.2025. In the last case 0.2030 is the newest by its year, and
    // since no month follows month 0 nothing is proposed; the search does not fall back to 5.2024.
    const QList<Case> cases = {
        {{}, std::nullopt},
        {{{1, 2023}, {5, 2024}}, std::pair{6, 2024}}, // the newest, whatever is chosen
        {{{12, 2024}, {11, 2024}}, std::pair{1, 2025}},
        {{{5, 2024}, {0, 2030}}, std::nullopt}, // a newest row of month 0
    };
    for (const Case &c : cases) {
        // Each case must see its own rows alone; a newer period left from the case before would
        // change the proposal.
        base().execute("DELETE FROM dboko");
        for (const auto &[month, year] : c.rows)
            addPeriod(month, year, "x");
        const std::optional<Period> next = nextPeriod(base());
        // Both sides must agree on whether there is a proposal before c.proposed is dereferenced
        // below. The number of rows is printed to tell the cases apart.
        ASSERT_EQ(next.has_value(), c.proposed.has_value()) << c.rows.size();
        if (next) {
            EXPECT_EQ(next->month, c.proposed->first);
            EXPECT_EQ(next->year, c.proposed->second);
        }
    }
}

TEST_F(Departures, NewProposesTheMonthAfterTheNewestPeriodAndTheSaveListsItNewestFirst)
{
    addPeriod(1, 2023, "Styczeń");
    addPeriod(5, 2024, "Maj");
    auto window = open("sloDBOKO");
    EXPECT_EQ(listTexts(*window), (QStringList{"5.2024\tMaj", "1.2023\tStyczeń"}));
    // The older period is chosen on purpose: the proposal that follows must still be 6.2024, the
    // month after the newest, and not 2.2023.
    window->lst->setValue("1.2023");
    EXPECT_EQ(number(*window, "txtMiesiac")->text(), "1");
    EXPECT_EQ(number(*window, "txtRok")->text(), "2023");

    window->cmdNowy_Click();
    EXPECT_EQ(number(*window, "txtMiesiac")->text(), "6");
    EXPECT_EQ(number(*window, "txtRok")->text(), "2024");
    EXPECT_EQ(text(*window, "txtNazwa")->text(), "Czerwiec");
    EXPECT_TRUE(window->cmdZapisz->isEnabled()) << "the proposal can be saved at once";
    // A name already there stays when the month changes.
    type(number(*window, "txtMiesiac"), "7");
    // Leaving the month box is the moment at which a name may be filled in from the month. Here
    // the box already holds "Czerwiec", so month 7 does not turn it into "Lipiec".
    leave(number(*window, "txtMiesiac"));
    EXPECT_EQ(text(*window, "txtNazwa")->text(), "Czerwiec");
    type(number(*window, "txtMiesiac"), "6");
    window->cmdZapisz_Click();
    EXPECT_EQ(listTexts(*window), (QStringList{"6.2024\tCzerwiec", "5.2024\tMaj", "1.2023\tStyczeń"}));
    EXPECT_EQ(window->lst->Value().toString(), "6.2024");
    EXPECT_EQ(frame(*window), "Właściwości");
    // Month and year form the key of the saved row, so they are locked once it exists and just the
    // name can still be changed.
    EXPECT_FALSE(number(*window, "txtMiesiac")->isEnabled());
    EXPECT_FALSE(number(*window, "txtRok")->isEnabled());

    // Renaming keeps month and year.
    text(*window, "txtNazwa")->setText("Czerwiec 2024");
    window->cmdZapisz_Click();
    EXPECT_EQ(count("SELECT count(*) FROM dboko WHERE Miesiac = 6 AND Rok = 2024 AND Nazwa = 'Czerwiec 2024'"), 1);

    // A period that exists already is refused by its month and year.
    window->cmdNowy_Click();
    // With 6.2024 saved the new entry proposes 7.2024. Typing 5 over the month turns it into
    // 5.2024, which is already in the table.
    type(number(*window, "txtMiesiac"), "5");
    window->cmdZapisz_Click();
    EXPECT_EQ(script.texts().last(), "W polach Miesiąc i Rok wpisano \"5\" i \"2024\": taki wpis już istnieje. Wpisz "
                                     "inne wartości i spróbuj ponownie.");
    // A duplicate is answered with a message to the user and does not reach the error reports; the
    // entry stays open for correction.
    EXPECT_TRUE(errors.procedures().isEmpty());
    EXPECT_EQ(frame(*window), "Nowy wpis");
    EXPECT_EQ(count("SELECT count(*) FROM dboko"), 3);

    // A year short of its least value is no year: refused by the box's name.
    type(number(*window, "txtRok"), "19");
    window->cmdZapisz_Click();
    EXPECT_EQ(script.texts().last(), "W polu Rok wpisano \"19\": ta liczba jest za mała. Wpisz liczbę od 1 900 do "
                                     "9 999.");
    EXPECT_EQ(count("SELECT count(*) FROM dboko"), 3);
    window->cmdAnuluj_Click();

    // The delete finds the row by the list's period text.
    window->lst->setValue("5.2024");
    window->cmdUsun_Click();
    EXPECT_EQ(count("SELECT count(*) FROM dboko WHERE Miesiac = 5 AND Rok = 2024"), 0);
    // The renamed June and the old January remain, so the delete matched both parts of "5.2024"
    // and no other row.
    EXPECT_EQ(listTexts(*window), (QStringList{"6.2024\tCzerwiec 2024", "1.2023\tStyczeń"}));
}

TEST_F(Departures, AnEmptyPeriodTableProposesNothingAndLeavingTheMonthNamesIt)
{
    auto window = open("sloDBOKO");
    window->cmdNowy_Click();
    EXPECT_TRUE(number(*window, "txtMiesiac")->text().isEmpty());
    EXPECT_TRUE(text(*window, "txtNazwa")->text().isEmpty());
    // With no period to follow there is no proposal, so nothing has changed yet and there is
    // nothing to save, unlike the case with periods in the table.
    EXPECT_FALSE(window->cmdZapisz->isEnabled());
    type(number(*window, "txtRok"), "2025");
    EXPECT_TRUE(window->cmdZapisz->isEnabled()) << "the year box marks the window changed";
    // The month box is not left here, so the name is still empty when saving; the message expected
    // is nevertheless the one about the month's range.
    type(number(*window, "txtMiesiac"), "13");
    window->cmdZapisz_Click();
    EXPECT_EQ(script.texts().last(), "W polu Miesiąc wpisano \"13\": ta liczba jest za duża. Wpisz liczbę od 1 do 12.")
        << "no month 13";
    EXPECT_TRUE(listTexts(*window).isEmpty());
    type(number(*window, "txtMiesiac"), "1");
    // This time the name box is empty, so leaving the month box fills it with the name of month 1.
    leave(number(*window, "txtMiesiac"));
    EXPECT_EQ(text(*window, "txtNazwa")->text(), "Styczeń");
    window->cmdZapisz_Click();
    EXPECT_EQ(listTexts(*window), QStringList{"1.2025\tStyczeń"});
    EXPECT_TRUE(errors.reports().empty());
}

TEST_F(Departures, TheMainWindowsPeriodBoxFollowsAndKeepsItsChoiceWhileItExists)
{
    addPeriod(3, 2024, "Marzec");
    addPeriod(4, 2024, "Kwiecień");
    shell::mdiMenu &main = mainWindow(0);
    shell::ValueCombo *periods = main.cmbOkres();
    periods->fill(base(), shell::PeriodsSql);
    periods->setValue("3.2024");
    // Takes the box's choice over into the program's state. The assertion after it makes sure that
    // the 0 expected at the end is a real change from 3.
    shell::OkresOdczyt();
    ASSERT_EQ(shell::PrgStan().OkresMiesiac, 3);

    auto window = open("sloDBOKO");
    window->cmdNowy_Click(); // proposes 5.2024
    window->cmdZapisz_Click();
    // The box shows months with two digits, "03.2024", while its values are written without the
    // zero, "3.2024". The choice survives the refill because its value is still among the rows.
    EXPECT_EQ(boxTexts(periods), (QStringList{"", "05.2024", "04.2024", "03.2024"}));
    EXPECT_EQ(periods->value().toString(), "3.2024");

    window->lst->setValue("3.2024");
    // Deleting the very period chosen in the main window leaves the box without a value, and the
    // program's month falls back to 0 with it.
    window->cmdUsun_Click();
    EXPECT_EQ(boxTexts(periods), (QStringList{"", "05.2024", "04.2024"}));
    EXPECT_TRUE(periods->value().isNull());
    EXPECT_EQ(shell::PrgStan().OkresMiesiac, 0) << "the program follows the box";
    EXPECT_TRUE(errors.reports().empty());
}

// ---- Accounting markers ------------------------------------------------------------------------

TEST_F(Departures, OneMarkerWindowServesTheListTheMenuChooses)
{
    // The menu commands have to be installed before runCommand() can open the window. That window
    // is then looked up by name, not made by open(), so the test closes it itself at the end.
    InstallCommands();
    addMarker("VJ", "S1", "Sprzedaż");
    addMarker("J2", "Z2", "Zakup drugi");
    mainWindow(0);
    shell::runCommand("mnuSloWyrSprz");
    auto *window = qobject_cast<sloSWWKS *>(shell::findWindow("sloSWWKS"));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), "Wyróżniki księgowe sprzedaży");
    EXPECT_EQ(listTexts(*window), QStringList{"S1\tSprzedaż"});
    EXPECT_TRUE(text(*window, "txtNazwa")->isEnabled());

    text(*window, "txtNazwa")->setText("pending"); // dropped unasked
    shell::runCommand("mnuSloWyrZak2");
    // The second command must find the window already open and turn it to another list; the same
    // pointer shows that no second window was made.
    EXPECT_EQ(shell::findWindow("sloSWWKS"), window);
    EXPECT_EQ(window->windowTitle(), "Wyróżniki księgowe zakupów #2");
    EXPECT_EQ(listTexts(*window), QStringList{"Z2\tZakup drugi"});
    EXPECT_EQ(text(*window, "txtNazwa")->text(), "Zakup drugi");
    // Together these show that the pending name was thrown away: nothing is left to save, the row
    // of the first list keeps its stored name and no question was asked.
    EXPECT_FALSE(window->cmdZapisz->isEnabled());
    EXPECT_EQ(value("SELECT Nazwa FROM swwks WHERE Indwks = 'S1'").toString(), "Sprzedaż");
    EXPECT_TRUE(script.asked().empty());

    // An empty list leaves the name box disabled; a list with rows enables it again.
    shell::runCommand("mnuSloWyrZak");
    // Rows were added for VJ and J2 only, so the list behind this command has none.
    EXPECT_EQ(window->lst->ListCount(), 0);
    EXPECT_FALSE(text(*window, "txtNazwa")->isEnabled());
    shell::runCommand("mnuSloWyrSprz");
    EXPECT_TRUE(text(*window, "txtNazwa")->isEnabled());
    window->close();
}

TEST_F(Departures, AMarkerIsKeyedByItsListAndItsSymbol)
{
    auto window = open("sloSWWKS");
    auto &markers = static_cast<sloSWWKS &>(*window);
    for (const char *program : {"VJ", "JV"}) {
        ASSERT_TRUE(markers.UstawProgram(program, QString("Lista ") + program));
        window->cmdNowy_Click();
        // The apostrophe in the symbol has to survive the save, the duplicate check, the rename
        // and the delete, each of which would fail or miss the row if the quote ended a text
        // inside a statement.
        window->keyBox->setText("K'1");
        text(*window, "txtNazwa")->setText(QString("Koszt ") + program);
        window->cmdZapisz_Click();
        EXPECT_EQ(listTexts(*window), QStringList{QString("K'1\tKoszt ") + program});
    }
    EXPECT_EQ(window->windowTitle(), "Lista JV");
    // Two rows with one symbol prove that the key is the pair of list and symbol; by the symbol
    // alone the second save would have been refused as a duplicate.
    EXPECT_EQ(count("SELECT count(*) FROM swwks WHERE Indwks = ?", {"K'1"}), 2);

    // The same symbol again in the same list.
    window->cmdNowy_Click();
    window->keyBox->setText("K'1");
    text(*window, "txtNazwa")->setText("Inny");
    window->cmdZapisz_Click();
    EXPECT_EQ(script.texts().last(),
              "W polu Symbol wpisano \"K'1\": taki wpis już istnieje. Wpisz inną wartość i spróbuj ponownie.");
    EXPECT_TRUE(errors.procedures().isEmpty());
    EXPECT_EQ(frame(*window), "Nowy wpis");
    EXPECT_EQ(window->lst->ListCount(), 1);
    window->cmdAnuluj_Click();

    // Renaming and deleting reach only the row of the list shown.
    text(*window, "txtNazwa")->setText("Koszt");
    window->cmdZapisz_Click();
    window->cmdUsun_Click();
    // The loop ended on JV, so that is the list shown. Its row is gone, while the VJ row with the
    // same symbol still has its old name, untouched by both the rename and the delete.
    EXPECT_EQ(count("SELECT count(*) FROM swwks WHERE Indprg = 'JV'"), 0);
    EXPECT_EQ(value("SELECT Nazwa FROM swwks WHERE Indprg = 'VJ'").toString(), "Koszt VJ");
}

TEST_F(Departures, OnlyTheFourProgramCodesReachTheMarkerList)
{
    addMarker("VJ", "S1", "Sprzedaż");
    auto window = open("sloSWWKS");
    auto &markers = static_cast<sloSWWKS &>(*window);
    // A window that was never given a list stands on QV.
    EXPECT_EQ(markers.programCode(), "QV");
    // As the modal opener calls it: by name, with two texts.
    bool done = false;
    // The call fails unless the method can be invoked by this name with two QString arguments and
    // a bool result. Caller and window share a thread, so it runs directly and `done` is set on
    // return.
    ASSERT_TRUE(QMetaObject::invokeMethod(window.get(), "UstawProgram", Q_RETURN_ARG(bool, done), Q_ARG(QString, "VJ"),
                                          Q_ARG(QString, "")));
    EXPECT_TRUE(done);
    EXPECT_EQ(window->windowTitle(), "Wyrózniki księgowe") << "an empty caption keeps the one shown";
    // The codes are matched exactly: lower case, an unknown code and a text whose quotes would
    // alter a query are all refused with false. A refusal must leave the code, the rows and the
    // caption as they were.
    for (const QString &code : {QString("vj"), QString("' OR Indprg <> '"), QString("XX"), QString()}) {
        EXPECT_FALSE(markers.UstawProgram(code, "Obca")) << code.toStdString();
        EXPECT_EQ(markers.programCode(), "VJ");
        EXPECT_EQ(listTexts(*window), QStringList{"S1\tSprzedaż"});
        EXPECT_EQ(window->windowTitle(), "Wyrózniki księgowe");
    }
    EXPECT_TRUE(errors.reports().empty());
}

TEST_F(Departures, ADatabaseSwitchKeepsTheMarkerListAndItsCaption)
{
    InstallCommands();
    mainWindow(0);
    shell::runCommand("mnuSloWyrZak");
    QWidget *window = shell::findWindow("sloSWWKS");
    ASSERT_NE(window, nullptr);

    testing_support::TestDatabase other;
    other.open().execute("DELETE FROM swwks");
    other.open().execute("INSERT INTO swwks (Indprg, Indwks, Nazwa) VALUES ('JV', 'N', 'Nowa baza')");
    // A row of the default list QV serves as bait: should the window fall back to its default
    // after the switch, this row would be listed in place of the one for JV.
    other.open().execute("INSERT INTO swwks (Indprg, Indwks, Nazwa) VALUES ('QV', 'Q', 'Grupa')");
    other.close();
    connection::BaseDisconnect();
    ASSERT_TRUE(connection::BaseConnect(other.path(), {}, false, false));
    // Open windows are told of the new connection by this broadcast, which goes to those whose
    // names start with "slo". It has to follow the successful connect, since the windows read
    // their rows again from the current database.
    shell::broadcast(shell::namePrefixes({"slo"}), [](shell::RegisterWindow &each) { each.BaseChange(); });

    auto *markers = qobject_cast<sloSWWKS *>(window);
    EXPECT_EQ(window->windowTitle(), "Wyróżniki księgowe zakupów #1");
    EXPECT_EQ(listTexts(*markers), QStringList{"N\tNowa baza"});
    // The window and the connection are closed while `other` still exists; it is destroyed when
    // the test's scope ends.
    window->close();
    connection::BaseDisconnect();
    connect();
}

TEST_F(Departures, AnEditorOpensTheMarkersModallyOnItsListAndOffersTheNewOneAtOnce)
{
    InstallCommands();
    // The purchase editor's marker combo, named as that window names it.
    QWidget editor;
    editor.setObjectName("dokZADOK");
    auto *marker = new controls::OrvCombo(&editor);
    marker->setDatabase(base());
    marker->setSql("SELECT indwks, indwks & ' - ' & nazwa FROM swwks WHERE Indprg = 'JV' ORDER BY indwks");
    marker->setSlownik("SWWKS");
    marker->Refresh();

    QString caption;
    // The timer is set before the modal call because that call does not return until the window
    // closes; the function then runs inside the window's own event loop. It must end with
    // cmdZamknij_Click(), or the call below would go on waiting. The caption is copied out, as it
    // is checked after the window has closed.
    QTimer::singleShot(0, [&] {
        auto *modal = qobject_cast<sloSWWKS *>(QApplication::activeModalWidget());
        if (!modal)
            return;
        caption = modal->windowTitle();
        modal->cmdNowy_Click();
        modal->keyBox->setText("Z1");
        text(*modal, "txtNazwa")->setText("Zakup");
        modal->cmdZapisz_Click();
        modal->cmdZamknij_Click();
    });
    QPointer<QWidget> held;
    framework::SlownikShow(held, "sloSWWKS", &editor, "JV");
    EXPECT_EQ(caption, "Wyróżniki księgowe");
    // The code "JV" handed to SlownikShow() became the new row's list, which the user never typed.
    EXPECT_EQ(value("SELECT Indprg FROM swwks WHERE Indwks = 'Z1'").toString(), "JV");
    // No Refresh() is called here after the first one, so the new row got into the combo through
    // the dictionary's save.
    EXPECT_EQ(comboTexts(marker), QStringList{"Z1 - Zakup"});
}

// ---- Product groups ----------------------------------------------------------------------------

TEST_F(Departures, AProductGroupTakesAKindAndAMarkerOfTheGroupsList)
{
    addMarker("QV", "G1", "Towary handlowe");
    addMarker("VJ", "S1", "Sprzedaż");
    auto window = open("sloSWGPR");
    controls::OrvCombo *kind = combo(*window, "cmbRodzaj");
    controls::OrvCombo *marker = combo(*window, "cmbIndwks");
    EXPECT_EQ(comboTexts(kind), (QStringList{"Towary", "Usługi"}));
    // The combo offers the markers of list QV and a row for none; the VJ marker added above must
    // not appear.
    EXPECT_EQ(comboTexts(marker), (QStringList{"(brak)", "G1 - Towary handlowe"}));
    for (QWidget *box : {static_cast<QWidget *>(kind), static_cast<QWidget *>(marker)})
        EXPECT_FALSE(box->isEnabled()) << "an empty table: nothing until \"Nowy\"";

    window->cmdNowy_Click();
    EXPECT_TRUE(kind->isEnabled());
    EXPECT_TRUE(window->keyBox->text().isEmpty());
    kind->setValue("Usługi");
    window->cmdZapisz_Click();
    EXPECT_TRUE(script.texts().last().startsWith("Wymagane jest wprowadzenie danych do pola [NAZWA GRUPY PRODUKTÓW]"));
    EXPECT_EQ(window->fraWlas->title(), "Nowy wpis");
    text(*window, "txtNazwa")->setText("Usługi IT");
    kind->setValue("Usługi");
    marker->setValue("G1");
    check(*window, "cbEdycjaNazwy")->setChecked(true);
    window->cmdZapisz_Click();
    EXPECT_EQ(count("SELECT count(*) FROM swgpr WHERE Rodzaj = 'Usługi' AND Indwks = 'G1' AND EdycjaNazwy = True "
                    "AND EdycjaJm = False"),
              1);

    window->cmdNowy_Click();
    text(*window, "txtNazwa")->setText("Artykuły");
    window->cmdZapisz_Click();
    EXPECT_EQ(listTexts(*window), (QStringList{"Artykuły", "Usługi IT"}));
    EXPECT_EQ(window->lst->Text(), "Artykuły");
    // No marker was chosen for this group, so the column is NULL, which the combo shows as
    // "(brak)".
    EXPECT_TRUE(value("SELECT Indwks FROM swgpr WHERE Nazwa = 'Artykuły'").isNull());
    EXPECT_EQ(marker->Text(), "(brak)");

    // Choosing the other group must fill kind, marker and check box from its row, replacing the
    // values of the group saved last.
    window->lst->setText("Usługi IT");
    EXPECT_EQ(kind->Text(), "Usługi");
    EXPECT_EQ(marker->Text(), "G1 - Towary handlowe");
    EXPECT_TRUE(check(*window, "cbEdycjaNazwy")->isChecked());

    // A marker saved in any list refreshes the combo; after a database switch the kinds stay two.
    auto markers = open("sloSWWKS");
    static_cast<sloSWWKS &>(*markers).UstawProgram("VJ", "Sprzedaż");
    addMarker("QV", "G2", "Usługi");
    markers->cmdNowy_Click();
    markers->keyBox->setText("S2");
    text(*markers, "txtNazwa")->setText("Inna");
    markers->cmdZapisz_Click();
    // The save made in list VJ is what refreshes the combo, which is why G2, inserted directly,
    // now shows up. S2 itself stays out, as it belongs to VJ.
    EXPECT_EQ(comboTexts(marker), (QStringList{"(brak)", "G1 - Towary handlowe", "G2 - Usługi"}));
    window->BaseChange();
    // Reloading must replace the fixed kinds, not add them a second time to those already there.
    EXPECT_EQ(comboTexts(kind), (QStringList{"Towary", "Usługi"}));
    EXPECT_TRUE(errors.reports().empty());
}
