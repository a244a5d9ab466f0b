#pragma once
// The filter editor: creates or changes one saved filter of a register window or picker condition
// by condition, and writes it whole under "Filtry". It learns the window's columns from the window
// itself: grid column i goes with SELECT item i and recordset field i.
#include "framework/SavedFilters.h"

#include <QDialog>
#include <QPointer>

class QGroupBox;
class QLineEdit;
class QPushButton;

namespace controls {
class OrvCombo;
class OrvDate;
class OrvList;
class OrvNumber;
}

namespace framework {

class dlgFiltrEdycja : public QDialog {
    Q_OBJECT
public:
    explicit dlgFiltrEdycja(QWidget *owner = nullptr);

    // Prepares the editor for a new filter ("Nowy", no name) or for changing the named filter
    // ("Popraw") of the window.
    void Odczyt(const QString &opcja, QWidget *okno_kar, const QString &nazwa_filtra);
    // The name box, read by the choice dialog once the editor is hidden.
    QString nazwa() const;
    const QList<FilterCondition> &warunki() const { return m_conditions; }

    // "OK": checks and writes the filter; false leaves the editor open.
    bool FiltrZapisz();
    // "&Zapisz": stores the condition controls into the selected condition.
    bool WarunekZapisz();

protected:
    // "Anuluj" and Esc: asks to save when something changed.
    void reject() override;
    // The close box leaves at once, without a question and without saving.
    void closeEvent(QCloseEvent *event) override;

private:
    void buildForm();
    void connectControls();
    void UstawOperator(int column);
    void WartoscPokaz(int column);
    void WartoscDostep();
    void WarunekEnable(bool enabled);
    void WarunkiPokaz();
    void WarunekNowy();
    void WarunekUsun();
    void warunekWybrany();
    void kolumnaZmieniona();
    void zmiana(bool zapisz, bool ok);
    bool odmowa(const QString &text, QWidget *focus = nullptr);
    QString wpisanaWartosc(ValueKind kind) const;
    int wybranyWarunek() const;
    int wybranaKolumna() const;
    ValueKind rodzajKolumny(int column) const;

    QLineEdit *txtNazwa;
    QPushButton *cmdZapisz;
    QPushButton *cmdAnuluj;
    controls::OrvList *lstWarunek;
    QGroupBox *fraWlas;
    controls::OrvCombo *cmbOperlog;
    controls::OrvCombo *cmbKolumna;
    controls::OrvCombo *cmbOperpor;
    QLineEdit *txtWartosc;
    controls::OrvCombo *cmbWartosc;
    controls::OrvNumber *numWartosc;
    controls::OrvDate *datWartosc;
    QPushButton *cmdNowy;
    QPushButton *cmdUsun;
    QPushButton *cmdDodaj;

    QPointer<QWidget> m_target;
    QString m_section;
    QString m_oldName;
    QList<FilterColumn> m_columns;
    QList<FilterCondition> m_conditions;
};

} // namespace framework
