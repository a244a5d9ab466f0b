// The schedule test, the names of the files the upkeep makes and the checks of chosen and typed
// names: plain functions, each a table of cases.
#include "admin/MaintenanceRules.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace admin;

namespace {

// These two moments are two seconds apart, on either side of midnight. A case whose outcome
// differs between them turns on the calendar day alone, not on the hours gone by.
const QDateTime kMarch30Evening(QDate(2024, 3, 30), QTime(23, 59, 59));
const QDateTime kMarch31Midnight(QDate(2024, 3, 31), QTime(0, 0, 1));

// Rows fill the members by position, and the four texts are passed on to ScheduleValues in the
// same order, so a reordered member would silently swap texts of the same type.
struct ScheduleCase {
    const char *enable;
    const char *confirm;
    const char *days;
    const char *stamp;
    bool force;
    QDateTime now;
    ScheduleStep expected;
};

TEST(MaintenanceRules, ScheduleDecidesWhetherARunIsDueAndAsks)
{
    // For the stamp of 1 March 10:00, kMarch31Midnight is only 29 days, 14 hours and 1 second
    // later, yet the run is due: 1 March plus 30 days is 31 March, and the time of day is left
    // out. The forced row carries a stamp later than its own now and still gives Ask.
    const ScheduleCase cases[] = {
        // Not enabled: never at start-up; forced: asked whatever the values.
        {"0", "1", "0", "", false, kMarch31Midnight, ScheduleStep::Skip},
        {"", "1", "0", "", false, kMarch31Midnight, ScheduleStep::Skip},
        {" 1", "1", "0", "", false, kMarch31Midnight, ScheduleStep::Skip},
        {"0", "0", "30", "31.03.2024 08:00:00", true, kMarch31Midnight, ScheduleStep::Ask},
        // Stamped 1 March at 10:00 every 30 days: due from the start of 31 March.
        {"1", "0", "30", "01.03.2024 10:00:00", false, kMarch30Evening, ScheduleStep::Skip},
        {"1", "0", "30", "01.03.2024 10:00:00", false, kMarch31Midnight, ScheduleStep::Run},
        {"1", "1", "30", "01.03.2024 10:00:00", false, kMarch31Midnight, ScheduleStep::Ask},
        // No stamp, or one that is no date: due at once.
        {"1", "1", "30", "", false, kMarch30Evening, ScheduleStep::Ask},
        {"1", "0", "30", "wczoraj", false, kMarch30Evening, ScheduleStep::Run},
        // Interval 0 (or no number): due at every start, even right after a run today.
        {"1", "0", "0", "30.03.2024 23:00:00", false, kMarch30Evening, ScheduleStep::Run},
        {"1", "0", "abc", "30.03.2024 23:00:00", false, kMarch30Evening, ScheduleStep::Run},
        {"1", "0", "1", "30.03.2024 23:00:00", false, kMarch30Evening, ScheduleStep::Skip},
        // The confirm value asks only when it is exactly "1".
        {"1", "tak", "0", "", false, kMarch30Evening, ScheduleStep::Run},
    };
    for (const ScheduleCase &c : cases) {
        const ScheduleValues values{c.enable, c.confirm, c.days, c.stamp};
        // The streamed values name the failing row, as every row shares this one line.
        EXPECT_EQ(scheduleStep(values, c.force, c.now), c.expected)
            << c.enable << "|" << c.confirm << "|" << c.days << "|" << c.stamp << "|" << c.force;
    }
}

TEST(MaintenanceRules, IntervalIsTheLeadingNumberOfTheText)
{
    // Leading blanks are passed over and reading stops at the first character that cannot continue
    // the number, so "1,5" gives 1 because the comma is no decimal point here. A text without a
    // leading number gives 0, which the schedule takes as due at every start.
    const std::pair<const char *, double> cases[] = {
        {"30", 30}, {"  7 dni", 7}, {"2.5", 2.5}, {"-3", -3}, {".5", 0.5}, {"abc", 0}, {"", 0}, {"1,5", 1},
    };
    for (const auto &[text, days] : cases)
        EXPECT_DOUBLE_EQ(intervalDays(text), days) << text;
}

TEST(MaintenanceRules, StampIsReadBackToItsDay)
{
    const QDateTime run(QDate(2024, 3, 1), QTime(10, 0, 0));
    EXPECT_EQ(stampText(run), "01.03.2024 10:00:00");
    // At exactly midnight the text has no time part, so code that reads stamps has to accept both
    // forms.
    EXPECT_EQ(stampText(QDateTime(QDate(2024, 3, 1), QTime(0, 0))), "01.03.2024");
    // The written text goes straight into the due check, which proves that the two agree on the
    // order of day and month.
    EXPECT_FALSE(isDue(stampText(run), "30", kMarch30Evening));
    EXPECT_TRUE(isDue(stampText(run), "30", kMarch31Midnight));
}

TEST(MaintenanceRules, NamesOfTheFilesMade)
{
    EXPECT_EQ(entryNameOf("/dane/Firma.mdb"), "Firma");
    // Backslashes separate folders too, whatever system the test runs on.
    EXPECT_EQ(entryNameOf("C:\\Dane\\Firma.mdb"), "Firma");
    // The result is not simply the text before the last dot: a three-letter name such as a.b
    // yields the empty text instead of "a".
    EXPECT_EQ(entryNameOf("/dane/a.b"), "");
    EXPECT_EQ(defragSafetyName("Firma"), "Firma przed defrag.mdb");
    EXPECT_EQ(defragCompactedName("Firma"), "Firma po defrag.mdb");
    EXPECT_EQ(renameSafetyName("Firma"), "Firma przed zmianą nazwy.mdb");
    EXPECT_EQ(mainCopyName("Firma"), "Kopia Firma.mdb");
    EXPECT_EQ(tempCopyName("Firma"), "Temp Kopia Firma.mdb");
    // The day comes first, padded to two digits, and hyphens stand where the stamp has dots.
    EXPECT_EQ(dailyCopyName("Firma", QDate(2024, 3, 5)), "Kopia Firma z dnia 05-03-2024.mdb");
}

TEST(MaintenanceRules, ChosenNamesBecomeDatabaseNames)
{
    // Only .mdb and .MDB count as the extension. Mixed case such as .Mdb is kept and gets a second
    // one, an .mdb inside the file name moves to its end, and one in a folder name stays
    // untouched.
    const std::pair<const char *, const char *> cases[] = {
        {"/kopie/Dane2.MDB", "/kopie/Dane2.mdb"}, {"/kopie/kopia.mdb.old", "/kopie/kopia.old.mdb"},
        {"/kopie/Dane", "/kopie/Dane.mdb"},       {"/kopie/Dane.Mdb", "/kopie/Dane.Mdb.mdb"},
        {"/kopie.mdb/x.mdb", "/kopie.mdb/x.mdb"},
    };
    for (const auto &[chosen, normalised] : cases)
        EXPECT_EQ(normalisedDatabasePath(chosen), normalised) << chosen;
}

TEST(MaintenanceRules, NewNamesAreTrimmedAndCheckedAgainstTheOtherEntries)
{
    // The list holds the database's own name as well, so the check has to tell it from the other
    // entries.
    const QStringList entries = {"Firma", "Archiwum 2023"};
    // Letter case is ignored against the other entries, which is why "archiwum 2023" is refused.
    // Dots are refused only when they are the whole name.
    const std::pair<const char *, NameCheck> cases[] = {
        {"   ", NameCheck::Empty},
        {"Nowa", NameCheck::Accepted},
        {"  Nowa  ", NameCheck::Accepted},
        {"firma", NameCheck::Accepted}, // the database's own, in other letters
        {"archiwum 2023", NameCheck::Refused},
        {"a/b", NameCheck::Refused},
        {"a\\b", NameCheck::Refused},
        {".", NameCheck::Refused},
        {"..", NameCheck::Refused},
        {"a\tb", NameCheck::Refused},
        {"..a", NameCheck::Accepted},
    };
    for (const auto &[typed, expected] : cases)
        EXPECT_EQ(checkNewName(typed, "Firma", entries), expected) << typed;
}

TEST(MaintenanceRules, SafetyCopiesNeverNameTheDatabaseItself)
{
    QTemporaryDir dir;
    const QString database = dir.filePath("Firma.mdb");
    // The temporary QFile closes as the statement ends and leaves an empty file behind, enough for
    // comparing paths.
    QFile(database).open(QIODevice::WriteOnly);
    // The folder must really exist, or a path through sub/.. would not resolve on every system.
    QDir(dir.path()).mkdir("sub");
    const QString roundabout = dir.filePath("sub/../Firma.mdb");
    QFile::link(database, dir.filePath("link.mdb"));
    EXPECT_TRUE(sameFile(roundabout, database));
    EXPECT_TRUE(sameFile(dir.filePath("link.mdb"), database));
    // Inna.mdb is never created, so a missing file has to compare as different.
    EXPECT_FALSE(sameFile(dir.filePath("Inna.mdb"), database));

    // The folder part keeps the roundabout spelling it was given; only the file name gains the
    // suffix.
    EXPECT_EQ(pathBeside(roundabout, database), dir.filePath("sub/../Firma_1.mdb"));
    EXPECT_EQ(pathBeside(dir.filePath("Inna.mdb"), database), dir.filePath("Inna.mdb"));
    // With _1 taken on disk, the next free name has to be _2.
    QFile(dir.filePath("Firma_1.mdb")).open(QIODevice::WriteOnly);
    EXPECT_EQ(freePath(database, database), dir.filePath("Firma_2.mdb"));
    EXPECT_EQ(freePath(dir.filePath("Inna.mdb"), database), dir.filePath("Inna.mdb"));
}

} // namespace
