#include "platform/mail/Mail.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QUrl>

namespace mail {

namespace {

// How long the program waits for the mail tool to hand the message on before leaving it to run.
constexpr int kHandOverMs = 10000;

// The tool's exit code when it finds no way to open the message.
constexpr int kNoMethod = 3;

QString oneLine(const QString &text)
{
    QString line = text;
    line.replace(QLatin1String("\r\n"), QLatin1String(" "));
    line.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    return line;
}

std::unique_ptr<MailClient> &installed()
{
    static std::unique_ptr<MailClient> client;
    return client;
}

} // namespace

QStringList xdgEmailArguments(const Message &message)
{
    // Every value that follows is UTF-8, so the tool takes it as it is instead of converting it
    // from the locale's character set.
    QStringList arguments{QStringLiteral("--utf8")};
    const QString subject = oneLine(message.subject);
    if (!subject.isEmpty())
        arguments << QStringLiteral("--subject") << subject;
    const QString body = message.html ? plainTextOfHtml(message.body) : message.body;
    if (!body.isEmpty())
        arguments << QStringLiteral("--body") << body;
    for (const QString &file : message.attachments)
        arguments << QStringLiteral("--attach") << file;
    const QString recipient = oneLine(message.recipient).trimmed();
    if (!recipient.isEmpty())
        arguments << QStringLiteral("mailto:") + QString::fromLatin1(QUrl::toPercentEncoding(recipient, "@"));
    return arguments;
}

void MailClient::send(const Message &message)
{
    auto *process = new QProcess(QCoreApplication::instance());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The tool encodes the texts byte by byte after converting them in the locale's character set;
    // in a locale without UTF-8 that conversion cuts Polish letters.
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    process->setProcessEnvironment(environment);
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
    process->start(QStringLiteral("xdg-email"), xdgEmailArguments(message));
    if (!process->waitForStarted()) {
        const QString reason = process->errorString();
        delete process;
        throw NoMailProgram("the mail program cannot be started: " + reason.toStdString());
    }
    if (!process->waitForFinished(kHandOverMs))
        return; // still composing in the mail program: handed over
    if (process->exitStatus() == QProcess::NormalExit && process->exitCode() == kNoMethod)
        throw NoMailProgram("no mail program is set up on this desktop");
    if (process->exitStatus() != QProcess::NormalExit || process->exitCode() != 0)
        throw MailError("the mail program refused the message (exit code " + std::to_string(process->exitCode()) + ")");
}

MailClient &mailClient()
{
    static MailClient desktop;
    return installed() ? *installed() : desktop;
}

void setMailClient(std::unique_ptr<MailClient> client)
{
    installed() = std::move(client);
}

} // namespace mail
