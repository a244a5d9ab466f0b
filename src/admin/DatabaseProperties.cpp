/*
 * Switches the archive mode and the password of the open database, each time by connecting to it
 * anew. Both functions start from the list entry and the current path and ask about the other open
 * windows before anything changes. The final connection is made from what the entry then holds, so
 * its ReadOnly and Haslo must be right by that moment.
 */
#include "admin/DatabaseProperties.h"

#include "admin/CurrentDatabase.h"

#include "connection/BaseList.h"
#include "connection/BasePar.h"
#include "connection/Connection.h"
#include "connection/Login.h"
#include "connection/UserModal.h"
#include "connection/dlgBazaHaslo.h"
#include "platform/ui/Ui.h"
#include "shell/ErrorReport.h"

#include <QLineEdit>

#include <optional>

namespace admin {

namespace {

const QString kPasswordTitle = QStringLiteral("Zapisanie nowego hasła");
const QString kReadOnly = QStringLiteral("BaseReadOnly");

// The new password: none (removal) after a Yes, the twice-typed one for a database without one;
// nothing when the user stops.
std::optional<QString> newPasswordAsked(QWidget *dialog, const QString &current)
{
    // A database that has a password is only offered its removal. The empty string returned is a
    // real answer, "no password", and differs from nullopt, which means the user stopped.
    if (!current.isEmpty()) {
        if (!ui::askYesNo(dialog,
                          QStringLiteral("Zabezpieczenie bazy hasłem zostanie usunięte. Usunąć hasło bazy danych?"),
                          ui::Answer::No, kPasswordTitle))
            return std::nullopt;
        return QString();
    }
    connection::dlgBazaHaslo asked(dialog);
    {
        ui::HourglassGuard busy;
        asked.NoweHaslo(true);
        asked.txtHaslo->setText(current);
        asked.txtOpis->setText(current);
    }
    connection::showModal(asked);
    if (!asked.Zapisz)
        return std::nullopt;
    return asked.txtHaslo->text();
}

} // namespace

bool changeAccess(bool archive, QWidget *dialog)
{
    connection::BaseListEntry *entry = currentEntry();
    const std::optional<CurrentDatabase> current = currentDatabase();
    // Without an entry or an open database there is nothing to switch, and that counts as success,
    // so the dialog can still close.
    if (!entry || !current || archive == entry->ReadOnly)
        return true;
    if (!closeOtherWindows(QStringLiteral("Zmiana dostępu do bazy wymaga zamknięcia bazy i ponownego jej otwarcia. "
                                          "Wszystkie otwarte okna programu zostaną zamknięte. Kontynuować?"),
                           dialog, QStringLiteral("Zmiana trybu dostępu do bazy"), ui::Icon::None))
        return false;
    ui::HourglassGuard busy;
    const QString value = archive ? QStringLiteral("1") : QStringLiteral("0");
    // Written while the database may still be written: before a switch to archive, after a switch back.
    if (!entry->ReadOnly)
        connection::BaseParSave(connection::BaseCurrent(), kReadOnly, value);
    // Flipped before connecting, because the mode is passed to BaseConnect from the entry. On
    // failure the flip is undone first, so that the second attempt uses the previous mode.
    entry->ReadOnly = !entry->ReadOnly;
    bool result = true;
    if (!connection::BaseConnect(current->path, entry->Haslo, entry->ReadOnly, false)) {
        entry->ReadOnly = !entry->ReadOnly;
        connection::BaseConnect(current->path, entry->Haslo, entry->ReadOnly, false);
        result = false;
    }
    if (!entry->ReadOnly && connection::BaseConnected())
        connection::BaseParSave(connection::BaseCurrent(), kReadOnly, value);
    // The reopened connection gets the entry's user again; the test is needed because the fallback
    // connection can fail too.
    if (connection::BaseConnected())
        connection::BaseSetUser(connection::BaseCurrent(), entry->Uzytkownik);
    return result;
}

void changeDatabasePassword(QWidget *dialog, const QString &title)
{
    connection::BaseListEntry *entry = currentEntry();
    const std::optional<CurrentDatabase> current = currentDatabase();
    if (!entry || !current)
        return;
    const std::optional<QString> password = newPasswordAsked(dialog, entry->Haslo);
    if (!password)
        return;
    if (!closeOtherWindows(
            QStringLiteral("Zmiana hasła wymaga zamknięcia bazy i ponownego jej otwarcia w trybie "
                           "wyłączności. Wszystkie otwarte okna programu zostaną zamknięte. Kontynuować?"),
            dialog, kPasswordTitle))
        return;
    ui::HourglassGuard busy;
    connection::BaseDisconnect();
    const QString previous = connection::BasePassword();
    // Opened writable and exclusively whatever the entry's mode is, so the password of an archive
    // database can be changed as well.
    if (connection::BaseConnect(current->path, previous, false, true)) {
        try {
            connection::BaseCurrent().newPassword(previous, *password);
            entry->Haslo = *password;
        } catch (...) {
            shell::ErrorReport(title + QStringLiteral(":HasloZmiana"));
        }
        // The exclusive connection is given up before the ordinary one below, which is attempted
        // even when the exclusive one could not be had.
        connection::BaseDisconnect();
    }
    connection::BaseConnect(current->path, entry->Haslo, entry->ReadOnly, false);
}

} // namespace admin
