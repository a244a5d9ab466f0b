// No box of a save is up while the save holds the write lock: while each question or message is on
// the screen another workstation writes, and its write goes through at once, where it would wait
// out its busy time behind the lock and fail. The save then does what the answer says, and what
// the other workstation changed meanwhile is looked at again under the lock.
#include "SaveFixture.h"

#include "dictionaries/DictionaryRows.h"
#include "dictionaries/sloSWJED.h"
#include "payments/Install.h"
#include "registers/MonthClosing.h"
#include "support/OtherWorkstation.h"

#include <functional>

using namespace sales;
using testing_support::otherWorkstationClosesAMonth;
using testing_support::otherWorkstationExecutes;

namespace {

// The date is given as the box shows it, day first, as in 20.03.2024.
QString earlierThan(const QString &last)
{
    return "Data dokumentu jest wcześniejsza od daty ostanio wystawionego dokumentu. Ostatni dokument wystawiono z "
           "datą: " +
           last + ". Zapisać dokument?";
}

// P/1 is the number fromProForma stores, so the two must be changed together.
const QString kProForma = "Dokument został wystawiony na podstawie Faktury Pro-Forma. Usunąć Fakturę Pro Forma Nr: "
                          "P/1 ?";

} // namespace

// Each case is a row of the table below: a save that brings up boxes, the answers, what the other
// workstation does meanwhile, the texts expected, whether the document is stored, and a count of
// rows that proves the outcome in the database. The saves are lambdas returning bool, so that
// documents and dictionary rows go through the same loop.
TEST_F(SaveFixture, AnotherProcessWritesWhileABoxOfTheSaveIsUp)
{
    // The other workstation opens the database by itself, so it is given the name of the file and
    // not this connection.
    const QString file = base().name();
    // Writes an invoice straight into the table, past the checks of a save. closed sets the row's
    // own mark for a closed month, and reg is read when the lambda is called.
    const auto invoice = [this](const QString &number, const QDate &date, bool closed = false) {
        base().execute("INSERT INTO fadok (Indrsp, Inddok, Numer, Datawyst, Miesiac, Rok, Wskzam) "
                       "VALUES (?, 'FVAT', ?, ?, ?, ?, ?)",
                       {reg, number, date, date.month(), date.year(), closed});
    };
    // The saves, each making what it needs first.
    const auto refusedRow = [&] {
        current();
        SalesDocument d = document();
        // The missing kind is what the table refuses, which brings up the message about the field
        // [DOKUMENT].
        d.kind = QVariant();
        return save(d).stored();
    };
    // The document of 15 March saved into a register whose last document is of 20 March.
    const auto afterTheLast = [&] {
        current();
        // 15 March falls before 20 March, so the save has to ask. Answered Yes, the document
        // becomes 2/03/24; if another workstation has taken that number meanwhile, it becomes
        // 3/03/24.
        invoice("1/03/24", QDate(2024, 3, 20));
        return save(document()).stored();
    };
    const auto fromProForma = [&] {
        current();
        // Dates between # signs are read month first here: #3/1/2024# is 1 March.
        base().execute("INSERT INTO fadok (Indrsp, Inddok, Numer, Datawyst, Miesiac, Rok) "
                       "VALUES (?, 'FPRO', 'P/1', #3/1/2024#, 3, 2024)",
                       {reg});
        SalesDocument d = document();
        // These three fields name the pro forma the invoice is made from. They must match the row
        // just inserted, or the save has no document to offer for deletion.
        d.zroIndrsp = reg;
        d.zroInddok = "FPRO";
        d.zroNumer = "P/1";
        return save(d).stored();
    };
    const auto storedOfAClosedMonth = [&] {
        current({}, "NumAuto = False");
        // The stored document is of February and closed, while the new version is not dated in
        // that month. The refusal therefore has to come from the row in the table, not from the
        // date being saved.
        invoice("L/2", QDate(2024, 2, 10), true);
        SalesDocument d = document();
        d.tag = "Popraw";
        d.popNumer = "L/2";
        d.number = "6";
        return save(d).stored();
    };
    const auto leavingAGap = [&] {
        current({}, "NumAuto = False");
        // Changing 2/03/24 to 5/03/24 leaves 1, 3 and 5, so the message names 1/03/24 as the last
        // number before the gap. Afterwards no row 2/03/24 may be left.
        for (const char *number : {"1/03/24", "2/03/24", "3/03/24"})
            invoice(number, QDate(2024, 3, 15));
        SalesDocument d = document();
        d.tag = "Popraw";
        d.popNumer = "2/03/24";
        d.number = "5/03/24";
        return save(d).stored();
    };
    const auto refusedUnit = [&] {
        const dictionaries::DictionaryDescription units = dictionaries::sloSWJED::dictionary();
        // The unit has a key, "m", but an empty name, which the table refuses. The result is
        // turned into a bool to fit the saves of documents.
        return dictionaries::saveRow(base(), units, true, dictionaries::typedKey(units, {"m"}), {""}) ==
               dictionaries::SaveResult::Written;
    };
    const auto withLinkedCash = [&] {
        base().execute("INSERT INTO swrka (nazwa, Waluta, NumSzablon, NumAuto, NumEdycja, NumMiesieczna) "
                       "VALUES ('Kasa', 'PLN', 'Numer/Rok[4]', True, False, False)");
        base().execute("INSERT INTO swopk (nazwa, rodzaj) VALUES ('Wpłata', 'KP')");
        // Read back as the highest key, directly after the register's insert; the settings below
        // need it.
        const int cashRegister = count("SELECT Max(indrka) FROM swrka");
        shell::PrgStan().KasaObecna = true;
        // arg() replaces each place of the same number at once, so the one operation stands for
        // both KasaKPIndopk and KasaKWIndopk.
        current({}, QString("KasaIndrka = %1, KasaKPIndopk = %2, KasaKWIndopk = %2")
                        .arg(cashRegister)
                        .arg(count("SELECT Max(indopk) FROM swopk")));
        payments::InstallCommands();
        // A cash document that already names invoice 1/03/24 before that invoice exists. When the
        // save gives out this very number, it finds the row and asks. Answered Yes, the invoice
        // gets a cash document of its own, 2/2024, with the same link.
        base().execute("INSERT INTO kadok (indrka, numer, data, Inddok, Ma, SaldoPocz, SaldoKonc, miesiac, rok, "
                       "ZRodzaj, ZRejestr, ZNumer) VALUES (?, '1/2024', #3/1/2024#, 'KP', 5, 0, 5, 3, 2024, "
                       "'SPR', ?, '1/03/24')",
                       {cashRegister, reg});
        SalesDocument d = document();
        // Payment in cash with autoKP set is what makes the save write a cash document at all.
        d.paymentForm = cash;
        d.daysEnabled = false;
        d.autoKP = true;
        return save(d).stored();
    };
    // What the other workstation does while the first box is up.
    const auto laterDocument = [&] {
        // Takes 2/03/24, the number the waiting save would have used, with the later date of 25
        // March. The save has to notice both: it asks again with the new date and moves on to
        // 3/03/24.
        return otherWorkstationExecutes(file, QString("INSERT INTO fadok (Indrsp, Inddok, Numer, Datawyst, Miesiac, "
                                                      "Rok) VALUES (%1, 'FVAT', '2/03/24', #3/25/2024#, 3, 2024)")
                                                  .arg(reg));
    };
    // Closes March 2024, the month of the document being saved. A Yes given before the closing
    // must not carry the save through.
    const auto monthClosed = [&] { return otherWorkstationClosesAMonth(file, "S", 3, 2024); };
    // What the boxes say.
    const QString earlier20 = earlierThan("20.03.2024");
    const QString earlier25 = earlierThan("25.03.2024");
    const QString required = "Wymagane jest wprowadzenie danych do pola [DOKUMENT]. Wprowadź dane i spróbuj ponownie.";
    const QString closedMonth = "Dokument należy do zamkniętego miesiąca. Zapis zabroniony.";
    const QString closedStored = "Dokument nr L/2 należy do zamkniętego miesiąca. Zapis zabroniony.";
    const QString gap =
        "Uwaga! Doszło do utraty ciągłości numeracji dokumentów w rejestrze za lub przed numerem: 1/03/24.";
    const QString unitRequired = "Wymagane jest wprowadzenie danych do pola [NAZWA JEDNOSTKI MIARY].";
    const QString cashFound = "Program znalazł dokument kasowy, który jest powiązany z numerem faktury";
    // The rows counted afterwards, %1 the register.
    const char *const all = "SELECT Count(*) FROM fadok WHERE Indrsp = %1";
    // The number the first document saved after 1/03/24 receives. In the gap case the same query
    // proves that the old number is gone.
    const char *const second = "SELECT Count(*) FROM fadok WHERE Indrsp = %1 AND Numer = '2/03/24'";
    const char *const third = "SELECT Count(*) FROM fadok WHERE Indrsp = %1 AND Numer = '3/03/24'";
    const char *const proForma = "SELECT Count(*) FROM fadok WHERE Indrsp = %1 AND Numer = 'P/1'";
    const char *const closedOne = "SELECT Count(*) FROM fadok WHERE Indrsp = %1 AND Numer = 'L/2'";
    const char *const metres = "SELECT Count(*) FROM swjed WHERE Indjed = 'm'";
    const char *const linkedCash = "SELECT Count(*) FROM kadok WHERE numer = '2/2024' AND ZRodzaj = 'SPR' AND "
                                   "ZRejestr = %1 AND ZNumer = '1/03/24'";
    using enum ui::Answer;
    // clang-format off
    const testing_support::SaveWithBoxes cases[] = {
        // what                                              save                  answers     meanwhile      told                      stored rows        expected
        {"a row the table refuses",                          refusedRow,           {},         {},            {required},               false, all,        0},
        {"an earlier date, saved",                           afterTheLast,         {Yes},      {},            {earlier20},              true,  second,     1},
        {"an earlier date, not saved",                       afterTheLast,         {No},       {},            {earlier20},              false, all,        1},
        {"a later document saved meanwhile is asked about",  afterTheLast,         {Yes, Yes}, laterDocument, {earlier20, earlier25},   true,  third,      1},
        {"the month closed meanwhile refuses",               afterTheLast,         {Yes},      monthClosed,   {earlier20, closedMonth}, false, all,        1},
        {"the pro forma deleted",                            fromProForma,         {Yes},      {},            {kProForma},              true,  proForma,   0},
        {"the pro forma kept",                               fromProForma,         {No},       {},            {kProForma},              true,  proForma,   1},
        {"a stored version of a closed month",               storedOfAClosedMonth, {},         {},            {closedStored},           false, closedOne,  1},
        {"a gap the change leaves in the numbers",           leavingAGap,          {Yes},      {},            {gap},                    true,  second,     0},
        {"a dictionary row the table refuses",               refusedUnit,          {},         {},            {unitRequired},           false, metres,     0},
        {"the cash document linked to the invoice's number", withLinkedCash,       {Yes},      {},            {cashFound},              true,  linkedCash, 1},
    };
    // clang-format on
    for (const testing_support::SaveWithBoxes &c : cases) {
        // Names the case in a failure, since all of them run through the same lines.
        SCOPED_TRACE(c.name);
        testing_support::saveWhileAnotherWrites(c, file);
        // replace() and not arg(), because the query for the unit has no %1, and arg() would warn
        // about the missing place. reg is read after the save, so it is the register that save
        // worked with.
        EXPECT_EQ(count(QString(c.rows).replace("%1", QString::number(reg))), c.expected);
        // One case leaves March 2024 closed. It is opened again after each, or the saves of the
        // later cases would be refused for the month.
        registers::setMonthClosed(base(), "S", {3, 2024}, false);
    }
}
