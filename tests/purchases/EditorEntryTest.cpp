// Entering a purchase document in the editor: the grid and totals as the user types, the dates and
// payment terms, the department's notice box, the supplier, approvals and the keyboard save.
#include "PurchasesFixture.h"

#include "platform/controls/OrvGrid.h"
#include "purchases/RateGrid.h"
#include "registers/Attachments.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QApplication>
#include <QKeyEvent>
#include <QTest>

namespace {

using namespace purchases;

// Shared helpers for the tests below. Input goes through the widgets' events or the editor's own
// handlers, and results are read back as displayed text, so the comparisons also pin decimal
// commas, rounding and the difference between an empty cell and "0,00".
class EditorEntry : public PurchasesFixture {
protected:
    // The user types the text into the box, key by key.
    static void keyClicks(QWidget *box, const QString &text)
    {
        // Each event carries key code 0 and only its text, and sendEvent delivers it to the box at
        // once, so neither focus nor an active window is needed. Nothing is cleared first: "abc"
        // sent after "10" leaves "10abc".
        for (const QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(box, &press);
        }
    }
    // The user types into a cell of the grid.
    static void type(dokZADOK *editor, int row, int column, const QString &text)
    {
        // Setting the text alone is not the user's edit; userEdited reports it. Cells count from 1
        // in setCellText but from 0 in userEdited, hence the two subtractions.
        editor->gridPoz->setCellText(row, column, text);
        editor->gridPoz->userEdited(row - 1, column - 1);
    }
    static QStringList totals(dokZADOK *editor)
    {
        // Net, VAT, gross: the same order as in cells(), so both read alike in the expectations.
        return {editor->txtRazNetto->text(), editor->txtRazVAT->text(), editor->txtRazBrutto->text()};
    }
    static QStringList cells(dokZADOK *editor, int row)
    {
        return {editor->gridPoz->CellText(row, col::Netto), editor->gridPoz->CellText(row, col::KwotaVAT),
                editor->gridPoz->CellText(row, col::Brutto)};
    }
};

TEST_F(EditorEntry, GridEditsComputeTheRowAndTheTotals)
{
    dokZADOK *editor = openNew(addRegister("VAT", {{"StawkiVAT", true}}));
    EXPECT_FALSE(editor->DokZmieniony);
    // A typed amount reads as the computed ones once typed, with the decimals it has.
    type(editor, 1, col::Netto, "100");
    EXPECT_EQ(cells(editor, 1), (QStringList{"100,00", "23,00", "123,00"}));
    EXPECT_EQ(totals(editor), (QStringList{"100,00", "23,00", "123,00"}));
    EXPECT_TRUE(editor->DokZmieniony);
    // A VAT amount typed by hand stands against the computed 23,00, and the totals add up the
    // cells instead of applying the rate again: 100,00 + 22,99 = 122,99.
    type(editor, 1, col::KwotaVAT, "22,99");
    EXPECT_EQ(totals(editor), (QStringList{"100,00", "22,99", "122,99"}));
    // The second row carries 8%: 10,00 gives 0,80, so VAT is 22,99 + 0,80 = 23,79 and gross
    // 133,79. Editing one row must not recompute the hand-typed VAT of another.
    type(editor, 2, col::Netto, "10");
    EXPECT_EQ(totals(editor), (QStringList{"110,00", "23,79", "133,79"}));
    // Clearing the net also drops the hand-typed VAT. That cell then reads "0,00" while net and
    // gross are empty, and the totals hold the second row alone.
    type(editor, 1, col::Netto, "");
    EXPECT_EQ(cells(editor, 1), (QStringList{"", "0,00", ""}));
    EXPECT_EQ(totals(editor), (QStringList{"10,00", "0,80", "10,80"}));
    // The net keeps its third decimal, but the gross is rounded to two: 1000,125 becomes 1 000,13.
    type(editor, 4, col::Netto, "1000,125"); // the rate of 0
    EXPECT_EQ(cells(editor, 4), (QStringList{"1 000,125", "0,00", "1 000,13"}));
}

TEST_F(EditorEntry, TypedTotalsGiveTheGrossAndRefuseWhatIsNoNumber)
{
    // Without StawkiVAT the totals are typed straight into their boxes, and the gross follows from
    // those two.
    dokZADOK *editor = openNew(addRegister("VAT bez siatki"));
    keyClicks(editor->txtRazNetto, "10");
    keyClicks(editor->txtRazVAT, "2,30");
    EXPECT_EQ(editor->txtRazBrutto->text(), "12,30");
    // A missing VAT counts as zero in the gross, so 12,30 falls back to 10,00 instead of becoming
    // empty.
    editor->txtRazVAT->setValue(QVariant());
    EXPECT_EQ(editor->txtRazBrutto->text(), "10,00");
    // What is no number is kept as typed, has no value, and the save names it.
    saveAnswers(true);
    keyClicks(editor->txtRazNetto, "abc");
    EXPECT_EQ(editor->txtRazNetto->text(), "10abc");
    EXPECT_TRUE(editor->txtRazNetto->Value().isNull());
    // The refusal has to come before anything is written: the call returns false, the save count
    // stays at 0, and the message quotes the text as it stands in the box.
    EXPECT_FALSE(editor->ZapiszDokument());
    EXPECT_EQ(saves, 0);
    EXPECT_TRUE(script.texts().last().startsWith("W polu Razem Netto [PLN] wpisano \"10abc\", co nie jest liczbą."))
        << script.texts().last().toStdString();
}

TEST_F(EditorEntry, KeyboardSaveMakesTheGrossFollowExceptInBills)
{
    saveAnswers(false);
    dokZADOK *editor = openNew(addRegister("VAT bez siatki"));
    editor->txtRazNetto->setValue(10.0);
    editor->txtRazVAT->setValue(2.0);
    // A gross that contradicts 10 + 2 on purpose, so that the recomputation on saving shows as
    // 12,00.
    editor->txtRazBrutto->setValue(99.0);
    {
        // The script lives only in this block, so its answers cover this one save and the later
        // one sets up its own.
        ui::Script answers;
        answers.always("", ui::Answer::Yes);
        editor->keyboardSave();
    }
    EXPECT_EQ(editor->txtRazBrutto->text(), "12,00");
    // The same editor switches to a register whose Rodzaj is "R". There the gross is an amount of
    // its own, and the keyboard save must leave 99,00 alone.
    choose(addRegister("Rachunki", {{"Rodzaj", "R"}}));
    editor->txtRazBrutto->setValue(99.0);
    {
        ui::Script answers;
        answers.always("", ui::Answer::Yes);
        editor->keyboardSave();
    }
    EXPECT_EQ(editor->txtRazBrutto->text(), "99,00");
}

TEST_F(EditorEntry, DatesFollowEachOtherAndTheVatMonthFollowsTheIssueDate)
{
    dokZADOK *editor = openNew(addRegister("VAT", {{"Termin", true}}));
    editor->cbRejVAT->setChecked(true);
    editor->txtData->setValue(QDate(2024, 3, 10));
    // setValue moves no focus, so the handler for leaving the box is called directly. It fills the
    // issue and sale dates, and the issue date in turn sets the VAT month, written without a
    // leading zero.
    editor->txtData_LostFocus();
    EXPECT_EQ(editor->txtDatawyst->Value().toDate(), QDate(2024, 3, 10));
    EXPECT_EQ(editor->txtDatasprz->Value().toDate(), QDate(2024, 3, 10));
    EXPECT_EQ(editor->cmbokoVAT->Value().toString(), "3.2024");
    // The number is taken from the start of the text and the word after it is ignored: 10 March +
    // 14 days = 24 March.
    editor->cmbDni->setEditText("14 dni");
    EXPECT_EQ(editor->txtTerplat->Value().toDate(), QDate(2024, 3, 24));
    // The link also works backwards: 31 March is 21 days after 10 March.
    editor->txtTerplat->setValue(QDate(2024, 3, 31));
    EXPECT_EQ(editor->cmbDni->currentText(), "21");
    // A term before the issue date gives no day count. The box keeps its 21 instead of showing -5.
    editor->txtTerplat->setValue(QDate(2024, 3, 5));
    EXPECT_EQ(editor->cmbDni->currentText(), "21");
    // A sale date set by hand does not survive a new issue date: 1 February becomes 2 April along
    // with it. The term stays at 5 March, although the box still says 21 days.
    editor->txtDatasprz->setValue(QDate(2024, 2, 1));
    editor->txtDatawyst->setValue(QDate(2024, 4, 2));
    EXPECT_EQ(editor->txtDatasprz->Value().toDate(), QDate(2024, 4, 2));
    EXPECT_EQ(editor->txtTerplat->Value().toDate(), QDate(2024, 3, 5));
    EXPECT_EQ(editor->cmbokoVAT->Value().toString(), "4.2024");
    editor->cbRejVAT->setChecked(false);
    EXPECT_TRUE(editor->cmbokoVAT->Value().isNull());
    EXPECT_FALSE(editor->cmbokoVAT->isEnabled());
    // Days that are no number count as none, so the term falls on the issue date, 2 April.
    editor->cmbDni->setEditText("abc");
    EXPECT_EQ(editor->txtTerplat->Value().toDate(), QDate(2024, 4, 2));
    EXPECT_FALSE(editor->DokZmieniony); // dates and days are no change of their own
}

// Leaving the registration date proposes it as the issue date; the user who clicked into the issue
// date box to type one types over the proposal, wherever the click put the caret.
TEST_F(EditorEntry, ATypedDateReplacesTheProposedOne)
{
    dokZADOK *editor = openNew(addRegister("VAT", {{"Termin", true}}));
    // Focus moves between boxes only in an active window, and the proposal under test hangs on the
    // registration date losing focus.
    editor->activateWindow();
    QApplication::setActiveWindow(editor);
    editor->txtData->setValue(QDate(2026, 12, 15));
    editor->txtData->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(editor->txtData->hasFocus());
    // Setting the registration date has proposed nothing yet, so the date seen after the click
    // must come from the change of focus.
    ASSERT_TRUE(editor->txtDatawyst->text().isEmpty());
    const QPoint middle = editor->txtDatawyst->rect().center();
    // One click does two things in order: the box being left fills in the proposal, then the caret
    // lands in the middle of that fresh text. Without the replacement, the typed date would be
    // mixed into the proposed one.
    QTest::mouseClick(editor->txtDatawyst, Qt::LeftButton, {}, middle);
    ASSERT_TRUE(editor->txtDatawyst->hasFocus());
    EXPECT_EQ(editor->txtDatawyst->text(), "15.12.2026") << "proposed as the focus arrived";
    // Qualified, because the fixture's own keyClicks would otherwise be found first. Here the keys
    // must arrive as full key events with real key codes.
    QTest::keyClicks(editor->txtDatawyst, "10.12.2026");
    EXPECT_EQ(editor->txtDatawyst->text(), "10.12.2026");
    EXPECT_EQ(editor->txtDatawyst->Value().toDate(), QDate(2026, 12, 10));

    // A box that holds a date: a click anywhere in it, then the typed date replaces it.
    QTest::mouseClick(editor->txtData, Qt::LeftButton, {}, QPoint(editor->txtData->width() / 3, middle.y()));
    QTest::keyClicks(editor->txtData, "01.12.2026");
    EXPECT_EQ(editor->txtData->Value().toDate(), QDate(2026, 12, 1));
}

TEST_F(EditorEntry, PaymentFormDecidesTheTermAndTheAutomaticCashDocument)
{
    // Program-wide state, not the editor's. It is set before the editor opens and switched off
    // further down for the opposite case.
    shell::PrgStan().KasaObecna = true;
    dokZADOK *editor = openNew(addRegister("Z kasą", {{"Termin", true}, {"KasaIndrka", 1}}));
    EXPECT_FALSE(editor->cbAutoKP->isHidden());
    // Gives a term of 24 March, so that there is something for the next payment form to clear.
    editor->txtDatawyst->setValue(QDate(2024, 3, 10));
    editor->cmbDni->setEditText("14");
    // This form has no term: both boxes are emptied as well as disabled, and the automatic cash
    // document is locked too.
    editor->cmbIndfpl->setValue(kompensata);
    EXPECT_EQ(editor->cmbDni->currentText(), "");
    EXPECT_EQ(editor->txtTerplat->text(), "");
    EXPECT_FALSE(editor->cmbDni->isEnabled());
    EXPECT_FALSE(editor->txtTerplat->isEnabled());
    EXPECT_FALSE(editor->cbAutoKP->isEnabled());
    // Cash is due on the issue date itself, so the term comes back as 10 March, not as the 14 days
    // typed earlier.
    editor->cmbIndfpl->setValue(gotowka);
    EXPECT_TRUE(editor->txtTerplat->isEnabled());
    EXPECT_EQ(editor->txtTerplat->Value().toDate(), QDate(2024, 3, 10));
    EXPECT_TRUE(editor->cbAutoKP->isEnabled());
    EXPECT_TRUE(editor->cbAutoKP->isChecked());
    editor->cmbIndfpl->setValue(przelew);
    EXPECT_FALSE(editor->cbAutoKP->isChecked());
    EXPECT_FALSE(editor->cbAutoKP->isEnabled());

    shell::PrgStan().KasaObecna = false;
    // Enabled and ticked by hand, since the transfer chosen above has left the box off. With
    // KasaObecna false, the tick is still there after the form has gone back to cash.
    editor->cbAutoKP->setEnabled(true);
    editor->cbAutoKP->setChecked(true);
    editor->cmbIndfpl->setValue(przelew);
    editor->cmbIndfpl->setValue(gotowka);
    EXPECT_TRUE(editor->cbAutoKP->isChecked());
}

TEST_F(EditorEntry, DepartmentAddressDecidesTheNoticeBox)
{
    // "brak" stands in the address column but is no address: the second department must end up
    // without a notice.
    rows("INSERT INTO swkom (Nazwa, Email) VALUES (?, ?)", {{"Zarząd", "zarzad@firma.pl"}, {"Magazyn", "brak"}});
    const qint32 board = value("SELECT Indkom FROM swkom WHERE Nazwa = 'Zarząd'").toInt();
    const qint32 store = value("SELECT Indkom FROM swkom WHERE Nazwa = 'Magazyn'").toInt();
    // A key far beyond the others takes one entry, not a table up to it.
    base().execute("INSERT INTO swkom (Indkom, Nazwa, Email) VALUES (2000000000, 'Daleki', 'daleki@firma.pl')");
    const qint32 reg = addRegister("Zakupy");
    addDocument(reg, "1/03/2024", QDate(2024, 3, 1), {{"Indkom", board}});
    dokZADOK *editor = openNew(reg);
    // The two departments and the distant one. The size counts entries, so a table stretched up to
    // the largest key would fail here.
    EXPECT_EQ(editor->KomorkiEmail.size(), 3);
    EXPECT_EQ(editor->KomorkiEmail.value(2000000000), "daleki@firma.pl");
    // Choosing a department that has an address enables the box, ticks it and marks the document
    // as changed, all from one selection.
    editor->cmbIndkom->setValue(board);
    EXPECT_TRUE(editor->cbMail->isEnabled());
    EXPECT_TRUE(editor->cbMail->isChecked());
    EXPECT_TRUE(editor->DokZmieniony);
    editor->cmbIndkom->setValue(store);
    EXPECT_FALSE(editor->cbMail->isEnabled());
    EXPECT_FALSE(editor->cbMail->isChecked());
    editor->cmbIndkom->setValue(2000000000);
    EXPECT_TRUE(editor->cbMail->isChecked());
    editor->cmbIndkom->setValue(QVariant());
    EXPECT_FALSE(editor->cbMail->isEnabled());
    EXPECT_TRUE(editor->cbMail->isChecked()); // its tick left alone
    // The selections above count as changes; without this reset the close would have something to
    // ask about.
    editor->DokZmieniony = false;
    editor->close();

    editor = openStored(reg, "1/03/2024");
    EXPECT_EQ(editor->cmbIndkom->Value().toInt(), board);
    // Loading a stored document enables the box for its department but does not tick it. The tick
    // comes from choosing a department, so opening an old document proposes no new notice.
    EXPECT_TRUE(editor->cbMail->isEnabled());
    EXPECT_FALSE(editor->cbMail->isChecked());

    // An empty table of departments keeps the addresses read before.
    base().execute("DELETE FROM swkom");
    // Reads the departments again, now from an empty table; the three addresses must survive.
    editor->RejestrChange();
    EXPECT_EQ(editor->KomorkiEmail.size(), 3);
}

// A new document of a register with every start value, closed by "Zamknij" with nothing typed,
// asks nothing; a department the user chooses is a change.
TEST_F(EditorEntry, ANewDocumentClosedUntouchedAsksNothing)
{
    rows("INSERT INTO swkom (Nazwa, Email) VALUES (?, ?)", {{"Zarząd", "zarzad@firma.pl"}, {"Magazyn", "brak"}});
    const qint32 board = value("SELECT Indkom FROM swkom WHERE Nazwa = 'Zarząd'").toInt();
    const qint32 store = value("SELECT Indkom FROM swkom WHERE Nazwa = 'Magazyn'").toInt();
    // Every start value is put into the boxes while the document opens, much as a user would
    // choose it, and none of that may count as a change. Startkom points at the department with an
    // address, so the notice box is involved as well.
    const qint32 reg = addRegister("Zakupy", {{"StawkiVAT", true},
                                              {"Termin", true},
                                              {"Wyroznik", true},
                                              {"StartDok", "FZ"},
                                              {"Startfpl", przelew},
                                              {"Startkom", board}});
    dokZADOK *editor = openNew(reg);
    // Were the start department not filled in, the silent close below would prove nothing.
    ASSERT_EQ(editor->cmbIndkom->Value().toInt(), board);
    ui::Script answers;
    QTest::mouseClick(editor->cmdZamknij, Qt::LeftButton);
    EXPECT_TRUE(answers.asked().empty()) << answers.texts().join(" | ").toStdString();
    EXPECT_FALSE(editor->isVisible());
    // Carries out any deletion queued by the close now, since the test does not return to an event
    // loop before opening the next editor.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    editor = openNew(reg);
    editor->cmbIndkom->setValue(store);
    // The answer is queued before the click, because the question is asked and answered within the
    // click itself.
    answers.answer(ui::Answer::No);
    QTest::mouseClick(editor->cmdZamknij, Qt::LeftButton);
    ASSERT_EQ(answers.asked().size(), 1u);
    EXPECT_EQ(answers.asked().front().text,
              "Dokument: Faktura zakupu Nr " + editor->txtNumer->text() + " został zmieniony. Zapisać zmiany?");
}

// A stored document taken back closes unasked; a correction typed into any box of it is offered
// for saving ("Razem Netto" 1000 -> 1100 among them).
TEST_F(EditorEntry, ATypedCorrectionInAnyBoxIsAskedAboutOnClosing)
{
    const qint32 reg = addRegister("Zakupy", {{"Termin", true}, {"Zatwierdzanie", true}});
    addDocument(reg, "1/03/2024", QDate(2024, 3, 1),
                {{"WartNetto", 1000}, {"Dotyczy", "Paliwo"}, {"Numdok", "FV 1"}, {"Datawyst", QDate(2024, 3, 1)}});
    dokZADOK *editor = openStored(reg, "1/03/2024");
    editor->show();
    EXPECT_FALSE(editor->changed());
    ui::Script answers;
    const QString question =
        "Dokument: " + editor->cmbInddok->Text() + " Nr 1/03/2024 został zmieniony. Zapisać zmiany?";
    // Cancel keeps the editor open for the next box, and markUnchanged makes the present contents
    // the new starting point, so each question is owed to one box alone. A failed ASSERT leaves
    // only this lambda, and the loop goes on.
    const auto asksOnClosing = [&] {
        const std::size_t asked = answers.asked().size();
        answers.answer(ui::Answer::Cancel);
        QTest::mouseClick(editor->cmdZamknij, Qt::LeftButton);
        ASSERT_EQ(answers.asked().size(), asked + 1);
        EXPECT_EQ(answers.asked().back().text, question);
        EXPECT_TRUE(editor->isVisible());
        editor->markUnchanged();
    };
    // For the editable combo boxes the keys go to the inner line edit, which is the widget that
    // takes the typing.
    QWidget *const typedInto[] = {
        editor->txtRazNetto, editor->txtDotyczy->lineEdit(), editor->txtData,    editor->txtNumdok,
        editor->txtDatawyst, editor->cmbDni->lineEdit(),     editor->txtTerplat, editor->txtUwagi};
    for (QWidget *box : typedInto) {
        // The parent's name is traced too, because it tells which combo box an inner line edit
        // belongs to.
        SCOPED_TRACE(box->objectName().toStdString() + " " + box->parentWidget()->objectName().toStdString());
        keyClicks(box, "1");
        asksOnClosing();
    }
    for (QCheckBox *box : {editor->cbWymwyj, editor->cbZatwMer}) {
        SCOPED_TRACE(box->objectName().toStdString());
        QTest::mouseClick(box, Qt::LeftButton);
        asksOnClosing();
    }
}

TEST_F(EditorEntry, SupplierFromThePickerAndApprovalStamps)
{
    base().execute("INSERT INTO swgko (Nazwa) VALUES ('Dostawcy')");
    // The house number has a space on each side on purpose, to show what the address does with it.
    base().execute("INSERT INTO swkon (Nazwa, Indgko, Kod, Miejscowosc, Ulica, Nrdomu, SymIde, NumIde) VALUES "
                   "('Hurtownia Łąka', ?, '00-950', 'Warszawa', 'Długa', ' 7 ', 'NIP', '5260001122')",
                   {value("SELECT Indgko FROM swgko")});
    dokZADOK *editor = openNew(addRegister("Z zatwierdzaniem", {{"Zatwierdzanie", true}}));
    db::Recordset row = base().openRecordset("SELECT * FROM swkon", db::RecordsetType::Snapshot);
    editor->WpiszSWKON(row);
    EXPECT_EQ(editor->DokKontrahent.Nazkon, "Hurtownia Łąka");
    // The inner space survives as a double one before the 7 and the trailing one is cut. The text
    // box checked below keeps the trailing space as well.
    EXPECT_EQ(editor->DokKontrahent.Adrkon, "00-950 Warszawa Długa  7");
    EXPECT_EQ(editor->DokKontrahent.Idekon, "NIP: 5260001122");
    EXPECT_EQ(editor->DokKontrahent.Indkon, value("SELECT Indkon FROM swkon").toInt());
    EXPECT_EQ(editor->txtNazkon->toPlainText(), "Hurtownia Łąka\n00-950 Warszawa Długa  7 ");
    EXPECT_TRUE(editor->DokZmieniony);

    EXPECT_EQ(contractorIdentifier("", ""), "");
    // The separator depends on the number, not on the symbol: without a symbol the text starts
    // with the colon.
    EXPECT_EQ(contractorIdentifier("", "123"), ": 123");

    editor->cbZatwMer->setChecked(true);
    const QString stamp = editor->labZatwMer->text();
    // The time of day cannot be known in advance, so only the start of the stamp is compared and
    // the length stands for the rest.
    EXPECT_TRUE(stamp.startsWith("JK " + QDate::currentDate().toString("dd.MM.yyyy") + " ")) << stamp.toStdString();
    EXPECT_EQ(stamp.size(), QString("JK 01.01.2024 12:00").size());
    editor->cbZatwMer->setChecked(false);
    EXPECT_EQ(editor->labZatwMer->text(), "");
    EXPECT_EQ(approvalStamp("AD", QDateTime(QDate(2024, 3, 5), QTime(7, 4))), "AD 05.03.2024 07:04");
}

TEST_F(EditorEntry, GridFromItsFirstCellAfterTheMarkersAndTheScanName)
{
    dokZADOK *editor = openNew(addRegister("Pełny", {{"StawkiVAT", true}, {"Wyroznik", true}, {"Termin", true}}));
    // Parks the edit position far from the first cell, so that the jump back can be seen.
    editor->gridPoz->setEditPosition(3, col::Uwagi);
    editor->PozOdPoczatku = true;
    QFocusEvent in(QEvent::FocusIn);
    // The focus event is sent directly, without real focus. PozOdPoczatku works once: it takes the
    // grid to row 1, net, and is cleared, so a later return would keep the user's place.
    QApplication::sendEvent(editor->gridPoz, &in);
    EXPECT_EQ(editor->gridPoz->EditRow(), 1);
    EXPECT_EQ(editor->gridPoz->EditCol(), col::Netto);
    EXPECT_FALSE(editor->PozOdPoczatku);
    QFocusEvent out(QEvent::FocusOut);
    // Leaving this box sets the flag again for the next entry into the grid.
    QApplication::sendEvent(editor->cmbIndwks, &out);
    EXPECT_TRUE(editor->PozOdPoczatku);

    editor->txtNumer->setText("12/2019");
    editor->txtNumdok->setText("FV 7/19");
    registers::ZrodloListaDodaj(*editor->lstZrodlo, 0, "a", "a.jpg");
    registers::ZrodloListaDodaj(*editor->lstZrodlo, 0, "b", "b.jpg");
    // Slashes cannot stay in a file name and become hyphens. The ending is the number of the next
    // scan: two are in the list, so s3.
    EXPECT_EQ(editor->SkanNazwa(), QString("zak%1_12-2019_FV 7-19_s3").arg(shell::PrgStan().ZakRejestr.Indrza));
}

TEST_F(EditorEntry, SavingANewDocumentClearsForTheNextWhenTheSettingKeepsItOpen)
{
    shell::settings().NieZamykajNowy = "1";
    saveAnswers(true);
    // The start currency is EUR, and PLN is chosen below, so that a reset to the start value can
    // be told from a value merely left in place.
    const qint32 reg = addRegister("VAT", {{"StawkiVAT", true}, {"Indwal", QVariant()}, {"Startwal", "EUR"}});
    addDocument(reg, "1/03/2024", QDate(2024, 3, 1));
    dokZADOK *editor = openNew(reg);
    shell::setWindowTag(editor, "Nowy");
    editor->txtData->setValue(QDate(2024, 3, 12));
    editor->txtData_LostFocus();
    editor->txtNumdok->setText("FV 1");
    editor->txtDotyczy->setEditText("Paliwo");
    editor->cmbInddok->setValue("FZ");
    type(editor, 1, col::Netto, "100");
    type(editor, 1, col::Uwagi, "uwaga stawki");
    editor->cmbIndwal->setValue("PLN");
    editor->cmdZapisz_Click();
    EXPECT_EQ(saves, 1);
    EXPECT_TRUE(editor->isVisible());
    // The registration date is carried over to the next document, and the number follows from it:
    // 1/03/2024 is stored, so 2/03/2024 is offered.
    EXPECT_EQ(editor->txtData->Value().toDate(), QDate(2024, 3, 12));
    EXPECT_EQ(editor->txtNumer->text(), "2/03/2024");
    EXPECT_EQ(editor->txtNumdok->text(), "");
    EXPECT_EQ(editor->txtDotyczy->currentText(), "");
    EXPECT_EQ(editor->cmbIndwal->Value().toString(), "EUR");
    EXPECT_EQ(cells(editor, 1), (QStringList{"", "", ""}));
    // Clearing takes the amounts out of the rows but leaves the remark beside them.
    EXPECT_EQ(editor->gridPoz->CellText(1, col::Uwagi), "uwaga stawki");
    EXPECT_TRUE(editor->cmbInddok->Value().isNull());

    // The setting is still on, but it concerns new documents only. Under this tag the same save
    // closes the editor. The boxes are filled again because the previous save emptied them.
    shell::setWindowTag(editor, "Popraw");
    ui::Script answers;
    editor->txtDatawyst->setValue(QDate(2024, 3, 12));
    editor->txtNumdok->setText("FV 2");
    editor->txtDotyczy->setEditText("Paliwo");
    editor->cmbInddok->setValue("FZ");
    editor->cmdZapisz_Click();
    EXPECT_TRUE(answers.asked().empty());
    EXPECT_FALSE(editor->isVisible());
}

} // namespace

