/*
 * Combines the register access, the read-only state of the open database and the user's level into
 * one yes or no, with a variant that also shows the refusal.
 */
#include "dictionaries/ChangeRights.h"

#include "connection/Connection.h"
#include "connection/Login.h"
#include "connection/Rights.h"
#include "platform/ui/Ui.h"

namespace dictionaries {

const char ChangeRefusedText[] =
    "Brak uprawnień do zmiany danych. Użytkownik może tylko przeglądać dane lub baza danych jest otwarta tylko do "
    "odczytu.";

bool changesAllowed(bool lockedByD, const QString &registerTable, qint32 registerKey)
{
    if (connection::UprReadOnly(registerTable, registerKey) || connection::BaseReadOnlyOpen())
        return false;
    // Case-sensitive: a capital "D" anywhere in the level refuses, but only when lockedByD is set.
    return !(lockedByD && connection::currentUser().UserPoziom.contains(QLatin1Char('D')));
}

bool changesAllowedOrTell(QWidget *parent, bool lockedByD)
{
    // Asks without a register, so the default empty table and key 0 apply.
    if (changesAllowed(lockedByD))
        return true;
    ui::message(parent, QString::fromUtf8(ChangeRefusedText), ui::Icon::Information);
    return false;
}

} // namespace dictionaries
