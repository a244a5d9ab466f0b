#include "platform/locale/PolishText.h"

#include <gtest/gtest.h>

namespace {

TEST(PolishText, OrdersPolishLettersAfterTheirBaseAndIgnoresCase)
{
    struct Case { const char16_t *a; const char16_t *b; int sign; };
    const Case cases[] = {
        {u"ala", u"ALA", 0},
        {u"a", u"ą", -1},
        {u"ą", u"b", -1},
        {u"łódź", u"lody", 1},
        {u"Łódź", u"mak", -1},
        {u"źle", u"żaba", -1},
        {u"zebra", u"źle", -1},
        {u"10", u"2", -1},
        {u"abc", u"abcd", -1},
        {u"Ósemka", u"osa", 1},
    };
    for (const Case &c : cases) {
        const int r = loc::comparePolish(QString::fromUtf16(c.a), QString::fromUtf16(c.b));
        EXPECT_EQ((r > 0) - (r < 0), c.sign) << QString::fromUtf16(c.a).toStdString() << " vs "
                                            << QString::fromUtf16(c.b).toStdString();
    }
}

} // namespace
