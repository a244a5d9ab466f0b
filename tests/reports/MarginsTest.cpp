// The margins dialog: its geometry on numbers (the sheet fitted into the preview, the unprintable
// edges, the report's rectangle and the right margin) and the window offscreen with a printer
// list of the test's, with the private print queue and with no printer at all.
#include "ReportsFixture.h"
#include "support/ModalDrivers.h"
#include "support/ReportFixtures.h"

#include "platform/controls/ListControls.h"
#include "platform/controls/ValueBoxes.h"
#include "reports/MarginLayout.h"
#include "reports/ExportSettings.h"
#include "reports/ReportStyle.h"
#include "reports/rapParMargin.h"
#include "shell/MenuCommands.h"
#include "shell/Settings.h"
#include "shell/mdiMenu.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPrinter>
#include <QPushButton>

namespace {

// A4 at 1440 pixels to the inch: a pixel is a twip.
reports::PrinterPage a4(const QRectF &printable = {0, 0, 11906, 16838})
{
    // By default the printable area is the whole sheet, so no edge is unprintable. A test that
    // needs edges passes a smaller rectangle.
    return {{11906, 16838}, printable, 1440, 1440};
}

} // namespace

TEST(MarginGeometry, TheSheetFitsThePreviewBox)
{
    // The members are top, left, width and height. This is the outer box that every sheet is
    // fitted into.
    const reports::PaperBox remembered{120, 120, 2700, 3400};
    struct Case {
        QSizeF paper;
        reports::PaperBox box;
    };
    const Case cases[] = {
        {{11906, 16838}, {120, 268, 2404, 3400}}, // portrait: the height kept, centred across
        {{16838, 11906}, {865, 120, 2700, 1909}}, // landscape: the width kept, centred down
        {{2700, 3400}, {120, 120, 2700, 3400}},   // the box's own shape
    };
    // For portrait A4 the width is 3400 * 11906 / 16838 = 2404, and the left is 120 + (2700 -
    // 2404) / 2 = 268. For landscape the height is 2700 * 11906 / 16838 = 1909, and the top 865.5
    // is cut to 865.
    for (const Case &c : cases) {
        const reports::PaperBox box = reports::fitPaperBox(remembered, c.paper);
        EXPECT_EQ(box.top, c.box.top) << c.paper.width();
        EXPECT_EQ(box.left, c.box.left) << c.paper.width();
        EXPECT_EQ(box.width, c.box.width) << c.paper.width();
        EXPECT_EQ(box.height, c.box.height) << c.paper.width();
    }
}

