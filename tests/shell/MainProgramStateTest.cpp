// The register and period boxes over a real database, and the program state read from them.
#include "MainFixture.h"

#include "support/TestDatabase.h"

#include <QMap>

namespace {

// Fills the register and period boxes from a real test database and checks what the program state
// holds afterwards. SetUp inserts the rows and hands the database to the fake link; remember
// stores choices before the start, while during changes them in the running program and takes
// effect with the next ParametryProgramuOdczyt. choose plays the user picking an entry, after
// which the tests look at PrgStan and at the calls noted by the open windows. The plain tests at
// the end cover register exclusion, period splitting and the month format without a database.
class ProgramStateTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        db::Database &base = database.open();
        // Lets 'Zakupy' be inserted without a currency, the case in which the state falls back to
        // PLN.
        base.setFieldRequired("swrza", "Indwal", false);
        // The order of the inserts fixes the keys the tests use: sales 1 is 'Sprzedaż krajowa' and
        // 2 'Eksport', purchases 1 is 'Zakupy' and 2 'Import'. The boxes sort by name, so on both
        // sides the first entry has key 2, and a mix-up of key and position shows.
        for (const char *sql : {
                 "INSERT INTO swrsp (Nazwa, PodstawaVAT, SposobVAT, MiesiacVAT, NumSzablon, NumMiesieczna, KasaIndrka) "
                 "VALUES ('Sprzedaż krajowa', 'NETTO', 'POZYCJA', True, 'Numer/Miesiąc/Rok[4]', True, 1)",
                 "INSERT INTO swrsp (Nazwa, PodstawaVAT, SposobVAT, NumSzablon, NumAuto) VALUES ('Eksport', 'BRUTTO', "
                 "'STOPKA', 'Numer/Rok[2]', True)",
                 "INSERT INTO swrza (Nazwa, Rodzaj, Roboczy, NumSzablon) VALUES ('Zakupy', 'V', True, 'Numer')",
                 "INSERT INTO swrza (Nazwa, Rodzaj, Indwal, NumSzablon) VALUES ('Import', 'V', 'EUR', 'Numer')",
                 "INSERT INTO swrka (nazwa, Waluta) VALUES ('Kasa EUR', 'EUR')",
                 "INSERT INTO dboko (Miesiac, Rok, Nazwa) VALUES (5, 2024, 'Maj 2024')",
                 "INSERT INTO dboko (Miesiac, Rok, Nazwa) VALUES (1, 2024, 'Styczeń 2024')",
                 "INSERT INTO dboko (Miesiac, Rok, Nazwa) VALUES (12, 2023, 'Grudzień 2023')",
                 "INSERT INTO dbprg (Indprg, Nazwa) VALUES ('YX', 'Kasa')",
             })
            base.execute(QString::fromUtf8(sql));
        // Has to be set before startWithDatabase, since the program gets its database from the
        // link.
        link->database = base;
    }
    void remember(const QString &sales, const QString &purchase, const QString &month, const QString &year)
    {
        // Written straight to the stored settings, so this belongs before the start; a running
        // program no longer looks there.
        reg::RegStringSave(shell::programKey(), "Rejestr sprzedazy", sales);
        reg::RegStringSave(shell::programKey(), "Rejestr zakupow", purchase);
        reg::RegStringSave(shell::programKey(), "Miesiac", month);
        reg::RegStringSave(shell::programKey(), "Rok", year);
    }
    // The same, as the running program holds them (the registry is read once a run).
    static void during(const QString &sales, const QString &purchase, const QString &month, const QString &year)
    {
        shell::RegParProgSave("Rejestr sprzedazy", sales);
        shell::RegParProgSave("Rejestr zakupow", purchase);
        shell::RegParProgSave("Miesiac", month);
        shell::RegParProgSave("Rok", year);
    }
    static QStringList texts(const QComboBox *box)
    {
        QStringList result;
        for (int i = 0; i < box->count(); ++i)
            result << box->itemText(i);
        return result;
    }
    void choose(shell::ValueCombo *box, const QString &text)
    {
        const int index = box->findText(text);
        // A fatal assertion leaves only this helper, so after a missing text the calling test
        // still runs on with the old choice.
        ASSERT_GE(index, 0) << text.toStdString();
        box->setCurrentIndex(index);
        // QComboBox emits activated only for a choice made by the user, not for setCurrentIndex,
        // so the signal is sent by hand.
        emit box->activated(index);
    }

    testing_support::TestDatabase database;
};

} // namespace

