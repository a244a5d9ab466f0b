/*
 * Connects this folder to the shell. One table pairs each window name with the function that
 * builds it, and both the lookup by name and the list of names read that table, so a window added
 * there is known to both. Menu handlers are registered separately, in a single call at start-up.
 */
#include "payments/Install.h"

#include "framework/WindowTable.h"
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

const framework::WindowMaker kWindows[] = {{"dokFAZAP", &makeSalesPayment}, {"dokZAZAP", &makePurchasePayment}};

} // namespace

QWidget *makeWindow(const QString &windowName)
{
    return framework::makeFrom(kWindows, windowName);
}

QStringList windowNames()
{
    return framework::namesOf(kWindows);
}

void InstallCommands()
{
    shell::setCommand(QStringLiteral("mnuKarRozlicz"), &RozliczCommand);
    // The item stays hidden; the tools menu's rule enables it over the purchase registers.
    shell::setCommand(QStringLiteral("mnuNarzSeyjneKW"), &WystawKWZakupy);
    InstallSalesLink();
}

} // namespace payments
