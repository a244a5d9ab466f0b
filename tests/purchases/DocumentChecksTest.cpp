// The checks of a purchase document before its save: the field checks in their order with their
// texts, icons, default buttons and focus, and the stored-document checks (which the save makes
// under its write lock, asking before and telling after it: DocumentSaveTest).
#include "PurchasesFixture.h"

#include "connection/Rights.h"
#include "connection/RightsPar.h"
#include "purchases/DocumentChecks.h"
#include "purchases/PaymentTerms.h"

namespace {

using namespace purchases;

// Calls the check functions directly, with no editor: values that would pass are spoilt in one
// respect, and the refusal is compared with what the user should see. A ui::Script made before a
// call plays the user, giving the answers queued in it and recording the boxes, whose text, icon
// and default button are read afterwards. checkFields works on plain values and the register made
// current by choose(), while the stored-document checks look at rows added to the fixture's
// database. The dictionary commands are replaced by ones that only note their names in `opened`.
class DocumentChecks : public PurchasesFixture {
protected:
    void SetUp() override
    {
        PurchasesFixture::SetUp();
        // Termin gives the register payment terms, which is what makes a missing payment form
        // worth a question; one test below switches to a register without them.
        reg = addRegister("Zakupy", {{"Termin", true}});
        choose(reg);
        shell::setCommand("mnuSloDokZak", [this] { opened << "mnuSloDokZak"; });
        shell::setCommand("mnuSloFormyPlat", [this] { opened << "mnuSloFormyPlat"; });
    }
    void TearDown() override
    {
        // The handlers capture this fixture, which is destroyed after the test, so they are taken
        // out before it goes; a later call would otherwise write into a dead `opened`.
        shell::setCommand("mnuSloDokZak", {});
        shell::setCommand("mnuSloFormyPlat", {});
        PurchasesFixture::TearDown();
    }
    // Passes the field checks for the register of SetUp. The values follow the member order of
    // EditorValues, and the date lies in March 2024, a month that has a period, unlike the
    // December 2023 used below.
    static EditorValues valid()
    {
        return {"1/03/2024", "FV 12", QDate(2024, 3, 10), "FZ", QDate(2024, 3, 9), "Paliwo", 1, "PLN"};
    }

