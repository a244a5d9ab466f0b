#pragma once
// How the login, password and users windows are shown modally. A test puts in
// a runner that drives the window (sets its controls, presses its buttons)
// instead of entering a modal loop, so no test ever waits on a window.
#include <functional>

class QDialog;

namespace connection {

using ModalRunner = std::function<void(QDialog &dialog)>;

// Shows the dialog modally (exec) or hands it to the runner set.
void showModal(QDialog &dialog);
// An empty runner goes back to the modal showing.
void setModalRunner(ModalRunner runner);

} // namespace connection

#include <QString>

#include <optional>

class QWidget;

namespace connection {

// A user's new password, typed twice in the password entry dialog captioned
// "Hasło: " + the user's name, owned by `owner`. Nothing when cancelled; the
// empty text when saved empty (no password).
std::optional<QString> askNewUserPassword(QWidget *owner, const QString &userName);

} // namespace connection
