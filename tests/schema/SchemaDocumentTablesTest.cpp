// The document and master tables as the program's SQL, saves and printouts
// expect them.
#include "schema/Schema.h"

#include <gtest/gtest.h>

#include <QSet>

using db::FieldType;

namespace {

// The column an index entry reads: the entry itself, or the argument of an expression ("Val(Numer)").
QString indexedColumn(const QString &entry)
{
    // For "Val(Numer)" the opening bracket is at 3 and the last closing one at 9, so mid(4, 5)
    // yields "Numer". Only the outermost call is removed: a nested expression would come back with
    // its inner call still in place.
    const qsizetype open = entry.indexOf(u'(');
    return open < 0 ? entry : entry.mid(open + 1, entry.lastIndexOf(u')') - open - 1);
}

// Builds a fresh list on each call. Pointers into the result are good only while the caller keeps
// that list.
QList<db::TableDef> ownTables()
{
    return schema::documentTables() + schema::masterTables();
}

// Exact, case-sensitive match on the table name. The result points into the list passed in, so
// that list must be a variable that outlives the pointer, not a temporary.
const db::TableDef *findTable(const QList<db::TableDef> &tables, const QString &name)
{
    for (const db::TableDef &t : tables)
        if (t.name == name)
            return &t;
    return nullptr;
}

// Looks a column up across the document and master tables. An unknown table and an unknown column
// both give nullptr, so a misspelt table name in a case fails the same check as a missing column.
const db::FieldDef *findField(const QString &table, const QString &column)
{
    // Static so that the definitions stay alive after the return. With a plain local list the
    // returned pointer would refer to destroyed data.
    static const QList<db::TableDef> tables = ownTables();
    const db::TableDef *t = findTable(tables, table);
    return t ? t->field(column) : nullptr;
}

// Keeps the order of the list, which makes the comparisons built on it sensitive to order as well
// as to content.
QStringList names(const QList<db::TableDef> &tables)
{
    QStringList list;
    for (const db::TableDef &t : tables)
        list << t.name;
    return list;
}

} // namespace

TEST(SchemaDocumentTables, EachListHoldsExactlyItsTables)
{
    // A table added, removed or moved fails here. The brackets around each QStringList keep the
    // macro from splitting its arguments at the commas between the braces.
    EXPECT_EQ(names(schema::documentTables()), (QStringList{"fadok", "fapoz", "zadok", "zapoz"}));
    EXPECT_EQ(names(schema::masterTables()), (QStringList{"swkon", "swpko", "swpro", "swkla", "swrsp", "swrza"}));
}

TEST(SchemaDocumentTables, EveryTableIsWellFormed)
{
    for (const db::TableDef &t : ownTables()) {
        // Adds the table's name to each failure reported inside this loop pass, since the checks
        // below don't all print it.
        SCOPED_TRACE(t.name.toStdString());

        // Names are stored in lower case, so two columns that differ only in case count as
        // duplicates.
        QSet<QString> seen;
        for (const db::FieldDef &f : t.fields) {
            SCOPED_TRACE(f.name.toStdString());
            EXPECT_FALSE(seen.contains(f.name.toLower())) << "duplicate column";
            seen.insert(f.name.toLower());
            if (f.type == FieldType::Text) {
                // Both ends are allowed: 1 and 255 pass, 0 and 256 fail. The size of other column
                // types is not checked here.
                EXPECT_GE(f.size, 1);
                EXPECT_LE(f.size, 255);
            }
        }

        const db::IndexDef *pk = t.primaryKey();
        // Stops the test before pk is dereferenced below. The tables after the failing one are
        // then not checked in that run.
        ASSERT_NE(pk, nullptr);
        ASSERT_FALSE(pk->fields.isEmpty());
        // Covers the primary key along with the other indexes. Each entry is first reduced to its
        // column, so an index on "Val(Numer)" passes when the table has the column "Numer".
        for (const db::IndexDef &i : t.indexes) {
            for (const QString &name : i.fields) {
                EXPECT_NE(t.field(indexedColumn(name)), nullptr)
                    << i.name.toStdString() << " names a missing column " << name.toStdString();
            }
        }

        // A key column must never be left empty; a Yes/No column always holds a value.
        for (const QString &name : pk->fields) {
            // The key entry is looked up as it stands, without indexedColumn. An entry that is no
            // plain column name gives nullptr and is skipped; a missing column has already been
            // reported by the index loop above.
            const db::FieldDef *f = t.field(name);
            if (f && f->type != FieldType::Boolean) {
                EXPECT_TRUE(f->required) << name.toStdString();
            }
        }

        // The database gives a counter only as the whole key.
        for (const db::FieldDef &f : t.fields) {
            if (f.type == FieldType::Counter) {
                // The whole list is compared, so a key made of the counter and a second column
                // fails too.
                EXPECT_EQ(pk->fields, QStringList{f.name}) << f.name.toStdString();
            }
        }
    }
}

