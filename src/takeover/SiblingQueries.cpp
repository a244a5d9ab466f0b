/*
 * Composes the SQL texts for warehouse documents and transport orders; nothing is run here. For
 * each of the two there is a select without WHERE, a text of conditions to go with it, a query for
 * the kinds and one for the lines. They differ in two ways that matter: a warehouse document is
 * identified by register, kind and number but a transport order by register and number, and only
 * the transport select depends on joins placed in its conditions.
 */
#include "takeover/SiblingQueries.h"

#include "masterdata/QuickFilters.h"
#include "platform/db/Database.h"

namespace takeover {

namespace {

using masterdata::QuickFilter;

// The ISO form leaves no doubt between day and month: 5 March 2024 gives "#2024-03-05#". An
// invalid date gives a filter with no condition, which stands for any date.
QuickFilter dateFilter(const QString &field, const QDate &day)
{
    if (!day.isValid())
        return {};
    return {field + QStringLiteral(" = #") + day.toString(Qt::ISODate) + QLatin1Char('#'), {}};
}

// Makes a condition for 0 as well, so a register that is not chosen is compared as "= 0" and does
// not widen the list to all registers.
QuickFilter keyIs(const QString &field, qint32 key)
{
    return {field + QStringLiteral(" = ") + QString::number(key), {}};
}

} // namespace

QString warehouseDocumentsSelect()
{
    return QStringLiteral("SELECT mgdok.Indrmg, mgdok.Rodzaj, mgdok.Inddok, mgdok.Numer, mgdok.Data, mgdok.Indkon, "
                          "mgdok.Nazkon, mgdok.WartNetto, mgdok.Podstawa, mgdok.Uwagi, mgdok.Indsdm, mgdok.Miesiac, "
                          "mgdok.Rok, mgdok.Indoso, mgdok.Wskzam FROM mgdok");
}

QString warehouseConditions(const WarehouseFilter &filter)
{
    // The contractor is looked up by name, so a document whose contractor is gone is still listed
    // while no name is typed.
    QuickFilter contractor = masterdata::prefixFilter(QStringLiteral("swkon.nazwa"), {}, filter.nazwa);
    // The typed name's condition moves inside a subquery on swkon. With no name it must stay
    // empty, or the text would end in "WHERE )" and the query would fail.
    if (!contractor.condition.isEmpty())
        contractor.condition =
            QStringLiteral("mgdok.Indkon IN (SELECT swkon.Indkon FROM swkon WHERE ") + contractor.condition + ')';
    return masterdata::conditionsOf({
        keyIs(QStringLiteral("mgdok.Indrmg"), filter.indrmg),
        masterdata::prefixFilter(QStringLiteral("mgdok.Numer"), {}, filter.numer),
        contractor,
        masterdata::codeFilter(QStringLiteral("mgdok.Inddok"), filter.inddok, {}, {}),
        dateFilter(QStringLiteral("mgdok.Data"), filter.data),
    });
}

QString warehouseKindsQuery(qint32 indrmg)
{
    // The code is selected twice, as the value and as the text of an entry; DISTINCT leaves one
    // row for each kind.
    return QStringLiteral("SELECT DISTINCT inddok, inddok FROM mgdok WHERE indrmg = ") + QString::number(indrmg);
}

QString warehouseLinesSelect()
{
    return QStringLiteral("SELECT mgpoz.Pozycja, mgpoz.Indpro, swpro.Symbol, swpro.Numkat, swpro.Nazwa, mgpoz.Ilosc, "
                          "swpro.Indjed, mgpoz.Cenazak, mgpoz.WartNetto, mgpoz.Uwagi, mgpoz.Indwks, mgpoz.ZInddok, "
                          "mgpoz.ZNumer, mgpoz.ZPozycja, mgpoz.ZData FROM mgpoz INNER JOIN swpro ON "
                          "mgpoz.Indpro = swpro.Indpro");
}

QString warehouseLinesQuery(qint32 indrmg, const QString &inddok, const QString &numer)
{
    // The blank before WHERE separates it from the table name that ends the select. The same three
    // fields identify the document in kWarehouseHeader and kWarehouseLines, so a change of key has
    // to be made in all of them.
    return warehouseLinesSelect() + QStringLiteral(" WHERE mgpoz.Indrmg = ") + QString::number(indrmg) +
           QStringLiteral(" AND mgpoz.Inddok = ") + db::textLiteral(inddok) + QStringLiteral(" AND mgpoz.Numer = ") +
           db::textLiteral(numer) + QStringLiteral(" ORDER BY mgpoz.Pozycja");
}

// Names five tables without joining them. It needs the first condition of transportConditions, or
// each order would be combined with every contractor, payment form, term and status.
QString transportDocumentsSelect()
{
    return QStringLiteral(
        "SELECT swstr.Nazwa, trdok.indrtr, trdok.Inddok, trdok.Numer, trdok.Datawyst, trdok.Indrsp, trdok.numrsp, "
        "trdok.Trasa, trdok.Towar, trdok.Samrej, trdok.Indkon, swkon.Symbol, trdok.Nazkon, trdok.Adrkon, "
        "trdok.Nazplat, trdok.Adrplat, trdok.Ideplat, trdok.Netto, trdok.Indwal, trdok.Indvat, swfpl.Nazwa, "
        "swtrp.Nazwa, trdok.Uwagiplat, trdok.Uwagi, trdok.Miesiac, trdok.Rok, trdok.Indoso, trdok.Wskzam "
        "FROM trdok, swkon, swfpl, swtrp, swstr");
}

QString transportConditions(const TransportFilter &filter)
{
    // The joins are present whatever the boxes hold. As swkon is already joined, the name is
    // tested on it directly, without the subquery that warehouseConditions needs.
    return masterdata::conditionsOf({
        {QStringLiteral("trdok.Indkon = swkon.Indkon AND trdok.Indfpl = swfpl.Indfpl AND trdok.Indtrp = swtrp.Indtrp "
                        "AND trdok.Indstr = swstr.Indstr"),
         {}},
        keyIs(QStringLiteral("trdok.indrtr"), filter.indrtr),
        masterdata::prefixFilter(QStringLiteral("trdok.Numer"), {}, filter.numer),
        masterdata::prefixFilter(QStringLiteral("swkon.nazwa"), {}, filter.nazwa),
        masterdata::codeFilter(QStringLiteral("trdok.Inddok"), filter.inddok, {}, {}),
        masterdata::keyFilter(QStringLiteral("trdok.Indstr"), filter.indstr, {}, {}),
    });
}

QString transportKindsQuery(qint32 indrtr)
{
    return QStringLiteral("SELECT DISTINCT inddok, inddok FROM trdok WHERE indrtr = ") + QString::number(indrtr);
}

QString transportLinesSelect()
{
    return QStringLiteral(
        "SELECT Pozycja, Zaroz, Indkra, Data, Godz, Godzdo, Indmzl, Miejsce, Towar, Kontakt, Uwagi FROM trpoz");
}

// Numer is compared as text, which is also why kTransportNumberOrder sorts by Val: as text, "10"
// would come before "9".
QString transportLinesQuery(qint32 indrtr, const QString &numer)
{
    return transportLinesSelect() + QStringLiteral(" WHERE indrtr = ") + QString::number(indrtr) +
           QStringLiteral(" AND Numer = ") + db::textLiteral(numer) + QStringLiteral(" ORDER BY Pozycja");
}

} // namespace takeover
