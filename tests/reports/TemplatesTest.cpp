// The built-in report templates: each walked against the catalogue's table (title, paper, field
// set, sections, the objects the print steps address), each rendered to PDF from a small fixture
// of its field set, the loader's refusals, and the page header's logo.
#include "support/ReportFixtures.h"

#include "platform/reporting/Document.h"
#include "platform/reporting/ReportViewer.h"
#include "reports/rapView.h"
#include "reports/ReportTemplates.h"
#include "reports/TemplateCatalogue.h"

#include <QImage>
#include <QBuffer>
#include <QFontMetricsF>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

using namespace reporting;

namespace {

// One row of what a template must look like. EveryTemplateMatchesItsTableRow reads all five
// members; the other tests take title and field set from the loaded report instead, so a wrong row
// here shows up in that one test only.
struct Expected {
    QString title;
    // Compared with "A4" exactly: that spelling expects PaperOrientation 1, and any other, such as
    // the "A4<->" used below, expects 2.
    QString paper;
    // The letter handed to templateFieldSet, which decides the fields the template's objects may
    // bind to.
    QString fieldSet;
    QString sections; // "1-5,7": the section numbers present
    // Objects that must exist besides the ones the test requires of every template. A name left
    // out here is not checked at all.
    QStringList setByName;
};

// The templates as the catalogue and the print steps know them.
const std::map<QString, Expected> &expectedTemplates()
{
    // The lists are function-local statics, built in order of declaration on the first call. The
    // table copies them, so each must stand above the rows that use it, and documentSet above
    // intraCommunity.
    static const QStringList salesList = {QStringLiteral("ptyRejestr"), QStringLiteral("kolDatasprz"),
                                          QStringLiteral("datDatasprz")};
    // Built by a lambda that runs once, because the VAT rate rows repeat: 21 names written out
    // plus 5 rows of 6 objects make 51.
    static const QStringList documentSet = [] {
        QStringList names = {"tytDokument", "tytDoDokumentu", "tytDatasprz", "opisDatasprz1", "opisDatasprz2",
                             "tytDuplikat", "rapOryginal",    "rapKopia",    "txtSlownie",    "rapPlatnosc",
                             "rapWystawil", "uwaStopka",      "sumVATPLN",   "kolVATPLN",     "boxVatPLN",
                             "txtKurs",     "numKurs",        "linePLN0",    "nagRap4",       "nagRap5",
                             "nagRap6"};
        // Numbers are appended to each prefix, giving txtStawka1 to linePLN5. The loop starts at
        // 1, which is why linePLN0 is among the names written out above.
        for (int k = 1; k <= 5; ++k)
            for (const char *prefix : {"txtStawka", "numNetto", "numVAT", "numBrutto", "numVATPLN", "linePLN"})
                names << QString::fromLatin1(prefix) + QString::number(k);
        return names;
    }();
    // All of documentSet plus two more objects, so a name added to the invoices is required of
    // rapDOKWD1 and rapDOKWD2 too.
    static const QStringList intraCommunity = documentSet + QStringList{"tytMiejsce", "rapBank"};
    static const QStringList subtitle = {QStringLiteral("ptyRejestr")};
    static const QStringList salesNote = {"ptyRejestr", "rapFiltr",  "numNettow",  "numVATtow",
                                          "numBrutow",  "numNetusl", "numVATusl",  "numBruusl",
                                          "sumNetto0",  "sumVAT0",   "sumBrutto0", "uwaUwagi"};
    static const QStringList envelope = {"Box1",    "adrAdres", "nagRap1", "nagRap2",  "nagRap3",
                                         "nagRap4", "nagRap5",  "picLogo", "txtOplata"};
    static const QStringList pictures = [] {
        QStringList names = {QStringLiteral("numLp")};
        // Gives picRys1 to picRys100, so with numLp the template must hold 101 objects by name.
        for (int n = 1; n <= 100; ++n)
            names << QStringLiteral("picRys%1").arg(n);
        return names;
    }();
    static const QString invoice = QStringLiteral("Faktura VAT");
    static const QString contractors = QStringLiteral("Kontrahenci");
    static const QString card = QStringLiteral("Wizytówka kontrahenta");
    // Keyed by template name. A map keeps only the first of two equal keys, so a row pasted
    // without renaming it vanishes silently and is noticed through the size comparison in
    // EveryTemplateMatchesItsTableRow.
    static const std::map<QString, Expected> table = {
        {QStringLiteral("rapDOKNP1"), {invoice, QStringLiteral("A4"), "A", "1-18", documentSet}},
        {QStringLiteral("rapDOKNS1"), {invoice, QStringLiteral("A4"), "A", "1-18", documentSet}},
        {QStringLiteral("rapDOKBP1"), {invoice, QStringLiteral("A4"), "A", "1-18", documentSet}},
        {QStringLiteral("rapDOKBS1"), {invoice, QStringLiteral("A4"), "A", "1-18", documentSet}},
        {QStringLiteral("rapDOKWD1"), {invoice, QStringLiteral("A4"), "A", "1-8,12,14-18", intraCommunity}},
        {QStringLiteral("rapDOKWD2"), {invoice, QStringLiteral("A4"), "A", "1-8,12,14-18", intraCommunity}},
        {QStringLiteral("rapDOKWZ1"), {invoice, QStringLiteral("A4"), "B", "1-3,5-8,14-15,18", {"tytDoDokumentu"}}},
        {QStringLiteral("rapFAPOZ1"),
         {QStringLiteral("Kartoteka pozycji dokumentów sprzedaży"), QStringLiteral("A4"), "F", "1-6", subtitle}},
        {QStringLiteral("rapFAPOZ2"),
         {QStringLiteral("Kartoteka pozycji dokumentów sprzedaży"), QStringLiteral("A4"), "F", "1-6", subtitle}},
        {QStringLiteral("rapZADOK1"),
         {QStringLiteral("Kartoteka dokumentów zakupu"), QStringLiteral("A4"), "I", "1-6", subtitle}},
        {QStringLiteral("rapZADOK2"),
         {QStringLiteral("Kartoteka dokumentów zakupu"), QStringLiteral("A4<->"), "I", "1-6", subtitle}},
        {QStringLiteral("rapZADOK3"),
         {QStringLiteral("Kartoteka dokumentów zakupu"), QStringLiteral("A4<->"), "I", "1-6", subtitle}},
        {QStringLiteral("rapZADOK5"),
         {QStringLiteral("Kartoteka dokumentów zakupu"), QStringLiteral("A4<->"), "I", "1-6", subtitle}},
        {QStringLiteral("rapZAPOZ1"),
         {QStringLiteral("Kartoteka pozycji dokumentów zakupu"), QStringLiteral("A4"), "K", "1-6", subtitle}},
        {QStringLiteral("rapZAPOZ2"),
         {QStringLiteral("Kartoteka pozycji dokumentów zakupu"), QStringLiteral("A4"), "K", "1-6", subtitle}},
        {QStringLiteral("rapSPNAR1"),
         {QStringLiteral("Sprzedaż narastająco"), QStringLiteral("A4"), "M", "1-6", subtitle}},
        {QStringLiteral("rapZANAR1"),
         {QStringLiteral("Zakupy miesięcznie"), QStringLiteral("A4"), "M", "1-6", subtitle}},
        {QStringLiteral("rapSPBIL1"), {QStringLiteral("Bilans"), QStringLiteral("A4"), "Q", "1-6", subtitle}},
        {QStringLiteral("rapSPKON1"),
         {QStringLiteral("Sprzedaż wg kontrahentów"), QStringLiteral("A4"), "D", "1-8", subtitle}},
        {QStringLiteral("rapSPKON2"),
         {QStringLiteral("Sprzedaż wg kontrahentów"), QStringLiteral("A4<->"), "D", "1-5,8-10", subtitle}},
        {QStringLiteral("rapZAKON1"),
         {QStringLiteral("Zakupy wg kontrahentów"), QStringLiteral("A4"), "J", "1-8", subtitle}},
        {QStringLiteral("rapSWKON1"), {QStringLiteral("Kontrahenci"), QStringLiteral("A4"), "R", "1-6", {}}},
        {QStringLiteral("rapSWKON2"), {QStringLiteral("Kontrahenci"), QStringLiteral("A4<->"), "R", "1-6", {}}},
        {QStringLiteral("rapSWPRO1"), {QStringLiteral("Produkty"), QStringLiteral("A4"), "U", "1-6", {}}},
        {QStringLiteral("rapSWPRO2"), {QStringLiteral("Produkty"), QStringLiteral("A4"), "U", "1-6", {}}},
        {QStringLiteral("rapSWKLA1"), {QStringLiteral("Symbole klasyfikacji"), QStringLiteral("A4"), "V", "1-6", {}}},
        {QStringLiteral("rapFADOK1"),
         {QStringLiteral("Kartoteka dokumentów sprzedaży"), QStringLiteral("A4"), "C", "1-6", salesList}},
        {QStringLiteral("rapFADOK2"),
         {QStringLiteral("Kartoteka dokumentów sprzedaży"), QStringLiteral("A4<->"), "C", "1-6", salesList}},
        {QStringLiteral("rapFADOK3"),
         {QStringLiteral("Kartoteka dokumentów sprzedaży"), QStringLiteral("A4<->"), "C", "1-6", salesList}},
        {QStringLiteral("rapSWKON3"), {contractors, QStringLiteral("A4"), "R", "1-7", {}}},
        {QStringLiteral("rapSWKON4"), {contractors, QStringLiteral("A4<->"), "R", "1-7", {}}},
        {QStringLiteral("rapSPNAR2"),
         {QStringLiteral("Sprzedaż narastająco"), QStringLiteral("A4<->"), "M", "1-6", subtitle}},
        {QStringLiteral("rapZANAR2"),
         {QStringLiteral("Zakupy narastająco"), QStringLiteral("A4<->"), "M", "1-6", subtitle}},
        {QStringLiteral("rapSPNOT1"),
         {QStringLiteral("Nota księgowa sprzedaży"), QStringLiteral("A4"), "N", "1-9", salesNote}},
        {QStringLiteral("rapZANOT1"),
         {QStringLiteral("Nota księgowa zakupów"),
          QStringLiteral("A4"),
          "N",
          "1-9",
          {"ptyRejestr", "rapFiltr", "uwaUwagi"}}},
        {QStringLiteral("rapGRPRO1"),
         {QStringLiteral("Sumaryczne zestawienie sprzedaży wg produktów"), QStringLiteral("A4"), "P", "1-5,7-8",
          subtitle}},
        {QStringLiteral("rapGRKON1"),
         {QStringLiteral("Sumaryczne zestawienie sprzedaży wg kontrahentów"), QStringLiteral("A4"), "O", "1-5,7-8",
          subtitle}},
        {QStringLiteral("rapZGKON1"),
         {QStringLiteral("Sumaryczne zestawienie zakupówwg kontrahentów"), QStringLiteral("A4"), "O", "1-5,7-8",
          subtitle}},
        {QStringLiteral("rapSPPRO1"),
         {QStringLiteral("Sprzedaż wg produktów"), QStringLiteral("A4"), "G", "1-8", subtitle}},
        {QStringLiteral("rapSPWYR1"),
         {QStringLiteral("Sprzedaż wg wyróżników"), QStringLiteral("A4"), "H", "1-8", subtitle}},
        {QStringLiteral("rapZAWYR1"),
         {QStringLiteral("Zakupy wg wyróżników"), QStringLiteral("A4"), "L", "1-8", subtitle}},
        {QStringLiteral("rapZAKON2"),
         {QStringLiteral("Zakupy wg kontrahentów"), QStringLiteral("A4<->"), "J", "1-5,8-10", subtitle}},
        {QStringLiteral("rapWIKON1"), {card, QStringLiteral("A4"), "S", "1-10", {}}},
        {QStringLiteral("rapKOKON1"), {card, QStringLiteral("A4<->"), "T", "1-5", envelope}},
        {QStringLiteral("rapSWPRO3"), {QStringLiteral("Produkty"), QStringLiteral("A4"), "U", "1-6", pictures}},
        {QStringLiteral("rapWIPRO1"), {QStringLiteral("Wywieszka produktu"), QStringLiteral("A4"), "U", "1-5", {}}},
        {QStringLiteral("rapSPWYK2"),
         {QStringLiteral("Zestawienia roczne"),
          QStringLiteral("A4<->"),
          "E",
          "1-5",
          {"ptyRejestr", "rapFiltr", "picWykres"}}},
    };
    return table;
}

// Expands the short notation: "1-5,7-8" becomes Section1 to Section5, Section7 and Section8. The
// names come in the order written, not sorted, and overlapping ranges would give duplicates.
QStringList sectionNames(const QString &ranges)
{
    QStringList names;
    for (const QString &range : ranges.split(QLatin1Char(','))) {
        // A single number has no dash, so the list has one entry that is both first and last: "12"
        // runs the loop once, from 12 to 12.
        const QStringList ends = range.split(QLatin1Char('-'));
        for (int n = ends.first().toInt(); n <= ends.last().toInt(); ++n)
            names << QStringLiteral("Section%1").arg(n);
    }
    return names;
}

// Makes the column definition for a template field. The column name is passed separately because
// field.name may be qualified ("fapoz.Symbol"), while the table's column carries only the last
// part.
db::FieldDef fieldDef(const reports::TemplateField &field, const QString &column)
{
    using db::FieldType;
    // The keys must match the type names of the field sets letter for letter. A name not found
    // here raises no error: value() then returns a default-constructed FieldType.
    static const QHash<QString, FieldType> types = {
        {QStringLiteral("long"), FieldType::Long},         {QStringLiteral("integer"), FieldType::Integer},
        {QStringLiteral("byte"), FieldType::Byte},         {QStringLiteral("yes/no"), FieldType::Boolean},
        {QStringLiteral("currency"), FieldType::Currency}, {QStringLiteral("double"), FieldType::Double},
        {QStringLiteral("date/time"), FieldType::Date},    {QStringLiteral("memo"), FieldType::Memo},
        {QStringLiteral("text"), FieldType::Text},
    };
    return {column, types.value(field.type), field.width};
}

// The value of field number i (from 0) in record n (from 1): texts name their field and record,
// amounts are n x 1 234,50 + i, so that totals of two records differ from every single value.
QVariant fixtureValue(const reports::TemplateField &field, int i, int n)
{
    // The text is the field's last name part plus "-n": "fapoz.Symbol" in record 2 gives
    // "Symbol-2". A test can therefore tell from the printed text which field and which record it
    // came from.
    if (field.type == QLatin1String("text") || field.type == QLatin1String("memo")) {
        // Cut before the record number, so that narrow fields still differ record by record.
        const QString number = QStringLiteral("-%1").arg(n);
        // A width of 0 counts as 255. With width 5 and record 1, "-1" takes 2 characters and
        // leaves room for 3, so a field "Symbol" gives "Sym-1". The max below keeps a very narrow
        // field from passing a negative length to left(), which would return the whole name.
        const int room = (field.width ? field.width : 255) - int(number.size());
        return field.name.section(QLatin1Char('.'), -1).left(std::max(0, room)) + number;
    }
    // Raw currency counts ten-thousandths: 12345000 is 1 234,50 and 10000 is 1,00. Field 10 of
    // record 1 is thus 12445000, or 1 244,50. Adding i keeps the amount columns of one record
    // apart.
    if (field.type == QLatin1String("currency"))
        return QVariant::fromValue(num::Currency::fromRaw(qint64(n) * 12345000 + i * 10000));
    // Does not depend on i, so all double fields of a record hold the same value. fixtureAmount
    // repeats this rule as 15000 per record, and the two must change together.
    if (field.type == QLatin1String("double"))
        return n * 1.5;
    // The record number is the day, so n has to stay within 1 to 31. The rendering test searches
    // for March 2024 in the text, so year and month here are tied to its search strings.
    if (field.type == QLatin1String("date/time"))
        return QDateTime(QDate(2024, 3, n), QTime());
    if (field.type == QLatin1String("yes/no"))
        return n % 2 == 1;
    // Whatever is left, such as long, integer and byte, holds the record number itself.
    return n;
}

// Field `name`'s amount in record n, in ten-thousandths, as fixtureValue makes it.
qint64 fixtureAmount(const reports::FieldSet &set, const QString &name, int n)
{
    // The index i is part of the amount, so the field is looked up by its position in the set. The
    // match is exact, including case and any table prefix, and every type except double is
    // computed as currency.
    for (int i = 0; i < set.size(); ++i)
        if (set[i].name == name)
            return set[i].type == QLatin1String("double") ? qint64(n) * 15000 : qint64(n) * 12345000 + i * 10000;
    // Records a failure without stopping the test, so the 0 returned next only lets the caller run
    // on.
    ADD_FAILURE() << "no field " << name.toStdString();
    return 0;
}

// An amount as the templates print money: "12 345,50".
QString moneyText(qint64 units)
{
    // From ten-thousandths to hundredths, dropping anything below a cent: 37235000 gives 372350,
    // which splits into "3723" and 50 and ends as "3 723,50". Expects amounts of zero or more.
    const qint64 cents = units / 100;
    QString whole = QString::number(cents / 100);
    // Works from the right, so the inserted spaces do not shift the places still to come. Stopping
    // at 0 keeps "123456" from getting a space in front: it becomes "123 456".
    for (qsizetype at = whole.size() - 3; at > 0; at -= 3)
        whole.insert(at, QLatin1Char(' '));
    return whole + QLatin1Char(',') + QStringLiteral("%1").arg(cents % 100, 2, 10, QLatin1Char('0'));
}

// Turns no-break and narrow no-break spaces into ordinary ones. moneyText separates thousands with
// an ordinary space, so printed text has to pass through here before the two can be compared.
QString plainSpaces(QString text)
{
    return text.replace(QChar(0xA0), QLatin1Char(' ')).replace(QChar(0x202F), QLatin1Char(' '));
}

// Each test gets its own temporary directory, workspace and list of databases. Tests obtain
// records from fixture(), attach them to a loaded report and read back what it prints, so no test
// depends on data left by another.
class TemplatesTest : public ::testing::Test {
protected:
    // Records of the field set: unqualified fields in table "t", each "x.Field" in table "x", joined
    // one to one, so the engine names the columns as the print steps' joins do.
    // sharedBy: records 1 and 2 hold the same value of that field (one group), record 3 on
    // another.
    db::Recordset fixture(const QString &letter, int count, const QString &sharedBy = {})
    {
        // The set must have at least one unqualified field, since those alone create the table "t"
        // that the joins and the ORDER BY name.
        const reports::FieldSet set = reports::templateFieldSet(letter);
        // The file is numbered by the databases opened so far, so repeated calls in one test write
        // t0.mdb, t1.mdb and so on. The reference is good only until the next emplace_back, which
        // may move the vector's elements.
        db::Database &database = databases.emplace_back(
            workspace.createDatabase(dir.filePath(QStringLiteral("t%1.mdb").arg(databases.size()))));
        std::map<QString, db::TableDef> tables;
        QStringList columns;
        for (const reports::TemplateField &field : set) {
            const QString table = field.name.contains(QLatin1Char('.')) ? field.name.section(QLatin1Char('.'), 0, 0)
                                                                        : QStringLiteral("t");
            // Creates the table's definition at its first field and finds it again for later ones,
            // so fields of one table need not be neighbours in the set.
            db::TableDef &def = tables[table];
            def.name = table;
            def.fields.push_back(fieldDef(field, field.name.section(QLatin1Char('.'), -1)));
            // Collected in field set order, independent of the map's order of tables, so the
            // recordset's columns follow the set.
            columns << table + QLatin1Char('.') + field.name.section(QLatin1Char('.'), -1);
        }
        QString from = QStringLiteral("t");
        for (auto &[name, def] : tables) {
            // The join key goes in after all the fields of the set, and into every table, before
            // the table is created.
            def.fields.push_back({QStringLiteral("k"), db::FieldType::Long});
            database.createTable(def);
            // Each further table wraps what is there so far: with tables a and b the result is
            // "((t INNER JOIN a ON t.k = a.k) INNER JOIN b ON t.k = b.k)".
            if (name != QLatin1String("t"))
                from = QStringLiteral("(%1 INNER JOIN %2 ON t.k = %2.k)").arg(from, name);
        }
        // Record n is one row in every table, all with k = n. That makes the join one to one:
        // count records come out, not a product of the tables.
        for (int n = 1; n <= count; ++n)
            for (const auto &[name, def] : tables) {
                QStringList names;
                QVariantList values;
                for (const db::FieldDef &column : def.fields) {
                    names << column.name;
                    // The key is not a field of the set, so it gets its value here and skips the
                    // lookup. Names and values must stay the same length, as they pair up by
                    // position in the INSERT.
                    if (column.name == QLatin1String("k")) {
                        values << n;
                        continue;
                    }
                    // Puts back the prefix that was cut off for the column name, because the set
                    // and sharedBy know the field by its qualified name.
                    const QString field =
                        name == QLatin1String("t") ? column.name : name + QLatin1Char('.') + column.name;
                    // For the shared field, records 1 and 2 both take the value of record 1, while
                    // record 3 keeps its own: "Symbol-1", "Symbol-1", "Symbol-3". The other fields
                    // still differ in every record, so a group's sum has two different parts.
                    for (int i = 0; i < set.size(); ++i)
                        if (set[i].name == field)
                            values << fixtureValue(set[i], i, field == sharedBy && n <= 2 ? 1 : n);
                }
                // One question mark per column; the values are bound, not written into the
                // statement, so dates, amounts and texts need no formatting as SQL.
                database.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                     .arg(name, names.join(QStringLiteral(", ")),
                                          QStringList(names.size(), QStringLiteral("?")).join(QStringLiteral(", "))),
                                 values);
            }
        // Ordering by the key makes record 1 the first and record n the last, which the tests rely
        // on when they look for first and last values.
        return database.openRecordset(
            QStringLiteral("SELECT %1 FROM %2 ORDER BY t.k").arg(columns.join(QStringLiteral(", ")), from),
            db::RecordsetType::Snapshot);
    }

