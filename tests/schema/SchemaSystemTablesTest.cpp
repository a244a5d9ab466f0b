// Structure of the dictionaries, the suite's system tables and the sibling
// programs' tables: sound definitions, and the columns the program's SQL and
// code rely on.
#include "schema/Schema.h"

#include <gtest/gtest.h>

#include <QSet>

#include <iterator>
#include <string>

namespace {

// The column an index entry reads: the entry itself, or the argument of an expression ("Val(Numer)").
QString indexedColumn(const QString &entry)
{
    const qsizetype open = entry.indexOf(u'(');
    return open < 0 ? entry : entry.mid(open + 1, entry.lastIndexOf(u')') - open - 1);
}

using db::FieldType;

QList<db::TableDef> ownedTables()
{
    return schema::dictionaryTables() + schema::systemTables() + schema::siblingTables();
}

const db::TableDef *findTable(const QList<db::TableDef> &tables, const QString &name)
{
    for (const db::TableDef &t : tables)
        if (t.name.compare(name, Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

bool isText(FieldType type)
{
    return type == FieldType::Text;
}

TEST(SchemaSystemTables, DefinitionsAreSound)
{
    QSet<QString> tableNames;
    for (const db::TableDef &t : ownedTables()) {
        SCOPED_TRACE(t.name.toStdString());
        EXPECT_FALSE(tableNames.contains(t.name.toLower())) << "table defined twice";
        tableNames.insert(t.name.toLower());
        ASSERT_FALSE(t.fields.isEmpty());

        QSet<QString> fieldNames;
        for (const db::FieldDef &f : t.fields) {
            SCOPED_TRACE(f.name.toStdString());
            EXPECT_FALSE(fieldNames.contains(f.name.toLower())) << "duplicate field";
            fieldNames.insert(f.name.toLower());
            if (isText(f.type)) {
                EXPECT_GE(f.size, 1);
                EXPECT_LE(f.size, 255);
            } else {
                EXPECT_EQ(f.size, 0) << "size on a type without one";
                EXPECT_TRUE(f.type == FieldType::Memo || f.allowZeroLength)
                    << "zero-length rule on a type without text";
            }
        }

        int primaries = 0;
        for (const db::IndexDef &i : t.indexes) {
            ASSERT_FALSE(i.fields.isEmpty()) << i.name.toStdString();
            for (const QString &name : i.fields)
                EXPECT_NE(t.field(indexedColumn(name)), nullptr)
                    << i.name.toStdString() << " names missing field " << name.toStdString();
            primaries += i.primary ? 1 : 0;
        }
        EXPECT_LE(primaries, 1);

        // A key column can hold neither Null nor the empty text; a counter
        // that is not the key would be numbering nothing.
        const db::IndexDef *key = t.primaryKey();
        for (const db::FieldDef &f : t.fields) {
            const bool inKey = key && key->fields.contains(f.name, Qt::CaseInsensitive);
            if (inKey) {
                EXPECT_TRUE(f.required) << f.name.toStdString();
                EXPECT_TRUE(!isText(f.type) || !f.allowZeroLength) << f.name.toStdString();
            }
            EXPECT_TRUE(f.type != FieldType::Counter || inKey) << f.name.toStdString();
        }
    }
}

TEST(SchemaSystemTables, KeysAreAsTheProgramUsesThem)
{
    struct Case {
        const char *table;
        QStringList key; // empty: the table has no key
    };
    const Case cases[] = {
        {"swjed", {"Indjed"}},
        {"swgko", {"Indgko"}},
        {"swksp", {"Indksp"}},
        {"swkom", {"Indkom"}},
        {"swvat", {"Indvat"}},
        {"swwal", {"Indwal"}},
        {"swrch", {"Indrch"}},
        {"swfpl", {"Indfpl"}},
        {"swdni", {"Inddni"}},
        {"swdza", {"Inddok"}},
        {"swgrb", {"Indgrb"}},
        {"swwks", {"Indprg", "Indwks"}},
        {"swgpr", {"Indgpr"}},
        {"swsds", {"Indsds"}},
        {"dbpar", {"Indpar"}},
        {"dboso", {"Indoso"}},
        {"dbupr", {"Indoso", "Indprg"}},
        {"dbprg", {"Indprg"}},
        {"dbfir", {}},
        {"dboko", {"Rok", "Miesiac"}},
        {"dblnk", {"serial"}},
        {"kadok", {"indrka", "numer"}},
        {"bapoz", {}},
        {"swrka", {"indrka"}},
        {"swopk", {"indopk"}},
        {"umrch", {"indrum", "Numer"}},
        {"zmdok", {"Indrzm", "Numer"}},
        {"zmpoz", {"Indrzm", "Numer", "Pozycja"}},
        {"swrzm", {"indrzm"}},
        {"swstz", {"indstz"}},
        {"swspd", {"Indspd"}},
        {"trdok", {"Indrtr", "Numer"}},
        {"trpoz", {"Indrtr", "Numer", "Pozycja"}},
        {"swrtr", {"indrtr"}},
        {"swstr", {"indstr"}},
        {"swtrp", {"Indtrp"}},
        {"mgdok", {"Indrmg", "Inddok", "Numer"}},
        {"mgpoz", {"Indrmg", "Inddok", "Numer", "Pozycja"}},
        {"swrmg", {"indrmg"}},
        {"swusk", {"indusk"}},
    };
    const QList<db::TableDef> tables = ownedTables();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.table);
        const db::TableDef *t = findTable(tables, c.table);
        ASSERT_NE(t, nullptr);
        const db::IndexDef *key = t->primaryKey();
        if (c.key.isEmpty()) {
            EXPECT_EQ(key, nullptr);
            continue;
        }
        ASSERT_NE(key, nullptr);
        EXPECT_EQ(key->fields, c.key);
    }
    // Every table of the three lists is accounted for above.
    EXPECT_EQ(tables.size(), qsizetype(std::size(cases)));
}

TEST(SchemaSystemTables, ColumnsTheProgramReadsAndWrites)
{
    struct Case {
        const char *table;
        const char *field;
        FieldType type;
        int minSize; // text: the longest value the program stores there
    };
    const Case cases[] = {
        // Dictionaries: the lists' SQL and the editors' look-ups.
        {"swjed", "nazwa", FieldType::Text, 30},
        {"swksp", "Nazwa", FieldType::Text, 50},
        {"swkom", "Email", FieldType::Text, 255},
        {"swvat", "wartosc", FieldType::Single, 0},
        {"swvat", "Wymksp", FieldType::Boolean, 0},
        {"swrch", "RachLk", FieldType::Text, 1},
        {"swrch", "RachBank", FieldType::Text, 1},
        {"swfpl", "AutoRozlicz", FieldType::Boolean, 0},
        {"swfpl", "BezTerminu", FieldType::Boolean, 0},
        {"swdni", "Inddni", FieldType::Long, 0},
        {"swdza", "RejVAT", FieldType::Boolean, 0},
        {"swgrb", "rabat3", FieldType::Currency, 0},
        {"swgpr", "Rodzaj", FieldType::Text, 6},
        {"swgpr", "EdycjaJm", FieldType::Boolean, 0},
        {"swsds", "Tresc", FieldType::Memo, 0},
        // System tables.
        {"dbpar", "wartosc", FieldType::Text, 255},
        {"dboso", "Indkom", FieldType::Long, 0},
        {"dboso", "Aktywny", FieldType::Boolean, 0},
        {"dboso", "Haslo", FieldType::Text, 128}, // an encoded salted hash, salt and parameters included
        {"dbprg", "Nazwa", FieldType::Text, 20},
        {"dbprg", "VerMinor", FieldType::Long, 0},
        {"dbfir", "Logo", FieldType::LongBinary, 0},
        {"dbfir", "Dataur", FieldType::Date, 0},
        {"dbfir", "Telefon", FieldType::Text, 150},
        {"dbfir", "Indusk", FieldType::Long, 0},
        {"dboko", "Miesiac", FieldType::Byte, 0},
        {"dboko", "Rok", FieldType::Integer, 0},
        {"dblnk", "serial", FieldType::Counter, 0},
        {"dblnk", "Tablica", FieldType::Text, 5},
        // Cash documents as the cash writer fills them.
        {"kadok", "Nazkon", FieldType::Text, 255},
        {"kadok", "Dotyczy", FieldType::Text, 80},
        {"kadok", "SaldoKonc", FieldType::Currency, 0},
        {"kadok", "miesiac", FieldType::Byte, 0},
        {"kadok", "rok", FieldType::Integer, 0},
        {"kadok", "Datazap", FieldType::Date, 0},
        {"kadok", "ZRejestr", FieldType::Long, 0},
        {"kadok", "Numrap", FieldType::Text, 1},
        {"kadok", "Wskzam", FieldType::Boolean, 0},
        {"swrka", "NumMiesieczna", FieldType::Boolean, 0},
        {"bapoz", "Wn", FieldType::Currency, 0},
        {"umrch", "Zaplacono", FieldType::Currency, 0},
        // Orders, transport and warehouse documents as the pickers show them.
        {"zmdok", "Indrsp", FieldType::Long, 0},
        {"zmdok", "numrsp", FieldType::Text, 20},
        {"zmdok", "Wartosc", FieldType::Currency, 0},
        {"zmpoz", "Cena", FieldType::Currency, 0},
        {"zmpoz", "Symbol", FieldType::Text, 24},
        {"swrzm", "PodstawaVAT", FieldType::Text, 6},
        {"trdok", "Indtrp", FieldType::Long, 0},
        {"trdok", "Netto2", FieldType::Currency, 0},
        {"trdok", "Indvat2", FieldType::Text, 5},
        {"trpoz", "Godz", FieldType::Date, 0},
        {"mgdok", "WartNetto", FieldType::Currency, 0},
        {"mgpoz", "Cenazak", FieldType::Currency, 0},
        {"mgpoz", "ZData", FieldType::Date, 0},
        {"swusk", "nazwa", FieldType::Text, 50},
    };
    const QList<db::TableDef> tables = ownedTables();
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.table) + "." + c.field);
        const db::TableDef *t = findTable(tables, c.table);
        ASSERT_NE(t, nullptr);
        const db::FieldDef *f = t->field(c.field);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->type, c.type);
        EXPECT_GE(f->size, c.minSize); // 0 for the types without a size
    }
}

