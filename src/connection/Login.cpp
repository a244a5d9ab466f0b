#include "Login.h"

#include "platform/db/Recordset.h"

namespace connection {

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
    // The least a database needs until users are kept: the remembered user,
    // else the built-in administrator.
    (void)database, (void)closeOthers;
    if (userId.isEmpty())
        userId = QStringLiteral("AD");
    return true;
}

void BaseSetUser(db::Database &database, const QString &userId)
{
    UserState state;
    state.UserId = userId.isEmpty() ? QStringLiteral("AD") : userId;
    state.UserNazwa = QStringLiteral("Administrator Programu");
    state.UserAdmin = true;
    try {
        db::Recordset row = database.openRecordset(QStringLiteral("SELECT * FROM dboso WHERE Indoso = ?"),
                                                   db::RecordsetType::Snapshot, {state.UserId});
        if (!row.eof()) {
            state.UserNazwisko = row.value(QStringLiteral("nazwisko")).toString();
            state.UserImie = row.value(QStringLiteral("Imie")).toString();
            state.UserNazwa = state.UserImie + QLatin1Char(' ') + state.UserNazwisko;
            state.UserAdmin = row.value(QStringLiteral("Admin")).toBool();
        }
    } catch (...) {
        // A database without users keeps the built-in administrator.
    }
    currentUser() = state;
}

} // namespace connection
