#pragma once
// What the master-data pickers share on top of a register window: a window of their own placed at
// the right edge of the main window, one instance that stays loaded while hidden, and the hand-over
// of the current row to the window that opened it (its "Wpisz" + table member), after which the
// picker hides with its filters, order and place kept.
//
// Keys: Ctrl+Enter and a double click hand the row over, Esc unloads the picker, Alt+Right and
// Ctrl+Alt+Down put the focus into the grid. Unloading unloads the card it opened and the find
// dialog and gives the focus back to the opener.
#include "framework/RegisterWindowBase.h"

#include <QRect>

namespace framework {

// Where a picker stands, in twips, from the main window's frame (twips too): 0.9 of its height
// from 0.05 of it down; the saved width when positive, else half the main window when 0.4 of it
// holds the button band, else the narrow width (0: the button band); at the main window's right edge
// less 0.05 of the width.
QRect pickerPlacement(const QRect &mainTwips, int savedWidthTwips, int buttonBandTwips, int narrowTwips = 0);

class PickerWindowBase : public RegisterWindowBase, public shell::PickerWindow {
    Q_OBJECT
public:
    struct Picking {
        // The program value of the window's width ("Wpisz kontrahenta width"); empty: the picker
        // keeps no width and takes its share of the main window each time it is loaded.
        QString widthKey;
    };

    PickerWindowBase(Setup setup, Picking picking, QWidget *parent = nullptr);
    ~PickerWindowBase() override;

    // Places the window, then loads the rows as a register does.
    void loadPicker(const db::Database &database);
    // "1" also keeps the window's width, "0" forgets it.
    void KarSaveParam(const QString &opcja) override;
    void BaseChange() override;

    // Hands the current row to oknoParent and hides; nothing without a current row. A row whose
    // record is gone is told and the picker stays.
    void cmdWpisz_Click();

    // Makes the named picker shown for the opener: loads it (the maker) unless loaded, sets
    // oknoParent and shows it modeless, owned by the opener's window, in the normal state.
    static PickerWindowBase *open(const QString &name, QWidget *opener,
                                  const std::function<PickerWindowBase *()> &make);

protected:
    // The row read whole ("SELECT * FROM table WHERE key = ?"), handed to the opener.
    virtual void deliver(shell::PickerParent &receiver, db::Recordset &row) { (void)receiver, (void)row; }
    // Hands the row of that key over; true when the picker is to hide. A row no longer in the file
    // is told and the picker stays. Document pickers hand a document with its lines and stay when
    // the opener refuses it.
    virtual bool handOver(const QVariant &key);
    // The width of the button band in twips (the least width the picker takes).
    virtual int buttonBandTwips() const = 0;
    // The width taken when 0.4 of the main window cannot hold the button band.
    virtual int narrowWidthTwips() const { return buttonBandTwips(); }

    QWidget *cardOwner() override { return this; }
    void gridDoubleClicked() override { cmdWpisz_Click(); }
    bool gridKey(QKeyEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void place();

    Picking m_picking;
};

} // namespace framework
