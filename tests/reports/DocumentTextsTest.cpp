// The texts and sums printouts take from the documents, each document read at once, on documents
// written straight into a strukton database.
#include "ReportsFixture.h"

#include "reports/DocumentTexts.h"

#include "support/RawWrite.h"

#include <QDate>

using num::Currency;
using reports::VatRate;

namespace {

// Turns a literal written with a decimal point into an exact amount. The parse result is
// dereferenced without a check, so pass only text that parses as a number.
Currency money(const char *text)
{
    return *Currency::parse(QString::fromLatin1(text));
}

// Each test writes its own rows and reads them back through the report functions. The helpers fill
// in the columns a test doesn't care about, so the values a test spells out are the ones its
// expectation depends on.
class DocumentTextsTest : public ReportsFixture {
protected:
    void SetUp() override
    {
        // The base fixture goes first, since the rows below are written with its helpers.
        ReportsFixture::SetUp();
        // The key is text and the percentage a number: lines refer to a rate by its key, while
        // footer VAT needs the percentage.
        for (const auto &[key, percent] : {std::pair{"23", 23}, {"8", 8}, {"0", 0}})
            insert("swvat", {{"Indvat", key}, {"nazwa", QString("VAT ") + key}, {"wartosc", percent}});
        reg = addSalesRegister("Sprzedaż krajowa");
    }

    // Writes a document header. The caller's values win over the defaults for register, kind,
    // issue date and month, but the number and the year 2024 are set regardless of what the map
    // holds.
    void document(const QString &numer, QVariantMap values = {})
    {
        // The default applies only when the key is absent. A key given with a null QVariant stays
        // null, which is how tests store an empty column.
        values.insert("Indrsp", values.value("Indrsp", reg));
        values.insert("Numer", numer);
        values.insert("Inddok", values.value("Inddok", "FVAT"));
        values.insert("Datawyst", values.value("Datawyst", QDate(2024, 3, 5)));
        values.insert("Miesiac", values.value("Miesiac", 3));
        values.insert("Rok", 2024);
        insert("fadok", values);
    }
    // Writes one document line. Register, month and year default as in document(), so a line
    // belongs to its header without repeating them; a test that changes one of them for the header
    // must pass the same value here.
    void line(const QString &numer, int position, QVariantMap values)
    {
        values.insert("Indrsp", values.value("Indrsp", reg));
        values.insert("Numer", numer);
        values.insert("Pozycja", position);
        values.insert("Miesiac", values.value("Miesiac", 3));
        values.insert("Rok", 2024);
        insert("fapoz", values);
    }
    // A line of one rate with its three stored values.
    void rateLine(const QString &numer, int position, const char *rate, double net, double vat, double gross,
                  bool before = false)
    {
        // The three amounts are stored as given and needn't agree with each other or with the
        // rate; the footer VAT cases rely on that by storing zeros.
        line(numer, position,
             {{"Indvat", rate}, {"WartNetto", net}, {"WartVAT", vat}, {"WartBrutto", gross}, {"WskKor", before}});
    }
    // Stores the VAT basis and method in the register's own row. This matters for NotaSumy, which
    // receives only a register key; read() hands both to the printout as arguments instead.
    void setRegister(qint32 key, const char *basis, const char *method)
    {
        execute("UPDATE swrsp SET PodstawaVAT = ?, SposobVAT = ? WHERE Indrsp = ?", {basis, method, key});
    }
    // The document as its printout reads it.
    reports::PrintedDocument read(const QString &numer, const QString &kind = "FVAT", const QString &basis = "NETTO",
                                  const QString &method = "POZYCJA", const QVariant &account = {}, qint32 footer = 0)
    {
        // The document is always looked up in the default register. The footer register is a
        // separate key, so a test can point it elsewhere; 0 stands for the default register.
        return reports::DokumentDoWydruku(base(),
                                          {reg, numer, kind, basis, method, footer ? footer : reg, account, {}});
    }
    // Shows each rate as one string, so a failed comparison prints all its amounts. Net, VAT and
    // gross keep four decimals to expose rounding, and the zloty VAT has two; the output uses a
    // decimal comma.
    static QStringList texts(const QList<VatRate> &rates)
    {
        QStringList shown;
        for (const VatRate &rate : rates)
            shown << QString("%1: %2 %3 %4 %5")
                         .arg(rate.Indvat, rate.netto.toString(4), rate.vat.toString(4), rate.brutto.toString(4),
                              rate.vatPln.toString(2));
        return shown;
    }

