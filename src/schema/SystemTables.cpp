// The suite's system tables, shared by every program that opens the database:
// parameters, users and their rights, the programs present, the company's own
// data, the accounting periods and the attachments of documents.
#include "schema/Schema.h"

namespace schema {

using namespace def;

namespace {

db::FieldDef requiredText(const char *column, int size, Extra extra = {})
{
    return text(column, size, Required | NoZeroLength, extra);
}

db::TableDef companyData()
{
    // One row, read as the first row of the table: nothing looks it up by key.
    return table("dbfir",
                 {boolean("OsobaFizyczna"), text("nazwa", 255),     text("Skrot", 60),       text("NIP", 13),
                  text("NIPU", 13),         text("Regon", 20),      text("PESEL", 11),       date("Dataur"),
                  text("DokRodzaj", 20),    text("DokNumer", 20),   text("Kraj", 20),        text("Wojewodztwo", 40),
                  text("Powiat", 40),       text("Gmina", 40),      text("Ulica", 40),       text("Nrdomu", 10),
                  text("Nrlokalu", 10),     text("Kod", 10),        text("Miejscowosc", 40), text("Poczta", 40),
                  longInt("Indusk"),        text("Telefon", 150),   text("Faks", 50),        text("Www", 255),
                  text("Email", 255),       text("Naglowek1", 255), text("Naglowek2", 255),  text("Naglowek3", 255),
                  longBinary("Logo")},
                 {});
}

} // namespace

QList<db::TableDef> systemTables()
{
    return {
        // Every text column compares without regard to case, so the key does too.
        table("dbpar", {requiredText("Indpar", 50), text("wartosc", 255)}, {primaryKey({"Indpar"})}),
        // Haslo holds an encoded salted password hash, never the password.
        table("dboso",
              {requiredText("Indoso", 2, {.validationText = "Symbol"}),
               requiredText("nazwisko", 20, {.validationText = "Nazwisko"}), text("Imie", 30), boolean("Aktywny"),
               boolean("Admin"), text("Telefon", 50), text("Email", 50), text("Haslo", 255), longInt("Indkom")},
              {primaryKey({"Indoso"})}),
        // A rights row always names a level: a user without a row works as
        // "E+W", and a row added without one means the same.
        table("dbupr",
              {requiredText("Indoso", 2), requiredText("Indprg", 2),
               requiredText("Poziom", 20, {.defaultValue = "'E+W'"})},
              {primaryKey({"Indoso", "Indprg"})}),
        table("dbprg", {requiredText("Indprg", 2), text("Nazwa", 50), longInt("VerMajor"), longInt("VerMinor")},
              {primaryKey({"Indprg"})}),
        companyData(),
        table("dboko",
              {byte("Miesiac", Required, {.validationText = "Miesiąc"}),
               integer("Rok", Required, {.validationText = "Rok"}),
               requiredText("Nazwa", 20, {.validationText = "Nazwa okresu (miesiąca)"})},
              {primaryKey({"Rok", "Miesiac"})}),
        // A stored path may be longer than a text column holds.
        table("dblnk",
              {counter("serial"), text("Kartoteka", 50), text("Tablica", 50), longInt("Rejestr"), text("numer", 50),
               longInt("pozycja"), text("nazwa", 255), memo("plik")},
              {primaryKey({"serial"}), index("Dokument", {"Tablica", "Rejestr", "numer", "pozycja"})}),
    };
}

} // namespace schema
