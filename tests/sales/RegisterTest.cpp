// The sales documents register and the sales lines register over stored documents: what they list
// and how it is filtered, described, sorted, summed and shown by register.
#include "RegisterFixture.h"

#include "framework/Commands.h"
#include "framework/SumBar.h"
#include "platform/controls/Accessibility.h"
#include "platform/controls/FlexGrid.h"
#include "platform/controls/ListControls.h"
#include "sales/Install.h"
#include "shell/WindowProtocol.h"
#include "shell/mdiMenu.h"

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>

using namespace sales;

// Needs no stored documents: the filter structure goes in, and the SQL condition and the words for
// the user come out of one list of quick filters.
TEST_F(RegisterFixture, QuickFiltersGiveConditionsAndWords)
{
    struct Case {
        DocumentFilter filter;
        QString condition;
        QString words;
    };
    // The typed number gets a closing * and its quote doubled, so O'B becomes 'O''B*', while the
    // words keep it as typed. The name box serves two columns: "5ORDER", which begins with a
    // digit, is looked up in numide and "Ab" in nazwa. The register itself is a condition without
    // words. For the document kind and payment form the condition uses the key and the words use
    // the text: 7 against "przelew".
    const Case cases[] = {
        {{.indrsp = 4}, "fadok.indrsp = 4", ""},
        {{.indrsp = 4, .numer = "O'B"}, "fadok.indrsp = 4 AND fadok.numer Like 'O''B*'", "Numer = O'B; "},
        {{.indrsp = 4, .nazwa = "5ORDER"}, "fadok.indrsp = 4 AND swkon.numide Like '5ORDER*'", "NIP = 5ORDER; "},
        {{.indrsp = 4, .nazwa = "Ab"}, "fadok.indrsp = 4 AND swkon.nazwa Like 'Ab*'", "Nazwa kontrahenta = Ab; "},
        {{.indrsp = 4,
          .inddok = "KFVAT",
          .inddokText = "KFVAT",
          .indfpl = 7,
          .indfplText = "przelew",
          .month = 3,
          .year = 2024},
         "fadok.indrsp = 4 AND fadok.inddok = 'KFVAT' AND fadok.indfpl = 7 AND fadok.miesiac = 3 AND fadok.rok = 2024",
         "Dokument = KFVAT; Forma płatności = przelew; Okres obliczeniowy = 3.2024; "},
        // An empty choice and a half-chosen period filter nothing.
        {{.indrsp = 4, .inddok = QString(), .month = 3}, "fadok.indrsp = 4", ""},
    };
    for (const Case &c : cases) {
        const QList<masterdata::QuickFilter> filters = documentFilters(c.filter);
        EXPECT_EQ(masterdata::conditionsOf(filters), c.condition);
        EXPECT_EQ(masterdata::descriptionOf(filters), c.words);
    }
}

