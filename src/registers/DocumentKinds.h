#pragma once
// Document kinds a register admits, and small look-ups of register and product settings. A
// register's "Dokumenty" holds its kind codes and is tested by substring search everywhere, so
// "FVAT" is also found in "KFVAT".
#include "platform/controls/ListBinding.h"

#include <QString>
#include <QStringList>

namespace registers {

// Fills the combo with the sales kinds the kinds text admits: first an empty value shown as "..."
// when leadingText is not empty, then each admitted kind shown by its code (codesOnly) or its name;
// the first entry is made current.
void DokumentyComboWypelnij(const QString &kinds, controls::ListBinding *combo, const QString &leadingText,
                            bool codesOnly);
// The same for the purchase kinds of "swdza", in name order; the leading entry shows leadingText.
void DokumentyZakComboWypelnij(const QString &kinds, controls::ListBinding *combo, const QString &leadingText,
                               bool codesOnly);
// The display name of a sales kind ("?" for an unknown code), followed by a blank and the current
// sales register's mark when it has one.
QString DokumentNazwa(const QString &code);
// The same with the mark given (an empty one: none).
QString DokumentNazwa(const QString &code, const QString &mark);
// Whether a product's name (result) and unit (unitEditable) may be changed on a document line.
bool ProduktEdycja(qint32 indpro, bool &unitEditable);
// A sales register's "PodstawaVAT" (result) and "SposobVAT"; empty texts when it is missing.
QString RejestrSpVAT(qint32 indrsp, QString &sposobVAT);
// An orders register's "PodstawaVAT"; empty when it is missing.
QString RejestrZmVAT(qint32 indrzm);

} // namespace registers
