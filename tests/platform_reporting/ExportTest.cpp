// The export formats: each written from the sales report over real records and read back, as
// bytes, through outside readers (pdfinfo, unrtf) or as the zip a workbook is.
#include "support/ReportFixtures.h"

#include "platform/reporting/Export.h"

#include <QFile>
#include <QStringDecoder>
#include <QTemporaryDir>

#include <minizip/unzip.h>

#include <gtest/gtest.h>

using namespace reporting;

namespace {

// An unopenable file gives a marker text, not an empty array, so an export that wrote nothing
// cannot pass for an empty file, and a failed comparison prints the reason.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// One member of a zip file; empty when missing.
QString zipMember(const QString &path, const char *member)
{
    // minizip takes a narrow path, so the name goes through the file system's encoding. A file
    // that is no zip gives a null handle, and the caller gets an empty string.
    unzFile zip = unzOpen(QFile::encodeName(path).constData());
    if (!zip)
        return {};
    QByteArray bytes;
    // The order matters: a member is opened after it has been located, and closed only if it was
    // opened. The archive itself is closed on either outcome.
    if (unzLocateFile(zip, member, 0) == UNZ_OK && unzOpenCurrentFile(zip) == UNZ_OK) {
        char buffer[4096];
        // The read returns the number of bytes copied, 0 at the end and a negative number on an
        // error, so both of these end the loop. A member over 4096 bytes arrives in several turns.
        for (int read; (read = unzReadCurrentFile(zip, buffer, sizeof buffer)) > 0;)
            bytes.append(buffer, read);
        unzCloseCurrentFile(zip);
    }
    unzClose(zip);
    return QString::fromUtf8(bytes);
}

// Fixture in which a test starts from its own directory and an empty sales table. report() fills
// the table and builds the report, and exported() runs one export and gives back the file's path.
class ExportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        database = workspace.createDatabase(dir.filePath(QStringLiteral("r.mdb")));
        database.createTable(testing_support::salesTable());
    }

    // The sales report over `count` records, changed by `change` (SQL), with column captions in its
    // page header.
    std::shared_ptr<Report> report(int count, const QString &change = {})
    {
        // The order is fixed: the rows must exist before `change` can update them, and the
        // recordset is opened after it, so that the snapshot holds the changed values.
        testing_support::fillSales(database, count);
        if (!change.isEmpty())
            database.execute(change);
        auto made = testing_support::salesReport();
        // The captions sit side by side over their columns, the first from 0 to 4000 twips and the
        // second from 4000 to 6000. The workbook test looks for these two texts as its column
        // headings.
        Section &header = *made->section(QStringLiteral("Section2"));
        made->addText(header, QStringLiteral("kolNazwa"), QStringLiteral("Nazwa towaru"), {0, 260, 4000, 240});
        made->addText(header, QStringLiteral("kolKwota"), QStringLiteral("Kwota"), {4000, 260, 2000, 240});
        made->SetDataSource(
            database.openRecordset(QString::fromLatin1(testing_support::kSalesSql), db::RecordsetType::Snapshot));
        return made;
    }

    // The options come by value, so the caller's copy keeps its own format and path and can serve
    // several exports. A format that writes to HTMLFileName needs that field set by the caller.
    QString exported(Report &made, int format, const QString &name, ExportOptions options = {})
    {
        options.FormatType = format;
        options.DiskFileName = dir.filePath(name);
        // The whole set is replaced, so nothing an earlier export of the same report asked for
        // carries over into this one.
        made.ExportOptions = options;
        made.Export();
        return options.DiskFileName;
    }

    // Declared first and so destroyed last: the database and its workspace are gone before the
    // directory holding the file is removed.
    QTemporaryDir dir;
    db::Workspace workspace;
    db::Database database;
};

