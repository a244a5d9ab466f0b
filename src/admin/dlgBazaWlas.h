#pragma once
// The database properties dialog ("Właściwości bazy", shown as "Właściwości: " + the database's
// name): the name, size, free space, programs and location of the open database, its archive mode
// and password, and the maintenance schedule of its registry entry. The password, rename, copy and
// defragmentation buttons act at once; "OK" stores the schedule and then the archive mode.
#include "admin/ScheduleFields.h"

#include <QDialog>

#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;

namespace controls {
class OrvNumber;
}

namespace admin {

class dlgBazaWlas : public QDialog {
    Q_OBJECT
public:
    explicit dlgBazaWlas(QWidget *parent = nullptr);

    void cmbOk_Click();
    void cbTylkoOdczyt_Click();
    void HasloZmiana();
    void cmdZmienNazwe_Click();
    void cmbDefrag_Click();
    void cmdKopiuj_Click();
    void txtKopiaFolder_ButtonClick();

    // The archive choice: the entry's mode on opening, the check box's after each click.
    bool archiveChoice() const { return archive_; }

    QTabWidget *tabBazaWlas = nullptr;
    // "&Ogólne"
    QLineEdit *txtNazwaBazy = nullptr;
    QPushButton *cmdZmienNazwe = nullptr;
    QListWidget *lstProgramy = nullptr;
    controls::OrvNumber *txtRozBazy = nullptr;
    controls::OrvNumber *txtRozWolne = nullptr;
    QLineEdit *txtSciezkaBazy = nullptr;
    // "&Zabezpieczenia"
    QCheckBox *cbTylkoOdczyt = nullptr;
    QLabel *labHasloJest = nullptr;
    QLabel *labHasloBrak = nullptr;
    QPushButton *cmdHaslo = nullptr;
    QLabel *labUwaga = nullptr;
    // "&Kopia bazy" and "&Defragmentacja"
    ScheduleControls schedule;
    QPushButton *cmdKopiuj = nullptr;
    QPushButton *cmbDefrag = nullptr;
    QPushButton *cmbOk = nullptr;
    QPushButton *cbAnuluj = nullptr;

private:
    QWidget *generalTab();
    QWidget *securityTab();
    QWidget *copyTab(QWidget *tab);
    QWidget *defragTab(QWidget *tab);
    void RozmiarOdczyt();
    void OdczytProgramy();
    void HasloStan();
    void HarmonogramOdczyt();
    void HarmonogramZapis();
    QString entryKeyShown() const;
    QString path() const;

    bool archive_ = false;
    bool loaded_ = false;
};

// Free bytes of the volume that holds the file; nothing when it cannot be told.
std::optional<qint64> WolneMiejsce(const QString &path);

// "&Właściwości": the dialog shown modally over the main window, discarded when it closes.
void WlasciwosciPokaz();

} // namespace admin
