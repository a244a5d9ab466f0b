// The report style: its 25 database values read and saved, the element styles split, and a fixture
// template styled under the standard and own styles, read back from the report's objects.
#include "ReportsFixture.h"
#include "support/ReportFixtures.h"

#include "platform/reporting/Document.h"
#include "platform/reporting/Report.h"
#include "reports/PrintJobs.h"
#include "reports/ReportStyle.h"
#include "reports/ReportTemplates.h"
#include "shell/ErrorReport.h"
#include "shell/MenuCommands.h"
#include "shell/Settings.h"

#include <QBuffer>
#include <QDir>
#include <QPainter>
#include <QImage>
#include <QPrinter>

namespace {

using reporting::LineStyle;
using reporting::ObjectKind;
using reporting::Report;
using reporting::ReportObject;
using reporting::SectionKind;

// A header section of the program's templates: banner, six header lines, filter, identifier,
// logo and header frame; then a detail row with bordered fields and a line.
std::shared_ptr<Report> styledTemplate()
{
    auto report = std::make_shared<Report>();
    // Stands first so that the page header becomes the second section, which tests look up as
    // "Section2". A section added before it would change that name.
    report->addSection(SectionKind::ReportHeader, 300);
    reporting::Section &header = report->addSection(SectionKind::PageHeader, 2000); // Section2
    report->addText(header, "rapPakiet", "", {0, 0, 10000, 200});
    // nagRap1 to nagRap6 start at tops 200 to 1200, 200 apart. Their left edge of 1500 clears the
    // logo, which ends at 120 + 1200 = 1320, so a line found at 120 must have been moved by the
    // styling.
    for (int n = 1; n <= 6; ++n)
        report->addText(header, QStringLiteral("nagRap%1").arg(n), "", {1500, 200.0 * n, 5000, 200});
    report->addText(header, "rapFiltr", "", {0, 1500, 6000, 200});
    report->addText(header, "rapIdent", "", {8000, 1500, 1500, 200});
    report->addText(header, "tytRaport", "Sprzedaż", {0, 1700, 6000, 250});
    report->addPicture(header, "picLogo", {120, 200, 1200, 900});
    // The frame spans 0 to 10000. The expected place of a logo on the right is worked out from
    // these bounds, so a new width here changes that sum as well.
    ReportObject &frame = report->addBox(header, "boxNaglowek", {0, 150, 10000, 1300});
    // Differs from the 40 and 60 that tests ask for, so a thickness of 15 afterwards proves that
    // the styling left the frame's own value in place.
    frame.LineThickness = 15;
    reporting::Section &rows = report->addSection(SectionKind::Details, 300);
    ReportObject &name = report->addField(rows, "txtNazwa", "Nazwa", {0, 0, 4000, 240});
    // A colour of its own, so that a test can tell a kept design colour from one that the style
    // set.
    name.TextColor = 0x0000FF;
    // Only the left and bottom sides get a border. The own style test relies on the bare top side
    // to show that restyling changes existing borders and adds none.
    name.LeftLineStyle = LineStyle::Single;
    name.BottomLineStyle = LineStyle::Single;
    report->addField(rows, "numKwota", "Kwota", {4200, 0, 1800, 240});
    report->addLine(rows, "linDol", {0, 280}, {9000, 280});
    // A summary rather than a plain field. Its name starts with "sum", so it has to take the
    // RapElePoleSuma style.
    report->addSummary(rows, "sumKwota", "Kwota", reporting::SummaryFunction::Sum, {6000, 0, 1800, 240});
    return report;
}

QByteArray pngLogo()
{
    // A real encoded picture, in contrast to the plain text bytes that one of the missing logo
    // cases stores.
    return testing_support::pngLogo({40, 30}, Qt::darkBlue);
}

// The program's printer and the current style are shared by the whole process. The fixture
// therefore sets both before a test and puts them back afterwards, so that no test sees what
// another left behind.
class StyleTest : public ReportsFixture {
protected:
    void SetUp() override
    {
        ReportsFixture::SetUp();
        // Read before the test printer is chosen below, since TearDown restores this name.
        savedPrinter = shell::programPrinter().printerName();
        const testing_support::TestPrinter queue = testing_support::testPrinter();
        // Without a test queue the name is empty and the printer stays the one the program already
        // had. Tests compare with printer() for that reason, not with a fixed name.
        if (!queue.name.isEmpty())
            shell::programPrinter().setPrinterName(queue.name);
        reports::RepStyleCurrent() = reports::RepStyleRec{};
    }
    void TearDown() override
    {
        shell::programPrinter().setPrinterName(savedPrinter);
        reports::RepStyleCurrent() = reports::RepStyleRec{};
        ReportsFixture::TearDown();
    }
    // Replaces whatever dbfir holds by a single row. Call it before styleIt, because the job takes
    // the company's logo from the database when it is built.
    void storeLogo(const QByteArray &bytes)
    {
        execute("DELETE FROM dbfir");
        // A zero byte is stored after the picture. An empty array thus becomes a value of one zero
        // byte, not an empty one, and that is what the "no logo stored" case tests.
        execute("INSERT INTO dbfir (nazwa, Logo) VALUES ('Firma', ?)", {bytes + QByteArray(1, '\0')});
    }
    // The standard style, as the database gives it on first use.
    static reports::RepStyleRec standard()
    {
        reports::RepStyleRec style;
        style.RapStandard = "1";
        return style;
    }
    // Every field but the flag keeps the record's default, so a test sets just the values it is
    // about. The element styles are empty by default and change nothing.
    static reports::RepStyleRec own()
    {
        reports::RepStyleRec style;
        style.RapStandard = "0";
        return style;
    }
    // The job of a print of the paper as the print dialog resolves it from the program's printer,
    // the margins saved for it and the company's logo.
    static reports::PrintJob jobFor(const QString &paper, bool bezlogo = false)
    {
        reports::PrintJob job;
        job.title = "Sprzedaż";
        job.paper = paper;
        job.ident = "ID-7";
        job.bezlogo = bezlogo;
        // The same name under which tests save margins with RegPrintKeySave. With another name
        // here the saved margins would not be the ones looked up.
        job.printer = printer();
        // Margins are fixed at this point, so a test has to save its margin key before it builds
        // the job.
        job.page = reports::pageSetup(shell::programPrinter(), paper);
        job.logo = reports::companyLogo(base());
        job.banner = reports::bannerText();
        return job;
    }
    // Entry n of the header goes to nagRapn: entry 2, the street, is read back from nagRap2. Entry
    // 0 only fills the place before the first line. The style is passed by reference because the
    // styling may change it, as it does with the logo's place under the standard style.
    void styleIt(Report &report, reports::RepStyleRec &style, bool bezlogo = false,
                 const QStringList &header = {"", "Firma", "ul. Długa 1", "tel. 1"})
    {
        reports::RepSetStyle(report, style, jobFor("A4", bezlogo), header, "Rok = 2024");
    }
    // The program's printer, whose margins the styling looks up.
    static QString printer() { return shell::programPrinter().printerName(); }
    static double left(const Report &report, const QString &name) { return report.strictObject(name).Left; }

