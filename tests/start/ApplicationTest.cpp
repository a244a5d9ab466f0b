// The program's application object under the users' Polish locale: the toolkit hands the C library
// the desktop's locale, and the program's numbers must not follow its decimal comma.
#include "masterdata/TextImport.h"
#include "platform/db/Database.h"
#include "platform/numbers/Currency.h"
#include "start/Start.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Formats through the C library, so the decimal sign follows whatever LC_NUMERIC holds at the
// moment of the call; 0.7 comes out as "0,7" or "0.7".
std::string printed(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

TEST(Application, TheProgramsNumbersKeepTheirPointUnderThePolishLocale)
{
    // A Polish desktop's locale, whatever the suite was asked to run under.
    setenv("LANG", "pl_PL.UTF-8", 1);
    ASSERT_NE(std::setlocale(LC_ALL, ""), nullptr) << "pl_PL.UTF-8 is not generated: scripts/install-deps.sh does it";
    // Without this check the later "0.7" would prove nothing, since it would also appear if the
    // comma had never been in force.
    ASSERT_EQ(printed(0.7), "0,7") << "the C library follows the Polish locale before the application";

    // argc, name and argv are declared before the application, so they outlive it.
    int argc = 1;
    char name[] = "vendro";
    char *argv[] = {name, nullptr};
    const auto application = start::makeApplication(argc, argv);

    EXPECT_EQ(std::string(std::setlocale(LC_NUMERIC, nullptr)), "C");
    EXPECT_EQ(std::string(std::setlocale(LC_CTYPE, nullptr)), "pl_PL.UTF-8") << "only the numbers are set back";
    EXPECT_EQ(printed(0.7), "0.7") << "what a library prints through the C library (the workbook writer)";
    EXPECT_EQ(std::strtod("12.35", nullptr), 12.35);

    testing_support::TestDatabase file;
    db::Database &base = file.open();
    // The comma belongs to text people read or type (CDbl, Format), the point to SQL literals and
    // Val, which here skips blanks and stops at the letters. Round(2.675, 2) must give 2.68
    // although the nearest double lies just below 2.675.
    const struct {
        const char *expression;
        QVariant value;
    } cases[] = {
        {"Round(2.675, 2)", 2.68},
        {"CCur(1.23456)", 1.2346},
        {"CDbl('1,5')", 1.5},
        {"Val(' 1 2.5abc')", 12.5},
        {"Format(-3.456, '0.0')", QStringLiteral("-3,5")},
    };
    for (const auto &c : cases) {
        const QVariant value = base.openRecordset(QStringLiteral("SELECT %1").arg(QString::fromLatin1(c.expression)),
                                                  db::RecordsetType::Snapshot)
                                   .value(0);
        // Compared as text, so the variant's type does not count.
        EXPECT_EQ(value.toString(), c.value.toString()) << c.expression;
    }
    EXPECT_EQ(masterdata::importPrice(QStringLiteral("3,5")), *num::Currency::parse(QStringLiteral("3.5")));
}

} // namespace