TEST_F(ProgramStateTest, OpeningADatabaseFillsTheBoxesAndTheState)
{
    remember("2", "1", "12", "2023");
    shell::mdiMenu *main = startWithDatabase(database.path());

    EXPECT_EQ(texts(main->cmbSpRejestr()), (QStringList{"Eksport", "Sprzedaż krajowa"}));
    EXPECT_EQ(texts(main->cmbZakRejestr()), (QStringList{"Import", "Zakupy"}));
    // Newest period first, with the month in two digits. The blank entry at the top stands for
    // every period and gives month 0 in the state.
    EXPECT_EQ(texts(main->cmbOkres()), (QStringList{"", "05.2024", "01.2024", "12.2023"}));
    EXPECT_EQ(main->cmbSpRejestr()->currentText(), "Eksport");
    EXPECT_EQ(main->cmbZakRejestr()->currentText(), "Zakupy");
    EXPECT_EQ(main->cmbOkres()->currentText(), "12.2023");

    const shell::ProgramState &state = shell::PrgStan();
    EXPECT_EQ(state.SpRejestr.Indrsp, 2);
    EXPECT_EQ(state.SpRejestr.nazwa, "Eksport");
    EXPECT_EQ(state.SpRejestr.PodstawaVAT, "BRUTTO");
    EXPECT_EQ(state.SpNumerSzablon.NumSzablon, "Numer/Rok[2]");
    EXPECT_TRUE(state.SpNumerSzablon.NumAuto);
    EXPECT_EQ(state.ZakNumerSzablon.NumSzablon, "Numer");
    EXPECT_EQ(state.ZakRejestr.Indrza, 1);
    EXPECT_TRUE(state.ZakRejestr.Roboczy);
    // 'Zakupy' has no currency of its own: it gets PLN and WalutaDowolna. 'Import', stored with
    // EUR, gets neither.
    EXPECT_EQ(state.ZakRejestr.Indwal, "PLN");
    EXPECT_TRUE(state.ZakRejestr.WalutaDowolna);
    EXPECT_EQ(state.OkresMiesiac, 12);
    EXPECT_EQ(state.OkresRok, 2023);
    // The single dbprg row is 'Kasa', hence one flag is set and the other is not.
    EXPECT_TRUE(state.KasaObecna);
    EXPECT_FALSE(state.BankObecny);
    EXPECT_FALSE(state.MiesiacFormat.isEmpty());
    EXPECT_TRUE(errors.reports().empty());
}

// The choices at exit are kept only when the user asked for it; a start without them (or with a
// register since deleted) shows the first register of each side and the current month, or the
// latest month before it, so the documents do not seem gone.
TEST_F(ProgramStateTest, NothingRememberedChoosesTheFirstRegistersAndTheLatestMonthSoFar)
{
    remember("", "", "", "");
    shell::mdiMenu *main = startWithDatabase(database.path());
    EXPECT_EQ(main->cmbSpRejestr()->currentText(), "Eksport");
    EXPECT_EQ(shell::PrgStan().SpRejestr.Indrsp, 2);
    EXPECT_EQ(main->cmbZakRejestr()->currentText(), "Import");
    EXPECT_EQ(shell::PrgStan().ZakRejestr.Indrza, 2);
    EXPECT_EQ(main->cmbOkres()->currentText(), "05.2024");
    EXPECT_EQ(shell::PrgStan().OkresMiesiac, 5);

    // A remembered register that is gone gives way as well; every period stored stays every period.
    during("9", "9", "0", "0");
    // Key 9 exists on neither side, so the first register is taken again. Month 0 with year 0 is a
    // choice in its own right and selects the blank entry, whereas empty texts mean that nothing
    // was remembered.
    shell::ParametryProgramuOdczyt();
    EXPECT_EQ(shell::PrgStan().SpRejestr.Indrsp, 2);
    EXPECT_EQ(main->cmbOkres()->currentText(), "");
    EXPECT_EQ(shell::PrgStan().OkresMiesiac, 0);

    // The current month when the database has it.
    const QDate today = QDate::currentDate();
    // Added while the program runs: the next ParametryProgramuOdczyt has to bring the new month
    // into the box as well as choose it.
    database.open().execute("INSERT INTO dboko (Miesiac, Rok, Nazwa) VALUES (?, ?, 'Bieżący')",
                            {today.month(), today.year()});
    during("", "", "", "");
    shell::ParametryProgramuOdczyt();
    EXPECT_EQ(shell::PrgStan().OkresMiesiac, today.month());
    EXPECT_EQ(shell::PrgStan().OkresRok, today.year());
}

