#pragma once
// What the database properties dialog changes on the open database besides its schedule: the
// archive (read-only) mode, kept in the database as "BaseReadOnly" and in its list entry, and the
// database password, which encrypts the file. Both close the connection and open it again; they
// ask about the other windows (besides the main window and `dialog`) first.
#include <QString>

class QWidget;

namespace admin {

// Applies an archive choice that differs from the entry's: "BaseReadOnly" stored, the entry's mode
// switched and the database reopened in it, or, when that fails, reopened in the previous mode.
// True when the dialog may close (nothing to change, or the switch succeeded).
bool changeAccess(bool archive, QWidget *dialog);

// Sets a password on a database without one (asked twice in the password dialog) or removes the
// one it has. The entry's password changes only once the engine has changed the file's; a failure
// is reported as title + ":HasloZmiana" and the database is reopened with the password it has.
void changeDatabasePassword(QWidget *dialog, const QString &title);

} // namespace admin
