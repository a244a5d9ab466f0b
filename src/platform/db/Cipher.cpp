/*
 * Sets or changes the password of a connection's main database, configuring the cipher before a
 * key is handed over because the key calls use the settings then in force.
 */
#include "platform/db/Cipher.h"

#include <sqlite3.h>

namespace db::detail {

namespace {

void configureCipher(sqlite3 *connection)
{
    sqlite3mc_config(connection, "cipher", sqlite3mc_cipher_index("sqlcipher"));
    // The cipher's name alone leaves its version open; 4 picks SQLCipher 4's file format.
    sqlite3mc_config_cipher(connection, "sqlcipher", "legacy", 4);
}

} // namespace

void applyKey(sqlite3 *connection, const QString &password)
{
    configureCipher(connection);
    const QByteArray key = password.toUtf8();
    sqlite3_key_v2(connection, "main", key.constData(), static_cast<int>(key.size()));
}

int rekey(sqlite3 *connection, const QString &password)
{
    // A null key of length 0 removes encryption, so no cipher is configured first.
    if (password.isEmpty())
        return sqlite3_rekey_v2(connection, "main", nullptr, 0);
    configureCipher(connection);
    // The size passed on counts UTF-8 bytes, not characters: "ż" gives 2.
    const QByteArray key = password.toUtf8();
    return sqlite3_rekey_v2(connection, "main", key.constData(), static_cast<int>(key.size()));
}

} // namespace db::detail