    // Key of the register created in SetUp, shared by the helpers as their default.
    qint32 reg = 0;
};

} // namespace

TEST_F(DocumentTextsTest, VatSummaryPerRateByTheRegistersMethod)
{
    // The lines come in the order 8, 23, 0 while the summary is expected as 23, 8, 0, so the order
    // of rates must not follow line positions.
    document("FV 1");
    rateLine("FV 1", 1, "8", 10, 0.8, 10.8);
    rateLine("FV 1", 2, "23", 100.0049, 23.0011, 123.006);
    rateLine("FV 1", 3, "0", 5, 0, 5);
    // A "before" line with negative amounts is simply added: net 100.0049 - 50 = 50.0049 and VAT
    // 23.0011 - 11.5 = 11.5011.
    rateLine("FV 1", 4, "23", -50, -11.5, -61.5, true);
    document("FN 1");
    // VAT and gross are stored as zero, so the expected figures can only come from the footer
    // calculation. The next document leaves both columns out altogether.
    rateLine("FN 1", 1, "23", 100.005, 0, 0);
    rateLine("FN 1", 2, "8", 101.5, 0, 0);
    rateLine("FN 1", 3, "0", 101.5, 0, 0);
    document("FN 2");
    line("FN 2", 1, {{"Indvat", "23"}, {"WartNetto", 101.5}});
    document("FB 1");
    // On the gross basis only the gross is stored. VAT is taken out of it and net is the
    // remainder: 108 x 8/108 = 8, leaving 100; 1.845 - 0.35 leaves 1.495.
    rateLine("FB 1", 1, "23", 0, 0, 1.845);
    rateLine("FB 1", 2, "8", 0, 0, 108);

    struct Case {
        const char *numer;
        const char *basis;
        const char *method;
        QStringList rates;
        const char *total;
    };
    const Case cases[] = {
        // Line VAT: the stored sums, unrounded, a correction's "before" lines counted too.
        {"FV 1",
         "NETTO",
         "POZYCJA",
         {"23: 50,0049 11,5011 61,5060 0,00", "8: 10,0000 0,8000 10,8000 0,00", "0: 5,0000 0,0000 5,0000 0,00"},
         "77.306"},
        // Footer VAT on the net sum: 100.005 x 23% = 23.00115 gives 23.00; 101.5 x 8% = 8.12 exactly.
        {"FN 1",
         "NETTO",
         "STOPKA",
         {"23: 100,0050 23,0000 123,0050 0,00", "8: 101,5000 8,1200 109,6200 0,00", "0: 101,5000 0,0000 101,5000 0,00"},
         "334.125"},
        // 101.50 x 23% = 23.345: a tax amount rounds its half grosz up.
        {"FN 2", "NETTO", "STOPKA", {"23: 101,5000 23,3500 124,8500 0,00"}, "124.85"},
        // Footer VAT on the gross sum: 1.845 x 23/123 = 0.345 gives 0.35.
        {"FB 1", "BRUTTO", "STOPKA", {"23: 1,4950 0,3500 1,8450 0,00", "8: 100,0000 8,0000 108,0000 0,00"}, "109.845"},
        {"brak", "NETTO", "POZYCJA", {}, "0"},
    };
    for (const Case &c : cases) {
        const reports::PrintedDocument document = read(c.numer, "FVAT", c.basis, c.method);
        EXPECT_EQ(texts(document.rates), c.rates) << c.numer;
        EXPECT_EQ(document.gross, money(c.total)) << c.numer;
    }
    // This covers the number "brak" too: a document that doesn't exist gives no rates and a zero
    // total without an error report.
    EXPECT_TRUE(errors.reports().empty());
}