// Goes through the window's own controls, so it covers the path from a box through the button to
// the query and the description.
TEST_F(RegisterFixture, ListsTheRegistersDocumentsByTheBoxesAndThePeriod)
{
    const qint32 reg = current();
    const qint32 other = addRegister({});
    const qint32 abc = addContractor("Abc sp. z o.o.", "5213000000");
    const qint32 xyz = addContractor("Xyz", "7770001111");
    addDocument(reg, {.numer = "1/03/24", .indkon = abc, .indfpl = paymentForm("przelew")});
    addDocument(reg, {.numer = "O'B/03/24", .indkon = xyz, .indfpl = paymentForm("gotówka")});
    // April documents beside the March ones let the period filter and the order by period show a
    // difference.
    addDocument(reg, {.numer = "2/04/24", .datawyst = QDate(2024, 4, 2), .inddok = "KFVAT", .indkon = xyz});
    // A contractor and a payment form deleted long ago: the invoice stays in its register.
    addDocument(reg, {.numer = "3/04/24", .datawyst = QDate(2024, 4, 3), .indkon = 999, .indfpl = 999});
    // The same number and contractor in another register: it would turn up as a second 1/03/24 if
    // the list were not held to the current register.
    addDocument(other, {.numer = "1/03/24", .indkon = abc});

    karFADOK &w = openDocuments();
    // A number without leading digits has the value 0: it comes last.
    EXPECT_EQ(columnOf(w, "Numer"), QStringList({"3/04/24", "2/04/24", "1/03/24", "O'B/03/24"}));
    EXPECT_EQ(w.FiltrOpis(), "");
    // The doc constants serve as column positions, so the query has to give exactly as many fields
    // as they count.
    EXPECT_EQ(w.DataSource()->Recordset().fieldCount(), doc::Count);

    struct Case {
        std::function<void()> set;
        QStringList numbers;
        QString words;
    };
    // "?/0*" wants one character before the slash, so O'B/03/24 drops out. "777" begins the NIP of
    // Xyz, which has two documents here, and "abc" finds "Abc sp. z o.o." whatever the case. The
    // period is not a box of this window but part of the program's state, so its case writes
    // there.
    const Case cases[] = {
        {[&] { w.txtNumer->setText("O'B"); }, {"O'B/03/24"}, "Numer = O'B; "},
        {[&] { w.txtNumer->setText("?/0*"); }, {"3/04/24", "2/04/24", "1/03/24"}, "Numer = ?/0*; "},
        {[&] { w.txtNazwa->setText("777"); }, {"2/04/24", "O'B/03/24"}, "NIP = 777; "},
        {[&] { w.txtNazwa->setText("abc"); }, {"1/03/24"}, "Nazwa kontrahenta = abc; "},
        {[&] { w.cmbForma->setValue(paymentForm("gotówka")); }, {"O'B/03/24"}, "Forma płatności = gotówka; "},
        {[&] { w.cmbDokum->setValue("KFVAT"); }, {"2/04/24"}, "Dokument = KFVAT; "},
        {[&] {
             shell::PrgStan().OkresMiesiac = 4;
             shell::PrgStan().OkresRok = 2024;
         },
         {"3/04/24", "2/04/24"},
         "Okres obliczeniowy = 4.2024; "},
    };
    // Everything is cleared before each case, the period included, because conditions left from
    // the case before would be joined to the new one with AND and narrow the list.
    for (const Case &c : cases) {
        w.txtNumer->clear();
        w.txtNazwa->clear();
        w.cmbForma->setValue(QVariant());
        w.cmbDokum->setValue(QString());
        shell::PrgStan().OkresMiesiac = 0;
        shell::PrgStan().OkresRok = 0;
        c.set();
        // The list is read after the button is pressed, once all the boxes hold their values for
        // this case.
        w.cmdWybierz->click();
        EXPECT_EQ(columnOf(w, "Numer"), c.numbers) << c.words.toStdString();
        EXPECT_EQ(w.FiltrOpis(), c.words);
    }
    EXPECT_TRUE(errors.reports().empty());
}

// Follows one window through its opening order, clicks on headers, standard settings and a stored
// order that cannot be used.
TEST_F(RegisterFixture, SortsByHeadersAndFallsBackFromAnOrderTheEngineRefuses)
{
    const qint32 reg = current();
    // The numbers are chosen so that text and number order differ: as text descending they would
    // run 9, 2, 10, by value 10, 9, 2.
    for (const auto &[numer, day] : {std::pair{"9/03/24", 9}, {"10/03/24", 10}, {"2/03/24", 2}})
        addDocument(reg, {.numer = numer, .datawyst = QDate(2024, 3, day)});
    karFADOK &w = openDocuments();
    EXPECT_EQ(w.Porzadek(), kDocumentsOrder);
    EXPECT_EQ(columnOf(w, "Numer"), QStringList({"10/03/24", "9/03/24", "2/03/24"}));

    // The signal is emitted directly in place of a mouse click. The number column sorts by year
    // and month first and then by the number's value, since numbers begin again in another period:
    // 1/03/24 and 1/04/24 both have the value 1.
    w.grid()->horizontalHeader()->sectionClicked(doc::Numer);
    EXPECT_EQ(w.Porzadek(), "fadok.rok ASC, fadok.miesiac ASC, Val(fadok.numer) ASC ");
    EXPECT_EQ(columnOf(w, "Numer"), QStringList({"2/03/24", "9/03/24", "10/03/24"}));
    // Other columns sort by their position in the query. A click on a new header starts ascending
    // and a second click on the same one turns the direction.
    w.grid()->horizontalHeader()->sectionClicked(doc::Datawyst);
    EXPECT_EQ(w.Porzadek(), "4 ASC");
    w.grid()->horizontalHeader()->sectionClicked(doc::Datawyst);
    EXPECT_EQ(w.Porzadek(), "4 DESC");
    EXPECT_EQ(columnOf(w, "Numer"), QStringList({"10/03/24", "9/03/24", "2/03/24"}));

    // Standard settings sort by the issue date's column and keep the filters.
    w.txtNumer->setText("9");
    w.cmdWybierz->click();
    // With the box still holding "9", one row of three must remain after the order changes, which
    // shows that the filter survived.
    w.KarSaveParam("0");
    EXPECT_EQ(w.Porzadek(), kDocumentsStandardOrder);
    EXPECT_EQ(columnOf(w, "Numer"), QStringList({"9/03/24"}));

    // An order past the last column is refused by the engine: the first column, silently.
    shell::RegParProgSave("Order Dokumenty sprzedaży", "40 DESC");
    w.txtNumer->clear();
    // Opening again replaces the fixture's window, so w is gone from here on and only the new
    // reference may be used. The new window reads the order saved above.
    karFADOK &again = openDocuments();
    EXPECT_EQ(again.Porzadek(), "1");
    // All three rows are back, so neither the refused order nor the earlier filter costs the user
    // any documents.
    EXPECT_EQ(columnOf(again, "Numer").size(), 3);
    EXPECT_TRUE(errors.reports().empty());
}

