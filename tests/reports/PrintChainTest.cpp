// The whole print chain as the program installs it (record sources, styling, field filling, the
// built-in templates, the export): every template of the catalogue printed to PDF through the
// print dialog's run over a seeded database, with the register windows it reads open.
#include "SeededFixture.h"

#include "platform/reporting/Report.h"
#include "reports/PrintRun.h"
#include "reports/ExportSettings.h"
#include "reports/ReportPrint.h"
#include "reports/ReportStyle.h"
#include "reports/ReportTemplates.h"
#include "reports/rapPrint.h"
#include "support/PrintDialog.h"
#include "support/ReportFixtures.h"

#include <QCoreApplication>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QPushButton>
#include <QSet>
#include <QTemporaryDir>

#include <algorithm>

namespace {

class PrintChainTest : public SeededReportsFixture {
protected:
    void SetUp() override
    {
        SeededReportsFixture::SetUp();
        insert("swgpr", {{"Nazwa", "Towary"}, {"Rodzaj", "Towary"}});
        insert("swpro", {{"Nazwa", "Kubek"},
                         {"Indjed", "szt"},
                         {"Indvat", "23"},
                         {"Indgpr", value("SELECT max(Indgpr) FROM swgpr")}});
        product = value("SELECT max(Indpro) FROM swpro").toInt();
        execute("UPDATE fapoz SET Indpro = ?, Nazwa = 'Kubek', Indjed = 'szt'", {product});
        execute("UPDATE zapoz SET RejVAT = True, MiesVAT = 5, RokVAT = 2024, WartNetto = 50");
        insert("swkla", {{"indksp", "PKWiU"}, {"symksp", "10.1"}, {"nazwa", "Mięso"}});
        insert("dbfir", {{"nazwa", "Firma Testowa"}});
        execute("UPDATE zadok SET Indkon = ?, Nazkon = 'Alfa', Numdok = 'FZ 7/05/24'", {withPersons});
        mainWindow(sales, purchase);
        reports::InstallCommands();
        reports::installTemplateLoader();
        reports::RepObjectsRelease();
    }
    void TearDown() override
    {
        testing_support::endPrintRuns();
        SeededReportsFixture::TearDown();
    }

    // What the caller hands the dialog of a mask: the document for the document masks, the
    // contractor or the product for the cards and labels.
    reports::ReportParameters parametersOf(const QString &mask) const
    {
        if (mask.startsWith(QLatin1String("DOK")))
            return {QVariant(),
                    sales,
                    QStringLiteral("FV 1/05/24"),
                    QStringLiteral("FVAT"),
                    QStringLiteral("NETTO"),
                    QStringLiteral("POZYCJA"),
                    false,
                    QVariant(),
                    withPersons};
        if (mask == QLatin1String("WIKON"))
            return {QVariant(), withPersons};
        if (mask == QLatin1String("WIPRO"))
            return {QVariant(), product};
        return {};
    }
    // The dialog of the mask, its conditions left open (all records) but the register.
    reports::rapPrint &openDialog(const QString &mask)
    {
        reports::rapPrint *dialog = testing_support::openReportDialog(
            window.get(), mask, QStringLiteral("Raport - łańcuch ") + mask, parametersOf(mask));
        EXPECT_NE(dialog, nullptr);
        // The notes are of one month.
        if (mask.endsWith(QLatin1String("NOT")))
            reports::RepStan().param(2)->Value = QStringLiteral("5.2024");
        return *dialog;
    }
    static bool exportPdf(reports::rapPrint &dialog, const QString &name, const QString &path)
    {
        return testing_support::exportToPdf(dialog, name, path);
    }

