#pragma once
// The one connection of the run: the open database, the workspace it was opened in (every
// all-or-nothing save runs its transaction there), a scratch recordset any routine may fill, and
// the flags that say what is open and how. BaseConnect and BaseDisconnect are the only writers.
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Workspace.h"

#include <QString>

namespace connection {

// The open database. Until the first successful connect a handle to nothing; after a disconnect
// it still names the closed database, so test BaseConnected() before using it.
// Global on purpose: the program works on one database at a time, the one the user opened, and
// every window and command acts on that one. Windows, commands and the procedures they start may
// call it. A procedure that a test runs on a database of its own takes a db::Database & instead,
// and its caller hands it this one; the platform layers (src/platform) never call it.
db::Database &BaseCurrent();
// The workspace of the last connect (a new one each time).
db::Workspace &BaseWorkspaceCurrent();
// Shared scratch recordset: whoever opens it last owns it; nothing may rely on its rows after
// calling another routine.
db::Recordset &BaseRs();
bool BaseConnected();
// The database password the open database was opened with (empty for a file without one).
// Held in memory only.
const QString &BasePassword();
bool BaseReadOnlyOpen();
// The file of the last successful connect.
QString BaseCurrentPath();

// Makes the file the current database. False when it could not be opened: the error has been
// reported as "BaseConnect", nothing is connected, and the password, read-only flag and database
// of the previous connect are kept.
bool BaseConnect(const QString &path, const QString &password, bool readOnly, bool exclusive);
// Closes the current database, if any. A failure is reported as "BaseDisconnect" and leaves the
// connection marked open.
void BaseDisconnect();

} // namespace connection
