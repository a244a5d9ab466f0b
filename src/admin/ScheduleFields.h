#pragma once
// The maintenance schedule of a database's registry entry as the properties dialog and the quick
// list show and store it: the same values, controls and rules in both (a box is ticked only by
// exactly "1" and stored as "1" or "0", day texts are kept as typed, an empty copy folder shows the
// "Folder archiwum" setting), and the list of the suite's programs whose structure a database holds.
#include "platform/db/Database.h"

#include <QString>
#include <QStringList>

class QCheckBox;
class QLayout;
class QLineEdit;
class QWidget;

namespace controls {
class OrvClick;
class OrvNumber;
}

namespace admin {

struct Schedule {
    QString defrag;
    QString defragConfirm;
    QString defragDays;
    QString defragStamp;
    QString copy;
    QString copyConfirm;
    QString copyDays;
    QString copyStamp;
    QString copyDaily; // only the properties dialog shows and stores it
    QString copyFolder;
};

// Reads the entry's values in the dialogs' order, each with an empty default (so a missing value is
// created empty); withDaily adds "Kopia dzienna".
Schedule readSchedule(const QString &key, bool withDaily);
// Writes the values the dialogs store, each on its own; the stamps are never written.
void writeSchedule(const QString &key, const Schedule &schedule, bool withDaily);

// The schedule's controls of a dialog.
struct ScheduleControls {
    QCheckBox *cbDefrag = nullptr;
    controls::OrvNumber *txtDefragDni = nullptr; // days: number boxes, which a save checks
    QCheckBox *cbDejragPot = nullptr;
    QLineEdit *txtDefragData = nullptr;
    QCheckBox *cbKopia = nullptr;
    controls::OrvNumber *txtKopiadni = nullptr;
    QCheckBox *cbKopiaPot = nullptr;
    QLineEdit *txtKopiaData = nullptr;
    controls::OrvClick *txtKopiaFolder = nullptr;
    QCheckBox *cbKopiadzien = nullptr; // absent from the quick list

    // Makes them, named: the defragmentation's in `defragParent`, the copy's in `copyParent`.
    void create(QWidget *defragParent, QWidget *copyParent, bool withDaily);
    void show(const Schedule &schedule);
    Schedule values() const;
    // An empty copy folder box gets the "Folder archiwum" setting.
    void fillEmptyFolder();
    // The folder button: the chosen folder into the box (a cancelled choice keeps its text).
    void chooseFolder(QWidget *owner);
};

// A switch followed by its day box and "dni", for a row of the schedule's frame.
QLayout *daysRow(QCheckBox *box, const QString &text, QLineEdit *days, QWidget *parent);

// "Nazwa w. VerMajor.VerMinor" for every row of dbprg, in the order the table gives them (a Null
// field adds nothing). Throws the engine's error; `lines` holds what was read until then.
void programLines(db::Database &database, QStringList &lines);

} // namespace admin
