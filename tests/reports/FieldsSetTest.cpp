// The texts the field filling gives document printouts, register lists and reports: on a fixture
// template holding the named objects, on the built-in templates, on documents written straight into
// a strukton database.
#include "ReportsFixture.h"

#include "platform/sqlfunctions/Dates.h"
#include "platform/sqlfunctions/Format.h"
#include "platform/reporting/Report.h"
#include "reports/DocumentPrintout.h"
#include "reports/RepSqlGet.h"
#include "reports/PrintJobs.h"
#include "reports/RepFieldsSet.h"
#include "reports/ReportTemplates.h"
#include "reports/ReportTitles.h"
#include "shell/WindowProtocol.h"

#include <QComboBox>
#include <QImage>

#include <cstring>
#include <memory>

using reporting::Report;
using reports::RepStan;

namespace {

// The objects and sections of a document printout, each hidden where the templates hide it.
std::unique_ptr<Report> documentTemplate(const QStringList &without = {})
{
    // Every text starts as "szablon" and stays so unless the filling writes it, so a test can tell
    // an untouched object from one filled with an empty text. A name listed in without is simply
    // not added, which is how a template lacking objects is made.
    auto report = std::make_unique<Report>();
    reporting::Section &head = report->addSection(reporting::SectionKind::PageHeader, 600);
    const auto text = [&](reporting::Section &section, const QString &name) -> reporting::ReportObject * {
        return without.contains(name) ? nullptr : &report->addText(section, name, "szablon", {0, 0, 3000, 240});
    };
    for (const char *name :
         {"tytDoDokumentu", "tytDokument", "opisDatasprz1", "opisDatasprz2", "rapWystawil", "rapPlatnosc", "txtSlownie",
          "tytMiejsce", "rapBank", "uwaStopka", "sumVATPLN", "kolVATPLN", "txtKurs", "numKurs"})
        text(head, QString::fromLatin1(name));
    // The three marks start suppressed, so a visible one proves that the filling switched it on.
    // The null check covers a mark named in without.
    for (const char *name : {"rapOryginal", "rapKopia", "tytDuplikat"})
        if (reporting::ReportObject *mark = text(head, QString::fromLatin1(name)))
            mark->Suppress = true;
    report->addField(head, "tytDatasprz", "Datasprz", {0, 0, 1000, 240});
    report->addBox(head, "boxVatPLN", {0, 0, 1000, 1000});
    report->addLine(head, "linePLN0", {0, 0}, {1000, 0});
    // Rows 1 to 5 sit in Section8, Section9, Section10, Section11 and Section13. The number 12 is
    // skipped, so row 5 cannot follow the 7 + row pattern: row 3 gives Section10, while row 5
    // would give Section12.
    for (int row = 1; row <= 5; ++row) {
        reporting::Section &section = report->addSection(reporting::SectionKind::ReportFooter, 240,
                                                         row == 1   ? "Section8"
                                                         : row == 5 ? "Section13"
                                                                    : "Section" + QString::number(7 + row));
        for (const char *name : {"numNetto", "txtStawka", "numVAT", "numBrutto", "numVATPLN"})
            text(section, QString::fromLatin1(name) + QString::number(row));
        report->addLine(section, "linePLN" + QString::number(row), {0, 0}, {1000, 0});
    }
    return report;
}

QString textOf(const Report &report, const char *name)
{
    return report.object(QString::fromLatin1(name)).Text();
}

bool hidden(const Report &report, const QString &name)
{
    // A section of that name wins over an object; only when there is none is the name looked up
    // among the objects. One helper can therefore check "Section9" and "boxVatPLN" alike.
    if (const reporting::Section *section = report.section(name))
        return section->Suppress;
    return report.strictObject(name).Suppress;
}

const reporting::Section *sectionHolding(const Report &report, const QString &name)
{
    // Finds the section by the identity of the object, not by section names, since the built-in
    // templates may number their sections differently or keep several rows in one. Null means that
    // no section holds the object.
    const reporting::ReportObject *object = &report.strictObject(name);
    for (const auto &section : report.Sections())
        for (const auto &held : section->ReportObjects)
            if (held.get() == object)
                return section.get();
    return nullptr;
}

QString today()
{
    // Goes through the same date functions as the rest of the program, so the expected text
    // follows the Short Date format instead of a pattern fixed here.
    return db::sqlfunctions::formatDate(db::sqlfunctions::dayNumber(QDate::currentDate()), u"Short Date");
}

class FieldsSetTest : public ReportsFixture {
protected:
    void SetUp() override
    {
        ReportsFixture::SetUp();
        // Rates 3, 6, 9 and so on to 21, each keyed by its own number as text. This lets
        // document() use one integer both as the Indvat key and as the percentage. Seven rates are
        // more than the five rows of the template, which the FV 7 case relies on.
        for (int rate = 1; rate <= 7; ++rate)
            insert("swvat", {{"Indvat", QString::number(rate * 3)},
                             {"nazwa", "VAT " + QString::number(rate * 3)},
                             {"wartosc", rate * 3}});
        // Rate 0 is a separate row because the loop starts at 3; the WDT 1 documents need it.
        insert("swvat", {{"Indvat", "0"}, {"nazwa", "VAT 0"}, {"wartosc", 0}});
        // The payment form is found again by this exact name in the intra-community test, which
        // needs its generated key.
        insert("swfpl", {{"nazwa", "Przelew"}, {"BezTerminu", false}});
        insert("swfpl", {{"nazwa", "gotówka"}, {"BezTerminu", true}});
        sales = addSalesRegister("Sprzedaż krajowa", "FVAT;KFVAT;FWDT;");
        // Stopka is the text the tests later expect in uwaStopka. PodstawaVAT and SposobVAT are
        // given the same values as ParRap[4] and ParRap[5] below, so the stored register and the
        // request agree at the start of each test.
        execute("UPDATE swrsp SET Stopka = 'Dziękujemy', PodstawaVAT = 'NETTO', SposobVAT = 'POZYCJA' WHERE Indrsp = ?",
                {sales});
        shell::PrgStan().SpRejestr.Indrsp = sales;
        request.ParRap[1] = sales;
        request.ParRap[4] = QStringLiteral("NETTO");
        request.ParRap[5] = QStringLiteral("POZYCJA");
    }

