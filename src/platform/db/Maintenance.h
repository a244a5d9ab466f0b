#pragma once
// Upkeep of database files: compaction into a new file and repair. The files
// must not be open elsewhere while these run. Each writes its file whole
// beside its place and renames it there, so an interruption leaves no part of
// a file under the name.
#include <QString>

#include <optional>

namespace db {

class Database;

struct CompactOptions {
    QString sourcePassword;
    // The password of the new file; none keeps the source's (and its encryption).
    std::optional<QString> newPassword;
};

// Writes a compacted copy of `source` to `destination`, which must not exist
// (3204). The source is left as it was.
void compactDatabase(const QString &source, const QString &destination, const CompactOptions &options = {});

// The same from a database open here (a file held exclusively included); a
// new password applies to the copy only.
void compactDatabase(Database &source, const QString &destination, const CompactOptions &options = {});

// A consistent copy of the database as it stands: its pages as one read sees
// them, so it may be made while others (another program too) read and write
// the file, under the source's password and cipher. It is written beside
// `destination` under a name of its own, synced and renamed over it; an
// existing destination is held exclusively meanwhile (3045 when it is open
// anywhere) and keeps its content on any failure. Nothing is left behind.
void copyDatabase(Database &source, const QString &destination);
// The same from a file, opened with the password: held for the moment of the
// copy when nobody else has it open, else shared and read-only.
void copyDatabase(const QString &source, const QString &password, const QString &destination);

// Checks the file's integrity. A sound file is compacted in place. A damaged
// one is rebuilt from what can still be read: the rows are copied table by table
// into a new file that then takes the original's place, and the damaged file
// is kept beside it under the name the result gives. Returns that name, or an
// empty text when the file was sound.
QString repairDatabase(const QString &path, const QString &password = {});

} // namespace db
