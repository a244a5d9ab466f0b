// The company data, program parameters and database properties dialogs and the quick list of databases.
#include "WindowCatalogue.h"

#include "admin/Install.h"
#include "shell/mdiMenu.h"

#include <QDialog>

#include <memory>

namespace walk {
namespace {

Entry adminDialog(const char *window, const char *caption)
{
    return {window, QString::fromUtf8(caption), [name = QString::fromLatin1(window)](Context &context) -> QWidget * {
                return context.keep(std::unique_ptr<QWidget>(admin::makeDialog(name, &context.mainWindow())));
            }};
}

const WindowCatalogue::Add adminWindows({
    adminDialog("dlgBazaFirma", "Dane firmy"),
    adminDialog("dlgParPakiet", "Parametry programu"),
    adminDialog("dlgBazaWlas", "Właściwości: Firma testowa"),
    adminDialog("dlgBazaRejestr", "Podręczna lista baz"),
});

} // namespace
} // namespace walk
