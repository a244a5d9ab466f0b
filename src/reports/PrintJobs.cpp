#include "reports/PrintJobs.h"

#include "platform/controls/DataGrid.h"
#include "reports/ExportSettings.h"
#include "reports/RepSqlGet.h"
#include "shell/MenuCommands.h"
#include "shell/PrgStan.h"
#include "shell/WindowProtocol.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QMetaObject>
#include <QPrinter>

namespace reports {

namespace {

QString entryText(const QStringList &list, int index)
{
    return index >= 0 && index < list.size() ? list.at(index) : QString();
}

PrintRegisters currentRegisters()
{
    const shell::ProgramState &state = shell::PrgStan();
    return {state.SpRejestr.Indrsp, state.SpRejestr.nazwa, state.SpRejestr.MiesiacVAT, state.SpRejestr.Oznaczenie,
            state.ZakRejestr.nazwa};
}

RepStyleRec runStyle()
{
    RepStyleRec &style = RepStyleCurrent();
    if (style.RapStandard.isEmpty())
        RepStyleRead(style);
    if (style.RapStandard != QLatin1String("0"))
        style.RapLogoMiejsce = QStringLiteral("Lewy");
    return style;
}

// The chart the yearly summaries' window copies, by name: the analyses are not among what this
// subsystem is built on.
QImage copiedChart(QWidget *window)
{
    if (window->objectName() != QLatin1String("wykSPROK") ||
        !QMetaObject::invokeMethod(window, "WykresKopiuj", Qt::DirectConnection))
        return {};
    const QClipboard *clipboard = QGuiApplication::clipboard();
    return clipboard ? clipboard->image() : QImage();
}

} // namespace

WindowView readWindow(const QString &name)
{
    WindowView view;
    QWidget *window = name.isEmpty() ? nullptr : shell::findWindow(name);
    if (!window)
        return view;
    view.open = true;
    if (auto *protocol = dynamic_cast<shell::RegisterWindow *>(window)) {
        if (protocol->DataSource())
            view.sql = protocol->DataSource()->RecordSource();
        view.filter = protocol->FiltrOpis();
    }
    for (const QComboBox *box : window->findChildren<QComboBox *>())
        if (!box->objectName().isEmpty())
            view.boxes.insert(box->objectName(), box->currentText());
    view.chart = copiedChart(window);
    return view;
}

PrintJob resolvePrintJob(const PrintRequest &request, const QString &szablon, int entry, PrintMode mode)
{
    PrintJob job;
    job.mode = mode;
    job.request = request;
    job.szablon = szablon;
    const ReportRun &run = RepStan();
    job.title = entryText(run.RepTitles, entry);
    job.paper = entryText(run.RepPapers, entry);
    job.params = run.RepParams;
    job.style = runStyle();
    job.exportOptions = RepExportCurrent();
    job.registers = currentRegisters();
    job.window = readWindow(templateWindow(szablon, request.MasSzab));
    job.printer = shell::programPrinter().printerName();
    return job;
}

} // namespace reports
