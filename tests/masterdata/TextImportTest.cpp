// The import of contractors and products from Windows-1250 text files: lines, splitting, cells and
// numbers as tables of cases; the external-number test; the dialog driven as a user through the
// simulation and the import, read back from swkon and swpro; its buttons and check boxes; its
// refusals; and a failed import that leaves the table as it was, deleted rows included.
#include "ProductFixture.h"

#include "masterdata/Products.h"
#include "masterdata/TextImport.h"
#include "masterdata/dlgImport.h"
#include "platform/db/Workspace.h"
#include "platform/controls/FlexGrid.h"
#include "platform/controls/ListControls.h"
#include "platform/controls/OrvParam.h"

#include <QCheckBox>
#include <QDateTime>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <sqlite3.h>

namespace {

using masterdata::dlgImport;
using masterdata::ImportTable;

// Polish letters as Windows-1250 writes them.
const QByteArray kLodz("\xA3\xF3\x64\x9F");    // Łódź
// The letters after \xB3 are written as \x61\x64 because a hex escape takes in every hex digit
// that follows: a plain "ad" would be read as part of the same escape. In the next two constants
// the letters after \x9C are n and r, which are no hex digits and can stand as they are.
const QByteArray kZaklad("Zak\xB3\x61\x64");   // Zakład
const QByteArray kWisniewski("Wi\x9Cniewski"); // Wiśniewski
const QByteArray kSrednik("\x9Crednikiem");    // średnikiem

// An existing file of the same name is replaced, so cases that reuse the default name do not see
// each other's bytes. The file is closed when the function returns, which puts its contents on
// disk before the caller reads the path.
QString writeFile(const QTemporaryDir &folder, const QByteArray &bytes, const QString &name = "import.csv")
{
    const QString path = folder.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
    return path;
}

// A line of the given fields, the rest of the columns up to `count` left empty.
QByteArray line(const QMap<int, QByteArray> &fields, int count, const QByteArray &separator)
{
    // Fields are numbered from 0 and each key must be below count. Column A is 0, M is 12 and Q is
    // 16, so a full contractor line has a count of 17 and holds 16 separators.
    QList<QByteArray> all(count);
    for (auto it = fields.cbegin(); it != fields.cend(); ++it)
        all[it.key()] = it.value();
    return all.join(separator);
}

// ---- Lines, fields, cells and numbers -------------------------------------------------------------

TEST(ImportLines, EndAtCrLfOrALoneCrAndReadWindows1250)
{
    // A line end closes a line and does not open another: "x\r\n" is one line, "\r\n\r" is two
    // empty ones and an empty file has none. A lone LF is ordinary data. In the long case the CR
    // is the last byte of a 64 KB block, so a reader that forgot it at the block's edge would take
    // the LF for the start of the next line.
    QTemporaryDir folder;
    const QByteArray longLine(64 * 1024 - 1, 'x'); // its CR ends the first block, its LF begins the next
    const struct {
        QByteArray bytes;
        QStringList lines;
    } cases[] = {
        {"", {}},
        {"a\r\nb\rc\nd", {"a", "b", "c\nd"}},
        {"x\r\n", {"x"}},
        {"\r\n\r", {"", ""}},
        {kLodz + ";" + kZaklad + "\r\n", {"Łódź;Zakład"}},
        {longLine + "\r\ny", {QString::fromLatin1(longLine), "y"}},
    };
    // Only the first 20 bytes go into the failure message, as one of the cases is 64 KB long.
    for (const auto &c : cases)
        EXPECT_EQ(masterdata::readImportLines(writeFile(folder, c.bytes)), c.lines) << c.bytes.left(20).toStdString();
}

TEST(ImportLines, SplitAtEveryWholeSeparatorWithoutRegardToQuotes)
{
    // A separator at the end leaves an empty last field, and an empty line is one empty field. A
    // separator of two characters matches only as a whole, so ";" inside "a;b" is data, and letter
    // case counts: "x" does not split at "X".
    const struct {
        const char *line;
        const char *separator;
        QStringList fields;
    } cases[] = {
        {"abc", ";", {"abc"}},        {"abc;", ";", {"abc", ""}},     {"", ",", {""}},
        {"a;;b", ";;", {"a", "b"}},   {"a;b;;c", ";;", {"a;b", "c"}}, {"\"a,b\",c", ",", {"\"a", "b\"", "c"}},
        {"aXbxc", "x", {"aXb", "c"}}, {"a\tb", "\t", {"a", "b"}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(masterdata::splitImportLine(c.line, c.separator), c.fields) << c.line;
}

TEST(ImportLines, ACellLosesOneLeadingQuoteIsCutThenLosesOneTrailingQuote)
{
    // The order of the steps shows with "abcdefghij" in quotes and a length of 10. The leading
    // quote goes first, the cut to 10 then drops the trailing one and all ten letters survive;
    // cutting first would lose the j. With "Kowalski" and a length of 5 the cut leaves Kowal and
    // no quote to remove. Spaces are kept, so a quote behind a leading space is not a leading
    // quote.
    const struct {
        const char *field;
        int length;
        const char *cell;
    } cases[] = {
        {"\"Kowalski\"", 255, "Kowalski"},
        {"\"Kowalski\"", 5, "Kowal"},
        {"\"abcdefghij\"", 10, "abcdefghij"},
        {"\"", 10, ""},
        {"abc\"", 10, "abc"},
        {" a \"\"b\"\" ", 20, " a \"\"b\"\" "},
        {"\"\"x\"\"", 20, "\"x\""},
        {"abcdef", 3, "abc"},
    };
    for (const auto &c : cases) {
        const QString cell = masterdata::importCell(c.field, c.length);
        EXPECT_EQ(cell, c.cell) << c.field;
        EXPECT_FALSE(cell.isNull()) << c.field; // an empty cell is a text
    }
    // The length is the number in the square brackets that end the caption; the star before it and
    // the commas in the text do not matter.
    EXPECT_EQ(masterdata::captionLength("A.Nazwa kontrahenta* [255]"), 255);
    EXPECT_EQ(masterdata::captionLength("M.Odroczenie terminu płatności, w dniach [3]"), 3);
}

TEST(ImportLines, NumbersAreTheirLeadingNumberAndPricesReadACommaAsThePoint)
{
    // Both readings stop at the first character that cannot continue the number and skip spaces,
    // so " 1 2" is 12. They differ at the comma: "7,5" is 7 as a number and 7.5 as a price. Prices
    // are rounded to four decimals with a half going to the even digit: 1.23455 goes up to 1.2346
    // and 1.23465 goes down to the same 1.2346.
    const struct {
        const char *cell;
        double number;
        const char *price;
    } cases[] = {
        {"14", 14, "14"},
        {"7,5", 7, "7.5"},
        {"", 0, "0"},
        {"abc", 0, "0"},
        {" 1 2", 12, "12"},
        {"3.5x", 3.5, "3.5"},
        {"12,50", 12, "12.5"},
        {"-3", -3, "-3"},
        {"1.23455", 1.23455, "1.2346"},
        {"1.23465", 1.23465, "1.2346"},
        {"0,00005", 0, "0"},
    };
    for (const auto &c : cases) {
        EXPECT_DOUBLE_EQ(masterdata::importNumber(c.cell), c.number) << c.cell;
        EXPECT_EQ(masterdata::importPrice(c.cell), *num::Currency::parse(QString::fromLatin1(c.price))) << c.cell;
    }
}

// ---- On the database ------------------------------------------------------------------------------

class TextImport : public ProductFixture {
protected:
    // The base fixture has to be set up first, as the insert needs its open database. The new
    // payment form's key is read back as the highest one.
    void SetUp() override
    {
        ProductFixture::SetUp();
        base().execute(QStringLiteral("INSERT INTO swfpl (nazwa) VALUES ('Przelew 21')"));
        przelew = value(QStringLiteral("SELECT Max(Indfpl) FROM swfpl")).toInt();
    }

    // The name is the same on each call, so a second file replaces the first in the profile
    // folder. A test that needs two files at once must name them through writeFile.
    QString file(const QByteArray &bytes) { return writeFile(profile, bytes); }
    // The parameters go into the rows from 1 on, in order. A list shorter than the table leaves
    // the later rows as they were, which the tests use to leave parameters unset.
    static void choose(dlgImport &dialog, const QVariantList &parameters)
    {
        for (int row = 1; row <= parameters.size(); ++row) {
            dialog.tabParam->setRow(row);
            dialog.tabParam->setValue(parameters.at(row - 1));
        }
    }
    // The click returns only when the simulation has ended, but events are handled while it runs;
    // the tests that stop it depend on that.
    static void simulate(dlgImport &dialog, const QString &path)
    {
        dialog.txtPlik->setText(path);
        dialog.cmdSymulacja->click();
    }
    // The grid's data rows, each as its cells joined by "|", the row number first.
    static QStringList grid(const dlgImport &dialog)
    {
        QStringList rows;
        // Row 0 holds the captions, so the data starts at row 1.
        for (int row = 1; row < dialog.gridSym->Rows(); ++row) {
            QStringList cells;
            for (int col = 0; col < dialog.gridSym->Cols(); ++col)
                cells << dialog.gridSym->TextMatrix(row, col);
            // Empty cells at the end are dropped to keep the expected texts short, but the row
            // number stays even when the row has no data.
            while (cells.size() > 1 && cells.last().isEmpty())
                cells.removeLast();
            rows << cells.join('|');
        }
        return rows;
    }
    static QVariantMap contractorNamed(const QString &name)
    {
        return stored(value(QStringLiteral("SELECT Indkon FROM swkon WHERE Nazwa = ?"), {name}).toInt());
    }
    // A symbol without a product gives an empty map, whose values all read as null. A test for a
    // null price therefore means something only after the product is known to be stored.
    static QVariantMap productOf(const QString &symbol)
    {
        return masterdata::readProduct(
                   base(), value(QStringLiteral("SELECT Indpro FROM swpro WHERE Symbol = ?"), {symbol}).toInt())
            .value_or(QVariantMap());
    }

    qint32 przelew = 0;
};

TEST_F(TextImport, TheExternalNumberTestIgnoresLetterCaseAndTakesAnEmptyNumber)
{
    addContractor("Znany", hurt, {{"NumZew", "Z-9"}});
    EXPECT_FALSE(masterdata::externalNumberNew(base(), "Z-9"));
    EXPECT_FALSE(masterdata::externalNumberNew(base(), "z-9"));
    EXPECT_TRUE(masterdata::externalNumberNew(base(), "Z-1"));
    EXPECT_TRUE(masterdata::externalNumberNew(base(), ""));
    // The number is compared as a plain value. Were it spliced into the condition, its quotes
    // would make the condition true for the stored contractor and the number would count as known.
    EXPECT_TRUE(masterdata::externalNumberNew(base(), "' OR ''='"));
}

TEST_F(TextImport, ContractorsFromAFileThroughTheMenu)
{
    // This contractor makes the second line of the file, with z-9, a known one. The check of
    // differences is on by default and ignores letter case, so Nowak is passed over.
    addContractor("Znany", hurt, {{"NumZew", "Z-9"}});
    const QByteArray sep = ";;";
    // Of the six lines three reach the grid. Nowak is known, "abc;" has no whole ";;" and the last
    // line is empty. The twentieth field of Dwadziescia lies beyond the 17 columns and is ignored.
    const QByteArray bytes = line({{0, "\"" + kZaklad + " " + kLodz + "\""},
                                   {1, "ZL"},
                                   {2, "ZL-SYMBOL-DLUGI"},
                                   {4, kLodz},
                                   {9, ""},
                                   {12, "14"},
                                   {15, "uwagi; ze " + kSrednik},
                                   {16, "Z-1"}},
                                  17, sep) +
                             "\r\n" +
                             line({{0, "Nowak"}, {12, "7,5"}, {16, "z-9"}}, 17, sep) + // a known external number
                             "\r" + "abc;" + "\r\n" +                                  // no separator of two
                             line({{0, kWisniewski}, {1, "W\nX"}}, 2, sep) + "\r\n" +  // a lone LF stays
                             line({{0, "Dwadziescia"}, {12, "abc"}, {19, "ignored"}}, 20, sep) + "\r\n" + "\r\n";
    const QString path = file(bytes);

    ASSERT_TRUE(shell::runCommand(QStringLiteral("mnuSloKontrah")));
    auto *register_ = qobject_cast<framework::RegisterWindowBase *>(shell::findWindow(QStringLiteral("karSWKON")));
    ASSERT_NE(register_, nullptr);

    // The steps are handed over before the menu command, since they run while the command holds
    // the dialog open.
    drive<dlgImport>([&](dlgImport &dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Import danych słownikowych");
        dialog.rbInny->setChecked(true);
        dialog.txtSeparator->setText(";;");
        simulate(dialog, path);
        // Rows are numbered as they are taken, without gaps for the lines passed over. The symbol
        // is cut to its ten characters and the quotes around the name are gone.
        EXPECT_EQ(grid(dialog), (QStringList{"1|Zakład Łódź|ZL|ZL-SYMBOL-||Łódź||||||||14|||uwagi; ze średnikiem|Z-1",
                                             "2|Wiśniewski|W\nX", "3|Dwadziescia||||||||||||abc"}));
        // The column counts from 0 and stops at the last one taken: the last line has 20 fields,
        // but only 17 fit, so it reads 16.
        EXPECT_EQ(dialog.labLicznik->text(), "Symulacja importu, wiersz: 3, kolumna: 16");
        ASSERT_TRUE(dialog.cmdImport->isEnabled());
        // The order is the one of the parameter rows: contractor group, payment form, kind of
        // identifier.
        choose(dialog, {hurt, przelew, "Regon"});
        script.answer(ui::Answer::Yes);
        dialog.cmdImport->click();
        // A finished import switches its button off, so the same rows cannot be written again
        // without a new simulation.
        EXPECT_FALSE(dialog.cmdImport->isEnabled());
    });
    ASSERT_TRUE(shell::runCommand(QStringLiteral("mnuNarzImport")));
    EXPECT_EQ(script.texts(),
              (QStringList{"Dane z tablicy symulacji zostaną wczytane do słownika: Kontrahenci. Wczytać "
                           "dane?",
                           "Dane zostały poprawnie zaimportowane."}));

    // Three imported rows and the contractor added at the start.
    EXPECT_EQ(count(QStringLiteral("SELECT Count(*) FROM swkon")), 4);
    const QVariantMap first = contractorNamed("Zakład Łódź");
    EXPECT_EQ(first.value("Symbol").toString(), "ZL-SYMBOL-");
    EXPECT_EQ(first.value("Miejscowosc").toString(), "Łódź");
    EXPECT_EQ(first.value("Uwagi").toString(), "uwagi; ze średnikiem");
    EXPECT_EQ(first.value("TerDni").toInt(), 14);
    EXPECT_EQ(first.value("NumZew").toString(), "Z-1");
    EXPECT_TRUE(first.value("Aktywny").toBool());
    EXPECT_EQ(first.value("Indgko").toInt(), hurt);
    EXPECT_EQ(first.value("Indfpl").toInt(), przelew);
    EXPECT_EQ(first.value("SymIde").toString(), "Regon");
    EXPECT_EQ(first.value("TerPlat").toString(), "[data]");
    EXPECT_EQ(first.value("Indoso").toString(), "JK");
    EXPECT_LT(first.value("Datazap").toDateTime().secsTo(QDateTime::currentDateTime()), 60);
    EXPECT_EQ(first.value("Poziom").toInt(), 0);
    EXPECT_FALSE(first.value("Faks").isNull()); // an empty cell is an empty text
    EXPECT_EQ(first.value("Faks").toString(), "");
    const QVariantMap second = contractorNamed("Wiśniewski");
    EXPECT_EQ(second.value("Skrot").toString(), "W\nX");
    // Neither an empty term nor the text "abc" stops a row; both are stored as 0 days.
    EXPECT_EQ(second.value("TerDni").toInt(), 0);
    EXPECT_EQ(contractorNamed("Dwadziescia").value("TerDni").toInt(), 0);
    // The register was open before the import and shows the new contractor without being reopened.
    EXPECT_TRUE(shown(*register_, "swkon.Nazwa").contains("Wiśniewski"));
}

// "A.Nazwa kontrahenta*" must hold data: a row without a name is refused by the table check's words
// and the rows around it are stored.
TEST_F(TextImport, AContractorWithoutANameIsRefused)
{
    const QString path = file("Kowalski;K\r\n;Bez nazwy\r\nNowak;N\r\n");
    const qint64 before = count(QStringLiteral("SELECT Count(*) FROM swkon"));
    drive<dlgImport>([&](dlgImport &dialog) {
        dialog.rbSrednik->click();
        simulate(dialog, path);
        // The simulation takes the row without a name; only the import refuses it.
        EXPECT_EQ(grid(dialog), (QStringList{"1|Kowalski|K", "2||Bez nazwy", "3|Nowak|N"}));
        // The group alone is enough for contractors, the other two parameters may stay unset.
        choose(dialog, {hurt});
        script.answer(ui::Answer::Yes);
        dialog.cmdImport->click();
    });
    ASSERT_TRUE(shell::runCommand(QStringLiteral("mnuNarzImport")));
    EXPECT_EQ(script.texts(),
              (QStringList{"Dane z tablicy symulacji zostaną wczytane do słownika: Kontrahenci. Wczytać "
                           "dane?",
                           "Pole [NAZWA KONTRAHENTA] nie może być puste. Wprowadź dane i spróbuj "
                           "ponownie.",
                           "Dane zostały poprawnie zaimportowane."}));
    EXPECT_EQ(count(QStringLiteral("SELECT Count(*) FROM swkon")), before + 2);
    EXPECT_EQ(count(QStringLiteral("SELECT Count(*) FROM swkon WHERE Skrot = 'Bez nazwy'")), 0);
}

TEST_F(TextImport, ContractorTermsAndTheSameNewExternalNumberTwice)
{
    const QString path = file(line({{0, "A"}, {12, "7.5"}, {16, "N-1"}}, 17, ",") + "\r\n" +
                              line({{0, "B"}, {12, "6.5"}, {16, "N-1"}}, 17, ","));
    // Both lines are kept although they share N-1, because the simulation compares external
    // numbers with the table and not with the lines before.
    const QList<QStringList> rows = masterdata::simulateImport(base(), ImportTable::Contractors, path, ",", true);
    ASSERT_EQ(rows.size(), 2);
    // The last argument is left out, so the numbers are not looked up again while writing and both
    // rows are stored. The two empty parameters end up as Null in Indfpl and SymIde.
    ASSERT_TRUE(masterdata::writeImport(base(), ImportTable::Contractors, rows, {hurt, {}, {}}, false, "JK"));
    // A term read with its decimals goes into the whole days as the engine rounds: to the even day.
    EXPECT_EQ(contractorNamed("A").value("TerDni").toInt(), 8);
    // This row tells the roundings apart: 6.5 would become 7 if halves went up, while 7.5 becomes
    // 8 either way.
    EXPECT_EQ(contractorNamed("B").value("TerDni").toInt(), 6);
    EXPECT_TRUE(contractorNamed("B").value("Indfpl").isNull());
    EXPECT_TRUE(contractorNamed("B").value("SymIde").isNull());
}

// Two workstations simulate the same file of differences before either imports: the contractors the
// other one wrote meanwhile (its own connection, committed) are looked up again under the lock and
// passed over, and the user is told how many; a line repeating an external number of the file is
// passed over too.
TEST_F(TextImport, AnOverlappingImportOfDifferencesAddsNothingTwice)
{
    QByteArray bytes;
    // Forty different numbers, and after them a line that repeats the first one in lower case,
    // make 41 lines.
    for (int n = 1; n <= 40; ++n)
        bytes += line({{0, "Firma " + QByteArray::number(n)}, {16, "R-" + QByteArray::number(n)}}, 17, ";") + "\r\n";
    bytes += line({{0, "Firma 1 ponownie"}, {16, "r-1"}}, 17, ";") + "\r\n";
    const QString path = file(bytes);
    const qint64 before = count(QStringLiteral("SELECT Count(*) FROM swkon"));

    const QList<QStringList> elsewhere = masterdata::simulateImport(base(), ImportTable::Contractors, path, ";", true);
    // All 41 lines pass, the repeated number included, as none of them is in the table yet.
    ASSERT_EQ(elsewhere.size(), 41);
    dlgImport dialog;
    dialog.rbSrednik->click();
    ASSERT_TRUE(dialog.cbRoznice->isChecked());
    simulate(dialog, path);
    ASSERT_EQ(grid(dialog).size(), 41);
    choose(dialog, {hurt});

    db::Workspace other;
    // The path needs its qualified name because the fixture's own file() hides the member of the
    // base class.
    db::Database workstation = other.openDatabase(testing_support::ConnectedFixture::file.path());
    // The first 25 rows are written as user AB through the second connection. The closing true
    // asks for the numbers to be looked up again while writing.
    const masterdata::ImportWritten first =
        masterdata::writeImport(workstation, ImportTable::Contractors, elsewhere.mid(0, 25), {hurt}, false, "AB", true);
    ASSERT_TRUE(first);
    EXPECT_EQ(first.passedOver, 0);
    other.close();

    script.answer(ui::Answer::Yes);
    dialog.cmdImport->click();
    // The 26 rows are the 25 written by the other connection and the repeated r-1. The remaining
    // 15 are added, which gives the 40 expected below.
    EXPECT_EQ(script.texts().last(), "Dane zostały poprawnie zaimportowane. Liczba pominiętych wierszy: 26 "
                                     "(kontrahenci o ich numerach zewnętrznych są już w słowniku).");
    EXPECT_EQ(count(QStringLiteral("SELECT Count(*) FROM swkon")), before + 40);
    // The pattern's wildcard is *, not the % of standard SQL.
    EXPECT_EQ(count(QStringLiteral("SELECT Count(*) FROM swkon WHERE NumZew Like 'R-*'")), 40);
    EXPECT_EQ(count(QStringLiteral("SELECT Count(*) FROM swkon WHERE Indoso = 'AB'")), 25);

    // Imported once more, the whole file is passed over.
    const masterdata::ImportWritten again =
        masterdata::writeImport(base(), ImportTable::Contractors, elsewhere, {hurt}, false, "JK", true);
    EXPECT_EQ(again.passedOver, 41);
    EXPECT_EQ(count(QStringLiteral("SELECT Count(*) FROM swkon")), before + 40);
    EXPECT_TRUE(errors.reports().empty());
}

TEST_F(TextImport, ProductsWithTheirPricesAndEveryParameterRequiredInTurn)
{
    // The lines cover the ways a price can read: with a comma, as a text, as zero, as negative and
    // with more than four decimals. The last line has no line end and still counts.
    const QString path = file("P1;K1;Produkt;12,50;abc;uwagi\r\nP2;;Drugi;0;-3\r\nP3;;Trzeci;1.23455;7,5");
    dlgImport dialog;
    dialog.cmbSlownik->setValue("swpro");
    dialog.rbSrednik->setChecked(true);
    simulate(dialog, path);
    ASSERT_TRUE(dialog.cmdImport->isEnabled());
    const QVariantList chosen{towary, "kg", "8"};
    const QStringList refusals{"[grupa produktów] ", "[jednostka miary] ", "[stawka vat] "};
    // Each round sets one more parameter from the front, so the refusal names the first one still
    // missing. The rows of the simulation outlive a refusal, and the fourth round imports them
    // without simulating again.
    for (int set = 0; set <= 3; ++set) {
        choose(dialog, chosen.mid(0, set));
        script.answer(ui::Answer::Yes);
        dialog.cmdImport->click();
        const QString expected = set < 3 ? "Ustaw parametry importu " + refusals.at(set) +
                                               "i spróbuj ponownie. Jeżeli pole jest puste zdefiniuj parametry w "
                                               "odpowiednim słowniku."
                                         : "Dane zostały poprawnie zaimportowane.";
        EXPECT_EQ(script.texts().last(), expected);
        EXPECT_EQ(count(QStringLiteral("SELECT Count(*) FROM swpro")), set < 3 ? 0 : 3);
    }
    const QVariantMap p1 = productOf("P1");
    EXPECT_EQ(masterdata::priceOf(p1.value("Cenazak")), 12.5);
    // A sale price of "abc" reads as 0, and a price of 0 is stored as Null. P2 shows the same for
    // a plain 0 and for -3.
    EXPECT_TRUE(p1.value("Cenanet").isNull());
    EXPECT_EQ(p1.value("Numkat").toString(), "K1");
    EXPECT_EQ(p1.value("Indjed").toString(), "kg");
    EXPECT_EQ(p1.value("Indvat").toString(), "8");
    EXPECT_EQ(p1.value("Indgpr").toInt(), towary);
    EXPECT_TRUE(p1.value("Aktywny").toBool());
    EXPECT_EQ(p1.value("Rysunek").toString(), "");
    EXPECT_TRUE(productOf("P2").value("Cenazak").isNull());
    EXPECT_TRUE(productOf("P2").value("Cenanet").isNull());
    EXPECT_EQ(masterdata::priceOf(productOf("P3").value("Cenazak")), 1.2346);
    EXPECT_EQ(masterdata::priceOf(productOf("P3").value("Cenanet")), 7.5);
}

TEST_F(TextImport, ButtonsAndCheckBoxesFollowTheTableTheSimulationAndTheImport)
{
    const QString path = file("a,b\r\n");
    dlgImport dialog;
    EXPECT_EQ(dialog.cmbSlownik->Text(), "Kontrahenci");
    // One column for the row number and 17 for the fields, so field Q with index 16 stands in grid
    // column 17.
    EXPECT_EQ(dialog.gridSym->Cols(), 18);
    EXPECT_EQ(dialog.gridSym->TextMatrix(0, 17), "Q.Oznaczenie zewnętrzne kontrahenta [20]");
    EXPECT_EQ(dialog.tabParam->paramCount(), 3);
    EXPECT_TRUE(dialog.rbPrzecinek->isChecked());
    EXPECT_TRUE(dialog.cbRoznice->isChecked());
    EXPECT_FALSE(dialog.cbUsun->isEnabled());
    EXPECT_FALSE(dialog.cmdStop->isEnabled());
    EXPECT_FALSE(dialog.cmdImport->isEnabled());

    // Deleting the old rows and importing only the differences exclude each other: the delete box
    // is enabled only while the other is off, and switching that one back on also clears it.
    dialog.cbRoznice->click();
    EXPECT_TRUE(dialog.cbUsun->isEnabled());
    dialog.cbUsun->setChecked(true);
    dialog.cbRoznice->click();
    EXPECT_FALSE(dialog.cbUsun->isChecked());
    EXPECT_FALSE(dialog.cbUsun->isEnabled());

    simulate(dialog, path);
    EXPECT_TRUE(dialog.cmdImport->isEnabled());
    EXPECT_FALSE(dialog.cmdStop->isEnabled());
    // Declining the question writes nothing and keeps the rows ready for another try.
    script.answer(ui::Answer::No);
    dialog.cmdImport->click();
    EXPECT_TRUE(dialog.cmdImport->isEnabled());
    EXPECT_EQ(count(QStringLiteral("SELECT Count(*) FROM swkon")), 0);

    // Changing the table rebuilds the grid and switches the import off, so rows simulated for
    // contractors cannot be written as products.
    dialog.cmbSlownik->setValue("swpro");
    EXPECT_EQ(dialog.gridSym->Cols(), 7);
    EXPECT_EQ(dialog.gridSym->TextMatrix(0, 0), "  ");
    EXPECT_EQ(dialog.gridSym->TextMatrix(0, 6), "F.Uwagi [255]");
    EXPECT_EQ(dialog.tabParam->paramCount(), 3);
    EXPECT_FALSE(dialog.cmdImport->isEnabled());
    // The dialog is never shown here, so isVisible would be false for each control. isVisibleTo
    // tells whether the box would show together with the dialog.
    EXPECT_FALSE(dialog.cbRoznice->isVisibleTo(&dialog));
    EXPECT_FALSE(dialog.cbRoznice->isChecked());
    EXPECT_TRUE(dialog.cbUsun->isEnabled());
}

TEST_F(TextImport, NoSeparatorNoFileOrAnUnreadableFileStopsTheSimulation)
{
    dlgImport dialog;
    // The separator of one's own choice is selected while its text is still empty, so the first
    // simulation stops although its file is good.
    dialog.rbInny->setChecked(true);
    simulate(dialog, file("a,b"));
    dialog.rbPrzecinek->setChecked(true);
    simulate(dialog, "");
    simulate(dialog, profile.filePath("missing.csv"));
    // A folder is answered like a missing file.
    simulate(dialog, profile.path());
    EXPECT_EQ(script.texts(),
              (QStringList{"Nieokreślany separator danych pliku importu. Wskaż separator i spróbuj ponownie",
                           "Brak pliku importu. Wskaż plik z danymi do importu i spróbuj ponownie",
                           "Brak pliku importu. Wskaż plik z danymi do importu i spróbuj ponownie",
                           "Brak pliku importu. Wskaż plik z danymi do importu i spróbuj ponownie"}));
    EXPECT_FALSE(dialog.cmdImport->isEnabled());

    // A good simulation comes first, so that the failing one has rows to clear and an enabled
    // import button to switch off.
    simulate(dialog, file("a,b\r\nc,d"));
    ASSERT_EQ(grid(dialog).size(), 2);
    // A file that opens but cannot be read.
    if (QFile::exists("/proc/self/mem")) {
        // On Linux this file opens, but reading it from its start fails, as nothing is mapped at
        // address 0. Where it does not exist the step is skipped.
        simulate(dialog, "/proc/self/mem");
        EXPECT_EQ(errors.procedures(), QStringList{"Import danych słownikowych:SymulacjaImportu"});
        // Only the caption row is left; the two rows read before are gone.
        EXPECT_EQ(dialog.gridSym->Rows(), 1);
        EXPECT_FALSE(dialog.cmdImport->isEnabled());
    }
}

TEST_F(TextImport, ACellThatWouldBeChangedOnTheWayInStopsTheSimulationNamingItsLineAndColumn)
{
    const QString stop = " Popraw plik importu i spróbuj ponownie.";
    // The NUL case passes its length, 11, because a QByteArray built from a bare pointer would end
    // at the NUL and the cell would look sound. The messages give bytes in decimal: 0x98 is 152
    // and 0x81 is 129.
    const struct {
        const char *what;
        bool products;
        QByteArray line2; // the second line of the file; the first is sound
        QString message;
    } cases[] = {
        {"a price beyond the amounts kept", true, "P2;K2;Drugi;999999999999999;5",
         "Błąd wczytywania danych komórki. Wiersz pliku: 2, kolumna: D.Cena zakupu netto. Cena przekracza "
         "największą kwotę, jaką program może zapisać." +
             stop},
        {"a price of 1e15 as a sale price", true, "P2;K2;Drugi;5;1e15",
         "Błąd wczytywania danych komórki. Wiersz pliku: 2, kolumna: E.Cena sprzedaży netto. Cena przekracza "
         "największą kwotę, jaką program może zapisać." +
             stop},
        {"a NUL byte", false, QByteArray("Druga;Dr\0ug", 11),
         "Błąd wczytywania danych komórki. Wiersz pliku: 2, kolumna: B.Skrót nazwy. Pole zawiera znak o kodzie 0, "
         "którego nie można zapisać w bazie." +
             stop},
        {"a byte Windows-1250 leaves undefined", false, "Druga;Skr\x98t;SYM",
         "Błąd wczytywania danych komórki. Wiersz pliku: 2, kolumna: B.Skrót nazwy. Pole zawiera bajt o kodzie "
         "152, który w stronie kodowej Windows-1250 nie oznacza żadnego znaku." +
             stop},
        {"one more undefined byte", false, "Druga;Skr;S\x81",
         "Błąd wczytywania danych komórki. Wiersz pliku: 2, kolumna: C.Symbol. Pole zawiera bajt o kodzie 129, "
         "który w stronie kodowej Windows-1250 nie oznacza żadnego znaku." +
             stop},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        dlgImport dialog;
        if (c.products)
            dialog.cmbSlownik->setValue("swpro");
        dialog.rbSrednik->setChecked(true);
        // A script of its own for each case keeps the messages apart, so the list below holds just
        // this case's.
        ui::Script local;
        // The first line for contractors carries \xb3, a letter in Windows-1250, which shows that
        // bytes beyond ASCII pass as such. The third line is not reached, so the grid ends with
        // one row.
        simulate(dialog, file((c.products ? "P1;K1;Pierwszy;12,50;15\r\n" : "Pierwsza;Pie\xb3na\r\n") + c.line2 +
                              "\r\nTrzecia;T\r\n"));
        EXPECT_EQ(local.texts(), QStringList{c.message});
        EXPECT_EQ(grid(dialog).size(), 1) << "the rows before it stay in view";
        EXPECT_FALSE(dialog.cmdImport->isEnabled());
    }
    // The highest price the program keeps is still taken.
    dlgImport dialog;
    // The price below is the whole part of 2^63 / 10000, the end of a 64-bit count of
    // ten-thousandths.
    dialog.cmbSlownik->setValue("swpro");
    dialog.rbSrednik->setChecked(true);
    ui::Script local;
    simulate(dialog, file("P1;K1;Pierwszy;922337203685477;1"));
    EXPECT_TRUE(local.texts().isEmpty());
    EXPECT_TRUE(dialog.cmdImport->isEnabled());
}

TEST_F(TextImport, StoppingOrClosingDuringTheSimulationKeepsTheRowsReadAndNoImport)
{
    const QString path = file("a,b\r\nc,d\r\ne,f\r\n");
    dlgImport dialog;
    // A timer of 0 ms fires as soon as the simulation lets events through, which happens after its
    // first row. That is why exactly "a,b" is in the grid.
    QTimer::singleShot(0, &dialog, [&] { dialog.cmdStop->click(); });
    simulate(dialog, path);
    EXPECT_EQ(grid(dialog), QStringList{"1|a|b"});
    EXPECT_FALSE(dialog.cmdImport->isEnabled());
    EXPECT_FALSE(dialog.cmdStop->isEnabled());

    // Cancel during a simulation ends it the same way. The one row counted below is from this run,
    // as each simulation starts with an empty grid.
    QTimer::singleShot(0, &dialog, [&] { dialog.cmdAnuluj->click(); });
    simulate(dialog, path);
    EXPECT_FALSE(dialog.simulating());
    EXPECT_EQ(grid(dialog).size(), 1);
    EXPECT_FALSE(dialog.cmdImport->isEnabled());
}

// Counts the paintings of a widget.
class PaintCount : public QObject {
public:
    // The counter watches from outside as an event filter, so the widget needs no subclass.
    explicit PaintCount(QWidget *widget) { widget->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // The comparison adds 1 for a paint event and 0 for any other. Returning false afterwards
        // passes the event on, so the widget is still drawn.
        paints += event->type() == QEvent::Paint;
        return false;
    }
};

// Drawing the dialog costs far more than reading a row: a simulation that let it draw after every row
// crawled at a hundred rows a second. It draws a frame at a time and still hears "Przerwij".
TEST_F(TextImport, ALongSimulationIsDrawnAFrameAtATimeAndStillStops)
{
    // The row count is part of the file name, so the two files of this test stay separate.
    const auto contractors = [this](int rows) {
        QByteArray bytes;
        for (int i = 1; i <= rows; ++i)
            bytes += "Kontrahent " + QByteArray::number(i) + ",K" + QByteArray::number(i) + "\r\n";
        return writeFile(profile, bytes, QString("kontrahenci-%1.csv").arg(rows));
    };
    constexpr int rows = 3000;
    dlgImport dialog;
    // The page must be in front and the window exposed: a hidden grid is not painted, and the
    // limit on paintings would hold without proving anything.
    dialog.SSTab1->setCurrentIndex(2);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // The filter sits on the viewport because an item view receives the paint events of its cells
    // there.
    const PaintCount grid(dialog.gridSym->viewport());

    simulate(dialog, contractors(rows));
    EXPECT_EQ(dialog.gridSym->Rows(), rows + 1);
    EXPECT_EQ(dialog.labLicznik->text(), "Symulacja importu, wiersz: 3000, kolumna: 1");
    // The grid follows the simulation, so the last row has been scrolled into view.
    EXPECT_TRUE(
        dialog.gridSym->viewport()->rect().intersects(dialog.gridSym->visualItemRect(dialog.gridSym->item(rows, 0))));
    // Drawing after each row would come to about 3000 paintings; the limit here is 300.
    EXPECT_LT(grid.paints, rows / 10);
    EXPECT_TRUE(dialog.cmdImport->isEnabled());

    // A file long enough to be under way when the click comes.
    QTimer::singleShot(20, &dialog, [&] { dialog.cmdStop->click(); });
    // The timer is started before this file is built, but it can fire only once the simulation
    // handles events, so the click falls into the run however long the writing takes.
    simulate(dialog, contractors(dlgImport::MaxRows));
    EXPECT_GT(dialog.gridSym->Rows(), 1);
    // A complete run would have MaxRows rows and the caption row, so anything below that was
    // stopped early.
    EXPECT_LT(dialog.gridSym->Rows(), dlgImport::MaxRows + 1);
    EXPECT_FALSE(dialog.cmdImport->isEnabled());
}

TEST_F(TextImport, MoreRowsThanTheGridTakesStopTheSimulation)
{
    QByteArray bytes;
    // The loop includes its upper bound and so writes one line more than the 32766 the message
    // allows.
    for (int i = 0; i <= dlgImport::MaxRows; ++i)
        bytes += "a;b\r\n";
    dlgImport dialog;
    dialog.rbSrednik->setChecked(true);
    simulate(dialog, file(bytes));
    EXPECT_EQ(script.texts(), QStringList{"Plik importu zawiera więcej niż 32766 wierszy danych. Podziel plik i "
                                          "zaimportuj dane porcjami."});
    EXPECT_FALSE(dialog.cmdImport->isEnabled());
}

TEST_F(TextImport, AFailedImportLeavesTheTableAsItWasDeletedRowsIncluded)
{
    // A contractor used by a sales document cannot be deleted, which makes the import fail at its
    // very first step.
    const qint32 kept = addContractor("Z dokumentem", hurt);
    addSalesDocumentOf(kept);
    dlgImport dialog;
    // Importing only the differences has to be switched off first, as the delete box is disabled
    // until then.
    dialog.cbRoznice->click();
    dialog.cbUsun->setChecked(true);
    simulate(dialog, file("Nowy,N\r\n"));
    choose(dialog, {hurt});
    // Two questions are coming: whether to import the rows and then whether to delete the old
    // ones.
    script.answer(ui::Answer::Yes).answer(ui::Answer::Yes);
    dialog.cmdImport->click();
    EXPECT_EQ(script.texts().last(), "Usunąć przed importem dane ze słownika: Kontrahenci?");
    // Record 0 means that the failure came while deleting, before the first row was written.
    EXPECT_EQ(errors.procedures(), QStringList{"Błąd importu danych, rekord: 0"});
    EXPECT_EQ(errors.reports().front().error.number, 3200);
    EXPECT_EQ(value(QStringLiteral("SELECT Nazwa FROM swkon")).toString(), "Z dokumentem");
    EXPECT_EQ(count(QStringLiteral("SELECT Count(*) FROM swkon")), 1);
    EXPECT_TRUE(dialog.cmdImport->isEnabled());

    // Products: the old one deleted, the first row stored, the second one refused by the engine as
    // it is written.
    addProduct("Stary", towary);
    dialog.cmbSlownik->setValue("swpro");
    dialog.cbUsun->setChecked(true);
    dialog.rbSrednik->setChecked(true);
    simulate(dialog, file("P1;;Pierwszy;1\r\nP2;;Drugi;2"));
    choose(dialog, {towary, "szt", "23"});
    script.answer(ui::Answer::Yes).answer(ui::Answer::Yes);
    // The trigger belongs to this connection's temporary schema and aborts only the insert of
    // Drugi. It is created after the simulation and dropped after the import, so the delete and
    // the first row succeed before the failure at record 2.
    ASSERT_EQ(sqlite3_exec(base().handle(),
                           "CREATE TEMP TRIGGER awaria BEFORE INSERT ON swpro WHEN NEW.Nazwa = 'Drugi' "
                           "BEGIN SELECT RAISE(ABORT, 'awaria'); END",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    dialog.cmdImport->click();
    sqlite3_exec(base().handle(), "DROP TRIGGER awaria", nullptr, nullptr, nullptr);
    EXPECT_EQ(errors.procedures().last(), "Błąd importu danych, rekord: 2");
    // The delete and the insert of P1 are undone together: Stary is back and is the only product.
    EXPECT_EQ(value(QStringLiteral("SELECT Nazwa FROM swpro")).toString(), "Stary");
    EXPECT_EQ(count(QStringLiteral("SELECT Count(*) FROM swpro")), 1);
    EXPECT_TRUE(dialog.cmdImport->isEnabled());
    // The failed import leaves no transaction open behind it.
    EXPECT_EQ(base().transactionLevel(), 0);
}

TEST_F(TextImport, ARowTheTableRefusesIsLeftOutAndTheOthersStored)
{
    // The definition is copied, changed and given back, so the field itself now refuses an empty
    // text. The rows go straight to writeImport, without the dialog and its questions.
    db::FieldDef name = *base().tableDef("swkon").field("Nazwa");
    name.allowZeroLength = false;
    base().alterField("swkon", name);
    const QList<QStringList> rows{{"Pierwszy"}, {"", "Bez nazwy"}, {"Trzeci"}};
    // A refused row does not count as a failure: the call succeeds and the rows before and after
    // it are stored. Rows shorter than the table's columns are accepted.
    EXPECT_TRUE(masterdata::writeImport(base(), ImportTable::Contractors, rows, {hurt}, false, "JK"));
    EXPECT_EQ(script.texts(),
              QStringList{"Pole [NAZWA KONTRAHENTA] nie może być puste. Wprowadź dane i spróbuj ponownie."});
    EXPECT_EQ(count(QStringLiteral("SELECT Count(*) FROM swkon")), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT Count(*) FROM swkon WHERE Nazwa = 'Trzeci'")), 1);
}

} // namespace