    // Exports through the report's own options and returns the path for pdfText to read. The data
    // source must be set before the call. A name used twice in one test refers to the same file.
    QString renderToPdf(Report &report, const QString &name)
    {
        report.ExportOptions.FormatType = kFormatPdf;
        report.ExportOptions.DiskFileName = dir.filePath(name + QStringLiteral(".pdf"));
        report.Export();
        return report.ExportOptions.DiskFileName;
    }

    // Members are destroyed in reverse order: first the databases, then the workspace, and last
    // the directory with its files. Moving dir below them would delete the files while the
    // databases are still open.
    QTemporaryDir dir;
    db::Workspace workspace;
    std::vector<db::Database> databases;
};

TEST_F(TemplatesTest, EveryTemplateMatchesItsTableRow)
{
    const QStringList builtIn = reports::builtInTemplates();
    // Together with the lookup in the loop this checks both directions: a built-in template
    // without a row fails there, and a row without a template makes the counts differ.
    EXPECT_EQ(builtIn.size(), int(expectedTemplates().size()));
    for (const QString &name : builtIn) {
        SCOPED_TRACE(name.toStdString());
        // Must stop the test, because at() on the next line throws for a name that is not in the
        // table.
        ASSERT_TRUE(expectedTemplates().count(name)) << "a template the catalogue does not list";
        const Expected &expected = expectedTemplates().at(name);
        const auto report = reports::loadTemplate(name);
        ASSERT_TRUE(report);
        EXPECT_EQ(report->ReportComments, expected.title);
        EXPECT_EQ(report->PaperOrientation, expected.paper == QLatin1String("A4") ? 1 : 2);
        EXPECT_EQ(report->property(reports::kFieldSetProperty).toString(), expected.fieldSet);

        QStringList sections;
        for (const auto &section : report->Sections())
            sections << section->Name;
        // Both lists are sorted as text, which puts Section10 before Section2 on both sides. The
        // order of sections in the template is therefore not checked, but a missing, extra or
        // repeated one is.
        sections.sort();
        QStringList wanted = sectionNames(expected.sections);
        wanted.sort();
        EXPECT_EQ(sections, wanted);

        // Required of every template, whatever its row says. Some rows name a few of these again,
        // such as rapFiltr, which only checks them twice.
        const QStringList carried = {QStringLiteral("picLogo"), QStringLiteral("nagRap1"),   QStringLiteral("nagRap2"),
                                     QStringLiteral("nagRap3"), QStringLiteral("rapPakiet"), QStringLiteral("rapFiltr"),
                                     QStringLiteral("rapIdent")};
        for (const QString &object : carried + expected.setByName)
            EXPECT_TRUE(report->findObject(object)) << object.toStdString();

        // Lower-cased here and at the lookup, so a template may spell a field in another case than
        // the set does.
        std::set<QString> inSet;
        for (const reports::TemplateField &field : reports::templateFieldSet(expected.fieldSet))
            inSet.insert(field.name.toLower());
        // A bound field can sit in three places: the data field of a field object, the summarized
        // field of a summary, or any number of names embedded in a text. Other objects leave the
        // list empty and pass.
        for (const ReportObject *object : report->allObjects()) {
            QStringList bound;
            if (object->Kind == ObjectKind::Field)
                bound << object->DataField;
            else if (object->Kind == ObjectKind::Summary)
                bound << object->SummarizedField;
            else if (object->EmbedsFields)
                bound << embeddedFields(object->Text());
            for (const QString &field : bound)
                EXPECT_TRUE(inSet.count(field.toLower())) << object->Name.toStdString() << " " << field.toStdString();
        }
        // What only the fill step or a handler shows starts hidden.
        for (const QString shownLater : {"txtOplata", "rapOryginal", "rapKopia", "tytDuplikat"}) {
            // A template without the object is accepted here; whether it has to be there is
            // decided by its row.
            if (const ReportObject *object = report->findObject(shownLater)) {
                EXPECT_TRUE(object->Suppress) << shownLater.toStdString();
            }
        }
    }
}

