// The checks before a sales document is stored: the first that fails tells the user, may name a
// field for the focus and stops; questions answered Yes let the checks go on; nothing is written.
#include "SaveFixture.h"

#include "dictionaries/ChangeRights.h"

#include <QPushButton>

#include <functional>

using namespace sales;

namespace {

// One row of the table: a change made to a complete document and what the checks must answer to
// it.
struct Case {
    const char *name;
    std::function<void(SalesDocument &)> spoil;
    // Empty means that the checks must stay silent.
    QString message; // the last message or question asked
    Focus focus = Focus::None;
    // Replies are given in order, and their count is also the number of texts expected, so list
    // exactly one per question.
    std::vector<ui::Answer> answers = {};
    bool passes = false; // the answers let the document through
};

// The fixture defines the months of 2024 and the current month, so a date in 2031 falls outside
// them.
const QString kPeriod = "Data dokumentu nie należy do zdefiniowanych okresów obliczeniowych bazy. Zmień datę lub "
                        "zdefiniuj okres obliczeniowy dla podanej daty. Definicja okresów obliczeniowych - patrz: "
                        "menu Słownik polecenie Okresy obliczeniowe.";
// Days that are blank, "0" or not a number all lead to this question. With the days box disabled
// it is not asked.
const QString kDays = "Dokument nie ma ustalonego terminu płatności. Chcesz zapisać dokument?";
// A rate of 0 counts as missing. "pln" in small letters is treated as a foreign currency while
// "zł" is not, and a VAT total of 0,00 lifts the need for a rate.
const QString kRate = "Dla dokumentów w walutach obcych wymagane jest wprowadznie kursu, celem obliczenia wartości "
                      "podatku VAT wyrażonego w PLN. Wprowadź kurs waluty i spróbuj ponownie";
// Blank amounts count as zero here. A correction with negative lines passes without the question.
const QString kZero = "Dokument zawiera pozycje o zerowej lub ujemnej wartości. Zapisać dokument?";

} // namespace

