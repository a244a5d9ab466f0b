/*
 * Carries out the user's file commands on a database: saving it under another name, repairing it,
 * renaming it and replacing it with an archived copy. Each command settles its choices and
 * questions while the connection is still open, so a cancelled command leaves the database
 * connected. It then takes the password, disconnects, works on the closed file, shows a failure if
 * there is one, and reconnects whether the work succeeded or not. Rename and restore also hold the
 * file exclusively and make a safety copy before they change anything.
 */
#include "admin/DatabaseFiles.h"

#include "admin/CurrentDatabase.h"
#include "admin/MaintenanceRules.h"

#include "connection/BaseList.h"
#include "connection/Connection.h"
#include "connection/dlgBazaHaslo.h"
#include "platform/dberror/DbError.h"
#include "platform/db/Maintenance.h"
#include "platform/registry/Registry.h"
#include "platform/ui/Ui.h"
#include "shell/ErrorReport.h"
#include "shell/PrgStan.h"
#include "shell/Settings.h"
#include "shell/mdiMenu.h"

#include <QDir>
#include <QFileInfo>

#include <optional>
#include <stdexcept>

namespace admin {

namespace {

const QString kFilter = QStringLiteral("Baza danych (*.mdb)|*.mdb");
const QString kMessageTitle = QStringLiteral("Komunikat");

QWidget *owner()
{
    return shell::mdiMenu::instance();
}

// The password is known only for the database box's current item, and the paths are compared as
// plain text. With "C:/Bazy/A.mdb" in the box, asking for "c:/bazy/a.mdb" gives an empty password.
QString passwordOf(const QString &path)
{
    const std::optional<CurrentDatabase> current = currentDatabase();
    return current && current->path == path ? current->password : QString();
}

// The text an engine error gives the title of a failure box.
QString systemText()
{
    // Meant for catch blocks, where the failure being described is still the current one.
    return shell::currentError().description;
}

// The process's current folder as it was, whatever a chooser does to it.
class CurrentFolderKept {
public:
    // The folder is read on construction and set back on destruction, so early returns and
    // exceptions restore it too. Relative paths elsewhere in the process depend on it.
    CurrentFolderKept() : folder_(QDir::currentPath()) {}
    ~CurrentFolderKept() { QDir::setCurrent(folder_); }
    CurrentFolderKept(const CurrentFolderKept &) = delete;
    CurrentFolderKept &operator=(const CurrentFolderKept &) = delete;

private:
    QString folder_;
};

// The chosen file normalised into a database's name; nothing when the chooser was cancelled or
// gave no name.
std::optional<QString> chosenDatabase(const std::optional<QString> &chosen)
{
    if (!chosen || chosen->isEmpty())
        return std::nullopt;
    return normalisedDatabasePath(*chosen);
}

// The password the chosen copy opens with (the database's own first, then as the user types it);
// nothing when it does not open as a database or the user gave no password, and then the user has
// been told or has cancelled.
std::optional<QString> copyPassword(const QString &copy, const QString &password)
{
    // Each pass tries one password. If the database's own is refused and the user types one that
    // opens the copy, the typed one is returned, so the result may differ from the password of the
    // database being replaced.
    QString tried = password;
    for (;;) {
        try {
            testOpen(copy, tried);
            return tried;
        } catch (const db::DbError &error) {
            // Only a wrong password is worth another try. Every other error leaves the loop for
            // the message that the file is not a database.
            if (error.number() != db::err::NotValidPassword)
                break;
            const std::optional<QString> typed = connection::askDatabasePassword(entryNameOf(copy));
            // Cancelling the password prompt returns without that message, since the user ended
            // the attempt knowingly.
            if (!typed)
                return std::nullopt;
            tried = *typed;
        } catch (...) {
            break;
        }
    }
    ui::message(owner(), QStringLiteral("Wybrany plik nie jest bazą danych: ") + copy, ui::Icon::Exclamation,
                kMessageTitle);
    return std::nullopt;
}

// The list entry and the database box follow a renamed file (the registry entry has followed it).
void recordNewName(const QString &newName, const QString &newPath)
{
    // The entry is found through the box's current index, so it has to be updated before the box
    // is filled again. Setting the value afterwards makes the renamed file the current item.
    if (connection::BaseListEntry *entry = currentEntry()) {
        entry->Plik = newPath;
        entry->Nazwa = newName;
    }
    if (shell::mdiMenu *window = shell::mdiMenu::instance()) {
        connection::BaseListCombo(*window->cmbBaza());
        window->cmbBaza()->setValue(newPath);
    }
}

// The registry keeps one subkey per listed database, named after the entry; a new name is checked
// against these.
QStringList entryNames()
{
    QStringList names;
    reg::RegSubKeysList(shell::suiteSubKey(QStringLiteral("Bazy danych")), names);
    return names;
}

// Steps 7 to 12 of the restore, after the question.
void restore(const QString &path, const QString &copy, const QString &copyPass, const QString &safety)
{
    // Taken before disconnecting, like the other values the work needs.
    const QString password = passwordOf(path);
    const QString work = shell::nativeFolder(shell::settings().FolderRoboczy);
    connection::BaseDisconnect();
    bool restored = false;
    {
        ui::HourglassGuard busy;
        // Checked before the file is opened, because the safety path is empty when no work folder
        // is set. A bad folder leaves the database as it was, and the reconnection below still
        // takes place.
        if (work.isEmpty() || !QFileInfo(work).isDir()) {
            ui::message(owner(),
                        QStringLiteral("Błędny folder roboczy: ") + work +
                            QStringLiteral(". Ustaw folder roboczy: Menu Narzędzia polecenie Parametry programu, "
                                           "zakładka FOldery."),
                        ui::Icon::Exclamation, kMessageTitle);
        } else {
            std::optional<HeldDatabase> held;
            try {
                // The hold starts before the safety copy and lasts through the replacement, so no
                // other program can change the file between the two.
                held.emplace(path, password);
                db::copyDatabase(held->database(), safety);
            } catch (...) {
                ui::message(owner(), QStringLiteral("Błąd kopiowania pliku bazy: ") + path, ui::Icon::None,
                            systemText());
                // An empty hold tells the next block that no safety copy exists, and the
                // replacement is then not attempted.
                held.reset();
            }
            if (held) {
                try {
                    held->database().replaceWith(copy, copyPass);
                    restored = true;
                } catch (...) {
                    ui::message(owner(),
                                QStringLiteral("Błąd kopiowania pliku z archiwum: ") + copy +
                                    QStringLiteral(". Przywrócona zostanie pierwotna wersja bazy."),
                                ui::Icon::None, systemText());
                }
                // Has to be released before the reconnection, which could not open a file still
                // held exclusively.
                held.reset();
            }
        }
    }
    // The reconnection is the first operand, so it runs after a failure as well. The program
    // parameters are read again only when the restored file is in place and open.
    if (reconnect(QStringLiteral("Ponowne otwarcie bazy nie powiodło się. Zamknij i uruchom program ponownie.")) &&
        restored)
        shell::ParametryProgramuOdczyt();
}

} // namespace

void BaseSaveAs(const QString &path)
{
    // Declared outside the try block because the copying below still needs it after the folder
    // guard has ended.
    std::optional<QString> target;
    try {
        const CurrentFolderKept kept;
        const QFileInfo file(path);
        ui::FileChoice choice;
        choice.title = QStringLiteral("Zapisz bazę: ") + entryNameOf(path) + QStringLiteral(" jako...");
        choice.folder = file.absolutePath();
        choice.fileName = file.fileName();
        choice.filter = kFilter;
        target = chosenDatabase(ui::chooseSaveFile(owner(), choice));
        if (!target)
            return;
        // Comes before the question about overwriting: the database's own file exists too and
        // would otherwise be offered for replacement by itself.
        if (sameFile(*target, path)) {
            ui::message(owner(), QStringLiteral("Nie można zapisać bazy w miejsce istniejącej bazy: ") + path,
                        ui::Icon::Information);
            return;
        }
        if (QFileInfo::exists(*target) &&
            !ui::askYesNo(owner(),
                          QStringLiteral("Plik o nazwie ") + *target +
                              QStringLiteral(" istnieje na dysku. Zastapić istniejący plik?"),
                          ui::Answer::Yes))
            return;
        // Asked last, so that cancelling any earlier step leaves the user's windows open.
        if (!closeOtherWindows(QStringLiteral("Przed zapisaniem bazy wymagane jest zamknięcie wszystkich okien "
                                              "programu. Zamknąć okna i kontynuować?")))
            return;
    } catch (...) {
        shell::ErrorReport(QStringLiteral("BaseSaveAs"));
        return;
    }
    const QString password = passwordOf(path);
    connection::BaseDisconnect();
    {
        ui::HourglassGuard busy;
        try {
            // A failed copy is shown and does not return, since the database has been disconnected
            // and must be opened again either way.
            db::copyDatabase(path, password, *target);
        } catch (...) {
            ui::message(
                owner(),
                QStringLiteral("Aby wykonać kopię bazy wymagane jest zamknięcie innych aplikacji korzystających "
                               "z bazy."),
                ui::Icon::Exclamation,
                QStringLiteral("Błąd kopiowania pliku: ") + *target + QStringLiteral(" - ") + systemText());
        }
    }
    // The box still points at the original database, so the program goes back to that one and not
    // to the new copy.
    reconnect(
        QStringLiteral("Ponowne otwarcie bazy po zapisaniu nie powiodło się. Zamknij i uruchom program ponownie."),
        ui::Icon::Critical);
}

void BaseReapir(const QString &path)
{
    if (path.isEmpty())
        return;
    const QFileInfo file(path);
    // The file must be there under exactly this name, letter case included.
    if (!file.isFile() || !file.dir().entryList(QDir::Files | QDir::Hidden).contains(file.fileName()))
        return;
    const QString fileName = file.fileName();
    if (!ui::askYesNo(owner(),
                      QStringLiteral("Wykonana zostanie próba naprawy bazy danych ") + fileName +
                          QStringLiteral(". Naprawić bazę danych?"),
                      ui::Answer::Yes))
        return;
    if (!closeOtherWindows(QStringLiteral("Przed wykonaniem naprawy bazy wymagane jest zamknięcie wszystkich okien "
                                          "programu. Zamknąć okna i kontynuować?")))
        return;
    const QString password = passwordOf(path);
    const QString reopenFailure =
        QStringLiteral("Ponowne otwarcie bazy po naprawie nie powiodło się. Zamknij i uruchom program ponownie.");
    connection::BaseDisconnect();
    statusText(QStringLiteral("Naprawa bazy ") + fileName + QStringLiteral("..."));
    bool rebuilt = false;
    {
        ui::HourglassGuard busy;
        try {
            // An empty result is a success as well: the user sees the success box, but the flag
            // stays false and the parameters are not read again. An exception skips both.
            rebuilt = !db::repairDatabase(path, password).isEmpty();
            ui::message(owner(),
                        QStringLiteral("Operacja naprawy bazy: ") + fileName +
                            QStringLiteral(" zakończyła się sukcesem."),
                        ui::Icon::Information, kMessageTitle);
        } catch (...) {
            shell::ErrorReport(QStringLiteral("BaseReapir"));
        }
    }
    // The condition always reconnects, even after a failed repair, and adds the second reading of
    // the parameters only for a rebuilt file that opened.
    if (reconnect(reopenFailure, ui::Icon::Critical) && rebuilt)
        shell::ParametryProgramuOdczyt();
    statusText(QString());
}

bool newNameAccepted(const QString &typed, const QString &oldName, QString &name)
{
    // The trimmed name is handed back even when it is refused, and the refusal message shows it: "
    // Sklep " becomes "Sklep". The check itself receives the text as typed.
    name = typed.trimmed();
    switch (checkNewName(typed, oldName, entryNames())) {
    // An empty name is turned down without a message, unlike a refused one.
    case NameCheck::Empty:
        return false;
    case NameCheck::Refused:
        ui::message(owner(), QStringLiteral("Nieprawidłowa nazwa bazy danych: ") + name, ui::Icon::Exclamation);
        return false;
    case NameCheck::Accepted:
        break;
    }
    return true;
}

bool BaseRename(const QString &path, const QString &oldName, const QString &newName)
{
    QString name;
    if (!newNameAccepted(newName, oldName, name))
        return false;
    // An unchanged name counts as success and ends here, before the disconnection and the safety
    // copy.
    if (name == oldName)
        return true;
    // The file stays in its folder and only its name changes: "C:/Bazy/Stara.mdb" renamed to
    // "Nowa" becomes "C:/Bazy/Nowa.mdb".
    const QString newPath = QFileInfo(path).dir().filePath(name + QStringLiteral(".mdb"));
    const QString safety = pathBeside(QDir(maintenanceWorkFolder()).filePath(renameSafetyName(oldName)), path);
    // A change of letter case alone, such as "baza" to "Baza", can find the new path already
    // present as the very same file. That is no other database about to be lost, so no question is
    // asked.
    if (QFileInfo::exists(newPath) && !sameFile(newPath, path) &&
        !ui::askYesNo(
            owner(),
            QStringLiteral("Baza danych o nazwie: ") + name +
                QStringLiteral(" istnieje na dysku. Baza może zawierać dane. Zamiana nazwy bazy spowoduje "
                               "usunięcie istniejącego pliku bazy. Operacja jest nieodwracalna. Kontynuować?"),
            ui::Answer::No))
        return false;
    const QString password = passwordOf(path);
    connection::BaseDisconnect();
    bool renamed = false;
    {
        ui::HourglassGuard busy;
        std::optional<HeldDatabase> held;
        try {
            // Hold first, then the safety copy through the held database. If either fails, the
            // hold is emptied and the move below is skipped, so the file keeps its old name.
            held.emplace(path, password);
            db::copyDatabase(held->database(), safety);
        } catch (...) {
            held.reset();
            ui::message(
                owner(),
                QStringLiteral("Błąd kopiowania pliku: ") + path +
                    QStringLiteral(". Sprawź czy baza nie jest otwarta przez inny program i/lub użytkownika oraz "
                                   "ilość wolnego miejsca na dysku."),
                ui::Icon::Exclamation, QStringLiteral("Błąd zmiany bazy danych"));
        }
        if (held) {
            try {
                moveListedDatabase(held->database(), oldName, newPath);
                renamed = true;
            } catch (...) {
                ui::message(
                    owner(),
                    QStringLiteral("Błąd zmiany nazwy bazy: ") + oldName +
                        QStringLiteral(". Sprawź czy baza nie jest otwarta przez inny program i/lub użytkownika."),
                    ui::Icon::Exclamation, QStringLiteral("Błąd zmiany nazwy bazy danych"));
            }
            held.reset();
        }
    }
    // Must come before the reconnection, which opens the box's current item: the old path no
    // longer exists after the move. After a failed move the box keeps the old path, which is then
    // the right one.
    if (renamed)
        recordNewName(name, newPath);
    reconnect(QStringLiteral("Ponowne otwarcie bazy po zmianie nazwy nie powiodło się. Zamknij i uruchom program "
                             "ponownie."));
    // Reports the renaming, not the reconnection: a renamed file that did not open again still
    // gives true.
    return renamed;
}

// The order is note, move, settle. The note names the target before the file moves, so an
// interruption in between leaves a trace in the registry. The database passed in must be open, as
// the move works on it.
void moveListedDatabase(db::Database &database, const QString &oldName, const QString &newPath)
{
    // Without its note a rename stopped half-way could not be finished at the next start.
    if (!shell::RegBaseRenameNote(oldName, newPath))
        throw std::runtime_error("the new name could not be noted in the registry");
    try {
        database.moveTo(newPath, true);
    } catch (...) {
        // Settled on failure too, with the same call as after success, so that no note outlives
        // the attempt. The error is then thrown on for the caller to show.
        shell::RegBaseRenameSettle(oldName);
        throw;
    }
    shell::RegBaseRenameSettle(oldName);
}

void BaseFromArchiw(const QString &path)
{
    // These three outlive the try block because the restore runs after it, once the chooser's
    // folder change has been undone.
    std::optional<QString> copy;
    std::optional<QString> copyPass;
    QString safety;
    try {
        const CurrentFolderKept kept;
        const QString fileName = QFileInfo(path).fileName();
        ui::FileChoice choice;
        choice.title = QStringLiteral("Odtwórz z kopi: ") + entryNameOf(path);
        choice.folder = shell::nativeFolder(shell::settings().FolderArchiwum);
        // Proposes the name the main copy is stored under: for "Sklep.mdb" the chooser starts at
        // "Kopia Sklep.mdb".
        choice.fileName = QStringLiteral("Kopia ") + fileName;
        choice.filter = kFilter;
        choice.mustExist = true;
        copy = chosenDatabase(ui::chooseOpenFile(owner(), choice));
        if (!copy)
            return;
        if (sameFile(*copy, path)) {
            ui::message(owner(), QStringLiteral("Baza archiwalna nie może być aktualną wersją bazy: ") + path,
                        ui::Icon::Information);
            return;
        }
        // The copy is opened as a test while the current database is still connected, so an
        // unusable file is turned down before any window is closed.
        copyPass = copyPassword(*copy, passwordOf(path));
        if (!copyPass)
            return;
        if (!closeOtherWindows(QStringLiteral("Przed odtworzeniem bazy wymagane jest zamknięcie wszystkich okien "
                                              "programu. Zamknąć okna i kontynuować?")))
            return;
        const QString work = shell::nativeFolder(shell::settings().FolderRoboczy);
        const QString proposed = QDir(work).filePath(fileName);
        safety = work.isEmpty() ? QString() : freePath(proposed, path);
        // A name already taken is not overwritten: the copy's own name is told instead of the folder.
        const QString keptIn = safety.isEmpty() || safety == proposed ? work : safety;
        if (!ui::askYesNo(
                owner(),
                QStringLiteral("Aktualna wersja bazy: ") + path + QStringLiteral(" zostanie zastąpiona kopią: ") +
                    *copy +
                    QStringLiteral(". Przed zastąpieniem aktualna wersja bazy zostanie skopiowana do katalogu "
                                   "roboczego: ") +
                    keptIn + QStringLiteral(". Zastąpić aktualną wersję bazy kopią?"),
                ui::Answer::No, kMessageTitle))
            return;
    } catch (...) {
        shell::ErrorReport(QStringLiteral("BaseFromArchiw"));
        return;
    }
    // Everything has been agreed by now and both optionals hold a value, since each empty case
    // returned above.
    restore(path, *copy, *copyPass, safety);
}

// The menu commands act on the database box's current item and do nothing when it has none. The
// path is passed from a local copy, so it stays valid while the box is changed or the database is
// disconnected.
void ZapiszJako()
{
    if (const std::optional<CurrentDatabase> current = currentDatabase())
        BaseSaveAs(current->path);
}

void Napraw()
{
    if (const std::optional<CurrentDatabase> current = currentDatabase())
        BaseReapir(current->path);
}

void OtworzKopie()
{
    if (const std::optional<CurrentDatabase> current = currentDatabase())
        BaseFromArchiw(current->path);
}

} // namespace admin