TEST(MarginGeometry, UnprintableEdgesRightMarginAndTheReportRectangle)
{
    // 600 pixels to the inch, 100/150 pixels left/top and 120/200 right/bottom unprintable.
    const reports::PrinterPage page{{4961, 7016}, {100, 150, 4961 - 220, 7016 - 350}, 600, 600};
    // Edges come back in twips: one pixel is 1440 / 600 = 2.4 twips, so 100 pixels give 240. The
    // right edge is what remains of the sheet, 4961 - 100 - 4741 = 120 pixels, or 288 twips.
    const reports::Edges edges = reports::unprintableEdges(page);
    EXPECT_EQ(edges.left, 240);
    EXPECT_EQ(edges.top, 360);
    EXPECT_EQ(edges.right, 288);
    EXPECT_EQ(edges.bottom, 480);

    struct Case {
        const char *code;
        int left;
        int right;
    };
    // To the nearest millimetre: what prints, not a millimetre less.
    const Case cases[] = {{"A4", 15, 10}, {"A4", 20, 5}, {"A4", 30, -5}, {"15", 15, -125}};
    // The A4 template leaves 11906 - 10490 = 1416 twips, or 24.97 mm, so a left margin of 15 shows
    // 10 at the right. A negative result means that the template reaches past the sheet, as the
    // wide "15" does by 125 mm.
    for (const Case &c : cases)
        EXPECT_EQ(reports::rightMarginShown(11906, reports::templateWidth(c.code), c.left), c.right)
            << c.code << " " << c.left;
    EXPECT_EQ(reports::templateWidth("A4"), 10490);
    EXPECT_EQ(reports::templateWidth("A4<->"), 15422);
    EXPECT_EQ(reports::templateWidth("15"), 18144);

    // The last three arguments are the top, bottom and left margins in millimetres. The printable
    // area leaves 240 twips at both sides and 360 at top and bottom.
    const reports::MarginLayout layout =
        reports::marginLayout({{120, 120, 2700, 3400}, a4({240, 360, 11426, 16118}), "A4", 10, 12, 20});
    // Twips per preview unit. The two scales differ slightly because the fitted width was rounded
    // to 2404, so each direction must use its own.
    const double h = 11906.0 / 2404;
    const double v = 16838.0 / 3400;
    EXPECT_DOUBLE_EQ(layout.horizontal, h);
    EXPECT_DOUBLE_EQ(layout.vertical, v);
    EXPECT_DOUBLE_EQ(layout.lineLeft, 240 / h);
    EXPECT_DOUBLE_EQ(layout.lineRight, 2404 - 240 / h);
    EXPECT_DOUBLE_EQ(layout.lineTop, 360 / v);
    EXPECT_DOUBLE_EQ(layout.lineBottom, 3400 - 360 / v);
    // Millimetres become twips and then preview units: 20 * 56.7 = 1134 twips, about 229 units
    // from the left of the sheet.
    EXPECT_DOUBLE_EQ(layout.report.left(), 20 * 56.7 / h);
    EXPECT_DOUBLE_EQ(layout.report.top(), 10 * 56.7 / v);
    EXPECT_DOUBLE_EQ(layout.report.height(), 3400 - 22 * 56.7 / v);
    // The width follows from the template and not from the margins; the right margin is the
    // remainder, 24.97 - 20, shown as 5.
    EXPECT_DOUBLE_EQ(layout.report.width(), 10490 / h);
    EXPECT_EQ(layout.rightMargin, 5);
}

// The margins a report prints with for the margins chosen: never below the least margin the printer
// keeps (5 mm, or a wider unprintable edge), the left one no wider than leaves the template on the
// paper with that margin at its right, upright and on its side.
TEST(MarginGeometry, PrintedMarginsKeepTheLeastMarginAndTheTemplateOnThePaper)
{
    // Twips to the millimetre, 1440 / 25.4 rounded to one decimal.
    constexpr double mm = 56.7;
    EXPECT_DOUBLE_EQ(reports::leastMargin({}), 5 * mm) << "a PDF has no unprintable edge";
    // One edge wider than 5 mm (283.5 twips) is enough to raise the least margin for the whole
    // page.
    EXPECT_DOUBLE_EQ(reports::leastMargin({100, 400, 200, 0}), 400);
    EXPECT_EQ(reports::leastMarginMm(5 * mm), 5);
    // 400 twips are 7.05 mm and become 8: rounding goes up, so a whole number of millimetres never
    // falls below the least margin. An exact 5 stays 5.
    EXPECT_EQ(reports::leastMarginMm(400), 8);
    struct Case {
        double paper;
        const char *code;
        double least;
        // The chosen margins are in whole millimetres, while the paper, the least margin and the
        // expected results are in twips.
        int top, bottom, left;
        double leftTwips, rightTwips, topTwips, bottomTwips;
    };
    // Both orientations leave the same 1416 twips beside the template. With a least margin of 5 mm
    // the left one is capped at (1416 - 283.5) / 56.7 = 19.97, rounded to 20 mm; with 400 twips
    // the cap is 17.92, rounded to 18. Top and bottom have no upper cap in these cases, just the
    // least margin.
    const Case cases[] = {
        {11906, "A4", 5 * mm, 15, 15, 15, 15 * mm, 1416 - 15 * mm, 15 * mm, 15 * mm},
        {11906, "A4", 5 * mm, 15, 15, 0, 5 * mm, 1416 - 5 * mm, 15 * mm, 15 * mm},
        {11906, "A4", 5 * mm, 0, 3, 20, 20 * mm, 1416 - 20 * mm, 5 * mm, 5 * mm},
        {11906, "A4", 5 * mm, 10, 10, 30, 20 * mm, 1416 - 20 * mm, 10 * mm, 10 * mm},
        {11906, "A4", 5 * mm, 10, 10, 40, 20 * mm, 1416 - 20 * mm, 10 * mm, 10 * mm},
        {11906, "A4", 400, 10, 10, 40, 18 * mm, 1416 - 18 * mm, 10 * mm, 10 * mm},
        {16838, "A4<->", 5 * mm, 15, 15, 15, 15 * mm, 1416 - 15 * mm, 15 * mm, 15 * mm},
        {16838, "A4<->", 5 * mm, 15, 15, 40, 20 * mm, 1416 - 20 * mm, 15 * mm, 15 * mm},
    };
    for (const Case &c : cases) {
        const reports::PageMargins margins =
            reports::printedMargins(c.paper, reports::templateWidth(c.code), c.least, c.top, c.bottom, c.left);
        const std::string at = std::string(c.code) + " " + std::to_string(c.left) + " " + std::to_string(c.least);
        EXPECT_NEAR(margins.left, c.leftTwips, 1) << at;
        EXPECT_NEAR(margins.right, c.rightTwips, 1) << at;
        EXPECT_NEAR(margins.top, c.topTwips, 1e-9) << at;
        EXPECT_NEAR(margins.bottom, c.bottomTwips, 1e-9) << at;
        // The printed left margin goes back to millimetres and through the dialog's own formula.
        // Half a millimetre is allowed because the dialog shows whole numbers: 282 twips are 4.97
        // mm, shown as 5.
        EXPECT_NEAR(
            reports::rightMarginShown(c.paper, reports::templateWidth(c.code), int(std::lround(margins.left / mm))),
            margins.right / mm, 0.5)
            << "the dialog shows the right margin printed: " << at;
    }
}

