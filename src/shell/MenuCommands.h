#pragma once
// The main menu's own commands that take more than one step: the clipboard commands and the rule
// run when "&Edycja" opens, the rule run when "&Narzędzia" opens and the captions it goes by, the
// printer set-up, the updater, and the arrangement of the child windows with the window list of
// "&Okno".
#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

class QMdiArea;
class QMenu;
class QPrinter;
class QWidget;

namespace shell {

class mdiMenu;

// ---- Clipboard ----------------------------------------------------------------------------------

// "&Kopiuj": the control's selected text replaces the clipboard.
void copyText(QWidget *control);
// "Wyt&nij": the control's whole text goes to the clipboard and the control is emptied.
void cutText(QWidget *control);
// "Wkl&ej": the clipboard's text replaces the control's whole text.
void pasteText(QWidget *control);
// Opening "&Edycja": paste is enabled while the clipboard holds text, copy while the focused
// control has a selection, cut while it has one and may be changed.
void EdycjaMenuRule(mdiMenu &window);

// ---- Captions of the main window ----------------------------------------------------------------

// The main window's caption while the child of that caption is maximised.
QString maximisedCaption(const QString &childCaption);

// "Parametry &rejestru..." may be used: the caption names a sales or purchase register and the
// user's rights level does not lock the register settings.
bool parRejestrEnabled(const QString &caption, const QString &level);
// "Wystaw KW do wszystkich dokumentów zakupu" may be used: a purchase register is maximised.
bool wystawKWEnabled(const QString &caption);

// Whose register parameters "Parametry &rejestru..." opens for the caption: a maximised sales or
// purchase register, else none.
enum class RegisterSide { None, Sales, Purchase };
RegisterSide parRejestrSide(const QString &caption);

// Opening "&Narzędzia": switches the two items above by the main window's caption.
void NarzedziaMenuRule(mdiMenu &window);

// ---- Printer and outside programs -----------------------------------------------------------------

// The printer the program prints on until the user chooses another. Global on purpose: the user
// chooses one printer for the whole program ("&Drukarkę...", the print dialog's printer box, the
// margins dialog) and the next print starts on it. Those choosers, the print dialog, which puts the
// printer into the print job it makes, and the preview window printing what it shows may call it;
// the print run takes what it prints on from its job (PrintJob.h), not from here.
QPrinter &programPrinter();
// "&Drukarkę...": lets the user choose the program's printer; cancelling changes nothing.
void PrinterSetUp(QWidget *owner);
// "Aktualizuj program...": the suite's updater has no counterpart on this system, so the command
// says where it would have been looked for.
void UpdaterStart();

// ---- Child windows ---------------------------------------------------------------------------------

enum class WindowArrangement { Cascade, Horizontal, Vertical, Icons };

// The places of count windows sharing the area: with horizontal, one above the other across the
// whole width, else side by side over the whole height. The last one takes what division leaves.
QList<QRect> tileRects(const QRect &area, int count, bool horizontal);
// The places of count minimised windows of that size: along the bottom of the area from the left,
// a new row above when one is full.
QList<QPoint> iconPositions(const QRect &area, const QSize &icon, int count);

// Arranges the main window's children ("&Kaskada", "&Podziel poziomo", "Podziel pio&nowo",
// "&Uporządkuj ikony"); the tilings restore maximised children and leave minimised ones in place.
void arrangeWindows(WindowArrangement arrangement);
// Lists the open children below the menu's own items, the active one checked; choosing one
// brings it to the front.
void windowListFill(QMenu &menu, QMdiArea &area);

} // namespace shell
