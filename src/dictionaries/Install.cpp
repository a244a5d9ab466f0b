/*
 * Keeps one table tying menu items to dictionary window classes and opens those windows in the
 * ways the program asks for. InstallCommands walks the table and registers a menu command and a
 * factory for each row. The commands end in showFromMenu, which reuses a loaded window or gets a
 * new one from makeDictionary; showModally uses the same maker but holds the window itself while
 * it runs.
 */
#include "dictionaries/Install.h"

#include "connection/UserModal.h"
#include "dictionaries/sloDBOKO.h"
#include "dictionaries/sloSWDNI.h"
#include "dictionaries/sloSWDZA.h"
#include "dictionaries/sloSWFPL.h"
#include "dictionaries/sloSWGKO.h"
#include "dictionaries/sloSWGPR.h"
#include "dictionaries/sloSWGRB.h"
#include "dictionaries/sloSWJED.h"
#include "dictionaries/sloSWKOM.h"
#include "dictionaries/sloSWKSP.h"
#include "dictionaries/sloSWRCH.h"
#include "dictionaries/sloSWSDS.h"
#include "dictionaries/sloSWVAT.h"
#include "dictionaries/sloSWWAL.h"
#include "dictionaries/sloSWWKS.h"
#include "framework/ControlHelpers.h"
#include "shell/WindowProtocol.h"
#include "shell/mdiMenu.h"

#include <memory>

namespace dictionaries {

namespace {

using Maker = DictionaryWindow *(*)(QWidget *parent);

// Gives the window classes one plain function signature, so that a pointer to it fits Maker.
// Window has to derive from DictionaryWindow and be constructible from a parent alone.
template <typename Window>
DictionaryWindow *make(QWidget *parent)
{
    return new Window(parent);
}

// A menu item of a window that keeps several lists names the list and the caption it shows.
struct Entry {
    const char *window;
    const char *menuItem;
    Maker maker;
    const char *programCode = nullptr;
    const char *caption = nullptr;
};

const Entry kEntries[] = {
    {"sloSWGKO", "mnuSloGrupyKon", &make<sloSWGKO>},
    {"sloSWKSP", "mnuSloNazKlas", &make<sloSWKSP>},
    {"sloSWJED", "mnuSloJednostki", &make<sloSWJED>},
    {"sloSWVAT", "mnuSloStawkiVAT", &make<sloSWVAT>},
    {"sloSWKOM", "mnuSloKomorki", &make<sloSWKOM>},
    {"sloSWRCH", "mnuSloRachBank", &make<sloSWRCH>},
    {"sloSWWAL", "mnuSloWaluty", &make<sloSWWAL>},
    {"sloSWFPL", "mnuSloFormyPlat", &make<sloSWFPL>},
    {"sloSWDNI", "mnuSloTerPlat", &make<sloSWDNI>},
    {"sloSWDZA", "mnuSloDokZak", &make<sloSWDZA>},
    {"sloSWGRB", "mnuSloGrupyRab", &make<sloSWGRB>},
    {"sloDBOKO", "mnuSloOkresy", &make<sloDBOKO>},
    {"sloSWGPR", "mnuSloGrupyPro", &make<sloSWGPR>},
    {"sloSWWKS", "mnuSloWyrSprz", &make<sloSWWKS>, "VJ", "Wyróżniki księgowe sprzedaży"},
    {"sloSWWKS", "mnuSloWyrZak", &make<sloSWWKS>, "JV", "Wyróżniki księgowe zakupów #1"},
    {"sloSWWKS", "mnuSloWyrZak2", &make<sloSWWKS>, "J2", "Wyróżniki księgowe zakupów #2"},
    {"sloSWSDS", "mnuSloStopki", &make<sloSWSDS>},
};

} // namespace

DictionaryWindow *makeDictionary(const QString &windowName, QWidget *parent)
{
    // The first row of that name wins. That is enough for sloSWWKS, whose three rows share one
    // maker and differ only in menu item, code and caption.
    for (const Entry &entry : kEntries)
        if (windowName == QLatin1String(entry.window))
            return entry.maker(parent);
    return nullptr;
}

void showFromMenu(const QString &windowName, const QString &programCode, const QString &caption)
{
    QWidget *window = shell::findWindow(windowName);
    if (!window) {
        window = makeDictionary(windowName, shell::mdiMenu::instance());
        if (!window)
            return;
        // Nobody waits for a modeless window, so closing it has to free it.
        window->setAttribute(Qt::WA_DeleteOnClose);
    }
    // This runs for a reused window too: choosing mnuSloWyrZak while the "VJ" list is open turns
    // that same window to "JV". The call goes by name through the meta-object, because only a
    // QWidget is at hand.
    if (!programCode.isEmpty())
        QMetaObject::invokeMethod(window, "UstawProgram", Q_ARG(QString, programCode), Q_ARG(QString, caption));
    window->setWindowState(window->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
    window->show();
    window->raise();
    window->activateWindow();
}

void showModally(const QString &windowName, QWidget *owner)
{
    // The pointer may own a window that also has a parent, since a deleted child takes itself off
    // its parent's list.
    const std::unique_ptr<DictionaryWindow> window(makeDictionary(windowName, owner));
    if (window)
        connection::showModal(*window);
}

void InstallCommands()
{
    for (const Entry &entry : kEntries) {
        const QString name = QString::fromLatin1(entry.window);
        // Rows without a code hold a null pointer, which becomes an empty string here, and
        // showFromMenu then sets no list.
        const QString code = QString::fromLatin1(entry.programCode);
        const QString caption = QString::fromUtf8(entry.caption);
        const Maker maker = entry.maker;
        shell::setCommand(QString::fromLatin1(entry.menuItem),
                          [name, code, caption] { showFromMenu(name, code, caption); });
        framework::setSlownikFactory(name, [maker]() -> QWidget * { return maker(nullptr); });
    }
}

} // namespace dictionaries
