// The yearly computation over the seeded database: captions, grid rows and chart series of the four
// twelve-month summaries and the eight breakdowns of 2024; a year without documents; no year; too
// many keys.
#include "AnalysesFixture.h"

#include "analyses/YearlySummary.h"
#include "platform/db/Transaction.h"

#include <QStringList>

using analyses::YearlyChoice;
using analyses::YearlyResult;

namespace {

// A series as "label: value,value,..." month by month, "-" for a month without data.
QString seriesText(const analyses::ChartSeries &series)
{
    // Values are written in SQL form, with a point and without closing zeros: 100.10 reads "100.1"
    // here, where the grid rows have "100,10".
    QStringList points;
    for (const analyses::ChartPoint &point : series.points)
        points << (point.noData ? QStringLiteral("-") : point.value.toSqlString());
    return series.label + QStringLiteral(": ") + points.join(QLatin1Char(','));
}

// One set of choices with everything expected from it. The captions leave out the month's number
// and name, which do open each row: four captions go with six cells.
struct YearCase {
    const char *name;
    const char *kind;
    const char *grouping;
    // For the twelve-month summaries this is "0", the entry for all series. For a breakdown it
    // picks the charted amount: B gross, N net, V the VAT.
    const char *chartValue;
    std::vector<const char *> captions;
    std::vector<const char *> rows;
    // In the form seriesText() gives: the label, then twelve values, January first.
    std::vector<const char *> series;
};

// clang-format off
const std::vector<YearCase> kCases = {
    // March sells and buys 200.30 net: a row with an empty third column.
    {"B_O", "B", "O", "0", {"Sprzedaż netto", "Zakupy netto", "Dochód", "Uwagi"},
     {"1|Styczeń|100,10|80,00|20,10|", "3|Marzec|200,30|200,30||"},
     {"Sprzedaż: 100.1,0,200.3,0,0,0,0,0,0,0,0,0", "Zakupy: 80,0,200.3,0,0,0,0,0,0,0,0,0",
      "Dochód: 20.1,0,0,0,0,0,0,0,0,0,0,0"}},
    // Purchases by their VAT period: the December 2023 document counts in January.
    {"B_V", "B", "V", "0", {"Kwota VAT Sprzedaż", "Kwota VAT Zakupy", "Podatek VAT", "Uwagi"},
     {"1|Styczeń|23,02|20,72|2,30|", "3|Marzec|16,07|34,57|-18,50|"},
     {"Kwota VAT Sprzedaż: 23.02,0,16.07,0,0,0,0,0,0,0,0,0", "Kwota VAT Zakupy: 20.72,0,34.57,0,0,0,0,0,0,0,0,0",
      "Podatek VAT: 2.3,0,-18.5,0,0,0,0,0,0,0,0,0"}},
    {"V_S", "V", "S", "0", {"Sprzedaż brutto", "Sprzedaż netto", "Kwota VAT", "Uwagi"},
     {"1|Styczeń|123,12|100,10|23,02|", "3|Marzec|216,37|200,30|16,07|"},
     {"Brutto: 123.12,0,216.37,0,0,0,0,0,0,0,0,0", "Netto: 100.1,0,200.3,0,0,0,0,0,0,0,0,0",
      "Kwota VAT: 23.02,0,16.07,0,0,0,0,0,0,0,0,0"}},
    {"V_Z", "V", "Z", "0", {"Zakupy brutto", "Zakupy netto", "Kwota VAT", "Uwagi"},
     {"1|Styczeń|110,82|90,10|20,72|", "3|Marzec|184,87|150,30|34,57|"},
     {"Brutto: 110.82,0,184.87,0,0,0,0,0,0,0,0,0", "Netto: 90.1,0,150.3,0,0,0,0,0,0,0,0,0",
      "Kwota VAT: 20.72,0,34.57,0,0,0,0,0,0,0,0,0"}},
    {"S_R", "S", "R", "B", {"Sprzedaż netto", "Kwota VAT", "Sprzedaż brutto", "Rejestr sprzedaży"},
     {"1|Styczeń|100,10|23,02|123,12|Sprzedaż krajowa", "3|Marzec|0,30|0,07|0,37|Sprzedaż krajowa",
      "3|Marzec|200,00|16,00|216,00|Sprzedaż eksport"},
     {"Sprzedaż krajowa: 123.12,-,0.37,-,-,-,-,-,-,-,-,-", "Sprzedaż eksport: -,-,216,-,-,-,-,-,-,-,-,-"}},
    // A line without a marker goes to "(brak)"; the line marked "K" (a purchase marker) is left out.
    {"S_W", "S", "W", "N", {"Sprzedaż netto", "Kwota VAT", "Sprzedaż brutto", "Wyróżnik sprzedaży"},
     {"1|Styczeń|40,05|9,21|49,26|(brak)", "1|Styczeń|60,05|13,81|73,86|Handel", "3|Marzec|200,00|16,00|216,00|Usługi"},
     {"(brak): 40.05,-,-,-,-,-,-,-,-,-,-,-", "Handel: 60.05,-,-,-,-,-,-,-,-,-,-,-",
      "Usługi: -,-,200,-,-,-,-,-,-,-,-,-"}},
    // The series of a rate is labelled by its code.
    {"S_V", "S", "V", "V", {"Sprzedaż netto", "Kwota VAT", "Sprzedaż brutto", "Stawka VAT"},
     {"1|Styczeń|100,10|23,02|123,12|23", "3|Marzec|200,00|16,00|216,00|8", "3|Marzec|0,30|0,07|0,37|zw"},
     {"23: 23.02,-,-,-,-,-,-,-,-,-,-,-", "8: -,-,16,-,-,-,-,-,-,-,-,-", "zw: -,-,0.07,-,-,-,-,-,-,-,-,-"}},
    {"S_F", "S", "F", "B", {"Sprzedaż netto", "Kwota VAT", "Sprzedaż brutto", "Farma płatności"},
     {"1|Styczeń|100,10|23,02|123,12|Gotówka", "3|Marzec|200,30|16,07|216,37|Przelew"},
     {"Gotówka: 123.12,-,-,-,-,-,-,-,-,-,-,-", "Przelew: -,-,216.37,-,-,-,-,-,-,-,-,-"}},
    {"Z_R", "Z", "R", "N", {"Sprzedaż netto", "Kwota VAT", "Sprzedaż brutto", "Rejestr zakupów"},
     {"1|Styczeń|80,00|18,40|98,40|Zakupy krajowe", "3|Marzec|150,30|34,57|184,87|Zakupy krajowe",
      "3|Marzec|50,00|0,00|50,00|Koszty"},
     {"Zakupy krajowe: 80,-,150.3,-,-,-,-,-,-,-,-,-", "Koszty: -,-,50,-,-,-,-,-,-,-,-,-"}},
    {"Z_W", "Z", "W", "B", {"Sprzedaż netto", "Kwota VAT", "Sprzedaż brutto", "Wyróżnik zakupów #1"},
     {"1|Styczeń|80,00|18,40|98,40|Koszty", "3|Marzec|50,00|0,00|50,00|(brak)", "3|Marzec|150,30|34,57|184,87|Koszty"},
     {"(brak): -,-,50,-,-,-,-,-,-,-,-,-", "Koszty: 98.4,-,184.87,-,-,-,-,-,-,-,-,-"}},
    {"Z_2", "Z", "2", "V", {"Sprzedaż netto", "Kwota VAT", "Sprzedaż brutto", "Wyróżnik zakupów #2"},
     {"1|Styczeń|80,00|18,40|98,40|Administracja", "3|Marzec|200,30|34,57|234,87|(brak)"},
     {"(brak): -,-,34.57,-,-,-,-,-,-,-,-,-", "Administracja: 18.4,-,-,-,-,-,-,-,-,-,-,-"}},
    // A purchase without a payment form is shown under "(brak)".
    {"Z_F", "Z", "F", "B", {"Sprzedaż netto", "Kwota VAT", "Sprzedaż brutto", "Farma płatności"},
     {"1|Styczeń|80,00|18,40|98,40|Gotówka", "3|Marzec|50,00|0,00|50,00|(brak)", "3|Marzec|150,30|34,57|184,87|Przelew"},
     {"(brak): -,-,50,-,-,-,-,-,-,-,-,-", "Gotówka: 98.4,-,-,-,-,-,-,-,-,-,-,-", "Przelew: -,-,184.87,-,-,-,-,-,-,-,-,-"}},
};
// clang-format on

QStringList texts(const std::vector<const char *> &list)
{
    // The expected texts hold Polish letters and are read as UTF-8; the codes in choiceOf() are
    // plain ASCII, for which Latin-1 is enough.
    QStringList out;
    for (const char *each : list)
        out << QString::fromUtf8(each);
    return out;
}

// The year is a QVariant so that a test can also pass null or text, as a list box might. "rodzaj"
// and "grupa" fill the two description fields, which none of these tests check.
YearlyChoice choiceOf(const char *kind, const char *grouping, const QVariant &year, const char *chartValue = "B")
{
    return {QString::fromLatin1(kind),
            QStringLiteral("rodzaj"),
            QString::fromLatin1(grouping),
            QStringLiteral("grupa"),
            year,
            QString::fromLatin1(chartValue)};
}

} // namespace

