#pragma once
// The print dialog over a connected database with a main window: a current sales register whose
// documents (each with a line) the program's own record sources read, the built-in document
// templates, and in place of the other templates a fixture report over the documents (with the
// banner, header lines, filter and identifier every template has, so the program's own styling
// runs on it). The catalogue's titles are
// the test's own, so the print queue names the test's files after them.
#include "ReportsFixture.h"
#include "support/ReportFixtures.h"

#include "platform/controls/ListControls.h"
#include "platform/controls/OrvParam.h"
#include "platform/reporting/Report.h"
#include "reports/ExportSettings.h"
#include "reports/PrintJob.h"
#include "reports/PrintRun.h"
#include "reports/ReportPrint.h"
#include "reports/ReportStyle.h"
#include "reports/ReportTemplates.h"
#include "reports/rapPrint.h"
#include "shell/MenuCommands.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenuBar>
#include <QPrinter>
#include <QPushButton>

class PrintFixture : public ReportsFixture {
protected:
    void SetUp() override
    {
        ReportsFixture::SetUp();
        salesRegister = addSalesRegister(QStringLiteral("Sprzedaż krajowa"), QStringLiteral("FVAT;KFVAT;FWDT;"));
        addPeriod(3, 2024);
        insert("swvat", {{"Indvat", "23"}, {"nazwa", "23%"}, {"wartosc", 23}});
        mainWindow(salesRegister);
        savedPrinter = shell::programPrinter().printerName();
        reports::setReportLoader([this](const QString &designer) -> std::shared_ptr<QObject> {
            loaded << designer;
            if (designer.startsWith(QLatin1String("rapDOK")))
                return reports::loadTemplate(designer);
            return fixtureReport();
        });
        reports::RepObjectsRelease();
    }
    void TearDown() override
    {
        if (reports::rapPrint *dialog = reports::rapPrint::instance())
            dialog->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        reports::setReportLoader({});
        reports::RepObjectsRelease();
        reports::RepExportCurrent() = reports::RepExportRec{};
        reports::RepStyleCurrent() = reports::RepStyleRec{};
        shell::programPrinter().setPrinterName(savedPrinter);
        ReportsFixture::TearDown();
    }

    // A document of the register (kind, number) in a month of 2024, with one line; a correction
    // corrects an invoice of January.
    void addDocument(const QString &number, int month, const QString &kind = QStringLiteral("FVAT"))
    {
        QVariantMap header{
            {"Indrsp", salesRegister}, {"Inddok", kind}, {"Numer", number},  {"Datawyst", QDate(2024, month, 10)},
            {"Miesiac", month},        {"Rok", 2024},    {"WartNetto", 100}, {"WartVAT", 23},
            {"WartBrutto", 123}};
        if (kind.startsWith(QLatin1String("KF")))
            header.insert({{"KorInddok", "FVAT"}, {"KorNumer", "FV 1/01/24"}, {"KorDatawyst", QDate(2024, 1, 5)}});
        insert(QStringLiteral("fadok"), header);
        insert(QStringLiteral("fapoz"), {{"Indrsp", salesRegister},
                                         {"Numer", number},
                                         {"Pozycja", 1},
                                         {"Inddok", kind},
                                         {"Nazwa", "Kubek"},
                                         {"Ilosc", 1},
                                         {"Cenanet", 100},
                                         {"WartNetto", 100},
                                         {"WartVAT", 23},
                                         {"WartBrutto", 123},
                                         {"Indvat", "23"},
                                         {"Miesiac", month},
                                         {"Rok", 2024}});
    }
    // So many documents of March, numbered from 1.
    void addDocuments(int count)
    {
        for (int number = 1; number <= count; ++number)
            addDocument(QString::number(number), 3);
    }

