// What a screen reader meets in the windows of the catalogue: where the focus stands when an editor
// opens, and the accessible tree a picker presents.
#include "WalkFixture.h"

#include <QAccessible>
#include <QApplication>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace walk {
namespace {

QString roleName(QAccessible::Role role)
{
    return QString::fromLatin1(
        QAccessible::staticMetaObject.enumerator(QAccessible::staticMetaObject.indexOfEnumerator("Role"))
            .valueToKey(role));
}

// The focused control as a screen reader announces it: its name and role.
QString announced(QWidget *focused)
{
    QAccessibleInterface *face = focused ? QAccessible::queryAccessibleInterface(focused) : nullptr;
    return face ? face->text(QAccessible::Name) + " (" + roleName(face->role()) + ")" : QStringLiteral("nothing");
}

// Containers a screen reader reads as a nameless filler (or a node of no role) while they hold
// controls: the user hears "filler" and learns nothing of what the controls inside belong to.
void fillers(QAccessibleInterface *node, const QString &path, QStringList &found)
{
    const QString name = node->text(QAccessible::Name);
    const QAccessible::Role role = node->role();
    const QString here =
        path + "/" + (node->object() ? node->object()->objectName() : QString()) + ":" + roleName(role);
    if (name.isEmpty() && node->childCount() > 0 &&
        (role == QAccessible::Client || role == QAccessible::NoRole || role == QAccessible::Pane))
        found << here;
    for (int index = 0; index < node->childCount(); ++index)
        if (QAccessibleInterface *child = node->child(index); child && !child->state().invisible)
            fillers(child, here, found);
}

// Controls a screen reader stops on (by Tab, or as it walks a table) that have no name: the user hears
// only their role.
void namelessStops(QAccessibleInterface *node, const QString &path, QStringList &found)
{
    const QString here =
        path + "/" + (node->object() ? node->object()->objectName() : QString()) + ":" + roleName(node->role());
    if (node->state().focusable && node->text(QAccessible::Name).isEmpty())
        found << here;
    for (int index = 0; index < node->childCount(); ++index)
        if (QAccessibleInterface *child = node->child(index); child && !child->state().invisible && child->object())
            namelessStops(child, here, found);
}

class ScreenReader : public WalkFixture {
protected:
    QWidget *shown(const std::string &id)
    {
        QWidget *window = WindowCatalogue::entry(id).open(*this);
        window->show();
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        settle();
        return window;
    }
};

// An editor opens with the focus on its first box, announced by the label beside it, and Tab goes on
// through the header's boxes before it reaches the lines.
TEST_F(ScreenReader, AnEditorOpensOnItsFirstBoxNamedByItsLabel)
{
    struct Case {
        std::string id;
        QString first;  // as announced
        QString second; // after Tab
    };
    const Case cases[] = {
        {"dokFADOK", "Dokument (ComboBox)", "Data wystawienia (EditableText)"},
        {"dokZADOK", "Data rejestracji (EditableText)", "Dotyczy (ComboBox)"},
    };
    for (const Case &c : cases) {
        QWidget *window = shown(c.id);
        EXPECT_EQ(announced(QApplication::focusWidget()), c.first) << c.id;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(announced(QApplication::focusWidget()), c.second) << c.id;
        window->hide();
    }
}

// The pickers' filter bars, their bands and the row of buttons are groups named for the reader.
TEST_F(ScreenReader, APickerHasNoNamelessFillerHoldingControls)
{
    for (const char *id : {"dajFADOK", "dajZMDOK", "dajMGDOK", "dajTRDOK"}) {
        QWidget *picker = shown(id);
        QStringList found;
        fillers(QAccessible::queryAccessibleInterface(picker), QString(), found);
        EXPECT_TRUE(found.isEmpty()) << found.join("\n").toStdString();
        picker->hide();
    }
}

// Every stop of the purchase editor, the purchase register and the preview is named, and so is every
// container holding controls in the editor: the seller box with its scroll bar, the notes box
// scrolled and the attachments' page, the register's pane of VAT lines, the preview's zoom box.
TEST_F(ScreenReader, ThePurchaseWindowsAndThePreviewHaveNoNamelessStopOrFiller)
{
    using State = std::pair<const char *, std::function<void(QWidget &)>>;
    const std::pair<const char *, std::vector<State>> cases[] = {
        {"dokZADOK",
         {{"opened", [](QWidget &) {}},
          {"long notes",
           [](QWidget &editor) {
               editor.findChild<QPlainTextEdit *>("txtUwagi")->setPlainText(QString("Uwaga\n").repeated(40));
           }},
          {"attachments", [](QWidget &editor) { editor.findChild<QTabWidget *>("tabUwagi")->setCurrentIndex(1); }}}},
        {"karZADOK", {{"opened", [](QWidget &) {}}}},
        {"rapView", {{"opened", [](QWidget &) {}}}},
    };
    base().execute("UPDATE swrza SET StawkiVAT = True"); // the register shows its pane of VAT lines
    for (const auto &[id, states] : cases) {
        QWidget *window = shown(id);
        for (const auto &[name, state] : states) {
            state(*window);
            settle();
            QStringList found;
            if (std::string(id) == "dokZADOK")
                fillers(QAccessible::queryAccessibleInterface(window), QString(), found);
            namelessStops(QAccessible::queryAccessibleInterface(window), QString(), found);
            EXPECT_TRUE(found.isEmpty()) << id << ", " << name << ":\n" << found.join("\n").toStdString();
        }
        window->hide();
    }
}

} // namespace
} // namespace walk
