#pragma once
// The users of a database (dboso) and their rights rows for this program (dbupr)
// as the login and the users dialog read and write them. Every statement takes
// the user's symbol as a bound value, so any text may be a symbol.
#include "platform/db/Database.h"

#include <QList>
#include <QString>

#include <optional>

namespace connection {

// One entry of a users list: the key is the symbol; the text the symbol, "(A)"
// for an administrator where the list marks them, a tab, the surname, a blank
// and the first name.
struct UserEntry {
    QString key;
    QString text;
};

// The active users that may work with this program: administrators and users
// with a rights row for it, each once, by surname and first name. `markAdmins`
// adds "(A)" after an administrator's symbol.
QList<UserEntry> ProgramUsers(db::Database &database, bool markAdmins = false);
// Every user, active or not, administrators marked "(A)".
QList<UserEntry> DatabaseUsers(db::Database &database);
// The active users that are not administrators: who may be given rights.
QList<UserEntry> CandidateUsers(db::Database &database);

// A user's dboso row. Null reads as empty text and false.
struct UserRow {
    QString Indoso;
    QString nazwisko;
    QString Imie;
    QString Telefon;
    QString Email;
    QString Haslo; // the stored hash; empty: no password
    bool Aktywny = false;
    bool Admin = false;
    bool hasIndkom = false;       // the table has the department column
    std::optional<qint32> Indkom; // empty: no department
};

std::optional<UserRow> ReadUserRow(db::Database &database, const QString &symbol);
// The user's rights row for this program exists.
bool HasProgramRow(db::Database &database, const QString &symbol);
// The user's level for this program: the level of his row (LevelFromRow), or
// the default level when he has none.
QString ReadUserLevel(db::Database &database, const QString &symbol);
// The login window would offer him: active, and an administrator or with a
// rights row for this program.
bool OfferedAtLogin(db::Database &database, const UserRow &row);

// Some user other than `symbol` is an active administrator.
bool AnotherActiveAdmin(db::Database &database, const QString &symbol);

// A database always has an administrator: when no user is one, the user "AD"
// ("Administrator", "Programu") is added or made one again, active.
void AdministratorGuarantee(db::Database &database);

// Stores the password as the user's (Null for an empty one); nothing when the
// user has no row.
void ZapiszHaslo(db::Database &database, const QString &symbol, const QString &password);

} // namespace connection