// Pins the number of fields in each set and a few positions. Positions count from 0, so 18 is the
// last of the 19 fields in U. They matter beyond this test, since fixtureValue builds amounts from
// a field's index.
TEST_F(TemplatesTest, FieldSetsHaveTheirSizes)
{
    const std::map<QString, int> sizes = {{"A", 36}, {"B", 13}, {"C", 36}, {"D", 25}, {"E", 25}, {"F", 21},
                                          {"G", 21}, {"H", 25}, {"I", 34}, {"J", 31}, {"K", 14}, {"L", 15},
                                          {"M", 6},  {"N", 6},  {"O", 6},  {"P", 11}, {"Q", 7},  {"R", 18},
                                          {"S", 23}, {"T", 22}, {"U", 19}, {"V", 5}};
    for (const auto &[letter, size] : sizes)
        EXPECT_EQ(reports::templateFieldSet(letter).size(), size) << letter.toStdString();
    EXPECT_EQ(reports::templateFieldSet("U").at(18).name, QStringLiteral("Rysunek"));
    EXPECT_EQ(reports::templateFieldSet("E").at(16).name, QStringLiteral("Datazap"));
    EXPECT_EQ(reports::templateFieldSet("A").at(13).name, QStringLiteral("fapoz.WartNetto"));
}

