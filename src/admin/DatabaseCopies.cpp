/*
 * Compacts a database file in place and copies it to a copy folder, either when its registry
 * schedule is due or when forced by the user. Both operations take the same path: the entry name
 * and registry key come from the file's path, the schedule values decide whether to go on or ask,
 * and the work then runs under a status text. Steps show their own failures and return false, and
 * the time stamp is written only after success, so a failed run leaves the old one. The forced
 * commands wrap this in a disconnect before and a reconnect after, because the work needs the file
 * closed.
 */
#include "admin/DatabaseCopies.h"

#include "admin/CurrentDatabase.h"
#include "admin/MaintenanceRules.h"

#include "connection/BaseList.h"
#include "connection/Connection.h"
#include "platform/db/Database.h"
#include "platform/sqlfunctions/Dates.h"
#include "platform/db/Maintenance.h"
#include "platform/os/FileCopy.h"
#include "platform/registry/Registry.h"
#include "platform/ui/Ui.h"
#include "shell/ErrorReport.h"
#include "shell/Settings.h"
#include "shell/mdiMenu.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace admin {

namespace {

const QString kDefrag = QStringLiteral("BaseDefrag");
const QString kDefragFailed = QStringLiteral("Błąd defragmentacji bazy");
const QString kCopyFailed = QStringLiteral("Błąd kopiowania bazy");
const QString kDefragReopen =
    QStringLiteral("Ponowne otwarcie bazy po defragmentacji nie powiodło się. Zamknij i uruchom program ponownie.");
const QString kCopyReopen =
    QStringLiteral("Ponowne otwarcie bazy nie powiodło się. Zamknij i uruchom program ponownie.");

// Built on first use and returned by reference, so the setter assigns through it and the
// defragmentation reads the same object. It is empty until a hook is set, which is why it is
// tested before being called.
std::function<void(const QString &)> &compactedHook()
{
    static std::function<void(const QString &)> hook;
    return hook;
}

QWidget *owner()
{
    return shell::mdiMenu::instance();
}

QString read(const QString &key, const QString &value)
{
    return reg::RegStringRead(key, value, QString());
}

// Reads the operation's values in the order the schedule needs them: the switches first, the day
// and the stamp only for an enabled operation. A forced run takes both switches as "1".
ScheduleValues readSchedule(const QString &key, Upkeep upkeep, bool force)
{
    const ScheduleNames names = scheduleNames(upkeep);
    ScheduleValues values;
    values.enable = read(key, names.enable);
    values.confirm = read(key, names.confirm);
    // Has to stand between the switch reads and the test below: it replaces whatever the registry
    // held and lets the stamp be read, so that the question of a forced run can still name the
    // last one.
    if (force)
        values.enable = values.confirm = QStringLiteral("1");
    if (values.enable == QLatin1String("1")) {
        values.stamp = read(key, names.stamp);
        values.days = read(key, names.days);
    }
    return values;
}

// The schedule test and the question; true when the operation goes on.
bool scheduledToRun(const ScheduleValues &values, bool force, const QString &question, const QString &title)
{
    // Only the exact text "1" enables an operation; "0" or a missing value ends here, before the
    // clock is read and without touching the status text.
    if (values.enable != QLatin1String("1"))
        return false;
    const ScheduleStep step = scheduleStep(values, force, db::sqlfunctions::localNow());
    if (step == ScheduleStep::Skip) {
        statusText(QString());
        return false;
    }
    // Run goes straight on without a question. The remaining step asks the user, and No ends the
    // operation before anything has been written.
    return step == ScheduleStep::Run || ui::askYesNo(owner(), question, ui::Answer::No, title);
}

// Fills the "last time" part of the question: an entry with no stamp yet shows "?", otherwise the
// stored text appears as it is.
QString lastRun(const QString &stamp)
{
    return stamp.isEmpty() ? QStringLiteral("?") : stamp;
}

// Call only after success. The next scheduled start judges by this value, so stamping a failed run
// would postpone the retry.
void stamp(const QString &key, Upkeep upkeep)
{
    reg::RegStringSave(key, scheduleNames(upkeep).stamp, stampText(db::sqlfunctions::localNow()));
}

// Clears a leftover of an earlier run together with the side files SQLite keeps next to a
// database, so that an old log is not taken for part of the new file. A path that is the database
// itself is left alone, which matters when the work folder is the database's own folder. Files
// that are not there are passed over silently.
void removeWorkFile(const QString &path, const QString &database)
{
    if (!sameFile(path, database))
        for (const QString &suffix :
             {QString(), QStringLiteral("-wal"), QStringLiteral("-shm"), QStringLiteral("-journal")})
            QFile::remove(path + suffix);
}

// The safety copy back in the database's place after the compacted file failed there.
void restoreSafetyCopy(const QString &path, const QString &password, const QString &safety, const QString &name)
{
    ui::message(owner(),
                QStringLiteral("Defragmentacja bazy: ") + name +
                    QStringLiteral(" nie powiodła się. Sprawdź czy baza nie jest otwarta przez innego użytkownika lub "
                                   "program. Sprawdź ilość wolnego miejsca na dysku. Zostanie przywrócona ostatnia "
                                   "wersja bazy."),
                ui::Icon::Exclamation, kDefragFailed);
    try {
        // The arguments run the other way round here: the safety copy is the source and the
        // database's place the target. The caller must have released its hold on the file first.
        db::copyDatabase(safety, password, path);
    } catch (...) {
        // If even this copy fails, the safety file is the user's way back. It is not removed, and
        // the box names both its location and the place it belongs.
        shell::ErrorReport(kDefrag);
        ui::message(owner(),
                    QStringLiteral("Nie można przywrócić ostatniej wersji bazy. Plik bazy znajduje się w folderze: ") +
                        safety +
                        QStringLiteral(". Sprawdź ilość wolnego miejsca na dysku (opróżnij kosz), usuń przyczynę "
                                       "błędu, a następnie przekopiuj plik do katalogu: ") +
                        path,
                    ui::Icon::Exclamation, kDefragFailed);
    }
}

// Steps 2 to 9 of the defragmentation; true after success. The file is held from the safety copy
// until the compacted file stands in its place.
bool defragment(const QString &path, const QString &password, const QString &name)
{
    const QDir work(maintenanceWorkFolder());
    const QString safety = pathBeside(work.filePath(defragSafetyName(name)), path);
    const QString compacted = pathBeside(work.filePath(defragCompactedName(name)), path);
    // Both names are cleared before the run and not after it, so the files before and after
    // compaction stay in the work folder until the next defragmentation of the same entry.
    removeWorkFile(safety, path);
    removeWorkFile(compacted, path);
    const QString copyFailed = QStringLiteral("Defragmentacja bazy: ") + name +
                               QStringLiteral(" nie powiodła się. Błąd kopiowania pliku. Sprawdź czy baza nie jest "
                                              "otwarta przez innego użytkownika lub program. Sprawdź ilość wolnego "
                                              "miejsca na dysku.");
    // Optional, so that the hold can be dropped at a chosen moment in the failure paths and not
    // only at the end of the function.
    std::optional<HeldDatabase> held;
    try {
        // Failing here means the file could not be opened exclusively. Nothing has been changed
        // yet, so a message is enough and there is nothing to restore.
        held.emplace(path, password);
    } catch (...) {
        ui::message(owner(), copyFailed, ui::Icon::Exclamation, kDefragFailed);
        return false;
    }
    try {
        // The callback receives the compacted file and proves that it opens with the database's
        // password. An exception from the hook or from the test open leaves the callback and
        // passes into compactInPlace.
        held->database().compactInPlace(safety, compacted, [&](const QString &file) {
            if (compactedHook())
                compactedHook()(file);
            testOpen(file, password);
        });
    } catch (const db::CompactionError &error) {
        // Released before any message or repair: putting the safety copy back writes to this very
        // path, which the exclusive hold would block.
        held.reset();
        // The step tells how much was done. At KeepBefore the safety copy itself failed, so there
        // is nothing to put back; at Reopen the compacted file already stands in the database's
        // place, so the safety copy returns there; a failure at another step is only reported.
        if (error.step() == db::CompactionStep::KeepBefore)
            ui::message(owner(), copyFailed, ui::Icon::Exclamation, kDefragFailed);
        else if (error.step() == db::CompactionStep::Reopen)
            restoreSafetyCopy(path, password, safety, name);
        else
            shell::ErrorReport(kDefrag);
        return false;
    } catch (...) {
        held.reset();
        shell::ErrorReport(kDefrag);
        return false;
    }
    // The held file was opened again in its place with the password: the compacted file opens.
    return true;
}

// Steps 2 to 6 of the copy into `folder`, the copy folder found; true after success.
bool copy(const QString &path, const QString &password, const QString &name, const QString &key, QString &folder)
{
    // The entry's own folder wins over the program-wide archive folder; with neither set the copy
    // stops before touching any file. The result also goes back to the caller, whose success box
    // names it.
    folder = read(key, QStringLiteral("Kopia folder"));
    if (folder.isEmpty())
        folder = shell::settings().FolderArchiwum;
    if (folder.isEmpty()) {
        ui::message(owner(),
                    QStringLiteral("Ustaw folder kopiowania. Menu Baza, polecenie Właściwości, zakładka Kopia bazy."),
                    ui::Icon::Exclamation, kCopyFailed);
        return false;
    }
    const QDir target(shell::nativeFolder(folder));
    const QString main = pathBeside(target.filePath(mainCopyName(name)), path);
    const QString temp = pathBeside(target.filePath(tempCopyName(name)), path);
    // The previous copy stays whole under its name until the new one takes it in one step; the
    // temporary copy keeps it as well until the run has succeeded.
    if (QFileInfo::exists(main))
        os::keepAs(main, temp);
    try {
        db::copyDatabase(path, password, main);
    } catch (...) {
        ui::message(owner(),
                    QStringLiteral("Kopiowanie bazy: ") + name +
                        QStringLiteral(" nie powiodło się. Błąd kopiowania pliku. Sprawdź czy baza nie jest otwarta "
                                       "przez innego użytkownika lub program. Sprawdź ilość wolnego miejsca na dysku."),
                    ui::Icon::Exclamation, kCopyFailed);
        return false;
    }
    // The daily copy is made from the database again, not from the main copy. Its name is built
    // from the date without the time, so a second run on the same day aims at the same file.
    if (read(key, QStringLiteral("Kopia dzienna")) == QLatin1String("1")) {
        const QString daily =
            pathBeside(target.filePath(dailyCopyName(name, db::sqlfunctions::localNow().date())), path);
        try {
            db::copyDatabase(path, password, daily);
        } catch (...) {
            ui::message(owner(),
                        QStringLiteral("Kopiowanie pliku dziennego bazy: ") + name +
                            QStringLiteral(" nie powiodło się. Błąd kopiowania pliku. Sprawdź ilość wolnego miejsca "
                                           "na dysku."),
                        ui::Icon::Exclamation, kCopyFailed);
            return false;
        }
    }
    // Reached only when every requested copy has succeeded. If the main copy works but the daily
    // one fails, the function has already returned: the temporary copy stays and the old stamp
    // keeps the operation due.
    QFile::remove(temp);
    stamp(key, Upkeep::Copy);
    return true;
}

// A forced run on the current database, closed meanwhile; false when the reconnection failed.
bool forcedRun(void (*operation)(const QString &, const QString &, bool), const QString &reopenFailure)
{
    // Path and password are taken before disconnecting, as values, so the operation does not
    // depend on the connection. With no current database there is nothing to reconnect, and the
    // result is true.
    const std::optional<CurrentDatabase> current = currentDatabase();
    if (!current)
        return true;
    connection::BaseDisconnect();
    {
        // The inner scope ends the guard before the reconnection, which may show a failure box.
        ui::HourglassGuard busy;
        operation(current->path, current->password, true);
    }
    // The result speaks only of the reconnection: a defragmentation that failed and was reported
    // still gives true once the database is open again.
    return reconnect(reopenFailure);
}

} // namespace

