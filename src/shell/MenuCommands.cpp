/*
 * Works on what is there at the moment of the call: the focused or given control, the main
 * window's title, the visible children of its QMdiArea. The clipboard commands go through
 * TextControl, which puts one interface over the different Qt editors and has to be asked for
 * valid() before anything else. The menu rules only switch items on and off, from the clipboard,
 * the focus and the title. Tiling and icon arrangement first collect the children, then let the
 * pure functions tileRects and iconPositions compute the places, then move the windows. Kept
 * between calls are the shared printer and the marks on the window list's menu actions.
 */
#include "shell/MenuCommands.h"

#include "platform/ui/Ui.h"
#include "shell/DatabaseLink.h"
#include "shell/Settings.h"
#include "shell/SkipFailure.h"
#include "shell/mdiMenu.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPrinter>
#include <QTextEdit>

#include <algorithm>

namespace shell {

namespace {

// The text of the controls the clipboard commands work on.
class TextControl {
public:
    // At most one of the three pointers is set. A combo box counts through its line edit, which a
    // non-editable one does not have, so that one is not valid; nor is a null control, since
    // qobject_cast passes null through.
    explicit TextControl(QWidget *control)
    {
        if (auto *combo = qobject_cast<QComboBox *>(control))
            line_ = combo->lineEdit();
        else if (!(line_ = qobject_cast<QLineEdit *>(control)) && !(rich_ = qobject_cast<QTextEdit *>(control)))
            plain_ = qobject_cast<QPlainTextEdit *>(control);
    }

    bool valid() const { return line_ || rich_ || plain_; }

    // Needs valid(), as do the methods below: with no pointer set, the last branch would
    // dereference a null plain_.
    QString text() const
    {
        if (line_)
            return line_->text();
        return rich_ ? rich_->toPlainText() : plain_->toPlainText();
    }

    QString selectedText() const
    {
        if (line_)
            return line_->selectedText();
        // The editors mark paragraph ends with their own separator.
        const QString selected = rich_ ? rich_->textCursor().selectedText() : plain_->textCursor().selectedText();
        return QString(selected).replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    }

    // A locked control keeps its text: the clipboard commands change only what the user may change.
    bool editable() const
    {
        if (line_)
            return line_->isEnabled() && !line_->isReadOnly();
        if (rich_)
            return rich_->isEnabled() && !rich_->isReadOnly();
        return plain_->isEnabled() && !plain_->isReadOnly();
    }

