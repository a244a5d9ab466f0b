#include "connection/BaseList.h"

#include "connection/BaseCheck.h"
#include "connection/Connection.h"

#include "platform/db/Workspace.h"
#include "schema/CreateAndUpgrade.h"
#include "platform/registry/Registry.h"
#include "platform/ui/Ui.h"
#include "shell/ErrorReport.h"
#include "shell/Settings.h"
#include "shell/SkipFailure.h"
#include "shell/ValueCombo.h"
#include "shell/mdiMenu.h"

#include <QDir>
#include <QFileInfo>

namespace connection {

namespace {

const QString kReplica = QStringLiteral("Replika ");

ScheduledMaintenance &maintenanceHook()
{
    static ScheduledMaintenance hook;
    return hook;
}

QString listKey()
{
    return shell::suiteSubKey(QStringLiteral("Bazy danych"));
}

QString entryKey(const QString &name)
{
    return listKey() + QLatin1Char('\\') + name;
}

void statusText(const QString &text)
{
    if (shell::mdiMenu *window = shell::mdiMenu::instance())
        window->StatusText(text);
}

QString fileNameOf(const QString &path)
{
    return QFileInfo(path).fileName();
}

QString withoutExtension(const QString &fileName)
{
    return fileName.size() >= 4 ? fileName.chopped(4) : QString();
}

bool boxHolds(const shell::ValueCombo &box, const QString &path)
{
    for (int i = 0; i < box.count(); ++i)
        if (box.itemData(i).toString() == path)
            return true;
    return false;
}

// Adds the item and its entry together and selects the item.
void addListed(shell::ValueCombo &box, const QString &text, const BaseListEntry &entry)
{
    box.addEntry(entry.Plik, text);
    BaseList().append(entry);
    box.setCurrentIndex(box.count() - 1);
}

BaseListEntry checkedEntry(const QString &name, const QString &path, const CheckedBase &checked, bool replica)
{
    BaseListEntry entry;
    entry.Nazwa = name;
    entry.Plik = path;
    entry.Haslo = checked.password;
    entry.ReadOnly = checked.readOnly;
    entry.Uzytkownik = checked.user;
    entry.Replika = replica;
    return entry;
}

// The file of an active entry: checked, listed once however many entries name it, and its
// scheduled maintenance run.
bool readPresent(shell::ValueCombo &box, const QString &name, const QString &path)
{
    statusText(QStringLiteral("Sprawdzanie bazy ") + fileNameOf(path) + QStringLiteral("..."));
    CheckedBase checked;
    if (!BaseCheck(path, true, false, true, checked))
        return false;
    if (!boxHolds(box, path))
        addListed(box, name, checkedEntry(withoutExtension(fileNameOf(path)), path, checked, false));
    // The maintenance reports its own failures; the list is read on.
    shell::skipFailure([&] {
        if (maintenanceHook())
            maintenanceHook()(path, checked.password);
    });
    return true;
}

// An active entry whose file is missing: its replica when the entry allows one, else the offer to
// forget the entry.
bool readMissing(shell::ValueCombo &box, const QString &name, const QString &path)
{
    const QString key = entryKey(name);
    if (reg::RegStringRead(key, QStringLiteral("Replika"), QString()) != QLatin1String("1")) {
        const bool remove = ui::ask(shell::mdiMenu::instance(),
                                    QStringLiteral("Brak dostępu do pliku bazy: ") + path +
                                        QStringLiteral(". Sprawdź plik, dysk lub połączenie sieciowe. Usunąć "
                                                       "wskazanie do bazy?"),
                                    ui::Buttons::YesNo, ui::Icon::Question, ui::Answer::No) == ui::Answer::Yes;
        if (remove && !reg::RegKeyTreeDelete(listKey(), name))
            ui::message(shell::mdiMenu::instance(), QStringLiteral("Błąd usuwania klucza bazy z rejestru."));
        return false;
    }
    const QString open = reg::RegStringRead(key, QStringLiteral("Replika otworz"), QString());
    const QString folder = reg::RegStringRead(key, QStringLiteral("Replika folder"), QString());
    const QString replica = QDir(shell::nativeFolder(folder)).filePath(kReplica + fileNameOf(path));
    if (open != QLatin1String("1") || !QFileInfo(replica).isFile())
        return false;
    statusText(QStringLiteral("Sprawdzanie repliki bazy ") + fileNameOf(path) + QStringLiteral("..."));
    CheckedBase checked;
    if (!BaseCheck(replica, true, false, true, checked))
        return false;
    if (!boxHolds(box, replica))
        addListed(box, kReplica + name,
                  checkedEntry(kReplica + withoutExtension(fileNameOf(path)), replica, checked, true));
    return true;
}

// The name a file is registered under: its display name, unless another file is registered so
// already (that entry and its schedule are kept; this one gets a number). A "\" would make a
// subkey of the name, so it is replaced.
QString registeredName(const QString &displayName, const QString &path)
{
    QString base = displayName;
    base.replace(QLatin1Char('\\'), QLatin1Char('_'));
    QString name = base;
    for (int number = 2; reg::RegKeyExists(entryKey(name)); ++number) {
        if (reg::RegStringRead(entryKey(name), QStringLiteral("Folder"), QString()) == path)
            break;
        name = base + QStringLiteral(" (%1)").arg(number);
    }
    return name;
}

} // namespace

QList<BaseListEntry> &BaseList()
{
    static QList<BaseListEntry> list;
    return list;
}

void setScheduledMaintenance(ScheduledMaintenance maintenance)
{
    maintenanceHook() = std::move(maintenance);
}

bool BaseListRead(shell::ValueCombo &box, const QStringList &keys)
{
    statusText(QStringLiteral("Odczyt danych z podręcznej listy baz..."));
    bool result = false;
    {
        ui::HourglassGuard busy;
        for (const QString &name : keys) {
            if (name.isEmpty())
                continue;
            const QString key = entryKey(name);
            const QString path = reg::RegStringRead(key, QStringLiteral("Folder"), QString());
            const QString active = reg::RegStringRead(key, QStringLiteral("Aktywna"), QString());
            if (path.isEmpty() || active != QLatin1String("1"))
                continue;
            const bool passed = QFileInfo(path).isFile() ? readPresent(box, name, path) : readMissing(box, name, path);
            result = result || passed;
        }
        const QString shown = shell::RegParProgRead(QStringLiteral("Baza"), QString());
        if (!shown.isEmpty()) {
            const int at = box.findText(shown);
            if (at >= 0)
                box.setCurrentIndex(at);
        }
    }
    statusText(QString());
    return result;
}

bool BaseOpen(shell::ValueCombo &box)
{
    ui::FileChoice choice;
    choice.title = QStringLiteral("Wskaż bazę danych programu ") + shell::programTitle();
    choice.folder = shell::nativeFolder(shell::settings().FolderBaza);
    choice.fileName = QStringLiteral("*.mdb");
    choice.filter = QStringLiteral("Baza danych (*.mdb)|*.mdb");
    choice.mustExist = true;
    const std::optional<QString> chosen = ui::chooseOpenFile(shell::mdiMenu::instance(), choice);
    if (!chosen || chosen->isEmpty())
        return false;
    const QString path = *chosen;

    CheckedBase checked;
    if (!BaseCheck(path, true, true, true, checked))
        return false;
    const QString displayName = withoutExtension(fileNameOf(path));
    if (!boxHolds(box, path)) {
        box.addEntry(path, displayName);
        BaseList().append(checkedEntry(displayName, path, checked, false));
        if (!displayName.startsWith(QLatin1String("Replika")) &&
            ui::askYesNo(shell::mdiMenu::instance(),
                         QStringLiteral("Dodać bazę: ") + displayName + QStringLiteral(" do podręcznej listy baz?"),
                         ui::Answer::Yes))
            shell::RegBaseKeySave(registeredName(displayName, path), path);
    }
    // Selecting by the program raises no change of the box, so the database is not switched here.
    box.setValue(path);

    if (!BaseConnected()) {
        const qsizetype at = box.currentIndex();
        const BaseListEntry entry = at >= 0 && at < BaseList().size() ? BaseList().at(at) : BaseListEntry{};
        BaseConnect(path, entry.Haslo, entry.ReadOnly, false);
    } else {
        db::Workspace::handOver({}); // the checked file is not connected now: it is let go
    }
    // Commands that need a database are only offered when one is open.
    if (BaseConnected())
        shell::MenuDostep(true);
    return true;
}

void BaseListCombo(shell::ValueCombo &box)
{
    box.clearEntries();
    for (const BaseListEntry &entry : BaseList())
        box.addEntry(entry.Plik, entry.Nazwa);
}

QString FirstUseDatabase()
{
    // The settings it needs, read as the start-up reads them (which it then does again).
    shell::RegPakietKeyCreate();
    shell::RegPakietKeyOpen();
    QStringList names;
    if (reg::RegSubKeysList(listKey(), names))
        return {};
    const QString stored = shell::nativeFolder(shell::settings().FolderBaza);
    const QString folder = !stored.isEmpty() && QFileInfo(stored).isDir() ? stored : shell::userDataFolder();
    const QString path = QDir(folder).filePath(QStringLiteral("Vendro.mdb"));
    if (!QFileInfo::exists(path)) {
        try {
            schema::createDatabase(path);
        } catch (const db::DbError &) {
            // Said at the start itself: the program then starts with no database.
            shell::ErrorReport(QStringLiteral("FirstUseDatabase"));
            return {};
        }
    }
    shell::RegBaseKeySave(QStringLiteral("Vendro"), path);
    // A new database's one user is the administrator without a password: a newcomer starts as him
    // instead of facing the login window.
    if (shell::RegProgStringRead(QStringLiteral("Uzytkownik"), QString()).isEmpty())
        shell::RegProgStringSave(QStringLiteral("Uzytkownik"), QStringLiteral("AD"));
    return path;
}

} // namespace connection
