#pragma once
// Sending a message through the user's own mail program: it opens a new message with the subject,
// the addressee, the body and the attached files filled in, and the user sends it from there.
//
// The message goes to the desktop's mail tool (xdg-email) as an argument list, never through a
// shell; the tool percent-encodes every part into the link it hands the mail program. A test
// installs its own client (setMailClient) to see what was sent.
#include <QString>
#include <QStringList>

#include <memory>
#include <stdexcept>

namespace mail {

struct Message {
    QString subject;
    QString recipient; // empty: the user fills it in
    QString body;
    QStringList attachments; // paths of existing files
    bool html = false;       // the body is an HTML document; a mail link carries its plain text
};

// The mail program could not be reached or refused the message; what() says why.
class MailError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// There is no mail program to hand the message to: the desktop's mail tool is missing or finds no
// way to open a message.
class NoMailProgram : public MailError {
public:
    using MailError::MailError;
};

class MailClient {
public:
    virtual ~MailClient() = default;
    // Hands the message over; throws MailError when that fails.
    virtual void send(const Message &message);
};

// The client in use: the desktop's unless a test set another.
MailClient &mailClient();
// Installs a client (null: back to the desktop's).
void setMailClient(std::unique_ptr<MailClient> client);

// The arguments the desktop's mail tool is started with for the message. The recipient goes as one
// "mailto:" argument with every character but letters, digits and "@.-_~" percent-encoded, so no
// text of the message can add a field to the link or an option to the tool; line breaks in the
// subject and the recipient become blanks.
QStringList xdgEmailArguments(const Message &message);

// The text an HTML document shows, as plain text.
QString plainTextOfHtml(const QString &html);

} // namespace mail
