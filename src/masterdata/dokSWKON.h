#pragma once
// The contractor editor "Kontrahent": one contractor on four tabs with its contact persons, read
// when an opener writes its key into txtIndkon (empty: a new contractor) and saved in one
// transaction. Made once and reused by the register and the picker alike: Save and Cancel hide it,
// and whoever opened it last hears of every save through KarRefreshRow.
//
// Contact persons are stored one by one, outside the contractor's transaction: by the persons'
// "&Nowy" (for the entry before it) and after the contractor's save. A person is never stored
// without its contractor's key: while the contractor has none, the entry waits in the frame and
// the contractor's first save stores it; the persons' "&Nowy" is off meanwhile.
#include "masterdata/CardBoxes.h"
#include "shell/WindowProtocol.h"

#include <QDialog>
#include <QHash>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace controls {
class OrvClick;
class OrvCombo;
class OrvList;
}

namespace masterdata {

class dokSWKON : public QDialog, public shell::RegisterWindow, public shell::RecordCard {
    Q_OBJECT
public:
    explicit dokSWKON(QWidget *parent = nullptr);

    void KarOdczyt(const QString &opcja) override;
    QVariant KarZapisz(QString &opcja) override;
    // Another database was opened: the window unloads without asking, so nothing typed here is
    // saved into that database.
    void BaseChange() override;

    void cmdZapisz_Click();
    void cmdAnuluj_Click();
    // The persons' buttons and the storing of the person in the frame.
    void cmdPNowy_Click();
    void UsunPrzed();
    void ZapiszPrzed();
    bool ZamknijPoZapisie() const { return m_closeAfterSave; }
    // The frame holds a new person ("Nowy wpis") rather than the list's ("Dane przedstawiciela").
    bool newPerson() const;

    QTabWidget *tabSWKON = nullptr;
    QLineEdit *txtIndkon = nullptr;
    QLineEdit *txtSymbol = nullptr;
    controls::OrvCombo *cmbGrupa = nullptr;
    QPlainTextEdit *txtNazwa = nullptr;
    QLineEdit *txtSkrot = nullptr;
    controls::OrvCombo *cmbSymIde = nullptr;
    QLineEdit *txtNumIde = nullptr;
    controls::OrvClick *txtWww = nullptr;
    controls::OrvClick *txtEmail = nullptr;
    controls::OrvList *lstSWPKO = nullptr;
    QPushButton *cmdPNowy = nullptr;
    QPushButton *cmdPUsun = nullptr;
    QGroupBox *fraPrzed = nullptr;
    controls::OrvClick *txtPEmail = nullptr;
    controls::OrvCombo *cmbForma = nullptr;
    QComboBox *cmbTerDni = nullptr;
    QComboBox *cmbTerPlat = nullptr;
    controls::OrvCombo *cmbPoziom = nullptr;
    QCheckBox *cbAktywny = nullptr;
    QPushButton *cmdZapisz = nullptr;
    QPushButton *cmdAnuluj = nullptr;

    // A contractor's box by its column ("Nazwa", "Telefon"), a person's by "P" + column.
    QWidget *box(const QString &column) const { return m_boxes.value(column); }

protected:
    void reject() override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build();
    QWidget *nameTab();
    QWidget *contactTab();
    QWidget *bankTab();
    QWidget *notesTab();
    void load();

    QString textOf(const QString &column) const;
    void setTextOf(const QString &column, const QString &text);
    QVariantMap typed() const;
    void show(const QVariantMap &row);
    // "0" into the key box: reads nothing, empties the persons and clears the change marks.
    void showNothing();
    void keyChanged();
    void selectKind(const QVariant &kind);
    void refillDays();

    void showCurrentPerson();
    void reloadPersons();
    void setPersonBoxes(const QVariantMap &values, bool enabled);
    bool personTyped() const;
    // Asks about unsaved changes; true when the window may be hidden or closed.
    bool mayLeave();

    QHash<QString, QWidget *> m_boxes;
    CardKey m_key;
    bool m_closeAfterSave = true; // ZamknijPoZapisie
    bool m_mayEdit = false;
    bool m_unloading = false;
};

} // namespace masterdata