TEST_F(TemplatesTest, EveryTemplateRendersItsRecordsAndTotals)
{
    for (const QString &name : reports::builtInTemplates()) {
        SCOPED_TRACE(name.toStdString());
        const auto report = reports::loadTemplate(name);
        ASSERT_TRUE(report);
        const QString letter = report->property(reports::kFieldSetProperty).toString();
        // Two records are enough to tell a first value from a last one, as every text ends in its
        // record number.
        report->SetDataSource(fixture(letter, 2));
        const QString text = testing_support::pdfText(renderToPdf(*report, name));
        // An envelope carries no title; the issue note heads itself as what it is, its stored
        // title names the invoice it goes with.
        if (name != QLatin1String("rapKOKON1") && name != QLatin1String("rapDOKWZ1")) {
            EXPECT_TRUE(text.contains(report->ReportComments)) << text.toStdString();
        }
        // Every text field the layout shows: the report's headers from the first record, the rest
        // from the last.
        const reports::FieldSet set = reports::templateFieldSet(letter);
        // Becomes true once any visible object shows a date field, and then decides whether a date
        // is expected in the text at the end.
        bool showsDates = false;
        for (const auto &section : report->Sections()) {
            const bool heading = section->Kind == SectionKind::ReportHeader || section->Kind == SectionKind::PageHeader;
            for (const auto &object : section->ReportObjects) {
                if (object->Suppress)
                    continue;
                // Pictures, summaries, plain captions and the like give an empty list and are not
                // checked against the fields.
                const QStringList shown = object->Kind == ObjectKind::Field ? QStringList{object->DataField}
                                          : object->EmbedsFields            ? embeddedFields(object->Text())
                                                                            : QStringList();
                for (int i = 0; i < set.size(); ++i) {
                    if (!shown.contains(set[i].name, Qt::CaseInsensitive))
                        continue;
                    showsDates = showsDates || set[i].type == QLatin1String("date/time");
                    if (set[i].type == QLatin1String("text")) {
                        // A value wider than its box prints as far as the box shows it.
                        const QString value = fixtureValue(set[i], i, heading ? 1 : 2).toString();
                        // Only a field object that cannot grow is cut. The width is measured with
                        // the object's own font from twipsFont, so it compares directly with the
                        // box's Width.
                        const bool cut =
                            !object->CanGrow && object->Kind == ObjectKind::Field &&
                            QFontMetricsF(reporting::twipsFont(object->Font)).horizontalAdvance(value) > object->Width;
                        // For a cut value only the first two characters are looked for, since how
                        // many more fit depends on the font.
                        EXPECT_TRUE(text.contains(cut ? value.left(2) : value)) << object->Name.toStdString() << "\n"
                                                                                << text.toStdString();
                    }
                }
            }
        }
        // All fixture dates lie in March 2024, so the year and month are enough to catch a date in
        // the year-first form. The next check works both ways: the Polish form must appear when a
        // date is shown and must not appear otherwise.
        EXPECT_FALSE(text.contains(QStringLiteral("2024-03")));
        EXPECT_EQ(text.contains(QStringLiteral(".03.2024")), showsDates) << "dates print in the Polish short form";
    }
}