// With no register remembered, the sales box opens on the register holding the chosen month's
// documents rather than on the first by name, an empty pro forma register.
TEST_F(ProgramStateTest, NothingRememberedChoosesTheSalesRegisterHoldingThePeriodsDocuments)
{
    db::Database &base = database.open();
    // These two lists make 'Eksport' the pro forma register and 'Sprzedaż krajowa' the invoice
    // register. By name alone 'Eksport' would come first.
    base.execute("UPDATE swrsp SET Dokumenty = 'FPRO;' WHERE Nazwa = 'Eksport'");
    base.execute("UPDATE swrsp SET Dokumenty = 'FVAT;KFVAT;' WHERE Nazwa = 'Sprzedaż krajowa'");
    // "1 5 2024" is a document in register 1 dated May 2024. In the second case both registers
    // have a May document and the invoice register wins. In the fourth the only document is from
    // January, so May is empty and the invoice register is taken again. With month and year 0 that
    // same January document counts, and its register 2, 'Eksport', is chosen.
    const struct {
        const char *name;
        QStringList documents; // "register month year"
        QString month, year;   // chosen
        QString chosen;
    } cases[] = {
        {"the month's invoices", {"1 5 2024"}, "5", "2024", "Sprzedaż krajowa"},
        {"invoices before pro formas", {"2 5 2024", "1 5 2024"}, "5", "2024", "Sprzedaż krajowa"},
        {"only pro formas in the month", {"2 5 2024", "1 1 2024"}, "5", "2024", "Eksport"},
        {"nothing in the month", {"2 1 2024"}, "5", "2024", "Sprzedaż krajowa"},
        {"every period", {"2 1 2024"}, "0", "0", "Eksport"},
    };
    remember("", "", "5", "2024");
    shell::mdiMenu *main = startWithDatabase(database.path());
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Documents of the case before would otherwise take part in the choice.
        base.execute("DELETE FROM fadok");
        int number = 0;
        for (const QString &document : c.documents) {
            const QStringList parts = document.split(' ');
            // Documents in the pro forma register are stored as 'FVAT' too, so what tells the
            // registers apart is their own Dokumenty list, not the kind of document.
            base.execute(
                "INSERT INTO fadok (Indrsp, Inddok, Numer, Datawyst, Miesiac, Rok) VALUES (?, 'FVAT', ?, ?, ?, ?)",
                {parts[0].toInt(), QString::number(++number), QDate(parts[2].toInt(), parts[1].toInt(), 1),
                 parts[1].toInt(), parts[2].toInt()});
        }
        during("", "", c.month, c.year);
        shell::ParametryProgramuOdczyt();
        EXPECT_EQ(main->cmbSpRejestr()->currentText(), c.chosen);
        EXPECT_EQ(shell::PrgStan().SpRejestr.nazwa, c.chosen);
    }
    // A remembered register stays whatever the documents.
    during("2", "", "5", "2024");
    // The last case left one January document, and for May the automatic choice would be 'Sprzedaż
    // krajowa', as in the fourth case. Getting 'Eksport' therefore shows that the remembered key 2
    // decided.
    shell::ParametryProgramuOdczyt();
    EXPECT_EQ(shell::PrgStan().SpRejestr.nazwa, "Eksport");
    EXPECT_TRUE(errors.reports().empty());
}