    // The text of the first column caption a template's page header holds; empty for none.
    static QString firstPageCaption(const QString &name)
    {
        const auto report = reports::loadTemplate(reports::RepDesignerName(name));
        if (!report)
            return {};
        for (const auto &section : report->Sections())
            if (section->Kind == reporting::SectionKind::PageHeader)
                for (const auto &object : section->ReportObjects)
                    if (object->Name.startsWith(QLatin1String("kol")) && !object->Text().isEmpty())
                        return object->Text();
        return {};
    }
    // The dialog of the sales documents' mask over the first document, printing on the test queue,
    // its jobs titled `title` (the queue names its files after it).
    reports::rapPrint &openDocuments(const QString &title, const QString &printer)
    {
        reports::ReportPrint(window.get(), QStringLiteral("DOKNP"), QStringLiteral("FADOK"),
                             QStringLiteral("Wydruk - Dokumenty sprzedaży"), parametersOf(QStringLiteral("DOKNP")));
        reports::rapPrint *dialog = reports::rapPrint::instance();
        EXPECT_NE(dialog, nullptr);
        dialog->lstSzablon->setValue(QStringLiteral("rapDOKNP1"));
        dialog->cmbPrinter->setCurrentText(printer);
        reports::RepStan().RepTitles[dialog->selectedIndex()] = title;
        return *dialog;
    }
    // Each printout "Drukuj" makes of the dialog's range, exported to a PDF of its own instead, each
    // document's over one read of it as they print.
    QStringList exportPrintouts(reports::rapPrint &dialog)
    {
        reports::RepParamGet(*dialog.parParam);
        reports::PrintJob job = dialog.printJob(reports::PrintMode::Print);
        reports::DocumentRange range;
        QStringList files;
        for (QList<reports::PrintJob> printouts : reports::printouts(job, range)) {
            for (reports::PrintJob &printout : printouts) {
                printout.mode = reports::PrintMode::Export;
                printout.exportOptions.FormatType = reporting::kFormatPdf;
                printout.exportOptions.DiskFileName = printoutFolder.filePath(QString::number(made++) + ".pdf");
                files << printout.exportOptions.DiskFileName;
            }
            EXPECT_NE(reports::RepPrint(printouts, dialog.feedback()), nullptr);
        }
        return files;
    }
    static void setParam(reports::rapPrint &dialog, const QString &caption, const QVariant &value)
    {
        for (int row = 1; row <= dialog.parParam->paramCount(); ++row) {
            dialog.parParam->setRow(row);
            if (dialog.parParam->Caption() == caption) {
                dialog.parParam->setValue(value);
                return;
            }
        }
        ADD_FAILURE() << "no parameter row " << caption.toStdString();
    }
    // The copy marks a printout shows, as pdftotext lays its text out.
    static QStringList marks(const QString &pdf)
    {
        const QString text =
            testing_support::runTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-enc"),
                                                                   QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
        QStringList shown;
        for (const QString &mark : {QStringLiteral("ORYGINAŁ"), QStringLiteral("KOPIA")})
            if (text.contains(mark))
                shown << mark;
        return shown;
    }

