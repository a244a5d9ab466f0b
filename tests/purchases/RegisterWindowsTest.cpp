// The purchase documents' register and the VAT lines' register over a real database: the quick
// filters, the columns by register, the sum row and the VAT-line pane, the delete's rules, and
// moving a document of a working register into another register.
#include "PurchasesFixture.h"

#include "framework/SumBar.h"
#include "platform/controls/FlexGrid.h"
#include "purchases/karZADOK.h"
#include "purchases/karZAPOZ.h"
#include "registers/Attachments.h"
#include "registers/DocumentMove.h"

#include <QFontMetricsF>
#include <QLineEdit>
#include <QStyle>
#include <QMenu>
#include <QPushButton>

#include <cmath>
#include <memory>

namespace {

using namespace purchases;

// Drives the two register windows over a database that SetUp fills with two contractors. A test
// adds registers and documents first, then opens a window through openDocuments or openLines,
// which make the register current before the window is built. It then works the window's own boxes
// and buttons and reads the outcome through numbers and sums. Rows written to the database after
// that show up only once the window is refreshed or its filter applied. Messages are answered by a
// ui::Script that must exist, with its answers queued, before the action that asks.
class RegisterWindows : public PurchasesFixture {
protected:
    void SetUp() override
    {
        PurchasesFixture::SetUp();
        shell::settings().KolorTla = "1";
        base().execute("INSERT INTO swgko (Nazwa) VALUES ('Dostawcy')");
        // The group's key is read back because both contractors refer to it.
        const QVariant group = value("SELECT Indgko FROM swgko");
        base().execute("INSERT INTO swkon (Nazwa, Symbol, Indgko, NumIde) VALUES ('Hurtownia', 'HUR', ?, '5260001122')",
                       {group});
        // The doubled apostrophe is SQL's way of writing one, so the stored name is O'Brien; the
        // filters are later tried with that apostrophe.
        base().execute("INSERT INTO swkon (Nazwa, Symbol, Indgko, NumIde) VALUES ('O''Brien', 'OBR', ?, '7770001122')",
                       {group});
        hurtownia = value("SELECT Indkon FROM swkon WHERE Symbol = 'HUR'").toInt();
        obrien = value("SELECT Indkon FROM swkon WHERE Symbol = 'OBR'").toInt();
    }
    void TearDown() override
    {
        // The windows go before the base class takes down what they were opened on. Left to the
        // destructor of the fixture, they would outlive it.
        lines.reset();
        documents.reset();
        PurchasesFixture::TearDown();
    }
    karZADOK &openDocuments(qint32 reg)
    {
        choose(reg);
        // The returned reference lasts until the next call, which destroys this window. The cast
        // is unchecked, so the name given to makeWindow must be that of the class.
        documents.reset(static_cast<karZADOK *>(makeWindow("karZADOK")));
        return *documents;
    }
    karZAPOZ &openLines(qint32 reg)
    {
        choose(reg);
        lines.reset(static_cast<karZAPOZ *>(makeWindow("karZAPOZ")));
        return *lines;
    }
    static QStringList numbers(framework::RegisterWindowBase &window, const QString &field = "Numer")
    {
        // Walks a clone, so the window's own recordset is not the one sent to its last row.
        db::Recordset rs = window.DataSource()->Recordset().clone();
        QStringList found;
        // An empty list ends here, before moveLast is asked for a row that does not exist.
        if (rs.eof())
            return found;
        rs.moveLast();
        for (qint64 i = 0; i < rs.recordCount(); ++i)
            found << rs.valueAt(i, rs.fieldIndex(field)).toString();
        return found;
    }
    static QStringList sums(framework::RegisterWindowBase &window)
    {
        QStringList cells;
        const controls::FlexGrid &grid = window.sumBar()->sums();
        // Starts past column 0 and skips empty cells, so the result gives the filled cells from
        // left to right but not the columns they stand in.
        for (int column = 1; column < grid.Cols(); ++column)
            if (!grid.TextMatrix(0, column).isEmpty())
                cells << grid.TextMatrix(0, column);
        return cells;
    }
    // Three documents of March: one by O'Brien needing explanations, one with attachments.
    qint32 registerWithDocuments(const QVariantMap &settings = {{"StawkiVAT", true}, {"Termin", true}})
    {
        const qint32 reg = addRegister("VAT", settings);
        // The three documents have a gross of 123, 100 and 50, of which 23, 0 and 50 are paid, so
        // 100, 100 and 0 remain due. Their net and VAT are not filled in, which is why the sum row
        // shows 0,00 for both.
        addDocument(reg, "1/03/2024", QDate(2024, 3, 1),
                    {{"Indkon", hurtownia},
                     {"Dotyczy", "Paliwo"},
                     {"Numdok", "FV 1"},
                     {"WartBrutto", 123.0},
                     {"Zaplacono", 23.0},
                     {"Indfpl", przelew}});
        addDocument(reg, "2/03/2024", QDate(2024, 3, 2),
                    {{"Indkon", obrien},
                     {"Dotyczy", "Czynsz"},
                     {"Numdok", "O'B/7"},
                     {"Wymwyj", 1},
                     {"WartBrutto", 100.0},
                     {"Zaplacono", 0.0}});
        addDocument(reg, "3/03/2024", QDate(2024, 3, 3),
                    {{"Indkon", hurtownia},
                     {"Dotyczy", "Energia"},
                     {"Numdok", "E 3"},
                     {"Zalacznik", 1},
                     {"WartBrutto", 50.0},
                     {"Zaplacono", 50.0},
                     {"Inddok", "RZ"}});
        addAmount(reg, "1/03/2024", "23", 100, 23, 123);
        addAmount(reg, "2/03/2024", "8", 92.59, 7.41, 100);
        // A line with zero amounts but with notes, so that the second document has two stored
        // lines and the third has none.
        addAmount(reg, "2/03/2024", "23", 0, 0, 0, "zero");
        return reg;
    }

