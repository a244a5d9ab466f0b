#pragma once
// "Wyślij": the selected template written as a PDF file into the work folder and handed to the
// user's mail program as the attachment of a new message without an addressee.
#include "platform/mail/Mail.h"
#include "reports/PrintRun.h"

#include <QString>

namespace reports {

// "Dokument.pdf" while the document templates are listed, else "Raport.pdf".
QString pdfFileName(bool documentsListed);
// The message of a mail mode ("Bez MAPI"): "2" and "3" carry the body "Poczta z załącznikiem"
// too; every mode has the file name as its subject, no addressee and the file attached.
mail::Message pdfMessage(const QString &mode, const QString &fileName, const QString &path);

// What the user is told when the desktop has no mail program set up: the file stays where it was
// written, to be sent by hand.
QString noMailProgramMessage(const QString &path);

// Writes the PDF (every page) of the job's template anew in the work folder through RepPrint in
// export mode (the export settings record of the run says so too) and sends it; its name by
// whether the dialog lists the document templates. No mail program set up is told in the message
// above; a work folder that cannot be written or a mail program that fails otherwise is reported as
// "WyslijPDF"; a written file stays. The report made, or null.
std::shared_ptr<reporting::Report> WyslijPDF(PrintJob job, bool documentsListed, const PrintFeedback &feedback);

} // namespace reports
