// A stored purchase document loaded for correction, its amounts per rate (a rate since removed from
// the dictionary included), its stamps and attachments; the closing question; attachments opened and
// scanned.
#include "PurchasesFixture.h"

#include "platform/controls/OrvGrid.h"
#include "platform/os/Desktop.h"
#include "platform_scan/SaneTestDevice.h"
#include "purchases/RateGrid.h"
#include "registers/AttachmentMenu.h"
#include "registers/Attachments.h"
#include "registers/dlgScaner.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>

namespace {

using namespace purchases;

// Works on a register with all the optional blocks switched on, so that each stored field has a
// control to appear in. The document itself is added by the tests that need it.
class EditorLoading : public PurchasesFixture {
protected:
    // The base class prepares the fixture first, as the rows and the register added here build on
    // it.
    void SetUp() override
    {
        PurchasesFixture::SetUp();
        rows("INSERT INTO swwks (Indprg, Indwks, Nazwa) VALUES (?, ?, ?)",
             {{"JV", "K1", "Koszty"}, {"J2", "X", "Inne"}});
        reg = addRegister(
            "Pełny",
            {{"Termin", true}, {"StawkiVAT", true}, {"Wyroznik", true}, {"Wyroznik2", true}, {"Zatwierdzanie", true}});
    }
    // The values are chosen so that a wrong source shows: three different dates, a VAT month that
    // is not the month of issue, and a bookkeeping mark that is off. The apostrophes in the
    // supplier's number check that quoted text survives the round trip.
    void addFullDocument()
    {
        addDocument(reg, "7/03/2024", QDate(2024, 3, 15),
                    {{"Dotyczy", "Paliwo"},
                     {"Wymwyj", 1},
                     {"Inddok", "RZ"},
                     {"Numdok", "FV 'ż' 1/2024"},
                     {"Datawyst", QDate(2024, 3, 14)},
                     {"Datasprz", QDate(2024, 3, 13)},
                     {"WartNetto", 110.0},
                     {"WartVAT", 23.8},
                     {"WartBrutto", 133.8},
                     {"Indwal", "EUR"},
                     {"Indfpl", przelew},
                     {"TerPlat", QDate(2024, 3, 28)},
                     {"RejVAT", true},
                     {"Indwks", "K1"},
                     {"MiesVAT", 2},
                     {"RokVAT", 2024},
                     {"Indwks2", "X"},
                     {"Indoso", "AB"},
                     {"Ksiega", false},
                     {"Zaplacono", 50.0},
                     {"Indkon", 5},
                     {"Nazkon", "Hurtownia"},
                     {"Adrkon", "Warszawa"},
                     {"Idekon", "NIP: 1"},
                     {"Uwagi", "pilne"},
                     {"ZatwMer", "AB 01.03.2024 10:00"}});
        // The two rows agree with the stored totals: 100 + 10 = 110 net, 23 + 0.80 = 23.80 VAT and
        // 123 + 10.80 = 133.80 gross.
        addAmount(reg, "7/03/2024", "23", 100, 23, 123, "towar");
        addAmount(reg, "7/03/2024", "8", 10, 0.8, 10.8);
    }

