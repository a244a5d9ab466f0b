// The print dialog as its callers open it: its buttons by caption and masks, the remembered
// template and option, the actions a template list enables, remembering the settings, the
// pickers' rows, and the main window and printer given back however the dialog ends.
#include "PrintFixture.h"

#include "platform/controls/ValueBoxes.h"
#include "shell/WindowProtocol.h"

#include <QMenuBar>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTabWidget>

namespace {

// The tests open the dialog with a document mask, a report mask and a caption, then work its
// public controls and compare what they show, what was stored and what the main window and printer
// are left with. The caption does double duty: it decides which report button is shown and is the
// key under which settings are remembered. Questions and messages go to the fixture's script, so
// an answer must be queued before the action that asks for it.
class PrintDialogTest : public PrintFixture {};

// A caption starting with "Raport" shows button 2, the other captions here button 3. An empty mask
// switches its button off, and when both masks are given the documents button is the one pressed
// at the start.
TEST_F(PrintDialogTest, ButtonsAndListFollowTheCaptionAndTheMasks)
{
    const struct {
        const char *documentMask;
        const char *reportMask;
        const char *caption;
        int shownReportButton; // 2 or 3
        bool documentsEnabled;
        bool reportsEnabled;
        int pressed;
        const char *listedMask;
    } cases[] = {
        {"", "SPDOK", "Raport - Sprzedaż wg dokumentów", 2, false, true, 2, "SPDOK"},
        {"", "RPZAK", "Drukuj - Zakupy wg dokumentów", 3, false, true, 3, "RPZAK"},
        {"WIKON", "SWKON", "Wydruk - kontrahenci", 3, true, true, 1, "WIKON"},
        {"SPWYK", "", "Wydruk - Zestawienia roczne", 3, true, false, 1, "SPWYK"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.caption);
        reports::rapPrint &dialog = open(c.documentMask, c.reportMask, QString::fromUtf8(c.caption));
        EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8(c.caption));
        // Buttons 2 and 3 stand for the same report mask and exclude each other, so the one not
        // expected must be hidden.
        const int hidden = c.shownReportButton == 2 ? 3 : 2;
        EXPECT_TRUE(dialog.toolButton[c.shownReportButton]->isVisible());
        EXPECT_FALSE(dialog.toolButton[hidden]->isVisible());
        EXPECT_EQ(dialog.toolButton[1]->isEnabled(), c.documentsEnabled);
        EXPECT_EQ(dialog.toolButton[c.shownReportButton]->isEnabled(), c.reportsEnabled);
        EXPECT_TRUE(dialog.toolButton[c.pressed]->isChecked());
        EXPECT_EQ(dialog.MasSzab(), QString::fromLatin1(c.listedMask));
        EXPECT_GT(dialog.lstSzablon->ListCount(), 0);
        EXPECT_EQ(dialog.toolButton[2]->toolTip(), QStringLiteral("Szablony raportów"));
        EXPECT_EQ(dialog.toolButton[3]->toolTip(), QStringLiteral("Szablony wydruków z kartoteki"));
        dialog.close();
    }
}

TEST_F(PrintDialogTest, RememberedOptionCountsOnlyWhereItsButtonIsShownAndAMissingTemplateSelectsNothing)
{
    const QString reportCaption = QStringLiteral("Raport - Sprzedaż wg dokumentów");
    const QString registerCaption = QStringLiteral("Wydruk - kontrahenci");
    const struct {
        // A reference to one of the two strings declared above, which therefore have to outlive
        // the table.
        const QString &caption;
        const char *opcja;
        // "Kartoteka" stands for button 3 and "Raport" for button 2. If the caption hides the
        // remembered button, the dialog falls back to the documents mask: "Raport" under the
        // register caption lists WIKON, not SWKON.
        const char *listedMask;
    } cases[] = {
        {registerCaption, "Kartoteka", "SWKON"},
        {registerCaption, "Raport", "WIKON"},
        {reportCaption, "Kartoteka", "WIKON"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.opcja) + " " + c.caption.toStdString());
        shell::RepReportKeySave(c.caption, QStringLiteral("Opcja"), QString::fromLatin1(c.opcja));
        reports::rapPrint &dialog = open(QStringLiteral("WIKON"), QStringLiteral("SWKON"), c.caption);
        EXPECT_EQ(dialog.MasSzab(), QString::fromLatin1(c.listedMask));
        dialog.close();
    }

    // The loop left an option stored under this caption; it is emptied so that the dialog opens on
    // the WIKON list, where the remembered template belongs.
    shell::RepReportKeySave(registerCaption, QStringLiteral("Opcja"), QString());
    shell::RepReportKeySave(registerCaption, QStringLiteral("Szablon"), QStringLiteral("rapWIKON2"));
    reports::rapPrint &remembered = open(QStringLiteral("WIKON"), QStringLiteral("SWKON"), registerCaption);
    EXPECT_EQ(remembered.selectedTemplate(), QStringLiteral("rapWIKON2"));
    remembered.close();
    // A name that is in no list: the dialog must open with nothing selected, index -1, rather than
    // fall back to another template.
    shell::RepReportKeySave(registerCaption, QStringLiteral("Szablon"), QStringLiteral("rapNIEMA1"));
    reports::ReportPrint(window.get(), QStringLiteral("WIKON"), QStringLiteral("SWKON"), registerCaption);
    reports::rapPrint *missing = reports::rapPrint::instance();
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->selectedIndex(), -1);
    // With no template chosen the preview asks for one and runs nothing; the dialog stays.
    missing->cmdPodglad->click();
    EXPECT_EQ(script.texts(), QStringList{QStringLiteral("Wybierz szablon wydruku i spróbuj ponownie.")});
    EXPECT_TRUE(missing->isVisible());
    EXPECT_TRUE(errors.reports().empty());
}

