// The print commands of the main window: what each register caption prints, the sales mask by the
// row's kind and the register, "&Drukuj..." over a real register window, the "&Raport" items, and
// the print rights of the menu that registering the commands keeps.
#include "PrintFixture.h"

#include "framework/RegisterWindowBase.h"
#include "platform/controls/DataGrid.h"
#include "sales/SaveServices.h"
#include "support/ListLength.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

namespace {

// The tests register the print commands on the fixture's main window, trigger them by caption,
// menu item, toolbar button or command name, and read the outcome from the dialog that
// rapPrint::instance() returns. The choice of target and mask is also checked without a window, by
// calling printTargetFor and documentMask with made-up cells and registers. Tests over real rows
// need salesDocumentsWindow, because the print target reads the grid by column position. A dialog
// has to be closed, and in loops its deferred deletion delivered, before the next one is examined.
class PrintCommandsTest : public PrintFixture {
protected:
    void SetUp() override
    {
        PrintFixture::SetUp();
        reports::InstallCommands();
    }

    // A register of the sales documents whose grid has the kind in column 1, the number in 2, the
    // contractor in 5 and the bank account in 35, as the program's register has them.
    framework::RegisterWindowBase *salesDocumentsWindow()
    {
        // Position matters here, not the name: counted from 0, Inddok falls on 1, Numer on 2 and
        // Indkon on 5. The constants k3 and k4 only hold places 3 and 4.
        QStringList columns = {"Indrsp", "Inddok", "Numer", "0 AS k3", "0 AS k4", "Indkon"};
        // Six columns are listed already, so the 29 fillers k6 to k34 take places 6 to 34 and
        // Indrch, appended next, lands on 35. Adding a column above without shortening this loop
        // would shift the bank account.
        for (int column = 6; column < 35; ++column)
            columns << QStringLiteral("0 AS k%1").arg(column);
        columns << QStringLiteral("Indrch");
        framework::RegisterWindowBase::Setup setup;
        setup.name = QStringLiteral("karFADOK");
        setup.caption = QStringLiteral("Dokumenty sprzedaży");
        setup.baseQuery =
            QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) + QStringLiteral(" FROM fadok");
        // The tests address rows by position, so the order has to be fixed: with the numbers
        // 1/03/24 and 2/03/24 the rows are 0 and 1.
        setup.sortOrder = QStringLiteral("Numer");
        setup.record = QStringLiteral("Dokument");
        auto *register_ = new framework::RegisterWindowBase(setup);
        register_->setWindowTitle(setup.caption);
        register_->load(base());
        // Shown, as a register the user opens: a hidden child is never made the active one once the
        // main window has been shown.
        QMdiSubWindow *child = window->addChild(register_);
        child->show();
        window->area()->setActiveSubWindow(child);
        return register_;
    }
};

