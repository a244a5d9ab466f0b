// The sales register wizard: a register made with the defaults, the example numbers, the checks of
// the pages, a taken name, deleting a register with its documents all or nothing, the hand-over to
// the parameter dialog, the registers a user may not see, and who may not change registers.
#include "RegistersFixture.h"

#include "connection/Rights.h"
#include "dictionaries/ChangeRights.h"
#include "platform/controls/ListControls.h"
#include "platform/controls/OrvListCheck.h"
#include "registers/NumberFormatFrame.h"
#include "registers/RegisterMaintenance.h"
#include "registers/dlgParRejSp.h"
#include "registers/kreRejsp.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace registers;

// Walks the wizard page by page through its Next handler, as a user would. The helpers stop at a
// named page so that a test can change the entries there. Their ASSERT checks end only the helper
// and not the test that called it, so a wrong page shows up as a failure here first and perhaps as
// others further on.
class SalesWizard : public RegistersFixture {
protected:
    // From the start page through the name and the kinds to the continuity page.
    void toContinuity(kreRejsp &wizard, const QString &name, const QString &kinds = "FVAT;KFVAT;")
    {
        // Three presses: from the start page to Nowy, on to Dokumenty with the name, and on to
        // NumCiaglosc with the kinds.
        wizard.cmdDalej_Click();
        wizard.txtNazwa->setText(name);
        wizard.cmdDalej_Click();
        wizard.lstDokumenty->setValue(kinds);
        wizard.cmdDalej_Click();
        ASSERT_EQ(wizard.page(), "NumCiaglosc");
    }
    void toSummary(kreRejsp &wizard, const QString &name)
    {
        toContinuity(wizard, name);
        // The defaults pass the three pages NumCiaglosc, NumSklad and VAT, which leaves the wizard
        // one press before the register is created.
        wizard.cmdDalej_Click();
        wizard.cmdDalej_Click();
        wizard.cmdDalej_Click();
        ASSERT_EQ(wizard.page(), "Sprawdz");
    }
};

TEST_F(SalesWizard, ARegisterMadeWithTheDefaults)
{
    kreRejsp wizard;
    // A fixed date keeps the example numbers below independent of the day the test runs.
    wizard.setExampleDate(QDate(2024, 3, 15));
    // isVisibleTo is asked because the wizard is never shown: isVisible would be false for any
    // button.
    EXPECT_FALSE(wizard.cmdWstecz->isVisibleTo(&wizard));
    toContinuity(wizard, "Sprzedaż krajowa");
    wizard.cmdDalej_Click();
    // Two examples fall in the month of the date and two in the next. Yearly numbering counts on
    // across the change, so April goes on with 3 and 4.
    EXPECT_EQ(wizard.labPrzykNum->text(), "Przykładowe numery:\r\n1/03/24; 2/03/24; 3/04/24; 4/04/24");
    wizard.cmdDalej_Click();
    EXPECT_EQ(wizard.page(), "VAT");
    wizard.cmdDalej_Click();
    EXPECT_EQ(wizard.cmdDalej->text(), "Utwórz");
    EXPECT_EQ(wizard.txtParam->toPlainText(), "Nazwa rejestru: Sprzedaż krajowa\n"
                                              "Dokumenty: FVAT;KFVAT;\n"
                                              "Ciągłość numeracji: Roczna\n"
                                              "Numeruj automatycznie: Tak\n"
                                              "Edycja numeru: Nie\n"
                                              "Postać numeru: Numer/Miesiąc/Rok [2]\n"
                                              "Postawa podatku VAT: NETTO\n"
                                              "Sposób obliczania VAT: W pozycji dokumentu\n"
                                              "Format daty sprzedaży: dzień.miesiąc.rok");
    wizard.cmdDalej_Click();
    ASSERT_TRUE(wizard.finished());
    EXPECT_EQ(wizard.cmdAnuluj->text(), "Zamknij");
    EXPECT_TRUE(
        wizard.txtKoniec->toPlainText().startsWith("Rejestr o nazwie: Sprzedaż krajowa został poprawnie utworzony."));

    db::Recordset row =
        base().openRecordset("SELECT * FROM swrsp WHERE Nazwa = 'Sprzedaż krajowa'", db::RecordsetType::Snapshot);
    ASSERT_FALSE(row.eof());
    // The stored template has no space before the bracket, while the summary shows one.
    EXPECT_EQ(row.value("NumSzablon").toString(), "Numer/Miesiąc/Rok[2]");
    EXPECT_EQ(row.value("Dokumenty").toString(), "FVAT;KFVAT;");
    // Flags are read as numbers, and a true one is checked as not zero instead of as one
    // particular value.
    EXPECT_NE(row.value("NumAuto").toInt(), 0);
    EXPECT_EQ(row.value("NumEdycja").toInt(), 0);
    EXPECT_EQ(row.value("NumMiesieczna").toInt(), 0);
    EXPECT_EQ(row.value("MiesiacVAT").toInt(), 0);
    EXPECT_EQ(row.value("PodstawaVAT").toString(), "NETTO");
    EXPECT_EQ(row.value("SposobVAT").toString(), "POZYCJA");
    // The test enters no currency, yet both currency columns are filled with PLN.
    EXPECT_EQ(row.value("Indwal").toString(), "PLN");
    EXPECT_EQ(row.value("Startwal").toString(), "PLN");
    EXPECT_TRUE(row.value("StartDok").isNull());
    EXPECT_TRUE(errors.reports().empty());
}