// The mask NIEMA has no templates, so the actions that need one are off and the second tab is
// hidden.
TEST_F(PrintDialogTest, AnEmptyListSwitchesOffEverythingButSending)
{
    reports::rapPrint &dialog = open(QString(), QStringLiteral("NIEMA"), QStringLiteral("Raport - Nic"));
    EXPECT_EQ(dialog.lstSzablon->ListCount(), 0);
    EXPECT_FALSE(dialog.cmdDrukuj->isEnabled());
    EXPECT_FALSE(dialog.cmdPodglad->isEnabled());
    EXPECT_FALSE(dialog.cmdExport->isEnabled());
    EXPECT_FALSE(dialog.mnuUstawIdent->isEnabled());
    EXPECT_TRUE(dialog.cmdWyslij->isEnabled());
    EXPECT_FALSE(dialog.tabPrint->isTabVisible(1));
    // The margins and the style are the printer's and the user's, not a template's: they stay.
    EXPECT_TRUE(dialog.mnuUstawMarg->isEnabled());
    EXPECT_TRUE(dialog.mnuUstawStyl->isEnabled());

    reports::rapPrint &withRows = open(QStringLiteral("DOKNP"), QStringLiteral("FADOK"), QStringLiteral("Wydruk - x"));
    EXPECT_TRUE(withRows.tabPrint->isTabVisible(1));
    EXPECT_TRUE(withRows.cmdPodglad->isEnabled());
    // Printing needs a printer as well as a template, so the expected state is worked out from the
    // machine the test runs on.
    EXPECT_EQ(withRows.cmdDrukuj->isEnabled(), !QPrinterInfo::availablePrinterNames().isEmpty());
}

TEST_F(PrintDialogTest, RememberingAsksFirstAndNoWritesNothing)
{
    const QString caption = QStringLiteral("Raport - Sprzedaż wg dokumentów");
    reports::rapPrint &dialog = open(QString(), QStringLiteral("SPDOK"), caption);
    // The last entry is taken so that, in a list of several, the stored name is not just that of
    // the first one.
    dialog.lstSzablon->setListIndex(dialog.lstSzablon->ListCount() - 1);
    const QString chosen = dialog.selectedTemplate();
    setParam(dialog, QStringLiteral("Od daty"), QDate(2024, 3, 1));

    // Queued before the trigger, because the question is asked and answered while the action runs.
    script.answer(ui::Answer::No);
    dialog.mnuUstawPamietaj->trigger();
    ASSERT_EQ(script.asked().size(), 1u);
    EXPECT_EQ(script.asked()[0].text, QStringLiteral("Wybrany szablon oraz ustawione parametry zostaną zapamiętane "
                                                     "jako ustawienia początkowe okna. Zapamiętać ustawienia?"));
    EXPECT_EQ(script.asked()[0].defaultButton, ui::Answer::No);
    // After a refusal the keys must not exist at all; an empty stored value would count as a
    // failure too.
    EXPECT_FALSE(stored(caption, QStringLiteral("Szablon")));
    EXPECT_FALSE(stored(caption, QStringLiteral("Od daty")));

    script.answer(ui::Answer::Yes);
    dialog.mnuUstawPamietaj->trigger();
    EXPECT_EQ(storedText(caption, QStringLiteral("Szablon")), chosen);
    // The option is stored as the word for the pressed button, here button 2, and the date as
    // day.month.year text: 1 March 2024 becomes 01.03.2024.
    EXPECT_EQ(storedText(caption, QStringLiteral("Opcja")), QStringLiteral("Raport"));
    EXPECT_EQ(storedText(caption, QStringLiteral("Od daty")), QStringLiteral("01.03.2024"));
}

