/*
 * Drives a register window, a grid over a query with filters, a sort order, a card, a popup and
 * stored widths, inside a main window and on a test database. KarTest supplies the query and a
 * quick filter, CardTest the card for one row. A command on the register opens the card and hands
 * it a key; the card reads the row, saves it and calls KarRefreshRow on its parent, which reads
 * the rows again and stands on the saved one. The fixture builds the profile, the main window and
 * three rows first, and a register joins the main window before it is loaded.
 */
#include "support/QtPrint.h"
#include "framework/RegisterWindowBase.h"

#include "../shell/SettingsFixture.h"

#include "framework/RecordHelpers.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Script.h"
#include "shell/BandBar.h"
#include "shell/Settings.h"
#include "shell/mdiMenu.h"
#include "support/TestDatabase.h"

#include <QAction>
#include <QApplication>
#include <QTimer>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

// The test library finds PrintTo by the namespace of the argument's type, so it has to stand in
// Qt's own namespace if Qt is built with one. Printing the type name too tells the number 1 from
// the text 1 in a failed comparison.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QVariant &value, std::ostream *out)
{
    *out << value.typeName() << ' ' << value.toString().toStdString();
}
QT_END_NAMESPACE

namespace {

// A classification register with one quick filter box: the classification kind.
class KarTest : public framework::RegisterWindowBase {
public:
    // The query carries neither WHERE nor ORDER BY, as the base adds both. keyBox has to match the
    // object name CardTest gives its key box, and keyField the column its rows are found by.
    KarTest()
        : RegisterWindowBase({.name = QStringLiteral("karSWKLA"),
                              .caption = QStringLiteral("Symbole klasyfikacji statystycznych"),
                              .section = QStringLiteral("Klasyfikacja"),
                              .baseQuery = QStringLiteral("SELECT lp, Symksp, Indksp FROM swkla"),
                              .sortOrder = QStringLiteral("Symksp"),
                              .keyField = QStringLiteral("lp"),
                              .popupKind = QStringLiteral("slownik"),
                              .keyBox = QStringLiteral("txtLp")})
    {
    }
    // Public so that a test can fill it in; a change shows at the next KarRefresh.
    QString kind; // the quick filter box
    // Handed to the card when it is created, so a test assigns it before the first command that
    // opens one.
    db::Database cardDatabase;
    using RegisterWindowBase::card;

    // Counts through the data source, so the filter in force applies.
    qint64 rowCount() { return DataSource()->aggregate(QStringLiteral("Count"), QStringLiteral("lp")).toLongLong(); }
    // Reads the field from the grid's current row, whose number is the bookmark.
    QVariant current(const char *field)
    {
        db::Recordset &rows = DataSource()->Recordset();
        return rows.valueAt(grid()->Bookmark(), rows.fieldIndex(QString::fromLatin1(field)));
    }

protected:
    // Defined further down, because it needs the complete CardTest.
    QWidget *createCard() override;
    // Kind K1 gives Indksp = 'K1'. Empty text means no quick filter.
    QString quickFilter() const override { return kind.isEmpty() ? QString() : "Indksp = '" + kind + "'"; }
    // Ends with a semicolon and a blank because the description of the saved filter is joined
    // straight on to it.
    QString quickFilterDescription() const override
    {
        return kind.isEmpty() ? QString() : "Klasyfikacja: " + kind + "; ";
    }
};

// A card for one classification symbol: reads and saves through a record, checked against the table.
class CardTest : public QWidget, public shell::RegisterWindow, public shell::RecordCard {
public:
    explicit CardTest(db::Database database) : m_database(std::move(database))
    {
        setObjectName(QStringLiteral("dokSWKLA"));
        // A card starts in the mode for a new record. The tag has to be right before the key box
        // changes, since that change reads the record by the tag.
        shell::setWindowTag(this, QStringLiteral("Nowy"));
        // The boxes are members as well as children. They are destroyed before the QWidget base
        // and leave its list of children then, so nothing is deleted twice.
        for (QLineEdit *box : {&txtLp, &txtSymksp, &txtIndksp})
            box->setParent(this);
        txtLp.setObjectName(QStringLiteral("txtLp"));
        // The key box drives the reading: with the tag Popraw a new key loads that row, with Nowy
        // it just empties the boxes.
        connect(&txtLp, &QLineEdit::textChanged, this, [this] { KarOdczyt(shell::windowTag(this)); });
    }
    QLineEdit txtLp, txtSymksp, txtIndksp;

