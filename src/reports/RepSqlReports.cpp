/*
 * Builds the SQL of the parameter reports and of two monthly notes from constant text and the
 * job's parameter rows. parameterReport takes a report's fixed pieces from piecesOf, turns the
 * rows into a condition, an order and a description, and joins select, condition, grouping, an
 * optional UNION half and order. monthlyNote instead puts the condition and the period into slot
 * words of one long statement. The pieces rely on blanks at their ends and on column positions, so
 * a change to a select list must be checked against the sort keys and group columns that count its
 * columns.
 */
#include "reports/RepSqlReports.h"

#include "reports/ReportConditions.h"
#include "shell/PrgStan.h"

#include <QHash>

#include <optional>

namespace reports {

namespace {

// One report: select S, base condition W, grouping G, default order O; a two-part report adds a
// second select and condition joined by UNION. `orders` replaces an exact sort clause. A report
// whose template prints groups orders by the group's column first (`groupOrder`), whatever order
// is chosen, or one group would print in pieces.
//
// Contractors, payment forms, products and the other dictionaries are joined outer, as the
// register windows join them: a document whose dictionary row is gone still counts in the report.
struct ReportPieces {
    QString select;
    // Carries its own WHERE word and at least one condition, "1 = 1" if need be, because the rows'
    // condition is attached with " And "; it is empty only where the select text already ends in
    // its WHERE.
    QString where;
    QString group;
    QString order;
    QString select2;
    QString where2;
    // A key must equal the whole clause RepWhereBuild makes, direction included: "ORDER BY 3 ASC"
    // is replaced, while "ORDER BY 3" without a direction stays as it is.
    QHash<QString, QString> orders;
    bool ignoresSort = false;
    QString groupOrder;
};

// Val makes the number compare as a number: 9 comes before 10, where text order would put "10"
// first.
const QString kSalesOrder = QStringLiteral("ORDER BY fadok.rok, fadok.miesiac, Val(fadok.numer)");
const QString kSalesOrderDesc = QStringLiteral("ORDER BY fadok.rok DESC, fadok.miesiac DESC, Val(fadok.numer) DESC");
const QString kPurchaseOrder = QStringLiteral("ORDER BY zadok.rok, zadok.miesiac, Val(zadok.numer)");
const QString kPurchaseOrderDesc = QStringLiteral("ORDER BY zadok.rok DESC, zadok.miesiac DESC, Val(zadok.numer) DESC");

// Maps both directions of a sort on one column position to full orders by year, month and number.
// A sort on another position finds no key and is used unchanged.
QHash<QString, QString> byNumber(const QString &column, const QString &asc, const QString &desc)
{
    return {{QStringLiteral("ORDER BY ") + column + QStringLiteral(" ASC"), asc},
            {QStringLiteral("ORDER BY ") + column + QStringLiteral(" DESC"), desc}};
}

const QString kSalesDocFrom = QStringLiteral(
    "FROM (fadok LEFT JOIN swkon ON fadok.Indkon = swkon.Indkon) LEFT JOIN swfpl ON fadok.Indfpl = swfpl.Indfpl ");
const QString kNoCondition = QStringLiteral("WHERE 1 = 1 ");

// Lines with their document, its contractor and their product.
const QString kLinesJoin = QStringLiteral(
    "((fapoz INNER JOIN fadok ON fapoz.indrsp = fadok.indrsp And fapoz.numer = fadok.numer) LEFT JOIN swkon ON "
    "fadok.indkon = swkon.indkon) LEFT JOIN swpro ON fapoz.indpro = swpro.indpro");

// Pro forma documents are no sales: the summaries leave out both their kinds.
const QString kSummaryFrom =
    QStringLiteral("FROM (") + kLinesJoin + QStringLiteral(") LEFT JOIN swgpr ON swpro.Indgpr = swgpr.Indgpr ");
const QString kSummaryWhere = QStringLiteral("WHERE fapoz.Inddok <> 'SPROF' And fapoz.Inddok <> 'FPRO' ");

// A line's values are those its document stores; a register that works VAT out on the totals keeps
// only one of net and gross per line, and the other is the quantity times its price.
const QString kLineNet = QStringLiteral("Nz(fapoz.WartNetto, fapoz.Ilosc * fapoz.Cenanet)");
// Nz steps in only for Null: a missing value with quantity 3 and price 10 gives 30, while a stored
// 0 stays 0. Both expressions must stand above kLinesFrom, because objects at namespace scope are
// built in the order they are written.
const QString kLineGross = QStringLiteral("Nz(fapoz.WartBrutto, fapoz.Ilosc * fapoz.Cenabr)");

// Despite the name this is a list of select columns, and it ends with a comma, so the caller must
// add a column before its FROM. Positions are counted in it: Numer is third here, the "3" of
// salesByProduct, and sixth in salesByMarker, which puts three columns in front.
const QString kLinesFrom =
    QStringLiteral(
        "fapoz.inddok, fapoz.datawyst, fapoz.numer, fapoz.Pozycja, swkon.Symbol, swkon.Nazwa, fapoz.Wskkor, "
        "fapoz.Indpro, fapoz.Symbol, fapoz.Nazwa, fapoz.Ilosc, fapoz.Indjed, fapoz.Cenanet, fapoz.Indvat, fapoz.cenabr, ") +
    kLineGross + QStringLiteral(" As [WartBrutto], fapoz.WartVAT, ") + kLineNet +
    QStringLiteral(" As [WartNetto], fapoz.Indksp, fapoz.Symksp, ");
const QString kLinesOrder = QStringLiteral("ORDER BY fapoz.rok, fapoz.miesiac, Val(fapoz.numer), fapoz.pozycja ");

// DoZaplaty is gross less paid, and Poter reuses that alias: with something left to pay it is
// today minus TerData in days, so 3 when TerData was three days ago and negative while it is still
// ahead. With nothing left to pay it is Null, not 0.
ReportPieces salesByDocument()
{
    return {QStringLiteral(
                "SELECT fadok.Indrsp, fadok.Inddok, fadok.Numer, fadok.Datawyst, fadok.Datasprz, fadok.Indkon, "
                "swkon.Symbol, fadok.Idekon, fadok.Nazkon, fadok.Adrkon, fadok.WartNetto, fadok.WartVAT, "
                "fadok.WartBrutto, fadok.Zaplacono, fadok.WartBrutto - fadok.Zaplacono As [DoZaplaty], fadok.TerDni, "
                "fadok.TerPlat, iif(DoZaplaty > 0, Date() -  fadok.TerData, null) As [Poter], swfpl.Nazwa, "
                "fadok.TerData, fadok.Datazaplaty, fadok.Podstawa, fadok.Wydane, fadok.Uwagi, fadok.Indsds, "
                "fadok.Miesiac, fadok.Rok, fadok.Indoso, fadok.Wskzam, fadok.Indrch ") +
                kSalesDocFrom,
            kNoCondition,
            {},
            kSalesOrder,
            {},
            {},
            byNumber("3", kSalesOrder, kSalesOrderDesc)};
}

// The symbol leads whatever order is chosen: number descending becomes "ORDER BY swkon.Symbol,
// fadok.rok DESC, ...", so only the documents inside one contractor change places. Documents
// without a swkon row have a Null symbol and stand together.
ReportPieces salesByContractor()
{
    return {
        QStringLiteral("SELECT fadok.Indrsp, fadok.Inddok, fadok.Numer, fadok.Datawyst, fadok.Datasprz, fadok.Indkon, "
                       "swkon.Symbol, fadok.Nazkon, fadok.WartNetto, fadok.WartVAT, fadok.WartBrutto, fadok.Zaplacono, "
                       "fadok.WartBrutto - fadok.Zaplacono As [DoZaplaty], fadok.TerDni, fadok.TerPlat, swfpl.Nazwa, "
                       "fadok.Datazaplaty, fadok.Podstawa, fadok.Wydane, fadok.Uwagi, fadok.Miesiac, fadok.Rok, "
                       "fadok.Indoso, fadok.Wskzam, fadok.Indrch ") +
            kSalesDocFrom,
        kNoCondition,
        {},
        kSalesOrder,
        {},
        {},
        byNumber("3", kSalesOrder, kSalesOrderDesc),
        false,
        QStringLiteral("swkon.Symbol")};
}

ReportPieces purchasesByContractor()
{
    return {QStringLiteral(
                "SELECT zadok.Indrza, zadok.Numer, zadok.Data, zadok.Ksiega, zadok.RejVAT, CStr(zadok.MiesVAT) & '.' "
                "& CStr(zadok.RokVAT) As [okresVAT], zadok.Indwks, zadok.Inddok, zadok.Numdok, zadok.Datawyst, "
                "zadok.Datasprz, zadok.Dotyczy, zadok.WartNetto, zadok.WartVAT, zadok.WartBrutto, zadok.Indkon, "
                "swkon.Symbol, zadok.Nazkon, zadok.Zaplacono, zadok.WartBrutto - zadok.Zaplacono As [DoZaplaty], "
                "zadok.TerPlat, swfpl.Nazwa, zadok.Datazaplaty, zadok.ZatwMer, zadok.ZatwZap, zadok.Uwagi, "
                "zadok.Miesiac, zadok.Rok, zadok.Indoso, zadok.Wskzam, zadok.Indwal FROM (zadok LEFT JOIN swkon ON "
                "zadok.Indkon = swkon.Indkon) LEFT JOIN swfpl ON zadok.Indfpl = swfpl.Indfpl "),
            kNoCondition,
            {},
            kPurchaseOrder,
            {},
            {},
            byNumber("3", kPurchaseOrder, kPurchaseOrderDesc),
            false,
            QStringLiteral("swkon.Symbol")};
}

// The select text already ends in "WHERE 1 =1 ", so the where piece stays empty; a WHERE put there
// would stand twice in the statement. The rows' condition follows the select directly as " And
// ...".
ReportPieces purchasesByDocument()
{
    return {QStringLiteral(
                "SELECT zadok.Indrza, zadok.Numer, zadok.Data, zadok.Ksiega, zadok.RejVAT, iif(zadok.RejVAT, "
                "CStr(zadok.MiesVAT) & '.' & CStr(zadok.RokVAT),'') As [okresVAT], zadok.Indwks, zadok.Indwks2, "
                "zadok.Inddok, zadok.Numdok, zadok.Datawyst, zadok.Datasprz, iif(zadok.Wymwyj, '(?) ','') & "
                "iif(zadok.Zalacznik>0, '(&) ','') & zadok.Dotyczy As [Dotyczy], zadok.WartNetto, zadok.WartVAT, "
                "zadok.WartBrutto, zadok.Indwal, zadok.Indkon, swkon.Symbol, zadok.Nazkon, zadok.Zaplacono, "
                "zadok.WartBrutto - zadok.Zaplacono As [DoZaplaty], zadok.TerPlat, iif(DoZaplaty > 0, Date() -  "
                "zadok.TerPlat, null) As [Poter], swfpl.Nazwa, zadok.Datazaplaty, swkom.Nazwa, zadok.ZatwMer, "
                "zadok.ZatwZap, zadok.Uwagi, zadok.Miesiac, zadok.Rok, zadok.Indoso, zadok.Wskzam "
                "FROM ((zadok LEFT JOIN swkon ON zadok.Indkon = swkon.Indkon) LEFT JOIN swfpl ON zadok.Indfpl = "
                "swfpl.Indfpl) LEFT JOIN swkom ON zadok.Indkom = swkom.Indkom WHERE 1 =1 "),
            {},
            {},
            kPurchaseOrder,
            {},
            {},
            byNumber("2", kPurchaseOrder, kPurchaseOrderDesc)};
}

ReportPieces salesByProduct()
{
    return {QStringLiteral("SELECT ") + kLinesFrom + QStringLiteral("fapoz.indwks FROM ") + kLinesJoin +
                QLatin1Char(' '),
            kNoCondition,
            {},
            kLinesOrder,
            {},
            {},
            byNumber("3", QStringLiteral("ORDER BY fapoz.Rok, fapoz.Miesiac, Val(fapoz.Numer), fapoz.Pozycja "),
                     QStringLiteral("ORDER BY fapoz.Rok DESC, fapoz.Miesiac DESC, Val(fapoz.Numer) DESC, "
                                    "fapoz.Pozycja DESC ")),
            false,
            QStringLiteral("fapoz.Symbol")};
}

// Both halves share the head, so they give the same columns in the same places, as UNION requires:
// lines with a 'VJ' marker come with its name, the others with Null and '(brak)'. After Rok,
// Miesiac and Lp come the 20 columns of kLinesFrom, which makes the marker column 24.
ReportPieces salesByMarker()
{
    // A line whose marker is none of the sales markers (or one since deleted) counts as without one.
    const QString head = QStringLiteral("SELECT fapoz.Rok, fapoz.Miesiac, Val(fapoz.Numer) AS [Lp], ") + kLinesFrom;
    // The brackets round the Or terms of the second condition are needed: And binds tighter than
    // Or, so without them the rows' condition would narrow only the last alternative, and lines
    // without a marker would appear whatever the rows chose.
    return {head + QStringLiteral("fapoz.indwks, swwks.Nazwa FROM (") + kLinesJoin +
                QStringLiteral(") INNER JOIN swwks ON fapoz.indwks = swwks.indwks "),
            QStringLiteral("WHERE swwks.Indprg = 'VJ' "),
            {},
            kLinesOrder,
            head + QStringLiteral("Null, '(brak)' FROM ") + kLinesJoin + QLatin1Char(' '),
            QStringLiteral("WHERE ( fapoz.indwks IS NULL OR fapoz.indwks = '' OR fapoz.indwks NOT IN (SELECT "
                           "swwks.indwks FROM swwks WHERE swwks.Indprg = 'VJ') ) "),
            byNumber("6", QStringLiteral("ORDER BY 1, 2, 3 "), QStringLiteral("ORDER BY 1 DESC, 2 DESC, 3 DESC ")),
            false,
            QStringLiteral("24")}; // the marker's column
}

// The second set of purchase markers ("Indwks2" in row 2) reads the same parts on their columns.
ReportPieces purchasesByMarker(bool second)
{
    const QString marker = second ? QStringLiteral("indwks2") : QStringLiteral("indwks");
    const QString program = second ? QStringLiteral("J2") : QStringLiteral("JV");
    // For a register whose Rodzaj is not 'V' the column called WartNetto holds the gross value; a
    // document without a swrza row gets the gross as well, because a comparison with Null takes
    // iif's second branch.
    const QString values = QStringLiteral(
        "zadok.inddok, zadok.inddok, zadok.datawyst, zadok.numdok, swkon.Symbol, swkon.Nazwa, zadok.Dotyczy, "
        "iif(swrza.Rodzaj = 'V', zadok.WartNetto, zadok.WartBrutto) AS [WartNetto], zadok.WartVAT, "
        "zadok.WartBrutto, ");
    const QString from = QStringLiteral(
        "(zadok LEFT JOIN swkon ON zadok.indkon = swkon.indkon) LEFT JOIN swrza ON zadok.indrza = swrza.indrza");
    const QString column = QStringLiteral("zadok.") + marker;
    return {QStringLiteral("SELECT zadok.Rok, zadok.Miesiac, Val(zadok.Numer) AS [Lp], ") + values + column +
                QStringLiteral(", swwks.Nazwa FROM (") + from + QStringLiteral(") INNER JOIN swwks ON ") + column +
                QStringLiteral(" = swwks.indwks "),
            QStringLiteral("WHERE swwks.Indprg = '") + program + QStringLiteral("' "),
            {},
            QStringLiteral("ORDER BY zadok.rok, zadok.miesiac, Val(zadok.numer) "),
            QStringLiteral("SELECT zadok.Rok, zadok.Miesiac, Val(zadok.Numer), ") + values +
                QStringLiteral("Null, '(brak)' FROM ") + from + QLatin1Char(' '),
            QStringLiteral("WHERE (") + column + QStringLiteral(" Is Null OR ") + column + QStringLiteral(" = '' OR ") +
                column + QStringLiteral(" NOT IN (SELECT swwks.indwks FROM swwks WHERE swwks.Indprg = '") + program +
                QStringLiteral("'))"),
            byNumber("6", QStringLiteral("ORDER BY 1,2,3"), QStringLiteral("ORDER BY 1 DESC, 2 DESC, 3 DESC ")),
            false,
            QStringLiteral("14")}; // the marker's column
}

// Sums the table by month and year; dboko.Nazwa is grouped too, since a selected column that is
// not summed must be. `table` becomes SQL text as it is, so callers pass constants, and `excluded`
// must be empty or begin with And.
ReportPieces monthly(const QString &table, const QString &excluded)
{
    const QString t = table;
    ReportPieces pieces;
    pieces.select = "SELECT " + t + ".Rok, " + t + ".Miesiac, dboko.Nazwa, sum(" + t +
                    ".WartNetto) As [SumaNetto], sum(" + t + ".WartVAT) As [SumaVAT], sum(" + t +
                    ".WartBrutto) As [SumaBrutto] FROM " + t + " LEFT JOIN dboko ON " + t +
                    ".Miesiac = dboko.Miesiac And " + t + ".Rok = dboko.Rok ";
    pieces.where = kNoCondition + excluded;
    pieces.group = "GROUP BY " + t + ".Miesiac, " + t + ".Rok, dboko.Nazwa ";
    pieces.order = "ORDER BY " + t + ".Rok, " + t + ".Miesiac";
    pieces.ignoresSort = true;
    return pieces;
}

// Lines share a row only when Symbol, Nazwa, Indjed and Indvat all agree. The price columns are
// plain averages over lines, not weighted by quantity: 1 piece at 10 and 9 pieces at 20 show 15,
// though the net sum is 190.
ReportPieces summaryByProduct()
{
    return {QStringLiteral(
                "SELECT count(*) As [Liczba], fapoz.Symbol, fapoz.Nazwa, sum(fapoz.Ilosc) As [Ilosc], fapoz.Indjed, "
                "avg(fapoz.Cenanet) As [Cenanet],  fapoz.Indvat, avg(fapoz.cenabr) As Cenabr, sum(") +
                kLineNet + QStringLiteral(") As [WartNetto], sum(fapoz.WartVAT) As [WartVAT], sum(") + kLineGross +
                QStringLiteral(") As [WartBrutto] ") + kSummaryFrom,
            kSummaryWhere,
            QStringLiteral("GROUP BY fapoz.Symbol, fapoz.Nazwa, fapoz.Indjed, fapoz.Indvat "),
            QStringLiteral("ORDER BY fapoz.Nazwa, fapoz.Indjed, fapoz.Indvat"),
            {},
            {},
            {}};
}

// count(*) counts lines when the table is fapoz and documents when it is zadok. Any name other
// than "fapoz" takes the purchase joins, so "zadok" is the one other value that gives a working
// statement.
ReportPieces summaryByContractor(const QString &table)
{
    const bool sales = table == QLatin1String("fapoz");
    ReportPieces pieces;
    const QString net = sales ? kLineNet : table + ".WartNetto";
    const QString gross = sales ? kLineGross : table + ".WartBrutto";
    pieces.select =
        "SELECT count(*) As [Liczba], swkon.Symbol, swkon.Nazwa, sum(" + net + ") As [WartNetto], sum(" + table +
        ".WartVAT) As [WartVAT], sum(" + gross + ") As [WartBrutto] " +
        (sales ? kSummaryFrom : QStringLiteral("FROM zadok LEFT JOIN swkon ON zadok.Indkon = swkon.Indkon "));
    pieces.where = sales ? kSummaryWhere : kNoCondition;
    pieces.group = QStringLiteral("GROUP BY swkon.Symbol, swkon.Nazwa ");
    // The grouping holds no product columns: by name.
    pieces.order = sales ? QStringLiteral("ORDER BY swkon.Nazwa") : QStringLiteral("ORDER BY 1 ");
    return pieces;
}

// Picks the report by the exact template name, case included. The fadok templates also need the
// mask "SPDOK"; under another mask they give nullopt like an unknown name, and parameterReport
// then returns false without touching its outputs.
std::optional<ReportPieces> piecesOf(const PrintJob &job)
{
    const QString &szablon = job.szablon;
    const QString &mask = job.request.MasSzab;
    auto in = [&](std::initializer_list<const char *> names) {
        for (const char *name : names)
            if (szablon == QLatin1String(name))
                return true;
        return false;
    };
    if (in({"rapFADOK1", "rapFADOK2", "rapFADOK3"}))
        return mask == QLatin1String("SPDOK") ? std::optional(salesByDocument()) : std::nullopt;
    if (in({"rapSPKON1", "rapSPKON2"}))
        return salesByContractor();
    if (in({"rapZAKON1", "rapZAKON2"}))
        return purchasesByContractor();
    if (in({"rapRPZAK1", "rapRPZAK2", "rapRPZAK3", "rapRPZAK5"}))
        return purchasesByDocument();
    if (in({"rapSPPRO1"}))
        return salesByProduct();
    if (in({"rapSPWYR1"}))
        return salesByMarker();
    if (in({"rapZAWYR1"})) {
        return purchasesByMarker(job.paramValue(2).toString() == QLatin1String("Indwks2"));
    }
    if (in({"rapSPNAR1", "rapSPNAR2"}))
        return monthly(QStringLiteral("fadok"), QStringLiteral("And fadok.Inddok <> 'FPRO' "));
    if (in({"rapZANAR1", "rapZANAR2"}))
        return monthly(QStringLiteral("zadok"), QString());
    if (in({"rapGRPRO1"}))
        return summaryByProduct();
    if (in({"rapGRKON1"}))
        return summaryByContractor(QStringLiteral("fapoz"));
    if (in({"rapZGKON1"}))
        return summaryByContractor(QStringLiteral("zadok"));
    return std::nullopt;
}

RepWhere rowsCondition(const PrintJob &job)
{
    // RepWhereBuild writes into the rows it is given, so it gets a copy and the job stays
    // unchanged. Position 0 is not read, so a list of one entry has nothing to narrow by.
    RepParamList rows = job.params; // the build gives a row without an operator its "="
    return rows.size() > 1 ? RepWhereBuild(rows) : RepWhere{};
}

QString andCondition(const QString &condition)
{
    return condition.isEmpty() ? QString() : QStringLiteral(" And ") + condition;
}

// Replaces each slot word with its text in one pass; what was put in is not searched again.
QString fillSlots(const QString &text, const QHash<QString, QString> &fills)
{
    QString out;
    int from = 0;
    while (true) {
        int next = -1;
        QString word;
        // Finds the slot word that occurs earliest after `from`, since the hash gives its words in
        // no fixed order. In "a WARWHERE b" the word is at 2: "a " and the fill are copied, and
        // the search goes on at 10. A word must not be empty, or `from` would stand still.
        for (auto it = fills.cbegin(); it != fills.cend(); ++it) {
            const int at = text.indexOf(it.key(), from);
            if (at >= 0 && (next < 0 || at < next)) {
                next = at;
                word = it.key();
            }
        }
        if (next < 0)
            return out + text.mid(from);
        out += text.mid(from, next - from) + fills.value(word);
        from = next + int(word.size());
    }
}

// The three parts add up the same sales by register, by marker and by Indvat, so their sums must
// not be added together. WARWHERE follows a finished condition in each part because its text
// begins with And; the Or in the marker part is bracketed for that reason.
const QString kSalesNote = QStringLiteral(
    "SELECT ' Sprzedaż wg rejestrów' As [Rodzaj], Cstr(fapoz.Indrsp) As [Rejestr], swrsp.nazwa As [Nazwa], "
    "sum(fapoz.WartNetto) As [SumaNetto], sum(fapoz.WartVAT) As [SumaVAT], sum(fapoz.WartBrutto) As [SumaBrutto] "
    "FROM fapoz LEFT JOIN swrsp ON fapoz.Indrsp = swrsp.Indrsp WHERE fapoz.inddok <> 'SPROF' And fapoz.inddok <> 'FPRO' "
    "WARWHERE GROUP BY fapoz.Indrsp, swrsp.Nazwa "
    "UNION SELECT ' Sprzedaż wg wyróżników', fapoz.Indwks, swwks.nazwa, sum(fapoz.WartNetto) As [SumaNetto], "
    "sum(fapoz.WartVAT) As [SumaVAT], sum(fapoz.WartBrutto) As [SumaBrutto] FROM fapoz LEFT JOIN swwks ON "
    "fapoz.Indwks = swwks.Indwks WHERE (swwks.Indprg = 'VJ' Or swwks.Indprg Is Null ) And fapoz.inddok <> 'SPROF' "
    "And fapoz.inddok <> 'FPRO' WARWHERE GROUP BY fapoz.Indwks, swwks.Nazwa "
    "UNION SELECT 'Rejestr sprzedaży VAT', fapoz.Indvat, swvat.nazwa, sum(fapoz.WartNetto) As [SumaNetto], "
    "sum(fapoz.WartVAT) As [SumaVAT], sum(fapoz.WartBrutto) As [SumaBrutto] FROM fapoz LEFT JOIN swvat ON "
    "fapoz.Indvat = swvat.Indvat WHERE fapoz.inddok <> 'SPROF' And fapoz.inddok <> 'FPRO' WARWHERE GROUP BY fapoz.Indvat, "
    "swvat.Nazwa ");

// The third part reads zapoz, where conditions naming zadok columns cannot stand, so it has a slot
// of its own, VATWHERE. The last part sums nothing: it lists each document with RejVAT false,
// under a text such as "12 - [3.2024]" for number 12 with VAT month 3 of 2024, or "12 - [brak]"
// without a VAT month. Every part gives six columns, as UNION requires.
const QString kPurchaseNote = QStringLiteral(
    "SELECT ' Zakupy wg rejestrów' As [Rodzaj], Cstr(zadok.Indrza) As [Rejestr], swrza.nazwa As [Nazwa], "
    "sum(zadok.WartNetto) As [SumaNetto], sum(zadok.WartVAT) As [SumaVAT], sum(zadok.WartBrutto) As [SumaBrutto] "
    "FROM zadok LEFT JOIN swrza ON zadok.Indrza = swrza.Indrza WHERE 1 = 1 WARWHERE GROUP BY zadok.Indrza, swrza.Nazwa "
    "UNION SELECT ' Zakupy wg wyróżników', zadok.Indwks, swwks.nazwa, sum(zadok.WartNetto) As [SumaNetto], "
    "sum(zadok.WartVAT) As [SumaVAT], sum(zadok.WartBrutto) As [SumaBrutto] FROM zadok LEFT JOIN swwks ON "
    "zadok.Indwks = swwks.Indwks WHERE (swwks.Indprg = 'JV' Or swwks.Indprg Is Null ) WARWHERE GROUP BY "
    "zadok.Indwks, swwks.Nazwa "
    "UNION SELECT 'Rejestr zakupów VAT', zapoz.Indvat, swvat.nazwa, sum(zapoz.WartNetto) As [SumaNetto], "
    "sum(zapoz.WartVAT) As [SumaVAT], sum(zapoz.WartBrutto) As [SumaBrutto] FROM zapoz LEFT JOIN swvat ON "
    "zapoz.Indvat = swvat.Indvat WHERE 1 = 1 VATWHERE GROUP BY zapoz.Indvat, swvat.Nazwa "
    "UNION SELECT 'Wykaz zakupów nieujętych w rejestrze VAT za miesiąc', zadok.Numer & ' - [' & iif(MiesVat > 0, "
    "CStr(MiesVAT) & '.' & CStr(RokVAT), 'brak') & ']', zadok.dotyczy, zadok.WartNetto As [SumaNetto], "
    "zadok.WartVAT As [SumaVAT], zadok.WartBrutto As [SumaBrutto] FROM zadok WHERE zadok.RejVAT = False WARWHERE ");

} // namespace

bool parameterReport(const PrintJob &job, QString &statement, QString &filter)
{
    std::optional<ReportPieces> pieces = piecesOf(job);
    if (!pieces)
        return false;
    const RepWhere rows = rowsCondition(job);
    QString order = pieces->order;
    if (!rows.order.isEmpty() && !pieces->ignoresSort)
        order = pieces->orders.value(rows.order, rows.order);
    // Cuts the nine characters "ORDER BY " off the order found so far and puts the group column
    // first: "ORDER BY 5 DESC" becomes "ORDER BY swkon.Symbol, 5 DESC". This has to follow the
    // choice above, whose lookup needs the untouched clause.
    if (!pieces->groupOrder.isEmpty())
        order = QStringLiteral("ORDER BY ") + pieces->groupOrder + QStringLiteral(", ") +
                order.mid(int(qstrlen("ORDER BY "))).trimmed();
    const QString extra = andCondition(rows.condition);
    // The base condition and the rows' joined with a blank so neither runs into the other.
    auto narrowed = [&](const QString &where) { return extra.isEmpty() ? where : where + extra + QLatin1Char(' '); };
    QString sql = pieces->select + narrowed(pieces->where) + pieces->group;
    // Both halves get the same narrowing; otherwise the second would add rows the parameters
    // exclude. The single ORDER BY comes after the UNION and sorts the combined result.
    if (!pieces->select2.isEmpty())
        sql += QStringLiteral(" UNION ") + pieces->select2 + narrowed(pieces->where2);
    // Some pieces end without a blank, such as the second condition of purchasesByMarker, and
    // ORDER would otherwise run into the bracket.
    if (!sql.endsWith(QLatin1Char(' ')))
        sql += QLatin1Char(' ');
    statement = sql + order;
    filter = rows.description;
    return true;
}

bool monthlyNote(const PrintJob &job, QString &statement, QString &filter)
{
    const bool sales = job.szablon == QLatin1String("rapSPNOT1");
    if (!sales && job.szablon != QLatin1String("rapZANOT1"))
        return false;
    const RepWhere rows = rowsCondition(job);
    // Both stay 0 when the job has no row 2; the period then asks for month 0 of year 0 and not
    // for all months.
    quint8 month = 0;
    qint16 year = 0;
    if (const RepParamRow *row = job.param(2))
        shell::OkresSplit(row->Value, month, year);
    const QString table = sales ? QStringLiteral("fapoz") : QStringLiteral("zadok");
    // Month 3 of 2024 gives " And fapoz.Miesiac = 3 And fapoz.Rok = 2024". It is added even when
    // the rows give no condition, so the slot is never left empty.
    const QString period =
        " And " + table + ".Miesiac = " + QString::number(month) + " And " + table + ".Rok = " + QString::number(year);
    QHash<QString, QString> fills{{QStringLiteral("WARWHERE"), andCondition(rows.condition) + period}};
    // This part goes by MiesVAT and RokVAT, so it may cover other documents than the parts bound
    // to Miesiac and Rok.
    if (!sales)
        fills.insert(QStringLiteral("VATWHERE"),
                     " And zapoz.RejVAT = True AND zapoz.MiesVAT = " + QString::number(month) +
                         " And zapoz.RokVAT = " + QString::number(year));
    statement = fillSlots(sales ? kSalesNote : kPurchaseNote, fills) + QStringLiteral(" ORDER BY 1, 2, 3");
    filter = rows.description;
    return true;
}

} // namespace reports