// The second document has amounts with three decimals, so the totals end in a half at the third
// place and the rounding can be seen.
TEST_F(RegisterFixture, SumRowAgreesWithTheTables)
{
    const qint32 reg = current();
    addDocument(reg, {.numer = "1/03/24",
                      .netto = 100.5,
                      .vat = 23.12,
                      .brutto = 123.62,
                      .zaplacono = 23.62,
                      .more = {{"WartNettoWal", 10.0}}});
    // Net adds up to 100.5 + 0.125 = 100.625, VAT to 23.12 + 0.03 = 23.15 and gross to 123.62 +
    // 0.155 = 123.775, shown as 123,78.
    addDocument(reg, {.numer = "2/03/24", .netto = 0.125, .vat = 0.03, .brutto = 0.155});
    karFADOK &w = openDocuments();
    w.KarSumuj(true);
    // Under the document kind stands the number of documents, not a sum.
    EXPECT_EQ(sumCell(w, doc::Dokument), "2");
    EXPECT_EQ(sumCell(w, 10), "100,63"); // 100.625 halves away from zero
    EXPECT_EQ(sumCell(w, 11), "23,15");
    EXPECT_EQ(sumCell(w, 12), "123,78");
    EXPECT_EQ(sumCell(w, doc::NettoWal), "10,00");
    EXPECT_EQ(sumCell(w, doc::Zaplacono), "23,62");
    // Still to pay is gross less paid: 123.775 - 23.62 = 100.155, shown as 100,16. The next check
    // takes the same figure straight from the table, before rounding.
    EXPECT_EQ(sumCell(w, doc::DoZaplaty), "100,16");
    EXPECT_EQ(value("SELECT Sum(WartBrutto - Zaplacono) FROM fadok").toDouble(), 100.155);
    EXPECT_EQ(sumCell(w, doc::Numer), "");
    // Each report is printed with its procedure and text, so a failure here tells which query went
    // wrong and not just that one did.
    for (const auto &report : errors.reports())
        ADD_FAILURE() << report.procedureName.toStdString() << " " << report.error.description.toStdString();

    // A filter value holding the words of the clauses sums what the list shows.
    w.txtNumer->setText("ORDER BY WHERE");
    w.cmdWybierz->click();
    // No document has such a number. A count over no rows is 0, while a sum over no rows has no
    // value and leaves its cell blank.
    EXPECT_EQ(sumCell(w, doc::Dokument), "0");
    EXPECT_EQ(sumCell(w, 10), "");
    w.KarSumuj(false);
    EXPECT_TRUE(errors.reports().empty());
}

