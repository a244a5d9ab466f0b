// No two actions of one window answer the same keys: Qt then runs none of them ("Ambiguous shortcut
// overload") and the user's key does nothing. Every window of the catalogue is walked as the user
// meets it: a dialog on its own; any other window as the main window's maximised child, beside the
// main menu and the child's own window menu, whose icon is the program's.
#include "WalkFixture.h"

#include "shell/Settings.h"
#include "shell/mdiMenu.h"

#include <QAction>
#include <QDialog>
#include <QMdiSubWindow>
#include <QShortcut>

#include <map>

namespace walk {
namespace {

// Where a key binding answers: a whole window (null), or a widget and what it holds.
struct Binding {
    QString what;
    const QWidget *scope = nullptr;
};

const QWidget *scopeOf(Qt::ShortcutContext context, const QWidget *widget)
{
    return context == Qt::WidgetShortcut || context == Qt::WidgetWithChildrenShortcut ? widget : nullptr;
}

// Two bindings meet where one's scope holds the other's.
bool meet(const Binding &a, const Binding &b)
{
    return !a.scope || !b.scope || a.scope->isAncestorOf(b.scope) || b.scope->isAncestorOf(a.scope) ||
           a.scope == b.scope;
}

// Every key of every action and shortcut object under the window, with what it is bound to.
std::multimap<QString, Binding> bindings(const QWidget &window)
{
    std::multimap<QString, Binding> found;
    for (const QAction *action : window.findChildren<QAction *>()) {
        const QWidget *widget = qobject_cast<const QWidget *>(action->parent());
        for (const QObject *owner : action->associatedObjects())
            if (const auto *associated = qobject_cast<const QWidget *>(owner); associated && !widget)
                widget = associated;
        for (const QKeySequence &keys : action->shortcuts())
            found.insert(
                {keys.toString(),
                 {action->objectName() + " \"" + action->text() + "\"", scopeOf(action->shortcutContext(), widget)}});
    }
    for (const QShortcut *shortcut : window.findChildren<QShortcut *>()) {
        const auto *owner = qobject_cast<const QWidget *>(shortcut->parent());
        for (const QKeySequence &keys : shortcut->keys())
            found.insert({keys.toString(),
                          {"a shortcut of " + shortcut->parent()->objectName(), scopeOf(shortcut->context(), owner)}});
    }
    return found;
}

QStringList clashes(const QWidget &window)
{
    const std::multimap<QString, Binding> all = bindings(window);
    QStringList found;
    for (auto a = all.begin(); a != all.end(); ++a)
        for (auto b = std::next(a); b != all.end() && b->first == a->first; ++b)
            if (meet(a->second, b->second))
                found << a->first + ": " + a->second.what + " and " + b->second.what;
    return found;
}

class Shortcuts : public WalkFixture, public ::testing::WithParamInterface<const Entry *> {};

TEST_P(Shortcuts, NoTwoActionsOfAWindowShareAKey)
{
    QWidget *shown = GetParam()->open(*this);
    ASSERT_NE(shown, nullptr);
    QWidget *checked = shown;
    if (shown->isWindow() && !qobject_cast<QDialog *>(shown) && shown != &mainWindow())
        mainWindow().addChild(shown);
    if (auto *frame = qobject_cast<QMdiSubWindow *>(shown->parentWidget())) {
        frame->showMaximized();
        checked = &mainWindow();
        ASSERT_FALSE(shell::programIcon().pixmap(16).isNull());
        EXPECT_EQ(frame->windowIcon().pixmap(16).toImage(), shell::programIcon().pixmap(16).toImage())
            << "the window's menu shows the program's icon";
    }
    shown->show();
    settle();
    const QStringList found = clashes(*checked);
    EXPECT_TRUE(found.isEmpty()) << found.join("\n").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Catalogue, Shortcuts, ::testing::ValuesIn(WalkFixture::catalogue()),
                         [](const ::testing::TestParamInfo<const Entry *> &param) { return param.param->id; });

} // namespace
} // namespace walk
