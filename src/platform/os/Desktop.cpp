/*
 * Passes files and addresses to the desktop's xdg tools and builds the links they take. Both open
 * calls end in a detached start of xdg-open, where true means only that the opener was started.
 * The type query instead runs xdg-mime and waits for its answer. One process-wide slot holds the
 * Desktop in use, filled on first request or by a replacement.
 */
#include "platform/os/Desktop.h"

#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>

namespace os {

namespace {

std::unique_ptr<Desktop> &installed()
{
    static std::unique_ptr<Desktop> current;
    return current;
}

const char OpenerProgram[] = "xdg-open";
const char MimeQueryProgram[] = "xdg-mime";
constexpr int QueryTimeoutMs = 5000;

bool startOpener(const QString &argument)
{
    const QString program = QStandardPaths::findExecutable(QString::fromLatin1(OpenerProgram));
    if (program.isEmpty())
        return false;
    return QProcess::startDetached(program, {argument});
}

bool allowedScheme(const QUrl &address)
{
    const QString scheme = address.scheme().toLower();
    if (scheme == QLatin1String("mailto"))
        return true;
    // Anything but mailto must pass the webAddress test, so an https address without a host is
    // refused here too.
    return webAddress(address.toString()).has_value();
}

} // namespace

Opener Desktop::opener(const QString &path)
{
    const QString query = QStandardPaths::findExecutable(QString::fromLatin1(MimeQueryProgram));
    // Both tools must be found: a registered application is of no use when xdg-open cannot hand
    // the file over.
    if (query.isEmpty() || QStandardPaths::findExecutable(QString::fromLatin1(OpenerProgram)).isEmpty())
        return Opener::Unavailable;
    const QString type = QMimeDatabase().mimeTypeForFile(path).name();
    QProcess process;
    process.start(query, {QStringLiteral("query"), QStringLiteral("default"), type});
    // The wait also fails when the tool never started. Killing and then waiting ends the process
    // before the QProcess is destroyed.
    if (!process.waitForFinished(QueryTimeoutMs)) {
        process.kill();
        process.waitForFinished();
        return Opener::Unavailable;
    }
    if (process.exitStatus() != QProcess::NormalExit)
        return Opener::Unavailable;
    // xdg-mime prints the default application's desktop entry, and nothing when none is set.
    return process.readAllStandardOutput().trimmed().isEmpty() ? Opener::Unregistered : Opener::Registered;
}

bool Desktop::openFile(const QString &path)
{
    // As a file address, so that no name can read as an option of the opener.
    return startOpener(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString(QUrl::FullyEncoded));
}

bool Desktop::openAddress(const QUrl &address)
{
    if (!address.isValid() || !allowedScheme(address))
        return false;
    return startOpener(address.toString(QUrl::FullyEncoded));
}

Desktop &desktop()
{
    std::unique_ptr<Desktop> &current = installed();
    if (!current)
        current = std::make_unique<Desktop>();
    return *current;
}

void setDesktop(std::unique_ptr<Desktop> replacement)
{
    // Destroys the previous Desktop, so references obtained from desktop() before this call must
    // not be used afterwards.
    installed() = std::move(replacement);
}

std::optional<QUrl> webAddress(const QString &text)
{
    const QUrl url(text.trimmed());
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) || url.host().isEmpty())
        return std::nullopt;
    return url;
}

QUrl mailtoLink(const QString &address, const QString &subject, const QString &body)
{
    QByteArray link =
        "mailto:" + QUrl::toPercentEncoding(address.trimmed(), "@") + "?subject=" + QUrl::toPercentEncoding(subject);
    if (!body.isEmpty())
        link += "&body=" + QUrl::toPercentEncoding(body);
    return QUrl::fromEncoded(link, QUrl::StrictMode);
}

} // namespace os
