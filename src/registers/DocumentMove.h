#pragma once
// Moving a purchase document from a working register into another purchase register of the same
// kind: its header, VAT lines and attachment links take the target register, the target's next
// number for today, today's date and period, in one transaction. The move refuses, telling the
// user and changing nothing, when it cannot keep the registers right: a register the user may
// only view, a closed month on either side, today outside the periods, a target without automatic
// numbering, or a cash document paying the document.
#include "platform/db/Database.h"

#include <QDate>
#include <QString>

class QMenu;
class QWidget;

namespace registers {

// Moves document `number` of register `source` to register `target`; returns the new number, or an
// empty text when the move was refused (the user has been told). Database errors throw and leave
// everything as it was.
QString moveDocument(db::Database &database, qint32 source, const QString &number, qint32 target, const QDate &today,
                     const QString &userId);

// The popup command: moves the current document of the purchase documents register `windowName`
// ("karZADOK" only) to the register whose key `targetKey` holds, then shows the row that took its
// place. A failure is reported under "DokumentPrzeniesRejestr".
void DokumentPrzeniesRejestr(const QString &windowName, const QString &targetKey);

// Fills the popup's submenu for "karZADOK" while the current purchase register is a working one:
// the other registers of the same kind the user is not excluded from, by name, each entry's data
// the register's key; a lone disabled "(brak)" when there is none. False (nothing done) for any
// other window or register.
bool RejestrPrzeniesMenu(QWidget *window, QMenu &submenu);

// Registers the submenu's filler with the grid popup and the command of its first entry.
void InstallMoveCommand();

} // namespace registers
