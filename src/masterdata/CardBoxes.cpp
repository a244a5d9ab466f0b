/*
 * Makes the boxes, label rows and buttons the master-data cards are laid out from, and carries out
 * the steps the cards share: saving, leaving after changes, telling the opener and unloading.
 * One-line boxes, notes and the active flag are joined to the change marks as they are made, while
 * click, list and number boxes leave here without that. The save button and Ctrl+Enter run the
 * same save function. saveInMode checks the numbers before it saves, and mayLeaveChanged goes
 * through it too, so a save on leaving meets the same check.
 */
#include "masterdata/CardBoxes.h"

#include "framework/ControlHelpers.h"
#include "framework/NumberBoxes.h"
#include "platform/controls/Accessibility.h"
#include "platform/controls/ListControls.h"
#include "platform/controls/Named.h"
#include "platform/controls/ValueBoxes.h"
#include "platform/ui/Ui.h"
#include "shell/SkipFailure.h"
#include "shell/WindowProtocol.h"

#include <QCheckBox>
#include <QDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QVBoxLayout>

namespace masterdata {

QLineEdit *lineBox(const char *name, int maxLength)
{
    auto *box = controls::named<QLineEdit>(name, nullptr);
    // Zero or a negative length leaves the limit Qt itself gives a line edit.
    if (maxLength > 0)
        box->setMaxLength(maxLength);
    framework::trackDataChanged(box);
    return box;
}

QPlainTextEdit *notesBox(const char *name, int maxLength)
{
    auto *box = controls::named<QPlainTextEdit>(name, nullptr);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // QPlainTextEdit has no length limit of its own, so the text is cut after each change: with
    // 255, pasting 300 characters into an empty box leaves the first 255.
    if (maxLength > 0)
        QObject::connect(box, &QPlainTextEdit::textChanged, box, [box, maxLength] {
            const QString text = box->toPlainText();
            if (text.size() > maxLength) {
                // setPlainText emits textChanged again; without the blocker the cut would call
                // this handler from within itself.
                const QSignalBlocker quiet(box);
                box->setPlainText(text.left(maxLength));
                // setPlainText puts the cursor at the start, so it is moved back to where typing
                // goes on.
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
    // The box must have its object name by now, since the label's name is cut from it; a name of
    // three letters or fewer would give just "lab".
    return controls::named(controls::labelFor(text, box), QStringLiteral("lab") + box->objectName().mid(3));
}

void addRow(QFormLayout *form, const QString &text, QWidget *box)
{
    form->addRow(labelFor(text, box), box);
}

// Tries the three kinds in turn. A null box fails each cast and so gives the empty string as well.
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

// Writes the same three kinds textOf reads; a null box or one of another kind is passed over
// without notice.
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
    // Qt tells the main Enter key (Return) from the keypad's (Enter), so each needs a shortcut of
    // its own.
    for (const QKeySequence &keys : {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)}) {
        auto *shortcut = new QShortcut(keys, card);
        // Keys held down fire once, so one long press does not save again and again.
        shortcut->setAutoRepeat(false);
        // Both functions are copied into the connection, and enabled is asked at each press, so
        // the answer fits the card's state at that moment.
        QObject::connect(shortcut, &QShortcut::activated, card, [enabled, save] {
            if (enabled())
                save();
        });
    }
}

SaveButtons saveButtons(QDialog *card, const std::function<void()> &save, const std::function<void()> &cancel)
{
    SaveButtons buttons{controls::pushButton(card, QStringLiteral("cmdZapisz"), QStringLiteral("&Zapisz")),
                        controls::pushButton(card, QStringLiteral("cmdAnuluj"), QStringLiteral("Anuluj"))};
    QObject::connect(buttons.cmdZapisz, &QPushButton::clicked, card, save);
    QObject::connect(buttons.cmdAnuluj, &QPushButton::clicked, card, cancel);
    // The lambda outlives this call, so it takes a copy of the button's pointer; a reference to
    // the local struct would be left dangling.
    QPushButton *button = buttons.cmdZapisz;
    saveOnCtrlEnter(
        card, [button] { return button->isEnabled(); }, save);
    return buttons;
}

TabbedFoot layTabbedCard(QDialog *card, QTabWidget *tabs, const std::function<void()> &save,
                         const std::function<void()> &cancel)
{
    TabbedFoot foot;
    foot.cbAktywny = controls::named(new QCheckBox(QStringLiteral("&Aktywny"), card), QStringLiteral("cbAktywny"));
    framework::trackDataChanged(foot.cbAktywny);
    foot.buttons = saveButtons(card, save, cancel);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(foot.cbAktywny);
    bottom->addStretch();
    bottom->addWidget(foot.buttons.cmdZapisz);
    bottom->addWidget(foot.buttons.cmdAnuluj);
    // Made on the card, this layout becomes the card's own, so the card must not have one yet.
    auto *layout = new QVBoxLayout(card);
    layout->addWidget(tabs);
    layout->addLayout(bottom);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    return foot;
}

qint32 CardKey::value() const
{
    // toInt gives 0 for empty, non-numeric or too large text, so these all read as no key; " 42 "
    // gives 42.
    return box->text().trimmed().toInt();
}

// setText signals the change before it returns, so the flag is up just while directly connected
// handlers run. No signal is blocked: a handler has to ask quiet() itself and stand aside.
void CardKey::setQuietly(const QString &key)
{
    m_quiet = true;
    box->setText(key);
    m_quiet = false;
}

bool saveInMode(QWidget *window, shell::RecordCard &card)
{
    if (!framework::numbersReadable(window))
        return false;
    QString mode = shell::windowTag(window);
    // An empty QVariant turns into false, so a save that returns no answer counts as not saved.
    return card.KarZapisz(mode).toBool();
}

bool mayLeaveChanged(QWidget *window, shell::RecordCard &card)
{
    switch (ui::ask(window, QStringLiteral("Dane zostały zmienione. Zapisać zmiany?"), ui::Buttons::YesNoCancel,
                    ui::Icon::Question, ui::Answer::Yes)) {
    case ui::Answer::Yes:
        return saveInMode(window, card);
    case ui::Answer::No:
        return true;
    // Any answer but Yes or No keeps the card open, so what was typed is not lost.
    default:
        return false;
    }
}

void tellOpener(const shell::RecordCard &card, const QString &opcja, qint32 key)
{
    // The cast gives null when there is no opener or when it is not a register window; then nobody
    // is told.
    if (auto *opener = dynamic_cast<shell::RegisterWindow *>(card.KarParent.data())) {
        shell::skipFailure([&] { opener->KarRefreshRow(opcja, key); });
    }
}

void openDictionary(QWidget *card, const QString &name)
{
    // A local pointer, null at each call: no dictionary window is remembered from one call to the
    // next.
    QPointer<QWidget> dictionary;
    framework::SlownikShow(dictionary, name, card);
}

void unloadCard(QWidget *card)
{
    card->hide();
    // The call may come from one of the card's own handlers, which must finish before the object
    // is destroyed; a plain delete would pull it from under them.
    card->deleteLater();
}

} // namespace masterdata
