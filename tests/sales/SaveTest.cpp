// Storing a sales document in one transaction over a real database: the rows written for each
// register and kind, a stored version replaced, links, the pro forma, the numbering question, the
// cash document, and every refusal or failure leaving the database as it was.
#include "SaveFixture.h"

#include "payments/Install.h"
#include "registers/Attachments.h"
#include "registers/Numbering.h"
#include "shell/Settings.h"

#include <QCoreApplication>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QPlainTextEdit>
#include <QComboBox>
#include <QLineEdit>
#include <QCheckBox>
#include <QTest>

using namespace sales;

namespace {

// The form in which a remembered exchange rate carries its date.
QString today()
{
    return QDate::currentDate().toString("dd.MM.yyyy");
}

// Reads only the first column of each row.
QStringList texts(const QString &sql, const QVariantList &params)
{
    QStringList found;
    db::Recordset rows = connection::BaseCurrent().openRecordset(sql, db::RecordsetType::Snapshot, params);
    for (; !rows.eof(); rows.moveNext())
        found << rows.value(0).toString();
    return found;
}

} // namespace

// Saves the same two-line invoice in four registers, one for each pairing of basis and method, and
// reads back header and lines. The header is the same in all four; only the amounts kept per line
// differ.
TEST_F(SaveFixture, ANewInvoiceIsStoredForEachBasisAndMethod)
{
    struct Case {
        const char *podstawa, *sposob;
        bool net, vat, gross; // which line values are stored
    };
    // POZYCJA keeps all three amounts of a line. STOPKA keeps just the one its basis names: net
    // for NETTO, gross for BRUTTO.
    const Case cases[] = {{"NETTO", "POZYCJA", true, true, true},
                          {"NETTO", "STOPKA", true, false, false},
                          {"BRUTTO", "POZYCJA", true, true, true},
                          {"BRUTTO", "STOPKA", false, false, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.podstawa) + " " + c.sposob);
        // Every case gets a register of its own, so numbering starts again and each document
        // becomes 1/03/24.
        current({c.podstawa, c.sposob});
        SalesDocument d = document();
        d.number = "ręcznie"; // an automatic register numbers the document inside the transaction
        // The blank rate code together with VAT 0,00 makes this the line whose VAT and gross value
        // are checked for null below.
        d.lines.rows.push_back(line(2, "5,00", "0,00", "5,00", " "));
        d.attachments = {{0, "umowa", "<Dokumenty>\\umowa.pdf"}};
        const SaveResult result = save(d);
        ASSERT_TRUE(result.stored());
        EXPECT_EQ(result.mode, "Nowy");
        EXPECT_EQ(result.number, "1/03/24");
        const QVariantList key{reg, "1/03/24"};
        db::Recordset h = base().openRecordset("SELECT * FROM fadok WHERE Indrsp = ? AND Numer = ?",
                                               db::RecordsetType::Snapshot, key);
        ASSERT_FALSE(h.eof());
        EXPECT_EQ(h.value("Inddok").toString(), "FVAT");
        EXPECT_EQ(h.value("Datawyst").toDate(), QDate(2024, 3, 15));
        EXPECT_EQ(h.value("Datasprz").toDate(), QDate(2024, 3, 14));
        EXPECT_EQ(h.value("Indkon").toInt(), buyer);
        EXPECT_EQ(h.value("Nazkon").toString(), "Abc sp. z o.o.");
        EXPECT_EQ(h.value("Adrkon").toString(), "00-001 Warszawa Prosta 1");
        EXPECT_EQ(h.value("Idekon").toString(), "NIP: 123");
        EXPECT_EQ(h.value("Indfpl").toInt(), transfer);
        EXPECT_EQ(h.value("TerDni").toInt(), 14);
        EXPECT_EQ(h.value("TerPlat").toString(), "29.03.2024");
        EXPECT_EQ(h.value("TerData").toDate(), QDate(2024, 3, 29));
        EXPECT_TRUE(h.value("KorNumer").isNull());
        EXPECT_TRUE(h.value("Podstawa").isNull());
        EXPECT_EQ(h.value("WartBruttoWal").value<num::Currency>(), num::Currency()); // left to the table
        // Raw amounts count ten-thousandths, so 246000 is 24.60. It comes from the document's
        // totals, which the second line does not change.
        EXPECT_EQ(h.value("WartBrutto").value<num::Currency>(), num::Currency::fromRaw(246000));
        // Payment by transfer leaves the invoice unpaid and without a payment date.
        EXPECT_EQ(h.value("Zaplacono").value<num::Currency>(), num::Currency());
        EXPECT_TRUE(h.value("Datazaplaty").isNull());
        EXPECT_EQ(h.value("Uwagi").toString(), "Uwagi");
        EXPECT_EQ(h.value("Miesiac").toInt(), 3);
        EXPECT_EQ(h.value("Rok").toInt(), 2024);
        EXPECT_EQ(h.value("Indoso").toString(), "JK");
        EXPECT_EQ(h.value("Zalacznik").toInt(), 1);
        h.close();
        db::Recordset l = base().openRecordset("SELECT * FROM fapoz WHERE Indrsp = ? AND Numer = ? ORDER BY Pozycja",
                                               db::RecordsetType::Snapshot, key);
        ASSERT_FALSE(l.eof());
        EXPECT_EQ(l.value("Pozycja").toInt(), 1);
        EXPECT_FALSE(l.value("WskKor").toBool());
        EXPECT_EQ(l.value("Ilosc").toDouble(), 2.0);
        EXPECT_EQ(l.value("Symbol").toString(), "TOW");
        EXPECT_EQ(l.value("Indwks").toString(), "T");
        EXPECT_EQ(l.value("Cenanet").value<num::Currency>(), num::Currency::fromUnits(10));
        // A value the register does not keep per line is left to the table: 0.
        const auto kept = [](bool stored, qint64 raw) { return num::Currency::fromRaw(stored ? raw : 0); };
        EXPECT_EQ(l.value("WartNetto").value<num::Currency>(), kept(c.net, 200000));
        EXPECT_EQ(l.value("WartVAT").value<num::Currency>(), kept(c.vat, 46000));
        EXPECT_EQ(l.value("WartBrutto").value<num::Currency>(), kept(c.gross, 246000));
        EXPECT_EQ(l.value("Cenawal").value<num::Currency>(), num::Currency());
        EXPECT_EQ(l.value("NettoWal").value<num::Currency>(), num::Currency());
        l.moveNext();
        // A line without a rate code and with VAT 0 keeps no VAT and no gross value.
        ASSERT_FALSE(l.eof());
        // Null, not 0: the first line's unkept values read as 0, while these two are stored as
        // empty whatever the method.
        EXPECT_TRUE(l.value("WartVAT").isNull());
        EXPECT_TRUE(l.value("WartBrutto").isNull());
        EXPECT_EQ(count("SELECT Count(*) FROM dblnk WHERE Tablica = 'FADOK' AND Rejestr = ? AND numer = ?", key), 1);
    }
    EXPECT_TRUE(errors.reports().empty());
}

