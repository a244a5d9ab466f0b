// The balance window opened from the main menu over the seeded database: its first balance, the
// boxes of every kind and grouping, the main window's period, sorting and the saved settings, the
// commands it switches, and what a refresh that cannot run leaves.
#include "AnalysesFixture.h"

#include "analyses/Balance.h"
#include "analyses/karSPBIL.h"
#include "framework/ColumnWidths.h"
#include "platform/controls/ListControls.h"
#include "platform/db/Recordset.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QMdiArea>

#include <sqlite3.h>

using analyses::karSPBIL;

namespace {

// The rows the window shows, in its order, as "section|label|sign|net".
QStringList shownRows(karSPBIL &balance)
{
    // Reads the recordset the window itself displays, by row number and without moveNext. A
    // recordset that is not open gives an empty list.
    db::Recordset &rows = balance.DataSource()->Recordset();
    QStringList shown;
    if (!rows.isOpen())
        return shown;
    // The bound is asked for again on each pass: fetch is told how many rows the loop needs next,
    // and the loop ends once the count it returns no longer exceeds the row number.
    for (qint64 row = 0; row < rows.fetch(row + 1); ++row) {
        QStringList fields;
        for (int field = 0; field < 3; ++field)
            fields << rows.valueAt(row, field).toString();
        const QVariant net = rows.valueAt(row, 3);
        fields << (net.isNull() ? QString() : analyses::moneyOf(net).toSqlString());
        shown << fields.join(QLatin1Char('|'));
    }
    return shown;
}

// Turns the grid's marked rows into their section letters. They come in the order SelBookmarks
// gives, which need not be the order on screen: sorted by "1 DESC, 2", E is on top and the tests
// still expect A, C, E.
QStringList selectedSections(karSPBIL &balance)
{
    QStringList sections;
    for (int row : balance.grid()->SelBookmarks())
        sections << balance.DataSource()->Recordset().valueAt(row, 0).toString();
    return sections;
}

} // namespace

class BalanceWindow : public AnalysesFixture {
protected:
    // The base fixture is set up first and the command added after it; TearDown undoes the two in
    // reverse.
    void SetUp() override
    {
        AnalysesFixture::SetUp();
        // The print command comes with the reports; a stand-in lets its state be seen.
        shell::setCommand(QStringLiteral("mnuBazaDrukuj"), [] {});
    }
    void TearDown() override
    {
        shell::setCommand(QStringLiteral("mnuBazaDrukuj"), {});
        AnalysesFixture::TearDown();
    }

    // Opens the window as the menu does, lets pending work finish, then finds it by name. The
    // reference belongs to that opening: after closing the window, a test must call this again.
    karSPBIL &open()
    {
        EXPECT_TRUE(shell::runCommand(QStringLiteral("mnuKarBilans")));
        settle();
        auto *balance = qobject_cast<karSPBIL *>(shell::findWindow(QStringLiteral("karSPBIL")));
        EXPECT_NE(balance, nullptr);
        return *balance;
    }
    // Asks the menu anew at each call, so it can be used before and after a window closes.
    bool enabled(const char *item) const { return window->menuItem(QString::fromLatin1(item))->isEnabled(); }
};

