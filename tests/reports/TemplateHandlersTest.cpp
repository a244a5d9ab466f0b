// The handlers templates run while sections are formatted, on a connected database: the logo in
// every page header and on every envelope, the envelope's postage imprint, the products' pictures
// by running number, and the chart of the yearly summaries the job holds.
#include "ReportsFixture.h"
#include "support/ReportFixtures.h"

#include "masterdata/Contractors.h"
#include "masterdata/Products.h"
#include "platform/reporting/Document.h"
#include "platform/ui/Script.h"
#include "reports/RepFieldsSet.h"
#include "reports/ReportTemplates.h"
#include "reports/TemplateHandlers.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <map>

namespace {

using reporting::DrawItem;

// Compared word for word with the text the script collects, so a change to the program's message
// has to be made here too.
const QString kPicturesMessage = QStringLiteral(
    "Przekroczony zakres pozycji raportu. Raport może zawierać do 100 pozycji. Dla pozycji większych od 100 "
    "rysunki nie są drukowane. Zmniejsz liczbę pozycji raportu i spróbuj ponownie.");

// Tests find a picture in the PDF by its pixel size, so pictures that must be told apart need
// different sizes.
QByteArray pngOf(const QSize &size, Qt::GlobalColor colour)
{
    return testing_support::pngLogo(size, colour);
}

// How many images of that size the PDF holds, by pdfimages' list.
int pdfImagesOfSize(const QString &path, const QSize &size)
{
    const QStringList lines =
        testing_support::runTool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), path}).split(QLatin1Char('\n'));
    int found = 0;
    // The first two lines of the list are the column titles and a rule, so the rows start at the
    // third.
    for (const QString &line : lines.mid(2)) {
        // Columns are padded with runs of spaces; simplified() makes each run one space, so that
        // splitting gives exactly one entry per column.
        const QStringList columns = line.simplified().split(QLatin1Char(' '));
        // Width and height are the fourth and fifth columns, after page, number and type. The size
        // check skips the empty line that follows the last row.
        if (columns.size() > 4 && columns[3].toInt() == size.width() && columns[4].toInt() == size.height())
            ++found;
    }
    return found;
}

class TemplateHandlersTest : public ReportsFixture {
protected:
    void SetUp() override
    {
        ReportsFixture::SetUp();
        // The contractors' group and the products' group, unit and VAT rate. They come first
        // because the rows that addContractors and addProducts insert refer to them.
        insert("swgko", {{"Nazwa", "Odbiorcy"}});
        insert("swgpr", {{"Nazwa", "Towary"}, {"Rodzaj", "Towary"}});
        insert("swjed", {{"Indjed", "szt"}, {"Nazwa", "sztuka"}});
        insert("swvat", {{"Indvat", "23"}, {"nazwa", "23%"}, {"wartosc", 23}});
    }

    void addContractors(int count)
    {
        // The group's key is given by the database, so it is read back instead of assumed. SetUp
        // inserts just one group, so the first row is the right one.
        const QVariant group =
            base().openRecordset(QStringLiteral("SELECT Indgko FROM swgko"), db::RecordsetType::Snapshot).value(0);
        // Names carry the number padded to three digits, so sorting by name keeps the order of
        // insertion: "Kontrahent 002" comes before "Kontrahent 010". The house number is the same
        // n, which lets a test recognise one contractor's address.
        for (int n = 1; n <= count; ++n)
            insert("swkon", {{"Nazwa", QStringLiteral("Kontrahent %1").arg(n, 3, 10, QLatin1Char('0'))},
                             {"Symbol", QStringLiteral("K%1").arg(n)},
                             {"Indgko", group},
                             {"Aktywny", true},
                             {"Kod", "30-001"},
                             {"Miejscowosc", "Kraków"},
                             {"Ulica", "Długa"},
                             {"NrDomu", QString::number(n)}});
    }
    // The contractors register's own statement, as the envelope and the lists get it.
    static db::Recordset contractors()
    {
        return base().openRecordset(QString::fromUtf8(masterdata::RegisterSelect) + QStringLiteral(" WHERE ") +
                                        QString::fromUtf8(masterdata::RegisterJoin) +
                                        QStringLiteral(" ORDER BY swkon.Nazwa"),
                                    db::RecordsetType::Snapshot);
    }
    // Adds one product for each entry, in order; an empty entry makes a product without a picture.
    void addProducts(const QStringList &pictures)
    {
        const QVariant group =
            base().openRecordset(QStringLiteral("SELECT Indgpr FROM swgpr"), db::RecordsetType::Snapshot).value(0);
        // Numbers start at 1 while the list starts at 0. The symbol is padded to three digits
        // because products() sorts by it as text, and the running number in the report has to
        // equal n, up to P102.
        for (int n = 1; n <= pictures.size(); ++n)
            insert("swpro", {{"Symbol", QStringLiteral("P%1").arg(n, 3, 10, QLatin1Char('0'))},
                             {"Nazwa", QStringLiteral("Produkt %1").arg(n)},
                             {"Indgpr", group},
                             {"Aktywny", true},
                             {"Rysunek", pictures[n - 1]},
                             {"Indjed", "szt"},
                             {"Indvat", "23"}});
    }
    // Rysunek first: the handler finds it by name wherever the statement puts it.
    static db::Recordset products()
    {
        return base().openRecordset(
            QStringLiteral("SELECT swpro.Rysunek, swpro.Symbol, swpro.Nazwa, swpro.cenanet FROM swpro "
                           "ORDER BY swpro.Symbol"),
            db::RecordsetType::Snapshot);
    }

