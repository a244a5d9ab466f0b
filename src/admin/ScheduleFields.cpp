/*
 * Moves a database's upkeep schedule between the registry, a Schedule structure and the controls
 * that edit it. readSchedule fills the structure and show puts it into the controls; values
 * collects it again and writeSchedule stores it. ScheduleControls needs create before its other
 * methods, since that is where the controls come from. The daily copy switch is optional, and the
 * same withDaily choice should be used for reading, creating and writing. Two helpers serve the
 * dialogs: one lists the programs recorded in the database, the other lays out a row with a number
 * of days.
 */
#include "admin/ScheduleFields.h"

#include "framework/ControlHelpers.h"
#include "platform/controls/Accessibility.h"
#include "platform/controls/Named.h"
#include "platform/controls/ValueBoxes.h"
#include "platform/db/Recordset.h"
#include "platform/registry/Registry.h"
#include "shell/Help.h"
#include "shell/Settings.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include <utility>

namespace admin {

namespace {

using Field = QString Schedule::*;

// The stored values and their fields, in the order the dialogs read them.
const std::pair<const char *, Field> kRead[] = {
    {"Defragmentacja", &Schedule::defrag},
    {"Defragmentacja potwierdz", &Schedule::defragConfirm},
    {"Defragmentacja co dni", &Schedule::defragDays},
    {"Defragmentacja data", &Schedule::defragStamp},
    {"Kopia", &Schedule::copy},
    {"Kopia potwierdz", &Schedule::copyConfirm},
    {"Kopia co dni", &Schedule::copyDays},
    {"Kopia data", &Schedule::copyStamp},
    {"Kopia dzienna", &Schedule::copyDaily},
    {"Kopia folder", &Schedule::copyFolder},
};

// And in the order they are written.
const std::pair<const char *, Field> kWritten[] = {
    {"Defragmentacja", &Schedule::defrag},
    {"Defragmentacja potwierdz", &Schedule::defragConfirm},
    {"Defragmentacja co dni", &Schedule::defragDays},
    {"Kopia", &Schedule::copy},
    {"Kopia potwierdz", &Schedule::copyConfirm},
    {"Kopia dzienna", &Schedule::copyDaily},
    {"Kopia co dni", &Schedule::copyDays},
    {"Kopia folder", &Schedule::copyFolder},
};

// Picks out the one field that takes part only when withDaily is set; the reading and writing
// loops both use it to pass over that value.
bool daily(Field field)
{
    return field == &Schedule::copyDaily;
}

QString switchOf(const QCheckBox *box)
{
    return box->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
}

void tick(QCheckBox *box, const QString &value)
{
    // Only the exact text "1" ticks the box. An empty or different value shows as unticked, and
    // switchOf then turns it into "0" when the values are collected.
    box->setChecked(value == QLatin1String("1"));
}

QString text(const QVariant &value)
{
    return value.isNull() ? QString() : value.toString();
}

} // namespace

Schedule readSchedule(const QString &key, bool withDaily)
{
    Schedule schedule;
    // With withDaily false the daily value is not read and its field stays empty. A missing
    // registry value reads as empty too.
    for (const auto &[name, field] : kRead)
        if (withDaily || !daily(field))
            schedule.*field = reg::RegStringRead(key, QString::fromUtf8(name), QString());
    return schedule;
}

void writeSchedule(const QString &key, const Schedule &schedule, bool withDaily)
{
    // The list for writing has no stamps, so saving a schedule leaves the dates of the last runs
    // in the registry untouched. Without withDaily a stored "Kopia dzienna" is left alone as well.
    for (const auto &[name, field] : kWritten)
        if (withDaily || !daily(field))
            reg::RegStringSave(key, QString::fromUtf8(name), schedule.*field);
}

void ScheduleControls::create(QWidget *defragParent, QWidget *copyParent, bool withDaily)
{
    using controls::named;
    // The controls are split between two parents, so a dialog can keep defragmentation and copying
    // on different pages or give the same widget for both.
    cbDefrag = named<QCheckBox>("cbDefrag", defragParent);
    txtDefragDni = named<controls::OrvNumber>("txtDefragDni", defragParent);
    cbDejragPot = named<QCheckBox>("cbDejragPot", defragParent);
    txtDefragData = named<QLineEdit>("txtDefragData", defragParent);
    cbKopia = named<QCheckBox>("cbKopia", copyParent);
    txtKopiadni = named<controls::OrvNumber>("txtKopiadni", copyParent);
    cbKopiaPot = named<QCheckBox>("cbKopiaPot", copyParent);
    txtKopiaData = named<QLineEdit>("txtKopiaData", copyParent);
    txtKopiaFolder = named<controls::OrvClick>("txtKopiaFolder", copyParent);
    txtKopiaFolder->button()->setText(QStringLiteral("Przeglądaj..."));
    // Focus given to the compound control goes on to its editor, where the user can type at once.
    txtKopiaFolder->setFocusProxy(txtKopiaFolder->editor());
    for (QCheckBox *box : {cbDejragPot, cbKopiaPot})
        box->setText(QStringLiteral("Wymagaj potwierdzenia operacji"));
    // The stamps are for display: the user does not edit them, and the schedule's writer does not
    // store them.
    for (QLineEdit *stamp : {txtDefragData, txtKopiaData})
        framework::ControlEnable(stamp, false);
    // Without withDaily this box is not made, which is why show and values test its pointer before
    // using it.
    if (withDaily) {
        cbKopiadzien = named<QCheckBox>("cbKopiadzien", copyParent);
        cbKopiadzien->setText(QStringLiteral("Twórz dzienne pliki kopii"));
    }
}

void ScheduleControls::show(const Schedule &schedule)
{
    tick(cbDefrag, schedule.defrag);
    tick(cbDejragPot, schedule.defragConfirm);
    txtDefragDni->setText(schedule.defragDays);
    txtDefragData->setText(schedule.defragStamp);
    tick(cbKopia, schedule.copy);
    tick(cbKopiaPot, schedule.copyConfirm);
    txtKopiadni->setText(schedule.copyDays);
    txtKopiaData->setText(schedule.copyStamp);
    if (cbKopiadzien)
        tick(cbKopiadzien, schedule.copyDaily);
    txtKopiaFolder->setText(schedule.copyFolder);
    // Must follow the line that sets the folder, as it looks at the text in the box. A schedule
    // without a folder then shows the archive folder from the settings, and values returns that
    // folder as if it had been typed.
    fillEmptyFolder();
}

Schedule ScheduleControls::values() const
{
    Schedule schedule;
    schedule.defrag = switchOf(cbDefrag);
    schedule.defragConfirm = switchOf(cbDejragPot);
    schedule.defragDays = txtDefragDni->text();
    schedule.defragStamp = txtDefragData->text();
    schedule.copy = switchOf(cbKopia);
    schedule.copyConfirm = switchOf(cbKopiaPot);
    schedule.copyDays = txtKopiadni->text();
    schedule.copyStamp = txtKopiaData->text();
    // Without the box copyDaily stays empty, which does no harm as long as writeSchedule is also
    // called without withDaily.
    if (cbKopiadzien)
        schedule.copyDaily = switchOf(cbKopiadzien);
    schedule.copyFolder = txtKopiaFolder->Text();
    return schedule;
}

void ScheduleControls::fillEmptyFolder()
{
    if (txtKopiaFolder->Text().isEmpty())
        txtKopiaFolder->setText(shell::settings().FolderArchiwum);
}

void ScheduleControls::chooseFolder(QWidget *owner)
{
    QString folder = txtKopiaFolder->Text();
    shell::FolderWybierz(owner, QStringLiteral("Wybierz folder"), folder);
    // An empty result leaves the box as it was, so a folder already shown is not wiped out.
    if (!folder.isEmpty())
        txtKopiaFolder->setText(folder);
}

void programLines(db::Database &database, QStringList &lines)
{
    db::Recordset rows = database.openRecordset(QStringLiteral("SELECT * FROM dbprg"), db::RecordsetType::Snapshot);
    // One line is added for each row, after whatever the list already holds. A row with "Magazyn",
    // 3 and 12 gives "Magazyn w. 3.12"; a null column adds nothing, so the fixed parts stay with a
    // gap between them.
    for (; !rows.eof(); rows.moveNext())
        lines << text(rows.value(QStringLiteral("Nazwa"))) + QStringLiteral(" w. ") +
                     text(rows.value(QStringLiteral("VerMajor"))) + QLatin1Char('.') +
                     text(rows.value(QStringLiteral("VerMinor")));
}

QLayout *daysRow(QCheckBox *box, const QString &text, QLineEdit *days, QWidget *parent)
{
    box->setText(text);
    controls::describe(days, QStringLiteral("Liczba dni"));
    // Room for seven digits in the current font. This limits the width of the box, not the length
    // of the number typed.
    days->setMaximumWidth(days->fontMetrics().horizontalAdvance(QStringLiteral("0000000")));
    auto *row = new QHBoxLayout;
    row->addWidget(box);
    row->addWidget(days);
    row->addWidget(new QLabel(QStringLiteral("dni"), parent));
    // The stretch takes the spare width, keeping the box, the number and "dni" together at the
    // start of the row. The layout is returned without a parent, so the caller has to put it into
    // one of its own.
    row->addStretch();
    return row;
}

} // namespace admin
