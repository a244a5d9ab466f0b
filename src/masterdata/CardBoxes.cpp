#include "masterdata/CardBoxes.h"

#include "framework/ControlHelpers.h"
#include "platform/controls/Accessibility.h"
#include "platform/controls/ListControls.h"
#include "platform/controls/Named.h"
#include "platform/controls/ValueBoxes.h"

#include <QDialog>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QShortcut>

namespace masterdata {

QLineEdit *lineBox(const char *name, int maxLength)
{
    auto *box = controls::named<QLineEdit>(name, nullptr);
    if (maxLength > 0)
        box->setMaxLength(maxLength);
    framework::trackDataChanged(box);
    return box;
}

QPlainTextEdit *notesBox(const char *name, int maxLength)
{
    auto *box = controls::named<QPlainTextEdit>(name, nullptr);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    if (maxLength > 0)
        QObject::connect(box, &QPlainTextEdit::textChanged, box, [box, maxLength] {
            const QString text = box->toPlainText();
            if (text.size() > maxLength) {
                const QSignalBlocker quiet(box);
                box->setPlainText(text.left(maxLength));
                box->moveCursor(QTextCursor::End);
            }
        });
    framework::trackDataChanged(box);
    return box;
}

controls::OrvClick *clickBox(const char *name, const QString &buttonText)
{
    auto *box = controls::named<controls::OrvClick>(name, nullptr);
    box->button()->setText(buttonText);
    return box;
}

controls::OrvCombo *listBox(const char *name, const QString &sql, const QString &slownik)
{
    auto *box = controls::named<controls::OrvCombo>(name, nullptr);
    box->setSql(sql);
    box->setSlownik(slownik);
    return box;
}

controls::OrvNumber *numberBox(const char *name)
{
    return controls::named<controls::OrvNumber>(name, nullptr);
}

QLabel *labelFor(const QString &text, QWidget *box)
{
    return controls::named(controls::labelFor(text, box), QStringLiteral("lab") + box->objectName().mid(3));
}

void addRow(QFormLayout *form, const QString &text, QWidget *box)
{
    form->addRow(labelFor(text, box), box);
}

QString textOf(const QWidget *box)
{
    if (auto *line = qobject_cast<const QLineEdit *>(box))
        return line->text();
    if (auto *lines = qobject_cast<const QPlainTextEdit *>(box))
        return lines->toPlainText();
    if (auto *click = qobject_cast<const controls::OrvClick *>(box))
        return click->Text();
    return {};
}

void setTextOf(QWidget *box, const QString &text)
{
    if (auto *line = qobject_cast<QLineEdit *>(box))
        line->setText(text);
    else if (auto *lines = qobject_cast<QPlainTextEdit *>(box))
        lines->setPlainText(text);
    else if (auto *click = qobject_cast<controls::OrvClick *>(box))
        click->setText(text);
}

void saveOnCtrlEnter(QDialog *card, const std::function<bool()> &enabled, const std::function<void()> &save)
{
    for (const QKeySequence &keys : {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)}) {
        auto *shortcut = new QShortcut(keys, card);
        shortcut->setAutoRepeat(false);
        QObject::connect(shortcut, &QShortcut::activated, card, [enabled, save] {
            if (enabled())
                save();
        });
    }
}

} // namespace masterdata
