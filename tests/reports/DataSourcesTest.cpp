/*
 * Checks the SQL, filter text and header lines that reports::RepSqlGet returns for the report
 * templates, by running the statements against a seeded database. The answer depends on shared
 * state: the parameter rows held by RepStan(), the mask and ParRap slots in request, and the
 * statements of the register windows. So a test first sets these up with load, choose and open,
 * and only then calls RepSqlGet(jobOf(name)) and reads the result as a snapshot recordset. The
 * later tests go beyond the SQL: they bind the recordset to a template and read the printed PDF or
 * page items, or run the same statement before and after the data changes.
 */
#include "SeededFixture.h"

#include "platform/controls/DataGrid.h"
#include "platform/controls/ListControls.h"
#include "platform/controls/OrvParam.h"
#include "platform/db/Recordset.h"
#include "platform/reporting/Document.h"
#include "platform/reporting/Report.h"
#include "analyses/Balance.h"
#include "masterdata/Contractors.h"
#include "masterdata/Products.h"
#include "masterdata/Symbols.h"
#include "purchases/PurchaseLists.h"
#include "reports/RepSqlGet.h"
#include "reports/RepSqlReports.h"
#include "reports/ReportTemplates.h"
#include "sales/SalesRegisters.h"
#include "support/ReportFixtures.h"
#include "shell/WindowProtocol.h"

#include <QTemporaryDir>
#include <QWidget>

#include <limits>
#include <map>
#include <optional>
#include <memory>

namespace {

using reports::RepStan;

using DataSourcesTest = SeededReportsFixture;

} // namespace

TEST_F(DataSourcesTest, EveryTemplateOfEveryMaskGivesAStatementTheEngineOpens)
{
    // The seven windows share one contractors statement, the invoice and purchase windows too.
    // That is enough here, because this test asks only that each result opens; the columns are
    // compared in the next test.
    for (const char *name : {"karFADOK", "karFAPOZ", "karZADOK", "karZAPOZ", "karSPBIL", "karSWKON", "karSWKLA"})
        open(name, "SELECT * FROM swkon WHERE swkon.Aktywny = True ORDER BY swkon.Nazwa");
    open("karSWPRO", "SELECT * FROM swpro WHERE swpro.Nazwa <> '' ORDER BY swpro.Nazwa");
    // Document printouts read their document from these slots: 1 is the register, 2 the number and
    // 3 the kind. They are set once before the loop because the other templates go through the
    // same jobOf call.
    request.ParRap[1] = sales;
    request.ParRap[2] = QStringLiteral("FV 1/05/24");
    request.ParRap[3] = QStringLiteral("FVAT");
    for (const QString &mask : reports::catalogueMasks()) {
        load(mask);
        for (int entry = 0; entry < list.ListCount(); ++entry) {
            const QString name = list.itemKey(entry).toString();
            SCOPED_TRACE((mask + " " + name).toStdString());
            const reports::RepSqlResult result = reports::RepSqlGet(jobOf(name));
            // An empty statement ends the whole test at once, as there would be nothing to open.
            // The two checks after it only record a failure and let the loop go on to the next
            // template.
            ASSERT_FALSE(result.sql.isEmpty());
            EXPECT_NO_THROW(base().openRecordset(result.sql, db::RecordsetType::Snapshot));
            EXPECT_GE(result.header.size(), 4);
        }
    }
}