    // A document with one line per rate: net 100 at each rate, VAT 100 x rate %.
    void document(const QString &numer, const QString &kind, const QList<int> &rates, const QVariantMap &extra = {})
    {
        // The header is written without net, VAT or gross totals, so the amounts the tests expect
        // have to come from the fapoz lines.
        QVariantMap values{{"Indrsp", sales}, {"Numer", numer}, {"Inddok", kind}, {"Datawyst", QDate(2024, 3, 5)},
                           {"Miesiac", 3},    {"Rok", 2024}};
        // Inserted after the defaults, so a key given in extra replaces the default: the duplicate
        // test passes its own Datawyst and the 2024 date is gone.
        values.insert(extra);
        insert("fadok", values);
        int position = 0;
        // Positions run from 1 in the order of the list. The VAT amount equals the rate because
        // the net is 100: rate 21 gives 21 VAT and 121 gross. Cenawal 25 differs from the net on
        // purpose of telling the two apart in the amount in words.
        for (int rate : rates)
            insert("fapoz", {{"Indrsp", sales},
                             {"Numer", numer},
                             {"Pozycja", ++position},
                             {"Inddok", kind},
                             {"Miesiac", 3},
                             {"Rok", 2024},
                             {"Indvat", QString::number(rate)},
                             {"WartNetto", 100},
                             {"WartVAT", rate},
                             {"WartBrutto", 100 + rate},
                             {"Ilosc", 1},
                             {"Cenawal", 25}});
    }
    // The job of the template as the print dialog resolves it.
    reports::PrintJob jobOf(const QString &szablon) const
    {
        // The job is worked out from request as it stands at this moment, so a test has to set
        // ParRap and MasSzab before calling this or anything built on it.
        return reports::resolvePrintJob(request, szablon, -1, reports::PrintMode::Print);
    }
    // Fills the template as the print run does for a job of it.
    void fillFor(Report &report, const QString &szablon) const { reports::RepFieldsSet(jobOf(szablon), report); }
    // Fills the template for the document as the print run does for one printout, the first of its
    // copy marks unless one is given.
    void fill(Report &report, const QString &numer, const QString &kind, const QString &szablon = "rapDOKNP1",
              std::optional<reports::CopyMark> mark = std::nullopt)
    {
        // Number and kind go into the shared request before the job is resolved, and they stay
        // there after the call. A later jobOf() in the same test still refers to this document.
        request.ParRap[2] = numer;
        request.ParRap[3] = kind;
        reports::PrintJob job = jobOf(szablon);
        // The default mark comes from the copies chosen in the report parameters, so a test that
        // calls choose(3, ...) first gets that choice without passing a mark. constFirst needs a
        // non-empty list; the tests show that even an unknown choice yields one entry.
        job.mark = mark.value_or(reports::printoutMarks(job).constFirst());
        reports::RepFieldsSet(job, report);
    }
    static void choose(int position, const QVariant &chosen, const QString &text = {})
    {
        // Adds empty rows until the position exists, so a test can set parameter 4 without caring
        // about 1 to 3. Rows already there keep their contents, and only the chosen one is
        // overwritten.
        while (RepStan().paramCount() < position)
            reports::RepParamAdd({});
        RepStan().param(position)->Value = chosen;
        RepStan().param(position)->Text = text;
    }

    qint32 sales = 0;
    // Parameters by index as the tests use them: 1 register, 2 document number, 3 document kind, 4
    // and 5 the VAT base and method, 6 the sale date shown as a month, 7 the bank account.
    reports::PrintRequest request;
};

} // namespace

