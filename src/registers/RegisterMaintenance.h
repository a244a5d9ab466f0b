#pragma once
// What the register dialogs and wizards share apart from their windows: the tables of each side,
// the rules for the sales kinds one register may hold, the example numbers of a template, adding a
// register row, deleting a register with its documents, and refreshing the lists that show the
// registers after one was added, renamed or deleted.
#include "platform/db/Database.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

class QWidget;

namespace controls {
class ListBinding;
}

namespace registers {

enum class RegisterSide { Sales, Purchase };

struct RegisterTables {
    QString documents;  // "fadok"
    QString lines;      // "fapoz"
    QString registers;  // "swrsp"
    QString key;        // "Indrsp"
    QString dictionary; // "SWRSP": the name the lists of the registers carry
};
const RegisterTables &registerTables(RegisterSide side);

// The sales kinds a register may admit, in the order they are always listed ("NOTA" last).
const QStringList &salesKindCodes();
// The kinds a new register is offered: those a sales document can take. "NOTA" has no name and no
// document of its own, so a new register is not offered it; a register that admits it keeps it.
const QStringList &issuedSalesKindCodes();

// The message refusing the ticked kinds (one text, each code followed by one separator), or "" when
// they may stand together: a pro forma stands alone, the export-of-services kinds and the
// intra-community kinds only among themselves. The pro forma rule is tested first.
QString salesKindsRefusal(const QString &codes);

// "Przykładowe numery:", a line break and four numbers of the template: counters 1 and 2 today,
// then 28 days on counters 1 and 2 with monthly numbering, else 3 and 4.
QString exampleNumbers(const QString &numberTemplate, bool monthly, const QDate &today);

// The side's registers by name (key, name), less those excluded for the current user.
QString visibleRegistersSql(RegisterSide side);
// A list of the side's registers, less those excluded for the current user, filled.
void fillRegisterList(controls::ListBinding *list, RegisterSide side);

struct FieldValue {
    QString name;
    QVariant value;
};

// Tells the user that a register of that name exists (letter case not counting): each register's
// name is its own.
void tellNameTaken(QWidget *parent, const QString &name);

// Adds a register of that name with the fields, in their order. False after telling the user when
// the name is taken (letter case not counting), also by another workstation meanwhile, or the row
// breaks its table's rules; other database failures throw.
bool createRegister(db::Database &database, RegisterSide side, const QString &name, const QList<FieldValue> &fields,
                    QWidget *parent);

// Deletes the register row, its documents and their lines in one transaction: all three or none.
// Returns the number of documents deleted; a failure rolls everything back and throws.
int deleteRegister(db::Database &database, const RegisterTables &tables, qint32 key);

// Refills every list of the side's registers, the main window's register box among them, without
// raising a change of the current register. A main box that had no register chosen takes
// whenNoneChosen (the register just created), so the register windows have one to work in.
void refreshRegisterLists(RegisterSide side, const QVariant &whenNoneChosen = QVariant());

} // namespace registers