TEST_F(ExportTest, SeparatedFilesWriteTheDetailsWithTheirOptions)
{
    // The new name holds double quotes and a comma, so one record tries both the doubling of a
    // delimiter and a separator inside a field.
    const auto made = report(2, QStringLiteral("UPDATE sprzedaz SET Nazwa = 'Pozycja \"A\", 1' WHERE Lp = 1"));
    // CSV writes plain values (0.10, 2024-03-02) undelimited, or the report's texts (0,10) in
    // delimiters when asked. Quotes are doubled only where the quote is the delimiter: with ' they
    // stay single. The tab formats ignore the comma given as separator, and the last one adds no
    // delimiters at all. The character-separated and tab text formats use the report's texts even
    // with asInReport false.
    const struct {
        int format;
        const char *separator;
        const char *delimiter;
        bool asInReport;
        const char *firstLine;
    } cases[] = {
        {kFormatCsv, ",", "\"", false, "\"Pozycja \"\"A\"\", 1\",0.10,2024-03-02"},
        {kFormatCsv, ";", "'", true, "'Pozycja \"A\", 1';'0,10';'02.03.2024'"},
        {kFormatTsv, ",", "\"", false, "\"Pozycja \"\"A\"\", 1\"\t0.10\t2024-03-02"},
        {kFormatCharSeparated, ",", "\"", false, "\"Pozycja \"\"A\"\", 1\",\"0,10\",\"02.03.2024\""},
        {kFormatTabText, ",", "\"", false, "Pozycja \"A\", 1\t0,10\t02.03.2024"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.format);
        ExportOptions options;
        options.CharFieldDelimiter = QString::fromLatin1(c.separator);
        options.CharStringDelimiter = QString::fromLatin1(c.delimiter);
        options.NumbersAsInReport = options.DatesAsInReport = c.asInReport;
        const QByteArray bytes = readAll(exported(*made, c.format, QStringLiteral("r.csv"), options));
        // Stops here if the byte order mark is absent, since the next line drops three bytes
        // unseen. The marker of a missing file fails here too.
        ASSERT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
        const QStringList lines = QString::fromUtf8(bytes.mid(3)).split(QStringLiteral("\r\n"));
        EXPECT_EQ(lines.size(), 3); // two records and the end of the last line
        // The first line is already a record: the title and the captions of the page header are
        // not written.
        EXPECT_EQ(lines.first(), QString::fromUtf8(c.firstLine));
    }
}

TEST_F(ExportTest, DifAndXmlCarryValuesAndShownTexts)
{
    // The second record is changed, so the first keeps the plain name that the DIF check below
    // looks for.
    const auto made = report(2, QStringLiteral("UPDATE sprzedaz SET Nazwa = '<b>&amp;</b>' WHERE Lp = 2"));
    const QString dif = QString::fromUtf8(readAll(exported(*made, kFormatDif, QStringLiteral("r.dif"))).mid(3));
    // The header counts three vectors, the name, amount and date, and two tuples, the records.
    EXPECT_TRUE(dif.startsWith(QStringLiteral("TABLE\r\n0,1\r\n\"\"\r\nVECTORS\r\n0,3\r\n\"\"\r\nTUPLES\r\n0,2\r\n")));
    // After the BOT that opens a tuple, a text is the pair 1,0 with the quoted string below it,
    // and a number is 0 and its value with V below. The number keeps its decimal point (0.10)
    // although the report shows 0,10.
    EXPECT_TRUE(dif.contains(QStringLiteral("-1,0\r\nBOT\r\n1,0\r\n\"Pozycja 1\"\r\n0,0.10\r\nV\r\n")));
    EXPECT_TRUE(dif.endsWith(QStringLiteral("-1,0\r\nEOD\r\n")));

    const QString xml = QString::fromUtf8(readAll(exported(*made, kFormatXml, QStringLiteral("r.xml"))));
    // The attribute carries the value for a program to read, the element's content the text as the
    // report shows it.
    EXPECT_TRUE(xml.contains(QStringLiteral("<Pole nazwa=\"numKwota\" wartosc=\"0.10\">0,10</Pole>")))
        << xml.toStdString();
    // The name already looks escaped, so its ampersand must be escaped again: &amp; becomes
    // &amp;amp;, and a reader gets back exactly what the record holds.
    EXPECT_TRUE(xml.contains(QStringLiteral("&lt;b&gt;&amp;amp;&lt;/b&gt;")));
}

TEST_F(ExportTest, PagedTextInUtf8KeepsEveryLetterAndAlignsAmountsToTheRight)
{
    const auto made = report(2);
    const QString text = QString::fromUtf8(readAll(exported(*made, kFormatPagedText, QStringLiteral("r.txt"))));
    EXPECT_TRUE(text.contains(QStringLiteral("Zestawienie sprzedaży – zażółć gęślą jaźń")));
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    const auto line = std::find_if(lines.begin(), lines.end(),
                                   [](const QString &l) { return l.contains(QLatin1String("Pozycja 1")); });
    // The iterator is dereferenced below, so a missing line has to end the test here.
    ASSERT_NE(line, lines.end()) << text.toStdString();
    // 120 twips a character from the paper's edge: the name at the margin (360), the amount's right
    // edge (360 + 4200 + 1800) at column 53, the date (360 + 6200) from column 55.
    EXPECT_EQ(line->indexOf(QStringLiteral("Pozycja 1")), 3);
    // The four characters of "0,10" are added to get the column just after the amount: 6360 / 120
    // = 53. If the amount were missing, -1 + 4 = 3 would fail as well.
    EXPECT_EQ(line->indexOf(QStringLiteral("0,10")) + 4, 53);
    // 6560 / 120 is 54.67, and the date starts at the nearest whole column, 55.
    EXPECT_EQ(line->indexOf(QStringLiteral("02.03.2024")), 55);
}