// Opened from the menu at its own size, with a document selected and its lines shown, the register
// switched to sums shows the whole sum row, with nothing over it.
TEST_F(RegisterFixture, SumRowStandsInSightOfTheRegisterOpenedFromTheMenu)
{
    const qint32 reg = current();
    addDocument(reg, {.numer = "1/03/24", .lines = {{1}, {2}}});
    addDocument(reg, {.numer = "2/03/24"});
    // The commands must be installed before runCommand() can find mnuKarDokum by name.
    sales::InstallCommands();
    window->resize(1024, 740);
    window->show();
    ASSERT_TRUE(shell::runCommand(QStringLiteral("mnuKarDokum")));
    // This window is opened by the command and not by openDocuments(), so it is looked up by name.
    // The cast is unchecked and relies on that name belonging to a karFADOK.
    auto &w = static_cast<karFADOK &>(*shell::findWindow(QStringLiteral("karFADOK")));
    // Newest first, row 1 is 1/03/24, the document with two lines. The lines pane has to be open,
    // since it competes with the sum row for the height of the window.
    w.grid()->setBookmark(1);
    ASSERT_TRUE(w.gridFAPOZ->isVisible());
    // What the display shows is painted: the sum row must be painted where it now stands.
    struct PaintCount : QObject {
        int paints = 0;
        // Only counts: returning false passes the event on, so the sum row still paints itself.
        bool eventFilter(QObject *, QEvent *event) override
        {
            paints += event->type() == QEvent::Paint;
            return false;
        }
    } painted;
    // The filter sits on the viewport, since that is the widget a scroll area's contents are
    // painted on. It is installed before the switch so that the first painting is counted.
    w.sumBar()->sums().viewport()->installEventFilter(&painted);
    framework::SumujToggle(); // the main window's Sum command
    // Layout and painting wait in the event queue, so without this the checks below would see the
    // state before the switch.
    QApplication::processEvents();
    EXPECT_GT(painted.paints, 0) << "the sum row is not painted";
    const framework::SumBar &bar = *w.sumBar();
    ASSERT_TRUE(bar.isVisible());
    // The bar's rectangle is carried into the window's coordinates, because its own geometry is
    // relative to its parent and could not be compared with w.rect().
    const QRect place(bar.mapTo(&w, QPoint()), bar.size());
    EXPECT_TRUE(w.rect().contains(place)) << place.y() << "+" << place.height() << " in " << w.height();
    for (QWidget *other : w.findChildren<QWidget *>()) {
        // Only visible widgets with the same parent are compared: geometry() is relative to the
        // parent, so rectangles of widgets with different parents say nothing about overlap.
        if (other->isVisible() && other->parentWidget() == bar.parentWidget() && other != &bar &&
            !other->isAncestorOf(&bar)) {
            EXPECT_FALSE(other->geometry().intersects(bar.geometry())) << other->objectName().toStdString();
        }
    }
    EXPECT_TRUE(errors.reports().empty());
}

// The sum row as the user sees it: right under the documents, the lines of the current document still
// below it; each total under its own column, as wide and at the same place, whole, on the colour of
// fields the user cannot change (not marked as a selected row).
TEST_F(RegisterFixture, SumCellsStandUnderTheirColumnsWholeOnTheInactiveColour)
{
    const qint32 reg = current();
    // Large amounts make the totals wider than any single value: three times 41 002 436,45 gives
    // 123 007 309,35, which has to fit the column too.
    for (const char *number : {"1/03/24", "2/03/24", "3/03/24"})
        addDocument(
            reg,
            {.numer = number, .netto = 33'335'314.19, .vat = 7'667'122.26, .brutto = 41'002'436.45, .lines = {{1}}});
    // A colour no style has; the setting holds a colour number, red in its lowest byte.
    shell::settings().KolorTla = QString::number(0xC0FFEE);
    // Opened after the colour is set, so that the window is built with it.
    karFADOK &w = openDocuments();
    w.grid()->setBookmark(0);
    w.KarSumuj(true);
    QApplication::processEvents();
    framework::SumBar &bar = *w.sumBar();
    const controls::FlexGrid &sums = bar.sums();
    controls::DataGrid &grid = *w.grid();
    ASSERT_TRUE(bar.isVisible());
    EXPECT_TRUE(w.gridFAPOZ->isVisible()) << "the lines pane stays";
    // Checks the order from top to bottom: the grid ends where the bar begins or above it, and the
    // bar ends where the lines pane begins or above it. All edges are mapped to the window so that
    // they share one coordinate system.
    EXPECT_LE(grid.mapTo(&w, QPoint(0, grid.height())).y(), bar.mapTo(&w, QPoint()).y());
    EXPECT_LE(bar.mapTo(&w, QPoint(0, bar.height())).y(), w.gridFAPOZ->mapTo(&w, QPoint()).y());
    for (int column = 0; column < grid.model()->columnCount(); ++column) {
        if (grid.isColumnHidden(column))
            continue;
        SCOPED_TRACE(grid.model()->headerData(column, Qt::Horizontal).toString().toStdString());
        // Measured from the viewports, which takes in frames, row headers and scrolling of both
        // grids. Only the left edge and the width count, so the height is just 1.
        const QRect above(grid.viewport()->mapTo(&w, QPoint(grid.columnViewportPosition(column), 0)),
                          QSize(grid.columnWidth(column), 1));
        const QRect under(sums.viewport()->mapTo(&w, QPoint(sums.columnViewportPosition(column + 1), 0)),
                          QSize(sums.columnWidth(column + 1), 1));
        EXPECT_EQ(under.left(), above.left());
        EXPECT_EQ(under.width(), above.width());
        // The text must not be wider than its cell, or a total would be cut and read as a smaller
        // number.
        EXPECT_LE(sums.textWidth(0, column + 1), sums.columnWidth(column + 1))
            << sums.TextMatrix(0, column + 1).toStdString();
    }
    EXPECT_EQ(sumCell(w, 12), "123 007 309,35");
    // A cell without a total shows the colour alone.
    const QImage drawn = sums.viewport()->grab().toImage();
    // The number column has no total, so the centre of its cell is bare background and one pixel
    // is enough to judge the colour.
    const QRect empty = sums.visualItemRect(sums.item(0, doc::Numer + 1));
    // With red in the lowest byte, 0xC0FFEE reads as red EE, green FF and blue C0, the reverse of
    // the usual RGB notation.
    EXPECT_EQ(drawn.pixelColor(empty.center()), QColor(0xEE, 0xFF, 0xC0))
        << drawn.pixelColor(empty.center()).name().toStdString();
    EXPECT_TRUE(errors.reports().empty());
}

