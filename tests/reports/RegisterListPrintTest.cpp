// A register list printed from the sales documents register: the printout holds the rows the window
// shows, in the window's order, under the register's name (the PDF read back by pdftotext).
#include "ReportsFixture.h"
#include "support/ReportFixtures.h"

#include "platform/controls/DataGrid.h"
#include "platform/db/Recordset.h"
#include "platform/reporting/Report.h"
#include "reports/RepFieldsSet.h"
#include "reports/RepSqlGet.h"
#include "reports/ReportTemplates.h"
#include "sales/karFADOK.h"

#include <QAbstractItemModel>
#include <QTemporaryDir>

namespace {

class RegisterListPrintTest : public ReportsFixture {
protected:
    void TearDown() override
    {
        documents.reset();
        ReportsFixture::TearDown();
    }

    void document(const QString &numer, int day, double netto)
    {
        insert("fadok", {{"Indrsp", sales}, {"Inddok", "FVAT"}, {"Numer", numer}, {"Datawyst", QDate(2024, 3, day)},
                         {"Datasprz", QDate(2024, 3, day)}, {"Nazkon", "Odbiorca " + numer}, {"WartNetto", netto},
                         {"WartVAT", 0}, {"WartBrutto", netto}, {"Zaplacono", 0}, {"Miesiac", 3}, {"Rok", 2024},
                         {"Wskzam", false}});
    }
    // The document numbers of the window's grid, top to bottom.
    QStringList shownNumbers() const
    {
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
    documents->setPorzadek("fadok.WartNetto DESC");
    documents->KarRefresh(true, " And (fadok.WartNetto < 500)", {}, "Netto poniżej 500", "tani");
    const QStringList shown = shownNumbers();
    ASSERT_EQ(shown, QStringList({"NR-101", "NR-104", "NR-102"}));

    reports::PrintRequest request;
    request.MasSzab = QStringLiteral("FADOK");
    const reports::RepSqlResult source = reports::RepSqlGet(request, "rapFADOK1");
    ASSERT_EQ(source.sql, documents->currentQuery());
    const std::shared_ptr<reporting::Report> report = reports::loadTemplate("rapFADOK1");
    ASSERT_TRUE(report);
    db::Recordset records = base().openRecordset(source.sql, db::RecordsetType::Snapshot);
    report->SetDataSource(records);
    bool powtorz = false;
    reports::RepFieldsSet(request, *report, "rapFADOK1", powtorz);
    report->ExportOptions.FormatType = reporting::kFormatPdf;
    report->ExportOptions.DiskFileName = dir.filePath("lista.pdf");
    report->Export();

    const QString text = testing_support::pdfText(report->ExportOptions.DiskFileName);
    EXPECT_TRUE(text.contains("Rejestr: Sprzedaż hurtowa")) << text.toStdString();
    qsizetype last = -1;
    for (const QString &numer : shown) {
        const qsizetype at = text.indexOf(numer);
        EXPECT_GT(at, last) << numer.toStdString() << "\n" << text.toStdString();
        last = at;
    }
    EXPECT_FALSE(text.contains("NR-103"));
}
