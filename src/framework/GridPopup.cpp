/*
 * Fits the main window's shared grid popup to the window it opens over, runs it and puts it back.
 * GridPopupMenu drives the order: current row, GridPopupPrepare, the move submenu, the menu
 * itself, then GridPopupRestore and clearMoveMenu. GridPopupPrepare mostly hides items and counts
 * on the others being visible, so each call needs a restore before the next.
 */
#include "framework/GridPopup.h"

#include "platform/ui/Ui.h"
#include "shell/mdiMenu.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QItemSelectionModel>
#include <QMenu>

#include <initializer_list>

namespace framework {

namespace {

// The items a caller may hide; the others never change.
const std::initializer_list<const char *> kSwitchable = {
    "mnuRSNowy",  "mnuRSPopraw", "mnuRSUsun", "mnuRSDrukuj", "mnuRSFiltr", "mnuRSZaznacz", "mnuRSKopiuj",
    "mnuRSSumuj", "mnuRSSep1",   "mnuRSSep2", "mnuRSSep3",   "mnuRSSep4",  "mnuRSSep5"};

void setVisible(shell::mdiMenu &main, std::initializer_list<const char *> names, bool visible)
{
    for (const char *name : names)
        if (QAction *item = main.menuItem(QString::fromLatin1(name)))
            item->setVisible(visible);
}

void setEnabled(shell::mdiMenu &main, std::initializer_list<const char *> names, bool enabled)
{
    for (const char *name : names)
        if (QAction *item = main.menuItem(QString::fromLatin1(name)))
            item->setEnabled(enabled);
}

// One filler serves the whole program: it is empty until setMoveMenuFiller is called, and a later
// call replaces it.
MoveMenuFiller &moveMenuFiller()
{
    static MoveMenuFiller filler;
    return filler;
}

// The submenu shown and filled when it applies to the window.
void prepareMoveMenu(shell::mdiMenu &main, QWidget *window)
{
    QMenu *submenu = main.menu(QStringLiteral("mnuRSPrzenies"));
    if (!submenu || !window || !moveMenuFiller())
        return;
    // The filler adds its entries and answers whether the submenu applies. On false it stays
    // hidden, and clearMoveMenu still removes whatever was added.
    if (moveMenuFiller()(window, *submenu))
        setVisible(main, {"mnuRSPrzenies", "mnuRSSep8"}, true);
}

// The entries a filler added after the first.
void clearMoveMenu(shell::mdiMenu &main)
{
    QMenu *submenu = main.menu(QStringLiteral("mnuRSPrzenies"));
    if (!submenu)
        return;
    // actions() returns a copy, so removing entries does not shift the indices of the loop.
    const QList<QAction *> entries = submenu->actions();
    for (qsizetype i = 1; i < entries.size(); ++i) {
        submenu->removeAction(entries[i]);
        entries[i]->deleteLater();
    }
}

bool isOneOf(const QString &kind, std::initializer_list<const char *> kinds)
{
    for (const char *k : kinds)
        if (kind == QLatin1String(k))
            return true;
    return false;
}

} // namespace

void GridPopupPrepare(const GridPopupState &state)
{
    shell::mdiMenu *main = shell::mdiMenu::instance();
    if (!main)
        return;
    const QString &kind = state.kind;
    // mnuRSRozlicz is not in kSwitchable and GridPopupRestore leaves it alone, so it is hidden
    // here afresh after a "kardok" popup has shown it.
    setVisible(*main, {"mnuRSSep4", "mnuRSRozlicz"}, false);
    if (isOneOf(kind, {"pozycje", "dajdok"}))
        setVisible(*main, {"mnuRSNowy", "mnuRSPopraw", "mnuRSUsun", "mnuRSSep1"}, false);
    // Set in both directions on each call, which is why GridPopupRestore deals with visibility
    // alone.
    setEnabled(*main, {"mnuRSNowy", "mnuRSPopraw", "mnuRSUsun"}, state.editingAllowed);
    if (isOneOf(kind, {"daj", "dajusun", "dajdok"})) {
        // Of these three kinds only "dajusun" keeps the delete item; "dajdok" has already lost it
        // above, together with add and change.
        if (kind != QLatin1String("dajusun"))
            setVisible(*main, {"mnuRSUsun"}, false);
        setVisible(*main,
                   {"mnuRSDrukuj", "mnuRSZaznacz", "mnuRSKopiuj", "mnuRSSumuj", "mnuRSSep2", "mnuRSSep3", "mnuRSSep4",
                    "mnuRSSep5"},
                   false);
    }
    if (kind == QLatin1String("slownik"))
        setVisible(*main, {"mnuRSSep3", "mnuRSSumuj"}, false);
    if (kind == QLatin1String("bilans"))
        setVisible(*main,
                   {"mnuRSNowy", "mnuRSPopraw", "mnuRSUsun", "mnuRSSep1", "mnuRSFiltr", "mnuRSSep3", "mnuRSSumuj"},
                   false);
    if (kind == QLatin1String("kardok"))
        setVisible(*main, {"mnuRSSep4", "mnuRSRozlicz"}, true);
    setEnabled(*main, {"mnuRSKopiuj"}, state.rowsMarked);
    if (QAction *sum = main->menuItem(QStringLiteral("mnuRSSumuj")))
        sum->setChecked(state.sumShown);
    // Shown again only for a window whose subsystem fills it (setMoveMenuFiller).
    setVisible(*main, {"mnuRSPrzenies", "mnuRSSep8"}, false);
}

void setMoveMenuFiller(MoveMenuFiller filler)
{
    moveMenuFiller() = std::move(filler);
}

void GridPopupRestore()
{
    if (shell::mdiMenu *main = shell::mdiMenu::instance())
        setVisible(*main, kSwitchable, true);
}

void GridPopupMenu(const QString &kind, int button, const QPoint &pointer, QWidget *window, QAbstractItemView &grid,
                   bool sumShown, bool editingAllowed)
{
    if (!grid.model() || grid.model()->rowCount(grid.rootIndex()) < 1 || button != 2)
        return;
    shell::mdiMenu *main = shell::mdiMenu::instance();
    QMenu *menu = main ? main->menu(QStringLiteral("mnuRSlownik")) : nullptr;
    if (!menu)
        return;
    {
        // The block closes before the menu opens, so the hourglass does not stay on while the user
        // chooses.
        ui::HourglassGuard hourglass;
        const QModelIndex at = grid.indexAt(pointer);
        if (at.isValid() && grid.selectionModel()) {
            // The current row moves; the rows the user marked stay marked.
            grid.selectionModel()->setCurrentIndex(at, QItemSelectionModel::NoUpdate);
            grid.viewport()->update();
        }
        // selectedRows takes in only rows selected across all their columns. Moving the current
        // row above selects nothing, so that alone does not enable copying.
        const bool marked = grid.selectionModel() && !grid.selectionModel()->selectedRows().isEmpty();
        GridPopupPrepare({kind, sumShown, editingAllowed, marked});
        // Has to follow GridPopupPrepare, whose last step hides the submenu.
        prepareMoveMenu(*main, window);
    }
    // Blocks until the menu closes. A chosen command may have closed the window by then, and
    // nothing below touches the grid.
    menu->exec(grid.viewport()->mapToGlobal(pointer));
    GridPopupRestore();
    clearMoveMenu(*main);
}

} // namespace framework
