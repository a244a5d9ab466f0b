#pragma once
// Splits the program's SQL text into tokens. Strings in either quote, bracketed
// names and #date# literals are single tokens, so nothing inside them is ever
// read as SQL.
#include <QString>
#include <QStringView>

#include <vector>

namespace db::sqldialect {

enum class Tok {
    End,
    Word,      // a plain name or keyword
    Bracketed, // [any name]
    String,    // '...' or "..." (text holds the value, quotes undone)
    Number,
    Date,    // #...# (text holds what stood between the hashes)
    Param,   // ? or :name
    Symbol,  // operators and punctuation
    Invalid, // text that cannot start a token, or an unterminated one
};

struct Token {
    Tok kind = Tok::End;
    QString text;
    int pos = 0;           // offset in the statement, for messages
    QString upper;         // Word: the text in upper case, for keyword tests
    bool reserved = false; // Word: a keyword that cannot stand as a plain name

    bool isWord(const char *upperKeyword) const { return kind == Tok::Word && upper == QLatin1String(upperKeyword); }
    bool isSymbol(const char *symbol) const { return kind == Tok::Symbol && text == QLatin1String(symbol); }
};

// Always ends with one End token; malformed pieces become Invalid tokens so the
// parser can report them in the clause where they stand.
std::vector<Token> tokenize(QStringView sql);

} // namespace db::sqldialect