TEST_F(SaveFixture, AnIntraCommunityInvoiceStoresItsCurrencyValues)
{
    // The last value gives the register EUR as its currency beside the PLN amounts.
    current({"NETTO", "POZYCJA", {}, "EUR"});
    SalesDocument d = document("FWDT");
    d.currency = d.currencyText = "EUR";
    d.rate = 4.3215;
    d.rateText = "4,3215";
    // The rate is remembered only if its box was shown. The second document below leaves this
    // unset.
    d.rateShown = true;
    // The last three are the first three at the rate: 20,00 / 4,3215 = 4,628, shown as 4,63.
    d.totals = {"20,00", "0,00", "20,00", "4,63", "0,00", "4,63"};
    d.lines.rows = {line(1, "20,00", "0,00", "20,00", "0")};
    d.lines.rows[0][kol::CenaEuro] = "2,31";
    d.lines.rows[0][kol::NettoWal] = "4,63";
    d.lines.rows[0][kol::VatWal] = "0,00";
    d.lines.rows[0][kol::BruttoWal] = "4,63";
    const SaveResult result = save(d);
    ASSERT_TRUE(result.stored());
    // Follows a stored save and comes before the remembered rate is read.
    PoZapisie(d, result);
    EXPECT_EQ(money("SELECT WartBruttoWal FROM fadok"), num::Currency::fromRaw(46300));
    EXPECT_EQ(field("SELECT Kurs FROM fadok").toDouble(), 4.3215);
    EXPECT_EQ(field("SELECT Indwal FROM fadok").toString(), "EUR");
    EXPECT_EQ(money("SELECT Cenawal FROM fapoz"), num::Currency::fromRaw(23100));
    EXPECT_EQ(money("SELECT NettoWal FROM fapoz"), num::Currency::fromRaw(46300));
    EXPECT_EQ(money("SELECT BruttoWal FROM fapoz"), num::Currency::fromRaw(46300));
    // The rate is remembered for the currency, for today.
    EXPECT_EQ(shell::RegProgStringRead("Kurs EUR", ""), today() + "|4,3215");

    // A document whose rate box is hidden leaves the remembered rate alone.
    shell::RegProgStringSave("Kurs EUR", "01.01.2000|1");
    SalesDocument hidden = document();
    hidden.currencyText = "EUR";
    hidden.rate = 4.5;
    const SaveResult second = save(hidden);
    ASSERT_TRUE(second.stored());
    PoZapisie(hidden, second);
    EXPECT_EQ(shell::RegProgStringRead("Kurs EUR", ""), "01.01.2000|1");
}

TEST_F(SaveFixture, ACorrectionStoresItsLinesBeforeNegatedBesideThem)
{
    current();
    SalesDocument d = document("KFVAT");
    d.korIndrsp = reg;
    // The lines as corrected, followed by the lines as they were. Both lists use the same numbers,
    // so the stored rows pair up by position.
    d.lines.rows = {line(1, "10,00", "2,30", "12,30", "23", "1"), line(2, "30,00", "6,90", "36,90", "23", "3")};
    d.linesBefore.rows = {line(1, "20,00", "4,60", "24,60"), line(2, "40,00", "9,20", "49,20", "23", "4")};
    // The totals are the difference between the two lists: net 10 + 30 - 20 - 40 = -20, and VAT
    // 2,30 + 6,90 - 4,60 - 9,20 = -4,60.
    d.totals = {"-20,00", "-4,60", "-24,60", "", "", ""};
    ASSERT_TRUE(save(d).stored());
    EXPECT_EQ(field("SELECT KorInddok FROM fadok").toString(), "FVAT");
    EXPECT_EQ(field("SELECT KorNumer FROM fadok").toString(), "5/02/24");
    EXPECT_EQ(field("SELECT KorIndrsp FROM fadok").toInt(), reg);
    QStringList rows;
    // In this descending order the "po" row comes first, because the stored true sorts below
    // false.
    db::Recordset l = base().openRecordset("SELECT Pozycja, WskKor, Ilosc, Cenanet, WartNetto, WartVAT, WartBrutto "
                                           "FROM fapoz ORDER BY Pozycja, WskKor DESC",
                                           db::RecordsetType::Snapshot);
    for (; !l.eof(); l.moveNext())
        rows << QStringList{l.value(0).toString(),
                            l.value(1).toBool() ? "przed" : "po",
                            l.value(2).toString(),
                            l.value(3).value<num::Currency>().toString(2),
                            l.value(4).value<num::Currency>().toString(2),
                            l.value(5).value<num::Currency>().toString(2),
                            l.value(6).value<num::Currency>().toString(2)}
                    .join(' ');
    // Quantity and amounts change sign while the unit price does not: -2 x 10,00 = -20,00. Summing
    // the rows of a position therefore gives the change.
    EXPECT_EQ(rows, (QStringList{"1 po 1 10,00 10,00 2,30 12,30", "1 przed -2 10,00 -20,00 -4,60 -24,60",
                                 "2 po 3 10,00 30,00 6,90 36,90", "2 przed -4 10,00 -40,00 -9,20 -49,20"}));
}

