#pragma once
// The main window: the multiple-document frame every register window opens in and every editor,
// picker and dialog is owned by. Its band bar carries the toolbar, the database box, the register
// boxes, the period box and the progress bar; its status bar seven panels; its timer the automatic
// refresh of the registers.
//
// Commands: every menu item and toolbar button runs the command registered under the item's name
// (setCommand, below); the subsystems that own the windows register theirs before the start-up
// runs. An item whose command is not registered stays disabled, whatever else switches it, until
// its command arrives. The frame's own commands (closing, the clipboard, the printer, the window
// arrangement, help) need no registering.
#include "shell/ValueCombo.h"

#include <QMainWindow>
#include <QPointer>

#include <functional>

class QAction;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QProgressBar;
class QTimer;
class QToolBar;

namespace shell {

class BandBar;
class InstanceServer;
class RefreshTimer;

class mdiMenu : public QMainWindow {
    Q_OBJECT
public:
    // Creates and lays out the window and shows it (sized by "Rozmiar MDI").
    explicit mdiMenu(QWidget *parent = nullptr);
    ~mdiMenu() override;

    // The main window of the run, or null (before it is made, after it is gone, in a test without
    // one). Global on purpose: it is the window manager, one a run, owning every window and
    // carrying the menu, the boxes and the status bar the whole program shares. Windows and
    // commands may call it to open a window in it, switch a menu item, show progress or a status
    // text, and cope with null; procedures without a window of their own (saves, queries, the
    // print run) do not reach for it.
    static mdiMenu *instance();

    QMdiArea *area() const { return area_; }
    BandBar *coolMenu() const { return coolMenu_; }
    QToolBar *toolMenu() const { return toolMenu_; }
    ValueCombo *cmbBaza() const { return cmbBaza_; }
    ValueCombo *cmbSpRejestr() const { return cmbSpRejestr_; }
    ValueCombo *cmbZakRejestr() const { return cmbZakRejestr_; }
    ValueCombo *cmbOkres() const { return cmbOkres_; }
    QProgressBar *Probar() const { return Probar_; }
    // Status bar panels, numbered from 1.
    QLabel *statusPanel(int number) const;
    // Panel 1: status and progress text.
    void StatusText(const QString &text);

    // A menu item or toolbar-independent command by its name ("mnuBazaDrukuj"); null when the frame
    // has no such item.
    QAction *menuItem(const QString &name) const;
    QMenu *menu(const QString &name) const;
    // Toolbar buttons whose tooltip is exactly the text.
    QList<QAction *> toolButtons(const QString &tooltip) const;

    // Runs the command of the toolbar button with that tooltip.
    void toolButtonClicked(const QString &tooltip);

    // The window the user works in: a window of its own when one is active, else the active child.
    QWidget *activeForm() const;
    // The active child inside the frame.
    QWidget *activeChild() const;
    // Opens a window as a child inside the frame.
    QMdiSubWindow *addChild(QWidget *window);

    // Brings the purchase (true) or the sales register box to the front.
    void showRegisterBox(bool purchase);

    // Opens the window chosen in "Okno start" when a database is open.
    void StartOkno();
    // Switches the open database to the one chosen in the database box; force reconnects also
    // when it is the open one.
    void BazaZmien(bool force);

    RefreshTimer &refreshTimer() const { return *refreshTimer_; }
    QTimer *mdiTimer() const;

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildBands();
    void buildStatusBar();
    void buildMenus();
    void buildToolbar();
    void fitBand1();
    void updateCaption();
    void watchChild(QMdiSubWindow *sub);
    void onSpRejestrChanged();
    void onZakRejestrChanged();
    void onOkresChanged();
    void onBazaChanged();
    void statusPanelDoubleClicked(int number);

    QMdiArea *area_ = nullptr;
    BandBar *coolMenu_ = nullptr;
    QToolBar *toolMenu_ = nullptr;
    ValueCombo *cmbBaza_ = nullptr;
    ValueCombo *cmbSpRejestr_ = nullptr;
    ValueCombo *cmbZakRejestr_ = nullptr;
    ValueCombo *cmbOkres_ = nullptr;
    QWidget *registerBoxes_ = nullptr;
    QProgressBar *Probar_ = nullptr;
    QList<QLabel *> panels_;
    RefreshTimer *refreshTimer_ = nullptr;
    InstanceServer *instanceServer_ = nullptr;
};

// The command of a menu item, by the item's name ("mnuKarDokum"); an empty function removes it (a
// command of the frame's own comes back). Registering a command enables its items as far as the
// program's other switches allow.
void setCommand(const QString &itemName, std::function<void()> command);
// Runs the item's command; false when none is registered.
bool runCommand(const QString &itemName);

// Enables (true) or disables (false) every command that needs an open database: the database
// items of "&Baza", the menus "&Kartoteka", "&Słownik", "&Narzędzia" and "&Raport", the register
// items of "&Narzędzia", every toolbar button and the four boxes.
void MenuDostep(bool enabled);
// The print commands, by the current user's rights: a view-only user never gets them, the level
// "P+W" always.
void MenuDrukujEnable(bool enabled);
// Sizes the main window: "640x480", "800x600" or "1024x768" pixels in the normal state, anything
// else maximised.
void MdiSizeSet(const QString &size);

// The date of status panel 3: full weekday name, ", " and the long date.
QString statusDateText(const QDate &date);

} // namespace shell
