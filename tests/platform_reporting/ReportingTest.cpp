// The reporting layer: a report built through its API over real records, laid out into pages,
// drawn into PDF (read back by pdftotext and pdfinfo), printed through the private print queue
// and shown in the viewer.
#include "support/ReportFixtures.h"

#include "platform/reporting/Document.h"
#include "platform/reporting/Export.h"
#include "platform/reporting/Output.h"
#include "platform/reporting/ReportViewer.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QGuiApplication>
#include <QPalette>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>

#include <sys/stat.h>

using namespace reporting;
using testing_support::fillSales;
using testing_support::salesReport;

namespace {

// Fixture for the layout and output tests. Records come from sales() or groupsOf(), go into a
// report through SetDataSource(), and the resulting Document is read back as plain texts by
// texts() and allTexts(), or item by item.
class ReportingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        database = workspace.createDatabase(dir.filePath(QStringLiteral("r.mdb")));
        database.createTable(testing_support::salesTable());
    }

    // Fills the table before opening the snapshot, so the recordset holds the new rows. A test
    // that needs other groupings of the same rows calls fillSales() once and then groupsOf().
    db::Recordset sales(int count)
    {
        fillSales(database, count);
        return database.openRecordset(QString::fromLatin1(testing_support::kSalesSql), db::RecordsetType::Snapshot);
    }

    // The sales rows, a group ("Rok") of that many records after another.
    db::Recordset groupsOf(int size)
    {
        // Lp counts from 1, hence the subtraction: with a size of 3, records 1 to 3 give 2000 and
        // 4 to 6 give 2001. The computed column takes the name Rok, which the report groups by,
        // and the ordering keeps a group's records together. Nothing is inserted here, so the
        // table must be filled beforehand.
        return database.openRecordset(
            QStringLiteral("SELECT Lp, Int((Lp - 1) / %1) + 2000 AS Rok, Nazwa, Kwota, Data FROM sprzedaz ORDER BY Lp")
                .arg(size),
            db::RecordsetType::Snapshot);
    }
    // The sales report with its group's header repeated on every page and kept with its first row,
    // its sums kept with their last rows.
    static std::shared_ptr<Report> keptSalesReport()
    {
        // The flags belong to this report object alone. A test may still change them between runs,
        // as they are read when pages are made.
        auto report = salesReport();
        report->section(QStringLiteral("Section3"))->RepeatOnEachPage = true;
        report->section(QStringLiteral("Section3"))->KeepWithNext = true;
        report->section(QStringLiteral("Section5"))->KeepWithPrevious = true;
        report->section(QStringLiteral("Section6"))->KeepWithPrevious = true;
        return report;
    }

    // Every text drawn, page by page, special values as the page shows them.
    static QStringList texts(const Document &document, int page)
    {
        // Lines, boxes and pictures are passed over. A special value such as the page count has no
        // fixed text in its item, so the document works it out for the page asked about. A page
        // outside the document throws through at(), and so does a document whose pages are drawn
        // when shown, because its `pages` is empty.
        QStringList found;
        for (const DrawItem &item : document.pages.at(std::size_t(page)).items)
            if (item.type == DrawItem::Type::Text)
                found << (item.special ? document.specialText(*item.special, page) : item.text);
        return found;
    }
    static QStringList allTexts(const Document &document)
    {
        // Keeps the order of drawing across pages, which lets a test compare a whole report with
        // one list.
        QStringList found;
        for (int page = 0; page < document.pageCount(); ++page)
            found << texts(document, page);
        return found;
    }

    // Has to stay the first member: it is destroyed last, after the database file inside it has
    // been let go.
    QTemporaryDir dir;
    db::Workspace workspace;
    db::Database database;
};

TEST_F(ReportingTest, GroupsSumExactlyAndSectionsComeInReportOrder)
{
    auto report = salesReport();
    report->SetDataSource(sales(4));
    // An object without a text still yields an item, which is why an empty string stands second in
    // the expected list. The logo is no text item and does not appear.
    const QStringList shown = allTexts(*report->makePages());
    // The texts of each section printed, a section a line: 0,10 + 0,20 per year, then 0,30 + 0,40; the
    // total of all four exactly 1,00.
    // clang-format off
    const QStringList expected = {
        "Zestawienie sprzedaży – zażółć gęślą jaźń",
        "",
        "2023",
        "Pozycja 1", "0,10", "02.03.2024",
        "Pozycja 2", "0,20", "03.03.2024",
        "0,30",
        "2024",
        "Pozycja 3", "0,30", "04.03.2024",
        "Pozycja 4", "0,40", "05.03.2024",
        "0,70",
        "1,00",
        "Strona 1 z 1"};
    // clang-format on
    EXPECT_EQ(shown, expected);
}

TEST_F(ReportingTest, RowsFlowOntoNewPagesBelowTheHeaderAndAboveTheFooter)
{
    auto report = salesReport();
    report->SetDataSource(sales(120));
    const auto document = report->makePages();
    // Three pages at least, so that there is a middle page, with neither the report's beginning
    // nor its end.
    ASSERT_GT(document->pageCount(), 2);
    // The footer is 300 twips high and stands on the bottom margin, so this is the line that no
    // row may cross.
    const double footerTop = report->pageSize().height() - report->BottomMargin - 300;
    for (int page = 0; page < document->pageCount(); ++page) {
        // Every page states the total number of pages, which is known only once the last one has
        // been laid out.
        EXPECT_TRUE(
            texts(*document, page).contains(QStringLiteral("Strona %1 z %2").arg(page + 1).arg(document->pageCount())));
        for (const DrawItem &item : document->pages[std::size_t(page)].items) {
            // The special values of this report stand in the page footer, at its very top.
            // Everything else must end at or above that line.
            if (item.special)
                EXPECT_DOUBLE_EQ(item.rect.top(), footerTop);
            else
                EXPECT_LE(item.rect.bottom(), footerTop) << item.text.toStdString();
        }
    }
    // The title only once, on the first page; every row once.
    EXPECT_EQ(allTexts(*document).count(QStringLiteral("Zestawienie sprzedaży – zażółć gęślą jaźń")), 1);
    // Counting over all pages shows that no row is lost or printed twice at a page break.
    EXPECT_EQ(allTexts(*document).filter(QStringLiteral("Pozycja ")).size(), 120);
}