    QString savedPrinter;
};

} // namespace

TEST_F(StyleTest, FirstReadInsertsEveryKeyInOrderWithItsDefault)
{
    // The table has no style rows yet, so this one read has to insert them all as well as fill the
    // record.
    reports::RepStyleRead(reports::RepStyleCurrent());
    QStringList rows;
    // Sorting by rowid returns the rows in the order they were inserted, which is part of what is
    // checked.
    db::Recordset set =
        base().openRecordset("SELECT Indpar, wartosc FROM dbpar ORDER BY rowid", db::RecordsetType::Snapshot);
    for (; !set.eof(); set.moveNext())
        rows << set.value(0).toString() + "=" + set.value(1).toString();
    // The first twelve keys are those with a default that is not empty, listed in the order of
    // styleKeys(). A new key among them shifts the mid(12) below.
    QStringList expected = {"RapStandard=1",     "RapRamStyl=1",          "RapRamGrub=0",        "RapRamCien=0",
                            "RapRamKolLini=0",   "RapRamKolTla=16777215", "RapLogoMiejsce=Lewy", "RapLogoRamka=0",
                            "RapLogoKolRamki=0", "RapLogoCien=0",         "RapLinieStyl=1",      "RapLinieKolor=0"};
    // The remaining 13 of the 25 keys are stored with an empty text, so each is expected as its
    // name and "=".
    for (const QString &key : reports::styleKeys().mid(12))
        expected << key + "=";
    EXPECT_EQ(rows, expected);
    EXPECT_EQ(reports::RepStyleCurrent().RapStandard, "1");
    EXPECT_EQ(reports::RepStyleCurrent().RapRamKolTla, 16777215);
}

