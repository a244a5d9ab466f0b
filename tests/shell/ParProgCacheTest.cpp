/*
 * Tests the in-memory cache of program settings that RegParProgRead and RegParProgSave share. The
 * first read of a name takes the registry value, or writes the default there when none is stored,
 * and later reads answer from memory; a save changes memory alone. RegParProgSaveAll writes the
 * entries out only when the registry itself holds "1" under "Zapisz przy wyjsciu" at that moment.
 * Direct reg:: calls stand beside the cache calls so that memory and registry can be told apart.
 */
#include "SettingsFixture.h"

#include "shell/ErrorReport.h"
#include "shell/Settings.h"

using namespace shell;

namespace {

const QString kProgram = QStringLiteral("SOFTWARE\\Orvane Software\\Kalvor\\Vendro");

class ParProgCache : public CleanProfile {
protected:
    void SetUp() override
    {
        CleanProfile::SetUp();
        startUp();
    }
};

TEST_F(ParProgCache, TheFirstReadOfANameCountsForTheWholeRun)
{
    EXPECT_EQ(RegParProgRead("Miesiac", "3"), "3");
    EXPECT_EQ(storedProgram("Miesiac"), "3");
    reg::RegStringSave(kProgram, "Miesiac", "9");
    EXPECT_EQ(RegParProgRead("Miesiac", "5"), "3");

    reg::RegStringSave(kProgram, "Rok", "2023");
    EXPECT_EQ(RegParProgRead("Rok", "2000"), "2023");
}

TEST_F(ParProgCache, ASavedValueIsReadBackWithoutTheRegistryAndStaysInMemory)
{
    reg::RegStringSave(kProgram, "Baza", "Stara");
    RegParProgSave("Baza", "Nowa");
    EXPECT_EQ(RegParProgRead("Baza", ""), "Nowa");
    EXPECT_EQ(storedProgram("Baza"), "Stara");

    RegParProgSave("Baza", "Trzecia");
    EXPECT_EQ(RegParProgRead("Baza", ""), "Trzecia");
}

TEST_F(ParProgCache, NamesDifferingInCaseAreSeparateEntries)
{
    RegParProgSave("Order Kontrahenci", "2");
    RegParProgSave("order kontrahenci", "3");
    EXPECT_EQ(RegParProgRead("Order Kontrahenci", "1"), "2");
    EXPECT_EQ(RegParProgRead("order kontrahenci", "1"), "3");
}

TEST_F(ParProgCache, AtExitNothingIsWrittenUnlessTheRegistrySaysSo)
{
    // The read stores its default, so "Rok" is in the registry as an empty text, while a name that
    // was only saved has no value there.
    RegParProgRead("Rok", "");
    RegParProgSave("Rok", "2024");
    RegParProgSave("Rejestr sprzedazy", "4");

    RegParProgSaveAll();
    EXPECT_EQ(storedProgram("Rok"), "");
    EXPECT_EQ(storedProgram("Rejestr sprzedazy"), "<none>");

    // Changed by the parameters dialog during the run: the exit of this same run obeys it, while the
    // cached entry keeps its start-up value and is never written back.
    reg::RegStringSave(kProgram, "Zapisz przy wyjsciu", "1");
    EXPECT_EQ(RegParProgRead("Zapisz przy wyjsciu", "1"), "0");
    RegParProgSaveAll();
    EXPECT_EQ(storedProgram("Rok"), "2024");
    EXPECT_EQ(storedProgram("Rejestr sprzedazy"), "4");
    EXPECT_EQ(storedProgram("Zapisz przy wyjsciu"), "1");
}

TEST_F(ParProgCache, TheNextStartBeginsWithOnlyTheFirstEntry)
{
    RegParProgSave("Baza", "Nowa");
    // Creating the keys again empties the cache; were "Nowa" still held, the read below would not
    // reach the registry.
    RegPakietKeyCreate();
    reg::RegStringSave(kProgram, "Baza", "Zapisana");
    EXPECT_EQ(RegParProgRead("Baza", ""), "Zapisana");
}

TEST_F(ParProgCache, AFullCacheRefusesNewNamesWithAReport)
{
    // Start-up already holds one entry, "Zapisz przy wyjsciu", so these 32766 names bring the
    // cache to 32767 and the next new name is refused.
    for (int i = 1; i < 32767; ++i)
        RegParProgSave(QString::number(i), "x");
    ErrorRecorder errors;
    RegParProgSave("Jeszcze jedna", "1");
    EXPECT_EQ(RegParProgRead("Jeszcze jedna", "2"), "2");
    EXPECT_EQ(errors.procedures(), QStringList({"RegParProgSave", "RegParProgRead"}));
    EXPECT_EQ(errors.reports().at(0).error.number, progerr::Overflow);
    // A name already held can still be changed in a full cache, as it needs no new entry.
    RegParProgSave("32766", "y");
    EXPECT_EQ(RegParProgRead("32766", ""), "y");
}

} // namespace
