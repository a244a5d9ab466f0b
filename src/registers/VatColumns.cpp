#include "registers/VatColumns.h"

namespace registers {

VatColumns KolumnyVAT(const QString &podstawaVAT, const QString &sposobVAT)
{
    const bool net = podstawaVAT == QLatin1String("NETTO");
    const bool footer = sposobVAT == QLatin1String("STOPKA");
    // Gross on the totals still shows the gross value the totals are worked from.
    return {.cenaNetto = net, .wartNetto = net, .cenaBrutto = !net, .wartBrutto = !footer || !net, .kwotaVat = !footer};
}

} // namespace registers
