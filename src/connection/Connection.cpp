#include "connection/Connection.h"

#include "platform/ui/Ui.h"
#include "shell/ErrorReport.h"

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
