#include "reports/PrintRun.h"

#include "connection/BasePar.h"
#include "connection/Connection.h"
#include "connection/UserModal.h"
#include "platform/controls/ListControls.h"
#include "platform/controls/OrvParam.h"
#include "platform/controls/ValueBoxes.h"
#include "platform/reporting/Export.h"
#include "platform/reporting/Report.h"
#include "platform/reporting/ReportViewer.h"
#include "platform/ui/Ui.h"
#include "reports/PrintSteps.h"
#include "reports/RepFieldsSet.h"
#include "reports/RepSqlGet.h"
#include "reports/ReportParams.h"
#include "reports/ReportStyle.h"
#include "reports/TemplateCatalogue.h"
#include "reports/rapPrint.h"
#include "reports/rapView.h"
#include "shell/ErrorReport.h"
#include "shell/MenuCommands.h"
#include "shell/PrgStan.h"

#include <QCoreApplication>
#include <QPrinter>
#include <QProgressBar>

#include <stdexcept>

namespace reports {

namespace {

// The hourglass of one run, put back to normal before a message or the preview.
class Busy {
public:
    Busy() { ui::hourglass(true); }
    ~Busy() { release(); }
    Busy(const Busy &) = delete;
    Busy &operator=(const Busy &) = delete;
    void release()
    {
        if (m_on)
            ui::hourglass(false);
        m_on = false;
    }

private:
    bool m_on = true;
};

// The records of one run, closed on every way out.
class Records {
public:
    ~Records() { close(); }
    db::Recordset set;
    void close()
    {
        try {
            if (set.isOpen())
                set.close();
        } catch (...) {
            // Also run from the destructor, which must not throw: the run's outcome is decided already.
        }
    }
};

QString entryText(const QStringList &list, int index)
{
    return index >= 0 && index < list.size() ? list.at(index) : QString();
}

QString valueText(const QVariant &value)
{
    return value.isNull() ? QString() : value.toString();
}

bool isRangeMask(const QString &mask)
{
    static const QStringList masks = {"DOKNP", "DOKBP", "DOKNS", "DOKBS"};
    return masks.contains(mask);
}

// The kind of the register's document with that number; empty when there is none.
QString documentKind(const QVariant &registerKey, const QString &number)
{
    db::Recordset row = connection::BaseCurrent().openRecordset(
        QStringLiteral("SELECT inddok FROM fadok WHERE indrsp = ? AND numer = ?"), db::RecordsetType::Snapshot,
        {registerKey.toInt(), number});
    return row.eof() ? QString() : valueText(row.value(0));
}

// A template to run: the list may have none chosen (a remembered one no longer listed, an empty
// list); the user is told to choose one rather than shown a template without a name.
bool templateChosen(rapPrint &dialog, const QString &szablon)
{
    if (!szablon.trimmed().isEmpty())
        return true;
    ui::message(&dialog, QStringLiteral("Wybierz szablon wydruku i spróbuj ponownie."), ui::Icon::Information);
    return false;
}

void output(rapPrint &dialog, reporting::Report &report, const QString &opcja, int liczba_kopii, bool sortuj,
            int od_strony, int do_strony, Busy &busy)
{
    report.DisplayProgressDialog = false;
    if (opcja == QLatin1String(kModePrint)) {
        const int copies = liczba_kopii > 0 ? liczba_kopii : dialog.upLiczbaKopi->Value();
        reporting::PrintJob job{copies, sortuj, 0, 0};
        if (od_strony > 0) {
            job.firstPage = od_strony;
            job.lastPage = do_strony;
        }
        report.PrintOut(shell::programPrinter().printerName(), job);
    } else if (opcja == QLatin1String(kModePreview)) {
        rapView view(&dialog);
        view.CRView->setReportSource(dialog.objReport);
        view.oknoParent = &dialog;
        view.CRView->Zoom(100);
        view.CRView->ViewReport();
        QCoreApplication::processEvents();
        busy.release();
        connection::showModal(view);
    } else if (opcja == QLatin1String(kModeExport)) {
        report.ExportOptions.DestinationType = 1;
        RepExportSet(RepExportCurrent(), report);
        report.Export();
    } else {
        throw std::invalid_argument("unknown print mode");
    }
}

} // namespace

bool RepPrint(rapPrint &dialog, const QString &opcja, const QString &szablon, bool &powtorz, bool bezlogo,
              int liczba_kopii, bool sortuj, int od_strony, int do_strony)
{
    if (!templateChosen(dialog, szablon))
        return false;
    Busy busy;
    Records records;
    QProgressBar &progress = *dialog.barDruk;
    const auto refuse = [&](const QString &text, ui::Icon icon, const QString &title = {}) {
        busy.release();
        progress.setValue(0);
        records.close();
        ui::message(&dialog, text, icon, title);
        return false;
    };
    try {
        progress.setValue(1);
        if (RepStyleCurrent().RapStandard.isEmpty())
            RepStyleRead(RepStyleCurrent());
        progress.setValue(5);
        const PrintTestHooks &hooks = printTestHooks();
        const RepSqlResult source =
            hooks.RepSqlGet ? hooks.RepSqlGet(dialog.Request, szablon) : RepSqlGet(dialog.Request, szablon);
        if (source.sql.isEmpty())
            return refuse(QStringLiteral("Nieokreślona komenda SQL raportu dla szablonu: ") + szablon,
                          ui::Icon::Information);
        progress.setValue(10);
        db::Database &database = connection::BaseCurrent();
        records.set = database.openRecordset(source.sql, db::RecordsetType::Snapshot);
        if (records.set.bof() && records.set.eof())
            return refuse(QStringLiteral("Brak danych  - nie można utworzyć raportu."), ui::Icon::Information,
                          QStringLiteral("Błąd tworzenia raportu"));
        progress.setValue(20);
        const QString ident = connection::BaseParRead(database, szablon, QString());
        progress.setValue(30);
        dialog.objReport.reset();
        const auto report = std::dynamic_pointer_cast<reporting::Report>(RepObjectGet(szablon));
        if (!report)
            return refuse(QStringLiteral("Szablon raportu nie został załadowany. Operacja wydruku zostanie przerwana."),
                          ui::Icon::Exclamation);
        progress.setValue(50);
        // The instance is shared by every run of the template: this run starts from its design.
        report->restoreDesign();
        dialog.objReport = report;
        progress.setValue(55);
        report->SetDataSource(records.set, 3);
        progress.setValue(60);
        const int entry = dialog.selectedIndex();
        RepSetStyle(*report, RepStyleCurrent(), source.header, source.filter, entryText(RepStan().RepTitles, entry),
                    entryText(RepStan().RepPapers, entry), ident, bezlogo);
        progress.setValue(80);
        if (hooks.RepFieldsSet)
            hooks.RepFieldsSet(dialog.Request, *report, szablon, opcja, powtorz);
        else
            RepFieldsSet(dialog.Request, *report, szablon, opcja, powtorz);
        progress.setValue(100);
        progress.setValue(0);
        output(dialog, *report, opcja, liczba_kopii, sortuj, od_strony, do_strony, busy);
        records.close();
        report->clearDataSource();
        return true;
    } catch (const reporting::NoPagesInRange &) {
        dialog.objReport.reset();
        return refuse(QStringLiteral("Wybrany zakres stron nie obejmuje żadnej strony raportu."), ui::Icon::Information);
    } catch (...) {
        busy.release();
        progress.setValue(0);
        records.close();
        if (dialog.objReport)
            dialog.objReport->clearDataSource();
        dialog.objReport.reset();
        shell::ErrorReport(QStringLiteral("RepPrint:") + opcja);
        return false;
    }
}

int RepDocRange(rapPrint &dialog, const QString &mode)
{
    if (!isRangeMask(dialog.MasSzab()))
        return 1;
    dialog.RangeNumbers = QStringList{QString()};
    dialog.RangeKinds = QStringList{QString()};
    try {
        const RepParamRow *from = RepStan().param(1);
        const RepParamRow *to = RepStan().param(2);
        if (!from || !to)
            throw std::logic_error("the range mask has no number rows");
        const QString first = valueText(from->Value);
        const QString last = valueText(to->Value);
        if (mode == QLatin1String("podglad") || first == last) {
            dialog.RangeNumbers[0] = first;
            dialog.RangeKinds[0] = documentKind(dialog.ParRap(1), first);
            dialog.ParRap(2) = first;
            dialog.ParRap(3) = dialog.RangeKinds[0];
            return 1;
        }
        db::Recordset documents = connection::BaseCurrent().openRecordset(
            QStringLiteral("SELECT numer, inddok FROM fadok WHERE indrsp = ? ORDER BY rok, miesiac, Val(numer)"),
            db::RecordsetType::Snapshot, {shell::PrgStan().SpRejestr.Indrsp});
        while (!documents.eof() && valueText(documents.value(0)) != first)
            documents.moveNext();
        if (documents.eof())
            return 1;
        dialog.RangeNumbers.clear();
        dialog.RangeKinds.clear();
        for (;;) {
            if (documents.eof())
                throw std::out_of_range("the register ends before the document " + last.toStdString());
            dialog.RangeNumbers << valueText(documents.value(0));
            dialog.RangeKinds << valueText(documents.value(1));
            if (dialog.RangeNumbers.last() == last)
                return int(dialog.RangeNumbers.size());
            documents.moveNext();
        }
    } catch (...) {
        shell::ErrorReport(QString());
        return 1;
    }
}

bool RepDocSet(rapPrint &dialog, int i)
{
    if (!isRangeMask(dialog.MasSzab()))
        return true;
    try {
        if (i < 1 || i > dialog.RangeNumbers.size())
            throw std::out_of_range("no such entry of the print range");
        dialog.ParRap(2) = dialog.RangeNumbers.at(i - 1);
        dialog.ParRap(3) = dialog.RangeKinds.at(i - 1);
        return true;
    } catch (...) {
        shell::ErrorReport(QString());
        return false;
    }
}

void DrukujSzablon(rapPrint &dialog)
{
    if (!templateChosen(dialog, dialog.selectedTemplate()))
        return;
    {
        InputLock busy;
        busy.lock(&dialog);
        RepParamGet(*dialog.parParam);
        const int count = RepDocRange(dialog, QStringLiteral("drukuj"));
        const QString szablon = dialog.selectedTemplate();
        for (int i = 1; i <= count; ++i) {
            if (!RepDocSet(dialog, i))
                continue;
            bool powtorz = false;
            dialog.RepPrint(QString::fromLatin1(kModePrint), szablon, powtorz, false, 0, false, 0, 0);
            for (int again = 1; powtorz && again < 3; ++again)
                dialog.RepPrint(QString::fromLatin1(kModePrint), szablon, powtorz, false, 0, false, 0, 0);
        }
    }
    dialog.close();
}

void PodgladSzablonu(rapPrint &dialog)
{
    InputLock busy;
    busy.lock(&dialog);
    RepParamGet(*dialog.parParam);
    RepDocRange(dialog, QStringLiteral("podglad"));
    bool powtorz = false;
    dialog.RepPrint(QString::fromLatin1(kModePreview), dialog.selectedTemplate(), powtorz, false, 0, false, 0, 0);
}

} // namespace reports