namespace {

// The printer list and the program's printer are shared by the whole process, so the fixture puts
// both back after each test.
class MarginsDialogTest : public ReportsFixture {
protected:
    void SetUp() override
    {
        ReportsFixture::SetUp();
        savedPrinter = shell::programPrinter().printerName();
        modals.install();
    }
    void TearDown() override
    {
        // Undone before the base fixture is torn down. Without clearing the list, the print queue
        // test, which sets none, could see the printers of an earlier test.
        modals.uninstall();
        reports::rapParMargin::setPrinterList({});
        shell::programPrinter().setPrinterName(savedPrinter);
        ReportsFixture::TearDown();
    }
    struct Stored {
        bool exists = false;
        qint16 standard = 0, top = 0, bottom = 0, left = 0;
    };
    static Stored stored(const QString &printer, const QString &paper)
    {
        Stored s;
        // The margins are filled through references; the return value tells whether a key exists
        // for this printer and paper.
        s.exists = shell::RegPrintKeyRead(printer, paper, s.standard, s.top, s.bottom, s.left);
        return s;
    }
    static std::vector<int> shown(const reports::rapParMargin &dialog)
    {
        // The order is top, bottom, left, right. The right one is derived from the left margin and
        // the template width.
        return {dialog.upGorny->Value(), dialog.upDolny->Value(), dialog.upLewy->Value(), dialog.upPrawy->Value()};
    }

    testing_support::ModalDrivers modals;
    QString savedPrinter;
};

} // namespace

