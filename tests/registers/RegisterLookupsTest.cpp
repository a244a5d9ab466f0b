// Periods, document kinds, register look-ups, exclusion lists and register guards.
#include "NumberingFixture.h"

#include "platform/controls/ListControls.h"
#include "registers/DocumentKinds.h"
#include "registers/Periods.h"
#include "registers/RegisterExclusions.h"
#include "registers/RegisterGuards.h"
#include "shell/mdiMenu.h"

namespace {

class RegisterLookupsTest : public NumberingFixture {
protected:
    // Each row becomes "key=text", so one comparison covers keys, texts and order. A heading row
    // without a key shows as "=...".
    static QStringList entries(const controls::ListBinding &list)
    {
        QStringList result;
        for (int i = 0; i < list.ListCount(); ++i)
            result << list.itemKey(i).toString() + "=" + list.itemText(i);
        return result;
    }
};

} // namespace

// Only March 2024 is defined. Its last day, the 31st, passes without a question, while 1 April is
// refused with one message. Year and month are filled in even on refusal, here with 2024 and 4.
TEST_F(RegisterLookupsTest, DocumentDateMustFallInADefinedPeriod)
{
    base().execute("INSERT INTO dboko (Miesiac, Rok, Nazwa) VALUES (3, 2024, 'Marzec 2024')");
    qint16 year = 0;
    quint8 month = 0;
    EXPECT_TRUE(registers::OkresCheck({2024, 3, 31}, year, month));
    EXPECT_TRUE(script.asked().empty());

    EXPECT_FALSE(registers::OkresCheck({2024, 4, 1}, year, month));
    EXPECT_EQ(year, 2024);
    EXPECT_EQ(month, 4);
    // An ASSERT is needed here because front() on an empty container is undefined.
    ASSERT_EQ(script.asked().size(), 1u);
    EXPECT_TRUE(script.asked().front().text.startsWith(
        "Data dokumentu nie należy do zdefiniowanych okresów obliczeniowych bazy."));
    EXPECT_EQ(script.asked().front().icon, ui::Icon::Exclamation);
}

// "KFVAT;" alone also brings in FVAT, whose code is part of it. The rows keep an order of their
// own and not that of the list: "FPRO;KFVNP;" ends with FPRO. With the last argument true the code
// is shown as the text, and a non-empty heading becomes a first row without a key.
TEST_F(RegisterLookupsTest, SalesKindsOfARegister)
{
    controls::OrvCombo combo;
    registers::DokumentyComboWypelnij("KFVAT;", &combo, "", false);
    EXPECT_EQ(entries(combo), (QStringList{"FVAT=Faktura VAT", "KFVAT=Korekta Faktury VAT"}));
    EXPECT_EQ(combo.ListIndex(), 0);

    registers::DokumentyComboWypelnij("FPRO;KFVNP;", &combo, "...", true);
    EXPECT_EQ(entries(combo), (QStringList{"=...", "FVNP=FVNP", "KFVNP=KFVNP", "FPRO=FPRO"}));

    // The mark of the current register is added after a space, even to the "?" that stands for an
    // unknown kind; without a mark no space is left behind.
    shell::PrgStan().SpRejestr.Oznaczenie = "MP";
    EXPECT_EQ(registers::DokumentNazwa("FVAT"), "Faktura VAT MP");
    EXPECT_EQ(registers::DokumentNazwa("NOTA"), "? MP");
    shell::PrgStan().SpRejestr.Oznaczenie.clear();
    EXPECT_EQ(registers::DokumentNazwa("FVAT"), "Faktura VAT");
    EXPECT_EQ(registers::DokumentNazwa("NOTA"), "?");
}

TEST_F(RegisterLookupsTest, PurchaseKindsOfARegister)
{
    for (const char *sql : {"INSERT INTO swdza (Inddok, nazwa) VALUES ('FZ', 'Faktura zakupu')",
                            "INSERT INTO swdza (Inddok, nazwa) VALUES ('F', 'Faktura')",
                            "INSERT INTO swdza (Inddok, nazwa) VALUES ('R', 'Rachunek')"})
        base().execute(QString::fromUtf8(sql));
    controls::OrvList list;
    // "F" is part of the admitted "FZ" and is listed too.
    registers::DokumentyZakComboWypelnij("FZ;", &list, "(wszystkie)", false);
    EXPECT_EQ(entries(list), (QStringList{"=(wszystkie)", "F=Faktura", "FZ=Faktura zakupu"}));
    // An empty heading adds no row, so the admitted kind is the only entry, with its code as the
    // text.
    registers::DokumentyZakComboWypelnij("R;", &list, "", true);
    EXPECT_EQ(entries(list), QStringList{"R=R"});
}

