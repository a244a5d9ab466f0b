/*
 * Gathers the program's current state into one PrintJob, so that the run can work from a value.
 * The pieces come from shared records (style, export options, parameter rows), the open window the
 * template prints from, the printer and the database. Most are copied as they stand; the style may
 * first be loaded and adjusted in its shared record. The style has to be resolved before the logo,
 * because its logo place decides whether the logo file is read.
 */
#include "reports/PrintJobs.h"

#include "connection/BasePar.h"
#include "connection/Connection.h"
#include "framework/LogoFile.h"
#include "platform/controls/DataGrid.h"
#include "reports/DocumentPrintout.h"
#include "reports/ExportSettings.h"
#include "reports/RepSqlGet.h"
#include "reports/ReportStyle.h"
#include "reports/TemplateHandlers.h"
#include "shell/ErrorReport.h"
#include "shell/MenuCommands.h"
#include "shell/PrgStan.h"
#include "shell/Settings.h"
#include "shell/WindowProtocol.h"

#include <QComboBox>
#include <QFile>
#include <QMetaObject>
#include <QPrinter>

#include <stdexcept>

namespace reports {

namespace {

QString entryText(const QStringList &list, int index)
{
    // An index of -1 or one past the end gives an empty text, so a template without an entry in
    // the list still makes a job.
    return index >= 0 && index < list.size() ? list.at(index) : QString();
}

PrintRegisters currentRegisters()
{
    const shell::ProgramState &state = shell::PrgStan();
    return {state.SpRejestr.Indrsp, state.SpRejestr.nazwa, state.SpRejestr.MiesiacVAT, state.SpRejestr.Oznaczenie,
            state.ZakRejestr.nazwa};
}

RepStyleRec runStyle(db::Database &database)
{
    // This is the shared record, not a copy: an empty RapStandard means it has not been loaded
    // yet, and what is set here stays for later jobs. The logo place is overwritten unless
    // RapStandard is "0", which keeps the stored place, even an empty one.
    RepStyleRec &style = RepStyleCurrent();
    if (style.RapStandard.isEmpty())
        RepStyleStored(database, style);
    if (style.RapStandard != QLatin1String("0"))
        style.RapLogoMiejsce = QStringLiteral("Lewy");
    return style;
}

// The chart of the yearly summaries' window, asked for by name: the analyses are not among what
// this subsystem is built on.
QImage windowChart(QWidget *window)
{
    QImage chart;
    // The name is tested first, so other windows are not asked for a chart. The direct connection
    // runs the method at once, which a returned value needs; a failed call gives an empty image.
    if (window->objectName() != QLatin1String("wykSPROK") ||
        !QMetaObject::invokeMethod(window, "chartPicture", Qt::DirectConnection, Q_RETURN_ARG(QImage, chart)))
        return {};
    return chart;
}

// The own bank account a document printout names: the caller's ParRap7.
QVariant bankAccount(const PrintRequest &request, const QString &szablon)
{
    return isDocumentPrintout(szablon) || szablon == QLatin1String("rapDOKWZ1") ? request.ParRap[7] : QVariant();
}

} // namespace

WindowView readWindow(const QString &name)
{
    WindowView view;
    // With no name there is nothing to look up, and the view goes back with `open` false.
    QWidget *window = name.isEmpty() ? nullptr : shell::findWindow(name);
    if (!window)
        return view;
    view.open = true;
    // A window that does not follow the register protocol still counts as open; its statement and
    // filter words stay empty, and its boxes are read all the same.
    if (auto *protocol = dynamic_cast<shell::RegisterWindow *>(window)) {
        if (protocol->DataSource())
            view.sql = protocol->DataSource()->RecordSource();
        view.filter = protocol->FiltrOpis();
    }
    // The search covers nested children as well. Boxes without a name are left out, and of two
    // boxes with the same name the later one found replaces the earlier in the hash.
    for (const QComboBox *box : window->findChildren<QComboBox *>())
        if (!box->objectName().isEmpty())
            view.boxes.insert(box->objectName(), box->currentText());
    view.chart = windowChart(window);
    return view;
}

PageSetup pageSetup(const QPrinter &printer, const QString &paper)
{
    qint16 standard = 1;
    qint16 top = 15;
    qint16 bottom = 15;
    qint16 left = 20;
    shell::RegPrintKeyRead(printer.printerName(), paper, standard, top, bottom, left);
    // The standard flag outweighs the separate values: with the flag at 1 and a left margin of 20,
    // all three margins become 15. With the flag at 0 the values stand as read.
    if (standard != 0)
        top = bottom = left = kStandardMarginMm;
    return {leastMargin(unprintableEdges(printerPage(printer))), top, bottom, left};
}

QByteArray companyLogo(db::Database &database)
{
    QString path;
    framework::LogoRead(database, path);
    if (path.isEmpty())
        return {};
    try {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            throw std::runtime_error("the logo file cannot be read");
        const QByteArray bytes = file.readAll();
        // Decoding serves only as a test that the bytes are a picture; the file's own bytes are
        // returned, not the decoded image.
        return QImage::fromData(bytes).isNull() ? QByteArray() : bytes;
    } catch (...) {
        shell::ErrorReport(QStringLiteral("LogoRead"));
        return {};
    }
}

PrintJob resolvePrintJob(const PrintRequest &request, const QString &szablon, int entry, PrintMode mode)
{
    db::Database &database = connection::BaseCurrent();
    PrintJob job;
    job.database = database;
    job.mode = mode;
    job.request = request;
    job.szablon = szablon;
    const ReportRun &run = RepStan();
    job.title = entryText(run.RepTitles, entry);
    job.paper = entryText(run.RepPapers, entry);
    job.params = run.RepParams;
    job.style = runStyle(database);
    job.exportOptions = RepExportCurrent();
    job.registers = currentRegisters();
    job.window = readWindow(templateWindow(szablon, request.MasSzab));
    const QPrinter &printer = shell::programPrinter();
    job.printer = printer.printerName();
    job.page = pageSetup(printer, job.paper);
    job.company = RepHeaderRead(database, bankAccount(request, szablon));
    // An empty logo place means the style shows no logo, so the file is not touched and cannot
    // cause an error report.
    if (!job.style.RapLogoMiejsce.isEmpty())
        job.logo = companyLogo(database);
    job.banner = bannerText();
    job.ident = connection::BaseParValue(database, szablon, QString());
    if (RepDesignerName(szablon) == QLatin1String(kEnvelopeTemplate))
        job.imprint = connection::BaseParValue(database, QStringLiteral("SYGOPLATY"), QString());
    job.documentsFolder = shell::settings().FolderDokumenty;
    job.date = QDate::currentDate();
    // Null when the object is missing or is not a report. The job is still returned, and RepPrint
    // refuses it with a message.
    job.report = std::dynamic_pointer_cast<reporting::Report>(RepObjectGet(szablon));
    return job;
}

} // namespace reports
