#include "platform/locale/PolishText.h"

#include <algorithm>
#include <array>
#include <utility>

namespace loc {

namespace {

constexpr int kLetters = 0x10000;

// Primary weight of an upper-case letter: Polish letters sort right after their
// base letter. Other characters keep their code point, shifted above the letters
// where they are letters themselves, so digits and punctuation come first.
int weight(QChar upper)
{
    static constexpr std::array<char16_t, 9> polish = {u'Ą', u'Ć', u'Ę', u'Ł', u'Ń', u'Ó', u'Ś', u'Ź', u'Ż'};
    static constexpr std::array<char16_t, 9> base = {u'A', u'C', u'E', u'L', u'N', u'O', u'S', u'Z', u'Z'};
    const char16_t c = upper.unicode();
    if (c >= u'A' && c <= u'Z')
        return kLetters + (c - u'A') * 4;
    for (std::size_t i = 0; i < polish.size(); ++i) {
        if (polish[i] == c)
            return kLetters + (base[i] - u'A') * 4 + (c == u'Ż' ? 2 : 1);
    }
    if (upper.isLetter())
        return 0x20000 + c;
    return c;
}

// The weights of ASCII computed once: most text the program compares is ASCII,
// and folding it needs no character tables.
constexpr std::array<int, 128> asciiWeights()
{
    std::array<int, 128> w{};
    for (int c = 0; c < 128; ++c) {
        const int upper = c >= 'a' && c <= 'z' ? c - ('a' - 'A') : c;
        w[static_cast<std::size_t>(c)] = upper >= 'A' && upper <= 'Z' ? kLetters + (upper - 'A') * 4 : c;
    }
    return w;
}

constexpr std::array<int, 128> kAsciiWeights = asciiWeights();

int weightOf(char16_t unit)
{
    return unit < 0x80 ? kAsciiWeights[unit] : weight(foldChar(QChar(unit)));
}

int order(int wa, int wb)
{
    return wa < wb ? -1 : 1;
}

// The UTF-16 code units of UTF-8 text one by one, as Qt decodes it: a
// character beyond the first plane gives a surrogate pair, a malformed byte
// U+FFFD.
class Utf16Units {
public:
    explicit Utf16Units(std::string_view text) : m_text(text) {}
    bool atEnd() const { return m_low == 0 && m_pos >= m_text.size(); }
    char16_t next();

private:
    static constexpr char16_t kReplacement = 0xFFFD;

    std::string_view m_text;
    std::size_t m_pos = 0;
    char16_t m_low = 0; // the second half of a pair, still to come
};

char16_t Utf16Units::next()
{
    if (m_low)
        return std::exchange(m_low, char16_t(0));
    const auto lead = static_cast<unsigned char>(m_text[m_pos++]);
    if (lead < 0x80)
        return lead;
    std::size_t extra = 0;
    char32_t code = 0;
    char32_t smallest = 0;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1, code = lead & 0x1F, smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2, code = lead & 0x0F, smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3, code = lead & 0x07, smallest = 0x10000;
    } else {
        return kReplacement;
    }
    if (m_pos + extra > m_text.size())
        return kReplacement;
    for (std::size_t k = 0; k < extra; ++k) {
        const auto byte = static_cast<unsigned char>(m_text[m_pos + k]);
        if ((byte & 0xC0) != 0x80)
            return kReplacement;
        code = (code << 6) | (byte & 0x3F);
    }
    m_pos += extra;
    if (code < smallest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return kReplacement;
    if (code < 0x10000)
        return static_cast<char16_t>(code);
    code -= 0x10000;
    m_low = static_cast<char16_t>(0xDC00 + (code & 0x3FF));
    return static_cast<char16_t>(0xD800 + (code >> 10));
}

} // namespace

int comparePolish(QStringView a, QStringView b)
{
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const int wa = weightOf(a[i].unicode());
        const int wb = weightOf(b[i].unicode());
        if (wa != wb)
            return order(wa, wb);
    }
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    return 0;
}

int comparePolishUtf8(std::string_view a, std::string_view b)
{
    // While both run in ASCII a byte is a character and needs no decoding.
    const std::size_t n = std::min(a.size(), b.size());
    std::size_t i = 0;
    for (; i < n; ++i) {
        const auto ca = static_cast<unsigned char>(a[i]);
        const auto cb = static_cast<unsigned char>(b[i]);
        if ((ca | cb) & 0x80)
            break;
        if (ca != cb && kAsciiWeights[ca] != kAsciiWeights[cb])
            return order(kAsciiWeights[ca], kAsciiWeights[cb]);
    }
    // From the first other character on, the rest decides as the full comparison.
    Utf16Units ua(a.substr(i));
    Utf16Units ub(b.substr(i));
    while (!ua.atEnd() && !ub.atEnd()) {
        const int wa = weightOf(ua.next());
        const int wb = weightOf(ub.next());
        if (wa != wb)
            return order(wa, wb);
    }
    if (ua.atEnd() != ub.atEnd())
        return ua.atEnd() ? -1 : 1;
    return 0;
}

QString foldCase(QStringView text)
{
    return text.toString().toUpper();
}

} // namespace loc
