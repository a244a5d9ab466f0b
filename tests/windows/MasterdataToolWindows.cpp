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
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace walk {
namespace {

void next(QWidget &window)
{
    static_cast<masterdata::WizardFrame &>(window).cmdDalej->click();
}

void back(QWidget &window)
{
    static_cast<masterdata::WizardFrame &>(window).cmdWstecz->click();
}

// A formula page entered: the percent typed where the focus stands, and Next leads to the check page.
void typePercent(QWidget &window)
{
    auto &wizard = static_cast<masterdata::kreCeny &>(window);
    QWidget *box = wizard.focusWidget();
    ASSERT_TRUE(box && box->isVisibleTo(&wizard))
        << "no percent box to type into on " << wizard.Plansza().toStdString();
    QTest::keyClicks(box, "5");
    next(window);
    EXPECT_EQ(wizard.Plansza(), "Sprawdz");
}

const WindowCatalogue::Add masterdataToolWindows({
    {"PriceWizard",
     "Kreator zmiany cen produktów",
     [](Context &context) { return keep<masterdata::kreCeny>(context, &context.mainWindow()); },
     {next, next, typePercent, back, back, back,
      [](QWidget &window) {
          static_cast<masterdata::kreCeny &>(window).opCenyzak->click();
          next(window);
      },
      next, typePercent, next}},
    {"VatWizard",
     "Kreator zmiany stawek podatku VAT",
     [](Context &context) { return keep<masterdata::kreVAT>(context, &context.mainWindow()); },
     {next, next,
      [](QWidget &window) {
          auto &wizard = static_cast<masterdata::kreVAT &>(window);
          wizard.cmbindvat->setListIndex(0);
          wizard.cmbindvat2->setListIndex(wizard.cmbindvat2->ListCount() - 1);
          next(window);
      },
      next}},
    {"Import",
     "Import danych słownikowych",
     [](Context &context) { return keep<masterdata::dlgImport>(context, &context.mainWindow()); },
     {[](QWidget &window) { static_cast<masterdata::dlgImport &>(window).cmbSlownik->setValue("swpro"); }}},
});

} // namespace
} // namespace walk