// The captions a template prints as designed (column headings, labels) fit their boxes: one wider
// than its box is cut where the box ends ("Liczba zakupó").
TEST_F(TemplatesTest, EveryCaptionShowsWhole)
{
    for (const QString &name : reports::builtInTemplates()) {
        const auto report = reports::loadTemplate(name);
        ASSERT_TRUE(report);
        for (const auto &section : report->Sections())
            for (const auto &object : section->ReportObjects) {
                // Only fixed captions can be judged from the layout alone. The width of an
                // embedded text depends on the record, and an object that can grow is not held to
                // its designed box.
                if (object->Kind != ObjectKind::Text || object->EmbedsFields || object->CanGrow)
                    continue;
                const QString caption = object->Text();
                EXPECT_LE(QFontMetricsF(reporting::twipsFont(object->Font)).horizontalAdvance(caption), object->Width)
                    << name.toStdString() << " " << object->Name.toStdString() << " \"" << caption.toStdString()
                    << "\"";
            }
    }
}

TEST_F(TemplatesTest, SalesListTotalsItsMoneyColumns)
{
    const auto report = reports::loadTemplate(QStringLiteral("rapFADOK1"));
    ASSERT_TRUE(report);
    report->SetDataSource(fixture(QStringLiteral("C"), 2));
    const QString text = testing_support::pdfText(renderToPdf(*report, QStringLiteral("fadok1")));
    // WartNetto (index 10): 1 234,50 + 10,00 and 2 469,00 + 10,00; their sum 3 723,50.
    for (const QString &value : {QStringLiteral("1 244,50"), QStringLiteral("2 479,00"), QStringLiteral("3 723,50")})
        EXPECT_TRUE(QString(text).replace(QChar(0xA0), QLatin1Char(' ')).contains(value)) << value.toStdString() << "\n"
                                                                                          << text.toStdString();
}

