#pragma once
// The quick list of databases ("Podręczna lista baz"): the entries under "Bazy danych" in the
// registry, each with its tick (opened at start-up), the programs whose structure its database
// holds and its maintenance schedule. Works on the registry alone: the open database, the database
// list and the database box are left as they are.
#include "admin/ScheduleFields.h"

#include <QDialog>

#include <optional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;

namespace controls {
class OrvListCheck;
}

namespace admin {

class dlgBazaRejestr : public QDialog {
    Q_OBJECT
public:
    explicit dlgBazaRejestr(QWidget *parent = nullptr);

    // Fills the list from the registry; the last active entry becomes the current item.
    void ListaBazOdczyt();
    // The current item's entry becomes the current entry and is shown.
    void WskazanieOdczyt();
    // The schedule fields into the current entry.
    void WskazanieZapisz();
    // The programs of the database file at the path (an empty path keeps the lines).
    void ProgramyOdczyt(const QString &path);
    // A database file chosen and checked; empty when nothing usable was chosen.
    QString BazaPlikWybierz();

    void cmdDodaj_Click();
    void cmdUsun_Click();
    void cmdZapisz_Click();
    void cbKopia_Click();
    void txtKopiaFolder_ButtonClick();

    // The entry (registry subkey) shown and saved, if any.
    const std::optional<QString> &currentEntryName() const { return current_; }
    // The path of the current item; empty when none is current.
    QString currentPath() const;

    controls::OrvListCheck *lbBazy = nullptr;
    QLabel *Label2 = nullptr;
    QListWidget *lstProgramy = nullptr;
    QPushButton *cmdDodaj = nullptr;
    QPushButton *cmdUsun = nullptr;
    QTabWidget *tabWlas = nullptr;
    QLabel *labNieAktywna = nullptr;
    QLineEdit *txtFolderBazy = nullptr;
    QGroupBox *fraDefrag = nullptr;
    QGroupBox *fraArchiw = nullptr;
    ScheduleControls schedule;
    QPushButton *cmdZapisz = nullptr;
    QPushButton *cmdZamknij = nullptr;

private:
    QWidget *generalTab();
    void selectionChanged();
    void tickChanged(int row);
    // The tab control for an active entry (or none), the note for an inactive one.
    void showActiveState();
    QString entryOfRow(int row) const;
    void selectPath(const QString &path);

    std::optional<QString> current_;
    bool blocked_ = false;
};

// "Podręczna &lista baz": the dialog shown modally over the main window, discarded when it closes.
void PodrecznaListaPokaz();

} // namespace admin