TEST_F(MarginsDialogTest, FirstUseStoredValuesReactionsAndOk)
{
    reports::rapParMargin::setPrinterList([] { return QStringList{"Biuro", "Magazyn"}; });
    // The arguments after the paper are the Standard flag, then top, bottom and left. "Biuro" gets
    // no key, which makes it the first-use case.
    shell::RegPrintKeySave("Magazyn", "A4", 0, 10, 12, 20);
    reports::rapParMargin dialog;
    EXPECT_EQ(dialog.windowTitle(), "Marginesy");
    ASSERT_EQ(dialog.cmbPrinter->count(), 2);
    dialog.cmbPrinter->setCurrentText("Biuro");
    EXPECT_TRUE(dialog.cbStandard->isChecked()) << "first use: the standard margins";
    // The right margin shown belongs to a left margin of 15, so adding 15 gives the whole spare
    // width, 25 mm on A4. It is worked out from the dialog because the paper size comes from the
    // printer in use.
    const int paperRight = dialog.layoutShown().rightMargin + 15; // what the paper leaves beside the template
    EXPECT_EQ(shown(dialog), (std::vector<int>{15, 15, 15, paperRight - 15}));
    EXPECT_FALSE(stored("Biuro", "A4").exists) << "reading makes no key";

    dialog.cmbPrinter->setCurrentText("Magazyn");
    EXPECT_FALSE(dialog.cbStandard->isChecked());
    EXPECT_EQ(shown(dialog), (std::vector<int>{10, 12, 20, paperRight - 20}));
    // Switching the printer already counts as a change; on opening the button is disabled, as the
    // print queue test checks.
    EXPECT_TRUE(dialog.cmdZapisz->isEnabled());

    dialog.cbStandard->click();
    EXPECT_TRUE(dialog.cbStandard->isChecked());
    EXPECT_EQ(shown(dialog), (std::vector<int>{15, 15, 15, paperRight - 15}));
    dialog.upGorny->setValue(25);
    EXPECT_EQ(dialog.upGorny->Value(), 25) << "the typed value stays";
    EXPECT_FALSE(dialog.cbStandard->isChecked()) << "a change unticks Standard";
    // Taken after the top margin has changed, to show that a new left margin moves the report
    // sideways and not down.
    const double top = dialog.shRaport->y();
    dialog.upLewy->setValue(5);
    EXPECT_EQ(dialog.upPrawy->Value(), paperRight - 5);
    EXPECT_EQ(dialog.shRaport->y(), top);

    dialog.cmdZapisz->click();
    const Stored saved = stored("Magazyn", "A4");
    EXPECT_TRUE(saved.exists);
    EXPECT_EQ(saved.standard, 0);
    EXPECT_EQ(saved.top, 25);
    EXPECT_EQ(saved.left, 5);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);

    reports::rapParMargin again;
    again.cmbPrinter->setCurrentText("Biuro");
    again.cbStandard->click();
    // Margins are kept for each pair of printer and template width, so this saves under "Biuro"
    // and "15" and leaves "Biuro" with "A4" without a key.
    again.cmbSzerSzab->setValue("15");
    EXPECT_TRUE(again.cbStandard->isChecked());
    again.cmdZapisz->click();
    const Stored standard = stored("Biuro", "15");
    EXPECT_EQ(standard.standard, 1) << "Standard is saved with the three margins shown";
    EXPECT_EQ(standard.top, 15);
    EXPECT_EQ(standard.left, 15);
}

TEST_F(MarginsDialogTest, TheMarginsShownKeepTheLeastMarginAndTheTemplateOnThePaper)
{
    reports::rapParMargin::setPrinterList([] { return QStringList{"Biuro"}; });
    shell::RegPrintKeySave("Biuro", "A4", 0, 1, 2, 60); // saved narrower and wider than the paper allows
    reports::rapParMargin dialog;
    dialog.cmbPrinter->setCurrentText("Biuro");
    // Read from the box and not fixed at 5, since a printer with a wider unprintable edge raises
    // it.
    const int least = dialog.upGorny->minimum();
    EXPECT_GE(least, 5) << "the least margin a printer keeps, 5 mm on a PDF";
    EXPECT_EQ(dialog.upGorny->Value(), least);
    EXPECT_EQ(dialog.upDolny->Value(), least);
    // The saved left margin is shown as far as the paper allows, the least margin left at the right.
    const int widest = dialog.upLewy->Value();
    // These bounds show that the saved 60 was really cut back, and leave room for the steps below.
    // With A4 and a least margin of 5 mm the value is 20.
    ASSERT_GT(widest, 15);
    ASSERT_LT(widest, 60);
    EXPECT_EQ(dialog.upPrawy->Value(), least);
    // The two side margins share a fixed sum, so the least at the left gives the widest at the
    // right: on A4 25 - 5 = 20.
    dialog.upLewy->setValue(0);
    EXPECT_EQ(dialog.upLewy->Value(), least);
    EXPECT_EQ(dialog.upPrawy->Value(), widest) << "what the paper leaves beside the template and the least margin";
    // Set past it, the box keeps the widest margin the paper allows.
    dialog.upLewy->setValue(45);
    EXPECT_EQ(dialog.upLewy->Value(), widest);
    EXPECT_EQ(dialog.upPrawy->Value(), least);
    dialog.upLewy->setValue(widest - 5);
    EXPECT_EQ(dialog.upPrawy->Value(), least + 5);
    dialog.cmdZapisz->click();
    // The saved 60 is replaced by the value shown when OK is clicked.
    EXPECT_EQ(stored("Biuro", "A4").left, widest - 5);
    EXPECT_EQ(reports::maxLeftMargin(11906, reports::templateWidth("A4"), 5 * 56.7), 20);
}

