#pragma once
// One running copy. The main window of a running copy listens on a local socket named after the
// program title (and the user's settings store, so that only copies sharing the settings meet); a
// copy that starts finds it there, and on the user's No tells it to come to the front maximised.
#include <QObject>
#include <QString>

class QLocalServer;
class QWidget;

namespace shell {

// The socket name of a copy whose program title is title.
QString instanceSocketName(const QString &title);

// Listens for later copies on behalf of the window: a copy that asks brings it to the front,
// maximised.
class InstanceServer : public QObject {
    Q_OBJECT
public:
    InstanceServer(const QString &title, QWidget *window);
    bool listening() const;

private:
    void answer();

    QLocalServer *server_;
    QWidget *window_;
};

// Unless "Instancje" is "1" (its default, written when missing), looks for a running copy of the
// program title; with one found asks whether to start a second copy. True when the user declined:
// the running copy was brought to the front and the start-up ends. On Yes the program title becomes
// the title followed by "(1)" for the rest of the run.
bool InstanceCheck();

// The question asked when a copy of title runs.
QString instanceQuestion(const QString &title);

} // namespace shell
