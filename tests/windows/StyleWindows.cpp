// The margins dialog over the walk's printer, and the report style editor with its preview page
// shown and its elements tab.
#include "WindowCatalogue.h"

#include "reports/rapParMargin.h"
#include "reports/rapParStyl.h"
#include "shell/mdiMenu.h"

#include <QPushButton>
#include <QTabWidget>

namespace walk {
namespace {

const WindowCatalogue::Add styleWindows({
    {"rapParMargin", QStringLiteral("Marginesy"),
     [](Context &context) -> QWidget * { return keep<reports::rapParMargin>(context, &context.mainWindow()); }},
    {"rapParStyl",
     QString::fromUtf8("Styl raportów"),
     [](Context &context) -> QWidget * { return keep<reports::rapParStyl>(context, &context.mainWindow()); },
     {[](QWidget &window) { static_cast<reports::rapParStyl &>(window).cmdPodglad->click(); },
      [](QWidget &window) { static_cast<reports::rapParStyl &>(window).tabPar->setCurrentIndex(1); }}},
});

} // namespace
} // namespace walk