// The złoty VAT column shows only when the document has a foreign currency and some VAT to
// convert. FV 1 lacks the currency and WDT 1 has only rate 0, so both hide it; EUR 1 shows 21 x
// 4.0 = 84,00. A rate of exchange of 1.0, as in FV 7, does not hide the column.
TEST_F(FieldsSetTest, VatTableRowsSectionsAndTheZlotyColumn)
{
    document("FV 1", "FVAT", {21, 9});
    document("EUR 1", "FVAT", {21}, {{"Indwal", "EUR"}, {"Kurs", 4.0}});
    document("WDT 1", "FWDT", {0}, {{"Indwal", "EUR"}, {"Kurs", 4.0}});
    document("FV 7", "FVAT", {3, 6, 9, 12, 15, 18, 21}, {{"Indwal", "EUR"}, {"Kurs", 1.0}});
    struct Case {
        const char *numer;
        QStringList rows; // rate: net VAT gross VAT in złoty
        QStringList hiddenSections;
        bool zlotyHidden;
        const char *sumVatPln;
        const char *words;
    };
    // clang-format off
    const Case cases[] = {
        {"FV 1",  {"21: 100,00 21,00 121,00 0,00", "9: 100,00 9,00 109,00 0,00"},
         {"Section10", "Section11", "Section13"},
         true,  "0,00",  "Słownie: dwieście trzydzieści 0/100 PLN"},
        {"EUR 1", {"21: 100,00 21,00 121,00 84,00"},
         {"Section9", "Section10", "Section11", "Section13"},
         false, "84,00", "Słownie: sto dwadzieścia jeden 0/100 EUR"},
        {"WDT 1", {"0: 100,00 0,00 100,00 0,00"},
         {"Section9", "Section10", "Section11", "Section13"},
         true,  "0,00",  "Słownie: sto 0/100 EUR"},
        // Five of seven rates print, highest first; the words cover all seven.
        {"FV 7",  {"21: 100,00 21,00 121,00 21,00", "18: 100,00 18,00 118,00 18,00", "15: 100,00 15,00 115,00 15,00",
                   "12: 100,00 12,00 112,00 12,00", "9: 100,00 9,00 109,00 9,00"},
         {},
         false, "75,00", "Słownie: siedemset osiemdziesiąt cztery 0/100 EUR"},
    };
    // clang-format on
    for (const Case &c : cases) {
        // In FV 7 the sum in złoty adds the printed rows only: 21 + 18 + 15 + 12 + 9 = 75. The
        // words take in the two unprinted rates as well: 700 net + 84 VAT = 784.
        SCOPED_TRACE(c.numer);
        const auto report = documentTemplate();
        // The request says FVAT for each of the four documents, WDT 1 included, although that one
        // is stored as FWDT. A single title check below therefore serves all of them.
        fill(*report, c.numer, "FVAT");
        QStringList rows;
        for (int row = 1; row <= 5; ++row) {
            const QString n = QString::number(row);
            // A row whose rate text is still "szablon" was not filled and is left out, so the list
            // holds the printed rows in the order of the template.
            if (report->object("txtStawka" + n).Text() != "szablon")
                rows << report->object("txtStawka" + n).Text() + ": " + report->object("numNetto" + n).Text() + " " +
                            report->object("numVAT" + n).Text() + " " + report->object("numBrutto" + n).Text() + " " +
                            report->object("numVATPLN" + n).Text();
        }
        EXPECT_EQ(rows, c.rows);
        QStringList sections;
        for (const char *name : {"Section8", "Section9", "Section10", "Section11", "Section13"})
            if (hidden(*report, name))
                sections << name;
        EXPECT_EQ(sections, c.hiddenSections);
        // Objects in the header and in the rows must switch together. linePLN3 and numVATPLN1
        // check the row objects themselves, apart from whether their whole section is suppressed.
        for (const char *name :
             {"boxVatPLN", "kolVATPLN", "linePLN0", "linePLN3", "numVATPLN1", "txtKurs", "numKurs", "sumVATPLN"})
            EXPECT_EQ(hidden(*report, name), c.zlotyHidden) << name;
        // With the złoty column gone the footer text takes over the freed room and grows from the
        // 3000 of the fixture to 4920.
        EXPECT_EQ(report->object("uwaStopka").get()->Width, c.zlotyHidden ? 4920 : 3000);
        EXPECT_EQ(textOf(*report, "sumVATPLN"), c.sumVatPln);
        EXPECT_EQ(textOf(*report, "txtSlownie"), QString::fromUtf8(c.words));
        EXPECT_EQ(textOf(*report, "uwaStopka"), "Dziękujemy");
        EXPECT_EQ(textOf(*report, "tytDokument"), "Faktura VAT");
        EXPECT_EQ(textOf(*report, "tytDoDokumentu"), "");
        // With the sale date printed as a full date only the second caption is written and the
        // first keeps the template text. The month variant in the next test writes the first one.
        EXPECT_EQ(textOf(*report, "opisDatasprz1"), "szablon");
        EXPECT_EQ(textOf(*report, "opisDatasprz2"), "sprzedaży");
    }
}

