/*
 * Reads and writes the program's stored configuration: its own values, the entries of known
 * databases, printer margins and report texts, each under a subkey of one suite key. Start-up
 * values are loaded through tables of names, defaults and member pointers into the single Settings
 * record, while other values are read from the store on request. RegPakietKeyCreate and
 * RegPakietKeyOpen set the program's key in that record, and programKey() derives it from the
 * title until then. Many operations run through guarded(), which reports a failure and lets the
 * caller continue. The folder functions at the end choose between a stored path, an override and a
 * standard location.
 */
#include "shell/Settings.h"

#include "shell/ErrorReport.h"
#include "shell/ParProgCache.h"

#include "platform/registry/Registry.h"
#include "platform/ui/Ui.h"

#include <QCoreApplication>
#include <QDir>
#include <QIcon>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QStandardPaths>

#include <cmath>
#include <functional>
#include <limits>
#include <utility>

namespace shell {

namespace {

const QString kSuiteKey = QStringLiteral("SOFTWARE\\Orvane Software\\Kalvor");

// Where the program parameters dialog keeps the folders, with the record's field of each; the order
// is the order of reading and writing.
const std::pair<const char *, QString Settings::*> kFolders[] = {
    {"Folder baza", &Settings::FolderBaza},           {"Folder archiwum", &Settings::FolderArchiwum},
    {"Folder roboczy", &Settings::FolderRoboczy},     {"Folder pomoc", &Settings::FolderPomoc},
    {"Folder dokumenty", &Settings::FolderDokumenty}, {"Folder raport", &Settings::FolderRaport},
    {"Folder pakiet", &Settings::FolderPakiet},
};

// Ties a stored value to its default and to the record's member that receives it. A new start-up
// setting needs just a row in the table below: RegPakietKeyOpen then loads it and programDefault
// knows its default.
struct Field {
    const char *name;
    const char *defaultText;
    QString Settings::*field;
};

// The rest of the settings read once at start-up.
const Field kStartFields[] = {
    {"Popraw2Click", "1", &Settings::PoprawDwuklik},
    {"Nie zamykaj", "0", &Settings::NieZamykajNowy},
    {"Bez MAPI", "0", &Settings::PocztaTryb},
    {"Auto Refresh", "0", &Settings::AutoRefreshMin},
    {"Rozmiar czcionki kartoteki", "8", &Settings::CzcionkaKartoteki},
    {"Rozmiar czcionki slownika", "8", &Settings::CzcionkaSlownika},
    {"Rozmiar MDI", "", &Settings::RozmiarMdi},
};

// Shared by the table below and KolorTlaOdczyt, so both ways of reading the colour fall back to
// the same text.
const char kKolorTlaDefault[] = "-2147483624";

// A name, or the beginning of one, with its default as text. The tables below also use it for
// database schedules and printer margins.
struct Default {
    const char *name;
    const char *text;
};

// Every other value the program keeps under its key, with the default its readers give.
const Default kDefaults[] = {
    {"Kolor tla", kKolorTlaDefault},
    {"Instancje", "1"},
    {"Uzytkownik", ""},
    {"Okno start", ""},
    {"Zapisz przy wyjsciu", "0"},
    {"Zapisz błędy", "0"},
    {"Format skanu", "jpg"},
    {"Wpisz kontrahenta width", "0"},
    {"Baza", ""},
    {"Rejestr sprzedazy", ""},
    {"Rejestr zakupow", ""},
    {"Miesiac", ""},
    {"Rok", ""},
    {"Szybkie wyszukiwanie", "0"},
    {"Adres bledow", "bledy@orvane.example"},
    {"Pytanie adres", "pytania@orvane.example"},
    {"Pytanie odbiorca", "Orvane Software"},
    {"Strona programu", "https://www.orvane.example/vendro"},
};

// Families of values named by a prefix and a currency code or window caption.
const Default kPrefixDefaults[] = {
    {"Kurs ", ""},
    {"Kol ", "0"},
    {"Order ", "1"},
};

// Returns a reference to one of two process-wide strings, so the setters assign through it. Empty
// means that no override is set.
QString &folderOverride(bool programOne)
{
    static QString program;
    static QString user;
    return programOne ? program : user;
}

// Runs one operation of this module; a failure is reported under the operation's name.
template <typename F>
void guarded(const char *procedure, F &&operation)
{
    // Nothing is rolled back: whatever the operation wrote before it threw stays written, and the
    // steps after that point are skipped.
    try {
        operation();
    } catch (...) {
        ErrorReport(QString::fromUtf8(procedure));
    }
}

// Makes the folder with its missing parents; an existing one is no error. Permissions are touched
// only when some are given, so the default argument leaves them as they are.
QString ensuredFolder(const QString &path, QFile::Permissions permissions = {})
{
    QDir().mkpath(path);
    if (permissions.toInt() != 0)
        QFile::setPermissions(path, permissions);
    return path;
}

// The name becomes one level of the key path, so each database has its own subkey and renaming an
// entry means writing another key.
QString baseKey(const QString &name)
{
    return suiteSubKey(QStringLiteral("Bazy danych")) + QLatin1Char('\\') + name;
}

// Paper is a level below the printer, so one printer keeps separate margins for each paper.
QString printerKey(const QString &printer, const QString &paper)
{
    return suiteSubKey(QStringLiteral("Drukarki")) + QLatin1Char('\\') + printer + QLatin1Char('\\') + paper;
}

QString reportKey(const QString &caption)
{
    return suiteSubKey(QStringLiteral("Raporty")) + QLatin1Char('\\') + caption;
}

} // namespace

// ---- The program ------------------------------------------------------------------------------

QIcon programIcon()
{
    return QIcon(QStringLiteral(":/icons/vendro.svg"));
}

QString programTitle()
{
    const QString title = ui::programTitle();
    return title.isEmpty() ? QString::fromUtf8(ProductName) : title;
}

QString programVersion()
{
    return QStringLiteral("%1.%2.%3").arg(VersionMajor).arg(VersionMinor).arg(VersionRevision);
}

QString suiteKey()
{
    return kSuiteKey;
}

QString suiteSubKey(const QString &name)
{
    return kSuiteKey + QLatin1Char('\\') + name;
}

// ---- The settings record -----------------------------------------------------------------------

Settings &settings()
{
    static Settings record;
    return record;
}

// The fallback is the same path that RegPakietKeyCreate and RegPakietKeyOpen store, so values read
// before either has run come from the same key.
QString programKey()
{
    const QString &key = settings().RegProgramKey;
    return key.isEmpty() ? kSuiteKey + QLatin1Char('\\') + programTitle() : key;
}

void RegPakietKeyCreate()
{
    guarded("RegPakietKeyCreate", [] {
        // Set before any key is made, because the later steps use the record's copy. The suite key
        // is created ahead of its subkeys.
        settings().RegProgramKey = kSuiteKey + QLatin1Char('\\') + programTitle();
        reg::RegKeyCreate(kSuiteKey);
        reg::RegKeyCreate(suiteSubKey(QStringLiteral("Bazy danych")));
        reg::RegKeyCreate(suiteSubKey(QStringLiteral("Filtry")));
        reg::RegKeyCreate(settings().RegProgramKey);
        reg::RegKeyCreate(suiteSubKey(QStringLiteral("Raporty")));
        const QString name = QStringLiteral("Zapisz przy wyjsciu");
        // Puts the stored value, or "0", into the parameter cache under the same name.
        parProgCacheStart(name, reg::RegStringRead(settings().RegProgramKey, name, QStringLiteral("0")));
    });
}

void RegPakietKeyOpen()
{
    guarded("RegPakietKeyOpen", [] {
        Settings &record = settings();
        record.RegProgramKey = kSuiteKey + QLatin1Char('\\') + programTitle();
        // The record's present value serves as the default, so a folder that was already set
        // survives when nothing is stored for it.
        for (const auto &[name, field] : kFolders)
            record.*field = reg::RegStringRead(record.RegProgramKey, QString::fromUtf8(name), record.*field);
        for (const Field &f : kStartFields)
            record.*f.field =
                reg::RegStringRead(record.RegProgramKey, QString::fromUtf8(f.name), QString::fromUtf8(f.defaultText));
        // The running version is written after the settings have been read; if a read throws, the
        // stored version stays as it was.
        reg::RegStringSave(record.RegProgramKey, QStringLiteral("Wersja"), programVersion());
    });
}

void RegPakietKeySave()
{
    guarded("RegPakietKeySave", [] {
        const Settings &record = settings();
        // Folders go under the program's own key and also under the suite key. The other start-up
        // settings are not written here.
        for (const QString &key : {programKey(), kSuiteKey})
            for (const auto &[name, field] : kFolders)
                reg::RegStringSave(key, QString::fromUtf8(name), record.*field);
    });
}

void KolorTlaOdczyt()
{
    settings().KolorTla = RegProgStringRead(QStringLiteral("Kolor tla"), QString::fromLatin1(kKolorTlaDefault));
}

// ---- Program values ----------------------------------------------------------------------------

QString RegProgStringRead(const QString &name, const QString &defaultText)
{
    return reg::RegStringRead(programKey(), name, defaultText);
}

void RegProgStringSave(const QString &name, const QString &text)
{
    reg::RegStringSave(programKey(), name, text);
}

// Exact names are searched before prefixes, so a full name wins over a family it might also fit.
// "Order " followed by a caption gives "1", "Kurs EUR" gives empty text, and an unknown name gives
// a null string.
QString programDefault(const QString &name)
{
    for (const auto &[folder, field] : kFolders)
        if (name == QLatin1String(folder))
            return {};
    for (const Field &f : kStartFields)
        if (name == QLatin1String(f.name))
            return QString::fromUtf8(f.defaultText);
    // This table needs the UTF-8 conversion because it holds a name with Polish letters, which a
    // Latin-1 comparison would never match.
    for (const Default &d : kDefaults)
        if (name == QString::fromUtf8(d.name))
            return QString::fromUtf8(d.text);
    for (const Default &d : kPrefixDefaults)
        if (name.startsWith(QLatin1String(d.name)))
            return QString::fromUtf8(d.text);
    return {};
}

QString programSetting(const QString &name)
{
    return RegProgStringRead(name, programDefault(name));
}

// Accepts a comma or a dot as the decimal sign and returns the fallback for text that is no
// number. The caller picks a fallback it can tell apart if it must notice damaged text.
qint64 settingNumber(const QString &text, qint64 fallback)
{
    QString trimmed = text.trimmed();
    trimmed.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    // Whole numbers are taken here without passing through a double, so their digits stay exact.
    // Only fractions, exponents such as "1e3" and values too long for qint64 go on to the reading
    // below.
    const qint64 whole = trimmed.toLongLong(&ok);
    if (ok)
        return whole;
    const double value = QLocale::c().toDouble(trimmed, &ok);
    // Beyond 2^62 a double no longer tells neighbouring whole numbers apart; such a setting is damaged.
    constexpr double limit = 4611686018427387904.0;
    if (!ok || !std::isfinite(value) || std::fabs(value) >= limit)
        return fallback;
    // Rounds by the current floating-point mode, by default to nearest with ties to even: "7,6"
    // gives 8, "2,5" gives 2 and "3,5" gives 4.
    return static_cast<qint64>(std::nearbyint(value));
}

const QStringList &gridFontSizes()
{
    static const QStringList sizes = {QStringLiteral("8"),  QStringLiteral("10"), QStringLiteral("12"),
                                      QStringLiteral("14"), QStringLiteral("15"), QStringLiteral("17")};
    return sizes;
}

// Only the listed sizes are let through: " 12 " gives 12, while "9" or empty text gives the first
// of the list, 8. The list must therefore never be empty.
int gridFontSize(const QString &setting)
{
    const QString size = setting.trimmed();
    return gridFontSizes().contains(size) ? size.toInt() : gridFontSizes().constFirst().toInt();
}

QString AdresBledow()
{
    return programSetting(QStringLiteral("Adres bledow"));
}

QString PytanieAdres()
{
    return programSetting(QStringLiteral("Pytanie adres"));
}

QString PytanieOdbiorca()
{
    return programSetting(QStringLiteral("Pytanie odbiorca"));
}

QString StronaProgramu()
{
    return programSetting(QStringLiteral("Strona programu"));
}

// ---- Database entries, printers, reports -----------------------------------------------------

namespace {

// The schedule of a new entry, also the defaults its values are copied with on a rename.
const Default kBaseSchedule[] = {
    {"Aktywna", "1"},
    {"Defragmentacja", "0"},
    {"Defragmentacja potwierdz", "0"},
    {"Defragmentacja co dni", "30"},
    {"Kopia", "0"},
    {"Kopia potwierdz", "0"},
    {"Kopia co dni", "3"},
};

// Copied when an entry is renamed; a new entry is written without them.
const char *const kReplicaValues[] = {
    "Replika",       "Replika folder",          "Replika aktualizacja", "Replika aktualizacja potwierdz",
    "Replika zapis", "Replika zapis potwierdz", "Replika otworz",
};

// An entry is written whole, in one write of the store, so a process killed meanwhile leaves it as
// it was or complete, never an entry without its folder. Its values: the folder, the schedule, no last runs, the
// copies' folder; each of the schedule's values and the copies' folder as `valueOf` gives it (name, default).
using ValueOf = std::function<QString(const QString &, const QString &)>;
// The callback is the only difference between the two uses: RegBaseKeySave answers with the
// default, RegBaseKeyRename with the old entry's value. The last-run dates bypass it and start
// empty in both cases.
reg::Texts baseEntry(const QString &path, const ValueOf &valueOf)
{
    reg::Texts texts{{QStringLiteral("Folder"), path}};
    for (const Default &d : kBaseSchedule)
        texts.append({QString::fromUtf8(d.name), valueOf(QString::fromUtf8(d.name), QString::fromUtf8(d.text))});
    texts.append({QStringLiteral("Defragmentacja data"), QString()});
    texts.append({QStringLiteral("Kopia data"), QString()});
    texts.append({QStringLiteral("Kopia folder"), valueOf(QStringLiteral("Kopia folder"), settings().FolderArchiwum)});
    return texts;
}

// A stored value of the entry, else the default (not written back: the entry is going).
QString entryValue(const QString &key, const QString &name, const QString &defaultText)
{
    // The store may hold text or a 32-bit number; a number is turned into text, so 30 becomes
    // "30". A value that is absent or of another type gives the default.
    const reg::Value value = reg::RegValueQuery(key, name);
    if (const QString *text = std::get_if<QString>(&value))
        return *text;
    if (const qint32 *number = std::get_if<qint32>(&value))
        return QString::number(*number);
    return defaultText;
}

} // namespace

void RegBaseKeySave(const QString &name, const QString &path)
{
    guarded("RegBaseKeySave", [&] {
        reg::RegStringsSave(baseKey(name),
                            baseEntry(path, [](const QString &, const QString &defaultText) { return defaultText; }));
    });
}

// The two names must differ by more than case, since the old key is deleted after the new one is
// written. When the write reports failure the old entry stays untouched.
void RegBaseKeyRename(const QString &oldName, const QString &newName, const QString &path)
{
    guarded("RegBaseKeyRename", [&] {
        const QString oldKey = baseKey(oldName);
        const auto copied = [&](const QString &name, const QString &defaultText) {
            return entryValue(oldKey, name, defaultText);
        };
        reg::Texts texts = baseEntry(path, copied);
        for (const char *name : kReplicaValues)
            texts.append({QString::fromUtf8(name), copied(QString::fromUtf8(name), settings().FolderArchiwum)});
        // The old entry goes only once the new one stands whole.
        if (reg::RegStringsSave(baseKey(newName), texts))
            reg::RegKeyTreeDelete(suiteSubKey(QStringLiteral("Bazy danych")), oldName);
    });
}

namespace {

// While this value is not empty, a file rename was begun for the entry and its outcome has not
// been recorded yet.
const QString kRenameNote = QStringLiteral("Nowa nazwa pliku");

} // namespace

// Stores the intended path beside the current one, which lets RegBaseRenameSettle work out later
// whether the file was moved. It is not guarded, so an exception reaches the caller, and the
// result tells whether the note was written.
bool RegBaseRenameNote(const QString &name, const QString &newPath)
{
    return reg::RegStringsSave(baseKey(name), {{kRenameNote, newPath}});
}

// Brings an entry into line with what happened to its file. Without a note it changes nothing, so
// it can be called on any entry and repeated.
void RegBaseRenameSettle(const QString &name)
{
    guarded("RegBaseRenameSettle", [&] {
        const QString key = baseKey(name);
        const reg::Value note = reg::RegValueQuery(key, kRenameNote);
        const QString *noted = std::get_if<QString>(&note);
        if (!noted || noted->isEmpty())
            return;
        const QString newPath = *noted;
        const QString oldPath = reg::RegStringRead(key, QStringLiteral("Folder"), QString());
        // The rename counts as done only if the old file is gone and the new one is there. With
        // "Alfa.mdb" missing and "Beta.mdb" present, the entry "Alfa" becomes "Beta".
        if (!QFileInfo::exists(oldPath) && QFileInfo::exists(newPath)) {
            const QString newName = QFileInfo(newPath).completeBaseName();
            // Entry names compare without regard to case: a change of case alone keeps the one entry.
            if (newName.compare(name, Qt::CaseInsensitive) == 0) {
                // The new folder and the emptied note go out in one write, so the entry never
                // shows the new path with the note still pending, or the reverse.
                reg::RegStringsSave(key, {{QStringLiteral("Folder"), newPath}, {kRenameNote, QString()}});
                return;
            }
            // The entry under the new name is written whole before the old one goes, so this runs
            // again from the start when it is interrupted itself.
            RegBaseKeyRename(name, newName, newPath);
            return;
        }
        // Reached when the old file still exists or the new one does not: the entry keeps its
        // folder and just the note is cleared.
        reg::RegStringSave(key, kRenameNote, QString());
    });
}

// The names are collected before any entry is settled, because settling can add and delete subkeys
// of the very key being listed. If the listing fails, nothing is settled.
void RegBaseRenamesSettle()
{
    QStringList names;
    if (!reg::RegSubKeysList(suiteSubKey(QStringLiteral("Bazy danych")), names))
        return;
    for (const QString &name : names)
        RegBaseRenameSettle(name);
}

namespace {

// The row order is a contract: RegPrintKeySave and RegPrintKeyRead pair these rows by index with
// standard, top, bottom and left.
const Default kMargins[] = {
    {"Standard", "1"},
    {"Margines gorny", "15"},
    {"Margines dolny", "15"},
    {"Margines lewy", "20"},
};

// A damaged margin is reported and gives way to its default, so the other margins still count.
qint16 marginRead(const QString &key, const Default &margin)
{
    const QString defaultText = QString::fromUtf8(margin.text);
    const QString text = reg::RegStringRead(key, QString::fromUtf8(margin.name), defaultText);
    // The sentinel lies far outside qint16, so unreadable text fails the range check below and is
    // still told apart from a number that is too large: "abc" is reported as a type mismatch,
    // "40000" as an overflow.
    const qint64 none = std::numeric_limits<qint64>::min();
    const qint64 number = settingNumber(text, none);
    if (number >= std::numeric_limits<qint16>::min() && number <= std::numeric_limits<qint16>::max())
        return static_cast<qint16>(number);
    const QString what = QStringLiteral("\"%1\" = \"%2\"").arg(QString::fromUtf8(margin.name), text);
    ErrorReport(number == none ? programError(progerr::TypeMismatch, QStringLiteral("Niezgodność typów: ") + what)
                               : programError(progerr::Overflow, QStringLiteral("Przepełnienie: ") + what),
                QStringLiteral("RegPrintKeyRead"));
    return static_cast<qint16>(defaultText.toInt());
}

} // namespace

void RegPrintKeySave(const QString &printer, const QString &paper, qint16 standard, qint16 top, qint16 bottom,
                     qint16 left)
{
    guarded("RegPrintKeySave", [&] {
        const QString key = printerKey(printer, paper);
        reg::RegKeyCreate(key);
        const qint16 values[] = {standard, top, bottom, left};
        // Walks the values in step with kMargins, so a reordered row there would store a margin
        // under the wrong name.
        for (std::size_t i = 0; i < std::size(values); ++i)
            reg::RegStringSave(key, QString::fromUtf8(kMargins[i].name), QString::number(values[i]));
    });
}

// Fills all four outputs even when it returns false, in which case they hold what the reads gave
// for a key that did not exist. The result only says whether the key was there.
bool RegPrintKeyRead(const QString &printer, const QString &paper, qint16 &standard, qint16 &top, qint16 &bottom,
                     qint16 &left)
{
    const QString key = printerKey(printer, paper);
    // Asked before the margins are read, so that nothing the reads do can affect the answer.
    const bool existed = reg::RegKeyExists(key);
    qint16 *outputs[] = {&standard, &top, &bottom, &left};
    for (std::size_t i = 0; i < std::size(outputs); ++i)
        *outputs[i] = marginRead(key, kMargins[i]);
    return existed;
}

void RepReportKeySave(const QString &caption, const QString &name, const QString &text)
{
    guarded("RepReportKeySave", [&] {
        const QString key = reportKey(caption);
        reg::RegKeyCreate(key);
        reg::RegStringSave(key, name, text);
    });
}

// A failed read is reported and gives a null string, so a caller cannot tell it from a value that
// was never stored.
QString RegReportKeyRead(const QString &caption, const QString &name)
{
    QString text;
    guarded("RegReportKeyRead", [&] { text = reg::RegStringRead(reportKey(caption), name, QString()); });
    return text;
}

// ---- Folders -------------------------------------------------------------------------------------

QString nativeFolder(const QString &storedFolder)
{
    // The explicit replacement is needed because Qt converts backslashes only on Windows, while a
    // stored path may have them on any platform: "D:\Dane\Raporty" gives "D:/Dane/Raporty".
    return QDir::fromNativeSeparators(QString(storedFolder).replace(QLatin1Char('\\'), QLatin1Char('/')));
}

QString programFolder()
{
    const QString &set = folderOverride(true);
    return set.isEmpty() ? QCoreApplication::applicationDirPath() : set;
}

void setProgramFolder(const QString &folder)
{
    folderOverride(true) = folder;
}

// Each call makes sure the folder exists, whether it is the override or the standard location, so
// callers can append to the path directly.
QString userDataFolder()
{
    const QString &set = folderOverride(false);
    const QString folder = set.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                                               QStringLiteral("/Vendro")
                                         : set;
    return ensuredFolder(folder);
}

void setUserDataFolder(const QString &folder)
{
    folderOverride(false) = folder;
}

// A program folder that is missing or cannot be written to, as is common for an installed program,
// gives way to the user's data folder.
QString writableProgramFolder()
{
    const QString folder = programFolder();
    const QFileInfo info(folder);
    return info.isDir() && info.isWritable() ? folder : userDataFolder();
}

// A configured folder is used as stored, without a check that it exists or is writable; that check
// applies only to the fallback.
QString pakietFolder()
{
    const QString &stored = settings().FolderPakiet;
    return stored.isEmpty() ? writableProgramFolder() : nativeFolder(stored);
}

QString workFolder()
{
    const QString &stored = settings().FolderRoboczy;
    if (!stored.isEmpty())
        return nativeFolder(stored);
    // The default work folder is limited to its owner, and the permissions are set again on each
    // call. A configured folder has been returned above, neither created nor changed.
    return ensuredFolder(userDataFolder() + QStringLiteral("/Roboczy"),
                         QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

} // namespace shell