// Nothing of the register read before may stay behind when the next one cannot be used: its
// numbering or its cash register would be applied to the wrong documents.
TEST_F(ProgramStateTest, ARegisterThatCannotBeReadLeavesNothingOfThePreviousOne)
{
    remember("1", "1", "", "");
    shell::mdiMenu *main = startWithDatabase(database.path());
    const shell::ProgramState &state = shell::PrgStan();
    // The starting register must have values worth losing: a cash register in EUR and monthly
    // numbering. Otherwise the checks for empty fields below would prove nothing.
    ASSERT_EQ(state.SpRejestr.Indrsp, 1);
    ASSERT_EQ(state.SpRejestr.KasaWaluta, "EUR");
    ASSERT_TRUE(state.SpNumerSzablon.NumMiesieczna);

    // The Null numbering template is what makes the register unusable. It is given a cash register
    // as well, so a read that stopped half way would leave KasaIndrka 1 and EUR behind.
    database.open().execute("UPDATE swrsp SET NumSzablon = Null, KasaIndrka = 1 WHERE Nazwa = 'Eksport'");
    choose(main->cmbSpRejestr(), "Eksport");
    // Key 0 means no register in the state, even though the user has just picked 'Eksport' in the
    // box.
    EXPECT_EQ(state.SpRejestr.Indrsp, 0);
    EXPECT_FALSE(state.SpRejestr.MiesiacVAT);
    EXPECT_EQ(state.SpRejestr.KasaIndrka, 0);
    EXPECT_EQ(state.SpRejestr.KasaWaluta, "");
    EXPECT_FALSE(state.SpNumerSzablon.NumMiesieczna);
    EXPECT_EQ(state.SpNumerSzablon.NumSzablon, "");

    // A read that fails half way (the cash register's table is gone) clears the group as well.
    choose(main->cmbSpRejestr(), "Sprzedaż krajowa");
    // The group has to be full again before the second failure, or its clearing could not be seen.
    ASSERT_EQ(state.SpRejestr.Indrsp, 1);
    database.open().dropTable("swrka");
    // Called directly because the choice in the box stays the same; only the table behind it has
    // gone.
    shell::OdczytSpRejestr();
    EXPECT_EQ(state.SpRejestr.Indrsp, 0);
    EXPECT_EQ(state.SpRejestr.nazwa, "");
    EXPECT_EQ(state.SpRejestr.KasaIndrka, 0);
    EXPECT_EQ(state.SpNumerSzablon.NumSzablon, "");
    // Exactly one entry: the failed read is reported, while the register with the Null template
    // was cleared without a report.
    EXPECT_EQ(errors.procedures(), QStringList{"OdczytSpRejestr"});
}

TEST_F(ProgramStateTest, ExcludedRegistersAreLeftOut)
{
    remember("1", "", "", "");
    // Hides key 1, the register remembered above. The text is a list of keys, each followed by a
    // comma.
    link->parameters.insert("WYKswrsp", "1,");
    shell::mdiMenu *main = startWithDatabase(database.path());
    EXPECT_EQ(texts(main->cmbSpRejestr()), QStringList{"Eksport"});
    EXPECT_EQ(shell::PrgStan().SpRejestr.Indrsp, 2) << "the remembered one is hidden: the first the user may use";
}