TEST_F(FieldsSetTest, SaleDateAsMonthCorrectionReferenceAndATemplateLackingObjects)
{
    // Three rates fill rows 1 to 3 and leave 4 and 5 empty. The words come to 300 net + 33 VAT =
    // 333.
    document("KF 1", "KFVAT", {21, 9, 3},
             {{"KorInddok", "FVAT"}, {"KorNumer", "FV 1/03/24"}, {"KorDatawyst", QDate(2024, 3, 1)}});
    request.ParRap[6] = true;
    // One object is missing in row 3, one in row 2 and one in the header, so the filling has to
    // pass over a gap in the middle of a row and carry on with what follows.
    const auto report = documentTemplate({"numVATPLN3", "txtStawka2", "rapWystawil"});
    // A section named otherwise still goes with the row it holds.
    report->section("Section11")->Name = "Sekcja";
    fill(*report, "KF 1", "KFVAT");
    EXPECT_EQ(textOf(*report, "tytDoDokumentu"), "do dokumentu: Faktura VAT Nr FV 1/03/24 z dnia 01.03.2024");
    EXPECT_EQ(textOf(*report, "tytDokument"), "Korekta Faktury VAT");
    EXPECT_EQ(textOf(*report, "opisDatasprz1"), "Miesiąc");
    const reporting::DateFormat date = report->strictObject("tytDatasprz").DateFormat;
    EXPECT_EQ(date.DateWindowsDefaultType, 2);
    EXPECT_EQ(date.DayType, 0) << "the layer's day type without the day";
    // What the template holds is still filled.
    EXPECT_EQ(textOf(*report, "numNetto2"), "100,00");
    EXPECT_EQ(textOf(*report, "numVAT3"), "3,00");
    EXPECT_EQ(textOf(*report, "txtSlownie"), "Słownie: trzysta trzydzieści trzy 0/100 PLN");
    EXPECT_EQ(textOf(*report, "uwaStopka"), "Dziękujemy");
    // Row 4 is found through the objects in its section, so the renamed "Sekcja" is hidden just as
    // Section13 is. Section10 stays visible because rate 3 prints there, even without numVATPLN3.
    EXPECT_TRUE(report->section("Section13")->Suppress);
    EXPECT_TRUE(report->section("Sekcja")->Suppress);
    EXPECT_FALSE(report->section("Section10")->Suppress);
}

TEST_F(FieldsSetTest, CopyMarksOverThePrintLoop)
{
    document("FV 1", "FVAT", {21});
    struct Case {
        const char *copies;
        QStringList printouts; // the marks shown on each printout
    };
    // O stands for a visible original mark and K for a visible copy mark. "OK" is one printout
    // with both, while "O", "K" are two printouts with one each. An unknown choice behaves like
    // "brak": one printout, no mark.
    const Case cases[] = {
        {"brak", {""}},     {"ory", {"O"}},          {"kop", {"K"}},
        {"orykop", {"OK"}}, {"ory+kop", {"O", "K"}}, {"ory+2kop", {"O", "K", "K"}},
        {"ory+3kop", {""}}, // not a choice of the row
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.copies);
        // Starts each case from a single empty row, so nothing chosen in the case before can leak
        // in; choose() then adds the rows up to 3.
        RepStan().RepParams = {reports::RepParamRow{}};
        choose(3, QString::fromLatin1(c.copies));
        QStringList printouts;
        // As the print loop: each printout of the document with its own mark.
        for (const reports::CopyMark mark : reports::printoutMarks(jobOf("rapDOKNP1"))) {
            // A new template for each printout, because a mark made visible on one report would
            // otherwise still be visible on the next.
            const auto report = documentTemplate();
            fill(*report, "FV 1", "FVAT", "rapDOKNP1", mark);
            printouts << QString(hidden(*report, "rapOryginal") ? "" : "O") + (hidden(*report, "rapKopia") ? "" : "K");
            EXPECT_TRUE(hidden(*report, "tytDuplikat"));
        }
        EXPECT_EQ(printouts, c.printouts);
    }
    // Any other template prints once, without a mark.
    EXPECT_EQ(reports::printoutMarks(jobOf("rapFADOK1")), QList<reports::CopyMark>{reports::CopyMark::None});
}

TEST_F(FieldsSetTest, DuplicateCarriesTodaysDate)
{
    // The issue date lies years back, so a duplicate text built from the document's date instead
    // of today's would fail the check.
    document("FV 1", "FVAT", {21}, {{"Datawyst", QDate(2020, 1, 2)}});
    // The value is left empty and only the text says "Tak", so the duplicate has to be recognised
    // by the text of the parameter.
    choose(4, QVariant(), "Tak");
    const auto report = documentTemplate();
    fill(*report, "FV 1", "FVAT");
    EXPECT_FALSE(hidden(*report, "tytDuplikat"));
    EXPECT_EQ(textOf(*report, "tytDuplikat"), "DUPLIKAT DOKUMENTU - data wystawienia: " + today());
}

