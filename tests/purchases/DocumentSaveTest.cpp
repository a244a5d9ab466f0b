// Storing a purchase document from the editor: the number, the header and VAT lines as the
// register's settings say, the payment rule, a changed document replacing its rows, the attachment
// rows following the number, the cash payment document, every failure leaving nothing behind, and
// no box up while the save holds the write lock.
#include "PurchasesFixture.h"

#include "platform/controls/OrvGrid.h"
#include "purchases/EditorSave.h"
#include "purchases/RateGrid.h"
#include "connection/Rights.h"
#include "connection/RightsPar.h"
#include "registers/Attachments.h"
#include "registers/DocumentMove.h"
#include "registers/MonthClosing.h"
#include "registers/Numbering.h"
#include "support/OtherWorkstation.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTreeWidget>

#include <functional>

namespace {

using namespace purchases;

// Fills in the purchase editor as a user would, saves through ZapiszDokument and reads the rows
// back with queries of its own, so that the database is judged and not the editor's picture of it.
// A test makes a register with the settings that matter, opens a new or stored document, calls
// fill() for what the checks require, then adds payment, rates and totals before saving. A failed
// save must return false and leave the row counts as they were; what the user was told is caught
// by ui::Script, what was reported by `errors`. The last test does this while another process
// writes to the same file.
class DocumentSave : public PurchasesFixture {
protected:
    void SetUp() override
    {
        PurchasesFixture::SetUp();
        installSaver();
        // The contractor row refers to its group, so the group goes in first; both keys are read
        // back from the tables instead of being assumed.
        base().execute("INSERT INTO swgko (Nazwa) VALUES ('Dostawcy')");
        base().execute("INSERT INTO swkon (Nazwa, Indgko, Miejscowosc, NumIde) VALUES ('Hurtownia', ?, 'Kraków', "
                       "'5260001122')",
                       {value("SELECT Indgko FROM swgko")});
        supplier = value("SELECT Indkon FROM swkon").toInt();
    }

    // The fields every check asks for, on 10 March 2024.
    void fill(dokZADOK *editor, const QString &numdok = "FV 1/2024")
    {
        editor->txtData->setValue(QDate(2024, 3, 10));
        editor->txtNumdok->setText(numdok);
        // The payment term counts from this date, not from the document's 10 March: 14 days give
        // 22 March, 1 day gives 9 March.
        editor->txtDatawyst->setValue(QDate(2024, 3, 8));
        editor->txtDotyczy->setEditText("Paliwo");
        editor->cmbInddok->setValue("FZ");
        editor->DokKontrahent = {supplier, "HUR", "Hurtownia", "Kraków", "NIP: 5260001122"};
    }
    // The amounts at a rate typed into its row as the user types them; the gross follows. A register
    // without rates has no rows.
    static void rate(dokZADOK *editor, int row, const QString &net, const QString &vat, const QString &gross,
                     const QString &notes = {})
    {
        // Rows() counts the heading row too, so the rate rows run from 1 to Rows() - 1.
        if (row >= editor->gridPoz->Rows())
            return;
        for (const auto &[column, text] : {std::pair{col::Netto, net}, {col::KwotaVAT, vat}, {col::Uwagi, notes}}) {
            editor->gridPoz->setCellText(row, column, text);
            // Setting the cell's text is not the same as typing it, so the editor is told of the
            // edit as well; the indexes here start from 0 at the first rate row, hence the minus
            // one.
            editor->gridPoz->userEdited(row - 1, column - 1);
        }
        // The gross is not set above but worked out by the editor from net and VAT, 200 and 46,00
        // giving 246,00. A row emptied by the caller must show an empty gross.
        EXPECT_EQ(editor->gridPoz->CellText(row, col::Brutto), gross);
    }
    // Puts the document's totals in directly, so the caller keeps them in step with the rates: 200
    // and 100 net with 46 and 8 VAT make 300, 54 and 354.
    static void totals(dokZADOK *editor, double net, double vat, double gross)
    {
        editor->txtRazNetto->setValue(net);
        editor->txtRazVAT->setValue(vat);
        editor->txtRazBrutto->setValue(gross);
    }
    // Every column of one stored document by its name. The map is empty when the register has no
    // document of that number, so a test asserts that it is not before reading from it.
    static QVariantMap header(qint32 reg, const QString &number)
    {
        db::Recordset row = base().openRecordset("SELECT * FROM zadok WHERE Indrza = ? AND Numer = ?",
                                                 db::RecordsetType::Snapshot, {reg, number});
        QVariantMap values;
        if (!row.eof())
            for (int i = 0; i < row.fieldCount(); ++i)
                values.insert(row.field(i).name(), row.value(i));
        return values;
    }
    // An amount may come back as Currency or as an ordinary number; both become a double here, so
    // that tests can compare them with literals.
    static double money(const QVariant &stored)
    {
        return stored.metaType() == QMetaType::fromType<num::Currency>() ? stored.value<num::Currency>().toDouble()
                                                                         : stored.toDouble();
    }
    // The register's VAT lines, each as number|rate|net|VAT|gross|VAT month|VAT year. Indvat sorts
    // as text, so rate 23 comes before rate 8. QString::number drops trailing zeros (11,50 reads
    // 11.5) and keeps six significant digits, which limits the amounts a test can use.
    static QStringList lines(qint32 reg)
    {
        db::Recordset rows = base().openRecordset(
            "SELECT Numer, Indvat, WartNetto, WartVAT, WartBrutto, MiesVAT, RokVAT FROM zapoz WHERE Indrza = ? "
            "ORDER BY Numer, Indvat",
            db::RecordsetType::Snapshot, {reg});
        QStringList found;
        for (; !rows.eof(); rows.moveNext())
            found << QStringList{rows.value(0).toString(),
                                 rows.value(1).toString(),
                                 QString::number(money(rows.value(2))),
                                 QString::number(money(rows.value(3))),
                                 QString::number(money(rows.value(4))),
                                 rows.value(5).toString(),
                                 rows.value(6).toString()}
                         .join('|');
        return found;
    }
    bool save(dokZADOK *editor) { return editor->ZapiszDokument(); }

