// The dictionaries the user keeps in the dictionary windows. Text sizes are the
// limits of the windows' boxes. A typed key and the name are required: a row
// without them would show as an empty entry in every list that offers it. The
// refusal names a required field by the caption of its box.
#include "schema/Schema.h"

namespace schema {

using namespace def;

namespace {

db::FieldDef requiredText(const char *column, int size, const char *label)
{
    return text(column, size, Required | NoZeroLength, {.validationText = label});
}

} // namespace

QList<db::TableDef> dictionaryTables()
{
    return {
        table("swjed",
              {requiredText("Indjed", 10, "Symbol jednostki"), requiredText("Nazwa", 30, "Nazwa jednostki miary")},
              {primaryKey({"Indjed"})}),
        table("swgko", {counter("Indgko"), requiredText("Nazwa", 20, "Nazwa grupy kontrahentów")},
              {primaryKey({"Indgko"})}),
        table("swksp",
              {requiredText("Indksp", 10, "Symbol klasyfikacji"), requiredText("Nazwa", 50, "Nazwa klasyfikacji")},
              {primaryKey({"Indksp"})}),
        table("swkom", {counter("Indkom"), requiredText("Nazwa", 20, "Nazwa działu firmy"), text("Email", 255)},
              {primaryKey({"Indkom"})}),
        // The percentage is what the editors compute VAT with, so a rate
        // cannot be kept without it (0 for the exempt rates).
        table("swvat",
              {requiredText("Indvat", 5, "Symbol stawki"), requiredText("nazwa", 30, "Nazwa stawki podatku VAT"),
               single("wartosc", Required, {.validationText = "Wartość [%]"}), boolean("Wymksp")},
              {primaryKey({"Indvat"})}),
        table("swwal", {requiredText("Indwal", 3, "Symbol waluty"), requiredText("nazwa", 20, "Nazwa waluty")},
              {primaryKey({"Indwal"})}),
        // The check digits and the bank number as the contractors keep them.
        table("swrch",
              {counter("Indrch"), requiredText("nazwa", 30, "Nazwa rachunku bankowego"), text("Bank", 50),
               text("Rachunek", 50), text("RachLk", 2), text("RachBank", 8)},
              {primaryKey({"Indrch"})}),
        table("swfpl",
              {counter("Indfpl"), requiredText("nazwa", 30, "Nazwa formy płatności"), boolean("AutoRozlicz"),
               boolean("BezTerminu")},
              {primaryKey({"Indfpl"})}),
        table("swdni",
              {longInt("Inddni", Required, {.validationText = "Dni płatności"}),
               requiredText("nazwa", 30, "Nazwa terminu płatności")},
              {primaryKey({"Inddni"})}),
        table("swdza",
              {requiredText("Inddok", 5, "Symbol dokumentu"), requiredText("nazwa", 30, "Nazwa dokumentu"),
               boolean("DokVAT"), boolean("Ksiega"), boolean("RejVAT")},
              {primaryKey({"Inddok"})}),
        // Discounts are percentages kept to four decimals; an empty box means
        // no discount at that level, so they stay Null rather than 0.
        table("swgrb",
              {counter("Indgrb"), requiredText("nazwa", 30, "Nazwa grupy rabatowej"), money("rabat1", None, {}),
               money("rabat2", None, {}), money("rabat3", None, {})},
              {primaryKey({"Indgrb"})}),
        table("swwks",
              {requiredText("Indprg", 2, "Program"), requiredText("Indwks", 3, "Symbol"),
               requiredText("Nazwa", 30, "Nazwa")},
              {primaryKey({"Indprg", "Indwks"})}),
        table("swgpr",
              {counter("Indgpr"), requiredText("Nazwa", 20, "Nazwa grupy produktów"), text("Rodzaj", 50),
               text("Indwks", 3), boolean("EdycjaNazwy"), boolean("EdycjaJm")},
              {primaryKey({"Indgpr"})}),
        table("swsds", {counter("Indsds"), requiredText("nazwa", 30, "Nazwa stopki"), memo("Tresc")},
              {primaryKey({"Indsds"})}),
    };
}

} // namespace schema
