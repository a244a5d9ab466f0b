// A window closed or deleted while a box, question, input box or chooser of ours stands over it: a
// screen reader presses the window's buttons past the modal box, a queued call closes it, or it is
// deleted outright. The box is never freed twice, and a window closed meanwhile outlives the code
// that asked, so that code may still use it; it is deleted once that code has returned.
#include "Support.h"

#include "platform/ui/Ui.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

// A dialog of the program: deleted when closed, its "Anuluj" closes it.
struct Owner {
    QPointer<QDialog> window;
    QPushButton *cancel = nullptr;
};

Owner openOwner()
{
    auto *window = new QDialog;
    window->setAttribute(Qt::WA_DeleteOnClose);
    auto *cancel = new QPushButton("Anuluj", window);
    QObject::connect(cancel, &QPushButton::clicked, window, &QWidget::close);
    window->show();
    QApplication::processEvents();
    return {window, cancel};
}

void pressThroughAccessibility(QPushButton *button)
{
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(button);
    ASSERT_TRUE(face && face->actionInterface());
    face->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
}

} // namespace

TEST(BoxLifetime, AWindowClosedUnderABoxIsDeletedOnlyAfterItsCallerAndNothingIsFreedTwice)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QPrinter printer;
    const struct {
        const char *name;
        std::function<void(QWidget *over)> request;
    } requests[] = {
        {"message", [](QWidget *over) { message(over, "Nie ustawiono programu pocztowego.", ui::Icon::Exclamation); }},
        {"question",
         [](QWidget *over) {
             EXPECT_EQ(ui::ask(over, "Zapisać zmiany?", ui::Buttons::YesNoCancel, ui::Icon::Question),
                       ui::Answer::Cancel);
         }},
        {"input box", [](QWidget *over) { EXPECT_EQ(ui::inputBox(over, "Nazwa", "Zmiana nazwy"), std::nullopt); }},
        {"open file",
         [&](QWidget *over) {
             EXPECT_EQ(ui::chooseOpenFile(over, {"", dir.path(), "", "", "", true}), std::nullopt);
         }},
        {"save file",
         [&](QWidget *over) {
             EXPECT_EQ(ui::chooseSaveFile(over, {"", dir.path(), "raport.pdf"}), std::nullopt);
         }},
        {"folder", [&](QWidget *over) { EXPECT_EQ(ui::chooseFolder(over, "Folder", dir.path()), std::nullopt); }},
        {"colour", [](QWidget *over) { EXPECT_EQ(ui::chooseColor(over, Qt::red), std::nullopt); }},
        {"printer", [&](QWidget *over) { EXPECT_FALSE(ui::choosePrinter(over, printer)); }},
        {"printer set-up", [&](QWidget *over) { EXPECT_FALSE(ui::setUpPrinter(over, printer)); }},
    };
    const struct {
        const char *name;
        std::function<void(Owner &)> close;
        bool outright; // the window goes at once, taking the box with it
    } closings[] = {
        {"pressed by a screen reader", [](Owner &owner) { pressThroughAccessibility(owner.cancel); }, false},
        {"closed by a queued call",
         [](Owner &owner) { QMetaObject::invokeMethod(owner.window, &QWidget::close, Qt::QueuedConnection); }, false},
        {"deleted outright", [](Owner &owner) { delete owner.window; }, true},
    };
    for (const auto &closing : closings) {
        for (const auto &request : requests) {
            SCOPED_TRACE(std::string(request.name) + ", its window " + closing.name);
            Owner owner = openOwner();
            OnModal onBox([&](QWidget *box) {
                const QPointer<QWidget> shown(box);
                closing.close(owner);
                if (closing.outright) {
                    EXPECT_TRUE(shown.isNull()) << "the box outlived the window it belonged to";
                    return;
                }
                EXPECT_TRUE(QTest::qWaitFor([&] { return !owner.window || !owner.window->isVisible(); }));
                QApplication::processEvents();
                EXPECT_FALSE(owner.window.isNull()) << "the window was deleted under the box";
                ASSERT_FALSE(shown.isNull());
                qobject_cast<QDialog *>(box)->reject();
            });
            request.request(owner.window);
            EXPECT_TRUE(onBox.ran());
            if (closing.outright)
                continue;
            // The caller goes on with its window, as the code behind a button does after a box.
            ASSERT_FALSE(owner.window.isNull());
            owner.window->setWindowTitle("Drukuj...");
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_TRUE(owner.window.isNull()) << "the closed window was never deleted";
        }
    }
}