// The kinds page names every kind a new register may admit: none reads "?".
TEST_F(SalesWizard, TheKindsPageListsTheNamedKindsOnly)
{
    kreRejsp wizard;
    // Hides the fixture's own list of the same name, which records the windows opened, for the
    // length of this test.
    QStringList shown;
    for (int row = 0; row < wizard.lstDokumenty->count(); ++row)
        shown << wizard.lstDokumenty->item(row)->text();
    // The outer parentheses keep the commas of the braced list from splitting the macro's
    // arguments.
    EXPECT_EQ(shown, (QStringList{"Faktura VAT", "Korekta Faktury VAT", "Faktura VAT WDT", "Korekta Faktury VAT WDT",
                                  "Faktura WDT Eksport usług", "Korekta WDT Eksport usług", "Pro-Forma"}));
}

// Two registers are made in turn, each by a fresh wizard, with the main window already there.
// After both passes the current register is still the first one made, in the box as well as in
// PrgStan. The box lists both, Eksport ahead although it was made later.
TEST_F(SalesWizard, TheFirstRegisterMadeBecomesTheCurrentOneAndALaterOneDoesNot)
{
    shell::mdiMenu &main = mainWindow(0);
    for (const char *name : {"Sprzedaż krajowa", "Eksport"}) {
        kreRejsp wizard;
        toSummary(wizard, name);
        wizard.cmdDalej_Click();
        ASSERT_TRUE(wizard.finished()) << name;
        EXPECT_EQ(main.cmbSpRejestr()->currentText(), "Sprzedaż krajowa") << name;
        EXPECT_EQ(shell::PrgStan().SpRejestr.nazwa, "Sprzedaż krajowa") << name;
    }
    EXPECT_EQ(boxTexts(main.cmbSpRejestr()), QStringList({"Eksport", "Sprzedaż krajowa"}));
}

TEST_F(SalesWizard, ChoicesOnThePagesReachTheRowAndTheSummary)
{
    kreRejsp wizard;
    toContinuity(wizard, "Miesięczny");
    wizard.obNumMiesieczna->setChecked(true);
    wizard.cbNumEdycja->setChecked(true);
    wizard.cmdDalej_Click();
    // Entered without a slash; the wizard puts the separator in, giving the ending /FV in the
    // summary and in the stored template.
    wizard.txtNumPo->setText("FV");
    wizard.cmdDalej_Click();
    // Sets the sale date to month and year: the summary ends with miesiąc.rok and the row gets
    // MiesiacVAT.
    wizard.obsprzmies->setChecked(true);
    wizard.cmbPodstawa->setValue("BRUTTO");
    wizard.cmbSposob->setValue("STOPKA");
    wizard.cmdDalej_Click();
    EXPECT_TRUE(wizard.txtParam->toPlainText().contains("Edycja numeru: Tak\nPostać numeru: Numer/Miesiąc/Rok [2]/FV"));
    EXPECT_TRUE(wizard.txtParam->toPlainText().endsWith("Format daty sprzedaży: miesiąc.rok"));
    wizard.cmdDalej_Click();
    EXPECT_EQ(value("SELECT NumSzablon FROM swrsp").toString(), "Numer/Miesiąc/Rok[2]/FV");
    EXPECT_EQ(count("SELECT count(*) FROM swrsp WHERE NumMiesieczna = True AND NumEdycja = True AND MiesiacVAT = True "
                    "AND PodstawaVAT = 'BRUTTO' AND SposobVAT = 'STOPKA'"),
              1);
}