    qint32 product = 0;
    QTemporaryDir printoutFolder;
    int made = 0;
};

TEST_F(PrintChainTest, EveryTemplatePrintsItsSeededRecordsToPdfWithoutAnErrorReport)
{
    openRegisterWindows();
    // Values of the seeded rows; a template showing records prints at least one of them.
    const QStringList seeded = {"Alfa",       "Beta",       "FV 1/05/24", "FV 1/06/24", "KF 1/05/24",
                                "FP 1/05/24", "FZ 7/05/24", "Kubek",      "Mięso",      "05.2024"};
    // Templates whose records are sums by register or month show a row of their own; the yearly
    // chart shows its records as a picture only.
    const QHash<QString, QString> ownRow = {{"rapSPBIL1", "w tym: Sprzedaż krajowa"},
                                            {"rapSPNOT1", "Rejestr sprzedaży VAT"},
                                            {"rapZANOT1", "1/05/24 - "},
                                            {"rapSPWYK2", ""}};
    QTemporaryDir out;
    // The standard style, then the user's own (every element styled by name).
    for (const QString &standard : {QStringLiteral("1"), QStringLiteral("0")}) {
        SCOPED_TRACE("RapStandard " + standard.toStdString());
        reports::RepStyleRead(reports::RepStyleCurrent());
        reports::RepStyleCurrent().RapStandard = standard;
        reports::RepStyleCurrent().RapLogoMiejsce = QStringLiteral("Prawy");
        QSet<QString> printed;
        for (const QString &mask : reports::catalogueMasks()) {
            reports::rapPrint &dialog = openDialog(mask);
            for (int entry = 0; entry < dialog.lstSzablon->ListCount(); ++entry) {
                const QString name = dialog.lstSzablon->itemKey(entry).toString();
                if (printed.contains(name))
                    continue;
                printed.insert(name);
                SCOPED_TRACE((mask + " " + name).toStdString());
                const std::size_t reportsBefore = errors.reports().size();
                const std::size_t askedBefore = script.asked().size();
                const QString path = out.filePath(name + standard + QStringLiteral(".pdf"));
                EXPECT_TRUE(exportPdf(dialog, name, path));
                EXPECT_EQ(errors.procedures().mid(int(reportsBefore)), QStringList());
                for (std::size_t i = askedBefore; i < script.asked().size(); ++i)
                    ADD_FAILURE() << "asked: " << script.asked()[i].text.toStdString();
                if (!QFileInfo::exists(path)) {
                    ADD_FAILURE() << "no PDF";
                    continue;
                }
                const QString text = testing_support::pdfText(path);
                const bool shown = ownRow.contains(name)
                                       ? text.contains(ownRow.value(name))
                                       : std::any_of(seeded.begin(), seeded.end(),
                                                     [&](const QString &value) { return text.contains(value); });
                EXPECT_TRUE(shown) << text.toStdString();
                // The company has no header lines: the column captions still print.
                const QString caption = firstPageCaption(name);
                EXPECT_TRUE(caption.isEmpty() || text.contains(caption)) << caption.toStdString();
            }
            dialog.close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        QSet<QString> designers;
        for (const QString &name : printed)
            designers.insert(reports::RepDesignerName(name));
        const QStringList all = reports::designerNames();
        EXPECT_EQ(designers, QSet<QString>(all.begin(), all.end()));
    }
}

TEST_F(PrintChainTest, RunsThatFindNoDataOrFailLeaveTheSharedTemplatesWholeForTheNext)
{
    QTemporaryDir out;
    // The invoice's only product made a service: its goods-issue note finds no lines.
    execute("UPDATE swgpr SET Rodzaj = 'Usługi'");
    reports::ReportPrint(window.get(), QStringLiteral("DOKNP"), QStringLiteral("FADOK"),
                         QStringLiteral("Wydruk - Dokumenty sprzedaży"), parametersOf(QStringLiteral("DOKNP")));
    reports::rapPrint &dialog = *reports::rapPrint::instance();
    const QString invoice = out.filePath(QStringLiteral("faktura.pdf"));
    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        EXPECT_TRUE(exportPdf(dialog, QStringLiteral("rapDOKNP1"), invoice));
        EXPECT_FALSE(exportPdf(dialog, QStringLiteral("rapDOKWZ1"), out.filePath(QStringLiteral("wz.pdf"))));
        // An export that cannot write its file fails after the template was filled.
        EXPECT_FALSE(exportPdf(dialog, QStringLiteral("rapDOKNP1"), out.filePath(QStringLiteral("brak/x/f.pdf"))));
        QFile::remove(invoice);
        EXPECT_TRUE(exportPdf(dialog, QStringLiteral("rapDOKNP1"), invoice));
        EXPECT_TRUE(testing_support::pdfText(invoice).contains(QStringLiteral("FV 1/05/24")));
    }
    EXPECT_EQ(script.texts().count(QStringLiteral("Brak danych  - nie można utworzyć raportu.")), 3);
    EXPECT_EQ(errors.procedures(), QStringList(3, QStringLiteral("RepPrint:Export")));
}

TEST_F(PrintChainTest, EveryRunStartsFromTheDesignSoCopyMarksNeverStick)
{
    const testing_support::TestPrinter printer = testing_support::testPrinter();
    VENDRO_REQUIRE_TEST_PRINTER(printer);
    // Two invoices in the register's range: May's and June's.
    execute("DELETE FROM fadok WHERE Numer In ('FP 1/05/24', 'KF 1/05/24')");
    execute("DELETE FROM fapoz WHERE Numer In ('FP 1/05/24', 'KF 1/05/24')");
    const QString title = testing_support::jobTitle();
    const QStringList original = {QStringLiteral("ORYGINAŁ")};
    const QStringList copy = {QStringLiteral("KOPIA")};
    // Twice in one run of the program: the shared template instance serves both.
    const QList<QStringList> expected = {original, copy, copy, original, copy, copy};
    for (int pass = 1; pass <= 2; ++pass) {
        SCOPED_TRACE("pass " + std::to_string(pass));
        reports::rapPrint &dialog = openDocuments(title, printer.name);
        setParam(dialog, QStringLiteral("Od numeru"), QStringLiteral("FV 1/05/24"));
        setParam(dialog, QStringLiteral("Do numeru"), QStringLiteral("FV 1/06/24"));
        setParam(dialog, QStringLiteral("Oryginał, Kopia"), QStringLiteral("ory+2kop"));
        const QStringList printouts = exportPrintouts(dialog);
        ASSERT_EQ(printouts.size(), 6);
        for (int job = 0; job < 6; ++job)
            EXPECT_EQ(marks(printouts.at(job)), expected.at(job)) << "job " << job + 1;
        dialog.cmdDrukuj->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(testing_support::waitForPrinted(printer, title, 6 * pass).size(), 6 * pass);
    }
    // A later printout without marks and an export show none of them.
    reports::rapPrint &dialog = openDocuments(title, printer.name);
    setParam(dialog, QStringLiteral("Od numeru"), QStringLiteral("FV 1/06/24"));
    setParam(dialog, QStringLiteral("Do numeru"), QStringLiteral("FV 1/06/24"));
    setParam(dialog, QStringLiteral("Oryginał, Kopia"), QStringLiteral("brak"));
    const QStringList unmarked = exportPrintouts(dialog);
    ASSERT_EQ(unmarked.size(), 1);
    EXPECT_EQ(marks(unmarked.first()), QStringList());
    dialog.cmdDrukuj->click();
    EXPECT_EQ(testing_support::waitForPrinted(printer, title, 13).size(), 13);
    EXPECT_TRUE(errors.reports().empty()) << errors.procedures().join(", ").toStdString();
}

} // namespace