// Adds the case table to the analyses fixture. GoogleTest makes a new fixture object for each
// case, so every case runs set-up and tear-down of its own.
class YearlySummaries : public AnalysesFixture, public ::testing::WithParamInterface<YearCase> {};

// The lists are compared whole, so the order of rows and series counts as well. The cases also
// bear each other out: the March purchases of Z_W, 50.00 + 150.30, make the 200.30 of B_O. V_Z has
// 90.10 for January against 80.00 in B_O because it goes by the VAT period and so takes in the
// 10.10 from December.
TEST_P(YearlySummaries, MatchTheDocumentsOf2024)
{
    const YearCase &c = GetParam();
    const std::optional<YearlyResult> result =
        analyses::ZestawienieMiesiace(base(), choiceOf(c.kind, c.grouping, 2024, c.chartValue));
    // Asserted, since everything below dereferences the result.
    ASSERT_TRUE(result);
    EXPECT_EQ(result->captions, texts(c.captions));
    QStringList rows;
    for (const QStringList &row : result->rows)
        rows << row.join(QLatin1Char('|'));
    EXPECT_EQ(rows, texts(c.rows));
    QStringList series;
    for (const analyses::ChartSeries &each : result->series)
        series << seriesText(each);
    EXPECT_EQ(series, texts(c.series));
}