    std::unique_ptr<karZADOK> documents;
    std::unique_ptr<karZAPOZ> lines;
    qint32 hurtownia = 0;
    qint32 obrien = 0;
};

TEST_F(RegisterWindows, QuickFiltersNarrowTheListAndSayWhatTheyDo)
{
    karZADOK &window = openDocuments(registerWithDocuments());
    EXPECT_EQ(numbers(window), (QStringList{"1/03/2024", "2/03/2024", "3/03/2024"}));
    const struct {
        const char *name;
        QLineEdit *box;
        // One box serves two searches: digits look for a tax number, so 777 finds 7770001122, and
        // other text looks for a name. In the subject box "(?)" is no text to search for but picks
        // the documents marked as needing explanations.
        QString typed;
        QStringList listed;
        QString description;
    } cases[] = {
        {"tax number", window.txtNazwa, "777", {"2/03/2024"}, "NIP = 777; "},
        {"contractor's name", window.txtNazwa, "Hurt", {"1/03/2024", "3/03/2024"}, "Nazwa kontrahenta = Hurt; "},
        {"apostrophe", window.txtNazwa, "O'B", {"2/03/2024"}, "Nazwa kontrahenta = O'B; "},
        {"needs explanations", window.txtDotyczy, "(?)", {"2/03/2024"}, "Wymaga wyjaśnień = Tak; "},
        {"subject", window.txtDotyczy, "Ener", {"3/03/2024"}, "Dotyczy = Ener; "},
        {"supplier's number", window.txtNumdok, "O'B/", {"2/03/2024"}, "Numer dokumentu = O'B/; "},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        c.box->setText(c.typed);
        window.cmdWybierz->click();
        EXPECT_EQ(numbers(window), c.listed);
        EXPECT_EQ(window.FiltrOpis(), c.description);
        // Each box is emptied after its case, as a text left in it would narrow the next list as
        // well.
        c.box->clear();
    }
    // Choosing in a combo box filters at once, without the button that the typed filters above
    // wait for.
    window.cmbDokum->setValue("RZ");
    EXPECT_EQ(numbers(window), QStringList{"3/03/2024"});
    EXPECT_EQ(window.FiltrOpis(), "Dokument = RZ; ");
    // The kind is cleared first: the one document paid by transfer is an FZ, and with RZ still
    // chosen the list would be empty.
    window.cmbDokum->setValue("");
    window.cmbForma->setValue(przelew);
    EXPECT_EQ(numbers(window), QStringList{"1/03/2024"});
}

TEST_F(RegisterWindows, ColumnsAndThePaneFollowTheRegister)
{
    // clang-format off
    const struct {
        const char *name;
        QVariantMap settings;
        // These are column numbers of the grid. A column in neither list is not checked for that
        // case, such as 25 for bills.
        QList<int> shown;
        QList<int> hidden;
        // The pane needs both the kind V and the rates. The simplified register has its rates
        // switched on and still gets no pane.
        bool pane;
    } cases[] = {
        {"V with rates and terms", {{"StawkiVAT", true}, {"Termin", true}},
         {11, 13, 14, 20, 25}, {3, 4, 5, 6, 7},     true},
        {"V without rates",        {{"Wyroznik", true}},
         {6, 11, 13, 14},      {7, 20, 25},         false},
        {"bills",                  {{"Rodzaj", "R"}, {"Wyroznik2", true}},
         {7},                  {6, 11, 13, 14, 20}, false},
        {"simplified",             {{"Rodzaj", "O"}, {"StawkiVAT", true}},
         {11, 13, 14},         {20},                false},
    };
    // clang-format on
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each register gets a new name because addRegister finds the key by name, and a repeated
        // one could return the register of an earlier case.
        karZADOK &window = openDocuments(addRegister(QString("R%1").arg(++n), c.settings));
        for (int column : c.shown)
            EXPECT_FALSE(window.grid()->isColumnHidden(column)) << column;
        for (int column : c.hidden)
            EXPECT_TRUE(window.grid()->isColumnHidden(column)) << column;
        EXPECT_EQ(window.paneShown(), c.pane);
    }
}

