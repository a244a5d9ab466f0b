/*
 * Runs the start-up and shut-down sequences and keeps the path of the help file. Main goes from
 * splash and settings through the check for a running copy to the main window, then reads the
 * database list and opens the database shown in the combo box. Steps wrapped in skipFailure may
 * fail without stopping the later ones, so a later step must not assume that an earlier one
 * succeeded. ShutDown puts the current choices into the parameter cache before the cache is
 * written.
 */
#include "shell/Main.h"

#include "platform/registry/Registry.h"
#include "platform/ui/Ui.h"
#include "shell/DatabaseLink.h"
#include "shell/BandBar.h"
#include "shell/InstanceCheck.h"
#include "shell/PrgStan.h"
#include "shell/RefreshTimer.h"
#include "shell/Settings.h"
#include "shell/frmSplash.h"
#include "shell/mdiMenu.h"
#include "shell/SkipFailure.h"

#include <QApplication>
#include <QDir>
#include <QGuiApplication>

#include <functional>
#include <limits>

namespace shell {

namespace {

QString helpFile;
// Override cursors stack in Qt, so this flag limits the start-up to one push and one matching
// restore however often setStartupPointer is called.
bool startupPointerShown = false;

void connectShownDatabase(mdiMenu &window)
{
    DatabaseLink &link = databaseLink();
    const BaseEntry entry = link.entry(window.cmbBaza()->currentIndex());
    link.connect(window.cmbBaza()->value().toString(), entry.password, entry.readOnly, false);
}

// A settings file that could not be read has been set aside and the defaults are in force (the
// database list with them): the user learns it once, here, rather than finding an empty program.
void tellSettingsReset()
{
    if (!reg::takeStoreReset())
        return;
    const QString file = QDir::toNativeSeparators(reg::storeFilePath());
    // The box has no owner window because this runs before the main window is created.
    ui::message(nullptr,
                QStringLiteral("Nie można odczytać pliku ustawień programu: ") + file +
                    QStringLiteral(". Przywrócono ustawienia domyślne, a dotychczasowy plik zachowano z "
                                   "rozszerzeniem \".corrupt\"."),
                ui::Icon::Exclamation);
}

} // namespace

void setStartupPointer(bool busy)
{
    // The cast also yields null when no application object exists or it has no GUI, where a cursor
    // cannot be set.
    if (busy == startupPointerShown || !qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return;
    if (busy)
        QGuiApplication::setOverrideCursor(Qt::BusyCursor);
    else
        QGuiApplication::restoreOverrideCursor();
    startupPointerShown = busy;
}

void PomocPlikUstaw()
{
    // Only builds the path and does not look for the file. With the setting empty and the program
    // in C:/Vendro the result is C:/Vendro/Help/Vendro.chm.
    const QString folder = settings().FolderPomoc;
    helpFile = folder.isEmpty() ? QDir(programFolder()).filePath("Help/Vendro.chm")
                                : QDir(nativeFolder(folder)).filePath("Vendro.chm");
}

QString PomocPlik()
{
    return helpFile;
}

mdiMenu *Main()
{
    skipFailure([] { setStartupPointer(true); });
    skipFailure([] {
        auto *splash = new frmSplash;
        splash->show();
    });
    skipFailure([] { QApplication::processEvents(); });
    skipFailure([] { RegPakietKeyCreate(); });
    skipFailure([] { RegPakietKeyOpen(); });
    skipFailure([] { KolorTlaOdczyt(); });
    skipFailure([] { tellSettingsReset(); });

    // Stays false when the check itself fails, so a failure lets the program start.
    bool declined = false;
    skipFailure([&] { declined = InstanceCheck(); });
    if (declined) {
        if (frmSplash *splash = frmSplash::instance())
            splash->close();
        setStartupPointer(false);
        return nullptr;
    }

    skipFailure([] { PomocPlikUstaw(); });
    // Not wrapped in skipFailure: without a window there is nothing to return, so a failure here
    // goes to the caller.
    auto *window = new mdiMenu;
    skipFailure([] { setStartupPointer(true); });

    bool connected = false;
    skipFailure([&] {
        RegBaseRenamesSettle();
        QStringList keys;
        if (reg::RegSubKeysList(suiteSubKey("Bazy danych"), keys))
            connected = databaseLink().readList(*window, keys);
    });
    // True means that the list was read, not that a database is open: the connection is made
    // inside this branch and may fail on its own.
    if (connected) {
        skipFailure([&] { connectShownDatabase(*window); });
        skipFailure([] { ParametryProgramuOdczyt(); });
        skipFailure([&] { databaseLink().setUser(databaseLink().entry(window->cmbBaza()->currentIndex()).user); });
        // False does not disable printing for everyone: MenuDrukujEnable still enables it at user
        // level "P+W".
        skipFailure([] { MenuDrukujEnable(false); });
        skipFailure([&] { window->StartOkno(); });
        skipFailure([] {
            // The minutes are a 16-bit number: a larger one arms nothing.
            const qint64 minutes = settingNumber(settings().AutoRefreshMin, 0);
            if (minutes >= std::numeric_limits<qint16>::min() && minutes <= std::numeric_limits<qint16>::max())
                TimerSet(int(minutes));
        });
    } else {
        skipFailure([] { MenuDostep(false); });
        skipFailure([] { MenuDrukujEnable(false); });
    }
    skipFailure([] { setStartupPointer(false); });
    return window;
}

void ShutDown(mdiMenu &window)
{
    const ProgramState &state = PrgStan();
    // These calls must come before RegParProgSaveAll, or the cache would be written with the
    // previous choices.
    RegParProgSave("Baza", window.cmbBaza()->currentText());
    RegParProgSave("Rejestr sprzedazy", QString::number(state.SpRejestr.Indrsp));
    RegParProgSave("Rejestr zakupow", QString::number(state.ZakRejestr.Indrza));
    RegParProgSave("Miesiac", QString::number(state.OkresMiesiac));
    RegParProgSave("Rok", QString::number(state.OkresRok));
    RegParProgSaveAll();
    BarsSaveWidth(*window.coolMenu(), window.windowTitle());
}

} // namespace shell