// In the main window's frame the register is announced as a window named by its caption, as it
// reads now, and so is the frame around it.
TEST_F(RegisterFixture, ARegisterInTheFrameIsAnnouncedAsAWindowByItsCaption)
{
    current();
    sales::InstallCommands();
    // Installed before the register is opened, so the roles are in place when its accessible
    // interface is first asked for.
    controls::installWindowRoles();
    window->show();
    ASSERT_TRUE(shell::runCommand(QStringLiteral("mnuKarDokum")));
    QWidget &w = *shell::findWindow(QStringLiteral("karFADOK"));
    // A window opened by a command sits inside an MDI frame, which is its parent widget. Without
    // the frame the checks below would have nothing to ask, hence the assertion.
    auto *frame = qobject_cast<QMdiSubWindow *>(w.parentWidget());
    ASSERT_NE(frame, nullptr);
    // Gives role and name together. An object without an accessible interface comes out as NoRole
    // with an empty name, so the comparison fails plainly instead of following a null pointer.
    const auto announced = [](QObject *object) {
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(object);
        return face ? std::pair{face->role(), face->text(QAccessible::Name)}
                    : std::pair{QAccessible::NoRole, QString()};
    };
    EXPECT_EQ(announced(&w), std::pair(QAccessible::Window, w.windowTitle()));
    // The comparison above would also hold if both texts were empty, so the caption itself is
    // checked as well.
    EXPECT_FALSE(w.windowTitle().isEmpty());
    // The caption changes after the name has been asked for once, so a name remembered from the
    // first question would be caught here.
    w.setWindowTitle(QStringLiteral("Dokumenty sprzedaży - filtr: marzec"));
    QApplication::processEvents();
    EXPECT_EQ(announced(&w), std::pair(QAccessible::Window, QStringLiteral("Dokumenty sprzedaży - filtr: marzec")));
    EXPECT_EQ(announced(frame).second, QStringLiteral("Dokumenty sprzedaży - filtr: marzec"));
    EXPECT_TRUE(errors.reports().empty());
}

