#pragma once
// Database-wide settings: key-value rows of dbpar inside the database file, seen by every program
// of the suite and every user of the file. Keys compare without regard to case.
#include "platform/db/Database.h"

#include <QString>

namespace connection {

// The key's value. A key without a row gets one holding the default, which is returned; in a file
// opened read-only it gets none and the default is returned. On failure (no table, a Null value) the
// error is reported as "BaseParRead" and the empty text is returned, not the default.
QString BaseParRead(db::Database &database, const QString &key, const QString &defaultText);
// The key's value, the default when it has no row; writes nothing, so it serves a file opened
// read-only and never takes the write lock. A failed read and a Null value are reported as
// "BaseParRead" and give the empty text, as there.
QString BaseParValue(db::Database &database, const QString &key, const QString &defaultText);
// The key's row read under the write lock and added with the default when it is still missing:
// another workstation may add it between a read that found none and this one, and its row then
// stands. Gives the stored value (Null as stored). Throws the engine's error.
QVariant BaseParCreate(db::Database &database, const QString &key, const QString &defaultText);
// Stores the value (cut to 255 characters) under the key (cut to 50). False on failure, reported
// as "BaseParSave"; the row keeps its previous value.
bool BaseParSave(db::Database &database, const QString &key, const QString &value);

} // namespace connection
