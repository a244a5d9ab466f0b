/*
 * Turns print commands into requests for the print dialog and opens it. InstallCommands ties three
 * sources to ReportPrint: the active window's print command, the sales document editor and the
 * report menu. For the active window, DrukujOkno has printTargetFor choose masks and parameters by
 * the window's caption, and refuses a deleted row before anything opens. ReportPrint then fills
 * the dialog's request, sets its buttons, lists the templates and shows it.
 */
#include "reports/ReportPrint.h"

#include "framework/RegisterWindowBase.h"
#include "platform/controls/DataGrid.h"
#include "platform/controls/ListControls.h"
#include "platform/ui/Ui.h"
#include "reports/ReportParams.h"
#include "reports/ReportStyle.h"
#include "reports/rapPrint.h"
#include "sales/SaveDocument.h"
#include "sales/SaveServices.h"
#include "shell/ErrorReport.h"
#include "shell/Settings.h"
#include "shell/WindowProtocol.h"
#include "shell/mdiMenu.h"

#include <algorithm>
#include <QAction>
#include <QPointer>

namespace reports {

namespace {

void chooseButtons(rapPrint &dialog, const QString &caption)
{
    // The blank after the word counts. "Raport - Nota księgowa zakupów" shows button 2, while
    // "Wydruk - Produkty" and "Drukuj - Zakupy wg dokumentów" show button 3. All three buttons are
    // enabled again below because a reused dialog may still have some disabled by its previous
    // request.
    const bool reportCaption = caption.contains(QLatin1String("Raport "));
    for (int i = 1; i <= 3; ++i)
        dialog.toolButton[i]->setEnabled(true);
    dialog.toolButton[2]->setVisible(reportCaption);
    dialog.toolButton[3]->setVisible(!reportCaption);
    dialog.toolButton[1]->setChecked(true);
}

QAction *visibleReportButton(rapPrint &dialog)
{
    // A QAction's visibility is its own flag, so this gives the right button even before the
    // dialog is on screen. It relies on chooseButtons having run.
    return dialog.toolButton[2]->isVisible() ? dialog.toolButton[2] : dialog.toolButton[3];
}

void listTemplates(rapPrint &dialog)
{
    // Clearing comes first so that a reused dialog keeps no templates or parameter rows of its
    // last request.
    RepTemplatesClear(*dialog.lstSzablon, *dialog.parParam);
    RepTemplatesLoad(dialog.Request, *dialog.lstSzablon, *dialog.parParam);
}

// The remembered "Opcja" of the caption, where the button it names is shown.
void rememberedOption(rapPrint &dialog)
{
    const QString opcja = shell::RegReportKeyRead(dialog.Request.Caption, QStringLiteral("Opcja"));
    QAction *button = nullptr;
    if (opcja == QLatin1String("Raport") && dialog.toolButton[2]->isVisible())
        button = dialog.toolButton[2];
    else if (opcja == QLatin1String("Kartoteka") && dialog.toolButton[3]->isVisible())
        button = dialog.toolButton[3];
    // With nothing remembered, another text, or a name whose button is hidden under this caption,
    // the choice made by ReportPrint stands.
    if (!button)
        return;
    button->setChecked(true);
    dialog.UstawPrintSzablony(QStringLiteral("Raport"));
}

QString cellText(controls::DataGrid *grid, int column)
{
    // A window without a grid, a grid without a model and a grid without a current row all give
    // the empty text, so printTargetFor can still build its request.
    if (!grid || !grid->model())
        return {};
    const int row = grid->Bookmark();
    if (row < 0)
        return {};
    return grid->model()->index(row, column).data(Qt::DisplayRole).toString();
}

} // namespace

void ReportPrint(QWidget *owner, const QString &MasSzabDok, const QString &MasSzabRap, const QString &caption,
                 const ReportParameters &ParRap)
{
    // Declared outside the try so that the handler can close the dialog. The QPointer turns null
    // by itself if the dialog is destroyed meanwhile.
    QPointer<rapPrint> dialog;
    try {
        // Lives inside the try block, so the hourglass is released before the handler reports an
        // error.
        ui::HourglassGuard hourglass;
        // The owner is used only when the dialog is created; a reused one keeps the owner it has.
        dialog = rapPrint::instance();
        if (!dialog)
            dialog = new rapPrint(owner);
        dialog->setWindowTitle(caption);
        // The whole request has to be filled in before listTemplates, which reads it from the
        // dialog. The buttons are set before the masks are looked at, because visibleReportButton
        // depends on which of them is shown.
        dialog->Request.Caption = caption;
        chooseButtons(*dialog, caption);
        dialog->Request.MasSzabDok = MasSzabDok;
        dialog->Request.MasSzabRap = MasSzabRap;
        dialog->Request.ParRap = ParRap;
        // Without a document mask, as for the report menu items, button 1 is disabled and the
        // report mask is listed. With one, the document mask is listed first, and the report
        // buttons are disabled if there is no report mask to go with it.
        if (MasSzabDok.isEmpty()) {
            dialog->toolButton[1]->setEnabled(false);
            visibleReportButton(*dialog)->setChecked(true);
            dialog->MasSzab() = MasSzabRap;
        } else {
            dialog->MasSzab() = MasSzabDok;
            if (MasSzabRap.isEmpty()) {
                dialog->toolButton[2]->setEnabled(false);
                dialog->toolButton[3]->setEnabled(false);
            }
        }
        // The order matters: the default choice is listed first, the remembered option may then
        // replace it, and the refresh sees the final state.
        listTemplates(*dialog);
        rememberedOption(*dialog);
        RepDialogRefresh(*dialog);
        dialog->show();
        dialog->raise();
        dialog->activateWindow();
        dialog->lstSzablon->setFocus();
    } catch (...) {
        shell::ErrorReport(QStringLiteral("ReportPrint"));
        // The main window must not stay switched off behind a dialog that failed to open.
        if (dialog)
            dialog->close();
    }
}

QString documentMask(const QString &kind, const shell::SalesRegister &salesRegister)
{
    return sales::MaskaDokumentu(kind, salesRegister.PodstawaVAT, salesRegister.SposobVAT);
}

std::optional<PrintRequest> printTargetFor(const QString &childCaption, const std::function<QString(int column)> &cell,
                                           const shell::SalesRegister &salesRegister)
{
    // The leading invalid QVariant fills the unused index 0 of the parameters, so the text of
    // column 0 arrives as parameter 1.
    if (childCaption == QLatin1String("Kontrahenci"))
        return PrintRequest{QStringLiteral("WIKON"),
                            QStringLiteral("SWKON"),
                            {},
                            QStringLiteral("Wydruk - kontrahenci"),
                            {QVariant(), cell(0)}};
    if (childCaption == QLatin1String("Produkty"))
        return PrintRequest{QStringLiteral("WIPRO"),
                            QStringLiteral("SWPRO"),
                            {},
                            QStringLiteral("Wydruk - Produkty"),
                            {QVariant(), cell(0)}};
    // The caption has letters outside Latin-1, so it is compared as a UTF-16 literal and not as a
    // QLatin1String like the two above.
    if (childCaption == QStringLiteral("Dokumenty sprzedaży")) {
        // Read once and used twice, for choosing the document mask and as parameter 3. The list
        // below fills all nine places: the register's key is parameter 1, column 2 is parameter 2,
        // and columns 35 and 5 are parameters 7 and 8.
        const QString kind = cell(1);
        return PrintRequest{documentMask(kind, salesRegister),
                            QStringLiteral("FADOK"),
                            {},
                            QStringLiteral("Wydruk - Dokumenty sprzedaży"),
                            {QVariant(), salesRegister.Indrsp, cell(2), kind, salesRegister.PodstawaVAT,
                             salesRegister.SposobVAT, salesRegister.MiesiacVAT, cell(35), cell(5)}};
    }
    // Captions whose printout needs nothing from the current row. No cell is read for them, so
    // DrukujOkno does not check the row for deletion. Captions are UTF-8 and decoded as such; the
    // masks are plain ASCII.
    const struct {
        const char *caption;
        const char *documentMask;
        const char *reportMask;
    } registers[] = {
        {"Pozycje dokumentów sprzedaży", "", "FAPOZ"}, {"Dokumenty zakupu", "", "ZADOK"},
        {"Pozycje dokumentów zakupu", "", "ZAPOZ"},    {"Symbole klasyfikacji statystycznych", "", "SWKLA"},
        {"Bilans sprzedaż - zakupy", "", "SPBIL"},     {"Zestawienia roczne", "SPWYK", ""}};
    for (const auto &entry : registers)
        if (childCaption == QString::fromUtf8(entry.caption))
            return PrintRequest{QString::fromLatin1(entry.documentMask),
                                QString::fromLatin1(entry.reportMask),
                                {},
                                QStringLiteral("Wydruk - ") + childCaption};
    return std::nullopt;
}

void DrukujOkno()
{
    shell::mdiMenu *main = shell::mdiMenu::instance();
    QWidget *child = main ? main->activeChild() : nullptr;
    if (!child)
        return;
    // The child may be of another window type; the grid is then null and its cells read as empty.
    auto *window = dynamic_cast<shell::RegisterWindow *>(child);
    controls::DataGrid *grid = window ? window->grid() : nullptr;
    bool rowRead = false;
    const std::optional<PrintRequest> target = printTargetFor(
        child->windowTitle(),
        [grid, &rowRead](int column) {
            // Notes as a side effect that the request depends on the current row. The check below
            // relies on it, so the target has to be worked out first.
            rowRead = true;
            return cellText(grid, column);
        },
        shell::PrgStan().SpRejestr);
    // A printout of the current row's record is refused when another workstation deleted it.
    auto *registerWindow = dynamic_cast<framework::RegisterWindowBase *>(child);
    // The window is asked about its row only when a cell was read, so list printouts such as
    // "Dokumenty zakupu" still open when the current row is gone.
    if (rowRead && registerWindow && registerWindow->refuseDeletedRow())
        return;
    if (target)
        ReportPrint(main, target->MasSzabDok, target->MasSzabRap, target->Caption, target->ParRap);
}

const std::vector<ReportMenuItem> &reportMenuItems()
{
    // The captions are UTF-8 and have to be decoded with fromUtf8, as InstallCommands does. Their
    // wording also decides which report button chooseButtons shows.
    static const std::vector<ReportMenuItem> items = {
        {"mnuRapSprzDok", "SPDOK", "Raport - Sprzedaż wg dokumentów"},
        {"mnuRapSprzKon", "SPKON", "Raport - Sprzedaż wg kontrahentów"},
        {"mnuRapSprzPro", "SPPRO", "Raport - Sprzedaż wg produktów"},
        {"mnuRapSprzWyr", "SPWYR", "Raport - Sprzedaż wg wyróżników"},
        {"mnuRapZakDok", "RPZAK", "Drukuj - Zakupy wg dokumentów"},
        {"mnuRapZakKon", "ZAKON", "Drukuj - Zakupy wg kontrahentów"},
        {"mnuRapZakWyr", "ZAWYR", "Raport - Zakupy wg wyróżników"},
        {"mnuRapSumKon", "GRKON", "Raport - Sumaryczny wg kontrahentów"},
        {"mnuRapSumPro", "GRPRO", "Raport - Sumaryczny wg produktów"},
        {"mnuRapSumZakKon", "ZGKON", "Raport - Sumaryczny wg kontrahentów"},
        {"mnuRapSprzNar", "SPNAR", "Raport - Sprzedaż miesięcznie"},
        {"mnuRapZakNar", "ZANAR", "Raport - Zakupy miesięcznie"},
        {"mnuRapNota", "SPNOT", "Raport - Nota księgowa sprzedaży"},
        {"mnuRapNotaZak", "ZANOT", "Raport - Nota księgowa zakupów"},
    };
    return items;
}

void InstallCommands()
{
    shell::setCommand(QStringLiteral("mnuBazaDrukuj"), [] { DrukujOkno(); });
    InstallStyle();
    // The sales document editor offers "&Drukuj" and prints after a save once a printer is given.
    sales::setReportPrinter([](const sales::PrintRequest &request) {
        ReportParameters parameters;
        // The editor's parameters start at its index 0 and are moved up by one, since index 0 is
        // unused here. At most eight of them fit into the nine places.
        std::copy(std::begin(request.parameters), std::end(request.parameters), parameters.begin() + 1);
        ReportPrint(request.owner, request.documentMask, request.reportMask, request.caption, parameters);
    });
    for (const ReportMenuItem &item : reportMenuItems()) {
        // Converted and captured by value, because the command runs long after this loop has
        // ended. The main window is looked up when the command runs, not now.
        const QString mask = QString::fromLatin1(item.mask);
        const QString caption = QString::fromUtf8(item.caption);
        shell::setCommand(QString::fromLatin1(item.item),
                          [mask, caption] { ReportPrint(shell::mdiMenu::instance(), QString(), mask, caption); });
    }
}

} // namespace reports
