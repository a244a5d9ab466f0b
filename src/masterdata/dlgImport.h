#pragma once
// The import dialog "Import danych słownikowych": the contractors or the products filled from a
// delimited Windows-1250 text file. The simulation reads the file into the grid, which holds exactly
// the rows the import then writes, in one transaction, with the values of the parameter grid.
// "Importuj" opens only after a simulation that read the whole file.
#include "masterdata/TextImport.h"

#include <QDialog>
#include <QElapsedTimer>

#include <chrono>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace controls {
class FlexGrid;
class OrvCombo;
class OrvParam;
}

namespace masterdata {

class dlgImport : public QDialog {
    Q_OBJECT
public:
    explicit dlgImport(QWidget *parent = nullptr);
    ~dlgImport() override;

    // More data rows the grid does not take.
    static constexpr int MaxRows = 32766;

    void cmdPrzegladaj_Click();
    void SymulacjaImportu();
    void cmdStop_Click() { m_stop = true; }
    void cmdImport_Click();
    void cmdAnuluj_Click() { reject(); }
    bool simulating() const { return m_simulation.has_value(); }

    controls::OrvCombo *cmbSlownik = nullptr;
    QLineEdit *txtPlik = nullptr;
    QPushButton *cmdPrzegladaj = nullptr;
    QRadioButton *rbPrzecinek = nullptr;
    QRadioButton *rbSrednik = nullptr;
    QRadioButton *rbTabulator = nullptr;
    QRadioButton *rbInny = nullptr;
    QLineEdit *txtSeparator = nullptr;
    QTabWidget *SSTab1 = nullptr;
    controls::OrvParam *tabParam = nullptr;
    QCheckBox *cbRoznice = nullptr;
    controls::FlexGrid *gridSym = nullptr;
    QPushButton *cmdSymulacja = nullptr;
    QPushButton *cmdStop = nullptr;
    QLabel *labLicznik = nullptr;
    QCheckBox *cbUsun = nullptr;
    QPushButton *cmdImport = nullptr;
    QPushButton *cmdAnuluj = nullptr;

protected:
    void reject() override;

private:
    QWidget *instructionsTab();
    QWidget *parametersTab();
    QWidget *simulationTab();
    void UstawSlownik();
    void applyCheckBoxRule();
    std::optional<ImportTable> chosenTable() const;
    QString separator() const;
    // The simulation's steps after its checks: false when it ended before the end of the file.
    bool readFile(const QString &path, ImportTable table);
    void addGridRow(int row, const QStringList &cells);
    void heedUser(int row);
    void stopSimulation();
    QList<QStringList> gridRows() const;
    QVariantList parameterValues() const;

    // How often a running simulation lets the window process its events.
    static constexpr std::chrono::milliseconds kEventInterval{50};

    std::optional<ImportSimulation> m_simulation;
    bool m_stop = false;
    QElapsedTimer m_lastEvents; // since the simulation last let the window process its events
};

} // namespace masterdata
