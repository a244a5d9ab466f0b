#pragma once
// The connected fixture with the program's key in the test's registry, and the keyboard of a user
// typing into a control.
#include "support/ConnectedFixture.h"

#include <QApplication>
#include <QKeyEvent>

#include <optional>
#include <variant>

class AdminFixture : public testing_support::ConnectedFixture {
protected:
    void prepareProfile() override
    {
        shell::RegPakietKeyCreate();
        shell::RegPakietKeyOpen();
    }

    // Types the text into the control as the user does, key by key.
    static void type(QWidget *control, const QString &text)
    {
        control->setFocus();
        for (const QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(control, &press);
        }
    }
    static void key(QWidget *control, int code, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QKeyEvent press(QEvent::KeyPress, code, modifiers);
        QApplication::sendEvent(control, &press);
    }

    // A text value of the program key; nothing when it is missing.
    static std::optional<QString> programValue(const QString &name)
    {
        const reg::Value stored = reg::RegValueQuery(shell::programKey(), name);
        if (const QString *text = std::get_if<QString>(&stored))
            return *text;
        return std::nullopt;
    }
};