    // The fixture report: the sales report over the documents of the reports' record source (number,
    // net value, date and year), with the copy marks and the texts the styling writes.
    static std::shared_ptr<reporting::Report> fixtureReport()
    {
        auto report = testing_support::salesReport();
        report->strictObject(QStringLiteral("txtNazwa")).DataField = QStringLiteral("Numer");
        report->strictObject(QStringLiteral("numKwota")).DataField = QStringLiteral("WartNetto");
        report->strictObject(QStringLiteral("datData")).DataField = QStringLiteral("Datawyst");
        for (const char *sum : {"sumRok", "sumRazem"})
            report->strictObject(QString::fromLatin1(sum)).SummarizedField = QStringLiteral("WartNetto");
        reporting::Section &header = *report->section(QStringLiteral("Section2"));
        report->addText(header, QStringLiteral("rapFiltr"), QString(), {0, 500, 4000, 0});
        report->addText(header, QStringLiteral("rapIdent"), QString(), {4000, 500, 2000, 0});
        report->addText(header, QStringLiteral("rapOryginal"), QStringLiteral("ORYGINAŁ"), {0, 260, 2000, 240})
            .Suppress = true;
        report->addText(header, QStringLiteral("rapKopia"), QStringLiteral("KOPIA"), {2000, 260, 2000, 240}).Suppress =
            true;
        report->addText(header, QStringLiteral("rapPakiet"), QString(), {4000, 260, 2000, 240});
        for (int n = 2; n <= 5; ++n)
            report->addText(header, QStringLiteral("nagRap%1").arg(n), QString(), {6000, 0, 100, 240}).Suppress = true;
        report->keepDesign();
        return report;
    }

    // The dialog as a caller opens it, its titles the test's.
    reports::rapPrint &open(const QString &documentMask, const QString &reportMask, const QString &caption,
                            const reports::ReportParameters &parameters = {})
    {
        reports::ReportPrint(window.get(), documentMask, reportMask, caption, parameters);
        reports::rapPrint *dialog = reports::rapPrint::instance();
        EXPECT_NE(dialog, nullptr);
        if (dialog->selectedIndex() < 0)
            dialog->lstSzablon->setListIndex(0); // as the user chooses one
        for (QString &title : reports::RepStan().RepTitles)
            title = jobTitle;
        return *dialog;
    }
    // The dialog for the documents of the register, opened for the document `number`.
    reports::rapPrint &openDocuments(const QString &number)
    {
        return open(QStringLiteral("DOKNP"), QStringLiteral("FADOK"), QStringLiteral("Wydruk - Dokumenty sprzedaży"),
                    {QVariant(), salesRegister, number, QStringLiteral("FVAT"), QStringLiteral("NETTO"),
                     QStringLiteral("POZYCJA"), false, QVariant(), QVariant()});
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
    static QStringList listed(const reports::rapPrint &dialog)
    {
        QStringList names;
        for (int i = 0; i < dialog.lstSzablon->ListCount(); ++i)
            names << dialog.lstSzablon->itemKey(i).toString();
        return names;
    }
    // The dialog's job for its selected template, exporting to that PDF.
    static reports::PrintJob exportJob(reports::rapPrint &dialog, const QString &path)
    {
        reports::RepParamGet(*dialog.parParam);
        reports::PrintJob job = dialog.printJob(reports::PrintMode::Export);
        job.exportOptions.FormatType = reporting::kFormatPdf;
        job.exportOptions.DiskFileName = path;
        return job;
    }
    // The copy marks a PDF shows, as pdftotext reads it.
    static QStringList marks(const QString &pdf)
    {
        const QString text = testing_support::pdfText(pdf);
        QStringList shown;
        for (const QString &mark : {QStringLiteral("ORYGINAŁ"), QStringLiteral("KOPIA")})
            if (text.contains(mark))
                shown << mark;
        return shown;
    }
    // The main window takes input: its menu and the area of its windows are on.
    bool mainWindowOn() const { return window->menuBar()->isEnabled() && window->centralWidget()->isEnabled(); }

    qint32 salesRegister = 0;
    QString savedPrinter;
    const QString jobTitle = testing_support::jobTitle();
    QStringList loaded;
};
