// The sales editor's header: the buyer taken from a contractor, the dates, days and term text
// keeping the due date, a new exchange rate re-pricing the lines, the take-over menu, the
// dictionaries opened with Insert and the question on closing.
#include "SalesFixture.h"

#include "masterdata/dajSWKON.h"
#include "sales/HeaderRules.h"
#include "sales/Install.h"
#include "sales/SaveServices.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

using namespace sales;

namespace {

// Expected error reports start with this caption, and the numbering test puts it back on the
// window so that the editor takes its document for a new one again.
const QString kNewCaption = "Dokument sprzedaży [Nowy]";

// The "Kurs EUR" setting is stored as this date, a bar and the rate, so it must be built on the
// day of the run: "|4" after it gives an editor opened next a rate of 4,0000.
QString today()
{
    return QDate::currentDate().toString("dd.MM.yyyy");
}

// The event goes straight to the box and is handled before the call returns. The application's
// real focus does not move, so no active window is needed.
void focusIn(QWidget *box)
{
    QFocusEvent in(QEvent::FocusIn);
    QApplication::sendEvent(box, &in);
}

// The event carries Qt's default reason, OtherFocusReason, which counts as leaving the box. A
// switch to another window carries ActiveWindowFocusReason, and the rate test builds that event
// itself.
void focusOut(QWidget *box)
{
    QFocusEvent out(QEvent::FocusOut);
    QApplication::sendEvent(box, &out);
}

// The user gives the rate box the focus, types the value and leaves it.
void typeRate(dokFADOK &e, const QVariant &rate)
{
    focusIn(e.txtKurs);
    e.txtKurs->setValue(rate);
    focusOut(e.txtKurs);
}

// Lists the entries of the drop-down alone; a text typed into an editable combo is not among them,
// so the tests check currentText() beside it.
QStringList items(const QComboBox *box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
    return texts;
}

} // namespace

// ---- The buyer ----------------------------------------------------------------------------------