TEST_F(ExportTest, DosTextIsCodePage852WithAQuestionMarkForWhatItLacks)
{
    const auto made = report(2);
    // IBM852 is not among Qt's built-in encodings, so the decoder depends on a Qt built with ICU.
    QStringDecoder decoder("IBM852");
    // decode() gives a lazy result that converts when it becomes a QString. Storing it in `auto`
    // would leave it pointing at bytes already destroyed, and hasError() would be read before any
    // decoding.
    const QString text = decoder.decode(readAll(exported(*made, kFormatDosText, QStringLiteral("r.txt"))));
    EXPECT_FALSE(decoder.hasError());
    // The dash of the title has no place in the code page and turns into a question mark, while
    // the Polish letters survive.
    EXPECT_TRUE(text.contains(QStringLiteral("Zestawienie sprzedaży ? zażółć gęślą jaźń"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Strona 1 z 1")));
}

TEST_F(ExportTest, HtmlPagesSplitIntoFilesWithTheirNavigatorAndEscapeEveryText)
{
    const auto made = report(150, QStringLiteral("UPDATE sprzedaz SET Nazwa = '<script>x</script>' WHERE Lp = 1"));
    // The page count of the laid out report is the measure for the number of files expected below.
    const int pages = made->makePages()->pageCount();
    ASSERT_GE(pages, 3);
    ExportOptions options;
    options.HTMLEnableSeparatedPages = true;
    options.HTMLHasPageNavigator = true;
    for (int format : {kFormatHtml, kFormatHtmlExtended}) {
        SCOPED_TRACE(format);
        // The format's number is part of the name, so the second round cannot find the files of
        // the first and take them for its own.
        options.HTMLFileName = dir.filePath(QStringLiteral("r%1.html").arg(format));
        exported(*made, format, QStringLiteral("r%1.html").arg(format), options);
        const QString first = QString::fromUtf8(readAll(options.HTMLFileName));
        const QString second = QString::fromUtf8(readAll(htmlPagePath(options.HTMLFileName, 2)));
        EXPECT_TRUE(QFile::exists(htmlPagePath(options.HTMLFileName, pages)));
        // Files end with the last page: none is written one past it.
        EXPECT_FALSE(QFile::exists(htmlPagePath(options.HTMLFileName, pages + 1)));
        EXPECT_TRUE(first.contains(QStringLiteral("&lt;script&gt;x&lt;/script&gt;")));
        EXPECT_FALSE(first.contains(QStringLiteral("<script>")));
        // Seen from page 2, the first and the previous page are the same file, the one without a
        // suffix. arg(format) fills every %1 at once and arg(pages) then fills %2.
        EXPECT_TRUE(
            second.contains(QStringLiteral("<a href=\"r%1.html\">Pierwsza</a> | <a href=\"r%1.html\">Poprzednia</a> | "
                                           "<a href=\"r%1_3.html\">Następna</a> | <a href=\"r%1_%2.html\">Ostatnia</a>")
                                .arg(format)
                                .arg(pages)));
        EXPECT_EQ(first.contains(QStringLiteral("font-weight:bold")), format == kFormatHtmlExtended);
    }
    // Placed objects: one file whatever is asked, every object where the page has it.
    options.HTMLFileName = dir.filePath(QStringLiteral("d.html"));
    // The options still ask for separated pages, which this format must disregard.
    exported(*made, kFormatDhtml, QStringLiteral("d.html"), options);
    const QString placed = QString::fromUtf8(readAll(options.HTMLFileName));
    EXPECT_FALSE(QFile::exists(htmlPagePath(options.HTMLFileName, 2)));
    // The margins of 360 twips are 24 pixels at 15 twips a pixel (1440 / 96).
    EXPECT_TRUE(placed.contains(QStringLiteral("position:absolute;left:24px;top:24px")));
    EXPECT_TRUE(placed.contains(QStringLiteral("<a href=\"#strona2\">Następna</a>")));
}

TEST_F(ExportTest, RtfAndItsDocFormHoldTheChosenPages)
{
    const auto made = report(150);
    ExportOptions options;
    options.RTFExportAllPages = false;
    options.RTFFirstPageNumber = 2;
    options.RTFLastPageNumber = 2;
    for (const auto &[format, name] : {std::pair{kFormatRtf, "r.rtf"}, std::pair{kFormatWord, "r.doc"}}) {
        // Both names lead to RTF content: the .doc file has to begin with the RTF signature too.
        const QString path = exported(*made, format, QString::fromLatin1(name), options);
        EXPECT_TRUE(readAll(path).startsWith("{\\rtf1"));
        const QString html = testing_support::runTool(QStringLiteral("unrtf"), {QStringLiteral("--html"), path});
        // A chosen page keeps the number it has in the full report, so the range 2 to 2 prints as
        // page 2 and not as page 1.
        EXPECT_TRUE(html.contains(QStringLiteral("Strona 2 z"))) << name;
        EXPECT_FALSE(html.contains(QStringLiteral("Strona 1 z"))) << name;
    }
}

TEST_F(ExportTest, PdfRangeOutsideTheReportWritesNothingAndAFailingExportKeepsTheOldFile)
{
    const auto made = report(150);
    const QString path = dir.filePath(QStringLiteral("r.pdf"));
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("stary");
    old.close();
    ExportOptions options;
    options.PDFExportAllPages = false;
    options.PDFFirstPageNumber = 99;
    options.PDFLastPageNumber = 100;
    // The range lies past the report's end, and the export has to throw before it touches the file
    // already at that path.
    EXPECT_THROW(exported(*made, kFormatPdf, QStringLiteral("r.pdf"), options), NoPagesInRange);
    EXPECT_EQ(readAll(path), QByteArray("stary"));
    // Only the bounds change: PDFExportAllPages is still false, so pages 2 and 3 inclusive give
    // the two pages counted below.
    options.PDFFirstPageNumber = 2;
    options.PDFLastPageNumber = 3;
    exported(*made, kFormatPdf, QStringLiteral("r.pdf"), options);
    EXPECT_EQ(testing_support::pdfPages(path), 2);
    // Neither the failed export nor the finished one may leave a partly written file behind.
    EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("*.part")}, QDir::Files), QStringList());
}

