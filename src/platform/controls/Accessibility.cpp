#include "platform/controls/Accessibility.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QDialog>
#include <QKeySequence>
#include <QLabel>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QScrollBar>
#include <QWidget>

namespace controls {

namespace {

// The menu or menu bar an action stands in, null when it stands in none.
QWidget *menuOf(QAction *action)
{
    for (QObject *owner : action->associatedObjects()) {
        if (qobject_cast<QMenu *>(owner) || qobject_cast<QMenuBar *>(owner))
            return static_cast<QWidget *>(owner);
    }
    return nullptr;
}

// A menu item as screen readers see it: a menu item (or separator) of its menu, pressed to run its
// command or open its submenu.
class MenuItemAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    MenuItemAccessible(QWidget *menu, QAction *action) : menu_(menu), action_(action) {}

    bool isValid() const override { return menu_ && action_; }
    QObject *object() const override { return action_; }
    QWindow *window() const override { return menu_ ? menu_->window()->windowHandle() : nullptr; }
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(menu_); }
    QAccessibleInterface *child(int index) const override
    {
        return index == 0 && submenu() ? QAccessible::queryAccessibleInterface(submenu()) : nullptr;
    }
    int childCount() const override { return submenu() ? 1 : 0; }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        return child && submenu() && child->object() == submenu() ? 0 : -1;
    }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text kind) const override
    {
        if (!action_)
            return {};
        switch (kind) {
        case QAccessible::Name:
            return withoutAccelerators(action_->text());
        case QAccessible::Description:
            return action_->toolTip() == withoutAccelerators(action_->text()) ? QString() : action_->toolTip();
        case QAccessible::Accelerator:
            return action_->shortcut().toString(QKeySequence::NativeText);
        default:
            return {};
        }
    }
    void setText(QAccessible::Text, const QString &) override {}

    QRect rect() const override
    {
        QRect place;
        if (auto *menu = qobject_cast<QMenu *>(menu_))
            place = menu->actionGeometry(action_);
        else if (auto *bar = qobject_cast<QMenuBar *>(menu_))
            place = bar->actionGeometry(action_);
        return place.isValid() ? QRect(menu_->mapToGlobal(place.topLeft()), place.size()) : QRect();
    }

    QAccessible::Role role() const override
    {
        return action_ && action_->isSeparator() ? QAccessible::Separator : QAccessible::MenuItem;
    }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!action_)
            return state;
        state.disabled = !action_->isEnabled();
        state.invisible = !action_->isVisible();
        state.checkable = action_->isCheckable();
        state.checked = action_->isChecked();
        state.hasPopup = submenu() != nullptr;
        state.focusable = !action_->isSeparator();
        if (auto *menu = qobject_cast<QMenu *>(menu_))
            state.focused = menu->activeAction() == action_;
        else if (auto *bar = qobject_cast<QMenuBar *>(menu_))
            state.focused = bar->activeAction() == action_;
        return state;
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface *>(this) : nullptr;
    }

    QStringList actionNames() const override
    {
        if (!action_ || action_->isSeparator() || !action_->isEnabled())
            return {};
        return {submenu() ? showMenuAction() : pressAction()};
    }
    void doAction(const QString &name) override
    {
        if (!action_ || !action_->isEnabled())
            return;
        if (name == pressAction())
            action_->trigger();
        else if (name == showMenuAction()) {
            if (auto *bar = qobject_cast<QMenuBar *>(menu_))
                bar->setActiveAction(action_);
            else if (auto *menu = qobject_cast<QMenu *>(menu_))
                menu->setActiveAction(action_);
        }
    }
    QStringList keyBindingsForAction(const QString &) const override
    {
        return action_ && !action_->shortcut().isEmpty() ? QStringList{action_->shortcut().toString()} : QStringList{};
    }

private:
    QMenu *submenu() const { return action_ ? action_->menu<QMenu *>() : nullptr; }

    QPointer<QWidget> menu_;
    QPointer<QAction> action_;
};

QAccessibleInterface *menuItemFactory(const QString &className, QObject *object)
{
    if (className != QLatin1String("QAction"))
        return nullptr;
    auto *action = static_cast<QAction *>(object);
    QWidget *menu = menuOf(action);
    return menu ? new MenuItemAccessible(menu, action) : nullptr;
}

// Marks a container announced as a group.
constexpr const char *kGroup = "vendroGroup";

// A window of the program's own, named by its caption as it reads now. The toolkit names a widget
// that is no window (one placed in a frame of the main window) by a label beside it.
class WindowAccessible : public QAccessibleWidget {
public:
    WindowAccessible(QWidget *window, QAccessible::Role role) : QAccessibleWidget(window, role) {}

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name && widget()->accessibleName().isEmpty())
            return widget()->windowTitle();
        return QAccessibleWidget::text(kind);
    }
};