TEST_F(DataSourcesTest, EveryTemplateGetsTheColumnsOfItsFieldSet)
{
    // The windows have to be open before the loop, since a register list takes its statement from
    // its window and gets empty SQL when that window is closed.
    openRegisterWindows();
    // Each designer's field set; the envelope gets the contractors register's records.
    const QHash<QString, QString> sets{
        {"rapDOKNP1", "A"}, {"rapDOKNS1", "A"}, {"rapDOKBP1", "A"}, {"rapDOKBS1", "A"}, {"rapDOKWD1", "A"},
        {"rapDOKWD2", "A"}, {"rapDOKWZ1", "B"}, {"rapFADOK1", "C"}, {"rapFADOK2", "C"}, {"rapFADOK3", "C"},
        {"rapFAPOZ1", "F"}, {"rapFAPOZ2", "F"}, {"rapSPKON1", "D"}, {"rapSPKON2", "D"}, {"rapSPPRO1", "G"},
        {"rapSPWYR1", "H"}, {"rapSPNAR1", "M"}, {"rapSPNAR2", "M"}, {"rapSPNOT1", "N"}, {"rapGRPRO1", "P"},
        {"rapGRKON1", "O"}, {"rapSPBIL1", "Q"}, {"rapZADOK1", "I"}, {"rapZADOK2", "I"}, {"rapZADOK3", "I"},
        {"rapZADOK5", "I"}, {"rapZAPOZ1", "K"}, {"rapZAPOZ2", "K"}, {"rapZAKON1", "J"}, {"rapZAKON2", "J"},
        {"rapZAWYR1", "L"}, {"rapZANAR1", "M"}, {"rapZANAR2", "M"}, {"rapZANOT1", "N"}, {"rapZGKON1", "O"},
        {"rapSWKON1", "R"}, {"rapSWKON2", "R"}, {"rapSWKON3", "R"}, {"rapSWKON4", "R"}, {"rapWIKON1", "S"},
        {"rapKOKON1", "R"}, {"rapSWPRO1", "U"}, {"rapSWPRO2", "U"}, {"rapSWPRO3", "U"}, {"rapWIPRO1", "U"},
        {"rapSWKLA1", "V"}};
    // Columns the sales lines window names its own way (none of them bound by the built-in
    // templates): its two net values.
    const QHash<QString, QHash<QString, QString>> renamed{
        {"karFAPOZ", {{"wartnetto", "expr1012"}, {"wartnetto2", "wartnetto"}}}};
    // Returns the key to look up in renamed. Only karFAPOZ has an entry there, so for the other
    // results, the empty string included, a column just keeps its lower-cased name.
    const auto window = [](const QString &name, const QString &mask) {
        if (name.startsWith("rapZADOK") && mask == "ZADOK")
            return QStringLiteral("karZADOK");
        return name.startsWith("rapFAPOZ") ? QStringLiteral("karFAPOZ") : QString();
    };
    // The report of sales by documents gives the shorter list of the sales by contractor, in the
    // order of the documents list.
    const auto inOrderOf = [](const QStringList &set, const QStringList &columns) {
        // Walks the set and not the columns, so the result has the set's order: set {a, b, c} with
        // columns {c, a} gives {a, c}.
        QStringList kept;
        for (const QString &column : set)
            if (columns.contains(column))
                kept << column;
        return kept;
    };
    request.ParRap[1] = sales;
    request.ParRap[2] = QStringLiteral("FV 1/05/24");
    request.ParRap[3] = QStringLiteral("FVAT");
    for (const QString &mask : reports::catalogueMasks()) {
        load(mask);
        for (int entry = 0; entry < list.ListCount(); ++entry) {
            const QString name = list.itemKey(entry).toString();
            // The chart prints on the company's one record.
            if (name == QLatin1String("rapSPWYK2"))
                continue;
            SCOPED_TRACE((mask + " " + name).toStdString());
            // The map is keyed by designer name, so the entry's name goes through RepDesignerName
            // first. A designer without an entry gives an empty letter and stops the test, which
            // means that a template added to the catalogue needs its field set letter added above.
            const QString letter = sets.value(reports::RepDesignerName(name));
            ASSERT_FALSE(letter.isEmpty());
            QStringList expected;
            // Both sides are lower-cased, so the comparison checks which columns there are and
            // their order but not the case of their names.
            for (const reports::TemplateField &field : reports::templateFieldSet(letter))
                expected << field.name.toLower();
            const reports::RepSqlResult result = reports::RepSqlGet(jobOf(name));
            QStringList columns;
            // A statement the engine refuses must not end the loop. The catch reports the engine's
            // message with the SQL, columns stays empty, and the remaining templates are still
            // checked.
            try {
                columns = base().openRecordset(result.sql, db::RecordsetType::Snapshot).fieldNames();
            } catch (const std::exception &error) {
                ADD_FAILURE() << error.what() << "\n" << result.sql.toStdString();
            }
            // Each column is looked up once, so the two renamings do not chain: for karFAPOZ the
            // window's wartnetto becomes expr1012, and its wartnetto2 becomes wartnetto without
            // then turning into expr1012.
            for (QString &column : columns)
                column = renamed.value(window(name, mask), {}).value(column.toLower(), column.toLower());
            // Narrows the expected list to the columns that came back. For this mask a column
            // absent from the statement is therefore accepted, while one outside the field set or
            // out of the set's order still fails the comparison below.
            if (mask == QLatin1String("SPDOK"))
                expected = inOrderOf(expected, columns);
            EXPECT_EQ(columns, expected) << letter.toStdString();
            // What the built-in template binds is there.
            if (const std::shared_ptr<reporting::Report> report = reports::loadTemplate(reports::RepDesignerName(name)))
                for (const reporting::ReportObject *object : report->allObjects()) {
                    if (object->Kind == reporting::ObjectKind::Field) {
                        // A template may bind a field with its table in front, so the name is
                        // tried whole and then by its last part: "fadok.Numer" also matches a
                        // column called "numer".
                        EXPECT_TRUE(columns.contains(object->DataField.toLower()) ||
                                    columns.contains(object->DataField.section('.', -1).toLower()))
                            << object->DataField.toStdString();
                    }
                }
        }
    }
}