TEST_F(RegisterWindows, SumRowAndPaneTakeTurnsAndSumTheWholeQuery)
{
    karZADOK &window = openDocuments(registerWithDocuments());
    // Both the grid and its data source are put on row 1, counted from 0, so the pane should show
    // the lines of 2/03/2024.
    window.grid()->setBookmark(1);
    window.DataSource()->setCurrentRow(1);
    ASSERT_TRUE(window.paneShown());
    EXPECT_EQ(numbers(window), (QStringList{"1/03/2024", "2/03/2024", "3/03/2024"}));
    EXPECT_EQ(window.dataZAPOZ.aggregate("Count", "Indvat").toInt(), 2); // the zero line is stored: the pane shows it
    window.KarSumuj(true);
    EXPECT_FALSE(window.paneShown());
    // The number of documents comes first, then the amounts: 123 + 100 + 50 = 273 gross, 23 + 0 +
    // 50 = 73 paid, and 200 left to pay.
    EXPECT_EQ(sums(window), (QStringList{"3", "RAZEM", "0,00", "0,00", "273,00", "73,00", "200,00"}));
    window.txtNazwa->setText("Hurt");
    // The refresh takes up the name typed just before, with no press of the button. Documents 1
    // and 3 remain: 123 + 50 = 173 gross, 73 paid, 100 due.
    window.KarRefresh(false);
    EXPECT_EQ(sums(window), (QStringList{"2", "RAZEM", "0,00", "0,00", "173,00", "73,00", "100,00"}));
    window.KarSumuj(false);
    EXPECT_TRUE(window.paneShown());
}