TEST_F(StyleTest, StoredTextsThatAreNoNumberKeepTheField)
{
    // Number fields are rounded with halves going to the even neighbour, so "2.5" gives 2 and
    // "3,5" gives 4, with point and comma both accepted. Spaces around a number are ignored. 70000
    // is past a 16 bit range and 99999999999 past a 32 bit one, and both leave the default. Text
    // fields such as RapLogoMiejsce take the stored text unchanged.
    struct Case {
        const char *key;
        const char *stored;
        const char *read; // the field as read, over a record holding the defaults
    };
    const Case cases[] = {
        {"RapRamStyl", "abc", "1"},
        {"RapRamStyl", "", "1"},
        {"RapRamGrub", "2.5", "2"},
        {"RapRamGrub", "3,5", "4"},
        {"RapRamGrub", " 30 ", "30"},
        {"RapRamCien", "70000", "0"},
        {"RapLinieKolor", "-2147483642", "-2147483642"},
        {"RapRamKolTla", "99999999999", "16777215"},
        {"RapLogoMiejsce", "Prawy", "Prawy"},
        {"RapEleNaglowek", "1,x,0", "1,x,0"},
    };
    for (const Case &c : cases) {
        // A new record for each case. With a shared one, a rejected text would keep the value of
        // the case before it instead of the default.
        reports::RepStyleRec style;
        // Leaves the table with the one row of the case, so that the read has to add the other 24
        // itself.
        execute("DELETE FROM dbpar");
        execute("INSERT INTO dbpar (Indpar, wartosc) VALUES (?, ?)", {c.key, c.stored});
        reports::RepStyleRead(style);
        // styleValue gives the field back as text, which lets one table of cases cover number and
        // text fields alike.
        EXPECT_EQ(reports::styleValue(style, c.key), c.read) << c.key << " " << c.stored;
        EXPECT_EQ(count("SELECT Count(*) FROM dbpar"), 25) << "the reading goes on after a bad value";
    }
}

TEST_F(StyleTest, SavingAStandardStyleWritesOnlyItsFlag)
{
    // An own style comes first because its save writes all the fields. That stores the 3 which the
    // second save must not touch.
    reports::RepStyleRec style = own();
    style.RapRamStyl = 3;
    style.RapLinieKolor = reports::kWindowFrameColor;
    style.RapEleTytulRap = "1,0,0,255";
    reports::RepStyleSave(style);
    // The save itself creates the 25 rows, as nothing read the style before it in this test.
    EXPECT_EQ(count("SELECT Count(*) FROM dbpar"), 25);
    EXPECT_EQ(value("SELECT wartosc FROM dbpar WHERE Indpar = 'RapRamStyl'").toString(), "3");
    // The system colour is a negative number and has to keep its sign in the stored text.
    EXPECT_EQ(value("SELECT wartosc FROM dbpar WHERE Indpar = 'RapLinieKolor'").toString(), "-2147483642");
    EXPECT_EQ(value("SELECT wartosc FROM dbpar WHERE Indpar = 'RapEleTytulRap'").toString(), "1,0,0,255");

    style.RapStandard = "1";
    // Changed only in memory. Had the stored value been 3 here as well, the check below could not
    // tell a skipped write from a repeated one.
    style.RapRamStyl = 4;
    reports::RepStyleSave(style);
    EXPECT_EQ(value("SELECT wartosc FROM dbpar WHERE Indpar = 'RapStandard'").toString(), "1");
    EXPECT_EQ(value("SELECT wartosc FROM dbpar WHERE Indpar = 'RapRamStyl'").toString(), "3")
        << "the own style stays stored under a standard one";
}