TEST_F(RegisterFixture, LinesPaneShowsTheCurrentDocumentJestBeforeBylo)
{
    const qint32 reg = current();
    addDocument(reg, {.numer = "1/03/24", .lines = {{1}, {2}}});
    // Within each position the line before the correction is stored first, the opposite of the
    // order the pane must show. Quantities are stored as -2, 1, -1 and 3.
    addDocument(
        reg, {.numer = "2/03/24", .inddok = "KFVAT", .lines = {{1, true, 2}, {1, false, 1}, {2, true}, {2, false, 3}}});
    karFADOK &w = openDocuments();
    EXPECT_EQ(w.currentValue("Numer").toString(), "2/03/24");
    // Reads the position, the Jest or Było mark and the quantity of each row. It asks the model
    // anew at each call, since the pane's rows change with the current document.
    const auto pane = [&] {
        QStringList rows;
        const QAbstractItemModel *model = w.gridFAPOZ->model();
        for (int row = 0; row < model->rowCount(); ++row)
            rows << model->index(row, 0).data().toString() + " " + model->index(row, 1).data().toString() + " " +
                        model->index(row, 5).data().toString();
        return rows;
    };
    EXPECT_EQ(pane(), QStringList({"1 Jest 1", "1 Było -2", "2 Jest 3", "2 Było -1"}));
    // The mark has its own column only for a correction. On the plain invoice below the cells
    // still hold "Jest", but the column is hidden.
    EXPECT_FALSE(w.gridFAPOZ->isColumnHidden(1));
    EXPECT_EQ(w.gridFAPOZ->model()->headerData(1, Qt::Horizontal).toString(), "Korekta");

    // Moving the grid to the second row, 1/03/24, must be enough to refill the pane.
    w.grid()->setBookmark(1);
    EXPECT_EQ(pane(), QStringList({"1 Jest 1", "2 Jest 1"}));
    EXPECT_TRUE(w.gridFAPOZ->isColumnHidden(1));

    // A price to its own four decimals, as the lines register shows it; values and large prices in
    // groups of thousands.
    addDocument(reg, {.numer = "3/03/24", .lines = {{1, false, 2, 1.2345, 2.47}, {2, false, 1, 1234.5, 1234.5}}});
    // The document was stored while the window was open. The refresh reads it in and makes it
    // current, so the pane shows its lines without another move in the grid.
    w.KarRefreshRow("Popraw", "3/03/24", QDate());
    QStringList amounts;
    for (int row = 0; row < w.gridFAPOZ->model()->rowCount(); ++row)
        amounts << w.gridFAPOZ->model()->index(row, 7).data().toString() + " " +
                       w.gridFAPOZ->model()->index(row, 8).data().toString();
    EXPECT_EQ(amounts, QStringList({"1,2345 2,47", "1 234,50 1 234,50"}));

    // An empty list shows no lines.
    w.txtNumer->setText("none");
    // With no current document the pane must be emptied, or it would go on showing the lines of
    // 3/03/24.
    w.cmdWybierz->click();
    EXPECT_EQ(w.gridFAPOZ->model()->rowCount(), 0);
}

// Which columns are shown depends on the register's settings, so each case makes its own register
// and opens both windows on it.
TEST_F(RegisterFixture, ColumnsFollowTheRegister)
{
    struct Case {
        Register r;
        QStringList linesShown; // the price and value columns of the pane (7..12; 10 is the rate)
        bool currency;          // documents' columns 13 to 16
        QString delivery;
        QStringList registerShown; // the lines register's 11, 12, 14, 15, 16, 17
    };
    // clang-format off
    const Case cases[] = {
        {{"NETTO", "POZYCJA", "FVAT;KFVAT;"},
         {"7", "8", "10", "11", "12"}, false, "Data sprz.", {"11", "12", "15", "16"}},
        {{"NETTO", "STOPKA", "FVAT;FWDT;"},
         {"7", "8", "10"},             true,  "Data sprz.", {"11", "12"}},
        {{"BRUTTO", "POZYCJA", "KFWDT;", "PLN", {{"MiesiacVAT", true}}},
         {"9", "10", "11", "12"},      true,  "Mies.sprz.", {"14", "15", "16", "17"}},
        {{"BRUTTO", "STOPKA"},
         {"9", "10", "11"},            true,  "Data sprz.", {"14", "15", "17"}},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE((c.r.podstawa + " " + c.r.sposob).toStdString());
        // Registers of earlier cases stay in the tables with a document of the same number. The
        // windows follow the one made current last.
        const qint32 reg = current(c.r);
        addDocument(reg, {.numer = "1/03/24"});
        // Opened anew for each register, which also destroys the window of the case before.
        karFADOK &w = openDocuments();
        QStringList pane;
        for (int column = 7; column <= 12; ++column)
            if (!w.gridFAPOZ->isColumnHidden(column))
                pane << QString::number(column);
        EXPECT_EQ(pane, c.linesShown);
        // Runs over the constants from Waluta to BruttoWal, so these must stay next to each other.
        for (int column = doc::Waluta; column <= doc::BruttoWal; ++column)
            EXPECT_EQ(!w.grid()->isColumnHidden(column), c.currency) << column;
        // The same column changes its heading: with MiesiacVAT set it reads "Mies.sprz." and
        // otherwise "Data sprz.".
        EXPECT_EQ(w.grid()->model()->headerData(doc::Datasprz, Qt::Horizontal).toString(), c.delivery);

        karFAPOZ &l = openLines();
        QStringList shown;
        // Column 13 is passed over, as the cases make no statement about it.
        for (int column : {11, 12, 14, 15, 16, 17})
            if (!l.grid()->isColumnHidden(column))
                shown << QString::number(column);
        EXPECT_EQ(shown, c.registerShown);
    }
}