// Runs each spoiled document through SprawdzDokument alone. Some rows break several things at once
// to pin the order: with number, dates and buyer all missing only the number is named, and a date
// outside the periods is reported before a missing buyer.
TEST_F(SaveFixture, ChecksStopAtTheFirstFailureInTheirOrder)
{
    current();
    // This row makes April a closed month for the "closed month" case, which moves the issue date
    // to 20 April.
    addSalesDocument(reg, "9/04/24", 4, 2024, true); // April is closed
    // Correction K1 points at 3/03/24 in the same register. It matters only to the case that takes
    // that number; the other cases keep 1/03/24 and are not affected.
    base().execute("INSERT INTO fadok (Indrsp, Inddok, Numer, Datawyst, Miesiac, Rok, KorIndrsp, KorInddok, KorNumer) "
                   "VALUES (?, 'KFVAT', 'K1', #3/20/2024#, 3, 2024, ?, 'FVAT', '3/03/24')",
                   {reg, reg});
    // clang-format off
    const Case cases[] = {
        {"nothing but lines",
         [](SalesDocument &d) { d.number.clear(); d.issueDate = d.deliveryDate = QVariant(); d.konIndkon = 0; },
         "Wprowadź numer dokumentu i spróbuj ponownie."},
        {"no issue date", [](SalesDocument &d) { d.issueDate = QVariant(); },
         "Wprowadź datę wystawienia dokumentu i spróbuj ponownie.", Focus::Datawyst},
        {"no delivery date", [](SalesDocument &d) { d.deliveryDate = QVariant(); },
         "Wprowadź datę sprzedaży i spróbuj ponownie.", Focus::Datasprz},
        {"period before buyer", [](SalesDocument &d) { d.issueDate = QDate(2031, 5, 1); d.konIndkon = 0; },
         kPeriod},
        {"closed month", [](SalesDocument &d) { d.issueDate = QDate(2024, 4, 20); },
         "Dokument należy do zamkniętego miesiąca. Zapis zabroniony."},
        {"no buyer", [](SalesDocument &d) { d.konIndkon = 0; },
         "Wprowadź nabywcę (kontrahenta) i spróbuj ponownie."},
        {"no payment form", [](SalesDocument &d) { d.paymentForm = QVariant(); },
         "Dokument nie ma określonego sposobu zapłaty. Chcesz zdefiniować teraz formy płatności?",
         Focus::None, {ui::Answer::No}},
        {"days 0", [](SalesDocument &d) { d.daysText = "0"; },
         kDays, Focus::Dni, {ui::Answer::No}},
        {"days no number", [](SalesDocument &d) { d.daysText = "dni"; },
         kDays, Focus::Dni, {ui::Answer::No}},
        {"days 0 accepted", [](SalesDocument &d) { d.daysText = ""; },
         kDays, Focus::None, {ui::Answer::Yes}, true},
        {"days box off", [](SalesDocument &d) { d.daysText.clear(); d.daysEnabled = false; },
         "", Focus::None, {}, true},
        {"no lines", [](SalesDocument &d) { d.lines.rows = {Cells{{kol::Lp, ""}}}; },
         "Wprowadź pozycje dokumentu i spróbuj ponownie."},
        {"no term", [](SalesDocument &d) { d.termText.clear(); },
         "Dokument nie ma określonego terminu płatności. Zapisać dokument?", Focus::Terplat, {ui::Answer::No}},
        {"no term, form without one", [this](SalesDocument &d) { d.termText.clear(); d.paymentForm = cash; },
         "", Focus::None, {}, true},
        {"euro without rate", [](SalesDocument &d) { d.currencyText = "EUR"; },
         kRate, Focus::Kurs},
        {"pln in small letters", [](SalesDocument &d) { d.currencyText = "pln"; },
         kRate, Focus::Kurs},
        {"rate 0", [](SalesDocument &d) { d.currencyText = "EUR"; d.rate = 0.0; },
         kRate, Focus::Kurs},
        {"zł in small letters", [](SalesDocument &d) { d.currencyText = "zł"; },
         "", Focus::None, {}, true},
        {"euro without vat", [](SalesDocument &d) { d.currencyText = "EUR"; d.totals.vat = "0,00"; },
         "", Focus::None, {}, true},
        {"corrected already", [](SalesDocument &d) { d.number = "3/03/24"; },
         "Dokument był korygowany dokumentem: KFVAT Numer K1. Dokument nie może zostać poprawiony. Popraw lub usuń "
         "korektę dokumentu."},
        {"no corrected kind", [this](SalesDocument &d) { d = document("KFVAT"); d.correctedKind = QVariant(); },
         "Wprowadź nazwę dokumentu podlegającego korekcie i spróbuj ponownie.", Focus::DokKor},
        {"no corrected number", [this](SalesDocument &d) { d = document("KFVAT"); d.correctedNumber.clear(); },
         "Wprowadź numer dokumentu podlegającego korekcie i spróbuj ponownie.", Focus::KorNumer},
        {"no corrected date", [this](SalesDocument &d) { d = document("KFVAT"); d.correctedDate = QVariant(); },
         "Wprowadź datę wystawienia dokumentu podlegającego korekcie i spróbuj ponownie.", Focus::KorDatawyst},
        {"correction all negative, zero question not asked",
         [this](SalesDocument &d) { d = document("KFVAT"); d.lines.rows = {line(1, "-20,00", "-4,60", "-24,60")}; },
         "", Focus::None, {}, true},
        {"zero line", [](SalesDocument &d) { d.lines.rows.push_back(line(2, "0,00", "0,00", "0,00")); },
         kZero, Focus::None, {ui::Answer::No}},
        {"zero line accepted", [](SalesDocument &d) { d.lines.rows = {line(1, "", "", "")}; },
         kZero, Focus::None, {ui::Answer::Yes}, true},
        {"totals that do not add up", [](SalesDocument &d) { d.totalsValid = false; },
         kTotalsMessage},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A script for each case, so the texts counted below belong to this case alone.
        ui::Script answers;
        for (ui::Answer a : c.answers)
            answers.answer(a);
        SalesDocument d = document();
        // The document is complete before this call, so whatever the checks say comes from the
        // change.
        c.spoil(d);
        const CheckOutcome outcome = SprawdzDokument(d);
        EXPECT_EQ(outcome.passed, c.passes);
        EXPECT_EQ(outcome.focus, c.focus);
        if (!c.message.isEmpty()) {
            ASSERT_FALSE(answers.texts().isEmpty());
            EXPECT_EQ(answers.texts().back(), c.message);
            // A refusal without a question tells one message alone; a question is the last thing asked.
            const bool toldOnly = !c.passes && c.answers.empty();
            // A question answered No must not be followed by a further message: one scripted
            // answer means one text in all.
            EXPECT_EQ(answers.texts().size(), toldOnly ? 1 : qsizetype(c.answers.size()));
        } else {
            EXPECT_TRUE(answers.texts().isEmpty()) << answers.texts().join(" | ").toStdString();
        }
        if (c.passes) {
            // The period comes from the issue date, 15 March 2024, which no passing case changes.
            EXPECT_EQ(outcome.year, 2024);
            EXPECT_EQ(outcome.month, 3);
        }
    }
    // Just the two rows inserted at the top: the checks add nothing, even where they pass.
    EXPECT_EQ(count("SELECT Count(*) FROM fadok"), 2);
    EXPECT_TRUE(errors.reports().empty());
}

