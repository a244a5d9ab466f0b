// Parameter rows turned into a condition, a sort order and a description; WHERE and ORDER parts cut
// from finished statements.
#include "reports/ReportConditions.h"
#include "support/Profile.h"

#include <QDate>

#include <gtest/gtest.h>

using reports::RepParamList;
using reports::RepParamRow;

namespace {

// Builds parameter rows by hand, has RepWhereBuild turn them into a condition, a sort order and a
// description, and compares the three texts. Small helpers make the rows that recur, and list()
// puts them in the form the builder reads. The builder also writes into the rows it is given, so
// the tests pass copies and look at the rows afterwards. The last test cuts WHERE and ORDER parts
// out of finished SQL text and uses none of these helpers.
RepParamRow row(const char *caption, const char *clause, const char *dataType, const QVariant &value,
                const char *text = "", const char *field = "", const char *op = "")
{
    RepParamRow made;
    made.Caption = QString::fromUtf8(caption);
    made.Clause = clause;
    made.DataType = dataType;
    made.Value = value;
    made.Text = QString::fromUtf8(text);
    made.SqlField = field;
    made.Operator = op;
    return made;
}

// Puts a blank row at index 0, so the first real row has position 1, as in the catalogue. Without
// it the builder would pass over the first row of a case.
RepParamList list(std::initializer_list<RepParamRow> rows)
{
    RepParamList made{RepParamRow{}};
    made.append(rows);
    return made;
}

// A null value stands for all registers and adds no condition. The shown text is the same whatever
// the value, so the description always names this register when the row counts.
RepParamRow rejestr(const QVariant &value)
{
    return row("Rejestr", "WHERE", "NUMBER", value, "Sprzedaż krajowa", "fadok.Indrsp", "=");
}
// The value stays 1 March 2024 and only the text varies, which shows that the condition is made
// from the text: a bad text fails the row although the value is a good date.
RepParamRow odDaty(const char *text)
{
    return row("Od daty", "WHERE", "DATE", QDate(2024, 3, 1), text, "fadok.datawyst", ">=");
}
RepParamRow sortuj(const QVariant &value)
{
    return row("Sortuj wg kolumny", "ORDER", "TEXT", value);
}
RepParamRow porzadek(const QVariant &value)
{
    return row("Porządek sortowania", "SORT", "TEXT", value);
}

struct Case {
    const char *name;
    RepParamList rows;
    const char *condition;
    const char *order;
    const char *description;
};

} // namespace

TEST(RepWhereBuild, RowsMakeTheConditionOrderAndDescription)
{
    // Numbers and dates take the database's form in the condition, while the description keeps the
    // text shown. So 0.5 shown as "0,5" gives "x > 0.5" and "Płatność > 0,5". Conditions are
    // joined by And and end with a space; descriptions are joined by a semicolon.
    const Case cases[] = {
        {"a date and the all-values register", list({odDaty("01.03.2024"), rejestr(QVariant())}),
         "fadok.datawyst >= DateValue('01.03.2024') ", "", "Od daty >= 01.03.2024"},
        {"a date shown with the year first is written in the short form", list({odDaty("2024-03-01"), rejestr(2)}),
         "fadok.datawyst >= DateValue('01.03.2024') And fadok.Indrsp = 2 ", "",
         "Od daty >= 2024-03-01; Rejestr = Sprzedaż krajowa"},
        {"a text with an apostrophe, an empty operator shown as =",
         list({row("Dokument", "WHERE", "TEXT", "KF'VAT", "KF'VAT", "fadok.inddok")}), "fadok.inddok = 'KF''VAT' ", "",
         "Dokument = KF'VAT"},
        {"numbers as the database reads them",
         list({row("Płatność", "WHERE", "NUMBER", 0.5, "0,5", "x", ">"),
               row("Grupa", "WHERE", "NUMBER", "-3", "", "swkon.Indgko")}),
         "x > 0.5 And swkon.Indgko = -3 ", "", "Płatność > 0,5; Grupa = "},
        {"order and direction", list({sortuj("3"), porzadek("DESC")}), "", "ORDER BY 3 DESC", ""},
        {"order without a direction", list({sortuj("6,5")}), "", "ORDER BY 6,5", ""},
        {"a direction before the order gives none", list({porzadek("DESC"), sortuj("3")}), "", "ORDER BY 3", ""},
        {"a later order replaces an earlier one", list({sortuj("3"), sortuj("4"), porzadek("ASC")}), "",
         "ORDER BY 4 ASC", ""},
        {"option rows and option types add nothing",
         list({row("Miesiąc", "PARAM", "STRING", "5.2024"), row("Duplikat", "", "TEXT", "Tak"),
               row("Przesunięcie", "WHERE", "NUMER", 3)}),
         "", "", ""},
    };
    for (const Case &c : cases) {
        // The builder fills in empty operators, so it gets a copy and the constant table stays as
        // written.
        RepParamList rows = c.rows;
        const reports::RepWhere built = reports::RepWhereBuild(rows);
        EXPECT_EQ(built.condition, QString::fromUtf8(c.condition)) << c.name;
        EXPECT_EQ(built.order, QString::fromUtf8(c.order)) << c.name;
        EXPECT_EQ(built.description, QString::fromUtf8(c.description)) << c.name;
        // Starts at 1 because the blank row at index 0 is not read and keeps its empty operator.
        for (int position = 1; position < rows.size(); ++position)
            EXPECT_FALSE(rows[position].Operator.isEmpty()) << c.name << ": the operator is written back";
    }
}

