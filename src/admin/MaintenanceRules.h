#pragma once
// The rules of the database upkeep that need no file and no window: which registry values schedule
// the defragmentation and the copy, when a scheduled run is due and whether it asks first, the texts
// of the stamps, the names of the files the operations make, and the checks of the names the user
// chooses or types.
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace admin {

// The two scheduled operations.
enum class Upkeep { Defrag, Copy };

// The names of an operation's values in a database's registry entry.
struct ScheduleNames {
    QString enable;  // "Defragmentacja" / "Kopia"
    QString confirm; // ... " potwierdz"
    QString days;    // ... " co dni"
    QString stamp;   // ... " data"
};
ScheduleNames scheduleNames(Upkeep upkeep);

// An operation's values as stored (texts, as typed by the user).
struct ScheduleValues {
    QString enable;
    QString confirm;
    QString days;
    QString stamp;
};

// What a run of the operation does: nothing, run without asking, or ask first. A forced run
// ignores the schedule and the enabling value and always asks.
enum class ScheduleStep { Skip, Run, Ask };
ScheduleStep scheduleStep(const ScheduleValues &values, bool force, const QDateTime &now);

// The leading decimal number of a day text ("." the decimal point, leading blanks skipped, a sign
// allowed); 0 for a text without one.
double intervalDays(const QString &text);
// Due when the stamp's day plus the interval lies before now; a stamp that is empty or no date
// makes the run due.
bool isDue(const QString &stamp, const QString &days, const QDateTime &now);
// The stamp written after a successful run: the engine's general date form of now.
QString stampText(const QDateTime &now);

// The registry key of a database's entry: "Bazy danych" + "\" + name.
QString entryKey(const QString &name);
// A database's entry name from its path: the file name without its last four characters (empty
// when the file name is shorter).
QString entryNameOf(const QString &path);

// Files the operations make, with the entry name `name`.
QString defragSafetyName(const QString &name);                // name + " przed defrag.mdb"
QString defragCompactedName(const QString &name);             // name + " po defrag.mdb"
QString renameSafetyName(const QString &name);                // name + " przed zmianą nazwy.mdb"
QString mainCopyName(const QString &name);                    // "Kopia " + name + ".mdb"
QString tempCopyName(const QString &name);                    // "Temp Kopia " + name + ".mdb"
QString dailyCopyName(const QString &name, const QDate &day); // "Kopia " + name + " z dnia dd-mm-yyyy.mdb"

// A chosen file name made a database's: every ".mdb" and ".MDB" removed from the file name wherever
// it stands, then ".mdb" appended (the folder is left as it is).
QString normalisedDatabasePath(const QString &chosen);

// Both paths name the same file, links and ".." resolved (a missing file compares by its folder's
// resolved path and its name).
bool sameFile(const QString &first, const QString &second);
// The path, or, when it would be the file `keep` itself or a file that exists, the first numbered
// name beside it ("name_1.mdb", "name_2.mdb"...) that is neither.
QString freePath(const QString &path, const QString &keep);
// The path unless it is the file `keep` itself; then the first numbered name that is not.
QString pathBeside(const QString &path, const QString &keep);

// A new name typed for a database: trimmed; empty ends the rename silently; a name holding "/",
// "\" or a control character, "." or "..", or one naming an entry of `entries` other than the
// database's own (`oldName`), letter case ignored, is refused.
enum class NameCheck { Empty, Refused, Accepted };
NameCheck checkNewName(const QString &typed, const QString &oldName, const QStringList &entries);

} // namespace admin
