// The cash documents of saved and deleted sales and purchase documents, their balances and the
// paid amounts, on a strukton database.
#include "PaymentsFixture.h"

#include "framework/SaveTalk.h"
#include "platform/db/Transaction.h"

using payments::CashSource;

namespace {

// Drives the saving, deleting, paid-amount and recount routines of the cash documents and reads
// the tables back. A test typically seeds kadok with addCash, adds the invoice row, calls
// saveSales or savePurchase and then compares balances, links and Zaplacono. Ma raises the cash
// balance and Wn lowers it, so closing is opening + Ma - Wn, and that closing opens the next
// document by date. The fixture holds the shared state: link carries the cash register settings a
// test may change before saving, script gives the answers and records the questions, errors
// collects the reports. Answers must be queued before the call that asks.
const QDate kMarch(2024, 3, 5);

} // namespace

class CashDocumentsTest : public PaymentsFixture {};

TEST_F(CashDocumentsTest, FirstDocumentOfEachSideAndSign)
{
    struct Case {
        bool purchase;
        const char *gross;
        const char *kind;
        bool received; // the amount in Ma
        const char *closing;
        const char *paid;
    };
    // The sign and the side together choose the kind: a positive sale and a negative purchase
    // bring money in (KP, Ma), the other two take it out (KW, Wn). The closing column is the
    // change of the balance, not the balance itself. Only the usual direction counts as paid, so
    // both negative documents expect 0.
    const Case cases[] = {
        {false, "123.45", "KP", true, "123.45", "123.45"},
        {false, "-20", "KW", false, "-20", "0"}, // a sales document paid only through a KW is paid nothing
        {true, "80.5", "KW", false, "-80.5", "80.5"},
        {true, "-30", "KP", true, "30", "0"},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.gross);
        const QString number = QString::number(++n) + "/2024";
        // The comma operator adds the invoice row first and then yields the result of the cash
        // save. The row has to be there beforehand, because the save writes Zaplacono into it and
        // the end of the loop reads it back.
        const bool saved =
            c.purchase ? (addPurchase(number, kMarch, amount(c.gross)),
                          savePurchase(purchase(number, kMarch, amount(c.gross))))
                       : (addSales(number, kMarch, amount(c.gross)), saveSales(sales(number, kMarch, amount(c.gross))));
        ASSERT_TRUE(saved);
        const QString code = c.purchase ? "ZAK" : "SPR";
        const qint32 reg = c.purchase ? purchaseRegister : salesRegister;
        db::Recordset row = base().openRecordset("SELECT * FROM kadok WHERE ZRodzaj = ? And ZNumer = ?",
                                                 db::RecordsetType::Snapshot, {code, number});
        ASSERT_FALSE(row.eof());
        const Currency absolute = amount(c.gross) < Currency{} ? -amount(c.gross) : amount(c.gross);
        // Sales and purchases share one cash register and so one run of numbers. Each case makes
        // exactly one cash document, which is why the cash number equals the invoice number here.
        EXPECT_EQ(row.value("numer").toString(), QString::number(n) + "/2024"); // the register's next number
        EXPECT_EQ(row.value("Inddok").toString(), c.kind);
        EXPECT_EQ(row.value("Indopk").toInt(), QString(c.kind) == "KP" ? receiptOperation : paymentOperation);
        EXPECT_EQ(row.value(c.received ? "Ma" : "Wn").value<Currency>(), absolute);
        // The unused side stays Null rather than zero. FalseInTheCallersTransactionLeavesNothing
        // relies on this when it makes Wn required to have a KP refused.
        EXPECT_TRUE(row.value(c.received ? "Wn" : "Ma").isNull());
        // Comparing the difference keeps the check free of the earlier cases, whose closings run
        // 123.45, 103.45 and 22.95 before the last one adds 30 and ends at 52.95.
        EXPECT_EQ(row.value("SaldoKonc").value<Currency>() - row.value("SaldoPocz").value<Currency>(),
                  amount(c.closing));
        EXPECT_EQ(row.value("ZRejestr").toInt(), reg);
        EXPECT_EQ(row.value("rok").toInt(), 2024);
        EXPECT_EQ(row.value("miesiac").toInt(), 3);
        EXPECT_EQ(row.value("Indoso").toString(), "JK");
        EXPECT_EQ(row.value("Nazkon").toString(), "Firma, Długa 5");
        const QString table = c.purchase ? "zadok" : "fadok";
        const QString key = c.purchase ? "Indrza" : "Indrsp";
        EXPECT_EQ(moneyOf("SELECT Zaplacono FROM " + table + " WHERE " + key + " = ? And Numer = ?", {reg, number}),
                  amount(c.paid));
    }
    EXPECT_EQ(balances("1/2024"), std::pair(Currency{}, amount("123.45"))); // the first: opening 0
    EXPECT_EQ(balances("4/2024").first, amount("22.95"));                   // 123.45 - 20 - 80.5
    EXPECT_TRUE(script.asked().empty());
    EXPECT_TRUE(errors.reports().empty());
}

