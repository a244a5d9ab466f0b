/*
 * Builds the SQL text for a balance of sales and purchases over a range of months; no query is run
 * here. balanceQuery leads the way: BilansSql checks the kind and grouping, takes tables and
 * conditions from the breakdown functions and lets Union turn each set into one SELECT. For the
 * kinds "B" and "V", withBalanceAmounts then puts the expressions from BilansSumy where the
 * placeholder names stand. Both parts take their months from periodCondition and their sales
 * filter from salesKinds, which keeps the balance row equal to section A less section C. A kind or
 * grouping without sections gives an empty text.
 */
#include "analyses/Balance.h"

#include "platform/db/Database.h"
#include "shell/PrgStan.h"

#include <QStringList>

#include <initializer_list>
#include <optional>
#include <utility>

namespace analyses {

namespace {

// Main filters on rok and miesiac, Vat on rokvat and miesvat; Union::where makes the choice.
enum class Period { Main, Vat };

// Where a section's rows come from: its tables, its conditions (each followed by the period
// condition) and, for a breakdown, the name its rows are grouped by.
struct Rows {
    // The table whose amounts are summed must stand first, followed by a space if anything is
    // joined to it, because Union::sums cuts the name out of this text.
    QString from;
    QString conditions; // empty: every row
    Period period = Period::Main;
    QString name; // empty: one total row
};

// The table name qualifies inddok so that the condition stays unambiguous in a join. A row whose
// inddok is Null fails both comparisons and is left out as well.
QString salesKinds(const QString &table)
{
    return table + QStringLiteral(".inddok <> 'SPROF' And ") + table + QStringLiteral(".inddok <> 'FPRO'");
}

// A marker of that list, or no marker row at all for the line or document.
QString markerOf(const char *list)
{
    // The outer brackets matter: the text is combined with other conditions by And, which binds
    // tighter than Or. A row whose marker belongs to another list is dropped from the breakdown.
    return QStringLiteral("(swwks.Indprg = '%1' Or swwks.Indprg Is Null)").arg(QLatin1String(list));
}

QString joined(const QString &first, const QString &second)
{
    // An empty side adds no " And ", so the result never starts or ends with a dangling operator.
    if (first.isEmpty())
        return second;
    return second.isEmpty() ? first : first + QStringLiteral(" And ") + second;
}

// The order is that of the values in each statement, since statement() pairs them by position:
// section, label, sign, three amounts, remark.
const QString kColumns[] = {QStringLiteral("[Sekcja]"), QStringLiteral("[Nazwa]"), QStringLiteral("[Operacja]"),
                            QStringLiteral("[Netto]"),  QStringLiteral("[VAT]"),   QStringLiteral("[Brutto]"),
                            QStringLiteral("[Uwagi]")};

// One statement of the union; the first one names the columns.
QString statement(const QStringList &values, const QString &rest, bool first)
{
    // The values may number at most seven, the length of kColumns. For the first statement "'A'"
    // becomes "'A' AS [Sekcja]"; later ones pass their values bare.
    QStringList select;
    for (int i = 0; i < values.size(); ++i)
        select << (first ? values[i] + QStringLiteral(" AS ") + kColumns[i] : values[i]);
    return QStringLiteral("SELECT ") + select.join(QStringLiteral(", ")) + rest;
}

QString quoted(const QString &text)
{
    return db::textLiteral(text);
}

// Collects the SELECTs in the order of the calls and joins them into one union. Each statement has
// to give the same seven columns, which add() ensures by completing the six values it is handed.
class Union {
public:
    // Both period conditions are built once here, so all the sections of a query cover the same
    // range of months.
    explicit Union(const BalanceChoice &choice)
        : m_main(periodCondition(choice, false)), m_vat(periodCondition(choice, true))
    {
    }

