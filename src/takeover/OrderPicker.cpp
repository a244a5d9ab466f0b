/*
 * Composes the SQL texts behind the order picker and runs none of them; the one thing read here is
 * a stored user parameter. excludedRegisters turns that parameter into keys, and offeredConditions
 * applies such keys both to the register list and to the orders, so the two can leave out the same
 * registers. orderDocumentsSelect and orderConditions are two halves of one statement, because the
 * joins sit in the conditions.
 */
#include "takeover/OrderPicker.h"

#include "masterdata/QuickFilters.h"
#include "platform/db/Database.h"
#include "shell/DatabaseLink.h"

#include <QStringList>

namespace takeover {

namespace {

// Gives 3 and 15 as "3,15". An empty list gives empty text, which would make "NOT IN ()", so the
// caller tests the list first.
QString keyList(const QList<qint64> &keys)
{
    QStringList texts;
    for (const qint64 key : keys)
        texts << QString::number(key);
    return texts.join(QLatin1Char(','));
}

// The conditions of the offered registers on a register key and kind column.
QList<masterdata::QuickFilter> offeredConditions(const OrderRegisters &offered, const QString &kindColumn,
                                                 const QString &keyColumn)
{
    // An empty kind adds no condition, so it means every kind and not a kind equal to empty text.
    QList<masterdata::QuickFilter> conditions;
    if (!offered.rodzaj.isEmpty())
        conditions.push_back({kindColumn + QStringLiteral(" = ") + db::textLiteral(offered.rodzaj), {}});
    if (!offered.excluded.isEmpty())
        conditions.push_back(
            {keyColumn + QStringLiteral(" NOT IN (") + keyList(offered.excluded) + QLatin1Char(')'), {}});
    return conditions;
}

} // namespace

QList<qint64> excludedRegisters(const QString &registerTable)
{
    shell::DatabaseLink &link = shell::databaseLink();
    const QString stored = link.parameter(QStringLiteral("WYK") + link.userId() + registerTable, QString());
    QList<qint64> keys;
    // The comma after the last key leaves an empty part, which is dropped: "3,x,15," gives 3 and
    // 15, as "x" fails the conversion.
    for (const QString &part : stored.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool number = false;
        const qint64 key = part.trimmed().toLongLong(&number);
        if (number)
            keys << key;
    }
    return keys;
}

QString orderRegistersList(const OrderRegisters &offered)
{
    const QString where =
        masterdata::conditionsOf(offeredConditions(offered, QStringLiteral("rodzaj"), QStringLiteral("indrzm")));
    return QStringLiteral("SELECT indrzm, nazwa FROM swrzm ") +
           (where.isEmpty() ? QString() : QStringLiteral("WHERE ") + where + QLatin1Char(' ')) +
           QStringLiteral("ORDER BY nazwa");
}

// Lists four tables without joining them: run without the first condition of orderConditions, it
// would pair every order with every contractor, delivery method and status.
QString orderDocumentsSelect()
{
    return QStringLiteral(
        "SELECT swstz.Nazwa, zmdok.Indrzm, zmdok.Inddok, zmdok.Numer, zmdok.Datawyst, zmdok.Indrsp, zmdok.numrsp, "
        "zmdok.Dotyczy, zmdok.Indkon, swkon.Symbol, zmdok.Nazkon, zmdok.Adrkon, zmdok.Wartosc, zmdok.Terdost, "
        "swspd.Nazwa, zmdok.Uwagi, zmdok.Miesiac, zmdok.Rok, zmdok.Indoso, zmdok.Wskzam "
        "FROM zmdok, swkon, swspd, swstz");
}

QString orderConditions(const OrderFilter &filter)
{
    using masterdata::codeFilter;
    using masterdata::keyFilter;
    using masterdata::prefixFilter;
    QList<masterdata::QuickFilter> filters{
        {QStringLiteral("zmdok.Indkon = swkon.Indkon And zmdok.Indspd = swspd.Indspd And "
                        "zmdok.Indstz = swstz.Indstz"),
         {}}};
    // A chosen register is matched by its key alone; the offered kind and the exclusions apply
    // only while the key is 0.
    if (filter.indrzm != 0)
        filters.push_back({QStringLiteral("zmdok.indrzm = ") + QString::number(filter.indrzm), {}});
    else
        filters += offeredConditions(filter.offered, QStringLiteral("zmdok.rodzaj"), QStringLiteral("zmdok.indrzm"));
    filters += {prefixFilter(QStringLiteral("zmdok.numer"), QStringLiteral("Numer"), filter.numer),
                prefixFilter(QStringLiteral("swkon.nazwa"), QStringLiteral("Nazwa kontrahenta"), filter.nazwa),
                codeFilter(QStringLiteral("zmdok.inddok"), filter.inddok, QStringLiteral("Dokument"), QString()),
                keyFilter(QStringLiteral("zmdok.indstz"), filter.indstz, QStringLiteral("Status"), QString())};
    // Filters with an empty condition are dropped, so that no " And " is left without a condition
    // beside it.
    QStringList conditions;
    for (const masterdata::QuickFilter &each : filters)
        if (!each.condition.isEmpty())
            conditions << each.condition;
    return conditions.join(QStringLiteral(" And "));
}

QString orderKindsQuery(qint32 indrzm)
{
    return QStringLiteral("SELECT DISTINCT inddok, inddok FROM zmdok WHERE indrzm = ") + QString::number(indrzm);
}

QString orderStatusesQuery(const QString &rodzaj)
{
    // The asterisks are wildcards of Like: kind "A" finds a status whose rodzaj is "A", "AB" or
    // "BA".
    return QStringLiteral("SELECT indstz, nazwa FROM swstz WHERE rodzaj Like ") +
           db::textLiteral(QLatin1Char('*') + rodzaj + QLatin1Char('*')) + QStringLiteral(" ORDER BY nazwa");
}

QString orderLinesQuery(qint32 indrzm, const QString &numer)
{
    return QStringLiteral("SELECT Pozycja, Indpro, Symbol, Numkat, Nazwa, Ilosc, Indjed, Cena, Wartosc, Uwagi FROM "
                          "zmpoz WHERE indrzm = ") +
           QString::number(indrzm) + QStringLiteral(" AND Numer = ") + db::textLiteral(numer) +
           QStringLiteral(" ORDER BY Pozycja");
}

OrderValueCaptions orderValueCaptions(const QString &podstawaVAT)
{
    // The comparison is case-sensitive, so "netto" and empty text both take the gross captions.
    if (podstawaVAT == QLatin1String("NETTO"))
        return {QStringLiteral("Wartość netto"), QStringLiteral("Cena netto"), QStringLiteral("Wartość netto")};
    return {QStringLiteral("Wartość brutto"), QStringLiteral("Cena brutto"), QStringLiteral("Wartość brutto")};
}

} // namespace takeover
