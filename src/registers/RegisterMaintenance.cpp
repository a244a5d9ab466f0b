/*
 * Holds the register rules and the database work that dialogs of both sides share; the sides
 * differ in the names registerTables hands out and in their list SQL. Those names are joined into
 * SQL text, while a register's name is passed as a parameter. Adding looks for the name first and
 * still expects a duplicate key error at the write; deleting runs in one transaction. Neither
 * touches the lists on screen, so refreshRegisterLists has to be called afterwards.
 */
#include "registers/RegisterMaintenance.h"

#include "connection/Rights.h"
#include "framework/ControlHelpers.h"
#include "framework/RecordHelpers.h"
#include "platform/controls/ListBinding.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/dberror/DbError.h"
#include "platform/ui/Ui.h"
#include "registers/Numbering.h"
#include "registers/RegisterExclusions.h"
#include "shell/DatabaseLink.h"
#include "shell/PrgStan.h"
#include "shell/mdiMenu.h"

#include <QSignalBlocker>

namespace registers {

namespace {

// The ticked codes mix a pair of kinds that stands alone with other kinds: removing the pair (the
// correction's code first, so no stray letter stays) leaves more than one code's separator.
bool pairMixed(const QString &codes, const QString &kind)
{
    const QString correction = QLatin1Char('K') + kind;
    // True for the correction alone too, since "KFVNP" contains "FVNP".
    if (!codes.contains(kind))
        return false;
    // With ";" as separator, "FVNP;KFVNP;" shrinks to "FVNP;;" and then to ";;", 2 characters: not
    // mixed. "FVNP;FVAT;" leaves ";FVAT;", 6 characters: mixed. Taking the kind out first would
    // turn the plain pair into ";K;", 3 characters, and refuse it.
    QString rest = codes;
    rest.remove(correction);
    rest.remove(kind);
    return rest.size() >= 3;
}

shell::ValueCombo *mainRegisterBox(RegisterSide side)
{
    shell::mdiMenu *window = shell::mdiMenu::instance();
    if (!window)
        return nullptr;
    return side == RegisterSide::Sales ? window->cmbSpRejestr() : window->cmbZakRejestr();
}

} // namespace

const RegisterTables &registerTables(RegisterSide side)
{
    static const RegisterTables sales{"fadok", "fapoz", "swrsp", "Indrsp", "SWRSP"};
    static const RegisterTables purchase{"zadok", "zapoz", "swrza", "Indrza", "SWRZA"};
    return side == RegisterSide::Sales ? sales : purchase;
}

const QStringList &salesKindCodes()
{
    static const QStringList codes = {"FVAT", "KFVAT", "FWDT", "KFWDT", "FVNP", "KFVNP", "FPRO", "NOTA"};
    return codes;
}

const QStringList &issuedSalesKindCodes()
{
    // Counts on "NOTA" being the last of the 8 codes: the first 7 are kept. A code added behind it
    // would let "NOTA" in here.
    static const QStringList codes = salesKindCodes().first(salesKindCodes().size() - 1);
    return codes;
}

QString salesKindsRefusal(const QString &codes)
{
    // "FPRO" with its separator has 5 characters, so 6 or more means that another code is ticked.
    if (codes.contains(QLatin1String("FPRO")) && codes.size() >= 6)
        return QStringLiteral("Pro-Forma nie może występować w rejestrze z innym rodzajem dokumentu. Utwórz osobny "
                              "rejestr dla dokumentów Pro-Forma. Zmień dokumenty występujące w rejestrze i spróbuj "
                              "ponownie.");
    if (pairMixed(codes, QStringLiteral("FVNP")))
        return QStringLiteral("Faktury FVNP i KFVNP (Nieopodatkowany eksport usług) nie mogą występować w rejestrze z "
                              "innymi rodzajami dokumentów. Utwórz osobny rejestr dla tych dokumentów.");
    if (pairMixed(codes, QStringLiteral("FWDT")))
        return QStringLiteral("Faktury FWDT i KFWDT (Unijna dostawa towarów) nie mogą występować w rejestrze z "
                              "innymi rodzajami dokumentów. Utwórz osobny rejestr dla tych dokumentów.");
    return {};
}

QString exampleNumbers(const QString &numberTemplate, bool monthly, const QDate &today)
{
    // From 15 March this gives 12 April: counters 1, 2, 1, 2 with monthly numbering and 1, 2, 3, 4
    // without.
    const QDate later = today.addDays(28);
    const QStringList numbers = {
        NumberUtworz(1, today, numberTemplate),
        NumberUtworz(2, today, numberTemplate),
        NumberUtworz(monthly ? 1 : 3, later, numberTemplate),
        NumberUtworz(monthly ? 2 : 4, later, numberTemplate),
    };
    return QStringLiteral("Przykładowe numery:\r\n") + numbers.join(QStringLiteral("; "));
}

namespace {

QString registersSql(RegisterSide side)
{
    return side == RegisterSide::Sales ? QString::fromLatin1(shell::SalesRegistersSql)
                                       : QString::fromLatin1(shell::PurchaseRegistersSql);
}

} // namespace

void fillRegisterList(controls::ListBinding *list, RegisterSide side)
{
    const RegisterTables &tables = registerTables(side);
    // The plain SQL has to be in place before WykluczeniaUstaw, which rewrites it and fills the
    // list.
    list->setSql(registersSql(side));
    list->setSlownik(tables.dictionary);
    WykluczeniaUstaw(list, tables.registers, tables.key);
}

// Does for a bare SQL text what WykluczeniaUstaw does for a list; refreshRegisterLists fills the
// main window's box from it.
QString visibleRegistersSql(RegisterSide side)
{
    const RegisterTables &tables = registerTables(side);
    const QString sql = registersSql(side);
    shell::DatabaseLink &link = shell::databaseLink();
    const QString excluded = link.parameter(connection::ExclusionListKey(link.userId(), tables.registers), {});
    return shell::excludeRegisters(sql, tables.key, excluded);
}

bool createRegister(db::Database &database, RegisterSide side, const QString &name, const QList<FieldValue> &fields,
                    QWidget *parent)
{
    const RegisterTables &tables = registerTables(side);
    db::Recordset row = database.openRecordset("SELECT * FROM " + tables.registers + " WHERE nazwa = ?",
                                               db::RecordsetType::Dynaset, {name});
    if (!row.eof()) {
        tellNameTaken(parent, name);
        return false;
    }
    // The name parameter served the search; the row gets its nazwa from the fields, so the caller
    // must include it there.
    row.addNew();
    for (const FieldValue &field : fields)
        row.setValue(field.name, field.value);
    if (!framework::RstCheck(database, row, tables.registers.toUpper())) {
        row.cancelUpdate();
        return false;
    }
    try {
        row.update();
    } catch (const db::DbError &error) {
        // The pending row is given up before the error is passed on or told.
        row.cancelUpdate();
        if (error.number() != db::err::DuplicateKey)
            throw;
        row.close();
        tellNameTaken(parent, name);
        return false;
    }
    return true;
}

void tellNameTaken(QWidget *parent, const QString &name)
{
    ui::message(parent, "Rejestr o nazwie: " + name + " istnieje w bazie. Zmień nazwę rejestru i spróbuj ponownie.",
                ui::Icon::Information);
}

int deleteRegister(db::Database &database, const RegisterTables &tables, qint32 key)
{
    const QString condition = " WHERE " + tables.key + " = " + QString::number(key);
    // Leaving before commit undoes the deletions done so far.
    db::Transaction transaction(database);
    const int documents = database.execute("DELETE FROM " + tables.documents + condition);
    // Lines are found by the register's key itself, not through their documents, so they can go
    // after them.
    database.execute("DELETE FROM " + tables.lines + condition);
    database.execute("DELETE FROM " + tables.registers + condition);
    transaction.commit();
    return documents;
}

void refreshRegisterLists(RegisterSide side, const QVariant &whenNoneChosen)
{
    framework::ComboRefreshBySlownik(registerTables(side).dictionary);
    shell::ValueCombo *box = mainRegisterBox(side);
    if (!box)
        return;
    const QSignalBlocker block(box);
    // Read before the fill replaces the entries. With key 3 chosen, 3 is set again; with none
    // chosen and 7 passed in, 7 is set.
    const QVariant chosen = box->value();
    db::Database database = shell::databaseLink().current();
    box->fill(database, visibleRegistersSql(side));
    box->setValue(chosen.isNull() ? whenNoneChosen : chosen);
}

} // namespace registers