// Every amount column shows the largest amount of the whole list whole, whatever its caption's width,
// also where that amount stands pages below the first screen.
TEST_F(RegisterWindows, AmountColumnsShowTheLargestAmountWhole)
{
    const qint32 reg = registerWithDocuments();
    // Adds 250 documents with small amounts, so that the large one does not stand among the first
    // rows and a width measured on those alone would be too narrow.
    for (int number = 10; number < 260; ++number)
        addDocument(reg, QStringLiteral("%1/03/2024").arg(number), QDate(2024, 3, 5),
                    {{"Indkon", hurtownia}, {"WartNetto", 1.0}, {"WartVAT", 0.0}, {"WartBrutto", 1.0}});
    // The parts add up, 81304130 + 18699950 = 100004080, and nothing is paid, so the gross and the
    // amount due are equally wide.
    addDocument(reg, "300/03/2024", QDate(2024, 3, 4),
                {{"Indkon", hurtownia},
                 {"WartNetto", 81304130.0},
                 {"WartVAT", 18699950.0},
                 {"WartBrutto", 100004080.0},
                 {"Zaplacono", 0.0}});
    karZADOK &window = openDocuments(reg);
    const controls::DataGrid &grid = *window.grid();
    // A cell draws its text inside a margin on both sides, taken from the style's focus frame plus
    // one pixel; the width check below allows for it twice.
    const int margin = grid.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grid) + 1;
    for (const char *caption : {"Wartość netto", "Kwota VAT", "Wartość brutto", "Zapłacono", "Do zapłaty"}) {
        SCOPED_TRACE(caption);
        int column = 0;
        // The assertion inside the loop stops the test when a caption is not found, instead of
        // asking for headers past the last column without end.
        while (grid.model()->headerData(column, Qt::Horizontal).toString() != QString::fromUtf8(caption))
            ASSERT_LT(++column, grid.model()->columnCount());
        int widest = 0;
        for (int row = 0; row < grid.model()->rowCount(); ++row) {
            const QString shown = grid.model()->index(row, column).data().toString();
            // Text widths are fractions of a pixel and are rounded up, as a column cut down to
            // whole pixels would clip the last digit.
            widest = qMax(widest, int(std::ceil(QFontMetricsF(grid.font()).horizontalAdvance(shown))));
        }
        EXPECT_GE(grid.columnWidth(column), widest + 2 * margin + 1);
    }
    int largest = 0;
    while (largest < grid.model()->rowCount() && grid.model()->index(largest, 21).data() != "100 004 080,00")
        ++largest;
    EXPECT_GE(largest, 100) << "below the first page";
}

