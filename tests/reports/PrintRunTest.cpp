// The print run on jobs as the print dialog makes them: its three refusals and its failures, the
// document print range in register order with its errors, the printouts of a range with their copy
// marks, read back from their PDFs and counted on the test print queue, and the export settings
// handed to the report.
#include "PrintFixture.h"

#include "reports/PrintRun.h"

#include "platform/controls/ValueBoxes.h"
#include "support/StatementLog.h"

#include <QFileInfo>
#include <QProgressBar>
#include <QPushButton>
#include <QSet>

namespace {

// Each test seeds sales documents, opens the print dialog on them and sets its parameters, then
// either takes a print job from the dialog and runs it directly or presses the dialog's print
// button. Direct runs call RepParamGet before printJob wherever the parameters were changed by
// hand. What happened is read from outside the run: the scripted message boxes, the collected
// error reports, the text and page counts of PDFs, and the SQL statements logged. The message and
// error lists grow through a test, so loops over cases compare them with a count taken beforehand.
class PrintRunTest : public PrintFixture {
protected:
    void SetUp() override
    {
        testing_support::StatementLog::install(); // before the database opens
        PrintFixture::SetUp();
    }
    // Documents 1 in February, then 9, 10 and 11 in March and 2 in April: register order puts a
    // number 10 after a number 9 of the same month.
    void addRegister()
    {
        // Added in neither number nor date order, so a range that comes out as 1, 9, 10, 11, 2
        // can't owe that to the order of insertion. Sorting numbers as text would put 10 before 9.
        // Documents 1 and 10 are of another kind, so a kind paired with the wrong number shows
        // too.
        addDocument(QStringLiteral("11"), 3);
        addDocument(QStringLiteral("1"), 2, QStringLiteral("KFVAT"));
        addDocument(QStringLiteral("2"), 4);
        addDocument(QStringLiteral("10"), 3, QStringLiteral("KFVAT"));
        addDocument(QStringLiteral("9"), 3);
    }
    // The dialog for documents 9 to 10 as "Oryginał+2xKopia", printing on the queue.
    reports::rapPrint &openRange(const testing_support::TestPrinter &printer)
    {
        // The register is filled first, so document 9 exists when the dialog opens for it.
        addRegister();
        reports::rapPrint &dialog = openDocuments(QStringLiteral("9"));
        dialog.cmbPrinter->setCurrentText(printer.name);
        setParam(dialog, QStringLiteral("Od numeru"), QStringLiteral("9"));
        setParam(dialog, QStringLiteral("Do numeru"), QStringLiteral("10"));
        // One original and two copies for each of two documents: 2 x 3 = 6 printouts, the number
        // the queue tests wait for.
        setParam(dialog, QStringLiteral("Oryginał, Kopia"), QStringLiteral("ory+2kop"));
        return dialog;
    }
    bool exportTo(reports::rapPrint &dialog, const QString &path)
    {
        // The result goes into the dialog even when it is null, so a test can look at the report
        // after a run or see that a failed one left none.
        dialog.objReport = reports::RepPrint(exportJob(dialog, path), dialog.feedback());
        return dialog.objReport != nullptr;
    }
    // New for each test and removed with its files afterwards, so a check that a file does not
    // exist can't meet one left by another test.
    QTemporaryDir out;
};

TEST_F(PrintRunTest, RefusalsSayWhyAndMakeNothing)
{
    const QString documentsList = QStringLiteral("Wydruk - Dokumenty sprzedaży");
    const QString salesReport = QStringLiteral("Raport - Sprzedaż wg dokumentów");
    const struct {
        const char *name;
        // Runs before the case's dialog opens. What it changes stays for the cases after it, so
        // their order matters: the empty register has to be tried before the last case adds
        // documents.
        std::function<void()> arrange;
        const char *mask;
        // Refers to the captions declared above, which live as long as the array.
        const QString &caption;
        const char *text;
        ui::Icon icon;
        const char *title;
    } cases[] = {
        // The program's own record source: the documents' list prints what their window shows,
        // and no such window is open.
        {"no SQL", [] {}, "FADOK", documentsList, "Nieokreślona komenda SQL raportu dla szablonu: rapFADOK1",
         ui::Icon::Information, "Vendro"},
        // The register has no documents yet.
        {"no data", [] {}, "SPDOK", salesReport, "Brak danych  - nie można utworzyć raportu.", ui::Icon::Information,
         "Błąd tworzenia raportu"},
        {"no template",
         [this] {
             // With records to print, the missing template is the one reason left to refuse the
             // run.
             addDocuments(3);
             reports::setReportLoader([](const QString &) { return nullptr; });
             // Comes after the loader is replaced, so a template kept from an earlier case can't
             // stand in for the one the loader no longer gives.
             reports::RepObjectsRelease();
         },
         "SPDOK", salesReport, "Szablon raportu nie został załadowany. Operacja wydruku zostanie przerwana.",
         ui::Icon::Exclamation, "Vendro"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange();
        reports::rapPrint &dialog = open(QString(), QString::fromLatin1(c.mask), c.caption);
        // The message of the first case ends with this template name.
        dialog.lstSzablon->setValue(QStringLiteral("rapFADOK1"));
        const std::size_t before = script.asked().size();
        const QString path = out.filePath(QString::fromLatin1(c.name) + QStringLiteral(".pdf"));
        EXPECT_FALSE(exportTo(dialog, path));
        // Exactly one message for each refusal. The assertion stops the test here if none was
        // shown, before back() reads the last one.
        ASSERT_EQ(script.asked().size(), before + 1);
        const ui::Request &asked = script.asked().back();
        EXPECT_EQ(asked.text, QString::fromUtf8(c.text));
        EXPECT_EQ(asked.icon, c.icon);
        EXPECT_EQ(asked.title, QString::fromUtf8(c.title));
        EXPECT_FALSE(QFileInfo::exists(path));
        EXPECT_EQ(dialog.objReport, nullptr);
        EXPECT_EQ(dialog.barDruk->value(), 0);
        dialog.close();
    }
    // A refusal is told to the user in a message box and is not an error: none of the three cases
    // may reach the error reports.
    EXPECT_TRUE(errors.reports().empty());
}

TEST_F(PrintRunTest, AFailureIsReportedUnderItsModeAndReleasesTheTemplate)
{
    addDocuments(3);
    // A template changed after its design was kept cannot start a run from it.
    reports::setReportLoader([](const QString &) -> std::shared_ptr<QObject> {
        auto report = fixtureReport();
        // The section added here is the change that makes the run fail; the design itself comes
        // from fixtureReport.
        report->addSection(reporting::SectionKind::Details, 100);
        return report;
    });
    reports::RepObjectsRelease();
    reports::rapPrint &dialog =
        open(QString(), QStringLiteral("SPDOK"), QStringLiteral("Raport - Sprzedaż wg dokumentów"));
    EXPECT_FALSE(exportTo(dialog, out.filePath(QStringLiteral("x.pdf"))));
    // The reported name joins the procedure and the mode of the run. Comparing the whole list also
    // proves that the failure is reported once.
    EXPECT_EQ(errors.procedures(), QStringList{QStringLiteral("RepPrint:Export")});
    EXPECT_EQ(dialog.objReport, nullptr);
    EXPECT_FALSE(QFileInfo::exists(out.filePath(QStringLiteral("x.pdf"))));
}

TEST_F(PrintRunTest, ExportWritesTheReportsPagesWithItsTexts)
{
    // Enough rows to run past the first page, since the export below asks for page 2.
    addDocuments(120);
    reports::rapPrint &dialog =
        open(QString(), QStringLiteral("SPDOK"), QStringLiteral("Raport - Sprzedaż wg dokumentów"));
    const QString path = out.filePath(QStringLiteral("Raport.pdf"));
    // These settings are shared, not the dialog's own, and are set before exportTo makes its job.
    // First and last page are both 2, so the file must hold one page.
    reports::RepExportCurrent().PDFExportAllPages = false;
    reports::RepExportCurrent().PDFFirstPageNumber = 2;
    reports::RepExportCurrent().PDFLastPageNumber = 2;
    ASSERT_TRUE(exportTo(dialog, path));
    EXPECT_EQ(testing_support::pdfPages(path), 1);
    // The exported page keeps the number it has in the whole report; it does not become page 1 of
    // a one-page file.
    EXPECT_TRUE(testing_support::pdfText(path).contains(QStringLiteral("Strona 2 z")));
    ASSERT_NE(dialog.objReport, nullptr);
    EXPECT_FALSE(dialog.objReport->hasDataSource()); // the records are closed after the run
}

TEST_F(PrintRunTest, ExportSettingsReachTheReportByFormat)
{
    reporting::Report report;
    reports::RepExportRec record;
    // The HTML values are filled in for every format, so a field that stays empty in the report
    // was held back by the format and not merely missing from the record.
    record.HTMLFileName = QStringLiteral("strona.html");
    record.HTMLEnableSeparatedPages = true;
    record.HTMLHasPageNavigator = true;
    record.PDFExportAllPages = false;
    record.PDFFirstPageNumber = 3;
    record.PDFLastPageNumber = 4;
    // Format 31 gets none of the HTML settings, 24 and 25 get all three, and 32 gets the file name
    // and the navigator but not the separated pages.
    const struct {
        int format;
        bool html;
        bool separated;
    } cases[] = {{31, false, false}, {24, true, true}, {25, true, true}, {32, true, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.format);
        // Starts each format from defaults; otherwise the file name set for 24 could still be
        // there when a later format is checked.
        report.ExportOptions = reporting::ExportOptions{};
        record.FormatType = c.format;
        reports::RepExportSet(record, report);
        EXPECT_EQ(report.ExportOptions.FormatType, c.format);
        EXPECT_EQ(report.ExportOptions.HTMLFileName.isEmpty(), !c.html);
        EXPECT_EQ(report.ExportOptions.HTMLHasPageNavigator, c.html);
        EXPECT_EQ(report.ExportOptions.HTMLEnableSeparatedPages, c.separated);
        // The page range is handed over for every format in the table, the HTML ones included.
        EXPECT_FALSE(report.ExportOptions.PDFExportAllPages);
        EXPECT_EQ(report.ExportOptions.PDFFirstPageNumber, 3);
        EXPECT_EQ(report.ExportOptions.PDFLastPageNumber, 4);
    }
}

TEST_F(PrintRunTest, TheRangeRunsInRegisterOrder)
{
    addRegister();
    // The apostrophe would end a quoted SQL text early if the number were put into a statement
    // unescaped. Month 5 makes this the last entry of the register.
    addDocument(QStringLiteral("7'A"), 5);
    const struct {
        const char *from;
        const char *to;
        const char *mode;
        // The register runs 1, 9, 10, 11, 2, 7'A. From 9 to 11 therefore gives three numbers, and
        // from 1 to 9 just two. From 11 to 1 never meets its end, as 1 stands before 11, so
        // everything from 11 onwards is gathered: 11, 2, 7'A.
        QStringList numbers;
        QStringList kinds;
        // The number of documents to print, which may be less than the length of the lists: the
        // range from 11 to 1 gathers three entries but counts 1. An unknown first number, 99,
        // still counts 1, with an empty number and kind.
        int count;
        bool failure;
    } cases[] = {
        {"9", "11", "drukuj", {"9", "10", "11"}, {"FVAT", "KFVAT", "FVAT"}, 3, false},
        {"1", "9", "drukuj", {"1", "9"}, {"KFVAT", "FVAT"}, 2, false},
        // Equal numbers and every preview take "Od numeru", whatever document the dialog was opened for.
        {"10", "10", "drukuj", {"10"}, {"KFVAT"}, 1, false},
        {"10", "2", "podglad", {"10"}, {"KFVAT"}, 1, false},
        {"7'A", "7'A", "drukuj", {"7'A"}, {"FVAT"}, 1, false},
        {"99", "2", "drukuj", {""}, {""}, 1, false},
        // Past the register's end: reported, and the first entry alone.
        {"11", "1", "drukuj", {"11", "2", "7'A"}, {"FVAT", "FVAT", "FVAT"}, 1, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.from) + ".." + c.to + " " + c.mode);
        reports::rapPrint &dialog = openDocuments(QStringLiteral("9"));
        setParam(dialog, QStringLiteral("Od numeru"), QString::fromLatin1(c.from));
        setParam(dialog, QStringLiteral("Do numeru"), QString::fromLatin1(c.to));
        reports::RepParamGet(*dialog.parParam);
        // Errors add up over the cases, so each is measured by how many it adds.
        const std::size_t reported = errors.reports().size();
        reports::PrintJob job =
            dialog.printJob(QString::fromLatin1(c.mode) == QLatin1String("podglad") ? reports::PrintMode::Preview
                                                                                    : reports::PrintMode::Print);
        reports::DocumentRange range;
        EXPECT_EQ(reports::RepDocRange(job, range), c.count);
        EXPECT_EQ(range.numbers, c.numbers);
        EXPECT_EQ(range.kinds, c.kinds);
        EXPECT_EQ(errors.reports().size(), reported + (c.failure ? 1 : 0));
        // Positions in the range count from 1: this call puts the first entry's number into
        // ParRap[2] and its kind into ParRap[3].
        ASSERT_TRUE(reports::RepDocSet(job, range, 1));
        EXPECT_EQ(job.request.ParRap[2].toString(), c.numbers.first());
        EXPECT_EQ(job.request.ParRap[3].toString(), c.kinds.first());
        dialog.close();
    }
    // A list holding one empty name, not an empty list: over all the cases there was a single
    // failure, and it was reported without a procedure name.
    EXPECT_EQ(errors.procedures(), QStringList{QString()});
}

TEST_F(PrintRunTest, TheIntraCommunityMaskPrintsTheCallersDocumentOnly)
{
    addRegister();
    // The caller names document 10 as FWDT while the register holds it as KFVAT. The job must end
    // with FWDT, which shows that the kind comes from the caller and is not looked up.
    reports::rapPrint &dialog = open(QStringLiteral("DOKWD"), QString(), QStringLiteral("Wydruk - Dokumenty sprzedaży"),
                                     {QVariant(), salesRegister, QStringLiteral("10"), QStringLiteral("FWDT")});
    reports::RepParamGet(*dialog.parParam);
    reports::PrintJob job = dialog.printJob(reports::PrintMode::Print);
    reports::DocumentRange range;
    EXPECT_EQ(reports::RepDocRange(job, range), 1);
    EXPECT_TRUE(reports::RepDocSet(job, range, 1));
    EXPECT_EQ(job.request.ParRap[2].toString(), QStringLiteral("10"));
    EXPECT_EQ(job.request.ParRap[3].toString(), QStringLiteral("FWDT"));
}

// The printouts of a range: each document once for each of its copy marks, the first the original;
// exported as they print, each document's over one read of it, each shows its document and its mark;
// printed, each is a job of its copies on the queue.
TEST_F(PrintRunTest, PrintingARangeMakesEveryCopyMarkOfEveryDocumentOverOneReadOfIt)
{
    addRegister();
    reports::rapPrint &dialog = openDocuments(QStringLiteral("9"));
    setParam(dialog, QStringLiteral("Od numeru"), QStringLiteral("9"));
    setParam(dialog, QStringLiteral("Do numeru"), QStringLiteral("10"));
    setParam(dialog, QStringLiteral("Oryginał, Kopia"), QStringLiteral("ory+2kop"));
    // The number of copies is separate from the copy marks: it doesn't add printouts, but each of
    // a document's three carries copies = 2.
    dialog.upLiczbaKopi->setValue(2);
    reports::RepParamGet(*dialog.parParam);
    reports::PrintJob job = dialog.printJob(reports::PrintMode::Print);
    reports::DocumentRange range;
    const QList<QList<reports::PrintJob>> documents = reports::printouts(job, range);
    ASSERT_EQ(documents.size(), 2);
    // Created after printouts() has worked out the range, so the statements counted below are
    // those of the runs.
    testing_support::StatementLog log;
    std::vector<std::pair<QString, QStringList>> made;
    int file = 0;
    // A copy of the document's jobs, because the loop below turns them into exports.
    for (QList<reports::PrintJob> printouts : documents) {
        ASSERT_EQ(printouts.size(), 3);
        for (reports::PrintJob &exported : printouts) {
            EXPECT_EQ(exported.output.copies, 2);
            // Only the mode and the export options change; the rest of the job stays as it was
            // made for printing, so the files show what the printer would get.
            exported.mode = reports::PrintMode::Export;
            exported.exportOptions.FormatType = reporting::kFormatPdf;
            exported.exportOptions.DiskFileName = out.filePath(QString::number(file++) + QStringLiteral(".pdf"));
        }
        // All three jobs of a document go into one call, which is what lets them share a single
        // read of its data.
        ASSERT_NE(reports::RepPrint(printouts, dialog.feedback()), nullptr);
        for (const reports::PrintJob &exported : printouts) {
            const QString text = testing_support::pdfText(exported.exportOptions.DiskFileName);
            // The range holds only documents 9 and 10, so a text without "Nr 10" is taken for
            // document 9.
            made.emplace_back(text.contains(QStringLiteral("Nr 10")) ? QStringLiteral("10") : QStringLiteral("9"),
                              marks(exported.exportOptions.DiskFileName));
        }
    }
    // Document by document, the original ahead of its two copies.
    const std::vector<std::pair<QString, QStringList>> expected = {{"9", {"ORYGINAŁ"}}, {"9", {"KOPIA"}},
                                                                   {"9", {"KOPIA"}},    {"10", {"ORYGINAŁ"}},
                                                                   {"10", {"KOPIA"}},   {"10", {"KOPIA"}}};
    EXPECT_EQ(made, expected);
    const QStringList lines = log.reading(QStringLiteral("fapoz"));
    // Two statements for each number, whatever the number of printouts; three separate reads would
    // make six. The quotes are part of the search, so a 9 inside another value does not count.
    for (const char *number : {"'9'", "'10'"})
        EXPECT_EQ(lines.filter(QLatin1String(number)).size(), 2) << number << ": its records and its VAT lines, once";
    EXPECT_EQ(job.request.ParRap[2].toString(), QStringLiteral("10")) << "the range leaves its last document";
    EXPECT_TRUE(errors.reports().empty());
}

TEST_F(PrintRunTest, PrintingARangePutsEveryPrintoutOnTheQueueAndClosesTheDialog)
{
    const testing_support::TestPrinter printer = testing_support::testPrinter();
    VENDRO_REQUIRE_TEST_PRINTER(printer);
    reports::rapPrint &dialog = openRange(printer);
    dialog.upLiczbaKopi->setValue(2);
    dialog.cmdDrukuj->click();
    // Six jobs and not twelve: the two copies are pages within one job, as the page counts below
    // confirm.
    const QStringList files = testing_support::waitForPrinted(printer, jobTitle, 6);
    ASSERT_EQ(files.size(), 6);
    for (const QString &file : files)
        EXPECT_EQ(testing_support::pdfPages(file), 2) << file.toStdString(); // one page, two copies
    EXPECT_TRUE(errors.reports().empty());
    // The dialog closes after printing and gives the main window back.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The dialog is deleted through a posted event, so its instance is gone only once the line
    // above has delivered it.
    EXPECT_EQ(reports::rapPrint::instance(), nullptr);
    EXPECT_TRUE(mainWindowOn());
}

// "Oryginał+2xKopia" over documents 9 and 10: each document's records, header and lines are read
// once for its three printouts, and the company, the logo, the identifier and the style once for the
// whole print.
TEST_F(PrintRunTest, TheCopiesOfADocumentShareOneReadOfIt)
{
    const testing_support::TestPrinter printer = testing_support::testPrinter();
    VENDRO_REQUIRE_TEST_PRINTER(printer);
    reports::rapPrint &dialog = openRange(printer);
    // Starts after the dialog has opened, which keeps the dialog's own reads out of the count.
    testing_support::StatementLog log;
    dialog.cmdDrukuj->click();
    // Waits until all six printouts have arrived, so the log is complete when it is read.
    EXPECT_EQ(testing_support::waitForPrinted(printer, jobTitle, 6).size(), 6);
    // What the print read of the program's tables, the engine's own look-ups left out.
    QStringList read;
    for (const QString &statement : log.statements())
        if (!statement.startsWith(QLatin1String("PRAGMA")) && !statement.contains(QLatin1String("sqlite_schema")) &&
            !statement.contains(QLatin1String("FROM vd_")))
            read << statement;
    // A set drops repeats, so equal sizes mean that no statement ran twice with the same text. On
    // failure the message lists everything that was read.
    EXPECT_EQ(QSet<QString>(read.begin(), read.end()).size(), read.size()) << read.join('\n').toStdString();
    const QStringList lines = log.reading(QStringLiteral("fapoz"));
    for (const char *number : {"'9'", "'10'"})
        EXPECT_EQ(lines.filter(QLatin1String(number)).size(), 2) << number << ": its records and its VAT lines";
    // The template's style is asked for once, though six printouts use it.
    EXPECT_EQ(log.reading(QStringLiteral("dbpar")).filter(QStringLiteral("'rapDOKNP1'")).size(), 1);
    EXPECT_EQ(log.reading(QStringLiteral("fadok")).filter(QStringLiteral("SELECT numer, inddok")).size(), 1)
        << "the range";
    EXPECT_TRUE(errors.reports().empty());
}

TEST_F(PrintRunTest, ADocumentWithoutDataDoesNotStopTheOthers)
{
    addRegister();
    // The headers in fadok stay, so the range still finds documents 9, 10 and 11 and each one
    // reaches the check for data.
    execute(QStringLiteral("DELETE FROM fapoz")); // documents without lines select nothing
    reports::rapPrint &dialog = openDocuments(QStringLiteral("9"));
    setParam(dialog, QStringLiteral("Od numeru"), QStringLiteral("9"));
    setParam(dialog, QStringLiteral("Do numeru"), QStringLiteral("11"));
    dialog.cmdDrukuj_Click();
    // One message for each of the three documents; a run that stopped at the first refusal would
    // show only one.
    EXPECT_EQ(script.texts().count(QStringLiteral("Brak danych  - nie można utworzyć raportu.")), 3);
}

} // namespace
