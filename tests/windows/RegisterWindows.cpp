// The windows of the registers: parameters, wizards, month closing and the scanner dialog.
#include "WindowCatalogue.h"

#include "platform/controls/OrvListCheck.h"
#include "registers/dlgParRejSp.h"
#include "registers/dlgParRejZak.h"
#include "registers/dlgScaner.h"
#include "registers/dlgZamMies.h"
#include "registers/kreRejsp.h"
#include "registers/kreRejzak.h"
#include "shell/mdiMenu.h"

#include <QLineEdit>

namespace walk {
namespace {

using registers::RegisterWizard;

// "Dalej" once.
void next(QWidget &window)
{
    // The click handler is called directly, with no mouse event. The cast requires every window
    // given to this step to derive from RegisterWizard.
    static_cast<RegisterWizard &>(window).cmdDalej_Click();
}

// A new register created page by page: the name, the kinds ticked, then on to the end page.
template <typename Wizard>
std::vector<std::function<void(QWidget &)>> creation(const QString &kinds, int pagesToSummary)
{
    // The steps act on one wizard and depend on their order: the first leaves the opening page,
    // the second fills in the name, the third ticks the kinds. Each sets its field before moving
    // on.
    std::vector<std::function<void(QWidget &)>> steps{
        next,
        [](QWidget &window) {
            static_cast<Wizard &>(window).txtNazwa->setText("Rejestr dokumentów wewnętrznych");
            next(window);
        },
        [kinds](QWidget &window) {
            // The kinds are captured by value because the step runs after creation() has returned
            // and its reference parameter may be gone.
            static_cast<Wizard &>(window).lstDokumenty->setValue(kinds);
            next(window);
        },
    };
    // With the three steps above and the last one below, a count of 3 gives seven steps in all and
    // a count of 4 gives eight.
    for (int page = 0; page < pagesToSummary; ++page)
        steps.push_back(next);
    steps.push_back(next); // "Utwórz": the end page
    return steps;
}

// The type given to creation() must be the one its entry opens, as the steps cast to it unchecked.
// The page counts differ, 3 for sales and 4 for purchases, so a page added to one wizard changes
// only that entry's number.
const WindowCatalogue::Add registerWindows({
    {"SalesRegisterParameters", "Parametry rejestru sprzedaży",
     [](Context &context) { return keep<registers::dlgParRejSp>(context, &context.mainWindow()); }},
    {"PurchaseRegisterParameters", "Parametry rejestru zakupów",
     [](Context &context) { return keep<registers::dlgParRejZak>(context, &context.mainWindow()); }},
    {"SalesRegisterWizard", "Kreator rejestru sprzedaży",
     [](Context &context) { return keep<registers::kreRejsp>(context, &context.mainWindow()); },
     creation<registers::kreRejsp>("FVAT;", 3)},
    {"PurchaseRegisterWizard", "Kreator rejestru dokumentów zakupu",
     [](Context &context) { return keep<registers::kreRejzak>(context, &context.mainWindow()); },
     creation<registers::kreRejzak>("FZ;", 4)},
    {"MonthClosing", "Zamknięcie miesiąca",
     [](Context &context) { return keep<registers::dlgZamMies>(context, &context.mainWindow()); }},
    {"Scanner", "Skanowany dokument (podgląd)",
     [](Context &context) { return keep<registers::dlgScaner>(context, &context.mainWindow()); }},
});

} // namespace
} // namespace walk
