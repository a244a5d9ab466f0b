/*
 * Splits SQL text into a flat list of tokens in one left-to-right pass. tokenize builds a
 * short-lived Lexer, whose run alternates between skipping white space and reading one token, with
 * next choosing the reader from the first character. The readers share the cursor m_i and must
 * leave it just past what they consumed. The list always ends with an End token; unreadable input
 * yields one Invalid token just before it and stops the scan.
 */
#include "platform/sqldialect/Lexer.h"

#include <QSet>

namespace db::sqldialect {

namespace {

bool isNameStart(QChar c)
{
    return c.isLetter() || c == QLatin1Char('_');
}
// Marks are accepted after the first character so that a letter followed by a separate combining
// accent stays in one word.
bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c.isMark();
}
// ASCII digits only, so a digit from another script cannot start a number and ends up as Invalid.
bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Words that end a name or an expression wherever they stand unbracketed.
bool isReservedWord(const QString &upper)
{
    // The lookup is exact and the entries are upper case, so the caller must pass an upper-cased
    // word.
    static const QSet<QString> words = {
        "SELECT", "FROM",   "WHERE",    "GROUP",       "BY",    "HAVING", "ORDER", "UNION",  "AND",     "OR",
        "NOT",    "XOR",    "EQV",      "IMP",         "MOD",   "LIKE",   "IS",    "IN",     "BETWEEN", "AS",
        "ON",     "JOIN",   "INNER",    "LEFT",        "RIGHT", "OUTER",  "SET",   "VALUES", "INTO",    "INSERT",
        "UPDATE", "DELETE", "DISTINCT", "DISTINCTROW", "TOP",   "ALL",    "ASC",   "DESC",   "EXISTS",  "NULL"};
    return words.contains(upper);
}

// Holds a view of the SQL, which must stay alive until run returns. Token texts are copied out as
// QString, so the tokens do not depend on it afterwards.
class Lexer {
public:
    explicit Lexer(QStringView sql) : m_sql(sql) {}

    std::vector<Token> run()
    {
        std::vector<Token> tokens;
        while (true) {
            skipSpace();
            if (m_i >= m_sql.size()) {
                tokens.push_back({Tok::End, QString(), static_cast<int>(m_i)});
                return tokens;
            }
            tokens.push_back(next());
            if (tokens.back().kind == Tok::Invalid) {
                // End is placed at the end of the text, not where scanning stopped: "a ~ b" gives
                // a Word at 0, Invalid at 2 and End at 5.
                tokens.push_back({Tok::End, QString(), static_cast<int>(m_sql.size())});
                return tokens;
            }
        }
    }

private:
    void skipSpace()
    {
        while (m_i < m_sql.size() && m_sql[m_i].isSpace())
            ++m_i;
    }

    // Past the end this gives a null QChar, which matches no digit, name start or punctuation, so
    // lookahead needs no bounds check.
    QChar at(qsizetype i) const { return i < m_sql.size() ? m_sql[i] : QChar(); }

    Token make(Tok kind, qsizetype start, QString text) const
    {
        return {kind, std::move(text), static_cast<int>(start)};
    }

