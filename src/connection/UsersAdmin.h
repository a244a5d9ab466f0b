#pragma once
// The users dialog's work on the database: saving and deleting users with the
// rule that the database keeps an active administrator, and the rights rows of
// this program. The dialog gathers the fields and shows what these answer.
#include "connection/Users.h"

#include "platform/db/Database.h"

#include <QString>

#include <optional>

namespace connection {

// The fields of one user as the dialog holds them; empty texts are stored as Null.
struct UserForm {
    QString Indoso;
    QString nazwisko;
    QString Imie;
    QString Telefon;
    QString Email;
    bool Aktywny = true;
    bool Admin = false;
    std::optional<qint32> Indkom;
};

inline const QString LastAdminChange = QStringLiteral(
    "Baza danych musi posiadać przynajmniej jednego użytkownika z uprawnieniami administratora. Dane nie mogą "
    "zostać zmienione.");
inline const QString LastAdminDelete = QStringLiteral(
    "Baza danych musi posiadać przynajmniej jednego użytkownika z uprawnieniami administratora. Użytkownik nie "
    "może zostać usunięty.");

// The users table keeps departments (it has the department column).
bool UsersHaveDepartment(db::Database &database);

enum class UserSaved {
    Saved,
    LastAdministrator, // the change would leave no active administrator
    Incomplete,        // a required value is missing; the message says which
    SymbolTaken,       // a new user's symbol is another user's; the message says which
};
struct UserSaveResult {
    UserSaved outcome = UserSaved::Saved;
    QString message; // for Incomplete and SymbolTaken: the text to show
};
// Adds (isNew) or changes the user. An existing user may lose "Aktywny" or
// "Administrator" only while another user is an active administrator.
// Other engine refusals (a text too long) are thrown.
UserSaveResult SaveUser(db::Database &database, const UserForm &form, bool isNew);

// Deletes the user, unless no other user is an active administrator (false).
bool DeleteUser(db::Database &database, const QString &symbol);

// The user's rights row for this program: given (with the default level, a
// row he has already stays as it is), taken away, or its level changed (only
// when he has a row).
void AddProgramUser(db::Database &database, const QString &symbol);
void RemoveProgramUser(db::Database &database, const QString &symbol);
void SetProgramLevel(db::Database &database, const QString &symbol, const QString &level);

// The text that describes a missing required value or a forbidden empty text
// among the field values about to be stored in the table; nothing when they
// are complete. Labels are the fields' validation texts (else their names) in
// capitals.
std::optional<QString> MissingValueMessage(db::Database &database, const QString &table,
                                           const QList<QPair<QString, QVariant>> &values);

} // namespace connection