TEST_F(SalesWizard, BackStepsKeepTheEntries)
{
    kreRejsp wizard;
    toContinuity(wizard, "Rejestr");
    // Two steps back from NumCiaglosc reach Nowy, where the back button is hidden again, so the
    // start page cannot be returned to this way.
    wizard.cmdWstecz_Click();
    EXPECT_EQ(wizard.page(), "Dokumenty");
    wizard.cmdWstecz_Click();
    EXPECT_EQ(wizard.page(), "Nowy");
    EXPECT_FALSE(wizard.cmdWstecz->isVisibleTo(&wizard));
    EXPECT_EQ(wizard.txtNazwa->text(), "Rejestr");
    // Going forward again shows the ticked kinds as they were left, although the page was left
    // backwards.
    wizard.cmdDalej_Click();
    EXPECT_EQ(wizard.lstDokumenty->Value(), "FVAT;KFVAT;");
}

// Needs no fixture, as salesKindsRefusal works on the code list alone and returns an empty text
// for a permitted mix. FPRO has to stand alone, FVNP and KFVNP go only with each other, and so do
// FWDT and KFWDT.
TEST(SalesKinds, OnlyThePermittedMixesPass)
{
    const QString proForma = "Pro-Forma nie może";
    // The underscore is needed because export is a C++ keyword.
    const QString export_ = "Faktury FVNP i KFVNP";
    const QString community = "Faktury FWDT i KFWDT";
    // Each code list is paired with the beginning of the expected refusal, or with an empty text
    // when it is permitted. Where two rules are broken, as in FVNP;FPRO; the pro-forma refusal is
    // the one given. An empty list passes here; the kinds page refuses it with a message of its
    // own.
    const QList<QPair<QString, QString>> cases = {
        {"FPRO;", ""},
        {"FVAT;FPRO;", proForma},
        {"FVNP;FPRO;", proForma},
        {"FPRO;NOTA;", proForma},
        {"FVNP;KFVNP;", ""},
        {"KFVNP;", ""},
        {"FVAT;KFVNP;", export_},
        {"FWDT;KFWDT;", ""},
        {"FWDT;NOTA;", community},
        {"FVAT;KFVAT;NOTA;", ""},
        {"", ""},
    };
    for (const auto &[codes, refusal] : cases) {
        const QString message = salesKindsRefusal(codes);
        // The permitted cases need a comparison of their own: every text starts with an empty one,
        // so startsWith would accept any refusal.
        if (refusal.isEmpty())
            EXPECT_EQ(message, "") << codes.toStdString();
        else
            EXPECT_TRUE(message.startsWith(refusal)) << codes.toStdString() << " " << message.toStdString();
    }
}

