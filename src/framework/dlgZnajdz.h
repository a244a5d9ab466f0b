#pragma once
// The find dialog: finds the next row of a register window's or picker's grid holding a text, in
// one column or in any field, and leaves every hit marked. It stays open beside the window, so the
// user presses "Znajdź" again and again; "Anuluj" stops a running search, else closes the dialog.
#include <QDialog>
#include <QPointer>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace controls {
class DataControl;
class DataGrid;
class OrvCombo;
}

namespace framework {

class dlgZnajdz : public QDialog {
    Q_OBJECT
public:
    // Takes its target (an open picker in sight, else the active window) and that grid's columns.
    explicit dlgZnajdz(QWidget *owner = nullptr);

    QWidget *target() const { return m_target; }
    bool busy() const { return m_busy; }

protected:
    // Closing while a search runs only stops it; otherwise the fast-search choice is kept.
    void closeEvent(QCloseEvent *event) override;
    // Esc: as "Anuluj".
    void reject() override;

private:
    void cmdSzukaj_Click();
    void Szukaj();
    // From the row the search starts at (-1: past the last row) to the hit, or -1 without one.
    int search(controls::DataGrid &grid, controls::DataControl &data, int row);
    bool rowMatches(controls::DataControl &data, int row) const;

    QLineEdit *txtSzukaj;
    controls::OrvCombo *cmbKolumna;
    QCheckBox *cbUkryj;
    QPushButton *cmdSzukaj;
    QPushButton *cmdAnuluj;

    QPointer<QWidget> m_target;
    bool m_busy = false;
    bool m_stop = false;
    int m_lastHit = -1;
};

// The main window's find command: shows the loaded dialog again, or loads one, without blocking.
void ZnajdzCommand();

} // namespace framework
