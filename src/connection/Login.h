#pragma once
// Logging a user into a database and the one program-wide record of the
// current user.
#include "platform/db/Database.h"

#include <QString>

namespace connection {

struct UserState {
    QString UserId;       // dboso.Indoso; "AD" for the built-in administrator
    QString UserNazwa;    // first name, a blank, surname
    QString UserNazwisko;
    QString UserImie;
    QString UserTelefon;
    QString UserEmail;
    bool UserAdmin = false;
    int UserKomorka = 0;
    QString UserPoziom = QStringLiteral("E+W");
};

UserState &currentUser();
// The password accepted at the last login prompt of this run.
QString &LoginHaslo();

// Decides who works with the database: `userId` is the remembered user on the
// way in and the logged-in user on the way out. False: nobody logged in.
bool BaseLogin(db::Database &database, QString &userId, bool closeOthers);
// Makes that user the current one.
void BaseSetUser(db::Database &database, const QString &userId);

} // namespace connection
