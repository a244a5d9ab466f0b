#pragma once
// What the sales and purchase register parameter dialogs share: the name box over the tabs, the
// numbering tab, the cash tab, the buttons "OK", "Anuluj" and "&Zastosuj" with the changed mark,
// the lifting of the numbering locks by Ctrl+X on the "Numeracja" tab, and the save: the checks,
// the one row written in place, the refresh of the register lists and the re-reading of the
// current register. Each dialog adds its own tabs and what it reads, checks and writes.
#include "registers/RegisterMaintenance.h"
#include "shell/WindowProtocol.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace controls {
class OrvCombo;
}
namespace db {
class Recordset;
}

namespace registers {

class NumberFormatFrame;

class RegisterParameters : public QDialog, public shell::RegisterWindow {
    Q_OBJECT
    Q_PROPERTY(int NumRejestr READ NumRejestr WRITE setNumRejestr)
public:
    qint32 NumRejestr() const { return numRejestr_; }
    void setNumRejestr(int key) { numRejestr_ = key; }

    // Reads the register NumRejestr, showing the current register's name until the row is read.
    void RejestrChange() override;
    // Another database: the lists are filled from it and its current register is shown.
    void BaseChange() override;

    // Checks and writes the row; true when it was written. Refused for a user who may not change
    // register settings, with the reason told.
    bool Zapisz();
    void cmdZapisz_Click();
    void cmdZastosuj_Click();

    QLineEdit *txtNazdzial = nullptr;
    QTabWidget *tabRej = nullptr;
    QPushButton *cmdZapisz = nullptr;
    QPushButton *cmdZamknij = nullptr;
    QPushButton *cmdZastosuj = nullptr;
    // Numbering tab.
    QCheckBox *cbNumAuto = nullptr;
    QCheckBox *cbNumEdycja = nullptr;
    QGroupBox *fraCiaglosc = nullptr;
    QRadioButton *obNumMiesieczna = nullptr;
    QRadioButton *obNumRoczna = nullptr;
    NumberFormatFrame *fraSposob = nullptr;
    controls::OrvCombo *cmbNumS1 = nullptr;
    controls::OrvCombo *cmbNumS2 = nullptr;
    controls::OrvCombo *cmbNumS3 = nullptr;
    QLineEdit *txtNumPo = nullptr;
    // Cash tab.
    QLabel *labKasa = nullptr;
    controls::OrvCombo *cmbKasaIndrka = nullptr;
    controls::OrvCombo *cmbKasaKPIndopk = nullptr;
    controls::OrvCombo *cmbKasaKWIndopk = nullptr;
    QCheckBox *cbKasaAutoMod = nullptr;

protected:
    RegisterParameters(RegisterSide side, const QString &caption, QWidget *parent);

    // Builders of the shared tabs, for the dialogs to put in their order.
    QWidget *numberingTab();
    QWidget *cashTab();
    // Called by the dialog when its tabs are in: the buttons, the signals and the first loading.
    void finishLayout();

    // The dialog's own lists bound to the open database and filled (the shared ones are done here).
    virtual void loadLists() = 0;
    // The row into the controls; each step that fails is passed over.
    virtual void readRow(db::Recordset &row) = 0;
    // Controls locked while the register holds documents (a failed test counts as holding them).
    virtual void setLocked(bool locked) = 0;
    // The dialog's own checks after the monthly numbering one; false after telling the user.
    virtual bool checkSide() { return true; }
    // Done before the row is opened for writing.
    virtual void beforeWrite() {}
    // Sets every column the dialog writes, in order.
    virtual void writeRow(db::Recordset &row) = 0;
    // The columns of the shared numbering and cash tabs, read (each step on its own) and written.
    void readNumbering(db::Recordset &row);
    void readCashLink(db::Recordset &row);
    void writeNumbering(db::Recordset &row);
    void writeCashLink(db::Recordset &row);
    // The current register's key and name of the side.
    qint32 currentKey() const;
    QString currentName() const;

    // Marks the dialog changed: "&Zastosuj" enabled.
    void markChanged();
    // The user's edits of these controls mark the dialog changed.
    void trackChanges(const QList<QObject *> &controls);
    // The numbering controls locked or open together (the template's frame, its parts and text,
    // and the continuity frame); a free text that is a cut date part stays editable.
    void lockNumbering(bool locked);
    // Binds a combo to the open database with its source, dictionary name and null entry.
    static void bindCombo(controls::OrvCombo *combo, const QString &sql, const QString &dictionary,
                          const QString &nullEntry);
    // A field's value as text ("" for Null), and whether a yes/no field is true.
    static QString textOf(const db::Recordset &row, const char *field);
    static bool flagOf(const db::Recordset &row, const char *field);

    bool eventFilter(QObject *watched, QEvent *event) override;
    // Ctrl+X on the "Numeracja" tab: the dialog's locked numbering controls opened.
    virtual void unlockNumbering();

    RegisterSide side_;

private:
    void ParametryOdczyt();
    void loadShared();

    qint32 numRejestr_ = 0;
    bool reading_ = false;
};

// Opens the side's parameter dialog for the register modally, owned by the main window; an open
// instance is closed first.
void ParametryRejestruModalnie(RegisterSide side, qint32 key);
// The menu command "Parametry &rejestru...": the dialog of the current register of the side,
// modeless, owned by the main window; one instance.
void ParametryRejestruPokaz(RegisterSide side);

} // namespace registers
