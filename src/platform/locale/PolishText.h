#pragma once
// Text comparison as the program's users expect it: case-insensitive, in Polish
// alphabetical order (a ą b c ć ... z ź ż). Used by the database collation, Like
// and every sort the program does itself.
#include <QString>
#include <QStringView>

#include <string_view>

namespace loc {

// Negative, zero or positive, as strcmp.
int comparePolish(QStringView a, QStringView b);
// The same order over UTF-8 text, as the database keeps it, without converting
// it first.
int comparePolishUtf8(std::string_view a, std::string_view b);
// Upper case the way the program folds text for case-insensitive matching.
QString foldCase(QStringView text);
inline QChar foldChar(QChar c)
{
    return c.toUpper();
}

} // namespace loc
