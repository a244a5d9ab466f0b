/*
 * Runs one dictionary window from its description: builds a list, a frame of boxes and the
 * buttons, then moves rows between boxes and database through readRow, saveRow and deleteRow.
 * Odczyt finds the row by the list's value, fills the boxes and resets the buttons, while Zapisz
 * writes by the key in the boxes. Changes in the boxes arrive in typed(), which enables cmdZapisz,
 * and listMoved, closeEvent and cmdNowy_Click test that button for unsaved changes. The frame's
 * title tells a new row from an existing one. Until load() has run, the window has neither rows
 * nor rights.
 */
#include "dictionaries/DictionaryWindow.h"

#include "connection/Connection.h"
#include "connection/DialogParts.h"
#include "dictionaries/ChangeRights.h"
#include "dictionaries/frmRichBox.h"
#include "framework/ControlHelpers.h"
#include "framework/NumberBoxes.h"
#include "platform/controls/Accessibility.h"
#include "platform/controls/ListControls.h"
#include "platform/controls/Named.h"
#include "platform/controls/ValueBoxes.h"
#include "platform/dberror/DbError.h"
#include "platform/ui/Ui.h"
#include "shell/ErrorReport.h"
#include "shell/Twips.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace dictionaries {

namespace {

// These two titles double as the window's mode: newEntry() compares the frame's title with kNew,
// so a title with other text counts as an existing row.
const QString kShowing = QStringLiteral("Właściwości");
const QString kNew = QStringLiteral("Nowy wpis");

QSize twipsSize(int width, int height)
{
    return {shell::twipsToPixels(width), shell::twipsToPixels(height)};
}

QLabel *labelFor(const QString &field, const QString &text, QWidget *buddy, QWidget *parent)
{
    auto *label = controls::named(new QLabel(text, parent), QStringLiteral("lab") + field);
    label->setBuddy(buddy);
    return label;
}

// A box's value: a check box's state, a number box's number or Null, a combo's key or Null, a text
// box's text.
QVariant valueOf(const QWidget *box)
{
    if (auto *check = qobject_cast<const QCheckBox *>(box))
        return check->isChecked();
    // OrvNumber is itself a QLineEdit, so it has to be recognised before the fallback at the end,
    // which would return its text. That last cast is unchecked: a new kind of box needs its own
    // branch here and in setValueOf.
    if (auto *number = qobject_cast<const controls::OrvNumber *>(box))
        return number->Value();
    if (auto *combo = qobject_cast<const controls::OrvCombo *>(box))
        return combo->Value();
    if (auto *rich = qobject_cast<const RichTextBox *>(box))
        return rich->rtf();
    return static_cast<const QLineEdit *>(box)->text();
}

// Boxes connected to typed() signal a value changed here, so a caller that only shows data has to
// disable cmdZapisz afterwards, as Odczyt does.
void setValueOf(QWidget *box, const QVariant &value)
{
    if (auto *check = qobject_cast<QCheckBox *>(box))
        check->setChecked(value.toBool());
    else if (auto *number = qobject_cast<controls::OrvNumber *>(box))
        number->setValue(value);
    else if (auto *combo = qobject_cast<controls::OrvCombo *>(box))
        combo->setValue(value);
    else if (auto *rich = qobject_cast<RichTextBox *>(box))
        rich->setRtf(value.toString());
    else
        static_cast<QLineEdit *>(box)->setText(value.toString());
}

} // namespace

// Loads no rows: during this constructor virtual calls such as keyOfList() would not yet reach a
// derived window's override.
DictionaryWindow::DictionaryWindow(DictionaryDescription description, QWidget *parent)
    : QDialog(parent), description_(std::move(description))
{
    setObjectName(description_.windowName);
    setWindowTitle(description_.caption);
    connection::setFixedDialogFrame(this);
    build();
}

