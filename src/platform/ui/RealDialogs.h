#pragma once
// The dialogs shown when no script answers: internal to the service.
#include "platform/ui/Request.h"

#include <QList>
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

// The windows a box stands over are kept while it runs: one closed meanwhile (a screen reader can
// press its buttons past the box) is deleted once the box is answered and its caller has returned,
// never under the box or under the code that asked. A window deleted outright still takes the box
// with it, which then answers as its close box would.
class DeletionHold : public QObject {
public:
    explicit DeletionHold(const QList<QWidget *> &over); // each with every window it belongs to
    ~DeletionHold() override;
    DeletionHold(const DeletionHold &) = delete;
    DeletionHold &operator=(const DeletionHold &) = delete;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QList<QPointer<QObject>> watched_;
    QList<QPointer<QObject>> held_;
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