    // Indkon of the contractor stored by SetUp, the one fill() puts on the document.
    qint32 supplier = 0;
};

TEST_F(DocumentSave, NewDocumentTakesTheNextNumberAndIsStoredAsTheRegisterSays)
{
    const qint32 reg = addRegister("VAT", {{"Termin", true}, {"Wyroznik", true}, {"StawkiVAT", true}});
    // Makes 2/03/2024 the next number, so that neither a fresh count from 1 nor the typed 77 could
    // pass for it.
    addDocument(reg, "1/03/2024", QDate(2024, 3, 1));
    dokZADOK *editor = openNew(reg);
    fill(editor);
    editor->txtNumer->setText("77/03/2024"); // typed over the proposal: a new document is numbered anew
    editor->cmbIndfpl->setValue(przelew);
    editor->cmbDni->setEditText("14");
    // The box is cleared while a VAT month is still chosen below, to show that the header and the
    // lines treat that month differently.
    editor->cbRejVAT->setChecked(false);
    editor->cmbokoVAT->setValue("3.2024");
    rate(editor, 1, "200", "46,00", "246,00"); // rows by rate, the highest first: 23, 8, 5, 0
    rate(editor, 2, "100", "8,00", "108,00");
    rate(editor, 3, "", "", "", "tylko uwagi");
    totals(editor, 300, 54, 354);
    editor->cbWymwyj->setChecked(true);
    ASSERT_TRUE(save(editor));

    // The editor takes over the number given by the save, but stays in the mode for new documents.
    EXPECT_EQ(editor->txtNumer->text(), "2/03/2024");
    EXPECT_EQ(shell::windowTag(editor), "Nowy");
    EXPECT_FALSE(editor->DokZmieniony);
    const QVariantMap row = header(reg, "2/03/2024");
    ASSERT_FALSE(row.isEmpty());
    EXPECT_EQ(row["Data"].toDate(), QDate(2024, 3, 10));
    EXPECT_EQ(row["Miesiac"].toInt(), 3);
    EXPECT_EQ(row["Rok"].toInt(), 2024);
    EXPECT_EQ(row["Wymwyj"].toInt(), 1);
    EXPECT_EQ(row["Numdok"].toString(), "FV 1/2024");
    EXPECT_EQ(row["Indfpl"].toInt(), przelew);
    EXPECT_EQ(row["TerPlat"].toDate(), QDate(2024, 3, 22));
    EXPECT_EQ(money(row["WartBrutto"]), 354.0);
    // A transfer with days to run is unpaid when stored: nothing paid and no date of payment.
    EXPECT_EQ(money(row["Zaplacono"]), 0.0);
    EXPECT_TRUE(row["Datazaplaty"].isNull());
    EXPECT_EQ(row["Indkon"].toInt(), supplier);
    EXPECT_EQ(row["Nazkon"].toString(), "Hurtownia");
    EXPECT_EQ(row["Indoso"].toString(), "JK");
    EXPECT_EQ(row["MiesVAT"].toInt(), 0); // not in the VAT register: no VAT month on the header...
    EXPECT_TRUE(row["Zalacznik"].isNull());
    // ... while its lines keep the box's month; a row of remarks alone is no line
    EXPECT_EQ(lines(reg), (QStringList{"2/03/2024|23|200|46|246|3|2024", "2/03/2024|8|100|8|108|3|2024"}));
}

// A register that proposes no number leaves it to the user, whether or not it lets a proposed number
// be changed: the number typed is stored, with the term of the days typed (1 is one day, never the
// 14 of the list it begins), and the editor counts as unchanged after the save.
TEST_F(DocumentSave, ARegisterThatProposesNoNumberStoresTheNumberAndTheDaysTyped)
{
    for (const bool changeable : {true, false}) {
        SCOPED_TRACE(changeable);
        const qint32 reg = addRegister(changeable ? "Ręczna" : "Bez zmian",
                                       {{"Termin", true}, {"NumAuto", false}, {"NumEdycja", changeable}});
        dokZADOK *editor = openNew(reg);
        ASSERT_TRUE(editor->txtNumer->isEnabled());
        // Guards the point of the test: with 14 on the list, a typed 1 could be completed to 14.
        // Without that entry the term checked below would prove nothing.
        ASSERT_GE(editor->cmbDni->findText("14"), 0);
        fill(editor);
        editor->cmbIndfpl->setValue(przelew);
        // Real key presses, because setText would bypass what typing sets off in the box, such as
        // completion.
        QTest::keyClicks(editor->txtNumer, "Z/1");
        editor->cmbDni->lineEdit()->clear();
        QTest::keyClicks(editor->cmbDni->lineEdit(), "1");
        totals(editor, 100, 23, 123);
        ASSERT_TRUE(save(editor));
        EXPECT_FALSE(editor->changed()) << "what was typed is stored: closing asks nothing";
        const QVariantMap row = header(reg, "Z/1");
        ASSERT_FALSE(row.isEmpty());
        // One day from the issue date, 8 March; a 1 completed to 14 would give 22 March.
        EXPECT_EQ(row["TerPlat"].toDate(), QDate(2024, 3, 9));
        editor->close();
    }
    EXPECT_TRUE(errors.reports().empty());
}

// Numbers beyond what a counter holds take no part in the numbering; the highest one it holds stops
// it, and the save names that number.
TEST_F(DocumentSave, NumbersBeyondTheCounterNeverLeadToADocumentWithoutANumber)
{
    // clang-format off
    const struct {
        const char *name;
        bool automatic;
        QStringList stored; // numbers of March 2024
        // In an automatic register the save must replace this text, so a "?" among the stored
        // numbers would show that it did not.
        QString typed;
        // 20240314001 is above 2147483647, the most a counter holds, so it is passed over and 5
        // leads to 6. With 2147483647 itself stored there is no next number and the save is
        // refused. A number typed by hand is not counted on from, so its size does not matter.
        QString number; // stored; empty: refused
    } cases[] = {
        {"a number built from a date",  true,  {"5/03/2024", "20240314001"}, "?",          "6/03/2024"},
        {"the highest counter",         true,  {"2147483647/03/2024"},       "?",          {}},
        {"a register numbered by hand", false, {"5260001122"},               "5260001123", "5260001123"},
    };
    // clang-format on
    int index = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const qint32 reg = addRegister(QStringLiteral("Rejestr %1").arg(++index), {{"NumAuto", c.automatic}});
        for (const QString &number : c.stored)
            addDocument(reg, number, QDate(2024, 3, 1));
        // The stored documents are of 1 March and this one will be of the 10th, so no question
        // about an earlier date comes up, and reading the rows by Data puts it last, where
        // `expected` has it.
        dokZADOK *editor = openNew(reg);
        fill(editor);
        editor->txtNumer->setText(c.typed);
        totals(editor, 10, 2.3, 12.3);
        ui::Script answers;
        EXPECT_EQ(save(editor), !c.number.isEmpty());
        // The refusal names the stored number that stopped the numbering, and a successful save
        // shows no box at all.
        EXPECT_EQ(answers.texts(),
                  c.number.isEmpty() ? QStringList{registers::numberingStopped(c.stored.first())} : QStringList());
        QStringList expected = c.stored;
        if (!c.number.isEmpty())
            expected << c.number;
        QStringList found;
        for (db::Recordset rows = base().openRecordset("SELECT Numer FROM zadok WHERE Indrza = ? ORDER BY Data",
                                                       db::RecordsetType::Snapshot, {reg});
             !rows.eof(); rows.moveNext())
            found << rows.value(0).toString();
        EXPECT_EQ(found, expected);
        delete editor;
    }
    EXPECT_TRUE(errors.reports().empty());
}

