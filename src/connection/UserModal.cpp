/*
 * Shows dialogs through one function that either enters the modal loop or calls the runner set,
 * and asks for a new password that way.
 */
#include "connection/UserModal.h"

#include "connection/dlgBazaHaslo.h"

#include <QLineEdit>

#include <QDialog>

namespace connection {

namespace {

ModalRunner &runner()
{
    static ModalRunner set;
    return set;
}

} // namespace

void showModal(QDialog &dialog)
{
    if (runner()) {
        // A copy: the runner may drive a dialog that shows another one.
        const ModalRunner run = runner();
        run(dialog);
        return;
    }
    dialog.exec();
}

void setModalRunner(ModalRunner set)
{
    runner() = std::move(set);
}

std::optional<QString> askNewUserPassword(QWidget *owner, const QString &userName)
{
    dlgBazaHaslo dialog(owner);
    dialog.NoweHaslo(true);
    dialog.setWindowTitle(QStringLiteral("Hasło: ") + userName);
    showModal(dialog);
    // Zapisz, not the dialog's return code, tells a saved password from a cancelled one, so a
    // runner has to get it set.
    if (!dialog.Zapisz)
        return std::nullopt;
    return dialog.txtHaslo->text();
}

} // namespace connection