    void KarOdczyt(const QString &opcja) override
    {
        // Cleared before anything else, so that a new record, an empty key or a key not found
        // never shows the previous row's values.
        txtSymksp.clear();
        txtIndksp.clear();
        if (opcja != QLatin1String("Popraw") || txtLp.text().isEmpty())
            return;
        db::Recordset rs = m_database.openRecordset(QStringLiteral("SELECT Symksp, Indksp FROM swkla WHERE lp = ?"),
                                                    db::RecordsetType::Snapshot, {txtLp.text().toInt()});
        if (rs.eof())
            return;
        txtSymksp.setText(rs.value(0).toString());
        txtIndksp.setText(rs.value(1).toString());
    }
    QVariant KarZapisz(QString &opcja) override
    {
        // Spans the whole save; a refused record returns before the commit.
        db::Transaction transaction(m_database);
        db::Recordset rs = m_database.openRecordset(QStringLiteral("swkla"));
        if (opcja == QLatin1String("Nowy")) {
            rs.addNew();
        } else {
            // An existing record is looked up by the key in the box, then opened for change.
            rs.findFirst("lp = " + txtLp.text());
            rs.edit();
        }
        // An empty box becomes Null, which is what makes the check report a required field as
        // missing.
        rs.setValue(QStringLiteral("Symksp"), framework::TextToRst(txtSymksp.text()));
        rs.setValue(QStringLiteral("Indksp"), framework::TextToRst(txtIndksp.text()));
        // The check sees the values while the row is still pending, so a refusal can drop it
        // before it reaches the table.
        if (!framework::RstCheck(m_database, rs, QStringLiteral("swkla"))) {
            rs.cancelUpdate();
            return false;
        }
        rs.update();
        transaction.commit();
        // The code never sets lp for a new row, so the record has to stand on the saved row before
        // the key can be read back from it.
        rs.setBookmark(*rs.lastModified());
        txtLp.setText(rs.value(QStringLiteral("lp")).toString());
        shell::setWindowTag(this, QStringLiteral("Popraw"));
        // Gives null when there is no parent or it is no register; the save then stands without a
        // refresh. Otherwise the register gets the mode and the key to find the row by.
        if (auto *parent = dynamic_cast<shell::RegisterWindow *>(KarParent.data()))
            parent->KarRefreshRow(opcja, txtLp.text().toInt());
        return true;
    }

private:
    db::Database m_database;
};

// The register takes charge of the card: deleting the register deletes it too.
QWidget *KarTest::createCard()
{
    return new CardTest(cardDatabase);
}

class RegisterWindow : public CleanProfile {
protected:
    void SetUp() override
    {
        // The profile has to be in place before the main window is built, and TearDown undoes the
        // two in reverse.
        CleanProfile::SetUp();
        main = std::make_unique<shell::mdiMenu>();
        main->resize(900, 400);
        main->show();
        // Added out of order, so that A1 in the first row proves the sorting. C3 is of kind K2 and
        // the others of K1, so a filter on K1 leaves two rows.
        for (const char *symbol : {"C3", "A1", "B2"})
            add(QString::fromLatin1(symbol), symbol[0] == 'C' ? QStringLiteral("K2") : QStringLiteral("K1"));
    }
    void TearDown() override
    {
        // Takes down any register a test left open while the database, a member, still exists.
        main.reset();
        CleanProfile::TearDown();
    }
    // Returns the key the database gave the row. It is looked up by symbol, so a symbol should be
    // used once per test.
    qint32 add(const QString &symbol, const QString &kind)
    {
        database.execute(QStringLiteral("INSERT INTO swkla (Symksp, Indksp) VALUES (?, ?)"), {symbol, kind});
        return database.openRecordset("SELECT lp FROM swkla WHERE Symksp = '" + symbol + "'").value(0).toInt();
    }
    KarTest *openRegister()
    {
        // The main window owns the register from here on, and load comes after it has been added
        // and shown.
        auto *window = new KarTest;
        main->addChild(window)->showMaximized();
        window->load(database);
        return window;
    }
    QString statusPanel1() const { return main->statusPanel(1)->text(); }