void BaseDefrag(const QString &path, const QString &password, bool force)
{
    const QString name = entryNameOf(path);
    const QString key = entryKey(name);
    const ScheduleValues values = readSchedule(key, Upkeep::Defrag, force);
    const QString question = QStringLiteral("Wykonana zostanie defragmentacja bazy: ") + name +
                             QStringLiteral(". Ostatni raz defragmentacja została wykonana: ") + lastRun(values.stamp) +
                             QStringLiteral(". Wykonać defragmentację teraz?");
    if (!scheduledToRun(values, force, question, QStringLiteral("Defragmentacja bazy")))
        return;
    statusText(QStringLiteral("Defragmentacja bazy ") + name + QStringLiteral("..."));
    // The worker gets the absolute path, while the entry name and registry key were derived from
    // the path as given.
    if (defragment(QFileInfo(path).absoluteFilePath(), password, name)) {
        stamp(key, Upkeep::Defrag);
        // Anything but "0" shows the success box here, whereas the copy below requires "1". With
        // no confirm value stored, a scheduled defragmentation announces its success and a
        // scheduled copy stays quiet.
        if (values.confirm != QLatin1String("0"))
            ui::message(owner(),
                        QStringLiteral("Defragmentacja bazy: ") + name + QStringLiteral(" została wykonana pomyślnie."),
                        ui::Icon::Information, QStringLiteral("Sukces"));
    }
    statusText(QString());
}

