// Sales and purchase documents: headers and their lines. Columns stand in the
// order the document saves write them; sizes are those the printouts and the
// editors rely on. Amounts default to 0 so a column a save leaves out (the
// currency values of a domestic invoice, the VAT period of a purchase outside
// the VAT register) reads as nothing rather than as unknown.
#include "schema/Schema.h"

namespace schema {

using namespace def;

namespace {

db::TableDef fadok()
{
    return table("fadok",
                 {
                     longInt("Indrsp", Required, {.validationText = "Rejestr"}),
                     text("Inddok", 5, Required, {.validationText = "Dokument"}),
                     text("Numer", 20, Required, {.validationText = "Numer"}),
                     date("Datawyst", Required, {.validationText = "Data wystawienia"}),
                     date("Datasprz"),
                     // The document a correction corrects.
                     longInt("KorIndrsp"),
                     text("KorInddok", 5),
                     text("KorNumer", 20),
                     date("KorDatawyst"),
                     longInt("Indfpl"),
                     integer("TerDni"),
                     text("TerPlat", 50),
                     date("TerData"),
                     // The buyer as taken with the document; later changes of the
                     // contractor do not reach issued documents.
                     longInt("Indkon"),
                     text("Nazkon", 255),
                     text("Adrkon", 255),
                     text("Idekon", 30),
                     text("Podstawa", 50),
                     text("Wydane", 50),
                     text("Odebral", 50),
                     longInt("Indrch"),
                     text("Indwal", 3),
                     dbl("Kurs"),
                     money("WartNettoWal"),
                     money("WartVATWal"),
                     money("WartBruttoWal"),
                     money("WartNetto"),
                     money("WartVAT"),
                     money("WartBrutto"),
                     money("Zaplacono"),
                     date("Datazaplaty"),
                     text("Uwagi", 255),
                     longInt("Indsds"),
                     byte("Miesiac", Required, {.validationText = "Miesiąc"}),
                     integer("Rok", Required, {.validationText = "Rok"}),
                     text("Indoso", 2),
                     date("Datazap"),
                     longInt("Zalacznik"),
                     boolean("Wskzam"),
                 },
                 {
                     primaryKey({"Indrsp", "Numer"}),
                     index("Indkon", {"Indkon"}),
                     // The register lists a register's documents newest period first.
                     index("Okres", {"Indrsp", "Rok", "Miesiac"}),
                     // "Is the month closed?" is asked on every save: one look at the month's closed
                     // documents, however many open ones it holds.
                     index("Zamkniety", {"Indrsp", "Rok", "Miesiac", "Wskzam"}),
                     // "Was this document corrected already?" is asked on every save.
                     index("Korekta", {"KorIndrsp", "KorInddok", "KorNumer"}),
                     // Month closing, the balance and the yearly summaries take one period of all registers.
                     index("Miesiac", {"Rok", "Miesiac"}),
                     // The last number of a month or a year, read on every save.
                     index("NumerMiesiaca", {"Indrsp", "Rok", "Miesiac", "Val(Numer)"}),
                     index("NumerRoku", {"Indrsp", "Rok", "Val(Numer)"}),
                 });
}

// One row per line; a correction adds, per line, the line as it was before
// (WskKor true), which is why WskKor belongs to the key.
db::TableDef fapoz()
{
    return table("fapoz",
                 {
                     longInt("Indrsp", Required, {.validationText = "Rejestr"}),
                     text("Inddok", 5),
                     text("Numer", 20, Required, {.validationText = "Numer"}),
                     date("Datawyst"),
                     integer("Pozycja", Required, {.validationText = "L.p."}),
                     boolean("WskKor"),
                     longInt("Indpro"),
                     text("Symbol", 24),
                     text("Nazwa", 255),
                     dbl("Ilosc"),
                     text("Indjed", 10),
                     money("Cenanet"),
                     money("Cenabr"),
                     money("Cenawal"),
                     money("NettoWal"),
                     money("VATWal"),
                     money("BruttoWal"),
                     text("Indvat", 5),
                     money("WartNetto"),
                     money("WartBrutto"),
                     money("WartVAT"),
                     text("Indksp", 10),
                     text("Symksp", 20),
                     text("Indwks", 3),
                     byte("Miesiac"),
                     integer("Rok"),
                 },
                 {
                     primaryKey({"Indrsp", "Numer", "Pozycja", "WskKor"}),
                     index("Indpro", {"Indpro"}),
                     // The balance's breakdowns sum the lines of a run of months.
                     index("Miesiac", {"Rok", "Miesiac"}),
                     // The lines register in the order it opens with, and in the documents' order, read
                     // from where it stands without sorting every line of the register.
                     index("Dokument", {"Indrsp", "Inddok"}),
                     index("NumerMiesiaca", {"Indrsp", "Rok", "Miesiac", "Val(Numer)", "Pozycja"}),
                     // The lines register of one month, in the order it opens with: that month's lines alone.
                     index("MiesiacDokument", {"Indrsp", "Rok", "Miesiac", "Inddok"}),
                 });
}

db::TableDef zadok()
{
    return table("zadok",
                 {
                     longInt("Indrza", Required, {.validationText = "Rejestr"}),
                     text("Numer", 20, Required, {.validationText = "Lp. rejestru"}),
                     date("Data", Required, {.validationText = "Data rejestracji"}),
                     text("Dotyczy", 255),
                     integer("Wymwyj", None, {.defaultValue = "0"}),
                     text("Inddok", 5, Required, {.validationText = "Nazwa dokumentu"}),
                     text("Numdok", 50),
                     date("Datawyst"),
                     date("Datasprz"),
                     money("WartNetto"),
                     money("WartVAT"),
                     money("WartBrutto"),
                     date("Datazaplaty"),
                     money("Zaplacono"),
                     longInt("Indfpl"),
                     date("TerPlat"),
                     text("Indwks", 3),
                     boolean("Ksiega"),
                     boolean("RejVAT"),
                     byte("MiesVAT", None, {.defaultValue = "0"}),
                     integer("RokVAT", None, {.defaultValue = "0"}),
                     text("Indwks2", 3),
                     text("Indwal", 3),
                     longInt("Indkon"),
                     text("Nazkon", 255),
                     text("Adrkon", 255),
                     text("Idekon", 30),
                     longInt("Indkom"),
                     text("Uwagi", 255),
                     byte("Miesiac", Required, {.validationText = "Miesiąc"}),
                     integer("Rok", Required, {.validationText = "Rok"}),
                     text("Indoso", 2),
                     date("Datazap"),
                     text("ZatwMer", 255),
                     text("ZatwZap", 255),
                     longInt("Zalacznik"),
                     boolean("Wskzam"),
                 },
                 {
                     primaryKey({"Indrza", "Numer"}),
                     index("Indkon", {"Indkon"}),
                     index("Okres", {"Indrza", "Rok", "Miesiac"}),
                     index("Zamkniety", {"Indrza", "Rok", "Miesiac", "Wskzam"}),
                     // Every save asks whether the supplier's document number was registered already
                     // in the register: all three narrow to it, so no other index of the register
                     // looks the better choice.
                     index("Numdok", {"Indrza", "Indkon", "Numdok"}),
                     // The editor's subject suggestions count a register's documents by subject.
                     index("Dotyczy", {"Indrza", "Dotyczy"}),
                     // Month closing, the balance and the yearly summaries take one period of all registers,
                     // by the document's month or by its VAT month.
                     index("Miesiac", {"Rok", "Miesiac"}),
                     index("MiesVAT", {"RokVAT", "MiesVAT"}),
                     index("NumerMiesiaca", {"Indrza", "Rok", "Miesiac", "Val(Numer)"}),
                     index("NumerRoku", {"Indrza", "Rok", "Val(Numer)"}),
                 });
}

// The amounts of a purchase document per VAT rate.
db::TableDef zapoz()
{
    return table("zapoz",
                 {
                     longInt("Indrza", Required, {.validationText = "Rejestr"}),
                     text("Inddok", 5),
                     text("Numer", 20, Required, {.validationText = "Lp. rejestru"}),
                     date("Data"),
                     money("WartNetto"),
                     text("Indvat", 5, Required, {.validationText = "St.VAT"}),
                     money("WartVAT"),
                     money("WartBrutto"),
                     text("Uwagi", 255),
                     byte("Miesiac"),
                     integer("Rok"),
                     boolean("RejVAT"),
                     byte("MiesVAT", None, {.defaultValue = "0"}),
                     integer("RokVAT", None, {.defaultValue = "0"}),
                 },
                 {
                     primaryKey({"Indrza", "Numer", "Indvat"}),
                     // The VAT balance sums the amounts of a run of VAT months.
                     index("MiesVAT", {"RokVAT", "MiesVAT"}),
                     // The VAT lines register in the documents' order, read from where it stands.
                     index("NumerMiesiaca", {"Indrza", "Rok", "Miesiac", "Val(Numer)", "Indvat"}),
                     // The VAT lines register of one month, in the order it opens with: that month's lines alone.
                     index("MiesiacNumer", {"Indrza", "Rok", "Miesiac", "Numer"}),
                 });
}

} // namespace

QList<db::TableDef> documentTables()
{
    return {fadok(), fapoz(), zadok(), zapoz()};
}

} // namespace schema