// A new document in cash with 0 days counts as paid in full on its issue date, 123 on 8 March, and
// a transfer as not paid. A corrected document keeps the payment it was stored with, 40 on 2
// February, although its form is now cash and its gross 123.
TEST_F(DocumentSave, PaymentFollowsTheModeAndTheFormThatSettlesAtOnce)
{
    // clang-format off
    const struct {
        const char *name;
        bool stored; // a stored document corrected
        bool cash;   // paid in cash, 0 days
        double paid;
        QDate paidOn;
    } cases[] = {
        {"Gotówka", false, true,  123.0, QDate(2024, 3, 8)},
        {"Przelew", false, false, 0.0,   QDate()},
        {"Poprawa", true,  true,  40.0,  QDate(2024, 2, 2)},
    };
    // clang-format on
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const qint32 reg = addRegister(c.name, {{"Termin", true}});
        if (c.stored)
            addDocument(reg, "1/03/2024", QDate(2024, 3, 10),
                        {{"Zaplacono", 40.0}, {"Datazaplaty", QDate(2024, 2, 2)}, {"Indkon", supplier}});
        dokZADOK *editor = c.stored ? openStored(reg, "1/03/2024") : openNew(reg);
        fill(editor, QString("FV ") + c.name);
        editor->cmbIndfpl->setValue(c.cash ? gotowka : przelew);
        editor->cmbDni->setEditText(c.cash ? "0" : "14");
        totals(editor, 100, 23, 123);
        ASSERT_TRUE(save(editor));
        // Each case has a register of its own, so the number is 1/03/2024 every time.
        const QVariantMap row = header(reg, "1/03/2024");
        EXPECT_EQ(money(row["Zaplacono"]), c.paid);
        EXPECT_EQ(row["Datazaplaty"].toDate(), c.paidOn);
        EXPECT_EQ(shell::windowTag(editor), c.stored ? "Popraw" : "Nowy");
        delete editor;
    }
}