// Columns the program's queries, saves and printouts use, with the kind of
// value they rely on.
TEST(SchemaDocumentTables, ColumnsTheProgramUsesExistWithTheirTypes)
{
    // One expected column. The table belongs to the case because the same name can differ in type
    // between tables: TerPlat is Text in fadok but Date in zadok.
    struct Case {
        const char *table;
        const char *column;
        FieldType type;
    };
    const Case cases[] = {
        {"fadok", "Numer", FieldType::Text},
        {"fadok", "Datawyst", FieldType::Date},
        {"fadok", "TerData", FieldType::Date},
        {"fadok", "TerPlat", FieldType::Text},
        {"fadok", "Kurs", FieldType::Double},
        {"fadok", "WartBruttoWal", FieldType::Currency},
        {"fadok", "Zaplacono", FieldType::Currency},
        {"fadok", "Miesiac", FieldType::Byte},
        {"fadok", "Rok", FieldType::Integer},
        {"fadok", "Wskzam", FieldType::Boolean},
        {"fadok", "KorIndrsp", FieldType::Long},
        {"fadok", "KorNumer", FieldType::Text},
        {"fadok", "Indsds", FieldType::Long},
        {"fadok", "Indrch", FieldType::Long},
        {"fadok", "Odebral", FieldType::Text},
        {"fapoz", "WskKor", FieldType::Boolean},
        {"fapoz", "Pozycja", FieldType::Integer},
        {"fapoz", "Ilosc", FieldType::Double},
        {"fapoz", "Cenawal", FieldType::Currency},
        {"fapoz", "Indwks", FieldType::Text},
        {"zadok", "Data", FieldType::Date},
        {"zadok", "TerPlat", FieldType::Date},
        {"zadok", "Wymwyj", FieldType::Integer},
        {"zadok", "RejVAT", FieldType::Boolean},
        {"zadok", "MiesVAT", FieldType::Byte},
        {"zadok", "RokVAT", FieldType::Integer},
        {"zadok", "Indwks2", FieldType::Text},
        {"zadok", "Indkom", FieldType::Long},
        {"zadok", "ZatwZap", FieldType::Text},
        {"zadok", "Zalacznik", FieldType::Long},
        {"zapoz", "Indvat", FieldType::Text},
        {"zapoz", "RokVAT", FieldType::Integer},
        {"swkon", "Indgko", FieldType::Long},
        {"swkon", "RachBank", FieldType::Text},
        {"swkon", "TerDni", FieldType::Integer},
        {"swpko", "Indkon", FieldType::Long},
        {"swpro", "Cenanet3", FieldType::Currency},
        {"swpro", "Rysunek", FieldType::Text},
        {"swkla", "lp", FieldType::Counter},
        {"swkla", "Symksp", FieldType::Text},
        {"swrsp", "NumSzablon", FieldType::Text},
        {"swrsp", "KasaKWIndopk", FieldType::Long},
        {"swrsp", "MiesiacVAT", FieldType::Boolean},
        {"swrza", "StartDotLinie", FieldType::Long},
        {"swrza", "Wyroznik2", FieldType::Boolean},
        {"swrza", "Startwks", FieldType::Text},
        // as the queries spell them
        {"fadok", "Terdni", FieldType::Integer},
        {"fadok", "Idekon", FieldType::Text},
        {"zadok", "numdok", FieldType::Text},
        {"zadok", "Dotyczy", FieldType::Text},
        {"swkon", "NrDomu", FieldType::Text},
        {"swkon", "Www", FieldType::Text},
        {"swpro", "numkat", FieldType::Text},
        {"swrsp", "Stopka", FieldType::Text},
        {"swrsp", "StartDok", FieldType::Text},
        {"swrza", "Rodzaj", FieldType::Text},
        {"swrza", "Startkom", FieldType::Long},
    };
    for (const Case &c : cases) {
        // Starting with a std::string makes the + signs join text, as two plain char pointers
        // can't be added. The trace then reads, for example, "fadok.Numer".
        SCOPED_TRACE(std::string(c.table) + "." + c.column);
        const db::FieldDef *f = findField(c.table, c.column);
        // A missing column ends the test, because the next line dereferences f. A wrong type only
        // records a failure and the remaining cases still run.
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->type, c.type);
    }
}