TEST_F(ReportingTest, MissingObjectsAreSkippedExceptByTheStrictLookUp)
{
    auto report = salesReport();
    // The name is not in the report. object() still returns something that can be written to, and
    // the writes leave no trace, so callers need not check first.
    report->object(QStringLiteral("nagRap6")).SetText(QStringLiteral("nic"));
    report->object(QStringLiteral("nagRap6")).setSuppress(true);
    EXPECT_FALSE(report->object(QStringLiteral("nagRap6")).exists());
    EXPECT_EQ(report->object(QStringLiteral("nagRap6")).Text(), QString());
    // strictObject() is for names that must exist: it throws instead of handing out a substitute.
    EXPECT_THROW(report->strictObject(QStringLiteral("nagRap6")), std::out_of_range);

    report->object(QStringLiteral("nagRap1")).SetText(QStringLiteral("Firma Sp. z o.o."));
    report->object(QStringLiteral("txtRok")).setSuppress(true);
    // Section1 carries the title, so suppressing the section removes the title's text from the
    // output checked at the end.
    report->section(QStringLiteral("Section1"))->Suppress = true;
    EXPECT_EQ(report->section(QStringLiteral("Section2"))->Kind, SectionKind::PageHeader);
    EXPECT_EQ(report->strictObject(QStringLiteral("numKwota")).Kind, ObjectKind::Field);
    report->SetDataSource(sales(2));
    const QStringList shown = allTexts(*report->makePages());
    EXPECT_TRUE(shown.contains(QStringLiteral("Firma Sp. z o.o.")));
    // The year's text object is suppressed, not its section, and the group still runs: only its
    // heading text goes.
    EXPECT_FALSE(shown.contains(QStringLiteral("2023")));
    EXPECT_FALSE(shown.contains(QStringLiteral("Zestawienie sprzedaży – zażółć gęślą jaźń")));
}

TEST_F(ReportingTest, FieldsFindColumnsByTheEnginesNames)
{
    db::TableDef years;
    years.name = QStringLiteral("lata");
    // The table shares the column name Nazwa with the sales table, so the query below returns two
    // columns that only their table's name tells apart.
    years.fields = {{QStringLiteral("Rok"), db::FieldType::Long}, {QStringLiteral("Nazwa"), db::FieldType::Text, 20}};
    database.createTable(years);
    // Only 2023 gets a row. Of the two sales records, one in each year, the inner join therefore
    // keeps the first.
    database.execute(QStringLiteral("INSERT INTO lata (Rok, Nazwa) VALUES (2023, 'Rok ubiegły')"));
    fillSales(database, 2);
    Report report;
    Section &rows = report.addSection(SectionKind::Details, 240);
    report.addField(rows, QStringLiteral("txtSprzedaz"), QStringLiteral("sprzedaz.Nazwa"), {0, 0, 3000, 240});
    report.addField(rows, QStringLiteral("txtLata"), QStringLiteral("lata.Nazwa"), {3000, 0, 3000, 240});
    // The query selects plain Kwota, yet the field asks for it with the table's name, and it must
    // still be found.
    report.addField(rows, QStringLiteral("txtKwota"), QStringLiteral("sprzedaz.Kwota"), {6000, 0, 1000, 240});
    // No column has this name. The field prints an empty text and the report does not fail.
    report.addField(rows, QStringLiteral("txtBrak"), QStringLiteral("Brak"), {7000, 0, 1000, 240});
    report.SetDataSource(database.openRecordset(
        QStringLiteral(
            "SELECT sprzedaz.Nazwa, lata.Nazwa, Kwota FROM sprzedaz INNER JOIN lata ON sprzedaz.Rok = lata.Rok"),
        db::RecordsetType::Snapshot));
    // One record, four fields: the two names from their own tables, the amount found by its
    // qualified name, and nothing for the unknown column.
    EXPECT_EQ(allTexts(*report.makePages()), (QStringList{"Pozycja 1", "Rok ubiegły", "0,10", ""}));
}

TEST_F(ReportingTest, FormatHooksSetTheInstanceOnlyAndTextsCarryTheRecordsFields)
{
    fillSales(database, 3);
    // The value itself looks like a placeholder. Placeholders must be replaced in a single pass,
    // or the third record would show its amount twice.
    database.execute(QStringLiteral("UPDATE sprzedaz SET Nazwa = '{Kwota}' WHERE Lp = 3"));
    Report report;
    Section &rows = report.addSection(SectionKind::Details, 240);
    // {Brak} names no column, so it drops out together with one of the joining slashes, and
    // "Pozycja 1 / 0,10" remains.
    report.addText(rows, QStringLiteral("adrPozycja"), QStringLiteral("{Nazwa} / {Brak} / {Kwota}"), {0, 0, 4000, 240})
        .EmbedsFields = true;
    report.addText(rows, QStringLiteral("txtZnak"), QStringLiteral("stały"), {4000, 0, 1000, 240});
    report.addSpecial(rows, QStringLiteral("numLp"), SpecialValue::RecordNumber, {5000, 0, 500, 240});
    QStringList seen;
    // The hook runs once for each record, before its section is drawn, and sees that record's
    // fields and the values of its objects. `seen` is captured by reference and must outlive the
    // run.
    rows.Format = [&seen](Report &formatted, Section &) {
        seen << formatted.FieldValue(QStringLiteral("Lp")).toString() + QLatin1Char(':') +
                    formatted.ObjectValue(QStringLiteral("numLp")).toString();
        // The changes made for the second record hold for that instance only. The third record
        // shows "stały" and its address text again, with nothing to undo in the hook.
        if (formatted.ObjectValue(QStringLiteral("numLp")).toInt() == 2) {
            formatted.SetFormattedText(QStringLiteral("txtZnak"), QStringLiteral("drugi"));
            formatted.SetFormattedSuppress(QStringLiteral("adrPozycja"), true);
        }
    };
    report.SetDataSource(
        database.openRecordset(QString::fromLatin1(testing_support::kSalesSql), db::RecordsetType::Snapshot));
    EXPECT_EQ(allTexts(*report.makePages()),
              (QStringList{"Pozycja 1 / 0,10", "stały", "1", "drugi", "2", "{Kwota} / 0,30", "stały", "3"}));
    EXPECT_EQ(seen, (QStringList{"1:1", "2:2", "3:3"}));
    // Outside a formatting nothing is set and nothing read.
    report.SetFormattedText(QStringLiteral("txtZnak"), QStringLiteral("poza"));
    // The call made after the run has no instance to act on, and it must not fall through to the
    // design's own text.
    EXPECT_EQ(report.strictObject(QStringLiteral("txtZnak")).Text(), QStringLiteral("stały"));
    EXPECT_FALSE(report.FieldValue(QStringLiteral("Lp")).isValid());
}

