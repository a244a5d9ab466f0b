// Document numbers: templates, the last and the next number of a register, closed months, empty
// registers and document sort keys, over a real database.
#include "NumberingFixture.h"

#include "registers/Numbering.h"

#include <vector>

using registers::noDocumentDate;

namespace {

// The date alone places the document in a month and year; the number may be any text.
struct Document {
    QString number;
    QDate date;
};

// The fields last, counter and lastDate are what NumerOstatni should give for the date, and
// proposed is what NumerNowy should give.
struct NumberingCase {
    const char *name;
    NumberingFixture::Numbering numbering;
    std::vector<Document> documents;
    QDate date;
    QString last;
    qint32 counter;
    // Holds noDocumentDate() when the period has no document. A document whose number has no
    // leading digits still supplies its date, with counter 0.
    QDate lastDate;
    QString proposed;
};

class NumberingTest : public NumberingFixture {
protected:
    // A sales register of its own for each case, holding the case's documents.
    static qint32 registerOf(const NumberingCase &c, int index)
    {
        // The index keeps names unique, which addRegister needs to return the right key.
        const qint32 reg = addRegister("swrsp", QStringLiteral("Rejestr %1").arg(index), c.numbering);
        for (const Document &document : c.documents)
            addSales(reg, document.number, document.date);
        return reg;
    }
};

} // namespace

