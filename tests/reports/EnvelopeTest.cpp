// The contractor envelope: its geometry over formats, feeds, directions and sender offsets, the
// template laid out by the print dialog's rows, and the address where the table puts it in the
// pages and in a PDF read back by pdftotext.
#include "ReportsFixture.h"
#include "support/ReportFixtures.h"

#include "platform/reporting/Document.h"
#include "platform/reporting/Report.h"
#include "reports/Envelope.h"
#include "reports/PrintJob.h"
#include "reports/ReportParams.h"

#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

using reporting::Report;
using reporting::ReportObject;
using reporting::SectionKind;

// Checks the envelope at three levels: the arithmetic of envelopeLayout, the objects moved by
// layOutEnvelope, and the place of the address in an exported PDF. rows() builds a print job whose
// parameters envelopeRows turns into the layout's input, and envelopeTemplate() supplies the
// objects, which are found by name. Lengths are in twips, 1440 to the inch and 20 to the point,
// while the sender's offset is given in millimetres.
constexpr double kWidth = 16000; // the section's printable width

// The envelope's objects: the outline, the address block, the sender's lines to the right of the
// logo, all in the page header.
std::shared_ptr<Report> envelopeTemplate()
{
    auto report = std::make_shared<Report>();
    report->PaperOrientation = 2;
    report->addSection(SectionKind::ReportHeader, 0);
    reporting::Section &page = report->addSection(SectionKind::PageHeader, 11000);
    page.Width = kWidth;
    report->addBox(page, "Box1", {0, 0, 10000, 5000});
    ReportObject &address = report->addText(page, "adrAdres", "Jan Adresat", {6000, 3000, 4000, 900});
    // The text starts in a colour other than black, otherwise the later check for kBlack would
    // pass without the layout doing anything.
    address.TextColor = 0x0000FF;
    report->addPicture(page, "picLogo", {200, 200, 1000, 800});
    // The lines have their tops at 450, 700 and 950. Their left edge of 1400 clears the logo,
    // which ends at 200 + 1000 = 1200.
    for (int n = 1; n <= 3; ++n)
        report->addText(page, QStringLiteral("nagRap%1").arg(n), QStringLiteral("Nadawca %1").arg(n),
                        {1400, 200.0 + 250 * n, 4000, 240});
    report->addSection(SectionKind::Details, 0);
    return report;
}

class EnvelopeTest : public ReportsFixture {
protected:
    // A job with the envelope rows 1 to 6.
    static reports::PrintJob rows(const QString &format, const QString &feed, const QString &direction,
                                  const QString &sender, const QVariant &offset)
    {
        reports::PrintJob job;
        // The order of the list is the order of the rows: the fixed "Z", then format, feed,
        // direction, sender mode and offset. The offset is a plain QVariant so that a test can
        // pass a null one.
        for (const QVariant &value :
             {QVariant("Z"), QVariant(format), QVariant(feed), QVariant(direction), QVariant(sender), offset}) {
            reports::RepParamRow row;
            row.Value = value;
            job.params.append(row);
        }
        return job;
    }
};

} // namespace