TEST_F(TemplatesTest, GroupFootersAndTheReportFooterTotalTheirRecords)
{
    // Each case names the template, the field it groups by, the field it sums and whether a total
    // over all records is printed.
    const struct {
        const char *name;
        const char *group;
        const char *summed;
        bool reportTotal; // a note's parts are not added up into one figure
    } cases[] = {
        {"rapSPKON1", "Symbol", "WartNetto", true},       {"rapZAKON2", "Symbol", "WartBrutto", true},
        {"rapSPPRO1", "fapoz.Symbol", "WartNetto", true}, {"rapSPWYR1", "indwks", "WartNetto", true},
        {"rapZAWYR1", "indwks", "WartNetto", true},       {"rapSPNOT1", "Rodzaj", "SumaNetto", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const auto report = reports::loadTemplate(QString::fromLatin1(c.name));
        ASSERT_TRUE(report);
        const QString letter = report->property(reports::kFieldSetProperty).toString();
        const reports::FieldSet set = reports::templateFieldSet(letter);
        // Three records in two groups, the first holding two of them, so the group's sum differs
        // both from any single value and from the report's total.
        report->SetDataSource(fixture(letter, 3, QString::fromLatin1(c.group)));
        const QString text = plainSpaces(testing_support::pdfText(renderToPdf(*report, QString::fromLatin1(c.name))));
        const QString field = QString::fromLatin1(c.summed);
        // For a currency field at index i, the first group comes to 3 x 1 234,50 + 2i = 3 703,50 +
        // 2i, and all three records to 6 x 1 234,50 + 3i = 7 407,00 + 3i.
        const qint64 first = fixtureAmount(set, field, 1) + fixtureAmount(set, field, 2);
        const qint64 all = first + fixtureAmount(set, field, 3);
        EXPECT_TRUE(text.contains(moneyText(first))) << moneyText(first).toStdString() << "\n" << text.toStdString();
        // Compares with the flag instead of just expecting the total, so for rapSPNOT1 the test
        // fails if a figure over all records does appear.
        EXPECT_EQ(text.contains(moneyText(all)), c.reportTotal) << moneyText(all).toStdString();
    }
}

// Sums the engine computes over whole amounts come back as whole numbers; the balance's rows include
// their own parts ("w tym"), so adding them up would count sales twice.
TEST_F(TemplatesTest, WholeNumberSumsPrintAsMoneyAndTheBalanceHasNoGrandTotal)
{
    // The rows come from literals in the SELECT, not from fixture(), so that the amounts are whole
    // numbers instead of currency. The table t only supplies two rows, with k = 1 and k = 2.
    db::Database &database = databases.emplace_back(workspace.createDatabase(dir.filePath(QStringLiteral("sums.mdb"))));
    database.createTable({QStringLiteral("t"), {{QStringLiteral("k"), db::FieldType::Long}}});
    database.execute(QStringLiteral("INSERT INTO t (k) VALUES (1)"));
    database.execute(QStringLiteral("INSERT INTO t (k) VALUES (2)"));
    // For rapSPNAR1, "220,00" is the first row's 1 x 220. For rapSPBIL1 both rows hold 227, so
    // "454,00" is what adding them would print, and it must not be there.
    const struct {
        const char *name;
        const char *select;
        const char *shown;
        const char *absent;
    } cases[] = {
        {"rapSPNAR1",
         "SELECT 2024 AS Rok, k AS Miesiac, 'maj' AS Nazwa, k * 220 AS SumaNetto, k * 44 AS SumaVAT, "
         "k * 264 AS SumaBrutto FROM t ORDER BY k",
         "220,00", nullptr},
        {"rapSPBIL1",
         "SELECT 'S' AS Sekcja, IIf(k = 1, 'Sprzedaż ogółem', 'w tym: Sprzedaż krajowa') AS Nazwa, '' AS Operacja, "
         "227 AS Netto, 0 AS VAT, 227 AS Brutto, '' AS Uwagi FROM t ORDER BY k",
         "227,00", "454,00"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const auto report = reports::loadTemplate(QString::fromLatin1(c.name));
        ASSERT_TRUE(report);
        // Read as UTF-8 because the statements contain Polish letters, which fromLatin1 would
        // garble. The column aliases must match the field names the template binds to.
        report->SetDataSource(database.openRecordset(QString::fromUtf8(c.select), db::RecordsetType::Snapshot));
        const QString text = plainSpaces(testing_support::pdfText(renderToPdf(*report, QString::fromLatin1(c.name))));
        EXPECT_TRUE(text.contains(QLatin1String(c.shown))) << text.toStdString();
        // A null pointer means the case has no forbidden figure.
        if (c.absent) {
            EXPECT_FALSE(text.contains(QLatin1String(c.absent))) << text.toStdString();
        }
    }
}

TEST_F(TemplatesTest, RunningTotalsAddUpRecordByRecord)
{
    for (const QString name : {"rapSPNAR2", "rapZANAR2"}) {
        SCOPED_TRACE(name.toStdString());
        const auto report = reports::loadTemplate(name);
        const reports::FieldSet set = reports::templateFieldSet(QStringLiteral("M"));
        report->SetDataSource(fixture(QStringLiteral("M"), 3));
        const QString text = plainSpaces(testing_support::pdfText(renderToPdf(*report, name)));
        for (const QString field : {"SumaNetto", "SumaVAT", "SumaBrutto"}) {
            // The sum after the second of three records. It is neither a single record's value nor
            // the final total, so finding it shows that the figure accumulates record by record.
            const qint64 soFar = fixtureAmount(set, field, 1) + fixtureAmount(set, field, 2);
            EXPECT_TRUE(text.contains(moneyText(soFar))) << field.toStdString() << "\n" << text.toStdString();
        }
    }
}

TEST_F(TemplatesTest, ProductsStandTwoToARowNumberedFromOne)
{
    const auto report = reports::loadTemplate(QStringLiteral("rapSWPRO3"));
    report->SetDataSource(fixture(QStringLiteral("U"), 5));
    // Takes the laid-out pages instead of a PDF, because the test needs the position of each item
    // and not just its text.
    const auto document = report->makePages();
    std::vector<QPointF> numbers;
    for (const DrawItem &item : document->pages.at(0).items)
        if (item.name == QLatin1String("numLp")) {
            // The count before the push is the number of items already seen, so the first numLp
            // must read 1, the next 2. This also requires the items to be in record order.
            EXPECT_EQ(item.text, QString::number(numbers.size() + 1));
            numbers.push_back(item.rect.topLeft());
        }
    ASSERT_EQ(numbers.size(), 5u);
    // One column is half the width between the margins, so the second product must start exactly
    // that far to the right of the first.
    const double half = (report->pageSize().width() - report->LeftMargin - report->RightMargin) / 2;
    EXPECT_DOUBLE_EQ(numbers[1].y(), numbers[0].y());
    EXPECT_DOUBLE_EQ(numbers[1].x() - numbers[0].x(), half);
    // Five products fill rows of 2, 2 and 1. Index 2, the third product, lies lower and back in
    // the left column; index 4, the fifth, stands alone in the last row, also on the left.
    EXPECT_GT(numbers[2].y(), numbers[0].y());
    EXPECT_DOUBLE_EQ(numbers[2].x(), numbers[0].x());
    EXPECT_DOUBLE_EQ(numbers[4].x(), numbers[0].x());
}

TEST_F(TemplatesTest, OneTemplateOfEachFamilyOpensInThePreviewWindow)
{
    QStringList families;
    for (const QString &name : reports::builtInTemplates()) {
        // The family is the five characters after "rap": rapFADOK1, rapFADOK2 and rapFADOK3 all
        // give "FADOK", and the first in the list stands for them. A new family changes the count
        // of 30 expected at the end.
        if (families.contains(name.mid(3, 5)))
            continue;
        families << name.mid(3, 5);
        SCOPED_TRACE(name.toStdString());
        const auto report = reports::loadTemplate(name);
        report->SetDataSource(fixture(report->property(reports::kFieldSetProperty).toString(), 2));
        reports::rapView view;
        // The source goes in before ViewReport, and the page count and document are read only
        // after it.
        view.CRView->setReportSource(report);
        view.CRView->ViewReport();
        view.show();
        EXPECT_FALSE(view.grab().isNull());
        ASSERT_GE(view.CRView->pageCount(), 1);
        QStringList texts;
        const auto shown = view.CRView->document()->page(0);
        ASSERT_NE(shown, nullptr);
        for (const DrawItem &item : shown->items)
            texts << item.text;
        // Unlike the PDF check, which searches the whole text, this needs one item whose text is
        // exactly the title. The two exceptions are the same as in the rendering test.
        if (name != QLatin1String("rapKOKON1") && name != QLatin1String("rapDOKWZ1")) {
            EXPECT_TRUE(texts.contains(report->ReportComments)) << texts.join(QLatin1Char('|')).toStdString();
        }
    }
    EXPECT_EQ(families.size(), 30);
}

TEST_F(TemplatesTest, LoaderRefusesBrokenFilesNamingFileAndObject)
{
    // The JSON stops inside the objects array. Each case supplies its objects and the closing
    // bracket, and the brace added at the call closes the whole, so a case differs from a valid
    // file only in its objects.
    const QByteArray head = R"({"name":"rapTEST1","title":"T","paper":"A4","fieldSet":"C",
        "sections":[{"name":"Section3","role":"details","height":240}],"objects":[)";
    // The message is a part that the error text must contain: the offending object's or section's
    // name, or the kind of complaint. The embedded text has two fields, and the error is expected
    // to name the object that holds them.
    const struct {
        const char *objects;
        const char *message;
    } cases[] = {
        {R"({"name":"txtX","kind":"field","section":"Section3","rect":[0,0,1,1],"field":"Rysunek"}])", "txtX"},
        {R"({"name":"txtX","kind":"text","section":"Section3","rect":[0,0,1,1]},
            {"name":"txtX","kind":"text","section":"Section3","rect":[0,0,1,1]}])",
         "repeated"},
        {R"({"name":"txtX","kind":"chart","section":"Section3","rect":[0,0,1,1]}])", "unknown kind"},
        {R"({"name":"adrX","kind":"text","embed":true,"text":"{Nazkon} {Rysunek}","section":"Section3","rect":[0,0,1,1]}])",
         "adrX"},
        {R"({"name":"txtX","kind":"text","section":"Section9","rect":[0,0,1,1]}])", "Section9"},
    };
    for (const auto &c : cases) {
        try {
            reports::buildTemplate(head + c.objects + "}", QStringLiteral("rapTEST1.json"));
            // Reached only if buildTemplate accepted the file. Without it, a loader that refused
            // nothing would pass.
            ADD_FAILURE() << c.objects;
        } catch (const reports::TemplateError &error) {
            EXPECT_TRUE(QString::fromUtf8(error.what()).contains(QStringLiteral("rapTEST1.json"))) << error.what();
            EXPECT_TRUE(QString::fromUtf8(error.what()).contains(QString::fromUtf8(c.message))) << error.what();
        }
    }
    // Text that is not even complete JSON must end in the same exception type. An unknown template
    // name, by contrast, is not an error: loadTemplate returns null, which callers have to check.
    EXPECT_THROW(reports::buildTemplate("{", QStringLiteral("x.json")), reports::TemplateError);
    EXPECT_EQ(reports::loadTemplate(QStringLiteral("rapNIEMA1")), nullptr);
}