// Starts with the period set to April 2024 and then asks for a document of March, which that list
// does not hold.
TEST_F(RegisterFixture, ReturnsToADocumentByNumberAndDate)
{
    const qint32 reg = current();
    for (int i = 1; i <= 5; ++i)
        addDocument(reg, {.numer = number(i, QDate(2024, 3, i)), .datawyst = QDate(2024, 3, i)});
    addDocument(reg, {.numer = "1/04/24", .datawyst = QDate(2024, 4, 1)});
    addPeriod(3, 2024);
    addPeriod(4, 2024);
    // The order matters: the periods are stored first, the box is filled from them, a value is
    // chosen in it, and OkresOdczyt() then carries the choice into the program's state.
    shell::OkresComboOdswiez();
    window->cmbOkres()->setValue("4.2024");
    shell::OkresOdczyt();
    karFADOK &w = openDocuments();
    EXPECT_EQ(columnOf(w, "Numer"), QStringList({"1/04/24"}));
    // A document of another month: every period is listed, standing on it.
    w.KarRefreshRow("Popraw", number(3, QDate(2024, 3, 3)), QDate(2024, 3, 3));
    // Month 0 means no period, so the list grows from one April document to all six, five of March
    // and one of April.
    EXPECT_EQ(shell::PrgStan().OkresMiesiac, 0);
    EXPECT_EQ(columnOf(w, "Numer").size(), 6);
    // Having the document in the list is not enough: it must also be the current row, as the
    // commands of the window work on that one.
    EXPECT_EQ(w.currentValue("Numer").toString(), number(3, QDate(2024, 3, 3)));
}

TEST_F(RegisterFixture, LinesRegisterFiltersSortsAndSums)
{
    const qint32 reg = current();
    // The symbol has a quote in it and the name has not, so a search for "ABC'" can succeed only
    // through the symbol.
    const qint32 abc = addContractor("Abc", "", "ABC'1");
    addDocument(reg, {.numer = "1/03/24",
                      .indkon = abc,
                      .lines = {{1, false, 1.00005, 12.3456, 10, 2.3, 12.3, "Śruba"},
                                {2, false, 2.00005, 5, 10, 2.3, 12.3, "Nakrętka", "8"}}});
    // A correction by a contractor that does not exist: its lines must be listed all the same,
    // which makes four rows in total.
    addDocument(reg, {.numer = "2/03/24",
                      .datawyst = QDate(2024, 3, 11),
                      .inddok = "KFVAT",
                      .indkon = 999,
                      .lines = {{1, true, 1}, {1, false, 3}}});
    karFAPOZ &l = openLines();
    EXPECT_EQ(l.Porzadek(), "1");
    EXPECT_EQ(l.DataSource()->Recordset().fieldCount(), line::Count);
    EXPECT_EQ(columnOf(l, "numer").size(), 4);

    // A price shows its own decimals, up to four.
    QStringList prices;
    // The model is read here and not the query, since the decimals are a matter of display:
    // 12.3456 keeps all four and 10 is filled up to 10,00.
    for (int row = 0; row < l.grid()->model()->rowCount(); ++row)
        prices << l.grid()->model()->index(row, line::CenaNetto).data().toString();
    EXPECT_TRUE(prices.contains("12,3456")) << prices.join(" | ").toStdString();
    EXPECT_TRUE(prices.contains("10,00")) << prices.join(" | ").toStdString();

    // Unlike in the documents register, the first click on the number here sorts the newest first,
    // and the second click turns to the oldest.
    l.grid()->horizontalHeader()->sectionClicked(line::Numer);
    EXPECT_EQ(l.Porzadek(), kLinesNumberOrder);
    EXPECT_EQ(columnOf(l, "numer"), QStringList({"2/03/24", "2/03/24", "1/03/24", "1/03/24"}));
    // Positions stay ascending inside a document although the documents run downwards: 1/03/24
    // still gives 1 and then 2.
    EXPECT_EQ(columnOf(l, "Pozycja"), QStringList({"1", "1", "1", "2"}));
    l.grid()->horizontalHeader()->sectionClicked(line::Numer);
    EXPECT_EQ(l.Porzadek(), "fapoz.rok ASC, fapoz.miesiac ASC, Val(fapoz.numer) ASC, fapoz.Pozycja ");
    EXPECT_EQ(columnOf(l, "numer"), QStringList({"1/03/24", "1/03/24", "2/03/24", "2/03/24"}));

    l.KarSumuj(true);
    EXPECT_EQ(sumCell(l, line::Dokument), "4");
    EXPECT_EQ(sumCell(l, line::Nazwa), "RAZEM");
    // 1.00005 and 2.00005 each held to four decimals, ties to even: 1.0000 and 2.0000. The line
    // before the correction is added like the others, as stored (negative): 1 + 2 - 1 + 3.
    EXPECT_EQ(sumCell(l, line::Ilosc), "5");
    // The line before the correction is stored as -10, so the total is 10 + 10 - 10 + 10 = 20.
    EXPECT_EQ(sumCell(l, line::WartNetto), "20,00");
    EXPECT_EQ(value("SELECT Sum(WartNetto) FROM fapoz").toDouble(), 20.0);

    struct Case {
        std::function<void()> set;
        int rows;
        QString words;
    };
    // The contractor box finds the two lines of 1/03/24 by the symbol. A small "ś" finds "Śruba",
    // so case is ignored beyond the plain Latin letters too. None of the stored lines is given a
    // Wyróżnik, so "T" lists nothing, yet its words still appear.
    const Case cases[] = {
        {[&] { l.txtNazkon->setText("ABC'"); }, 2, "Nazwa kontrahenta = ABC'; "},
        {[&] { l.txtNazwa->setText("ś"); }, 1, "Nazwa produktu = ś; "},
        {[&] { l.cmbIndvat->setValue("8"); }, 1, "Stawka VAT = 8; "},
        {[&] { l.cmbIndwyr->setValue("T"); }, 0, "Wyróżnik = T Towary; "},
        {[&] { l.cmbDokum->setValue("KFVAT"); }, 2, "Dokument = KFVAT; "},
    };
    for (const Case &c : cases) {
        // All the boxes are emptied before each case, since their conditions add up. The document
        // kind is cleared with an empty text and the other lists with a null value.
        for (QLineEdit *box : {l.txtNumer, l.txtNazwa, l.txtNazkon})
            box->clear();
        for (controls::OrvCombo *list : {l.cmbIndjed, l.cmbIndvat, l.cmbIndwyr})
            list->setValue(QVariant());
        l.cmbDokum->setValue(QString());
        c.set();
        l.cmdWybierz->click();
        EXPECT_EQ(columnOf(l, "numer").size(), c.rows) << c.words.toStdString();
        EXPECT_EQ(l.FiltrOpis(), c.words);
        // Sums were switched on before the loop, so each new filter must bring the sum row up to
        // date as well, down to "0" for an empty list.
        EXPECT_EQ(sumCell(l, line::Dokument), QString::number(c.rows));
    }
    EXPECT_TRUE(errors.reports().empty());
}