TEST_F(CashDocumentsTest, DescriptionsOfBothSides)
{
    CashSource source = sales("12/2024", kMarch, amount("10"));
    EXPECT_EQ(payments::OpisSprzedazy(source), "FVAT 12/2024 z 05.03.2024");
    source = purchase("7/2024", kMarch, amount("10"));
    // A purchase is described by two pairs: the supplier's number and date (F/7/2024, 3 March)
    // and, in brackets, the number and date in the register (7/2024, 5 March). A sale has just the
    // one pair.
    EXPECT_EQ(payments::OpisZakupu(source), "FZ F/7/2024 z 03.03.2024 (Nr rej. 7/2024 z 05.03.2024)");
}

TEST_F(CashDocumentsTest, ChecksRefuseAndWriteNothing)
{
    struct Case {
        const char *name;
        // Spoils one thing in otherwise valid input, either in the source document or in the cash
        // settings, so that the message can come only from the check under test.
        std::function<void(CashSource &, payments::CashLink &)> change;
        bool purchase;
        QString message;
        ui::Icon icon;
    };
    const QString closed = "Dokument kasowy nie może zostać zapisany, ponieważ należy do zamkniętego miesiąca.";
    const Case cases[] = {
        {"zero sales", [](CashSource &s, auto &) { s.amount = {}; }, false,
         "Program nie może zapisać zerowego dokumentu KP.", ui::Icon::Information},
        {"zero purchase", [](CashSource &s, auto &) { s.amount = {}; }, true,
         "Program nie może zapisać zerowego dokumentu KW.", ui::Icon::Information},
        {"no period", [](CashSource &s, auto &) { s.date = QDate(2022, 5, 1); }, false,
         "Data dokumentu nie należy do zdefiniowanych okresów", ui::Icon::Exclamation},
        {"no receipt operation", [](auto &, payments::CashLink &l) { l.KasaKPIndopk = 0; }, false,
         "Brak definicji operacji dokumentu kasowego.", ui::Icon::Exclamation},
        {"no payment operation of a purchase", [](auto &, payments::CashLink &l) { l.KasaKWIndopk = 0; }, true,
         "Brak definicji operacji dokumentu kasowego. Zdefiniu w programie kasowy operacje kasowe, a nastepnie w "
         "parametrach rejestru zakupów ustaw",
         ui::Icon::Exclamation},
        {"currency", [](CashSource &s, auto &) { s.currency = "EUR"; }, false,
         "Waluta rejestru sprzedaży nie odpowiada walucie rejestru kasowego.", ui::Icon::Exclamation},
        {"currency of a purchase", [](CashSource &s, auto &) { s.currency = "EUR"; }, true,
         "Waluta rejestru zakupów nie odpowiada walucie rejestru kasowego.", ui::Icon::Exclamation},
        {"number that cannot be made",
         [](auto &, payments::CashLink &l) { l.KasaIndrka = addCashRegister("Bez numeracji", "PLN", QVariant()); },
         false, "Nie można ustalić numeru dokumentu kasowego.", ui::Icon::Exclamation},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Both the settings and the source are made anew for each case, so one case's change
        // cannot reach the next. The apostrophe in O'1 also has the number pass through the checks
        // with a character that would end an SQL string.
        payments::CashLink changed = link;
        CashSource source = c.purchase ? purchase("O'1", kMarch, amount("10")) : sales("O'1", kMarch, amount("10"));
        c.change(source, changed);
        const int before = int(script.asked().size());
        const bool saved = c.purchase ? payments::ZapiszDokumentKasowyZak(base(), changed, source)
                                      : payments::ZapiszDokumentKasowySp(base(), changed, source);
        EXPECT_FALSE(saved);
        // Exactly one message per refusal: a second check speaking up after the first would fail
        // here. The text is compared by its beginning, because some messages go on after the part
        // given in the table.
        ASSERT_EQ(int(script.asked().size()), before + 1);
        EXPECT_TRUE(script.asked().back().text.startsWith(c.message)) << script.asked().back().text.toStdString();
        EXPECT_EQ(script.asked().back().icon, c.icon);
    }
    // A closed cash month: a document of the cash register in March marked closed.
    addCash({.number = "1/2024", .date = kMarch, .ma = amount("5"), .closed = true});
    EXPECT_FALSE(saveSales(sales("O'1", kMarch, amount("10"))));
    EXPECT_TRUE(script.asked().back().text.startsWith(closed));
    // The one row is the closed document seeded just above, so neither the eight refused cases nor
    // the closed month left a cash document behind.
    EXPECT_EQ(count("SELECT Count(*) FROM kadok"), 1);
    EXPECT_TRUE(errors.reports().empty());

    // The look-up failing in the engine (the cash table gone) is reported as the engine's failure,
    // never as a closed month.
    base().dropTable("kadok");
    const int before = int(script.asked().size());
    EXPECT_FALSE(saveSales(sales("O'1", kMarch, amount("10"))));
    // No new question or warning may appear: the failure goes to errors under the name of the
    // saving routine, while the caller still gets false.
    EXPECT_EQ(int(script.asked().size()), before) << script.asked().back().text.toStdString();
    EXPECT_EQ(errors.procedures(), QStringList{"ZapiszDokumentKasowySp"});
}

