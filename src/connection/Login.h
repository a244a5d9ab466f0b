#pragma once
// Logging a user into a database and the one program-wide record of the
// current user.
#include "platform/db/Database.h"

#include <QString>

class QWidget;

namespace connection {

// The current user. Until someone logs in (and after a login that was needed
// and refused) nobody is: no symbol, no level, and so no rights at all.
struct UserState {
    QString UserId;    // dboso.Indoso; "AD" for the built-in administrator
    QString UserNazwa; // first name, a blank, surname
    QString UserNazwisko;
    QString UserImie;
    QString UserTelefon;
    QString UserEmail;
    bool UserAdmin = false;
    qint16 UserKomorka = 0;
    QString UserPoziom; // the rights level for this program
};

UserState &currentUser();
// The password accepted at the last login prompt of this run.
QString &LoginHaslo();

// Decides who works with the database: `userId` is the remembered user on the
// way in and the logged-in user on the way out. False: nobody logged in. A
// remembered user is let in without the login window when he is an active
// administrator without a password, or when the password accepted last in this
// run is his. With closeOthers, the other windows are closed once a user has
// been chosen; a window that refuses keeps the login from happening.
bool BaseLogin(db::Database &database, QString &userId, bool closeOthers);
// Makes that user the current one, shows him in the status bar and switches
// the commands by his rights. A user who may not work with the program (his
// row deleted or made inactive meanwhile, or no rights for this program) is
// asked to log in again; when nobody does, nobody is the current user.
void BaseSetUser(db::Database &database, const QString &userId);

// The change-user command: the login window on the open database, then the
// chosen user made current and remembered for the database's entry.
void ZmienUzytkownika();
// The users command: the users dialog, then the current user set again so that
// changed rights take effect at once.
void UzytkownicyPokaz();
// Registers both commands with the main window's menu.
void RegisterUserCommands();

// Closes every open window but the main window and `keep`; false when one
// refuses to close (those closed before stay closed).
bool CloseOtherWindows(const QWidget *keep = nullptr);

} // namespace connection