// The description must have at least one key field, of a kind whose box is a QLineEdit (text or
// number), because keyBox is cast to it. With a counter key it also needs a property box, since
// showNewRow and cmdNowy_Click use the first one.
void DictionaryWindow::build()
{
    lst = controls::named(new controls::OrvList(this), QStringLiteral("lst") + description_.code);
    lst->setMinimumSize(twipsSize(2940, 2985));
    lst->setSql(description_.listSql);
    // A list has no label beside it: screen readers announce it by the dictionary it lists.
    controls::describe(lst, description_.caption);

    fraWlas = controls::named(new QGroupBox(kShowing, this), QStringLiteral("fraWlas"));
    fraWlas->setMinimumSize(twipsSize(3825, 2985));
    auto *frame = new QVBoxLayout(fraWlas);
    QLabel *note = nullptr;
    if (description_.keyKind == KeyKind::Counter)
        note =
            controls::named(new QLabel(QStringLiteral("(Nadawany automatycznie)"), fraWlas), QStringLiteral("Label1"));
    addBoxes(frame, description_.keys, keyBoxes, note);
    keyBox = static_cast<QLineEdit *>(keyBoxes.first());
    if (description_.keyKind == KeyKind::Counter)
        keyBox->setReadOnly(true);
    addBoxes(frame, description_.boxes, propertyBoxes, nullptr);
    frame->addStretch();

    cmdNowy = controls::pushButton(this, QStringLiteral("cmdNowy"), QStringLiteral("&Nowy"));
    cmdUsun = controls::pushButton(this, QStringLiteral("cmdUsun"), QStringLiteral("&Usuń"));
    cmdZapisz = controls::pushButton(this, QStringLiteral("cmdZapisz"), QStringLiteral("&Zapisz"));
    cmdAnuluj = controls::pushButton(this, QStringLiteral("cmdAnuluj"), QStringLiteral("Anuluj"));
    cmdZamknij = controls::pushButton(this, QStringLiteral("cmdZamknij"), QStringLiteral("Z&amknij"));
    cmdUsun->setEnabled(false);
    cmdZapisz->setEnabled(false);
    auto *buttons = new QHBoxLayout;
    const QList<QPushButton *> first =
        description_.deleteFirst ? QList<QPushButton *>{cmdUsun, cmdNowy} : QList<QPushButton *>{cmdNowy, cmdUsun};
    for (QPushButton *button : first + QList<QPushButton *>{cmdZapisz, cmdAnuluj}) {
        button->setMinimumSize(twipsSize(1005, 345));
        button->installEventFilter(this);
        buttons->addWidget(button);
    }
    buttons->addStretch();
    cmdZamknij->setMinimumSize(twipsSize(1005, 345));
    cmdZamknij->installEventFilter(this);
    buttons->addWidget(cmdZamknij);

    auto *panes = new QHBoxLayout;
    panes->addWidget(lst);
    panes->addWidget(fraWlas);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(panes);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(lst, &controls::OrvList::ValueChanged, this, &DictionaryWindow::listMoved);
    connect(cmdNowy, &QPushButton::clicked, this, &DictionaryWindow::cmdNowy_Click);
    connect(cmdUsun, &QPushButton::clicked, this, &DictionaryWindow::cmdUsun_Click);
    connect(cmdZapisz, &QPushButton::clicked, this, &DictionaryWindow::cmdZapisz_Click);
    connect(cmdAnuluj, &QPushButton::clicked, this, &DictionaryWindow::cmdAnuluj_Click);
    connect(cmdZamknij, &QPushButton::clicked, this, &DictionaryWindow::cmdZamknij_Click);
}