TEST_F(CashDocumentsTest, SecondCurrencyOfAnIntraCommunityInvoice)
{
    struct Case {
        const char *cashCurrency;
        const char *pln;
        const char *euro;
        const char *written; // empty: the currency warning
    };
    // The invoice has a PLN total and a EUR total, and the currency of the cash register picks the
    // one to write: EUR takes 100, PLN takes 430, and USD matches neither, so the save is refused.
    // In the last case EUR would match the second total, but the amounts are negative and the same
    // currency warning is expected.
    const Case cases[] = {
        {"EUR", "430", "100", "100"},
        {"PLN", "430", "100", "430"},
        {"USD", "430", "100", ""},
        {"EUR", "-430", "-100", ""},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.cashCurrency);
        link.KasaWaluta = c.cashCurrency;
        CashSource source = sales(QString("W%1").arg(++n), kMarch, amount(c.pln));
        source.kind = "FWDT";
        source.amount2 = amount(c.euro);
        source.currency2 = "EUR";
        const bool saved = saveSales(source);
        EXPECT_EQ(saved, QString(c.written) != "");
        if (saved) {
            EXPECT_EQ(moneyOf("SELECT Ma FROM kadok WHERE ZNumer = ?", {source.number}), amount(c.written));
        } else {
            EXPECT_TRUE(script.asked().back().text.startsWith("Waluta rejestru sprzedaży"));
        }
    }
}

TEST_F(CashDocumentsTest, ChangedDocumentRewritesTheLastCashDocument)
{
    // Closes at 100, which gives the invoice's cash document an opening other than zero; the
    // rewrite below has to keep that opening.
    addCash({.number = "1/2024", .date = QDate(2024, 2, 1), .ma = amount("100")});
    addSales("5/2024", QDate(2024, 3, 10), amount("50"));
    ASSERT_TRUE(saveSales(sales("5/2024", QDate(2024, 3, 10), amount("50"))));
    ASSERT_EQ(linkedNumbers("SPR", salesRegister, "5/2024"), QStringList{"2/2024"});
    EXPECT_EQ(balances("2/2024"), std::pair(amount("100"), amount("150")));

    // The total turns negative and the date moves into April: number, date and opening stay; kind,
    // operation, sides, month and description follow.
    ASSERT_TRUE(saveSales(sales("5/2024", QDate(2024, 4, 2), amount("-30"), "Popraw")));
    db::Recordset row = base().openRecordset("SELECT * FROM kadok WHERE numer = '2/2024'", db::RecordsetType::Snapshot);
    EXPECT_EQ(row.value("Inddok").toString(), "KW");
    EXPECT_EQ(row.value("Indopk").toInt(), paymentOperation);
    EXPECT_TRUE(row.value("Ma").isNull());
    EXPECT_EQ(row.value("Wn").value<Currency>(), amount("30"));
    EXPECT_EQ(row.value("data").toDateTime().date(), QDate(2024, 3, 10));
    EXPECT_EQ(row.value("miesiac").toInt(), 4);
    EXPECT_EQ(row.value("Dotyczy").toString(), "FVAT 5/2024 z 02.04.2024");
    // The opening of 100 stays and the closing is worked out again from the new side: 100 - 30 =
    // 70, where it was 100 + 50 = 150.
    EXPECT_EQ(balances("2/2024"), std::pair(amount("100"), amount("70")));
    EXPECT_EQ(count("SELECT Count(*) FROM kadok"), 2);
    // The cash document is now a KW, and money paid out does not count as payment of a sale, so
    // the 50 recorded by the first save goes back to zero.
    EXPECT_EQ(moneyOf("SELECT Zaplacono FROM fadok WHERE Numer = '5/2024'"), Currency{});
}