    void total(const char *letter, const QString &label, const QString &sign, const Rows &rows)
    {
        // Without a GROUP BY the sums give exactly one row, even when no document matches; the
        // amounts are then Null.
        add(QStringList{quoted(QString::fromLatin1(letter)), quoted(label), quoted(sign)} + sums(rows), where(rows));
    }
    void breakdown(const char *letter, const Rows &rows)
    {
        // The & operator takes a Null name as empty text, so rows that a left join found no
        // partner for still get a label. Grouping gives no row at all when nothing matches. GROUP
        // BY follows directly on where(), which always ends in a space.
        add(QStringList{quoted(QString::fromLatin1(letter)), QStringLiteral("' - w tym: ' & ") + rows.name,
                        QStringLiteral("''")} +
                sums(rows),
            where(rows) + QStringLiteral("GROUP BY 1, ") + rows.name);
    }
    // The balance amounts, one row whatever the documents.
    void balance(const QString &label)
    {
        // The row hangs on the 'QV' entry of dbprg and not on documents, so an empty range still
        // shows a balance. The three Razem names must stay spelled as withBalanceAmounts searches
        // for them.
        add({QStringLiteral("'E'"), quoted(label), QStringLiteral("'='"), QStringLiteral("RazemNetto"),
             QStringLiteral("RazemVAT"), QStringLiteral("RazemBrutto")},
            QStringLiteral(" FROM dbprg WHERE Indprg = 'QV' "));
    }
    // A plain UNION drops identical rows; the section letter in the first column keeps equal
    // amounts of different sections apart.
    QString text() const { return m_statements.join(QStringLiteral(" UNION ")); }

private:
    // The three sums of the rows' own table (the first one named: a joined table has no amounts).
    static QStringList sums(const Rows &rows)
    {
        // For "fapoz INNER JOIN swrsp ON ..." this gives "fapoz", and the first sum becomes
        // sum(fapoz.wartnetto).
        const QString table = rows.from.section(QLatin1Char(' '), 0, 0);
        return {QStringLiteral("sum(%1.wartnetto)").arg(table), QStringLiteral("sum(%1.wartvat)").arg(table),
                QStringLiteral("sum(%1.wartbrutto)").arg(table)};
    }
    QString where(const Rows &rows) const
    {
        // The period condition begins with " And", so something must stand before it. Purchases
        // without conditions give "WHERE 1 = 1  And rok >= 2024 ...".
        const QString conditions = rows.conditions.isEmpty() ? QStringLiteral("1 = 1") : rows.conditions;
        return QStringLiteral(" FROM ") + rows.from + QStringLiteral(" WHERE ") + conditions + QLatin1Char(' ') +
               (rows.period == Period::Vat ? m_vat : m_main);
    }
    // Six values; every row's remark is empty.
    void add(QStringList values, const QString &rest)
    {
        values << QStringLiteral("''");
        // isEmpty() is read before the append, so it is true for the first statement alone, the
        // one that names the columns.
        m_statements << statement(values, rest, m_statements.isEmpty());
    }

