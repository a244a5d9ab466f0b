/*
 * Presents the connection subsystem's free functions as the shell's DatabaseLink interface, so the
 * shell reaches the database list, the connection and the user without calling them directly. The
 * object keeps no state of its own: each call works on the one current connection, the shared list
 * or the current user record. InstallDatabaseLink hands the object to the shell and registers the
 * menu commands that belong with it.
 */
#include "connection/DatabaseLinkImpl.h"

#include "connection/BaseCheck.h"
#include "connection/BaseList.h"
#include "connection/BasePar.h"
#include "connection/Connection.h"
#include "connection/Login.h"
#include "connection/Rights.h"
#include "connection/Wizard.h"

#include "shell/mdiMenu.h"

namespace connection {

bool DatabaseLinkImpl::connected() const
{
    return BaseConnected();
}

db::Database DatabaseLinkImpl::current() const
{
    return BaseCurrent();
}

QString DatabaseLinkImpl::currentPath() const
{
    return BaseCurrentPath();
}

bool DatabaseLinkImpl::readList(shell::mdiMenu &window, const QStringList &keys)
{
    return BaseListRead(*window.cmbBaza(), keys);
}

// An index outside the list, such as -1 for a box with nothing selected, gives a
// default-constructed entry instead of failing.
shell::BaseEntry DatabaseLinkImpl::entry(int index) const
{
    shell::BaseEntry result;
    if (index < 0 || index >= BaseList().size())
        return result;
    const BaseListEntry &listed = BaseList().at(index);
    result.password = listed.Haslo;
    result.readOnly = listed.ReadOnly;
    result.user = listed.Uzytkownik;
    return result;
}

bool DatabaseLinkImpl::connect(const QString &path, const QString &password, bool readOnly, bool exclusive)
{
    return BaseConnect(path, password, readOnly, exclusive);
}

void DatabaseLinkImpl::disconnect()
{
    BaseDisconnect();
}

void DatabaseLinkImpl::setUser(const QString &user)
{
    BaseSetUser(BaseCurrent(), user);
}

QString DatabaseLinkImpl::parameter(const QString &name, const QString &defaultText)
{
    return BaseParRead(BaseCurrent(), name, defaultText);
}

bool DatabaseLinkImpl::programPresent(const QString &code)
{
    // The connected test must come first: after a disconnect BaseCurrent() still names the closed
    // database, and the short circuit keeps it from being queried.
    return BaseConnected() && BasePrgExists(BaseCurrent(), code);
}

QString DatabaseLinkImpl::userId() const
{
    return currentUser().UserId;
}

QString DatabaseLinkImpl::userLevel() const
{
    return currentUser().UserPoziom;
}

bool DatabaseLinkImpl::viewOnly() const
{
    // Covers a database opened read-only as well as the user's rights level.
    return UprReadOnly();
}

void InstallDatabaseLink()
{
    shell::setDatabaseLink(std::make_unique<DatabaseLinkImpl>());
    // The window is looked up when the command runs, not here, because installation comes before
    // the start-up.
    shell::setCommand(QStringLiteral("mnuBazaOtworz"), [] {
        shell::mdiMenu *window = shell::mdiMenu::instance();
        if (window && BaseOpen(*window->cmbBaza()))
            window->BazaZmien(true);
    });
    shell::setCommand(QStringLiteral("mnuNarzKreator"), [] { StruktonMenuStart(); });
    RegisterUserCommands();
}

} // namespace connection
