#pragma once
// The print request every printout of the program starts with, and the print commands of the main
// window: "&Drukuj..." (Ctrl+P, the toolbar button, the grid popups' "Drukuj...") by the caption
// of the active register window, and the fourteen items of "&Raport".
//
// The sales document editor prints a saved document through the printer InstallCommands gives it,
// which opens the dialog under "Drukuj - Dokument sprzedaży" with the document's mask.
#include "reports/TemplateCatalogue.h"
#include "shell/PrgStan.h"

#include <QString>
#include <QVariant>

#include <array>
#include <functional>
#include <optional>
#include <vector>

class QWidget;

namespace reports {

// ParRap1..ParRap8 at indexes 1 to 8 (index 0 unused); a parameter not given is invalid.
using ReportParameters = std::array<QVariant, 9>;

// Opens the print dialog (one instance; a second request reuses it) owned by `owner` (the main
// window), modeless, with the templates of the masks under the caption, which is also the key of
// the remembered template, option and parameters. A caption without "Raport " lists the report
// templates under the register printouts' button. A failure is reported as "ReportPrint" and
// closes the dialog, which gives the main window back.
void ReportPrint(QWidget *owner, const QString &MasSzabDok, const QString &MasSzabRap, const QString &caption,
                 const ReportParameters &ParRap = {});

// The document mask of a sales document: "DOKWD" for the intra-community kinds "FWDT" and
// "KFWDT", else by the register's VAT basis and method ("NETTO"/"BRUTTO" with "POZYCJA"/"STOPKA":
// "DOKNP", "DOKNS", "DOKBP", "DOKBS"); empty for any other pair.
QString documentMask(const QString &kind, const shell::SalesRegister &salesRegister);

// The print request for the active child's caption, exactly compared (the masks, the caption and
// the parameters; the mask listed is the dialog's to choose); nullopt for a caption the command does
// not print. `cell` gives the text of a column (from 0) of the window's current row.
std::optional<PrintRequest> printTargetFor(const QString &childCaption, const std::function<QString(int column)> &cell,
                                           const shell::SalesRegister &salesRegister);

// "&Drukuj...": the print request for the main window's active child; nothing without one.
void DrukujOkno();

// The items of "&Raport": item name, report mask, dialog caption.
struct ReportMenuItem {
    const char *item;
    const char *mask;
    const char *caption;
};
const std::vector<ReportMenuItem> &reportMenuItems();

// Registers "mnuBazaDrukuj" (which the popups and the toolbar run), the "&Raport" items and the
// sales document editor's printer.
void InstallCommands();

} // namespace reports
