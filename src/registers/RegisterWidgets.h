#pragma once
// Small makers of the controls the register dialogs and wizards are built of: every control named
// as its control name (screen readers hear its text or its label), and buttons that leave Enter to
// the dialog's default button.
#include "platform/controls/Accessibility.h"
#include "platform/controls/Named.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QString>

#include <type_traits>

namespace registers {

using controls::named;

// A check box, option button or push button with its caption.
template <typename Button>
Button *captioned(const char *name, const QString &text, QWidget *parent)
{
    auto *button = named<Button>(name, parent);
    button->setText(text);
    if constexpr (std::is_base_of_v<QPushButton, Button>)
        button->setAutoDefault(false);
    return button;
}

// A label whose text wraps.
inline QLabel *note(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

// A wrapping label standing over the control it names (for screen readers too).
inline QLabel *noteFor(const QString &text, QWidget *control)
{
    QLabel *label = controls::labelFor(text, control);
    label->setWordWrap(true);
    return label;
}

inline QPlainTextEdit *readOnlyText(const char *name, QWidget *parent)
{
    auto *box = named<QPlainTextEdit>(name, parent);
    box->setReadOnly(true);
    return box;
}

} // namespace registers