TEST_F(RegisterWindows, DeleteFollowsTheRulesAndTakesTheAttachmentRowsWithIt)
{
    // With NumEdycja off a number cannot be typed again, so a gap could not be filled; that is
    // what limits deleting to the last document of the month.
    const qint32 reg = registerWithDocuments({{"StawkiVAT", true}, {"NumEdycja", false}});
    base().execute("UPDATE zadok SET Wskzam = True WHERE Numer = '3/03/2024'");
    registers::storeAttachments(base(), {"ZADOK", reg, "2/03/2024", 0}, "VAT", {{0, "skan", "/tmp/skan.pdf"}});
    karZADOK &window = openDocuments(reg);
    // The handler is called directly after both the grid and the data source are moved, so that
    // they agree on the row to delete. Answers have to be queued before this is called.
    const auto deleteRow = [&](int row) {
        window.grid()->setBookmark(row);
        window.DataSource()->setCurrentRow(row);
        window.cmdUsun_Click();
    };
    {
        ui::Script answers;
        // The document of a closed month is refused with a message and no question, so no answer
        // is queued here.
        deleteRow(2);
        EXPECT_EQ(answers.texts(),
                  QStringList{"Dokument należy do zamkniętego miesiąca. Otwórz miesiąc (menu Narzędzia, "
                              "polecenie Zamknięcie miesiąca) i spróbuj ponownie."});
    }
    // The month is opened again behind the window's back, so the window has to read its rows anew
    // before the next attempt.
    base().execute("UPDATE zadok SET Wskzam = False WHERE Numer = '3/03/2024'");
    window.KarRefresh(false);
    {
        ui::Script answers;
        answers.answer(ui::Answer::No);
        deleteRow(1); // not the last of March, and numbers may not be typed: offered an edit instead
        EXPECT_TRUE(answers.texts().at(0).startsWith("Usunięty może zostać tylko ostatni dokument."));
    }
    window.setPorzadek("1"); // as stored
    {
        ui::Script answers;
        answers.answer(ui::Answer::Yes);
        // 3/03/2024 is the last number of March, so just the ordinary confirmation is asked.
        deleteRow(2);
        EXPECT_EQ(answers.texts(), QStringList{"Dokument: 3/03/2024 zostanie usunięty. Usunąć dokument?"});
    }
    EXPECT_EQ(numbers(window), (QStringList{"1/03/2024", "2/03/2024"}));
    EXPECT_EQ(window.grid()->Bookmark(), 1); // on the row before, as the deleted one was the last
    {
        ui::Script answers;
        answers.answer(ui::Answer::Yes);
        // The same row that was refused before: with 3/03/2024 gone, 2/03/2024 is now the last of
        // March and may be deleted.
        deleteRow(1);
    }
    EXPECT_EQ(numbers(window), QStringList{"1/03/2024"});
    // The document had two lines and one attachment row, and they must go with it: left behind,
    // they would attach themselves to the next document given this number.
    EXPECT_EQ(count("SELECT Count(*) FROM zapoz WHERE Numer = '2/03/2024'"), 0);
    EXPECT_EQ(count("SELECT Count(*) FROM dblnk WHERE Numer = '2/03/2024'"), 0);
    EXPECT_TRUE(errors.reports().empty());
}

// The pane and the buttons that act on the current document follow a list that empties and fills.
TEST_F(RegisterWindows, DeletingTheLastDocumentEmptiesThePaneAndTheButtons)
{
    const qint32 reg = addRegister("VAT", {{"StawkiVAT", true}});
    addDocument(reg, "1/03/2024", QDate(2024, 3, 1), {{"Indkon", hurtownia}, {"WartBrutto", 123.0}});
    addAmount(reg, "1/03/2024", "23", 100, 23, 123);
    karZADOK &window = openDocuments(reg);
    ASSERT_TRUE(window.paneShown());
    EXPECT_EQ(window.gridZAPOZ.model()->rowCount(), 1);
    EXPECT_TRUE(window.cmdPopraw->isEnabled());
    // Qt ignores a click on a disabled button, so without this the test would go on with nothing
    // deleted.
    ASSERT_TRUE(window.cmdUsun->isEnabled());
    {
        ui::Script answers;
        answers.answer(ui::Answer::Yes);
        window.cmdUsun->click();
        EXPECT_EQ(answers.texts(), QStringList{"Dokument: 1/03/2024 zostanie usunięty. Usunąć dokument?"});
    }
    // The list, the pane and the buttons must all notice that no document is left; the button for
    // a new one needs none and stays enabled.
    EXPECT_TRUE(numbers(window).isEmpty());
    EXPECT_EQ(window.gridZAPOZ.model()->rowCount(), 0) << "the deleted document's lines are gone";
    EXPECT_FALSE(window.cmdPopraw->isEnabled());
    EXPECT_FALSE(window.cmdUsun->isEnabled());
    EXPECT_TRUE(window.cmdNowy->isEnabled());

    addDocument(reg, "1/03/2024", QDate(2024, 3, 1), {{"Indkon", obrien}, {"WartBrutto", 100.0}});
    // The row was added straight to the database, and pressing the filter button with no filter
    // set reads the list again.
    window.cmdWybierz->click();
    EXPECT_TRUE(window.cmdPopraw->isEnabled());
    EXPECT_TRUE(window.cmdUsun->isEnabled());
    EXPECT_TRUE(errors.reports().empty());
}

