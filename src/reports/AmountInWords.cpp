/*
 * Spells an amount in Polish by cutting its whole part into groups of three digits. KwotaSlownie
 * rounds first and splits the result into whole units and hundredths; integerWords then walks the
 * groups from trillions down to units and joins the words of each non-zero group with its group
 * word in the right grammatical form. The table entries carry blanks around them so that pieces
 * can be joined freely, and one last pass reduces those to single blanks.
 */
#include "reports/AmountInWords.h"

#include <array>

namespace reports {

namespace {

// Each word with a blank on either side, so neighbours stand two blanks apart.
const std::array<const char *, 10> kUnits = {"",       " jeden ", " dwa ",    " trzy ",  " cztery ",
                                             " pięć ", " sześć ", " siedem ", " osiem ", " dziewięć "};
// Indexed by the units digit once the tens digit is 1: 12 takes entry 2, "dwanaście".
const std::array<const char *, 10> kTeens = {" dziesięć ",    " jedenaście ",    " dwanaście ",  " trzynaście ",
                                             " czternaście ", " piętnaście ",    " szesnaście ", " siedemnaście ",
                                             " osiemnaście ", " dziewiętnaście "};
// Entries 0 and 1 are empty because a tens digit of 0 has no word and 10 to 19 come whole from
// kTeens.
const std::array<const char *, 10> kTens = {"",
                                            "",
                                            " dwadzieścia ",
                                            " trzydzieści ",
                                            " czterdzieści ",
                                            " pięćdziesiąt ",
                                            " sześćdziesiąt ",
                                            " siedemdziesiąt ",
                                            " osiemdziesiąt ",
                                            " dziewięćdziesiąt "};
const std::array<const char *, 10> kHundreds = {
    "",          " sto ",      " dwieście ",  " trzysta ",  " czterysta ",
    " pięćset ", " sześćset ", " siedemset ", " osiemset ", " dziewięćset "};

struct GroupWords {
    const char *one;  // 1
    const char *few;  // 2, 3, 4 (not 12 to 14)
    const char *many; // the rest
};

// By the power of a thousand: none for the units, then thousands, millions, billions, trillions.
const std::array<GroupWords, 5> kGroups = {{{"", "", ""},
                                            {" tysiąc ", " tysiące ", " tysięcy "},
                                            {" milion ", " miliony ", " milionów "},
                                            {" miliard ", " miliardy ", " miliardów "},
                                            {" bilion ", " biliony ", " bilionów "}}};

QString word(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// The words of one group of three digits.
QString triple(int group)
{
    const int hundreds = group / 100;
    const int tens = group / 10 % 10;
    const int units = group % 10;
    const QString rest = tens == 1 ? word(kTeens[units]) : word(kTens[tens]) + word(kUnits[units]);
    return word(kHundreds[hundreds]) + rest;
}

QString groupWord(int power, int group)
{
    const GroupWords &words = kGroups[power];
    const int tens = group / 10 % 10;
    const int units = group % 10;
    // The singular fits a group of exactly 1; 21 falls through to the last form, "dwadzieścia
    // jeden tysięcy". Below, 22 takes the few form, while 12 and 25 take the many form.
    if (group == 1)
        return word(words.one);
    if (tens != 1 && units >= 2 && units <= 4)
        return word(words.few);
    return word(words.many);
}

QString integerWords(qint64 number)
{
    // Zero needs its own word, since the loop skips empty groups and would return nothing.
    if (number == 0)
        return QStringLiteral(" zero ");
    QString words;
    for (int power = int(kGroups.size()) - 1; power >= 0; --power) {
        qint64 scale = 1;
        for (int i = 0; i < power; ++i)
            scale *= 1000;
        const int group = int(number / scale % 1000);
        // An empty group drops its group word too: 1000005 reads "jeden milion pięć", with no
        // thousands.
        if (group != 0)
            words += triple(group) + groupWord(power, group);
    }
    return words;
}

} // namespace

QString KwotaSlownie(num::Currency amount, const QString &currency)
{
    try {
        const num::Currency printed = amount.rounded(2, num::Rounding::HalfAwayFromZero);
        // The sign is read after rounding, so -0.004 has become zero and gets no "minus".
        const bool negative = printed < num::Currency();
        const qint64 raw = negative ? -printed.raw() : printed.raw();
        const qint64 whole = raw / num::Currency::kScale;
        // Dividing by 100 yields hundredths because the scale has four decimals: 1234.5 is raw
        // 12345000, whole part 1234, remainder 5000, hence 50.
        const qint64 hundredths = raw % num::Currency::kScale / 100;
        const QString result = (negative ? QStringLiteral("minus ") : QString()) + integerWords(whole) +
                               QString::number(hundredths) + QStringLiteral("/100 ") + currency;
        // The words are built with a blank on either side; the line reads with single blanks.
        return result.simplified();
    } catch (...) {
        return QStringLiteral("***");
    }
}

} // namespace reports
