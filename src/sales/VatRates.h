#pragma once
// The VAT rates of the swvat dictionary as the sales editor prices and totals its lines by them.
#include "platform/numbers/Currency.h"

#include <QHash>
#include <QString>
#include <QVariant>

#include <optional>

namespace db {
class Database;
}

namespace sales {

// The swvat rates by code (looked up regardless of letter case, as the database compares); a row
// without a percentage maps to nothing.
class VatRates {
public:
    void add(const QString &code, std::optional<num::Currency> percent);
    bool contains(const QString &code) const;
    std::optional<num::Currency> percent(const QString &code) const;

private:
    QHash<QString, std::optional<num::Currency>> m_rates;
};
VatRates readVatRates(db::Database &database);
// A single-precision percentage as the number it stands for.
std::optional<num::Currency> percentOf(const QVariant &stored);

} // namespace sales