TEST_F(SalesFixture, TheBuyerIsTakenFromTheContractorRow)
{
    dokFADOK &e = open({"NETTO", "POZYCJA", {}, "PLN", {{"StartDok", "FVAT"}}});
    const QVariantMap address{{"Kod", "00-950"}, {"Miejscowosc", "Warszawa"}, {"Ulica", "Długa"}, {"Nrdomu", "5"}};
    // Fills in the parts of the address that a case does not name. A part named with a null value
    // counts as named, which is how "no town" keeps its empty Miejscowosc.
    const auto with = [&address](QVariantMap fields) {
        for (auto it = address.cbegin(); it != address.cend(); ++it)
            if (!fields.contains(it.key()))
                fields.insert(it.key(), it.value());
        return fields;
    };
    // The identifier and the address are checked twice: as the editor keeps them in idekon and
    // adrkon, and as the box shows them, since the two are put together by different rules.
    struct Case {
        const char *what;
        QVariantMap fields;
        QString idekon, adrkon, box;
        quint8 level;
    };
    // The kept identifier and the shown one differ when half of it is missing: a number alone is
    // kept as ": 777" but not shown, and a kind alone is kept as "NIP:" but shown with a space
    // after it. Without a town its two separating spaces remain. Without any address the kept text
    // is empty, while the box still has the three spaces between the four parts.
    const Case cases[] = {
        {"an identifier with its kind", with({{"SymIde", "NIP"}, {"NumIde", "526-10-40-828"}, {"Poziom", 2}}),
         "NIP: 526-10-40-828", "00-950 Warszawa Długa 5", "Hurtownia NIP: 526-10-40-828\n00-950 Warszawa Długa 5", 2},
        {"no identifier", with({}), "", "00-950 Warszawa Długa 5", "Hurtownia \n00-950 Warszawa Długa 5", 0},
        {"a number without its kind", with({{"NumIde", "777"}}), ": 777", "00-950 Warszawa Długa 5",
         "Hurtownia \n00-950 Warszawa Długa 5", 0},
        {"a kind without a number", with({{"SymIde", "NIP"}}), "NIP:", "00-950 Warszawa Długa 5",
         "Hurtownia NIP: \n00-950 Warszawa Długa 5", 0},
        {"no town", with({{"Miejscowosc", QVariant()}}), "", "00-950  Długa 5", "Hurtownia \n00-950  Długa 5", 0},
        {"no address at all", {{"Poziom", QVariant()}}, "", "", "Hurtownia \n   ", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // One editor serves the whole table, so the flag is cleared before each buyer to show that
        // this very buyer sets it again, and values left by the previous case must be overwritten.
        e.zmiana = false;
        const qint32 contractor = addContractor("Hurtownia", c.fields);
        takeBuyer(contractor);
        EXPECT_EQ(e.konIndkon, contractor);
        EXPECT_EQ(e.konNazkon, "Hurtownia");
        EXPECT_EQ(e.konIdekon, c.idekon);
        EXPECT_EQ(e.konAdrkon, c.adrkon);
        EXPECT_EQ(e.konPoziom, c.level);
        EXPECT_EQ(e.txtNazkon->toPlainText(), c.box);
        EXPECT_TRUE(e.zmiana);
    }
    EXPECT_TRUE(errors.reports().empty());
}

// The start values belong to the register, so the editor is opened anew for each case; only then
// does the lock of that case take effect before the buyer is taken.
TEST_F(SalesFixture, TheBuyersPaymentTermsUnlessTheRegisterLocksThem)
{
    const qint32 transfer = paymentForm("przelew");
    const qint32 cash = paymentForm("gotówka");
    struct Case {
        const char *what;
        bool locked;
        QVariantMap terms;
        qint32 form;
        QString days, term;
        QDate due;
        bool daysEnabled;
    };
    // The register starts with a transfer in 7 days from the issue date, 10.03.2024: 17.03.2024.
    // clang-format off
    const Case cases[] = {
        {"days from the issue date",
         false, {{"Indfpl", transfer}, {"TerDni", 14}, {"TerPlat", "[data]"}},
         transfer, "14", "24.03.2024",                  QDate(2024, 3, 24), true},
        {"a term counted from the delivery",
         false, {{"Indfpl", transfer}, {"TerDni", 14}, {"TerPlat", "od daty dostarczenia towaru"}},
         transfer, "14", "od daty dostarczenia towaru", QDate(2024, 3, 17), true},
        {"no term text: the one shown stays",
         false, {{"Indfpl", transfer}, {"TerDni", 21}, {"TerPlat", QVariant()}},
         transfer, "21", "31.03.2024",                  QDate(2024, 3, 31), true},
        {"a form without a due date",
         false, {{"Indfpl", cash}, {"TerDni", 14}},
         cash,     "",   "",                            QDate(2024, 3, 10), false},
        {"the register's start values locked",
         true,  {{"Indfpl", cash}, {"TerDni", 14}},
         transfer, "7",  "17.03.2024",                  QDate(2024, 3, 17), true},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        dokFADOK &e = open({"NETTO",
                            "POZYCJA",
                            {},
                            "PLN",
                            {{"StartDok", "FVAT"},
                             {"Startfpl", transfer},
                             {"Startdni", 7},
                             {"Startter", "[data]"},
                             {"Startblok", c.locked}}});
        e.txtDatawyst->setValue(QDate(2024, 3, 10));
        // Makes sure the case starts from 10.03 plus the register's 7 days; otherwise a due date
        // that should stay at 17.03 would prove nothing.
        ASSERT_EQ(e.cmbTerplat->currentText(), "17.03.2024");
        takeBuyer(addContractor("Klient", c.terms));
        EXPECT_EQ(e.cmbIndfpl->Value().toInt(), c.form);
        EXPECT_EQ(e.cmbDni->currentText(), c.days);
        EXPECT_EQ(e.cmbTerplat->currentText(), c.term);
        EXPECT_EQ(e.terData, c.due);
        EXPECT_EQ(e.cmbDni->isEnabled(), c.daysEnabled);
    }
    EXPECT_TRUE(errors.reports().empty());
}

TEST_F(SalesFixture, TheBuyersPersonsAreOfferedAndASecondBuyerReplacesTheFirst)
{
    dokFADOK &e = open({"NETTO", "POZYCJA", {}, "PLN", {{"StartDok", "FVAT"}}});
    const qint32 first = addContractor("Alfa", {{"Poziom", 2}, {"Kod", "30-001"}});
    addPerson(first, "Jan", "Nowak");
    addPerson(first, "Ewa", "Adamska");
    const qint32 second = addContractor("Beta", {{"SymIde", "NIP"}, {"NumIde", "1"}});
    // Written before a buyer is taken, to show that filling the list of persons does not overwrite
    // the recipient already in the edit field.
    e.cmbUprawniony->setEditText("Kierownik zmiany");

    takeBuyer(first);
    // Jan was added first but stands second: the list does not follow the order in which the
    // persons were stored.
    EXPECT_EQ(items(e.cmbUprawniony), (QStringList{"Ewa Adamska", "Jan Nowak"}));
    EXPECT_EQ(e.cmbUprawniony->currentText(), "Kierownik zmiany"); // the recipient written stays
    // The buyer's Poziom reaches the lines as well: a line started now carries price level 2.
    EXPECT_EQ(newLine().parPozCen, 2);

    // Beta has no level, address or persons. The level must fall back to 0 and the address to
    // empty, so that nothing of Alfa is mixed into the new buyer; only the list of persons is left
    // as it was.
    takeBuyer(second);
    EXPECT_EQ(items(e.cmbUprawniony), (QStringList{"Ewa Adamska", "Jan Nowak"})) << "no persons: the list stays";
    EXPECT_EQ(e.konIndkon, second);
    EXPECT_EQ(e.konNazkon, "Beta");
    EXPECT_EQ(e.konIdekon, "NIP: 1");
    EXPECT_EQ(e.konAdrkon, "");
    EXPECT_EQ(e.konPoziom, 0);
    EXPECT_EQ(e.txtNazkon->toPlainText(), "Beta NIP: 1\n   ");
}

TEST_F(SalesFixture, ABuyerThatCannotBeReadIsReportedAndChangesNothing)
{
    dokFADOK &e = open({"NETTO", "POZYCJA", {}, "PLN", {{"StartDok", "FVAT"}}});
    const qint32 contractor = addContractor("Alfa");
    // The row has the key and the name but none of the other columns the buyer is read from, so
    // the reading fails. That konIndkon is still 0 afterwards shows that the fields are not filled
    // one by one while the row is being read.
    takeBuyer(contractor, "SELECT Indkon, Nazwa FROM swkon WHERE indkon = ?");
    EXPECT_EQ(errors.procedures(), QStringList{kNewCaption + ":WpiszSWKON"});
    EXPECT_FALSE(e.zmiana);
    EXPECT_EQ(e.konIndkon, 0);
    EXPECT_TRUE(e.txtNazkon->toPlainText().isEmpty());
}

TEST_F(SalesFixture, TheContractorPickerHandsTheBuyerOverAndGoesWithTheEditor)
{
    dokFADOK &e = open({"NETTO", "POZYCJA", {}, "PLN", {{"StartDok", "FVAT"}}});
    addContractor("Alfa");
    const qint32 second = addContractor("Beta");
    EXPECT_TRUE(e.cmdWpiszKon->isEnabled());
    e.cmdWpiszKon->click();
    auto *picker = qobject_cast<masterdata::dajSWKON *>(shell::findWindow("dajSWKON"));
    ASSERT_NE(picker, nullptr);
    EXPECT_TRUE(picker->isVisible());
    EXPECT_EQ(picker->oknoParent, &e);
    EXPECT_TRUE(e.zmiana) << "opening the picker is a change, whatever follows";
    picker->KarSetRow(second);
    // The click handler is called directly. It hands the selected row to the editor held in
    // oknoParent and hides the picker, which lives on until the editor goes.
    picker->cmdWpisz_Click();
    EXPECT_EQ(e.konIndkon, second);
    EXPECT_EQ(e.konNazkon, "Beta");
    EXPECT_FALSE(picker->isVisible());

    // A QPointer turns null when its object is destroyed, so it can be asked after the picker is
    // gone. The reference e is dead after the reset and must not be used below it.
    const QPointer<QWidget> held = picker;
    editor.reset();
    EXPECT_TRUE(held.isNull());
}

// ---- Dates, days and the due date -----------------------------------------------------------------

TEST(DueDateRules, TheTermTextAndTheDueDateFollowTheDays)
{
    const QDate issue(2024, 3, 10);
    // The due date held before the call. No case works out this day, so a result equal to it means
    // that the due date was left alone.
    const QDate before(2024, 1, 1);
    struct Case {
        const char *what;
        QDate issue;
        QString days, term;
        bool daysEnabled;
        QString daysAfter, termAfter;
        QDate due;
    };
    // A term is rewritten when it is empty, the placeholder or a date as dd.MM.yyyy; "1.1.2024" is
    // not in that form and is kept like words. "30 dni" counts as 30, and 10.03 plus 30 days is
    // 09.04. Days too large for a date leave term and due date untouched. With the days box
    // disabled the term still gets 24.03 from the 14 days, but the days are emptied and the due
    // date becomes the issue date.
    const Case cases[] = {
        {"empty term text", issue, "14", "", true, "14", "24.03.2024", QDate(2024, 3, 24)},
        {"the placeholder", issue, "14", "[data]", true, "14", "24.03.2024", QDate(2024, 3, 24)},
        {"a date", issue, "14", "01.01.2024", true, "14", "24.03.2024", QDate(2024, 3, 24)},
        {"a term of words", issue, "14", "od daty dostarczenia towaru", true, "14", "od daty dostarczenia towaru",
         before},
        {"a date written otherwise", issue, "14", "1.1.2024", true, "14", "1.1.2024", before},
        {"no issue date", QDate(), "14", "", true, "14", "", before},
        {"no days", issue, "", "", true, "", "10.03.2024", issue},
        {"days with words after them", issue, "30 dni", "", true, "30 dni", "09.04.2024", QDate(2024, 4, 9)},
        {"days before the issue", issue, "-3", "", true, "-3", "07.03.2024", QDate(2024, 3, 7)},
        {"days beyond any date", issue, "99999999", "", true, "99999999", "", before},
        {"the days box disabled", issue, "14", "", false, "", "24.03.2024", issue},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The rule works on values alone: it takes the days, the term and the old due date and
        // returns all three anew, so the table needs neither an editor nor a database.
        const DueDate result = TerminZDni(c.issue, {c.days, c.term, before}, c.daysEnabled);
        EXPECT_EQ(result.days, c.daysAfter);
        EXPECT_EQ(result.term, c.termAfter);
        EXPECT_EQ(result.due, c.due);
    }
}

// The reverse of TerminZDni: from 10.03 to 31.03 is 21 days, and a term before the issue gives a
// negative number. No value means that the text is no date to count from: words, the placeholder,
// a month of one digit, a day that does not exist, or a missing issue date.
TEST(DueDateRules, DaysFromATermTypedAsADate)
{
    const QDate issue(2024, 3, 10);
    EXPECT_EQ(DniZTerminu(issue, "31.03.2024"), QString("21"));
    EXPECT_EQ(DniZTerminu(issue, "01.03.2024"), QString("-9"));
    for (const char *term : {"od daty otrzymania faktury", "[data]", "31.3.2024", "31.02.2024", ""})
        EXPECT_EQ(DniZTerminu(issue, term), std::nullopt) << term;
    EXPECT_EQ(DniZTerminu(QDate(), "31.03.2024"), std::nullopt);
}

// The first argument is the item chosen, but the result is the new text for item 0. Choosing item
// 0 turns it into the due date, choosing item 1 turns it back into "[data]", and no value leaves
// it as it is.
TEST(DueDateRules, PickingTheDatePlaceholderWritesTheDueDateIntoIt)
{
    const QDate issue(2024, 3, 10);
    EXPECT_EQ(firstTermItem(0, issue, "14"), QString("24.03.2024"));
    EXPECT_EQ(firstTermItem(0, QDate(), "14"), std::nullopt);
    EXPECT_EQ(firstTermItem(0, issue, "99999999"), std::nullopt);
    EXPECT_EQ(firstTermItem(1, issue, "14"), QString("[data]"));
    EXPECT_EQ(firstTermItem(2, issue, "14"), std::nullopt);
}

TEST_F(SalesFixture, TheEditorKeepsTheDueDateAsDaysTermAndIssueDateChange)
{
    dokFADOK &e = open({"NETTO", "POZYCJA", {}, "PLN", {{"StartDok", "FVAT"}}});
    e.txtDatawyst->setValue(QDate(2024, 3, 10));
    e.cmbDni->setCurrentText("14");
    EXPECT_EQ(e.cmbTerplat->currentText(), "24.03.2024");
    EXPECT_EQ(e.terData, QDate(2024, 3, 24));

    // A date typed as the term gives the days, and the due date follows it.
    e.cmbTerplat->setEditText("31.03.2024");
    EXPECT_EQ(e.cmbDni->currentText(), "21");
    EXPECT_EQ(e.terData, QDate(2024, 3, 31));
    // Moves the due date to 07.04 before the term becomes words. The 3 days set afterwards would
    // give 13.03, so finding 07.04 shows that the date was kept and not counted again.
    e.cmbTerplat->setEditText("07.04.2024");
    e.cmbTerplat->setEditText("od daty otrzymania faktury");
    e.cmbDni->setCurrentText("3");
    EXPECT_EQ(e.cmbTerplat->currentText(), "od daty otrzymania faktury");
    EXPECT_EQ(e.terData, QDate(2024, 4, 7)) << "a term of words keeps the due date";

    // Choosing "[data]" makes it the date it stands for; choosing the next item gives it back.
    e.cmbTerplat->setCurrentIndex(0);
    // In Qt setCurrentIndex() does not send activated(), the signal of a user's choice, so the
    // click handler is called by hand. With 3 days in the box, 10.03 becomes 13.03.
    e.cmbTerplat_Click(0);
    EXPECT_EQ(e.cmbTerplat->itemText(0), "13.03.2024");
    EXPECT_EQ(e.cmbTerplat->currentText(), "13.03.2024");
    EXPECT_EQ(e.terData, QDate(2024, 3, 13));
    e.cmbTerplat->setCurrentIndex(1);
    e.cmbTerplat_Click(1);
    EXPECT_EQ(e.cmbTerplat->itemText(0), "[data]");
    EXPECT_EQ(e.terData, QDate(2024, 3, 13));

    // A new issue date moves a due date counted from it.
    e.cmbTerplat->setEditText("");
    // The term was emptied first because a term of words would hold the old due date. The days are
    // still 3, so 01.05 gives 04.05.
    e.txtDatawyst->setValue(QDate(2024, 5, 1));
    EXPECT_EQ(e.cmbTerplat->currentText(), "04.05.2024");
    EXPECT_EQ(e.terData, QDate(2024, 5, 4));
}

TEST_F(SalesFixture, LeavingTheIssueDateNumbersANewDocumentOnly)
{
    dokFADOK &e = open({"NETTO", "POZYCJA", {}, "PLN", {{"StartDok", "FVAT"}}});
    e.txtDatawyst->setValue(QDate(2024, 5, 17));
    // Set to another day than the issue date, so that its change to 17.05 can come only from
    // leaving the issue date box.
    e.txtDatasprz->setValue(QDate(2024, 5, 2));
    focusOut(e.txtDatawyst);
    EXPECT_EQ(e.txtNumer->text(), "1/05/24");
    EXPECT_EQ(e.txtDatasprz->Text(), "17.05.2024");

    // The window's caption tells a new document from a corrected one. Under this caption a June
    // date must give neither a new number nor a new date of sale.
    e.setWindowTitle("Dokument sprzedaży [Poprawa]");
    e.txtDatawyst->setValue(QDate(2024, 6, 3));
    focusOut(e.txtDatawyst);
    EXPECT_EQ(e.txtNumer->text(), "1/05/24");
    EXPECT_EQ(e.txtDatasprz->Text(), "17.05.2024");

    e.setWindowTitle(kNewCaption);
    // Without an issue date there is no month to number in: the number is emptied, while the date
    // of sale keeps its last value.
    e.txtDatawyst->setValue(QVariant());
    focusOut(e.txtDatawyst);
    EXPECT_EQ(e.txtNumer->text(), "");
    EXPECT_EQ(e.txtDatasprz->Text(), "17.05.2024");
}

// ---- Exchange rate ------------------------------------------------------------------------------------

TEST_F(SalesFixture, ANewRateRepricesTheLinesOfAnIntraCommunityDocument)
{
    // The rate has to be stored before the kind of document is chosen, as the box is expected to
    // show it right after that choice.
    shell::RegProgStringSave("Kurs EUR", today() + "|4");
    dokFADOK &e = open({"NETTO", "POZYCJA", {}, "", {{"Startwal", "EUR"}}});
    e.cmbDok->setValue("FWDT");
    ASSERT_EQ(e.txtKurs->text(), "4,0000");
    // The net price of 400 at a rate of 4 makes 100 in euro. The euro price is what stays fixed
    // later, when the rate changes.
    addLine(addProduct("Maszyna", "23", {{"Cenanet", 400}}), "1");
    ASSERT_EQ(cell(*e.gridPoz, 1, kol::CenaEuro), "100,00");
    ASSERT_EQ(cell(*e.gridPoz, 1, kol::CenaNetto), "400,00");
    ASSERT_NE(e.lineDialog(), nullptr);

    // The net price is worked out again from the euro price: 100 at 4,5 gives 450. The total in
    // the currency therefore stays at 100.
    typeRate(e, 4.5);
    EXPECT_EQ(cell(*e.gridPoz, 1, kol::CenaNetto), "450,00");
    EXPECT_EQ(cell(*e.gridPoz, 1, kol::WartNetto), "450,00");
    EXPECT_EQ(cell(*e.gridPoz, 1, kol::CenaEuro), "100,00");
    EXPECT_EQ(e.txtRazNetto->text(), "450,00");
    EXPECT_EQ(e.txtRazNettoWal->text(), "100,00");
    // Objects given to deleteLater() go when an event loop runs, and the test runs none here, so
    // the pending deletions are carried out by hand before the dialog is looked for.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(e.lineDialog(), nullptr) << "an open line dialog is closed by a re-pricing";

    // An empty rate or one not above 0 brings the rate back without a word; the same rate does nothing.
    const std::size_t asked = script.asked().size();
    for (const QVariant &bad : {QVariant(), QVariant(0), QVariant(-2)}) {
        typeRate(e, bad);
        EXPECT_EQ(e.txtKurs->text(), "4,5000");
    }
    EXPECT_EQ(script.asked().size(), asked);
    // Switching to another window is no leaving of the box: the rate is checked when it is left.
    focusIn(e.txtKurs);
    e.txtKurs->setValue(QVariant());
    QFocusEvent away(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(e.txtKurs, &away);
    EXPECT_EQ(e.txtKurs->text(), "");
    focusOut(e.txtKurs);
    EXPECT_EQ(e.txtKurs->text(), "4,5000");
    // The line gets a price that its euro price and the rate would never give. Had the unchanged
    // rate priced the line again, 450,00 would stand here in place of 1,00.
    SalesLine line = e.lines(LineSet::Document).front();
    line.netPrice = num::Currency::fromUnits(1);
    e.writeLine(LineSet::Document, 0, line);
    typeRate(e, 4.5);
    EXPECT_EQ(cell(*e.gridPoz, 1, kol::CenaNetto), "1,00");
    EXPECT_TRUE(errors.reports().empty());
}

TEST_F(SalesFixture, ARateChangeWithoutTheVatRatesIsReportedAndLeavesTheLines)
{
    shell::RegProgStringSave("Kurs EUR", today() + "|4");
    dokFADOK &e = open({"NETTO", "POZYCJA", {}, "", {{"Startwal", "EUR"}}});
    e.cmbDok->setValue("FWDT");
    addLine(addProduct("Maszyna", "23", {{"Cenanet", 400}}), "1");
    // A copy of the lines taken before the failure, so that they can be compared whole and not
    // just by the one price shown in the grid.
    const SalesLines priced = e.lines(LineSet::Document);
    // Dropped only after the line has its price, since pricing needs these rates too. The failure
    // must come before any line is written, or the document would be left partly at the new rate.
    base().dropTable("swvat");
    typeRate(e, 4.5);
    EXPECT_EQ(errors.procedures(), QStringList{"Dokument sprzedaży [Nowy]:PrzeliczKurs"});
    EXPECT_EQ(e.lines(LineSet::Document), priced);
    EXPECT_EQ(cell(*e.gridPoz, 1, kol::CenaNetto), "400,00");
}

TEST_F(SalesFixture, ARateChangeOfACorrectionRepricesOnlyTheLinesAfterIt)
{
    shell::RegProgStringSave("Kurs EUR", today() + "|4");
    dokFADOK &e = open({"NETTO", "POZYCJA", {}, "", {{"Startwal", "EUR"}}});
    e.cmbDok->setValue("KFWDT");
    ASSERT_EQ(e.txtKurs->text(), "4,0000");
    addLine(addProduct("Maszyna", "23", {{"Cenanet", 400}}), "2");
    e.tabPoz->setCurrentIndex(1); // the lines before the correction shown
    // The shown tab must not decide what is priced again. After the correction the price is 100
    // euro at 5, or 500, and two pieces make 1 000; before it they stay at 400 and 800.
    typeRate(e, 5);
    EXPECT_EQ(cell(*e.gridPoz, 1, kol::CenaNetto), "500,00");
    EXPECT_EQ(cell(*e.gridPoz, 1, kol::WartNetto), "1 000,00");
    EXPECT_EQ(cell(*e.gridKor, 1, kol::CenaNetto), "400,00");
    EXPECT_EQ(cell(*e.gridKor, 1, kol::WartNetto), "800,00");
    // Row 0 holds the headings, so two rows mean one line: the re-pricing writes over the line and
    // adds none.
    EXPECT_EQ(e.gridPoz->Rows(), 2);
    EXPECT_EQ(e.gridKor->Rows(), 2);
    // The total of a correction is the difference between the two sets of lines: 1 000 less 800.
    EXPECT_EQ(e.txtRazNetto->text(), "200,00");
    EXPECT_TRUE(errors.reports().empty());
}

// ---- The take-over menu -----------------------------------------------------------------------------

TEST(WczytajMenu, ItemsFollowTheKindThePresentProgramsAndThePickersBuilt)
{
    struct Case {
        const char *kind;
        Presence presence;
        bool built;
        std::array<MenuItemState, 4> items; // sales document, warehouse, order, transport
    };
    const Presence none;
    const Presence all{true, true, true};
    // In each pair the first value is visible and the second enabled. A correction hides the
    // warehouse and order items but does not change whether they are enabled. A program that is
    // absent disables its item, which stays visible, and without a built picker all four are
    // disabled.
    const Case cases[] = {
        {"FVAT", all, true, {{{true, true}, {true, true}, {true, true}, {true, true}}}},
        {"FVAT", none, true, {{{true, true}, {true, false}, {true, false}, {true, false}}}},
        {"KFVAT", all, true, {{{true, true}, {false, true}, {false, true}, {true, true}}}},
        {"KFWDT", none, true, {{{true, true}, {false, false}, {false, false}, {true, false}}}},
        {"FVAT", all, false, {{{true, false}, {true, false}, {true, false}, {true, false}}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.kind) + (c.built ? " built" : " not built"));
        const WczytajMenuState menu = wczytajMenu(c.kind, c.presence, [&c](const QString &) { return c.built; });
        // Keeps the order of the items column in the table, because the two are compared by
        // position.
        const MenuItemState got[] = {menu.faktura, menu.magazyn, menu.zamowienie, menu.zlecenie};
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(got[i].visible, c.items[i].visible) << i;
            EXPECT_EQ(got[i].enabled, c.items[i].enabled) << i;
        }
    }
}

TEST_F(SalesFixture, TheWczytajMenuOfTheEditor)
{
    dokFADOK &e = open({"NETTO", "POZYCJA", {}, "PLN", {{"StartDok", "KFVAT"}}});
    shell::PrgStan().TransportObecny = true;
    // The menu does not follow the state by itself here: it is worked out again by this call after
    // the programs present, the kind or the pickers have changed.
    e.UstawMenuWczytaj();
    EXPECT_EQ(e.mnuDokWczytaj->title(), "Wczytaj");
    EXPECT_TRUE(e.mnuDokFaktura->isVisible());
    EXPECT_FALSE(e.mnuDokMagazyn->isVisible());
    EXPECT_FALSE(e.mnuDokZamow->isVisible());
    EXPECT_TRUE(e.mnuDokZlectran->isVisible());
    // No document picker exists yet: nothing offers to open one.
    for (QAction *item : {e.mnuDokFaktura, e.mnuDokZlectran})
        EXPECT_FALSE(item->isEnabled());
    EXPECT_FALSE(e.cmdWczytaj->isEnabled());
    EXPECT_TRUE(e.cmdWczytMenu->isEnabled());

    // Registering a picker is enough to enable the item; the function is not expected to be
    // called, so it may return null.
    setDocumentPicker(kPickerFaktura, [] { return nullptr; });
    e.cmbDok->setValue("FVAT");
    e.UstawMenuWczytaj();
    EXPECT_TRUE(e.mnuDokFaktura->isEnabled());
    EXPECT_TRUE(e.cmdWczytaj->isEnabled());
    EXPECT_TRUE(e.mnuDokMagazyn->isVisible());
    // The registration is shared by the whole program, so it is removed again and a later test
    // starts without a picker.
    setDocumentPicker(kPickerFaktura, {});
}

// ---- Dictionaries from the header's combos --------------------------------------------------------------

TEST_F(SalesFixture, InsertOpensTheDictionaryOfTheCombo)
{
    dokFADOK &e = open({"NETTO", "POZYCJA", {}, "PLN", {{"StartDok", "FVAT"}}});
    struct Case {
        QWidget *box;
        const char *caption;
    };
    // The key goes to the line edit of the days combo, because in an editable combo that is the
    // widget the user types in. The last part of the test sends it to the combo itself, and both
    // ways must open the dictionary.
    const Case cases[] = {{e.cmbIndfpl, "Formy płatności"},
                          {e.cmbDni->lineEdit(), "Terminy płatności"},
                          {e.cmbIndrch, "Rachunki bankowe [własne]"},
                          {e.cmbIndsds, "Stopki dokumentów sprzedaży"}};
    // The rounds add 30, 31, 32 and 33 in turn. The days are the second box, so their list is read
    // when 30 and 31 exist, and the two later rounds must not refresh it.
    int added = 30;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.caption);
        e.cmbDni->setCurrentText("14");
        QString shown;
        bool modal = false;
        // Queued before the key is sent, because the dictionary is modal and sendEvent() does not
        // return until it is closed. The timer fires inside the dictionary's own event loop.
        QTimer::singleShot(0, [&] {
            QWidget *dictionary = QApplication::activeModalWidget();
            // When no dictionary opened, the caption stays empty and the expectation below fails
            // for that box.
            if (!dictionary)
                return;
            shown = dictionary->windowTitle();
            modal = dictionary->isModal();
            // The user adds a term of payment meanwhile.
            base().execute("INSERT INTO swdni (Inddni, nazwa) VALUES (?, 'dni')", {added++});
            dictionary->close();
        });
        QKeyEvent insert(QEvent::KeyPress, Qt::Key_Insert, Qt::NoModifier);
        QApplication::sendEvent(c.box, &insert);
        EXPECT_EQ(shown, c.caption);
        EXPECT_TRUE(modal);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Only the days are read again, with no days chosen.
    EXPECT_EQ(items(e.cmbDni), (QStringList{"30", "31"}));
    // The loop sets 14 again in the rounds after the list was read, so this shows that the other
    // dictionaries leave the choice alone. The emptied choice is checked at the end of the test.
    EXPECT_EQ(e.cmbDni->currentText(), "14");
    QTimer::singleShot(0, [] {
        if (QWidget *dictionary = QApplication::activeModalWidget())
            dictionary->close();
    });
    QKeyEvent insert(QEvent::KeyPress, Qt::Key_Insert, Qt::NoModifier);
    QApplication::sendEvent(e.cmbDni, &insert);
    EXPECT_EQ(items(e.cmbDni), (QStringList{"30", "31", "32", "33"}));
    EXPECT_EQ(e.cmbDni->currentText(), "");
}

