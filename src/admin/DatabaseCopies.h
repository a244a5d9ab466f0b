#pragma once
// The two upkeep operations a database's registry entry schedules at start-up: the defragmentation,
// which puts a compacted copy in place of the file and keeps the file before and after in the work
// folder, and the copy into the copy folder ("Kopia " + name + ".mdb", with a dated daily copy when
// the entry asks for one). A forced run (the menu and the properties dialog) ignores the schedule
// and always asks first.
//
// Both work on a closed file: callers that hold it open disconnect first and reconnect after. The
// file is held by this program alone while they work; one open elsewhere stops them with their copy
// failure message and stays as it was. Every outcome is shown to the user or reported.
#include <QString>

#include <functional>

namespace admin {

void BaseDefrag(const QString &path, const QString &password, bool force);
void BaseToArchiw(const QString &path, const QString &password, bool force);

// The start-up's scheduled run over a listed file: the defragmentation, then the copy.
void ScheduledMaintenance(const QString &path, const QString &password);

// The menu commands "&Defragmentuj..." and "Utwórz &kopię..." on the current database: the question
// about other windows, the forced run on the closed file, the reconnection.
void DefragmentujBaze();
void KopiujBaze();
// The same without the question, for the properties dialog's buttons; false when the reconnection
// failed.
bool DefragmentujOtwarta();
bool KopiujOtwarta();

// Tests: called with the path of each compacted file once it is written, before it is opened.
void setCompactedFileHook(std::function<void(const QString &path)> hook);

} // namespace admin
