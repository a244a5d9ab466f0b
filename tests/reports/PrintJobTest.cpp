// The print job is the whole input of a print run: a job written out as a literal prints every
// family of templates (document printouts, the issue note, register lists, cards, the envelope,
// the products' pictures, a parameter report, the monthly note, the chart and the balance) with
// the company, identifier, imprint, margins, logo and date it holds, though the database holds
// others, and the run reads no parameter row and no company data besides its records and the
// document. The dialog's own resolution on a read-only copy of a database that never printed
// prints every template of the catalogue and leaves the file as it was.
#include "SeededFixture.h"

#include "reports/DocumentPrintout.h"
#include "reports/PrintRun.h"
#include "reports/ReportPrint.h"
#include "reports/ReportStyle.h"
#include "reports/ReportTemplates.h"
#include "reports/TemplateHandlers.h"
#include "reports/rapPrint.h"
#include "support/PrintDialog.h"
#include "support/ReportFixtures.h"
#include "support/StatementLog.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

namespace {

using reports::RepParamRow;

// Pictures of that size in the PDF, by pdfimages' list.
int picturesOfSize(const QString &pdf, const QSize &size)
{
    int found = 0;
    const QStringList lines = testing_support::runTool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf})
                                  .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString &line : lines.mid(2)) {
        const QStringList columns = line.simplified().split(QLatin1Char(' '));
        if (columns.size() > 4 && columns[3].toInt() == size.width() && columns[4].toInt() == size.height())
            ++found;
    }
    return found;
}

QByteArray fileHash(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(&file);
    return hash.result();
}

const QSize kLogo{60, 40};
const QSize kPicture{30, 30};
const QSize kChart{300, 200};

class PrintJobTest : public SeededReportsFixture {
protected:
    void SetUp() override
    {
        testing_support::StatementLog::install(); // before the database opens
        SeededReportsFixture::SetUp();
        insert("swgpr", {{"Nazwa", "Towary"}, {"Rodzaj", "Towary"}});
        insert("swpro", {{"Nazwa", "Kubek"},
                         {"Indjed", "szt"},
                         {"Indvat", "23"},
                         {"Rysunek", "<Dokumenty>\\kubek.png"},
                         {"Indgpr", value("SELECT max(Indgpr) FROM swgpr")}});
        execute("UPDATE fapoz SET Indpro = ?, Nazwa = 'Kubek', Indjed = 'szt'",
                {value("SELECT max(Indpro) FROM swpro")});
        execute("UPDATE zapoz SET RejVAT = True, MiesVAT = 5, RokVAT = 2024, WartNetto = 50");
        execute("UPDATE zadok SET Indkon = ?, Nazkon = 'Alfa', Numdok = 'FZ 7/05/24'", {withPersons});
        insert("swkla", {{"indksp", "PKWiU"}, {"symksp", "10.1"}, {"nazwa", "Mięso"}});
        // What the database holds in place of what the jobs carry.
        insert("dbfir", {{"nazwa", "Firma z bazy"}, {"Naglowek1", "Firma z bazy"}, {"NIP", "111-111-11-11"}});
        insert("dbpar", {{"Indpar", "SYGOPLATY"}, {"wartosc", "OPŁATA Z BAZY"}});
        for (const QString &designer : reports::designerNames())
            insert("dbpar", {{"Indpar", designer}, {"wartosc", "ID-Z-BAZY"}});
        QFile picture(documents.filePath(QStringLiteral("kubek.png")));
        ASSERT_TRUE(picture.open(QIODevice::WriteOnly));
        picture.write(testing_support::pngLogo(kPicture, Qt::green));
    }
    void TearDown() override
    {
        testing_support::endPrintRuns();
        SeededReportsFixture::TearDown();
    }

