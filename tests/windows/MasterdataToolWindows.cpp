// The master-data tools: the price-change and VAT-rate wizards walked to their end pages, and the
// import dialog for both of its tables.
#include "WindowCatalogue.h"

#include "masterdata/dlgImport.h"
#include "masterdata/kreCeny.h"
#include "masterdata/kreVAT.h"
#include "platform/controls/ListControls.h"
#include "platform/controls/ValueBoxes.h"
#include "shell/mdiMenu.h"

#include <QPushButton>

namespace walk {
namespace {

void next(QWidget &window)
{
    static_cast<masterdata::WizardFrame &>(window).cmdDalej->click();
}

const WindowCatalogue::Add masterdataToolWindows({
    {"PriceWizard", "Kreator zmiany cen produktów",
     [](Context &context) { return keep<masterdata::kreCeny>(context, &context.mainWindow()); },
     {next, next,
      [](QWidget &window) {
          static_cast<masterdata::kreCeny &>(window).txtSpSprzedaz->setText("5");
          next(window);
      },
      next}},
    {"VatWizard", "Kreator zmiany stawek podatku VAT",
     [](Context &context) { return keep<masterdata::kreVAT>(context, &context.mainWindow()); },
     {next, next,
      [](QWidget &window) {
          auto &wizard = static_cast<masterdata::kreVAT &>(window);
          wizard.cmbindvat->setListIndex(0);
          wizard.cmbindvat2->setListIndex(wizard.cmbindvat2->ListCount() - 1);
          next(window);
      },
      next}},
    {"Import", "Import danych słownikowych",
     [](Context &context) { return keep<masterdata::dlgImport>(context, &context.mainWindow()); },
     {[](QWidget &window) { static_cast<masterdata::dlgImport &>(window).cmbSlownik->setValue("swpro"); }}},
});

} // namespace
} // namespace walk