TEST_F(SaveFixture, AStoredDocumentSavedUnderANewNumberTakesItsRowsLinksAndAttachmentsAlong)
{
    current();
    // Without this flag the save would not write the order link that is checked below.
    shell::PrgStan().ZamowieniaObecne = true;
    base().execute("INSERT INTO zmdok (Indrzm, Numer) VALUES (4, 'Z/1')");
    SalesDocument first = document();
    first.zamIndrzm = 4;
    first.zamNumer = "Z/1";
    first.attachments = {{0, "umowa", "C:\\umowa.pdf"}};
    ASSERT_TRUE(save(first).stored());
    EXPECT_EQ(field("SELECT numrsp FROM zmdok").toString(), "1/03/24");
    EXPECT_EQ(field("SELECT indrsp FROM zmdok").toInt(), reg);

    // This document does not name the order. Its link must follow from the stored version that
    // `popNumer` points to.
    SalesDocument again = document();
    again.caption = "Dokument sprzedaży [Poprawa]";
    again.tag = "Popraw";
    again.popNumer = "1/03/24";
    // The register numbers new documents itself, yet a changed one keeps the number it is given.
    again.number = "7/03/24";
    again.lines.rows = {line(1, "40,00", "9,20", "49,20", "23", "4")};
    again.totals = {"40,00", "9,20", "49,20", "", "", ""};
    again.attachments = {{0, "aneks", "C:\\aneks.pdf"}};
    const SaveResult result = save(again);
    ASSERT_TRUE(result.stored());
    EXPECT_EQ(result.mode, "Popraw");
    // Four rows in all: the header and its single line under the new number, the order pointing to
    // that number, and "aneks" in place of "umowa". Nothing is left under 1/03/24.
    EXPECT_EQ(dump(), (QStringList{QString("%1|7/03/24|FVAT|49.2|0").arg(reg), QString("%1|7/03/24|1|false|4").arg(reg),
                                   QString("4|Z/1|%1|7/03/24").arg(reg), QString("%1|7/03/24|aneks").arg(reg)}));
}

TEST_F(SaveFixture, AnAutoSettledDocumentIsPaidAndKeepsItWhenSavedAgain)
{
    current();
    SalesDocument d = document();
    // This payment form settles the document at once: the whole gross value is paid on the issue
    // date.
    d.paymentForm = cash;
    // A disabled days box stores null in TerDni, as checked below.
    d.daysText.clear();
    d.daysEnabled = false;
    ASSERT_TRUE(save(d).stored());
    EXPECT_EQ(money("SELECT Zaplacono FROM fadok"), num::Currency::fromRaw(246000));
    EXPECT_EQ(field("SELECT Datazaplaty FROM fadok").toDate(), QDate(2024, 3, 15));
    EXPECT_TRUE(field("SELECT TerDni FROM fadok").isNull());

    d.tag = "Popraw";
    d.popNumer = "1/03/24";
    // Hands the save the amount already paid on the stored version.
    d.popZaplacono = num::Currency::fromRaw(246000);
    // The issue date moves by a day to show that the payment date stays at 15 March and is not set
    // anew.
    d.issueDate = QDate(2024, 3, 16);
    ASSERT_TRUE(save(d).stored());
    EXPECT_EQ(money("SELECT Zaplacono FROM fadok"), num::Currency::fromRaw(246000));
    EXPECT_EQ(field("SELECT Datazaplaty FROM fadok").toDate(), QDate(2024, 3, 15));
    // The second save replaced the row and did not add another.
    EXPECT_EQ(count("SELECT Count(*) FROM fadok"), 1);
}

TEST_F(SaveFixture, OrderLinksFollowThePresenceOfTheirPrograms)
{
    current();
    base().execute("INSERT INTO zmdok (Indrzm, Numer) VALUES (4, 'Z/1')");
    base().execute("INSERT INTO trdok (Indrtr, Numer) VALUES (6, 'T/1')");
    // The document numbers that the two orders hold, with an empty text for an order without a
    // link.
    const auto linked = [] {
        return QStringList{field("SELECT numrsp FROM zmdok").toString(), field("SELECT numrsp FROM trdok").toString()};
    };
    SalesDocument d = document();
    d.zamIndrzm = 4;
    d.zamNumer = "Z/1";
    d.traIndrtr = 6;
    d.traNumer = "T/1";
    ASSERT_TRUE(save(d).stored());
    // The document names both orders, but neither program is marked as present, so both stay
    // unlinked and the save still succeeds.
    EXPECT_EQ(linked(), (QStringList{"", ""}));

    shell::PrgStan().ZamowieniaObecne = true;
    shell::PrgStan().TransportObecny = true;
    d.traNumer = "T/gone"; // a transport order that is gone changes nothing
    // Saved again as a new document, so the order is linked to the next number, 2/03/24.
    ASSERT_TRUE(save(d).stored());
    EXPECT_EQ(linked(), (QStringList{"2/03/24", ""}));
    // The missing transport order raises no error report either.
    EXPECT_TRUE(errors.reports().empty());
}