TEST(ExampleNumbers, FollowTheTemplateAndTheContinuity)
{
    struct Case {
        QString numberTemplate;
        bool monthly;
        QString numbers;
    };
    // The same template is tried both ways: yearly numbering runs 1 to 4 across March and April,
    // monthly numbering starts again at 1/04/24. The last template shows no month, so its four
    // numbers differ only in the count.
    const Case cases[] = {
        {"Numer/Miesiąc/Rok[2]", false, "1/03/24; 2/03/24; 3/04/24; 4/04/24"},
        {"Numer/Miesiąc/Rok[2]", true, "1/03/24; 2/03/24; 1/04/24; 2/04/24"},
        {"Numer/Rok[4]/FV", false, "1/2024/FV; 2/2024/FV; 3/2024/FV; 4/2024/FV"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(exampleNumbers(c.numberTemplate, c.monthly, QDate(2024, 3, 15)),
                  "Przykładowe numery:\r\n" + c.numbers);
}

TEST_F(SalesWizard, PagesRefuseWhatTheyMayNotTake)
{
    kreRejsp wizard;
    // This press only leaves the start page; the next one is the first to be refused.
    wizard.cmdDalej_Click();
    wizard.cmdDalej_Click(); // no name
    EXPECT_EQ(wizard.page(), "Nowy");
    wizard.txtNazwa->setText("A");
    wizard.cmdDalej_Click();
    wizard.cmdDalej_Click(); // no kind
    wizard.lstDokumenty->setValue("FVAT;FPRO;");
    wizard.cmdDalej_Click();
    EXPECT_EQ(wizard.page(), "Dokumenty");
    // One message for each refused press, in order: no name, no kind, a forbidden mix. The presses
    // that went on added none.
    EXPECT_EQ(script.texts(), QStringList({"Wprowadź nazwę rejestru i spróbuj ponownie.",
                                           "Zaznacz przynajmniej jeden dokument, który będzie występował w rejestrze.",
                                           salesKindsRefusal("FVAT;FPRO;")}));

    wizard.lstDokumenty->setValue("FVAT;");
    wizard.cmdDalej_Click();
    wizard.cmdDalej_Click();
    ASSERT_EQ(wizard.page(), "NumSklad");
    // The continuity is changed while the wizard stands on the number page, whose check weighs it
    // against the parts of the number.
    wizard.obNumMiesieczna->setChecked(true);
    // With the second part empty the number holds no month. Monthly numbering would then give
    // 1/2024 in March and again in April, so the page refuses without a question.
    wizard.cmbNumS2->setListIndex(0);
    wizard.cmbNumS3->setValue("/Rok[4]");
    wizard.cmdDalej_Click();
    EXPECT_EQ(wizard.page(), "NumSklad");
    EXPECT_TRUE(script.texts().last().startsWith("Jeżeli ustawiłeś numerację miesięczną"));

    // Yearly numbering without a year: Yes (the default) stays to mend, No goes on.
    wizard.obNumRoczna->setChecked(true);
    wizard.cmbNumS2->setValue("/Miesiąc");
    wizard.cmbNumS3->setListIndex(0);
    // Both answers are queued ahead and used up in turn by the two presses that follow.
    script.answer(ui::Answer::Yes).answer(ui::Answer::No);
    wizard.cmdDalej_Click();
    EXPECT_EQ(wizard.page(), "NumSklad");
    wizard.cmdDalej_Click();
    EXPECT_EQ(wizard.page(), "VAT");
    EXPECT_TRUE(script.texts().last().startsWith("Numer nie zawiera roku."));
}

// The clash is found only when the register is created: the wizard reaches the summary with the
// taken name, stays there and adds no row. The second half makes a register with apostrophes in
// its name, which must neither break the check nor the insert.
TEST_F(SalesWizard, ATakenNameIsRefusedAtCreationWhateverTheLetterCase)
{
    addSalesRegister("Sprzedaż");
    kreRejsp wizard;
    toSummary(wizard, "SPRZEDAŻ");
    wizard.cmdDalej_Click();
    EXPECT_EQ(wizard.page(), "Sprawdz");
    EXPECT_FALSE(wizard.finished());
    EXPECT_EQ(script.texts().last(),
              "Rejestr o nazwie: SPRZEDAŻ istnieje w bazie. Zmień nazwę rejestru i spróbuj ponownie.");
    EXPECT_EQ(count("SELECT count(*) FROM swrsp"), 1);

    kreRejsp quoted;
    toSummary(quoted, "Rejestr 'A'");
    quoted.cmdDalej_Click();
    EXPECT_TRUE(quoted.finished());
    EXPECT_EQ(count("SELECT count(*) FROM swrsp WHERE Nazwa = ?", {"Rejestr 'A'"}), 1);
}

// Adds two registers to delete from: one with two documents, one of them closed, and one with a
// single document that has to survive. The document number 1/03/24 occurs in both, so a deletion
// that went by number instead of by register would show.
class SalesWizardDeletion : public SalesWizard {
protected:
    void SetUp() override
    {
        SalesWizard::SetUp();
        addPeriod(3, 2024);
        doomed = addSalesRegister("Do usunięcia");
        kept = addSalesRegister("Zostaje");
        addSalesDocument(doomed, "1/03/24", 3, 2024);
        addSalesDocument(doomed, "2/03/24", 3, 2024, true); // a closed month goes too
        addSalesDocument(kept, "1/03/24", 3, 2024);
    }
    // Leaves the wizard on the Usun page with the register chosen but not yet confirmed, so that a
    // test can queue its answers before the next press.
    void toDeletion(kreRejsp &wizard)
    {
        wizard.opUsun->setChecked(true);
        wizard.cmdDalej_Click();
        wizard.cmbRejestrUsun->setValue(doomed);
    }
    qint32 doomed = 0;
    qint32 kept = 0;
};

TEST_F(SalesWizardDeletion, ARegisterWithDocumentsGoesWithThemAfterTheQuestion)
{
    kreRejsp wizard;
    toDeletion(wizard);
    script.answer(ui::Answer::No);
    wizard.cmdDalej_Click();
    EXPECT_EQ(wizard.page(), "Usun");
    ASSERT_EQ(script.asked().size(), 1u);
    // No is the default button, so that a hasty Enter does not delete documents.
    EXPECT_EQ(script.asked().at(0).defaultButton, ui::Answer::No);
    EXPECT_TRUE(script.texts().at(0).startsWith("Rejestr zawiera dokumenty."));

    // The refused question left the choice in place, so the same press asks again and this time
    // goes on to the summary.
    script.answer(ui::Answer::Yes);
    wizard.cmdDalej_Click();
    ASSERT_EQ(wizard.page(), "SprawdzUsun");
    EXPECT_EQ(wizard.cmdDalej->text(), "Usuń");
    // The count of 2 includes the document of the closed month.
    EXPECT_EQ(wizard.txtParam->toPlainText(),
              "Rejestr: Do usunięcia\nLiczba dokumentów: 2\nOperacja: Usunięcie rejestru.");
    wizard.cmdDalej_Click();
    ASSERT_TRUE(wizard.finished());
    EXPECT_EQ(wizard.txtKoniec->toPlainText(), "Rejestr o nazwie: Do usunięcia został poprawnie usunięty. ");
    EXPECT_EQ(count("SELECT count(*) FROM swrsp WHERE Indrsp = ?", {doomed}), 0);
    EXPECT_EQ(count("SELECT count(*) FROM fadok WHERE Indrsp = ?", {doomed}), 0);
    EXPECT_EQ(count("SELECT count(*) FROM fapoz WHERE Indrsp = ?", {doomed}), 0);
    EXPECT_EQ(count("SELECT count(*) FROM fadok WHERE Indrsp = ?", {kept}), 1);
    EXPECT_EQ(wizard.cmbRejestrUsun->ListCount(), 2); // "(brak)" and the register kept
}

TEST_F(SalesWizardDeletion, AnEmptyRegisterGoesWithoutAQuestion)
{
    const qint32 empty = addSalesRegister("Pusty");
    kreRejsp wizard;
    wizard.opUsun->setChecked(true);
    wizard.cmdDalej_Click();
    wizard.cmbRejestrUsun->setValue(empty);
    wizard.cmdDalej_Click();
    // No answer was queued, and none is needed: the question is put only for a register that holds
    // documents.
    EXPECT_TRUE(script.texts().isEmpty());
    EXPECT_TRUE(wizard.txtParam->toPlainText().contains("Liczba dokumentów: 0"));
    wizard.cmdDalej_Click();
    EXPECT_TRUE(wizard.finished());
    EXPECT_EQ(count("SELECT count(*) FROM swrsp WHERE Indrsp = ?", {empty}), 0);
}

TEST_F(SalesWizardDeletion, AFailingStatementLeavesAllThreeTablesAsTheyWere)
{
    // The register table's statement fails after the documents and lines were deleted.
    RegisterTables broken = registerTables(RegisterSide::Sales);
    // A table name that does not exist makes the last of the three deletions fail; only this local
    // copy of the names is changed.
    broken.registers = "swbrak";
    EXPECT_THROW(deleteRegister(base(), broken, doomed), std::exception);
    EXPECT_EQ(count("SELECT count(*) FROM fadok WHERE Indrsp = ?", {doomed}), 2);
    EXPECT_EQ(count("SELECT count(*) FROM fapoz WHERE Indrsp = ?", {doomed}), 2);
    // The failed call must also have ended its transaction. One left open would take in the work
    // that follows.
    EXPECT_EQ(base().transactionLevel(), 0);

    // The same call with the right names succeeds after the failure and returns the number of
    // documents deleted.
    EXPECT_EQ(deleteRegister(base(), registerTables(RegisterSide::Sales), doomed), 2);
    EXPECT_EQ(count("SELECT count(*) FROM swrsp WHERE Indrsp = ?", {doomed}), 0);
}

TEST_F(SalesWizardDeletion, NoRegisterChosenIsRefused)
{
    kreRejsp wizard;
    wizard.opUsun->setChecked(true);
    wizard.cmdDalej_Click();
    // The first press opens the Usun page; this one is refused because its box still has no
    // register.
    wizard.cmdDalej_Click();
    EXPECT_EQ(wizard.page(), "Usun");
    EXPECT_EQ(script.texts(), QStringList({"Wybierz rejestr i spróbuj ponownie."}));
}

TEST_F(SalesWizardDeletion, ListsLeaveOutTheRegistersExcludedForTheUser)
{
    // The exclusion list is a parameter row for a user and a table, holding register keys each
    // followed by a comma. It is stored before the wizard is made, as the lists are checked
    // straight after construction.
    base().execute("INSERT INTO dbpar (Indpar, wartosc) VALUES (?, ?)",
                   {connection::ExclusionListKey("JK", "swrsp"), QString::number(doomed) + ","});
    kreRejsp wizard;
    // Two entries in each box are (brak) and the register kept; the plain list below has no (brak)
    // and so counts one.
    EXPECT_EQ(wizard.cmbRejestrUsun->ListCount(), 2);
    EXPECT_EQ(wizard.cmbRejestrMod->ListCount(), 2);
    EXPECT_EQ(wizard.lstRejestry->ListCount(), 1);
    // A key that is not in the box cannot be chosen through code either: the value stays null.
    wizard.cmbRejestrUsun->setValue(doomed);
    EXPECT_TRUE(wizard.cmbRejestrUsun->Value().isNull());
}

TEST_F(SalesWizardDeletion, ViewOnlyUsersAndReadOnlyDatabasesChangeNoRegister)
{
    // As in the month closing, one pass has a user without the right to change and the other a
    // read-only database, so each cause is tried alone.
    for (bool readOnly : {false, true}) {
        connect(readOnly);
        become(readOnly ? "E+W" : "P");
        kreRejsp wizard;
        toDeletion(wizard);
        // Answers the question about the documents, so that it is not what stops the deletion.
        script.answer(ui::Answer::Yes);
        wizard.cmdDalej_Click();
        wizard.cmdDalej_Click();
        EXPECT_FALSE(wizard.finished());
        EXPECT_EQ(script.texts().last(), QString::fromUtf8(dictionaries::ChangeRefusedText));

        // Creation is tried with the same rights: the pages can be filled in, and the refusal
        // comes with the press that would store the register.
        kreRejsp creating;
        toSummary(creating, "Nowy");
        creating.cmdDalej_Click();
        EXPECT_FALSE(creating.finished());
        EXPECT_EQ(script.texts().last(), QString::fromUtf8(dictionaries::ChangeRefusedText));
    }
    EXPECT_EQ(count("SELECT count(*) FROM swrsp"), 2);
    EXPECT_EQ(count("SELECT count(*) FROM fadok"), 3);
    EXPECT_TRUE(errors.reports().empty());
}

TEST_F(SalesWizardDeletion, ModifyHandsTheChosenRegisterToTheParameterDialog)
{
    qint32 shownKey = 0;
    // The handler is set before the press that opens the dialog and has run by the time the press
    // returns, which is why shownKey can be checked directly after it. It would stay 0 if the
    // dialog never came.
    drive<dlgParRejSp>([&](dlgParRejSp &dialog) {
        shownKey = dialog.NumRejestr();
        EXPECT_EQ(dialog.txtNazdzial->text(), "Zostaje");
    });
    kreRejsp wizard;
    wizard.opModyfikuj->setChecked(true);
    wizard.cmdDalej_Click();
    wizard.cmbRejestrMod->setValue(kept);
    wizard.cmdDalej_Click();
    EXPECT_EQ(shownKey, kept);
    EXPECT_EQ(shown, QStringList({"dlgParRejSp"}));
}
