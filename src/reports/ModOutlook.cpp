/*
 * Builds a mail message from four texts and hands it to the desktop's mail client. Both senders go
 * through outlookMessage, which turns the attachment text into a list of paths, and both report an
 * ordinary failure and return false. They differ when there is no mail program: SendOutlookMail
 * tells the user itself, while SendOutlook2010Mail passes the exception on, so its caller has to
 * catch it.
 */
#include "reports/ModOutlook.h"

#include "platform/ui/Ui.h"
#include "shell/ErrorReport.h"
#include "shell/Settings.h"

namespace reports {

QStringList attachmentList(const QString &attachments)
{
    if (attachments.isEmpty())
        return {};
    if (!attachments.contains(QLatin1Char(';')))
        return {attachments};
    QStringList pieces = attachments.split(QLatin1Char(';'));
    // The piece after the last ";" is dropped whatever it holds: "a.pdf;b.pdf;" splits into
    // "a.pdf", "b.pdf" and an empty text and gives two paths, while "a.pdf;b.pdf" gives "a.pdf"
    // alone.
    pieces.removeLast();
    return pieces;
}

QString placeholderRecipient()
{
    const QString placeholder = shell::RegProgStringRead(QStringLiteral("Adresat zastępczy"), QString());
    return placeholder.isEmpty() ? QStringLiteral("adresat@example.com") : placeholder;
}

mail::Message outlookMessage(const QString &subject, const QString &recipient, const QString &body,
                             const QString &attachments)
{
    mail::Message message;
    message.subject = subject;
    message.recipient = recipient;
    message.body = body;
    message.html = body.contains(QLatin1String("<html>"));
    message.attachments = attachmentList(attachments);
    return message;
}

bool SendOutlookMail(const QString &subject, const QString &recipient, const QString &body, const QString &attachments)
{
    try {
        mail::mailClient().send(outlookMessage(subject, recipient, body, attachments));
        return true;
    } catch (const mail::NoMailProgram &error) {
        ui::message(nullptr,
                    QStringLiteral("Program nie może wysłać pocztę elektroniczną stosując aplikację MS Outlook. Zmień "
                                   "ustawienia programu: menu Narzędzia, polecenie Parametry programu, zakładka "
                                   "Aplikacja i spróbuj ponownie."),
                    ui::Icon::Critical, QStringLiteral("Błąd nr ") + QString::number(shell::errInfo(error).number));
        return false;
    } catch (...) {
        shell::ErrorReport(QStringLiteral("SendOutlookMail"));
        return false;
    }
}

bool SendOutlook2010Mail(const QString &subject, const QString &recipient, const QString &body,
                         const QString &attachments)
{
    // An empty recipient has no "@" either, so it becomes the placeholder too. The lookup stands
    // outside the try block, so an exception from it would reach the caller unreported.
    const QString to = recipient.contains(QLatin1Char('@')) ? recipient : placeholderRecipient();
    try {
        mail::mailClient().send(outlookMessage(subject, to, body, attachments));
        return true;
    } catch (const mail::NoMailProgram &) {
        // Without this handler the catch-all below would swallow the exception, and WyslijPDF
        // could not show its own message about the saved file.
        throw;
    } catch (...) {
        shell::ErrorReport(QStringLiteral("SendOutlook2010Mail"));
        return false;
    }
}

} // namespace reports
