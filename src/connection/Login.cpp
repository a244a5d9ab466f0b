/*
 * Decides who works with the open database and keeps the program-wide record of that user.
 * BaseLogin settles on a user id, silently or through the login window. BaseSetUser then reads
 * that user's row again, fills the record, and refreshes the status bar, the registers and the
 * commands from it. The two menu commands at the end run these steps on the current database.
 */
#include "connection/Login.h"

#include "connection/BaseList.h"
#include "connection/PasswordHash.h"
#include "connection/Rights.h"
#include "connection/UserModal.h"
#include "connection/Users.h"
#include "connection/dlgBazaUzyt.h"
#include "connection/dlgUserLista.h"

#include "platform/ui/Ui.h"
#include "shell/DatabaseLink.h"
#include "shell/ErrorReport.h"
#include "shell/PrgStan.h"
#include "shell/WindowProtocol.h"
#include "shell/mdiMenu.h"
#include "shell/SkipFailure.h"

#include <QLabel>
#include <QMdiSubWindow>
#include <QPointer>
#include <QStatusBar>

#include <functional>
#include <memory>
#include <optional>

using shell::skipFailure;

namespace connection {

namespace {

// Whether the remembered user gets in without the login window. An account with no password passes
// only for an administrator. One with a password needs the password accepted earlier in this run
// to match its hash, so the first login of a run with a password always shows the window. The hash
// check stands last because it is deliberately slow.
bool silentLogin(db::Database &database, const QString &userId)
{
    const std::optional<UserRow> row = ReadUserRow(database, userId);
    if (!row || !row->Aktywny)
        return false;
    if (!HasloUstawione(row->Haslo))
        return row->Admin;
    return !LoginHaslo().isEmpty() && OfferedAtLogin(database, *row) && HasloZgodne(row->Haslo, LoginHaslo());
}

// The login window; the chosen user, or nothing when it was cancelled.
std::optional<QString> loginWindow(db::Database &database, const QString &preselect)
{
    dlgUserLista window(shell::mdiMenu::instance());
    window.BazaListy(database);
    window.setIndoso(preselect);
    showModal(window);
    if (window.Tag() != QLatin1String("Ok"))
        return std::nullopt;
    return window.Indoso();
}

UserState nobody()
{
    return {};
}

UserState stateOf(db::Database &database, const UserRow &row)
{
    UserState state;
    state.UserId = row.Indoso;
    state.UserImie = row.Imie;
    state.UserNazwisko = row.nazwisko;
    state.UserTelefon = row.Telefon;
    state.UserEmail = row.Email;
    state.UserNazwa = row.Imie + QLatin1Char(' ') + row.nazwisko;
    state.UserAdmin = row.Admin;
    // The column is wider than the 16-bit field, so only 0 to 32767 is copied. A Null or a value
    // such as 40000 leaves the default 0 instead of wrapping to a negative number.
    if (row.Indkom && *row.Indkom >= 0 && *row.Indkom <= 32767)
        state.UserKomorka = qint16(*row.Indkom);
    // A level that cannot be read leaves none, and so no rights.
    skipFailure([&] { state.UserPoziom = ReadUserLevel(database, row.Indoso); });
    return state;
}

// The row of a user who may work with the program now, asking for a login when
// the given one may not. Nothing: nobody logged in.
std::optional<UserRow> workingUser(db::Database &database, const QString &userId)
{
    std::optional<UserRow> row = ReadUserRow(database, userId);
    if (row && OfferedAtLogin(database, *row))
        return row;
    // The empty id makes BaseLogin skip the silent path and open the window with nobody
    // preselected, so the user just turned down is not let in again unasked.
    QString chosen;
    if (!BaseLogin(database, chosen, false))
        return std::nullopt;
    // The chosen user goes through the same test as the first one, on a freshly read row. There is
    // one prompt only; a second miss means nobody is logged in.
    row = ReadUserRow(database, chosen);
    if (row && OfferedAtLogin(database, *row))
        return row;
    return std::nullopt;
}

void showUserInStatusBar()
{
    shell::mdiMenu *window = shell::mdiMenu::instance();
    if (!window)
        return;
    QLabel *panel = window->statusPanel(2);
    panel->setText(currentUser().UserNazwa + QLatin1Char(' '));
    // The panel is widened to the new text so that a long name is not cut off.
    panel->setMinimumWidth(panel->sizeHint().width());
    window->statusBar()->update();
}

void refillRegisters()
{
    if (!shell::databaseLink().connected())
        return;
    shell::RejestryComboOdczyt();
    shell::RejestryOdczyt();
}

// The entry of the open database remembers who logged in last, so that a
// switch back to it sets the same user.
void rememberUser(const QString &userId)
{
    shell::mdiMenu *window = shell::mdiMenu::instance();
    // With no window or no selected item the index is -1 and nothing is remembered.
    const int index = window ? window->cmbBaza()->currentIndex() : -1;
    if (index >= 0 && index < BaseList().size())
        BaseList()[index].Uzytkownik = userId;
}

} // namespace

UserState &currentUser()
{
    static UserState state;
    return state;
}

QString &LoginHaslo()
{
    static QString password;
    return password;
}

bool BaseLogin(db::Database &database, QString &userId, bool closeOthers)
{
    try {
        {
            // The guard's block ends before the login window opens, so the busy cursor does not
            // stay on while the user types.
            ui::HourglassGuard busy;
            AdministratorGuarantee(database);
            if (!userId.isEmpty() && silentLogin(database, userId))
                return true;
        }
        const std::optional<QString> chosen = loginWindow(database, userId);
        if (!chosen)
            return false;
        // Windows are closed before userId is written, so a refusal leaves the caller's id as it
        // was.
        if (closeOthers && !CloseOtherWindows())
            return false;
        userId = *chosen;
        return true;
    } catch (...) {
        shell::ErrorReport(QStringLiteral("BaseLogin"));
        return false;
    }
}

void BaseSetUser(db::Database &database, const QString &userId)
{
    std::optional<UserRow> row;
    try {
        row = workingUser(database, userId);
    } catch (...) {
        shell::ErrorReport(QStringLiteral("BaseSetUser"));
        // When reading the user fails, the previous current user stays in place and nothing is
        // refreshed.
        return;
    }
    // The record must be set before the three steps below, which work from it. Each of them is
    // wrapped separately, so a failure in one does not keep the others from running.
    currentUser() = row ? stateOf(database, *row) : nobody();
    skipFailure(showUserInStatusBar);
    skipFailure(refillRegisters);
    skipFailure(UserCommandsApply);
}

void ZmienUzytkownika()
{
    skipFailure([] {
        db::Database database = shell::databaseLink().current();
        if (!database.isOpen())
            return;
        // Left empty on purpose: a remembered id could be accepted silently, and this command must
        // always show the window.
        QString userId;
        if (!BaseLogin(database, userId, true) || userId.isEmpty())
            return;
        rememberUser(userId);
        BaseSetUser(database, userId);
    });
}

void UzytkownicyPokaz()
{
    skipFailure([] {
        db::Database database = shell::databaseLink().current();
        if (!database.isOpen())
            return;
        std::unique_ptr<dlgBazaUzyt> dialog;
        {
            ui::HourglassGuard busy;
            dialog = std::make_unique<dlgBazaUzyt>(database, shell::mdiMenu::instance());
        }
        showModal(*dialog);
        // The dialog is destroyed first, since BaseSetUser may open the login window when the
        // user's own rights were taken away in it.
        dialog.reset();
        BaseSetUser(database, currentUser().UserId);
    });
}

void RegisterUserCommands()
{
    shell::setCommand(QStringLiteral("mnuNarzZmienUzyt"), ZmienUzytkownika);
    shell::setCommand(QStringLiteral("mnuBazaUzyt"), UzytkownicyPokaz);
}

bool CloseOtherWindows(const QWidget *keep)
{
    // Closing one window may close others; the guarded list still reaches
    // every window that was open when the walk began.
    QList<QPointer<QWidget>> windows;
    for (QWidget *window : shell::openWindows())
        windows.append(window);
    for (const QPointer<QWidget> &window : windows) {
        // A window destroyed by an earlier close has turned its guarded pointer null and is
        // skipped.
        if (!window || window == keep)
            continue;
        QWidget *target = window;
        // A window inside an MDI frame is closed through that frame, so the frame does not stay
        // behind empty.
        if (auto *sub = qobject_cast<QMdiSubWindow *>(window->parentWidget()))
            target = sub;
        if (!target->close())
            return false;
    }
    return true;
}

} // namespace connection