TEST_F(BalanceWindow, OpensOnEveryPeriodWithTheTotalsMarked)
{
    karSPBIL &balance = open();
    EXPECT_EQ(balance.windowTitle(), QStringLiteral("Bilans sprzedaż - zakupy"));
    EXPECT_EQ(balance.cmbRodzaj->Text(), QStringLiteral("Bilans"));
    EXPECT_EQ(balance.cmbGrupa->Text(), QStringLiteral("Rejestry"));
    EXPECT_EQ(balance.FiltrOpis(), QStringLiteral("Za okres: 11.2023 - 04.2024"));
    EXPECT_EQ(balance.printHeading(), QStringLiteral("Rodzaj: Bilans wg: Rejestry"));
    // Section order; within a section the engine's.
    QStringList rows = shownRows(balance);
    // The first and last rows can be checked before sorting because sections A and E hold one row
    // each.
    EXPECT_EQ(rows.first(), QStringLiteral("A|Sprzedaż ogółem|+|350.4"));
    EXPECT_EQ(rows.last(), QStringLiteral("E|DOCHÓD ZE SPRZEDAŻY|=|60"));
    // The window starts sorted by section alone, so the two B rows, and the two D rows, may come
    // in either order. Sorting the texts makes the full comparison independent of that.
    rows.sort();
    EXPECT_EQ(rows, (QStringList{"A|Sprzedaż ogółem|+|350.4", "B| - w tym: Sprzedaż eksport||200",
                                 "B| - w tym: Sprzedaż krajowa||150.4", "C|Zakupy, wydatki ogółem|-|290.4",
                                 "D| - w tym: Koszty||50", "D| - w tym: Zakupy krajowe||240.4",
                                 "E|DOCHÓD ZE SPRZEDAŻY|=|60"}));
    EXPECT_EQ(selectedSections(balance), (QStringList{"A", "C", "E"}));
    // Marking the totals leaves the grid's current row on the last of them.
    EXPECT_EQ(balance.DataSource()->Recordset().valueAt(balance.grid()->Bookmark(), 0).toString(), QStringLiteral("E"));
    const QStringList captions{"Sekcja",    "Nazwa pozycji",  "Znak", "Wartość netto",
                               "Kwota VAT", "Wartość brutto", "Uwagi"};
    for (int column = 0; column < captions.size(); ++column)
        EXPECT_EQ(balance.grid()->model()->headerData(column, Qt::Horizontal).toString(), captions[column]);
    // Column 5 is the gross amount, and the grid shows 400.99 with a decimal comma.
    EXPECT_EQ(balance.grid()->model()->index(0, 5).data().toString(), QStringLiteral("400,99"));
    // Find, mark and copy rows and print are the window's; filter and sums are not.
    for (const char *item : {"mnuKarZnajdz", "mnuEdycjaZaznaczWiersze", "mnuEdycjaKopiujWiersze", "mnuBazaDrukuj"})
        EXPECT_TRUE(enabled(item)) << item;
    for (const char *item : {"mnuKarFiltr", "mnuKarSumuj"})
        EXPECT_FALSE(enabled(item)) << item;
    EXPECT_FALSE(window->cmbSpRejestr()->isHidden());
}

TEST_F(BalanceWindow, EveryKindAndGroupingChosenInTheBoxes)
{
    karSPBIL &balance = open();
    const struct {
        const char *kind;
        QStringList groupings;
    } kinds[] = {{"B", {"Rejestry", "Wyróżnik"}},
                 {"V", {"Stawki VAT", "Wyróżnik"}},
                 {"S", {"Wyróżnik", "Stawki VAT", "Nazwa produktu", "Forma płatności"}},
                 {"Z", {"Wyróżnik #1", "Wyróżnik #2", "Dotyczy", "Forma płatności"}}};
    for (const auto &kind : kinds) {
        // Choosing a kind refills the grouping box, so its list is compared before any grouping is
        // picked.
        balance.cmbRodzaj->setValue(QString::fromLatin1(kind.kind));
        EXPECT_EQ(boxTexts(balance.cmbGrupa), kind.groupings) << kind.kind;
        for (int item = 0; item < balance.cmbGrupa->ListCount(); ++item) {
            // Picking an item must refresh the rows by itself; the test makes no refresh call.
            balance.cmbGrupa->setListIndex(item);
            const analyses::BalanceChoice choice = balance.choice();
            // The expected rows come from the query for the window's own choice. This proves that
            // the boxes reach the query and its rows reach the grid, while the amounts are left to
            // the tests of the query.
            const QString sql = analyses::balanceQuery(choice) + QStringLiteral(" ORDER BY 1, 2");
            QStringList expected;
            for (db::Recordset rows = base().openRecordset(sql, db::RecordsetType::Snapshot); !rows.eof();
                 rows.moveNext())
                expected << rows.value(0).toString() + QLatin1Char('|') + rows.value(1).toString();
            QStringList shown;
            // Keeps section and label only: "A|Sprzedaż ogółem|+|350.4" becomes "A|Sprzedaż
            // ogółem".
            for (const QString &row : shownRows(balance))
                shown << row.section(QLatin1Char('|'), 0, 1);
            // Both lists are sorted the same way, since the window need not order labels within a
            // section as the query above does.
            shown.sort();
            expected.sort();
            EXPECT_EQ(shown, expected) << kind.kind << "/" << choice.grouping.toStdString();
            // Kinds B and V must have their three totals marked after each choice. For S and Z the
            // selection must be empty, so marks left from an earlier kind would fail here.
            const QStringList totals = analyses::marksTotals(choice.kind, choice.grouping)
                                           ? QStringList{QStringLiteral("A"), QStringLiteral("C"), QStringLiteral("E")}
                                           : QStringList();
            EXPECT_EQ(selectedSections(balance), totals) << kind.kind << "/" << choice.grouping.toStdString();
        }
    }
}

