// The windows of the application shell and of the ui layer it asks through.
#include "WindowCatalogue.h"

#include "platform/ui/InputDialog.h"
#include "platform/ui/PrinterSetupDialog.h"
#include "shell/ErrorReport.h"
#include "shell/dlgError.h"
#include "shell/frmAbout.h"
#include "shell/mdiMenu.h"

#include <QPushButton>

namespace walk {
namespace {

// Built during static initialisation, when no main window exists yet. That is harmless because the
// lambdas are only stored here; each one touches the context when a test calls open.
const WindowCatalogue::Add shellWindows({
    {"MainWindow", "Vendro", [](Context &context) -> QWidget * { return &context.mainWindow(); }},
    {"AboutBox", "O programie", [](Context &context) { return keep<shell::frmAbout>(context, &context.mainWindow()); }},
    {"ErrorDialog",
     "Błąd programu",
     [](Context &context) {
         // The context takes ownership and keep returns the pointer still typed as dlgError, which
         // is what lets fill be called before the dialog is handed back as a plain QWidget.
         auto *dialog = keep<dlgError>(context, &context.mainWindow());
         dialog->fill({3022, "DAO.Recordset", "Nie można dodać rekordu: powtórzona wartość klucza."}, "Zapisz",
                      QString());
         return dialog;
     },
     {[](QWidget &window) { window.findChild<QPushButton *>("cmdSzczegol")->click(); }}},
    {"InputBox", "Nazwa filtra",
     [](Context &context) {
         // Constructed but not run: a modal loop here would hold control and the test would not
         // get the window back to check.
         return keep<ui::InputDialog>(context, &context.mainWindow(), QStringLiteral("Nazwa filtra"),
                                      QStringLiteral("Podaj nazwę nowego filtra:"), QStringLiteral("Kraków"));
     }},
    {"PrinterSetup", "Ustawienia wydruku",
     [](Context &context) {
         return keep<ui::PrinterSetupDialog>(context, context.printer(), QStringLiteral("Ustawienia wydruku"),
                                             &context.mainWindow());
     }},
});

} // namespace
} // namespace walk
