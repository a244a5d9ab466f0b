#pragma once
// Pieces the login and user dialogs share.
#include <QDialog>
#include <QPushButton>

namespace connection {

// A push button named as its control; Enter stays with the dialog's default button.
inline QPushButton *dialogButton(const char *name, const QString &text, QWidget *parent)
{
    auto *result = new QPushButton(text, parent);
    result->setObjectName(QString::fromLatin1(name));
    result->setAutoDefault(false);
    return result;
}

// A fixed-size dialog with a title bar and a close box only: the customised frame keeps a window
// manager from adding its minimise and maximise buttons.
inline void setFixedDialogFrame(QDialog *dialog)
{
    dialog->setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                           Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
}

} // namespace connection