TEST_F(MarginsDialogTest, WithoutAPrinterTheBoxesAndOkStayDisabled)
{
    // A function that returns an empty list means no printers at all, unlike the empty function in
    // TearDown, which takes the test's list away.
    reports::rapParMargin::setPrinterList([] { return QStringList(); });
    reports::rapParMargin dialog;
    EXPECT_EQ(dialog.cmbPrinter->count(), 0);
    for (QWidget *box : {static_cast<QWidget *>(dialog.upGorny), static_cast<QWidget *>(dialog.upDolny),
                         static_cast<QWidget *>(dialog.upLewy), static_cast<QWidget *>(dialog.upPrawy)})
        EXPECT_FALSE(box->isEnabled());
    // Ticking Standard must not enable OK here, although a printer is all that is lacking.
    dialog.cbStandard->click();
    EXPECT_FALSE(dialog.cmdZapisz->isEnabled()) << "there is no printer to keep margins for";
    // The sheet stands blank on its shadow, nothing drawn across it.
    EXPECT_EQ(dialog.shCien->geometry(), dialog.picPapier->geometry().translated(2, 2));
    for (const QWidget *part : {dialog.shRaport, dialog.linLewy, dialog.linPrawy, dialog.linGorny, dialog.linDolny})
        EXPECT_FALSE(part->isVisibleTo(&dialog)) << part->objectName().toStdString();
}

TEST_F(MarginsDialogTest, ThePrintQueueBecomesTheProgramsPrinterAndTheMenuOpensTheDialog)
{
    const testing_support::TestPrinter printer = testing_support::testPrinter();
    VENDRO_REQUIRE_TEST_PRINTER(printer);
    // Set before the dialog is opened, because the dialog selects the program's printer on
    // opening.
    shell::programPrinter().setPrinterName(printer.name);
    // This registers what to do with the dialog; it runs later, while the menu command below has
    // the dialog open.
    modals.drive<reports::rapParMargin>([&](reports::rapParMargin &dialog) {
        EXPECT_EQ(dialog.cmbPrinter->currentText(), printer.name);
        EXPECT_FALSE(dialog.cmdZapisz->isEnabled()) << "nothing changed yet";
        const reports::MarginLayout &layout = dialog.layoutShown();
        EXPECT_GT(layout.box.width, 0);
        EXPECT_GE(layout.edges.left, 0);
        EXPECT_EQ(dialog.upPrawy->Value(), layout.rightMargin);
        dialog.upDolny->setValue(20);
        dialog.cmdZapisz->click();
    });
    reports::InstallStyle();
    mainWindow(0);
    // The result is kept and asserted after the commands are cleared: a failing ASSERT_TRUE leaves
    // the test at once and would keep them registered for later tests.
    const bool ran = shell::runCommand("mnuBazaUstawMarg");
    shell::setCommand("mnuBazaUstawMarg", {});
    shell::setCommand("mnuBazaUstawStyl", {});
    ASSERT_TRUE(ran);
    EXPECT_EQ(stored(printer.name, "A4").bottom, 20);
    EXPECT_EQ(shell::programPrinter().printerName(), printer.name);
}