// For the sales documents the made-up kind "c1" is none of the special kinds, so the mask comes
// from the register alone: BRUTTO with STOPKA gives DOKBS.
TEST_F(PrintCommandsTest, EachRegisterCaptionPrintsItsMasksUnderItsCaption)
{
    shell::SalesRegister sales;
    sales.Indrsp = 4;
    sales.PodstawaVAT = QStringLiteral("BRUTTO");
    sales.SposobVAT = QStringLiteral("STOPKA");
    sales.MiesiacVAT = true;
    // A cell answers with its own column number, so a parameter shows which column it was read
    // from: "c35" can only come from column 35.
    const auto cell = [](int column) { return QStringLiteral("c%1").arg(column); };
    const struct {
        const char *child;
        const char *documentMask;
        const char *reportMask;
        const char *caption;
    } cases[] = {
        {"Kontrahenci", "WIKON", "SWKON", "Wydruk - kontrahenci"},
        {"Produkty", "WIPRO", "SWPRO", "Wydruk - Produkty"},
        {"Dokumenty sprzedaży", "DOKBS", "FADOK", "Wydruk - Dokumenty sprzedaży"},
        {"Pozycje dokumentów sprzedaży", "", "FAPOZ", "Wydruk - Pozycje dokumentów sprzedaży"},
        {"Dokumenty zakupu", "", "ZADOK", "Wydruk - Dokumenty zakupu"},
        {"Pozycje dokumentów zakupu", "", "ZAPOZ", "Wydruk - Pozycje dokumentów zakupu"},
        {"Symbole klasyfikacji statystycznych", "", "SWKLA", "Wydruk - Symbole klasyfikacji statystycznych"},
        {"Bilans sprzedaż - zakupy", "", "SPBIL", "Wydruk - Bilans sprzedaż - zakupy"},
        {"Zestawienia roczne", "SPWYK", "", "Wydruk - Zestawienia roczne"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.child);
        const std::optional<reports::PrintRequest> target =
            reports::printTargetFor(QString::fromUtf8(c.child), cell, sales);
        // An assertion that stops the test, since the lines below dereference the optional.
        ASSERT_TRUE(target.has_value());
        EXPECT_EQ(target->MasSzabDok, QString::fromLatin1(c.documentMask));
        EXPECT_EQ(target->MasSzabRap, QString::fromLatin1(c.reportMask));
        EXPECT_EQ(target->Caption, QString::fromUtf8(c.caption));
    }
    // Slot 0 of the parameters stays empty and the values count from 1. For a contractor slot 1 is
    // the key taken from column 0.
    EXPECT_EQ(reports::printTargetFor(QStringLiteral("Kontrahenci"), cell, sales)->ParRap[1], QVariant("c0"));
    const reports::ReportParameters documents =
        reports::printTargetFor(QStringLiteral("Dokumenty sprzedaży"), cell, sales)->ParRap;
    // Slots 1 and 4 to 6 come from the register (key, basis, method, month flag), the others from
    // the row: number from column 2, kind from column 1, bank account from column 35 and
    // contractor from column 5.
    const reports::ReportParameters expected = {QVariant(), 4, "c2", "c1", "BRUTTO", "STOPKA", true, "c35", "c5"};
    EXPECT_EQ(documents, expected);
    // The caption must match whole and in the same letter case: an added suffix or a small first
    // letter finds no target, so nothing would be printed.
    EXPECT_FALSE(reports::printTargetFor(QStringLiteral("Kontrahenci [Nowy]"), cell, sales).has_value());
    EXPECT_FALSE(reports::printTargetFor(QStringLiteral("kontrahenci"), cell, sales).has_value());
}

// The kind is weighed first: KFWDT gives DOKWD even in a BRUTTO and STOPKA register, which would
// otherwise lead to DOKBS.
TEST_F(PrintCommandsTest, TheSalesMaskFollowsTheRowsKindThenTheRegister)
{
    // For the other kinds the basis gives the fourth letter (N or B) and the method the fifth (P
    // or S), so NETTO with STOPKA makes DOKNS. A basis in small letters or an empty one gives an
    // empty mask.
    const struct {
        const char *kind;
        const char *basis;
        const char *method;
        const char *mask;
    } cases[] = {
        {"KFWDT", "BRUTTO", "STOPKA", "DOKWD"},  {"FWDT", "", "", "DOKWD"},
        {"FVAT", "NETTO", "POZYCJA", "DOKNP"},   {"FVAT", "NETTO", "STOPKA", "DOKNS"},
        {"KFVAT", "BRUTTO", "POZYCJA", "DOKBP"}, {"FVAT", "BRUTTO", "STOPKA", "DOKBS"},
        {"FVAT", "netto", "POZYCJA", ""},        {"FVAT", "", "", ""},
    };
    for (const auto &c : cases) {
        shell::SalesRegister sales;
        sales.PodstawaVAT = QString::fromLatin1(c.basis);
        sales.SposobVAT = QString::fromLatin1(c.method);
        EXPECT_EQ(reports::documentMask(QString::fromLatin1(c.kind), sales), QString::fromLatin1(c.mask))
            << c.kind << " " << c.basis << " " << c.method;
    }
}

