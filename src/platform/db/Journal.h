#pragma once
// The journal a database file runs with, and where the file lives. The engine's write-ahead log
// keeps its index in memory that only the processes of one computer share, so a file that another
// computer may reach must never run in it: there the file keeps a rollback journal, whose locks
// are the file's own byte-range locks, which the network's file system passes on to every computer.
// The journal is the file's: every opener runs the file in the journal it finds, and only an opener
// that has the file to itself changes it.
#include <QString>

#include <functional>
#include <optional>

struct sqlite3;

namespace db::detail {

// Whether a file system of this kind (statfs's f_type) lets other computers reach its files.
bool networkFileSystemType(unsigned long type);

// Whether the file (or, for one still to be made, its folder) is reached over such a file system. A
// file system that cannot be asked is taken as a local disk.
bool onNetworkFileSystem(const QString &path);

// Tests: answers onNetworkFileSystem in its place (an empty function restores the real answer), for a
// network share taken as a local disk or the other way round.
void setNetworkFileSystemAnswer(std::function<bool(const QString &path)> answer);

enum class Journal { WriteAheadLog, Rollback };

// The journal the connection's file runs with, as the engine found it on its last read.
Journal runningJournal(sqlite3 *db);

enum class JournalChoice {
    WriteAheadLog, // the file runs in (or starts with) its write-ahead log
    Rollback,      // the file runs with (or is switched to, or starts with) a rollback journal
    Refuse,        // the file runs in its write-ahead log at another opener: not from over the network
};

// The journal an opener runs the file with. `current`: the journal the file runs with (none: a new
// file); `network`: this opener reaches it over a network file system; `alone`: nobody else has the
// file open.
JournalChoice chooseJournal(std::optional<Journal> current, bool network, bool alone);

// The rollback journal the layer keeps: its file stays beside the database between writes (cut to
// nothing at each commit), so no write has to make the name anew on a share that may still remember
// it as gone.
inline constexpr char kRollbackJournalMode[] = "TRUNCATE";

} // namespace db::detail