TEST_F(CashDocumentsTest, RewriteWithAutoModCarriesTheBalancesOn)
{
    // With this setting a linked cash document may be rewritten although others follow it. Without
    // it such a document is left as it is, as OnlyTheLastCashDocumentMayChange shows.
    link.KasaAutoMod = true;
    addCash({.number = "1/2024",
             .date = QDate(2024, 3, 1),
             .ma = amount("10"),
             .linkKind = "SPR",
             .linkRegister = salesRegister,
             .linkNumber = "1/2024"});
    addCash({.number = "2/2024", .date = QDate(2024, 3, 2), .ma = amount("5"), .opening = amount("10")});
    addCash({.number = "3/2024", .date = QDate(2024, 4, 1), .wn = amount("3"), .opening = amount("15")});
    ASSERT_TRUE(saveSales(sales("1/2024", QDate(2024, 3, 1), amount("40"), "Popraw")));
    // Raising the first document from 10 to 40 shifts the later ones by 30: 2/2024 goes from 40 to
    // 45, and 3/2024, which pays out 3, from 45 to 42. The last one lies in April, so the recount
    // does not stop at the end of the month.
    EXPECT_EQ(balances("1/2024"), std::pair(Currency{}, amount("40")));
    EXPECT_EQ(balances("2/2024"), std::pair(amount("40"), amount("45")));
    EXPECT_EQ(balances("3/2024"), std::pair(amount("45"), amount("42")));
    // Moved after the others, the documents it left are carried on without it.
    ASSERT_TRUE(saveSales(sales("1/2024", QDate(2024, 5, 1), amount("40"), "Popraw")));
    // Balances follow the date, not the number. Dated 1 May, 1/2024 comes last: 2/2024 now opens
    // at 0 and closes at 5, 3/2024 goes from 5 to 2, and 1/2024 takes that 2 and ends at 2 + 40 =
    // 42.
    EXPECT_EQ(balances("2/2024"), std::pair(Currency{}, amount("5")));
    EXPECT_EQ(balances("3/2024"), std::pair(amount("5"), amount("2")));
    EXPECT_EQ(balances("1/2024"), std::pair(amount("2"), amount("42")));
}

TEST_F(CashDocumentsTest, BackDatedDocumentAndTheYearTurn)
{
    addCash({.number = "1/2023", .date = QDate(2023, 12, 20), .ma = amount("100")});
    addCash({.number = "1/2024", .date = QDate(2024, 2, 1), .ma = amount("10"), .opening = amount("100")});
    addCash({.number = "2/2024", .date = QDate(2024, 4, 1), .wn = amount("20"), .opening = amount("110")});
    // Dated in March, numbered after the year's last, it lands between February and April.
    addSales("9/2024", kMarch, amount("5"));
    ASSERT_TRUE(saveSales(sales("9/2024", kMarch, amount("5"))));
    // The new document takes its opening from February's closing of 110 and ends at 115. April's
    // document, seeded as 110 to 90, is moved up by the same 5 and runs from 115 to 95.
    EXPECT_EQ(balances("3/2024"), std::pair(amount("110"), amount("115")));
    EXPECT_EQ(balances("2/2024"), std::pair(amount("115"), amount("95")));
    // The first document of a year opens with the last balance of the year before.
    link.KasaIndrka = addCashRegister("Kasa 2", "PLN");
    // A second cash register has balances and numbers of its own: the new document is numbered
    // 1/2024 again and opens with the 7 from November 2023, not with anything from the first
    // register.
    addCash({.number = "1/2023", .date = QDate(2023, 11, 3), .ma = amount("7")}, link.KasaIndrka);
    ASSERT_TRUE(saveSales(sales("10/2024", QDate(2024, 1, 2), amount("1"))));
    EXPECT_EQ(moneyOf("SELECT SaldoPocz FROM kadok WHERE indrka = ? And numer = '1/2024'", {link.KasaIndrka}),
              amount("7"));
}

TEST_F(CashDocumentsTest, LockedAndSeveralLinkedDocumentsAreLeftAlone)
{
    // A report number given here marks the cash document as locked; left empty, the document can
    // still be changed.
    const auto linkedTo = [this](const char *number, const char *source, const char *ma, const char *report = "") {
        addCash({.number = number,
                 .date = kMarch,
                 .ma = amount(ma),
                 .linkKind = "SPR",
                 .linkRegister = salesRegister,
                 .linkNumber = source,
                 .report = report});
    };
    linkedTo("1/2024", "A", "10", "R1");
    // The save of the invoice succeeds without a message, although its total of 99 differs from
    // the 10 of the locked cash document, which stays as it was.
    EXPECT_TRUE(saveSales(sales("A", kMarch, amount("99"), "Popraw")));
    linkedTo("2/2024", "B", "10");
    linkedTo("3/2024", "B", "15");
    struct Case {
        bool autoMod;
        const char *gross;
        bool warned;
    };
    // The two documents linked to B add up to 10 + 15 = 25. A warning comes only when automatic
    // changes are on and the total differs from that sum: 30 with the setting on warns, 30 with it
    // off is silent, and 25 matches. The invoice is saved in all three cases.
    for (const Case &c : {Case{true, "30", true}, Case{false, "30", false}, Case{true, "25", false}}) {
        link.KasaAutoMod = c.autoMod;
        const int before = int(script.asked().size());
        EXPECT_TRUE(saveSales(sales("B", kMarch, amount(c.gross), "Popraw")));
        EXPECT_EQ(int(script.asked().size()), before + (c.warned ? 1 : 0));
    }
    EXPECT_EQ(script.texts(), QStringList{"Liczba wystawionych dokumentów kasowych rozliczających dokument sprzedaży "
                                          "wynosi: 2. Dokument kasowy nie może zostać automatycznie zmieniony."});
    // 10 for A and 10 + 15 for B: the sum would differ if any of the four saves had touched an
    // amount.
    EXPECT_EQ(moneyOf("SELECT Sum(Ma) FROM kadok"), amount("35"));
}