TEST_F(PrintCommandsTest, PrintCommandTakesTheActiveRegistersCurrentRow)
{
    reports::DrukujOkno(); // no window inside the main window: nothing
    EXPECT_EQ(reports::rapPrint::instance(), nullptr);

    // The two rows differ in number, kind, contractor and bank account, so the parameters of the
    // dialog tell which row was taken.
    insert(QStringLiteral("fadok"), {{"Indrsp", salesRegister},
                                     {"Inddok", "FVAT"},
                                     {"Numer", "1/03/24"},
                                     {"Datawyst", QDate(2024, 3, 1)},
                                     {"Miesiac", 3},
                                     {"Rok", 2024},
                                     {"Indkon", 7},
                                     {"Indrch", 3}});
    insert(QStringLiteral("fadok"), {{"Indrsp", salesRegister},
                                     {"Inddok", "KFWDT"},
                                     {"Numer", "2/03/24"},
                                     {"Datawyst", QDate(2024, 3, 2)},
                                     {"Miesiac", 3},
                                     {"Rok", 2024},
                                     {"Indkon", 8},
                                     {"Indrch", 5}});
    framework::RegisterWindowBase *register_ = salesDocumentsWindow();
    // Bookmarks count from 0 in the sort order, so 1 is the document 2/03/24, the row whose kind
    // calls for DOKWD.
    register_->grid()->setBookmark(1);
    EXPECT_TRUE(shell::runCommand(QStringLiteral("mnuBazaDrukuj")));
    reports::rapPrint *dialog = reports::rapPrint::instance();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Wydruk - Dokumenty sprzedaży"));
    EXPECT_EQ(dialog->Request.MasSzabDok, QStringLiteral("DOKWD"));
    EXPECT_EQ(dialog->Request.MasSzabRap, QStringLiteral("FADOK"));
    // Slot 1 is the key of the sales register, not a grid cell; the bank account and contractor
    // below are expected as the text of their cells.
    EXPECT_EQ(dialog->ParRap(1), QVariant(salesRegister));
    EXPECT_EQ(dialog->ParRap(2), QVariant("2/03/24"));
    EXPECT_EQ(dialog->ParRap(3), QVariant("KFWDT"));
    EXPECT_EQ(dialog->ParRap(7), QVariant("5"));
    EXPECT_EQ(dialog->ParRap(8), QVariant("8"));
    dialog->close();

    // The same path through the toolbar button, now on the first row. Its kind FVAT leaves the
    // mask to the register, and DOKNP means the seeded one works with NETTO and POZYCJA.
    register_->grid()->setBookmark(0);
    window->toolButtonClicked(QStringLiteral("Drukuj..."));
    ASSERT_NE(reports::rapPrint::instance(), nullptr);
    EXPECT_EQ(reports::rapPrint::instance()->Request.MasSzabDok, QStringLiteral("DOKNP"));
    EXPECT_EQ(reports::rapPrint::instance()->ParRap(2), QVariant("1/03/24"));
}

// The current row's document deleted by another workstation after the list learnt its rows: the
// printout of that document is refused, the user told and the list read again.
TEST_F(PrintCommandsTest, ADocumentDeletedElsewhereIsToldAndNotPrinted)
{
    // The numbers are padded to three digits so that sorting them as text keeps their numeric
    // order: row 120, counted from 0, is then 121/03/24, the one deleted below.
    for (int n = 1; n <= 150; ++n)
        insert(QStringLiteral("fadok"), {{"Indrsp", salesRegister},
                                         {"Inddok", "FVAT"},
                                         {"Numer", QStringLiteral("%1/03/24").arg(n, 3, 10, QLatin1Char('0'))},
                                         {"Datawyst", QDate(2024, 3, 1)},
                                         {"Miesiac", 3},
                                         {"Rok", 2024}});
    framework::RegisterWindowBase *register_ = salesDocumentsWindow();
    db::Recordset &rows = register_->DataSource()->Recordset();
    testing_support::waitForLength(rows); // the program waits: the list learns its length
    db::endReads();
    ASSERT_EQ(rows.fetch(0), 150);
    // Deleted straight in the database, behind the list's back, so the list goes on holding 150
    // rows until it reads this one.
    base().execute(QStringLiteral("DELETE FROM fadok WHERE Numer = '121/03/24'"));
    // The user clicks its row, read only now and shown as deleted.
    controls::DataGrid &grid = *register_->grid();
    const QModelIndex at = grid.model()->index(120, 2);
    // Row 120 is far below the first screen; without scrolling, the centre of its rectangle would
    // lie outside the viewport and the click would miss it.
    grid.scrollTo(at);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(at).center());
    // Both conditions must hold before printing: the row is known as deleted and it is the current
    // one. Otherwise the refusal below would prove nothing.
    ASSERT_TRUE(rows.isDeleted(120));
    ASSERT_EQ(grid.Bookmark(), 120);

    // The command still counts as run, although it ends in a message instead of a dialog.
    EXPECT_TRUE(shell::runCommand(QStringLiteral("mnuBazaDrukuj")));
    EXPECT_EQ(reports::rapPrint::instance(), nullptr);
    EXPECT_EQ(script.texts(),
              QStringList{"Dokument już nie istnieje: usunięto go na innym stanowisku. Lista zostanie odświeżona."});
    // The recordset is fetched anew from the data source rather than through `rows`, because the
    // refusal has the list read again. One row fewer, 149, shows that it was.
    testing_support::waitForLength(register_->DataSource()->Recordset());
    EXPECT_EQ(register_->DataSource()->Recordset().fetch(0), 149);
}