TEST(EnvelopeGeometry, FormatsFeedsDirectionsAndSenderOffsets)
{
    struct Case {
        const char *format;
        const char *feed;
        const char *direction;
        double offsetMm;
        double bottom, right, font; // font 0: the designed one
        double shift, offset, top, left;
    };
    // The paper's 209 mm across the feed, from which the free space beside an envelope is
    // reckoned.
    const double page = 209 / 25.4 * 1440; // 11848.8 twips
    const double dl = 8.66 * 1440;
    // The "#10" rows show the rule for the feed: "L" gives no shift, "C" half of the free space,
    // (11848.82 - 5940) / 2 = 2954.41, and "P" all of it, 5908.82. The address starts at half the
    // envelope's height plus the shift, and at a third of its width plus the offset. Direction "K"
    // gives the offset, 16000 - 12470.4 = 3529.6 for "DL". "A4" fills the page and leaves nothing
    // to shift, and the feed "X" behaves like "L".
    const Case cases[] = {
        {"#10", "L", "P", 0, 5940, 13680, 13, 0, 0, 2970, 4560},
        {"#10", "C", "P", 0, 5940, 13680, 13, 2954.41, 0, 5924.41, 4560},
        {"#10", "P", "P", 0, 5940, 13680, 13, 5908.82, 0, 8878.82, 4560},
        {"DL", "L", "K", 0, 4.33 * 1440, dl, 12, 0, kWidth - dl, 4.33 * 720, dl / 3 + kWidth - dl},
        {"A4", "C", "P", 0, page, kWidth, 16, 0, 0, page / 2, kWidth / 3},
        {"A4", "P", "K", 0, page, kWidth, 16, 0, 0, page / 2, kWidth / 3},
        {"B5", "P", "P", 0, 6.93 * 1440, 9.84 * 1440, 14, page - 6.93 * 1440, 0, 6.93 * 720 + page - 6.93 * 1440,
         9.84 * 480},
        {"C5", "X", "P", 10, 6.37 * 1440, 8.98 * 1440, 14, 0, 0, 6.37 * 720, 8.98 * 480},
        {"C6", "L", "P", 0, 4.49 * 1440, 6.37 * 1440, 12, 0, 0, 4.49 * 720, 6.37 * 480},
        {"B0", "C", "P", 0, 5.19 * 1440, 8.66 * 1440, 14, (page - 5.19 * 1440) / 2, 0,
         5.19 * 720 + (page - 5.19 * 1440) / 2, dl / 3},
        {"ZZ", "L", "P", 0, 5000, 10000, 0, 0, 0, 2500, 10000 / 3.0}, // outside the table: the designed outline
    };
    for (const Case &c : cases) {
        // 5000 and 10000 are the bottom and right of the designed outline. They show up in the
        // result just for "ZZ", since a known format brings its own size.
        const reports::EnvelopeLayout layout =
            reports::envelopeLayout({c.format, c.feed, c.direction, "B", c.offsetMm}, 5000, 10000, kWidth);
        const std::string at = std::string(c.format) + " " + c.feed + " " + c.direction;
        EXPECT_NEAR(layout.boxBottom, c.bottom, 0.01) << at;
        EXPECT_NEAR(layout.boxRight, c.right, 0.01) << at;
        EXPECT_EQ(layout.fontSize.value_or(0), c.font) << at;
        EXPECT_NEAR(layout.shift, c.shift, 0.01) << at;
        EXPECT_NEAR(layout.offset, c.offset, 0.01) << at;
        EXPECT_NEAR(layout.addressTop, c.top, 0.01) << at;
        EXPECT_NEAR(layout.addressLeft, c.left, 0.01) << at;
        // The width depends on the format alone: for "#10" it is 2 * 13680 / 3.4 = 8047.06.
        EXPECT_NEAR(layout.addressWidth, 2 * c.right / 3.4, 0.01) << at;
        // 56.69 is the number of twips in a millimetre, so 10 mm move the sender by 566.9.
        EXPECT_NEAR(layout.senderMove, c.offsetMm * 56.69, 1e-9) << at;
    }
    // A section narrower than the envelope moves everything left.
    EXPECT_NEAR(reports::envelopeLayout({"#10", "L", "K", "B", 0}, 0, 0, 12000).offset, -1680, 1e-9);
}