TEST_F(SaveFixture, TheProFormaIsRemovedOnRequestWithTheSave)
{
    current();
    // The pro forma has a header and a line, so that its removal can be checked in both tables.
    base().execute("INSERT INTO fadok (Indrsp, Inddok, Numer, Datawyst, Miesiac, Rok) "
                   "VALUES (?, 'FPRO', 'P/1', #3/1/2024#, 3, 2024)",
                   {reg});
    base().execute("INSERT INTO fapoz (Indrsp, Numer, Pozycja) VALUES (?, 'P/1', 1)", {reg});
    SalesDocument d = document();
    d.zroIndrsp = reg;
    d.zroInddok = "FPRO";
    d.zroNumer = "P/1";
    const QString question = "Dokument został wystawiony na podstawie Faktury Pro-Forma. Usunąć Fakturę Pro Forma Nr: "
                             "P/1 ?";

    // Refused later in the transaction: the pro forma stays.
    sales::setCashDocumentWriter([](db::Database &, const CashDocumentRequest &) { return false; });
    shell::PrgStan().KasaObecna = true;
    // The cash writer is called only with this box ticked and the cash program marked as present.
    d.autoKP = true;
    script.answer(ui::Answer::Yes);
    SaveResult result = save(d);
    EXPECT_EQ(result.status, SaveStatus::Refused);
    // Set although the save was refused, so a caller cannot read it as a sign that anything was
    // stored.
    EXPECT_TRUE(result.takenOverCleared);
    EXPECT_EQ(script.texts(), QStringList{question});
    // The answer was Yes, but the removal belongs to the same transaction and is undone with it.
    EXPECT_EQ(count("SELECT Count(*) FROM fadok WHERE Numer = 'P/1'"), 1);

    // Takes the refusing writer out of play for the two saves that follow.
    d.autoKP = false;
    // No keeps the pro forma but does not stop the save.
    script.answer(ui::Answer::No);
    ASSERT_TRUE(save(d).stored());
    EXPECT_EQ(count("SELECT Count(*) FROM fadok WHERE Numer = 'P/1'"), 1);

    script.answer(ui::Answer::Yes);
    ASSERT_TRUE(save(d).stored());
    EXPECT_EQ(count("SELECT Count(*) FROM fadok WHERE Numer = 'P/1'"), 0);
    EXPECT_EQ(count("SELECT Count(*) FROM fapoz WHERE Numer = 'P/1'"), 0);
    // One question for each of the three saves, so nothing is asked twice.
    EXPECT_EQ(script.asked().size(), 3u);
}

TEST_F(SaveFixture, OnlyAChangedDocumentMeetsTheNumberingQuestion)
{
    // With automatic numbering off, the numbers typed below are stored as they are.
    current({}, "NumAuto = False");
    for (const char *number : {"1/03/24", "2/03/24", "3/03/24"}) {
        SalesDocument d = document();
        d.number = number;
        ASSERT_TRUE(save(d).stored()) << number; // new documents are never asked
    }
    EXPECT_TRUE(script.texts().isEmpty());
    const QStringList before = dump();

    // Moving 2/03/24 to 5/03/24 leaves a gap between 1/03/24 and 3/03/24, which is what brings up
    // the question.
    SalesDocument changed = document();
    changed.tag = "Popraw";
    changed.popNumer = "2/03/24";
    changed.number = "5/03/24";
    // Cancel has the same effect as No: the save is refused and the stored rows stay as they were.
    for (ui::Answer answer : {ui::Answer::No, ui::Answer::Cancel}) {
        script.answer(answer);
        EXPECT_EQ(save(changed).status, SaveStatus::Refused);
        EXPECT_TRUE(script.texts().back().startsWith("Uwaga! Doszło do utraty ciągłości numeracji"));
        EXPECT_EQ(dump(), before);
    }
    script.answer(ui::Answer::Yes);
    ASSERT_TRUE(save(changed).stored());
    // After Yes the document no longer exists under its old number.
    EXPECT_EQ(count("SELECT Count(*) FROM fadok WHERE Numer = '2/03/24'"), 0);
}

TEST_F(SaveFixture, AFailureAtAnyWriteLeavesTheDatabaseAsItWas)
{
    current();
    shell::PrgStan().ZamowieniaObecne = true;
    base().execute("INSERT INTO zmdok (Indrzm, Numer) VALUES (4, 'Z/1')");
    // A correction is used because it writes both sorts of lines, so each sort can be made to fail
    // separately.
    SalesDocument stored = document("KFVAT");
    stored.lines.rows = {line(1, "10,00", "2,30", "12,30")};
    stored.linesBefore.rows = {line(1, "20,00", "4,60", "24,60")};
    stored.attachments = {{0, "umowa", "C:\\umowa.pdf"}};
    ASSERT_TRUE(save(stored).stored());
    const QStringList before = dump();

    // The changed version keeps the number 1/03/24. The old header must be gone before the new one
    // can be inserted, so a failure at any step has to bring the old rows back.
    SalesDocument changed = stored;
    changed.tag = "Popraw";
    changed.caption = "Dokument sprzedaży [Poprawa]";
    changed.popNumer = "1/03/24";
    changed.zamIndrzm = 4;
    changed.zamNumer = "Z/1";
    changed.attachments = {{0, "aneks", "C:\\aneks.pdf"}};
    // One trigger for each kind of write. The two for fapoz differ in the WskKor flag, so "line
    // before" lets the corrected line through and fails after it.
    const struct {
        const char *step, *event;
    } steps[] = {{"header", "BEFORE INSERT ON fadok"},
                 {"line", "BEFORE INSERT ON fapoz WHEN NEW.WskKor = 0"},
                 {"line before", "BEFORE INSERT ON fapoz WHEN NEW.WskKor <> 0"},
                 {"link", "BEFORE UPDATE ON zmdok"},
                 {"attachments", "BEFORE INSERT ON dblnk"}};
    for (const auto &s : steps) {
        SCOPED_TRACE(s.step);
        failOn("awaria", s.event);
        // Takes the error reports of this step alone. The expected name is the document's caption,
        // a colon and the procedure.
        shell::ErrorRecorder recorded;
        EXPECT_EQ(save(changed).status, SaveStatus::Failed);
        EXPECT_EQ(recorded.procedures(), QStringList{"Dokument sprzedaży [Poprawa]:ZapiszDokument"});
        EXPECT_EQ(dump(), before);
        // Frees the name for the next step and lets the last save run undisturbed.
        dropTrigger("awaria");
    }
    // The same document is stored once nothing stands in its way, so the failures came from the
    // triggers and not from its data.
    ASSERT_TRUE(save(changed).stored());
}