TEST(StyleElements, SplittingForPrintAndForTheEditor)
{
    // In these cases one of the first three parts counts only when a comma follows it: "1" gives
    // no flag, and "1,1" gives bold but not italic. A colour left out becomes 1 for print, which
    // keeps the object's own, and 0 for the editor. With all four parts present, a part that is no
    // number becomes 0, and halves round to even, so 1.5 gives 2 and 0.5 gives 0.
    struct Case {
        const char *style;
        reports::ElementParts print;
        reports::ElementParts editor;
    };
    const Case cases[] = {
        {"1,0,0,255", {1, 0, 0, 255}, {1, 0, 0, 255}},
        {"0,1,0,1", {0, 1, 0, 1}, {0, 1, 0, 1}},
        {"1", {0, 0, 0, 1}, {0, 0, 0, 0}},
        {"1,1", {1, 0, 0, 1}, {1, 0, 0, 0}},
        {"x,1,2,abc", {0, 1, 2, 0}, {0, 1, 2, 0}},
        {" 1.5,0.5,0,16711680", {2, 0, 0, 16711680}, {2, 0, 0, 16711680}},
        {"", {}, {}},
    };
    // Compares all four parts at once, so a failure names the style text but not the part that
    // differs.
    const auto same = [](const reports::ElementParts &a, const reports::ElementParts &b) {
        return a.bold == b.bold && a.italic == b.italic && a.underline == b.underline && a.color == b.color;
    };
    for (const Case &c : cases) {
        EXPECT_TRUE(same(reports::splitForPrint(c.style), c.print)) << c.style;
        EXPECT_TRUE(same(reports::splitForEditor(c.style), c.editor)) << c.style;
    }
    EXPECT_EQ(reports::joinElement({1, 0, 1, -2147483642}), "1,0,1,-2147483642");
}

TEST(StyleElements, ObjectNamesPickTheirElement)
{
    // The first three letters choose the element, and their case matters: "nagRap1" is a header
    // line while "NagRap1" falls to RapElePoleInne. Names starting with "rap" have to match in
    // full, so "rapFiltr" has its own style but "rapFiltr2" and "rapPakiet" do not.
    const std::pair<const char *, const char *> cases[] = {
        {"nagRap1", "RapEleNaglowek"},   {"nagtxtKolumna", "RapEleNaglowek"}, {"kolNazwa", "RapEleNagKolum"},
        {"txtNazwa", "RapElePoleText"},  {"numKwota", "RapElePoleNume"},      {"datData", "RapElePoleData"},
        {"sumRazem", "RapElePoleSuma"},  {"uwaUwagi", "RapElePoleUwag"},      {"opiNazwa", "RapElePoleOpis"},
        {"tytRaport", "RapEleTytulRap"}, {"ptyRaport", "RapElePodtytul"},     {"rapFiltr", "RapEleFiltrRap"},
        {"rapIdent", "RapEleIdentRap"},  {"rapPakiet", "RapElePoleInne"},     {"NagRap1", "RapElePoleInne"},
        {"rapFiltr2", "RapElePoleInne"},
    };
    for (const auto &[name, key] : cases)
        EXPECT_EQ(reports::elementKeyFor(name), key) << name;
}

TEST(StyleElements, AnElementStyleSetsTheFontAndKeepsColourOne)
{
    ReportObject object;
    // Colour and bold are set beforehand so that both "left alone" and "switched off" can be seen.
    object.TextColor = 0x00FF00;
    object.Font.bold = true;
    reports::RapElementFont(object, "");
    EXPECT_TRUE(object.Font.bold) << "an empty style leaves the object alone";
    // Colour 1 means no change, so the flags are replaced while the colour stays 0x00FF00.
    reports::RapElementFont(object, "0,1,0,1");
    EXPECT_FALSE(object.Font.bold);
    EXPECT_TRUE(object.Font.italic);
    EXPECT_EQ(object.TextColor, 0x00FF00);
    // Runs on the object as the previous style left it. Italic is on at this point, so the flag 2
    // has something to switch off.
    reports::RapElementFont(object, "1,2,1,255");
    EXPECT_TRUE(object.Font.bold);
    EXPECT_FALSE(object.Font.italic) << "a flag other than 1 switches off";
    EXPECT_TRUE(object.Font.underline);
    EXPECT_EQ(object.TextColor, 255);
}

