// The yearly summaries window opened from the main menu: its first summary, the chart box hiding
// and showing series without a query, the chart menu's switches and marks, the two clipboard
// copies, the hover text, the commands it switches, a refresh that cannot run, and both analysis
// windows following saved documents and a database switch.
#include "AnalysesFixture.h"

#include "analyses/Printing.h"
#include "analyses/SummaryChart.h"
#include "analyses/karSPBIL.h"
#include "analyses/wykSPROK.h"
#include "connection/Connection.h"
#include "platform/controls/FlexGrid.h"
#include "platform/controls/ListControls.h"
#include "registers/RegisterGuards.h"
#include "support/TestDatabase.h"

#include <QAction>
#include <QClipboard>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QLabel>
#include <QMouseEvent>

using analyses::wykSPROK;

namespace {

// Each row becomes one string with its cells joined by "|". Column 0 is left out and row 0 is the
// caption line, so a grid without data still yields one string. An empty last cell shows as a
// closing "|", as in "1|Styczeń|100,10|80,00|20,10|".
QStringList gridRows(const controls::FlexGrid &grid)
{
    QStringList rows;
    for (int row = 0; row < grid.Rows(); ++row) {
        QStringList cells;
        for (int column = 1; column < grid.Cols(); ++column)
            cells << grid.TextMatrix(row, column);
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

// One flag per series, in series order, so comparing the whole list checks the number of series
// along with their visibility.
QList<bool> shownSeries(const analyses::SummaryChart &chart)
{
    QList<bool> shown;
    for (int series = 0; series < chart.seriesCount(); ++series)
        shown << chart.seriesShown(series);
    return shown;
}

} // namespace

// Runs the window under the application shell of the base fixture. The print command gets a
// handler that does nothing, so the tests can watch it being switched without printing. Tests
// reach the window through open() and the menu through item().
class SummaryWindow : public AnalysesFixture {
protected:
    void SetUp() override
    {
        AnalysesFixture::SetUp();
        // Registered after the base set-up and taken away before the base tear-down, so the shell
        // that holds the command is there both times.
        shell::setCommand(QStringLiteral("mnuBazaDrukuj"), [] {});
    }
    void TearDown() override
    {
        shell::setCommand(QStringLiteral("mnuBazaDrukuj"), {});
        AnalysesFixture::TearDown();
    }

    // Goes through the menu command, as a user would, then looks the window up by name once
    // settle() has run. The ASSERT macros of GoogleTest need a function returning void, so a
    // helper that returns the window has to use EXPECT.
    wykSPROK &open()
    {
        EXPECT_TRUE(shell::runCommand(QStringLiteral("mnuKarWykres")));
        settle();
        auto *summaries = qobject_cast<wykSPROK *>(shell::findWindow(QStringLiteral("wykSPROK")));
        EXPECT_NE(summaries, nullptr);
        return *summaries;
    }
    QAction *item(const char *name) const { return window->menuItem(QString::fromLatin1(name)); }
};

TEST_F(SummaryWindow, OpensOnTheNewestYearsBalance)
{
    wykSPROK &summaries = open();
    EXPECT_EQ(summaries.windowTitle(), QStringLiteral("Zestawienia roczne"));
    EXPECT_EQ(summaries.cmbRok->Text(), QStringLiteral("2024"));
    EXPECT_EQ(summaries.FiltrOpis(), QStringLiteral("Bilans - Sprzedaż - zakupy"));
    EXPECT_EQ(summaries.printFilterText(), QStringLiteral("Rok: 2024"));
    // Months without documents get no row, hence January is followed by March. January's income is
    // 100,10 - 80,00 = 20,10; March's is 200,30 - 200,30, and that zero is shown as an empty cell.
    EXPECT_EQ(gridRows(summaries.summaryGrid()),
              (QStringList{"Miesiąc|Nazwa|Sprzedaż netto|Zakupy netto|Dochód|Uwagi", "1|Styczeń|100,10|80,00|20,10|",
                           "3|Marzec|200,30|200,30||"}));
    EXPECT_EQ(summaries.chartView().seriesCount(), 3);
    EXPECT_EQ(summaries.chartView().seriesLabel(2), QStringLiteral("Dochód"));
    // One entry for everything, then one for each of the three series, in series order.
    EXPECT_EQ(boxTexts(summaries.cmbWykres), (QStringList{"Wszystko", "Sprzedaż", "Zakupy", "Dochód"}));
    // The rows and the filter are not this window's; printing is.
    for (const char *name :
         {"mnuKarZnajdz", "mnuEdycjaZaznaczWiersze", "mnuEdycjaKopiujWiersze", "mnuKarFiltr", "mnuKarSumuj"})
        EXPECT_FALSE(item(name)->isEnabled()) << name;
    EXPECT_TRUE(item("mnuBazaDrukuj")->isEnabled());
}

// Separates the two things the chart box can do: for a balance it shows and hides series already
// computed, for a breakdown it chooses which amount is computed and charted.
TEST_F(SummaryWindow, TheChartBoxHidesSeriesWithoutAQuery)
{
    wykSPROK &summaries = open();
    // Were the summary computed again, January would lose its sales.
    base().execute("DELETE FROM fadok");
    // The box values "1" to "3" stand for series 0 to 2, so "2" leaves just series 1, the
    // purchases, visible.
    summaries.cmbWykres->setValue(QStringLiteral("2"));
    EXPECT_EQ(shownSeries(summaries.chartView()), (QList<bool>{false, true, false}));
    summaries.cmbWykres->setValue(QStringLiteral("0"));
    EXPECT_EQ(shownSeries(summaries.chartView()), (QList<bool>{true, true, true}));
    // Series count from 0 and months from 1, so this is the sales of January. The 100.1 survives
    // though its rows are gone from the database, which shows that switching back did not read
    // them again.
    EXPECT_EQ(summaries.chartView().point(0, 1).value.toSqlString(), QStringLiteral("100.1"));

    // A breakdown's value is charted by a new computation.
    summaries.cmbRodzaj->setValue(QStringLiteral("Z"));
    EXPECT_EQ(boxTexts(summaries.cmbWykres), (QStringList{"Wartość brutto", "Wartość netto", "Kwota VAT"}));
    EXPECT_EQ(summaries.FiltrOpis(), QStringLiteral("Zakupy - Rejestry"));
    // The gross amount is charted first: 80.00 net + 18.40 VAT = 98.4.
    EXPECT_EQ(summaries.chartView().point(0, 1).value.toSqlString(), QStringLiteral("98.4"));
    summaries.cmbWykres->setValue(QStringLiteral("V"));
    // The same January purchases, now by their VAT alone. A value of 98.4 here would mean the box
    // had not caused a new computation.
    EXPECT_EQ(summaries.chartView().point(0, 1).value.toSqlString(), QStringLiteral("18.4"));
    // A breakdown marks a month without documents as having no data, where a balance has a plain 0
    // in it.
    EXPECT_TRUE(summaries.chartView().point(0, 2).noData);
    EXPECT_EQ(gridRows(summaries.summaryGrid()).first(),
              QStringLiteral("Miesiąc|Nazwa|Sprzedaż netto|Kwota VAT|Sprzedaż brutto|Rejestr zakupów"));
}

// Each chart command is a toggle. The chart holds the state, and the menu marks are compared with
// it after chartMenuMarks().
TEST_F(SummaryWindow, TitleAxesAndLegendSwitchAndMarkTheMenu)
{
    wykSPROK &summaries = open();
    analyses::SummaryChart &chart = summaries.chartView();
    EXPECT_TRUE(chart.title().isEmpty());
    ASSERT_TRUE(shell::runCommand(QStringLiteral("mnuWykresTytul")));
    EXPECT_EQ(chart.title(), QStringLiteral("Bilans - Sprzedaż - zakupy"));
    // A shown title follows the description.
    summaries.cmbGrupa->setValue(QStringLiteral("V"));
    EXPECT_EQ(chart.title(), QStringLiteral("Bilans - Podatek VAT"));
    shell::runCommand(QStringLiteral("mnuWykresTytul"));
    EXPECT_TRUE(chart.title().isEmpty());
    // Changing the grouping gives a new description; with the title switched off it must not bring
    // the title back.
    summaries.cmbGrupa->setValue(QStringLiteral("O"));
    EXPECT_TRUE(chart.title().isEmpty());

    // One command switches the titles of both axes together, so both are checked after each run.
    shell::runCommand(QStringLiteral("mnuWykresOsie"));
    EXPECT_EQ(chart.categoryAxisTitle(), QStringLiteral("miesiące"));
    EXPECT_EQ(chart.valueAxisTitle(), QStringLiteral("zł"));
    // The starting state is read instead of assumed; the checks below hold whether the legend
    // begins shown or hidden.
    const bool legend = chart.legendShown();
    shell::runCommand(QStringLiteral("mnuWykresLegenda"));
    EXPECT_NE(chart.legendShown(), legend);
    // Brings the marks in line with the chart. After the runs above the title is off, the axes are
    // on and the legend is the opposite of how it began.
    summaries.chartMenuMarks();
    EXPECT_FALSE(item("mnuWykresTytul")->isChecked());
    EXPECT_TRUE(item("mnuWykresOsie")->isChecked());
    EXPECT_EQ(item("mnuWykresLegenda")->isChecked(), !legend);

    shell::runCommand(QStringLiteral("mnuWykresOsie"));
    EXPECT_TRUE(chart.categoryAxisTitle().isEmpty());
    EXPECT_TRUE(chart.valueAxisTitle().isEmpty());
    summaries.chartMenuMarks();
    EXPECT_FALSE(item("mnuWykresOsie")->isChecked());
}

TEST_F(SummaryWindow, CopiesTheRowsAsTextAndTheChartAsAPicture)
{
    wykSPROK &summaries = open();
    ASSERT_TRUE(shell::runCommand(QStringLiteral("mnuWykresGridZaznacz")));
    EXPECT_EQ(summaries.summaryGrid().selectedRanges().size(), 1);
    // The selection begins at row 1, below the caption row, yet the copied text further down does
    // start with the captions: copying adds them by itself.
    EXPECT_EQ(summaries.summaryGrid().selectedRanges().first().topRow(), 1);
    ASSERT_TRUE(shell::runCommand(QStringLiteral("mnuWykresGridKopiuj")));
    // Two months with values: the caption line and two lines, each from a tab to CR LF.
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              QStringLiteral("\tMiesiąc\tNazwa\tSprzedaż netto\tZakupy netto\tDochód\tUwagi\r\n"
                             "\t1\tStyczeń\t100,10\t80,00\t20,10\t\r\n"
                             "\t3\tMarzec\t200,30\t200,30\t\t\r\n"));
    ASSERT_TRUE(shell::runCommand(QStringLiteral("mnuWykresKopiuj")));
    const QImage picture = QGuiApplication::clipboard()->image();
    EXPECT_FALSE(picture.isNull());
    // The clipboard picture is measured in device pixels. A view of 800 x 600 at a ratio of 2 must
    // give 1600 x 1200.
    EXPECT_EQ(picture.size(), summaries.chartView().size() * summaries.chartView().devicePixelRatio());
}

TEST_F(SummaryWindow, HoveringAPointShowsItInTheStatusBar)
{
    wykSPROK &summaries = open();
    analyses::SummaryChart &chart = summaries.chartView();
    // Mouse events of a scroll area arrive at its viewport, so the move is sent there and in
    // viewport coordinates. sendEvent() returns after delivery, which lets the status bar be read
    // straight afterwards.
    const auto hover = [&chart](const QPoint &at) {
        QMouseEvent move(QEvent::MouseMove, QPointF(at), chart.viewport()->mapToGlobal(QPointF(at)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(chart.viewport(), &move);
    };
    // The arguments are the series, from 0, and the month, from 1. The result is optional, so it
    // is asserted before it is dereferenced.
    const std::optional<QPoint> january = chart.barCentre(0, 1);
    ASSERT_TRUE(january);
    hover(*january);
    EXPECT_EQ(window->statusPanel(1)->text(), QStringLiteral("Sprzedaż(Styczeń) = 100,10"));
    const std::optional<QPoint> marchPurchases = chart.barCentre(1, 3);
    ASSERT_TRUE(marchPurchases);
    hover(*marchPurchases);
    EXPECT_EQ(window->statusPanel(1)->text(), QStringLiteral("Zakupy(Marzec) = 200,30"));
    // February has no bar; the corner is no point at all.
    hover(*chart.barCentre(0, 2));
    // Neither of these two moves may clear or replace the panel: the text of the last real point,
    // the March purchases, stays.
    hover(QPoint(1, 1));
    EXPECT_EQ(window->statusPanel(1)->text(), QStringLiteral("Zakupy(Marzec) = 200,30"));
}

TEST_F(SummaryWindow, AViewOnlyUserKeepsThePrintCommandsAsTheyWere)
{
    become(QStringLiteral("P"));
    // Switched on by hand before the window opens, so the check after open() tells that opening
    // left the command on.
    window->menuItem(QStringLiteral("mnuBazaDrukuj"))->setEnabled(true);
    wykSPROK &summaries = open();
    EXPECT_TRUE(item("mnuBazaDrukuj")->isEnabled());
    // The parent widget, which holds the window, is what gets closed. settle() lets the closing
    // finish before the command is looked at.
    summaries.parentWidget()->close();
    settle();
    EXPECT_FALSE(item("mnuBazaDrukuj")->isEnabled());
}

TEST_F(SummaryWindow, AnEmptyYearBoxIsReportedAndTheGridStays)
{
    wykSPROK &summaries = open();
    const QStringList before = gridRows(summaries.summaryGrid());
    // The year box is filled from the periods; without them BaseChange() finds no year to offer,
    // and the refresh that follows has nothing to compute for.
    base().execute("DELETE FROM dboko");
    summaries.BaseChange();
    EXPECT_EQ(summaries.cmbRok->ListCount(), 0);
    EXPECT_EQ(errors.procedures(), QStringList{"Zestawienia roczne:KarRefresh"});
    EXPECT_EQ(errors.reports().front().error.number, 94);
    // A refresh that fails must leave the last good result in place, in the grid as well as in the
    // chart.
    EXPECT_EQ(gridRows(summaries.summaryGrid()), before);
    EXPECT_EQ(summaries.chartView().seriesCount(), 3);
}

TEST_F(SummaryWindow, SavedDocumentsAndADatabaseSwitchReachBothWindows)
{
    // Opened first so that both analysis windows are up at once when the sale is saved and when
    // the database changes.
    ASSERT_TRUE(shell::runCommand(QStringLiteral("mnuKarBilans")));
    wykSPROK &summaries = open();
    auto *balance = qobject_cast<analyses::karSPBIL *>(shell::findWindow(QStringLiteral("karSPBIL")));
    ASSERT_NE(balance, nullptr);
    sale(krajowa, "FVAT", "4/2024", 4, 2024, gotowka, {{"Towar D", "23", "H", {1000.00, 230.00, 1230.00}}});
    // Saving through the fixture does not go through a document window, so the refresh of the open
    // analyses is called here directly.
    registers::BilansOdswiez();
    // April has a sale and no purchases: the purchases cell stays empty and the income equals the
    // sales.
    EXPECT_EQ(gridRows(summaries.summaryGrid()).last(), QStringLiteral(u"4|Kwiecień|1 000,00||1 000,00|"));
    db::Recordset &rows = balance->DataSource()->Recordset();
    // Moves the balance window's own recordset to the row of section A, since the value on the
    // next line is read from the current row.
    rows.findFirst(QStringLiteral("Sekcja = 'A'"));
    EXPECT_EQ(analyses::moneyOf(rows.value(3)).toSqlString(), QStringLiteral("1350.4"));

    // Another database, with one period of its own.
    testing_support::TestDatabase other;
    // The old connection is closed before the other file is opened, and the windows stay up
    // meanwhile. They learn of the new database through the broadcast below.
    connection::BaseDisconnect();
    ASSERT_TRUE(connection::BaseConnect(other.path(), {}, false, false));
    addPeriod(5, 2025);
    // The two prefixes match karSPBIL and wykSPROK, so one broadcast reaches both windows.
    shell::broadcast(shell::namePrefixes({"kar", "wyk"}), [](shell::RegisterWindow &each) { each.BaseChange(); });
    settle();
    EXPECT_EQ(summaries.cmbRok->Text(), QStringLiteral("2025"));
    // The new database has a period but no documents, so the caption row is all that is left. The
    // period is what gives the year box its 2025 and keeps the refresh from failing.
    EXPECT_EQ(gridRows(summaries.summaryGrid()).size(), 1);
    EXPECT_EQ(balance->FiltrOpis(), QStringLiteral("Za okres: 05.2025 - 05.2025"));
    EXPECT_EQ(balance->DataSource()->Recordset().recordCount(), 3);
    EXPECT_TRUE(errors.reports().empty());
}

TEST_F(SummaryWindow, PrintingTakesWhatTheTemplatesRead)
{
    wykSPROK &summaries = open();
    // What the user copied stays on the clipboard through a printout.
    QGuiApplication::clipboard()->setText(QStringLiteral("skopiowane przez użytkownika"));
    const std::optional<analyses::AnalysisPrint> chart = analyses::analysisPrint(&summaries);
    ASSERT_TRUE(chart);
    EXPECT_EQ(chart->reportMask, QStringLiteral("SPWYK"));
    EXPECT_EQ(chart->caption, QStringLiteral("Wydruk - Zestawienia roczne"));
    EXPECT_EQ(chart->filterText, QStringLiteral("Rok: 2024"));
    EXPECT_EQ(chart->heading, QStringLiteral("Bilans - Sprzedaż - zakupy"));
    // The printout's job asks the window for its chart by name.
    QImage picture;
    // invokeMethod() returns false if no invokable method has this name and signature, so renaming
    // chartPicture or changing its return type fails here at run time and not when compiling.
    // Within one thread the call is direct, and the picture is filled on return.
    ASSERT_TRUE(QMetaObject::invokeMethod(&summaries, "chartPicture", Q_RETURN_ARG(QImage, picture)));
    // Measured in the view's logical size, without the device pixel ratio that the clipboard copy
    // is multiplied by.
    EXPECT_EQ(picture.size(), summaries.chartView().size());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("skopiowane przez użytkownika"));
    EXPECT_TRUE(QGuiApplication::clipboard()->image().isNull());

    analyses::karSPBIL balance;
    // Built directly, without the menu. Until open() has computed a balance there is nothing to
    // print, and the answer is an empty optional.
    EXPECT_FALSE(analyses::analysisPrint(&balance)) << "not before its first balance";
    balance.open(base());
    const std::optional<analyses::AnalysisPrint> rows = analyses::analysisPrint(&balance);
    ASSERT_TRUE(rows);
    EXPECT_EQ(rows->reportMask, QStringLiteral("SPBIL"));
    EXPECT_EQ(rows->caption, QStringLiteral("Wydruk - Bilans sprzedaż - zakupy"));
    EXPECT_TRUE(rows->recordSource.endsWith(QStringLiteral(" ORDER BY 1")));
    EXPECT_EQ(rows->filterText, QStringLiteral("Za okres: 11.2023 - 04.2024"));
    EXPECT_EQ(rows->heading, QStringLiteral("Rodzaj: Bilans wg: Rejestry"));
    // Any widget may be passed in; one that is not an analysis, such as the main window, gives no
    // print data.
    EXPECT_FALSE(analyses::analysisPrint(window.get()));
}

namespace {

// The value axis of large amounts: its labels in groups of thousands, as every amount reads.
TEST(SummaryChartAxis, ValuesReadInGroupsOfThousands)
{
    analyses::SummaryChart chart;
    analyses::ChartSeries sales{QStringLiteral("Sprzedaż"), {}};
    // Index 0 is January, and the false says that the point does have data. The other eleven
    // points keep their defaults.
    sales.points[0] = {num::Currency::fromUnits(150'000'000), false};
    chart.setSeries({sales});
    chart.resize(800, 600);
    // The axis labels are read from the scene, so the chart is shown and its pending events
    // handled before the items are searched.
    chart.show();
    QApplication::processEvents();
    QStringList labels;
    for (QGraphicsItem *item : chart.scene()->items())
        if (auto *text = dynamic_cast<QGraphicsTextItem *>(item)) {
            // The blank between groups may be a no-break space, depending on the locale. Each kind
            // of space is turned into a plain one so that the comparison does not depend on it.
            QString label = text->toPlainText();
            for (QChar &c : label)
                if (c.isSpace())
                    c = QLatin1Char(' '); // the locale's own blank between groups
            labels << label;
        }
    // The scene holds other texts too, such as further axis labels, so it is enough that this one
    // is among them.
    EXPECT_TRUE(labels.contains(QStringLiteral("150 000 000"))) << labels.join(" | ").toStdString();
}

} // namespace
