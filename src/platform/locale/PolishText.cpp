#include "PolishText.h"

#include <array>

namespace loc {

namespace {

// Primary weight of an upper-case letter: Polish letters sort right after their
// base letter. Other characters keep their code point, shifted above the letters
// where they are letters themselves, so digits and punctuation come first.
int weight(QChar upper)
{
    static constexpr std::array<char16_t, 9> polish = {u'Ą', u'Ć', u'Ę', u'Ł', u'Ń', u'Ó', u'Ś', u'Ź', u'Ż'};
    static constexpr std::array<char16_t, 9> base = {u'A', u'C', u'E', u'L', u'N', u'O', u'S', u'Z', u'Z'};
    const char16_t c = upper.unicode();
    if (c >= u'A' && c <= u'Z')
        return 0x10000 + (c - u'A') * 4;
    for (std::size_t i = 0; i < polish.size(); ++i) {
        if (polish[i] == c)
            return 0x10000 + (base[i] - u'A') * 4 + (c == u'Ż' ? 2 : 1);
    }
    if (upper.isLetter())
        return 0x20000 + c;
    return c;
}

} // namespace

int comparePolish(QStringView a, QStringView b)
{
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const int wa = weight(foldChar(a[i]));
        const int wb = weight(foldChar(b[i]));
        if (wa != wb)
            return wa < wb ? -1 : 1;
    }
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    return 0;
}

QString foldCase(QStringView text)
{
    return text.toString().toUpper();
}

} // namespace loc