// Each box under its label (a check box is its own label), in a row of its own or beside the box
// before it; a heading stands over the row it starts, and the note beside the row of the key.
void DictionaryWindow::addBoxes(QVBoxLayout *frame, const QList<PropertyBox> &described, QList<QWidget *> &made,
                                QWidget *note)
{
    QHBoxLayout *row = nullptr;
    for (const PropertyBox &box : described) {
        // A box marked sameRow joins the open row: A, B (sameRow), C gives A and B side by side
        // and C below. The first box opens a row whatever its mark, and a heading on a joining box
        // is not shown.
        if (!row || !box.sameRow) {
            if (!box.heading.isEmpty())
                frame->addWidget(
                    controls::named(new QLabel(box.heading, fraWlas), QStringLiteral("labNaglowek") + box.field));
            row = new QHBoxLayout;
            frame->addLayout(row);
        }
        QWidget *widget = makeBox(box);
        auto *cell = new QVBoxLayout;
        if (box.kind != BoxKind::Check)
            cell->addWidget(labelFor(box.field, box.label, widget, fraWlas));
        cell->addWidget(widget);
        row->addLayout(cell);
        made << widget;
    }
    if (note && row) {
        auto *cell = new QVBoxLayout;
        cell->addStretch();
        cell->addWidget(note);
        row->addLayout(cell);
        row->addStretch();
    }
}

// mayChange_ is false until the first Odczyt, so a box that signals early does not reach
// cmdZapisz, which build() creates only after the boxes.
QWidget *DictionaryWindow::makeBox(const PropertyBox &box)
{
    switch (box.kind) {
    case BoxKind::Check: {
        auto *check = controls::named(new QCheckBox(box.label, fraWlas), box.name);
        connect(check, &QCheckBox::toggled, this, &DictionaryWindow::typed);
        return check;
    }
    case BoxKind::Number: {
        auto *number = controls::named(new controls::OrvNumber(fraWlas), box.name);
        if (!box.mask.isEmpty())
            number->setMask(box.mask);
        if (box.maxLength > 0)
            number->setMaxLength(box.maxLength);
        // Bounds the description does not give are the field's own.
        const framework::Bounds field = fieldBounds(box.field);
        number->setMinimum(box.minimum ? box.minimum : field.minimum);
        number->setMaximum(box.maximum ? box.maximum : field.maximum);
        number->setWholeNumbers(field.whole);
        connect(number, &QLineEdit::textChanged, this, &DictionaryWindow::typed);
        return number;
    }
    case BoxKind::Combo: {
        auto *combo = controls::named(new controls::OrvCombo(fraWlas), box.name);
        // The combo gets only its query here; load() gives it the database and fills it.
        combo->setSql(box.source);
        combo->setNullEntry(box.nullEntry);
        combo->setSlownik(box.slownik);
        connect(combo, &controls::OrvCombo::ValueChanged, this, &DictionaryWindow::typed);
        return combo;
    }
    case BoxKind::RichText:
        return controls::named(new RichTextBox(fraWlas, RichTextBox::Mode::ReadOnly), box.name);
    case BoxKind::Text:
        break;
    }
    auto *text = controls::named(new QLineEdit(fraWlas), box.name);
    if (box.maxLength > 0)
        text->setMaxLength(box.maxLength);
    connect(text, &QLineEdit::textChanged, this, &DictionaryWindow::typed);
    return text;
}

framework::Bounds DictionaryWindow::fieldBounds(const QString &field) const
{
    try {
        const db::TableDef table = database().tableDef(description_.code);
        if (const db::FieldDef *def = table.field(field))
            return framework::fieldBounds(def->type);
    } catch (...) {
        // Without the table's definition the box takes the largest amount.
    }
    return {};
}

db::Database &DictionaryWindow::database() const
{
    return connection::BaseCurrent();
}

bool DictionaryWindow::newEntry() const
{
    return fraWlas->title() == kNew;
}

QWidget *DictionaryWindow::box(const QString &name) const
{
    for (QWidget *each : keyBoxes + propertyBoxes)
        if (each->objectName() == name)
            return each;
    return nullptr;
}

// ---- Load, read, save, delete ------------------------------------------------------------------

void DictionaryWindow::load()
{
    ui::HourglassGuard busy;
    // The list and the combos are filled before Odczyt puts a row into the boxes. An error ends
    // the filling and is reported, but Odczyt still runs to bring the frame and the buttons into
    // line with the list.
    lst->setDatabase(database());
    try {
        refillList(false);
        for (QWidget *each : propertyBoxes) {
            if (auto *combo = qobject_cast<controls::OrvCombo *>(each)) {
                combo->setDatabase(database());
                combo->Refresh();
            }
        }
    } catch (...) {
        shell::ErrorReport(windowTitle() + QStringLiteral(":Odczyt"));
    }
    Odczyt();
}

