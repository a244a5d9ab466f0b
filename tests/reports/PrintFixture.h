#pragma once
// The print dialog over a connected database with a main window: a current sales register with
// documents, the sales table of the reporting fixtures, and in place of the real templates a
// fixture: every designer loads the fixture report (with the banner and header lines every
// template has, so the program's own styling runs on it), the document masks read the document
// named by ParRap2, the report masks the sales table, and the copy marks print one, two or three
// times. Every RepPrint that reaches the field filling is logged.
#include "ReportsFixture.h"
#include "support/ReportFixtures.h"

#include "platform/controls/ListControls.h"
#include "platform/controls/OrvParam.h"
#include "platform/reporting/Report.h"
#include "reports/PrintSteps.h"
#include "reports/ReportPrint.h"
#include "reports/rapPrint.h"
#include "shell/MenuCommands.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenuBar>
#include <QPrinter>
#include <QPushButton>

class PrintFixture : public ReportsFixture {
protected:
    struct Printed {
        QString mode;
        QString number; // ParRap2
        QString mark;   // "ory", "kop" or empty
    };

    void SetUp() override
    {
        ReportsFixture::SetUp();
        salesRegister = addSalesRegister(QStringLiteral("Sprzedaż krajowa"), QStringLiteral("FVAT;KFVAT;FWDT;"));
        addPeriod(3, 2024);
        base().createTable(testing_support::salesTable());
        mainWindow(salesRegister);
        savedPrinter = shell::programPrinter().printerName();
        reports::setReportLoader([this](const QString &designer) -> std::shared_ptr<QObject> {
            loaded << designer;
            auto report = fixtureReport();
            report->ReportComments = jobTitle;
            return report;
        });
        installSteps();
    }
    void TearDown() override
    {
        if (reports::rapPrint *dialog = reports::rapPrint::instance())
            dialog->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        reports::printTestHooks() = {};
        reports::setReportLoader({});
        reports::RepExportCurrent() = reports::RepExportRec{};
        shell::programPrinter().setPrinterName(savedPrinter);
        ReportsFixture::TearDown();
    }

    // A document of the register (kind, number) in a month of 2024.
    void addDocument(const QString &number, int month, const QString &kind = QStringLiteral("FVAT"))
    {
        insert(QStringLiteral("fadok"), {{"Indrsp", salesRegister},
                                         {"Inddok", kind},
                                         {"Numer", number},
                                         {"Datawyst", QDate(2024, month, 10)},
                                         {"Miesiac", month},
                                         {"Rok", 2024}});
    }

    // The fixture report: the sales report with the copy marks and the document's number.
    static std::shared_ptr<reporting::Report> fixtureReport()
    {
        auto report = testing_support::salesReport();
        reporting::Section &header = *report->section(QStringLiteral("Section2"));
        report->addText(header, QStringLiteral("rapOryginal"), QStringLiteral("ORYGINAŁ"), {0, 260, 2000, 240}).Suppress =
            true;
        report->addText(header, QStringLiteral("rapKopia"), QStringLiteral("KOPIA"), {2000, 260, 2000, 240}).Suppress =
            true;
        report->addText(header, QStringLiteral("rapPakiet"), QString(), {4000, 260, 2000, 240});
        for (int n = 2; n <= 5; ++n)
            report->addText(header, QStringLiteral("nagRap%1").arg(n), QString(), {6000, 0, 100, 240}).Suppress = true;
        return report;
    }

    void installSteps()
    {
        reports::PrintTestHooks steps;
        steps.RepSqlGet = [](const reports::PrintRequest &request, const QString &) {
            reports::RepSqlResult result;
            result.header = {QString(), QStringLiteral("Firma"), QStringLiteral("Adres"), QStringLiteral("Telefon")};
            if (request.MasSzab.startsWith(QLatin1String("DOK")))
                result.sql = QStringLiteral("SELECT Numer AS Nazwa, Rok, Miesiac AS Kwota FROM fadok WHERE Indrsp = %1 "
                                            "AND Numer = '%2'")
                                 .arg(request.ParRap[1].toInt())
                                 .arg(request.ParRap[2].toString().replace(QLatin1Char('\''), QStringLiteral("''")));
            else
                result.sql = QString::fromLatin1(testing_support::kSalesSql);
            return result;
        };
        steps.RepFieldsSet = [this](const reports::PrintRequest &request, reporting::Report &report, const QString &,
                                    const QString &opcja, bool &powtorz) {
            const QStringList marks = copyMarks();
            m_mark = powtorz ? m_mark + 1 : 0;
            const QString mark = marks.value(m_mark);
            report.object(QStringLiteral("rapOryginal")).setSuppress(mark != QLatin1String("ory"));
            report.object(QStringLiteral("rapKopia")).setSuppress(mark != QLatin1String("kop"));
            powtorz = m_mark + 1 < marks.size();
            printed.push_back({opcja, request.ParRap[2].toString(), mark});
            report.ReportComments = jobTitle; // the queue names its file after it
        };
        reports::printTestHooks() = steps;
    }

    // The marks of the parameter "Oryginał, Kopia", one per printout.
    static QStringList copyMarks()
    {
        for (int row = 1; row <= reports::RepStan().paramCount(); ++row) {
            const reports::RepParamRow *param = reports::RepStan().param(row);
            if (param->Caption != QStringLiteral("Oryginał, Kopia"))
                continue;
            const QString value = param->Value.toString();
            if (value == QLatin1String("ory+kop"))
                return {"ory", "kop"};
            if (value == QLatin1String("ory+2kop"))
                return {"ory", "kop", "kop"};
        }
        return {QString()};
    }

    // The dialog as a caller opens it.
    reports::rapPrint &open(const QString &documentMask, const QString &reportMask, const QString &caption,
                            const reports::ReportParameters &parameters = {})
    {
        reports::ReportPrint(window.get(), documentMask, reportMask, caption, parameters);
        reports::rapPrint *dialog = reports::rapPrint::instance();
        EXPECT_NE(dialog, nullptr);
        if (dialog->selectedIndex() < 0)
            dialog->lstSzablon->setListIndex(0); // as the user chooses one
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
    // The main window takes input: its menu and the area of its windows are on.
    bool mainWindowOn() const { return window->menuBar()->isEnabled() && window->centralWidget()->isEnabled(); }

    qint32 salesRegister = 0;
    QString savedPrinter;
    const QString jobTitle = testing_support::jobTitle();
    QStringList loaded;
    std::vector<Printed> printed;
    int m_mark = 0;
};