    // Exporting twice under one name in a test writes to the same path, so read a PDF before
    // exporting the next. The returned path is valid while the fixture's folder exists.
    QString exportPdf(reporting::Report &report, const QString &name)
    {
        report.ExportOptions.FormatType = reporting::kFormatPdf;
        report.ExportOptions.DiskFileName = dir.filePath(name + QStringLiteral(".pdf"));
        report.Export();
        return report.ExportOptions.DiskFileName;
    }

    // Which products (by running number) show a picture, and whether each showed it in the
    // picture object of its own number.
    static std::map<int, QString> picturesShown(const reporting::Document &document)
    {
        std::map<int, QString> shown;
        // Kept across pages and items: a picture belongs to the last numLp seen before it. This
        // holds as long as the row's number comes ahead of its pictures among the page's items.
        int number = 0;
        for (const reporting::Page &page : document.pages)
            for (const DrawItem &item : page.items) {
                if (item.name == QLatin1String("numLp"))
                    number = item.text.toInt();
                else if (item.name.startsWith(QLatin1String("picRys")) && item.image.size() != QSize(1, 1))
                    shown[number] = item.name;
            }
        return shown;
    }

    // Removed with its contents when the fixture of the test is destroyed.
    QTemporaryDir dir;
};

TEST_F(TemplateHandlersTest, EnvelopesCarryTheLogoAndTheImprintAsStored)
{
    addContractors(2);
    const QByteArray logo = pngOf({40, 20}, Qt::red);
    // An empty imprint with and without the logo shows that the two do not depend on each other.
    // The last imprint has two lines and the characters <, > and &, which must print as they are
    // and not act as markup.
    const struct {
        const char *imprint;
        bool withLogo;
    } cases[] = {{"", false}, {"", true}, {"OPŁATA POBRANA\nUmowa nr 12/2024 <b> & Co", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.imprint);
        const auto envelope = reports::loadTemplate(QStringLiteral("rapKOKON1"));
        if (c.withLogo)
            envelope->Logo = logo;
        // The second argument is the imprint, the third the folder of the products' pictures,
        // which an envelope does not need.
        reports::bindLayoutSteps(*envelope, QString::fromUtf8(c.imprint), QString());
        envelope->SetDataSource(contractors());
        const QString pdf = exportPdf(*envelope, QStringLiteral("koperta"));
        const QString text = testing_support::pdfText(pdf);
        // One page for each of the two contractors, and so two logos in the PDF when there is one.
        EXPECT_EQ(testing_support::pdfPages(pdf), 2);
        for (const QString address : {"Kontrahent 001", "Kontrahent 002", "30-001 Kraków", "Długa 2"})
            EXPECT_TRUE(text.contains(address)) << address.toStdString() << "\n" << text.toStdString();
        EXPECT_EQ(pdfImagesOfSize(pdf, {40, 20}), c.withLogo ? 2 : 0);
        // The lines are looked for one at a time, since the PDF's text need not join them as the
        // imprint does. Skipping empty parts makes the loop do nothing for an empty imprint.
        for (const QString &line : QString::fromUtf8(c.imprint).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            EXPECT_TRUE(text.contains(line)) << line.toStdString();
        // The imprint shows for the envelope formatted, the layout's object stays hidden.
        EXPECT_TRUE(envelope->strictObject(QStringLiteral("txtOplata")).Suppress);
    }
}

TEST_F(TemplateHandlersTest, EveryPageHeaderShowsTheLogoAndNoneWithout)
{
    // Enough rows to fill at least three pages, so that a logo on the first page alone cannot
    // pass.
    addContractors(150);
    for (const bool withLogo : {false, true}) {
        const auto list = reports::loadTemplate(QStringLiteral("rapSWKON1"));
        if (withLogo)
            list->Logo = pngOf({40, 20}, Qt::blue);
        list->SetDataSource(contractors());
        const QString pdf = exportPdf(*list, QStringLiteral("lista"));
        const int pages = testing_support::pdfPages(pdf);
        // Stops here if the list got too short, as the count of logos below would prove little on
        // one or two pages.
        ASSERT_GE(pages, 3);
        EXPECT_EQ(pdfImagesOfSize(pdf, {40, 20}), withLogo ? pages : 0);
    }
}

TEST_F(TemplateHandlersTest, EachProductShowsItsPictureInTheObjectOfItsNumberUpToAHundred)
{
    const QString folder = dir.filePath(QStringLiteral("Dokumenty"));
    ASSERT_TRUE(QDir().mkpath(folder));
    QFile picture(folder + QStringLiteral("/a.png"));
    ASSERT_TRUE(picture.open(QIODevice::WriteOnly));
    picture.write(pngOf({30, 30}, Qt::green));
    picture.close();
    // Two more than the limit of 100, all with the same file. "<Dokumenty>" stands for the folder
    // given to bindLayoutSteps, and the stored path uses a backslash.
    addProducts(QStringList(102, QStringLiteral("<Dokumenty>\\a.png")));

    // Created before the layout runs, because it collects the messages shown from then on.
    ui::Script script;
    const auto report = reports::loadTemplate(QStringLiteral("rapSWPRO3"));
    reports::bindLayoutSteps(*report, QString(), folder);
    report->SetDataSource(products());
    const auto document = report->makePages();
    const std::map<int, QString> shown = picturesShown(*document);
    // Asserted first: 100 different numbers with 100 as the highest, checked below, leave no room
    // for a gap.
    ASSERT_EQ(shown.size(), 100u);
    // Guards against a picture landing in the object of a neighbour: product 37 has to show in
    // picRys37.
    for (const auto &[number, object] : shown)
        EXPECT_EQ(object, QStringLiteral("picRys%1").arg(number));
    EXPECT_EQ(shown.rbegin()->first, 100);
    // Products 101 and 102 are both over the limit, yet the message comes once and not for each of
    // them.
    EXPECT_EQ(script.texts(), QStringList{kPicturesMessage});

    // Laid out again for the same output (a preview printed): told once; a new run tells again.
    report->makePages();
    EXPECT_EQ(script.texts().size(), 1);
    // Setting the data source is what starts a new run. The layout above kept the old one, so its
    // count stayed at 1, and after this it rises to 2.
    report->SetDataSource(products());
    report->makePages();
    EXPECT_EQ(script.texts().size(), 2);
}

TEST_F(TemplateHandlersTest, EmptyPictureSlotsPutNoImageIntoThePdf)
{
    const QString folder = dir.filePath(QStringLiteral("Dok"));
    ASSERT_TRUE(QDir().mkpath(folder));
    QFile picture(folder + QStringLiteral("/a.png"));
    ASSERT_TRUE(picture.open(QIODevice::WriteOnly));
    picture.write(pngOf({40, 20}, Qt::blue));
    picture.close();
    // One product with a picture and two without, so the PDF shows whether empty slots leave
    // images of their own.
    addProducts({QStringLiteral("<Dokumenty>\\a.png"), QString(), QString()});

    const auto report = reports::loadTemplate(QStringLiteral("rapSWPRO3"));
    reports::bindLayoutSteps(*report, QString(), folder);
    report->SetDataSource(products());
    const QString pdf = exportPdf(*report, QStringLiteral("rysunki"));
    // Counts every image of whatever size, which pdfImagesOfSize would not do: a tiny filler image
    // would raise the count to 2 here.
    QStringList images = testing_support::runTool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf})
                             .split(QLatin1Char('\n'), Qt::SkipEmptyParts)
                             .mid(2);
    EXPECT_EQ(images.size(), 1) << images.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(pdfImagesOfSize(pdf, {40, 20}), 1);
}

