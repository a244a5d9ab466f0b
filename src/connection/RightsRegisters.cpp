/*
 * Turns the register rights and exclusion lists into one row per register and back again.
 * ReadRegisterAccess reads both lists of a table, then walks its registers and lets AccessChoice
 * settle each; SaveRegisterAccess sends the edited rows through ComposeLists and writes the
 * results. Both go by RegisterGroups and the key functions of Rights, so the text saved here is
 * what UprReadOnly later searches.
 */
#include "connection/RightsRegisters.h"

#include "connection/Rights.h"
#include "connection/RightsPar.h"

#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"

namespace connection {

const std::vector<RegisterGroup> &RegisterGroups()
{
    static const std::vector<RegisterGroup> groups = {
        {QStringLiteral("Dokumenty zakupu"), QStringLiteral("swrza"), QStringLiteral("indrza")},
        {QStringLiteral("Dokumenty sprzedaży"), QStringLiteral("swrsp"), QStringLiteral("indrsp")},
    };
    return groups;
}

QString AccessChoice(const QString &rightsList, const QString &exclusionList, qint32 registerKey)
{
    if (const std::optional<bool> editable = RegisterListEditable(rightsList, registerKey))
        return *editable ? QStringLiteral("e") : QStringLiteral("p");
    return RegisterListExcluded(exclusionList, registerKey) ? QStringLiteral("x") : QString();
}

QList<RegisterAccess> ReadRegisterAccess(db::Database &database, const QString &symbol)
{
    QList<RegisterAccess> rows;
    for (const RegisterGroup &group : RegisterGroups()) {
        // Both lists are read once per table, ahead of the loop over its registers.
        const QString rights = RightsParRead(database, RightsListKey(symbol, group.table));
        const QString exclusion = RightsParRead(database, ExclusionListKey(symbol, group.table));
        // Table, key field and caption are the program's own constants.
        db::Recordset registers = database.openRecordset("SELECT " + group.keyField + ", '" + group.caption +
                                                             " / ' & nazwa FROM " + group.table + " ORDER BY nazwa",
                                                         db::RecordsetType::Snapshot);
        for (; !registers.eof(); registers.moveNext()) {
            const qint32 key = registers.value(0).toInt();
            rows.append({registers.value(1).toString(), key, group.table, AccessChoice(rights, exclusion, key)});
        }
    }
    return rows;
}

RegisterLists ComposeLists(const QList<RegisterAccess> &rows, const QString &table)
{
    RegisterLists lists;
    for (const RegisterAccess &row : rows) {
        if (row.group != table)
            continue;
        const QString key = QString::number(row.key);
        // Rows of swrsp with 3 "e", 7 "p" and 5 "x" make rights "3e,7p," and exclusion "5,". The
        // comma after the last entry is needed too, since the searches in Rights look for it. An
        // empty choice writes nothing.
        if (row.choice == QLatin1String("x"))
            lists.exclusion += key + QLatin1Char(',');
        else if (row.choice == QLatin1String("e") || row.choice == QLatin1String("p"))
            lists.rights += key + row.choice + QLatin1Char(',');
    }
    return lists;
}

void SaveRegisterAccess(db::Database &database, const QString &symbol, const QList<RegisterAccess> &rows)
{
    db::Transaction transaction(database);
    for (const RegisterGroup &group : RegisterGroups()) {
        // The rows have to cover every register, not just the changed ones: a register left out
        // loses its entry in both lists.
        const RegisterLists lists = ComposeLists(rows, group.table);
        RightsParSave(database, RightsListKey(symbol, group.table), lists.rights);
        RightsParSave(database, ExclusionListKey(symbol, group.table), lists.exclusion);
    }
    transaction.commit();
}

} // namespace connection
