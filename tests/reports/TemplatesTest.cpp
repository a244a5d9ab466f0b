// The built-in report templates: each walked against the catalogue's table (title, paper, field
// set, sections, the objects the print steps address), each rendered to PDF from a small fixture
// of its field set, the loader's refusals, and the page header's logo.
#include "support/ReportFixtures.h"

#include "platform/reporting/Document.h"
#include "reports/ReportTemplates.h"
#include "reports/TemplateCatalogue.h"

#include <QImage>
#include <QBuffer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

using namespace reporting;

namespace {

struct Expected {
    QString title;
    QString paper;
    QString fieldSet;
    QString sections; // "1-5,7": the section numbers present
    QStringList setByName;
};

// The templates as the catalogue and the print steps know them.
const std::map<QString, Expected> &expectedTemplates()
{
    static const QStringList salesList = {QStringLiteral("ptyRejestr"), QStringLiteral("kolDatasprz"),
                                          QStringLiteral("datDatasprz")};
    static const QStringList documentSet = [] {
        QStringList names = {"tytDokument", "tytDoDokumentu", "tytDatasprz", "opisDatasprz1", "opisDatasprz2",
                             "tytDuplikat", "rapOryginal", "rapKopia", "txtSlownie", "rapPlatnosc", "rapWystawil",
                             "uwaStopka", "sumVATPLN", "kolVATPLN", "boxVatPLN", "txtKurs", "numKurs", "linePLN0",
                             "nagRap4", "nagRap5", "nagRap6"};
        for (int k = 1; k <= 5; ++k)
            for (const char *prefix : {"txtStawka", "numNetto", "numVAT", "numBrutto", "numVATPLN", "linePLN"})
                names << QString::fromLatin1(prefix) + QString::number(k);
        return names;
    }();
    static const QStringList intraCommunity = documentSet + QStringList{"tytMiejsce", "rapBank"};
    static const QStringList subtitle = {QStringLiteral("ptyRejestr")};
    static const QString invoice = QStringLiteral("Faktura VAT");
    static const std::map<QString, Expected> table = {
        {QStringLiteral("rapDOKNP1"), {invoice, QStringLiteral("A4"), "A", "1-18", documentSet}},
        {QStringLiteral("rapDOKNS1"), {invoice, QStringLiteral("A4"), "A", "1-18", documentSet}},
        {QStringLiteral("rapDOKBP1"), {invoice, QStringLiteral("A4"), "A", "1-18", documentSet}},
        {QStringLiteral("rapDOKBS1"), {invoice, QStringLiteral("A4"), "A", "1-18", documentSet}},
        {QStringLiteral("rapDOKWD1"), {invoice, QStringLiteral("A4"), "A", "1-8,12,14-18", intraCommunity}},
        {QStringLiteral("rapDOKWD2"), {invoice, QStringLiteral("A4"), "A", "1-8,12,14-18", intraCommunity}},
        {QStringLiteral("rapDOKWZ1"), {invoice, QStringLiteral("A4"), "B", "1-3,5-8,14-15,18", {"tytDoDokumentu"}}},
        {QStringLiteral("rapFAPOZ1"), {QStringLiteral("Kartoteka pozycji dokumentów sprzedaży"), QStringLiteral("A4"), "F", "1-5", subtitle}},
        {QStringLiteral("rapFAPOZ2"), {QStringLiteral("Kartoteka pozycji dokumentów sprzedaży"), QStringLiteral("A4"), "F", "1-5", subtitle}},
        {QStringLiteral("rapZADOK1"), {QStringLiteral("Kartoteka dokumentów zakupu"), QStringLiteral("A4"), "I", "1-5", subtitle}},
        {QStringLiteral("rapZADOK2"), {QStringLiteral("Kartoteka dokumentów zakupu"), QStringLiteral("A4<->"), "I", "1-5", subtitle}},
        {QStringLiteral("rapZADOK3"), {QStringLiteral("Kartoteka dokumentów zakupu"), QStringLiteral("A4<->"), "I", "1-5", subtitle}},
        {QStringLiteral("rapZADOK5"), {QStringLiteral("Kartoteka dokumentów zakupu"), QStringLiteral("A4<->"), "I", "1-5", subtitle}},
        {QStringLiteral("rapZAPOZ1"), {QStringLiteral("Kartoteka pozycji dokumentów zakupu"), QStringLiteral("A4"), "K", "1-5", subtitle}},
        {QStringLiteral("rapZAPOZ2"), {QStringLiteral("Kartoteka pozycji dokumentów zakupu"), QStringLiteral("A4"), "K", "1-5", subtitle}},
        {QStringLiteral("rapSPNAR1"), {QStringLiteral("Sprzedaż narastająco"), QStringLiteral("A4"), "M", "1-5", subtitle}},
        {QStringLiteral("rapZANAR1"), {QStringLiteral("Zakupy miesięcznie"), QStringLiteral("A4"), "M", "1-5", subtitle}},
        {QStringLiteral("rapSPBIL1"), {QStringLiteral("Bilans"), QStringLiteral("A4"), "Q", "1-5", subtitle}},
        {QStringLiteral("rapSPKON1"), {QStringLiteral("Sprzedaż wg kontrahentów"), QStringLiteral("A4"), "D", "1-7", subtitle}},
        {QStringLiteral("rapSPKON2"), {QStringLiteral("Sprzedaż wg kontrahentów"), QStringLiteral("A4<->"), "D", "1-5,8-9", subtitle}},
        {QStringLiteral("rapZAKON1"), {QStringLiteral("Zakupy wg kontrahentów"), QStringLiteral("A4"), "J", "1-7", subtitle}},
        {QStringLiteral("rapSWKON1"), {QStringLiteral("Kontrahenci"), QStringLiteral("A4"), "R", "1-5", {}}},
        {QStringLiteral("rapSWKON2"), {QStringLiteral("Kontrahenci"), QStringLiteral("A4<->"), "R", "1-5", {}}},
        {QStringLiteral("rapSWPRO1"), {QStringLiteral("Produkty"), QStringLiteral("A4"), "U", "1-5", {}}},
        {QStringLiteral("rapSWPRO2"), {QStringLiteral("Produkty"), QStringLiteral("A4"), "U", "1-5", {}}},
        {QStringLiteral("rapSWKLA1"), {QStringLiteral("Symbole klasyfikacji"), QStringLiteral("A4"), "V", "1-5", {}}},
        {QStringLiteral("rapFADOK1"), {QStringLiteral("Kartoteka dokumentów sprzedaży"), QStringLiteral("A4"), "C", "1-5", salesList}},
        {QStringLiteral("rapFADOK2"), {QStringLiteral("Kartoteka dokumentów sprzedaży"), QStringLiteral("A4<->"), "C", "1-5", salesList}},
        {QStringLiteral("rapFADOK3"), {QStringLiteral("Kartoteka dokumentów sprzedaży"), QStringLiteral("A4<->"), "C", "1-5", salesList}},
    };
    return table;
}

QStringList sectionNames(const QString &ranges)
{
    QStringList names;
    for (const QString &range : ranges.split(QLatin1Char(','))) {
        const QStringList ends = range.split(QLatin1Char('-'));
        for (int n = ends.first().toInt(); n <= ends.last().toInt(); ++n)
            names << QStringLiteral("Section%1").arg(n);
    }
    return names;
}

db::FieldDef fieldDef(const reports::TemplateField &field, const QString &column)
{
    using db::FieldType;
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
    if (field.type == QLatin1String("text") || field.type == QLatin1String("memo"))
        return QStringLiteral("%1-%2").arg(field.name.section(QLatin1Char('.'), -1)).arg(n).left(field.width ? field.width : 255);
    if (field.type == QLatin1String("currency"))
        return QVariant::fromValue(num::Currency::fromRaw(qint64(n) * 12345000 + i * 10000));
    if (field.type == QLatin1String("double"))
        return n * 1.5;
    if (field.type == QLatin1String("date/time"))
        return QDateTime(QDate(2024, 3, n), QTime());
    if (field.type == QLatin1String("yes/no"))
        return n % 2 == 1;
    return n;
}

class TemplatesTest : public ::testing::Test {
protected:

