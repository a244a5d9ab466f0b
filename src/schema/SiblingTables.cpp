// Tables of the suite's sibling programs (cash, cash-and-bank, contracts,
// orders, transport, warehouse, tax offices) that this program reads, and in a
// few places writes. They carry the columns this program touches; codes and
// numbers are plain text of 50, names, addresses and remarks text of 255.
#include "schema/Schema.h"

namespace schema {

using namespace def;

namespace {

db::FieldDef code(const char *column)
{
    return text(column, 50);
}
db::FieldDef words(const char *column)
{
    return text(column, 255);
}
db::FieldDef keyNumber(const char *column)
{
    return longInt(column, Required);
}
db::FieldDef keyCode(const char *column)
{
    return text(column, 50, Required | NoZeroLength);
}
// Amounts that are either written or absent: Null, not 0, when absent.
db::FieldDef amount(const char *column)
{
    return money(column, None, {});
}

// A sibling program's small dictionary: a counter key and a name.
db::TableDef namedList(const char *name, const char *key, const char *nameColumn, int nameSize = 50,
                       QList<db::FieldDef> more = {})
{
    QList<db::FieldDef> fields{counter(key), text(nameColumn, nameSize)};
    fields += more;
    return table(name, fields, {primaryKey({key})});
}

// Month and year of a document's period, spelt as each sibling spells them.
QList<db::FieldDef> period(const char *month, const char *year)
{
    return {byte(month), integer(year)};
}

db::TableDef cashDocuments()
{
    QList<db::FieldDef> fields{keyNumber("indrka"), keyCode("numer"), date("data"),      code("Inddok"),
                               longInt("Indopk"),   words("Dotyczy"), longInt("Indkon"), words("Nazkon"),
                               money("SaldoPocz"),  amount("Ma"),     amount("Wn"),      money("SaldoKonc")};
    fields += period("miesiac", "rok");
    fields += {text("Indoso", 2), date("Datazap"), code("ZRodzaj"), longInt("ZRejestr"),
               code("ZNumer"),    words("Uwagi"),  code("Numrap"),  boolean("Wskzam")};
    return table("kadok", fields,
                 {primaryKey({"indrka", "numer"}), index("Zrodlo", {"ZRodzaj", "ZRejestr", "ZNumer"}),
                  // A cash document's neighbours in register order are found period by period.
                  index("Okres", {"indrka", "rok", "miesiac"}),
                  // A closed cash month refuses the cash document a save writes.
                  index("Zamkniety", {"indrka", "rok", "miesiac", "wskzam"}),
                  // The last number of a month or a year, read for every cash document written.
                  index("NumerMiesiaca", {"indrka", "rok", "miesiac", "Val(numer)"}),
                  index("NumerRoku", {"indrka", "rok", "Val(numer)"})});
}

db::TableDef orders()
{
    QList<db::FieldDef> fields{keyNumber("Indrzm"), keyCode("Numer"),  code("rodzaj"),    code("Inddok"),
                               date("Datawyst"),    longInt("Indrsp"), code("numrsp"),    words("Dotyczy"),
                               longInt("Indkon"),   words("Nazkon"),   words("Adrkon"),   money("Wartosc"),
                               code("Terdost"),     longInt("Indspd"), longInt("Indstz"), words("Uwagi")};
    fields += period("Miesiac", "Rok");
    fields += {text("Indoso", 2), boolean("Wskzam")};
    return table("zmdok", fields, {primaryKey({"Indrzm", "Numer"})});
}

db::TableDef orderLines()
{
    return table("zmpoz",
                 {keyNumber("Indrzm"), keyCode("Numer"), keyNumber("Pozycja"), longInt("Indpro"), code("Symbol"),
                  code("Numkat"), words("Nazwa"), dbl("Ilosc"), text("Indjed", 10), money("Cena"), money("Wartosc"),
                  words("Uwagi")},
                 {primaryKey({"Indrzm", "Numer", "Pozycja"})});
}

db::TableDef transportOrders()
{
    QList<db::FieldDef> fields{keyNumber("Indrtr"), keyCode("Numer"),  code("Inddok"),     date("Datawyst"),
                               longInt("Indrsp"),   code("numrsp"),    words("Trasa"),     words("Towar"),
                               code("Samrej"),      longInt("Indkon"), words("Nazkon"),    words("Adrkon"),
                               words("Nazplat"),    words("Adrplat"),  code("Ideplat"),    money("Netto"),
                               text("Indwal", 3),   text("Indvat", 5), words("Uwagiplat"), words("Uwagi")};
    fields += period("Miesiac", "Rok");
    fields += {text("Indoso", 2),  boolean("Wskzam"), longInt("Indfpl"), longInt("Indtrp"),
               longInt("Indstr"),  longInt("Indpro"), words("Usluga"),   money("Netto2"),
               longInt("Indpro2"), words("Usluga2"),  text("Indvat2", 5)};
    return table("trdok", fields, {primaryKey({"Indrtr", "Numer"})});
}

db::TableDef transportPlaces()
{
    return table("trpoz",
                 {keyNumber("Indrtr"), keyCode("Numer"), keyNumber("Pozycja"), code("Zaroz"), code("Indkra"),
                  date("Data"), date("Godz"), code("Godzdo"), longInt("Indmzl"), words("Miejsce"), words("Towar"),
                  words("Kontakt"), words("Uwagi")},
                 {primaryKey({"Indrtr", "Numer", "Pozycja"})});
}

db::TableDef warehouseDocuments()
{
    QList<db::FieldDef> fields{keyNumber("Indrmg"), keyCode("Inddok"), keyCode("Numer"), code("Rodzaj"),
                               date("Data"),        longInt("Indkon"), words("Nazkon"),  money("WartNetto"),
                               words("Podstawa"),   words("Uwagi"),    longInt("Indsdm")};
    fields += period("Miesiac", "Rok");
    fields += {text("Indoso", 2), boolean("Wskzam")};
    return table("mgdok", fields, {primaryKey({"Indrmg", "Inddok", "Numer"})});
}

// The warehouse program keeps no symbol on its lines: a line's symbol is its
// product's (swpro.Symbol), which is where a reader must take it from.
db::TableDef warehouseLines()
{
    return table("mgpoz",
                 {keyNumber("Indrmg"), keyCode("Inddok"), keyCode("Numer"), keyNumber("Pozycja"), longInt("Indpro"),
                  dbl("Ilosc"), money("Cenazak"), money("WartNetto"), words("Uwagi"), text("Indwks", 3),
                  code("ZInddok"), code("ZNumer"), longInt("ZPozycja"), date("ZData")},
                 {primaryKey({"Indrmg", "Inddok", "Numer", "Pozycja"})});
}

} // namespace

QList<db::TableDef> siblingTables()
{
    return {
        // Cash program.
        cashDocuments(),
        namedList("swrka", "indrka", "nazwa", 50,
                  {text("Waluta", 3), code("NumSzablon"), boolean("NumAuto"), boolean("NumEdycja"),
                   boolean("NumMiesieczna")}),
        namedList("swopk", "indopk", "nazwa", 50, {code("rodzaj")}),
        // Cash-and-bank program: only its items' links to the paid documents
        // are read, and it names no key of theirs.
        table("bapoz", {code("ZRodzaj"), longInt("ZRejestr"), code("ZNumer"), amount("Wn"), amount("Ma")},
              {index("Zrodlo", {"ZRodzaj", "ZRejestr", "ZNumer"})}),
        // Contracts program.
        table("umrch", {keyNumber("indrum"), keyCode("Numer"), money("Zaplacono"), date("Datazap")},
              {primaryKey({"indrum", "Numer"})}),
        // Orders program.
        orders(),
        orderLines(),
        namedList("swrzm", "indrzm", "nazwa", 50, {code("rodzaj"), code("PodstawaVAT")}),
        namedList("swstz", "indstz", "nazwa", 50, {code("rodzaj")}),
        namedList("swspd", "Indspd", "Nazwa"),
        // Transport program.
        transportOrders(),
        transportPlaces(),
        namedList("swrtr", "indrtr", "nazwa"),
        namedList("swstr", "indstr", "nazwa"),
        namedList("swtrp", "Indtrp", "Nazwa"),
        // Warehouse program.
        warehouseDocuments(),
        warehouseLines(),
        namedList("swrmg", "indrmg", "nazwa"),
        // Tax offices, referred to by the company data; their names run long.
        namedList("swusk", "indusk", "nazwa", 100),
    };
}

} // namespace schema
