// The payment dialogs of a sales and a purchase document.
#include "WindowCatalogue.h"

#include "payments/Install.h"
#include "payments/dokFAZAP.h"
#include "payments/dokZAZAP.h"
#include "shell/PrgStan.h"

#include <QComboBox>
#include <memory>

namespace walk {
namespace {

// Puts two payment dialogs into the window catalogue. Both openers build their dialog by name
// through the payments factory, hand it to the context to keep, and then set its register key and
// document number on the concrete class. The name passed in must therefore match the type the
// caller casts to, since the static_cast checks nothing.
QWidget *paymentWindow(Context &context, const char *name)
{
    return context.keep(std::unique_ptr<QWidget>(payments::makeWindow(QString::fromLatin1(name))));
}

const WindowCatalogue::Add paymentWindows({
    {"SalesPayment", "Zapłata za fakturę",
     [](Context &context) -> QWidget * {
         auto *dialog = static_cast<payments::dokFAZAP *>(paymentWindow(context, "dokFAZAP"));
         // The key is read when the window is opened, not when the catalogue is filled.
         dialog->parIndrsp = shell::PrgStan().SpRejestr.Indrsp;
         dialog->UstawRodzaj("FVAT");
         dialog->cmbNumer->setEditText("1/03/24");
         return dialog;
     }},
    {"PurchaseSettlement", "Rozliczenie zakupu",
     [](Context &context) -> QWidget * {
         auto *dialog = static_cast<payments::dokZAZAP *>(paymentWindow(context, "dokZAZAP"));
         dialog->parIndrza = shell::PrgStan().ZakRejestr.Indrza;
         dialog->parInddok = "FZ";
         dialog->parNumer = "1/2024";
         return dialog;
     }},
});

} // namespace
} // namespace walk