TEST_F(RegisterWindows, LinesRegisterListsTheLinesOfEveryDocumentAndFiltersThem)
{
    const qint32 reg = registerWithDocuments();
    addDocument(reg, "4/03/2024", QDate(2024, 3, 4), {{"Indkon", 0}});
    addAmount(reg, "4/03/2024", "23", 1, 0.23, 1.23);
    karZAPOZ &window = openLines(reg);
    // There is one entry for each line: 2/03/2024 has two and stands twice, 3/03/2024 has none and
    // is missing, and 4/03/2024 is listed though no contractor has its key 0.
    EXPECT_EQ(numbers(window, "numer"), (QStringList{"1/03/2024", "2/03/2024", "2/03/2024", "4/03/2024"}));
    window.txtNumer->setText("1");
    window.cmdWybierz->click();
    EXPECT_EQ(numbers(window, "numer"), QStringList{"1/03/2024"});
    EXPECT_EQ(window.FiltrOpis(), "Numer = 1; ");
    window.txtNumer->clear();
    // OBR is the contractor's symbol. The name O'Brien does not contain it because of the
    // apostrophe, so this box must search symbols too.
    window.txtNazkon->setText("OBR");
    // The rate's choice sets off the filter and takes the typed symbol with it: of the two lines
    // of 2/03/2024 only the one at 8 is left.
    window.cmbIndvat->setValue("8");
    EXPECT_EQ(numbers(window, "numer"), QStringList{"2/03/2024"});
    window.KarSumuj(true);
    EXPECT_EQ(sums(window), (QStringList{"1", "RAZEM", "92,59", "7,41", "100,00"}));
}

// A document saved without a supplier (Indkon 0) is listed, summed, opened and deleted like any other.
TEST_F(RegisterWindows, ADocumentWithoutASupplierIsListedOpenedAndDeleted)
{
    const qint32 reg = registerWithDocuments();
    // No contractor has the key 0, so a query that insisted on a matching one would lose this
    // document.
    addDocument(reg, "4/03/2024", QDate(2024, 3, 4), {{"Indkon", 0}, {"Numdok", "B/1"}, {"WartBrutto", 7.0}});
    karZADOK &window = openDocuments(reg);
    EXPECT_EQ(numbers(window), (QStringList{"1/03/2024", "2/03/2024", "3/03/2024", "4/03/2024"}));
    // O'B/7 also contains "B/" but must not be listed, which shows that the number is matched from
    // its beginning.
    window.txtNumdok->setText("B/");
    window.cmdWybierz->click();
    ASSERT_EQ(numbers(window), QStringList{"4/03/2024"});
    window.KarSumuj(true);
    EXPECT_TRUE(sums(window).contains("7,00")) << sums(window).join(" | ").toStdString();
    window.KarSumuj(false);
    window.grid()->setBookmark(0);
    window.DataSource()->setCurrentRow(0);
    window.cmdPopraw->click();
    ASSERT_NE(dokZADOK::instance(), nullptr);
    EXPECT_EQ(dokZADOK::instance()->txtNumdok->text(), "B/1");
    // The editor exists once in the program and is closed here, so that the document is not still
    // open in it when it is deleted.
    delete dokZADOK::instance();
    {
        ui::Script answers;
        answers.answer(ui::Answer::Yes);
        window.cmdUsun->click();
        EXPECT_EQ(answers.texts(), QStringList{"Dokument: 4/03/2024 zostanie usunięty. Usunąć dokument?"});
    }
    EXPECT_EQ(count("SELECT Count(*) FROM zadok WHERE Numer = '4/03/2024'"), 0);
    EXPECT_TRUE(errors.reports().empty());
}