TEST_F(BalanceWindow, FollowsThePeriodOfTheMainWindow)
{
    karSPBIL &balance = open();
    shell::ParametryProgramuOdczyt();
    window->cmbOkres()->setValue(QStringLiteral("3.2024"));
    // The test sends the signal itself after setting the value, then settles so that the balance
    // has followed before it is read.
    emit window->cmbOkres()->valueChanged();
    settle();
    // One month in the main window fills both boxes of the balance, and "3.2024" is shown with two
    // month digits.
    EXPECT_EQ(balance.cmbMiesod->Text(), QStringLiteral("03.2024"));
    EXPECT_EQ(balance.cmbMiesdo->Text(), QStringLiteral("03.2024"));
    EXPECT_EQ(balance.FiltrOpis(), QStringLiteral("Za okres: 03.2024 - 03.2024"));
    EXPECT_EQ(shownRows(balance).first(), QStringLiteral("A|Sprzedaż ogółem|+|200.3"));
    // March sales and purchases are both 200.30 net, so the balance is a real zero and shows as
    // "0", not as an empty field.
    EXPECT_EQ(shownRows(balance).last(), QStringLiteral("E|DOCHÓD ZE SPRZEDAŻY|=|0"));
    // Back to every period: the oldest month to the newest.
    window->cmbOkres()->setValue(QVariant());
    emit window->cmbOkres()->valueChanged();
    settle();
    EXPECT_EQ(balance.FiltrOpis(), QStringLiteral("Za okres: 11.2023 - 04.2024"));
}

TEST_F(BalanceWindow, HeaderClicksSortAndStandardSettingsComeBack)
{
    karSPBIL &balance = open();
    const struct {
        int position;
        const char *sortText;
        const char *firstRow;
    } clicks[] = {{1, "1 DESC, 2", "E|DOCHÓD"}, {1, "1 ASC, 2", "A|Sprzedaż"}, {2, "2 DESC, 2", "C|Zakupy"}};
    for (const auto &click : clicks) {
        // The header counts columns from 0 and the sort text from 1.
        emit balance.grid()->horizontalHeader()->sectionClicked(click.position - 1);
        EXPECT_EQ(balance.sortText(), QString::fromLatin1(click.sortText));
        EXPECT_TRUE(shownRows(balance).first().startsWith(QString::fromUtf8(click.firstRow))) << click.sortText;
        // Sorting moves the totals to other rows, so the marks must be set again after each click.
        EXPECT_EQ(selectedSections(balance), (QStringList{"A", "C", "E"})) << click.sortText;
    }

    // "0" puts back the standard settings: the order changes and is stored at once, while the
    // column widths wait for the next opening, as the message says.
    balance.KarSaveParam(QStringLiteral("0"));
    EXPECT_EQ(balance.sortText(), QStringLiteral("2 ASC, 2"));
    EXPECT_EQ(shell::RegParProgRead(QStringLiteral("Order Bilans sprzedaż - zakupy"), QString()),
              QStringLiteral("2 ASC, 2"));
    EXPECT_EQ(script.texts(),
              QStringList{"Standardowa szerokość kolumn tablicy zostanie ustawiona po ponownym otwarciu okna."});
    // The breakdown labels begin with a space, so they sort ahead of the totals, and "Koszty"
    // comes first among them.
    EXPECT_TRUE(shownRows(balance).first().startsWith(QStringLiteral("D| - w tym: Koszty")));

    // Saved, the order and the widths are those of the next opening.
    balance.headerClicked(4);
    balance.grid()->setColumnWidth(1, 333);
    // "1" stores the settings as they stand, here the new order and the width of 333.
    balance.KarSaveParam(QStringLiteral("1"));
    balance.parentWidget()->close();
    // The closing must be finished before open() looks for the window by name, or the old one
    // could be found.
    settle();
    karSPBIL &again = open();
    EXPECT_EQ(again.sortText(), QStringLiteral("4 ASC, 2"));
    EXPECT_EQ(again.grid()->columnWidth(1), 333);
}