// The purchase register box stood in front while a purchase window was active: a sales register
// brought forward shows the sales box again, each time it is activated.
TEST_F(RegisterFixture, ActivatedSalesRegistersBringTheSalesRegisterBoxToTheFront)
{
    current();
    sales::InstallCommands();
    window->show();
    ASSERT_TRUE(shell::runCommand(QStringLiteral("mnuKarDokum")));
    ASSERT_TRUE(shell::runCommand(QStringLiteral("mnuKarPozycje")));
    // A bare widget is enough here: what counts is the object name karZADOK and a frame in the
    // main window that can be activated.
    auto *purchases = new QWidget;
    purchases->setObjectName(QStringLiteral("karZADOK"));
    QMdiSubWindow *purchaseWindow = window->addChild(purchases);
    purchaseWindow->show();
    for (const char *name : {"karFADOK", "karFAPOZ"}) {
        SCOPED_TRACE(name);
        // The purchase window is made active at the start of each pass, so that bringing the sales
        // register forward is a real change of the active window.
        window->area()->setActiveSubWindow(purchaseWindow);
        window->showRegisterBox(true); // as the purchase registers do
        // Confirms that the sales box is hidden beforehand, or the check after activation would
        // pass without anything having happened. isVisibleTo() asks about the box relative to the
        // main window, not about the screen.
        ASSERT_FALSE(window->cmbSpRejestr()->isVisibleTo(window.get()));
        // The area activates frames, not the widgets in them, so the register's parent is passed.
        window->area()->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(shell::findWindow(name)->parentWidget()));
        EXPECT_TRUE(window->cmbSpRejestr()->isVisibleTo(window.get()));
        EXPECT_FALSE(window->cmbZakRejestr()->isVisibleTo(window.get()));
    }
}
