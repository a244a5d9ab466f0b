#include "framework/ControlHelpers.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTextEdit>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

struct Form {
    QWidget window;
    QLineEdit *text = new QLineEdit(QStringLiteral("abc"), &window);
    QComboBox *combo = new QComboBox(&window);
    QListWidget *list = new QListWidget(&window);
    QTextEdit *rich = new QTextEdit(QStringLiteral("opis"), &window);
    QCheckBox *check = new QCheckBox(&window);
    QLabel *label = new QLabel(QStringLiteral("Nazwa"), &window);

    Form()
    {
        combo->setEditable(true);
        combo->addItems({QStringLiteral("szt"), QStringLiteral("kg")});
        combo->setCurrentIndex(1);
        list->addItems({QStringLiteral("a"), QStringLiteral("b")});
        list->setCurrentRow(1);
        check->setChecked(true);
    }
};

TEST(ControlHelpers, FormClearEmptiesTheDataControls)
{
    Form f;
    framework::FormClear(&f.window);
    EXPECT_EQ(f.text->text(), QString());
    EXPECT_EQ(f.combo->currentText(), QString());
    EXPECT_EQ(f.combo->count(), 2);
    EXPECT_TRUE(f.list->selectedItems().isEmpty());
    EXPECT_EQ(f.rich->toPlainText(), QString());
    EXPECT_FALSE(f.check->isChecked());
    EXPECT_EQ(f.label->text(), QStringLiteral("Nazwa"));
}

TEST(ControlHelpers, ChangedFlagsFollowEditsOfTheCountedKinds)
{
    Form f;
    for (QWidget *w : f.window.findChildren<QWidget *>())
        framework::trackDataChanged(w);
    framework::FormDataChangedSet(&f.window, false);
    EXPECT_FALSE(framework::FormDataChanged(&f.window));

    framework::setDataChanged(f.list, true); // a list box is not counted
    EXPECT_FALSE(framework::FormDataChanged(&f.window));

    f.check->click();
    EXPECT_TRUE(framework::FormDataChanged(&f.window));
    framework::FormDataChangedSet(&f.window, false);
    EXPECT_FALSE(framework::FormDataChanged(&f.window));

    emit f.text->textEdited(QStringLiteral("x"));
    EXPECT_TRUE(framework::dataChanged(f.text));
    framework::FormDataChangedSet(&f.window, true);
    EXPECT_TRUE(framework::dataChanged(f.combo));
    EXPECT_TRUE(framework::dataChanged(f.list)) << "left as the caller set it";
}

TEST(ControlHelpers, ColourNumbers)
{
    const QPalette palette = QApplication::palette();
    EXPECT_EQ(framework::colourOfNumber(QStringLiteral("-2147483624")), palette.color(QPalette::ToolTipBase));
    EXPECT_EQ(framework::colourOfNumber(QStringLiteral("255")), QColor(255, 0, 0));
    EXPECT_EQ(framework::colourOfNumber(QStringLiteral("16711680")), QColor(0, 0, 255));
    EXPECT_FALSE(framework::colourOfNumber(QStringLiteral("1")).isValid());
    EXPECT_FALSE(framework::colourOfNumber(QStringLiteral("x")).isValid());
}

TEST(ControlHelpers, DisabledLookAndTabStop)
{
    const QPalette app = QApplication::palette();
    struct Case {
        const char *kolorTla;
        QColor background;
    };
    for (const Case &c : {Case{"1", app.color(QPalette::Window)}, Case{"x", app.color(QPalette::Window)},
                          Case{"-2147483624", app.color(QPalette::ToolTipBase)}, Case{"255", QColor(255, 0, 0)}}) {
        QLineEdit box;
        framework::ControlEnable(&box, false, QString::fromLatin1(c.kolorTla));
        EXPECT_FALSE(box.isEnabled());
        EXPECT_FALSE(box.focusPolicy() & Qt::TabFocus);
        EXPECT_EQ(box.palette().color(QPalette::Disabled, QPalette::Base), c.background) << c.kolorTla;
        EXPECT_EQ(box.palette().color(QPalette::Disabled, QPalette::Text), app.color(QPalette::WindowText));
        framework::ControlEnable(&box, true, QString::fromLatin1(c.kolorTla));
        EXPECT_TRUE(box.isEnabled());
        EXPECT_TRUE(box.focusPolicy() & Qt::TabFocus);
    }

    QCheckBox check;
    const QPalette before = check.palette();
    framework::ControlEnable(&check, false, QStringLiteral("255"));
    EXPECT_FALSE(check.isEnabled());
    EXPECT_EQ(check.palette(), before);
    EXPECT_TRUE(check.focusPolicy() & Qt::TabFocus);

    QLabel label;
    framework::ControlEnable(&label, false, QStringLiteral("255"));
    EXPECT_EQ(label.focusPolicy(), Qt::NoFocus);
}

} // namespace