TEST_F(BalanceWindow, AStoredSortTextItCouldNotHaveWrittenGivesWayToTheFirstColumn)
{
    // There are seven columns, so 9 and 0 name none of them, and the middle text is not a sort
    // order at all. Each must be replaced by "1" and still show the seven rows, with no error
    // reported.
    for (const char *stored : {"9 DESC, 2", "1; DROP TABLE fadok", "0"}) {
        shell::RegParProgSave(QStringLiteral("Order Bilans sprzedaż - zakupy"), QString::fromLatin1(stored));
        karSPBIL &balance = open();
        EXPECT_EQ(balance.sortText(), QStringLiteral("1")) << stored;
        EXPECT_EQ(shownRows(balance).size(), 7) << stored;
        balance.parentWidget()->close();
        settle();
    }
    EXPECT_TRUE(errors.reports().empty());
}

TEST_F(BalanceWindow, NothingBuiltLeavesTheRowsAndAFailureIsReported)
{
    karSPBIL &balance = open();
    const QStringList before = shownRows(balance);
    const QString source = balance.DataSource()->RecordSource();
    // Without a grouping no query is built: the description empties, but the source and the rows
    // stay as they were, and this does not count as an error.
    balance.cmbGrupa->setValue(QVariant());
    EXPECT_TRUE(balance.FiltrOpis().isEmpty());
    EXPECT_EQ(balance.DataSource()->RecordSource(), source);
    EXPECT_EQ(shownRows(balance), before);
    EXPECT_TRUE(errors.reports().empty());

    // A valid grouping is put back while the table is still there, so the failure below can come
    // only from the renamed table.
    balance.cmbGrupa->setValue(QStringLiteral("R"));
    ASSERT_EQ(sqlite3_exec(base().handle(), "ALTER TABLE swrza RENAME TO swrza_gone", nullptr, nullptr, nullptr),
              SQLITE_OK);
    // The query now fails when run. The error is reported once under the window's title and
    // procedure, and the previous source and rows are kept.
    balance.KarRefresh(false);
    EXPECT_EQ(errors.procedures(), QStringList{"Bilans sprzedaż - zakupy:KarRefresh"});
    EXPECT_EQ(balance.DataSource()->RecordSource(), source);
    EXPECT_EQ(shownRows(balance), before);
    ASSERT_EQ(sqlite3_exec(base().handle(), "ALTER TABLE swrza_gone RENAME TO swrza", nullptr, nullptr, nullptr),
              SQLITE_OK);
    // With the table back under its name, a new kind must load normally: four rows, a total and
    // three parts, and still just the one report from before.
    balance.cmbRodzaj->setValue(QStringLiteral("S"));
    EXPECT_EQ(errors.reports().size(), 1u);
    EXPECT_EQ(shownRows(balance).size(), 4);
}

TEST_F(BalanceWindow, CommandsGoWithTheWindow)
{
    karSPBIL &balance = open();
    // Checked while the window is open, so that the disabled state below is known to come from the
    // closing.
    EXPECT_TRUE(enabled("mnuKarZnajdz"));
    balance.parentWidget()->close();
    settle();
    for (const char *item : {"mnuKarZnajdz", "mnuEdycjaZaznaczWiersze", "mnuEdycjaKopiujWiersze", "mnuBazaDrukuj",
                             "mnuKarFiltr", "mnuKarSumuj"})
        EXPECT_FALSE(enabled(item)) << item;
}
