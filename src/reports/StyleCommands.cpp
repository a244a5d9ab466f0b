// The style, margins and style-editor commands joined to the print run, the print dialog's
// settings menu and the main menu.
#include "reports/PrintSteps.h"
#include "reports/ReportStyle.h"
#include "reports/rapParMargin.h"
#include "reports/rapParStyl.h"
#include "shell/mdiMenu.h"

namespace reports {

void InstallStyle()
{
    PrintSteps steps;
    steps.RepStyleRead = [] {
        if (RepStyleCurrent().RapStandard.isEmpty())
            RepStyleRead(RepStyleCurrent());
    };
    steps.RepSetStyle = [](reporting::Report &report, const RepStyleArgs &args) {
        RepSetStyle(report, RepStyleCurrent(), args.header, args.filter, args.title, args.paper, args.ident,
                    args.bezlogo);
    };
    steps.marginsDialog = &MarginesyPokaz;
    steps.styleDialog = &StylRaportuPokaz;
    setPrintSteps(steps);
    shell::setCommand(QStringLiteral("mnuBazaUstawMarg"), [] { MarginesyPokaz(shell::mdiMenu::instance()); });
    shell::setCommand(QStringLiteral("mnuBazaUstawStyl"), [] { StylRaportuPokaz(shell::mdiMenu::instance()); });
}

} // namespace reports
