#pragma once
// The database password, and the other changes that write a database file as a
// whole: each writes a complete new file beside the old one and puts it in the
// old one's place in one step (WholeFile.h).
#include <QString>

namespace db::detail {

class Connection;

// A change of the whole file needs the file held exclusively (3621), open
// for writing (3027) and outside a transaction (3219).
void requireWholeFileChange(Connection &connection);

// Re-encrypts the file under a new password (empty: no encryption), on a
// connection that holds the file exclusively; the connection goes on with it.
void changePassword(Connection &connection, const QString &oldPassword, const QString &newPassword);

// Writes a compacted copy of the connection's file to `work` (created anew),
// encrypted under `password`. Nothing is left under `work` on failure.
void writeCopy(Connection &from, const QString &work, const QString &password);

// Writes the connection's file as it stands (one read of it) to `work`
// (created anew) page by page, under the same password and cipher. Nothing is
// left under `work` on failure.
void backupInto(Connection &from, const QString &work);

// Folds the write-ahead log into the file of a connection that holds it
// exclusively, so that the file alone is the whole database.
void foldLog(Connection &connection);

// Replaces the file by a compacted copy under `password`.
void rewrite(Connection &connection, const QString &password);

} // namespace db::detail
