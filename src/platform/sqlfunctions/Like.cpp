/*
 * Compiles a Like pattern once into a list of elements and then tests texts against that list.
 * Letters are folded both when the pattern is compiled and when a text is tested, so the two sides
 * compare alike. An unclosed "[" leaves the pattern invalid with no elements, so valid() must be
 * asked before matches(), which does not check it.
 */
#include "platform/sqlfunctions/Like.h"

#include "platform/locale/PolishText.h"

namespace db::sqlfunctions {

namespace {

bool inRange(QChar c, QChar low, QChar high)
{
    // A single character compares by folding, a true range by Polish collation order at both ends.
    // A range written backwards matches nothing.
    if (low == high)
        return loc::foldChar(c) == loc::foldChar(low);
    return loc::comparePolish(QStringView(&low, 1), QStringView(&c, 1)) <= 0 &&
           loc::comparePolish(QStringView(&c, 1), QStringView(&high, 1)) <= 0;
}

} // namespace

LikePattern::LikePattern(QStringView pattern) : m_text(pattern.toString())
{
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        Element e{Element::Kind::Literal, loc::foldChar(c), false, {}};
        if (c == QLatin1Char('*')) {
            // Neighbouring stars mean the same as one, so they collapse into a single element.
            if (!m_elements.empty() && m_elements.back().kind == Element::Kind::AnyRun)
                continue;
            e.kind = Element::Kind::AnyRun;
        } else if (c == QLatin1Char('?')) {
            e.kind = Element::Kind::AnyChar;
        } else if (c == QLatin1Char('#')) {
            e.kind = Element::Kind::Digit;
        } else if (c == QLatin1Char('[')) {
            const qsizetype close = pattern.indexOf(QLatin1Char(']'), i + 1);
            if (close < 0) {
                m_valid = false;
                m_elements.clear();
                return;
            }
            QStringView list = pattern.mid(i + 1, close - i - 1);
            i = close;
            if (list.isEmpty())
                continue; // "[]" matches the empty text
            e.kind = Element::Kind::Set;
            // A lone "!" as in "[!]" is the character itself; it negates only when something
            // follows it.
            if (list.size() > 1 && list.front() == QLatin1Char('!')) {
                e.negated = true;
                list = list.mid(1);
            }
            for (qsizetype j = 0; j < list.size(); ++j) {
                // A hyphen forms a range only between two characters. "[a-cx]" gives a-c and x,
                // while "[a-]" gives a and the hyphen.
                if (j + 2 < list.size() && list[j + 1] == QLatin1Char('-')) {
                    e.ranges.push_back({list[j], list[j + 2]});
                    j += 2;
                } else {
                    e.ranges.push_back({list[j], list[j]});
                }
            }
        }
        m_elements.push_back(std::move(e));
    }
}

bool LikePattern::matchesOne(const Element &e, QChar c) const
{
    switch (e.kind) {
    case Element::Kind::Literal:
        return loc::foldChar(c) == e.literal;
    case Element::Kind::AnyChar:
        return true;
    case Element::Kind::Digit:
        return c >= QLatin1Char('0') && c <= QLatin1Char('9');
    case Element::Kind::Set: {
        bool found = false;
        for (const Range &r : e.ranges)
            if (inRange(c, r.low, r.high)) {
                found = true;
                break;
            }
        return found != e.negated;
    }
    // Stars are consumed by matches() before it asks about a single character.
    case Element::Kind::AnyRun:
        break;
    }
    return false;
}

// Every element but * takes exactly one character, so the classic
// last-star backtracking decides in at most text x pattern steps.
bool LikePattern::matches(QStringView text) const
{
    const std::size_t m = m_elements.size();
    std::size_t p = 0;
    qsizetype t = 0;
    // The value m means that no star has been met yet.
    std::size_t starP = m;
    qsizetype starT = 0;
    while (t < text.size()) {
        if (p < m && m_elements[p].kind == Element::Kind::AnyRun) {
            starP = p++;
            starT = t;
        } else if (p < m && matchesOne(m_elements[p], text[t])) {
            ++p;
            ++t;
        } else if (starP < m) {
            // Go back to the last star and let it swallow one more character. For "a*bc" and
            // "abbc", "bc" first fails at the second b, is retried from there, and matches.
            p = starP + 1;
            t = ++starT;
        } else {
            return false;
        }
    }
    // Stars left over when the text ends match nothing, so "ab*" accepts "ab"; any other leftover
    // element fails.
    while (p < m && m_elements[p].kind == Element::Kind::AnyRun)
        ++p;
    return p == m;
}

} // namespace db::sqlfunctions
