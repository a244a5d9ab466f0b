#pragma once
// The one context menu of the register grids, the balance window and the pickers ("mnuRSlownik" of
// the main window): before it shows, its items are shown, hidden, enabled and checked by the kind
// of window that asks ("slownik", "kardok", "pozycje", "bilans", "daj", "dajusun", "dajdok");
// after it closes, every item is made visible again for the next caller.
#include <QPoint>
#include <QString>

#include <functional>

class QAbstractItemView;
class QMenu;
class QWidget;

namespace framework {

struct GridPopupState {
    QString kind;
    bool sumShown = false;
    bool editingAllowed = false;
    bool rowsMarked = false;
};

// Sets the items for one showing.
void GridPopupPrepare(const GridPopupState &state);
// Makes every item visible again.
void GridPopupRestore();

// Fills the submenu "Przenieś do rejestru" for the window that asks and tells whether the submenu
// applies to it; the subsystem that moves documents installs it (the framework knows no registers).
// Entries it adds after the first are removed when the menu has closed.
using MoveMenuFiller = std::function<bool(QWidget *window, QMenu &submenu)>;
void setMoveMenuFiller(MoveMenuFiller filler);

// On a right click (button 2) over a grid that shows rows: makes the row at the pointer current,
// prepares the menu, shows it at the pointer and restores it when it closes.
void GridPopupMenu(const QString &kind, int button, const QPoint &pointer, QWidget *window, QAbstractItemView &grid,
                   bool sumShown, bool editingAllowed);

} // namespace framework
