/*
 * Exports the chosen template to a PDF in the work folder and offers it to the user as a mail
 * attachment. WyslijPDF runs the steps in order: check the folder, fill the export record, let
 * RepPrint write the file, then choose a sender by the mail mode. Mailing comes last, so a failure
 * there leaves both the file and the returned report in place.
 */
#include "reports/PdfMail.h"

#include "platform/reporting/Report.h"
#include "platform/ui/Ui.h"
#include "reports/ModOutlook.h"
#include "reports/ExportSettings.h"
#include "shell/ErrorReport.h"
#include "shell/Settings.h"

#include <QDir>
#include <QFileInfo>

#include <filesystem>
#include <system_error>

namespace reports {

namespace {

QString writableWorkFolder()
{
    const QString folder = shell::workFolder();
    const QFileInfo info(folder);
    // Checked before anything is exported. The exception ends in the catch-all of WyslijPDF, which
    // reports it and returns null, as no report has been made by then.
    if (!info.isDir() || !info.isWritable())
        throw std::filesystem::filesystem_error("the work folder cannot be written", folder.toStdString(),
                                                std::make_error_code(std::errc::permission_denied));
    return folder;
}

} // namespace

QString pdfFileName(bool documentsListed)
{
    return documentsListed ? QStringLiteral("Dokument.pdf") : QStringLiteral("Raport.pdf");
}

QString noMailProgramMessage(const QString &path)
{
    return QStringLiteral("Na tym komputerze nie ustawiono programu pocztowego, więc nie można przygotować "
                          "wiadomości z plikiem PDF. Plik PDF został zapisany: ") +
           QDir::toNativeSeparators(path) +
           QStringLiteral(". Ustaw program pocztowy w systemie albo dołącz ten plik do wiadomości samodzielnie.");
}

mail::Message pdfMessage(const QString &mode, const QString &fileName, const QString &path)
{
    mail::Message message;
    message.subject = fileName;
    message.attachments = {path};
    if (mode == QLatin1String("2") || mode == QLatin1String("3"))
        message.body = QStringLiteral("Poczta z załącznikiem");
    return message;
}

std::shared_ptr<reporting::Report> WyslijPDF(PrintJob job, bool documentsListed, const PrintFeedback &feedback)
{
    ui::HourglassGuard hourglass;
    // Both stand outside the try block because later code needs them: the handler names the saved
    // file by path, and made is still returned when mailing fails.
    std::shared_ptr<reporting::Report> made;
    QString path;
    try {
        const QString fileName = pdfFileName(documentsListed);
        path = QDir(writableWorkFolder()).filePath(fileName);
        // A reference to the run's shared record, so these settings outlast the call. The job
        // holds its own copy of the options, which is why the record is assigned to it again
        // below.
        RepExportRec &record = RepExportCurrent();
        record.FormatType = reporting::kFormatPdf;
        record.PDFFirstPageNumber = 1;
        record.PDFLastPageNumber = 1;
        record.PDFExportAllPages = true;
        record.DestinationType = 1;
        record.DiskFileName = path;
        job.mode = PrintMode::Export;
        job.exportOptions = record;
        made = RepPrint(job, feedback);
        // RepPrint has already told the user or reported why there is no report, so nothing is
        // mailed.
        if (!made)
            return made;
        const QString mode = shell::settings().PocztaTryb;
        const mail::Message message = pdfMessage(mode, fileName, path);
        // In mode "2" SendOutlookMail deals with a lacking mail program itself; from the other
        // modes mail::NoMailProgram arrives at the handler below.
        if (mode == QLatin1String("2"))
            SendOutlookMail(message.subject, QString(), message.body, path);
        else if (mode == QLatin1String("3"))
            SendOutlook2010Mail(message.subject, QString(), message.body, path);
        else
            mail::mailClient().send(message);
    } catch (const mail::NoMailProgram &) {
        // No fault of the program: the desktop has no mail program to hand the file to.
        ui::message(nullptr, noMailProgramMessage(path), ui::Icon::Exclamation);
    } catch (...) {
        shell::ErrorReport(QStringLiteral("WyslijPDF"));
    }
    return made;
}

} // namespace reports
