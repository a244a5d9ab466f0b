/*
 * Checks the helpers that treat controls by their kind: clearing a form, keeping its changed
 * flags, reading colour numbers, giving a disabled look, requerying the lists of one dictionary
 * and showing a dictionary window. The first half works on plain Qt controls, the second on the
 * data-bound ones. Both form structs start their controls with content, so that clearing leaves a
 * visible difference, and hang them under one window, which is what the form helpers are given.
 */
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

// The window must stay the first member: the pointers below are initialised in declaration order
// and take it as their parent. As the parent it also deletes them, so no destructor is needed.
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
    // Only the shown text is cleared; the entries szt and kg stay available for the next choice.
    EXPECT_EQ(f.combo->count(), 2);
    EXPECT_TRUE(f.list->selectedItems().isEmpty());
    EXPECT_EQ(f.rich->toPlainText(), QString());
    EXPECT_FALSE(f.check->isChecked());
    EXPECT_EQ(f.label->text(), QStringLiteral("Nazwa"));
}

TEST(ControlHelpers, ChangedFlagsFollowEditsOfTheCountedKinds)
{
    Form f;
    // findChildren searches recursively, so trackDataChanged also meets inner widgets, such as the
    // line edit inside the editable combo.
    for (QWidget *w : f.window.findChildren<QWidget *>())
        framework::trackDataChanged(w);
    framework::FormDataChangedSet(&f.window, false);
    EXPECT_FALSE(framework::FormDataChanged(&f.window));

    framework::setDataChanged(f.list, true); // a list box is not counted
    EXPECT_FALSE(framework::FormDataChanged(&f.window));

    // click() acts like a user's click and emits clicked, which setChecked would not, so the flag
    // is raised by the tracking and not by the test.
    f.check->click();
    EXPECT_TRUE(framework::FormDataChanged(&f.window));
    framework::FormDataChangedSet(&f.window, false);
    EXPECT_FALSE(framework::FormDataChanged(&f.window));

    // Emitted by hand because Qt keeps textEdited for typing; setText does not emit it.
    emit f.text->textEdited(QStringLiteral("x"));
    EXPECT_TRUE(framework::dataChanged(f.text));
    framework::FormDataChangedSet(&f.window, true);
    EXPECT_TRUE(framework::dataChanged(f.combo));
    EXPECT_TRUE(framework::dataChanged(f.list)) << "left as the caller set it";
}

TEST(ControlHelpers, ColourNumbers)
{
    const QPalette palette = QApplication::palette();
    // The number is -2^31 + 24: with the highest bit set it is not read as red, green and blue but
    // matched to a palette colour, here the tooltip background.
    EXPECT_EQ(framework::colourOfNumber(QStringLiteral("-2147483624")), palette.color(QPalette::ToolTipBase));
    // Red is the lowest byte and blue the third: 255 is 0x0000FF and gives pure red, 16711680 is
    // 0xFF0000 and gives pure blue.
    EXPECT_EQ(framework::colourOfNumber(QStringLiteral("255")), QColor(255, 0, 0));
    EXPECT_EQ(framework::colourOfNumber(QStringLiteral("16711680")), QColor(0, 0, 255));
    // 1 is a number and still gives no valid colour, just like the text x. Callers must check
    // isValid(), as the fallback in the next test shows.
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
    // 1 and x give no valid colour, so the disabled box takes the window colour; the other two
    // bring their own background.
    for (const Case &c : {Case{"1", app.color(QPalette::Window)}, Case{"x", app.color(QPalette::Window)},
                          Case{"-2147483624", app.color(QPalette::ToolTipBase)}, Case{"255", QColor(255, 0, 0)}}) {
        QLineEdit box;
        framework::ControlEnable(&box, false, QString::fromLatin1(c.kolorTla));
        EXPECT_FALSE(box.isEnabled());
        // The mask looks at the tab stop alone, so the box may keep other ways of getting focus.
        EXPECT_FALSE(box.focusPolicy() & Qt::TabFocus);
        EXPECT_EQ(box.palette().color(QPalette::Disabled, QPalette::Base), c.background) << c.kolorTla;
        EXPECT_EQ(box.palette().color(QPalette::Disabled, QPalette::Text), app.color(QPalette::WindowText));
        // Called on the same box, so enabling has to give back the tab stop that disabling took
        // away.
        framework::ControlEnable(&box, true, QString::fromLatin1(c.kolorTla));
        EXPECT_TRUE(box.isEnabled());
        EXPECT_TRUE(box.focusPolicy() & Qt::TabFocus);
    }

    // A check box is only switched off. Although 255 is a valid colour, its palette and its tab
    // stop stay as they were.
    QCheckBox check;
    const QPalette before = check.palette();
    framework::ControlEnable(&check, false, QStringLiteral("255"));
    EXPECT_FALSE(check.isEnabled());
    EXPECT_EQ(check.palette(), before);
    EXPECT_TRUE(check.focusPolicy() & Qt::TabFocus);

    // A label takes no focus to begin with, and the helper must not give it any.
    QLabel label;
    framework::ControlEnable(&label, false, QStringLiteral("255"));
    EXPECT_EQ(label.focusPolicy(), Qt::NoFocus);
}

} // namespace

