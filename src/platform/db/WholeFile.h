#pragma once
// Writing a database file as a whole (password change, compaction, repair):
// the new file is written beside the old one under a name of its own, synced,
// and only then renamed into place, so that an interruption at any moment
// leaves either the old file or the new one, never a mixture.
#include <QString>

namespace db::detail {

// The name a whole-file writer uses beside `file`; one per purpose (`tag`).
// The writer holds the file exclusively, so no one else writes under it.
QString workName(const QString &file, const QString &tag);

// Creates `path` empty with the permissions of `likeFile`, taking the place of
// a work file an interrupted writer left there. Throws DbError when it cannot.
void createEmpty(const QString &path, const QString &likeFile);

// Removes a file with its engine companions ("-wal", "-shm", "-journal").
void removeWithCompanions(const QString &path);

// Removes only the engine companions of a file.
void removeCompanions(const QString &path);

// Flushes a file's content to the disk.
void syncFile(const QString &path);

// `from` takes the place of `to` in one step, and the folder is synced so
// that the new name survives a power cut. `replace` false refuses an existing
// `to` with 3204. Without `durable` nothing is synced: for a file that only
// keeps a copy beside the one that matters.
void moveIntoPlace(const QString &from, const QString &to, bool replace, bool durable = true);

// Writes the bytes of `file`, which nobody writes meanwhile, to `path`
// (created anew with the file's permissions). Nothing is left under `path` on
// failure.
void copyBytes(const QString &file, const QString &path);

// Makes `name` a second name of the file (replacing what it named); false
// where the file system cannot (another volume), and then nothing changed.
bool linkAs(const QString &file, const QString &name);

// Keeps the file's present content under a second name (a hard link where the
// file system has them, else a synced copy), replacing what that name held.
void keepAs(const QString &file, const QString &name);

} // namespace db::detail