TEST_F(CashDocumentsTest, StaleLinkOfANewDocumentAsksThreeWays)
{
    struct Case {
        ui::Answer answer;
        bool result;
        QStringList linked; // afterwards
    };
    // The order of the cases matters. No and Cancel leave the old link in place, so the next save
    // meets the same question; Yes ends it by moving the link to a new cash document and therefore
    // has to come last.
    const Case cases[] = {
        {ui::Answer::No, true, {"1/2024"}},
        {ui::Answer::Cancel, false, {"1/2024"}},
        {ui::Answer::Yes, true, {"2/2024"}},
    };
    addCash({.number = "1/2024",
             .date = kMarch,
             .ma = amount("10"),
             .linkKind = "SPR",
             .linkRegister = salesRegister,
             .linkNumber = "S'1",
             .report = "R"});
    addSales("S'1", kMarch, amount("20"));
    for (const Case &c : cases) {
        script.answer(c.answer);
        EXPECT_EQ(saveSales(sales("S'1", kMarch, amount("20"))), c.result);
        EXPECT_EQ(linkedNumbers("SPR", salesRegister, "S'1"), c.linked);
        const ui::Request &asked = script.asked().back();
        EXPECT_EQ(asked.buttons, ui::Buttons::YesNoCancel);
        // Cancel is the default because it is the answer that gives up the whole save, so a stray
        // Enter writes nothing.
        EXPECT_EQ(asked.defaultButton, ui::Answer::Cancel);
        EXPECT_TRUE(asked.text.contains("wprowadzaną fakturą?\n\r[Tak] - zapisanie faktury i nowego dokumentu "
                                        "kasowego\n\r[Nie] - Zapisanie tylko faktury (bez dokumentu kasowego)\n\r"
                                        "[Anuluj] - Rezygnacja z zapisu dokumentów"));
    }
    // The old cash document itself remains and only loses its link. Zaplacono is therefore 20,
    // from the new document alone, and not 10 + 20 = 30.
    EXPECT_TRUE(value("SELECT ZNumer FROM kadok WHERE numer = '1/2024'").isNull());
    EXPECT_EQ(moneyOf("SELECT Zaplacono FROM fadok WHERE Numer = 'S''1'"), amount("20"));
}

TEST_F(CashDocumentsTest, OnlyTheLastCashDocumentMayChange)
{
    addCash({.number = "1/2024",
             .date = kMarch,
             .ma = amount("1234.5"),
             .linkKind = "SPR",
             .linkRegister = salesRegister,
             .linkNumber = "S1"});
    // A later document in the same register makes 1/2024 no longer the last, which is what brings
    // up the question when the total changes.
    addCash({.number = "2/2024", .date = kMarch, .ma = amount("1"), .opening = amount("1234.5")});
    EXPECT_TRUE(saveSales(sales("S1", kMarch, amount("1234.5"), "Popraw"))); // unchanged total: silent
    EXPECT_TRUE(script.asked().empty());
    // Two answers for the two saves below: No stops the save and gives false, Yes lets the invoice
    // be saved. Both concern the invoice only.
    script.answer(ui::Answer::No).answer(ui::Answer::Yes);
    EXPECT_FALSE(saveSales(sales("S1", kMarch, amount("99"), "Popraw")));
    EXPECT_TRUE(saveSales(sales("S1", kMarch, amount("99"), "Popraw")));
    ASSERT_EQ(script.asked().size(), 2u);
    EXPECT_EQ(script.asked().front().text,
              "Ustawiona jest opcja modyfikacji tylko ostatniego dokumentu kasowego. Zmiana wartości faktury nie "
              "spowoduje zmiany wartości dokumentu kasowego.\n\rNr powiązanego dokumentu kasowego: 1/2024, wartość: "
              "1\u00a0234,50\n\rZapisać dokument sprzedaży?");
    EXPECT_EQ(script.asked().front().defaultButton, ui::Answer::No);
    // Even after Yes the cash document keeps its 1234.5; the new total of 99 is not carried over
    // to it.
    EXPECT_EQ(moneyOf("SELECT Ma FROM kadok WHERE numer = '1/2024'"), amount("1234.5"));
}

