#pragma once
// The database password: encrypting, re-encrypting and decrypting a file in
// place, on a connection that holds the file exclusively.
#include <QString>

namespace db::detail {

class Connection;

void changePassword(Connection &connection, const QString &oldPassword, const QString &newPassword);

} // namespace db::detail
