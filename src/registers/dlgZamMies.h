#pragma once
// Closing and reopening months: the months with open documents of the chosen side, oldest first,
// and those with closed ones, newest first. The close button always closes the oldest open month,
// the reopen button reopens the newest closed one, whatever the user selects in the lists.
#include "registers/MonthClosing.h"

#include <QDialog>

class QPushButton;

namespace controls {
class OrvCombo;
class OrvList;
}

namespace registers {

class dlgZamMies : public QDialog {
    Q_OBJECT
public:
    explicit dlgZamMies(QWidget *parent = nullptr);

    // Refills both lists for the chosen side and takes the months the buttons act on.
    void Odswiez();
    // Closes the month to close, or reopens the month to reopen; true on success. A user who may
    // not change data is told so and nothing happens.
    bool Zamknij();
    bool Otworz();

    MonthOfYear monthToClose() const { return toClose_; }
    MonthOfYear monthToReopen() const { return toReopen_; }

    controls::OrvCombo *cmbRejestry = nullptr;
    controls::OrvList *lstOtwMies = nullptr;
    controls::OrvList *lstZamMies = nullptr;
    QPushButton *cmdZamknij = nullptr;
    QPushButton *cmdOtworz = nullptr;
    QPushButton *cmdOk = nullptr;

private:
    bool change(bool close);
    void takeMonth(controls::OrvList *list, QPushButton *button, MonthOfYear &month, bool close);

    MonthOfYear toClose_;
    MonthOfYear toReopen_;
};

// The menu command "&Zamknięcie miesiąca...": the dialog, modal over the main window.
void ZamkniecieMiesiacaPokaz();

} // namespace registers