    // As an edit of the user's, so that the control's undo and change signals follow.
    void replaceAll(const QString &text)
    {
        if (line_) {
            // Inserting over a selection keeps the undo history, which QLineEdit::setText would
            // clear. An empty text just deletes the selection.
            line_->selectAll();
            line_->insert(text);
            return;
        }
        // textCursor() returns a copy. The edit through it reaches the document, but the visible
        // caret and selection follow only once the cursor is set back below.
        QTextCursor cursor = rich_ ? rich_->textCursor() : plain_->textCursor();
        cursor.select(QTextCursor::Document);
        cursor.insertText(text);
        if (rich_)
            rich_->setTextCursor(cursor);
        else
            plain_->setTextCursor(cursor);
    }

private:
    QLineEdit *line_ = nullptr;
    QTextEdit *rich_ = nullptr;
    QPlainTextEdit *plain_ = nullptr;
};

// A name the menu does not know is passed over.
void setItemEnabled(mdiMenu &window, const QString &name, bool enabled)
{
    if (QAction *action = window.menuItem(name))
        action->setEnabled(enabled);
}

// Minimised children count as visible and stay in. Creation order keeps tiles, icons and list
// numbers from changing places whenever another child is activated.
QList<QMdiSubWindow *> visibleChildren(const QMdiArea &area)
{
    QList<QMdiSubWindow *> children = area.subWindowList(QMdiArea::CreationOrder);
    children.removeIf([](const QMdiSubWindow *sub) { return !sub->isVisible(); });
    return children;
}

// The largest width and the largest height among the icons, so one cell fits each of them. For an
// empty list the size stays invalid (-1, -1).
QSize iconSize(const QList<QMdiSubWindow *> &minimised)
{
    QSize size;
    for (const QMdiSubWindow *sub : minimised)
        size = size.expandedTo(sub->size());
    return size;
}

void tile(QMdiArea &area, bool horizontal)
{
    QList<QMdiSubWindow *> windows = visibleChildren(area);
    QList<QMdiSubWindow *> minimised;
    for (QMdiSubWindow *sub : windows)
        if (sub->isMinimized())
            minimised.append(sub);
    windows.removeIf([](const QMdiSubWindow *sub) { return sub->isMinimized(); });
    QRect space = area.viewport()->rect();
    // The icons keep their row at the bottom.
    if (!minimised.isEmpty())
        space.setBottom(space.bottom() - iconSize(minimised).height());
    const QList<QRect> places = tileRects(space, int(windows.size()), horizontal);
    for (qsizetype i = 0; i < windows.size(); ++i) {
        // A maximised child has to leave that state before it is given a place of its own.
        if (windows[i]->isMaximized())
            windows[i]->showNormal();
        // tileRects returns exactly as many places as it was asked for, so the index fits both
        // lists.
        windows[i]->setGeometry(places[i]);
    }
}

void arrangeIcons(QMdiArea &area)
{
    QList<QMdiSubWindow *> minimised = visibleChildren(area);
    minimised.removeIf([](const QMdiSubWindow *sub) { return !sub->isMinimized(); });
    const QList<QPoint> places = iconPositions(area.viewport()->rect(), iconSize(minimised), int(minimised.size()));
    for (qsizetype i = 0; i < minimised.size(); ++i)
        minimised[i]->move(places[i]);
}

// Marks the actions windowListFill added, so that its next run removes those and leaves the menu's
// own items alone.
const char WindowListProperty[] = "vendroWindowList";

} // namespace

// ---- Clipboard ----------------------------------------------------------------------------------

void copyText(QWidget *control)
{
    const TextControl text(control);
    if (!text.valid())
        return;
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(text.selectedText());
}

void cutText(QWidget *control)
{
    TextControl text(control);
    if (!text.valid() || !text.editable())
        return;
    // The text has to be on the clipboard before the control is emptied.
    QGuiApplication::clipboard()->setText(text.text());
    text.replaceAll({});
}

void pasteText(QWidget *control)
{
    TextControl text(control);
    if (!text.valid() || !text.editable())
        return;
    text.replaceAll(QGuiApplication::clipboard()->text());
}

void EdycjaMenuRule(mdiMenu &window)
{
    setItemEnabled(window, "mnuEdycjaWklej", !QGuiApplication::clipboard()->text().isEmpty());
    // Both start disabled, so the early return below also undoes what an earlier opening of the
    // menu enabled.
    setItemEnabled(window, "mnuEdycjaKopiuj", false);
    setItemEnabled(window, "mnuEdycjaWytnij", false);
    const TextControl focused(QApplication::focusWidget());
    if (!focused.valid() || focused.selectedText().isEmpty())
        return;
    setItemEnabled(window, "mnuEdycjaKopiuj", true);
    setItemEnabled(window, "mnuEdycjaWytnij", focused.editable());
}

// ---- Captions ---------------------------------------------------------------------------------------

QString maximisedCaption(const QString &childCaption)
{
    return programTitle() + " - [" + childCaption + "]";
}

// Looks for parts of the caption, so the child need not be maximised. The letter is matched by
// case: level "AD" locks the item, "ad" does not.
bool parRejestrEnabled(const QString &caption, const QString &level)
{
    const bool registerShown =
        caption.contains("sprzedaży") || caption.contains("zakupu") || caption.contains("Dokumenty");
    return registerShown && !level.contains(QLatin1Char('D'));
}

bool wystawKWEnabled(const QString &caption)
{
    return caption == maximisedCaption("Dokumenty zakupu") || caption == maximisedCaption("Pozycje dokumentów zakupu");
}

// Compares whole captions, unlike parRejestrEnabled: a caption that merely contains one of these
// names gives None.
RegisterSide parRejestrSide(const QString &caption)
{
    if (caption == maximisedCaption("Pozycje dokumentów sprzedaży") ||
        caption == maximisedCaption("Dokumenty sprzedaży"))
        return RegisterSide::Sales;
    if (caption == maximisedCaption("Pozycje dokumentów zakupu") || caption == maximisedCaption("Dokumenty zakupu"))
        return RegisterSide::Purchase;
    return RegisterSide::None;
}

void NarzedziaMenuRule(mdiMenu &window)
{
    shell::skipFailure([&] {
        const QString caption = window.windowTitle();
        // The arguments are evaluated before the call, so if userLevel() throws, neither item is
        // switched.
        setItemEnabled(window, "mnuParRejestr", parRejestrEnabled(caption, databaseLink().userLevel()));
        setItemEnabled(window, "mnuNarzSeyjneKW", wystawKWEnabled(caption));
    });
}

// ---- Printer and outside programs -----------------------------------------------------------------

namespace {

// Owned by the application, so that the printer goes before the application does.
class PrinterHolder : public QObject {
public:
    using QObject::QObject;
    // QPrinter is no QObject and cannot have a parent itself; the holder gives it one.
    QPrinter printer;
};

} // namespace

QPrinter &programPrinter()
{
    // Becomes null by itself when the application deletes the holder, so a call under a later
    // application object makes a new printer instead of using a dangling pointer. The returned
    // reference lasts no longer than the holder.
    static QPointer<PrinterHolder> holder;
    if (!holder)
        holder = new PrinterHolder(QCoreApplication::instance());
    return holder->printer;
}

void PrinterSetUp(QWidget *owner)
{
    shell::skipFailure([&] { ui::setUpPrinter(owner, programPrinter()); });
}

void UpdaterStart()
{
    ui::message(mdiMenu::instance(),
                QStringLiteral("Program aktualizujący Wersjon nie jest zainstalowany. Nową wersję programu ") +
                    programTitle() + QStringLiteral(" zainstaluj tak samo, jak zainstalowano obecną."),
                ui::Icon::Information);
}

// ---- Child windows ---------------------------------------------------------------------------------

QList<QRect> tileRects(const QRect &area, int count, bool horizontal)
{
    QList<QRect> places;
    if (count <= 0)
        return places;
    const int whole = horizontal ? area.height() : area.width();
    const int share = whole / count;
    for (int i = 0; i < count; ++i) {
        const int start = i * share;
        // The last window takes the remainder: a width of 1000 for three windows gives 333, 333
        // and 334, starting at 0, 333 and 666.
        const int length = i == count - 1 ? whole - start : share;
        places.append(horizontal ? QRect(area.left(), area.top() + start, area.width(), length)
                                 : QRect(area.left() + start, area.top(), length, area.height()));
    }
    return places;
}

QList<QPoint> iconPositions(const QRect &area, const QSize &icon, int count)
{
    QList<QPoint> places;
    // At least one per row, even if the icon is wider than the area or has no width; zero would
    // break the division and remainder below.
    const int perRow = std::max(1, icon.width() > 0 ? area.width() / icon.width() : 1);
    for (int i = 0; i < count; ++i) {
        const int row = i / perRow;
        const int column = i % perRow;
        // QRect::bottom() is top + height - 1, hence the + 1. In an 800 x 600 area at (0, 0) with
        // 160 x 30 icons, five fit a row, and the sixth (i = 5) goes to row 1, column 0, at (0,
        // 540).
        places.append({area.left() + column * icon.width(), area.bottom() + 1 - (row + 1) * icon.height()});
    }
    return places;
}

void arrangeWindows(WindowArrangement arrangement)
{
    mdiMenu *window = mdiMenu::instance();
    if (!window)
        return;
    QMdiArea &area = *window->area();
    switch (arrangement) {
    case WindowArrangement::Cascade:
        area.cascadeSubWindows();
        break;
    case WindowArrangement::Horizontal:
        tile(area, true);
        break;
    case WindowArrangement::Vertical:
        tile(area, false);
        break;
    case WindowArrangement::Icons:
        arrangeIcons(area);
        break;
    }
}

void windowListFill(QMenu &menu, QMdiArea &area)
{
    // actions() returns a copy of the list, so deleting an action, which also takes it out of the
    // menu, does not disturb the loop.
    for (QAction *action : menu.actions())
        if (action->property(WindowListProperty).toBool())
            delete action;
    const QList<QMdiSubWindow *> children = visibleChildren(area);
    if (children.isEmpty())
        return;
    // The separator is marked too, or one more would pile up at each fill.
    menu.addSeparator()->setProperty(WindowListProperty, true);
    for (qsizetype i = 0; i < children.size(); ++i) {
        QMdiSubWindow *sub = children[i];
        // A single & would be taken as a shortcut mark and vanish from the caption; doubled, it is
        // shown as one.
        const QString caption = QString(sub->windowTitle()).replace('&', "&&");
        // The digit after & is the shortcut: the first child reads "&1 " and its caption. From the
        // tenth on, the first digit serves, so 10 shares the 1.
        QAction *action = menu.addAction('&' + QString::number(i + 1) + ' ' + caption);
        action->setProperty(WindowListProperty, true);
        action->setCheckable(true);
        // currentSubWindow() still names the child when the application is not the active one,
        // where activeSubWindow() may give null.
        action->setChecked(sub == area.currentSubWindow());
        // The child may be closed between filling the list and the choice, so the action holds a
        // QPointer and then does nothing. With the area as context, the connection ends when the
        // area is destroyed, so the captured reference is not used after that.
        QObject::connect(action, &QAction::triggered, &area, [&area, child = QPointer<QMdiSubWindow>(sub)] {
            if (!child)
                return;
            if (child->isMinimized())
                child->showNormal();
            area.setActiveSubWindow(child);
        });
    }
}

} // namespace shell
