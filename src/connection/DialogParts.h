#pragma once
// Pieces the login and user dialogs share.
#include "platform/controls/FixedFrame.h"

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

// A fixed-size dialog with a title bar and a close box only.
using controls::setFixedDialogFrame;

} // namespace connection