TEST_F(TemplatesTest, PageHeaderShowsTheLogoOnlyWhenThereIsOne)
{
    const QByteArray png = testing_support::pngLogo({40, 20}, Qt::red);

    // Three logos: no bytes, bytes that are no image, and a real 40 x 20 picture. The first two
    // must both leave a picture of size 0 x 0, and the pages are still made.
    const struct {
        QByteArray logo;
        QSize shown;
    } cases[] = {{{}, {0, 0}}, {"not a picture", {0, 0}}, {png, {40, 20}}}; // none: an empty picture
    const db::Recordset records = fixture(QStringLiteral("C"), 1);
    for (const auto &c : cases) {
        // Loaded afresh for each case, so that a picture from one cannot remain for the next. The
        // recordset is shared by all three.
        const auto report = reports::loadTemplate(QStringLiteral("rapFADOK1"));
        report->Logo = c.logo;
        report->SetDataSource(records);
        const auto document = report->makePages();
        // Read from the report's own object after the pages are made, so the logo and the data
        // source have to be set before makePages.
        EXPECT_EQ(report->strictObject(QStringLiteral("picLogo")).Picture.size(), c.shown);
    }
}

} // namespace

namespace {

// Asks the catalogue for rapRPZAK1 and expects the template rapZADOK1: the name asked for and the
// name of the template loaded can differ. The loader and the catalogue's objects are shared beyond
// this test, so it releases them before and after and ends by setting an empty loader.
TEST(TemplateLoader, TheCatalogueLoadsTheBuiltInTemplatesByDesigner)
{
    reports::RepObjectsRelease();
    reports::installTemplateLoader();
    // The cast gives null if the catalogue returns nothing or an object that is not a Report, and
    // the assertion catches both before the pointer is used.
    const auto purchases = std::dynamic_pointer_cast<Report>(reports::RepObjectGet(QStringLiteral("rapRPZAK1")));
    ASSERT_TRUE(purchases);
    EXPECT_EQ(purchases->objectName(), QStringLiteral("rapZADOK1"));
    EXPECT_EQ(purchases->ReportComments, QStringLiteral("Kartoteka dokumentów zakupu"));
    reports::setReportLoader({});
    reports::RepObjectsRelease();
}

} // namespace