TEST_F(ReportingTest, AGrowingTextPushesDownWhatLiesBelowItAndAGroupHeaderReadsItsRecord)
{
    fillSales(database, 4);
    Report report;
    report.addGroup(QStringLiteral("Rok"));
    Section &head = report.addSection(SectionKind::GroupHeader, 300);
    QStringList headed;
    // The header has no objects at all, so its hook proves that the record's fields can be read
    // without any object bound to them. Four records in two years start their groups at records 1
    // and 3.
    head.Format = [&headed](Report &formatted, Section &) {
        headed << formatted.FieldValue(QStringLiteral("Lp")).toString(); // a column no object shows
    };
    Section &rows = report.addSection(SectionKind::Details, 800);
    ReportObject &name = report.addText(rows, QStringLiteral("txtNazwa"), QStringLiteral("nazwa"), {0, 0, 1500, 240});
    // CanGrow lets the height follow the wrapped text. The box is 1500 twips wide and starts at
    // 240 high, which the long text exceeds.
    name.CanGrow = true;
    name.SetText(QStringLiteral("Bardzo długa nazwa towaru, która nie mieści się w jednym wierszu pola"));
    report.addText(rows, QStringLiteral("txtPod"), QStringLiteral("pod spodem"), {0, 300, 1500, 240});
    report.addText(rows, QStringLiteral("txtObok"), QStringLiteral("obok"), {2000, 0, 1500, 240});
    report.addText(rows, QStringLiteral("txtNizej"), QStringLiteral("obok niżej"), {2000, 300, 1500, 240});
    // The frame begins at the growing text's top and ends below it, so it has to stretch by the
    // growth and not move.
    report.addBox(rows, QStringLiteral("boxRamka"), {0, 0, 3500, 600});
    report.SetDataSource(
        database.openRecordset(QString::fromLatin1(testing_support::kSalesSql), db::RecordsetType::Snapshot));
    const auto document = report.makePages();
    EXPECT_EQ(headed, (QStringList{"1", "3"}));

    // The names repeat with every record. Keeping the first occurrence gives the positions within
    // the first record.
    std::map<QString, QRectF> first;
    for (const DrawItem &item : document->pages.at(0).items)
        if (!first.count(item.name))
            first[item.name] = item.rect;
    const QRectF grown = first.at(QStringLiteral("txtNazwa"));
    ASSERT_GT(grown.height(), 480); // three lines at least
    // The same amount is expected in every shift below, so the checks do not depend on how many
    // lines the font needs.
    const qreal growth = grown.height() - 240;
    // What lies below moves down by the growth, whatever its column; what stands beside stays.
    EXPECT_DOUBLE_EQ(first.at(QStringLiteral("txtPod")).top(), grown.top() + 300 + growth);
    // This text stands in another column, yet it is below the original bottom edge (300 against
    // 240), so it moves as well.
    EXPECT_DOUBLE_EQ(first.at(QStringLiteral("txtNizej")).top(), grown.top() + 300 + growth);
    EXPECT_DOUBLE_EQ(first.at(QStringLiteral("txtObok")).top(), grown.top());
    EXPECT_DOUBLE_EQ(first.at(QStringLiteral("boxRamka")).bottom(), grown.top() + 600 + growth);
    // The next record starts below the grown one.
    std::vector<qreal> tops;
    for (const DrawItem &item : document->pages.at(0).items)
        if (item.name == QLatin1String("txtNazwa"))
            tops.push_back(item.rect.top());
    ASSERT_GE(tops.size(), 2u);
    // The first two records share a year, so no group header comes between them, and their
    // distance is the section's 800 twips and the growth.
    EXPECT_DOUBLE_EQ(tops[1] - tops[0], 800 + growth);
}

TEST_F(ReportingTest, AGroupHeaderMarkedSoHeadsEveryPageItsDetailsRunOnto)
{
    auto report = salesReport();
    report->section(QStringLiteral("Section3"))->RepeatOnEachPage = true;
    report->SetDataSource(sales(240));
    const auto document = report->makePages();
    // With two years on at least four pages, pages exist that begin in the middle of a group.
    ASSERT_GE(document->pageCount(), 4); // each year's rows run over more than a page
    // Starts from the second page, as the first has a group header in any case.
    for (int page = 1; page < document->pageCount(); ++page) {
        SCOPED_TRACE(page);
        const QStringList shown = texts(*document, page);
        // indexOf() with a pattern needs the whole text to match, and gives the first such
        // position, or -1.
        const qsizetype row = shown.indexOf(QRegularExpression(QStringLiteral("Pozycja .*")));
        if (row < 0)
            continue; // a page of the totals only
        const qsizetype year = shown.indexOf(QRegularExpression(QStringLiteral("202[34]")));
        EXPECT_GE(year, 0);
        // Position in the list is drawing order, so a smaller index means that the year was drawn
        // before the first row.
        EXPECT_LT(year, row) << shown.join(QLatin1Char('|')).toStdString();
    }
    // Unmarked, a group header prints once where its group begins.
    report->section(QStringLiteral("Section3"))->RepeatOnEachPage = false;
    // Adds no rows and serves to open a fresh recordset: the counts below rely on the 240 records
    // inserted before.
    report->SetDataSource(sales(0));
    const QStringList once = allTexts(*report->makePages());
    EXPECT_EQ(once.count(QStringLiteral("2023")), 1);
    EXPECT_EQ(once.count(QStringLiteral("2024")), 1);
}

// A group's header kept with its first row, its sum and the report's total with the last row: at
// every group size, wherever the page breaks fall, each page after the first begins with its group's
// header (carried or repeated), none begins with a sum and none ends with a header; every row once.
TEST_F(ReportingTest, HeadersGoWithTheirFirstRowAndSumsWithTheirLast)
{
    fillSales(database, 150);
    auto report = keptSalesReport();
    // Names of the objects in the title, the page header and the page footer. Taken out of a page,
    // they leave the body, whose first and last item the rules are about.
    const QSet<QString> margins = {"rapTytul", "nagRap1", "rapStrona"};
    const QSet<QString> sums = {"sumRok", "lineRok", "sumRazem"};
    // Changing the size moves headers and sums against the page breaks, so that over the range a
    // break falls before, after and between them.
    for (int size = 3; size <= 70; ++size) {
        SCOPED_TRACE(size);
        // The records stay the same for all sizes. Only the computed group column changes, so 150
        // rows are expected each time.
        report->SetDataSource(groupsOf(size));
        const auto document = report->makePages();
        ASSERT_GE(document->pageCount(), 3);
        int rows = 0;
        for (int page = 0; page < document->pageCount(); ++page) {
            QStringList body;
            for (const DrawItem &item : document->pages[std::size_t(page)].items)
                if (!margins.contains(item.name))
                    body << item.name;
            rows += int(body.count(QStringLiteral("txtNazwa")));
            // first() and last() below need a list with something in it.
            ASSERT_FALSE(body.isEmpty()) << page;
            if (page > 0) {
                // Whether the header was carried over with its first row or repeated because the
                // group goes on, the body of a later page begins with it.
                EXPECT_EQ(body.first(), QStringLiteral("txtRok")) << page << ": " << body.join(' ').toStdString();
            }
            // A sum at the top of a page would have parted from its last row. The rule line drawn
            // with the yearly sum counts as a sum too.
            EXPECT_FALSE(sums.contains(body.first())) << page;
            EXPECT_NE(body.last(), QStringLiteral("txtRok")) << page;
        }
        // Moving rows along with headers and sums must neither drop a row nor print one on both
        // pages.
        EXPECT_EQ(rows, 150);
    }
}