// Runs one printout for several documents and compares line positions in printed order. A
// correction holds each line twice, so its full printout reads 1, 2, 1, 2.
TEST_F(DataSourcesTest, DocumentPrintoutKeepsItsDocumentAndOnlyTheChangedLinesOfACorrectionWhenAsked)
{
    struct Case {
        const char *number;
        const char *kind;
        const char *onlyDifferences;
        QList<int> positions;
    };
    const QList<Case> cases{
        {"KF 1/05/24", "KFVAT", "Tak", {2, 2}},      {"KF 1/05/24", "KFVAT", "Nie", {1, 2, 1, 2}},
        {"KF 1/05/24", "FVAT", "Tak", {1, 2, 1, 2}}, {"FV 1/05/24", "FVAT", "Tak", {1}},
        {"FV 1'/05/24", "FVAT", "Nie", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.number + std::string(" ") + c.kind + " " + c.onlyDifferences);
        // Replaces the whole parameter list with one blank row so that the previous case's answer
        // cannot carry over. It has to come before choose, or it would wipe the answer just given.
        RepStan().RepParams = {reports::RepParamRow{}};
        choose(5, QVariant(), QString::fromLatin1(c.onlyDifferences));
        request.ParRap[1] = sales;
        request.ParRap[2] = QString::fromUtf8(c.number);
        request.ParRap[3] = QString::fromLatin1(c.kind);
        const reports::RepSqlResult result = reports::RepSqlGet(jobOf("rapDOKNP1"));
        QList<int> positions;
        for (const QVariantList &row : rows(result.sql, {"Pozycja"}))
            positions << row[0].toInt();
        EXPECT_EQ(positions, c.positions);
        EXPECT_EQ(result.header.size(), 7);
        EXPECT_TRUE(result.filter.isEmpty());
    }
    // Without a register the printout must still give a statement that runs, and that statement
    // must select no lines.
    request.ParRap[1] = QVariant();
    EXPECT_TRUE(rows(reports::RepSqlGet(jobOf("rapDOKNP1")).sql, {"Pozycja"}).isEmpty());
}

TEST_F(DataSourcesTest, UnknownTemplatesGiveNothing)
{
    // The name differs from rapDOKNP1 only in case, so template names are matched
    // case-sensitively. An unknown name gives no SQL and a header of one empty line.
    const reports::RepSqlResult unknown = reports::RepSqlGet(jobOf("rapdoknp1"));
    EXPECT_TRUE(unknown.sql.isEmpty());
    EXPECT_EQ(unknown.header, QStringList{QString()});

    // A known template asked for under another mask also gives no SQL, yet its header has four
    // lines. A caller therefore has to look at sql, not at header, to learn whether there is
    // something to print.
    request.MasSzab = "SWKON";
    const reports::RepSqlResult other = reports::RepSqlGet(jobOf("rapFADOK1"));
    EXPECT_TRUE(other.sql.isEmpty());
    EXPECT_EQ(other.header.size(), 4);
}

TEST_F(DataSourcesTest, RegisterListsPrintTheWindowsOwnStatementAndNothingWhenItIsClosed)
{
    request.MasSzab = "FADOK";
    // This check must stand before the open call below, because it covers the case of a window
    // that is not there.
    EXPECT_TRUE(reports::RepSqlGet(jobOf("rapFADOK1")).sql.isEmpty());
    // The literal holds the words WHERE and ORDER on purpose. Code that looked for clauses by
    // plain text search would cut the statement inside the quotes, and the exact comparison below
    // would show it.
    const QString sql =
        "SELECT fadok.Numer FROM fadok WHERE fadok.Uwagi <> 'x WHERE y ORDER z' ORDER BY fadok.Numer DESC";
    open("karFADOK", sql, "Miesiąc: 05.2024");
    const reports::RepSqlResult result = reports::RepSqlGet(jobOf("rapFADOK2"));
    EXPECT_EQ(result.sql, sql);
    // The register list puts a space in front of the window's filter text; the contractor cards
    // tested further down take theirs without one.
    EXPECT_EQ(result.filter, " Miesiąc: 05.2024");
}

TEST_F(DataSourcesTest, CardsEnvelopeAndLabelsFollowTheWindowAndTheSelectedRow)
{
    // The doubled apostrophe and the keywords inside the literal test how the statement is split,
    // and the Or tests how it is extended. A key condition joined with And but without brackets
    // would bind only to swkon.Aktywny = False, and Beta would then come through on its name even
    // when Alfa is the selected row.
    open("karSWKON",
         "SELECT swkon.* FROM swkon WHERE swkon.Nazwa <> 'O''Neil WHERE ORDER' Or swkon.Aktywny = False "
         "ORDER BY swkon.Nazwa",
         "Grupa: wszyscy");
    struct Case {
        const char *scope;
        const char *templ;
        QVariant key;
        int records;
    };
    // Scope W takes the window's records and Z the selected row alone. The rapWIKON cards give one
    // record for each person, or one for a contractor without persons, hence 3 + 1 = 4. The
    // rapKOKON envelope gives one for each contractor, hence 2. Scope Z with no row selected must
    // give nothing, not everything.
    const QList<Case> cases{
        {"W", "rapWIKON1", {}, 4},          // three persons of Alfa, Beta alone
        {"Z", "rapWIKON2", withPersons, 3}, //
        {"Z", "rapWIKON1", withoutPersons, 1},
        {"W", "rapKOKON1", {}, 2},
        {"Z", "rapKOKON1", withoutPersons, 1},
        {"Z", "rapKOKON1", {}, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.templ) + " " + c.scope);
        RepStan().RepParams = {reports::RepParamRow{}};
        choose(1, QString::fromLatin1(c.scope));
        // For these templates slot 1 carries the contractor's key, where the document printouts
        // keep the register. The W cases leave it null, which shows that this scope does not need
        // a selected row.
        request.ParRap[1] = c.key;
        const reports::RepSqlResult result = reports::RepSqlGet(jobOf(c.templ));
        EXPECT_EQ(rows(result.sql, {"Indkon"}).size(), c.records);
    }
    // Clears the last case's scope, so both filters are read with no answer given: the card
    // repeats the window's filter text and the envelope prints none.
    RepStan().RepParams = {reports::RepParamRow{}};
    EXPECT_EQ(reports::RepSqlGet(jobOf("rapWIKON1")).filter, "Grupa: wszyscy");
    EXPECT_TRUE(reports::RepSqlGet(jobOf("rapKOKON1")).filter.isEmpty());
}

