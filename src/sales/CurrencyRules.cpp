/*
 * Decides currency and rate questions from the values passed in alone, keeping no state between
 * calls. A rate or VAT total that is null counts the same as 0.
 */
#include "sales/CurrencyRules.h"

#include "sales/SalesLayout.h"

namespace sales {

namespace {

const QString kHomeCurrency = QStringLiteral("PLN");

bool nonZero(const QVariant &amount)
{
    return !amount.isNull() && amount.toDouble() != 0;
}

} // namespace

RegisterCurrency registerCurrency(const QString &registerIndwal)
{
    if (registerIndwal.isEmpty())
        return {kHomeCurrency, true};
    return {registerIndwal, false};
}

QVariant takenOverCurrency(const QVariant &kept, const QString &registerIndwal)
{
    return kept.isNull() ? QVariant(registerCurrency(registerIndwal).currency) : kept;
}

bool takesNamedCurrency(bool choosable, const QVariant &named)
{
    return choosable && !named.isNull() && !named.toString().isEmpty();
}

bool rateShown(const QString &kind, const QString &currency, const QVariant &vatTotal)
{
    // A foreign document with a VAT total of 23 shows the box; at 0 or null it does so only for a
    // euro kind.
    return isEuroKind(kind) || (!homeCurrency(currency) && nonZero(vatTotal));
}

bool rateMissing(bool shown, const QVariant &rate)
{
    return shown && !nonZero(rate);
}

RateReaction kursReakcja(const QVariant &rate, const QVariant &previous)
{
    // Tested first, so an emptied box restores even when no previous rate is known.
    if (rate.isNull() || rate.toDouble() <= 0)
        return RateReaction::Restore;
    if (previous.isNull() || rate.toDouble() == previous.toDouble())
        return RateReaction::Nothing;
    return RateReaction::Reprice;
}

} // namespace sales