TEST_F(FieldsSetTest, IntraCommunityPrintoutsGlossTheirTextsAndWordTheEuroValue)
{
    insert("dbfir", {{"Miejscowosc", "Kraków"}});
    insert("swrch",
           {{"nazwa", "Euro"}, {"Bank", "Bank Polski"}, {"RachLk", "11"}, {"RachBank", "2222"}, {"Rachunek", "3333"}});
    const QVariant transfer = value("SELECT Indfpl FROM swfpl WHERE nazwa = 'Przelew'");
    // The payment term agrees with the issue date set in document(): 5 March plus 14 days is 19
    // March. TerPlat is stored as ready text and appears unchanged in the payment line.
    document("WDT 1", "FWDT", {0},
             {{"Indwal", "EUR"}, {"Kurs", 4.0}, {"Indfpl", transfer}, {"TerDni", 14}, {"TerPlat", "19.03.2024"}});
    request.ParRap[7] = value("SELECT max(Indrch) FROM swrch");
    struct Case {
        const char *szablon;
        const char *words;
    };
    // One document, three wordings. The line has net 100 and Cenawal 25, and the rate is 4.0.
    // rapDOKWD1 words 25 EUR, which is both the line's Cenawal at quantity 1 and 100 / 4.0;
    // rapDOKWD2 words 100 in PLN, and rapDOKNP1 words 100 in the document's currency.
    const Case cases[] = {
        {"rapDOKWD1", "Słownie (in words): dwadzieścia pięć 0/100 EUR"},
        {"rapDOKWD2", "Słownie: sto 0/100 PLN"}, // payable in złoty
        {"rapDOKNP1", "Słownie: sto 0/100 EUR"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.szablon);
        const auto report = documentTemplate();
        fill(*report, "WDT 1", "FWDT", c.szablon);
        EXPECT_EQ(textOf(*report, "txtSlownie"), QString::fromUtf8(c.words));
        // The two rapDOKWD templates gloss the payment form and fill the place and the bank
        // account; rapDOKNP1 leaves both of those as the template holds them. The gloss of the
        // words themselves, "(in words)", belongs to rapDOKWD1 alone.
        const bool glossed = QString(c.szablon).startsWith("rapDOKWD");
        EXPECT_EQ(textOf(*report, "rapPlatnosc"), glossed ? "Przelew (transfer), termin płatności: 14 dni - 19.03.2024"
                                                          : "Przelew, termin płatności: 14 dni - 19.03.2024");
        EXPECT_EQ(textOf(*report, "tytMiejsce"), glossed ? "Kraków" : "szablon");
        EXPECT_EQ(textOf(*report, "rapBank"), glossed ? "Bank Polski, 11 2222 3333" : "szablon");
    }

    // The gloss goes after the whole word, inflected endings included: "gotówką" becomes "gotówką
    // (cash)". A capital first letter is accepted, but PRZELEW in capitals is not. A bare
    // "przelew" with nothing after it stays as it is, whereas a bare "gotówka" is glossed.
    const struct {
        const char *text;
        const char *glossed;
    } glosses[] = {
        {"gotówka", "gotówka (cash)"},
        {"Gotówka, płatne gotówką", "Gotówka (cash), płatne gotówką (cash)"},
        {"przelew 7 dni, zapłata przelewem", "przelew (transfer) 7 dni, zapłata przelewem (transfer)"},
        {"przelew", "przelew"},
        {"PRZELEW", "PRZELEW"},
    };
    for (const auto &gloss : glosses)
        EXPECT_EQ(reports::paymentGlosses(QString::fromUtf8(gloss.text)), QString::fromUtf8(gloss.glossed));
}