TEST_F(DataSourcesTest, SalesNoteOfOneMonthLeavesOutProFormasAndOtherMonths)
{
    load("SPNOT");
    // The month is typed as month, dot, year with no leading zero; "5.2024" has to come out as the
    // two numeric conditions checked below.
    choose(2, "5.2024");
    const reports::RepSqlResult result = reports::RepSqlGet(jobOf("rapSPNOT1"));
    EXPECT_TRUE(result.sql.contains("fapoz.Miesiac = 5 And fapoz.Rok = 2024"));
    // The note returns rows of several kinds, so only those of the VAT sales register are added
    // up. A correction counts by its change, 20, and not by the full value of its new lines.
    double vatRegister = 0;
    for (const QVariantList &row : rows(result.sql, {"Rodzaj", "SumaNetto"}))
        if (row[0].toString() == "Rejestr sprzedaży VAT")
            vatRegister += row[1].toDouble();
    EXPECT_DOUBLE_EQ(vatRegister, 200 + 20); // FV 1/05 and the correction's net change
}

TEST_F(DataSourcesTest, PurchaseNoteCountsTheVatPartOnItsVatMonth)
{
    // Puts the purchase lines into the VAT register for May 2024, so that the part of the note
    // that counts by VAT month has rows to work on.
    base().execute("UPDATE zapoz SET RejVAT = True, MiesVAT = 5, RokVAT = 2024, WartNetto = 50");
    load("ZANOT");
    choose(2, "5.2024");
    const reports::RepSqlResult result = reports::RepSqlGet(jobOf("rapZANOT1"));
    EXPECT_TRUE(result.sql.contains("zapoz.MiesVAT = 5 And zapoz.RokVAT = 2024"));
    // Both words stand for conditions that are filled in while the statement is built. If one were
    // left over, the engine would receive it as an unknown name.
    EXPECT_FALSE(result.sql.contains("WARWHERE"));
    EXPECT_FALSE(result.sql.contains("VATWHERE"));
    EXPECT_NO_THROW(rows(result.sql, {"Rodzaj"}));
}

TEST_F(DataSourcesTest, ReportRowsNarrowTheStatementAndTheNumberSortBecomesTheDocumentOrder)
{
    struct Case {
        const char *mask;
        const char *templ;
        const char *kind;    // the "Dokument" row
        const char *sort;    // the "Porządek sortowania" row
        QStringList numbers; // in the printed order
    };
    // The first case shows that sorting by number is not a text sort: descending text would start
    // with KF 1/05/24, but the June invoice comes first and the May documents follow. The last
    // case puts an apostrophe and SQL keywords into the kind, which must be treated as a plain
    // value that matches no document.
    const QList<Case> cases{
        {"SPDOK", "rapFADOK1", nullptr, "DESC", {"FV 1/06/24", "KF 1/05/24", "FP 1/05/24", "FV 1/05/24"}},
        {"SPDOK", "rapFADOK2", "FPRO", "ASC", {"FP 1/05/24"}},
        {"SPKON", "rapSPKON1", "FV' WHERE 1=1 ORDER", "ASC", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.mask) + " " + c.templ);
        load(c.mask);
        // Parameter positions start at 1, and param returns a pointer into the shared rows, so
        // writing through the reference changes what RepSqlGet will read.
        for (int position = 1; position <= RepStan().paramCount(); ++position) {
            reports::RepParamRow &row = *RepStan().param(position);
            // Opens the conditions that load filled in, which could otherwise hide seeded
            // documents; the register's condition stays. This goes before the kind is set, because
            // "Dokument" may itself be a WHERE row and would then be cleared again.
            if (row.Clause == "WHERE" && row.Caption != "Rejestr")
                row.Value = QVariant();
            if (row.Caption == "Dokument")
                row.Value = c.kind ? QVariant(QString::fromUtf8(c.kind)) : QVariant();
            if (row.Caption == QString::fromUtf8("Porządek sortowania"))
                row.Value = QString::fromLatin1(c.sort);
        }
        const reports::RepSqlResult result = reports::RepSqlGet(jobOf(c.templ));
        QStringList numbers;
        for (const QVariantList &row : rows(result.sql, {"Numer"}))
            numbers << row[0].toString();
        EXPECT_EQ(numbers, c.numbers);
        // The filter text names a condition only when it has a value, so an open "Dokument" row
        // must not appear in it.
        EXPECT_EQ(result.filter.contains("Dokument"), c.kind != nullptr);
    }
}