TEST_F(ExportTest, WorkbooksHoldHeadingsWidthsSumsAndTextsAsStrings)
{
    const auto made = report(4, QStringLiteral("UPDATE sprzedaz SET Nazwa = '=1+1' WHERE Lp = 1"));
    ExportOptions options;
    options.ExcelUseTabularFormat = true;
    options.ExcelTabHasColumnHeadings = true;
    options.ExcelUseWorksheetFunctions = true;
    const QString path = exported(*made, kFormatExcel8, QStringLiteral("r.xlsx"), options);
    const QString sheet = zipMember(path, "xl/worksheets/sheet1.xml");
    const QString strings = zipMember(path, "xl/sharedStrings.xml");
    EXPECT_TRUE(strings.contains(QStringLiteral("<t>Nazwa towaru</t>")));
    EXPECT_TRUE(strings.contains(QStringLiteral("<t>Kwota</t>")));
    EXPECT_TRUE(strings.contains(QStringLiteral("<t>=1+1</t>"))); // a text, not a formula
    // Row 1 holds the headings and the four records fill rows 2 to 5 without a gap, so the amounts
    // in column B are summed by one unbroken range.
    EXPECT_TRUE(sheet.contains(QStringLiteral("<f>SUM(B2:B5)</f>"))) << sheet.toStdString();
    // One formula in the sheet: the yearly sums of the report do not add their own in the tabular
    // form.
    EXPECT_EQ(sheet.count(QStringLiteral("<f>")), 1);
    // The second form accepts any style index. What counts is that the amount is stored as the
    // number 0.1 and not as a text.
    EXPECT_TRUE(sheet.contains(QStringLiteral("<c r=\"B2\" s=\"3\"><v>0.1</v></c>")) ||
                sheet.contains(QStringLiteral("<v>0.1</v>")));
    // Widths from the objects (4000 twips: 38 characters and a little), or the constant one.
    EXPECT_TRUE(sheet.contains(QStringLiteral("width=\"38.")));
    options.ExcelUseConstantColumnWidth = true;
    options.ExcelConstantColumnWidth = 12;
    // With the tabular form off, no formula is expected although worksheet functions are still
    // switched on.
    options.ExcelUseTabularFormat = false;
    const QString constant =
        zipMember(exported(*made, kFormatExcel5, QStringLiteral("s.xlsx"), options), "xl/worksheets/sheet1.xml");
    // This also proves that the member was read: an empty string would satisfy the check for no
    // formulas below.
    EXPECT_TRUE(constant.contains(QStringLiteral("width=\"12.")));
    EXPECT_FALSE(constant.contains(QStringLiteral("<f>")));
    // The sections in print order: the title first, the years' headers among the rows.
    const QString sectionStrings = zipMember(dir.filePath(QStringLiteral("s.xlsx")), "xl/sharedStrings.xml");
    EXPECT_TRUE(sectionStrings.contains(QStringLiteral("Zestawienie sprzedaży – zażółć gęślą jaźń")));
}

} // namespace
