#pragma once
// Which price and value columns of a sales document's lines a register's VAT rules show, wherever
// the lines are listed (the register's lines pane, the document picker's lines).
#include <QString>

namespace registers {

// A basis other than exactly "NETTO" (an empty one too) counts as gross, a method other than exactly
// "STOPKA" as per line.
struct VatColumns {
    bool cenaNetto = false;
    bool wartNetto = false;
    bool cenaBrutto = false;
    bool wartBrutto = false;
    bool kwotaVat = false;
    bool operator==(const VatColumns &) const = default;
};
VatColumns KolumnyVAT(const QString &podstawaVAT, const QString &sposobVAT);

} // namespace registers
