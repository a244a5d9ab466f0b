/*
 * Recomputes the linked prices after one of them changes. A new value enters through write or set,
 * which ignore an equal value, store a different one and call changed(); the rules there write
 * further boxes through set, so one edit spreads by recursion. Typing, leaving a box and choosing
 * a rate or group start further rules of their own. A chain ends when a value repeats, when a
 * focus flag blocks the net or gross rule, or at the depth limit.
 */
#include "masterdata/PriceCalculator.h"

#include "platform/sqlfunctions/Values.h"

#include <cmath>

namespace masterdata {

namespace {

// A chain longer than this is a value that never settles (rounding going back and forth).
constexpr int kDeepestChain = 32;

// What a box holds of a computed number: nothing for a result that is no number, else the value to
// the 15 significant digits its text shows.
PriceCalculator::Value held(PriceCalculator::Value value)
{
    if (!value || !std::isfinite(*value))
        return std::nullopt;
    // 0.1 + 0.2 is held as 0.3, so results that differ just in their last bits compare equal and
    // end a chain.
    return QString::number(*value, 'g', 15).toDouble();
}

bool same(const PriceCalculator::Value &a, const PriceCalculator::Value &b)
{
    // Two empty boxes are equal, but an empty box differs from one holding 0.
    return a.has_value() == b.has_value() && (!a || *a == *b);
}

bool positive(const PriceCalculator::Value &value)
{
    return value && *value > 0;
}

} // namespace

double PriceCalculator::rate() const
{
    // "23" gives 23.
    return db::sqlfunctions::leadingNumber(m_vatKey);
}

void PriceCalculator::set(Box box, Value value)
{
    value = held(value);
    if (same(value, at(box)))
        return;
    // Stored before the callback and the rule, both of which may read the box again.
    m_values[size_t(box)] = value;
    if (written)
        written(box, value);
    changed(box);
}

void PriceCalculator::write(Box box, Value value)
{
    // The box already shows it: no echo, only the rule.
    value = held(value);
    if (same(value, at(box)))
        return;
    m_values[size_t(box)] = value;
    changed(box);
}

void PriceCalculator::changed(Box box)
{
    // The value is already stored and shown by now; what is cut off is its further effect.
    if (m_depth >= kDeepestChain)
        return;
    ++m_depth;
    // Boxes without a case here change silently; their rules run from keyTyped and focusOut.
    switch (box) {
    case Box::Net:
        LiczBrutto();
        LiczPoziomy();
        break;
    case Box::Gross:
        LiczNetto();
        break;
    case Box::Purchase:
        LiczNarzuty();
        break;
    default:
        break;
    }
    --m_depth;
}

void PriceCalculator::keyTyped(Box box)
{
    switch (box) {
    case Box::Base:
        LiczPoziomy();
        break;
    // Purchase 80 and markup 25 give base 125 * 80 / 100 = 100. The level prices stay, so the
    // discounts are worked out again from them.
    case Box::Markup:
        set(Box::Base, (100 + orZero(Box::Markup)) * orZero(Box::Purchase) / 100);
        LiczRabaty();
        break;
    case Box::Markup1:
    case Box::Markup2:
    case Box::Markup3: {
        // Box::Markup2 gives level 2; this relies on the three levels standing next to each other
        // in the enum.
        const int level = int(box) - int(Box::Markup1) + 1;
        set(levelPrice(level), (100 + orZero(box)) * orZero(Box::Purchase) / 100);
        LiczRabaty();
        break;
    }
    case Box::Discount1:
    case Box::Discount2:
    case Box::Discount3: {
        const int level = int(box) - int(Box::Discount1) + 1;
        // Base 200 with a typed 15 gives a level price of 170. The percentage is now the user's
        // own, so the group is dropped.
        Oblicz_Cenasp(level, at(box));
        LiczNarzuty();
        dropGroup();
        break;
    }
    case Box::Level1:
    case Box::Level2:
    case Box::Level3:
        LiczNarzuty();
        LiczRabaty();
        break;
    default:
        break;
    }
}

void PriceCalculator::focusIn(Box box)
{
    if (box == Box::Net)
        m_netFocus = true;
    else if (box == Box::Gross)
        m_grossFocus = true;
}

void PriceCalculator::focusOut(Box box, bool carried)
{
    switch (box) {
    case Box::Net:
        // Lowered before the `carried` test, so a box left with unreadable text does not keep
        // blocking LiczNetto.
        m_netFocus = false;
        if (!carried)
            break;
        set(Box::Base, at(Box::Net));
        LiczNarzuty();
        break;
    case Box::Gross:
        m_grossFocus = false;
        break;
    case Box::Base:
        // At 23% a base of 100 sets net 100, then gross 123; LiczNetto finds 100 again and the
        // chain stops.
        if (carried)
            set(Box::Net, at(Box::Base));
        break;
    default:
        break;
    }
}

void PriceCalculator::vatChosen(const QString &key)
{
    if (key == m_vatKey)
        return;
    m_vatKey = key;
    LiczBrutto();
}

void PriceCalculator::groupChosen(std::optional<qint32> chosen)
{
    if (chosen == m_group)
        return;
    m_group = chosen;
    if (!chosen) {
        // Without a group the discounts and level markups are emptied and each level price equals
        // the base price.
        for (int level = 1; level <= 3; ++level) {
            set(discount(level), std::nullopt);
            set(levelMarkup(level), std::nullopt);
            set(levelPrice(level), at(Box::Base));
        }
        return;
    }
    const std::array<double, 3> percentages = groupDiscounts ? groupDiscounts(*chosen) : std::array<double, 3>{};
    // Percentages 5, 10 and 15 on a base of 200 give level prices of 190, 180 and 170 in the next
    // loop.
    for (int level = 1; level <= 3; ++level)
        set(discount(level), percentages[size_t(level - 1)]);
    for (int level = 1; level <= 3; ++level)
        Oblicz_Cenasp(level, at(discount(level)));
    LiczNarzuty();
}

void PriceCalculator::dropGroup()
{
    // The box is emptied with its rule held back: the typed percentage stays.
    if (!m_group)
        return;
    // Reset before the callback: if emptying the box reports back through groupChosen, the equal
    // group returns there and the discounts survive.
    m_group.reset();
    if (groupDropped)
        groupDropped();
}

void PriceCalculator::read(const Stored &stored)
{
    // With both flags up LiczBrutto and LiczNetto return at once, so net and gross stay as stored
    // even where they disagree with the rate.
    m_netFocus = m_grossFocus = true;
    vatChosen(stored.vatKey);
    groupChosen(stored.group);
    set(Box::Purchase, stored.purchase);
    set(Box::Base, stored.net);
    set(Box::Gross, stored.gross);
    set(Box::Net, stored.net);
    // Written after the net price, whose rule recomputes the level prices from the group's
    // discounts and would overwrite the stored ones.
    for (int level = 1; level <= 3; ++level)
        set(levelPrice(level), stored.levels[size_t(level - 1)]);
    LiczRabaty();
    LiczNarzuty();
    m_netFocus = m_grossFocus = false;
}

void PriceCalculator::clear()
{
    // `written` is not called here, so emptying the boxes on screen is left to the caller.
    m_values.fill(std::nullopt);
    m_vatKey.clear();
    m_group.reset();
}

void PriceCalculator::Oblicz_Cenasp(int level, Value upust)
{
    // An empty, zero or negative base empties the level price; a missing discount counts as 0.
    const Value base = at(Box::Base);
    set(levelPrice(level), positive(base) ? Value((100 - upust.value_or(0)) * *base / 100) : std::nullopt);
}

void PriceCalculator::LiczBrutto()
{
    if (m_grossFocus)
        return;
    const Value net = at(Box::Net);
    set(Box::Gross, net ? Value(*net + *net * rate() / 100) : std::nullopt);
}

void PriceCalculator::LiczNetto()
{
    if (m_netFocus)
        return;
    const Value gross = at(Box::Gross);
    // The tax is taken out of the gross price: 123 at 23% gives 123 - 123 * 23 / 123 = 100.
    const double r = rate();
    set(Box::Net, gross ? Value(*gross - *gross * r / (100 + r)) : std::nullopt);
    set(Box::Base, at(Box::Net));
    LiczPoziomy();
}

void PriceCalculator::LiczPoziomy()
{
    for (int level = 1; level <= 3; ++level)
        Oblicz_Cenasp(level, at(discount(level)));
    LiczNarzuty();
}

void PriceCalculator::LiczNarzuty()
{
    // Purchase 80 and price 100 give a markup of 25. A purchase price that is not positive empties
    // the markups, which also avoids dividing by zero.
    const Value purchase = at(Box::Purchase);
    const auto markup = [&](Box price) {
        return positive(purchase) ? Value(100 * (orZero(price) - *purchase) / *purchase) : std::nullopt;
    };
    set(Box::Markup, markup(Box::Base));
    for (int level = 1; level <= 3; ++level)
        set(levelMarkup(level), markup(levelPrice(level)));
}

void PriceCalculator::LiczRabaty()
{
    // Base 200 and level price 170 give 15; an empty level price counts as 0 and gives 100.
    const Value base = at(Box::Base);
    for (int level = 1; level <= 3; ++level)
        set(discount(level), positive(base) ? Value(100 * (*base - orZero(levelPrice(level))) / *base) : std::nullopt);
}

} // namespace masterdata