    QString m_main;
    QString m_vat;
    QStringList m_statements;
};

// The breakdown of the sales lines or documents by a grouping; none for another grouping.
std::optional<Rows> salesBreakdown(const QString &grouping)
{
    // The inner join leaves out lines without a matching swrsp row, while the left joins of "W"
    // and "F" keep such rows under an empty name.
    if (grouping == QLatin1String("R"))
        return Rows{QStringLiteral("fapoz INNER JOIN swrsp ON fapoz.Indrsp = swrsp.Indrsp"), salesKinds("fapoz"),
                    Period::Main, QStringLiteral("swrsp.Nazwa")};
    if (grouping == QLatin1String("W"))
        return Rows{QStringLiteral("fapoz LEFT JOIN swwks ON fapoz.Indwks = swwks.Indwks"),
                    joined(salesKinds("fapoz"), markerOf("VJ")), Period::Main, QStringLiteral("swwks.Nazwa")};
    if (grouping == QLatin1String("V"))
        return Rows{QStringLiteral("fapoz INNER JOIN swvat ON fapoz.Indvat = swvat.Indvat"), salesKinds("fapoz"),
                    Period::Main, QStringLiteral("swvat.Nazwa")};
    if (grouping == QLatin1String("P"))
        return Rows{QStringLiteral("fapoz"), salesKinds("fapoz"), Period::Main, QStringLiteral("fapoz.Nazwa")};
    // The payment form is joined through the document, so this grouping sums fadok where the
    // others sum the lines in fapoz.
    if (grouping == QLatin1String("F"))
        return Rows{QStringLiteral("fadok LEFT JOIN swfpl ON fadok.Indfpl = swfpl.Indfpl"), salesKinds("fadok"),
                    Period::Main, QStringLiteral("swfpl.Nazwa")};
    return std::nullopt;
}

std::optional<Rows> purchaseBreakdown(const QString &grouping)
{
    if (grouping == QLatin1String("R"))
        return Rows{QStringLiteral("zadok INNER JOIN swrza ON zadok.Indrza = swrza.Indrza"),
                    {},
                    Period::Main,
                    QStringLiteral("swrza.Nazwa")};
    if (grouping == QLatin1String("W"))
        return Rows{QStringLiteral("zadok LEFT JOIN swwks ON zadok.Indwks = swwks.Indwks"), markerOf("JV"),
                    Period::Main, QStringLiteral("swwks.Nazwa")};
    // Same marker table as "W", but reached through the second key, Indwks2, and limited to the
    // list 'J2'.
    if (grouping == QLatin1String("2"))
        return Rows{QStringLiteral("zadok LEFT JOIN swwks ON zadok.Indwks2 = swwks.Indwks"), markerOf("J2"),
                    Period::Main, QStringLiteral("swwks.Nazwa")};
    if (grouping == QLatin1String("D"))
        return Rows{QStringLiteral("zadok"), {}, Period::Main, QStringLiteral("zadok.Dotyczy")};
    if (grouping == QLatin1String("F"))
        return Rows{QStringLiteral("zadok LEFT JOIN swfpl ON zadok.Indfpl = swfpl.Indfpl"),
                    {},
                    Period::Main,
                    QStringLiteral("swfpl.Nazwa")};
    return std::nullopt;
}

// The purchases in the VAT register by their VAT period.
std::optional<Rows> vatPurchaseBreakdown(const QString &grouping)
{
    // Rates are joined to the lines, so zapoz is summed and its own rejvat tested; the markers
    // below are joined to the documents in zadok.
    if (grouping == QLatin1String("V"))
        return Rows{QStringLiteral("zapoz INNER JOIN swvat ON zapoz.Indvat = swvat.Indvat"),
                    QStringLiteral("zapoz.rejvat = True"), Period::Vat, QStringLiteral("swvat.Nazwa")};
    if (grouping == QLatin1String("W"))
        return Rows{QStringLiteral("zadok LEFT JOIN swwks ON zadok.Indwks = swwks.Indwks"),
                    joined(QStringLiteral("zadok.rejvat = True"), markerOf("JV")), Period::Vat,
                    QStringLiteral("swwks.Nazwa")};
    return std::nullopt;
}

// These three have no name to group by and so suit total() only; breakdown() would end its GROUP
// BY with nothing after the comma.
const Rows kSalesDocuments{QStringLiteral("fadok"), salesKinds("fadok"), Period::Main, {}};
const Rows kPurchaseDocuments{QStringLiteral("zadok"), {}, Period::Main, {}};
const Rows kVatPurchaseDocuments{QStringLiteral("zadok"), QStringLiteral("zadok.rejvat = True"), Period::Vat, {}};

bool oneOf(const QString &value, std::initializer_list<const char *> codes)
{
    for (const char *code : codes)
        if (value == QLatin1String(code))
            return true;
    return false;
}

} // namespace

QString balanceKindList()
{
    // The codes before the semicolons are the ones BilansSql compares with; a kind added here
    // needs a branch there, or its query stays empty.
    return QStringLiteral("LIST B;Bilans|V;Rejestry VAT|S;Sprzedaż|Z;Zakupy");
}

QString balanceGroupingList(const QString &kind)
{
    // Each list offers the same codes that BilansSql accepts for the kind, so the two have to
    // change together.
    if (kind == QLatin1String("B"))
        return QStringLiteral("LIST R;Rejestry|W;Wyróżnik|");
    if (kind == QLatin1String("V"))
        return QStringLiteral("LIST V;Stawki VAT|W;Wyróżnik|");
    if (kind == QLatin1String("S"))
        return QStringLiteral("LIST W;Wyróżnik|V;Stawki VAT|P;Nazwa produktu|F;Forma płatności");
    if (kind == QLatin1String("Z"))
        return QStringLiteral("LIST W;Wyróżnik #1|2;Wyróżnik #2|D;Dotyczy|F;Forma płatności");
    return {};
}

namespace {

// The month a month box gives, as a year and a month; none when it gives none.
std::optional<std::pair<int, int>> periodBound(const QVariant &month)
{
    // Starting from 0 makes a month that OkresSplit leaves unset count as no bound. The pair is
    // turned round to year first: 3.2024 gives (2024, 3).
    quint8 m = 0;
    qint16 y = 0;
    shell::OkresSplit(month, m, y);
    if (m == 0 || y <= 0)
        return std::nullopt;
    return std::pair<int, int>(y, m);
}

} // namespace

// The months from the first to the last, compared as year and month as the period text "yyyymm"
// orders them, so that the engine takes them from the (year, month) index. The text of a row
// without a year or a month sorts as year or month 0 would (before every month of a bound).
QString periodCondition(const BalanceChoice &choice, bool vatPeriod)
{
    // The column names are unqualified, so a table joined in a Rows entry must not have a column
    // of the same name.
    const QString year = vatPeriod ? QStringLiteral("rokvat") : QStringLiteral("rok");
    const QString month = vatPeriod ? QStringLiteral("miesvat") : QStringLiteral("miesiac");
    QString condition;
    // For 11.2023 this gives "rok >= 2023 And (rok > 2023 Or miesiac >= 11)": January 2024 passes
    // by its year although 1 is below 11. A Null year fails, as does a Null month in the year of
    // the bound.
    if (const auto first = periodBound(choice.firstMonth))
        condition += QStringLiteral(" And %1 >= %3 And (%1 > %3 Or %2 >= %4) ")
                         .arg(year, month, QString::number(first->first), QString::number(first->second));
    // Comparing with Null is never true, so rows without a year or month need the Is Null tests to
    // count as early ones. For 2.2024, December 2023 passes by its year and March 2024 fails on
    // its month.
    if (const auto last = periodBound(choice.lastMonth))
        condition += QStringLiteral(" And ((%1 <= %3 And (%1 < %3 Or %2 <= %4 Or %2 Is Null)) Or %1 Is Null) ")
                         .arg(year, month, QString::number(last->first), QString::number(last->second));
    return condition;
}

QString BilansSql(const BalanceChoice &choice)
{
    const QString &kind = choice.kind;
    const QString &grouping = choice.grouping;
    Union query(choice);
    // The grouping is checked before the breakdowns are dereferenced: they return nullopt for a
    // code they do not know. A code added to a list here needs a case in each breakdown function
    // its branch calls.
    if (kind == QLatin1String("B") && oneOf(grouping, {"R", "W"})) {
        query.total("A", QStringLiteral("Sprzedaż ogółem"), QStringLiteral("+"), kSalesDocuments);
        query.breakdown("B", *salesBreakdown(grouping));
        query.total("C", QStringLiteral("Zakupy, wydatki ogółem"), QStringLiteral("-"), kPurchaseDocuments);
        query.breakdown("D", *purchaseBreakdown(grouping));
        query.balance(QStringLiteral("DOCHÓD ZE SPRZEDAŻY"));
    } else if (kind == QLatin1String("V") && oneOf(grouping, {"V", "W"})) {
        // Sales keep the main period even in the VAT registers; only the purchase side goes by
        // rokvat and miesvat.
        query.total("A", QStringLiteral("Rejestr sprzedaży VAT"), QStringLiteral("+"), kSalesDocuments);
        query.breakdown("B", *salesBreakdown(grouping));
        query.total("C", QStringLiteral("Rejestr zakupów VAT"), QStringLiteral("-"), kVatPurchaseDocuments);
        query.breakdown("D", *vatPurchaseBreakdown(grouping));
        query.balance(QStringLiteral("SALDO SPRZEDAŻ - ZAKUPY"));
    } else if (kind == QLatin1String("S") && oneOf(grouping, {"W", "V", "P", "F"})) {
        query.total("A", QStringLiteral("Sprzedaż ogółem"), QStringLiteral("="), kSalesDocuments);
        query.breakdown("B", *salesBreakdown(grouping));
    } else if (kind == QLatin1String("Z") && oneOf(grouping, {"W", "2", "D", "F"})) {
        // The sign is just text for the [Operacja] column and does not change the sums.
        const QString sign = grouping == QLatin1String("F") ? QStringLiteral("+") : QStringLiteral("=");
        query.total("A", QStringLiteral("Zakupy, wydatki ogółem"), sign, kPurchaseDocuments);
        query.breakdown("B", *purchaseBreakdown(grouping));
    } else {
        return {};
    }
    return query.text();
}

BalanceAmounts BilansSumy(const BalanceChoice &choice)
{
    // These conditions repeat those of kSalesDocuments, and the purchases below those of section
    // C. A change to one side only would make the balance row disagree with the sections above it.
    const QString sales = QStringLiteral("fadok WHERE ") + salesKinds("fadok") + QLatin1Char(' ') +
                          periodCondition(choice, false) + QLatin1Char(' ');
    const QString purchases = choice.kind == QLatin1String("V")
                                  ? QStringLiteral("zadok WHERE rejvat = True ") + periodCondition(choice, true)
                                  : QStringLiteral("zadok WHERE 1 = 1 ") + periodCondition(choice, false);
    // Each empty sum counts 0; rounded to the amounts' four decimals, the difference is exact.
    const auto difference = [&](const char *column) {
        // With sales of 100 and no purchases, the second sum is Null and Nz makes it 0, giving
        // 100; without it the whole difference would be Null.
        return QStringLiteral("Round(Nz((SELECT sum(%1) FROM %2), 0) - Nz((SELECT sum(%1) FROM %3), 0), 4)")
            .arg(QLatin1String(column), sales, purchases + QLatin1Char(' '));
    };
    return {difference("wartnetto"), difference("wartvat"), difference("wartbrutto")};
}

QString withBalanceAmounts(QString sql, const BalanceAmounts &amounts)
{
    // The inserted expressions contain none of the three placeholders, so the order of the
    // replacements does not matter.
    sql.replace(QStringLiteral("RazemNetto"), amounts.netto, Qt::CaseSensitive);
    sql.replace(QStringLiteral("RazemVAT"), amounts.vat, Qt::CaseSensitive);
    sql.replace(QStringLiteral("RazemBrutto"), amounts.brutto, Qt::CaseSensitive);
    return sql;
}

QString balanceQuery(const BalanceChoice &choice)
{
    const QString sql = BilansSql(choice);
    if (sql.isEmpty())
        return {};
    // Only "B" and "V" carry the balance row; the other kinds have no placeholders to fill.
    if (choice.kind != QLatin1String("B") && choice.kind != QLatin1String("V"))
        return sql;
    return withBalanceAmounts(sql, BilansSumy(choice));
}

QString SortujKolumne(const QString &sortText, int column)
{
    // Clicking column 3 repeatedly gives "3 ASC, 2", then "3 DESC, 2", then "3 ASC, 2" again,
    // because a DESC anywhere in the old text leads back to ascending.
    const QString n = QString::number(column);
    const bool descending = sortText.contains(n) && !sortText.contains(QLatin1String("DESC"));
    return n + (descending ? QStringLiteral(" DESC, 2") : QStringLiteral(" ASC, 2"));
}

bool marksTotals(const QString &kind, const QString &grouping)
{
    // The same pairs as the first two branches of BilansSql, those that end with a balance row.
    return (kind == QLatin1String("B") && oneOf(grouping, {"R", "W"})) ||
           (kind == QLatin1String("V") && oneOf(grouping, {"V", "W"}));
}

} // namespace analyses