// VAT is converted only for a foreign currency with a known rate: 23 x 4.0 = 92.00. A missing rate
// gives zero, and so do the three spellings of the zloty, even with a rate of 4.0 stored.
TEST_F(DocumentTextsTest, VatInZlotyAtTheDocumentsRate)
{
    struct Case {
        const char *numer;
        QVariant currency;
        QVariant rate;
        const char *vat;
        const char *vatPln;
    };
    const Case cases[] = {
        {"EUR 1", "EUR", 4.0, "23", "92,00"},
        {"EUR 2", "EUR", 4.3215, "30", "129,65"}, // 129.645: halves of a grosz go up
        {"EUR 3", "EUR", QVariant(), "23", "0,00"},
        {"PLN 1", "PLN", 4.0, "23", "0,00"},
        {"PLN 2", "zł", 4.0, "23", "0,00"},
        {"PLN 3", "Zł", 4.0, "23", "0,00"},
    };
    for (const Case &c : cases) {
        document(c.numer, {{"Indwal", c.currency}, {"Kurs", c.rate}});
        rateLine(c.numer, 1, "23", 100, QString(c.vat).toDouble(), 100 + QString(c.vat).toDouble());
        const reports::PrintedDocument document = read(c.numer);
        // Stops the test here if the list is empty, since the next check indexes its first
        // element.
        ASSERT_EQ(document.rates.size(), 1) << c.numer;
        EXPECT_EQ(document.rates[0].vatPln.toString(2), c.vatPln) << c.numer;
        // The currency is handed on as stored, so "Zł" is not turned into "PLN".
        EXPECT_EQ(document.currency, c.currency.toString()) << c.numer;
    }
}

TEST_F(DocumentTextsTest, CorrectionReferenceForEveryCorrectionKind)
{
    document(
        "KF 1",
        {{"Inddok", "KFVAT"}, {"KorInddok", "FVAT"}, {"KorNumer", "FV 1/03/24"}, {"KorDatawyst", QDate(2024, 3, 1)}});
    document("KF 2",
             {{"Inddok", "KFVNP"}, {"KorInddok", "FVNP"}, {"KorNumer", "FE 4"}, {"KorDatawyst", QDate(2024, 2, 29)}});
    // No date of the corrected document, which makes the whole reference empty and reported
    // instead of printed in part.
    document("KF 3", {{"Inddok", "KFVAT"}, {"KorInddok", "FVAT"}, {"KorNumer", "FV 2"}});
    struct Case {
        const char *numer;
        const char *kind;
        const char *text;
        bool reported;
    };
    // The kind passed to read() decides whether a reference is looked for: KF 1 read as FVAT gives
    // an empty text and no report, although its correction columns are filled.
    const Case cases[] = {
        {"KF 1", "KFVAT", "do dokumentu: Faktura VAT Nr FV 1/03/24 z dnia 01.03.2024", false},
        {"KF 2", "KFVNP", "do dokumentu: Faktura WDT Eksport usług Nr FE 4 z dnia 29.02.2024", false},
        {"KF 1", "FVAT", "", false},
        {"KF 3", "KFVAT", "", true}, // the corrected document's date is missing
        {"brak", "KFWDT", "", true},
    };
    for (const Case &c : cases) {
        // Reports pile up across the loop, so each case compares the count before and after its
        // own read.
        const std::size_t before = errors.reports().size();
        EXPECT_EQ(read(c.numer, c.kind).correctionReference, QString::fromUtf8(c.text)) << c.numer;
        EXPECT_EQ(errors.reports().size() - before, c.reported ? 1u : 0u) << c.numer;
    }
    EXPECT_EQ(errors.procedures().value(0), "DokKorektaOpis");
}