TEST_F(EditorEntry, TabGoesThroughTheRatesGridAndOutAtItsEdges)
{
    dokZADOK *editor = openNew(addRegister("VAT", {{"StawkiVAT", true}}));
    editor->activateWindow();
    // Until the window is active there may be no focus widget, and the key presses below are sent
    // to whatever that is.
    ASSERT_TRUE(QTest::qWaitForWindowActive(editor));
    controls::OrvGrid *grid = editor->gridPoz;
    const auto inGrid = [grid] {
        QWidget *focused = QApplication::focusWidget();
        // A cell being edited has its own widget inside the grid holding the focus, and that still
        // counts as being in the grid.
        return focused && (focused == grid || grid->isAncestorOf(focused));
    };
    const auto press = [](int key, Qt::KeyboardModifiers held = Qt::NoModifier) {
        // The target is looked up at each press, since every Tab may move the focus.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), held);
    };
    // Only visible columns count, as Tab has no stop in a hidden one.
    int cells = 0;
    for (int column = 0; column < grid->columnCount(); ++column)
        cells += grid->isColumnHidden(column) ? 0 : grid->rowCount();
    ASSERT_GT(cells, 4);

    // In at the first amount, through every cell, out after the last one.
    grid->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(inGrid());
    int presses = 0;
    // The bound ends the loop if Tab goes round inside the grid. That case gives cells + 1 presses
    // and fails the comparison below.
    while (inGrid() && presses <= cells)
        press(Qt::Key_Tab), ++presses;
    EXPECT_EQ(presses, cells);
    QWidget *after = QApplication::focusWidget();
    EXPECT_NE(after, nullptr);

    // Back in, and Shift+Tab from the first cell goes before the grid, not round it.
    grid->setFocus(Qt::BacktabFocusReason);
    // Placed explicitly, so that the check does not depend on where focus coming from behind puts
    // the position.
    grid->setEditPosition(1, col::Netto);
    press(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_FALSE(inGrid());
    // Differs from the widget reached by Tab, so the focus really left on the other side.
    EXPECT_NE(QApplication::focusWidget(), after);

    // Typed into the last cell, Tab keeps the text and leaves.
    grid->setFocus(Qt::TabFocusReason);
    // Rows() counts the heading row as well, and cells are numbered from 1, so the last one is
    // Rows() - 1.
    const int lastRow = grid->Rows() - 1;
    grid->setEditPosition(lastRow, col::Uwagi);
    // Opens the cell's editor. The typed text lives there until it is committed, so Tab must store
    // it before the focus leaves the grid.
    grid->edit(grid->currentIndex());
    ASSERT_TRUE(inGrid());
    QTest::keyClicks(QApplication::focusWidget(), "zwrot");
    press(Qt::Key_Tab);
    EXPECT_FALSE(inGrid());
    EXPECT_EQ(QApplication::focusWidget(), after);
    EXPECT_EQ(grid->CellText(lastRow, col::Uwagi), "zwrot");
}