TEST(SchemaSystemTables, UsersTableCarriesTheDepartment)
{
    // The user administration shows and saves the department only when the
    // users table has more than eight columns.
    const QList<db::TableDef> tables = ownedTables();
    const db::TableDef *users = findTable(tables, "dboso");
    ASSERT_NE(users, nullptr);
    EXPECT_GT(users->fields.size(), 8);
    EXPECT_NE(users->field("Indkom"), nullptr);
}

TEST(SchemaSystemTables, ReferencesHaveTheTypeOfTheKeyTheyName)
{
    // A column named like a typed key elsewhere holds that key's values, so a
    // shorter or differently typed copy would cut or refuse them.
    const QList<db::TableDef> tables = ownedTables();
    struct Ref {
        const char *keyTable;
        const char *column;
    };
    const Ref refs[] = {{"swvat", "Indvat"}, {"swwal", "Indwal"}, {"swjed", "Indjed"},
                        {"dboso", "Indoso"}, {"dbprg", "Indprg"}, {"swwks", "Indwks"}};
    for (const Ref &r : refs) {
        const db::FieldDef *key = findTable(tables, r.keyTable)->field(r.column);
        ASSERT_NE(key, nullptr);
        for (const db::TableDef &t : tables) {
            const db::FieldDef *f = t.field(r.column);
            if (!f)
                continue;
            SCOPED_TRACE(t.name.toStdString() + "." + r.column);
            EXPECT_EQ(f->type, key->type);
            EXPECT_EQ(f->size, key->size);
        }
    }
    // The same for the counters referred to by number.
    const char *numbered[] = {"Indkom", "Indfpl", "Indkon", "Indpro", "Indrsp", "Indusk", "Indspd", "Indstz"};
    for (const char *column : numbered)
        for (const db::TableDef &t : tables)
            if (const db::FieldDef *f = t.field(column)) {
                SCOPED_TRACE(t.name.toStdString() + "." + column);
                EXPECT_TRUE(f->type == FieldType::Long || f->type == FieldType::Counter);
            }
}

TEST(SchemaSystemTables, DefaultsAndEmptyTexts)
{
    const QList<db::TableDef> tables = ownedTables();
    // A rights row added without a level works at the level of a user without one.
    EXPECT_EQ(findTable(tables, "dbupr")->field("Poziom")->defaultValue.toStdString(), "'E+W'");
    // The sales delete writes the empty text into an order's invoice number.
    EXPECT_TRUE(findTable(tables, "zmdok")->field("numrsp")->allowZeroLength);
    // Amounts stored as Null mean "none": a default of 0 would change that.
    for (const char *column : {"rabat1", "rabat2", "rabat3"})
        EXPECT_TRUE(findTable(tables, "swgrb")->field(column)->defaultValue.isEmpty()) << column;
    for (const char *column : {"Ma", "Wn"})
        EXPECT_TRUE(findTable(tables, "kadok")->field(column)->defaultValue.isEmpty()) << column;
}

} // namespace
