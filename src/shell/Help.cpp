/*
 * Opens the help file, the PDF manual, the program's web page and a question by e-mail, and offers
 * the folder chooser. The help path is the value kept in Main.cpp, and the manual is looked for in
 * the same folder. Both files pass FileAssocCheck before the desktop opens them, so the user has
 * already been told the reason when one of them is refused. The web page and the e-mail run inside
 * skipFailure instead and show no message of their own.
 */
#include "shell/Help.h"

#include "platform/os/Desktop.h"
#include "platform/ui/Ui.h"
#include "shell/Main.h"
#include "shell/Settings.h"
#include "shell/SkipFailure.h"
#include "shell/mdiMenu.h"

#include <QDir>
#include <QFileInfo>

namespace shell {

namespace {

// Where the viewers can be had: the program's own download page lists them.
const char DownloadAddress[] = "https://www.orvane.example/vendro/pobierz";

// Holds Polish letters, so it must reach QString through the UTF-8 conversion; QLatin1String,
// which suits the plain ASCII address above, would garble it.
const char OpenErrorTitle[] = "Błąd otwarcia pliku";
// What the desktop answers for a file whose type no application opens.
constexpr int NoApplicationResult = 31;

const char ManualFile[] = "Vendro.pdf";

void information(const QString &text, const QString &title)
{
    ui::message(mdiMenu::instance(), text, ui::Icon::Information, title);
}

QString helpFile()
{
    // Start-up sets the path inside skipFailure, so it can still be empty here. Once set it is
    // kept, and a changed help folder counts only after another PomocPlikUstaw.
    if (PomocPlik().isEmpty())
        PomocPlikUstaw();
    return PomocPlik();
}

// The folder of the help file: the check looks where the file will be opened from.
QString helpFolder()
{
    return QFileInfo(helpFile()).absolutePath();
}

void openHelpFile()
{
    const QFileInfo help(helpFile());
    if (FileAssocCheck(help.fileName(), help.absolutePath(), helpHint()))
        os::desktop().openFile(help.absoluteFilePath());
}

} // namespace

QString helpHint()
{
    return QStringLiteral(
               "Aby otworzyć pliki pomocy wymagane jest zainstalowanie systemu pomocy HTML Help (hhupd.exe). "
               "Program do pobrania pod adresem: ") +
           QLatin1String(DownloadAddress) + QStringLiteral(" lub z katalogu Dodatki dysku instalacyjnego programu.");
}

QString manualHint()
{
    return QStringLiteral("Aby otworzyć podręcznik użytkownika wymagane jest zainstalowanie przeglądarki Acrobat "
                          "Reader. Program do pobrania pod adresem: ") +
           QLatin1String(DownloadAddress) + QLatin1Char('.');
}

bool FileAssocCheck(const QString &file, const QString &folder, const QString &hint)
{
    const QString path = QDir(folder).filePath(file);
    const QString check = "Sprawdź czy plik: " + QDir::toNativeSeparators(path) +
                          " jest dostępny. Sprawdź foldery programu - menu Narzędzia, polecenie Parametry programu.";
    // isFile is false for a folder as well as for a missing path, so the desktop is asked only
    // about a real file.
    if (!QFileInfo(path).isFile()) {
        information(check, OpenErrorTitle);
        return false;
    }
    switch (os::desktop().opener(path)) {
    case os::Opener::Registered:
        return true;
    case os::Opener::Unavailable:
        information(hint, OpenErrorTitle);
        return false;
    case os::Opener::Unregistered:
        break;
    }
    // The file exists but its type has no application, so the text joins both pieces of advice and
    // the title becomes "Błąd otwarcia pliku [31]".
    information(check + " " + hint, QString("%1 [%2]").arg(OpenErrorTitle).arg(NoApplicationResult));
    return false;
}

void HelpContents()
{
    openHelpFile();
}

void HelpIndex()
{
    // The desktop's viewers take no page to open on: the index is reached from the contents.
    openHelpFile();
}

void HelpManual()
{
    const QString folder = helpFolder();
    if (FileAssocCheck(ManualFile, folder, manualHint()))
        os::desktop().openFile(QDir(folder).filePath(ManualFile));
}

void HelpWebPage()
{
    shell::skipFailure([&] {
        if (const std::optional<QUrl> page = os::webAddress(StronaProgramu()))
            os::desktop().openAddress(*page);
    });
}

void PytanieWyslij()
{
    shell::skipFailure([&] {
        ui::HourglassGuard busy;
        const QString title = programTitle();
        const QString version = programVersion();
        const QString subject = "Pytanie Kalvor " + title + " wersja " + version;
        const QString mode = settings().PocztaTryb;
        QUrl link;
        // Mode "1" gives the shorter subject, "2" and "3" the longer one plus a body line for the
        // user to overwrite. Any other value, an empty one included, gives the longer subject with
        // no body.
        if (mode == "1")
            link = os::mailtoLink(PytanieAdres(), "Pytanie " + title + " wersja " + version);
        else if (mode == "2" || mode == "3")
            link = os::mailtoLink(PytanieAdres(), subject, "<Tutaj wpisz treść pytania>");
        else
            link = os::mailtoLink(PytanieAdres(), subject);
        os::desktop().openAddress(link);
    });
}

QString FolderWybierz(QWidget *owner, const QString &title, QString &folder)
{
    const QString kept = QDir::currentPath();
    const QString start = folder.isEmpty() ? QDir::rootPath() : nativeFolder(folder);
    const std::optional<QString> chosen = ui::chooseFolder(owner, title, start);
    QDir::setCurrent(kept);
    // An empty choice counts as a cancel, so a stored folder is not wiped by it.
    if (chosen && !chosen->isEmpty())
        folder = *chosen;
    return folder;
}

} // namespace shell
