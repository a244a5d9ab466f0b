#pragma once
// What the current user may do: the rights levels of this program, the view-only,
// printing and own-documents checks that the windows call, and the commands of
// the main window that follow the user's rights.
//
// A level is never parsed as a code: each check asks whether the level contains
// one capital letter. "P" view only, "W" printing allowed, "D" dictionaries and
// register settings locked, "E" the own-documents flag may be set.
#include "platform/db/Database.h"

#include <QString>
#include <QVariant>

#include <optional>
#include <vector>

namespace connection {

// This program's code in the suite's tables of programs and rights.
inline constexpr char ProgramCode[] = "QV";

struct RightsLevel {
    QString level;   // as stored in dbupr.Poziom
    QString caption; // as the users dialog offers it
};
// The four levels, in the order the users dialog offers them.
const std::vector<RightsLevel> &RightsLevels();
// The level of a user without a rights row.
inline constexpr char DefaultLevel[] = "E+W";
// The level a stored Poziom gives: an empty one the default level, one that is
// none of the four the least of them ("P"), so no stray text grants rights.
QString LevelFromRow(const QVariant &poziom);

// Whether the register rights list ("3e,7p,") lets the register be changed
// (true), makes it view only (false) or says nothing of it (no value).
std::optional<bool> RegisterListEditable(const QString &rightsList, qint32 registerKey);
// Whether the exclusion list ("5,12,") hides the register.
bool RegisterListExcluded(const QString &exclusionList, qint32 registerKey);

// True: the current user may only view. `table` is the register table ("swrsp",
// "swrza") or empty when the question concerns no register; `registerKey` the
// current register's key (0: none). The level's "P" and the read-only mark of
// the database entry chosen in the main window make the user view only; the
// user's rights list for the table overrides both for one register. A check
// that cannot be made answers view only and is reported.
bool UprReadOnly(const QString &table = {}, qint32 registerKey = 0);
// True: the current user may print. Not knowing the level answers false.
bool UprDrukuj();
// True: the current user may change only the documents he saved himself.
bool UserEdCheck();

// The database entry chosen in the main window's database box is marked
// read-only (false without a main window or a database list).
bool ChosenEntryReadOnly();

// The main window's commands after a user has been set: the administration
// items, the record commands of the grid popup, the report menu and the print
// commands, and the dictionary and register-setting commands. Missing items
// are passed over.
void UserCommandsApply();
// The dictionary and register-setting commands, by the "D" of the level.
void SlownikiDostep();

// Keys of the rights rows in dbpar.
QString RightsListKey(const QString &user, const QString &table);    // "UPR" + user + table
QString ExclusionListKey(const QString &user, const QString &table); // "WYK" + user + table
QString OwnDocumentsKey(const QString &user);                        // "USERED" + user

} // namespace connection