TEST_F(DocumentTextsTest, IssuerFooterTownAndBankTexts)
{
    execute("UPDATE swrsp SET Stopka = 'Dziękujemy za zakupy' WHERE Indrsp = ?", {reg});
    insert("dboso", {{"Indoso", "JK"}, {"nazwisko", "Kowalski"}, {"Imie", "Jan"}});
    insert("dbfir", {{"Miejscowosc", "Kraków"}});
    insert("swrch", {{"nazwa", "Główny"},
                     {"Bank", "PKO BP"},
                     {"RachLk", "12"},
                     {"RachBank", "10203040"},
                     {"Rachunek", "5060708090"}});
    // The account's key is read back from the table; no filter is needed while it holds a single
    // row.
    const qint32 account = value("SELECT Indrch FROM swrch").toInt();
    document("FV 1", {{"Indoso", "JK"}});
    document("FV 2", {{"Indoso", "XX"}});

    const reports::PrintedDocument first = read("FV 1", "FVAT", "NETTO", "POZYCJA", account);
    EXPECT_EQ(first.footer, "Dziękujemy za zakupy");
    EXPECT_EQ(first.issuer, "Jan Kowalski");
    EXPECT_EQ(first.town, "Kraków");
    EXPECT_EQ(first.bankAccount, "PKO BP, 12 10203040 5060708090");
    // Three lookups miss at once: user XX, account 999 and footer register 999. Each must leave
    // its own text empty, and the final check of the test expects no error report for them.
    const reports::PrintedDocument second = read("FV 2", "FVAT", "NETTO", "POZYCJA", 999, 999);
    EXPECT_EQ(second.footer, "") << "no such register";
    EXPECT_EQ(second.issuer, "") << "a user no longer there";
    EXPECT_EQ(second.bankAccount, "") << "no such account";
    EXPECT_EQ(read("brak").issuer, "");
    // A footer of 15 MB written by another program (which knows nothing of the column's size) is read
    // no further than the column keeps.
    ASSERT_EQ(testing_support::writeBehindTheLayer(base(), "swrsp",
                                                   "UPDATE swrsp SET Stopka = 'A' || printf('%.*c', 15000000, 'x')"),
              "");
    // The letter A and 254 times x make the 255 characters expected to survive.
    EXPECT_EQ(read("FV 1").footer, "A" + QString(254, u'x'));
    execute("DELETE FROM dbfir");
    EXPECT_EQ(read("FV 1").town, "");
    EXPECT_TRUE(errors.reports().empty());
}

