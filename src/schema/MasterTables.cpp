// Contractors with their contact persons, products, classification symbols and
// the sales and purchase registers. Columns stand in the order the editors write
// them. Text columns are not limited to the boxes' lengths where a printout or
// another writer (the import) knows a longer value.
#include "schema/Schema.h"

namespace schema {

using namespace def;

namespace {

db::TableDef swkon()
{
    db::TableDef contractors = table("swkon",
                                     {
                                         counter("Indkon"),
                                         text("Symbol", 20),
                                         boolean("Aktywny", {.defaultValue = "-1"}),
                                         // The register and the picker join the group: a contractor
                                         // without one would be listed nowhere.
                                         longInt("Indgko", Required, {.validationText = "Grupa kontrahenta"}),
                                         integer("Poziom", None, {.defaultValue = "0"}),
                                         longInt("Indfpl"),
                                         text("SymIde", 5),
                                         text("NumIde", 20),
                                         text("Nazwa", 255),
                                         text("Skrot", 60),
                                         text("Kod", 10),
                                         text("Miejscowosc", 40),
                                         text("Ulica", 40),
                                         text("Nrdomu", 15),
                                         text("Bank", 60),
                                         text("RachLk", 2),
                                         text("RachBank", 8),
                                         text("Rachunek", 60),
                                         integer("TerDni", None, {.defaultValue = "0"}),
                                         text("TerPlat", 30, None, {.defaultValue = "'[data]'"}),
                                         text("NumZew", 20),
                                         text("Telefon", 150),
                                         text("Faks", 50),
                                         text("Www", 255),
                                         text("Email", 255),
                                         text("Uwagi", 255),
                                         text("Indoso", 2),
                                         date("Datazap"),
                                     },
                                     {
                                         primaryKey({"Indkon"}),
                                         index("Indgko", {"Indgko"}),
                                         // The import recognises contractors already present by it.
                                         index("NumZew", {"NumZew"}),
                                     });
    // A contractor a document names stays: the documents keep only copies of its texts. Its
    // contact persons belong to it alone.
    contractors.deleteRules = {
        keptBy("fadok", "Indkon", "Indkon"),   keptBy("zadok", "Indkon", "Indkon"), keptBy("kadok", "Indkon", "Indkon"),
        keptBy("zmdok", "Indkon", "Indkon"),   keptBy("trdok", "Indkon", "Indkon"), keptBy("mgdok", "Indkon", "Indkon"),
        goesWith("swpko", "Indkon", "Indkon"),
    };
    return contractors;
}

db::TableDef swpko()
{
    return table("swpko",
                 {
                     counter("Indpko"),
                     longInt("Indkon", Required, {.validationText = "Kontrahent"}),
                     text("Imie", 20),
                     text("Nazwisko", 30),
                     text("Stanowisko", 50),
                     text("Telefon", 50),
                     text("Email", 50),
                     text("Indoso", 2),
                     date("Datazap"),
                 },
                 {
                     primaryKey({"Indpko"}),
                     index("Indkon", {"Indkon"}),
                 });
}

// Prices carry no default: a price that was never given stays unknown, and the
// editor shows it as an empty box instead of a zero price.
db::TableDef swpro()
{
    db::TableDef products = table("swpro",
                                  {
                                      counter("Indpro"),
                                      text("Symbol", 24),
                                      boolean("Aktywny", {.defaultValue = "-1"}),
                                      longInt("Indgpr", Required, {.validationText = "Grupa produktów"}),
                                      text("Indjed", 10, Required, {.validationText = "Jedn. miary"}),
                                      text("Indvat", 5, Required, {.validationText = "Stawka VAT"}),
                                      text("Indksp", 10),
                                      longInt("Indgrb"),
                                      text("Symksp", 20),
                                      text("Nazwa", 255),
                                      text("Numkat", 30),
                                      money("Cenazak", None, {}),
                                      money("Cenanet", None, {}),
                                      money("Cenabr", None, {}),
                                      money("Cenanet1", None, {}),
                                      money("Cenanet2", None, {}),
                                      money("Cenanet3", None, {}),
                                      text("Uwagi", 255),
                                      // A product without a picture holds the empty text, never Null.
                                      text("Rysunek", 255, None, {.defaultValue = "''"}),
                                      text("Indoso", 2),
                                      date("Datazap"),
                                  },
                                  {
                                      primaryKey({"Indpro"}),
                                      index("Indgpr", {"Indgpr"}),
                                  });
    // A product a line names stays: the lines keep copies of its texts and prices, yet the
    // product's key ties them to it.
    products.deleteRules = {
        keptBy("fapoz", "Indpro", "Indpro"), keptBy("zmpoz", "Indpro", "Indpro"),  keptBy("mgpoz", "Indpro", "Indpro"),
        keptBy("trdok", "Indpro", "Indpro"), keptBy("trdok", "Indpro2", "Indpro"),
    };
    return products;
}

// Symbols are copied into products and sales lines, whose symbol columns hold
// 20 characters; a longer symbol here could never be taken over.
db::TableDef swkla()
{
    return table("swkla",
                 {
                     counter("lp"),
                     text("Symksp", 20, Required, {.validationText = "Symbol"}),
                     text("Indksp", 10, Required, {.validationText = "Klasyfikacja"}),
                     text("nazwa", 255),
                     text("Uwagi", 255),
                     text("Indoso", 2),
                     date("Datazap"),
                 },
                 {
                     primaryKey({"lp"}),
                     index("Indksp", {"Indksp"}),
                 });
}

// The register name: 1 to 20 characters, one register per name. Text columns
// compare without regard to letter case, as the wizards' look-up does.
db::FieldDef registerName()
{
    return text("Nazwa", 20, Required | NoZeroLength, {.validationText = "Nazwa rejestru"});
}

db::TableDef swrsp()
{
    return table("swrsp",
                 {
                     counter("Indrsp"),      registerName(),          text("Dokumenty", 255),  text("Oznaczenie", 20),
                     text("Indwal", 3),      text("Startwal", 3),     text("PodstawaVAT", 10), text("SposobVAT", 10),
                     boolean("MiesiacVAT"),  boolean("NumAuto"),      boolean("NumEdycja"),    boolean("NumMiesieczna"),
                     text("NumSzablon", 50), text("StartDok", 5),     longInt("Startfpl"),     integer("Startdni"),
                     text("Startter", 50),   longInt("Startrch"),     boolean("Startblok"),    text("Stopka", 255),
                     longInt("KasaIndrka"),  longInt("KasaKPIndopk"), longInt("KasaKWIndopk"), boolean("KasaAutoMod"),
                 },
                 {
                     primaryKey({"Indrsp"}),
                     uniqueIndex("Nazwa", {"Nazwa"}),
                 });
}

db::TableDef swrza()
{
    return table("swrza",
                 {
                     counter("Indrza"),
                     registerName(),
                     text("Rodzaj", 1),
                     boolean("Roboczy"),
                     text("Dokumenty", 255),
                     boolean("StawkiVAT"),
                     boolean("Termin"),
                     boolean("Wyroznik"),
                     boolean("Wyroznik2"),
                     // Required as created; saving a register without a currency
                     // clears the property in the database for good.
                     text("Indwal", 3, Required, {.validationText = "Waluta"}),
                     boolean("Zatwierdzanie"),
                     boolean("NumAuto"),
                     boolean("NumEdycja"),
                     boolean("NumMiesieczna"),
                     text("NumSzablon", 50),
                     text("StartDok", 5),
                     longInt("Startkom"),
                     longInt("Startfpl"),
                     text("Startwks", 3),
                     text("Startwal", 3),
                     longInt("StartDotLinie"),
                     longInt("KasaIndrka"),
                     longInt("KasaKPIndopk"),
                     longInt("KasaKWIndopk"),
                     boolean("KasaAutoMod"),
                 },
                 {
                     primaryKey({"Indrza"}),
                     uniqueIndex("Nazwa", {"Nazwa"}),
                 });
}

} // namespace

QList<db::TableDef> masterTables()
{
    return {swkon(), swpko(), swpro(), swkla(), swrsp(), swrza()};
}

} // namespace schema
