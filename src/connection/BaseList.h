#pragma once
// The databases the user works with: the in-memory list behind the main window's database box,
// built at start-up from the active entries under "Bazy danych" and grown by "&Otwórz...". Entry i
// of BaseList belongs to item i of the box; both grow together and are never reordered.
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace shell {
class ValueCombo;
}

namespace connection {

struct BaseListEntry {
    QString Nazwa;         // display name: the file name without ".mdb"
    QString Plik;          // full path of the file
    QString Haslo;         // the database password that opened it in this run; never stored anywhere
    bool ReadOnly = false; // marked as an archive: opened read-only
    bool Rezerwa = false;  // kept for the suite's layout; nothing sets or reads it
    QString Uzytkownik;    // the user logged in on this database
    bool Replika = false;  // a replica opened in place of its missing database file
};

// The list. Unlike the first platform's array it holds no spare element at its end: its size is
// the number of entries.
QList<BaseListEntry> &BaseList();

// Builds the list and the box from the entries named by keys (the subkeys of "Bazy danych", in
// order): every active entry whose file passes its check. Then selects the item named by the
// program parameter "Baza". True when at least one database passed.
bool BaseListRead(shell::ValueCombo &box, const QStringList &keys);

// "&Otwórz...": lets the user choose a file, checks it, adds it to the box and the list (offering
// to register it) and selects it; connects to it when no database is open. True when a file was
// chosen, passed its check and is selected.
bool BaseOpen(shell::ValueCombo &box);

// Refills the box from the list.
void BaseListCombo(shell::ValueCombo &box);

// The scheduled defragmentation and copy of a listed file (path, database password), run for every
// file that passes its check at start-up. The maintenance functions install it; until then it
// does nothing.
using ScheduledMaintenance = std::function<void(const QString &path, const QString &password)>;
void setScheduledMaintenance(ScheduledMaintenance maintenance);

// First use: while "Bazy danych" holds no entry, creates "Vendro.mdb" with strukton in the database
// folder ("Folder baza", else the per-user data folder), unless such a file is there already, and
// registers it as "Vendro"; with no user remembered yet, the built-in administrator "AD" is. Reads the program's
// settings first, so it may run before the start-up. Returns the path registered, empty when nothing was done. A file
// that cannot be created (a folder that refuses what the engine keeps beside it names itself) is reported as
// "FirstUseDatabase", and nothing is registered.
QString FirstUseDatabase();

} // namespace connection