TEST_F(DocumentSave, ChangedDocumentReplacesItsRowsUnderItsNewNumberAttachmentsIncluded)
{
    const qint32 reg = addRegister("VAT", {{"StawkiVAT", true}, {"Wyroznik", true}});
    addDocument(reg, "1/03/2024", QDate(2024, 3, 10), {{"Indkon", supplier}, {"Datasprz", QDate(2024, 3, 1)}});
    // Two stored lines, of which the editor will keep only the first rate with other amounts. A
    // save that only added or updated lines would leave the one at 8 behind.
    addAmount(reg, "1/03/2024", "23", 100, 23, 123);
    addAmount(reg, "1/03/2024", "8", 10, 0.8, 10.8);
    // Attachment rows are tied to the document by register and number, not by a key of their own,
    // so a change of number has to be carried over to them.
    registers::storeAttachments(base(), {"ZADOK", reg, "1/03/2024", 0}, "VAT", {{0, "umowa", "/tmp/umowa.pdf"}});
    dokZADOK *editor = openStored(reg, "1/03/2024");
    fill(editor);
    editor->txtNumer->setText("5/03/2024");
    editor->txtData->setValue(QDate(2024, 4, 2)); // a changed document is never renumbered
    for (int r = 1; r < editor->gridPoz->Rows(); ++r)
        rate(editor, r, "", "", "");
    rate(editor, 1, "50", "11,50", "61,50");
    // Ticked this time, so the header gets the VAT month as well: April 2024, which its MiesVAT
    // and RokVAT must show below.
    editor->cbRejVAT->setChecked(true);
    editor->cmbokoVAT->setValue("4.2024");
    totals(editor, 50, 11.5, 61.5);
    ASSERT_TRUE(save(editor));

    // One row, under the new number: the document was replaced, not stored a second time beside
    // 1/03/2024.
    EXPECT_EQ(count("SELECT Count(*) FROM zadok WHERE Indrza = ?", {reg}), 1);
    const QVariantMap row = header(reg, "5/03/2024");
    EXPECT_EQ(row["Miesiac"].toInt(), 4);
    EXPECT_EQ(row["MiesVAT"].toInt(), 4);
    EXPECT_EQ(row["RokVAT"].toInt(), 2024);
    EXPECT_EQ(row["Zalacznik"].toInt(), 1);
    EXPECT_EQ(lines(reg), (QStringList{"5/03/2024|23|50|11.5|61.5|4|2024"}));
    // Nothing may stay under the old number, and the one attachment must be found under the new
    // one.
    EXPECT_EQ(count("SELECT Count(*) FROM dblnk WHERE Rejestr = ? AND Numer = '1/03/2024'", {reg}), 0);
    EXPECT_EQ(count("SELECT Count(*) FROM dblnk WHERE Rejestr = ? AND Numer = '5/03/2024'", {reg}), 1);
    EXPECT_EQ(shell::windowTag(editor), "Popraw");
}