TEST_F(DataSourcesTest, SummariesLeaveOutProFormas)
{
    // The group goes in before the product, because the product's Indgpr is read back from it. The
    // update then ties the seeded invoice lines to that product.
    insert("swgpr", {{"Nazwa", "Towary"}, {"Rodzaj", "Towary"}});
    insert(
        "swpro",
        {{"Nazwa", "Kubek"}, {"Indjed", "szt"}, {"Indvat", "23"}, {"Indgpr", value("SELECT max(Indgpr) FROM swgpr")}});
    base().execute("UPDATE fapoz SET Indpro = ?", {value("SELECT max(Indpro) FROM swpro")});
    for (const char *templ : {"rapGRPRO1", "rapGRKON1"}) {
        SCOPED_TRACE(templ);
        load(templ == std::string("rapGRPRO1") ? "GRPRO" : "GRKON");
        // The net is added over the groups, so the check does not depend on how the rows are
        // split. The expected 227 is the 200 and 20 of May plus 7 for the June invoice; the pro
        // forma's value would push it higher.
        double net = 0;
        for (const QVariantList &row : rows(reports::RepSqlGet(jobOf(templ)).sql, {"WartNetto"}))
            net += row[0].toDouble();
        EXPECT_DOUBLE_EQ(net, 200 + 20 + 7);
    }
}

TEST_F(DataSourcesTest, TemplatesPrintTheRecordsOfTheirOwnStatements)
{
    open("karSWKON", QString::fromUtf8(masterdata::RegisterSelect) + " WHERE " +
                         QString::fromUtf8(masterdata::RegisterJoin) + " ORDER BY swkon.Nazwa");
    // The directory and the PDFs in it are removed when this object goes out of scope, so the
    // files have to be read inside the test.
    QTemporaryDir dir;
    struct Case {
        const char *mask;
        const char *templ;
        QStringList shown;
        int pages;
    };
    // The sales documents query of the report rows lacks the currency fields: the lists print
    // without them. Envelopes take the contractors register's records, one a page.
    const QList<Case> cases{
        {"SPDOK", "rapFADOK1", {"FV 1/05/24", "FV 1/06/24", "KF 1/05/24", "FP 1/05/24"}, 1},
        {"SPDOK", "rapFADOK2", {"FV 1/05/24", "FV 1/06/24"}, 1},
        {"SPDOK", "rapFADOK3", {"FV 1/05/24", "FV 1/06/24"}, 1},
        {"WIKON", "rapKOKON1", {"Alfa", "Beta"}, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.mask) + " " + c.templ);
        load(c.mask);
        for (int position = 1; position <= RepStan().paramCount(); ++position) {
            reports::RepParamRow &row = *RepStan().param(position);
            if (row.Clause == "WHERE" && row.Caption != "Rejestr")
                row.Value = QVariant();
        }
        // Comes after the loop that clears the conditions, so that the scope cannot be wiped
        // again. W takes both contractors, which makes two envelopes and so two pages.
        if (QString::fromLatin1(c.mask) == "WIKON")
            choose(1, "W");
        const reports::RepSqlResult result = reports::RepSqlGet(jobOf(c.templ));
        const auto report = reports::loadTemplate(reports::RepDesignerName(c.templ));
        ASSERT_TRUE(report);
        // The recordset and the export options have to be set before Export, which writes the file
        // that the checks below read back.
        report->SetDataSource(base().openRecordset(result.sql, db::RecordsetType::Snapshot));
        report->ExportOptions.FormatType = reporting::kFormatPdf;
        report->ExportOptions.DiskFileName = dir.filePath(QString::fromLatin1(c.templ) + ".pdf");
        report->Export();
        const QString text = testing_support::pdfText(report->ExportOptions.DiskFileName);
        for (const QString &shown : c.shown)
            EXPECT_TRUE(text.contains(shown)) << shown.toStdString() << "\n" << text.toStdString();
        EXPECT_EQ(testing_support::pdfPages(report->ExportOptions.DiskFileName), c.pages);
    }
}

namespace {

// The sum of every amount column ("Wart...", "Suma...") over the statement's records, by column.
std::map<QString, double> moneySums(db::Database &database, const QString &sql)
{
    // An entry is created as soon as a row with an amount column is read, even if the amount is 0.
    // An empty map therefore means that the statement gave no rows or has no such column.
    std::map<QString, double> sums;
    db::Recordset records = database.openRecordset(sql, db::RecordsetType::Snapshot);
    const QStringList names = records.fieldNames();
    for (; !records.eof(); records.moveNext())
        for (int i = 0; i < names.size(); ++i) {
            // Drops the table in front of the name, so "fadok.WartNetto" is added under
            // "wartnetto". Two columns with the same last part share one sum.
            const QString name = names[i].section('.', -1).toLower();
            if (!name.startsWith(QLatin1String("wart")) && !name.startsWith(QLatin1String("suma")))
                continue;
            const QVariant value = records.value(i);
            sums[name] += value.metaType() == QMetaType::fromType<num::Currency>()
                              ? value.value<num::Currency>().toDouble()
                              : value.toDouble();
        }
    return sums;
}

// The column's values in the records' order, the column found as the report layout finds it.
QVariantList columnValues(db::Database &database, const QString &sql, const QString &column)
{
    db::Recordset records = database.openRecordset(sql, db::RecordsetType::Snapshot);
    // Tries the full name first and then the part after the last dot. If neither is found the
    // index stays negative, the loop does not start, and the caller gets an empty list.
    int index = records.fieldIndex(column);
    if (index < 0)
        index = records.fieldIndex(column.section('.', -1));
    QVariantList values;
    for (; index >= 0 && !records.eof(); records.moveNext())
        values << records.value(index);
    return values;
}

} // namespace