// ---- Closing ---------------------------------------------------------------------------------------------

TEST_F(SalesFixture, ClosingAChangedDocumentWithLinesAsks)
{
    dokFADOK &e = open({"NETTO", "POZYCJA", {}, "PLN", {{"StartDok", "FVAT"}}});
    // Taken once from the open document: the number must stay the same through the table, as the
    // question names it.
    const QString question = "Dokument: Faktura VAT Nr " + e.txtNumer->text() + " został zmieniony. Zapisać zmiany?";
    struct Case {
        const char *what;
        bool lines, changed;
        std::optional<ui::Answer> answer;
        bool closes;
    };
    const Case cases[] = {
        {"no lines, header changed", false, true, {}, true},
        {"lines, nothing changed", true, false, {}, true},
        {"cancelled", true, true, ui::Answer::Cancel, false},
        {"not saved", true, true, ui::Answer::No, true},
        // Yes saves: a document without a buyer is refused by the save's checks, and the editor
        // stays open with its document.
        {"saved but refused", true, true, ui::Answer::Yes, false},
    };
    const qint32 product = addProduct("Klej", "23", {{"Cenanet", 10}});
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The same editor goes through all the cases, so the lines of the previous one are removed
        // first.
        e.setLines(LineSet::Document, {});
        if (c.lines)
            addLine(product, "1");
        // Set after the lines, so that the case starts from its own value whatever adding a line
        // does to the flag.
        e.zmiana = c.changed;
        const std::size_t asked = script.asked().size();
        if (c.answer)
            script.answer(*c.answer);
        // QueryUnload() only answers whether the window may close and does not close it, which
        // lets the next case go on with the same editor.
        EXPECT_EQ(e.QueryUnload(), c.closes);
        const bool refused = c.answer == ui::Answer::Yes;
        // "Yes" brings two messages, the question and then the refusal by the save's checks, so
        // the question is the one at the index noted before the call.
        ASSERT_EQ(script.asked().size(), asked + (c.answer ? 1 : 0) + (refused ? 1 : 0));
        if (c.answer) {
            const ui::Request &request = script.asked().at(asked);
            EXPECT_EQ(request.text, question);
            EXPECT_EQ(request.buttons, ui::Buttons::YesNoCancel);
            EXPECT_EQ(request.icon, ui::Icon::Question);
            EXPECT_EQ(request.defaultButton, ui::Answer::Yes);
        }
    }
    // Closing the window asks too; Cancel keeps it.
    script.answer(ui::Answer::Cancel);
    EXPECT_FALSE(e.close());
    EXPECT_TRUE(e.isVisible());

    // Opening the contractor picker and choosing nobody still counts as a change.
    e.zmiana = false;
    // The line left from the last case is still in the document. Without it no question would
    // come, whatever the flag says.
    e.cmdWpiszKon_Click();
    shell::findWindow("dajSWKON")->close();
    script.answer(ui::Answer::No);
    EXPECT_TRUE(e.QueryUnload());
    EXPECT_EQ(script.asked().back().text, question);
}