TEST_F(DocumentSave, RegisterWithoutRatesDropsTheStoredLinesAndOtherFieldsTakeTheirDefaults)
{
    // Neither StawkiVAT nor Termin is on, yet the stored document below has a rate line, a payment
    // form and a Datasprz. Saving it again has to clear all three.
    const qint32 reg = addRegister("Bez stawek", {{"Rodzaj", "R"}});
    addDocument(reg, "1/03/2024", QDate(2024, 3, 10),
                {{"Indkon", supplier}, {"Indfpl", przelew}, {"Datasprz", QDate(2024, 3, 1)}});
    addAmount(reg, "1/03/2024", "23", 100, 23, 123);
    dokZADOK *editor = openStored(reg, "1/03/2024");
    fill(editor);
    totals(editor, 0, 0, 123);
    ASSERT_TRUE(save(editor));
    EXPECT_TRUE(lines(reg).isEmpty());
    const QVariantMap row = header(reg, "1/03/2024");
    EXPECT_TRUE(row["Indfpl"].isNull());   // not written without payment terms
    EXPECT_TRUE(row["Datasprz"].isNull()); // not written while its box is hidden
}

TEST_F(DocumentSave, EveryFailureLeavesTheDatabaseAsItWas)
{
    const qint32 byHand = addRegister("Ręczna", {{"NumAuto", false}});
    // Takes number 5 in a register that leaves numbers to the user, so the first case, which types
    // 5 again, collides with it.
    addDocument(byHand, "5", QDate(2024, 3, 1));
    const qint32 noTemplate = addRegister("Bez wzoru");
    const qint32 rates = addRegister("Stawki", {{"StawkiVAT", true}});
    db::FieldDef notes = *base().tableDef("zapoz").field("Uwagi");
    // The remarks of a rate line now refuse empty text, and rate() leaves them empty, so writing
    // the line fails and the header has to go with it. Only the register with rates is touched: in
    // the other two rate() finds no rows and returns at once.
    notes.allowZeroLength = false;
    base().alterField("zapoz", notes);
    const QString noNumbering =
        "Brak definicji sposobu numeracji. Zdefiniuj sposób numeracji - menu Narzędzia polecenie Parametry rejestru.";
    const QString refusedLine = "Pole [UWAGI] nie może być puste. Wprowadź dane i spróbuj ponownie.";

    // clang-format off
    const struct {
        const char *name;
        qint32 reg;
        QString number;
        // A case fills either this or errorName: a collision of numbers is reported as an error
        // with no box, while the other two failures are told to the user and not reported.
        QString message;   // told to the user
        QString errorName; // reported
    } cases[] = {
        {"number taken", byHand,     "5", {},          "Dokument zakupu VAT [Nowy]:ZapiszDokument::"},
        {"no numbering", noTemplate, {},  noNumbering, {}},
        {"refused line", rates,      {},  refusedLine, {}},
    };
    // clang-format on
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Counted anew for each case, as the registers share the table and document 5 is already
        // in it.
        const int before = count("SELECT Count(*) FROM zadok");
        dokZADOK *editor = openNew(c.reg);
        fill(editor);
        if (!c.number.isEmpty())
            editor->txtNumer->setText(c.number);
        rate(editor, 1, "10", "2,30", "12,30");
        totals(editor, 10, 2.3, 12.3);
        // Set by hand so that its staying true after the failed save means something: the user's
        // work still counts as not saved.
        editor->DokZmieniony = true;
        if (c.reg == noTemplate) // the register's numbering spoilt while the document was being typed
            base().execute("UPDATE swrza SET NumSzablon = Null WHERE Indrza = ?", {c.reg});
        // Reports pile up over the cases, so only the growth during this save is compared.
        const size_t reported = errors.reports().size();
        ui::Script answers;
        EXPECT_FALSE(save(editor));
        EXPECT_EQ(count("SELECT Count(*) FROM zadok"), before);
        EXPECT_EQ(count("SELECT Count(*) FROM zapoz"), 0);
        EXPECT_TRUE(editor->DokZmieniony);
        EXPECT_EQ(answers.texts(), c.message.isEmpty() ? QStringList() : QStringList{c.message});
        if (!c.errorName.isEmpty()) {
            ASSERT_EQ(errors.reports().size(), reported + 1);
            EXPECT_EQ(errors.procedures().last(), c.errorName);
        } else {
            EXPECT_EQ(errors.reports().size(), reported);
        }
        delete editor;
    }
}