    // A job of the template written out whole, exporting to `pdf`: what the print dialog would
    // resolve, each value the test's own.
    reports::PrintJob literalJob(const QString &szablon, const QString &mask, const QString &paper,
                                 const reports::WindowView &window, const reports::RepParamList &params,
                                 const std::array<QVariant, 9> &parRap, reports::CopyMark mark,
                                 const QString &pdf) const
    {
        return {
            .database = base(),
            .mode = reports::PrintMode::Export,
            .request = {.MasSzab = mask, .Caption = QStringLiteral("Wydruk z zadania"), .ParRap = parRap},
            .szablon = szablon,
            .title = QStringLiteral("Wydruk z zadania"),
            .paper = paper,
            .params = params,
            .style = {.RapStandard = QStringLiteral("1")},
            .exportOptions = {.DestinationType = 1, .DiskFileName = pdf, .FormatType = reporting::kFormatPdf},
            .registers = {.sales = sales, .salesName = QStringLiteral("Rejestr z zadania")},
            .window = window,
            .mark = mark,
            .page = {.leastMargin = 5 * reports::kTwipsPerMm, .top = 20, .bottom = 20, .left = 12},
            .company = {.found = true,
                        .lines = {QStringLiteral("Firma z zadania"), QStringLiteral("ul. Zadaniowa 1"), QString()},
                        .nip = QStringLiteral("677-000-00-00"),
                        .nipUe = QStringLiteral("PL6770000000")},
            .logo = testing_support::pngLogo(kLogo),
            .banner = QStringLiteral("Baner z zadania"),
            .ident = QStringLiteral("ID-Z-ZADANIA"),
            .imprint = QStringLiteral("OPŁATA Z ZADANIA"),
            .documentsFolder = documents.path(),
            .date = QDate(2031, 2, 3),
            .report = reports::loadTemplate(reports::RepDesignerName(szablon)),
        };
    }
    // The PDF's first page as a picture, for a reviewer to look at.
    static void keepPicture(const QString &pdf, const QString &name)
    {
        QDir().mkpath(QStringLiteral(VENDRO_PRINTOUTS_DIR));
        testing_support::runTool(QStringLiteral("pdftoppm"),
                                 {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"),
                                  QStringLiteral("-singlefile"), pdf, QStringLiteral(VENDRO_PRINTOUTS_DIR "/") + name});
    }
    reports::WindowView windowView(const QString &name) const
    {
        return {.open = true, .sql = windowSql(name), .filter = QStringLiteral("Filtr z zadania")};
    }

    QTemporaryDir documents;
    QTemporaryDir out;
};

