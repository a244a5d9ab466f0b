// The preview window over a report of several pages: paging by its buttons and its page box, the
// zoom buttons and box, and printing the shown document through the system print dialog.
#include "PrintFixture.h"

#include "platform/reporting/Document.h"
#include "platform/reporting/ReportViewer.h"
#include "reports/rapView.h"

#include <QComboBox>
#include <QLineEdit>
#include <QToolBar>

namespace {

class PreviewTest : public PrintFixture {
protected:
    static void enterPage(reports::rapView &view, const QString &text)
    {
        view.txtStrona->setText(text);
        view.txtStrona_Enter();
    }
    static void chooseZoom(reports::rapView &view, const QString &text)
    {
        view.cmbZoom->setCurrentText(text);
        view.cmbZoom_Choose();
    }
    // The documents' print dialog over the range "Od numeru" to "Do numeru", on the test printer.
    reports::rapPrint &rangeOnPrinter(const testing_support::TestPrinter &printer, const QString &from,
                                      const QString &to)
    {
        reports::rapPrint &dialog = openDocuments(to);
        dialog.cmbPrinter->setCurrentText(printer.name);
        setParam(dialog, QStringLiteral("Od numeru"), from);
        setParam(dialog, QStringLiteral("Do numeru"), to);
        return dialog;
    }
};

TEST_F(PreviewTest, PagesAndZoomThroughTheWindowsOwnBar)
{
    addDocuments(200);
    reports::rapPrint &dialog =
        open(QString(), QStringLiteral("SPDOK"), QStringLiteral("Raport - Sprzedaż wg dokumentów"));
    drive<reports::rapView>([&](reports::rapView &view) {
        EXPECT_EQ(view.windowTitle(), QStringLiteral("Podgląd wydruku"));
        EXPECT_EQ(view.oknoParent.data(), &dialog);
        EXPECT_TRUE(view.isEnabled());
        const int last = view.CRView->pageCount();
        ASSERT_GE(last, 4);
        // A whole page width shows at opening: at 100% where the screen has room, else fitted.
        EXPECT_LE(view.CRView->widget()->width(), view.CRView->viewport()->width());
        EXPECT_TRUE(view.CRView->scale() == 1.0 || view.button(QStringLiteral("Width"))->isChecked());
        const struct {
            const char *tag;
            int page;
        } steps[] = {{"Next", 2}, {"Next", 3}, {"Prev", 2}, {"Last", last}, {"Next", last}, {"First", 1}, {"Prev", 1}};
        for (const auto &step : steps) {
            view.buttonClick(QString::fromLatin1(step.tag));
            EXPECT_EQ(view.txtStrona->text(), QString::number(step.page)) << step.tag;
        }
        const struct {
            const char *typed;
            int page;
        } typed[] = {{"3", 3}, {"2,5", 2}, {"3.5", 4}, {"999", last}, {"0", last}, {"-2", last}, {"abc", last}};
        for (const auto &entry : typed) {
            enterPage(view, QString::fromLatin1(entry.typed));
            EXPECT_EQ(view.CRView->GetCurrentPageNumber(), entry.page) << entry.typed;
        }
        EXPECT_EQ(view.txtStrona->text(), QStringLiteral("abc")); // left as typed: it was ignored

        view.buttonClick(QStringLiteral("Page"));
        EXPECT_TRUE(view.cmbZoom->currentText().isEmpty());
        EXPECT_TRUE(view.button(QStringLiteral("Page"))->isChecked());
        EXPECT_EQ(view.CRView->zoomLevel(), 2);
        view.buttonClick(QStringLiteral("Width"));
        EXPECT_FALSE(view.button(QStringLiteral("Page"))->isChecked());
        EXPECT_TRUE(view.button(QStringLiteral("Width"))->isChecked());
        EXPECT_EQ(view.CRView->zoomLevel(), 1);
        chooseZoom(view, QStringLiteral("150"));
        EXPECT_FALSE(view.button(QStringLiteral("Width"))->isChecked());
        EXPECT_EQ(view.CRView->scale(), 1.5);
        for (const char *ignored : {"0", "-50", "duży"}) {
            chooseZoom(view, QString::fromUtf8(ignored));
            EXPECT_EQ(view.CRView->scale(), 1.5) << ignored;
        }
        view.buttonClick(QStringLiteral("Eksport")); // has no action
        view.close();
    });
    dialog.cmdPodglad->click();
    EXPECT_EQ(shown, QStringList{QStringLiteral("rapView")});
    ASSERT_NE(dialog.objReport, nullptr);
    EXPECT_FALSE(dialog.objReport->hasDataSource()) << "the preview's records go with it";
    // The dialog stays open and takes input again.
    EXPECT_EQ(reports::rapPrint::instance(), &dialog);
    EXPECT_TRUE(dialog.cmdPodglad->isEnabled());
    EXPECT_TRUE(errors.reports().empty());
}

// A print from the preview that makes no printout (the document deleted meanwhile) leaves
// the dialog without a report of its own while the preview still shows one: the preview closes and
// lets go of its records, and the program goes on.
TEST_F(PreviewTest, APrintFromThePreviewThatMakesNoPrintoutLeavesThePreviewToCloseCleanly)
{
    const testing_support::TestPrinter printer = testing_support::testPrinter();
    VENDRO_REQUIRE_TEST_PRINTER(printer);
    addDocument(QStringLiteral("9"), 3);
    reports::rapPrint &dialog = rangeOnPrinter(printer, QStringLiteral("9"), QStringLiteral("9"));
    std::shared_ptr<reporting::Report> shown;
    drive<reports::rapView>([&](reports::rapView &view) {
        shown = view.CRView->reportSource();
        execute(QStringLiteral("DELETE FROM fadok"));
        script.printer([](QPrinter &) {});
        view.buttonClick(QStringLiteral("Print"));
        EXPECT_TRUE(script.texts().contains(QStringLiteral("Brak danych  - nie można utworzyć raportu.")));
        EXPECT_EQ(dialog.objReport, nullptr) << "nothing printed";
        view.close();
    });
    dialog.cmdPodglad->click();
    ASSERT_NE(shown, nullptr);
    EXPECT_FALSE(shown->hasDataSource()) << "the preview's records go with it";
    EXPECT_TRUE(dialog.cmdPodglad->isEnabled());
    EXPECT_TRUE(errors.reports().empty());
}

// A page range past the shown document, chosen in the system print dialog, is said as an export
// says it, and nothing is printed.
TEST_F(PreviewTest, APrintFromThePreviewPastItsLastPageIsSaidAndPrintsNothing)
{
    const testing_support::TestPrinter printer = testing_support::testPrinter();
    VENDRO_REQUIRE_TEST_PRINTER(printer);
    addDocument(QStringLiteral("9"), 3);
    reports::rapPrint &dialog = rangeOnPrinter(printer, QStringLiteral("9"), QStringLiteral("9"));
    drive<reports::rapView>([&](reports::rapView &view) {
        script.printer([](QPrinter &chosen) {
            chosen.setPrintRange(QPrinter::PageRange);
            chosen.setFromTo(50, 50);
        });
        view.buttonClick(QStringLiteral("Print"));
        EXPECT_TRUE(
            script.texts().contains(QStringLiteral("Wybrany zakres stron nie obejmuje żadnej strony raportu.")));
        EXPECT_EQ(dialog.objReport, nullptr);
        view.close();
    });
    dialog.cmdPodglad->click();
    EXPECT_TRUE(testing_support::printedFiles(printer, jobTitle).isEmpty());
    EXPECT_TRUE(errors.reports().empty());
}

TEST_F(PreviewTest, PrintingFromThePreviewPrintsTheShownDocumentOnceWithTheSystemDialogsChoice)
{
    const testing_support::TestPrinter printer = testing_support::testPrinter();
    VENDRO_REQUIRE_TEST_PRINTER(printer);
    addDocument(QStringLiteral("9"), 3);
    addDocument(QStringLiteral("10"), 3);
    reports::rapPrint &dialog = rangeOnPrinter(printer, QStringLiteral("9"), QStringLiteral("10"));
    setParam(dialog, QStringLiteral("Oryginał, Kopia"), QStringLiteral("ory+kop"));
    drive<reports::rapView>([&](reports::rapView &view) {
        // The preview shows the "Od numeru" document.
        QStringList texts;
        const auto shown = view.CRView->document()->page(0);
        ASSERT_NE(shown, nullptr);
        for (const reporting::DrawItem &item : shown->items)
            texts << item.text;
        const QString shownText = texts.join(QLatin1Char('|'));
        EXPECT_TRUE(shownText.contains(QStringLiteral("Nr 9"))) << shownText.toStdString();
        script.cancel();
        view.buttonClick(QStringLiteral("Print"));
        EXPECT_TRUE(testing_support::printedFiles(printer, jobTitle).isEmpty()) << "cancelled: nothing printed";
        script.printer([](QPrinter &chosen) {
            chosen.setCopyCount(3);
            chosen.setCollateCopies(true);
            chosen.setPrintRange(QPrinter::PageRange);
            chosen.setFromTo(1, 1);
        });
        view.buttonClick(QStringLiteral("Print"));
        EXPECT_TRUE(view.isVisible());
        view.close();
    });
    dialog.cmdPodglad->click();
    // What the print from the preview makes: the shown document once, as the original, with the
    // system dialog's copies and pages.
    const std::optional<reports::PrintJob> printout = dialog.previewPrintout({3, true, 1, 1});
    ASSERT_TRUE(printout.has_value());
    EXPECT_EQ(printout->mode, reports::PrintMode::Print);
    EXPECT_EQ(printout->request.ParRap[2].toString(), QStringLiteral("9"));
    EXPECT_EQ(printout->mark, reports::CopyMark::Original);
    EXPECT_EQ(printout->output.copies, 3);
    EXPECT_EQ(printout->printer, printer.name);
    const ui::Request &asked = script.asked().back();
    EXPECT_EQ(asked.kind, ui::Kind::Printer);
    EXPECT_TRUE(asked.printer.pageRange);
    EXPECT_EQ(asked.printer.maxPage, 9999);
    const QStringList files = testing_support::waitForPrinted(printer, jobTitle, 1);
    ASSERT_EQ(files.size(), 1);
    EXPECT_EQ(testing_support::pdfPages(files[0]), 3);
}

} // namespace