TEST_F(StyleTest, StandardStyleFillsTheHeaderAndKeepsTheDesign)
{
    storeLogo(pngLogo());
    // Top and bottom are 15 mm and left is 20 mm; the 0 says that these are the printer's own
    // margins, not the standard ones. Saved before styleIt, whose job looks them up.
    shell::RegPrintKeySave(printer(), "A4", 0, 15, 15, 20);
    auto report = styledTemplate();
    reports::RepStyleRec style = standard();
    // Asks for the right corner so that the "Lewy" found later can only come from the styling.
    style.RapLogoMiejsce = "Prawy";
    styleIt(*report, style);

    EXPECT_EQ(report->printerName(), printer());
    EXPECT_EQ(report->PaperOrientation, 1);
    // 20 mm at 56.7 twips each. The top and bottom margins follow in the same way: 15 × 56.7 =
    // 850.5.
    EXPECT_DOUBLE_EQ(report->LeftMargin, 1134);
    // The right margin is not a saved value but what the paper leaves: 11906 less the template's
    // 10490 and the left margin, so 282 twips.
    EXPECT_DOUBLE_EQ(report->RightMargin, 11906 - 10490 - 1134);
    EXPECT_DOUBLE_EQ(report->TopMargin, 850.5);
    EXPECT_DOUBLE_EQ(report->BottomMargin, 850.5);
    EXPECT_EQ(report->strictObject("rapPakiet").Text(), reports::bannerText());
    EXPECT_TRUE(reports::bannerText().startsWith("Kalvor Vendro - "));
    EXPECT_EQ(report->strictObject("nagRap2").Text(), "ul. Długa 1");
    // The job's title also lands in ReportComments. Other tests read it to see whether the styling
    // got past the header.
    EXPECT_EQ(report->ReportComments, "Sprzedaż");
    EXPECT_EQ(report->strictObject("rapFiltr").Text(), "Rok = 2024");
    EXPECT_EQ(report->strictObject("rapIdent").Text(), "ID-7");
    EXPECT_EQ(style.RapLogoMiejsce, "Lewy") << "the standard style puts the logo on the left for the run";
    EXPECT_FALSE(report->strictObject("picLogo").Suppress);
    EXPECT_FALSE(report->Logo.isEmpty());
    EXPECT_EQ(report->strictObject("picLogo").LeftLineStyle, LineStyle::None);
    EXPECT_DOUBLE_EQ(left(*report, "nagRap1"), 1500) << "the header stays beside the logo";
    const ReportObject &name = report->strictObject("txtNazwa");
    // The field's colour and the frame's thickness are the template's own, which shows that a
    // standard style does not restyle elements.
    EXPECT_EQ(name.TextColor, 0x0000FF);
    EXPECT_EQ(report->strictObject("boxNaglowek").LineThickness, 15);
}

