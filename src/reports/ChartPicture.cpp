/*
 * Carries the yearly chart from its open window into the printout by way of the system clipboard,
 * so the copy has to run before the paste.
 */
#include "reports/ChartPicture.h"

#include "platform/reporting/Report.h"
#include "shell/WindowProtocol.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMetaObject>

namespace reports {

void copyYearlyChart()
{
    // By name: the analyses are not among what this subsystem is built on.
    if (QWidget *window = shell::findWindow(QStringLiteral("wykSPROK")))
        QMetaObject::invokeMethod(window, "WykresKopiuj", Qt::DirectConnection);
}

void pasteYearlyChart(reporting::Report &report)
{
    const QClipboard *clipboard = QGuiApplication::clipboard();
    const QImage chart = clipboard ? clipboard->image() : QImage();
    const reporting::ObjectHandle picture = report.object(QString::fromLatin1(kChartPicture));
    picture.apply([&chart](reporting::ReportObject &object) { object.Picture = chart; });
    // Set either way, so that a picture also lifts a suppression left from before.
    picture.setSuppress(chart.isNull());
}

} // namespace reports
