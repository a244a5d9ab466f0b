#include "reports/PrintRun.h"

#include "connection/BasePar.h"
#include "connection/Connection.h"
#include "connection/UserModal.h"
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
#include "reports/rapView.h"
#include "shell/ErrorReport.h"
#include "shell/PrgStan.h"

#include <QCoreApplication>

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

void output(const PrintSeat &seat, const std::shared_ptr<reporting::Report> &loaded, const PrintJob &job, Busy &busy)
{
    reporting::Report &report = *loaded;
    report.DisplayProgressDialog = false;
    const QString &opcja = job.opcja;
    if (opcja == QLatin1String(kModePrint)) {
        reporting::PrintJob pages{job.copies, job.sortuj, 0, 0};
        if (job.od_strony > 0) {
            pages.firstPage = job.od_strony;
            pages.lastPage = job.do_strony;
        }
        report.PrintOut(job.printer, pages);
    } else if (opcja == QLatin1String(kModePreview)) {
        rapView view(seat.owner);
        view.CRView->setReportSource(loaded);
        view.setPrintDialog(seat.owner);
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

bool templateChosen(QWidget *owner, const QString &szablon)
{
    if (!szablon.trimmed().isEmpty())
        return true;
    ui::message(owner, QStringLiteral("Wybierz szablon wydruku i spróbuj ponownie."), ui::Icon::Information);
    return false;
}

bool RepPrint(const PrintSeat &seat, const PrintJob &job, bool &powtorz)
{
    const QString &szablon = job.szablon;
    const QString &opcja = job.opcja;
    if (!templateChosen(seat.owner, szablon))
        return false;
    Busy busy;
    Records records;
    std::shared_ptr<reporting::Report> &held = *seat.report;
    const auto progress = [&seat](int value) {
        if (seat.progress)
            seat.progress(value);
    };
    const auto refuse = [&](const QString &text, ui::Icon icon, const QString &title = {}) {
        busy.release();
        progress(0);
        records.close();
        ui::message(seat.owner, text, icon, title);
        return false;
    };
    try {
        progress(1);
        if (RepStyleCurrent().RapStandard.isEmpty())
            RepStyleRead(RepStyleCurrent());
        progress(5);
        const PrintTestHooks &hooks = printTestHooks();
        const RepSqlResult source =
            hooks.RepSqlGet ? hooks.RepSqlGet(job.request, szablon) : RepSqlGet(job.request, szablon);
        if (source.sql.isEmpty())
            return refuse(QStringLiteral("Nieokreślona komenda SQL raportu dla szablonu: ") + szablon,
                          ui::Icon::Information);
        progress(10);
        db::Database &database = connection::BaseCurrent();
        records.set = database.openRecordset(source.sql, db::RecordsetType::Snapshot);
        if (records.set.bof() && records.set.eof())
            return refuse(QStringLiteral("Brak danych  - nie można utworzyć raportu."), ui::Icon::Information,
                          QStringLiteral("Błąd tworzenia raportu"));
        progress(20);
        const QString ident = connection::BaseParRead(database, szablon, QString());
        progress(30);
        held.reset();
        const auto report = std::dynamic_pointer_cast<reporting::Report>(RepObjectGet(szablon));
        if (!report)
            return refuse(QStringLiteral("Szablon raportu nie został załadowany. Operacja wydruku zostanie przerwana."),
                          ui::Icon::Exclamation);
        progress(50);
        // The instance is shared by every run of the template: this run starts from its design.
        report->restoreDesign();
        held = report;
        progress(55);
        report->SetDataSource(records.set, 3);
        progress(60);
        RepSetStyle(*report, RepStyleCurrent(), source.header, source.filter, entryText(RepStan().RepTitles, job.entry),
                    entryText(RepStan().RepPapers, job.entry), ident, job.bezlogo);
        progress(80);
        if (hooks.RepFieldsSet)
            hooks.RepFieldsSet(job.request, *report, szablon, opcja, powtorz);
        else
            RepFieldsSet(job.request, *report, szablon, opcja, powtorz);
        progress(100);
        progress(0);
        output(seat, report, job, busy);
        records.close();
        report->clearDataSource();
        return true;
    } catch (const reporting::NoPagesInRange &) {
        held.reset();
        return refuse(QStringLiteral("Wybrany zakres stron nie obejmuje żadnej strony raportu."), ui::Icon::Information);
    } catch (...) {
        busy.release();
        progress(0);
        records.close();
        if (held)
            held->clearDataSource();
        held.reset();
        shell::ErrorReport(QStringLiteral("RepPrint:") + opcja);
        return false;
    }
}

int RepDocRange(PrintRequest &request, DocumentRange &range, const QString &mode)
{
    if (!isRangeMask(request.MasSzab))
        return 1;
    range.numbers = QStringList{QString()};
    range.kinds = QStringList{QString()};
    try {
        const RepParamRow *from = RepStan().param(1);
        const RepParamRow *to = RepStan().param(2);
        if (!from || !to)
            throw std::logic_error("the range mask has no number rows");
        const QString first = valueText(from->Value);
        const QString last = valueText(to->Value);
        if (mode == QLatin1String("podglad") || first == last) {
            range.numbers[0] = first;
            range.kinds[0] = documentKind(request.ParRap[1], first);
            request.ParRap[2] = first;
            request.ParRap[3] = range.kinds[0];
            return 1;
        }
        db::Recordset documents = connection::BaseCurrent().openRecordset(
            QStringLiteral("SELECT numer, inddok FROM fadok WHERE indrsp = ? ORDER BY rok, miesiac, Val(numer)"),
            db::RecordsetType::Snapshot, {shell::PrgStan().SpRejestr.Indrsp});
        while (!documents.eof() && valueText(documents.value(0)) != first)
            documents.moveNext();
        if (documents.eof())
            return 1;
        range.numbers.clear();
        range.kinds.clear();
        for (;;) {
            if (documents.eof())
                throw std::out_of_range("the register ends before the document " + last.toStdString());
            range.numbers << valueText(documents.value(0));
            range.kinds << valueText(documents.value(1));
            if (range.numbers.last() == last)
                return int(range.numbers.size());
            documents.moveNext();
        }
    } catch (...) {
        shell::ErrorReport(QString());
        return 1;
    }
}

bool RepDocSet(PrintRequest &request, const DocumentRange &range, int i)
{
    if (!isRangeMask(request.MasSzab))
        return true;
    try {
        if (i < 1 || i > range.numbers.size())
            throw std::out_of_range("no such entry of the print range");
        request.ParRap[2] = range.numbers.at(i - 1);
        request.ParRap[3] = range.kinds.at(i - 1);
        return true;
    } catch (...) {
        shell::ErrorReport(QString());
        return false;
    }
}

void DrukujSzablon(const PrintSeat &seat, PrintRequest &request, DocumentRange &range, PrintJob job)
{
    job.opcja = QString::fromLatin1(kModePrint);
    const int count = RepDocRange(request, range, QStringLiteral("drukuj"));
    for (int i = 1; i <= count; ++i) {
        if (!RepDocSet(request, range, i))
            continue;
        job.request = request;
        bool powtorz = false;
        RepPrint(seat, job, powtorz);
        for (int again = 1; powtorz && again < 3; ++again)
            RepPrint(seat, job, powtorz);
    }
}

void PodgladSzablonu(const PrintSeat &seat, PrintRequest &request, DocumentRange &range, PrintJob job)
{
    job.opcja = QString::fromLatin1(kModePreview);
    RepDocRange(request, range, QStringLiteral("podglad"));
    job.request = request;
    bool powtorz = false;
    RepPrint(seat, job, powtorz);
}

} // namespace reports
