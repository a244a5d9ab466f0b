// The balance statement over the seeded database: its rows for every kind and grouping, a single
// month, a reversed range; the period conditions, the sort text and the choices that build nothing.
#include "AnalysesFixture.h"

#include "analyses/Balance.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "shell/PrgStan.h"

#include <sqlite3.h>

#include <QStringList>

using analyses::BalanceChoice;

namespace {

// The rows as "section|label|sign|net|VAT|gross", amounts plain, empty sums empty.
QStringList balanceRows(const BalanceChoice &choice)
{
    // The query comes back without an ORDER BY, so callers add their own; sorting by section and
    // then label gives each case one fixed order to compare with.
    const QString sql = analyses::balanceQuery(choice);
    // A choice that builds no query yields an empty list. Without this return the ORDER BY below
    // would be run as a statement by itself.
    if (sql.isEmpty())
        return {};
    db::Recordset rows =
        connection::BaseCurrent().openRecordset(sql + QStringLiteral(" ORDER BY 1, 2"), db::RecordsetType::Snapshot);
    QStringList shown;
    for (; !rows.eof(); rows.moveNext()) {
        QStringList fields;
        for (int field = 0; field < 3; ++field)
            fields << rows.value(field).toString();
        // A Null sum stays an empty field and does not become "0". B_W_Reversed depends on the
        // difference: its sales and purchases totals have empty amounts, while its balance row
        // shows zeros.
        for (int field = 3; field < 6; ++field)
            fields << (rows.value(field).isNull() ? QString() : analyses::moneyOf(rows.value(field)).toSqlString());
        // The seventh column is expected to be empty in each row, so it is checked here and left
        // out of the joined text.
        EXPECT_EQ(rows.value(6).toString(), QString()) << "Uwagi";
        shown << fields.join(QLatin1Char('|'));
    }
    return shown;
}

// One choice and the rows it must give. An empty month stands for a box without a value, and the
// rows must be listed by section and label, since the comparison is by position.
struct BalanceCase {
    const char *name;
    const char *kind;
    const char *grouping;
    const char *first;
    const char *last;
    std::vector<const char *> rows;
};

// The balance row is sales less purchases, column by column: 350.40 - 290.40 = 60 net, 50.59 -
// 55.29 = -4.70 VAT and 400.99 - 345.69 = 55.30 gross. Changing a seeded document means reworking
// all three.
const char *const kSalesB = "A|Sprzedaż ogółem|+|350.4|50.59|400.99";
const char *const kPurchasesB = "C|Zakupy, wydatki ogółem|-|290.4|55.29|345.69";
const char *const kBalanceB = "E|DOCHÓD ZE SPRZEDAŻY|=|60|-4.7|55.3";
const char *const kSalesV = "A|Rejestr sprzedaży VAT|+|350.4|50.59|400.99";
// Purchases here are 50.00 net below those of kind B, with the same VAT. That is the line with no
// VAT seen in B_R as 50|0|50, so the balance rises from 60 to 110.
const char *const kPurchasesV = "C|Rejestr zakupów VAT|-|240.4|55.29|295.69";
const char *const kBalanceV = "E|SALDO SPRZEDAŻ - ZAKUPY|=|110|-4.7|105.3";
// Same amounts as kSalesB, but signed "=": with no purchases to subtract, the total is itself the
// result.
const char *const kSalesS = "A|Sprzedaż ogółem|=|350.4|50.59|400.99";
// Purchases shown alone take section A, and their breakdown takes B, where the balance kinds use C
// and D.
const char *const kPurchasesZ = "A|Zakupy, wydatki ogółem|=|290.4|55.29|345.69";
// Sales lines by marker: one without a marker, "K" only in the purchase list is left out.
const char *const kNoSalesMarker = "B| - w tym: ||40.05|9.21|49.26";
// The three marker rows add up to 40.05 + 110.05 + 200 = 350.10 net, which is 0.30 less than the
// sales total; the line left out accounts for the rest. The three rate rows below do reach 350.40.
const char *const kHandel = "B| - w tym: Handel||110.05|25.31|135.36";
const char *const kUslugi = "B| - w tym: Usługi||200|16|216";
const char *const kRate23 = "B| - w tym: Stawka 23%||150.1|34.52|184.62";
const char *const kRate8 = "B| - w tym: Stawka 8%||200|16|216";
const char *const kRateZw = "B| - w tym: Zwolniona||0.3|0.07|0.37";

// clang-format off
// All periods: from the oldest (11.2023) to the newest (4.2024).
const std::vector<BalanceCase> kCases = {
    {"B_R", "B", "R", "11.2023", "4.2024",
     {kSalesB, "B| - w tym: Sprzedaż eksport||200|16|216", "B| - w tym: Sprzedaż krajowa||150.4|34.59|184.99",
      kPurchasesB, "D| - w tym: Koszty||50|0|50", "D| - w tym: Zakupy krajowe||240.4|55.29|295.69", kBalanceB}},
    {"B_W", "B", "W", "11.2023", "4.2024",
     {kSalesB, kNoSalesMarker, kHandel, kUslugi, kPurchasesB, "D| - w tym: ||50|0|50",
      "D| - w tym: Koszty||230.3|52.97|283.27", "D| - w tym: Towary||10.1|2.32|12.42", kBalanceB}},
    {"V_V", "V", "V", "11.2023", "4.2024",
     {kSalesV, kRate23, kRate8, kRateZw, kPurchasesV, "D| - w tym: Stawka 23%||240.4|55.29|295.69", kBalanceV}},
    {"V_W", "V", "W", "11.2023", "4.2024",
     {kSalesV, kNoSalesMarker, kHandel, kUslugi, kPurchasesV, "D| - w tym: Koszty||230.3|52.97|283.27",
      "D| - w tym: Towary||10.1|2.32|12.42", kBalanceV}},
    {"S_W", "S", "W", "11.2023", "4.2024", {kSalesS, kNoSalesMarker, kHandel, kUslugi}},
    {"S_V", "S", "V", "11.2023", "4.2024", {kSalesS, kRate23, kRate8, kRateZw}},
    {"S_P", "S", "P", "11.2023", "4.2024",
     {kSalesS, "B| - w tym: Towar A||310.05|41.31|351.36", "B| - w tym: Towar C||0.3|0.07|0.37",
      "B| - w tym: Usługa B||40.05|9.21|49.26"}},
    {"S_F", "S", "F", "11.2023", "4.2024",
     {kSalesS, "B| - w tym: Gotówka||150.1|34.52|184.62", "B| - w tym: Przelew||200.3|16.07|216.37"}},
    {"Z_W", "Z", "W", "11.2023", "4.2024",
     {kPurchasesZ, "B| - w tym: ||50|0|50", "B| - w tym: Koszty||230.3|52.97|283.27",
      "B| - w tym: Towary||10.1|2.32|12.42"}},
    {"Z_2", "Z", "2", "11.2023", "4.2024",
     {kPurchasesZ, "B| - w tym: ||210.4|36.89|247.29", "B| - w tym: Administracja||80|18.4|98.4"}},
    {"Z_D", "Z", "D", "11.2023", "4.2024",
     {kPurchasesZ, "B| - w tym: ||150.3|34.57|184.87", "B| - w tym: Czynsz||50|0|50",
      "B| - w tym: Materiały||90.1|20.72|110.82"}},
    {"Z_F", "Z", "F", "11.2023", "4.2024",
     {"A|Zakupy, wydatki ogółem|+|290.4|55.29|345.69", "B| - w tym: ||50|0|50",
      "B| - w tym: Gotówka||80|18.4|98.4", "B| - w tym: Przelew||160.4|36.89|197.29"}},
    // March sells 200.00 + 0.30 net and buys 50.00 + 150.30: the balance's net is exactly 0.
    {"B_R_March", "B", "R", "3.2024", "3.2024",
     {"A|Sprzedaż ogółem|+|200.3|16.07|216.37", "B| - w tym: Sprzedaż eksport||200|16|216",
      "B| - w tym: Sprzedaż krajowa||0.3|0.07|0.37", "C|Zakupy, wydatki ogółem|-|200.3|34.57|234.87",
      "D| - w tym: Koszty||50|0|50", "D| - w tym: Zakupy krajowe||150.3|34.57|184.87",
      "E|DOCHÓD ZE SPRZEDAŻY|=|0|-18.5|-18.5"}},
    // The VAT register of January: the December purchase counts by its VAT period.
    {"V_V_January", "V", "V", "1.2024", "1.2024",
     {"A|Rejestr sprzedaży VAT|+|100.1|23.02|123.12", "B| - w tym: Stawka 23%||100.1|23.02|123.12",
      "C|Rejestr zakupów VAT|-|90.1|20.72|110.82", "D| - w tym: Stawka 23%||90.1|20.72|110.82",
      "E|SALDO SPRZEDAŻ - ZAKUPY|=|10|2.3|12.3"}},
    {"B_W_Reversed", "B", "W", "4.2024", "11.2023",
     {"A|Sprzedaż ogółem|+|||", "C|Zakupy, wydatki ogółem|-|||", "E|DOCHÓD ZE SPRZEDAŻY|=|0|0|0"}},
    // Boxes without a value: every period.
    {"S_F_NoMonths", "S", "F", "", "",
     {kSalesS, "B| - w tym: Gotówka||150.1|34.52|184.62", "B| - w tym: Przelew||200.3|16.07|216.37"}},
};
// clang-format on

QVariant month(const char *text)
{
    // An empty text becomes a Null value, as a box with nothing chosen gives. The first character
    // is read directly, so the pointer itself must not be null.
    return *text ? QVariant(QString::fromLatin1(text)) : QVariant();
}

} // namespace

