#pragma once
// The user's own operations on the file of the current database: save as, repair, rename and
// restore from a copy. Each closes the program's connection before it touches the file and
// connects again at its end; the file is held by this program alone while it changes, is never
// deleted before its replacement stands, and stays as it was on any failure.
#include <QString>

namespace db {
class Database;
}

namespace admin {

// "Zapisz &jako...": a copy of the database in a file the user chooses (not listed).
void BaseSaveAs(const QString &path);
// "&Napraw...": the engine's repair of the file, with the entry's password.
void BaseReapir(const QString &path);
// The properties dialog's "Zmień nazwę...": the file gets the name newName in its folder, and its
// registry entry, list entry and item of the database box follow. True when the file has the new
// name (or newName is oldName).
bool BaseRename(const QString &path, const QString &oldName, const QString &newName);
// The file of the listed database oldName, open exclusively in `database`, takes the path newPath,
// and its registry entry follows (under newPath's name). Interrupted at any moment, the file has one
// of the two names, and the next start-up makes the entry point at it. Throws the engine's error;
// nothing changed then.
void moveListedDatabase(db::Database &database, const QString &oldName, const QString &newPath);
// "&Otwórz kopię...": a copy the user chooses takes the file's place; the file before is kept in the
// work folder.
void BaseFromArchiw(const QString &path);

// A typed new name that may be used; a refused one is told to the user, an empty one silently
// false. The name is returned trimmed in `name`.
bool newNameAccepted(const QString &typed, const QString &oldName, QString &name);

// The menu commands on the current database.
void ZapiszJako();
void Napraw();
void OtworzKopie();

} // namespace admin
