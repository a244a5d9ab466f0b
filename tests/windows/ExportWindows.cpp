// The export dialog over a print dialog of the sales reports, and its options window with the tabs
// of each kind of format.
#include "WindowCatalogue.h"

#include "reports/ReportPrint.h"
#include "reports/rapExport.h"
#include "reports/rapExppar.h"
#include "reports/rapPrint.h"
#include "shell/mdiMenu.h"
#include "platform/controls/ListControls.h"

#include <QRadioButton>

namespace walk {
namespace {

const WindowCatalogue::Add exportWindows({
    {"rapExport",
     QString::fromUtf8("Zapisz, wyślij raport"),
     [](Context &context) -> QWidget * {
         // This call comes first: the print dialog fetched by instance() below supplies the job
         // and the feedback that the export request needs.
         reports::ReportPrint(&context.mainWindow(), QString(), "SPDOK",
                              QString::fromUtf8("Raport - Sprzedaż wg dokumentów"));
         reports::rapPrint *print = reports::rapPrint::instance();
         // The context owns the dialog from the next line on. If closing it also deleted it, it
         // would be deleted twice.
         print->setAttribute(Qt::WA_DeleteOnClose, false);
         context.keep(std::unique_ptr<QWidget>(print));
         reports::ExportRequest request{print->printJob(reports::PrintMode::Export), "swkon", 1, print->feedback(), {}};
         auto *window =
             keep<reports::rapExport>(context, std::move(request), context.database(), &context.mainWindow());
         window->ExpUstawEmail("swkon", 1);
         // The format is changed as a step after opening, so a walk tries the boxes both as opened
         // and with format 8.
         return window;
     },
     {[](QWidget &window) { static_cast<reports::rapExport &>(window).cmbFormat->setValue(8); }}},
    {"rapExppar",
     "Parametry",
     [](Context &context) -> QWidget * {
         auto *window = keep<reports::rapExppar>(context, &context.mainWindow());
         // The window opens with 24; the steps then switch the same window to 5 and to 22, and the
         // last one checks obSzerStala while 22 is still set.
         window->UstawOkno(24);
         return window;
     },
     {[](QWidget &window) { static_cast<reports::rapExppar &>(window).UstawOkno(5); },
      [](QWidget &window) { static_cast<reports::rapExppar &>(window).UstawOkno(22); },
      [](QWidget &window) { static_cast<reports::rapExppar &>(window).obSzerStala->setChecked(true); }}},
});

} // namespace
} // namespace walk