// Joins the parameter to the shared fixture, so that each case runs as a separate test with its
// own fixture object.
class BalanceRows : public AnalysesFixture, public ::testing::WithParamInterface<BalanceCase> {};

TEST_P(BalanceRows, MatchTheDocuments)
{
    const BalanceCase &c = GetParam();
    // The members are filled by position: kind, grouping, first month, last month. Reordering them
    // in BalanceChoice could swap the months here without a compile error.
    const BalanceChoice choice{QString::fromLatin1(c.kind), QString::fromLatin1(c.grouping), month(c.first),
                               month(c.last)};
    QStringList expected;
    // The expected rows hold Polish letters and must be read as UTF-8; the codes and months above
    // are plain ASCII.
    for (const char *row : c.rows)
        expected << QString::fromUtf8(row);
    // Whole lists are compared, so a missing, extra or misplaced row fails as well as a wrong
    // amount.
    EXPECT_EQ(balanceRows(choice), expected);
}

// The case name becomes part of the test name, so it must be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(KindsAndGroupings, BalanceRows, ::testing::ValuesIn(kCases),
                         [](const auto &each) { return std::string(each.param.name); });

TEST_F(AnalysesFixture, ChoicesOutsideTheListsBuildNoQuery)
{
    // Most pairs join a known kind with a grouping that belongs to another, such as "V", which
    // serves kinds V and S but not B. The others leave one part empty or use an unknown kind.
    for (const auto &[kind, grouping] :
         {std::pair{"", "R"}, std::pair{"B", ""}, std::pair{"B", "V"}, std::pair{"V", "R"}, std::pair{"S", "R"},
          std::pair{"Z", "P"}, std::pair{"X", "W"}}) {
        // Null months are no obstacle in themselves, as S_F_NoMonths shows, so an empty text here
        // comes from the kind or the grouping.
        const BalanceChoice choice{QString::fromLatin1(kind), QString::fromLatin1(grouping), {}, {}};
        EXPECT_TRUE(analyses::BilansSql(choice).isEmpty()) << kind << "/" << grouping;
        EXPECT_TRUE(analyses::balanceQuery(choice).isEmpty()) << kind << "/" << grouping;
    }
}

