#pragma once
// The two senders that put a new message before the user in the desktop's mail program, which the
// user checks and sends from there; neither sends anything itself. The mail mode "Bez MAPI" chooses
// them: "2" SendOutlookMail, "3" SendOutlook2010Mail.
//
// Arguments: the subject (set unchanged, also when empty), one recipient or an empty text, the body
// (a text holding "<html>" is an HTML document) and the attachments in their list form.
#include "platform/mail/Mail.h"

#include <QString>
#include <QStringList>

namespace reports {

// The attachments of the list form: a text holding ";" is split at every ";" and every piece but
// the last is a path (so each path of a list is followed by ";"); a text without ";" is one path;
// an empty text none.
QStringList attachmentList(const QString &attachments);

// The recipient SendOutlook2010Mail puts in place of one without "@": the program setting
// "Adresat zastępczy", "adresat@example.com" when it is not set.
QString placeholderRecipient();

// The message of the four arguments; `html` when the body holds "<html>" (exactly so, lower case).
mail::Message outlookMessage(const QString &subject, const QString &recipient, const QString &body,
                             const QString &attachments);

// No mail program to start: the message "Program nie może wysłać pocztę elektroniczną..." with the
// title "Błąd nr " and the error's number; any other failure (an attachment refused) is reported as
// "SendOutlookMail". True when the message was handed over.
bool SendOutlookMail(const QString &subject, const QString &recipient, const QString &body, const QString &attachments);

// The recipient replaced by the placeholder when it holds no "@". No mail program to start is thrown
// to the caller (mail::NoMailProgram); any other failure is reported as "SendOutlook2010Mail" and
// gives false.
bool SendOutlook2010Mail(const QString &subject, const QString &recipient, const QString &body,
                         const QString &attachments);

} // namespace reports