    // Declared before the reference that is initialized from it.
    testing_support::TestDatabase fixture;
    db::Database &database = fixture.open();
    std::unique_ptr<shell::mdiMenu> main;
};

TEST_F(RegisterWindow, SavedFilterIsKeptByUseFilterAndClearedWithout)
{
    KarTest *kar = openRegister();
    // The condition 1 = 1 is there without any filter, so that each filter can be added as a text
    // beginning with And.
    EXPECT_EQ(kar->currentQuery(), QStringLiteral("SELECT lp, Symksp, Indksp FROM swkla WHERE 1 = 1 ORDER BY Symksp"));
    EXPECT_EQ(kar->rowCount(), 3);
    EXPECT_EQ(kar->current("Symksp"), QStringLiteral("A1"));

    kar->kind = QStringLiteral("K1");
    // K1 leaves A1 and B2, and the added condition leaves B2 alone. The arguments are the WHERE
    // add-on, the filter on sums, the description and the name. The status panel shows the name,
    // while FiltrOpis joins both descriptions.
    kar->KarRefresh(true, QStringLiteral(" And ( Symksp = 'B2' )"), {}, QStringLiteral("Symbol = B2; "),
                    QStringLiteral("tylko B2"));
    EXPECT_EQ(kar->rowCount(), 1);
    EXPECT_EQ(kar->FiltrOpis(), QStringLiteral("Klasyfikacja: K1; Symbol = B2; "));
    EXPECT_EQ(statusPanel1(), QStringLiteral("Filtr: tylko B2"));

    // Left-out texts apply the filter in force again; a filter on sums alone brings no WHERE add-on.
    kar->KarRefresh(true);
    EXPECT_EQ(kar->rowCount(), 1);
    kar->KarRefresh(true, {}, QStringLiteral(" And ( sum(x) > 1 )"), QStringLiteral("Suma > 1; "),
                    QStringLiteral("sumy"));
    // The WHERE add-on was left out in the last call and so stays, while the name is replaced.
    EXPECT_EQ(kar->FiltrQuery(), QStringLiteral(" And ( Symksp = 'B2' )"));
    EXPECT_EQ(kar->NazwaFiltru(), QStringLiteral("sumy"));
    EXPECT_EQ(statusPanel1(), QStringLiteral("Filtr: sumy"));

    kar->setWindowTitle(QStringLiteral("zmieniony"));
    // Without the filter the saved texts are dropped but the quick filter box still counts: A1 and
    // B2 remain. The window title goes back to the caption as well.
    kar->KarRefresh(false);
    EXPECT_EQ(kar->rowCount(), 2);
    EXPECT_EQ(kar->FiltrQuery(), QString());
    EXPECT_EQ(kar->OpisFiltru(), QString());
    EXPECT_EQ(kar->NazwaFiltru(), QString());
    EXPECT_EQ(kar->FiltrOpis(), QStringLiteral("Klasyfikacja: K1; "));
    EXPECT_EQ(kar->windowTitle(), QStringLiteral("Symbole klasyfikacji statystycznych"));
    EXPECT_NE(statusPanel1(), QStringLiteral("Filtr: sumy"));
}

TEST_F(RegisterWindow, RefreshRowStandsOnTheRowAndKeepsItsScreenLine)
{
    // Sixty rows, D10 to D69, make the list longer than the window, so that the grid has something
    // to scroll.
    for (int i = 10; i < 70; ++i)
        add(QStringLiteral("D%1").arg(i), QStringLiteral("K1"));
    KarTest *kar = openRegister();
    controls::DataGrid &grid = *kar->grid();

    // A new row: found wherever it falls.
    const qint32 added = add(QStringLiteral("B5"), QStringLiteral("K1"));
    kar->KarRefreshRow(QStringLiteral("Nowy"), added);
    EXPECT_EQ(kar->current("lp"), added);
    EXPECT_EQ(kar->current("Symksp"), QStringLiteral("B5"));

    // A changed row that moved further down stays on the line the user saw it on.
    kar->KarSetRow(add(QStringLiteral("D40a"), QStringLiteral("K1")));
    // Puts the current row three lines below the top. The line actually reached is measured next,
    // and it must not be 0, or staying on it would prove little.
    grid.setFirstRow(grid.Bookmark() - 3);
    const int line = grid.Bookmark() - grid.FirstRow();
    ASSERT_GT(line, 0);
    const qint32 moved = kar->current("lp").toInt();
    // Changed behind the window's back: D40a moves from just after D40 to just after D55, and the
    // register learns of it through KarRefreshRow.
    database.execute(QStringLiteral("UPDATE swkla SET Symksp = 'D55a' WHERE lp = ?"), {moved});
    kar->KarRefreshRow(QStringLiteral("Popraw"), moved);
    EXPECT_EQ(kar->current("Symksp"), QStringLiteral("D55a"));
    EXPECT_EQ(grid.Bookmark() - grid.FirstRow(), line);

    // A key the rows lack leaves the grid where the refresh put it.
    kar->KarRefreshRow(QStringLiteral("Popraw"), 999999);
    // No particular row is expected, just that the grid still stands on one.
    EXPECT_FALSE(kar->current("lp").isNull());
}

TEST_F(RegisterWindow, CardChecksTheRecordThenSavesAndTheRegisterFindsIt)
{
    KarTest *kar = openRegister();
    // Built by hand instead of by a command, so the test has to set its parent itself.
    CardTest card(database);
    card.KarParent = kar;
    card.txtSymksp.setText(QStringLiteral("A0"));

    {
        // The block ends this script before the next one starts, so the second save is judged by
        // its own messages.
        ui::Script script;
        // KarZapisz takes the mode by reference, so it needs a variable.
        QString mode = QStringLiteral("Nowy");
        EXPECT_FALSE(card.KarZapisz(mode).toBool());
        EXPECT_EQ(script.texts(),
                  QStringList{QStringLiteral("Wymagane jest wprowadzenie danych do pola [KLASYFIKACJA]. "
                                             "Wprowadź dane i spróbuj ponownie.")});
    }
    // The refused record has left no row behind.
    EXPECT_EQ(kar->rowCount(), 3);

    card.txtIndksp.setText(QStringLiteral("K9"));
    QString mode = QStringLiteral("Nowy");
    ui::Script script;
    EXPECT_TRUE(card.KarZapisz(mode).toBool());
    EXPECT_TRUE(script.texts().isEmpty());
    EXPECT_EQ(shell::windowTag(&card), QStringLiteral("Popraw"));
    EXPECT_EQ(kar->rowCount(), 4);
    EXPECT_EQ(kar->current("Symksp"), QStringLiteral("A0"));
    // The register stands on the key that the save wrote into the card's box.
    EXPECT_EQ(kar->current("lp"), card.txtLp.text().toInt());
}

TEST_F(RegisterWindow, RowCommandsOpenOneCardForTheCurrentRowOrANewOne)
{
    KarTest *kar = openRegister();
    kar->cardDatabase = database;
    // B3 is the only row of kind K7, and the refresh makes it the current one, so the card's boxes
    // show which row was opened.
    kar->KarRefreshRow(QStringLiteral("Nowy"), add(QStringLiteral("B3"), QStringLiteral("K7")));
    kar->cmdPopraw_Click();
    auto *card = dynamic_cast<CardTest *>(kar->card());
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->isVisible());
    EXPECT_EQ(card->KarParent.data(), kar);
    EXPECT_EQ(shell::windowTag(card), QStringLiteral("Popraw"));
    EXPECT_EQ(card->txtSymksp.text(), QStringLiteral("B3"));
    EXPECT_EQ(card->txtIndksp.text(), QStringLiteral("K7"));

