/*
 * Lets a starting copy find one that already runs and hand over to it. InstanceCheck connects to
 * the socket named by instanceSocketName; an answer leads to the question, and a No sends the
 * raise request that InstanceServer turns into answer(). Both sides must build the name from the
 * same title and settings folder, or they miss each other.
 */
#include "shell/InstanceCheck.h"

#include "platform/registry/Registry.h"
#include "platform/ui/Ui.h"
#include "shell/Settings.h"
#include "shell/frmSplash.h"

#include <QCryptographicHash>
#include <QLocalServer>
#include <QLocalSocket>
#include <QWidget>

namespace shell {

namespace {

// The newline is part of the protocol: the receiver waits for a whole line and compares it with
// its line end included.
const QByteArray RaiseRequest = "raise\n";
constexpr int ConnectWaitMs = 1000;

// The title names the program in its own captions and questions only: the toolkit's display name
// would be appended to every window's caption.
void setProgramTitle(const QString &title)
{
    ui::setProgramTitle(title);
}

bool listenOn(QLocalServer &server, const QString &name)
{
    if (server.listen(name))
        return true;
    // A socket left behind by a copy that ended without closing it answers nobody: take it over.
    QLocalSocket probe;
    // Connecting without sending anything leaves a live copy undisturbed, because only the raise
    // request moves its window.
    probe.connectToServer(name);
    if (probe.waitForConnected(ConnectWaitMs))
        return false;
    QLocalServer::removeServer(name);
    return server.listen(name);
}

} // namespace

QString instanceSocketName(const QString &title)
{
    const QByteArray store = QCryptographicHash::hash(reg::storeFolder().toUtf8(), QCryptographicHash::Sha1);
    // The first 16 of the 40 hex digits of the SHA-1 hash stand for the settings folder in the
    // name.
    return title + "." + QString::fromLatin1(store.toHex().left(16));
}

InstanceServer::InstanceServer(const QString &title, QWidget *window)
    : QObject(window), server_(new QLocalServer(this)), window_(window)
{
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    listenOn(*server_, instanceSocketName(title));
    connect(server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *socket = server_->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                // A request that arrives in pieces fails canReadLine and is looked at again on the
                // next readyRead.
                if (socket->canReadLine() && socket->readLine() == RaiseRequest)
                    answer();
            });
        }
    });
}

bool InstanceServer::listening() const
{
    return server_->isListening();
}

void InstanceServer::answer()
{
    window_->showMaximized();
    window_->raise();
    window_->activateWindow();
}

QString instanceQuestion(const QString &title)
{
    return "Aplikacja o nazwie " + title + " została już uruchomiona. Uruchomić drugą kopię aplikacji?";
}

bool InstanceCheck()
{
    // Declared outside the try so that the handler can restore the title; still empty there means
    // that nothing had been changed yet.
    QString title;
    try {
        if (RegProgStringRead("Instancje", "1") == "1")
            return false;
        title = programTitle();
        setProgramTitle(title + "(1)");

        QLocalSocket running;
        // The lookup uses the plain title, not the one with "(1)" just set, because the first copy
        // listens under the plain one.
        running.connectToServer(instanceSocketName(title));
        if (!running.waitForConnected(ConnectWaitMs)) {
            setProgramTitle(title);
            return false;
        }
        // Over the splash, which would otherwise stay above the question.
        const bool second =
            ui::askYesNo(frmSplash::instance(), instanceQuestion(title), ui::Answer::No, "Program " + title);
        if (second)
            return false;
        running.write(RaiseRequest);
        // The start-up ends after this and the socket is destroyed on return, so the buffered
        // request has to be written out here.
        running.waitForBytesWritten(ConnectWaitMs);
        running.disconnectFromServer();
        return true;
    } catch (...) {
        if (!title.isEmpty())
            setProgramTitle(title);
        return false;
    }
}

} // namespace shell
