#pragma once
// Every control carries its control name ("txtNazwa") as its object name, so the program and outside
// test drivers find it by that name. Screen readers hear its visible text, or its label's
// (Accessibility.h); the name is no announcement. Its text always shows whole (Twips.h).
#include "platform/controls/Twips.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QString>
#include <QTextEdit>

namespace controls {

// Tab moves on from every box: a box of several lines takes Enter (or Ctrl+Enter, where Enter is its
// window's default button) for a new line, never a tab character the user cannot see.
inline void tabMovesOn(QWidget *control)
{
    if (auto *lines = qobject_cast<QPlainTextEdit *>(control))
        lines->setTabChangesFocus(true);
    else if (auto *rich = qobject_cast<QTextEdit *>(control))
        rich->setTabChangesFocus(true);
}

template <typename Control>
Control *named(Control *control, const QString &name)
{
    control->setObjectName(name);
    keepTextWhole(control);
    tabMovesOn(control);
    return control;
}

// A new control of that kind, named.
template <typename Control>
Control *named(const char *name, QWidget *parent)
{
    return named(new Control(parent), QString::fromLatin1(name));
}

// A named push button with its caption; Enter stays with the dialog's default button.
inline QPushButton *pushButton(QWidget *parent, const QString &name, const QString &caption)
{
    auto *button = named(new QPushButton(caption, parent), name);
    button->setAutoDefault(false);
    return button;
}

// A named label with its text.
inline QLabel *namedLabel(const QString &name, const QString &text, QWidget *parent)
{
    return named(new QLabel(text, parent), name);
}

} // namespace controls