// The cash document is part of the purchase save: if it cannot be written, the purchase is not
// stored either. A total of 0 makes that happen, and 123 goes through.
TEST_F(DocumentSave, AutoKWWritesTheCashPaymentOrUndoesTheWholeSave)
{
    base().execute("INSERT INTO swrka (nazwa, Waluta, NumSzablon, NumAuto, NumEdycja, NumMiesieczna) "
                   "VALUES ('Kasa', 'PLN', 'Numer/Rok[4]', True, False, False)");
    base().execute("INSERT INTO swopk (nazwa, rodzaj) VALUES ('Wypłata', 'KW')");
    // The automatic cash document needs both links: the cash register it is written in and the
    // operation of kind KW it is written as.
    const qint32 reg = addRegister("Z kasą", {{"Termin", true},
                                              {"KasaIndrka", value("SELECT indrka FROM swrka")},
                                              {"KasaKWIndopk", value("SELECT indopk FROM swopk")}});
    shell::PrgStan().KasaObecna = true;
    // The failing amount goes first. The second save then gets 1/03/2024, which shows that the
    // undone one used up no number.
    for (const double gross : {0.0, 123.0}) {
        SCOPED_TRACE(gross);
        dokZADOK *editor = openNew(reg);
        fill(editor);
        editor->cmbIndfpl->setValue(gotowka);
        editor->cmbDni->setEditText("0");
        // Nothing here ticks this box; it has to be ticked already for cash with 0 days, or the
        // save below would write no cash document.
        ASSERT_TRUE(editor->cbAutoKP->isChecked());
        totals(editor, gross, 0, gross);
        ui::Script answers;
        answers.always("", ui::Answer::Yes);
        EXPECT_EQ(save(editor), gross > 0);
        EXPECT_EQ(count("SELECT Count(*) FROM zadok WHERE Indrza = ?", {reg}), gross > 0 ? 1 : 0);
        // The cash document points back at its purchase by kind, register and number, so it is
        // looked for by all three.
        EXPECT_EQ(
            count("SELECT Count(*) FROM kadok WHERE ZRodzaj = 'ZAK' AND ZRejestr = ? AND ZNumer = '1/03/2024'", {reg}),
            gross > 0 ? 1 : 0);
        delete editor;
    }
}

