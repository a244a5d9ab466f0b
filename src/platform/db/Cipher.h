#pragma once
// The cipher of password-protected files: SQLCipher 4 compatible, so that the
// owner of a file can still open it with standard tools and the password.
#include <QString>

struct sqlite3;

namespace db::detail {

// Before the first read of an encrypted file.
void applyKey(sqlite3 *connection, const QString &password);
// Re-encrypts the open file under a new password; empty decrypts it. Returns
// SQLite's result code.
int rekey(sqlite3 *connection, const QString &password);

} // namespace db::detail
