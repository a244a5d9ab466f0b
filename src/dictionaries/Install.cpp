#include "dictionaries/Install.h"

#include "connection/UserModal.h"
#include "dictionaries/sloSWDNI.h"
#include "dictionaries/sloSWFPL.h"
#include "dictionaries/sloSWGKO.h"
#include "dictionaries/sloSWJED.h"
#include "dictionaries/sloSWKOM.h"
#include "dictionaries/sloSWKSP.h"
#include "dictionaries/sloSWRCH.h"
#include "dictionaries/sloSWSDS.h"
#include "dictionaries/sloSWVAT.h"
#include "dictionaries/sloSWWAL.h"
#include "framework/ControlHelpers.h"
#include "shell/WindowProtocol.h"
#include "shell/mdiMenu.h"

#include <memory>

namespace dictionaries {

namespace {

using Maker = DictionaryWindow *(*)(QWidget *parent);

template <typename Window>
DictionaryWindow *make(QWidget *parent)
{
    return new Window(parent);
}

struct Entry {
    const char *window;
    const char *menuItem;
    Maker maker;
};

const Entry kEntries[] = {
    {"sloSWGKO", "mnuSloGrupyKon", &make<sloSWGKO>}, {"sloSWKSP", "mnuSloNazKlas", &make<sloSWKSP>},
    {"sloSWJED", "mnuSloJednostki", &make<sloSWJED>}, {"sloSWVAT", "mnuSloStawkiVAT", &make<sloSWVAT>},
    {"sloSWKOM", "mnuSloKomorki", &make<sloSWKOM>},   {"sloSWRCH", "mnuSloRachBank", &make<sloSWRCH>},
    {"sloSWWAL", "mnuSloWaluty", &make<sloSWWAL>},    {"sloSWFPL", "mnuSloFormyPlat", &make<sloSWFPL>},
    {"sloSWDNI", "mnuSloTerPlat", &make<sloSWDNI>},
    {"sloSWSDS", "mnuSloStopki", &make<sloSWSDS>},
};

} // namespace

DictionaryWindow *makeDictionary(const QString &windowName, QWidget *parent)
{
    for (const Entry &entry : kEntries)
        if (windowName == QLatin1String(entry.window))
            return entry.maker(parent);
    return nullptr;
}

void showFromMenu(const QString &windowName)
{
    QWidget *window = shell::findWindow(windowName);
    if (!window) {
        window = makeDictionary(windowName, shell::mdiMenu::instance());
        if (!window)
            return;
        window->setAttribute(Qt::WA_DeleteOnClose);
    }
    window->setWindowState(window->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
    window->show();
    window->raise();
    window->activateWindow();
}

void showModally(const QString &windowName, QWidget *owner)
{
    const std::unique_ptr<DictionaryWindow> window(makeDictionary(windowName, owner));
    if (window)
        connection::showModal(*window);
}

void InstallCommands()
{
    for (const Entry &entry : kEntries) {
        const QString name = QString::fromLatin1(entry.window);
        const Maker maker = entry.maker;
        shell::setCommand(QString::fromLatin1(entry.menuItem), [name] { showFromMenu(name); });
        framework::setSlownikFactory(name, [maker]() -> QWidget * { return maker(nullptr); });
    }
}

} // namespace dictionaries
