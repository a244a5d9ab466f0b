#pragma once
// The engine's Like: * any run of characters, ? one character, # one digit,
// [abc] [a-z] [!a-z] one character of (or not of) a list; letters compared
// without case and ranges in Polish order, so 'Łódź' Like 'ł*' and 'ą' lies
// in [a-c]. A "[" without its "]" makes no pattern, as the engine has it.
#include <QString>
#include <QStringView>

#include <vector>

namespace db::sqlfunctions {

class LikePattern {
public:
    explicit LikePattern(QStringView pattern);
    bool matches(QStringView text) const;
    // False for a pattern with an unclosed "[": it matches nothing and the engine refuses it.
    bool valid() const { return m_valid; }
    const QString &text() const { return m_text; }

private:
    struct Range {
        QChar low, high;
    };
    struct Element {
        enum class Kind { Literal, AnyChar, Digit, AnyRun, Set } kind;
        QChar literal; // folded
        bool negated = false;
        std::vector<Range> ranges;
    };

    bool matchesOne(const Element &e, QChar c) const;

    QString m_text; // as written
    std::vector<Element> m_elements;
    bool m_valid = true;
};

} // namespace db::sqlfunctions