void DictionaryWindow::BaseChange()
{
    load();
}

// The value is taken before Refresh(), and clicks are blocked so that the refill does not set off
// listMoved and its question. The block is lifted on failure too, or the list would stay blocked,
// and the error goes on to the caller.
void DictionaryWindow::refillList(bool keep)
{
    const QVariant current = lst->Value();
    lst->setBlockClick(true);
    try {
        lst->Refresh();
        if (keep)
            lst->setValue(current);
    } catch (...) {
        lst->setBlockClick(false);
        throw;
    }
    lst->setBlockClick(false);
}

// With no row selected the key is Null, for which readRow finds nothing, or 0 for a counter, which
// is looked up like any number. Only one field is covered, so a two-part key needs an override.
RowKey DictionaryWindow::keyOfList() const
{
    if (lst->ListIndex() >= 0)
        return listKey(description_, lst->Value());
    return listKey(description_, description_.keyKind == KeyKind::Counter ? QVariant(0) : QVariant());
}

RowKey DictionaryWindow::keyOfBoxes() const
{
    return typedKey(description_, typedKeyValues());
}

QList<QVariant> DictionaryWindow::typedKeyValues() const
{
    QList<QVariant> values;
    for (const QWidget *each : keyBoxes)
        values << valueOf(each);
    return values;
}

bool DictionaryWindow::mayChange() const
{
    return changesAllowed(description_.lockedByD);
}

bool DictionaryWindow::boxesAccepted()
{
    return true;
}

void DictionaryWindow::refreshOthers()
{
    framework::ComboRefreshBySlownik(description_.code);
}

void DictionaryWindow::Odczyt()
{
    ui::HourglassGuard busy;
    // Rights are asked anew at each read and kept for typed(), Zapisz and the buttons, so a change
    // of rights takes effect with the next read.
    mayChange_ = mayChange();
    mayAddOrDelete_ = mayChange_ && mayAddOrDelete();
    try {
        const std::optional<RowValues> row = readRow(database(), description_, keyOfList());
        if (row) {
            showRow(*row);
            if (description_.readEnablesBoxes)
                enableBoxes(true);
            cmdUsun->setEnabled(true);
        } else {
            cmdUsun->setEnabled(false);
            framework::FormClear(this);
            enableBoxes(false);
        }
        // Filling the boxes counted as typing; the row as read is unchanged.
        cmdZapisz->setEnabled(false);
        fraWlas->setTitle(kShowing);
        enableKeyBoxes(false);
        cmdNowy->setEnabled(mayAddOrDelete_);
        // Follows the branch above, which enables cmdUsun for a found row, and takes that back
        // when the user may not delete.
        if (!mayAddOrDelete_)
            cmdUsun->setEnabled(false);
    } catch (...) {
        shell::ErrorReport(windowTitle() + QStringLiteral(":Odczyt"));
        cmdZapisz->setEnabled(false);
    }
}

// Row values, boxes and the description's fields are paired by position alone, so all three have
// to keep the description's order.
void DictionaryWindow::showRow(const RowValues &row)
{
    for (qsizetype i = 0; i < keyBoxes.size(); ++i)
        setValueOf(keyBoxes[i], row.keys.value(i));
    for (qsizetype i = 0; i < propertyBoxes.size(); ++i)
        setValueOf(propertyBoxes[i], row.boxes.value(i));
}

QList<QVariant> DictionaryWindow::boxValues() const
{
    QList<QVariant> values;
    for (const QWidget *each : propertyBoxes)
        values << valueOf(each);
    return values;
}

void DictionaryWindow::enableBoxes(bool enabled)
{
    // A rich-text box takes no typing either way; it stays open to its editor (a double-click).
    for (QWidget *each : propertyBoxes)
        if (!qobject_cast<RichTextBox *>(each))
            framework::ControlEnable(each, enabled);
}