// The preview's pages, each laid out again when it is drawn, are the pages laid out at once, in any
// order they are asked for: groups kept with their rows and repeated, pages started by sums taking
// rows along, details in columns, a page break after a section; what a later run changes in the
// report changes none of them.
TEST_F(ReportingTest, PagesDrawnWhenShownAreThePagesLaidOutAtOnce)
{
    fillSales(database, 150);
    auto report = keptSalesReport();
    const struct Case {
        int group;   // records to a group
        int columns; // of the details
        bool newPageAfterGroup;
    } cases[] = {{7, 1, false}, {23, 1, false}, {60, 1, true}, {9, 3, false}, {150, 1, false}};
    for (const Case &c : cases) {
        // Joins the two numbers into one label: group 23 in one column reads 231.
        SCOPED_TRACE(c.group * 10 + c.columns);
        report->section(QStringLiteral("Section4"))->Columns = c.columns;
        report->section(QStringLiteral("Section5"))->NewPageAfter = c.newPageAfterGroup;
        report->SetDataSource(groupsOf(c.group));
        // The same recordset serves both runs, and the eager document is the standard that the
        // lazy one is compared with.
        const auto laid = report->makePages();
        const auto shown = report->makePagesDrawnWhenShown();
        ASSERT_EQ(shown->pageCount(), laid->pageCount());
        // The page count is known already, while no page has been stored: each is laid out when
        // asked for.
        EXPECT_TRUE(shown->pages.empty());
        // A later run of the report over other records with other settings.
        const Twips left = report->LeftMargin;
        // The lazy document must hold its own records and settings. If it read the live report
        // here, its pages would come out in groups of three, without the names and with another
        // margin.
        report->SetDataSource(groupsOf(3));
        report->strictObject(QStringLiteral("txtNazwa")).Suppress = true;
        report->LeftMargin = 2000;
        std::vector<int> order(std::size_t(laid->pageCount()));
        std::iota(order.begin(), order.end(), 0);
        // Turns the order by half, so four pages are asked for as 2, 3, 0, 1. The first page
        // requested then has to be laid out without those before it having been drawn.
        std::rotate(order.begin(), order.begin() + qsizetype(order.size() / 2), order.end());
        for (int page : order)
            EXPECT_EQ(testing_support::drawnItems(*shown, page), testing_support::drawnItems(*laid, page))
                << "page " << page;
        // The report object is used again by the next case, and these two settings are not set at
        // the top of the loop as the others are.
        report->strictObject(QStringLiteral("txtNazwa")).Suppress = false;
        report->LeftMargin = left;
    }
}

// A section drawn smaller where it does not fit: on its page when half of it fits there, else on
// the next page; a picture keeps its proportions in its shorter frame.
TEST_F(ReportingTest, ASectionMarkedSoIsDrawnSmallerWhereItDoesNotFit)
{
    // The page has 16838 - 720 = 16118 twips for sections. Under 400 there is room for all 10000.
    // Under 8000 there are 8118 left, more than half, so the section shrinks to that. Under 12000
    // only 4118 are left, less than the 5000 needed, so it moves on.
    const struct Case {
        Twips above; // the report header's height over a section of 10,000 twips
        int page;    // where the section stands, from 0
    } cases[] = {
        {400, 0},   // it fits as it is
        {8000, 0},  // more than half of it fits: smaller on the page
        {12000, 1}, // less than half: whole on the next page
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.above);
        Report report;
        Section &title = report.addSection(SectionKind::ReportHeader, c.above);
        report.addText(title, QStringLiteral("rapTytul"), QStringLiteral("Tytuł"), {0, 0, 4000, 240});
        Section &chart = report.addSection(SectionKind::ReportFooter, 10000);
        chart.ShrinkToFit = true;
        // At 8000 twips wide, this 2:1 image would be 4000 high, so the heights compared below are
        // those of the frame and not of the image in it.
        report.addPicture(chart, QStringLiteral("picWykres"), {0, 0, 8000, 10000}).Picture =
            QImage(400, 200, QImage::Format_RGB32);
        const auto document = report.makePages();
        // Also shows that the section is not split and causes no further page.
        ASSERT_EQ(document->pageCount(), c.page + 1);
        const auto &items = document->pages[std::size_t(c.page)].items;
        const auto picture = std::find_if(items.begin(), items.end(),
                                          [](const DrawItem &item) { return item.type == DrawItem::Type::Picture; });
        ASSERT_NE(picture, items.end());
        // The report header prints once, so it takes room from the first page only.
        const Twips room = 16838 - 720 - (c.page == 0 ? c.above : 0);
        EXPECT_NEAR(picture->rect.top(), 360 + (c.page == 0 ? c.above : 0), 0.5);
        // The full height where it fits, otherwise exactly what is left on the page: a shrunk
        // section uses all of the remaining room.
        EXPECT_NEAR(picture->rect.height(), std::min<Twips>(10000, room), 0.5);
    }
}