TEST_F(StyleTest, MarginsFollowTheSavedKeyOfThePrinterAndPaper)
{
    struct Case {
        const char *paper;
        qint16 standard;
        qint16 left;
        double leftTwips;
        double rightTwips;
    };
    // The paper leaves 1416 twips beside a 185 mm template, and as much beside a 272 mm one on its side.
    const Case cases[] = {
        {"A4", 0, 25, 1134, 282}, // the template stays on the paper with 5 mm at its right
        {"A4", 0, 40, 1134, 282},       {"A4", 0, 0, 283.5, 1132.5}, // and 5 mm at its left
        {"A4", 1, 20, 850.5, 565.5},                                 // "Standard": the margins the margins dialog shows
        {"A4<->", 0, 20, 850.5, 565.5}, // landscape templates look under their own code, find none: standard
    };
    for (const Case &c : cases) {
        // Saved under "A4" for every case, the landscape one too, which therefore finds no key of
        // its own. The call replaces the key of the case before.
        shell::RegPrintKeySave(printer(), "A4", c.standard, 10, 10, c.left);
        auto report = styledTemplate();
        reports::RepStyleRec style = standard();
        // The header texts are there only to keep the header from being hidden; the filter is left
        // empty.
        reports::RepSetStyle(*report, style, jobFor(c.paper), {"", "a", "b", "c"}, {});
        EXPECT_DOUBLE_EQ(report->LeftMargin, c.leftTwips) << c.paper << " " << c.left;
        EXPECT_DOUBLE_EQ(report->RightMargin, c.rightTwips) << c.paper << " " << c.left;
        EXPECT_EQ(report->PaperOrientation, QString(c.paper).contains("<->") ? 2 : 1);
    }
}

TEST_F(StyleTest, TheLogoOfTheBuiltInTemplatesStandsInTheCornerTheStyleNames)
{
    storeLogo(pngLogo());
    struct Case {
        const char *standard;
        const char *place;
        bool left;
    };
    // The standard style asks for the left corner whatever the database holds.
    const Case cases[] = {{"1", "Prawy", true}, {"0", "Lewy", true}, {"0", "Prawy", false}};
    // Three templates times three cases. The loop works on the templates the program ships,
    // because their object positions can break the logo's place where the fixture template would
    // not.
    for (const char *name : {"rapDOKNP1", "rapFADOK1", "rapZADOK2"})
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(name) + " " + c.standard + " " + c.place);
            // Loaded anew for each case, since the styling moves and hides objects in the report
            // it gets.
            const auto report = reports::loadTemplate(QString::fromLatin1(name));
            reports::RepStyleRec style;
            style.RapStandard = c.standard;
            style.RapLogoMiejsce = c.place;
            styleIt(*report, style);
            const ReportObject &logo = report->strictObject("picLogo");
            const double width = report->section("Section2")->Width;
            // An assertion rather than an expectation: the position of a hidden logo would say
            // nothing.
            ASSERT_FALSE(logo.Suppress);
            if (c.left) {
                // The logo has to lie wholly in its half of the section: its right edge decides on
                // the left side, its left edge on the right side.
                EXPECT_LT(logo.Right(), width / 2);
                for (const ReportObject *line : report->allObjects())
                    if (line->Name.startsWith("nagRap")) {
                        EXPECT_GE(line->Left, logo.Right()) << line->Name.toStdString() << " beside the logo";
                        EXPECT_GT(line->Width, 0);
                    }
            } else {
                EXPECT_GT(logo.Left, width / 2);
            }
            // The page as printed, for a reviewer to look at.
            const auto pages = report->makePages();
            // One pixel stands for ten twips, which makes 144 pixels an inch. The painter's scale
            // of 0.1 below has to match this division.
            QImage page((pages->pageSize / 10).toSize(), QImage::Format_RGB32);
            // A new QImage holds undefined pixels, so the background has to be filled before
            // painting.
            page.fill(Qt::white);
            QPainter painter(&page);
            painter.scale(0.1, 0.1);
            pages->paintPage(painter, 0);
            // Ends the painting before the image is saved, as the painter still works on it until
            // then.
            painter.end();
            QDir().mkpath(QStringLiteral("test-output"));
            page.save(
                QStringLiteral("test-output/logo-%1-%2-%3.png").arg(QString::fromLatin1(name), c.standard, c.place));
        }
}