// The period conditions pick, in every table they serve, the rows whose period text (year and two
// month digits) lies within the boxes' months: the rows the text comparison picked, now by index.
TEST_F(AnalysesFixture, PeriodConditionsPickTheRowsOfThePeriodText)
{
    // The ranges cover one- and two-digit months, a change of year, a single month, either end
    // open, boxes with a zero or missing month, a range wider than the data and a reversed one.
    const struct {
        QVariant first;
        QVariant last;
    } bounds[] = {
        {QStringLiteral("3.2024"), QStringLiteral("12.2024")},
        {QStringLiteral("12.2023"), QStringLiteral("1.2024")},
        {QStringLiteral("1.2024"), QStringLiteral("1.2024")},
        {QVariant(), QStringLiteral("12.2023")},
        {QStringLiteral("2.2024"), QVariant()},
        {QStringLiteral("0.2024"), QStringLiteral(".2024")},
        {QStringLiteral("1.2020"), QStringLiteral("12.2030")},
        {QStringLiteral("4.2024"), QStringLiteral("3.2024")},
    };
    // Lines without a year or a month, or with month 0, besides the seeded ones.
    for (const auto &[numer, year, month] :
         {std::tuple{"X1", QVariant(2024), QVariant()}, std::tuple{"X2", QVariant(), QVariant(3)},
          std::tuple{"X3", QVariant(2024), QVariant(0)}})
        base().execute("INSERT INTO zapoz (Indrza, Numer, Indvat, Rok, Miesiac, RokVAT, MiesVAT) "
                       "VALUES (?, ?, '23', ?, ?, ?, ?)",
                       {zakupy, QString::fromLatin1(numer), year, month, year, month});
    // Builds the reference condition by text comparison. For "3.2024" and ">=" it compares the
    // period with '202403'. The zero is essential: unpadded, '20243' would sort after '202412'.
    const auto textBound = [](const QString &period, const QVariant &box, const char *op) {
        quint8 m = 0;
        qint16 y = 0;
        shell::OkresSplit(box, m, y);
        // A box without a usable month and year sets no bound at that end, so the other box alone
        // limits the rows.
        if (m == 0 || y <= 0)
            return QString();
        return QStringLiteral(" And %1 %2 '%3%4' ")
            .arg(period, QLatin1String(op), QString::number(y), QString::number(m).rightJustified(2, u'0'));
    };
    // The condition starts with " And ", hence the "1 = 1" before it, which also keeps the
    // statement valid when the condition is empty. Ordering by rowid makes the lists comparable
    // whichever way the engine reads the table.
    const auto rowids = [&](const QString &table, const QString &condition) {
        db::Recordset rows =
            base().openRecordset(QStringLiteral("SELECT rowid FROM %1 WHERE 1 = 1 %2 ORDER BY 1").arg(table, condition),
                                 db::RecordsetType::Snapshot);
        QStringList ids;
        for (; !rows.eof(); rows.moveNext())
            ids << rows.value(0).toString();
        return ids;
    };
    for (const auto &b : bounds)
        for (bool vat : {false, true}) {
            // Right('0' & month, 2) turns 3 into 03 and leaves 12 alone, matching the padding in
            // textBound.
            const QString period = vat ? QStringLiteral("CStr(rokvat) & Right('0' & CStr(miesvat),2)")
                                       : QStringLiteral("CStr(rok) & Right('0' & CStr(miesiac),2)");
            const QString text = textBound(period, b.first, ">=") + textBound(period, b.last, "<=");
            const QString indexed =
                analyses::periodCondition({QStringLiteral("B"), QStringLiteral("R"), b.first, b.last}, vat);
            // The VAT period is tried on the purchase tables only; the sales tables are compared
            // by their ordinary period.
            for (const char *table :
                 vat ? std::vector{"zadok", "zapoz"} : std::vector{"fadok", "fapoz", "zadok", "zapoz"}) {
                const QStringList expected = rowids(QLatin1String(table), text);
                EXPECT_EQ(rowids(QLatin1String(table), indexed), expected)
                    << table << " " << b.first.toString().toStdString() << " - " << b.last.toString().toStdString();
                // Equal rows are not enough when neither box sets a bound: the condition must then
                // be no text at all.
                if (text.isEmpty()) {
                    EXPECT_EQ(indexed, QString());
                }
            }
        }
    // Each table's period is read through an index, not by a pass over all its rows.
    const QString plan = QStringLiteral("SELECT * FROM %1 WHERE 1 = 1 %2");
    for (const auto &[table, vat] : {std::pair{"fadok", false}, std::pair{"fapoz", false}, std::pair{"zadok", false},
                                     std::pair{"zadok", true}, std::pair{"zapoz", true}}) {
        const QString condition = analyses::periodCondition(
            {QStringLiteral("B"), QStringLiteral("R"), QStringLiteral("2.2024"), QStringLiteral("3.2024")}, vat);
        // The statement goes straight to SQLite, so it is translated first, as openRecordset is
        // not there to do it. EXPLAIN QUERY PLAN is put in front only after the translation.
        const QString sql = QStringLiteral("EXPLAIN QUERY PLAN ") +
                            base().connection()->translate(plan.arg(QLatin1String(table), condition));
        sqlite3_stmt *stmt = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(base().handle(), sql.toUtf8().constData(), -1, &stmt, nullptr), SQLITE_OK);
        QString detail;
        // Column 3 of a query plan row is its readable detail; a plan may have several rows, so
        // they are joined.
        while (sqlite3_step(stmt) == SQLITE_ROW)
            detail += QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 3)));
        // Finalized before the check, since an open statement would keep the connection from
        // closing properly.
        sqlite3_finalize(stmt);
        // SELECT * asks for the whole row, so the plan is expected to say "USING INDEX"; an index
        // holding every needed column would read "USING COVERING INDEX" and not match.
        EXPECT_TRUE(detail.contains(QLatin1String("USING INDEX"))) << table << ": " << detail.toStdString();
    }
}

