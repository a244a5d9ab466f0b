// The report identifiers dialog filled with a print dialog's templates; the print dialog as the
// sales documents register opens it; the preview window over a report.
#include "WindowCatalogue.h"

#include "support/ReportFixtures.h"

#include "platform/reporting/ReportViewer.h"
#include "reports/ReportPrint.h"
#include "reports/rapIdent.h"
#include "reports/rapPrint.h"
#include "reports/rapView.h"
#include "shell/PrgStan.h"
#include "shell/mdiMenu.h"

#include <QAction>
#include <QTabWidget>

namespace walk {
namespace {

// Adds the report windows to the catalogue, each with an opener that leaves the window filled and,
// for two of them, steps that work its tabs and buttons. Two windows are constructed directly
// through keep, while the print dialog is opened by the application's own print call and then
// fetched from its static instance. All three end up held by the context.
const WindowCatalogue::Add reportWindows({
    {"rapIdent", QString::fromUtf8("Identyfikatory raportów"),
     [](Context &context) -> QWidget * {
         auto *dialog = keep<reports::rapIdent>(context, context.database(), &context.mainWindow());
         // Two calls on the same dialog give it the identifiers of two templates, each list being
         // one comma-separated string.
         dialog->OdczytIdent(QString::fromUtf8("Dokument, Wartość netto, VAT, brutto"), "rapFADOK1");
         dialog->OdczytIdent(QString::fromUtf8("Dokument, Kontrahent, Zapłacono, Do zapłaty"), "rapFADOK3");
         return dialog;
     }},
    {"rapPrint",
     QString::fromUtf8("Wydruk - Dokumenty sprzedaży"),
     [](Context &context) -> QWidget * {
         // This call has to come before instance() below, which is where the opener gets its
         // pointer to the dialog. The register key among the parameters is that of the current
         // sales register at opening time.
         reports::ReportPrint(&context.mainWindow(), "DOKNP", "FADOK",
                              QString::fromUtf8("Wydruk - Dokumenty sprzedaży"),
                              {QVariant(), shell::PrgStan().SpRejestr.Indrsp, "1", "FVAT", "NETTO", "POZYCJA", false,
                               QVariant(), QVariant()});
         reports::rapPrint *dialog = reports::rapPrint::instance();
         // The context owns the dialog through a unique_ptr, so Qt must not delete it on close as
         // well; otherwise it would be destroyed twice.
         dialog->setAttribute(Qt::WA_DeleteOnClose, false);
         return context.keep(std::unique_ptr<QWidget>(dialog));
     },
     {[](QWidget &window) { static_cast<reports::rapPrint &>(window).tabPrint->setCurrentIndex(1); },
      [](QWidget &window) { static_cast<reports::rapPrint &>(window).toolButton[3]->trigger(); }}},
    {"rapView",
     QString::fromUtf8("Podgląd wydruku"),
     [](Context &context) -> QWidget * {
         auto *view = keep<reports::rapView>(context, &context.mainWindow());
         // The source is set before ViewReport, which is called with no report of its own.
         view->CRView->setReportSource(testing_support::salesReport());
         view->CRView->ViewReport();
         return view;
     },
     {[](QWidget &window) { static_cast<reports::rapView &>(window).buttonClick("Page"); },
      [](QWidget &window) { static_cast<reports::rapView &>(window).buttonClick("Width"); }}},
});

} // namespace
} // namespace walk