TEST_F(DataSourcesTest, ReportsKeepEveryDocumentWhoseDictionaryRowsAreGone)
{
    insert("swgpr", {{"Nazwa", "Towary"}, {"Rodzaj", "Towary"}});
    insert(
        "swpro",
        {{"Nazwa", "Kubek"}, {"Indjed", "szt"}, {"Indvat", "23"}, {"Indgpr", value("SELECT max(Indgpr) FROM swgpr")}});
    insert("swwks", {{"Indwks", "W1"}, {"Nazwa", "Wyróżnik"}, {"Indprg", "VJ"}});
    insert("swwks", {{"Indwks", "Z1"}, {"Nazwa", "Wyróżnik zakupów"}, {"Indprg", "JV"}});
    // The lines and documents are given valid products, markers and payment forms first, so that
    // the sums taken before the keys are broken come from complete data.
    execute("UPDATE fapoz SET Indpro = ?, Indwks = 'W1'", {value("SELECT max(Indpro) FROM swpro")});
    execute("UPDATE zadok SET Indkon = ?, Indfpl = ?, Indwks = 'Z1', WartNetto = 50, WartBrutto = 61",
            {withPersons, value("SELECT max(Indfpl) FROM swfpl")});
    execute("UPDATE zapoz SET RejVAT = True, MiesVAT = 5, RokVAT = 2024, WartNetto = 50");
    // Every report over the parameter rows, its conditions left open but the register's.
    std::map<QString, QString> statements;
    for (const QString &mask : reports::catalogueMasks()) {
        load(mask);
        for (int position = 1; position <= RepStan().paramCount(); ++position) {
            reports::RepParamRow &row = *RepStan().param(position);
            if (row.Clause == "WHERE" && row.Caption != "Rejestr")
                row.Value = QVariant();
        }
        // The note masks need a month to work on, and it is chosen after the loop above so that
        // the loop cannot clear it.
        if (mask.endsWith("NOT"))
            choose(2, "5.2024");
        for (int entry = 0; entry < list.ListCount(); ++entry) {
            const QString name = list.itemKey(entry).toString();
            const reports::PrintJob job = jobOf(name);
            QString sql;
            QString filter;
            // Keeps the SQL only when one of the two builders accepts the job; the second is tried
            // only if the first returns false. Templates that take their statement from a window
            // are not collected here.
            if (reports::parameterReport(job, sql, filter) || reports::monthlyNote(job, sql, filter))
                statements[mask + " " + name] = sql;
        }
    }
    // Guards against a test that passes by checking nothing: if the builders began to refuse jobs,
    // the loops below would have little or nothing to compare.
    ASSERT_GE(statements.size(), 20u);
    std::map<QString, std::map<QString, double>> before;
    for (const auto &[name, sql] : statements)
        before[name] = moneySums(base(), sql);
    // The documents' contractor, payment form, product, VAT rate and marker rows gone (deleted
    // behind their backs, as an older database may have them).
    execute("UPDATE fadok SET Indkon = 999999, Indfpl = 999999");
    execute("UPDATE fapoz SET Indpro = 999999, Indvat = 'XX', Indwks = 'XX'");
    execute("UPDATE zadok SET Indkon = 999999, Indfpl = 999999, Indwks = 'XX'");
    execute("UPDATE zapoz SET Indvat = 'XX'");
    // Runs the very same SQL text as before, so a difference can come only from the broken keys.
    // An inner join to a dictionary table would now drop the documents and their sums would shrink
    // or vanish. A column that no longer appears counts as 0, and the tolerance is half a grosz.
    for (const auto &[name, sql] : statements) {
        SCOPED_TRACE(name.toStdString());
        const std::map<QString, double> after = moneySums(base(), sql);
        EXPECT_FALSE(before[name].empty());
        for (const auto &[column, sum] : before[name])
            EXPECT_NEAR(after.count(column) ? after.at(column) : 0.0, sum, 0.005) << column.toStdString();
    }
}

