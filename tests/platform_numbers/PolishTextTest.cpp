#include "platform/locale/PolishText.h"

#include <gtest/gtest.h>

namespace {

TEST(PolishText, OrdersPolishLettersAfterTheirBaseAndIgnoresCase)
{
    struct Case {
        const char16_t *a;
        const char16_t *b;
        int sign;
    };
    const Case cases[] = {
        {u"ala", u"ALA", 0},   {u"a", u"ą", -1},       {u"ą", u"b", -1},  {u"łódź", u"lody", 1}, {u"Łódź", u"mak", -1},
        {u"źle", u"żaba", -1}, {u"zebra", u"źle", -1}, {u"10", u"2", -1}, {u"abc", u"abcd", -1}, {u"Ósemka", u"osa", 1},
    };
    for (const Case &c : cases) {
        const int r = loc::comparePolish(QString::fromUtf16(c.a), QString::fromUtf16(c.b));
        EXPECT_EQ((r > 0) - (r < 0), c.sign)
            << QString::fromUtf16(c.a).toStdString() << " vs " << QString::fromUtf16(c.b).toStdString();
    }
}

int sign(int r)
{
    return (r > 0) - (r < 0);
}

// The UTF-8 comparison reads ASCII bytes directly and decodes only from the
// first other character on; it must order every pair as the full comparison.
TEST(PolishText, Utf8ComparisonAgreesWithTheFullOne)
{
    const char16_t *const texts[] = {
        u"",
        u"a",
        u"A",
        u"ab",
        u"abc",
        u"abą",
        u"Abą",
        u"ABĄC",
        u"ą",
        u"Ą",
        u"b",
        u"z",
        u"ź",
        u"ż",
        u"Ż",
        u"1",
        u"10",
        u"a b",
        u"a-b",
        u"a_b",
        u"[",
        u"`",
        u"{",
        u"~",
        u"é",
        u"É",
        u"ß",
        u"ı",
        u"I",
        u"ſ",
        u"S",
        u"€",
        u" ",
        u"😀",
        u"a😀",
        u"a﻿b",
        u"FV/1/2024",
        u"FV/10/2024",
        u"Łódź",
        u"łódź",
        u"lody",
        u"Sprzedaż",
        u"SPRZEDAZ",
        u"Ω",
        u"ω",
        u"Zażółć",
        u"ZAŻÓŁĆ gęślą",
    };
    for (const char16_t *x : texts)
        for (const char16_t *y : texts) {
            const QString a = QString::fromUtf16(x);
            const QString b = QString::fromUtf16(y);
            const QByteArray a8 = a.toUtf8();
            const QByteArray b8 = b.toUtf8();
            EXPECT_EQ(sign(loc::comparePolishUtf8(std::string_view(a8.constData(), a8.size()),
                                                  std::string_view(b8.constData(), b8.size()))),
                      sign(loc::comparePolish(a, b)))
                << a.toStdString() << " vs " << b.toStdString();
        }
}

} // namespace
