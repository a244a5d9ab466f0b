// A register list printed from the sales documents register: the printout holds the rows the window
// shows, in the window's order, under the register's name (the PDF read back by pdftotext).
#include "ReportsFixture.h"
#include "support/ReportFixtures.h"

#include "platform/controls/DataGrid.h"
#include "platform/db/Recordset.h"
#include "platform/reporting/Report.h"
#include "reports/PrintJobs.h"
#include "reports/PrintRun.h"
#include "reports/RepSqlGet.h"
#include "reports/ReportStyle.h"
#include "reports/ReportTemplates.h"
#include "sales/karFADOK.h"

#include <QAbstractItemModel>
#include <QTemporaryDir>

namespace {

// Holds the open register window as a member so that the helpers and TearDown can reach it. A test
// sets sales first, since document() files each row under that register.
class RegisterListPrintTest : public ReportsFixture {
protected:
    void TearDown() override
    {
        // The window goes before the base teardown, because its grid and query depend on what the
        // base fixture then takes down. Left to the member destructors, it would outlive that
        // step.
        documents.reset();
        ReportsFixture::TearDown();
    }

    void document(const QString &numer, int day, double netto)
    {
        insert("fadok", {{"Indrsp", sales},
                         {"Inddok", "FVAT"},
                         {"Numer", numer},
                         {"Datawyst", QDate(2024, 3, day)},
                         {"Datasprz", QDate(2024, 3, day)},
                         {"Nazkon", "Odbiorca " + numer},
                         {"WartNetto", netto},
                         {"WartVAT", 0},
                         {"WartBrutto", netto},
                         {"Zaplacono", 0},
                         {"Miesiac", 3},
                         {"Rok", 2024},
                         {"Wskzam", false}});
    }
    // The document numbers of the window's grid, top to bottom.
    QStringList shownNumbers() const
    {
        // Reads the grid's model and not the table, so the list reflects the filter and the sort
        // order in force. The number is taken from model column 2, so a change in the grid's
        // columns would break this helper.
        QStringList numbers;
        const QAbstractItemModel *model = documents->grid()->model();
        for (int row = 0; row < model->rowCount(); ++row)
            numbers << model->index(row, 2).data().toString();
        return numbers;
    }

    qint32 sales = 0;
    std::unique_ptr<sales::karFADOK> documents;
    QTemporaryDir dir;
};

} // namespace

TEST_F(RegisterListPrintTest, ListHoldsTheWindowsRowsInItsOrder)
{
    sales = addSalesRegister("Sprzedaż hurtowa");
    addPeriod(3, 2024);
    mainWindow(sales);
    document("NR-101", 4, 300);
    document("NR-102", 5, 100);
    document("NR-103", 6, 900);
    document("NR-104", 7, 200);
    documents = std::make_unique<sales::karFADOK>();
    documents->open(base());
    // Sorting by net value, highest first, gives an order that differs from the order of
    // insertion. The values 300, 100, 900 and 200 lose the 900 to the filter below and leave 300,
    // 200, 100, which is NR-101, NR-104, NR-102.
    documents->setPorzadek("fadok.WartNetto DESC");
    documents->KarRefresh(true, " And (fadok.WartNetto < 500)", {}, "Netto poniżej 500", "tani");
    const QStringList shown = shownNumbers();
    // An assertion that stops the test, because the PDF is later compared with this list and a
    // wrong list would make that comparison worthless.
    ASSERT_EQ(shown, QStringList({"NR-101", "NR-104", "NR-102"}));

    // The job the print dialog of the register's window makes, run to a PDF.
    reports::installTemplateLoader();
    reports::RepObjectsRelease();
    reports::PrintRequest request;
    request.MasSzab = QStringLiteral("FADOK");
    reports::PrintJob job = reports::resolvePrintJob(request, "rapFADOK1", -1, reports::PrintMode::Export);
    // The job must carry the very statement the window runs, filter and order included, before
    // anything is printed.
    ASSERT_EQ(reports::RepSqlGet(job).sql, documents->currentQuery());
    job.exportOptions.FormatType = reporting::kFormatPdf;
    job.exportOptions.DiskFileName = dir.filePath("lista.pdf");
    // The outcome is kept as a flag so that the loader, the report objects and the style are reset
    // before ASSERT_TRUE can leave the test.
    const bool made = reports::RepPrint(job, {}) != nullptr;
    reports::setReportLoader({});
    reports::RepObjectsRelease();
    reports::RepStyleCurrent() = reports::RepStyleRec{};
    ASSERT_TRUE(made);

    const QString text = testing_support::pdfText(job.exportOptions.DiskFileName);
    EXPECT_TRUE(text.contains("Rejestr: Sprzedaż hurtowa")) << text.toStdString();
    // Starting at -1 lets a match at position 0 pass. A number that is missing gives -1 from
    // indexOf, which is never greater than last, so the one comparison checks both presence and
    // order.
    qsizetype last = -1;
    for (const QString &numer : shown) {
        const qsizetype at = text.indexOf(numer);
        EXPECT_GT(at, last) << numer.toStdString() << "\n" << text.toStdString();
        last = at;
    }
    EXPECT_FALSE(text.contains("NR-103"));
}
