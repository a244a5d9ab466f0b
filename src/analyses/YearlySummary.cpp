/*
 * Computes one year's sales and purchase figures month by month, as grid rows and as chart series,
 * and supplies the coded lists the choice is made from. ZestawienieMiesiace matches the kind and
 * grouping codes, reads the year and then goes one of two ways. Balances and VAT registers sum
 * whole months in twelveMonths; other choices take an entry of kBreakdowns, whose fields are
 * assembled into one statement for the keys and one for the data. The codes in the lists, in the
 * table and in the comparisons must agree, or a choice gives no result.
 */
#include "analyses/YearlySummary.h"

#include "analyses/Money.h"
#include "platform/db/Recordset.h"
#include "platform/locale/MonthNames.h"

#include <QHash>

namespace analyses {

namespace {

struct Sums {
    num::Currency netto;
    num::Currency vat;
    num::Currency brutto;
};
using MonthSums = std::array<Sums, 12>;

// The sales entries of kBreakdowns repeat these two codes with a table prefix, so a change here
// belongs there too. A Null Inddok makes the comparison Null, which leaves that row out as well.
const QString kSalesKinds = QStringLiteral("Inddok <> 'SPROF' And Inddok <> 'FPRO'");

bool is(const QString &value, const char *code)
{
    return value == QLatin1String(code);
}

qint64 yearOf(const QVariant &year)
{
    // The value goes through text, so a number and a text such as " 2024 " both work. Null, an
    // empty text and "2024.5" are not whole numbers and throw.
    bool whole = false;
    const qint64 value = year.toString().trimmed().toLongLong(&whole);
    if (!whole)
        throw NoYearChosen();
    return value;
}

// The year's condition on a column: the (year, month) index of the table gives the year's rows
// alone, whatever the other years hold.
QString yearIs(const QString &column, qint64 year)
{
    return column + QStringLiteral(" = ") + QString::number(year);
}

// The sums of each month from a statement whose first field is the month.
MonthSums monthSums(const db::Database &database, const QString &sql)
{
    // The parameter is const, so the statement is opened through a local copy.
    db::Database base = database;
    db::Recordset rows = base.openRecordset(sql, db::RecordsetType::Snapshot);
    MonthSums sums{};
    for (; !rows.eof(); rows.moveNext()) {
        // A Null month converts to 0 and is left out by the range test. A month without a row
        // keeps the zero sums it started with.
        const int month = rows.value(0).toInt();
        // The fields must come as netto, VAT, brutto after the month, the order of the members of
        // Sums; the three statements below keep to it.
        if (month >= 1 && month <= 12)
            sums[month - 1] = {moneyOf(rows.value(1)), moneyOf(rows.value(2)), moneyOf(rows.value(3))};
    }
    return sums;
}

MonthSums salesByMonth(const db::Database &database, qint64 year)
{
    return monthSums(database,
                     QStringLiteral("SELECT Miesiac, sum(WartNetto), sum(WartVAT), sum(WartBrutto) FROM fadok "
                                    "WHERE %1 And %2 GROUP BY Miesiac")
                         .arg(kSalesKinds, yearIs(QStringLiteral("Rok"), year)));
}

// Purchases by the month of the document, whatever their VAT register flag.
MonthSums purchasesByMonth(const db::Database &database, qint64 year)
{
    return monthSums(database,
                     QStringLiteral("SELECT Miesiac, sum(WartNetto), sum(WartVAT), sum(WartBrutto) FROM zadok "
                                    "WHERE %1 GROUP BY Miesiac")
                         .arg(yearIs(QStringLiteral("Rok"), year)));
}

// Purchases of the VAT register by their VAT period.
MonthSums purchasesByVatMonth(const db::Database &database, qint64 year)
{
    // Month and year both come from the VAT columns. A purchase with Rok 2023, Miesiac 12, RokVAT
    // 2024 and MiesVAT 1 counts in January 2024 here, but in December 2023 in purchasesByMonth.
    return monthSums(database,
                     QStringLiteral("SELECT MiesVAT, sum(WartNetto), sum(WartVAT), sum(WartBrutto) FROM zadok "
                                    "WHERE RejVAT = True And %1 GROUP BY MiesVAT")
                         .arg(yearIs(QStringLiteral("RokVAT"), year)));
}

using Values = std::array<num::Currency, 3>;

// The common form of the summaries before they become rows and points. captions has four entries,
// three amounts and the remarks column; labels has three, one for each chart series, in the same
// order as the amounts in values.
struct TwelveMonths {
    QStringList captions;
    QStringList labels;
    std::array<Values, 12> values{};
};

QString shownAmount(const num::Currency &amount)
{
    // A zero amount leaves the cell blank. The breakdowns differ: sumText blanks only a Null sum
    // and writes a zero one out.
    return amount.isZero() ? QString() : amountText(amount);
}

// Grid rows for the months with a value, chart points for all twelve.
YearlyResult twelveMonthResult(const TwelveMonths &summary)
{
    YearlyResult result;
    result.captions = summary.captions;
    // The three series must exist before the loop below writes into series 0 to 2, so labels needs
    // three entries.
    for (const QString &label : summary.labels)
        result.series.append({label, {}});
    for (int m = 0; m < 12; ++m) {
        const Values &values = summary.values[m];
        for (int s = 0; s < 3; ++s)
            result.series[s].points[m] = {values[s], false};
        // A month drops out of the grid only when all three amounts are zero. Sales of 100 and
        // purchases of 100 keep their row, with a blank cell for the difference of 0.
        if (values[0].isZero() && values[1].isZero() && values[2].isZero())
            continue;
        // Six cells: month number, month name, three amounts, and an empty one for the remarks
        // column.
        result.rows.append({QString::number(m + 1), loc::monthName(m + 1), shownAmount(values[0]),
                            shownAmount(values[1]), shownAmount(values[2]), QString()});
    }
    return result;
}

std::optional<YearlyResult> twelveMonths(const db::Database &database, const YearlyChoice &choice, qint64 year)
{
    TwelveMonths summary;
    const QString &g = choice.grouping;
    if (is(choice.kind, "B") && (is(g, "O") || is(g, "V"))) {
        // Chooses the amount, the texts and the source of the purchases together: the VAT balance
        // takes purchases by their VAT period, the income balance by the document's month. Sales
        // go by Miesiac in both.
        const bool vat = is(g, "V");
        const MonthSums sales = salesByMonth(database, year);
        const MonthSums purchases = vat ? purchasesByVatMonth(database, year) : purchasesByMonth(database, year);
        summary.captions = vat ? QStringList{QStringLiteral("Kwota VAT Sprzedaż"), QStringLiteral("Kwota VAT Zakupy"),
                                             QStringLiteral("Podatek VAT"), QStringLiteral("Uwagi")}
                               : QStringList{QStringLiteral("Sprzedaż netto"), QStringLiteral("Zakupy netto"),
                                             QStringLiteral("Dochód"), QStringLiteral("Uwagi")};
        summary.labels =
            vat ? QStringList{QStringLiteral("Kwota VAT Sprzedaż"), QStringLiteral("Kwota VAT Zakupy"),
                              QStringLiteral("Podatek VAT")}
                : QStringList{QStringLiteral("Sprzedaż"), QStringLiteral("Zakupy"), QStringLiteral("Dochód")};
        for (int m = 0; m < 12; ++m) {
            const num::Currency sold = vat ? sales[m].vat : sales[m].netto;
            const num::Currency bought = vat ? purchases[m].vat : purchases[m].netto;
            // The difference may be negative: 1000 sold and 1200 bought give -200, which the chart
            // draws below the zero line.
            summary.values[m] = {sold, bought, sold - bought};
        }
    } else if (is(choice.kind, "V") && (is(g, "S") || is(g, "Z"))) {
        const bool sales = is(g, "S");
        const MonthSums sums = sales ? salesByMonth(database, year) : purchasesByVatMonth(database, year);
        summary.captions = sales ? QStringList{QStringLiteral("Sprzedaż brutto"), QStringLiteral("Sprzedaż netto"),
                                               QStringLiteral("Kwota VAT"), QStringLiteral("Uwagi")}
                                 : QStringList{QStringLiteral("Zakupy brutto"), QStringLiteral("Zakupy netto"),
                                               QStringLiteral("Kwota VAT"), QStringLiteral("Uwagi")};
        summary.labels = {QStringLiteral("Brutto"), QStringLiteral("Netto"), QStringLiteral("Kwota VAT")};
        // Sums keeps netto, VAT, brutto, while the captions and labels above run brutto, netto,
        // VAT, so the amounts are picked by name into that order.
        for (int m = 0; m < 12; ++m)
            summary.values[m] = {sums[m].brutto, sums[m].netto, sums[m].vat};
    } else {
        return std::nullopt;
    }
    return twelveMonthResult(summary);
}

// A month-by-key breakdown: where its rows come from and what names a key.
struct Breakdown {
    // This pair of codes is what breakdownOf searches for; each pair stands once in the table.
    const char *kind;
    const char *grouping;
    const char *caption; // grid column 6
    const char *table;   // the table whose month, year and amounts are read
    const char *from;
    // It is joined to the year's condition with And, which binds tighter than Or, so a condition
    // containing Or needs its own brackets.
    const char *conditions; // empty: every row of the year
    const char *key;
    // Read with the key statement, it labels the chart series; dataName, read with the data, fills
    // the last grid column.
    const char *keyName;  // the name of the key statement
    const char *dataName; // the name of the data statement
    // Adds dataName to the grouping. It can be false only where dataName is the key column itself,
    // because a plain column in the SELECT has to be grouped.
    bool groupedByName;
};

// The LEFT JOIN entries keep rows without a matching dictionary entry. Where such an entry also
// tests Indprg, the "Is Null" part is what lets those rows through; without it their amounts would
// vanish from the sums. An INNER JOIN leaves unmatched rows out.
const Breakdown kBreakdowns[] = {
    {"S", "R", "Rejestr sprzedaży", "fadok", "fadok INNER JOIN swrsp ON fadok.Indrsp = swrsp.Indrsp",
     "fadok.Inddok <> 'SPROF' And fadok.Inddok <> 'FPRO'", "fadok.Indrsp", "swrsp.Nazwa", "swrsp.Nazwa", true},
    {"S", "W", "Wyróżnik sprzedaży", "fapoz", "fapoz LEFT JOIN swwks ON fapoz.Indwks = swwks.Indwks",
     "fapoz.Inddok <> 'SPROF' And fapoz.Inddok <> 'FPRO' And (swwks.Indprg = 'VJ' Or swwks.Indprg Is Null)",
     "fapoz.Indwks", "swwks.Nazwa", "swwks.Nazwa", true},
    {"S", "V", "Stawka VAT", "fapoz", "fapoz INNER JOIN swvat ON fapoz.Indvat = swvat.Indvat",
     "fapoz.Inddok <> 'SPROF' And fapoz.Inddok <> 'FPRO'", "fapoz.Indvat", "swvat.Indvat", "fapoz.Indvat", false},
    {"S", "F", "Farma płatności", "fadok", "fadok INNER JOIN swfpl ON fadok.Indfpl = swfpl.Indfpl",
     "fadok.Inddok <> 'SPROF' And fadok.Inddok <> 'FPRO'", "fadok.Indfpl", "swfpl.Nazwa", "swfpl.Nazwa", true},
    {"Z", "R", "Rejestr zakupów", "zadok", "zadok INNER JOIN swrza ON zadok.Indrza = swrza.Indrza", "", "zadok.Indrza",
     "swrza.Nazwa", "swrza.Nazwa", true},
    {"Z", "W", "Wyróżnik zakupów #1", "zadok", "zadok LEFT JOIN swwks ON zadok.Indwks = swwks.Indwks",
     "(swwks.Indprg = 'JV' Or swwks.Indprg Is Null)", "zadok.Indwks", "swwks.Nazwa", "swwks.Nazwa", true},
    {"Z", "2", "Wyróżnik zakupów #2", "zadok", "zadok LEFT JOIN swwks ON zadok.Indwks2 = swwks.Indwks",
     "(swwks.Indprg = 'J2' Or swwks.Indprg Is Null)", "zadok.Indwks2", "swwks.Nazwa", "swwks.Nazwa", true},
    {"Z", "F", "Farma płatności", "zadok", "zadok LEFT JOIN swfpl ON zadok.Indfpl = swfpl.Indfpl", "", "zadok.Indfpl",
     "swfpl.Nazwa", "swfpl.Nazwa", true},
};

const Breakdown *breakdownOf(const YearlyChoice &choice)
{
    for (const Breakdown &each : kBreakdowns)
        if (is(choice.kind, each.kind) && is(choice.grouping, each.grouping))
            return &each;
    return nullptr;
}

QString whereOf(const Breakdown &breakdown, qint64 year)
{
    // The neutral 1=1 keeps the And of the pattern valid when an entry has no conditions.
    const QString conditions = *breakdown.conditions ? QString::fromUtf8(breakdown.conditions) : QStringLiteral("1=1");
    // Both statements share this part, so the keys and the data are drawn from the same rows. The
    // space at the end separates it from the ORDER BY or GROUP BY the callers append.
    return QStringLiteral(" FROM %1 WHERE %2 And %3 ")
        .arg(QString::fromUtf8(breakdown.from), conditions,
             yearIs(QString::fromUtf8(breakdown.table) + QStringLiteral(".Rok"), year));
}

QString keyStatement(const Breakdown &breakdown, qint64 year)
{
    // Sorting by key and then name fixes the order of the chart series, and with it their numbers
    // in breakdownResult.
    return QStringLiteral("SELECT DISTINCT %1, %2")
               .arg(QString::fromUtf8(breakdown.key), QString::fromUtf8(breakdown.keyName)) +
           whereOf(breakdown, year) + QStringLiteral("ORDER BY 1, 2");
}

QString dataStatement(const Breakdown &breakdown, qint64 year)
{
    const QString table = QString::fromUtf8(breakdown.table);
    const QString month = table + QStringLiteral(".Miesiac");
    // One list serves both GROUP BY and ORDER BY, so the rows come out by month and, within a
    // month, by key.
    QString groups = month + QStringLiteral(", ") + QString::fromUtf8(breakdown.key);
    if (breakdown.groupedByName)
        groups += QStringLiteral(", ") + QString::fromUtf8(breakdown.dataName);
    // The result has the month in field 0, the key in 1, the name in 2, and the netto, VAT and
    // brutto sums in 3, 4 and 5. breakdownResult and chartValueColumn count on these positions.
    // %4, the table, is filled in at all three sums.
    return QStringLiteral("SELECT %1, %2, %3, sum(%4.WartNetto), sum(%4.WartVAT), sum(%4.WartBrutto)")
               .arg(month, QString::fromUtf8(breakdown.key), QString::fromUtf8(breakdown.dataName), table) +
           whereOf(breakdown, year) + QStringLiteral("GROUP BY ") + groups + QStringLiteral(" ORDER BY ") + groups;
}

// Rows whose key is Null or empty share one series; keys compare as the engine groups them,
// without regard to letter case.
QString keyOf(const QVariant &key)
{
    // " Ab" and "AB" both become "ab"; both statements' keys must pass through here to meet in the
    // hash.
    return key.isNull() ? QString() : key.toString().trimmed().toCaseFolded();
}

QString nameOf(const QVariant &name)
{
    // Only Null gets the substitute text; an empty name stays empty.
    return name.isNull() ? QStringLiteral("(brak)") : name.toString();
}

QString sumText(const QVariant &sum)
{
    return sum.isNull() ? QString() : amountText(moneyOf(sum));
}

// Reads the keys first, giving each a series in key order, then goes through the data once, making
// a grid row from each record and placing its amount in the series of its key. valueColumn decides
// only what the chart shows; the grid has all three sums.
YearlyResult breakdownResult(const db::Database &database, const Breakdown &breakdown, qint64 year, int valueColumn)
{
    YearlyResult result;
    result.captions = {QStringLiteral("Sprzedaż netto"), QStringLiteral("Kwota VAT"), QStringLiteral("Sprzedaż brutto"),
                       QString::fromUtf8(breakdown.caption)};
    db::Database base = database;
    QHash<QString, int> seriesOfKey;
    {
        db::Recordset keys = base.openRecordset(keyStatement(breakdown, year), db::RecordsetType::Snapshot);
        for (; !keys.eof(); keys.moveNext()) {
            // Tested before the append, so kMostKeys series still pass and the next key throws.
            // The number in the message is written out by hand and has to follow the constant.
            if (result.series.size() == kMostKeys)
                throw std::overflow_error("Zestawienie obejmuje więcej niż 1000 pozycji.");
            seriesOfKey.insert(keyOf(keys.value(0)), int(result.series.size()));
            result.series.append({nameOf(keys.value(1)), {}});
        }
    }
    db::Recordset data = base.openRecordset(dataStatement(breakdown, year), db::RecordsetType::Snapshot);
    for (; !data.eof(); data.moveNext()) {
        const int month = data.value(0).toInt();
        // Each data record gives a row, whatever its month or key; the tests below concern the
        // chart point alone.
        result.rows.append({QString::number(month), loc::monthName(month), sumText(data.value(3)),
                            sumText(data.value(4)), sumText(data.value(5)), nameOf(data.value(2))});
        // The hash gives the series number for the key, and month 3 goes to points[2]. A key
        // without a series or a month outside 1 to 12 sets no point.
        const auto series = seriesOfKey.constFind(keyOf(data.value(1)));
        if (series != seriesOfKey.constEnd() && month >= 1 && month <= 12)
            result.series[*series].points[month - 1] = {moneyOf(data.value(valueColumn)), false};
    }
    return result;
}

} // namespace

QString yearlyKindList()
{
    // Entries are separated by "|", each a code and its text with ";" between them. The codes are
    // those compared with choice.kind throughout.
    return QStringLiteral("LIST B;Bilans|V;Rejestry VAT|S;Sprzedaż|Z;Zakupy");
}

QString yearlyGroupingList(const QString &kind)
{
    // The same letter means different things under different kinds: "V" is the VAT balance under
    // "B" and the VAT rates under "S". A grouping is therefore tested only together with its kind.
    if (is(kind, "B"))
        return QStringLiteral("LIST O;Sprzedaż - zakupy|V;Podatek VAT|");
    if (is(kind, "V"))
        return QStringLiteral("LIST S;Sprzedaż|Z;Zakupy|");
    if (is(kind, "S"))
        return QStringLiteral("LIST R;Rejestry|W;Wyróżnik|V;Stawki VAT|F;Forma płatności");
    if (is(kind, "Z"))
        return QStringLiteral("LIST R;Rejestry|W;Wyróżnik #1|2;Wyróżnik #2|F;Forma płatności");
    return {};
}

QString yearlyChartList(const QString &kind, const QString &grouping)
{
    if (is(kind, "B") && is(grouping, "O"))
        return QStringLiteral("LIST 0;Wszystko|1;Sprzedaż|2;Zakupy|3;Dochód");
    if (is(kind, "B") && is(grouping, "V"))
        return QStringLiteral("LIST 0;Wszystko|1;Kwota VAT Sprzedaż|2;Kwota VAT Zakupy|3;Podatek VAT");
    // Numbers 1 to 3 follow the order in which twelveMonths builds the series: brutto, netto, VAT.
    // The two lists above follow the order of the balances in the same way.
    if (is(kind, "V"))
        return QStringLiteral("LIST 0;Wszystko|1;Wartość brutto|2;Wartość netto|3;Kwota VAT");
    // The remaining kinds use letters, which chartValueColumn turns into a field of the data
    // statement.
    return QStringLiteral("LIST B;Wartość brutto|N;Wartość netto|V;Kwota VAT");
}

QString FiltrOpisOf(const YearlyChoice &choice)
{
    // The texts "Sprzedaż" and "Rejestry" give "Sprzedaż - Rejestry".
    return choice.kindText + QStringLiteral(" - ") + choice.groupingText;
}

int chartValueColumn(const QString &chartValue)
{
    // The results are field positions in dataStatement: 4 is the VAT sum, 3 the netto sum. "B",
    // like an empty or unknown code, falls through to 5, the brutto sum.
    if (is(chartValue, "V"))
        return 4;
    if (is(chartValue, "N"))
        return 3;
    return 5;
}

std::optional<YearlyResult> ZestawienieMiesiace(const db::Database &database, const YearlyChoice &choice)
{
    const Breakdown *breakdown = breakdownOf(choice);
    // The same four pairs that twelveMonths accepts; a pair added there must be added here too, or
    // it is turned away before the year is read.
    const bool summary = (is(choice.kind, "B") && (is(choice.grouping, "O") || is(choice.grouping, "V"))) ||
                         (is(choice.kind, "V") && (is(choice.grouping, "S") || is(choice.grouping, "Z")));
    if (!breakdown && !summary)
        return std::nullopt;
    // Read only after the pair is known to be valid: an unknown pair gives no result even without
    // a year, while a known pair without a year throws NoYearChosen.
    const qint64 year = yearOf(choice.year);
    if (breakdown)
        return breakdownResult(database, *breakdown, year, chartValueColumn(choice.chartValue));
    // chartValue plays no part on this way, since the result already carries a series for each of
    // the three amounts.
    return twelveMonths(database, choice, year);
}

} // namespace analyses
