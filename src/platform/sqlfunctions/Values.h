#pragma once
// Numbers and texts as the engine functions convert them: the text of a number
// in the Polish locale, the leading number of a text (Val), decimal rounding on
// the number's shortest decimal form, and the Windows-1250 character codes that
// Chr and Asc use.
#include <QString>
#include <QStringView>

#include <optional>

namespace db::sqlfunctions {

// Up to 15 significant digits, `decimalPoint` before decimals, exponents as
// "1E+20" / "1E-05": 2.5 gives "2,5", 1e-5 gives "1E-05".
QString numberText(double value, QChar decimalPoint = QLatin1Char(','));

// Val: the number at the start of the text, blanks skipped anywhere, "." as the
// decimal point, "&H"/"&O" for hexadecimal and octal; 0 when none.
double leadingNumber(QStringView text);

// The whole text as a number, either decimal separator, blanks between digit
// groups allowed; nothing when the text is not a number.
std::optional<double> parseNumber(QStringView text);

enum class Tie { ToEven, AwayFromZero };
// Rounds the shortest decimal form of value to `decimals` places, so 2.675 is
// treated as the 2.675 it prints as, not as the binary number below it.
double roundDecimal(double value, int decimals, Tie tie);

// Windows-1250 code of a character (63, '?', when it has none) and back.
int codeOfChar(QChar c);
QChar charOfCode(int code);

} // namespace db::sqlfunctions