TEST_F(FieldsSetTest, BuiltInDocumentTemplatesAndTheIssueNote)
{
    document("FV 1", "FVAT", {21, 9});
    // Puts both marks on one printout, so a single fill per template can check rapOryginal and
    // rapKopia together.
    choose(3, "orykop");
    for (const QString szablon : {"rapDOKNP1", "rapDOKBP1", "rapDOKNS1", "rapDOKBS1", "rapDOKWD1", "rapDOKWD2"}) {
        SCOPED_TRACE(szablon.toStdString());
        const std::shared_ptr<Report> report = reports::loadTemplate(szablon);
        ASSERT_TRUE(report);
        fill(*report, "FV 1", "FVAT", szablon);
        EXPECT_EQ(textOf(*report, "tytDokument"), "Faktura VAT");
        EXPECT_EQ(textOf(*report, "numNetto2"), "100,00");
        // Rows 1 and 2 print; the row 3 section goes where the template gives row 3 one of its own.
        const reporting::Section *row2 = sectionHolding(*report, "numNetto2");
        const reporting::Section *row3 = sectionHolding(*report, "numNetto3");
        ASSERT_TRUE(row2 && row3);
        EXPECT_FALSE(sectionHolding(*report, "numNetto1")->Suppress);
        EXPECT_FALSE(row2->Suppress);
        // If rows 2 and 3 share a section, it must stay visible because row 2 prints; if row 3 has
        // its own, that one is hidden. The comparison gives the expected value for either layout.
        EXPECT_EQ(row3->Suppress, row3 != row2);
        // FV 1 has no foreign currency, so the złoty sum is hidden here just as on the fixture
        // template.
        EXPECT_TRUE(report->strictObject("sumVATPLN").Suppress);
        EXPECT_FALSE(report->strictObject("rapOryginal").Suppress);
        EXPECT_FALSE(report->strictObject("rapKopia").Suppress);
        EXPECT_TRUE(report->strictObject("tytDuplikat").Suppress);
    }
    const std::shared_ptr<Report> note = reports::loadTemplate("rapDOKWZ1");
    ASSERT_TRUE(note);
    // On the issue note the reference names the invoice being printed, with no date. On a
    // correction the same object names the corrected document and adds its date.
    fill(*note, "FV 1", "FVAT", "rapDOKWZ1");
    EXPECT_EQ(textOf(*note, "tytDoDokumentu"), "do dokumentu: Faktura VAT Nr FV 1");
}

TEST_F(FieldsSetTest, RegisterAndReportTitles)
{
    // The current registers and the register chosen in the parameters have different names, so the
    // title alone shows which source a printout used.
    shell::PrgStan().SpRejestr.nazwa = QStringLiteral("Sprzedaż krajowa");
    shell::PrgStan().ZakRejestr.nazwa = QStringLiteral("Zakupy");
    choose(1, sales, "Wybrany rejestr");
    choose(2, "3.2024", "marzec 2024");
    struct Case {
        const char *szablon;
        const char *mask;
        const char *title; // "-": left as the template holds it
        const char *filter;
    };
    // The mask decides as well as the template: rapFADOK2 takes the current sales register for
    // FADOK, the chosen one for SPDOK, and no title for RPZAK. The purchase masks ZADOK and ZAPOZ
    // use the current purchase register. Only the two note printouts fill rapFiltr with the month.
    const Case cases[] = {
        {"rapFADOK2", "FADOK", "Rejestr: Sprzedaż krajowa", "-"},
        {"rapFADOK2", "SPDOK", "Rejestr: Wybrany rejestr", "-"},
        {"rapFADOK2", "RPZAK", "-", "-"},
        {"rapFAPOZ1", "FAPOZ", "Rejestr: Sprzedaż krajowa", "-"},
        {"rapZADOK5", "ZADOK", "Rejestr: Zakupy", "-"},
        {"rapZAPOZ2", "ZAPOZ", "Rejestr: Zakupy", "-"},
        {"rapSPKON1", "SPKON", "Rejestr: Wybrany rejestr", "-"},
        {"rapZGKON1", "ZGKON", "Rejestr: Wybrany rejestr", "-"},
        {"rapZANOT1", "ZANOT", "Rejestr: Wybrany rejestr", "za miesiąc: marzec 2024"},
        {"rapSPNOT1", "SPNOT", "Rejestr: Wybrany rejestr", "za miesiąc: marzec 2024"},
        {"rapRPZAK1", "RPZAK", "-", "-"},
        {"rapSWKON1", "SWKON", "-", "-"},
        {"rapWIKON2", "WIKON", "-", "-"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.szablon) + " " + c.mask);
        Report report;
        reporting::Section &head = report.addSection(reporting::SectionKind::PageHeader, 600);
        for (const char *name : {"ptyRejestr", "rapFiltr", "uwaUwagi", "kolDatasprz"})
            report.addText(head, name, "-", {0, 0, 3000, 240});
        // Has to be set before fillFor(), which resolves the job from the request.
        request.MasSzab = c.mask;
        fillFor(report, c.szablon);
        EXPECT_EQ(textOf(report, "ptyRejestr"), QString::fromUtf8(c.title));
        EXPECT_EQ(textOf(report, "rapFiltr"), QString::fromUtf8(c.filter));
        EXPECT_EQ(textOf(report, "kolDatasprz"), "-");
    }
}