void BaseToArchiw(const QString &path, const QString &password, bool force)
{
    const QString name = entryNameOf(path);
    const QString key = entryKey(name);
    const ScheduleValues values = readSchedule(key, Upkeep::Copy, force);
    const QString question = QStringLiteral("Wykonana zostanie kopia bazy: ") + name +
                             QStringLiteral(". Ostatni raz kopia została wykonana: ") + lastRun(values.stamp) +
                             QStringLiteral(". Wykonać kopię teraz?");
    if (!scheduledToRun(values, force, question, QStringLiteral("Archiwizacja bazy")))
        return;
    statusText(QStringLiteral("Kopiowanie bazy ") + name + QStringLiteral("..."));
    QString folder;
    // The copy writes its own stamp, unlike the defragmentation, so only the success box is left
    // to do here. The folder it names was filled in by the call.
    if (copy(path, password, name, key, folder) && values.confirm == QLatin1String("1"))
        ui::message(owner(),
                    QStringLiteral("Kopia bazy: ") + name +
                        QStringLiteral(" została wykonana poprawnie. Kopia znajduje się w katalogu: ") + folder,
                    ui::Icon::Information, QStringLiteral("Sukces"));
    statusText(QString());
}

// Defragmenting first means the copy is taken from the compacted file. Each operation decides by
// its own schedule, and a skipped or failed defragmentation does not hold back the copy.
void ScheduledMaintenance(const QString &path, const QString &password)
{
    BaseDefrag(path, password, false);
    BaseToArchiw(path, password, false);
}