// An empty text, the bare prompt and the prompt with a trailing space all count as no reason
// given. Any of them refuses the correction.
TEST_F(SaveFixture, ACorrectionWithoutItsReasonGetsThePrompt)
{
    current();
    for (const QString &remarks : {QString(), QString("Powód korekty:"), QString("Powód korekty: ")}) {
        SCOPED_TRACE(remarks.toStdString());
        SalesDocument d = document("KFVAT");
        d.remarks = remarks;
        const CheckOutcome outcome = SprawdzDokument(d);
        EXPECT_FALSE(outcome.passed);
        EXPECT_EQ(outcome.focus, Focus::Uwagi);
        // The outcome carries the text to put into the remarks, ending in a space so that the user
        // can type on. It is the same for all three inputs.
        EXPECT_EQ(outcome.remarks, std::optional<QString>("Powód korekty: "));
        EXPECT_EQ(script.texts().back(), "W polu: Uwagi wpisz powód korekty i spróbuj ponownie.");
    }
    // Words after the prompt are enough for the same correction to pass.
    SalesDocument reasoned = document("KFVAT");
    reasoned.remarks = "Powód korekty: zwrot";
    EXPECT_TRUE(SprawdzDokument(reasoned).passed);
}

TEST_F(SaveFixture, AUserWhoMayOnlyViewOrAReadOnlyDatabaseIsRefused)
{
    current();
    become("P");
    // The document is complete, so the refusal can come only from the user's rights.
    EXPECT_FALSE(SprawdzDokument(document()).passed);
    // Comparing the whole list shows that the refusal is the single message and no later check
    // speaks.
    EXPECT_EQ(script.texts(), QStringList{QString::fromUtf8(dictionaries::ChangeRefusedText)});
    EXPECT_FALSE(open({}).cmdZapisz->isEnabled());

    // The register's own rights list lets him change this register.
    base().execute("DELETE FROM dbpar WHERE Indpar = 'UPRJKswrsp'");
    // The list holds the register's key followed by "e" between commas, such as ",7e," for
    // register 7. The old row is deleted first, so this one alone decides.
    base().execute("INSERT INTO dbpar (Indpar, wartosc) VALUES (?, ?)",
                   {"UPRJKswrsp", QStringLiteral(",%1e,").arg(shell::PrgStan().SpRejestr.Indrsp)});
    // The editor that is already open takes up the changed rights through this call and need not
    // be opened again.
    editor->RejestrChange();
    EXPECT_TRUE(editor->cmdZapisz->isEnabled());
}