TEST_F(DocumentTextsTest, CurrencyValueAndPaymentText)
{
    insert("swfpl", {{"nazwa", "Przelew"}, {"BezTerminu", false}});
    insert("swfpl", {{"nazwa", "Gotówka"}, {"BezTerminu", true}});
    const QVariant transfer = value("SELECT Indfpl FROM swfpl WHERE nazwa = 'Przelew'");
    const QVariant cash = value("SELECT Indfpl FROM swfpl WHERE nazwa = 'Gotówka'");
    document("FV 1", {{"Indfpl", transfer}, {"TerDni", 14}, {"TerPlat", "19.03.2024"}});
    document("FV 2", {{"Indfpl", transfer}, {"TerDni", 0}, {"TerPlat", "05.03.2024"}});
    document("FV 3", {{"Indfpl", cash}, {"TerDni", 7}, {"TerPlat", "12.03.2024"}});
    document("FV 4");
    // The apostrophe in the number would break an SQL statement that had the number pasted into
    // its text.
    document("O'Brien 1", {{"Indfpl", transfer}, {"TerDni", 1}, {"TerPlat", "06.03.2024"}});
    document("FV 5", {{"Indfpl", transfer}, {"TerDni", 14}, {"TerPlat", "dni od daty otrzymania faktury"}});
    document("FV 6", {{"Indfpl", transfer}, {"TerDni", 14}, {"TerPlat", QVariant()}});
    document("FV 7", {{"Indfpl", transfer}, {"TerDni", 14}, {"TerPlat", " "}});
    document("FV 8", {{"Indfpl", transfer}, {"TerDni", 0}, {"TerPlat", QVariant()}});
    document("FV 9", {{"Indfpl", transfer}, {"TerDni", QVariant()}, {"TerPlat", QVariant()}});
    document("FV 10", {{"Indfpl", transfer}, {"TerDni", 1}, {"TerPlat", "dni od daty otrzymania faktury"}});
    // The value is the sum of quantity times currency price per line: 21 + 5.0000 - 1.25 = 24.75.
    // The line with a null quantity adds nothing, and the one marked WskKor counts with its sign.
    line("FV 1", 1, {{"Ilosc", 2}, {"Cenawal", 10.5}});
    line("FV 1", 2, {{"Ilosc", 1.5}, {"Cenawal", 3.3333}}); // 4.99995 becomes 5.0000
    line("FV 1", 3, {{"Ilosc", QVariant()}, {"Cenawal", 7}});
    line("FV 1", 4, {{"Ilosc", -1}, {"Cenawal", 1.25}, {"WskKor", true}});

    EXPECT_EQ(read("FV 1").currencyValue, money("24.75"));
    EXPECT_EQ(read("brak").currencyValue, Currency());
    EXPECT_EQ(read("FV 1").payment, "Przelew, termin płatności: 14 dni - 19.03.2024");
    EXPECT_EQ(read("FV 2").payment, "Przelew, termin płatności: 05.03.2024");
    // A form marked BezTerminu prints its name alone, though this document has both 7 days and a
    // date.
    EXPECT_EQ(read("FV 3").payment, "Gotówka");
    EXPECT_EQ(read("FV 4").payment, "") << "no payment form";
    EXPECT_EQ(read("O'Brien 1").payment, "Przelew, termin płatności: 1 dzień - 06.03.2024");
    EXPECT_EQ(read("FV 8").payment, "Przelew, termin płatności: w dniu wystawienia") << "0 days, no date";
    EXPECT_EQ(read("FV 9").payment, "Przelew") << "no term known: nothing dangling";
    // One day takes the singular, so the "dni" that opens the stored text has to give way to
    // "dzień".
    EXPECT_EQ(read("FV 10").payment, "Przelew, termin płatności: 1 dzień od daty otrzymania faktury");
    EXPECT_EQ(read("FV 5").payment, "Przelew, termin płatności: 14 dni od daty otrzymania faktury")
        << "a transport order's term keeps its own \"dni\"";
    for (const char *number : {"FV 6", "FV 7"})
        EXPECT_EQ(read(number).payment, "Przelew, termin płatności: 14 dni") << number << ": days without a date";
    EXPECT_TRUE(errors.reports().empty());
}

