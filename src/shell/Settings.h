#pragma once
// The program's settings in the current user's registry: the key layout shared with the other
// programs of the suite, the settings read once at start-up, the database entries, printer margins,
// report options, single program values and the program-parameter cache.
//
// Every value is text, kept exactly as stored ("1", "8", "-2147483624"); a value missing when it is
// read is written with the reader's default, provided its key exists. Callers that need a number
// convert the text themselves (settingNumber below) so that a damaged value falls back to the
// default instead of failing.
#include <QString>
#include <QtGlobal>

class QIcon;

namespace shell {

// ---- The program ------------------------------------------------------------------------------

// The product name: the source of errors raised by the program's own code.
inline constexpr char ProductName[] = "Vendro";
inline constexpr int VersionMajor = 2;
inline constexpr int VersionMinor = 22;
inline constexpr int VersionRevision = 4;

// The running program's title: the application's display name ("Vendro", or "Vendro(1)" for a
// second copy), "Vendro" while none is set.
QString programTitle();
// Major, minor and revision as plain decimal numbers joined by "." ("2.22.4").
QString programVersion();
// The program's own icon, which its windows carry in their frames.
QIcon programIcon();

// ---- Keys ------------------------------------------------------------------------------------

// "SOFTWARE\Orvane Software\Kalvor"
QString suiteKey();
// suiteKey() + "\" + name, for the suite's subkeys ("Bazy danych", "Filtry", "Raporty", "Drukarki",
// "Strukton").
QString suiteSubKey(const QString &name);

// ---- The settings record -----------------------------------------------------------------------

// Filled by RegPakietKeyOpen (and KolorTla by the start-up), rewritten by the program parameters
// dialog, read everywhere. Each field holds the value's text as stored.
struct Settings {
    QString RegProgramKey;     // suiteKey() + "\" + the program title
    QString FolderBaza;        // "Folder baza"
    QString FolderArchiwum;    // "Folder archiwum"
    QString FolderRoboczy;     // "Folder roboczy"
    QString FolderPomoc;       // "Folder pomoc"
    QString FolderDokumenty;   // "Folder dokumenty"
    QString FolderRaport;      // "Folder raport"
    QString FolderPakiet;      // "Folder pakiet"
    QString PoprawDwuklik;     // "Popraw2Click"
    QString NieZamykajNowy;    // "Nie zamykaj"
    QString PocztaTryb;        // "Bez MAPI"
    QString AutoRefreshMin;    // "Auto Refresh"
    QString CzcionkaKartoteki; // "Rozmiar czcionki kartoteki"
    QString CzcionkaSlownika;  // "Rozmiar czcionki slownika"
    QString RozmiarMdi;        // "Rozmiar MDI"
    QString KolorTla;          // "Kolor tla"
};

// The one record of the program. Global on purpose: this user's settings of the program, read
// from the registry at start-up and the same for every window; anything may read them. Only
// RegPakietKeyCreate, RegPakietKeyOpen, KolorTlaOdczyt and the program parameters dialog's save
// write them.
Settings &settings();
// The program key: settings().RegProgramKey, or the key built from the program title while
// RegPakietKeyCreate has not run yet.
QString programKey();

// ---- Start-up and the program parameters dialog -------------------------------------------------

// Creates the suite key, "Bazy danych", "Filtry", the program key and "Raporty", and starts the
// program-parameter cache with its entry "Zapisz przy wyjsciu".
void RegPakietKeyCreate();
// Reads the first group of program settings into the record and writes "Wersja".
void RegPakietKeyOpen();
// Writes the seven folders of the record under the program key and under the suite key.
void RegPakietKeySave();
// Reads "Kolor tla" into the record (default "-2147483624", written when missing).
void KolorTlaOdczyt();

// ---- Program values ----------------------------------------------------------------------------

// RegStringRead / RegStringSave on the program key; they report nothing.
QString RegProgStringRead(const QString &name, const QString &defaultText);
void RegProgStringSave(const QString &name, const QString &text);

// The default of a program-key value by its name, for every value the program keeps there (the
// prefixed families "Kurs ", "Kol ", "Order " included: a window whose sort order has another
// default passes its own); "" for a name it does not know.
QString programDefault(const QString &name);
// RegProgStringRead with that default.
QString programSetting(const QString &name);

// The text as a whole number; text that is none (or out of range) gives fallback. Leading and
// trailing blanks are allowed; a decimal comma or point is rounded half to even, as the program's
// conversions do.
qint64 settingNumber(const QString &text, qint64 fallback);

// The font sizes the parameters dialog offers for the register and dictionary grids, and a stored
// size read as one of them: anything else (a damaged or hand-edited settings file) is the default.
const QStringList &gridFontSizes();
int gridFontSize(const QString &setting);

// Settings whose values are ours: the address of error reports, the address and display name of
// questions, and the program's web page. Kept under the program key ("Adres bledow", "Pytanie
// adres", "Pytanie odbiorca", "Strona programu") with the defaults below, written when missing.
QString AdresBledow();
QString PytanieAdres();
QString PytanieOdbiorca();
QString StronaProgramu();

// ---- Database entries, printers, reports -----------------------------------------------------

void RegBaseKeySave(const QString &name, const QString &path);
void RegBaseKeyRename(const QString &oldName, const QString &newName, const QString &path);
// A listed database whose file takes a new name: the entry notes the new path before the file is
// renamed (RegBaseRenameNote), and follows it after (RegBaseRenameSettle). Settling every entry
// at start-up finishes or forgets a rename that was interrupted, by what the disk shows: the file
// has one of its two names, and the entry is made to point at that one. False when the note could not
// be written: the file must then keep its name.
bool RegBaseRenameNote(const QString &name, const QString &newPath);
void RegBaseRenameSettle(const QString &name);
void RegBaseRenamesSettle();

void RegPrintKeySave(const QString &printer, const QString &paper, qint16 standard, qint16 top, qint16 bottom,
                     qint16 left);
// True when the printer's key existed. The outputs get the stored numbers (defaults 1, 15, 15, 20);
// a stored value that is no 16-bit number is reported and gives way to its default, and the other
// values are still read.
bool RegPrintKeyRead(const QString &printer, const QString &paper, qint16 &standard, qint16 &top, qint16 &bottom,
                     qint16 &left);

void RepReportKeySave(const QString &caption, const QString &name, const QString &text);
QString RegReportKeyRead(const QString &caption, const QString &name);

// ---- Program-parameter cache -------------------------------------------------------------------

// The cached value; on the first use of a name the registry value (with the default) is read and
// cached. Names compare exactly, case included.
QString RegParProgRead(const QString &name, const QString &defaultText);
// Stores the value in the cache only.
void RegParProgSave(const QString &name, const QString &value);
// At exit: writes every entry after "Zapisz przy wyjsciu" when the registry's
// "Zapisz przy wyjsciu" is "1".
void RegParProgSaveAll();

// ---- Folders -------------------------------------------------------------------------------------

// A folder setting as a path of this system: a stored Windows form ("C:\Dane\Bazy") keeps its meaning
// with "/" for "\".
QString nativeFolder(const QString &storedFolder);
// The program's own folder (the executable's), unless a test set another.
QString programFolder();
void setProgramFolder(const QString &folder);
// The per-user data folder, which serves where the program's folder is not writable; created on
// demand. A test may set another.
QString userDataFolder();
void setUserDataFolder(const QString &folder);
// The program's folder when it is writable, else the per-user data folder.
QString writableProgramFolder();
// Folder of the suite's programs: "Folder pakiet", else writableProgramFolder().
QString pakietFolder();
// The work folder: "Folder roboczy", else a private per-user folder (owner-only, created on demand).
QString workFolder();

} // namespace shell