TEST_F(SalesFixture, ARegisterOrDatabaseChangeDropsTheDocumentWithoutAQuestion)
{
    dokFADOK &e = open({"NETTO", "POZYCJA", {}, "PLN", {{"StartDok", "FVAT"}}});
    const qint32 product = addProduct("Klej", "23", {{"Cenanet", 10}});
    // Puts a line in, makes the change and checks three things: nothing was asked, the document
    // counts as unchanged, and the first row of the grid is blank. It is used for both kinds of
    // change, each starting from a document that would otherwise bring the question.
    const auto dropped = [&](const std::function<void()> &change) {
        addLine(product, "1");
        const std::size_t asked = script.asked().size();
        change();
        EXPECT_EQ(script.asked().size(), asked);
        EXPECT_FALSE(e.zmiana);
        EXPECT_EQ(e.gridPoz->TextMatrix(1, 0), "");
    };
    // The automatic cash document is offered where the register has a cash register and the cash
    // program takes the document.
    shell::PrgStan().KasaObecna = true;
    sales::setCashDocumentWriter([](db::Database &, const sales::CashDocumentRequest &) { return true; });
    // The cash register has to be set before RejestrChange(), since that call decides whether the
    // box for the cash document is shown.
    shell::PrgStan().SpRejestr.KasaIndrka = 3;
    dropped([&] { e.RejestrChange(); });
    // isHidden() tells the box's own state, while isVisible() would also depend on the windows
    // around it being shown.
    EXPECT_FALSE(e.cbAutoKP->isHidden());
    shell::PrgStan().SpRejestr.KasaIndrka = 0;
    e.RejestrChange();
    EXPECT_TRUE(e.cbAutoKP->isHidden());
    // The writer and the cash flag are shared by the program and are put back before the change of
    // database is tried.
    sales::setCashDocumentWriter({});
    shell::PrgStan().KasaObecna = false;
    dropped([&] { e.BaseChange(); });
}
