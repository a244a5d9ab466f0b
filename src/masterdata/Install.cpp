/*
 * Ties window names to the functions that make the windows, and menu commands to the registers and
 * tools they start. One table serves both making a window and listing the names, so the two cannot
 * drift apart. Registers and pickers are loaded on the current database as they are made, while
 * cards are only constructed.
 */
#include "masterdata/Install.h"

#include "connection/Connection.h"
#include "framework/WindowManagement.h"
#include "framework/WindowTable.h"
#include "masterdata/dajSWKLA.h"
#include "masterdata/dajSWKON.h"
#include "masterdata/dajSWPRO.h"
#include "masterdata/dokSWKLA.h"
#include "masterdata/dokSWKON.h"
#include "masterdata/dokSWPRO.h"
#include "masterdata/karSWKLA.h"
#include "masterdata/karSWKON.h"
#include "masterdata/karSWPRO.h"
#include "masterdata/ToolCommands.h"
#include "shell/mdiMenu.h"

#include <QStringList>

namespace masterdata {

namespace {

// A register loaded on the open database.
template <typename Window>
QWidget *makeRegister()
{
    auto *window = new Window;
    window->open(connection::BaseCurrent());
    return window;
}

// Differs from makeRegister in the method called: pickers load through openOn, registers through
// open.
template <typename Window>
QWidget *makePicker()
{
    auto *window = new Window;
    window->openOn(connection::BaseCurrent());
    return window;
}

// Nothing is read here; a card reads its row once the opener writes a key into its key box.
template <typename Window>
QWidget *makeCard()
{
    return new Window;
}

// Each template instance is a plain function, so the table holds just names and pointers and makes
// no window by itself. A new window of this module needs its entry here to be found by name.
const framework::WindowMaker kWindows[] = {
    {"karSWKON", &makeRegister<karSWKON>}, {"dajSWKON", &makePicker<dajSWKON>}, {"dokSWKON", &makeCard<dokSWKON>},
    {"karSWPRO", &makeRegister<karSWPRO>}, {"dajSWPRO", &makePicker<dajSWPRO>}, {"dokSWPRO", &makeCard<dokSWPRO>},
    {"karSWKLA", &makeRegister<karSWKLA>}, {"dajSWKLA", &makePicker<dajSWKLA>}, {"dokSWKLA", &makeCard<dokSWKLA>},
};

} // namespace

QWidget *makeWindow(const QString &windowName)
{
    return framework::makeFrom(kWindows, windowName);
}

QStringList windowNames()
{
    return framework::namesOf(kWindows);
}

// Passes KarShow a way to make the window rather than a finished one. The name is captured by
// value, so the function stays usable after this call returns.
QWidget *showRegister(const QString &windowName)
{
    return framework::KarShow(windowName, [windowName] { return makeWindow(windowName); });
}

// Registers handlers only. The database is asked for when a command runs, so a register opens on
// the one current then, not at installation. The names given here must match the table's.
void InstallCommands()
{
    shell::setCommand(QStringLiteral("mnuSloKontrah"), [] { showRegister(QStringLiteral("karSWKON")); });
    shell::setCommand(QStringLiteral("mnuSloProdukty"), [] { showRegister(QStringLiteral("karSWPRO")); });
    shell::setCommand(QStringLiteral("mnuSloSymKlas"), [] { showRegister(QStringLiteral("karSWKLA")); });
    shell::setCommand(QStringLiteral("mnuNarzKreCeny"), &KreatorCenPokaz);
    shell::setCommand(QStringLiteral("mnuNarzKreVAT"), &KreatorVATPokaz);
    shell::setCommand(QStringLiteral("mnuNarzImport"), &ImportPokaz);
}

} // namespace masterdata