    kar->cmdNowy_Click();
    // The card is loaded once and reused; the second command changes its tag and empties it.
    EXPECT_EQ(kar->card(), card);
    EXPECT_EQ(shell::windowTag(card), QStringLiteral("Nowy"));
    EXPECT_EQ(card->txtLp.text(), QString());
    EXPECT_EQ(card->txtSymksp.text(), QString());

    // Closing the register unloads its card.
    QPointer<QWidget> loaded = card;
    delete kar;
    EXPECT_TRUE(loaded.isNull());
}

TEST_F(RegisterWindow, SortOrderIsTheUsersUntilResetAndAFaultyOneFallsBackToTheFirstColumn)
{
    const QString key = QStringLiteral("Order Symbole klasyfikacji statystycznych");
    // Stored before the window opens, because load reads it. Column 2 is Symksp, so C3 comes
    // first.
    shell::RegParProgSave(key, QStringLiteral("2 DESC"));
    KarTest *kar = openRegister();
    EXPECT_TRUE(kar->currentQuery().endsWith(QStringLiteral(" ORDER BY 2 DESC")));
    EXPECT_EQ(kar->current("Symksp"), QStringLiteral("C3"));

    {
        ui::Script script;
        // The choice 0 puts back the register's own sort order, stores it and reads the rows
        // again. The column widths wait for the next opening, which is what the message says.
        kar->KarSaveParam(QStringLiteral("0"));
        EXPECT_EQ(script.texts(),
                  QStringList{QStringLiteral(
                      "Standardowa szerokość kolumn tablicy zostanie ustawiona po ponownym otwarciu okna.")});
    }
    EXPECT_EQ(kar->Porzadek(), QStringLiteral("Symksp"));
    EXPECT_EQ(shell::RegParProgRead(key, {}), QStringLiteral("Symksp"));
    EXPECT_EQ(kar->current("Symksp"), QStringLiteral("A1"));

    // Gives ORDER BY followed by a comma, which cannot run. The register retries with column 1,
    // without a message, and keeps that order.
    kar->setPorzadek(QStringLiteral(", Symksp"));
    ui::Script script;
    kar->KarRefresh(true);
    EXPECT_TRUE(script.texts().isEmpty());
    EXPECT_EQ(kar->Porzadek(), QStringLiteral("1"));
    EXPECT_TRUE(kar->currentQuery().endsWith(QStringLiteral(" ORDER BY 1")));
    EXPECT_EQ(kar->rowCount(), 3);

    // Any other failure is reported and the sort order stays.
    kar->setPorzadek(QStringLiteral("Symksp ASC DESC"));
    kar->KarRefresh(true);
    EXPECT_FALSE(script.texts().isEmpty());
    EXPECT_EQ(kar->Porzadek(), QStringLiteral("Symksp ASC DESC"));
}

