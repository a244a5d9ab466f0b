#include "platform/controls/FixedFrame.h"

#include <QDialog>
#include <QEvent>
#include <QLayout>

namespace controls {

namespace {

class FixedSize : public QObject {
public:
    explicit FixedSize(QWidget *window) : QObject(window) { window->installEventFilter(this); }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *window = static_cast<QWidget *>(watched);
        // Shown: the window is mapped after this event, so the window manager learns the one size
        // from the start. A layout asking anew: the contents may need more room than they have.
        if (event->type() == QEvent::Show || (event->type() == QEvent::LayoutRequest && window->isVisible()))
            pin(window);
        return false;
    }

private:
    static void pin(QWidget *window)
    {
        QSize size = window->size();
        if (const QLayout *layout = window->layout()) {
            size = size.expandedTo(layout->totalMinimumSize());
            // Wrapped text needs the more height the narrower the window: the least size does not
            // tell it, and a window sized by a smaller screen (a desktop scale above 100 %) opens
            // narrower than its layout would have it.
            if (layout->hasHeightForWidth())
                size.setHeight(qMax(size.height(), layout->totalHeightForWidth(size.width())));
        }
        if (window->minimumSize() != size || window->maximumSize() != size)
            window->setFixedSize(size);
    }
};

} // namespace

void setFixedDialogFrame(QDialog *dialog)
{
    dialog->setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                           Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    if (!dialog->findChild<FixedSize *>(QString(), Qt::FindDirectChildrenOnly))
        new FixedSize(dialog);
}

} // namespace controls