TEST_F(FieldsSetTest, SalesListOfAMonthRegisterShowsTheSaleMonth)
{
    shell::PrgStan().SpRejestr.nazwa = QStringLiteral("Sprzedaż krajowa");
    // This flag of the current register turns the sale date column into a month column. It matters
    // only where the list prints the current register, so SPDOK, which prints the chosen one,
    // keeps its full date.
    shell::PrgStan().SpRejestr.MiesiacVAT = true;
    choose(1, sales, "Wybrany rejestr");
    for (const char *mask : {"FADOK", "SPDOK"}) {
        SCOPED_TRACE(mask);
        const std::shared_ptr<Report> report = reports::loadTemplate("rapFADOK2");
        ASSERT_TRUE(report);
        // Read before the filling, as the SPDOK case expects the caption to remain exactly what
        // the template holds.
        const QString column = textOf(*report, "kolDatasprz");
        request.MasSzab = mask;
        fillFor(*report, "rapFADOK2");
        // The trailing underscore is needed because register is a reserved word in C++.
        const bool register_ = QString(mask) == "FADOK";
        EXPECT_EQ(textOf(*report, "ptyRejestr"), register_ ? "Rejestr: Sprzedaż krajowa" : "Rejestr: Wybrany rejestr");
        EXPECT_EQ(textOf(*report, "kolDatasprz"), register_ ? "Miesiąc sprz." : column);
        EXPECT_EQ(report->strictObject("datDatasprz").DateFormat.DayType, register_ ? 0 : 1);
    }
}

TEST_F(FieldsSetTest, SalesNoteWritesTheSumsOfTheKindsItHasAndItsNotice)
{
    // The chain of group, unit and product is what marks the line as goods. The max() lookups
    // fetch the keys of the rows just inserted.
    insert("swgpr", {{"Nazwa", "Towary"}, {"Rodzaj", "Towary"}});
    insert("swjed", {{"Indjed", "szt"}, {"Nazwa", "sztuka"}});
    insert("swpro", {{"Symbol", "T"},
                     {"Nazwa", "Towar"},
                     {"Indjed", "szt"},
                     {"Indvat", "21"},
                     {"Indgpr", value("SELECT max(Indgpr) FROM swgpr")}});
    // The header and its single line carry the same amounts, 1234.5 + 259.25 = 1493.75, so goods
    // and totals must show equal figures.
    insert("fadok", {{"Indrsp", sales},
                     {"Numer", "FV 1"},
                     {"Inddok", "FVAT"},
                     {"Datawyst", QDate(2024, 3, 5)},
                     {"Miesiac", 3},
                     {"Rok", 2024},
                     {"WartNetto", 1234.5},
                     {"WartVAT", 259.25},
                     {"WartBrutto", 1493.75}});
    insert("fapoz", {{"Indrsp", sales},
                     {"Numer", "FV 1"},
                     {"Pozycja", 1},
                     {"Inddok", "FVAT"},
                     {"Miesiac", 3},
                     {"Rok", 2024},
                     {"Indpro", value("SELECT max(Indpro) FROM swpro")},
                     {"WartNetto", 1234.5},
                     {"WartVAT", 259.25},
                     {"WartBrutto", 1493.75}});
    choose(1, sales, "Sprzedaż krajowa");
    // The period has to match Miesiac 3 and Rok 2024 of the document for its amounts to be
    // counted.
    choose(2, "3.2024", "marzec 2024");
    struct Case {
        const char *method;
        QStringList texts; // goods, services, totals
        const char *notice;
    };
    // There are no services in the register, so the three service fields keep "usł" rather than
    // receiving zeros.
    const Case cases[] = {
        {"POZYCJA", {"1 234,50", "259,25", "1 493,75", "usł", "usł", "usł", "1 234,50", "259,25", "1 493,75"}, ""},
        {"STOPKA",
         {"1 234,50", "259,25", "1 493,75", "usł", "usł", "usł", "1 234,50", "259,25", "1 493,75"},
         "Uwaga: Podatek VAT"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.method);
        // Only the stored register changes; ParRap[5] stays POZYCJA in both cases. The notice
        // therefore follows the register's own row and not the request.
        execute("UPDATE swrsp SET SposobVAT = ? WHERE Indrsp = ?", {c.method, sales});
        Report report;
        reporting::Section &footer = report.addSection(reporting::SectionKind::ReportFooter, 600);
        QStringList texts;
        // The order must match that of texts in the cases: goods, services, totals, each as net,
        // VAT, gross.
        const QStringList names{"numNettow", "numVATtow", "numBrutow", "numNetusl", "numVATusl",
                                "numBruusl", "sumNetto0", "sumVAT0",   "sumBrutto0"};
        for (const QString &name : names)
            report.addText(footer, name, "usł", {0, 0, 1000, 240});
        report.addText(footer, "uwaUwagi", "-", {0, 0, 1000, 240});
        fillFor(report, "rapSPNOT1");
        for (const QString &name : names)
            texts << report.object(name).Text();
        EXPECT_EQ(texts, c.texts);
        const QString notice = textOf(report, "uwaUwagi");
        // Compares only the start of the notice. strlen counts bytes, which equals the number of
        // characters as long as the expected text is plain ASCII. For the empty expectation
        // left(0) matches anything, so the next check is what proves the notice empty.
        EXPECT_EQ(notice.left(int(std::strlen(c.notice))), QString::fromUtf8(c.notice));
        EXPECT_EQ(notice.isEmpty(), std::strlen(c.notice) == 0) << notice.toStdString();
    }
}

