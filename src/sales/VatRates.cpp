/*
 * Reads the VAT dictionary into a table keyed by lower-case code and answers lookups from it,
 * without going back to the database.
 */
#include "sales/VatRates.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

namespace sales {

using num::Currency;

void VatRates::add(const QString &code, std::optional<num::Currency> percent)
{
    // A code added again, also in other letter case, replaces the earlier percentage.
    m_rates.insert(code.toLower(), percent);
}

bool VatRates::contains(const QString &code) const
{
    return m_rates.contains(code.toLower());
}

std::optional<num::Currency> VatRates::percent(const QString &code) const
{
    // An unknown code and a code without a percentage both give nothing here; contains tells them
    // apart.
    return m_rates.value(code.toLower());
}

std::optional<num::Currency> percentOf(const QVariant &stored)
{
    if (stored.isNull())
        return std::nullopt;
    if (stored.typeId() == QMetaType::Float)
        return Currency::fromFloat(stored.toFloat());
    if (stored.typeId() == QMetaType::Double)
        return Currency::fromDouble(stored.toDouble());
    return Currency::parse(stored.toString());
}

VatRates readVatRates(db::Database &database)
{
    VatRates rates;
    db::Recordset rows =
        database.openRecordset(QStringLiteral("SELECT Indvat, Wartosc FROM swvat"), db::RecordsetType::Snapshot);
    for (; !rows.eof(); rows.moveNext())
        rates.add(rows.value(0).toString(), percentOf(rows.value(1)));
    rows.close();
    return rates;
}

} // namespace sales