void DictionaryWindow::enableKeyBoxes(bool enabled)
{
    for (QWidget *each : keyBoxes)
        framework::ControlEnable(each, enabled);
}

bool DictionaryWindow::Zapisz()
{
    if (!mayChange_ || !framework::numbersReadable(this) || !boxesAccepted())
        return false;
    // Taken before the save, as showing the new row later changes the title that newEntry() reads.
    const bool adding = newEntry();
    RowKey key;
    {
        ui::HourglassGuard busy;
        try {
            // Inside the try because typedKey throws for a number key that is not whole. The key
            // comes from the boxes and not from the list, which may already stand on another row
            // when listMoved asks about changes.
            key = keyOfBoxes();
            if (saveRow(database(), description_, adding, key, boxValues()) == SaveResult::Refused)
                return false;
        } catch (const db::DbError &error) {
            // A typed key the table holds already is the user's to mend, not a fault of the program.
            if (error.number() == db::err::DuplicateKey && adding && description_.keyKind != KeyKind::Counter)
                refuseTakenKey();
            else
                shell::ErrorReport(windowTitle() + QStringLiteral(":Zapisz"));
            return false;
        } catch (...) {
            shell::ErrorReport(windowTitle() + QStringLiteral(":Zapisz"));
            return false;
        }
        // From here the row is written: a failed refill is reported, but the save counts as done.
        // The button goes off first so that a move of the list finds no unsaved changes.
        cmdZapisz->setEnabled(false);
        try {
            refillList(true);
        } catch (...) {
            shell::ErrorReport(windowTitle() + QStringLiteral(":Zapisz"));
        }
        refreshOthers();
    }
    if (adding) {
        // A move of the list runs listMoved and Odczyt, which sets the title back to kShowing; by
        // that title newEntry() below tells whether the row has been shown.
        showNewRow(key);
        // The list may already have stood on a row of the same name: the frame shows it all the same.
        if (newEntry())
            Odczyt();
    }
    cmdUsun->setEnabled(mayAddOrDelete_);
    return true;
}

void DictionaryWindow::refuseTakenKey()
{
    QList<shell::TypedKeyPart> typed;
    for (qsizetype i = 0; i < keyBoxes.size(); ++i)
        typed.append({description_.keys.value(i).label, static_cast<QLineEdit *>(keyBoxes[i])->text()});
    ui::message(this, shell::DuplicateKeyMessage(typed), ui::Icon::Exclamation);
    keyBox->setFocus(Qt::OtherFocusReason);
    keyBox->selectAll();
}

// The number of a new counter row is not in the key, which was built from an empty box as 0, so
// the list is set by the text of the first property box. The cast requires that box to be a
// QLineEdit.
void DictionaryWindow::showNewRow(const RowKey &key)
{
    if (description_.keyKind == KeyKind::Counter)
        lst->setText(static_cast<QLineEdit *>(propertyBoxes.first())->text());
    else
        lst->setValue(key.first().value);
}

void DictionaryWindow::Usun()
{
    // A new row is not in the table yet, so deleting it only means reading the list's row back
    // into the frame.
    if (newEntry()) {
        Odczyt();
        return;
    }
    {
        ui::HourglassGuard busy;
        try {
            deleteRow(database(), description_, keyOfList());
        } catch (...) {
            shell::ErrorReport(windowTitle() + QStringLiteral(":Usun"));
            return;
        }
        // The row is already gone, so a failed refill does not end the method: the other lists and
        // the frame still have to follow.
        try {
            refillList(false);
        } catch (...) {
            shell::ErrorReport(windowTitle() + QStringLiteral(":Usun"));
        }
        refreshOthers();
        cmdZapisz->setEnabled(false);
    }
    // refillList(false) does not restore the old value, so this shows whatever row the list stands
    // on now, or the empty frame.
    Odczyt();
}

// ---- The user's actions ------------------------------------------------------------------------

