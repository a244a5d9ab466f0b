#include "platform/mail/Mail.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>

namespace mail {

namespace {

// How long the program waits for the mail tool to hand the message on before leaving it to run.
constexpr int kHandOverMs = 10000;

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
    if (!message.subject.isEmpty())
        arguments << QStringLiteral("--subject") << message.subject;
    if (!message.body.isEmpty())
        arguments << QStringLiteral("--body") << message.body;
    for (const QString &file : message.attachments)
        arguments << QStringLiteral("--attach") << file;
    if (!message.recipient.isEmpty())
        arguments << QStringLiteral("--to") << message.recipient;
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
        throw MailError("the mail program cannot be started: " + reason.toStdString());
    }
    if (!process->waitForFinished(kHandOverMs))
        return; // still composing in the mail program: handed over
    if (process->exitStatus() != QProcess::NormalExit || process->exitCode() != 0)
        throw MailError("the mail program refused the message (exit code " + std::to_string(process->exitCode())
                        + ")");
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