    // Records of the field set: unqualified fields in table "t", each "x.Field" in table "x", joined
    // one to one, so the engine names the columns as the print steps' joins do.
    db::Recordset fixture(const QString &letter, int count)
    {
        const reports::FieldSet set = reports::templateFieldSet(letter);
        db::Database &database = databases.emplace_back(
            workspace.createDatabase(dir.filePath(QStringLiteral("t%1.mdb").arg(databases.size()))));
        std::map<QString, db::TableDef> tables;
        QStringList columns;
        for (const reports::TemplateField &field : set) {
            const QString table = field.name.contains(QLatin1Char('.')) ? field.name.section(QLatin1Char('.'), 0, 0)
                                                                        : QStringLiteral("t");
            db::TableDef &def = tables[table];
            def.name = table;
            def.fields.push_back(fieldDef(field, field.name.section(QLatin1Char('.'), -1)));
            columns << table + QLatin1Char('.') + field.name.section(QLatin1Char('.'), -1);
        }
        QString from = QStringLiteral("t");
        for (auto &[name, def] : tables) {
            def.fields.push_back({QStringLiteral("k"), db::FieldType::Long});
            database.createTable(def);
            if (name != QLatin1String("t"))
                from = QStringLiteral("(%1 INNER JOIN %2 ON t.k = %2.k)").arg(from, name);
        }
        for (int n = 1; n <= count; ++n)
            for (const auto &[name, def] : tables) {
                QStringList names;
                QVariantList values;
                for (const db::FieldDef &column : def.fields) {
                    names << column.name;
                    if (column.name == QLatin1String("k")) {
                        values << n;
                        continue;
                    }
                    const QString field = name == QLatin1String("t") ? column.name : name + QLatin1Char('.') + column.name;
                    for (int i = 0; i < set.size(); ++i)
                        if (set[i].name == field)
                            values << fixtureValue(set[i], i, n);
                }
                database.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                     .arg(name, names.join(QStringLiteral(", ")),
                                          QStringList(names.size(), QStringLiteral("?")).join(QStringLiteral(", "))),
                                 values);
            }
        return database.openRecordset(QStringLiteral("SELECT %1 FROM %2 ORDER BY t.k").arg(columns.join(QStringLiteral(", ")), from),
                                      db::RecordsetType::Snapshot);
    }

