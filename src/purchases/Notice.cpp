/*
 * Builds the e-mail about a saved purchase document and hands it to the mail client. noticeMessage
 * picks one of three forms: the short one for mode "1", the built-in text when the template has no
 * body, or the template filled with the values from fieldsOf. Recipient and attachments are set
 * before that choice, so they are the same in all three. sendNotice wraps building and sending
 * alike, so that neither can turn a stored document into a failed save.
 */
#include "purchases/Notice.h"

#include "reports/EmailTemplate.h"
#include "shell/SkipFailure.h"

#include <QFileInfo>

namespace purchases {

namespace {

const QString kSection = QStringLiteral("Faktury");
const QString kCrLf = QStringLiteral("\r\n");

QString builtInBody(const NoticeValues &values)
{
    // The supplier text may hold a line break of its own; the twelve spaces indent just its first
    // line.
    return QStringLiteral("Nowy dokument ") + values.kindName + kCrLf + kCrLf + QStringLiteral("Dotyczy: ") +
           values.dotyczy + kCrLf + kCrLf + QStringLiteral("Nadawca: ") + kCrLf + QString(12, QLatin1Char(' ')) +
           values.supplierBox + kCrLf + QStringLiteral("Uwagi: ") + values.uwagi + kCrLf + kCrLf +
           QStringLiteral("(wiadomość wysłana automatycznie przez program Vendro") + kCrLf +
           QStringLiteral(" - nie należy na nią odpowiadać)");
}

reports::EmailFields fieldsOf(const NoticeValues &values)
{
    reports::EmailFields fields;
    fields.rejestrNumer = values.numer;
    fields.rejestrData = values.data;
    // The template gets this fixed name, not the kind shown in the editor; kindName is used by the
    // short and built-in forms.
    fields.dokumentNazwa = QStringLiteral("Faktury");
    fields.dokumentNumer = values.numdok;
    fields.dokumentData = values.datawyst;
    fields.dokumentDotyczy = values.dotyczy;
    fields.kontrahentNazwa = values.supplier.Nazkon;
    fields.kontrahentAdres = values.supplier.Adrkon;
    fields.dokumentUwagi = values.uwagi;
    fields.dokumentNetto = values.netto;
    fields.dokumentVAT = values.vat;
    fields.dokumentBrutto = values.brutto;
    fields.platnoscForma = values.forma;
    fields.platnoscTermin = values.termin;
    return fields;
}

QStringList attachedFiles(const QList<registers::Attachment> &attachments)
{
    // A link to a file since moved or deleted would make the mail program refuse the whole message.
    QStringList files;
    for (const registers::Attachment &attachment : attachments) {
        const QString file = registers::attachmentFile(attachment.path);
        // isFile is false for a missing file and for a folder, so both are left out of the message
        // without a word to the user.
        if (QFileInfo(file).isFile())
            files << file;
    }
    return files;
}

} // namespace

mail::Message noticeMessage(const NoticeValues &values, const QString &mailMode)
{
    mail::Message message;
    message.recipient = values.recipient;
    message.attachments = attachedFiles(values.attachments);
    // Mode "1" returns before email.ini is read, so the template has no effect on the short form.
    if (mailMode == QLatin1String("1")) {
        message.subject = QStringLiteral(">> ") + values.kindName + QStringLiteral(" - ") + values.dotyczy;
        message.body = QStringLiteral("Dokument zakupu do odbioru, kontrahent: ") + values.supplierBox;
        return message;
    }
    const QString body = reports::EmailIniOdczyt(kSection, QStringLiteral("Tresc"));
    // The body alone decides: if "Tresc" is empty, a "Temat" in the file is ignored too, and
    // subject and body are both the built-in ones.
    if (body.isEmpty()) {
        message.subject = QString::fromUtf8(NoticeSubject);
        message.body = builtInBody(values);
        return message;
    }
    const reports::EmailFields fields = fieldsOf(values);
    message.subject = reports::EmailSzablonWypelnij(reports::EmailIniOdczyt(kSection, QStringLiteral("Temat")), fields);
    message.body = reports::EmailSzablonWypelnij(body, fields);
    return message;
}

void sendNotice(const NoticeValues &values, const QString &mailMode)
{
    // After the commit nothing fails the save.
    shell::skipFailure([&] { mail::mailClient().send(noticeMessage(values, mailMode)); });
}

} // namespace purchases