TEST_F(DataSourcesTest, GroupedReportsOrderByTheirGroupFirstWhateverSortIsChosen)
{
    // Two contractors whose documents interleave in every order but the contractor's.
    const qint32 gamma = contractor("Gamma");
    execute("UPDATE fadok SET Indkon = ? WHERE Numer In ('FP 1/05/24', 'FV 1/06/24')", {gamma});
    insert("swgpr", {{"Nazwa", "Towary"}, {"Rodzaj", "Towary"}});
    for (const char *name : {"Kubek", "Talerz"})
        insert("swpro", {{"Nazwa", name},
                         {"Symbol", name},
                         {"Indjed", "szt"},
                         {"Indvat", "23"},
                         {"Indgpr", value("SELECT max(Indgpr) FROM swgpr")}});
    execute("UPDATE fapoz SET Symbol = iif(Pozycja = 1, 'Kubek', 'Talerz')");
    insert("swwks", {{"Indwks", "W1"}, {"Nazwa", "Pierwszy"}, {"Indprg", "VJ"}});
    insert("swwks", {{"Indwks", "W2"}, {"Nazwa", "Drugi"}, {"Indprg", "VJ"}});
    // Gives the markers a different split from the contractors: both FV invoices get W1 and the
    // other documents W2, while the contractor Gamma holds one FV and the pro forma.
    execute("UPDATE fapoz SET Indwks = iif(Numer In ('FV 1/05/24', 'FV 1/06/24'), 'W1', 'W2')");
    addPurchaseDocument(purchase, "2/05/24", 5, 2024);
    addPurchaseDocument(purchase, "3/05/24", 5, 2024);
    execute("UPDATE zadok SET Indkon = iif(Numer = '2/05/24', ?, ?), Indwks = iif(Numer = '2/05/24', 'Z2', 'Z1')",
            {gamma, withPersons});
    insert("swwks", {{"Indwks", "Z1"}, {"Nazwa", "Pierwszy"}, {"Indprg", "JV"}});
    insert("swwks", {{"Indwks", "Z2"}, {"Nazwa", "Drugi"}, {"Indprg", "JV"}});
    // Every grouped built-in template, by the column it groups on, under each sort the dialog offers.
    int checked = 0;
    for (const QString &mask : reports::catalogueMasks()) {
        load(mask);
        for (int entry = 0; entry < list.ListCount(); ++entry) {
            const QString name = list.itemKey(entry).toString();
            const auto report = reports::loadTemplate(reports::RepDesignerName(name));
            // A document printout groups one chosen document's lines, not a register's rows.
            if (!report || report->groupColumns().isEmpty() || mask.endsWith("NOT") || mask.startsWith("DOK") ||
                name.startsWith("rapWIKON"))
                continue;
            // Only the outermost group is checked, since that is the column the statement must
            // sort by before the chosen one.
            const QString column = report->groupColumns().first();
            for (const QString &direction : {QStringLiteral("ASC"), QStringLiteral("DESC")})
                for (const char *key : {"1", "3", "6", "8", "9", "11", "13"}) {
                    SCOPED_TRACE((mask + " " + name + " sort " + key + " " + direction).toStdString());
                    // The rows are set again for every key and direction, because load runs once
                    // for each mask and the previous round's sort would otherwise remain.
                    for (int position = 1; position <= RepStan().paramCount(); ++position) {
                        reports::RepParamRow &row = *RepStan().param(position);
                        if (row.Clause == "WHERE" && row.Caption != "Rejestr")
                            row.Value = QVariant();
                        if (row.Caption == "Sortuj wg kolumny")
                            row.Value = QString::fromLatin1(key);
                        if (row.Caption == QString::fromUtf8("Porządek sortowania"))
                            row.Value = direction;
                    }
                    const reports::RepSqlResult result = reports::RepSqlGet(jobOf(name));
                    // Collects each group value when it first appears and skips direct repeats.
                    // Alfa, Alfa, Gamma, Alfa fails at the fourth row: Alfa is already in the list
                    // but is not the last one, so the report would print that group twice.
                    QVariantList seen;
                    for (const QVariant &group : columnValues(base(), result.sql, column)) {
                        if (!seen.isEmpty() && group == seen.last())
                            continue;
                        EXPECT_FALSE(seen.contains(group)) << group.toString().toStdString() << " in two groups";
                        seen << group;
                    }
                    // With a single group the order could not be wrong, so at least two are
                    // required. This also catches a group column that the statement lacks, for
                    // which columnValues returns nothing.
                    EXPECT_GE(seen.size(), 2) << result.sql.toStdString();
                }
            // Counts templates, not sort combinations, so a grouped template that is added or
            // dropped from the catalogue changes the expected number below.
            ++checked;
        }
    }
    EXPECT_EQ(checked, 7); // sales and purchases by contractor (two each), products, markers (two)
}

