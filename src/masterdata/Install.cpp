#include "masterdata/Install.h"

#include "connection/Connection.h"
#include "framework/WindowManagement.h"
#include "masterdata/dajSWKON.h"
#include "masterdata/dokSWKON.h"
#include "masterdata/karSWKON.h"
#include "shell/mdiMenu.h"

#include <QStringList>

namespace masterdata {

namespace {

QWidget *makeRegister()
{
    auto *window = new karSWKON;
    window->open(connection::BaseCurrent());
    return window;
}

QWidget *makePicker()
{
    auto *window = new dajSWKON;
    window->openOn(connection::BaseCurrent());
    return window;
}

QWidget *makeEditor()
{
    return new dokSWKON;
}

struct Entry {
    const char *window;
    QWidget *(*make)();
};

const Entry kWindows[] = {{"karSWKON", &makeRegister}, {"dajSWKON", &makePicker}, {"dokSWKON", &makeEditor}};

} // namespace

QWidget *makeWindow(const QString &windowName)
{
    for (const Entry &entry : kWindows)
        if (windowName == QLatin1String(entry.window))
            return entry.make();
    return nullptr;
}

QStringList windowNames()
{
    QStringList names;
    for (const Entry &entry : kWindows)
        names << QString::fromLatin1(entry.window);
    return names;
}

QWidget *showRegister(const QString &windowName)
{
    return framework::KarShow(windowName, [windowName] { return makeWindow(windowName); });
}

void InstallCommands()
{
    shell::setCommand(QStringLiteral("mnuSloKontrah"), [] { showRegister(QStringLiteral("karSWKON")); });
}

} // namespace masterdata