TEST(SchemaDocumentTables, SavedRowsRecordUserAndTime)
{
    // The other four tables of the two lists, fapoz, zapoz, swrsp and swrza, are not held to this
    // rule.
    for (const char *table : {"fadok", "zadok", "swkon", "swpko", "swpro", "swkla"}) {
        SCOPED_TRACE(table);
        const db::FieldDef *user = findField(table, "Indoso");
        const db::FieldDef *time = findField(table, "Datazap");
        ASSERT_NE(user, nullptr);
        ASSERT_NE(time, nullptr);
        EXPECT_EQ(user->type, FieldType::Text);
        // The size must be exactly 2, so widening the user column in one table fails as surely as
        // shortening it.
        EXPECT_EQ(user->size, 2);
        EXPECT_EQ(time->type, FieldType::Date);
    }
}

// What a row gets for a column its writer leaves out.
TEST(SchemaDocumentTables, DefaultsOfColumnsLeftOut)
{
    // The default is held as the text of an expression, quotes included. So "''" means that the
    // empty text is stored, while "" means that the column has no default at all.
    struct Case {
        const char *table;
        const char *column;
        const char *defaultValue;
    };
    const Case cases[] = {
        {"fadok", "WartNettoWal", "0"}, // written for intra-community kinds only
        {"fadok", "Wskzam", "0"},         {"fapoz", "BruttoWal", "0"},
        {"zadok", "MiesVAT", "0"},                                  // written only under the register's marker setting
        {"zadok", "Ksiega", "0"},         {"swkon", "Poziom", "0"}, // the import writes neither of these
        {"swkon", "TerPlat", "'[data]'"}, {"swkon", "Aktywny", "-1"},
        {"swpro", "Rysunek", "''"},       {"swpro", "Cenanet1", ""}, // a price never given stays unknown
        {"swrza", "Zatwierdzanie", "0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.table) + "." + c.column);
        const db::FieldDef *f = findField(c.table, c.column);
        ASSERT_NE(f, nullptr);
        // Compares the expression text and not its value: "0" and "0.0" would count as different.
        EXPECT_EQ(f->defaultValue, QString::fromUtf8(c.defaultValue));
    }
}

// Checks two separate permissions: allowZeroLength admits the empty text, and a column that is not
// required may also be left Null.
TEST(SchemaDocumentTables, ColumnsStoringTheEmptyTextAcceptIt)
{
    const std::pair<const char *, const char *> columns[] = {
        {"swrsp", "Oznaczenie"}, {"swkon", "TerPlat"}, {"swpro", "Rysunek"}, {"fapoz", "Symbol"}, {"zadok", "Uwagi"},
    };
    for (const auto &[table, column] : columns) {
        SCOPED_TRACE(std::string(table) + "." + column);
        const db::FieldDef *f = findField(table, column);
        ASSERT_NE(f, nullptr);
        EXPECT_TRUE(f->allowZeroLength);
        EXPECT_FALSE(f->required);
    }
}

TEST(SchemaDocumentTables, RegisterNamesAreShortNonEmptyAndUnique)
{
    // Kept in a variable because t below points into it. Passing schema::masterTables() straight
    // to findTable would leave t dangling after that statement.
    const QList<db::TableDef> tables = schema::masterTables();
    for (const char *name : {"swrsp", "swrza"}) {
        SCOPED_TRACE(name);
        const db::TableDef *t = findTable(tables, name);
        ASSERT_NE(t, nullptr);
        const db::FieldDef *nazwa = t->field("Nazwa");
        ASSERT_NE(nazwa, nullptr);
        EXPECT_EQ(nazwa->size, 20);
        // This flag and the next are both needed for a non-empty name: required refuses Null, and
        // a false allowZeroLength refuses the empty text.
        EXPECT_TRUE(nazwa->required);
        EXPECT_FALSE(nazwa->allowZeroLength);
        EXPECT_FALSE(nazwa->validationText.isEmpty());
        // Set once any index qualifies, and a later index can't clear it. The index must be on
        // Nazwa alone, since a unique index on Nazwa plus another column would still let a name
        // repeat.
        bool unique = false;
        for (const db::IndexDef &i : t->indexes)
            unique |= i.unique && i.fields == QStringList{"Nazwa"};
        EXPECT_TRUE(unique);
    }
    // Only a purchase register starts out requiring its currency; the program
    // clears that at run time, a sales register may have none from the start.
    EXPECT_TRUE(findField("swrza", "Indwal")->required);
    EXPECT_FALSE(findField("swrsp", "Indwal")->required);
}