TEST_F(ProgramStateTest, SalesRegisterChangeReachesTheDocumentWindows)
{
    remember("2", "1", "", "");
    shell::mdiMenu *main = startWithDatabase(database.path());
    NotedWindow *sales = child("karFADOK");
    NotedWindow *purchases = child("karZADOK");
    NotedWindow *contractors = child("karSWKON");
    // The editor and the dialog are windows of their own outside the MDI area, so telling only the
    // area's subwindows would miss them.
    NotedWindow *editor = ownWindow("dokFADOK", "Nowy");
    NotedWindow *dialog = ownWindow("dlgParRejSp", "");

    choose(main->cmbSpRejestr(), "Sprzedaż krajowa");
    EXPECT_EQ(shell::PrgStan().SpRejestr.Indrsp, 1);
    EXPECT_TRUE(shell::PrgStan().SpRejestr.MiesiacVAT);
    // The comparison with a one-element list also rules out a second notice for the same change.
    for (NotedWindow *told : {sales, purchases, editor, dialog})
        EXPECT_EQ(told->calls, QStringList{"RejestrChange"}) << told->objectName().toStdString();
    EXPECT_TRUE(contractors->calls.isEmpty());
    // The dialog is handed the new register's key as a property besides the call.
    EXPECT_EQ(dialog->property("NumRejestr").toInt(), 1);
}

TEST_F(ProgramStateTest, RegisterChangesReachExactlyTheWindowsOfTheirSide)
{
    remember("2", "1", "", "");
    startWithDatabase(database.path());
    const QStringList sales{"karFADOK", "karFAPOZ", "dokFADOK", "dokFAPOZ", "dlgParRejSp"};
    const QStringList purchases{"karZADOK", "karZAPOZ", "dokZADOK", "dlgParRejZak"};
    // "karFADOKx" is there to show that names are compared whole: a match on the beginning alone
    // would reach it.
    const QStringList others{"karSWKON", "karSPBIL", "dajSWKON", "sloSWJED", "karFADOKx"};
    QMap<QString, NotedWindow *> windows;
    // Names with "kar" open inside the frame, the others as separate windows, so both places are
    // covered in one pass.
    for (const QString &name : sales + purchases + others)
        windows[name] = name.startsWith("kar") ? child(name) : ownWindow(name);

    // Returns the windows called since the last use and empties their notes, so that each change
    // is judged by itself.
    const auto told = [&] {
        QStringList names;
        for (auto it = windows.cbegin(); it != windows.cend(); ++it) {
            if (!it.value()->calls.isEmpty())
                names << it.key();
            it.value()->calls.clear();
        }
        names.sort();
        return names;
    };
    // The sales change reaches the purchase windows too; the purchase change only those.
    shell::SpRejestrZmiana();
    // The one purchase window left out is dlgParRejZak, which hears only of its own side's change.
    QStringList expected = sales + QStringList{"karZADOK", "karZAPOZ", "dokZADOK"};
    expected.sort();
    EXPECT_EQ(told(), expected);
    shell::ZakRejestrZmiana();
    expected = purchases;
    expected.sort();
    EXPECT_EQ(told(), expected);
    EXPECT_EQ(windows["dlgParRejZak"]->property("NumRejestr").toInt(), 1);
}

TEST_F(ProgramStateTest, PurchaseRegisterChangeBringsItsRegisterUnlessAPurchaseListIsActive)
{
    remember("2", "1", "", "");
    shell::mdiMenu *main = startWithDatabase(database.path());
    recordCommands({"mnuKarDokZak"});
    NotedWindow *sales = child("karFADOK");
    NotedWindow *lines = child("karZAPOZ");
    // QMdiArea has no active subwindow while a widget outside it is the active window, and the
    // outcome here depends on which subwindow is active.
    ASSERT_TRUE(activate(main));

    // subWindowList gives the order of creation by default: 0 is karFADOK, 1 is karZAPOZ. With the
    // purchase lines active the change is announced but no command runs.
    main->area()->setActiveSubWindow(main->area()->subWindowList().at(1));
    choose(main->cmbZakRejestr(), "Import");
    EXPECT_EQ(shell::PrgStan().ZakRejestr.Indwal, "EUR");
    EXPECT_FALSE(shell::PrgStan().ZakRejestr.WalutaDowolna);
    EXPECT_TRUE(ran.isEmpty());

    // Now the sales list is active, so the change also runs the command for the purchase register.
    main->area()->setActiveSubWindow(main->area()->subWindowList().at(0));
    choose(main->cmbZakRejestr(), "Zakupy");
    EXPECT_EQ(ran, QStringList{"mnuKarDokZak"});
    // The open purchase window is told both times, whichever window was active.
    EXPECT_EQ(lines->calls, (QStringList{"RejestrChange", "RejestrChange"}));
    EXPECT_TRUE(sales->calls.isEmpty());
}

