// Amounts in Polish words: every digit read, the group words agreeing with their numbers, and the
// hundredths those of the amount as printed beside the words.
#include "reports/AmountInWords.h"
#include "support/Profile.h"

#include <gtest/gtest.h>

using num::Currency;

TEST(KwotaSlownie, AmountsInWords)
{
    struct Case {
        const char *amount;
        const char *currency;
        const char *words;
    };
    const Case cases[] = {
        {"123.45", "", "sto dwadzieścia trzy 45/100"},
        {"1234.5", "EUR", "jeden tysiąc dwieście trzydzieści cztery 50/100 EUR"},
        {"12000", "", "dwanaście tysięcy 0/100"},
        {"22000", "", "dwadzieścia dwa tysiące 0/100"},
        {"200000", "", "dwieście tysięcy 0/100"},
        {"21005000", "", "dwadzieścia jeden milionów pięć tysięcy 0/100"},
        {"-5", "", "minus pięć 0/100"},
        {"1000", "", "jeden tysiąc 0/100"},
        {"2000", "", "dwa tysiące 0/100"},
        {"5000", "", "pięć tysięcy 0/100"},
        {"11000", "", "jedenaście tysięcy 0/100"},
        {"1002000", "", "jeden milion dwa tysiące 0/100"},
        {"12345678", "", "dwanaście milionów trzysta czterdzieści pięć tysięcy sześćset siedemdziesiąt osiem 0/100"},
        {"999999999.99", "",
         "dziewięćset dziewięćdziesiąt dziewięć milionów dziewięćset dziewięćdziesiąt dziewięć tysięcy "
         "dziewięćset dziewięćdziesiąt dziewięć 99/100"},
        {"10.015", "", "dziesięć 2/100"},
        {"10.05", "", "dziesięć 5/100"},
        // A group of one hundred and one takes the genitive; a group of three zeros no word at all.
        {"101000", "", "sto jeden tysięcy 0/100"},
        {"1000000", "", "jeden milion 0/100"},
        {"2000500", "", "dwa miliony pięćset 0/100"},
        {"114000", "", "sto czternaście tysięcy 0/100"},
        // Beyond the millions every digit is read.
        {"1000000000", "", "jeden miliard 0/100"},
        {"3200000000000", "", "trzy biliony dwieście miliardów 0/100"},
        {"922337203685477.58", "",
         "dziewięćset dwadzieścia dwa biliony trzysta trzydzieści siedem miliardów dwieście trzy "
         "miliony sześćset osiemdziesiąt pięć tysięcy czterysta siedemdziesiąt siedem 58/100"},
        // Below one: zero and the hundredths, the sign kept.
        {"0.99", "PLN", "zero 99/100 PLN"},
        {"-0.5", "", "minus zero 50/100"},
        {"0", "", "zero 0/100"},
        {"-0.004", "", "zero 0/100"},
        // The hundredths are those the figure shows: halves of a grosz go up, and 100 carries.
        {"10.005", "", "dziesięć 1/100"},
        {"99.995", "", "sto 0/100"},
        {"-1.995", "", "minus dwa 0/100"},
    };
    for (const Case &c : cases) {
        const Currency amount = *Currency::parse(QString::fromLatin1(c.amount));
        EXPECT_EQ(reports::KwotaSlownie(amount, QString::fromLatin1(c.currency)), QString::fromUtf8(c.words))
            << c.amount;
    }
    EXPECT_EQ(reports::KwotaSlownie(Currency::fromRaw(std::numeric_limits<std::int64_t>::max()), ""),
              reports::KwotaSlownie(*Currency::parse(u"922337203685477.58"), ""))
        << "the largest amount there is";
}