    // Assigned in SetUp, and since GoogleTest builds a new fixture object for each test, no number
    // carries over from one test to the next.
    qint32 reg = 0;
};

// Filling the controls runs through the same fields a user edits, so besides the values this
// checks that loading leaves the change mark off and does not put start values or fresh sums in
// place of what was stored.
TEST_F(EditorLoading, StoredDocumentFillsEveryFieldAndCountsAsUnchanged)
{
    addFullDocument();
    dokZADOK *editor = openStored(reg, "7/03/2024");
    EXPECT_EQ(editor->windowTitle(), "Dokument zakupu VAT [Poprawa]");
    EXPECT_EQ(shell::windowTag(editor), "Popraw");
    EXPECT_EQ(editor->txtNumer->text(), "7/03/2024");
    EXPECT_EQ(editor->DokNumerStary, "7/03/2024");
    EXPECT_EQ(editor->txtData->Value().toDate(), QDate(2024, 3, 15));
    EXPECT_EQ(editor->txtDotyczy->currentText(), "Paliwo");
    EXPECT_TRUE(editor->cbWymwyj->isChecked());
    EXPECT_EQ(editor->cmbInddok->Value().toString(), "RZ");
    EXPECT_FALSE(editor->cbKsiega->isChecked()); // the stored mark, not the kind's
    EXPECT_EQ(editor->txtNumdok->text(), "FV 'ż' 1/2024");
    EXPECT_EQ(editor->txtDatawyst->Value().toDate(), QDate(2024, 3, 14));
    EXPECT_EQ(editor->txtDatasprz->Value().toDate(), QDate(2024, 3, 13));
    EXPECT_EQ(editor->txtRazBrutto->text(), "133,80");
    EXPECT_EQ(editor->cmbIndwal->Value().toString(), "EUR");
    EXPECT_EQ(editor->cmbIndfpl->Value().toInt(), przelew);
    EXPECT_EQ(editor->txtTerplat->Value().toDate(), QDate(2024, 3, 28));
    // Counted from the issue date: 14 March to 28 March is 14 days. From the document's own date,
    // 15 March, it would be 13.
    EXPECT_EQ(editor->cmbDni->currentText(), "14");
    EXPECT_TRUE(editor->cbRejVAT->isChecked());
    EXPECT_EQ(editor->cmbokoVAT->Value().toString(), "2.2024"); // the stored VAT month
    EXPECT_EQ(editor->cmbIndwks->Value().toString(), "K1");
    EXPECT_EQ(editor->cmbIndwks2->Value().toString(), "X");
    EXPECT_EQ(editor->DokAutor, "AB");
    EXPECT_EQ(editor->DokZaplacono, num::Currency::fromUnits(50));
    EXPECT_EQ(editor->DokKontrahent.Indkon, 5);
    EXPECT_EQ(editor->DokKontrahent.Idekon, "NIP: 1");
    // Name and address are separate columns shown together in one box, a line each.
    EXPECT_EQ(editor->txtNazkon->toPlainText(), "Hurtownia\nWarszawa");
    EXPECT_EQ(editor->txtUwagi->toPlainText(), "pilne");
    // Row 0 is the head and the rates run from the highest, so row 1 is 23 and row 2 is 8.
    EXPECT_EQ(editor->gridPoz->CellText(1, col::Netto), "100,00");
    EXPECT_EQ(editor->gridPoz->CellText(1, col::Uwagi), "towar");
    EXPECT_EQ(editor->gridPoz->CellText(2, col::KwotaVAT), "0,80");
    // Nothing is stored for this rate, and its cell stays blank instead of showing 0,00.
    EXPECT_EQ(editor->gridPoz->CellText(3, col::Netto), "");
    EXPECT_EQ(editor->txtRazNetto->text(), "110,00"); // the stored totals stand until an edit
    EXPECT_FALSE(editor->DokZmieniony);
    EXPECT_TRUE(errors.reports().empty());
    editor->close(); // nothing changed: no question
    EXPECT_FALSE(editor->isVisible());
}

// Both halves expect March, the month of the issue date, but for different reasons: the first
// document has no VAT month stored, the second has one that its register does not use.
TEST_F(EditorLoading, VatMonthOfALoadedDocumentFollowsTheIssueDateUnlessMarkerOneKeepsOne)
{
    // A month and year of 0 count as not stored, even though this register has the first marker,
    // so 14 March 2024 gives 3.2024.
    addDocument(reg, "1/03/2024", QDate(2024, 3, 15),
                {{"Datawyst", QDate(2024, 3, 14)}, {"RejVAT", true}, {"MiesVAT", 0}, {"RokVAT", 0}});
    dokZADOK *editor = openStored(reg, "1/03/2024");
    EXPECT_EQ(editor->cmbokoVAT->Value().toString(), "3.2024");
    // Lacks the first marker, so the stored February is passed over. The full document with the
    // same stored month, in a register that has the marker, loads as 2.2024.
    const qint32 plain = addRegister("Bez wyróżników");
    addDocument(plain, "1/03/2024", QDate(2024, 3, 15),
                {{"Datawyst", QDate(2024, 3, 14)}, {"RejVAT", true}, {"MiesVAT", 2}, {"RokVAT", 2024}});
    editor = openStored(plain, "1/03/2024");
    EXPECT_EQ(editor->cmbokoVAT->Value().toString(), "3.2024");
}

TEST_F(EditorLoading, RowOfNullsLoadsWithPlnAndNothingPaid)
{
    // Apart from the document kind the optional columns are left out, so the editor has to supply
    // harmless values: PLN, zero paid, contractor 0, empty text and no stamp.
    addDocument(reg, "1/03/2024", QDate(2024, 3, 15), {{"Inddok", "FZ"}});
    dokZADOK *editor = openStored(reg, "1/03/2024");
    EXPECT_EQ(editor->cmbIndwal->Value().toString(), "PLN");
    EXPECT_EQ(editor->DokZaplacono, num::Currency());
    EXPECT_EQ(editor->txtNumdok->text(), "");
    EXPECT_EQ(editor->DokKontrahent.Indkon, 0);
    EXPECT_FALSE(editor->cbZatwMer->isChecked());
    EXPECT_TRUE(errors.reports().empty());
}

TEST_F(EditorLoading, StampsOfALoadedDocumentLockForUsersButNotForAdministrators)
{
    addFullDocument();
    // Adds the second stamp; the first is already part of the full document. No WHERE is needed,
    // as this is the one document the test has added.
    base().execute("UPDATE zadok SET ZatwZap = 'AB 02.03.2024 11:00'");
    for (bool admin : {false, true}) {
        SCOPED_TRACE(admin ? "administrator" : "user");
        // Set before the document is opened, because the lock on the stamps is decided for the
        // user working at that time.
        connection::currentUser().UserAdmin = admin;
        dokZADOK *editor = openStored(reg, "7/03/2024");
        EXPECT_TRUE(editor->cbZatwMer->isChecked());
        EXPECT_TRUE(editor->cbZatwZap->isChecked());
        EXPECT_EQ(editor->labZatwMer->text(), "AB 01.03.2024 10:00");
        EXPECT_EQ(editor->labZatwzap->text(), "AB 02.03.2024 11:00");
        EXPECT_EQ(editor->cbZatwMer->isEnabled(), admin);
        EXPECT_EQ(editor->cbZatwZap->isEnabled(), admin);
        editor->close();
    }
    // Back to an ordinary user, both to clear the shared user state and to show that the open
    // stamps of a new document do not depend on administrator rights.
    connection::currentUser().UserAdmin = false;
    dokZADOK *fresh = openNew(reg);
    EXPECT_TRUE(fresh->cbZatwMer->isEnabled());
    // The label must not carry over a stamp from the documents opened before.
    EXPECT_EQ(fresh->labZatwMer->text(), "");
}

// Amounts at a rate since removed from the dictionary stay in the grid and in the totals.
TEST_F(EditorLoading, AmountsAtARemovedRateGetARowOfTheirOwn)
{
    addFullDocument();
    // The dictionary holds 23, 8, 5 and 0, so 7 stands for a rate that was removed after the
    // document was saved.
    addAmount(reg, "7/03/2024", "7", 200, 14, 214);
    dokZADOK *editor = openStored(reg, "7/03/2024");
    // Index of the last row: 0 is the head, 1 to 4 are the dictionary's rates, and 5 is the row
    // added for the removed one.
    const int extra = editor->gridPoz->Rows() - 1;
    ASSERT_EQ(extra, 5);
    EXPECT_EQ(editor->gridPoz->CellText(extra, col::StVAT), "7");
    EXPECT_EQ(editor->gridPoz->CellText(extra, col::Netto), "200,00");
    editor->gridPoz->setCellText(extra, col::Netto, "300");
    // Reports the edit as if the user had made it, which sets off the recalculation. userEdited
    // counts rows without the head and columns from 0, so both indexes are one less than those
    // given to setCellText.
    editor->gridPoz->userEdited(extra - 1, col::Netto - 1);
    // The VAT keeps its stored 14,00 although 7% of 300 would be 21,00: at a removed rate it is
    // not worked out again. Just the gross follows, 300 + 14 = 314.
    EXPECT_EQ(editor->gridPoz->CellText(extra, col::KwotaVAT), "14,00");
    EXPECT_EQ(editor->gridPoz->CellText(extra, col::Brutto), "314,00");
    // All the rows count towards the totals, the added one too: 100 + 10 + 300 = 410 net, and 23 +
    // 0.80 + 14 = 37.80 VAT.
    EXPECT_EQ(editor->txtRazNetto->text(), "410,00");
    EXPECT_EQ(editor->txtRazVAT->text(), "37,80");

    // A new document has only the dictionary's rates.
    editor->DokZmieniony = false;
    // With the change mark cleared first, closing asks no question that would wait for an answer.
    editor->close();
    editor = openNew(reg);
    EXPECT_EQ(editor->gridPoz->Rows(), 5);
}

// Rates that cannot be read leave the grid without rows, and the user is told.
TEST_F(EditorLoading, RatesThatCannotBeReadAreReported)
{
    // Dropped before the editor opens, so that reading the rates fails while the register is being
    // set up.
    base().dropTable("swvat");
    dokZADOK *editor = openNew(reg);
    // Exactly one report, so a single failure is not announced to the user several times over; a
    // mismatch prints the procedures that did report.
    EXPECT_EQ(errors.procedures().filter(":UstawRejestr").size(), 1) << errors.procedures().join(" | ").toStdString();
    // The one row left is the head.
    EXPECT_EQ(editor->gridPoz->Rows(), 1);
    EXPECT_TRUE(editor->rates().isEmpty());
}

TEST_F(EditorLoading, NotesTabGivesWayToAttachmentsOnlyWithoutNotes)
{
    addDocument(reg, "1/03/2024", QDate(2024, 3, 15));
    addDocument(reg, "2/03/2024", QDate(2024, 3, 15), {{"Uwagi", "uwagi"}});
    // Both documents get the same two attachments, which leaves the notes as the one difference
    // that can decide the tab.
    for (const char *number : {"1/03/2024", "2/03/2024"})
        registers::storeAttachments(base(), {"ZADOK", reg, number, 0}, "Pełny",
                                    {{0, "skan", "<Dokumenty>\\skan.jpg"}, {0, "umowa", "c:\\umowa.pdf"}});
    dokZADOK *editor = openStored(reg, "1/03/2024");
    EXPECT_EQ(editor->lstZrodlo->topLevelItemCount(), 2);
    // Tab 1 holds the attachments and comes to the front since there are no notes to read. The
    // second document has notes, so tab 0 stays in front despite its attachments.
    EXPECT_EQ(editor->tabUwagi->currentIndex(), 1);
    editor->close();
    editor = openStored(reg, "2/03/2024");
    EXPECT_EQ(editor->tabUwagi->currentIndex(), 0);
}

TEST_F(EditorLoading, ClosingAChangedDocumentAsksAndFollowsTheAnswer)
{
    addFullDocument();
    // "saved" is what the save replies and "saves" how often it must be called. A refused save has
    // to keep the window open just as Cancel does, or the changes would be lost.
    const struct {
        const char *name;
        ui::Answer answer;
        bool saved;
        bool closed;
        int saves;
    } cases[] = {
        {"cancel", ui::Answer::Cancel, false, false, 0},
        {"no", ui::Answer::No, false, true, 0},
        {"yes refused", ui::Answer::Yes, false, false, 1},
        {"yes saved", ui::Answer::Yes, true, true, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture counts the saves across the whole test, so the count restarts for each case.
        saves = 0;
        saveAnswers(c.saved);
        dokZADOK *editor = openStored(reg, "7/03/2024");
        editor->txtNumdok->setText("inny"); // typing alone changes nothing
        editor->close();
        ASSERT_FALSE(editor->isVisible());
        editor = openStored(reg, "7/03/2024");
        // The list of attachments is empty here, but the command still marks the document as
        // changed, which is what makes the next close ask.
        editor->ZrodloUsun();
        // Answers the question in the user's place and records it; it must exist before close(),
        // which would otherwise wait for a person.
        ui::Script answers;
        answers.answer(c.answer);
        // close() returns false when the window refuses to close, as it must after Cancel or a
        // failed save.
        EXPECT_EQ(editor->close(), c.closed);
        EXPECT_EQ(saves, c.saves);
        // At least one, not exactly one, so that a further message after the question does not
        // fail the test; the checks below look at the first.
        ASSERT_GE(answers.asked().size(), 1u);
        EXPECT_EQ(answers.asked().at(0).text,
                  "Dokument: Rachunek zakupu Nr 7/03/2024 został zmieniony. Zapisać zmiany?");
        EXPECT_EQ(answers.asked().at(0).buttons, ui::Buttons::YesNoCancel);
        EXPECT_EQ(answers.asked().at(0).defaultButton, ui::Answer::Yes);
        // A window that refused to close is still marked as changed, so the mark is cleared to let
        // it go without a second question before the next case.
        if (!c.closed) {
            editor->DokZmieniony = false;
            editor->close();
        }
    }
}

// Opens nothing, but records what it was asked to open.
class RecordingDesktop : public os::Desktop {
public:
    // Keeps a reference to the caller's list, which must therefore outlive this object.
    explicit RecordingDesktop(QStringList &opened) : m_opened(opened) {}
    // Claims a registered program for whatever path is asked about, so a file that is not opened
    // was refused for what it is and not for want of a program.
    os::Opener opener(const QString &) override { return os::Opener::Registered; }
    bool openFile(const QString &path) override
    {
        m_opened << path;
        return true;
    }

private:
    // The test hands the object itself over to setDesktop, so it reads the results through its own
    // list.
    QStringList &m_opened;
};

TEST_F(EditorLoading, AttachmentsOpenThroughTheDesktopButNeverAProgramOrLauncher)
{
    QTemporaryDir folder;
    // Neither the name nor the permission decides alone. The invoice has the executable bit and
    // still opens, the launcher is refused without it, and program.pdf is refused for its content
    // in spite of its harmless ending.
    const struct {
        const char *name;
        QByteArray content;
        bool executable;
        bool opened;
    } files[] = {
        {"faktura.txt", "Faktura 1\n", true, true}, // a document of a share with every file executable
        {"start.desktop", "[Desktop Entry]\nType=Application\nExec=xterm\n", false, false},
        {"skrypt.txt", "#!/bin/sh\nrm -rf ~\n", true, false},
        {"program.pdf",
         QByteArray("\x7f"
                    "ELF\x02\x01\x01",
                    7) +
             QByteArray(64, '\0'),
         true, false},
    };
    QStringList opened;
    os::setDesktop(std::make_unique<RecordingDesktop>(opened));
    dokZADOK *editor = openNew(reg);
    for (const auto &f : files) {
        SCOPED_TRACE(f.name);
        QFile file(folder.filePath(f.name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(f.content);
        // Closed before the click, so that the written content is on disk for whatever inspects
        // the file.
        file.close();
        // Adds the owner's execute bit to the permissions the file already has, without replacing
        // them.
        if (f.executable)
            file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
        // Emptied for each file, so that item 0 is the one just added.
        editor->lstZrodlo->clear();
        registers::ZrodloListaDodaj(*editor->lstZrodlo, 0, f.name, file.fileName());
        editor->lstZrodlo->setCurrentItem(editor->lstZrodlo->topLevelItem(0));
        opened.clear();
        ui::Script answers;
        editor->cmdZrodloPodglad->click();
        // Each file gives one result or the other: opened with no message, or a single message and
        // nothing passed to the desktop.
        EXPECT_EQ(opened.size(), f.opened ? 1 : 0);
        EXPECT_EQ(answers.asked().size(), f.opened ? 0u : 1u);
    }
    // The recording desktop refers to the local list, so it is taken out before that list is
    // destroyed at the end of the test.
    os::setDesktop(nullptr);
}

TEST_F(EditorLoading, AttachmentMenuOffersRemovingOnlyWithAnItem)
{
    registers::InstallAttachmentCommands();
    dokZADOK *editor = openNew(reg);
    QAction *remove = window->menuItem("mnuZrodloUsun");
    ASSERT_NE(remove, nullptr);
    // The menu's state is not live: it is worked out from the list when this is called, hence the
    // second call once an item has been added.
    registers::ZrodloMenuPrepare(*editor->lstZrodlo);
    EXPECT_FALSE(remove->isEnabled());
    registers::ZrodloListaDodaj(*editor->lstZrodlo, 0, "skan", "<Dokumenty>\\skan.jpg");
    registers::ZrodloMenuPrepare(*editor->lstZrodlo);
    EXPECT_TRUE(remove->isEnabled());
    // Removal works on the current item, and adding one to the list is not relied on to select it.
    editor->lstZrodlo->setCurrentItem(editor->lstZrodlo->topLevelItem(0));
    // The menu's items act on the window the user works in.
    editor->activateWindow();
    QApplication::setActiveWindow(editor);
    // Checked before the command runs, since with another active form it would act on the wrong
    // window and the failure would be hard to read.
    ASSERT_EQ(window->activeForm(), editor);
    ASSERT_TRUE(shell::runCommand(QStringLiteral("mnuZrodloUsun")));
    EXPECT_EQ(editor->lstZrodlo->topLevelItemCount(), 0);
    EXPECT_TRUE(editor->DokZmieniony);
}

// A page from the scanning service's test device, saved by the scanner dialog into the documents
// folder and attached to the document under its proposed name.
TEST_F(EditorLoading, ScanIsAttachedUnderTheProposedName)
{
    testing_support::useSaneTestDevices();
    QTemporaryDir documents;
    // Points the documents folder at the temporary one. The attachment's path is then stored with
    // <Dokumenty> in place of this folder, as checked at the end.
    shell::settings().FolderDokumenty = documents.path();
    dokZADOK *editor = openNew(reg);
    // The number is part of the proposed file name, so it is fixed here and not left to the
    // proposal for today's date.
    editor->txtNumer->setText("5/03/2024");
    // Set inside the callback, so it stays false both when no scanner dialog came up and when the
    // name in it was not the proposed one.
    bool driven = false;
    // Queued before the click, because the click opens a modal dialog and does not return until it
    // closes. The callback runs in the dialog's own event loop.
    QTimer::singleShot(0, [&] {
        auto *dialog = dynamic_cast<registers::dlgScaner *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        driven = dialog->txtNazwaPlik->text() == editor->SkanNazwa();
        dialog->cmdSkanuj->click();
        dialog->cmbZapisz->click();
        // If saving did not close the dialog, it is dismissed here, or the click below would not
        // return.
        if (dialog->isVisible())
            dialog->reject();
    });
    // A second way out: after 30 seconds any modal window still open is closed, a message box from
    // a failed scan for instance, so the test fails instead of hanging.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] {
        if (QWidget *modal = QApplication::activeModalWidget())
            modal->close();
    });
    guard.start(30000);
    editor->cmdSkanerDodaj->click();
    EXPECT_TRUE(driven);
    ASSERT_EQ(editor->lstZrodlo->topLevelItemCount(), 1);
    // Built from the register's number, the document's number with its slashes turned into dashes,
    // since a file name cannot hold them, and the scan's ordinal. For register 3 it is
    // zak3_5-03-2024_s1.
    const QString name = QString("zak%1_5-03-2024_s1").arg(reg);
    EXPECT_EQ(editor->lstZrodlo->topLevelItem(0)->text(1), "<Dokumenty>\\" + name + ".jpg");
    // The list entry alone would not show that the page was written, so the file is looked up
    // under its real path.
    EXPECT_TRUE(QFile::exists(documents.filePath(name + ".jpg")));
    EXPECT_TRUE(editor->DokZmieniony);
}

} // namespace