void DictionaryWindow::typed()
{
    if (mayChange_)
        cmdZapisz->setEnabled(true);
}

DictionaryWindow::Pending DictionaryWindow::askAboutChanges()
{
    const ui::Answer answer = ui::ask(this, QStringLiteral("Dane zostały zmienione. Zapisać zmiany?"),
                                      ui::Buttons::YesNoCancel, ui::Icon::Question, ui::Answer::Yes, windowTitle());
    if (answer == ui::Answer::No)
        return Pending::Dropped;
    // A save that fails falls through to Kept, the same as Cancel, so the caller leaves the typed
    // data alone.
    if (answer == ui::Answer::Yes && Zapisz())
        return Pending::Saved;
    return Pending::Kept;
}

// Say row 3 is changed and the user picks row 7. The frame still holds 3, so Yes saves 3 by the
// key in the boxes, the refill keeps the list on 7, and Odczyt then shows 7. No goes straight to
// Odczyt, which overwrites the changes; Cancel leaves the frame as it is.
void DictionaryWindow::listMoved()
{
    if (!cmdZapisz->isEnabled() || askAboutChanges() != Pending::Kept)
        Odczyt();
}

void DictionaryWindow::cmdNowy_Click()
{
    // Unsaved changes are saved here without asking, and a failed save keeps the frame as it
    // stands.
    if (!mayAddOrDelete_ || (cmdZapisz->isEnabled() && !Zapisz()))
        return;
    fraWlas->setTitle(kNew);
    if (description_.keyKind != KeyKind::Counter)
        enableKeyBoxes(true);
    enableBoxes(true);
    framework::FormClear(this);
    // Clearing the boxes counted as typing, so the button goes off here. It must not move below
    // proposeNewRow(): proposed values that change a box enable it again and so count as unsaved.
    cmdZapisz->setEnabled(false);
    proposeNewRow();
    (description_.keyKind == KeyKind::Counter ? propertyBoxes.first() : keyBox)->setFocus();
}

void DictionaryWindow::cmdUsun_Click()
{
    if (mayAddOrDelete_)
        Usun();
}

void DictionaryWindow::cmdZapisz_Click()
{
    Zapisz();
}

void DictionaryWindow::cmdAnuluj_Click()
{
    // Odczyt overwrites unsaved changes from the table. A new row with nothing typed or proposed
    // has none, so there the window closes.
    if (cmdZapisz->isEnabled())
        Odczyt();
    else
        close();
}

void DictionaryWindow::cmdZamknij_Click()
{
    close();
}

void DictionaryWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // Handled here because QDialog sends Escape to reject(), which would try to close the
        // window instead of dropping the changes first.
        cmdAnuluj_Click();
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        return; // no default button: Enter saves nothing
    QDialog::keyPressEvent(event);
}

void DictionaryWindow::closeEvent(QCloseEvent *event)
{
    if (cmdZapisz->isEnabled() && askAboutChanges() == Pending::Kept) {
        event->ignore();
        // A minimised window is restored so that the user sees the data still waiting in it; a
        // maximised one returns to normal size too.
        setWindowState(windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
        return;
    }
    // Accepted directly, as QDialog::closeEvent would call reject(), which here calls close()
    // again.
    event->accept();
}

// QDialog::reject() hides the window without a close event; going through close() brings in the
// question about changes from closeEvent.
void DictionaryWindow::reject()
{
    close();
}

bool DictionaryWindow::eventFilter(QObject *watched, QEvent *event)
{
    // An accelerator takes the focus to its button as a click does, so the box left reacts (a code
    // upper-cased) before the button acts.
    if (event->type() == QEvent::Shortcut) {
        // A disabled button or an ambiguous accelerator is left to Qt's own handling. After the
        // click the event is reported as handled, or the button would react to it a second time.
        auto *button = qobject_cast<QPushButton *>(watched);
        if (button && button->isEnabled() && !static_cast<QShortcutEvent *>(event)->isAmbiguous()) {
            button->setFocus(Qt::ShortcutFocusReason);
            button->click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace dictionaries