TEST_F(CashDocumentsTest, DeletingTheDocument)
{
    struct Case {
        const char *name;
        bool last;
        bool locked;
        // The answer to queue, or nothing when the deletion must go through without asking. The
        // loop checks both ways: exactly one question with an answer, none without.
        std::optional<ui::Answer> answer;
        bool result;
        int cashLeft;            // documents of the register afterwards
        const char *ma;          // of the linked document afterwards ("" when deleted)
        const char *nextOpening; // of the document after it
    };
    // An unlocked last document is deleted outright. One followed by another can only be set to
    // zero: Yes zeroes it, No leaves it and lets the deletion go on, Cancel stops everything. A
    // locked one is never changed, and the question is just whether to go on without it, so Yes
    // gives true and No gives false, with the amount staying at 10.
    const Case cases[] = {
        {"no link", true, false, std::nullopt, true, 2, "", "0"},
        {"the last", true, false, std::nullopt, true, 0, "", ""},
        {"zeroed", false, false, ui::Answer::Yes, true, 2, "0", "0"},
        {"left", false, false, ui::Answer::No, true, 2, "10", "10"},
        {"stopped", false, false, ui::Answer::Cancel, false, 2, "10", "10"},
        {"locked, deleted anyway", true, true, ui::Answer::Yes, true, 1, "10", ""},
        {"locked, stopped", true, true, ui::Answer::No, false, 1, "10", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty cash table, so the numbers 1/2024 and 2/2024 and the
        // counts mean the same thing every time.
        base().execute("DELETE FROM kadok");
        const bool linked = QString(c.name) != "no link";
        addCash({.number = "1/2024",
                 .date = kMarch,
                 .ma = amount("10"),
                 .linkKind = linked ? "SPR" : "",
                 .linkRegister = salesRegister,
                 .linkNumber = "S1",
                 .report = c.locked ? "R" : ""});
        if (!c.last)
            addCash({.number = "2/2024", .date = kMarch, .ma = amount("5"), .opening = amount("10")});
        // The opening of 0 does not follow from the closing of 10 before it. A recount would turn
        // it into 10, so finding 0 afterwards shows that a deletion without a linked document
        // leaves the register untouched.
        if (c.last && !linked)
            addCash({.number = "2/2024", .date = kMarch, .ma = amount("5"), .opening = amount("0")});
        const int before = int(script.asked().size());
        if (c.answer)
            script.answer(*c.answer);
        EXPECT_EQ(payments::UsunDokumentKasowySp(base(), cashRegister, salesRegister, "S1"), c.result);
        EXPECT_EQ(int(script.asked().size()), before + (c.answer ? 1 : 0));
        if (c.answer) {
            EXPECT_EQ(script.asked().back().title, "Komunikat");
        }
        EXPECT_EQ(count("SELECT Count(*) FROM kadok"), c.cashLeft);
        // The amount is not looked up where the table leaves it blank: in "the last" the document
        // is gone, and in "no link" the count of 2 already shows that it stayed.
        if (QString(c.ma) != "") {
            EXPECT_EQ(moneyOf("SELECT Ma FROM kadok WHERE numer = '1/2024'"), amount(c.ma));
        }
        if (QString(c.nextOpening) != "" && c.cashLeft > 1) {
            EXPECT_EQ(balances("2/2024").first, amount(c.nextOpening));
        }
    }
    // Only the rows of the final case are left by now. A stopped deletion must not add the remark
    // that a zeroed document gets.
    EXPECT_EQ(value("SELECT Uwagi FROM kadok WHERE numer = '1/2024'").toString(), "");
    EXPECT_TRUE(errors.reports().empty());
}

TEST_F(CashDocumentsTest, ZeroedDocumentKeepsItsLinkAndRemark)
{
    addPurchase("Z1", kMarch, amount("10"));
    addCash({.number = "1/2024",
             .date = kMarch,
             .kind = "KW",
             .wn = amount("10"),
             .linkKind = "ZAK",
             .linkRegister = purchaseRegister,
             .linkNumber = "Z1"});
    addCash({.number = "2/2024", .date = kMarch, .ma = amount("4"), .opening = amount("-10")});
    // Sets the paid amount by hand to match the seeded payment, so that the zero expected at the
    // end can only come from the routine.
    base().execute("UPDATE zadok SET Zaplacono = 10");
    script.answer(ui::Answer::Yes);
    EXPECT_TRUE(payments::UsunDokumentKasowyZak(base(), cashRegister, purchaseRegister, "Z1"));
    // The question and the remark name the purchase document, not a sale.
    ASSERT_EQ(script.texts().size(), 1);
    EXPECT_EQ(script.texts().front(),
              "Dokument zakupu jest powiązany z dokumentem kasowym: KW Nr 1/2024, który nie jest ostatnim dokumentem "
              "rejestru kasowego. Program może jedynie wyzerować wartość dokumentu. Wyzerować dokument kasowy "
              "powiązany z fakturą?");
    EXPECT_EQ(value("SELECT Uwagi FROM kadok WHERE numer = '1/2024'").toString(),
              "Wyzerowany po usunięciu dokumentu zakupu");
    EXPECT_EQ(linkedNumbers("ZAK", purchaseRegister, "Z1"), QStringList{"1/2024"});
    // The zeroed KW no longer lowers the balance: 2/2024 was seeded to open at -10 and now opens
    // at 0 and closes at 4.
    EXPECT_EQ(balances("2/2024"), std::pair(Currency{}, amount("4")));
    EXPECT_EQ(moneyOf("SELECT Zaplacono FROM zadok WHERE Numer = 'Z1'"), Currency{});
}

TEST_F(CashDocumentsTest, PaidAmountOfEachKindWithAndWithoutBankItems)
{
    base().execute("INSERT INTO umrch (indrum, Numer) VALUES (4, 'U1')");
    addSales("S1", kMarch, amount("100"));
    addPurchase("Z1", kMarch, amount("100"));
    struct Item {
        const char *kind;
        qint32 reg;
        const char *number;
        const char *wn;
        const char *ma;
    };
    // Only one side counts for each kind: Ma for SPR, Wn for ZAK and RUM. The Wn of 7 on S1 and
    // the Ma of 1 on U1 are there to show that the other side is neither added nor subtracted.
    const Item cash[] = {{"SPR", salesRegister, "S1", "0", "10.125"},
                         {"SPR", salesRegister, "S1", "7", "0"},
                         {"ZAK", purchaseRegister, "Z1", "20.135", "0"},
                         {"RUM", 4, "U1", "3", "1"}};
    int n = 0;
    for (const Item &i : cash)
        addCash({.number = QString::number(++n),
                 .date = kMarch,
                 .ma = amount(i.ma),
                 .wn = amount(i.wn),
                 .linkKind = i.kind,
                 .linkRegister = i.reg,
                 .linkNumber = i.number});
    base().execute("INSERT INTO bapoz (ZRodzaj, ZRejestr, ZNumer, Wn, Ma) VALUES ('SPR', ?, 'S1', 1, 2)",
                   {salesRegister});
    base().execute("INSERT INTO bapoz (ZRodzaj, ZRejestr, ZNumer, Wn, Ma) VALUES ('RUM', 4, 'U1', 5, 0)");
    struct Case {
        const char *kind;
        qint32 reg;
        const char *number;
        const char *sql;
        bool bank;
        const char *paid;
    };
    // The sums are rounded to two places with halves going to the even digit: 10.125 gives 10.12,
    // while 20.135 gives 20.14. With the bank, S1 gets 2 more (12.125, so 12.12) and U1 gets 5
    // more (3 + 5 = 8).
    const Case cases[] = {
        {"SPR", salesRegister, "S1", "SELECT Zaplacono FROM fadok WHERE Numer = 'S1'", false, "10.12"},
        {"SPR", salesRegister, "S1", "SELECT Zaplacono FROM fadok WHERE Numer = 'S1'", true, "12.12"},
        {"ZAK", purchaseRegister, "Z1", "SELECT Zaplacono FROM zadok WHERE Numer = 'Z1'", false, "20.14"},
        {"RUM", 4, "U1", "SELECT Zaplacono FROM umrch WHERE Numer = 'U1'", false, "3"},
        {"RUM", 4, "U1", "SELECT Zaplacono FROM umrch WHERE Numer = 'U1'", true, "8"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.kind) + (c.bank ? " with bank" : ""));
        // This switch decides whether the bapoz items count. They are in the table throughout, so
        // a case without the bank also proves that they are left out.
        shell::PrgStan().BankObecny = c.bank;
        // The amount of 1000 is a decoy: under "zapisz" the paid amount is summed from the linked
        // items and the argument must not show in the result.
        EXPECT_TRUE(payments::ZaplaconoAktualizuj(base(), "zapisz", c.kind, c.reg, c.number, amount("1000")));
        EXPECT_EQ(moneyOf(c.sql), amount(c.paid));
    }
    EXPECT_EQ(value("SELECT Datazap FROM umrch").toDateTime().time(), QTime(0, 0));
    // "usun" adds the amount given; an empty kind and an unknown one change nothing.
    EXPECT_TRUE(payments::ZaplaconoAktualizuj(base(), "usun", QString("ZAK"), purchaseRegister, "Z1", amount("1")));
    // 20.14 + 1 = 21.14: the amount is added to the stored value, with no new sum over the cash
    // documents, which still hold 20.135.
    EXPECT_EQ(moneyOf("SELECT Zaplacono FROM zadok"), amount("21.14"));
    EXPECT_TRUE(payments::ZaplaconoAktualizuj(base(), "zapisz", QVariant(), purchaseRegister, "Z1", {}));
    EXPECT_TRUE(payments::ZaplaconoAktualizuj(base(), "zapisz", QString("XYZ"), purchaseRegister, "Z1", {}));
    EXPECT_EQ(moneyOf("SELECT Zaplacono FROM zadok"), amount("21.14"));
}

