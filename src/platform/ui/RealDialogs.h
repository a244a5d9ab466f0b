#pragma once
// The dialogs shown when no script answers: internal to the service.
#include "platform/ui/Request.h"

#include <QPointer>
#include <QWidget>

class QPrinter;

namespace ui {

Reply showReal(const Request &request, QWidget *parent, QPrinter *printer);

// Keeps the pointer normal over a modal box while the hourglass is on.
class ModalPointer {
public:
    ModalPointer();
    ~ModalPointer();
    ModalPointer(const ModalPointer &) = delete;
    ModalPointer &operator=(const ModalPointer &) = delete;
};

// The window the user works in and the control that has its keyboard, taken as a modal box opens
// over it, get the keyboard back when the box closes; the window system would hand it to the box's
// owner, often the main window. A window closed or hidden meanwhile gets nothing.
class KeyboardReturn {
public:
    explicit KeyboardReturn(QWidget *over); // null: the active window
    ~KeyboardReturn();
    KeyboardReturn(const KeyboardReturn &) = delete;
    KeyboardReturn &operator=(const KeyboardReturn &) = delete;

    QWidget *window() const { return over_; }

private:
    QPointer<QWidget> over_;
    QPointer<QWidget> focus_;
};

} // namespace ui
