/*
 * Opens a payment dialog for one register document and shows it modally. The menu command takes
 * the active register window, reads the document's kind and number from its current row and calls
 * the sales or the purchase opener. Both openers check the column caption, then pass a filling
 * function to one shared routine that builds, fills and shows the dialog. The register's own key
 * comes from the shell's state, not from the row.
 */
#include "payments/Openers.h"

#include "connection/UserModal.h"
#include "framework/RowCommands.h"
#include "payments/dokFAZAP.h"
#include "payments/dokZAZAP.h"
#include "platform/controls/DataGrid.h"
#include "platform/ui/Ui.h"
#include "shell/PrgStan.h"
#include "shell/WindowProtocol.h"
#include "shell/mdiMenu.h"
#include "shell/SkipFailure.h"

#include <QComboBox>

#include <functional>
#include <memory>

using shell::skipFailure;

namespace payments {

namespace {

bool paymentColumn(const QString &caption)
{
    return caption == QStringLiteral("Zapłacono") || caption == QStringLiteral("Do zapłaty");
}

// Loads the dialog with the hourglass on, lets `prepare` fill it, and shows it modally.
template <typename Dialog>
void openPayment(const std::function<void(Dialog &dialog)> &prepare)
{
    ui::hourglass(true);
    std::unique_ptr<Dialog> dialog;
    // A constructor that fails leaves the pointer null, so filling and showing are skipped while
    // the hourglass is still turned off.
    skipFailure([&] { dialog = std::make_unique<Dialog>(shell::mdiMenu::instance()); });
    if (dialog)
        skipFailure([&] { prepare(*dialog); });
    ui::hourglass(false);
    if (dialog)
        skipFailure([&] { connection::showModal(*dialog); });
}

// The value in a column of the register window's current row; Null without one.
QVariant cell(shell::RegisterWindow &window, int column)
{
    controls::DataControl *data = window.DataSource();
    if (!data || data->currentRow() < 0)
        return {};
    return data->Recordset().valueAt(data->currentRow(), column);
}

} // namespace

void ZaplataSpOkno(const QString &caption, const QString &kind, const QString &number)
{
    if (!paymentColumn(caption))
        return;
    openPayment<dokFAZAP>([&](dokFAZAP &dialog) {
        // Each box has its own guard, so one that fails does not keep the next from being filled.
        skipFailure([&] { dialog.parIndrsp = shell::PrgStan().SpRejestr.Indrsp; });
        skipFailure([&] { dialog.UstawRodzaj(kind); });
        skipFailure([&] { dialog.cmbNumer->setEditText(number); });
    });
}

void ZaplataZakOkno(const QString &caption, const QString &kind, const QString &number, const QDate &date)
{
    if (!paymentColumn(caption))
        return;
    openPayment<dokZAZAP>([&](dokZAZAP &dialog) {
        dialog.parIndrza = shell::PrgStan().ZakRejestr.Indrza;
        dialog.parInddok = kind;
        dialog.parNumer = number;
        dialog.parData = date;
    });
}

void RozliczCommand()
{
    shell::mdiMenu *main = shell::mdiMenu::instance();
    QWidget *active = main ? main->activeForm() : nullptr;
    auto *window = dynamic_cast<shell::RegisterWindow *>(active);
    if (!window)
        return;
    const QString name = shell::windowName(active);
    // The openers return at once for any caption but the two payment columns, so the command
    // supplies one itself.
    const QString paid = QStringLiteral("Zapłacono");
    shell::skipFailure([&] {
        const bool documents = name == QLatin1String("karFADOK") || name == QLatin1String("karZADOK");
        if (!documents || framework::refuseDeletedRow(*window, QStringLiteral("Dokument")))
            return;
        // Cells are read by position, and the two registers differ: sales has the kind in 1 and
        // the number in 2, purchases the number in 1, the date in 2 and the kind in 8. A change of
        // a register's column order must be followed here.
        if (name == QLatin1String("karFADOK"))
            ZaplataSpOkno(paid, cell(*window, 1).toString(), cell(*window, 2).toString());
        else if (name == QLatin1String("karZADOK"))
            ZaplataZakOkno(paid, cell(*window, 8).toString(), cell(*window, 1).toString(),
                           cell(*window, 2).toDateTime().date());
    });
}

} // namespace payments