// The counter is written without padding and the month with two digits: 12 on 5 March 2024 gives
// "12/03/2024" for the full template.
TEST(NumberTemplateTest, BuildsNumbersFromCounterAndDate)
{
    const QDate march(2024, 3, 5);
    const struct {
        qint32 counter;
        QDate date;
        // A QVariant, so that a Null template can be passed; it yields an empty number.
        QVariant numberTemplate;
        QString expected;
    } cases[] = {
        {12, march, "Numer/Miesiąc/Rok[4]", "12/03/2024"},
        {12, march, "Numer/Rok[2]/ABC", "12/24/ABC"},
        {12, march, "Numer", "12"},
        {3, QDate(2009, 11, 30), "Numer/Miesiąc/Rok[2]", "3/11/09"},
        {0, march, "Numer/Rok[4]/Miesiąc", "0/2024/03"},
        // A free text "Numer" is the counter too.
        {7, march, "Numer/Numer", "7/7"},
        // A part without "/" before it anywhere is free text.
        {7, march, "NumerMiesiąc", "7Miesiąc"},
        // Once recognised, every occurrence is replaced, with or without its slash.
        {7, march, "Numer/Rok[2]Rok[2]", "7/2424"},
        {7, march, QVariant(), ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(registers::NumberUtworz(c.counter, c.date, c.numberTemplate), c.expected)
            << c.numberTemplate.toString().toStdString();
}

TEST_F(NumberingTest, LastAndNextNumberOfARegister)
{
    const QDate march(2024, 3, 5);
    // clang-format off
    const NumberingCase cases[] = {
        {"empty month",
         {"Numer/Miesiąc/Rok[4]"},       {},
         march,         "0/03/2024",       0,          noDocumentDate(), "1/03/2024"},
        {"numeric order, not text order",
         {"Numer/Miesiąc/Rok[4]"},       {{"1/03/2024", {2024, 3, 1}}, {"10/03/2024", {2024, 3, 20}},
                                          {"2/03/2024", {2024, 3, 2}}},
         march,         "10/03/2024",      10,         {2024, 3, 20},    "11/03/2024"},
        {"other months do not count under monthly numbering",
         {"Numer/Miesiąc/Rok[4]"},       {{"1/02/2024", {2024, 2, 1}}, {"1/03/2024", {2024, 3, 1}},
                                          {"9/04/2024", {2024, 4, 1}}},
         march,         "1/03/2024",       1,          {2024, 3, 1},     "2/03/2024"},
        {"yearly numbering over several months",
         {"Numer/Rok[4]", false},        {{"1/2024", {2024, 1, 3}}, {"2/2024", {2024, 2, 3}}, {"3/2024", {2024, 2, 9}},
                                          {"4/2024", {2024, 5, 3}}, {"5/2024", {2024, 7, 1}}},
         {2024, 9, 1},  "5/2024",          5,          {2024, 7, 1},     "6/2024"},
        {"a number typed by hand",
         {"Numer/Rok[4]", false},        {{"5/2024", {2024, 1, 3}}, {"7/2024", {2024, 1, 4}}},
         march,         "7/2024",          7,          {2024, 1, 4},     "8/2024"},
        {"numbers of another year are skipped",
         {"Numer", false},               {{"1", {2023, 1, 3}}, {"2", {2023, 2, 3}}, {"3", {2023, 3, 3}},
                                          {"4", {2023, 4, 3}}, {"5", {2023, 5, 3}}},
         march,         "0",               0,          noDocumentDate(), "6"},
        {"numbers of another month are skipped",
         {"Numer/Rok[4]"},               {{"1/2024", {2024, 3, 3}}, {"2/2024", {2024, 3, 4}}},
         {2024, 4, 2},  "0/2024",          0,          noDocumentDate(), "3/2024"},
        {"the last number is rebuilt with the current template and its own date",
         {"Numer/Miesiąc/Rok[4]"},       {{"4/03/24", {2024, 3, 1}}},
         {2024, 3, 28}, "4/03/2024",       4,          {2024, 3, 1},     "5/03/2024"},
        {"a leading fraction rounds half to even",
         {"Numer/Rok[4]", false},        {{"2.5/2024", {2024, 3, 1}}},
         march,         "2/2024",          2,          {2024, 3, 1},     "3/2024"},
        {"an apostrophe in the free text",
         {"Numer/O'K"},                  {{"1/O'K", {2024, 3, 1}}},
         march,         "1/O'K",           1,          {2024, 3, 1},     "2/O'K"},
        {"not numbered automatically",
         {"Numer/Rok[4]", false, false}, {{"3/2024", {2024, 1, 3}}},
         march,         "3/2024",          3,          {2024, 1, 3},     ""},
        // Whatever the numbers' texts, the highest leading number counts.
        {"text after the number, no number at all, leading zeros and a gap",
         {"Numer/Rok[4]", false},        {{"?", {2024, 1, 2}}, {"12a/2024", {2024, 2, 7}}, {"0009/2024", {2024, 2, 8}},
                                          {"1/2024", {2024, 1, 3}}, {"-20/2024", {2024, 3, 1}}, {"abc", {2024, 3, 2}}},
         march,         "12/2024",         12,         {2024, 2, 7},     "13/2024"},
        {"leading zeros and blanks beat a longer text",
         {"Numer/Miesiąc/Rok[4]"},       {{"010/03/2024", {2024, 3, 4}}, {" 9 /03/2024", {2024, 3, 9}},
                                          {"1 1/03/2024", {2024, 3, 8}}},
         march,         "11/03/2024",      11,         {2024, 3, 8},     "12/03/2024"},
        {"only numbers without a leading number",
         {"Numer/Miesiąc/Rok[4]"},       {{"?", {2024, 3, 4}}},
         march,         "0/03/2024",       0,          {2024, 3, 4},     "1/03/2024"},
        // A number typed by hand or built from a date lies beyond what a counter holds.
        {"numbers beyond the counter take no part",
         {"Numer/Miesiąc/Rok[4]"},       {{"5/03/2024", {2024, 3, 2}}, {"20240314001", {2024, 3, 14}},
                                          {"5260001122", {2024, 3, 20}}, {"2147483647.5/03/2024", {2024, 3, 21}}},
         march,         "5/03/2024",       5,          {2024, 3, 2},     "6/03/2024"},
        {"the highest number a counter holds",
         {"Numer/Rok[4]", false},        {{"2147483647.4/2024", {2024, 3, 2}}},
         march,         "2147483647/2024", 2147483647, {2024, 3, 2},     "?"},
    };
    // clang-format on
    int index = 0;
    // Every case has its own register, so the documents of earlier cases cannot influence its
    // numbers.
    for (const NumberingCase &c : cases) {
        SCOPED_TRACE(c.name);
        const qint32 reg = registerOf(c, ++index);
        // Starts at a value no case expects, so a counter of 0 proves that the call wrote it.
        qint32 counter = -1;
        QDate lastDate;
        EXPECT_EQ(registers::NumerOstatni("fadok", "swrsp", "datawyst", reg, c.date, counter, lastDate), c.last);
        EXPECT_EQ(counter, c.counter);
        EXPECT_EQ(lastDate, c.lastDate);
        // An empty result means the register is not numbered automatically, while "?" means that
        // no number could be given. Callers have to tell the two apart.
        EXPECT_EQ(registers::NumerNowy("fadok", "swrsp", "datawyst", reg, c.date), c.proposed);
    }
    // Even the case that ends in "?" shows no message: NumerNowy just returns the mark.
    EXPECT_TRUE(script.asked().empty());
    EXPECT_TRUE(errors.reports().empty());
}

// A numbering whose counter is full gives no next number and names the stored number that stops
// it; a save that needs a number is told so, never handed the failure mark.
TEST_F(NumberingTest, ANumberingThatCannotGoOnNamesTheNumberThatStopsIt)
{
    const QDate may(2026, 5, 20);
    // clang-format off
    const struct {
        const char *name;
        NumberingFixture::Numbering numbering;
        std::vector<Document> documents;
        // The proposed number, or the mark "?" when the counter has nowhere to go.
        QString next;
        // The stored number that blocks the numbering; empty when there is a next number.
        QString stoppedAt;
    } cases[] = {
        {"the last document holds the highest counter",
         {"Numer/Miesiąc/Rok[4]"}, {{"2147483647/05/2026", {2026, 5, 4}}, {"20261214001", {2026, 5, 5}}},
         "?",                  "2147483647/05/2026"},
        // The month restarts the counter but the template keeps no month: April's number is taken.
        {"every number after the last one is taken",
         {"Numer/Rok[4]"},         {{"2147483646/2026", {2026, 5, 4}}, {"2147483647/2026", {2026, 4, 30}}},
         "?",                  "2147483647/2026"},
        {"one below the highest",
         {"Numer/Miesiąc/Rok[4]"}, {{"2147483646/05/2026", {2026, 5, 4}}},
         "2147483647/05/2026", ""},
    };
    // clang-format on
    int index = 0;
    // In the first case 20261214001 is above 2147483647 and takes no part, so the document with
    // the highest counter is the one named. In the second, May ends at 2147483646 and the only
    // number left, 2147483647/2026, already belongs to an April document, which is therefore named
    // although it lies outside the month.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const qint32 reg = addRegister("swrsp", QStringLiteral("Pełny %1").arg(++index), c.numbering);
        for (const Document &document : c.documents)
            addSales(reg, document.number, document.date);
        // One call returns the next number together with the number that stops it, so both can be
        // checked against the same state of the register.
        const registers::NumeracjaOkresu numbers = registers::NumeryOkresu("fadok", "swrsp", "datawyst", reg, may);
        EXPECT_EQ(numbers.next, c.next);
        EXPECT_EQ(numbers.stoppedAt, c.stoppedAt);
        ui::Script told;
        // True lets the save go on and shows nothing. False comes with exactly one message, which
        // names the blocking number.
        EXPECT_EQ(registers::NumerNowyDostepny(numbers), c.stoppedAt.isEmpty());
        EXPECT_EQ(told.texts(),
                  c.stoppedAt.isEmpty() ? QStringList() : QStringList{registers::numberingStopped(c.stoppedAt)});
    }
    // The blank at the end of the searched text makes sure the number stands whole in the message
    // and runs into nothing else.
    EXPECT_TRUE(registers::numberingStopped("2147483647/05/2026").contains("nr 2147483647/05/2026 "));
    EXPECT_TRUE(errors.reports().empty());
}

// The same functions serve three document tables. Only the table, register and date column names
// passed in differ, and they have to belong together.
TEST_F(NumberingTest, PurchaseAndCashRegistersAreNumberedAlike)
{
    const qint32 purchases = addRegister("swrza", "Zakupy", {"Numer/Rok[4]", false});
    addPurchase(purchases, "1/2024", {2024, 2, 1});
    // The document is from February and the date from June: yearly numbering carries the counter
    // on across months.
    EXPECT_EQ(registers::NumerNowy("zadok", "swrza", "data", purchases, {2024, 6, 1}), "2/2024");

    const qint32 cash = addRegister("swrka", "Kasa", {"Numer/Miesiąc/Rok[2]"});
    // The fixture has no helper for cash documents, so month and year are written out here and
    // must agree with the date.
    base().execute("INSERT INTO kadok (indrka, numer, data, miesiac, rok) VALUES (?, '1/06/24', ?, 6, 2024)",
                   {cash, QDate(2024, 6, 3)});
    EXPECT_EQ(registers::NumerNowy("kadok", "swrka", "data", cash, {2024, 6, 9}), "2/06/24");
    QDate lastDate;
    // "Data" is accepted here and "data" above: the case of a column name makes no difference.
    EXPECT_EQ(registers::NumerOstatniKartoteki("kadok", "swrka", "Data", cash, lastDate), "1/06/24");
    EXPECT_EQ(lastDate, QDate(2024, 6, 3));
}

// Three ways to have no template: an empty text, a Null and a register that does not exist. All
// three give the same answers from the numbering functions and differ just in the template left in
// the record.
TEST_F(NumberingTest, RegisterWithoutUsableTemplate)
{
    const qint32 empty = addRegister("swrsp", "Bez szablonu", {""});
    // The null string is stored as Null by addRegister, unlike the empty text above.
    const qint32 none = addRegister("swrsp", "Bez wartości", {QString()});
    for (const qint32 reg : {empty, none, qint32(999)}) {
        SCOPED_TRACE(reg);
        registers::NumerSzablonRec rec;
        rec.NumAuto = true;
        EXPECT_FALSE(registers::NumerSzablonOdczyt("swrsp", reg, rec));
        // For the register that does not exist the record ends with "Numer". That looks like a
        // usable template, so a caller must go by the returned false and not by the text.
        EXPECT_EQ(rec.NumSzablon, reg == 999 ? "Numer" : "");
        EXPECT_EQ(registers::NumerNowy("fadok", "swrsp", "datawyst", reg, {2024, 3, 5}), "?");

        // Created after the call to NumerNowy, so the single message expected below belongs to
        // NumerOstatni alone.
        ui::Script told;
        // Counter and date get recognisable values to show that NumerOstatni leaves both untouched
        // when there is no template.
        qint32 counter = 77;
        QDate lastDate(2024, 1, 1);
        EXPECT_EQ(registers::NumerOstatni("fadok", "swrsp", "datawyst", reg, {2024, 3, 5}, counter, lastDate), "");
        EXPECT_EQ(told.texts(), QStringList{"Brak definicji sposobu numeracji. Zdefiniuj sposób numeracji - menu "
                                            "Narzędzia polecenie Parametry rejestru."});
        EXPECT_EQ(told.asked().at(0).icon, ui::Icon::Exclamation);
        EXPECT_EQ(counter, 77);
        EXPECT_EQ(lastDate, QDate(2024, 1, 1));
    }
    // A Null key leaves the record as it was.
    registers::NumerSzablonRec rec{true, true, true, "Numer/Rok[4]"};
    // The record is filled in beforehand, so a template that had been cleared or replaced would
    // show.
    EXPECT_FALSE(registers::NumerSzablonOdczyt("swrsp", QVariant(), rec));
    EXPECT_EQ(rec.NumSzablon, "Numer/Rok[4]");
    EXPECT_TRUE(errors.reports().empty());
}

// Table and column names become part of the SQL text and cannot be bound as values, so the
// functions accept just the names and pairings they know.
TEST_F(NumberingTest, NamesOutsideTheProgramsSetAreRefused)
{
    const qint32 reg = addRegister("swrsp", "Sprzedaż", {"Numer"});
    addSales(reg, "1", {2024, 3, 1});
    qint32 counter = 0;
    QDate lastDate;
    // Both tables exist, but zadok holds purchases and swrsp describes sales registers: the
    // pairing is refused too.
    EXPECT_EQ(registers::NumerOstatni("zadok", "swrsp", "datawyst", reg, {2024, 3, 1}, counter, lastDate), "");
    EXPECT_EQ(
        registers::NumerOstatni("fadok", "swrsp", "datawyst; DELETE FROM fadok", reg, {2024, 3, 1}, counter, lastDate),
        "");
    EXPECT_EQ(registers::NumerNowy("fadok WHERE 1=1 --", "swrsp", "datawyst", reg, {2024, 3, 1}), "?");
    // Failed is a state of its own, so a refused name is mistaken neither for an open month nor
    // for a closed one.
    EXPECT_EQ(registers::ZamknietyRejestr("fadok", "swrsp WHERE 1=1", reg, 3, 2024), registers::MonthState::Failed);
    registers::NumerSzablonRec rec;
    EXPECT_FALSE(registers::NumerSzablonOdczyt("swrsp WHERE 1=1 OR Indrsp", reg, rec));
    // Four reports for five refused calls: NumerNowy answers "?" without adding one. The names
    // passed in are part of the entry, except for ZamknietyRejestr, which gives the document table
    // only.
    EXPECT_EQ(errors.procedures(),
              (QStringList{"NumerOstatni:zadok:swrsp:datawyst", "NumerOstatni:fadok:swrsp:datawyst; DELETE FROM fadok",
                           "ZamknietyRejestr:fadok", "NumerSzablonOdczyt:swrsp WHERE 1=1 OR Indrsp"}));
    EXPECT_FALSE(registers::RekordIstnieje("fadok; DELETE FROM fadok", ""));
    EXPECT_TRUE(registers::RekordIstnieje("fadok", ""));
    EXPECT_FALSE(registers::RekordIstnieje("swvat", ""));
    // The one document is still there, so neither DELETE passed in as part of a name was carried
    // out.
    EXPECT_EQ(base().openRecordset("SELECT Count(*) FROM fadok", db::RecordsetType::Snapshot).value(0).toInt(), 1);
}

// A month counts as closed through its documents, so the state depends on the rows and not on a
// setting of the register.
TEST_F(NumberingTest, ClosedMonthsAndEmptyRegisters)
{
    const qint32 reg = addRegister("swrsp", "Sprzedaż", {"Numer"});
    const qint32 other = addRegister("swrsp", "Inny", {"Numer"});
    addSales(reg, "1/01", {2024, 1, 5}, true);
    addSales(reg, "1/02", {2024, 2, 5}, false);
    addSales(reg, "2/02", {2024, 2, 6}, true);
    addSales(reg, "1/03", {2024, 3, 5}, false);
    // Closed, but in the other register. April has to stay open for the first one, which shows
    // that the check is limited to the register's key.
    addSales(other, "1/04", {2024, 4, 5}, true);

    EXPECT_EQ(registers::ZamknietyRejestr("fadok", "swrsp", reg, 1, 2024), registers::MonthState::Closed);
    EXPECT_EQ(registers::ZamknietyRejestr("fadok", "swrsp", reg, 2, 2024),
              registers::MonthState::Closed); // one closed document is enough
    EXPECT_EQ(registers::ZamknietyRejestr("fadok", "swrsp", reg, 3, 2024), registers::MonthState::Open);
    EXPECT_EQ(registers::ZamknietyRejestr("fadok", "swrsp", reg, 4, 2024), registers::MonthState::Open); // empty: open
    // Without a register key the answer is Closed, although March itself is open in the register
    // above.
    EXPECT_EQ(registers::ZamknietyRejestr("fadok", "swrsp", QVariant(), 3, 2024), registers::MonthState::Closed);

    qint32 count = -1;
    EXPECT_FALSE(registers::PustaKartoteka("fadok", "swrsp", reg, count));
    // All periods are counted, 1 + 2 + 1 documents, and the other register's document is left out.
    EXPECT_EQ(count, 4);
    const qint32 empty = addRegister("swrsp", "Pusty", {"Numer"});
    EXPECT_TRUE(registers::PustaKartoteka("fadok", "swrsp", empty, count));
    // A Null key counts as an empty register here, whereas the closed-month check treats it as
    // closed.
    EXPECT_TRUE(registers::PustaKartoteka("fadok", "swrsp", QVariant(), count));
    EXPECT_TRUE(errors.reports().empty());
}

// Unlike NumerOstatni, this returns the text as it was saved: "2/02/24" is not rebuilt to
// "2/02/2024" although the template now asks for a four-digit year.
TEST_F(NumberingTest, LastNumberOverAllPeriodsIsTheStoredOne)
{
    const qint32 reg = addRegister("swrsp", "Sprzedaż", {"Numer/Miesiąc/Rok[4]"});
    QDate lastDate;
    // No documents is an ordinary result, an empty number with the no-document date, and not an
    // error.
    EXPECT_EQ(registers::NumerOstatniKartoteki("fadok", "swrsp", "datawyst", reg, lastDate), "");
    EXPECT_EQ(lastDate, noDocumentDate());

    // Counters 9 and 10 are higher than 2 but belong to earlier months. The latest period comes
    // first, and within February 2024 number 2 beats number 1.
    addSales(reg, "9/12/2023", {2023, 12, 30});
    addSales(reg, "2/02/24", {2024, 2, 7});
    addSales(reg, "10/01/2024", {2024, 1, 31});
    addSales(reg, "1/02/2024", {2024, 2, 1});
    EXPECT_EQ(registers::NumerOstatniKartoteki("fadok", "swrsp", "datawyst", reg, lastDate), "2/02/24");
    EXPECT_EQ(lastDate, QDate(2024, 2, 7));
}

// A key is the year in four digits, the month in two and the counter in five: number 12 of March
// 2024 gives 2024 + 03 + 00012. The fixed length of eleven is what lets keys be compared as plain
// text.
TEST_F(NumberingTest, DocumentSortKeys)
{
    const qint32 reg = addRegister("swrsp", "Sprzedaż", {"Numer/Miesiąc/Rok[4]"});
    addSales(reg, "12/03/2024", {2024, 3, 5});
    // The apostrophe checks that a number is looked up correctly when it contains the SQL quote
    // character.
    addSales(reg, "7/O'K", {2024, 11, 5});
    // Inserted directly because addSales takes the year from the date, and this row needs the year
    // 999 beside a date in 2024. Its key would have ten characters.
    base().execute("INSERT INTO fadok (Indrsp, Inddok, Numer, Datawyst, Miesiac, Rok) "
                   "VALUES (?, 'FVAT', '1', ?, 1, 999)",
                   {reg, QDate(2024, 1, 1)});
    const struct {
        QVariant number;
        // False covers a number that is not stored, a Null number and a key of the wrong length
        // alike; the key is then empty.
        bool found;
        QString key;
    } cases[] = {
        {"12/03/2024", true, "20240300012"},
        {"7/O'K", true, "20241100007"},
        {"13/03/2024", false, ""},
        {"1", false, ""}, // a year of three digits gives a key of another length
        {QVariant(), false, ""},
    };
    for (const auto &c : cases) {
        // A new variable for each case, so a key found earlier cannot pass for the result of a
        // failed search.
        QString key;
        EXPECT_EQ(registers::DokumentKlucz("fadok", "swrsp", reg, c.number, key), c.found)
            << c.number.toString().toStdString();
        EXPECT_EQ(key, c.key);
    }
    QString key;
    // The number exists, but without a register it is not searched for elsewhere.
    EXPECT_FALSE(registers::DokumentKlucz("fadok", "swrsp", QVariant(), "12/03/2024", key));
    EXPECT_TRUE(errors.reports().empty());
}