TEST_F(SaveFixture, BadInputIsRefusedOrReportedWithNothingStored)
{
    current({}, "NumAuto = False");
    SalesDocument first = document();
    // This document of 15 March is both the duplicate and the "last document" that the cases below
    // run into.
    first.number = "5";
    ASSERT_TRUE(save(first).stored());
    // A closed document from February, used by the case that tries to replace it.
    base().execute("INSERT INTO fadok (Indrsp, Inddok, Numer, Datawyst, Miesiac, Rok, Wskzam) "
                   "VALUES (?, 'FVAT', 'L/2', #2/10/2024#, 2, 2024, True)",
                   {reg});
    const QStringList before = dump();
    struct Case {
        const char *name;
        std::function<void(SalesDocument &)> spoil;
        SaveStatus status;
        QString told;     // the message, or the procedure reported
        // Also chooses the checks: 0 expects a refusal with one message on screen, any other value
        // a failure with one error report.
        qint32 error = 0; // the number of the error reported
        std::vector<ui::Answer> answers = {};
        Focus focus = Focus::None;
    };
    // The first two rows fail with an error, a duplicate key and a text that is no quantity. The
    // other three are refused with a message or a question.
    const Case cases[] = {
        {"number stored already", [](SalesDocument &d) { d.number = "5"; }, SaveStatus::Failed,
         "Dokument sprzedaży [Nowy]:ZapiszDokument", db::err::DuplicateKey},
        {"a quantity that is no number", [](SalesDocument &d) { d.lines.rows[0][kol::Ilosc] = "dwa"; },
         SaveStatus::Failed, "Dokument sprzedaży [Nowy]:ZapiszDokument", shell::progerr::TypeMismatch},
        {"no kind", [](SalesDocument &d) { d.kind = QVariant(); }, SaveStatus::Refused,
         "Wymagane jest wprowadzenie danych do pola [DOKUMENT]. Wprowadź dane i spróbuj ponownie."},
        {"earlier than the last document",
         [](SalesDocument &d) { d.issueDate = QDate(2024, 3, 2); },
         SaveStatus::Refused,
         "Data dokumentu jest wcześniejsza od daty ostanio wystawionego dokumentu. Ostatni dokument wystawiono z "
         "datą: 15.03.2024. Zapisać dokument?",
         0,
         {ui::Answer::No},
         Focus::Datawyst},
        {"stored version closed meanwhile",
         [](SalesDocument &d) {
             // The document itself is dated in March, which is open. The refusal comes from the
             // stored version named here.
             d.tag = "Popraw";
             d.popNumer = "L/2";
         },
         SaveStatus::Refused, "Dokument nr L/2 należy do zamkniętego miesiąca. Zapis zabroniony."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ui::Script answers;
        for (ui::Answer a : c.answers)
            answers.answer(a);
        shell::ErrorRecorder recorded;
        SalesDocument d = document();
        // A free number, so a case fails for its own reason and not for a duplicate. The first
        // case sets it back to "5".
        d.number = "6";
        c.spoil(d);
        const SaveResult result = save(d);
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(result.focus, c.focus);
        if (c.error) {
            // One report exactly: a failure must not be reported again on its way out.
            ASSERT_EQ(recorded.reports().size(), 1u);
            EXPECT_EQ(recorded.reports().front().procedureName, c.told);
            EXPECT_EQ(recorded.reports().front().error.number, c.error);
        } else {
            EXPECT_EQ(answers.texts(), QStringList{c.told});
        }
        EXPECT_EQ(dump(), before);
    }
}

TEST_F(SaveFixture, TheCashDocumentGetsTheSavesArgumentsAndCanStopIt)
{
    current({"NETTO", "POZYCJA", {}, "EUR"});
    // Collects every request, so the test can check the arguments and also how often the writer
    // was called.
    std::vector<CashDocumentRequest> asked;
    bool allow = false;
    // Captures locals by reference, so changing `allow` later changes the reply. TearDown removes
    // the writer again.
    sales::setCashDocumentWriter([&](db::Database &, const CashDocumentRequest &request) {
        asked.push_back(request);
        return allow;
    });
    SalesDocument d = document("FWDT");
    d.currency = d.currencyText = "EUR";
    d.rate = 4.0;
    // The second three are in EUR: 20,00 at a rate of 4 is 5,00.
    d.totals = {"20,00", "0,00", "20,00", "5,00", "0,00", "5,00"};
    d.autoKP = true;
    shell::PrgStan().KasaObecna = true;
    EXPECT_EQ(save(d).status, SaveStatus::Refused);
    ASSERT_EQ(asked.size(), 1u);
    // A reference into the vector, valid only until the next request is added. It must not be used
    // after the second save below.
    const CashDocumentRequest &r = asked.front();
    EXPECT_EQ(r.mode, "Nowy");
    EXPECT_EQ(r.salesRegister, reg);
    EXPECT_EQ(r.kind, "FWDT");
    EXPECT_EQ(r.number, "1/03/24");
    EXPECT_EQ(r.issueDate, QDate(2024, 3, 15));
    // The first amount is in PLN and the second, with its own currency, in EUR.
    EXPECT_EQ(r.amount, num::Currency::fromUnits(20));
    EXPECT_EQ(r.currency, "PLN");
    EXPECT_EQ(r.amount2, num::Currency::fromUnits(5));
    EXPECT_EQ(r.currency2, "EUR");
    EXPECT_EQ(r.buyer, buyer);
    // The buyer's name and address are joined by a comma and a space.
    EXPECT_EQ(r.buyerText, "Abc sp. z o.o., 00-001 Warszawa Prosta 1");
    EXPECT_EQ(r.remarks, "Uwagi");
    // The writer's refusal also takes back the invoice, whose number it had already been given.
    EXPECT_EQ(count("SELECT Count(*) FROM fadok"), 0);

    allow = true;
    SalesDocument plain = document();
    plain.autoKP = true;
    ASSERT_TRUE(save(plain).stored());
    EXPECT_EQ(asked.back().currency, "PLN");
    EXPECT_EQ(asked.back().amount, num::Currency::parse(u"24.6"));
    // A document without currency totals asks for a second amount of 0 with no currency.
    EXPECT_EQ(asked.back().amount2, num::Currency());
    EXPECT_TRUE(asked.back().currency2.isEmpty());
    // Without the box ticked, or without the cash program, no cash document is asked for.
    plain.autoKP = false;
    ASSERT_TRUE(save(plain).stored());
    plain.autoKP = true;
    shell::PrgStan().KasaObecna = false;
    ASSERT_TRUE(save(plain).stored());
    // Four saves but two requests: the last two lacked either the ticked box or the cash program.
    EXPECT_EQ(asked.size(), 2u);
}

TEST_F(SaveFixture, WithPaymentsInstalledTheSaveWritesTheCashReceipt)
{
    base().execute("INSERT INTO swrka (nazwa, Waluta, NumSzablon, NumAuto, NumEdycja, NumMiesieczna) "
                   "VALUES ('Kasa', 'PLN', 'Numer/Rok[4]', True, False, False)");
    base().execute("INSERT INTO swopk (nazwa, rodzaj) VALUES ('Wpłata', 'KP')");
    shell::PrgStan().KasaObecna = true; // the register then reads its cash register's currency
    // Both operation settings take the same new row: %2 appears twice and one arg() call fills
    // both places.
    current({}, QStringLiteral("KasaIndrka = %1, KasaKPIndopk = %2, KasaKWIndopk = %2")
                    .arg(count("SELECT Max(indrka) FROM swrka"))
                    .arg(count("SELECT Max(indopk) FROM swopk")));
    // Registers the real cash document writer, where other tests put in a lambda.
    payments::InstallCommands();
    SalesDocument d = document();
    d.paymentForm = cash;
    d.daysEnabled = false;
    d.autoKP = true;
    ASSERT_TRUE(save(d).stored()) << script.texts().join(" | ").toStdString();
    // The receipt refers back to the invoice by register and number, so the invoice's number must
    // be settled before the receipt is written.
    EXPECT_EQ(count("SELECT Count(*) FROM kadok WHERE ZRodzaj = 'SPR' AND ZRejestr = ? AND ZNumer = '1/03/24'", {reg}),
              1);
    EXPECT_EQ(money("SELECT Ma FROM kadok"), num::Currency::parse(u"24.6"));
    // The amount appears once, not as 49.2, although this payment form settles the invoice and the
    // receipt covers the same sum.
    EXPECT_EQ(money("SELECT Zaplacono FROM fadok"), num::Currency::parse(u"24.6"));
}

// Whatever numbers the register or its cash register hold, the invoice and its receipt are stored
// under a real number, or the save is refused naming the number that stops the numbering.
TEST_F(SaveFixture, NumbersBeyondTheCounterNeverLeadToADocumentWithoutANumber)
{
    base().execute("INSERT INTO swopk (nazwa, rodzaj) VALUES ('Wpłata', 'KP')");
    shell::PrgStan().KasaObecna = true;
    payments::InstallCommands();
    // clang-format off
    const struct {
        const char *name;
        QString settings;   // of the sales register
        QStringList stored; // sales numbers of March 2024
        QString cashStored; // a cash number of 2024
        // "?" stands for a number that could not be proposed. An automatic register replaces it
        // during the save.
        QString typed;
        // 20240314001 and 5260001122 exceed 2147483647, the largest 32-bit value, so the counter
        // passes over them: the next numbers are 6/03/24 after 5/03/24, and 1/03/24. At 2147483647
        // itself there is no next number and the save is refused.
        QString number; // stored; empty: refused
        QString told;
    } cases[] = {
        {"a number built from a date",
         {},                {"5/03/24", "20240314001"}, {},                "?",          "6/03/24",    {}},
        {"a number typed by hand beyond the counter",
         {},                {"5260001122"},             {},                "?",          "1/03/24",    {}},
        {"the highest counter",
         {},                {"2147483647/03/24"},       {},                "?",          {},
         registers::numberingStopped("2147483647/03/24")},
        {"a register numbered by hand",
         "NumAuto = False", {"5260001122"},             {},                "5260001123", "5260001123", {}},
        {"the cash register's highest counter",
         {},                {},                         "2147483647/2024", "?",          {},
         "Nie można ustalić numeru dokumentu kasowego. " + registers::numberingStopped("2147483647/2024")},
    };
    // clang-format on
    int index = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A new cash register for each case, so cash numbers from an earlier case cannot influence
        // this one.
        base().execute("INSERT INTO swrka (nazwa, Waluta, NumSzablon, NumAuto, NumEdycja, NumMiesieczna) "
                       "VALUES (?, 'PLN', 'Numer/Rok[4]', True, False, False)",
                       {QStringLiteral("Kasa %1").arg(++index)});
        const qint32 till = count("SELECT Max(indrka) FROM swrka");
        if (!c.cashStored.isEmpty())
            base().execute("INSERT INTO kadok (indrka, numer, data, miesiac, rok) VALUES (?, ?, #3/1/2024#, 3, 2024)",
                           {till, c.cashStored});
        // The case's own settings are appended after a comma, since all of this lands in one SET
        // list.
        current({}, QStringLiteral("KasaIndrka = %1, KasaKPIndopk = %2, KasaKWIndopk = %2%3")
                        .arg(till)
                        .arg(count("SELECT Max(indopk) FROM swopk"))
                        .arg(c.settings.isEmpty() ? QString() : ", " + c.settings));
        for (const QString &number : c.stored)
            base().execute("INSERT INTO fadok (Indrsp, Inddok, Numer, Datawyst, Miesiac, Rok) "
                           "VALUES (?, 'FVAT', ?, #3/1/2024#, 3, 2024)",
                           {reg, number});
        // Dated 15 March while the stored rows are dated 1 March, so ordering by date puts the new
        // number last.
        SalesDocument d = document();
        d.number = c.typed;
        d.paymentForm = cash;
        d.autoKP = true;
        ui::Script answers;
        const SaveResult result = save(d);
        EXPECT_EQ(result.stored(), !c.number.isEmpty());
        EXPECT_EQ(answers.texts(), c.told.isEmpty() ? QStringList() : QStringList{c.told});
        QStringList expected = c.stored;
        if (!c.number.isEmpty())
            expected << c.number;
        EXPECT_EQ(texts("SELECT Numer FROM fadok WHERE Indrsp = ? ORDER BY Datawyst", {reg}), expected);
        // Rows seeded as `cashStored` have no ZNumer and are left out, so only a receipt written
        // by the save counts. When the cash register stops the numbering there is neither a
        // receipt nor an invoice.
        EXPECT_EQ(texts("SELECT ZNumer FROM kadok WHERE indrka = ? AND ZNumer Is Not Null", {till}),
                  c.number.isEmpty() ? QStringList() : QStringList{c.number});
    }
    // Checked over all the registers at once: the placeholder was not stored as a number in any
    // case.
    EXPECT_EQ(count("SELECT Count(*) FROM fadok WHERE Numer = '?'"), 0);
    EXPECT_TRUE(errors.reports().empty());
}

