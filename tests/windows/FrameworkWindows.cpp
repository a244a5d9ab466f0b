// The windows of the register framework: a register window and the find and filter dialogs that work
// on it.
#include "WindowCatalogue.h"

#include "framework/RegisterWindowBase.h"
#include "framework/dlgFiltrEdycja.h"
#include "framework/dlgFiltrUstaw.h"
#include "framework/dlgZnajdz.h"
#include "shell/mdiMenu.h"

#include <QMdiSubWindow>

namespace walk {
namespace {

// The currencies as a register window, maximised in the main window: the target of the dialogs.
framework::RegisterWindowBase *currencyRegister(Context &context)
{
    // The register is not given to context.keep as the dialogs are; it is handed to the main
    // window through addChild. The key field and the sort order both name Indwal, which the query
    // must therefore go on selecting.
    auto *window = new framework::RegisterWindowBase({.name = QStringLiteral("karSWWAL"),
                                                      .caption = QStringLiteral("Waluty"),
                                                      .section = QStringLiteral("Waluty"),
                                                      .baseQuery = QStringLiteral("SELECT Indwal, nazwa FROM swwal"),
                                                      .sortOrder = QStringLiteral("Indwal"),
                                                      .keyField = QStringLiteral("Indwal"),
                                                      .popupKind = QStringLiteral("slownik")});
    context.mainWindow().addChild(window)->showMaximized();
    // The rows are loaded once the window has its place in the main window, and before a dialog is
    // built over it.
    window->load(context.database());
    return window;
}

const WindowCatalogue::Add frameworkWindows({
    {"RegisterWindow", "Waluty", [](Context &context) -> QWidget * { return currencyRegister(context); }},
    {"FindDialog", "Znajdź w tablicy",
     [](Context &context) {
         // The find dialog is handed only the main window, not the register, so the register must
         // already be open there. FilterChoice keeps the same order.
         currencyRegister(context);
         return keep<framework::dlgZnajdz>(context, &context.mainWindow());
     }},
    {"FilterChoice", "Wybierz filtr",
     [](Context &context) {
         currencyRegister(context);
         return keep<framework::dlgFiltrUstaw>(context, &context.mainWindow());
     }},
    {"FilterEditor", "Definicja filtra",
     [](Context &context) {
         QWidget *target = currencyRegister(context);
         auto *editor = keep<framework::dlgFiltrEdycja>(context, &context.mainWindow());
         // Unlike the other two dialogs, the editor is told its target directly, which is why the
         // register's pointer is kept here.
         editor->Odczyt(QStringLiteral("Nowy"), target, {});
         return editor;
     }},
});

} // namespace
} // namespace walk