// Names each run after its case, such as B_O, instead of a bare index. GoogleTest accepts only
// letters, digits and underscores here and needs the names to be unique, which a new entry in the
// table has to respect.
INSTANTIATE_TEST_SUITE_P(KindsAndGroupings, YearlySummaries, ::testing::ValuesIn(kCases),
                         [](const auto &each) { return std::string(each.param.name); });

// Shows the difference between the two sorts of result when nothing is found: a balance still has
// its three fixed series, filled with zeros, while a breakdown makes its series from the keys it
// meets and so has none.
TEST_F(AnalysesFixture, AYearWithoutDocumentsLeavesOnlyTheCaptions)
{
    const std::optional<YearlyResult> summary = analyses::ZestawienieMiesiace(base(), choiceOf("B", "O", 2022));
    ASSERT_TRUE(summary);
    EXPECT_TRUE(summary->rows.isEmpty());
    // The count is asserted so that the loop below cannot pass merely by having no series to go
    // through.
    ASSERT_EQ(summary->series.size(), 3);
    for (const analyses::ChartSeries &series : summary->series)
        EXPECT_EQ(seriesText(series), series.label + QStringLiteral(": 0,0,0,0,0,0,0,0,0,0,0,0"));
    const std::optional<YearlyResult> breakdown = analyses::ZestawienieMiesiace(base(), choiceOf("Z", "F", 2022));
    ASSERT_TRUE(breakdown);
    EXPECT_TRUE(breakdown->rows.isEmpty());
    EXPECT_TRUE(breakdown->series.isEmpty());
}