TEST_F(TemplateHandlersTest, PicturePathsThatNameNoReadablePictureShowNothingAndSayNothing)
{
    const QString folder = dir.filePath(QStringLiteral("Dok"));
    ASSERT_TRUE(QDir().mkpath(folder));
    // One readable picture and one file with a picture's name but text inside. Each file is closed
    // at the end of its turn, so the bytes are on disk before the report reads them.
    for (const auto &[name, bytes] :
         std::map<QString, QByteArray>{{QStringLiteral("a.png"), pngOf({30, 30}, Qt::green)},
                                       {QStringLiteral("tekst.png"), QByteArray("not a picture")}}) {
        QFile file(folder + QLatin1Char('/') + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // By running number: 1 is good, 2 has the placeholder in lower case, 3 names a file that does
    // not exist, 4 the text file, 5 is empty, 6 is a full path without the placeholder and 7 the
    // placeholder alone.
    addProducts({QStringLiteral("<Dokumenty>\\a.png"), QStringLiteral("<dokumenty>\\a.png"),
                 QStringLiteral("<Dokumenty>\\brak.png"), QStringLiteral("<Dokumenty>\\tekst.png"), QString(),
                 folder + QStringLiteral("/a.png"), QStringLiteral("<Dokumenty>")});

    ui::Script script;
    const auto report = reports::loadTemplate(QStringLiteral("rapSWPRO3"));
    reports::bindLayoutSteps(*report, QString(), folder);
    report->SetDataSource(products());
    const std::map<int, QString> shown = picturesShown(*report->makePages());
    // Only products 1 and 6 show a picture. The placeholder is matched with its case, and a full
    // path works without it.
    EXPECT_EQ(shown, (std::map<int, QString>{{1, QStringLiteral("picRys1")}, {6, QStringLiteral("picRys6")}}));
    EXPECT_TRUE(script.texts().isEmpty());
}

TEST_F(TemplateHandlersTest, TheChartOfTheJobPrintsUnderTheCompanyHeader)
{
    // Leaves exactly one row in dbfir. The report is bound to that table below, so more rows would
    // mean more records to print.
    execute(QStringLiteral("DELETE FROM dbfir"));
    insert("dbfir", {{"Miejscowosc", "Kraków"}});
    for (const bool withChart : {true, false}) {
        SCOPED_TRACE(withChart);
        // The yearly summaries' window as the job holds it, with its chart or without one.
        reports::PrintJob job;
        job.szablon = QStringLiteral("rapSPWYK2");
        job.window.open = true;
        // Otherwise the chart stays a null image, the state of a window without one.
        if (withChart)
            job.window.chart = QImage::fromData(pngOf({300, 200}, Qt::darkCyan));
        const auto report = reports::loadTemplate(QStringLiteral("rapSPWYK2"));
        // The company line is set by hand because the styling that normally fills the header does
        // not run in this test.
        report->object(QStringLiteral("nagRap1")).SetText(QStringLiteral("Firma Testowa sp. z o.o."));
        report->SetDataSource(base().openRecordset(QStringLiteral("SELECT * FROM DBFIR"), db::RecordsetType::Snapshot));
        // Hands the job's chart to the report, so it has to come before the export and the layout.
        reports::RepFieldsSet(job, *report);
        const QString pdf = exportPdf(*report, QStringLiteral("wykres"));
        const QString text = testing_support::pdfText(pdf);
        EXPECT_TRUE(text.contains(QStringLiteral("Firma Testowa sp. z o.o."))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Zestawienia roczne")));
        // No other picture here has 300 by 200 pixels, so the count tells whether the chart itself
        // was printed.
        EXPECT_EQ(pdfImagesOfSize(pdf, {300, 200}), withChart ? 1 : 0);

        double header = -1;
        // Below any place on the page. If the chart is not found it stays at -1 and the comparison
        // at the end fails.
        double chart = -1;
        const auto document = report->makePages();
        // Looks at the last page alone, so the company header and the chart both have to be there.
        for (const DrawItem &item : document->pages.back().items) {
            if (item.name == QLatin1String("nagRap1"))
                header = item.rect.bottom();
            // The name alone is not enough: the size makes sure that the object holds the job's
            // chart and not some other image.
            if (item.name == QLatin1String("picWykres") && item.image.size() == QSize(300, 200))
                chart = item.rect.top();
        }
        if (withChart) {
            // Positions grow down the page, so a chart under the header has its top at a greater
            // value than the header's bottom.
            EXPECT_GT(chart, header);
        }
    }
}

TEST(BuyerIdentifier, AnIntraCommunityPrintoutGlossesTheTaxNumberOnly)
{
    // Only the label is extended and the number stays as stored, with or without a country prefix.
    // PESEL and REGON are not tax numbers of this kind and pass unchanged, and an empty text stays
    // empty instead of getting a label.
    const std::pair<const char *, const char *> cases[] = {
        {"NIP: 525-000-00-00", "NIP / VAT No.: 525-000-00-00"},
        {"NIP: DE123456789", "NIP / VAT No.: DE123456789"},
        {"PESEL: 80010112345", "PESEL: 80010112345"},
        {"REGON: 123456785", "REGON: 123456785"},
        {"", ""},
    };
    for (const auto &[stored, printed] : cases)
        EXPECT_EQ(reports::glossedIdentifier(QString::fromUtf8(stored)), QString::fromUtf8(printed)) << stored;
}

} // namespace