TEST_F(SaveFixture, TheEditorSavesPrintsAndCloses)
{
    std::vector<PrintRequest> printed;
    // Set before the editor opens, and the print box is then visible. Without a cash setup the box
    // for the cash document stays hidden.
    sales::setReportPrinter([&printed](const PrintRequest &request) { printed.push_back(request); });
    dokFADOK &e = open({"BRUTTO", "STOPKA", {}, "PLN", {{"StartDok", "FVAT"}}});
    EXPECT_FALSE(e.cbDrukuj->isHidden());
    EXPECT_TRUE(e.cbAutoKP->isHidden());
    const qint32 pen = addProduct("Długopis", "23", {{"Cenanet", 10}, {"Cenabr", 12.3}});
    e.konIndkon = buyer;
    e.konNazkon = "Abc sp. z o.o.";
    e.cmbIndfpl->setValue(transfer);
    e.cmbDni->setCurrentText("14");
    e.cmbTerplat->setCurrentText("od daty otrzymania faktury");
    addLine(pen, "2");
    e.cbDrukuj->setChecked(true);
    // Read now, because the editor will be gone when the stored row is looked up.
    const QString number = e.txtNumer->text();

    // Refused: the editor stays open with its document.
    e.konIndkon = 0;
    e.cmdZapisz->click();
    EXPECT_EQ(script.texts().back(), "Wprowadź nabywcę (kontrahenta) i spróbuj ponownie.");
    // The line entered before is still in the grid, so the user can correct the buyer and save
    // again.
    EXPECT_EQ(cell(*e.gridPoz, 1, kol::Nazwa), "Długopis");
    EXPECT_EQ(count("SELECT Count(*) FROM fadok"), 0);
    EXPECT_TRUE(printed.empty());

    e.konIndkon = buyer;
    const qint32 registerKey = shell::PrgStan().SpRejestr.Indrsp;
    // The window deletes itself after a successful save, so the fixture has to give up ownership
    // or it would be deleted twice. The QPointer turns null when that happens.
    QPointer<QWidget> closed(editor.release());
    e.cmdZapisz->click();
    // No event loop is running here, so the pending deletion is carried out by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(closed.isNull());
    EXPECT_EQ(count("SELECT Count(*) FROM fadok WHERE Numer = ?", {number}), 1);
    // Two pieces at a gross price of 12.3.
    EXPECT_EQ(money("SELECT WartBrutto FROM fadok"), num::Currency::parse(u"24.6"));
    ASSERT_EQ(printed.size(), 1u);
    const PrintRequest &p = printed.front();
    // The main window owns the print request, since the editor closes with the save.
    EXPECT_EQ(p.owner, shell::mdiMenu::instance());
    EXPECT_EQ(p.documentMask, "DOKBS");
    EXPECT_TRUE(p.reportMask.isEmpty());
    EXPECT_EQ(p.caption, "Drukuj - Dokument sprzedaży");
    EXPECT_FALSE(p.hidden);
    const QVariantList parameters(std::begin(p.parameters), std::end(p.parameters));
    EXPECT_EQ(parameters, (QVariantList{registerKey, number, "FVAT", "BRUTTO", "STOPKA", false, QVariant(), buyer}));
    EXPECT_TRUE(errors.reports().empty());
}

