#include "payments/Install.h"

#include "payments/Openers.h"
#include "payments/PurchaseCashRun.h"
#include "payments/SalesLink.h"
#include "payments/dokFAZAP.h"
#include "payments/dokZAZAP.h"
#include "shell/mdiMenu.h"

namespace payments {

namespace {

QWidget *makeSalesPayment()
{
    return new dokFAZAP(shell::mdiMenu::instance());
}

QWidget *makePurchasePayment()
{
    return new dokZAZAP(shell::mdiMenu::instance());
}

struct Entry {
    const char *window;
    QWidget *(*make)();
};

const Entry kWindows[] = {{"dokFAZAP", &makeSalesPayment}, {"dokZAZAP", &makePurchasePayment}};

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

void InstallCommands()
{
    shell::setCommand(QStringLiteral("mnuKarRozlicz"), &RozliczCommand);
    // The item stays hidden; the tools menu's rule enables it over the purchase registers.
    shell::setCommand(QStringLiteral("mnuNarzSeyjneKW"), &WystawKWZakupy);
    InstallSalesLink();
}

} // namespace payments