TEST_F(CashDocumentsTest, RecountOfTheBalances)
{
    addCash({.number = "1/2024", .date = QDate(2024, 1, 5), .ma = amount("10"), .opening = amount("50")});
    // This document and the next are seeded without an opening, so their balances do not follow
    // from the 60 at which the first one closes. That gives the recount something to put right.
    addCash({.number = "2/2024", .date = QDate(2024, 1, 6), .wn = amount("4")});
    addCash({.number = "1/2025", .date = QDate(2025, 1, 1), .ma = amount("1")});
    // With false the recount starts after the named document, which itself stays as it is. Nothing
    // follows 1/2025, so its opening remains 0 although the document before it closes at another
    // amount.
    EXPECT_TRUE(payments::PrzeliczDokKasy(base(), cashRegister, "1/2025", false)); // the last: nothing changes
    EXPECT_EQ(balances("1/2025"), std::pair(Currency{}, amount("1")));
    EXPECT_TRUE(payments::PrzeliczDokKasy(base(), cashRegister, "1/2024", false));
    // The closing of 60 is carried forward: 60 - 4 = 56, then 56 + 1 = 57 for the document of
    // 2025, so the recount passes the turn of the year.
    EXPECT_EQ(balances("2/2024"), std::pair(amount("60"), amount("56")));
    EXPECT_EQ(balances("1/2025"), std::pair(amount("56"), amount("57")));
    // From the document before: the first keeps the opening balance the cash program gave it.
    EXPECT_TRUE(payments::PrzeliczDokKasy(base(), cashRegister, "1/2024", true));
    EXPECT_EQ(balances("1/2024"), std::pair(amount("50"), amount("60")));
    EXPECT_TRUE(errors.reports().empty());
    // A number that is not in the register gives false and a report, not a recount of nothing that
    // passes as success.
    EXPECT_FALSE(payments::PrzeliczDokKasy(base(), cashRegister, "7/2024", false));
    EXPECT_EQ(errors.procedures(), QStringList{"PrzeliczDokKasy"});
}

