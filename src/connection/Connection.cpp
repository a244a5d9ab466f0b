#include "connection/Connection.h"

#include "platform/ui/Ui.h"
#include "shell/ErrorReport.h"
#include "shell/mdiMenu.h"

#include <QLabel>

namespace connection {

namespace {

struct State {
    db::Database current;
    db::Workspace workspace;
    db::Recordset scratch;
    bool connected = false;
    QString password;
    bool readOnly = false;
    QString path;
};

State &state()
{
    static State s;
    return s;
}

// A statement that waits for another workstation's hold on the file says so on the status bar,
// painted at once: the program is inside the statement, and paints nothing else meanwhile.
void tellWaiting(const QString &text)
{
    static QString shownBefore;
    shell::mdiMenu *main = shell::mdiMenu::instance();
    if (!main)
        return;
    QLabel *panel = main->statusPanel(1);
    if (!text.isEmpty())
        shownBefore = panel->text();
    panel->setText(text.isEmpty() ? shownBefore : text);
    panel->repaint();
}

} // namespace

db::Database &BaseCurrent()
{
    return state().current;
}

db::Workspace &BaseWorkspaceCurrent()
{
    return state().workspace;
}

db::Recordset &BaseRs()
{
    return state().scratch;
}

bool BaseConnected()
{
    return state().connected;
}

const QString &BasePassword()
{
    return state().password;
}

bool BaseReadOnlyOpen()
{
    return state().readOnly;
}

QString BaseCurrentPath()
{
    return state().path;
}

bool BaseConnect(const QString &path, const QString &password, bool readOnly, bool exclusive)
{
    BaseDisconnect();
    State &s = state();
    try {
        s.workspace = db::Workspace();
        db::OpenOptions options;
        options.password = password;
        options.readOnly = readOnly;
        options.exclusive = exclusive;
        s.current = s.workspace.openDatabase(path, options);
        // A transaction of a connection that may write holds the file's write lock from its start.
        ui::setWriteLockProbe([] {
            const db::Database &current = state().current;
            return current.transactionLevel() > 0 && !current.isReadOnly();
        });
        ui::setBeforeBox(&db::endReads); // no read of the file stays open while the user reads a box
        db::setWaitNotice(&tellWaiting);
        s.connected = true;
        s.password = password;
        s.readOnly = readOnly;
        s.path = path;
        return true;
    } catch (...) {
        s.connected = false;
        shell::ErrorReport(QStringLiteral("BaseConnect"));
        return false;
    }
}

void BaseDisconnect()
{
    State &s = state();
    if (!s.connected)
        return;
    try {
        if (s.scratch.isOpen())
            s.scratch.close();
        s.current.close();
        s.workspace.close();
        s.connected = false;
    } catch (...) {
        shell::ErrorReport(QStringLiteral("BaseDisconnect"));
    }
}

} // namespace connection