#include "framework/ControlHelpers.h"
#include "platform/controls/ListControls.h"
#include "platform/controls/OrvListCheck.h"
#include "platform/controls/OrvParam.h"
#include "platform/controls/ValueBoxes.h"
#include "shell/WindowProtocol.h"
#include "support/TestDatabase.h"

#include <QTimer>

namespace {

// As in Form, the window comes first because the controls below need it as their parent, and it
// deletes them.
struct BoundForm {
    QWidget window;
    controls::OrvNumber *number = new controls::OrvNumber(&window);
    controls::OrvDate *date = new controls::OrvDate(&window);
    controls::OrvCombo *combo = new controls::OrvCombo(&window);
    controls::OrvClick *click = new controls::OrvClick(&window);
    controls::OrvList *list = new controls::OrvList(&window);
    controls::OrvListCheck *checks = new controls::OrvListCheck(&window);
    controls::OrvUpDown *updown = new controls::OrvUpDown(&window);

    BoundForm()
    {
        number->setValue(5);
        date->setValue(QDate(2024, 3, 1));
        // The two pointers have different types, so a braced list of them would not compile
        // without the casts to their common base.
        for (controls::ListBinding *binding :
             {static_cast<controls::ListBinding *>(combo), static_cast<controls::ListBinding *>(list)}) {
            // The LIST text carries its own entries, so no database is set: rows are separated by
            // a bar and each is a value and a label, here a with Pierwszy and b with Drugi. The
            // value is set after Refresh, when the entries exist.
            binding->setSql(QStringLiteral("LIST a;Pierwszy|b;Drugi"));
            binding->Refresh();
            binding->setValue(QStringLiteral("b"));
        }
        checks->setSql(QStringLiteral("LIST a;Pierwszy|b;Drugi"));
        checks->Refresh();
        checks->setValue(QStringLiteral("a;"));
        click->setValue(3);
        click->setText(QStringLiteral("Kontrahent"));
        updown->setValue(7);
    }
};

TEST(ControlHelpers, FormClearEmptiesTheDataBoundControlsByTheirKind)
{
    BoundForm f;
    framework::FormClear(&f.window);
    // An emptied number is Null and not 0, which keeps a field left blank apart from an entered
    // zero.
    EXPECT_TRUE(f.number->Value().isNull());
    EXPECT_EQ(f.date->Text(), QString());
    EXPECT_TRUE(f.date->Value().isNull());
    EXPECT_TRUE(f.combo->Value().isNull());
    // The value 3 and the text Kontrahent were set separately, and both must go; otherwise the box
    // could look empty and still hold the old value.
    EXPECT_TRUE(f.click->Value().isNull());
    EXPECT_EQ(f.click->Text(), QString());
    EXPECT_EQ(f.list->Value(), QStringLiteral("b")) << "a list keeps its choice";
    EXPECT_EQ(f.checks->Value(), QStringLiteral("a;"));
    EXPECT_EQ(f.updown->Value(), 7) << "the text inside a counter is no text box of its own";
}

TEST(ControlHelpers, ChangedFlagsOfTheDataBoundControls)
{
    BoundForm f;
    framework::FormDataChangedSet(&f.window, true);
    EXPECT_TRUE(f.number->DataChanged());
    EXPECT_TRUE(f.date->DataChanged());
    EXPECT_TRUE(f.combo->DataChanged());
    EXPECT_TRUE(f.click->DataChanged());
    // OrvList is counted, unlike the plain list widget in the first half.
    EXPECT_TRUE(f.list->DataChanged());
    EXPECT_FALSE(f.checks->DataChanged()) << "a check list is not counted";

    framework::FormDataChangedSet(&f.window, false);
    EXPECT_FALSE(framework::FormDataChanged(&f.window));
    f.checks->setDataChanged(true);
    EXPECT_FALSE(framework::FormDataChanged(&f.window));
    // The signal comes from the inner editor, so the control itself has to turn it into its own
    // flag. Nothing in this test calls trackDataChanged.
    emit f.click->editor()->textEdited(QStringLiteral("x"));
    EXPECT_TRUE(framework::FormDataChanged(&f.window));
    // Cleared so that the list alone can make the form count as changed.
    f.click->setDataChanged(false);
    f.list->setDataChanged(true);
    EXPECT_TRUE(framework::FormDataChanged(&f.window));
}

TEST(ControlHelpers, ComboRefreshBySlownikRequeriesTheListsOfThatDictionaryOnly)
{
    testing_support::TestDatabase fixture;
    db::Database &database = fixture.open();
    database.execute(QStringLiteral("INSERT INTO swjed (Indjed, Nazwa) VALUES ('szt', 'sztuka')"));
    QWidget window;
    window.setObjectName(QStringLiteral("dokSWPRO"));
    auto *units = new controls::OrvCombo(&window);
    auto *others = new controls::OrvCombo(&window);
    auto *param = new controls::OrvParam(&window);
    // Both combos run the same query and start with one row. They differ only in the dictionary
    // name set below, so the counts 2 and 1 at the end show which of them was queried again.
    for (controls::OrvCombo *combo : {units, others}) {
        combo->setDatabase(database);
        combo->setSql(QStringLiteral("SELECT Indjed, Nazwa FROM swjed ORDER BY Indjed"));
        combo->Refresh();
    }
    units->setSlownik(QStringLiteral("swjed"));
    others->setSlownik(QStringLiteral("swvat"));
    param->setDatabase(database);
    // Written in capitals here and in small letters for units, while the call passes capitals: the
    // names must match regardless of case.
    param->setSlownik(QStringLiteral("SWJED"));
    param->AddParam(QStringLiteral("Jednostka"), QStringLiteral("jm"), QStringLiteral("COMBO"), QVariant(),
                    QStringLiteral("TEXT"), QStringLiteral("SELECT Indjed, Nazwa FROM swjed ORDER BY Indjed"));
    // ComboRefreshBySlownik is given no window and has to find the open form by itself, so the
    // form is shown before the call.
    window.show();

    database.execute(QStringLiteral("INSERT INTO swjed (Indjed, Nazwa) VALUES ('kg', 'kilogram')"));
    framework::ComboRefreshBySlownik(QStringLiteral("SWJED"));
    EXPECT_EQ(units->ListCount(), 2);
    EXPECT_EQ(others->ListCount(), 1);
    param->setRow(1);
    param->setValue(QStringLiteral("kg"));
    EXPECT_EQ(param->Value(), QStringLiteral("kg")) << "the parameter grid's list was queried again";
}

// Q_INVOKABLE lets UstawProgram be called by name through the meta-object, without the caller
// knowing this class. Since a class with Q_OBJECT stands in a source file here, the moc file has
// to be included at the end, or the test does not link.
class Dictionary : public QWidget {
    Q_OBJECT
public:
    Dictionary() { setAttribute(Qt::WA_DeleteOnClose); }
    QString program;
    Q_INVOKABLE void UstawProgram(const QString &pIndprg, const QString &wTitle)
    {
        program = pIndprg;
        setWindowTitle(wTitle);
    }
};

TEST(ControlHelpers, SlownikShowOpensAFreshDictionaryModallyAndClosesAnOpenOne)
{
    QWidget owner;
    owner.show();
    // Made with new because WA_DeleteOnClose deletes the window once it is closed, which an object
    // on the stack would not survive.
    auto *modeless = new Dictionary;
    modeless->setObjectName(QStringLiteral("sloSWWKS"));
    modeless->show();
    // A QPointer becomes null when its object is destroyed, so it can prove the deletion where a
    // raw pointer would dangle.
    QPointer<QWidget> old = modeless;

    QString seenProgram, seenTitle;
    bool wasModal = false;
    framework::setSlownikFactory(QStringLiteral("sloSWWKS"), [&] {
        auto *made = new Dictionary;
        // The timer fires in the event loop that runs while the window is shown modally, after the
        // program and the title have been set. It notes them and closes the window; without that
        // SlownikShow would keep waiting. made is captured by value, as the factory has returned
        // by then.
        QTimer::singleShot(0, made, [&, made] {
            seenProgram = made->program;
            seenTitle = made->windowTitle();
            wasModal = made->isModal() && made->isVisible();
            made->close();
        });
        return made;
    });
    QPointer<QWidget> reference;
    framework::SlownikShow(reference, QStringLiteral("sloSWWKS"), &owner, QStringLiteral("JV"));
    // Closing only posts the deletion, and no event loop runs here to carry it out. It is
    // delivered by hand before the pointers are checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(old.isNull()) << "the modeless one was closed first";
    EXPECT_TRUE(wasModal);
    EXPECT_EQ(seenProgram, QStringLiteral("JV"));
    // The test passes only the window name, the owner and JV, so this title is supplied by the
    // helper.
    EXPECT_EQ(seenTitle, QStringLiteral("Wyróżniki księgowe"));
    EXPECT_TRUE(reference.isNull());
    EXPECT_EQ(shell::findWindow(QStringLiteral("sloSWWKS")), nullptr);
    // The factory refers to local variables of this test and is kept outside it, so it has to be
    // removed before they go out of scope.
    framework::setSlownikFactory(QStringLiteral("sloSWWKS"), {});
}

} // namespace

#include "ControlHelpersTest.moc"
