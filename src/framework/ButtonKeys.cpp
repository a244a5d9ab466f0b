#include "framework/ButtonKeys.h"

#include <QAbstractButton>
#include <QEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QWidget>

namespace framework {

namespace {

class ButtonKeys : public QObject {
public:
    explicit ButtonKeys(QWidget &window) : QObject(&window), m_window(window) {}

    // The key reaches the window as its focused control passes it up: first as the question
    // whether a shortcut may have it, which the window answers for its button, then as the press.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != &m_window || (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress))
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        QAbstractButton *button = buttonFor(*key);
        if (!button)
            return false;
        event->accept();
        if (event->type() == QEvent::KeyPress && !key->isAutoRepeat())
            button->click();
        return true;
    }

private:
    QAbstractButton *buttonFor(const QKeyEvent &key) const
    {
        if (key.modifiers() != Qt::AltModifier)
            return nullptr;
        const QKeySequence pressed(key.keyCombination());
        for (QAbstractButton *button : m_window.findChildren<QAbstractButton *>())
            if (button->window() == m_window.window() && button->isVisibleTo(&m_window) && button->isEnabled() &&
                !button->shortcut().isEmpty() && button->shortcut() == pressed)
                return button;
        return nullptr;
    }

    QWidget &m_window;
};

} // namespace

void buttonKeysFirst(QWidget &window)
{
    window.installEventFilter(new ButtonKeys(window));
}

} // namespace framework