TEST_F(RegisterWindows, MoveRefusesWhatWouldSpoilARegisterAndOtherwiseTakesEverythingAlong)
{
    const qint32 working = addRegister("Robocze", {{"Roboczy", true}, {"StawkiVAT", true}});
    const qint32 target = addRegister("Docelowy");
    const qint32 byHand = addRegister("Ręczny", {{"NumAuto", false}});
    const QDate today = QDate::currentDate();
    // The move dates the document today, and the fixture has periods for 2024 alone, so the
    // present month needs one of its own.
    addPeriod(today.month(), today.year());
    addDocument(working, "1/03/2024", QDate(2024, 3, 5), {{"Indkon", hurtownia}});
    addAmount(working, "1/03/2024", "23", 100, 23, 123);
    addAmount(working, "1/03/2024", "8", 10, 0.8, 10.8);
    addDocument(working, "2/03/2024", QDate(2024, 3, 6), {{"Wskzam", true}});
    registers::storeAttachments(base(), {"ZADOK", working, "1/03/2024", 0}, "Robocze",
                                {{0, "a", "a.pdf"}, {0, "b", "b.pdf"}});
    // The target already has an attachment row under the number that the document bears before the
    // move. The two must not be mixed up, which the last check of this test confirms.
    registers::storeAttachments(base(), {"ZADOK", target, "1/03/2024", 0}, "Docelowy", {{0, "c", "c.pdf"}});

    const struct {
        const char *name;
        QString number;
        qint32 target;
        QString told;
    } refusals[] = {
        {"closed month", "2/03/2024", target,
         "Dokument należy do zamkniętego miesiąca. Otwórz miesiąc (menu Narzędzia, polecenie Zamknięcie miesiąca) i "
         "spróbuj ponownie."},
        {"target numbered by hand", "1/03/2024", byHand,
         "Rejestr docelowy nie numeruje dokumentów automatycznie. Dokument nie został przeniesiony."},
        {"deleted by another workstation", "9/03/2024", target,
         "Dokument już nie istnieje: usunięto go na innym stanowisku. Dokument nie został przeniesiony."},
    };
    for (const auto &c : refusals) {
        SCOPED_TRACE(c.name);
        ui::Script answers;
        // A refusal returns an empty number, tells its reason once and leaves both documents in
        // the working register. The number 9/03/2024 was never stored and so acts as one deleted
        // elsewhere.
        EXPECT_EQ(registers::moveDocument(base(), working, c.number, c.target, today, "JK"), "");
        EXPECT_EQ(answers.texts(), QStringList{c.told});
        EXPECT_EQ(count("SELECT Count(*) FROM zadok WHERE Indrza = ?", {working}), 2);
    }

    const QString moved = registers::moveDocument(base(), working, "1/03/2024", target, today, "AB");
    // The target is empty, so its first number is 1, followed by the month in two digits and the
    // year: a move in November 2025 gives 1/11/2025.
    const QString expected = QString("1/%1/%2").arg(today.month(), 2, 10, QChar('0')).arg(today.year());
    ASSERT_EQ(moved, expected);
    // The moved document takes today's date and month and the person passed to the move, AB, in
    // place of its own.
    EXPECT_EQ(count("SELECT Count(*) FROM zadok WHERE Indrza = ? AND Numer = ? AND Data = ? AND Miesiac = ? AND "
                    "Indoso = 'AB'",
                    {target, moved, today, today.month()}),
              1);
    // Both lines must carry the new register, number and year, or they would no longer belong to
    // the document.
    EXPECT_EQ(
        count("SELECT Count(*) FROM zapoz WHERE Indrza = ? AND Numer = ? AND Rok = ?", {target, moved, today.year()}),
        2);
    EXPECT_EQ(count("SELECT Count(*) FROM zadok WHERE Indrza = ? AND Numer = '1/03/2024'", {working}), 0);
    EXPECT_EQ(count("SELECT Count(*) FROM dblnk WHERE Rejestr = ? AND Numer = ?", {target, moved}), 2);
    EXPECT_EQ(count("SELECT Count(*) FROM dblnk WHERE Rejestr = ? AND Numer = '1/03/2024'", {target}), 1);
}