// A window of the program's own (an editor, a picker, a register in the main window's frame) is
// announced as a window named by its caption; the toolkit would present it as a nameless filler.
// Dialogs, the main window and menus keep the toolkit's own interfaces.
QAccessibleInterface *windowFactory(const QString &className, QObject *object)
{
    if (!object->isWidgetType() || className != QLatin1String(object->metaObject()->className()))
        return nullptr;
    // Only the program's own classes straight over a plain widget: a toolkit control (a label made
    // without a parent, a window until it is placed) keeps its own interface for good, as the first
    // interface made for an object is the one kept.
    const QMetaObject *meta = object->metaObject();
    while (meta && meta != &QWidget::staticMetaObject) {
        if (!QByteArray(meta->className()).contains("::"))
            return nullptr;
        meta = meta->superClass();
    }
    if (!meta)
        return nullptr;
    auto *widget = static_cast<QWidget *>(object);
    if (qobject_cast<QDialog *>(widget) || qobject_cast<QMainWindow *>(widget))
        return nullptr;
    if (qobject_cast<QMdiSubWindow *>(widget->parentWidget()))
        return new WindowAccessible(widget, QAccessible::Window);
    if (!widget->isWindow())
        return widget->property(kGroup).toBool() ? new QAccessibleWidget(widget, QAccessible::Grouping) : nullptr;
    switch (widget->windowType()) {
    case Qt::Window:
        return new WindowAccessible(widget, QAccessible::Window);
    // A window that stands over another one it serves (a picker) is met as a dialog.
    case Qt::Dialog:
    case Qt::Tool:
        return new WindowAccessible(widget, QAccessible::Dialog);
    default:
        return nullptr;
    }
}

// A combo box named by its label (or its own description) as every other box is, its choice read as
// its value. The toolkit names it by the choice on this desktop, and an editable one by its typing.
class ComboAccessible : public QAccessibleWidget {
public:
    explicit ComboAccessible(QComboBox *combo) : QAccessibleWidget(combo, QAccessible::ComboBox) {}

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Value)
            return combo()->isEditable() && combo()->lineEdit() ? combo()->lineEdit()->text() : combo()->currentText();
        const QString own = QAccessibleWidget::text(kind);
        return kind == QAccessible::Name && own.isEmpty() ? text(QAccessible::Value) : own;
    }

    // The list it drops down, then the line where it takes the typing.
    int childCount() const override { return int(parts().size()); }
    QAccessibleInterface *child(int index) const override
    {
        const QList<QObject *> all = parts();
        return index >= 0 && index < all.size() ? QAccessible::queryAccessibleInterface(all.at(index)) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        return child ? int(parts().indexOf(child->object())) : -1;
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = combo()->isEditable();
        state.expandable = true;
        state.expanded = combo()->view() && combo()->view()->isVisible();
        state.collapsed = !state.expanded;
        return state;
    }

    QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }
    void doAction(const QString &name) override
    {
        if (name != showMenuAction() && name != pressAction())
            return;
        if (combo()->view() && combo()->view()->isVisible())
            combo()->hidePopup();
        else
            combo()->showPopup();
    }

private:
    QComboBox *combo() const { return static_cast<QComboBox *>(widget()); }
    QList<QObject *> parts() const
    {
        QList<QObject *> all;
        if (combo()->view())
            all << combo()->view();
        if (combo()->isEditable() && combo()->lineEdit())
            all << combo()->lineEdit();
        return all;
    }
};

QAccessibleInterface *comboFactory(const QString &className, QObject *object)
{
    auto *combo = qobject_cast<QComboBox *>(object);
    // Once per object, under its most derived class: the first interface made is the one kept.
    if (!combo || className != QLatin1String(object->metaObject()->className()))
        return nullptr;
    return new ComboAccessible(combo);
}

// A factory is installed once however often its installer is called: the toolkit would ask it twice.
void installOnce(QAccessible::InterfaceFactory factory)
{
    static QList<QAccessible::InterfaceFactory> installed;
    if (installed.contains(factory))
        return;
    QAccessible::installFactory(factory);
    installed << factory;
}

} // namespace

QString withoutAccelerators(const QString &text)
{
    QString shown;
    shown.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A mark shows the character after it ("&&" an "&"); a mark at the very end stays as typed.
        if (text.at(i) == u'&' && i + 1 < text.size())
            ++i;
        shown += text.at(i);
    }
    return shown;
}

QLabel *labelFor(const QString &text, QWidget *control)
{
    auto *label = new QLabel(text, control->parentWidget());
    label->setBuddy(control);
    // The toolkit announces lists and tables by their own name only, never by a buddy.
    if (qobject_cast<QAbstractItemView *>(control))
        describe(control, withoutAccelerators(text).trimmed());
    // A composite control (text with a button): the label stands beside the whole, so the part that
    // takes the typing is told its text.
    if (control->focusProxy())
        describe(control->focusProxy(), withoutAccelerators(text).trimmed());
    // So is the line where an editable combo box takes the typing.
    if (auto *combo = qobject_cast<QComboBox *>(control); combo && combo->lineEdit())
        combo->lineEdit()->setAccessibleName(withoutAccelerators(text).trimmed());
    return label;
}

void describe(QWidget *control, const QString &description)
{
    control->setAccessibleName(description);
    // The line where an editable combo box takes the typing is a stop of its own.
    if (auto *combo = qobject_cast<QComboBox *>(control); combo && combo->lineEdit())
        combo->lineEdit()->setAccessibleName(description);
}

void describeScrollBars(QAbstractScrollArea *box, const QString &boxName)
{
    const QString name = boxName + QStringLiteral(": przewijanie");
    for (QScrollBar *bar : {box->verticalScrollBar(), box->horizontalScrollBar()}) {
        bar->setAccessibleName(name);
        if (QWidget *container = bar->parentWidget(); container && container != box)
            container->setAccessibleName(name);
    }
}

void group(QWidget *container, const QString &name)
{
    container->setProperty(kGroup, true);
    container->setAccessibleName(name);
}

void installMenuItemNames()
{
    installOnce(menuItemFactory);
}

void installComboNames()
{
    installOnce(comboFactory);
}

void installWindowRoles()
{
    installOnce(windowFactory);
}

} // namespace controls