TEST_F(DocumentTextsTest, MonthlyNoteSumsLeaveOutProFormaDocuments)
{
    insert("swgpr", {{"Nazwa", "Towary"}, {"Rodzaj", "Towary"}});
    insert("swgpr", {{"Nazwa", "Usługi"}, {"Rodzaj", "Usługi"}});
    insert("swjed", {{"Indjed", "szt"}, {"Nazwa", "sztuka"}});
    for (const char *group : {"Towary", "Usługi"})
        insert("swpro", {{"Symbol", group},
                         {"Nazwa", group},
                         {"Indjed", "szt"},
                         {"Indvat", "23"},
                         {"Indgpr", value("SELECT Indgpr FROM swgpr WHERE Nazwa = ?", {group})}});
    const QVariant goods = value("SELECT Indpro FROM swpro WHERE Symbol = 'Towary'");
    const QVariant services = value("SELECT Indpro FROM swpro WHERE Symbol = 'Usługi'");
    const qint32 footer = addSalesRegister("Detal");
    const qint32 gross = addSalesRegister("Detal brutto");
    setRegister(footer, "NETTO", "STOPKA");
    setRegister(gross, "BRUTTO", "STOPKA");

    // Writes a header and one line with the same amounts at 23% VAT, so gross is always net x
    // 1.23.
    const auto sale = [&](qint32 key, const QString &numer, const char *kind, int month, const QVariant &product,
                          double net) {
        document(numer, {{"Indrsp", key},
                         {"Inddok", kind},
                         {"Miesiac", month},
                         {"WartNetto", net},
                         {"WartVAT", net * 0.23},
                         {"WartBrutto", net * 1.23}});
        line(numer, 1,
             {{"Indrsp", key},
              {"Inddok", kind},
              {"Miesiac", month},
              {"Indpro", product},
              {"WartNetto", net},
              {"WartVAT", net * 0.23},
              {"WartBrutto", net * 1.23}});
    };
    sale(reg, "FV 1", "FVAT", 3, goods, 100);
    sale(reg, "FV 2", "FVAT", 3, services, 200);
    sale(footer, "FV 3", "FVAT", 3, goods, 1000);
    // Pro forma sales and the April one carry amounts unlike the others, so one counted by mistake
    // shows up in the sum. March goods over all registers are 100 + 1000 = 1100, and with services
    // 1300.
    sale(reg, "PF 1", "FPRO", 3, goods, 5000);
    sale(reg, "SP 1", "SPROF", 3, goods, 7000);
    sale(reg, "FV 4", "FVAT", 4, goods, 300);

    struct Case {
        const char *kind;
        QVariant registerKey;
        QVariant period;
        const char *net;    // empty: Null
        const char *notice; // after starting as "poprzednia"
    };
    const QString netNotice = "Uwaga: Podatek VAT w dokumentach rejestru obliczny jest w stopce dokumentu.  Kwota VAT "
                              "oraz Wartość brutto nie są obliczne dla pozycji dokumentów, przez co nie mogą być "
                              "wykazane w raporcie. ";
    const QString grossNotice = "Uwaga: Podatek VAT w dokumentach rejestru obliczny jest w stopce dokumentu.  Wartość "
                                "netto oraz Kwota VAT nie są obliczne dla pozycji dokumentów, przez co nie mogą być "
                                "wykazane w raporcie. ";
    // A notice appears for "razem" on a register with footer VAT, even when it has no sales. The
    // other cases leave the caller's text alone, including "uslugi" on that same register. A null
    // period gives null sums.
    const Case cases[] = {
        {"towary", QVariant(), "3.2024", "1100", "poprzednia"},
        {"uslugi", reg, "3.2024", "200", "poprzednia"},
        {"towary", reg, "03.2024", "100", "poprzednia"},
        {"razem", QVariant(), "3.2024", "1300", "poprzednia"},
        {"razem", reg, "3.2024", "300", "poprzednia"},
        {"razem", footer, "3.2024", "1000", "@netto"},
        {"razem", gross, "3.2024", "", "@brutto"},
        {"uslugi", footer, "3.2024", "", "poprzednia"},
        {"razem", QVariant(), QVariant(), "", "poprzednia"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + c.registerKey.toString().toStdString() + " " +
                     c.period.toString().toStdString());
        // NotaSumy gets the notice as a variable it may overwrite; starting from a known text
        // shows whether it was left untouched.
        QString notice = "poprzednia";
        const reports::NoteSums sums = reports::NotaSumy(base(), c.kind, c.registerKey, c.period, notice);
        if (QString(c.net).isEmpty()) {
            // Nothing to sum must come back as null in all three values, not as zero.
            EXPECT_TRUE(sums.netto.isNull() && sums.vat.isNull() && sums.brutto.isNull());
        } else {
            EXPECT_EQ(sums.netto.value<Currency>(), money(c.net));
            EXPECT_EQ(sums.brutto.value<Currency>(), Currency::multiply(money(c.net), money("1.23")));
        }
        const QString expected = c.notice == QString("@netto")    ? netNotice
                                 : c.notice == QString("@brutto") ? grossNotice
                                                                  : QString(c.notice);
        EXPECT_EQ(notice, expected);
    }
}