TEST_F(StyleTest, LogoLeftOutOrMissingPutsTheHeaderAtTheLeftEdge)
{
    struct Case {
        const char *what;
        QByteArray logo;
        bool bezlogo;
    };
    // Three ways to have no usable logo: the job refuses a good one, nothing is stored, or the
    // stored bytes do not decode. All must give the same layout and none may stop the styling.
    const Case cases[] = {
        {"export without the logo", pngLogo(), true},
        {"no logo stored", QByteArray(), false},
        {"a logo that is no picture", QByteArray("not a picture at all"), false},
    };
    for (const Case &c : cases) {
        storeLogo(c.logo);
        auto report = styledTemplate();
        reports::RepStyleRec style = standard();
        styleIt(*report, style, c.bezlogo);
        EXPECT_TRUE(report->strictObject("picLogo").Suppress) << c.what;
        // All six lines move from 1500 to 120, the left edge of the place the logo gives up. The
        // filter text at 0 is no header line and has to stay.
        for (int n = 1; n <= 6; ++n)
            EXPECT_DOUBLE_EQ(left(*report, QStringLiteral("nagRap%1").arg(n)), 120) << c.what;
        EXPECT_DOUBLE_EQ(left(*report, "rapFiltr"), 0) << c.what;
        EXPECT_EQ(report->ReportComments, "Sprzedaż") << c.what << ": the styling goes on";
    }
}

TEST_F(StyleTest, OwnStyleRestylesFramesLinesAndElements)
{
    storeLogo(pngLogo());
    auto report = styledTemplate();
    reports::RepStyleRec style = own();
    style.RapRamStyl = 1;
    // Differs from the designed 15, so the new thickness is visible.
    style.RapRamGrub = 40;
    style.RapRamKolLini = 255;
    style.RapRamKolTla = 1;
    style.RapRamCien = 1;
    // With the logo on the right the header lines need no room at the left, which is why they are
    // expected at 120 below although the logo shows.
    style.RapLogoMiejsce = "Prawy";
    style.RapLogoRamka = 1;
    style.RapLogoKolRamki = 0x00FF00;
    style.RapLogoCien = 1;
    // Deliberately not the frame's style: 3 gives dashes and 1 a single line. The checks below can
    // then tell that field borders follow the line settings and not the frame settings.
    style.RapLinieStyl = 3;
    style.RapLinieKolor = 0x808080;
    // The last 1 keeps the colour, so the header lines turn bold and stay black.
    style.RapEleNaglowek = "1,0,0,1";
    style.RapElePoleText = "0,1,1,16711680";
    style.RapElePoleSuma = "1,0,0,0";
    styleIt(*report, style);

    const ReportObject &frame = report->strictObject("boxNaglowek");
    EXPECT_EQ(frame.LineStyle, LineStyle::Single);
    EXPECT_EQ(frame.LineThickness, 40);
    EXPECT_EQ(frame.LineColor, 255);
    EXPECT_EQ(frame.FillColor, reporting::kTransparent) << "colour 1 keeps the designed fill";
    EXPECT_TRUE(frame.HasDropShadow);
    const ReportObject &line = report->strictObject("linDol");
    EXPECT_EQ(line.LineStyle, LineStyle::Dash);
    EXPECT_EQ(line.LineColor, 0x808080);
    const ReportObject &name = report->strictObject("txtNazwa");
    EXPECT_TRUE(name.Font.italic && name.Font.underline && !name.Font.bold);
    EXPECT_EQ(name.TextColor, 16711680);
    EXPECT_EQ(name.LeftLineStyle, LineStyle::Dash);
    EXPECT_EQ(name.BottomLineStyle, LineStyle::Dash);
    EXPECT_EQ(name.TopLineStyle, LineStyle::None) << "a side without a border stays without";
    EXPECT_EQ(name.BorderColor, 0x808080);
    EXPECT_TRUE(report->strictObject("sumKwota").Font.bold) << "summaries are sum fields";
    EXPECT_TRUE(report->strictObject("nagRap1").Font.bold);
    EXPECT_EQ(report->strictObject("nagRap1").TextColor, reporting::kBlack);
    for (int n = 1; n <= 6; ++n)
        EXPECT_DOUBLE_EQ(left(*report, QStringLiteral("nagRap%1").arg(n)), 120);
    const ReportObject &logo = report->strictObject("picLogo");
    EXPECT_FALSE(logo.Suppress);
    // Right edge of the frame less the logo's width and a gap of 115 twips: 10000 - 1200 - 115 =
    // 8685. The leading 0 is the frame's left.
    EXPECT_DOUBLE_EQ(logo.Left, 0 + 10000 - 1200 - 115);
    EXPECT_EQ(logo.BorderColor, 0x00FF00);
    EXPECT_TRUE(logo.HasDropShadow);
    EXPECT_EQ(logo.TopLineStyle, LineStyle::Single);
    EXPECT_EQ(style.RapLogoMiejsce, "Prawy");
}

