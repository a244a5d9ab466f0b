#pragma once
// A money amount in Polish words, for the "Słownie: " line of the document printouts.
#include "platform/numbers/Currency.h"

#include <QString>

namespace reports {

// The amount as it is printed (rounded to the grosz, halves away from zero), in words: "minus " for
// a negative one, the integer part group by group up to hundreds of trillions ("zero" below 1), then
// the hundredths as a number, "/100 " and the currency text, one blank between words: 1234.5 and
// "EUR" give "jeden tysiąc dwieście trzydzieści cztery 50/100 EUR". A failure gives "***".
QString KwotaSlownie(num::Currency amount, const QString &currency);

} // namespace reports
