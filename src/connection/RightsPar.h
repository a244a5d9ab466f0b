#pragma once
// The rows of dbpar that hold users' rights: the register rights lists ("UPR"),
// the exclusion lists ("WYK") and the own-documents flags ("USERED"). Unlike the
// general parameter helpers these fail loudly (db::DbError), so a rights check
// can refuse rather than guess when a row cannot be read.
#include "platform/db/Database.h"

#include <QString>

namespace connection {

// The value under the key (Null reads as empty). A missing row is created with
// the default, except on a database opened read-only, where the default is
// only returned.
QString RightsParRead(db::Database &database, const QString &key, const QString &defaultText = {});
// Stores the value under the key, replacing what was there.
void RightsParSave(db::Database &database, const QString &key, const QString &value);

} // namespace connection