TEST_F(StyleTest, OwnStyleWithoutLinesOrLogo)
{
    // A good logo is stored, so its hiding can only come from the empty place in the style.
    storeLogo(pngLogo());
    auto report = styledTemplate();
    reports::RepStyleRec style = own();
    // Style 0 hides the line objects and takes the borders off the fields, but the frame has its
    // own style and stays visible.
    style.RapLinieStyl = 0;
    style.RapRamStyl = 3;
    // Asks for a thickness that must not be used: style 3 is a dashed line, and in the own style
    // test only the single line took the new value.
    style.RapRamGrub = 60;
    style.RapLogoMiejsce = "";
    styleIt(*report, style);
    EXPECT_TRUE(report->strictObject("linDol").Suppress);
    EXPECT_FALSE(report->strictObject("boxNaglowek").Suppress);
    EXPECT_EQ(report->strictObject("boxNaglowek").LineStyle, LineStyle::Dash);
    EXPECT_EQ(report->strictObject("boxNaglowek").LineThickness, 15) << "a dashed frame keeps its thickness";
    EXPECT_EQ(report->strictObject("txtNazwa").LeftLineStyle, LineStyle::None);
    EXPECT_EQ(report->strictObject("txtNazwa").BottomLineStyle, LineStyle::None);
    EXPECT_EQ(report->strictObject("txtNazwa").TextColor, 0x0000FF) << "empty element styles change nothing";
    EXPECT_TRUE(report->strictObject("picLogo").Suppress);
    EXPECT_DOUBLE_EQ(left(*report, "nagRap3"), 120);
}

TEST_F(StyleTest, FailuresEndTheStylingWhereTheyHappen)
{
    {
        // The recorder has to exist before the styling runs so that it catches what is reported.
        // Each block has its own, so errors of one failure do not show up in the next.
        shell::ErrorRecorder errors;
        auto report = styledTemplate();
        reports::RepStyleRec style = standard();
        // Four entries, all empty: a valid header with nothing to show. It hides the section and
        // is no error.
        styleIt(*report, style, false, {"", "", "", ""});
        EXPECT_TRUE(report->section("Section2")->Suppress) << "empty header lines hide the header";
        EXPECT_TRUE(errors.procedures().isEmpty());
    }
    {
        shell::ErrorRecorder errors;
        auto report = styledTemplate();
        reports::RepStyleRec style = standard();
        styleIt(*report, style, false, {"", "Firma", "Adres"});
        EXPECT_EQ(errors.procedures(), QStringList{"RepSetStyle"}) << "a header shorter than three lines";
        EXPECT_EQ(report->strictObject("nagRap2").Text(), "Adres");
        EXPECT_TRUE(report->ReportComments.isEmpty()) << "the steps after the failure do not run";
    }
    {
        shell::ErrorRecorder errors;
        auto report = std::make_shared<Report>();
        // A page header without any objects. The printer is set before the banner is looked for,
        // so the failure leaves the printer's name in place.
        report->addSection(SectionKind::PageHeader, 200);
        reports::RepStyleRec style = own();
        styleIt(*report, style);
        EXPECT_EQ(errors.procedures(), QStringList{"RepSetStyle"}) << "a template without its banner";
        EXPECT_EQ(report->printerName(), printer()) << "the steps before it stay done";
    }
    {
        shell::ErrorRecorder errors;
        auto report = styledTemplate();
        reports::RepStyleRec style = own();
        // No line style has this number. RapSetElement reports the error itself, so RepSetStyle
        // carries on and still sets the title.
        style.RapLinieStyl = 9;
        styleIt(*report, style);
        EXPECT_EQ(errors.procedures(), QStringList{"RapSetElement"}) << "a line style the report does not know";
        EXPECT_EQ(report->ReportComments, "Sprzedaż") << "the styling goes on after the element walk";
    }
}
