#include "platform/db/Password.h"

#include "platform/db/Cipher.h"
#include "platform/db/Connection.h"
#include "platform/db/ErrorMap.h"
#include "platform/db/Statement.h"

#include <sqlite3.h>

namespace db::detail {

void changePassword(Connection &connection, const QString &oldPassword, const QString &newPassword)
{
    if (!connection.exclusive())
        raise(err::PasswordNeedsExclusive, kSourceDatabase);
    if (connection.readOnly())
        raise(err::CannotUpdate, kSourceDatabase);
    if (oldPassword != connection.password())
        raise(err::NotValidPassword, kSourceDatabase);
    if (connection.level() > 0)
        raise(err::InvalidOperation, kSourceDatabase);
    // Every page is rewritten: no statement may still be reading.
    connection.drainAll();
    sqlite3 *db = connection.handle();
    // The cipher cannot rewrite a file in WAL mode.
    execRaw(db, QStringLiteral("PRAGMA journal_mode = DELETE"), kSourceDatabase);
    const int rc = rekey(db, newPassword);
    if (rc != SQLITE_OK) {
        const DbError error = mapSqliteError(sqlite3_extended_errcode(db), QString::fromUtf8(sqlite3_errmsg(db)),
                                             kSourceDatabase, {}, {});
        execRaw(db, QStringLiteral("PRAGMA journal_mode = WAL"), kSourceDatabase);
        throw error;
    }
    execRaw(db, QStringLiteral("PRAGMA journal_mode = WAL"), kSourceDatabase);
    connection.setPassword(newPassword);
}

} // namespace db::detail