TEST_F(PrintDialogTest, TheMainWindowAndThePrinterComeBackHoweverTheDialogEnds)
{
    const QStringList printers = QPrinterInfo::availablePrinterNames();
    // The print handler is called directly because the button is off on a machine without
    // printers, and click() does nothing on a disabled button.
    const std::vector<std::pair<const char *, std::function<void(reports::rapPrint &)>>> ways = {
        {"Anuluj", [](reports::rapPrint &dialog) { dialog.cmdAnuluj->click(); }},
        {"close box", [](reports::rapPrint &dialog) { dialog.close(); }},
        {"Drukuj", [](reports::rapPrint &dialog) { dialog.cmdDrukuj_Click(); }},
    };
    for (const auto &[way, end] : ways) {
        SCOPED_TRACE(way);
        // Each round starts from an empty printer name, the value that has to be back after the
        // dialog has ended.
        shell::programPrinter().setPrinterName(QString());
        reports::rapPrint &dialog =
            open(QString(), QStringLiteral("SPDOK"), QStringLiteral("Raport - Sprzedaż wg dokumentów"));
        // While the dialog is open the main window is switched off, yet the dialog itself must
        // stay usable.
        EXPECT_FALSE(mainWindowOn());
        EXPECT_TRUE(dialog.isEnabled());
        EXPECT_TRUE(dialog.isVisible());
        if (!printers.isEmpty()) {
            // Choosing in the list changes the program's printer at once, before anything is
            // printed, which is why it has to be put back even after a cancel. Without printers
            // there is nothing to choose.
            dialog.cmbPrinter->setCurrentIndex(dialog.cmbPrinter->count() - 1);
            EXPECT_EQ(shell::programPrinter().printerName(), printers.last());
        }
        end(dialog);
        // The dialog is deleted through the event loop; the checks below need it gone, since
        // instance() is expected to be null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(reports::rapPrint::instance(), nullptr);
        EXPECT_TRUE(mainWindowOn());
        EXPECT_EQ(shell::programPrinter().printerName(), QString());
        // The parameter rows live in shared state outside the dialog, so they too must be emptied
        // for the next one.
        EXPECT_EQ(reports::RepStan().paramCount(), 0);
    }
}

TEST_F(PrintDialogTest, AContractorChosenInThePickerFillsTheClickRow)
{
    insert(QStringLiteral("swgko"), {{"Nazwa", QStringLiteral("Hurtownie")}});
    // The symbol holds an apostrophe and a Polish letter, and both must reach the parameter row
    // unchanged.
    insert(QStringLiteral("swkon"), {{"Nazwa", QStringLiteral("Hurtownia Łódź")},
                                     {"Symbol", QStringLiteral("HŁ'1")},
                                     {"Indgko", value(QStringLiteral("SELECT Indgko FROM swgko"))}});
    const qint32 key = value(QStringLiteral("SELECT Indkon FROM swkon")).toInt();
    reports::rapPrint &dialog =
        open(QString(), QStringLiteral("SPKON"), QStringLiteral("Raport - Sprzedaż wg kontrahentów"));
    // Empties the row and leaves it current, which the next line relies on when it passes the
    // current row's caption.
    setParam(dialog, QStringLiteral("Kontrahent"), QVariant());
    dialog.RepParamClick(dialog.parParam->Caption());
    QWidget *picker = shell::findWindow(QStringLiteral("dajSWKON"));
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->parentWidget(), &dialog);
    EXPECT_TRUE(picker->isEnabled());
    // The picker keeps the window that asked for it, here the dialog and not the main window.
    EXPECT_EQ(dynamic_cast<shell::PickerWindow *>(picker)->oknoParent, &dialog);

    db::Recordset row = base().openRecordset(QStringLiteral("SELECT * FROM swkon"), db::RecordsetType::Snapshot);
    // Stands in for the user's choice by handing over the record directly. The row then holds two
    // things: the contractor's key as its value and the symbol as the text shown.
    dialog.WpiszSWKON(row);
    EXPECT_EQ(dialog.parParam->Value().toString(), QString::number(key));
    EXPECT_EQ(dialog.parParam->Text(), QStringLiteral("HŁ'1"));
    picker->close();
    // Any other caption opens nothing.
    dialog.RepParamClick(QStringLiteral("Rejestr"));
    EXPECT_TRUE(errors.reports().empty());
}

} // namespace
