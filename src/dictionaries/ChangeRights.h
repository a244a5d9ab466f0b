#pragma once
// Whether the current user may change settings data: dictionaries, register settings, registers
// themselves and the closing of months. A user who may only view ("P" in his level) and a database
// opened read-only (an archive, or an entry marked read-only) change nothing; the capital "D" of a
// level further locks the dictionaries and register settings it covers.
#include <QString>

class QWidget;

namespace dictionaries {

// The user's message when a change is refused.
extern const char ChangeRefusedText[];

// True when changes are allowed; `lockedByD`: the change is one the "D" letter locks too. Data that
// belongs to one register (`registerTable`, `registerKey`) follows that register's access list,
// which overrides the level for it.
bool changesAllowed(bool lockedByD, const QString &registerTable = {}, qint32 registerKey = 0);
// False after telling the user when changes are not allowed.
bool changesAllowedOrTell(QWidget *parent, bool lockedByD);

} // namespace dictionaries
