#include "platform/ui/RealDialogs.h"
#include "platform/ui/Ui.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>

namespace ui {

namespace {

// Only one entry of the application's override-cursor stack is ever ours, so the count and the
// modal boxes never pop a cursor that somebody else pushed.
int depth = 0;
int suspended = 0;
bool applied = false;

bool haveGui()
{
    return qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr;
}

void apply()
{
    const bool want = depth > 0 && suspended == 0 && haveGui();
    if (want && !applied) {
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        applied = true;
    } else if (!want && applied) {
        if (haveGui())
            QGuiApplication::restoreOverrideCursor();
        applied = false;
    }
}

} // namespace

void hourglass(bool on)
{
    if (on)
        ++depth;
    else if (depth > 0)
        --depth;
    apply();
}

bool hourglassShown()
{
    return depth > 0;
}

ModalPointer::ModalPointer()
{
    ++suspended;
    apply();
}

ModalPointer::~ModalPointer()
{
    --suspended;
    apply();
}

} // namespace ui