    QString renderToPdf(Report &report, const QString &name)
    {
        report.ExportOptions.FormatType = kFormatPdf;
        report.ExportOptions.DiskFileName = dir.filePath(name + QStringLiteral(".pdf"));
        report.Export();
        return report.ExportOptions.DiskFileName;
    }

    QTemporaryDir dir;
    db::Workspace workspace;
    std::vector<db::Database> databases;
};

TEST_F(TemplatesTest, EveryTemplateMatchesItsTableRow)
{
    const QStringList builtIn = reports::builtInTemplates();
    ASSERT_FALSE(builtIn.isEmpty());
    for (const QString &name : builtIn) {
        SCOPED_TRACE(name.toStdString());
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
        sections.sort();
        QStringList wanted = sectionNames(expected.sections);
        wanted.sort();
        EXPECT_EQ(sections, wanted);

        const QStringList carried = {QStringLiteral("picLogo"), QStringLiteral("nagRap1"), QStringLiteral("nagRap2"),
                                     QStringLiteral("nagRap3"), QStringLiteral("rapPakiet"), QStringLiteral("rapFiltr"),
                                     QStringLiteral("rapIdent")};
        for (const QString &object : carried + expected.setByName)
            EXPECT_TRUE(report->findObject(object)) << object.toStdString();

        std::set<QString> inSet;
        for (const reports::TemplateField &field : reports::templateFieldSet(expected.fieldSet))
            inSet.insert(field.name.toLower());
        for (const ReportObject *object : report->allObjects()) {
            const QString bound = object->Kind == ObjectKind::Field     ? object->DataField
                                  : object->Kind == ObjectKind::Summary ? object->SummarizedField
                                                                        : QString();
            if (!bound.isEmpty()) {
                EXPECT_TRUE(inSet.count(bound.toLower())) << object->Name.toStdString();
            }
        }
    }
}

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
        report->SetDataSource(fixture(letter, 2));
        const QString text = testing_support::pdfText(renderToPdf(*report, name));
        EXPECT_TRUE(text.contains(report->ReportComments)) << text.toStdString();
        // Every text field the layout shows: the report's headers from the first record, the rest
        // from the last.
        const reports::FieldSet set = reports::templateFieldSet(letter);
        bool showsDates = false;
        for (const auto &section : report->Sections()) {
            const bool heading = section->Kind == SectionKind::ReportHeader || section->Kind == SectionKind::PageHeader;
            for (const auto &object : section->ReportObjects) {
                if (object->Kind != ObjectKind::Field || object->Suppress)
                    continue;
                for (int i = 0; i < set.size(); ++i) {
                    if (set[i].name.compare(object->DataField, Qt::CaseInsensitive) != 0)
                        continue;
                    showsDates = showsDates || set[i].type == QLatin1String("date/time");
                    if (set[i].type == QLatin1String("text")) {
                        EXPECT_TRUE(text.contains(fixtureValue(set[i], i, heading ? 1 : 2).toString()))
                            << object->Name.toStdString() << "\n" << text.toStdString();
                    }
                }
            }
        }
        EXPECT_FALSE(text.contains(QStringLiteral("2024-03")));
        EXPECT_EQ(text.contains(QStringLiteral(".03.2024")), showsDates)
            << "dates print in the Polish short form";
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

