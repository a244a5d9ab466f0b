#pragma once
// Reading the fields of the report data: texts as the program shows them (Null as the empty text),
// amounts as exact money, however the engine hands them over (a stored amount, or the number a
// sum gives).
#include "platform/numbers/Currency.h"

#include <QString>
#include <QVariant>

namespace db {
class Recordset;
}

namespace reports {

QString fieldText(const db::Recordset &row, const QString &name);
// Null gives 0.
num::Currency fieldMoney(const db::Recordset &row, const QString &name);
num::Currency moneyOf(const QVariant &value);
// A single-precision number (a VAT percentage, an exchange rate) as the decimal it was typed as:
// its shortest single-precision form, to four decimals.
num::Currency singleAmount(float value);
// a x b / c rounded to the grosz with halves away from zero, computed exactly: how every tax
// amount a printout shows is rounded.
num::Currency taxAmount(num::Currency a, num::Currency b, num::Currency c);
// A setting's word ("STOPKA", "NUMBER"), compared without regard to letter case.
inline bool isWord(const QString &text, const char *word)
{
    return text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

} // namespace reports
