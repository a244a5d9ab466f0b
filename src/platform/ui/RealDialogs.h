#pragma once
// The dialogs shown when no script answers: internal to the service.
#include "platform/ui/Request.h"

class QPrinter;
class QWidget;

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

} // namespace ui