TEST_F(PrintJobTest, AJobWrittenOutWholePrintsEveryFamilyFromWhatItHolds)
{
    const std::array<QVariant, 9> invoice{QVariant(), sales, "FV 1/05/24", "FVAT", "NETTO", "POZYCJA", false};
    const std::array<QVariant, 9> wdt{QVariant(), sales, "FV 1/05/24", "FWDT", "NETTO", "POZYCJA", false};
    // The document printouts' rows: copy marks (3) and the duplicate (4).
    const reports::RepParamList copies{{}, {}, {}, {.Value = "ory"}, {.Text = "Tak", .Value = "Tak"}};
    const reports::RepParamList note{
        {}, {.Text = "Sprzedaż krajowa", .Value = sales}, {.Text = "5.2024", .Value = "5.2024"}};
    reports::WindowView chart{.open = true, .filter = "Wykres z zadania", .boxes = {{"cmbRok", "2024"}}};
    chart.chart = QImage::fromData(testing_support::pngLogo(kChart, Qt::darkCyan));
    reports::WindowView balance = windowView("karSPBIL");
    balance.boxes = {{"cmbRodzaj", "Sprzedaż"}, {"cmbGrupa", "Kontrahenci"}};
    const QStringList original{"ORYGINAŁ", "Nr FV 1/05/24", "DUPLIKAT DOKUMENTU - data wystawienia: 03.02.2031",
                               "NIP: 677-000-00-00"};
    using enum reports::CopyMark;
    // clang-format off
    const struct Case {
        const char *szablon;
        const char *mask;
        const char *paper;
        reports::WindowView window;
        reports::RepParamList params;
        std::array<QVariant, 9> parRap;
        reports::CopyMark mark;
        QStringList shows;
        QList<QSize> pictures;
    } cases[] = {
        // szablon    mask     paper    window                  params  parRap   mark      shows                                                            pictures
        {"rapDOKNP1", "DOKNP", "A4",    {},                     copies, invoice, Original, original,                                                        {kLogo}},
        {"rapDOKWD1", "DOKWD", "A4",    {},                     copies, wdt,     Copy,     {"KOPIA", "NIP UE: PL6770000000"},                               {kLogo}},
        {"rapDOKWZ1", "DOKNP", "A4",    {},                     {},     invoice, None,     {"do dokumentu", "Kubek"},                                       {kLogo}},
        {"rapFADOK1", "FADOK", "A4",    windowView("karFADOK"), {},     {},      None,     {"Rejestr: Rejestr z zadania", "FV 1/06/24", "Filtr z zadania"}, {kLogo}},
        {"rapWIKON1", "WIKON", "A4",    windowView("karSWKON"), {},     {},      None,     {"Alfa", "Beta"},                                                {kLogo}},
        {"rapKOKON1", "WIKON", "A4",    windowView("karSWKON"), {},     {},      None,     {"Alfa", "OPŁATA Z ZADANIA"},                                    {}},
        {"rapSWPRO3", "SWPRO", "A4",    windowView("karSWPRO"), {},     {},      None,     {"Kubek"},                                                       {kLogo, kPicture}},
        {"rapSPKON1", "SPKON", "A4",    {},                     {},     {},      None,     {"FV 1/05/24"},                                                  {kLogo}},
        {"rapSPNOT1", "SPNOT", "A4",    {},                     note,   {},      None,     {"Rejestr: Sprzedaż krajowa", "za miesiąc: 5.2024"},             {kLogo}},
        {"rapSPWYK2", "SPWYK", "A4<->", chart,                  {},     {},      None,     {"Wykres z zadania", "Rok: 2024"},                               {kLogo, kChart}},
        {"rapSPBIL1", "SPBIL", "A4",    balance,                {},     {},      None,     {"Rodzaj: Sprzedaż wg: Kontrahenci"},                            {kLogo}},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.szablon);
        const QString pdf = out.filePath(QString::fromLatin1(c.szablon) + QStringLiteral(".pdf"));
        const reports::PrintJob job =
            literalJob(QString::fromLatin1(c.szablon), QString::fromLatin1(c.mask), QString::fromLatin1(c.paper),
                       c.window, c.params, c.parRap, c.mark, pdf);
        testing_support::StatementLog log;
        const auto made = reports::RepPrint(job, {});
        ASSERT_NE(made, nullptr);
        EXPECT_TRUE(errors.reports().empty()) << errors.procedures().join(", ").toStdString();
        const QString text = testing_support::runTool(QStringLiteral("pdftotext"),
                                                      {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        QStringList shows = c.shows;
        // The envelope carries no header, identifier or date of its own.
        if (QString::fromLatin1(c.szablon) != QLatin1String("rapKOKON1")) {
            shows << "Firma z zadania"
                  << "ID-Z-ZADANIA"
                  << "03.02.2031";
            EXPECT_DOUBLE_EQ(made->LeftMargin, 12 * reports::kTwipsPerMm);
            EXPECT_DOUBLE_EQ(made->TopMargin, 20 * reports::kTwipsPerMm);
        }
        for (const QString &shown : shows)
            EXPECT_TRUE(text.contains(shown)) << shown.toStdString() << "\n" << text.toStdString();
        for (const char *database : {"Firma z bazy", "ID-Z-BAZY", "OPŁATA Z BAZY"})
            EXPECT_FALSE(text.contains(QString::fromUtf8(database))) << database;
        for (const QSize &size : c.pictures)
            EXPECT_GE(picturesOfSize(pdf, size), 1) << size.width() << "x" << size.height();
        // Of the database the run read its records and its document, no parameter and no company row.
        EXPECT_EQ(log.reading(QStringLiteral("dbpar")), QStringList());
        EXPECT_EQ(log.statements().filter(QStringLiteral("Naglowek1")), QStringList());
        EXPECT_EQ(log.statements().filter(QStringLiteral("SELECT logo")), QStringList());
    }
}

// The yearly chart prints on one sheet under its title, the company and the year: at the standard
// margins (15 mm) and at a user's wider ones, where it is drawn smaller. The sheets are left as
// pictures for a reviewer.
TEST_F(PrintJobTest, TheYearlyChartPrintsOnOneSheetUnderItsTitle)
{
    const QSize size{1200, 700};
    reports::WindowView chart{.open = true, .filter = "Sprzedaż - Miesiące", .boxes = {{"cmbRok", "2026"}}};
    chart.chart = QImage::fromData(testing_support::pngLogo(size, Qt::darkCyan));
    for (const int margin : {reports::kStandardMarginMm, 25}) {
        SCOPED_TRACE(margin);
        const QString pdf = out.filePath(QStringLiteral("wykres%1.pdf").arg(margin));
        reports::PrintJob job = literalJob("rapSPWYK2", "SPWYK", "A4<->", chart, {}, {}, reports::CopyMark::None, pdf);
        job.page.top = job.page.bottom = job.page.left = margin;
        ASSERT_NE(reports::RepPrint(job, {}), nullptr);
        EXPECT_EQ(testing_support::pdfPages(pdf), 1);
        EXPECT_EQ(picturesOfSize(pdf, size), 1);
        const QString text = testing_support::pdfText(pdf);
        for (const char *shown : {"Zestawienia roczne", "Sprzedaż - Miesiące", "Rok: 2026", "Firma z zadania"})
            EXPECT_TRUE(text.contains(QString::fromUtf8(shown))) << shown << "\n" << text.toStdString();
        keepPicture(pdf, QStringLiteral("wykres-marginesy%1").arg(margin));
    }
}

// A caption prints only with its value: the full business card of a contractor without a tax
// number, address parts, fax, e-mail, web page, bank or remarks prints none of their captions and
// no dangling comma; the label of a product without a price has no price words; an invoice without
// a payment form no "Płatność:", without a sale date no "Data sprzedaży"; the contractors' list no
// "Razem:" with nothing to sum.
TEST_F(PrintJobTest, ACaptionPrintsOnlyWithItsValue)
{
    execute("UPDATE swkon SET NumIde = '525-000-00-00', Miejscowosc = 'Kraków', Telefon = '12 345 67 89' "
            "WHERE Nazwa = 'Alfa'");
    execute("UPDATE swpro SET Cenabr = Null");
    insert("swpro", {{"Nazwa", "Talerz"},
                     {"Indjed", "szt"},
                     {"Indvat", "23"},
                     {"Cenabr", 12.5},
                     {"Indgpr", value("SELECT max(Indgpr) FROM swgpr")}});
    execute("UPDATE fadok SET Indfpl = Null WHERE Numer = 'FV 1/06/24'");
    const std::array<QVariant, 9> paid{QVariant(), sales, "FV 1/05/24", "FVAT", "NETTO", "POZYCJA", false};
    const std::array<QVariant, 9> unpaid{QVariant(), sales, "FV 1/06/24", "FVAT", "NETTO", "POZYCJA", false};
    const reports::RepParamList copies{{}, {}, {}, {.Value = "ory"}};
    // A caption ending its line, as pdftotext lays the page out; the label's price words stand on a
    // line of their own beside a price of a larger font, and are counted instead.
    const QRegularExpression alone(
        QStringLiteral("(NIP|Adres|Telefon|Faks|E-mail|WWW|Bank|Rachunek|Uwagi|Płatność|Razem):\\s*$|Adres:\\s*,|"
                       "Data sprzedaży\\s*$"),
        QRegularExpression::MultilineOption);
    const struct Case {
        const char *szablon;
        const char *mask;
        reports::WindowView window;
        reports::RepParamList params;
        std::array<QVariant, 9> parRap;
        QStringList shows; // once each
    } cases[] = {
        {"rapWIKON2", "WIKON", windowView("karSWKON"), {}, {}, {"NIP: 525-000-00-00", "Adres: Kraków", "Telefon:"}},
        {"rapWIPRO1", "WIPRO", windowView("karSWPRO"), {}, {}, {"Cena brutto:", "12,50", "zł", "zł / szt"}},
        {"rapDOKNP1", "DOKNP", {}, copies, paid, {"Płatność:"}},
        {"rapDOKNP1", "DOKNP", {}, copies, unpaid, {}},
        {"rapSWKON1", "SWKON", windowView("karSWKON"), {}, {}, {"Alfa"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE((QString::fromLatin1(c.szablon) + c.parRap[2].toString()).toStdString());
        const QString pdf = out.filePath(QStringLiteral("etykiety.pdf"));
        const reports::PrintJob job = literalJob(
            QString::fromLatin1(c.szablon), QString::fromLatin1(c.mask), QStringLiteral("A4"), c.window, c.params,
            c.parRap, c.params.isEmpty() ? reports::CopyMark::None : reports::CopyMark::Original, pdf);
        ASSERT_NE(reports::RepPrint(job, {}), nullptr);
        const QString text = testing_support::runTool(QStringLiteral("pdftotext"),
                                                      {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        EXPECT_FALSE(alone.match(text).hasMatch()) << alone.match(text).captured(0).toStdString() << "\n"
                                                   << text.toStdString();
        for (const QString &shown : c.shows)
            EXPECT_EQ(text.simplified().count(shown), 1) << shown.toStdString() << "\n" << text.toStdString();
        if (QString::fromLatin1(c.szablon) == QLatin1String("rapDOKNP1") && c.shows.isEmpty()) {
            EXPECT_FALSE(text.contains(QStringLiteral("Płatność")));
        }
        keepPicture(pdf,
                    QStringLiteral("etykiety-") + QString::fromLatin1(c.szablon) +
                        c.parRap[2].toString().replace(QLatin1Char('/'), QLatin1Char('-')).remove(QLatin1Char(' ')));
    }
}

// A database that never printed, opened read-only: the main window opens and every template of the
// catalogue prints through the print dialog, nothing is reported and the file stays byte for byte as
// it was.
TEST_F(PrintJobTest, OnAReadOnlyFileThatNeverPrintedEveryTemplatePrintsAndNothingIsWritten)
{
    execute("DELETE FROM dbpar WHERE Indpar = 'SYGOPLATY' Or Indpar Like 'rap*'");
    connection::BaseDisconnect();
    const QByteArray before = fileHash(file.path());
    ASSERT_FALSE(before.isEmpty());
    ASSERT_TRUE(connection::BaseConnect(file.path(), {}, true, false));
    ASSERT_TRUE(base().isReadOnly());
    mainWindow(sales, purchase);
    reports::InstallCommands();
    reports::installTemplateLoader();
    reports::RepObjectsRelease();
    openRegisterWindows();

    QSet<QString> printed;
    for (const QString &mask : reports::catalogueMasks()) {
        const reports::ReportParameters parameters =
            mask.startsWith(QLatin1String("DOK"))
                ? reports::ReportParameters{QVariant(), sales, "FV 1/05/24", "FVAT",     "NETTO",
                                            "POZYCJA",  false, QVariant(),   withPersons}
                : reports::ReportParameters{QVariant(), withPersons};
        reports::rapPrint *dialog = testing_support::openReportDialog(
            window.get(), mask, QStringLiteral("Tylko do odczytu ") + mask, parameters);
        ASSERT_NE(dialog, nullptr) << mask.toStdString();
        if (mask.endsWith(QLatin1String("NOT")))
            reports::RepStan().param(2)->Value = QStringLiteral("5.2024");
        for (int entry = 0; entry < dialog->lstSzablon->ListCount(); ++entry) {
            const QString name = dialog->lstSzablon->itemKey(entry).toString();
            if (printed.contains(reports::RepDesignerName(name)))
                continue;
            SCOPED_TRACE((mask + " " + name).toStdString());
            const QString pdf = out.filePath(name + QStringLiteral(".pdf"));
            if (testing_support::exportToPdf(*dialog, name, pdf))
                printed.insert(reports::RepDesignerName(name));
            EXPECT_EQ(errors.procedures(), QStringList());
        }
        dialog->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    const QStringList all = reports::designerNames();
    EXPECT_EQ(printed, QSet<QString>(all.begin(), all.end()));
    for (const ui::Request &asked : script.asked())
        ADD_FAILURE() << "asked: " << asked.text.toStdString();
    testing_support::endPrintRuns();
    windows.clear();
    connection::BaseDisconnect();
    EXPECT_EQ(fileHash(file.path()), before) << "the file is unchanged";
}

} // namespace