TEST_F(CashDocumentsTest, FalseInTheCallersTransactionLeavesNothing)
{
    struct Case {
        const char *name;
        std::function<void()> prepare;
        QStringList reported;
    };
    // Both obstacles meet an otherwise valid KP. The first works because a KP leaves Wn Null; the
    // second puts a user id into the row that the table cannot take. They differ in who speaks:
    // the refused row brings a message to the user, the engine error a report under the routine's
    // name.
    const Case cases[] = {
        // The table refuses the row: its message, no recount and no error of its own.
        {"refused row", [] { base().setFieldRequired("kadok", "Wn", true); }, {}},
        // A value the table cannot hold: the engine's error, reported by the routine.
        {"engine error", [] { connection::currentUser().UserId = "KOWAL"; }, {"ZapiszDokumentKasowySp"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        c.prepare();
        framework::save::run([&] {
            // The invoice row is added inside the caller's transaction and nothing here commits
            // it. The counts after the block show that this row is gone together with the cash
            // document, not just the latter.
            db::Transaction save(base());
            addSales("T1", kMarch, amount("10"));
            EXPECT_FALSE(saveSales(sales("T1", kMarch, amount("10"))));
        });
        EXPECT_EQ(count("SELECT Count(*) FROM fadok"), 0);
        EXPECT_EQ(count("SELECT Count(*) FROM kadok"), 0);
        EXPECT_EQ(errors.procedures(), c.reported);
        // Both settings are put back after either case, so that the next one meets only its own
        // obstacle; the user id lies outside the fixture's tables and would otherwise stay
        // changed.
        base().setFieldRequired("kadok", "Wn", false);
        connection::currentUser().UserId = "JK";
    }
    EXPECT_TRUE(script.texts().first().startsWith("Wymagane jest wprowadzenie danych do pola [WN]"));
}