TEST_F(PrintCommandsTest, ReportItemsOpenTheirReportTemplates)
{
    for (const reports::ReportMenuItem &item : reports::reportMenuItems()) {
        SCOPED_TRACE(item.item);
        QAction *action = window->menuItem(QString::fromLatin1(item.item));
        ASSERT_NE(action, nullptr);
        EXPECT_TRUE(action->isEnabled());
        action->trigger();
        reports::rapPrint *dialog = reports::rapPrint::instance();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), QString::fromUtf8(item.caption));
        EXPECT_EQ(dialog->MasSzab(), QString::fromLatin1(item.mask));
        // These items carry a report mask only, so the dialog has no document templates to offer
        // and its first button is off.
        EXPECT_TRUE(dialog->Request.MasSzabDok.isEmpty());
        EXPECT_FALSE(dialog->toolButton[1]->isEnabled());
        EXPECT_GT(dialog->lstSzablon->ListCount(), 0);
        dialog->close();
        // Closing leaves the deletion to the event loop; delivering it here keeps the next round
        // from finding this item's dialog through instance().
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Pins the size of the table, as the loop above would also pass over an empty or shortened
    // one.
    EXPECT_EQ(reports::reportMenuItems().size(), 14u);
    // The purchase summary by contractors shares the sales one's remembered settings.
    shell::RepReportKeySave(QStringLiteral("Raport - Sumaryczny wg kontrahentów"), QStringLiteral("Szablon"),
                            QStringLiteral("rapZGKON1"));
    // Remembered settings are kept under the caption, so a template saved under the shared caption
    // is the one selected here.
    window->menuItem(QStringLiteral("mnuRapSumZakKon"))->trigger();
    EXPECT_EQ(reports::rapPrint::instance()->selectedTemplate(), QStringLiteral("rapZGKON1"));
}

TEST_F(PrintCommandsTest, RegisteringKeepsThePrintRights)
{
    // The actions are looked up once and checked after each of the four registrations, so
    // registering has to keep these same objects in the menu and toolbar.
    QAction *print = window->menuItem(QStringLiteral("mnuBazaDrukuj"));
    const QList<QAction *> buttons = window->toolButtons(QStringLiteral("Drukuj..."));
    ASSERT_EQ(buttons.size(), 1);
    // At level E+W the requested state decides. P stays off although on was asked, and P+W stays
    // on although off was asked.
    const struct {
        const char *level;
        bool enabledAsked;
        bool enabled;
    } cases[] = {{"E+W", true, true}, {"E+W", false, false}, {"P", true, false}, {"P+W", false, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.level) + (c.enabledAsked ? " on" : " off"));
        // The order is the point: level, then the menu state, then registering, which must leave
        // that state as it finds it.
        become(QString::fromLatin1(c.level));
        shell::MenuDrukujEnable(c.enabledAsked);
        reports::InstallCommands();
        EXPECT_EQ(print->isEnabled(), c.enabled);
        EXPECT_EQ(buttons[0]->isEnabled(), c.enabled);
    }
}

} // namespace

// The sales document editor prints a saved document through the printer the print commands give it.
TEST_F(PrintCommandsTest, TheSalesEditorsPrinterOpensTheDialogWithTheDocumentsMask)
{
    // The printer was put in place by InstallCommands in SetUp; it is checked first because an
    // empty one could not be called below.
    ASSERT_TRUE(bool(sales::reportPrinter()));
    sales::PrintRequest request;
    request.owner = window.get();
    request.documentMask = QStringLiteral("DOKNP");
    request.caption = QStringLiteral("Drukuj - Dokument sprzedaży");
    // The editor counts its parameters from 0 and the dialog from 1, so parameters[1], the
    // document number, is read back as ParRap(2).
    request.parameters[0] = 1;
    request.parameters[1] = QStringLiteral("1/12/2024");
    sales::reportPrinter()(request);
    reports::rapPrint *dialog = reports::rapPrint::instance();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), request.caption);
    EXPECT_EQ(dialog->Request.MasSzabDok, QStringLiteral("DOKNP"));
    EXPECT_EQ(dialog->ParRap(2).toString(), QStringLiteral("1/12/2024"));
    dialog->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