// What a PDF reader takes from the page is what the page shows: a figure too wide for its box is
// made smaller, never cut; any other text is cut where its box ends.
TEST_F(ReportingTest, ATextTooWideForItsBoxPrintsAsFarAsItShowsAFigureIsMadeSmaller)
{
    const struct Case {
        const char *text;
        const char *shown; // a pattern
    } cases[] = {
        {"123 456 789,99", "^123 456 789,99$"},
        {"Przedsiębiorstwo Handlowo-Usługowe Produkcyjne", "^Prz[^ ]*$"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        Report report;
        // The margin of 1440 and the object's left of 1440 twips put the box at 2880 twips, or 144
        // points, and its 600 twips of width are 30 points.
        report.LeftMargin = 1440;
        Section &rows = report.addSection(SectionKind::ReportHeader, 300);
        // Right alignment makes the second case telling: the cut text must still keep its
        // beginning, not its end.
        report.addText(rows, QStringLiteral("txtTekst"), QString::fromUtf8(c.text), {1440, 0, 600, 240}).HorAlignment =
            Alignment::Right;
        const QString path = dir.filePath(QStringLiteral("tekst.pdf"));
        writePdf(*report.makePages(), path);
        // With -bbox, pdftotext gives every word with its edges in points, so both the wording and
        // the extent can be checked. The last argument sends the result to standard output.
        const QString html =
            testing_support::runTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
        // The groups are the left edge, the right edge and the word itself. The pattern is static
        // so that it is compiled once for all cases.
        static const QRegularExpression word(
            QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"[0-9.]+\" xMax=\"([0-9.]+)\"[^>]*>([^<]*)</word>"));
        QStringList shown;
        for (auto match = word.globalMatch(html); match.hasNext();) {
            const QRegularExpressionMatch found = match.next();
            shown << found.captured(3);
            // The box runs from 144 to 174 points.
            EXPECT_GE(found.captured(1).toDouble(), 143.5) << found.captured(3).toStdString();
            EXPECT_LE(found.captured(2).toDouble(), 174.5) << found.captured(3).toStdString();
        }
        // The reader splits the figure at its blanks, so the words are joined again before the
        // pattern is applied.
        EXPECT_TRUE(shown.join(QLatin1Char(' ')).contains(QRegularExpression(QString::fromUtf8(c.shown))))
            << shown.join(QLatin1Char(' ')).toStdString();
    }
}

// A text marked to shrink that shows nothing gives its band up: what lies below moves up and the
// section is shorter, except where another object of the section stands in that band.
TEST_F(ReportingTest, AnEmptyShrinkingTextGivesItsBandUpWhereNothingElseStands)
{
    Report report;
    Section &head = report.addSection(SectionKind::ReportHeader, 1200);
    const auto line = [&](const char *name, const char *text, double top) -> ReportObject & {
        ReportObject &object =
            report.addText(head, QString::fromLatin1(name), QString::fromLatin1(text), {2000, top, 3000, 200});
        object.CanShrink = true;
        return object;
    };
    line("nagRap1", "Firma", 0);
    line("nagRap2", "", 200);
    line("nagRap3", "", 400);
    line("nagRap4", "NIP", 600);
    // Reaches down to 300 and so covers the upper half of the second line's band (200 to 400),
    // which therefore has to stay.
    report.addText(head, QStringLiteral("txtLogo"), QStringLiteral("logo"), {0, 0, 1500, 300}); // beside lines 1 and 2
    report.addText(head, QStringLiteral("txtPod"), QStringLiteral("pod spodem"), {0, 900, 1500, 200});
    report.addSection(SectionKind::Details, 0);
    // No data source is set: the report header prints without any records.
    const auto document = report.makePages();
    std::map<QString, QRectF> at;
    for (const DrawItem &item : document->pages.at(0).items)
        at[item.name] = item.rect;
    const double top = report.TopMargin;
    // Line 2's band is taken out only below the logo (300 to 400), line 3's whole (400 to 600).
    EXPECT_DOUBLE_EQ(at.at(QStringLiteral("nagRap4")).top(), top + 300);
    // 900 - 300: an object in another column moves up by the same sum of 100 and 200 twips, as it
    // lies below both bands.
    EXPECT_DOUBLE_EQ(at.at(QStringLiteral("txtPod")).top(), top + 600);
    EXPECT_DOUBLE_EQ(at.at(QStringLiteral("txtLogo")).top(), top);
    EXPECT_EQ(at.count(QStringLiteral("nagRap2")), 0u) << "an empty line draws nothing";
    // A line that shows its text keeps its band.
    report.strictObject(QStringLiteral("nagRap3")).SetText(QStringLiteral("ul. Polna 7"));
    std::map<QString, QRectF> filled;
    // The pages have to be made again, as a document already laid out does not follow later
    // changes of the report.
    const auto again = report.makePages();
    for (const DrawItem &item : again->pages.at(0).items)
        filled[item.name] = item.rect;
    EXPECT_DOUBLE_EQ(filled.at(QStringLiteral("nagRap3")).top(), top + 300);
    EXPECT_DOUBLE_EQ(filled.at(QStringLiteral("nagRap4")).top(), top + 500);
}

// A caption prints only with its value and a line with neither is left out; the blanks and
// punctuation joining the values of a text stand only between values that show.
TEST_F(ReportingTest, ACaptionPrintsOnlyWithItsValueAndJoinersOnlyBetweenValues)
{
    db::TableDef table;
    table.name = QStringLiteral("adresy");
    table.fields = {{QStringLiteral("Lp"), db::FieldType::Counter, 0, true}};
    for (const char *column : {"Kod", "Miejscowosc", "Ulica", "NrDomu", "Telefon"})
        table.fields.push_back({QString::fromLatin1(column), db::FieldType::Text, 40});
    database.createTable(table);
    Report report;
    Section &rows = report.addSection(SectionKind::Details, 480);
    // LabelOf ties a caption to its value by name. It is a plain string, so the caption can be
    // added before the object it refers to exists, as both captions here are.
    const auto caption = [&](const char *name, const char *text, const char *of, Twips top) {
        ReportObject &label =
            report.addText(rows, QString::fromLatin1(name), QString::fromUtf8(text), {0, top, 1500, 240});
        label.LabelOf = QString::fromLatin1(of);
        label.CanShrink = true;
    };
    caption("kolAdres", "Adres:", "adrAdres", 0);
    // The blanks and the comma between the placeholders are the joiners. Without Miejscowosc, the
    // third case reads "30-001 Krótka": the blank after the first value is kept and the comma is
    // left out.
    ReportObject &address =
        report.addText(rows, QStringLiteral("adrAdres"), QStringLiteral("{Kod} {Miejscowosc}, {Ulica} {NrDomu}"),
                       {1500, 0, 6000, 240});
    address.EmbedsFields = true;
    address.CanShrink = true;
    caption("kolTelefon", "Telefon:", "txtTelefon", 240);
    report.addField(rows, QStringLiteral("txtTelefon"), QStringLiteral("Telefon"), {1500, 240, 3000, 240}).CanShrink =
        true;
    // This section follows directly after the record, so the top of its text measures how high the
    // record really came out.
    Section &end = report.addSection(SectionKind::ReportFooter, 240);
    report.addText(end, QStringLiteral("txtKoniec"), QStringLiteral("Koniec"), {0, 0, 1500, 240});
    // clang-format off
    const struct Case {
        // Each printed line counts 240 twips. The second case has a town but no telephone, so its
        // second line goes and 240 remain, and the last case has nothing to print and takes no
        // height at all.
        const char *kod, *miejscowosc, *ulica, *nr, *telefon;
        const char *address; // empty: neither the address nor its caption prints
        Twips height;        // of the record's lines
    } cases[] = {
        {"30-001", "Kraków", "Krótka", "2",  "12 345", "30-001 Kraków, Krótka 2", 480},
        {"",       "Kraków", "",       "",   "",       "Kraków",                  240},
        {"30-001", "",       "Krótka", "",   "",       "30-001 Krótka",           240},
        {"",       "",       "Krótka", "2a", "600",    "Krótka 2a",               480},
        {"",       "",       "",       "",   "600",    "",                        240},
        {"",       "",       "",       "",   "",       "",                        0},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.address);
        // The table is emptied first, so the report holds exactly one record and the names in the
        // map below are unique.
        database.execute(QStringLiteral("DELETE FROM adresy"));
        database.execute(
            QStringLiteral("INSERT INTO adresy (Kod, Miejscowosc, Ulica, NrDomu, Telefon) VALUES (?, ?, ?, ?, ?)"),
            {QString::fromUtf8(c.kod), QString::fromUtf8(c.miejscowosc), QString::fromUtf8(c.ulica),
             QString::fromUtf8(c.nr), QString::fromUtf8(c.telefon)});
        report.SetDataSource(
            database.openRecordset(QStringLiteral("SELECT * FROM adresy"), db::RecordsetType::Snapshot));
        std::map<QString, DrawItem> shown;
        const auto document = report.makePages();
        for (const DrawItem &item : document->pages.at(0).items)
            shown[item.name] = item;
        const bool withAddress = *c.address != 0;
        EXPECT_EQ(shown.count(QStringLiteral("kolAdres")), withAddress ? 1u : 0u);
        // The address object is looked up only if it should be there, because at() throws for a
        // name that was not drawn.
        if (withAddress) {
            EXPECT_EQ(shown.at(QStringLiteral("adrAdres")).text, QString::fromUtf8(c.address));
        }
        EXPECT_EQ(shown.count(QStringLiteral("kolTelefon")), *c.telefon ? 1u : 0u);
        // No header stands above the details, so the distance from the top margin is the height of
        // the record alone.
        EXPECT_DOUBLE_EQ(shown.at(QStringLiteral("txtKoniec")).rect.top(), report.TopMargin + c.height);
    }
    // A caption of a caption prints only where both do.
    report.strictObject(QStringLiteral("kolTelefon")).LabelOf = QStringLiteral("kolAdres");
    database.execute(QStringLiteral("UPDATE adresy SET Telefon = '600'"));
    report.SetDataSource(database.openRecordset(QStringLiteral("SELECT * FROM adresy"), db::RecordsetType::Snapshot));
    EXPECT_FALSE(allTexts(*report.makePages()).contains(QStringLiteral("Telefon:")));
}