TEST_F(RegisterWindow, GridFontFollowsTheSettingWhenAboveZero)
{
    KarTest *kar = openRegister();
    // Read before any refresh of the test, as the size that unusable settings must leave alone.
    const int standard = kar->grid()->font().pointSize();
    // The cases run in this order on one window. A setting of zero, below zero or without a number
    // leaves the font as it was, so -3 expects the 14 of the case before it. 2147483648 is one
    // more than a 32-bit int holds and also ends as 8.
    const QList<std::pair<const char *, int>> cases = {{"0", standard},
                                                       {"", standard},
                                                       {"abc", standard},
                                                       {"14", 14},
                                                       {"-3", 14},
                                                       {"17", 17},
                                                       // a size the dialog does not offer is its default
                                                       {"100000", 8},
                                                       {"9", 8},
                                                       {"14", 14},
                                                       {"2147483648", 8}};
    for (const auto &[setting, expected] : cases) {
        shell::settings().CzcionkaKartoteki = QString::fromLatin1(setting);
        kar->GridRefresh();
        EXPECT_EQ(kar->grid()->font().pointSize(), expected) << setting;
        // The header must follow the grid's font.
        EXPECT_EQ(kar->grid()->horizontalHeader()->font().pointSize(), expected) << setting;
    }
}