TEST_F(TemplatesTest, LoaderRefusesBrokenFilesNamingFileAndObject)
{
    const QByteArray head = R"({"name":"rapTEST1","title":"T","paper":"A4","fieldSet":"C",
        "sections":[{"name":"Section3","role":"details","height":240}],"objects":[)";
    const struct {
        const char *objects;
        const char *message;
    } cases[] = {
        {R"({"name":"txtX","kind":"field","section":"Section3","rect":[0,0,1,1],"field":"Rysunek"}])", "txtX"},
        {R"({"name":"txtX","kind":"text","section":"Section3","rect":[0,0,1,1]},
            {"name":"txtX","kind":"text","section":"Section3","rect":[0,0,1,1]}])", "repeated"},
        {R"({"name":"txtX","kind":"chart","section":"Section3","rect":[0,0,1,1]}])", "unknown kind"},
        {R"({"name":"txtX","kind":"text","section":"Section9","rect":[0,0,1,1]}])", "Section9"},
    };
    for (const auto &c : cases) {
        try {
            reports::buildTemplate(head + c.objects + "}", QStringLiteral("rapTEST1.json"));
            ADD_FAILURE() << c.objects;
        } catch (const reports::TemplateError &error) {
            EXPECT_TRUE(QString::fromUtf8(error.what()).contains(QStringLiteral("rapTEST1.json"))) << error.what();
            EXPECT_TRUE(QString::fromUtf8(error.what()).contains(QString::fromUtf8(c.message))) << error.what();
        }
    }
    EXPECT_THROW(reports::buildTemplate("{", QStringLiteral("x.json")), reports::TemplateError);
    EXPECT_EQ(reports::loadTemplate(QStringLiteral("rapNIEMA1")), nullptr);
}

TEST_F(TemplatesTest, PageHeaderShowsTheLogoOnlyWhenThereIsOne)
{
    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    logo.save(&buffer, "PNG");

    const struct {
        QByteArray logo;
        QSize shown;
    } cases[] = {{{}, {1, 1}}, {"not a picture", {1, 1}}, {png, {40, 20}}};
    const db::Recordset records = fixture(QStringLiteral("C"), 1);
    for (const auto &c : cases) {
        const auto report = reports::loadTemplate(QStringLiteral("rapFADOK1"));
        report->Logo = c.logo;
        report->SetDataSource(records);
        const auto document = report->makePages();
        EXPECT_EQ(report->strictObject(QStringLiteral("picLogo")).Picture.size(), c.shown);
    }
}

} // namespace

namespace {

TEST(TemplateLoader, TheCatalogueLoadsTheBuiltInTemplatesByDesigner)
{
    reports::RepObjectsRelease();
    reports::installTemplateLoader();
    const auto purchases = std::dynamic_pointer_cast<Report>(reports::RepObjectGet(QStringLiteral("rapRPZAK1")));
    ASSERT_TRUE(purchases);
    EXPECT_EQ(purchases->objectName(), QStringLiteral("rapZADOK1"));
    EXPECT_EQ(purchases->ReportComments, QStringLiteral("Kartoteka dokumentów zakupu"));
    reports::setReportLoader({});
    reports::RepObjectsRelease();
}

} // namespace
