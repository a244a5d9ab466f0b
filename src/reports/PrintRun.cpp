/*
 * Runs print jobs from the range of documents down to the finished report. DrukujSzablon expands a
 * job into documents, and each document into printouts that differ in their copy mark;
 * PodgladSzablonu takes one document and its first mark. RepPrint then opens the records once for
 * a document's printouts and, for each of them, restores the template's design, binds the records,
 * applies style and fields and outputs the result. A preview hands back a report that still needs
 * its records, so they stay open there; otherwise they are closed and the report is detached from
 * them.
 */
#include "reports/PrintRun.h"

#include "platform/reporting/Export.h"
#include "platform/reporting/Report.h"
#include "platform/ui/Ui.h"
#include "reports/DocumentPrintout.h"
#include "reports/ExportSettings.h"
#include "reports/RepFieldsSet.h"
#include "reports/RepSqlGet.h"
#include "reports/ReportStyle.h"
#include "reports/TemplateCatalogue.h"
#include "shell/ErrorReport.h"

#include <stdexcept>

namespace reports {

namespace {

// The hourglass of one run, put back to normal before a message.
class Busy {
public:
    Busy() { ui::hourglass(true); }
    ~Busy() { release(); }
    Busy(const Busy &) = delete;
    Busy &operator=(const Busy &) = delete;
    // May be called more than once: m_on makes sure the hourglass is switched off a single time,
    // so the destructor does nothing after an early release.
    void release()
    {
        if (m_on)
            ui::hourglass(false);
        m_on = false;
    }

private:
    bool m_on = true;
};

// The records of one run, closed on every way out but that of a preview, whose report keeps them.
class Records {
public:
    ~Records() { close(); }
    db::Recordset set;
    void keep() { m_kept = true; }
    void close()
    {
        // Once keep() has been called, neither an explicit call nor the destructor closes the
        // records.
        if (m_kept)
            return;
        try {
            if (set.isOpen())
                set.close();
        } catch (...) {
            // Also run from the destructor, which must not throw: the run's outcome is decided already.
        }
    }

private:
    bool m_kept = false;
};

QString valueText(const QVariant &value)
{
    return value.isNull() ? QString() : value.toString();
}

bool isRangeMask(const QString &mask)
{
    static const QStringList masks = {"DOKNP", "DOKBP", "DOKNS", "DOKBS"};
    // The match is exact, including case. With other masks the job's parameters are left as the
    // caller set them.
    return masks.contains(mask);
}

// The kind of the register's document with that number; empty when there is none.
QString documentKind(db::Database database, const QVariant &registerKey, const QString &number)
{
    db::Recordset row =
        database.openRecordset(QStringLiteral("SELECT inddok FROM fadok WHERE indrsp = ? AND numer = ?"),
                               db::RecordsetType::Snapshot, {registerKey.toInt(), number});
    return row.eof() ? QString() : valueText(row.value(0));
}

void output(reporting::Report &report, const PrintJob &job)
{
    report.DisplayProgressDialog = false;
    switch (job.mode) {
    case PrintMode::Print:
        report.PrintOut(job.printer, job.output);
        break;
    case PrintMode::Export:
        report.ExportOptions.DestinationType = 1;
        RepExportSet(job.exportOptions, report);
        report.Export();
        break;
    case PrintMode::Preview:
        break; // the preview window lays the pages out
    }
}

} // namespace

bool templateChosen(QWidget *owner, const QString &szablon)
{
    // A name of blanks alone counts as no choice.
    if (!szablon.trimmed().isEmpty())
        return true;
    ui::message(owner, QStringLiteral("Wybierz szablon wydruku i spróbuj ponownie."), ui::Icon::Information);
    return false;
}

std::shared_ptr<reporting::Report> RepPrint(const PrintJob &job, const PrintFeedback &feedback)
{
    return RepPrint(QList<PrintJob>{job}, feedback);
}

std::shared_ptr<reporting::Report> RepPrint(const QList<PrintJob> &printouts, const PrintFeedback &feedback)
{
    if (printouts.isEmpty())
        return nullptr;
    // The printouts share their template, its records and their document.
    const PrintJob &first = printouts.constFirst();
    QWidget *owner = feedback.owner;
    if (!templateChosen(owner, first.szablon))
        return nullptr;
    Busy busy;
    Records records;
    const std::shared_ptr<reporting::Report> report = first.report;
    const auto progress = [&feedback](int value) {
        if (feedback.progress)
            feedback.progress(value);
    };
    // Ends the run with a message: the hourglass, the progress and the records are put in order
    // first, because the message may wait for the user. The nullptr it returns becomes the empty
    // report of RepPrint.
    const auto refuse = [&](const QString &text, ui::Icon icon, const QString &title = {}) {
        busy.release();
        progress(0);
        records.close();
        ui::message(owner, text, icon, title);
        return nullptr;
    };
    // A printout that fails is reported under its mode; the others still print.
    const auto fail = [&](const PrintJob &job) {
        // The records stay open here, since the remaining printouts of the document still use
        // them; only the report lets go of them. The hourglass is not switched on again for those
        // printouts.
        busy.release();
        progress(0);
        if (report)
            report->clearDataSource();
        shell::ErrorReport(QStringLiteral("RepPrint:") + modeName(job.mode));
    };
    std::shared_ptr<reporting::Report> made;
    try {
        db::Database database = first.database;
        progress(1);
        progress(5);
        const RepSqlResult source = RepSqlGet(first);
        if (source.sql.isEmpty())
            return refuse(QStringLiteral("Nieokreślona komenda SQL raportu dla szablonu: ") + first.szablon,
                          ui::Icon::Information);
        progress(10);
        records.set = database.openRecordset(source.sql, db::RecordsetType::Snapshot);
        // Being before the first and after the last record at once is the sign of an empty set.
        if (records.set.bof() && records.set.eof())
            return refuse(QStringLiteral("Brak danych  - nie można utworzyć raportu."), ui::Icon::Information,
                          QStringLiteral("Błąd tworzenia raportu"));
        progress(30);
        if (!report)
            return refuse(QStringLiteral("Szablon raportu nie został załadowany. Operacja wydruku zostanie przerwana."),
                          ui::Icon::Exclamation);
        progress(50);
        // Read once, before the loop, so that all the marks of a document print the same data.
        const PrintedDocument document =
            isDocumentPrintout(first.szablon) ? DokumentDoWydruku(database, documentKey(first)) : PrintedDocument{};
        for (const PrintJob &job : printouts) {
            try {
                // The instance is shared by every run of the template: each printout starts from its
                // design.
                report->restoreDesign();
                progress(55);
                report->SetDataSource(records.set, 3);
                progress(60);
                // A local copy, so whatever RepSetStyle does to it stays out of the job, which is
                // const here.
                RepStyleRec style = job.style;
                RepSetStyle(*report, style, job, source.header, source.filter);
                progress(80);
                RepFieldsSet(job, *report, &document);
                progress(100);
                // The progress goes back to zero before the output starts: it measures the
                // preparation, not the printing.
                progress(0);
                output(*report, job);
                made = report;
            } catch (const reporting::NoPagesInRange &) {
                // The page range is a choice of the user, so this is a message and not an error
                // report. It has to be caught before the catch-all, and it ends the whole run,
                // later printouts included.
                report->clearDataSource();
                return refuse(QStringLiteral("Wybrany zakres stron nie obejmuje żadnej strony raportu."),
                              ui::Icon::Information);
            } catch (...) {
                fail(job);
            }
        }
    } catch (...) {
        fail(first);
        records.close();
        return nullptr;
    }
    // The preview lays out its pages after this function has returned, so closing the records here
    // would leave it without data.
    if (first.mode == PrintMode::Preview && made) {
        records.keep();
        return made;
    }
    records.close();
    if (made)
        made->clearDataSource();
    return made;
}

int RepDocRange(PrintJob &job, DocumentRange &range)
{
    PrintRequest &request = job.request;
    if (!isRangeMask(request.MasSzab))
        return 1;
    // One empty entry to begin with, so that the assignments to element 0 below have something to
    // write to.
    range.numbers = QStringList{QString()};
    range.kinds = QStringList{QString()};
    try {
        const RepParamRow *from = job.param(1);
        const RepParamRow *to = job.param(2);
        if (!from || !to)
            throw std::logic_error("the range mask has no number rows");
        const QString first = valueText(from->Value);
        const QString last = valueText(to->Value);
        // A preview shows just the first document, even of a longer range. This branch also fills
        // ParRap 2 and 3 itself, which PodgladSzablonu relies on, as it does not call RepDocSet.
        if (job.mode == PrintMode::Preview || first == last) {
            range.numbers[0] = first;
            range.kinds[0] = documentKind(job.database, request.ParRap[1], first);
            request.ParRap[2] = first;
            request.ParRap[3] = range.kinds[0];
            return 1;
        }
        db::Recordset documents =
            db::Database(job.database)
                .openRecordset(
                    QStringLiteral(
                        "SELECT numer, inddok FROM fadok WHERE indrsp = ? ORDER BY rok, miesiac, Val(numer)"),
                    db::RecordsetType::Snapshot, {job.registers.sales});
        // The range follows the order of the query (year, month, then the number by value), not a
        // comparison of numbers. With 3, 4, 5, 6 in the register and a range from 4 to 6, this
        // skips 3, and the loop below gathers 4, 5 and 6 and returns 3.
        while (!documents.eof() && valueText(documents.value(0)) != first)
            documents.moveNext();
        if (documents.eof())
            return 1;
        range.numbers.clear();
        range.kinds.clear();
        for (;;) {
            // Reached when the last number is not in the register or stands before the first one
            // in that order; the exception is reported below.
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

bool RepDocSet(PrintJob &job, const DocumentRange &range, int i)
{
    if (!isRangeMask(job.request.MasSzab))
        return true;
    try {
        // Entries count from 1 while the lists count from 0, hence i - 1 below.
        if (i < 1 || i > range.numbers.size())
            throw std::out_of_range("no such entry of the print range");
        job.request.ParRap[2] = range.numbers.at(i - 1);
        job.request.ParRap[3] = range.kinds.at(i - 1);
        return true;
    } catch (...) {
        shell::ErrorReport(QString());
        return false;
    }
}

QList<PrintJob> documentPrintouts(const PrintJob &job)
{
    QList<PrintJob> jobs;
    for (const CopyMark mark : printoutMarks(job)) {
        // A full copy for each mark, so the printouts share one setting of ParRap 2 and 3 and
        // later changes to the job do not reach them.
        PrintJob printout = job;
        printout.mark = mark;
        jobs << printout;
    }
    return jobs;
}

QList<QList<PrintJob>> printouts(PrintJob &job, DocumentRange &range)
{
    QList<QList<PrintJob>> documents;
    // RepDocSet rewrites the same job for each entry, so the copies have to be taken before the
    // next turn. An entry it cannot set is left out and the rest go on. Afterwards the job keeps
    // the document set last.
    const int count = RepDocRange(job, range);
    for (int i = 1; i <= count; ++i)
        if (RepDocSet(job, range, i))
            documents << documentPrintouts(job);
    return documents;
}

std::shared_ptr<reporting::Report> DrukujSzablon(PrintJob &job, DocumentRange &range, const PrintFeedback &feedback)
{
    job.mode = PrintMode::Print;
    std::shared_ptr<reporting::Report> made;
    // A document that fails does not stop the others; the report returned is that of the last
    // document that gave one.
    for (const QList<PrintJob> &document : printouts(job, range))
        if (auto report = RepPrint(document, feedback))
            made = report;
    return made;
}

std::shared_ptr<reporting::Report> PodgladSzablonu(PrintJob &job, DocumentRange &range, const PrintFeedback &feedback)
{
    // The mode has to be set before RepDocRange, which reads it to settle on a single document.
    job.mode = PrintMode::Preview;
    RepDocRange(job, range);
    job.mark = printoutMarks(job).constFirst();
    return RepPrint(job, feedback);
}

} // namespace reports
