// The header lines of printouts from the company data and the own bank accounts, read once and
// made for each kind of printout.
#include "ReportsFixture.h"

#include "reports/ReportHeader.h"

namespace {

// Each test writes its own company and account rows and then reads the header back through the
// database, so the reading and the line making are tested together.
class HeaderTest : public ReportsFixture {
protected:
    void company(const QVariant &nip, const QVariant &nipUe)
    {
        // The old row goes first, so repeated calls in a loop leave one company row. Naglowek3 is
        // null, which gives an empty header line and not a missing one.
        execute("DELETE FROM dbfir");
        insert("dbfir", {{"Naglowek1", "Firma Handlowa Sp. z o.o."},
                         {"Naglowek2", "ul. Długa 5, 30-001 Kraków"},
                         {"Naglowek3", QVariant()},
                         {"NIP", nip},
                         {"NIPU", nipUe}});
    }
    qint32 account(const QVariant &bank, const QVariant &checkDigits)
    {
        insert("swrch", {{"nazwa", "Rachunek"},
                         {"Bank", bank},
                         {"RachLk", checkDigits},
                         {"RachBank", "10203040"},
                         {"Rachunek", "5060708090"}});
        // The highest key is taken as that of the row just inserted, which holds as long as keys
        // grow with each insert.
        return value("SELECT Max(Indrch) FROM swrch").toInt();
    }
    static QStringList lines(const QString &kind, const QVariant &bankKey, bool wdt)
    {
        // The header is read anew on each call, so a company() call made just before is already
        // seen.
        return reports::headerLines(reports::RepHeaderRead(base(), bankKey), kind, wdt);
    }
};

} // namespace

TEST_F(HeaderTest, ReportsGetTheCompanyLinesOnly)
{
    company("123-456-78-90", "PL1234567890");
    // A valid account is passed on purpose: with the empty kind its bank lines must not appear,
    // and the list ends after four lines.
    const QStringList printed = lines("", account("PKO", "12"), false);
    EXPECT_EQ(printed, QStringList({"", "Firma Handlowa Sp. z o.o.", "ul. Długa 5, 30-001 Kraków", ""}));
}

TEST_F(HeaderTest, DocumentsGetTheTaxNumberByItsForm)
{
    struct Case {
        const char *name;
        QVariant nip;
        QVariant nipUe;
        bool wdt;
        const char *line6;
    };
    // The number is printed as stored: the leading blank of " 123 456 789" follows the blank of
    // the caption, hence two blanks after "NIP:". A value of "0" is printed without a caption.
    const Case cases[] = {
        {"digit groups", "123-456-78-90", "PL1234567890", false, "NIP: 123-456-78-90"},
        {"digits after a blank", " 123 456 789", QVariant(), false, "NIP:  123 456 789"},
        {"a country code first", "PL1234567890", "PL1234567890", false, "PL1234567890"},
        {"intra-community", "123-456-78-90", "PL1234567890", true, "NIP UE: PL1234567890"},
        // Without an EU number the NIP stands under its own caption.
        {"intra-community without the EU number", "123-456-78-90", QVariant(), true, "NIP: 123-456-78-90"},
        {"intra-community, an empty EU number", "123-456-78-90", " ", true, "NIP: 123-456-78-90"},
        {"intra-community, a country code first", "DE123", "DE123456", true, "DE123456"},
        {"intra-community, a country code first, no EU number", "DE123", QVariant(), true, "DE123"},
        {"no tax number", QVariant(), "PL1", false, ""},
        {"zero", "0", "PL1", false, "0"},
    };
    for (const Case &c : cases) {
        company(c.nip, c.nipUe);
        const QStringList printed = lines("dokument", QVariant(), c.wdt);
        // The size is asserted because the indexes up to 6 below would otherwise run past a
        // shorter list.
        ASSERT_EQ(printed.size(), 7) << c.name;
        EXPECT_EQ(printed[1], "Firma Handlowa Sp. z o.o.") << c.name;
        EXPECT_EQ(printed[6], QString::fromUtf8(c.line6)) << c.name;
        // No account key is passed, so both bank lines stay empty but keep their places, and the
        // tax number remains at index 6.
        EXPECT_EQ(printed[4] + printed[5], "") << c.name;
    }
}

TEST_F(HeaderTest, DocumentsGetTheBankAccountWhenItHasABank)
{
    company("123-456-78-90", QVariant());
    struct Case {
        const char *name;
        QVariant key;
        const char *bank;
        const char *number;
    };
    const qint32 full = account("PKO BP", "12");
    const qint32 noCheckDigits = account("mBank", QVariant());
    const qint32 noBank = account(QVariant(), "12");
    // A missing check digits part leaves its separator behind, so two blanks follow "Nr rach.:".
    // Key 999 stands for a row that does not exist.
    const Case cases[] = {
        {"all three parts", full, "Bank: PKO BP", "Nr rach.: 12 10203040 5060708090"},
        {"without check digits", noCheckDigits, "Bank: mBank", "Nr rach.:  10203040 5060708090"},
        {"no bank", noBank, "", ""},
        {"no such account", 999, "", ""},
        {"no account", QVariant(), "", ""},
        {"account 0", 0, "", ""},
    };
    for (const Case &c : cases) {
        const QStringList printed = lines("dokument", c.key, false);
        EXPECT_EQ(printed[4], QString::fromUtf8(c.bank)) << c.name;
        EXPECT_EQ(printed[5], QString::fromUtf8(c.number)) << c.name;
        EXPECT_EQ(printed[6], "NIP: 123-456-78-90") << c.name;
    }
}

TEST_F(HeaderTest, WithoutCompanyDataEveryLineIsEmpty)
{
    // company() is not called here. The bank lines are still filled, since they come from the
    // account row and do not depend on company data.
    EXPECT_EQ(lines("dokument", account("PKO", "12"), false),
              QStringList({"", "", "", "", "Bank: PKO", "Nr rach.: 12 10203040 5060708090", ""}));
    EXPECT_EQ(lines("", QVariant(), false), QStringList(4));
}