// A total is the sum of its rows as they print, each rounded as the total shows it: three lines of
// 1,5 x 12,35 computed by the engine print 18,53 each and 55,59 together.
TEST_F(ReportingTest, ATotalIsTheSumOfItsRowsAsTheyPrint)
{
    fillSales(database, 3);
    // 1,5 x 12,35 is 18,525 and prints as 18,53. Adding the unrounded products would give 55,575
    // and print 55,58, which does not match the three rows. Adding the rounded ones gives 55,59.
    database.execute(QStringLiteral("UPDATE sprzedaz SET Kwota = 12.35"));
    Report report;
    Section &rows = report.addSection(SectionKind::Details, 240);
    report.addField(rows, QStringLiteral("numWartosc"), QStringLiteral("Wartosc"), {0, 0, 2000, 240});
    Section &end = report.addSection(SectionKind::ReportFooter, 240);
    report.addSummary(end, QStringLiteral("sumWartosc"), QStringLiteral("Wartosc"), SummaryFunction::Sum,
                      {0, 0, 2000, 240});
    // The engine computes the product, so the field receives a calculated value and not a stored
    // amount.
    report.SetDataSource(database.openRecordset(QStringLiteral("SELECT 1.5 * Kwota AS Wartosc FROM sprzedaz"),
                                                db::RecordsetType::Snapshot));
    EXPECT_EQ(allTexts(*report.makePages()), (QStringList{"18,53", "18,53", "18,53", "55,59"}));
}