// Reports by product print the amounts the invoices hold: a line of 1,5 x 12,35 stored as 18,53
// prints 18,53, and where its register keeps no line value (VAT worked out on the totals) the
// quantity times the price rounded as money is (halves away from zero); a report's total is the sum
// of the rows it prints, to the grosz, and its count of rows is its rows, a row without a name too.
TEST_F(DataSourcesTest, ReportsByProductPrintTheAmountsTheInvoicesHold)
{
    insert("swgpr", {{"Nazwa", "Towary"}, {"Rodzaj", "Towary"}});
    insert("swpro", {{"Nazwa", "Kubek"},
                     {"Symbol", "KUB"},
                     {"Indjed", "szt"},
                     {"Indvat", "23"},
                     {"Indgpr", value("SELECT max(Indgpr) FROM swgpr")}});
    const QVariant product = value("SELECT max(Indpro) FROM swpro");
    base().execute("UPDATE fapoz SET Indpro = ?", {product});
    // Five invoices for the same goods: four with the name Kubek, one of them without stored line
    // values, and one line with no name at all.
    const struct Line {
        const char *number;
        QVariant name;
        bool stored; // the line's values kept by its register
    } lines[] = {{"PR 1/05/24", "Kubek", true},
                 {"PR 2/05/24", "Kubek", true},
                 {"PR 3/05/24", "Kubek", true},
                 {"PR 4/05/24", "Kubek", false},
                 {"PR 5/05/24", QVariant(), true}};
    for (const Line &line : lines) {
        insert("fadok", {{"Indrsp", sales},
                         {"Inddok", "FVAT"},
                         {"Numer", line.number},
                         {"Datawyst", QDate(2024, 5, 12)},
                         {"Miesiac", 5},
                         {"Rok", 2024},
                         {"Indkon", withPersons},
                         {"WartNetto", 18.53},
                         {"WartVAT", 4.26},
                         {"WartBrutto", 22.79},
                         {"Wskzam", false}});
        // For PR 4/05/24 the net and gross values are null while quantity and price remain, so the
        // report has to work out 1,5 x 12,35 = 18,525 itself and round it to 18,53.
        insert("fapoz", {{"Indrsp", sales},
                         {"Numer", line.number},
                         {"Pozycja", 1},
                         {"WskKor", false},
                         {"Inddok", "FVAT"},
                         {"Indpro", product},
                         {"Symbol", line.name.isNull() ? "X" : "KUB"},
                         {"Nazwa", line.name},
                         {"Indjed", "szt"},
                         {"Ilosc", 1.5},
                         {"Cenanet", 12.35},
                         {"Cenabr", 15.19},
                         {"Indvat", "23"},
                         {"WartVAT", 4.26},
                         {"Miesiac", 5},
                         {"Rok", 2024},
                         {"WartNetto", line.stored ? QVariant(18.53) : QVariant()},
                         {"WartBrutto", line.stored ? QVariant(22.79) : QVariant()}});
    }
    // The grosz of an amount as printed ("1 234,56").
    const auto grosz = [](const QString &text) {
        // Works in whole grosz so that the sums compare exactly: "18,53" becomes 1853. Text that
        // does not parse gives the lowest qint64 and not 0, so a missing total cannot pass for a
        // sum of zero.
        const std::optional<num::Currency> amount = num::Currency::parse(text);
        return amount ? amount->raw() / 100 : std::numeric_limits<qint64>::min();
    };
    // The product report prints each line on its own, 18,53. The group report adds up the four
    // lines named Kubek, 4 x 18,53 = 74,12, and leaves the nameless line in a row of its own.
    const struct Case {
        const char *mask;
        const char *szablon;
        const char *row;     // the net value of a row
        const char *total;   // the report's
        const char *counted; // its count of rows, where it prints one
        const char *kubek;   // the net value the product's lines print
    } cases[] = {
        {"SPPRO", "rapSPPRO1", "numWartNetto", "sumWartNetto", nullptr, "18,53"},
        {"GRPRO", "rapGRPRO1", "numWartNetto", "sumWartNetto", "sumPozycji", "74,12"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.szablon);
        load(QString::fromLatin1(c.mask));
        const auto report = reports::loadTemplate(QString::fromLatin1(c.szablon));
        ASSERT_TRUE(report);
        report->SetDataSource(base().openRecordset(reports::RepSqlGet(jobOf(QString::fromLatin1(c.szablon))).sql,
                                                   db::RecordsetType::Snapshot));
        // Lays the report out in memory, so the texts can be read by object name without exporting
        // a file.
        const auto pages = report->makePages();
        QStringList rowsPrinted;
        QString total;
        QString counted;
        for (const reporting::Page &page : pages->pages)
            for (const reporting::DrawItem &item : page.items) {
                // Row values are gathered over the pages, while for the total and the count the
                // last item drawn wins. The counted name may be null, so it is tested before use.
                if (item.name == QLatin1String(c.row))
                    rowsPrinted << item.text;
                else if (item.name == QLatin1String(c.total))
                    total = item.text;
                else if (c.counted && item.name == QLatin1String(c.counted))
                    counted = item.text;
            }
        ASSERT_FALSE(rowsPrinted.isEmpty());
        qint64 sum = 0;
        for (const QString &row : rowsPrinted)
            sum += grosz(row);
        // The total must equal the sum of the rounded rows. A total rounded only once from
        // unrounded values could differ from what a reader gets by adding up the page.
        EXPECT_EQ(grosz(total), sum) << total.toStdString() << " over " << rowsPrinted.join(' ').toStdString();
        EXPECT_TRUE(rowsPrinted.contains(QString::fromUtf8(c.kubek))) << rowsPrinted.join(' ').toStdString();
        // 18,52 is what 18,525 would become if halves were rounded to the even digit or lost in
        // binary arithmetic.
        EXPECT_FALSE(rowsPrinted.contains(QStringLiteral("18,52"))) << rowsPrinted.join(' ').toStdString();
        if (c.counted) {
            // The nameless line has to be counted too, so the printed count is compared with the
            // number of rows drawn and not with the number of names.
            EXPECT_EQ(counted, QString::number(rowsPrinted.size()));
        }
    }
}
