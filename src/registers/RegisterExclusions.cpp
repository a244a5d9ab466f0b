/*
 * Narrows lists of registers to those a user may see and hands a list's condition on for use in
 * another statement. Both functions work on the SQL text the list holds at the time of the call.
 */
#include "registers/RegisterExclusions.h"

#include "shell/DatabaseLink.h"
#include "shell/PrgStan.h"

#include <QRegularExpression>

#include <stdexcept>

namespace registers {

namespace {

// Column names come from the callers' own code; anything but a plain (or table-qualified) name is
// refused.
const QString &checkedColumn(const QString &column)
{
    static const QRegularExpression plainName(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*(\\.[A-Za-z_][A-Za-z0-9_]*)?$"));
    if (!plainName.match(column).hasMatch())
        throw std::invalid_argument("Column name not allowed here: " + column.toStdString());
    return column;
}

} // namespace

void WykluczeniaUstaw(controls::ListBinding *list, const QString &registerTable, const QString &keyColumn)
{
    shell::DatabaseLink &link = shell::databaseLink();
    // Exclusions are kept per user and per register table, as both form the parameter's name.
    const QString denied = link.parameter(QStringLiteral("WYK") + link.userId() + registerTable, QString());
    list->setSql(shell::excludeRegisters(list->sql(), checkedColumn(keyColumn), denied));
    list->Refresh();
}

QString FiltrWhereGet(const controls::ListBinding *list, const QString &qualifiedColumn)
{
    // From "SELECT * FROM t WHERE Indrzm <> 3 ORDER BY Nazwa" and the column "swrsp.Indrzm" comes
    // " AND swrsp.Indrzm <> 3 ", ready to follow an existing WHERE. The keywords are matched in
    // capitals only.
    const QString sql = list->sql();
    const qsizetype where = sql.indexOf(QStringLiteral("WHERE"));
    if (where < 0)
        return {};
    const qsizetype order = sql.indexOf(QStringLiteral("ORDER"), where);
    QString condition = sql.mid(where, order < 0 ? -1 : order - where);
    condition.replace(QStringLiteral("WHERE"), QStringLiteral("AND"));
    condition.replace(QStringLiteral("Indrzm"), checkedColumn(qualifiedColumn));
    return u' ' + condition;
}

} // namespace registers
