// The style step in the print run: the print dialog's margins and style items open their dialogs,
// and the first print on a fresh database reads the style (writing nothing) and prints the template
// on the test queue with the saved margins, the banner and the company logo, read back from the PDF.
#include "PrintFixture.h"
#include "support/ModalDrivers.h"

#include "reports/PrintRun.h"
#include "reports/ReportStyle.h"
#include "reports/rapParMargin.h"
#include "reports/rapParStyl.h"

#include <QBuffer>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

class PrintStyleTest : public PrintFixture {
protected:
    void SetUp() override
    {
        PrintFixture::SetUp();
        reports::RepStyleCurrent() = reports::RepStyleRec{};
        reports::InstallStyle();
        modals.install();
    }
    void TearDown() override
    {
        modals.uninstall();
        shell::setCommand("mnuBazaUstawMarg", {});
        shell::setCommand("mnuBazaUstawStyl", {});
        reports::RepStyleCurrent() = reports::RepStyleRec{};
        PrintFixture::TearDown();
    }

    testing_support::ModalDrivers modals;
};

// The word's top left corner in points, from pdftotext's boxes; none: (-1, -1).
QPointF wordAt(const QString &boxes, const QString &text)
{
    const QRegularExpression word(QStringLiteral(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)"[^>]*>%1</word>)re")
                                      .arg(QRegularExpression::escape(text)));
    const QRegularExpressionMatch found = word.match(boxes);
    return found.hasMatch() ? QPointF(found.captured(1).toDouble(), found.captured(2).toDouble()) : QPointF(-1, -1);
}

} // namespace

TEST_F(PrintStyleTest, ThePrintDialogsSettingsItemsOpenTheirDialogs)
{
    reports::rapPrint &dialog =
        open(QString(), QStringLiteral("SPDOK"), QStringLiteral("Raport - Sprzedaż wg dokumentów"));
    ASSERT_TRUE(dialog.mnuUstawMarg->isEnabled());
    ASSERT_TRUE(dialog.mnuUstawStyl->isEnabled());
    modals.drive<reports::rapParMargin>([](reports::rapParMargin &margins) { margins.cmdAnuluj->click(); });
    modals.drive<reports::rapParStyl>([](reports::rapParStyl &style) { style.cmdAnuluj->click(); });
    dialog.mnuUstawMarg->trigger();
    dialog.mnuUstawStyl->trigger();
    EXPECT_EQ(modals.shown, (QStringList{"rapParMargin", "rapParStyl"}));
}

TEST_F(PrintStyleTest, TheFirstPrintReadsTheStyleAndPrintsMarginsBannerAndLogo)
{
    const testing_support::TestPrinter printer = testing_support::testPrinter();
    VENDRO_REQUIRE_TEST_PRINTER(printer);
    addDocuments(3);
    execute("DELETE FROM dbfir");
    execute("INSERT INTO dbfir (nazwa, Naglowek1, Naglowek2, Naglowek3, Logo) VALUES ('Firma', 'Firma', 'Adres', "
            "'Telefon', ?)",
            {testing_support::pngLogo() + QByteArray(1, '\0')});
    shell::RegPrintKeySave(printer.name, "A4", 0, 30, 15, 18);
    reports::setReportLoader([](const QString &) -> std::shared_ptr<QObject> {
        auto report = testing_support::salesReport();
        reporting::Section &header = *report->section("Section2");
        report->addText(header, "rapPakiet", "", {2000, 0, 6000, 240});
        report->addText(header, "rapFiltr", "", {0, 260, 2000, 0});
        report->addText(header, "rapIdent", "", {2000, 260, 2000, 0});
        for (int n = 2; n <= 5; ++n)
            report->addText(header, QStringLiteral("nagRap%1").arg(n), "", {3000, 0, 100, 240}).Suppress = true;
        return report;
    });
    reports::RepObjectsRelease();

    reports::rapPrint &dialog =
        open(QString(), QStringLiteral("SPDOK"), QStringLiteral("Raport - Sprzedaż wg dokumentów"));
    dialog.cmbPrinter->setCurrentText(printer.name);
    QTemporaryDir out;
    const QString exported = out.filePath("raport.pdf");
    const int parameters = count("SELECT Count(*) FROM dbpar");
    dialog.objReport = reports::RepPrint(exportJob(dialog, exported), dialog.feedback());
    EXPECT_EQ(count("SELECT Count(*) FROM dbpar"), parameters) << "the first print reads the style, writing nothing";
    EXPECT_TRUE(errors.reports().empty()) << errors.procedures().join(", ").toStdString();
    ASSERT_NE(dialog.objReport, nullptr);
    EXPECT_FALSE(dialog.objReport->Logo.isEmpty());
    EXPECT_FALSE(dialog.objReport->strictObject("picLogo").Suppress);
    EXPECT_EQ(reports::RepStyleCurrent().RapStandard, "1");

    // The report's first line stands at the saved margins: 18 mm from the left, 30 mm from the top
    // (56.7 twips to the millimetre, 20 twips to the point); the banner where the template puts it.
    const QString boxes = testing_support::runTool("pdftotext", {"-bbox", exported, "-"});
    const QPointF title = wordAt(boxes, "Zestawienie");
    EXPECT_NEAR(title.x(), 18 * 56.7 / 20, 2) << boxes.toStdString();
    EXPECT_NEAR(title.y(), 30 * 56.7 / 20, 4);
    const QPointF banner = wordAt(boxes, "Kalvor");
    EXPECT_NEAR(banner.x(), (18 * 56.7 + 2000) / 20, 2);
    const QStringList images =
        testing_support::runTool("pdfimages", {"-list", exported}).split('\n', Qt::SkipEmptyParts);
    ASSERT_GE(images.size(), 3) << "the company logo is printed";
    EXPECT_TRUE(images.at(2).contains(" 60 ") && images.at(2).contains(" 40 ")) << images.at(2).toStdString();

    // Printed on the queue, the page's text starts at the same left margin.
    dialog.cmdDrukuj->click();
    const QStringList files = testing_support::waitForPrinted(printer, jobTitle, 1);
    ASSERT_EQ(files.size(), 1);
    const QString printed = testing_support::runTool("pdftotext", {"-bbox", files.first(), "-"});
    double leftmost = 1e9;
    const QRegularExpression word(R"re(<word xMin="([\d.]+)")re");
    for (auto found = word.globalMatch(printed); found.hasNext();)
        leftmost = std::min(leftmost, found.next().captured(1).toDouble());
    EXPECT_NEAR(leftmost, 18 * 56.7 / 20, 2);
}