TEST_F(EnvelopeTest, SenderModesAndTheOutlineOnlyInThePreview)
{
    struct Case {
        const char *sender;
        bool preview;
        bool logoShown;
        bool linesShown;
        double lineLeft;       // nagRap1
        double linesAt = 1400; // where the styling left the lines
    };
    const double x = kWidth - 8.66 * 1440; // "DL" from the end of the page
    // In mode "N" the logo is hidden and the lines move left by its width, from 1400 to 400. Lines
    // at 120 would end at -880, so they stop at the logo's left edge, 200. Mode "L" keeps logo and
    // lines, and mode "B" hides both and leaves the lines unmoved. Where the sender is shown, x
    // and the 10 mm offset are added.
    const Case cases[] = {
        {"N", false, false, true, 1400 - 1000 + x + 566.9},
        // Lines the styling put at the edge (no logo) take the logo's place, not one further left.
        {"N", false, false, true, 200 + x + 566.9, 120},
        {"L", true, true, true, 1400 + x + 566.9},
        {"B", false, false, false, 1400},
    };
    for (const Case &c : cases) {
        const reports::PrintJob job = rows("DL", "C", "K", c.sender, 10.0);
        auto report = envelopeTemplate();
        for (int n = 1; n <= 3; ++n)
            report->strictObject(QStringLiteral("nagRap%1").arg(n)).Left = c.linesAt;
        // A margin other than zero, so that the check below proves the layout clears it.
        report->LeftMargin = 500;
        const bool preview = c.preview;
        reports::layOutEnvelope(*report, reports::envelopeRows(job), preview);
        // Feed "C" halves the free space: (11848.82 - 6235.2) / 2 = 2806.81.
        const double shift = float((209 / 25.4 * 1440 - 4.33 * 1440) / 2);
        EXPECT_EQ(report->LeftMargin, 0);
        const ReportObject &box = report->strictObject("Box1");
        // The outline is an aid for the preview. In print it is suppressed and gets the size of
        // the format without the shift and the offset.
        EXPECT_EQ(box.Suppress, !preview) << c.sender;
        EXPECT_NEAR(box.Top, preview ? shift : 0, 0.01) << c.sender;
        EXPECT_NEAR(box.Bottom(), 4.33 * 1440 + (preview ? shift : 0), 0.01) << c.sender;
        EXPECT_NEAR(box.Right(), 8.66 * 1440 + (preview ? x : 0), 0.01) << c.sender;
        const ReportObject &address = report->strictObject("adrAdres");
        EXPECT_EQ(address.TextColor, reporting::kBlack);
        EXPECT_EQ(address.Font.Size, 12);
        // Unlike the outline, the address takes shift and offset in print as well as in the
        // preview.
        EXPECT_NEAR(address.Top, 4.33 * 720 + shift, 0.01);
        EXPECT_NEAR(address.Height, 900, 0.01) << "the block moves whole";
        EXPECT_NEAR(address.Left, 8.66 * 480 + x, 0.01);
        EXPECT_EQ(!report->strictObject("picLogo").Suppress, c.logoShown) << c.sender;
        const ReportObject &line = report->strictObject("nagRap1");
        EXPECT_EQ(!line.Suppress, c.linesShown) << c.sender;
        EXPECT_NEAR(line.Left, c.lineLeft, 0.01) << c.sender;
        // The designed top is 200 + 250 = 450. The shift is added except in mode "B", where the
        // hidden lines stay where they were.
        EXPECT_NEAR(line.Top, 450 + (QString(c.sender) == "B" ? 0 : shift), 0.01) << c.sender;
    }
}

TEST_F(EnvelopeTest, TheAddressLandsWhereTheTablePutsIt)
{
    base().createTable(testing_support::salesTable());
    testing_support::fillSales(base(), 1);
    const reports::PrintJob job = rows("#10", "C", "P", "B", QVariant());
    // Each call starts from a new template, because layOutEnvelope moves the objects in place and
    // a second run over the same report would start from moved ones.
    const auto layOut = [&](bool preview) {
        auto report = envelopeTemplate();
        report->SetDataSource(base().openRecordset(testing_support::kSalesSql, db::RecordsetType::Snapshot));
        reports::layOutEnvelope(*report, reports::envelopeRows(job), preview);
        return report;
    };
    const auto boxes = [](const reporting::Document &pages) {
        int count = 0;
        for (const reporting::DrawItem &item : pages.pages.at(0).items)
            count += item.type == reporting::DrawItem::Type::Box;
        return count;
    };
    EXPECT_EQ(boxes(*layOut(true)->makePages()), 1) << "the outline in the preview";
    auto printed = layOut(false);
    EXPECT_EQ(boxes(*printed->makePages()), 0) << "no outline on the envelope";

    QTemporaryDir folder;
    const QString pdf = folder.filePath("koperta.pdf");
    printed->ExportOptions.FormatType = reporting::kFormatPdf;
    printed->ExportOptions.DiskFileName = pdf;
    printed->Export();
    // With -bbox the tool lists each word with its coordinates, and "-" sends the list to standard
    // output.
    const QString words = testing_support::runTool("pdftotext", {"-bbox", pdf, "-"});
    // The address reads "Jan Adresat", so the position of its first word gives the left and top of
    // the block.
    const QRegularExpression word(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)"[^>]*>Jan</word>)re");
    const QRegularExpressionMatch found = word.match(words);
    ASSERT_TRUE(found.hasMatch()) << words.toStdString();
    // Points are 20 twips; the page has no margins.
    EXPECT_NEAR(found.captured(1).toDouble(), 13680.0 / 3 / 20, 2);
    // The text object starts at 5924.41 twips, or 296.2 points. The tolerance is wider than for
    // the left edge because yMin belongs to the word's own box, which need not begin at the
    // object's top.
    EXPECT_NEAR(found.captured(2).toDouble(), (2970 + 2954.41) / 20, 6);
}