TEST_F(AnalysesFixture, TheYearIsAWholeNumberOrNothingIsComputed)
{
    // The whole value has to be a number: "2024 Or 1=1" begins with a valid year and is refused
    // all the same, so no such text gets into a query.
    for (const QVariant &year : {QVariant(), QVariant(QString()), QVariant(QStringLiteral("2024 Or 1=1"))})
        EXPECT_THROW(analyses::ZestawienieMiesiace(base(), choiceOf("S", "R", year)), analyses::NoYearChosen);
    // Outside the lists the year is not even looked at.
    EXPECT_FALSE(analyses::ZestawienieMiesiace(base(), choiceOf("S", "O", QVariant())));
    EXPECT_FALSE(analyses::ZestawienieMiesiace(base(), choiceOf("", "", 2024)));
}

// Tests the limit from both sides: three keys above it the breakdown throws, exactly at it the
// result is complete.
TEST_F(AnalysesFixture, MoreThanAThousandKeysEndTheBreakdown)
{
    // One transaction around all the inserts saves a commit for each of them. It is committed
    // before the computation reads the table.
    db::Transaction transaction(base());
    // Each document gets a payment form of its own, 1000 + i, and the breakdown is by payment
    // form, so every row adds one key. All are dated May 2024, inside the year asked for.
    for (int i = 1; i <= analyses::kMostKeys; ++i)
        base().execute("INSERT INTO zadok (Indrza, Inddok, Numer, Data, Miesiac, Rok, Indfpl, WartNetto) "
                       "VALUES (?, 'FZ', ?, ?, 5, 2024, ?, 1)",
                       {zakupy, QStringLiteral("K/%1").arg(i), QDate(2024, 5, 10), 1000 + i});
    transaction.commit();
    // The seeded documents bring three keys more.
    EXPECT_THROW(analyses::ZestawienieMiesiace(base(), choiceOf("Z", "F", 2024)), std::overflow_error);
    // Takes away as many keys as the seeded documents add, which brings the count down to
    // kMostKeys exactly.
    base().execute("DELETE FROM zadok WHERE Numer = 'K/1'");
    base().execute("DELETE FROM zadok WHERE Numer = 'K/2'");
    base().execute("DELETE FROM zadok WHERE Numer = 'K/3'");
    const std::optional<YearlyResult> full = analyses::ZestawienieMiesiace(base(), choiceOf("Z", "F", 2024));
    ASSERT_TRUE(full);
    // The limit itself is still allowed: no key is dropped and none are merged.
    EXPECT_EQ(full->series.size(), analyses::kMostKeys);
}

// The twelve-month summaries list their series by number, 0 meaning all of them. The breakdowns
// list amounts by letter. These are the same values the window passes on as the chart choice.
TEST(YearlyLists, ChartBoxFollowsKindAndGrouping)
{
    const struct {
        const char *kind;
        const char *grouping;
        const char *list;
    } cases[] = {{"B", "O", "LIST 0;Wszystko|1;Sprzedaż|2;Zakupy|3;Dochód"},
                 {"B", "V", "LIST 0;Wszystko|1;Kwota VAT Sprzedaż|2;Kwota VAT Zakupy|3;Podatek VAT"},
                 {"V", "Z", "LIST 0;Wszystko|1;Wartość brutto|2;Wartość netto|3;Kwota VAT"},
                 {"S", "R", "LIST B;Wartość brutto|N;Wartość netto|V;Kwota VAT"},
                 {"B", "", "LIST B;Wartość brutto|N;Wartość netto|V;Kwota VAT"}};
    // All pairs run in one test, so the failure text names the kind and grouping that went wrong.
    for (const auto &c : cases)
        EXPECT_EQ(analyses::yearlyChartList(QString::fromLatin1(c.kind), QString::fromLatin1(c.grouping)),
                  QString::fromUtf8(c.list))
            << c.kind << "/" << c.grouping;
}