TEST_F(RegisterLookupsTest, ProductAndRegisterSettings)
{
    // Name editing is True and unit editing Null, so the first product tests both a set flag and a
    // Null one, which has to read as false.
    base().execute("INSERT INTO swgpr (Nazwa, EdycjaNazwy, EdycjaJm) VALUES ('Usługi', True, Null)");
    const auto addProduct = [](int group) {
        base().execute("INSERT INTO swpro (Indgpr, Indjed, Indvat, Symksp, Indksp) VALUES (?, 'szt', '23', 'S', 'K')",
                       {group});
        // The new key is read back as the largest one, which holds because products are only added
        // here, one after another.
        return base().openRecordset("SELECT Max(Indpro) FROM swpro", db::RecordsetType::Snapshot).value(0).toInt();
    };
    const qint32 service = addProduct(1);
    const qint32 orphan = addProduct(99); // a group that does not exist
    bool unit = true;
    EXPECT_TRUE(registers::ProduktEdycja(service, unit));
    EXPECT_FALSE(unit);
    // Set back to true so that the false expected for the orphan must have been written by the
    // call and not left over from the product before.
    unit = true;
    EXPECT_FALSE(registers::ProduktEdycja(orphan, unit));
    EXPECT_FALSE(unit);

    const qint32 reg = addRegister("swrsp", "Sprzedaż", {"Numer"});
    QString method = "x";
    EXPECT_EQ(registers::RejestrSpVAT(reg, method), "NETTO");
    EXPECT_EQ(method, "POZYCJA");
    // For a register without a row both the returned basis and the method come back empty; the
    // method still held "POZYCJA", so it has to be overwritten.
    EXPECT_EQ(registers::RejestrSpVAT(999, method), "");
    EXPECT_EQ(method, "");
}

TEST_F(RegisterLookupsTest, DeniedRegistersAreLeftOutOfAList)
{
    // In the fresh database A, B and C get the keys 1, 2 and 3, on which the exclusions below
    // rely.
    for (const char *name : {"A", "B", "C"})
        addRegister("swrsp", name, {"Numer"});
    controls::OrvCombo combo;
    combo.setDatabase(base());
    combo.setSql("SELECT indrsp, nazwa FROM swrsp WHERE Indrsp = 1 ORDER BY nazwa");

    // No exclusion row: created empty, and the earlier condition is dropped.
    registers::WykluczeniaUstaw(&combo, "swrsp", "Indrsp");
    EXPECT_EQ(combo.sql(), "SELECT indrsp, nazwa FROM swrsp ORDER BY nazwa");
    EXPECT_EQ(combo.ListCount(), 3);
    EXPECT_EQ(base()
                  .openRecordset("SELECT wartosc FROM dbpar WHERE Indpar = 'WYKJKswrsp'", db::RecordsetType::Snapshot)
                  .value(0)
                  .toString(),
              "");

    // Only whole numbers of the list reach the statement; twice is the same as once.
    base().execute("UPDATE dbpar SET wartosc = '1,3) OR (1=1,x,' WHERE Indpar = 'WYKJKswrsp'");
    for (int pass = 0; pass < 2; ++pass) {
        registers::WykluczeniaUstaw(&combo, "swrsp", "Indrsp");
        EXPECT_EQ(combo.sql(), "SELECT indrsp, nazwa FROM swrsp WHERE Indrsp NOT IN (1) ORDER BY nazwa");
        EXPECT_EQ(entries(combo), (QStringList{"2=B", "3=C"}));
    }
    // The column name goes into the statement as text too, so a name that is no plain column is
    // refused with an exception.
    EXPECT_THROW(registers::WykluczeniaUstaw(&combo, "swrsp", "Indrsp) OR (1=1"), std::invalid_argument);

    controls::OrvCombo orders;
    orders.setSql("SELECT indrzm, nazwa FROM swrzm WHERE Indrzm NOT IN (2) ORDER BY nazwa");
    // The exclusion is taken from the SQL of the box and rewritten for the column of the caller,
    // Indrzm becoming zmdok.indrzm. The leading AND and the spaces let it be appended to an
    // existing condition; without an exclusion nothing is added.
    EXPECT_EQ(registers::FiltrWhereGet(&orders, "zmdok.indrzm"), " AND zmdok.indrzm NOT IN (2) ");
    orders.setSql("SELECT indrzm, nazwa FROM swrzm ORDER BY nazwa");
    EXPECT_EQ(registers::FiltrWhereGet(&orders, "zmdok.indrzm"), "");
}

TEST_F(RegisterLookupsTest, CommandsNeedACurrentRegister)
{
    QStringList ran;
    shell::setCommand("mnuNarzKreRejSp", [&] { ran << "mnuNarzKreRejSp"; });
    shell::setCommand("mnuNarzKreRejZak", [&] { ran << "mnuNarzKreRejZak"; });

    // The answers are used in the order of the questions: No for sales, Yes for purchases. Hence
    // only the purchase wizard is started.
    script.answer(ui::Answer::No).answer(ui::Answer::Yes);
    EXPECT_FALSE(registers::SpRejestrJest());
    EXPECT_FALSE(registers::ZakRejestrJest());
    EXPECT_EQ(ran, QStringList{"mnuNarzKreRejZak"});
    ASSERT_EQ(script.asked().size(), 2u);
    EXPECT_EQ(script.asked().at(0).text, "Dla wykonania operacji niezbędne jest zdefiniowanie przynajmniej jednego "
                                         "rejestru sprzedaży. Chcesz zdefiniować rejestr teraz?");
    EXPECT_EQ(script.asked().at(0).icon, ui::Icon::Information);
    EXPECT_EQ(script.asked().at(0).defaultButton, ui::Answer::Yes);
    EXPECT_TRUE(script.asked().at(1).text.contains("rejestru dokumentów zakupu"));

    // Any current register is enough: the check passes at once and the number of questions stays
    // at 2.
    shell::PrgStan().SpRejestr.Indrsp = 4;
    EXPECT_TRUE(registers::SpRejestrJest());
    EXPECT_EQ(script.asked().size(), 2u);
    // The commands hold a reference to the local list ran, so they must be removed before it goes
    // out of scope.
    shell::setCommand("mnuNarzKreRejSp", {});
    shell::setCommand("mnuNarzKreRejZak", {});
}