void DefragmentujBaze()
{
    // Without a current database the command ends before the question about windows is asked.
    if (!currentDatabase() ||
        !closeOtherWindows(QStringLiteral("Przed wykonaniem defragmentacji bazy wymagane jest zamknięcie wszystkich "
                                          "okien programu. Zamknąć okna i kontynuować?")))
        return;
    // The result is dropped because the reconnection has already shown its own failure to the
    // user.
    forcedRun(&BaseDefrag, kDefragReopen);
}

void KopiujBaze()
{
    if (!currentDatabase() ||
        !closeOtherWindows(QStringLiteral("Przed wykonaniem archiwizacji bazy wymagane jest zamknięcie wszystkich "
                                          "okien programu. Zamknąć okna i kontynuować?")))
        return;
    forcedRun(&BaseToArchiw, kCopyReopen);
}

// For a caller that deals with its own windows: nothing is closed here, and the result tells
// whether a database is connected again.
bool DefragmentujOtwarta()
{
    return forcedRun(&BaseDefrag, kDefragReopen);
}

bool KopiujOtwarta()
{
    return forcedRun(&BaseToArchiw, kCopyReopen);
}

void setCompactedFileHook(std::function<void(const QString &path)> hook)
{
    compactedHook() = std::move(hook);
}

} // namespace admin