TEST_F(RegisterWindow, RightClickShowsThePopupOfTheWindowsKindOnTheRowUnderThePointer)
{
    KarTest *kar = openRegister();
    controls::DataGrid &grid = *kar->grid();
    QStringList shown;
    // The popup holds up the emit below until it is closed. The timer fires while it is open,
    // notes the visible items and closes it; without that the test would hang.
    QTimer::singleShot(0, [&] {
        if (QWidget *popup = QApplication::activePopupWidget()) {
            for (QAction *item : popup->actions())
                if (item->isVisible() && !item->isSeparator())
                    shown << item->objectName();
            popup->close();
        }
    });
    // The third row, while the grid stands on the first, so the bookmark 2 at the end proves that
    // the click moved it.
    const QRect third = grid.visualRect(grid.model()->index(2, 1));
    emit grid.customContextMenuRequested(third.center());
    EXPECT_TRUE(shown.contains(QStringLiteral("mnuRSNowy")));
    EXPECT_FALSE(shown.contains(QStringLiteral("mnuRSSumuj")));
    EXPECT_EQ(grid.Bookmark(), 2);
}

TEST_F(RegisterWindow, ColumnWidthsSurviveARefreshAndAreBackAfterSavingAndReopening)
{
    KarTest *kar = openRegister();
    kar->grid()->setColWidth(1, 150);
    kar->KarRefresh(true);
    EXPECT_EQ(kar->grid()->ColWidth(1), 150);
    // The choice 1 stores the widths as they are, for the next register of this kind.
    kar->KarSaveParam(QStringLiteral("1"));
    delete kar;

    kar = openRegister();
    EXPECT_NEAR(kar->grid()->ColWidth(1), 150, 1);
}

TEST_F(RegisterWindow, BandWidthsAreStoredWithEitherChoiceAndRestoredAtTheNextOpening)
{
    // The bands are set before load, so that their stored widths can be applied there.
    const auto openWithBands = [this] {
        auto *window = new KarTest;
        auto *bands = new shell::BandBar(QStringLiteral("coolKar"));
        bands->addBand(new QLineEdit, 300, 1500);
        bands->addBand(new QLineEdit, 300, 1500);
        window->setBandBar(bands);
        main->addChild(window)->showMaximized();
        window->load(database);
        return window;
    };
    KarTest *kar = openWithBands();
    // Differs from the sizes the bands are added with, so a restored width cannot be mistaken for
    // a starting one.
    kar->bandBar()->setBandWidth(1, 2400);
    ui::Script script; // the message of the standard widths
    // The choice 0 resets the columns, yet the band widths are stored all the same.
    kar->KarSaveParam(QStringLiteral("0"));
    delete kar;

    kar = openWithBands();
    EXPECT_NEAR(kar->bandBar()->bandWidth(1), 2400, 15);
}

TEST_F(RegisterWindow, ActivationSwitchesTheRegisterCommands)
{
    // Gives the menu command an empty handler, so that the test can watch its item being switched.
    shell::setCommand(QStringLiteral("mnuKarZnajdz"), [] {});
    KarTest *kar = openRegister();
    QAction *find = main->menuItem(QStringLiteral("mnuKarZnajdz"));
    EXPECT_TRUE(find->isEnabled());

    // A plain widget is no register, so bringing it to the front must switch the command off.
    auto *other = new QWidget;
    other->setObjectName(QStringLiteral("slojed"));
    main->addChild(other)->show();
    main->area()->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(other->parentWidget()));
    EXPECT_FALSE(find->isEnabled());
    main->area()->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(kar->parentWidget()));
    EXPECT_TRUE(find->isEnabled());
    // The handler is not tied to this window, so it is taken out again for the tests that follow.
    shell::setCommand(QStringLiteral("mnuKarZnajdz"), {});
}

} // namespace