TEST_F(ReportingTest, ValuesShowAsTheProgramWritesThem)
{
    // Each object carries one setting that differs from the defaults, and `plain` has none, so a
    // row of the table tests one format at a time.
    ReportObject plain;
    ReportObject monthYear;
    // Day type 0 leaves the day out, so the date shows as 03.2024.
    monthYear.DateFormat.DayType = 0;
    ReportObject longDate;
    longDate.DateFormat.DateWindowsDefaultType = 1;
    ReportObject fourDecimals;
    // The pattern fixes four decimals and has no grouping, hence 1234,5678 where the default shows
    // 1 234,57. The decimal separator shown is a comma even though the pattern is written with a
    // point.
    fourDecimals.NumberFormat = QStringLiteral("0.0000");
    // With a valid date, Qt turns the invalid time into midnight, so the value stands for the
    // whole day.
    const QDateTime date(QDate(2024, 3, 5), QTime());
    const struct {
        // A raw currency value counts ten-thousandths: 12345678 is 1234.5678.
        QVariant value;
        const ReportObject &object;
        const char *shown;
    } cases[] = {
        {QVariant(), plain, ""},
        {QVariant::fromValue(num::Currency::fromRaw(12345678)), plain, "1 234,57"},
        {QVariant::fromValue(num::Currency::fromRaw(12345678)), fourDecimals, "1234,5678"},
        {QVariant(2.5), plain, "2,50"},
        {QVariant(1.5 * 12.35), plain, "18,53"}, // the engine's product, as the decimal it stands for
        {QVariant(42), plain, "42"},
        {QVariant(true), plain, "Tak"},
        {QVariant(date), plain, "05.03.2024"},
        {QVariant(date), monthYear, "03.2024"},
        {QVariant(date), longDate, "5 marca 2024"},
        {QVariant(QStringLiteral("Łódź")), plain, "Łódź"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(formatValue(c.value, c.object), QString::fromUtf8(c.shown)) << c.shown;
}

TEST_F(ReportingTest, PicturesAreReadWhateverTheirFormatAndTheFormatStepDrawsTheLogo)
{
    QImage image(8, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    // setPictureData() gets bytes and no format name, so it has to recognise the format from the
    // content.
    for (const char *format : {"PNG", "JPG", "BMP"}) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(image.save(&buffer, format)) << format;
        ReportObject picture;
        EXPECT_TRUE(picture.setPictureData(bytes)) << format;
        // The size is compared and not the colours, because JPG does not keep pixels exactly.
        EXPECT_EQ(picture.Picture.size(), QSize(8, 4)) << format;
    }
    ReportObject picture;
    // Unreadable bytes are reported by the result and leave the picture null, without an
    // exception.
    EXPECT_FALSE(picture.setPictureData("not a picture"));
    EXPECT_TRUE(picture.Picture.isNull());

    auto report = salesReport();
    QBuffer logo;
    logo.open(QIODevice::WriteOnly);
    image.save(&logo, "PNG");
    // The logo is given as an encoded file in memory, and it becomes a picture when the report is
    // formatted.
    report->Logo = logo.data();
    report->SetDataSource(sales(1));
    const auto document = report->makePages();
    const auto drawn = std::find_if(document->pages[0].items.begin(), document->pages[0].items.end(),
                                    [](const DrawItem &item) { return item.type == DrawItem::Type::Picture; });
    // The iterator is used next, so a page without a picture must stop the test here.
    ASSERT_NE(drawn, document->pages[0].items.end());
    EXPECT_EQ(drawn->image.size(), QSize(8, 4));
}

TEST_F(ReportingTest, EachRunPutsTheDesignBackAndEmptyPicturesDrawNothing)
{
    auto report = salesReport();
    // Records the state that restoreDesign() returns to. It has to come before the first change,
    // or the change would become part of the design.
    report->keepDesign();
    // Counts on the first page only, which is enough for a report of two records.
    const auto pictures = [](const Document &document) {
        return std::count_if(document.pages[0].items.begin(), document.pages[0].items.end(),
                             [](const DrawItem &item) { return item.type == DrawItem::Type::Picture; });
    };
    report->SetDataSource(sales(2));
    EXPECT_EQ(pictures(*report->makePages()), 0) << "no logo: the picture object draws nothing";

    // What one run sets: suppression, texts, pictures, geometry, margins, the logo.
    ReportObject &name = report->strictObject(QStringLiteral("txtNazwa"));
    name.Suppress = true;
    name.Left = 5000;
    report->strictObject(QStringLiteral("nagRap1")).SetText(QStringLiteral("KOPIA"));
    report->section(QStringLiteral("Section3"))->Suppress = true;
    report->LeftMargin = 2000;
    report->ReportComments = QStringLiteral("run");
    report->Logo = QByteArray("logo");
    // Kept to show that the design is restored into the existing objects. References held by
    // callers, such as `name` here, stay valid.
    const ReportObject *handle = &name;
    report->restoreDesign();
    EXPECT_EQ(&report->strictObject(QStringLiteral("txtNazwa")), handle) << "objects stay where they are";
    EXPECT_FALSE(name.Suppress);
    EXPECT_EQ(name.Left, 0);
    EXPECT_EQ(report->strictObject(QStringLiteral("nagRap1")).Text(), QString());
    EXPECT_FALSE(report->section(QStringLiteral("Section3"))->Suppress);
    EXPECT_EQ(report->LeftMargin, 360);
    EXPECT_TRUE(report->ReportComments.isEmpty());
    EXPECT_TRUE(report->Logo.isEmpty());
    // The data source is not part of the design: after the restoring, the report still runs over
    // the same recordset, and the row's name is visible again.
    EXPECT_TRUE(allTexts(*report->makePages()).contains(QStringLiteral("Pozycja 1")));
}

TEST_F(ReportingTest, WindowsColoursAndSystemColours)
{
    // The lowest byte is red and the third is blue, the order of a Windows colour value, not the
    // RRGGBB of a web colour.
    EXPECT_EQ(toColor(255), QColor(255, 0, 0));
    EXPECT_EQ(toColor(0xFF0000), QColor(0, 0, 255));
    // 255 * 65536 + 128 * 256 + 0 is 0xFF8000.
    EXPECT_EQ(fromColor(QColor(0, 128, 255)), 0xFF8000);
    EXPECT_EQ(toColor(kTransparent).alpha(), 0);
    // -2147483642: the window frame's system colour.
    EXPECT_EQ(toColor(-2147483642), QGuiApplication::palette().color(QPalette::Shadow));
    // The high bit marks a system colour and the low byte is its index, here 8. The literal is
    // unsigned in C++, hence the cast to the signed type.
    EXPECT_EQ(toColor(qint32(0x80000008)), QGuiApplication::palette().color(QPalette::Text));
}

TEST_F(ReportingTest, PdfHoldsTheTextsWithPolishLettersAndTheChosenPages)
{
    auto report = salesReport();
    report->SetDataSource(sales(120));
    report->ReportComments = QStringLiteral("Sprzedaż");
    const auto document = report->makePages();
    const QString all = dir.filePath(QStringLiteral("Raport.pdf"));
    writePdf(*document, all);
    EXPECT_EQ(testing_support::pdfPages(all), document->pageCount());
    const QString text = testing_support::pdfText(all);
    EXPECT_TRUE(text.contains(QStringLiteral("Zestawienie sprzedaży – zażółć gęślą jaźń")))
        << text.left(300).toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Pozycja 120")));
    // 0,10 times the sum of 1 to 120, which is 7260.
    EXPECT_TRUE(text.contains(QStringLiteral("726,00"))); // the total of 0,10 .. 12,00
    // Embedded fonts let a reader without these fonts still show the Polish letters.
    EXPECT_TRUE(testing_support::pdfFontsEmbedded(all));

    const QString second = dir.filePath(QStringLiteral("Strona.pdf"));
    // The bounds count from 1 and include both ends, so 2 to 2 is a single page.
    writePdf(*document, second, 2, 2);
    EXPECT_EQ(testing_support::pdfPages(second), 1);
    // The footer still names the page by its place in the whole report.
    EXPECT_TRUE(testing_support::pdfText(second).contains(QStringLiteral("Strona 2 z")));
}

TEST_F(ReportingTest, PdfReplacesALinkAtItsPathAndKeepsTheOldFileWhenItCannotWrite)
{
    auto report = salesReport();
    report->SetDataSource(sales(2));
    const auto document = report->makePages();
    const QString victim = dir.filePath(QStringLiteral("cudzy.txt"));
    QFile file(victim);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("nie ruszać");
    file.close();
    const QString path = dir.filePath(QStringLiteral("Dokument.pdf"));
    // The output path is a link to another file. Opening it for writing would follow the link and
    // overwrite that file, so the finished PDF has to take the link's place instead.
    ASSERT_TRUE(QFile::link(victim, path));
    writePdf(*document, path);
    // The link is gone and a regular file stands there, while the file it pointed to is read back
    // unchanged below.
    EXPECT_FALSE(QFileInfo(path).isSymLink());
    EXPECT_EQ(testing_support::pdfPages(path), 1);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("nie ruszać"));

    // The directory does not exist, so nothing can be created, and the failure comes as an
    // exception and not as a silent loss.
    EXPECT_THROW(writePdf(*document, dir.filePath(QStringLiteral("brak/Dokument.pdf"))), ReportError);
}

TEST_F(ReportingTest, FinishedFilesTakeTheUmaskOrTheReplacedFilesPermissions)
{
    auto report = salesReport();
    report->SetDataSource(sales(2));
    const auto document = report->makePages();
    // The umask belongs to the whole process, so the value found is kept and put back at the end.
    // With 022, a new file's 0666 becomes 0644.
    const mode_t before = ::umask(022);
    const QString pdf = dir.filePath(QStringLiteral("Nowy.pdf"));
    const QString text = dir.filePath(QStringLiteral("Nowy.txt"));
    writePdf(*document, pdf);
    // The plain file writer is held to the same rule as the PDF writer.
    writeReplacing(text, QByteArray("a;b\n"));
    // Gives the permission bits with the set-id and sticky bits. If the file cannot be examined,
    // the result is 07777, which matches none of the expected modes.
    const auto modeOf = [](const QString &path) {
        struct stat info = {};
        return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? (info.st_mode & 07777) : mode_t(07777);
    };
    EXPECT_EQ(modeOf(pdf), mode_t(0644));
    EXPECT_EQ(modeOf(text), mode_t(0644));
    // A file replaced keeps what its owner chose for it.
    ASSERT_EQ(::chmod(QFile::encodeName(pdf).constData(), 0640), 0);
    writePdf(*document, pdf);
    EXPECT_EQ(modeOf(pdf), mode_t(0640));
    ::umask(before);
}

TEST_F(ReportingTest, ExportWritesPdfOnlyToTheFileOfItsOptions)
{
    auto report = salesReport();
    report->SetDataSource(sales(120));
    // An unknown code must be refused with an error, whatever the file name suggests.
    report->ExportOptions.FormatType = 99; // no format of that code
    report->ExportOptions.DiskFileName = dir.filePath(QStringLiteral("x.html"));
    EXPECT_THROW(report->Export(), ReportError);
    report->ExportOptions.FormatType = kFormatPdf;
    report->ExportOptions.DiskFileName = dir.filePath(QStringLiteral("x.pdf"));
    // The page bounds are honoured when this flag is false: pages 2 and 3 make the two pages
    // counted after the export.
    report->ExportOptions.PDFExportAllPages = false;
    report->ExportOptions.PDFFirstPageNumber = 2;
    report->ExportOptions.PDFLastPageNumber = 3;
    report->Export();
    EXPECT_EQ(testing_support::pdfPages(dir.filePath(QStringLiteral("x.pdf"))), 2);
}

TEST_F(ReportingTest, PrintsCopiesAndPagesThroughThePrintQueue)
{
    const testing_support::TestPrinter printer = testing_support::testPrinter();
    VENDRO_REQUIRE_TEST_PRINTER(printer);
    auto report = salesReport();
    report->SetDataSource(sales(120));
    // The number of printed pages is compared with the layout's own count, so the test does not
    // depend on fonts or paper.
    const int pages = report->makePages()->pageCount();
    ASSERT_GE(pages, 3);
    // The jobs are found again in the queue by this title, so it has to be set before printing.
    report->ReportComments = testing_support::jobTitle();
    // Two copies, and the bounds 0 and 0 stand for the whole report. The next call asks for one
    // copy of pages 2 to 3.
    report->PrintOut(printer.name, {2, false, 0, 0});
    report->PrintOut(printer.name, {1, false, 2, 3});
    // Printing goes on after PrintOut() returns, so the test waits until both jobs with this title
    // have come out.
    const QStringList printed = testing_support::waitForPrinted(printer, report->ReportComments, 2);
    ASSERT_EQ(printed.size(), 2);
    // Both copies arrive in one printed file, hence twice the number of pages.
    EXPECT_EQ(testing_support::pdfPages(printed[0]), 2 * pages);
    EXPECT_EQ(testing_support::pdfPages(printed[1]), 2);

    // A printer that does not exist gives an error at the call and not a job that is lost.
    EXPECT_THROW(report->PrintOut(QStringLiteral("nie-ma-takiej-drukarki"), {}), ReportError);
}

TEST_F(ReportingTest, ViewerPagesAndZooms)
{
    auto report = salesReport();
    report->SetDataSource(sales(120));
    ReportViewer viewer;
    // The viewer's sides are as 4 to 3 and an A4 page's as 1.41 to 1, so fitting the whole page is
    // limited by height. The comparison of scales below depends on this.
    viewer.resize(600, 800);
    int zoomed = 0;
    QObject::connect(&viewer, &ReportViewer::ZoomChanged, [&zoomed] { ++zoomed; });
    viewer.setReportSource(report);
    viewer.ViewReport();
    // The pages are ready as soon as ViewReport() returns, so the page count can be read without
    // waiting.
    EXPECT_FALSE(viewer.IsBusy());
    const int last = viewer.pageCount();
    ASSERT_GE(last, 3);
    EXPECT_EQ(viewer.GetCurrentPageNumber(), 1);
    viewer.ShowNextPage();
    viewer.ShowNextPage();
    EXPECT_EQ(viewer.GetCurrentPageNumber(), 3);
    viewer.ShowPreviousPage();
    EXPECT_EQ(viewer.GetCurrentPageNumber(), 2);
    viewer.ShowLastPage();
    EXPECT_EQ(viewer.GetCurrentPageNumber(), last);
    // Going on from the last page is no error and does not start over: the viewer stays where it
    // is.
    viewer.ShowNextPage();
    EXPECT_EQ(viewer.GetCurrentPageNumber(), last);
    // A number past the end is brought back to the last page.
    viewer.ShowNthPage(last + 5);
    EXPECT_EQ(viewer.GetCurrentPageNumber(), last);
    viewer.ShowFirstPage();
    EXPECT_EQ(viewer.GetCurrentPageNumber(), 1);

    // Larger numbers are percentages, so 150 gives a scale of 1.5, while 1 and 2 are modes: the
    // page's width and the whole page.
    viewer.Zoom(150);
    EXPECT_DOUBLE_EQ(viewer.scale(), 1.5);
    viewer.Zoom(1);
    const double width = viewer.scale();
    viewer.Zoom(2);
    EXPECT_LT(viewer.scale(), width); // a whole A4 page is higher than wide
    // Zero is no valid level. It leaves the mode at 2 and sends no signal, so three changes are
    // counted for four calls.
    viewer.Zoom(0);
    EXPECT_EQ(viewer.zoomLevel(), 2);
    EXPECT_EQ(zoomed, 3);
    // grab() renders the widget at once, without a window on the screen, and so runs the painting
    // code.
    viewer.grab(); // paints without a fault
}

} // namespace