TEST_F(RegisterWindows, TheMenuOpensTheRegisterWhoseNewDocumentIsSavedAndListed)
{
    const qint32 reg = registerWithDocuments();
    choose(reg);
    purchases::InstallCommands();
    // The window is opened by the menu's command and then looked up by name, so no pointer of the
    // fixture owns it.
    ASSERT_TRUE(shell::runCommand("mnuKarDokZak"));
    auto *window = qobject_cast<karZADOK *>(shell::findWindow("karZADOK"));
    ASSERT_NE(window, nullptr);
    window->cmdNowy->click();
    dokZADOK *editor = dokZADOK::instance();
    ASSERT_NE(editor, nullptr);
    // The editor knows the window it was opened from. After the save the test does not refresh
    // anything, yet expects the new document in that window's list.
    EXPECT_EQ(editor->KarParent.data(), window);
    editor->txtData->setValue(QDate(2024, 3, 20));
    editor->txtNumdok->setText("FV 9");
    editor->txtDatawyst->setValue(QDate(2024, 3, 20));
    editor->txtDotyczy->setEditText("Nowy");
    editor->cmbInddok->setValue("FZ");
    editor->DokKontrahent = {hurtownia, "HUR", "Hurtownia", "", ""};
    editor->txtRazNetto->setValue(10.0);
    editor->cmbIndfpl->setValue(przelew);
    ui::Script answers;
    editor->cmdZapisz->click();
    // Numbers run by month, and March has three documents, so the next is 4/03/2024; the grid must
    // then stand on it, at row 3 counted from 0.
    EXPECT_EQ(numbers(*window), (QStringList{"1/03/2024", "2/03/2024", "3/03/2024", "4/03/2024"}));
    EXPECT_EQ(window->grid()->Bookmark(), 3);
    ASSERT_TRUE(shell::runCommand("mnuKarPozZak"));
    EXPECT_NE(shell::findWindow("karZAPOZ"), nullptr);
    // Commands and the saver belong to the whole program and not to this window, so they are taken
    // back before the next test runs.
    shell::setCommand("mnuKarDokZak", {});
    shell::setCommand("mnuKarPozZak", {});
    purchases::dokZADOK::setSaver({});
}

TEST_F(RegisterWindows, MoveSubmenuListsTheOtherRegistersOfTheKindForAWorkingRegisterOnly)
{
    const qint32 working = addRegister("Robocze", {{"Roboczy", true}});
    // B is added before A, so the expected order shows that the entries are sorted by name and not
    // by when they were made.
    addRegister("Zakupy B");
    addRegister("Zakupy A");
    addRegister("Rachunki", {{"Rodzaj", "R"}});
    karZADOK &window = openDocuments(working);
    QMenu submenu;
    // An entry already in the menu must be replaced by the registers: it is missing from the
    // expected list.
    submenu.addAction("(brak)");
    ASSERT_TRUE(registers::RejestrPrzeniesMenu(&window, submenu));
    QStringList entries;
    for (QAction *entry : submenu.actions())
        entries << entry->text();
    // The working register itself is left out, and so is Rachunki, whose kind is R and not V.
    EXPECT_EQ(entries, (QStringList{"Zakupy A", "Zakupy B"}));
    // The window is still the one opened on the working register; what counts is the register that
    // is current now, and as it is no working one, no menu is offered.
    choose(addRegister("Zwykły"));
    EXPECT_FALSE(registers::RejestrPrzeniesMenu(&window, submenu));
}

} // namespace