    Token next()
    {
        const qsizetype start = m_i;
        const QChar c = m_sql[m_i];
        if (isNameStart(c)) {
            while (m_i < m_sql.size() && isNameChar(m_sql[m_i]))
                ++m_i;
            Token word = make(Tok::Word, start, m_sql.mid(start, m_i - start).toString());
            word.upper = word.text.toUpper();
            // The kind stays Word and only the flag differs. A bracketed name such as [Select]
            // goes through enclosed and is never checked here.
            word.reserved = isReservedWord(word.upper);
            return word;
        }
        // A dot starts a number only if a digit follows: ".5" is one Number, while the dot in
        // "t.name" is a Symbol.
        if (isDigit(c) || (c == QLatin1Char('.') && isDigit(at(m_i + 1))))
            return number(start);
        switch (c.unicode()) {
        case u'\'':
        case u'"':
            return quoted(start, c);
        case u'[':
            return enclosed(start, QLatin1Char(']'), Tok::Bracketed);
        case u'#':
            return enclosed(start, QLatin1Char('#'), Tok::Date);
        case u'?':
            ++m_i;
            return make(Tok::Param, start, QStringLiteral("?"));
        case u':':
            // The parameter's text keeps its colon. A colon without a name after it, as in ":1",
            // falls through to Invalid.
            if (isNameStart(at(m_i + 1))) {
                ++m_i;
                while (m_i < m_sql.size() && isNameChar(m_sql[m_i]))
                    ++m_i;
                return make(Tok::Param, start, m_sql.mid(start, m_i - start).toString());
            }
            break;
        case u'<':
            m_i += (at(m_i + 1) == QLatin1Char('>') || at(m_i + 1) == QLatin1Char('=')) ? 2 : 1;
            return make(Tok::Symbol, start, m_sql.mid(start, m_i - start).toString());
        case u'>':
            m_i += at(m_i + 1) == QLatin1Char('=') ? 2 : 1;
            return make(Tok::Symbol, start, m_sql.mid(start, m_i - start).toString());
        case u'&':
        case u'+':
        case u'-':
        case u'*':
        case u'/':
        case u'\\':
        case u'^':
        case u'=':
        case u'(':
        case u')':
        case u',':
        case u'.':
        case u';':
        case u'!':
            ++m_i;
            return make(Tok::Symbol, start, QString(c));
        default:
            break;
        }
        ++m_i;
        return make(Tok::Invalid, start, QString(c));
    }

    Token number(qsizetype start)
    {
        while (isDigit(at(m_i)))
            ++m_i;
        // A dot before a name start is left alone, so "1.e5" becomes Number "1", Symbol "." and
        // Word "e5".
        if (at(m_i) == QLatin1Char('.') && isDigit(at(m_i + 1))) {
            ++m_i;
            while (isDigit(at(m_i)))
                ++m_i;
        } else if (at(m_i) == QLatin1Char('.') && !isNameStart(at(m_i + 1))) {
            ++m_i; // "5." is five
        }
        const QChar e = at(m_i);
        if (e == QLatin1Char('e') || e == QLatin1Char('E')) {
            // Looks ahead with j and moves the cursor only once a digit is found: "1e-3" is one
            // Number, but "2e+" gives "2", "e" and "+".
            qsizetype j = m_i + 1;
            if (at(j) == QLatin1Char('+') || at(j) == QLatin1Char('-'))
                ++j;
            if (isDigit(at(j))) {
                m_i = j;
                while (isDigit(at(m_i)))
                    ++m_i;
            }
        }
        return make(Tok::Number, start, m_sql.mid(start, m_i - start).toString());
    }

    // A doubled quote inside stands for one quote.
    Token quoted(qsizetype start, QChar quote)
    {
        QString value;
        ++m_i;
        while (m_i < m_sql.size()) {
            const QChar c = m_sql[m_i++];
            if (c != quote) {
                value.append(c);
                continue;
            }
            // In 'it''s' the quote after t is followed by another, so one is kept and reading goes
            // on; the last quote has none after it and closes the text.
            if (at(m_i) != quote)
                return make(Tok::String, start, value);
            value.append(quote);
            ++m_i;
        }
        return make(Tok::Invalid, start, QStringLiteral("unterminated text"));
    }

    Token enclosed(qsizetype start, QChar close, Tok kind)
    {
        // Searching from start + 1 matters for #, where the opening and closing characters are the
        // same. There is no escape: the first closing character ends the token.
        const qsizetype end = m_sql.indexOf(close, start + 1);
        if (end < 0) {
            m_i = m_sql.size();
            return make(Tok::Invalid, start, QStringLiteral("unterminated ") + m_sql[start]);
        }
        m_i = end + 1;
        // Drops both delimiters: for "[a b]" start is 0 and end is 4, so three characters from
        // index 1 give "a b".
        return make(kind, start, m_sql.mid(start + 1, end - start - 1).toString());
    }

    QStringView m_sql;
    qsizetype m_i = 0;
};

} // namespace

std::vector<Token> tokenize(QStringView sql)
{
    return Lexer(sql).run();
}

} // namespace db::sqldialect