// The number box shows what the save will take; "Zapisz" stores under it, or names the stored
// number that stops the numbering and keeps the editor open with nothing stored.
TEST_F(SaveFixture, TheEditorTakesItsNumberFromNumbersACounterHolds)
{
    // The editor starts with today's date, so the proposed number carries the current month and
    // year.
    const QString month = QDate::currentDate().toString("/MM/yy");
    const qint32 pen = addProduct("Długopis", "23", {{"Cenanet", 10}, {"Cenabr", 12.3}});
    // 20261214001 is too large for the counter and is passed over, so counting starts at 1.
    // 2147483647 is the highest it holds, so the box shows "?".
    for (const auto &[stored, proposed] :
         {std::pair<QString, QString>{"20261214001", "1" + month}, {"2147483647" + month, "?"}}) {
        SCOPED_TRACE(stored.toStdString());
        current({"NETTO", "POZYCJA", {}, "PLN", {{"StartDok", "FVAT"}}}, "NumEdycja = False");
        base().execute(
            "INSERT INTO fadok (Indrsp, Inddok, Numer, Datawyst, Miesiac, Rok) VALUES (?, 'FVAT', ?, ?, ?, ?)",
            {reg, stored, QDate::currentDate(), QDate::currentDate().month(), QDate::currentDate().year()});
        // Built only after the number is stored, so the proposal takes that row into account.
        editor = std::make_unique<dokFADOK>();
        editor->show();
        dokFADOK &e = *editor;
        EXPECT_EQ(e.txtNumer->text(), proposed);
        // NumEdycja = False locks the box, even when it shows "?".
        EXPECT_FALSE(e.txtNumer->isEnabled());
        e.konIndkon = buyer;
        e.konNazkon = "Abc sp. z o.o.";
        e.cmbIndfpl->setValue(transfer);
        e.cmbDni->setCurrentText("14");
        addLine(pen, "2");
        ui::Script answers;
        // The refused editor stays open and remains with the fixture. The one that saves deletes
        // itself, so ownership is released first.
        QPointer<QWidget> window(proposed == "?" ? editor.get() : editor.release());
        e.cmdZapisz->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (proposed == "?") {
            EXPECT_EQ(answers.texts(), QStringList{registers::numberingStopped(stored)});
            EXPECT_FALSE(window.isNull());
            // The one row is the number inserted above: the refused document added none.
            EXPECT_EQ(count("SELECT Count(*) FROM fadok WHERE Indrsp = ?", {reg}), 1);
        } else {
            EXPECT_TRUE(answers.texts().isEmpty()) << answers.texts().join(" | ").toStdString();
            EXPECT_TRUE(window.isNull());
            EXPECT_EQ(count("SELECT Count(*) FROM fadok WHERE Indrsp = ? AND Numer = ?", {reg, proposed}), 1);
        }
    }
    EXPECT_TRUE(errors.reports().empty());
}