// A column the previous text does not name starts ascending; one it names turns round, and a bare
// "1" counts as ascending. The ", 2" tail also names column 2, so clicking it after "1 ASC, 2"
// gives "2 DESC, 2".
TEST(BalanceSort, HeaderClicksFollowTheSortText)
{
    // Each click from the text the one before left.
    const struct {
        int column;
        const char *after;
    } clicks[] = {{1, "1 DESC, 2"}, {1, "1 ASC, 2"},  {2, "2 DESC, 2"},
                  {3, "3 ASC, 2"},  {3, "3 DESC, 2"}, {7, "7 ASC, 2"}};
    QString sortText = QStringLiteral("1");
    for (const auto &click : clicks) {
        sortText = analyses::SortujKolumne(sortText, click.column);
        EXPECT_EQ(sortText, QString::fromLatin1(click.after)) << "column " << click.column;
    }
    // Without the tail, "1 DESC" does not name column 2, which therefore starts ascending.
    EXPECT_EQ(analyses::SortujKolumne(QStringLiteral("1 DESC"), 2), QStringLiteral("2 ASC, 2"));
}

// Kinds B and V have totals to mark among their breakdowns. Kind B without a grouping builds no
// balance, so nothing is marked there either.
TEST(BalanceSort, TotalsAreMarkedForTheBalanceKindsOnly)
{
    const struct {
        const char *kind;
        const char *grouping;
        bool marked;
    } cases[] = {{"B", "R", true},  {"B", "W", true},  {"V", "V", true}, {"V", "W", true},
                 {"S", "W", false}, {"Z", "F", false}, {"B", "", false}};
    for (const auto &c : cases)
        EXPECT_EQ(analyses::marksTotals(QString::fromLatin1(c.kind), QString::fromLatin1(c.grouping)), c.marked)
            << c.kind << "/" << c.grouping;
}