namespace {

// The analysis windows as the printouts read them: their boxes by name and, for the summaries, the
// chart's picture.
class AnalysisWindow : public QWidget, public shell::RegisterWindow {
    Q_OBJECT
public:
    // The boxes are child combo boxes owned by the window and found by object name. A combo box
    // makes its first item current, so the one item added is also the selected one.
    AnalysisWindow(const QString &name, const QMap<QString, QString> &boxes, const QImage &chart = {}) : m_chart(chart)
    {
        setObjectName(name);
        for (auto box = boxes.cbegin(); box != boxes.cend(); ++box) {
            auto *combo = new QComboBox(this);
            combo->setObjectName(box.key());
            combo->addItem(box.value());
        }
    }
    QString FiltrOpis() const override { return QStringLiteral("Sprzedaż wg miesięcy"); }
    // Q_INVOKABLE lets the picture be fetched by method name through Qt's meta-object, without
    // knowledge of this class. It needs Q_OBJECT and the moc file included at the end.
    Q_INVOKABLE QImage chartPicture() const { return m_chart; }

private:
    QImage m_chart;
};

} // namespace

TEST_F(FieldsSetTest, BalanceYearlyChartAndTheShortBusinessCard)
{
    const auto chartTemplate = [] {
        auto report = std::make_unique<Report>();
        reporting::Section &page = report->addSection(reporting::SectionKind::PageHeader, 600);
        report->addText(page, "ptyRejestr", "-", {0, 0, 3000, 240});
        report->addText(page, "rapFiltr", "-", {0, 0, 3000, 240});
        report->addPicture(page, "picWykres", {0, 0, 3000, 3000});
        return report;
    };
    {
        // The window lives only inside this block. Its destruction at the closing brace is what
        // later lets the test fill rapSPBIL1 with no window present.
        AnalysisWindow balance("karSPBIL", {{"cmbRodzaj", "Sprzedaż"}, {"cmbGrupa", "Miesiące"}});
        const auto report = chartTemplate();
        fillFor(*report, "rapSPBIL1");
        EXPECT_EQ(textOf(*report, "ptyRejestr"), "Rodzaj: Sprzedaż wg: Miesiące");
    }
    // A new QImage holds undefined pixels until it is filled. The size 40 x 30 is what the checks
    // below follow from the window to the job and on to the report.
    QImage chart(40, 30, QImage::Format_RGB32);
    chart.fill(Qt::red);
    {
        AnalysisWindow summaries("wykSPROK", {{"cmbRok", "2024"}}, chart);
        // The job takes the chart the window copies; the printout's one record is the company's.
        const reports::PrintJob job = jobOf("rapSPWYK2");
        EXPECT_EQ(job.window.chart.size(), chart.size());
        EXPECT_EQ(reports::RepSqlGet(job).sql, "SELECT * FROM DBFIR");
        const auto report = chartTemplate();
        fillFor(*report, "rapSPWYK2");
        EXPECT_EQ(textOf(*report, "ptyRejestr"), "Sprzedaż wg miesięcy");
        EXPECT_EQ(textOf(*report, "rapFiltr"), "Rok: 2024");
        EXPECT_EQ(report->strictObject("picWykres").Picture.size(), chart.size());
        EXPECT_FALSE(report->strictObject("picWykres").Suppress);
    }
    // Without the window the page prints without the chart and nothing else changes.
    const auto report = chartTemplate();
    fillFor(*report, "rapSPWYK2");
    EXPECT_TRUE(report->strictObject("picWykres").Suppress);
    EXPECT_EQ(textOf(*report, "ptyRejestr"), "-");
    // The same report is filled again for the balance, whose window is gone too, so the title
    // keeps the "-" it started with.
    fillFor(*report, "rapSPBIL1");
    EXPECT_EQ(textOf(*report, "ptyRejestr"), "-");

    for (const char *szablon : {"rapWIKON1", "rapWIKON2"}) {
        Report card;
        // The sections are added without a name and are then reached as Section1 to Section10,
        // numbered in the order they were added.
        for (int section = 1; section <= 10; ++section)
            card.addSection(reporting::SectionKind::Details, 240);
        fillFor(card, szablon);
        // The short card drops sections 8 and 10 but keeps 9 between them, so the choice goes by
        // single sections and not from one section to the end.
        const bool shortCard = QString(szablon) == "rapWIKON1";
        EXPECT_EQ(card.section("Section8")->Suppress, shortCard) << szablon;
        EXPECT_EQ(card.section("Section10")->Suppress, shortCard) << szablon;
        EXPECT_FALSE(card.section("Section9")->Suppress) << szablon;
    }
}

#include "FieldsSetTest.moc"