// While each question or message of a purchase save (or move) is on the screen another workstation
// writes, and its write goes through at once, where it would wait out its busy time behind the
// lock and fail. The save then does what the answer says, and what the other workstation changed
// meanwhile is looked at again under the lock.
TEST_F(DocumentSave, AnotherProcessWritesWhileABoxOfTheSaveIsUp)
{
    using testing_support::otherWorkstationClosesAMonth;
    const QString file = base().name();
    const QString earlier = "Data dokumentu jest wcześniejsza od daty ostanio zapisanego dokumentu. Ostatni dokument "
                            "zapisano z datą: ";
    // Shared by the lambdas below and changed by newRegister(). What the other workstation writes
    // and what is counted afterwards read it when they run, so they mean the register of the
    // current case.
    qint32 reg = 0;
    int made = 0;
    // The counter gives every register a name of its own, and a fresh register keeps the documents
    // and numbers of one case out of the next.
    const auto newRegister = [&](const QVariantMap &settings = {}) {
        reg = addRegister(QString("Rejestr %1").arg(++made), settings);
    };
    // The editor's new document of 10 March in the register made by `prepare`.
    const auto saveNew = [&](const std::function<void()> &prepare, const std::function<void(dokZADOK *)> &more = {}) {
        // `prepare` and `more` are copied because the returned function outlives this call, while
        // the rest are locals of the test and may be held by reference.
        return [&, prepare, more] {
            // Runs with the case and not when the table is built; otherwise all the registers
            // would be made up front and `reg` would stay at the last of them.
            prepare();
            std::unique_ptr<dokZADOK> editor(openNew(reg));
            fill(editor.get());
            if (more)
                more(editor.get());
            return save(editor.get());
        };
    };
    const auto saveStored = [&](const QString &number) {
        std::unique_ptr<dokZADOK> editor(openStored(reg, number));
        fill(editor.get());
        return save(editor.get());
    };
    // Later than the editor's 10 March, so the save asks about the earlier date.
    const auto lastOf20March = [&] {
        newRegister();
        addDocument(reg, "1/03/2024", QDate(2024, 3, 20));
    };
    const auto supplierNumberStored = [&] {
        newRegister();
        // Has the supplier and the number that fill() puts in. Its date, 1 March, is before the
        // editor's, so that the question about dates does not come up too.
        addDocument(reg, "1/03/2024", QDate(2024, 3, 1), {{"Numdok", "FV 1/2024"}, {"Indkon", supplier}});
    };
    const auto closedMonthChanged = [&] {
        newRegister();
        addDocument(reg, "1/02/2024", QDate(2024, 2, 5), {{"Wskzam", true}});
        return saveStored("1/02/2024");
    };
    const auto anotherUsersChanged = [&] {
        newRegister();
        addDocument(reg, "1/03/2024", QDate(2024, 3, 5), {{"Indoso", "AB"}});
        // The limit to own documents is on for this one save only and is taken off again below,
        // since the cases share one database.
        connection::RightsParSave(base(), connection::OwnDocumentsKey("JK"), "1");
        const bool stored = saveStored("1/03/2024");
        connection::RightsParSave(base(), connection::OwnDocumentsKey("JK"), "0");
        return stored;
    };
    const auto withCashRegister = [&] {
        base().execute("INSERT INTO swrka (nazwa, Waluta, NumSzablon, NumAuto, NumEdycja, NumMiesieczna) "
                       "VALUES ('Kasa', 'PLN', 'Numer/Rok[4]', True, False, False)");
        base().execute("INSERT INTO swopk (nazwa, rodzaj) VALUES ('Wypłata', 'KW')");
        newRegister({{"Termin", true},
                     {"KasaIndrka", value("SELECT Max(indrka) FROM swrka")},
                     {"KasaKWIndopk", value("SELECT Max(indopk) FROM swopk")}});
        shell::PrgStan().KasaObecna = true;
    };
    // Cash with 0 days asks for a cash document, and a total of 0 makes it one that cannot be
    // written.
    const auto paidNothingInCash = [&](dokZADOK *editor) {
        editor->cmbIndfpl->setValue(gotowka);
        editor->cmbDni->setEditText("0");
        totals(editor, 0, 0, 0);
    };
    const auto movedToARegisterByHand = [&] {
        newRegister({{"Roboczy", true}});
        addDocument(reg, "1/03/2024", QDate(2024, 3, 5));
        const qint32 byHand = addRegister("Ręczny", {{"NumAuto", false}});
        // This case goes through the move between registers and not the editor. An empty result
        // means that the document was not moved, which counts here as not saved.
        return !registers::moveDocument(base(), reg, "1/03/2024", byHand, QDate(2024, 3, 10), "JK").isEmpty();
    };
    // What the other workstation does while the first box is up.
    const auto laterDocument = [&] {
        // Takes 2/03/2024 and the date 25 March while the question about 20 March is up. The save
        // must therefore ask again, now naming the 25th, and store its own document as 3/03/2024.
        // The date literal has the month first.
        return testing_support::otherWorkstationExecutes(
            file, QString("INSERT INTO zadok (Indrza, Numer, Data, Inddok, Miesiac, Rok) VALUES (%1, '2/03/2024', "
                          "#3/25/2024#, 'FZ', 3, 2024)")
                      .arg(reg));
    };
    // Closes March 2024 on the purchases side after the save's first look at it, so that Yes to
    // the question is followed by a refusal.
    const auto monthClosed = [&] { return otherWorkstationClosesAMonth(file, "Z", 3, 2024); };
    // What the boxes say.
    const QString earlier20 = earlier + "20.03.2024. Zapisać dokument?";
    const QString earlier25 = earlier + "25.03.2024. Zapisać dokument?";
    const QString closedMonth = "Dokument należy do zamkniętego miesiąca. Zapis zabroniony.";
    // Only the opening of the message; its rest names the number and date of the stored document.
    const QString numberStored = "Dokument o numerze: FV 1/2024 od kontrahenta: Hurtownia istnieje w bazie danych";
    const QString closedChanged = "Dokument nr 1/02/2024 należy do zamkniętego miesiąca. Zapis zabroniony.";
    const QString noRight =
        "Nie masz uprawnień do edycji dokumentów wprowadzonych przez innych użytkowników. Zapis zabroniony.";
    const QString zeroCash = "Program nie może zapisać zerowego dokumentu KW.";
    const QString notMoved =
        "Rejestr docelowy nie numeruje dokumentów automatycznie. Dokument nie został przeniesiony.";
    // The rows counted afterwards, %1 the register.
    const char *const all = "SELECT Count(*) FROM zadok WHERE Indrza = %1";
    const char *const second = "SELECT Count(*) FROM zadok WHERE Indrza = %1 AND Numer = '2/03/2024'";
    const char *const third = "SELECT Count(*) FROM zadok WHERE Indrza = %1 AND Numer = '3/03/2024'";
    // fill() sets the date to 10 March, so a row still dated 5 February, or 5 March in the next
    // query, shows that the correction or move was not stored.
    const char *const of5February = "SELECT Count(*) FROM zadok WHERE Indrza = %1 AND Data = #2/5/2024#";
    const char *const of5March = "SELECT Count(*) FROM zadok WHERE Indrza = %1 AND Data = #3/5/2024#";
    using enum ui::Answer;
    // clang-format off
    const testing_support::SaveWithBoxes cases[] = {
        // what                                             save                                          answers     meanwhile      told                      stored rows         expected
        {"an earlier date, saved",                          saveNew(lastOf20March),                       {Yes},      {},            {earlier20},              true,  second,      1},
        {"a later document saved meanwhile is asked about", saveNew(lastOf20March),                       {Yes, Yes}, laterDocument, {earlier20, earlier25},   true,  third,       1},
        {"the month closed meanwhile refuses",              saveNew(lastOf20March),                       {Yes},      monthClosed,   {earlier20, closedMonth}, false, all,         1},
        {"the supplier's number stored before, not saved",  saveNew(supplierNumberStored),                {No},       {},            {numberStored},           false, all,         1},
        {"a changed document of a closed month",            closedMonthChanged,                           {},         {},            {closedChanged},          false, of5February, 1},
        {"another user's document",                         anotherUsersChanged,                          {},         {},            {noRight},                false, of5March,    1},
        {"a cash payment of nothing",                       saveNew(withCashRegister, paidNothingInCash), {},         {},            {zeroCash},               false, all,         0},
        {"a move into a register numbered by hand",         movedToARegisterByHand,                       {},         {},            {notMoved},               false, all,         1},
    };
    // clang-format on
    for (const testing_support::SaveWithBoxes &c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::saveWhileAnotherWrites(c, file);
        // Counted in the register the case has just made, whose key takes the place of %1.
        EXPECT_EQ(count(QString(c.rows).replace("%1", QString::number(reg))), c.expected);
        // Both are undone after every case, whether it used them or not, so that the next one
        // starts without a cash desk and with March 2024 open.
        shell::PrgStan().KasaObecna = false;
        registers::setMonthClosed(base(), "Z", {3, 2024}, false);
    }
}

} // namespace
