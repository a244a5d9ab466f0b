// The report identifiers dialog, filled with a print dialog's templates.
#include "WindowCatalogue.h"

#include "reports/rapIdent.h"
#include "shell/mdiMenu.h"

namespace walk {
namespace {

const WindowCatalogue::Add reportWindows({
    {"rapIdent", QString::fromUtf8("Identyfikatory raportów"),
     [](Context &context) -> QWidget * {
         auto *dialog = keep<reports::rapIdent>(context, context.database(), &context.mainWindow());
         dialog->OdczytIdent(QString::fromUtf8("Dokument, Wartość netto, VAT, brutto"), "rapFADOK1");
         dialog->OdczytIdent(QString::fromUtf8("Dokument, Kontrahent, Zapłacono, Do zapłaty"), "rapFADOK3");
         return dialog;
     }},
});

} // namespace
} // namespace walk