TEST(RegisterExclusionTest, KeysAreLeftOutOfTheList)
{
    const QString list = "SELECT indrsp, nazwa FROM swrsp ORDER BY nazwa";
    // The condition goes in before ORDER BY and the trailing comma is dropped: "3,5," becomes NOT
    // IN (3,5). Parts that are not numbers are skipped one by one, so "4,x," still excludes 4. If
    // no key remains the statement comes back unchanged, since an empty NOT IN () would not be
    // valid SQL.
    const QList<std::pair<QString, QString>> cases = {
        {"", list},
        {"3,5,", "SELECT indrsp, nazwa FROM swrsp WHERE Indrsp NOT IN (3,5) ORDER BY nazwa"},
        // Only whole numbers reach the statement.
        {"1) OR (1=1,", list},
        {"4,x,", "SELECT indrsp, nazwa FROM swrsp WHERE Indrsp NOT IN (4) ORDER BY nazwa"},
    };
    for (const auto &[excluded, expected] : cases)
        EXPECT_EQ(shell::excludeRegisters(list, "Indrsp", excluded), expected) << excluded.toStdString();
    // A condition of an earlier exclusion is replaced.
    EXPECT_EQ(shell::excludeRegisters("SELECT indrsp, nazwa FROM swrsp WHERE Indrsp NOT IN (3) ORDER BY nazwa",
                                      "Indrsp", "7,"),
              "SELECT indrsp, nazwa FROM swrsp WHERE Indrsp NOT IN (7) ORDER BY nazwa");
}

TEST(PeriodTextTest, MonthAndYearAreSplitAtTheDot)
{
    // Month and year are judged separately once there is text on both sides of the dot: 300 does
    // not fit the quint8 month, which stays 9 while the year becomes 2024, and "5.rok" sets only
    // the month. A null QVariant sets both to 0, unlike an empty text, which changes neither.
    const struct {
        QVariant period;
        int month;
        int year;
    } cases[] = {
        {"5.2024", 5, 2024},
        {"05.2024", 5, 2024},
        {"12.2023", 12, 2023},
        {QVariant(), 0, 0},
        // Outputs are kept where the text gives nothing (the callers start them at 0).
        {"2024", 9, 1999},
        {".2024", 9, 1999},
        {"", 9, 1999},
        {"300.2024", 9, 2024},
        {"5.rok", 5, 1999},
    };
    for (const auto &c : cases) {
        // 9 and 1999 occur in no input, so finding them afterwards means that OkresSplit left the
        // output alone.
        quint8 month = 9;
        qint16 year = 1999;
        shell::OkresSplit(c.period, month, year);
        EXPECT_EQ(month, c.month) << c.period.toString().toStdString();
        EXPECT_EQ(year, c.year) << c.period.toString().toStdString();
    }
}

TEST(MonthFormatTest, DayIsTakenOutOfTheShortDate)
{
    // The day goes together with the separator next to it, whichever end it stands at:
    // "dd.MM.yyyy" gives "MM.yyyy", "yyyy-MM-dd" gives "yyyy-MM". Where no month pattern can be
    // made, as from "dd" or an empty text, the result is "MM.yyyy".
    const QList<std::pair<QString, QString>> cases = {
        {"dd.MM.yyyy", "MM.yyyy"},
        {"yyyy-MM-dd", "yyyy-MM"},
        {"d/M/yyyy", "M/yyyy"},
        {"dd.MM.yy", "MM.yy"},
        {"dd", "MM.yyyy"},
        {"", "MM.yyyy"},
        // A separator of two characters is not understood.
        {"dd. MM. yyyy", "MM.yyyy"},
        {"yyyy. MM. dd.", "MM.yyyy"},
    };
    for (const auto &[shortDate, expected] : cases)
        EXPECT_EQ(shell::FormatMiesiaca(shortDate), expected) << shortDate.toStdString();
}