// A failed row ends the reading, and the description becomes the error with the row's caption. An
// order made before it stays: "3" followed by a bad register still gives ORDER BY 3, while an
// order after the bad register is never reached.
TEST(RepWhereBuild, AValueThatCannotBeWrittenFailsItsRow)
{
    const Case cases[] = {
        {"a number row holding text", list({sortuj("3"), rejestr("2 OR 1=1"), odDaty("01.03.2024")}), "", "ORDER BY 3",
         "błąd parametru: Rejestr"},
        {"a date text that is no date", list({odDaty("1') Or (1=1")}), "", "", "błąd parametru: Od daty"},
        {"an order that is no column list", list({sortuj("3; DROP TABLE fadok")}), "", "",
         "błąd parametru: Sortuj wg kolumny"},
        {"an order naming a column", list({sortuj("fadok.Numer")}), "", "", "błąd parametru: Sortuj wg kolumny"},
        {"a direction other than ASC or DESC", list({sortuj("3"), porzadek("DESC, 1")}), "", "ORDER BY 3",
         "błąd parametru: Porządek sortowania"},
        {"the rows after a failed one are not read", list({rejestr("x"), sortuj("4")}), "", "",
         "błąd parametru: Rejestr"},
    };
    for (const Case &c : cases) {
        RepParamList rows = c.rows;
        const reports::RepWhere built = reports::RepWhereBuild(rows);
        EXPECT_EQ(built.condition, QString::fromUtf8(c.condition)) << c.name;
        EXPECT_EQ(built.order, QString::fromUtf8(c.order)) << c.name;
        EXPECT_EQ(built.description, QString::fromUtf8(c.description)) << c.name;
    }
}

// Document numbers are compared through a key made of year, month and number, which the lookup
// supplies. A number it cannot find drops its row without the error text that a bad value causes.
TEST(RepWhereBuild, DocumentRowsCompareTheDocumentsKey)
{
    RepParamRow from = row("Od numeru", "WHERE", "NUMDOK", "FV 7/03/24", "FV 7/03/24", "", ">=");
    from.KeyTable = "fadok";
    from.RegisterTable = "swrsp";
    from.KeyValue = 2;
    // The copy keeps the tables, the key value and the operator, so the two rows differ only in
    // caption and number.
    RepParamRow to = from;
    to.Caption = "Do numeru";
    to.Value = "brak";
    RepParamList rows = list({from, to});
    QStringList asked;
    const auto lookup = [&asked](const QString &table, const QString &registers, const QVariant &key,
                                 const QVariant &number, QString &found) {
        // Each call is noted with its arguments, to show at the end that both rows were looked up,
        // in order and with their own register key.
        asked << table + "/" + registers + "/" + key.toString() + "/" + number.toString();
        if (number != "FV 7/03/24")
            return false;
        found = "20240300007";
        return true;
    };
    const reports::RepWhere built = reports::RepWhereBuild(rows, lookup);
    // Month is padded to two digits and number to five, so comparing as text gives the order of
    // the documents. Year 2024, month 3 and number 7 make 20240300007, the key returned above.
    const QString expression = "Cstr(fadok.Rok) & Right('0' & Cstr(fadok.Miesiac),2) & "
                               "Right('00000' & Cstr(val(fadok.Numer)),5)";
    EXPECT_EQ(built.condition, expression + " >= '20240300007' ");
    EXPECT_EQ(built.description, "Od numeru >= FV 7/03/24") << "a document that does not exist is left out";
    // The row came without a column; the builder writes the expression it used back into it.
    EXPECT_EQ(rows[1].SqlField, expression);
    EXPECT_EQ(asked, QStringList({"fadok/swrsp/2/FV 7/03/24", "fadok/swrsp/2/brak"}));
}

TEST(SqlParts, WhereAndOrderCountOutsideLiteralsBracketsAndSubqueries)
{
    struct Cut {
        const char *sql;
        const char *where;
        const char *order;
    };
    // The WHERE part runs up to the outer ORDER and keeps GROUP BY and HAVING. The double space
    // after WHERE is the one from the statement behind one that is added. Only capitals are
    // recognised, and a WHERE with nothing after it gives an empty part.
    const Cut cuts[] = {
        {"SELECT * FROM swkon WHERE Aktywny = True ORDER BY Nazwa", "WHERE  Aktywny = True ", "ORDER BY Nazwa"},
        {"SELECT * FROM swkon WHERE Nazwa = 'x' GROUP BY Nazwa HAVING Count(*) > 1",
         "WHERE  Nazwa = 'x' GROUP BY Nazwa HAVING Count(*) > 1", ""},
        {"SELECT * FROM swkon", "", ""},
        {"SELECT * FROM swkon where Aktywny = True order by Nazwa", "", ""},
        {"SELECT * FROM swkon WHERE", "", ""},
        {"SELECT * FROM swkon WHERE Nazwa Like 'ORDER WHERE*' ORDER BY Nazwa", "WHERE  Nazwa Like 'ORDER WHERE*' ",
         "ORDER BY Nazwa"},
        {"SELECT [WHERE], [ORDER] FROM x WHERE [ORDER] = 1", "WHERE  [ORDER] = 1", ""},
        {"SELECT * FROM swkon WHERE Indkon IN (SELECT Indkon FROM fadok WHERE Numer = 'A' ORDER BY Numer) ORDER BY 1",
         "WHERE  Indkon IN (SELECT Indkon FROM fadok WHERE Numer = 'A' ORDER BY Numer) ", "ORDER BY 1"},
        {"SELECT * FROM swkon ORDER BY Nazwa", "", "ORDER BY Nazwa"},
    };
    for (const Cut &cut : cuts) {
        EXPECT_EQ(reports::SqlWhereGet(QString::fromUtf8(cut.sql)), QString::fromUtf8(cut.where)) << cut.sql;
        EXPECT_EQ(reports::SqlOrderGet(QString::fromUtf8(cut.sql)), QString::fromUtf8(cut.order)) << cut.sql;
    }
}