// A register that proposes no number leaves it to the user, whether or not it lets a proposed
// number be changed: the number typed is stored, and so are the days typed, 1 and 3 as typed, never
// the 14 and 30 of the list they begin.
TEST_F(SaveFixture, ARegisterThatProposesNoNumberStoresTheNumberAndTheDaysTyped)
{
    const qint32 pen = addProduct("Długopis", "23", {{"Cenanet", 10}, {"Cenabr", 12.3}});
    // Leaves just 14 and 30 in the list, each beginning with one of the digits typed below.
    base().execute("DELETE FROM swdni");
    for (int days : {14, 30})
        base().execute("INSERT INTO swdni (Inddni, nazwa) VALUES (?, ?)", {days, QString::number(days) + " dni"});
    const struct {
        // Both settings of NumEdycja are tried with automatic numbering off, to show that it does
        // not matter then.
        const char *settings;
        const char *number;
        const char *days;
    } cases[] = {
        {"NumAuto = False, NumEdycja = False", "305/12/26", "1"},
        {"NumAuto = False, NumEdycja = True", "306/12/26", "3"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.settings);
        current({"NETTO", "POZYCJA", {}, "PLN", {{"StartDok", "FVAT"}}}, c.settings);
        editor = std::make_unique<dokFADOK>();
        editor->show();
        dokFADOK &e = *editor;
        EXPECT_EQ(e.txtNumer->text(), "");
        // The box must accept typing even with NumEdycja = False, or no number could be entered at
        // all.
        ASSERT_TRUE(e.txtNumer->isEnabled());
        // Makes sure that the list is filled. With an empty list there would be nothing for a
        // typed 1 to be completed to, and the test would prove nothing.
        ASSERT_GE(e.cmbDni->findText("14"), 0);
        e.konIndkon = buyer;
        e.konNazkon = "Abc sp. z o.o.";
        e.cmbIndfpl->setValue(transfer);
        // Sent as key strokes, not with setText(), so that the boxes react as they do to a user's
        // typing.
        QTest::keyClicks(e.txtNumer, c.number);
        e.cmbDni->lineEdit()->clear();
        QTest::keyClicks(e.cmbDni->lineEdit(), c.days);
        addLine(pen, "2");
        // The fixture lets go of the editor, which deletes itself once saved. `e` must not be used
        // after the events are sent below.
        QPointer<QWidget> window(editor.release());
        e.cmdZapisz->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(window.isNull()) << script.texts().join(" | ").toStdString();
        // Compared as text with what was typed, so 14 in place of 1 would show.
        EXPECT_EQ(value("SELECT TerDni FROM fadok WHERE Indrsp = ? AND Numer = ?", {reg, c.number}).toString(), c.days);
    }
    EXPECT_TRUE(errors.reports().empty());
}

TEST_F(SaveFixture, TheEditorShowsACorrectionsMissingReasonOnItsTab)
{
    // The register's start kind opens the editor directly on a new correction.
    dokFADOK &e = open({"NETTO", "POZYCJA", {}, "PLN", {{"StartDok", "KFVAT"}}});
    const qint32 pen = addProduct("Długopis", "23", {{"Cenanet", 10}, {"Cenabr", 12.3}});
    e.konIndkon = buyer;
    e.cmbIndfpl->setValue(transfer);
    e.cmbDni->setCurrentText("14");
    e.cmbTerplat->setCurrentText("29.03.2024");
    e.cmbDokKor->setValue("FVAT");
    e.txtKorNumer->setText("5/02/24");
    e.txtKorDatawyst->setValue(QDate(2024, 2, 10));
    addLine(pen, "2");
    // A new correction begins with the bare prompt, which the checks do not accept as a reason.
    ASSERT_EQ(e.txtUwagi->toPlainText(), "Powód korekty:");
    EXPECT_FALSE(e.ZapiszDokument());
    // The text returned by the checks has replaced the prompt; the only difference is the space at
    // its end.
    EXPECT_EQ(e.txtUwagi->toPlainText(), "Powód korekty: ");
    // The tab with the remarks is brought to the front, so the user sees the field that needs
    // filling.
    EXPECT_EQ(e.tabPoz->currentIndex(), 2);

    e.txtUwagi->setPlainText("Powód korekty: zwrot");
    ASSERT_TRUE(e.ZapiszDokument());
    EXPECT_EQ(count("SELECT Count(*) FROM fapoz WHERE WskKor = True"), 1);
    EXPECT_EQ(field("SELECT KorInddok FROM fadok").toString(), "FVAT");
    // The editor holds an empty new document afterwards.
    EXPECT_TRUE(cell(*e.gridPoz, 1, kol::Lp).isEmpty());
    EXPECT_FALSE(e.zmiana);
}

// Takes the conditions away one at a time: the box shows only with a registered writer, a register
// linked to a cash register and the cash program present.
TEST_F(SaveFixture, AutoKPIsOfferedOnlyWithTheCashProgramItsRegisterAndTheService)
{
    shell::PrgStan().KasaObecna = true;
    // KasaIndrka ties the sales register to a cash register. The plain register opened further
    // down lacks this link.
    const Register linked{"NETTO", "POZYCJA", {}, "PLN", {{"KasaIndrka", 1}}};
    EXPECT_TRUE(open(linked).cbAutoKP->isHidden()); // no cash service registered
    // What the writer would answer does not matter here; that one is registered is enough. The
    // editor is opened anew for each check.
    sales::setCashDocumentWriter([](db::Database &, const CashDocumentRequest &) { return true; });
    EXPECT_FALSE(open(linked).cbAutoKP->isHidden());
    EXPECT_TRUE(open({}).cbAutoKP->isHidden());
    shell::PrgStan().KasaObecna = false;
    EXPECT_TRUE(open(linked).cbAutoKP->isHidden());
}