    qint32 reg = 0;
    // Names of the dictionary commands run so far, in order. A test that loops has to clear it, as
    // one fixture object serves the whole loop.
    QStringList opened;
};

// The first four cases spoil two fields, the one named and one checked after it, so the text that
// comes proves the order as well as the check. With Numer and Numdok both empty, for instance,
// only the missing Numer may be reported.
TEST_F(DocumentChecks, FirstFailingFieldCheckRefusesWithItsTextAndFocus)
{
    using ui::Icon;
    const struct {
        const char *name;
        std::function<void(EditorValues &)> spoil;
        const char *text;
        Icon icon;
        // Object name of the box that gets the focus; empty where the refusal points at no box, as
        // for a month without a period.
        const char *focus;
    } cases[] = {
        {"number",
         [](EditorValues &v) {
             v.Numer.clear();
             v.Numdok.clear();
         },
         "Wprowadź lp rejestru i spróbuj ponownie.", Icon::Information, "txtNumer"},
        {"supplier's number",
         [](EditorValues &v) {
             v.Numdok.clear();
             v.Data = QVariant();
         },
         "Wprowadź numer dokumentu i spróbuj ponownie.", Icon::Information, "txtNumdok"},
        {"date",
         [](EditorValues &v) {
             v.Data = QVariant();
             v.Datawyst = QVariant();
         },
         "Wprowadź datę dokumentu i spróbuj ponownie.", Icon::Information, "txtData"},
        {"issue date",
         [](EditorValues &v) {
             v.Datawyst = QVariant();
             v.Indwal = QVariant();
         },
         "Wprowadź datę wystawienia dokumentu i spróbuj ponownie.", Icon::Information, "txtDatawyst"},
        {"month without a period", [](EditorValues &v) { v.Data = QDate(2023, 12, 1); },
         "Data dokumentu nie należy do zdefiniowanych okresów obliczeniowych bazy. Zmień datę lub zdefiniuj okres "
         "obliczeniowy dla podanej daty. Definicja okresów obliczeniowych - patrz: menu Słownik polecenie Okresy "
         "obliczeniowe.",
         Icon::Exclamation, ""},
        {"currency", [](EditorValues &v) { v.Indwal = QVariant(); },
         "Dokument nie ma określonej waluty. Uzupełnij dane i spróbuj ponownie", Icon::Exclamation, "cmbIndwal"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ui::Script answers;
        EditorValues values = valid();
        c.spoil(values);
        const FieldChecks result = checkFields(nullptr, values, shell::PrgStan().ZakRejestr);
        EXPECT_FALSE(result.passed);
        EXPECT_EQ(result.focus, c.focus);
        // Exactly one box means that checking stopped at the first failure. It is an ASSERT
        // because the lines below read element 0.
        ASSERT_EQ(answers.asked().size(), 1u);
        EXPECT_EQ(answers.asked().at(0).text, QString::fromUtf8(c.text));
        EXPECT_EQ(answers.asked().at(0).icon, c.icon);
    }
}

// The answer decides only whether the dictionary opens; the check fails for both, since the value
// in hand is still empty. Two fields with two answers each make four runs.
TEST_F(DocumentChecks, QuestionsOpenTheDictionaryOnYesAndRefuseEitherWay)
{
    const struct {
        const char *name;
        std::function<void(EditorValues &)> spoil;
        // The two questions differ here: Enter on the missing kind means No, on the missing
        // payment form Yes.
        ui::Answer defaultButton;
        const char *command;
    } cases[] = {
        {"kind", [](EditorValues &v) { v.Inddok = QVariant(); }, ui::Answer::No, "mnuSloDokZak"},
        {"payment form", [](EditorValues &v) { v.Indfpl = QVariant(); }, ui::Answer::Yes, "mnuSloFormyPlat"},
    };
    for (const auto &c : cases) {
        for (ui::Answer answer : {ui::Answer::Yes, ui::Answer::No}) {
            SCOPED_TRACE(std::string(c.name) + (answer == ui::Answer::Yes ? " yes" : " no"));
            opened.clear();
            ui::Script answers;
            answers.answer(answer);
            EditorValues values = valid();
            c.spoil(values);
            EXPECT_FALSE(checkFields(nullptr, values, shell::PrgStan().ZakRejestr).passed);
            ASSERT_EQ(answers.asked().size(), 1u);
            EXPECT_EQ(answers.asked().at(0).defaultButton, c.defaultButton);
            EXPECT_EQ(answers.asked().at(0).icon, ui::Icon::Question);
            EXPECT_EQ(opened, answer == ui::Answer::Yes ? QStringList{c.command} : QStringList{});
        }
    }
}

// An empty subject is not refused outright: the same values fail on No, with the focus back in
// txtDotyczy, and pass on Yes.
TEST_F(DocumentChecks, EmptySubjectAsksAndTermsDecideThePaymentForm)
{
    EditorValues values = valid();
    values.Dotyczy.clear();
    {
        ui::Script answers;
        answers.answer(ui::Answer::No);
        const FieldChecks result = checkFields(nullptr, values, shell::PrgStan().ZakRejestr);
        EXPECT_FALSE(result.passed);
        EXPECT_EQ(result.focus, "txtDotyczy");
        EXPECT_EQ(answers.asked().at(0).text, "Dokument nie ma wypełnionego pola: Dotyczy. Chcesz zapisać dokument?");
        EXPECT_EQ(answers.asked().at(0).defaultButton, ui::Answer::No);
    }
    {
        ui::Script answers;
        answers.answer(ui::Answer::Yes);
        const FieldChecks result = checkFields(nullptr, values, shell::PrgStan().ZakRejestr);
        EXPECT_TRUE(result.passed);
        // A passed check also hands back the period taken from the document's date, here 10 March
        // 2024.
        EXPECT_EQ(result.year, 2024);
        EXPECT_EQ(result.month, 3);
    }
    // Without payment terms an empty payment form is never asked about.
    choose(addRegister("Bez terminu"));
    values = valid();
    values.Indfpl = QVariant();
    ui::Script answers;
    EXPECT_TRUE(checkFields(nullptr, values, shell::PrgStan().ZakRejestr).passed);
    EXPECT_TRUE(answers.asked().empty());
}

TEST_F(DocumentChecks, ViewOnlyUserAndClosedMonthAreRefused)
{
    // One document of the register marked Wskzam in March 2024 is enough to close that month for
    // valid(), which is dated the 10th and has another number.
    addDocument(reg, "9/03/2024", QDate(2024, 3, 2), {{"Wskzam", true}});
    {
        ui::Script answers;
        const FieldChecks result = checkFields(nullptr, valid(), shell::PrgStan().ZakRejestr);
        EXPECT_FALSE(result.passed);
        EXPECT_EQ(answers.texts(), QStringList{"Dokument należy do zamkniętego miesiąca. Zapis zabroniony."});
        EXPECT_EQ(answers.asked().at(0).icon, ui::Icon::Exclamation);
    }
    become("P");
    ui::Script answers;
    EditorValues values = valid();
    // The number is emptied too, which would normally bring up a box. That none appears shows that
    // the user's level is looked at before the fields, and that this refusal is silent.
    values.Numer.clear();
    EXPECT_FALSE(checkFields(nullptr, values, shell::PrgStan().ZakRejestr).passed);
    EXPECT_TRUE(answers.asked().empty());
}

// The stored-document checks run inside the save's transaction; a refusal leaves it to roll back.
TEST_F(DocumentChecks, ChangedDocumentOfAClosedMonthOrAnotherAuthorIsRefused)
{
    // Both documents are by AB, while the user signed in is JK. They differ in that only the
    // February one belongs to a closed month.
    addDocument(reg, "1/02/2024", QDate(2024, 2, 5), {{"Wskzam", true}, {"Indoso", "AB"}});
    addDocument(reg, "2/03/2024", QDate(2024, 3, 5), {{"Indoso", "AB"}});
    {
        ui::Script answers;
        const CheckResult result = checkChangedDocument(nullptr, base(), reg, "1/02/2024", "AB");
        EXPECT_FALSE(result.passed);
        EXPECT_EQ(answers.texts(),
                  QStringList{"Dokument nr 1/02/2024 należy do zamkniętego miesiąca. Zapis zabroniony."});
    }
    {
        ui::Script answers;
        EXPECT_TRUE(checkChangedDocument(nullptr, base(), reg, "2/03/2024", "AB").passed);
    }
    // Until this row is stored JK may change AB's document, as the block above shows; the value 1
    // limits JK to their own.
    connection::RightsParSave(base(), connection::OwnDocumentsKey("JK"), "1");
    {
        ui::Script answers;
        EXPECT_FALSE(checkChangedDocument(nullptr, base(), reg, "2/03/2024", "AB").passed);
        EXPECT_EQ(answers.texts(), QStringList{"Nie masz uprawnień do edycji dokumentów wprowadzonych przez innych "
                                               "użytkowników. Zapis zabroniony."});
        EXPECT_EQ(answers.asked().at(0).icon, ui::Icon::Information);
        // The stored row still names AB, yet the check passes: the author compared is the one the
        // caller hands over.
        EXPECT_TRUE(checkChangedDocument(nullptr, base(), reg, "2/03/2024", "JK").passed);
    }
}

TEST_F(DocumentChecks, NewDocumentAsksAboutARepeatedSupplierNumberOfTheSameSupplier)
{
    // Quotes of both kinds, a semicolon and two dashes all mean something in SQL, so the number is
    // found only if it reaches the query as a value.
    const QString numdok = "FV 'ż'/1 \" ; --";
    addDocument(reg, "4/03/2024", QDate(2024, 3, 5),
                {{"Numdok", numdok}, {"Indkon", 7}, {"Datawyst", QDate(2024, 3, 1)}});
    const Contractor supplier{7, "", "Hurtownia Łąka", "", ""};
    const Contractor other{8, "", "Inna", "", ""};
    ui::Script answers;
    // Two answers for four calls: only the first two may ask. The same number from contractor 8,
    // or looked up in another register, is no repetition and passes without a box.
    answers.answer(ui::Answer::No).answer(ui::Answer::Yes);
    const CheckResult refused = checkRepeatedNumdok(nullptr, base(), reg, numdok, supplier);
    EXPECT_FALSE(refused.passed);
    EXPECT_EQ(refused.focus, "txtData");
    EXPECT_TRUE(checkRepeatedNumdok(nullptr, base(), reg, numdok, supplier).passed);
    EXPECT_TRUE(checkRepeatedNumdok(nullptr, base(), reg, numdok, other).passed);
    EXPECT_TRUE(checkRepeatedNumdok(nullptr, base(), addRegister("Inny"), numdok, supplier).passed);
    ASSERT_EQ(answers.asked().size(), 2u);
    EXPECT_EQ(answers.asked().at(0).text,
              "Dokument o numerze: " + numdok +
                  " od kontrahenta: Hurtownia Łąka istnieje w bazie danych, został "
                  "zapisany pod numerem rejestru: 4/03/2024, z dnia: 01.03.2024 - Zapisać dokument?");
    EXPECT_EQ(answers.asked().at(0).defaultButton, ui::Answer::Yes);
}

TEST_F(DocumentChecks, NewDocumentDatedBeforeTheLastOfItsPeriodAsks)
{
    addDocument(reg, "1/03/2024", QDate(2024, 3, 20));
    ui::Script answers;
    // Again two answers for four calls. 10 March is before the stored 20 March and asks each time;
    // 21 March is later, and 1 April falls in another period, so neither asks.
    answers.answer(ui::Answer::No).answer(ui::Answer::Yes);
    const CheckResult refused = checkEarlierDate(nullptr, reg, QDate(2024, 3, 10));
    EXPECT_FALSE(refused.passed);
    EXPECT_EQ(refused.focus, "txtData");
    EXPECT_TRUE(checkEarlierDate(nullptr, reg, QDate(2024, 3, 10)).passed);
    EXPECT_TRUE(checkEarlierDate(nullptr, reg, QDate(2024, 3, 21)).passed);
    EXPECT_TRUE(checkEarlierDate(nullptr, reg, QDate(2024, 4, 1)).passed);
    ASSERT_EQ(answers.asked().size(), 2u);
    EXPECT_EQ(answers.asked().at(0).text, "Data dokumentu jest wcześniejsza od daty ostanio zapisanego dokumentu. "
                                          "Ostatni dokument zapisano z datą: 20.03.2024. Zapisać dokument?");
    EXPECT_EQ(answers.asked().at(0).defaultButton, ui::Answer::No);
}

TEST_F(DocumentChecks, PaymentFormsTellTheirTermAndSettling)
{
    bool settles = false;
    EXPECT_FALSE(OdczytBezTerminu(gotowka, settles));
    EXPECT_TRUE(settles);
    EXPECT_TRUE(OdczytBezTerminu(kompensata, settles));
    EXPECT_FALSE(settles);
    // Set to true first, so that an unknown form leaving the flag alone can be told from one that
    // clears it.
    settles = true;
    EXPECT_FALSE(OdczytBezTerminu(0, settles));
    EXPECT_TRUE(settles); // left alone
    EXPECT_FALSE(OdczytBezTerminu(9999, settles));

    // Settling at once takes a date, 0 days and a form that settles, all together; the next lines
    // take away the 0 days, the form, and the date.
    EXPECT_TRUE(AutoRozliczOdczyt(QDate(2024, 3, 1), 0, gotowka));
    EXPECT_FALSE(AutoRozliczOdczyt(QDate(2024, 3, 1), 14, gotowka));
    EXPECT_FALSE(AutoRozliczOdczyt(QDate(2024, 3, 1), 0, QVariant()));
    EXPECT_FALSE(AutoRozliczOdczyt(QVariant(), 0, przelew));
}

} // namespace
