/*
 * Rewrites prices, discount groups or VAT rates across the product table and builds the text lines
 * that describe such a change. A price change walks the products in key order, slice by slice
 * inside one transaction: each row is read, put through the pure calculation in changedPrices,
 * checked against the table's rules and then updated. The column list, the row's values and the
 * statement's placeholders are matched by position alone, so their orders must change together. A
 * VAT change needs no calculation per product and is a single statement.
 */
#include "masterdata/BulkChanges.h"

#include "framework/RecordHelpers.h"
#include "framework/SaveTalk.h"
#include "platform/db/Transaction.h"

#include <QHash>
#include <QVariantList>

namespace masterdata {

namespace {

using num::Currency;

constexpr Currency kHundred = Currency::fromUnits(100);

// price × numerator ÷ denominator, rounded once.
Price scaled(const Price &price, Currency numerator, Currency denominator)
{
    // An empty price stays empty instead of counting as 0. Multiplying and dividing in one call
    // leaves a single rounding: 0.0005 × 50 ÷ 100 is 0.00025, a tie that goes to the even digit,
    // 0.0002.
    if (!price)
        return std::nullopt;
    return Currency::mulDiv(*price, numerator, denominator, num::Rounding::HalfEven);
}

// Discounts of 10, 5 and 0 on a net price of 200 give levels of 180, 190 and 200; an empty net
// price gives three empty levels.
std::array<Price, 3> levelPrices(const Price &net, const Discounts &discounts)
{
    std::array<Price, 3> levels;
    for (size_t level = 0; level < levels.size(); ++level)
        levels[level] = scaled(net, kHundred - discounts[level], kHundred);
    return levels;
}

Price amountOf(const QVariant &stored)
{
    if (stored.isNull())
        return std::nullopt;
    // A value already held as Currency is taken as it is, which keeps it exact; other numeric
    // types go through double.
    if (stored.metaType() == QMetaType::fromType<Currency>())
        return stored.value<Currency>();
    return Currency::fromDouble(stored.toDouble());
}

// An empty price becomes a null QVariant, the counterpart of the null test in amountOf, so
// emptiness survives reading and writing back.
QVariant storedPrice(const Price &price)
{
    return price ? QVariant::fromValue(*price) : QVariant();
}

QVariant storedKey(const std::optional<qint32> &key)
{
    return key ? QVariant(*key) : QVariant();
}

bool changesSalesPrice(PriceFormula formula)
{
    return formula == PriceFormula::SalesFromSales || formula == PriceFormula::SalesFromPurchase;
}

// The columns a formula writes, by the table's names.
QStringList writtenColumns(PriceFormula formula)
{
    // The order here is a contract with writeValues, which fills in values by position: the
    // leading column first, then the three levels.
    const QStringList levels{QStringLiteral("Cenanet1"), QStringLiteral("Cenanet2"), QStringLiteral("Cenanet3")};
    switch (formula) {
    case PriceFormula::SalesFromSales:
    case PriceFormula::SalesFromPurchase:
        return QStringList{QStringLiteral("Cenanet")} + levels;
    case PriceFormula::PurchaseFromPurchase:
    case PriceFormula::PurchaseBelowSales:
    case PriceFormula::PurchaseFromMarkup:
        return {QStringLiteral("Cenazak")};
    case PriceFormula::DiscountGroup:
        break;
    }
    // Reached by DiscountGroup, which breaks out of the switch; the level prices are written along
    // with the group because they depend on its discounts.
    return QStringList{QStringLiteral("Indgrb")} + levels;
}

// Their new values, in the same order, from `at` on in the row's values.
void writeValues(PriceFormula formula, const ProductPrices &prices, QVariantList &values, qsizetype at)
{
    if (changesSalesPrice(formula)) {
        values[at++] = storedPrice(prices.net);
    } else if (formula == PriceFormula::DiscountGroup) {
        values[at++] = storedKey(prices.discountGroup);
    } else {
        // A purchase formula writes one column, so it returns before the levels; running on would
        // write past the slots that writtenColumns reserved.
        values[at] = storedPrice(prices.purchase);
        return;
    }
    for (const Price &level : prices.levels)
        values[at++] = storedPrice(level);
}

// The columns the table check looks at: only a required column or a text that may not be empty can
// refuse a row.
QStringList refusingColumns(const db::TableDef &table)
{
    // Counter columns are left out, so the check is never given one. The order found here also
    // fixes the order of the extra columns in readSlice and of the first part of each row's
    // values.
    QStringList columns;
    for (const db::FieldDef &field : table.fields)
        if (field.type != db::FieldType::Counter && (field.required || !field.allowZeroLength))
            columns << field.name;
    return columns;
}

// The products are read a slice at a time, in the order of their keys, and each slice is written
// before the next is read: the memory stays that of one slice however many products change.
constexpr int kSlice = 1000;

// A slice of products as read: the key, the prices the formulas use, and the columns the check
// reads (those the change does not write keep their stored values), `checkedCount` per product.
struct Slice {
    QList<qint32> keys;
    QList<ProductPrices> prices;
    QVariantList checked;
};

// Reads the next products with a key above `after`, at most kSlice of them. Continuing from a key
// rather than a row count keeps the position right while rows already read are being updated.
Slice readSlice(db::Database &database, const std::optional<qint32> &group, qint32 after, const QStringList &checked)
{
    // The seven fixed columns of the SELECT take indexes 0 to 6, so the checked ones begin at 7;
    // adding a fixed column means moving this number too.
    constexpr int kFirstChecked = 7;
    QString sql =
        QStringLiteral("SELECT TOP %1 Indpro, Cenazak, Cenanet, Cenanet1, Cenanet2, Cenanet3, Indgrb").arg(kSlice);
    for (const QString &column : checked)
        sql += QStringLiteral(", ") + column;
    sql += QStringLiteral(" FROM swpro WHERE Indpro > ?");
    // Parameters follow the order of the question marks: the key first, then the group if there is
    // one.
    QVariantList params{after};
    if (group) {
        sql += QStringLiteral(" AND Indgpr = ?");
        params << *group;
    }
    db::Recordset rows =
        database.openRecordset(sql + QStringLiteral(" ORDER BY Indpro"), db::RecordsetType::ForwardOnly, params);
    Slice slice;
    slice.keys.reserve(kSlice);
    slice.prices.reserve(kSlice);
    slice.checked.reserve(kSlice * checked.size());
    for (; !rows.eof(); rows.moveNext()) {
        slice.keys << rows.value(0).toInt();
        ProductPrices prices;
        prices.purchase = amountOf(rows.value(1));
        prices.net = amountOf(rows.value(2));
        for (int level = 0; level < 3; ++level)
            prices.levels[size_t(level)] = amountOf(rows.value(3 + level));
        if (const QVariant discountGroup = rows.value(6); !discountGroup.isNull())
            prices.discountGroup = discountGroup.toInt();
        slice.prices << prices;
        for (int i = 0; i < checked.size(); ++i)
            slice.checked << rows.value(kFirstChecked + i);
    }
    rows.close();
    return slice;
}

} // namespace

std::optional<ProductPrices> changedPrices(const ProductPrices &product, const PriceChange &change,
                                           const std::function<Discounts(qint32 group)> &discountsOf)
{
    // Works on a copy, so whatever the formula does not touch keeps its value. The purchase
    // formulas return early, since the level prices derive from the net price alone.
    const Currency p = change.percent;
    ProductPrices result = product;
    switch (change.formula) {
    case PriceFormula::SalesFromSales:
        result.net = scaled(product.net, kHundred + p, kHundred);
        break;
    case PriceFormula::SalesFromPurchase:
        // Without a positive purchase price there is no basis for a sales price; returning nothing
        // makes the caller skip the product, leaving its row unwritten.
        if (!product.purchase || *product.purchase <= Currency())
            return std::nullopt;
        result.net = scaled(product.purchase, kHundred + p, kHundred);
        break;
    case PriceFormula::PurchaseFromPurchase:
        result.purchase = scaled(product.purchase, kHundred + p, kHundred);
        return result;
    case PriceFormula::PurchaseBelowSales:
        result.purchase = scaled(product.net, kHundred - p, kHundred);
        return result;
    case PriceFormula::PurchaseFromMarkup:
        // This undoes a markup, unlike PurchaseBelowSales: with a net price of 120 and 20 percent
        // it gives 120 × 100 ÷ 120 = 100, where the other gives 96. A percent of -100 makes the
        // divisor zero.
        result.purchase = scaled(product.net, kHundred, kHundred + p);
        return result;
    case PriceFormula::DiscountGroup:
        result.discountGroup = change.discountGroup;
        // With no new group the discounts are all zero, so every level equals the net price.
        result.levels =
            levelPrices(result.net, change.discountGroup ? discountsOf(*change.discountGroup) : Discounts{});
        return result;
    }
    // A new sales price carries the discount levels of the product's group with it.
    if (result.discountGroup)
        result.levels = levelPrices(result.net, discountsOf(*result.discountGroup));
    // A product with no discount group reaches this point with the level prices it came with.
    return result;
}

Discounts groupDiscounts(db::Database &database, qint32 group)
{
    Discounts discounts{};
    db::Recordset row =
        database.openRecordset(QStringLiteral("SELECT rabat1, rabat2, rabat3 FROM swgrb WHERE Indgrb = ?"),
                               db::RecordsetType::Snapshot, {group});
    if (!row.eof())
        for (int level = 0; level < 3; ++level)
            discounts[size_t(level)] = amountOf(row.value(level)).value_or(Currency());
    row.close();
    return discounts;
}

namespace {

bool changeUnderLock(db::Database &database, const PriceChange &change)
{
    // Each group's discounts are queried once and kept for the whole run, since many products
    // share a group. The lambda hands out a copy, so a later insert that rearranges the hash
    // cannot disturb a result in use.
    QHash<qint32, Discounts> discounts;
    const auto discountsOf = [&database, &discounts](qint32 group) {
        auto known = discounts.constFind(group);
        if (known == discounts.cend())
            known = discounts.insert(group, groupDiscounts(database, group));
        return *known;
    };
    if (change.formula == PriceFormula::DiscountGroup && change.discountGroup)
        discountsOf(*change.discountGroup); // read before the change begins, as the group is chosen

    db::TableDef table = database.tableDef(QStringLiteral("swpro"));
    // Must come before the table definition is moved into the check below, as it still reads its
    // fields.
    const QStringList read = refusingColumns(table);
    const QStringList written = writtenColumns(change.formula);
    // The stored values first, the new ones after them: a column in both is checked by its new value.
    const framework::RowCheck check(std::move(table), read + written);
    // For a purchase formula this gives "UPDATE swpro SET Cenazak = ? WHERE Indpro = ?"; the join
    // supplies the marks between columns and the tail supplies the last one.
    const QString statement = QStringLiteral("UPDATE swpro SET ") + written.join(QStringLiteral(" = ?, ")) +
                              QStringLiteral(" = ? WHERE Indpro = ?");

    db::Transaction transaction(database);
    // Both lists are sized once and overwritten for each product. The extra parameter is the key
    // for the WHERE clause.
    QVariantList values(read.size() + written.size());
    QVariantList params(written.size() + 1);
    // The walk starts above key 0 and so relies on product keys being positive.
    for (qint32 after = 0;;) {
        const Slice slice = readSlice(database, change.productGroup, after, read);
        for (qsizetype row = 0; row < slice.keys.size(); ++row) {
            const std::optional<ProductPrices> prices = changedPrices(slice.prices.at(row), change, discountsOf);
            if (!prices)
                continue;
            // The checked values of all products lie in one flat list: with 4 columns per product,
            // column 1 of row 2 is at 2 × 4 + 1 = 9.
            for (qsizetype i = 0; i < read.size(); ++i)
                values[i] = slice.checked.at(row * read.size() + i);
            writeValues(change.formula, *prices, values, read.size());
            if (!check.passes(values))
                return false; // the transaction goes back with it
            for (qsizetype i = 0; i < written.size(); ++i)
                params[i] = values.at(read.size() + i);
            params[written.size()] = slice.keys.at(row);
            database.execute(statement, params);
        }
        // A slice that is not full is the last one: 2500 products take slices of 1000, 1000 and
        // 500, while exactly 2000 take a third, empty one. Past this test the slice is full, so
        // last() has a key to return.
        if (slice.keys.size() < kSlice)
            break;
        after = slice.keys.last();
    }
    // Reached only when every slice went through; a refusal or an exception leaves earlier, before
    // anything is committed.
    transaction.commit();
    return true;
}

} // namespace

bool changePrices(db::Database &database, const PriceChange &change)
{
    // A product the table refuses is told once the transaction has been rolled back.
    return framework::save::run([&] { return changeUnderLock(database, change); });
}

QStringList priceChangeSummary(const PriceChange &change, const QString &groupText, const QString &percentText,
                               const QString &discountGroupText)
{
    struct Formula {
        const char *leadIn;
        const char *tail;
    };
    // The rows follow the order of PriceFormula, whose values start at 1, hence the index minus 1
    // below. DiscountGroup has no row and must be handled before the lookup. SalesFromSales with
    // "5" reads "Nowa cena sprzedaży = Cena sprzedaży + 5% Ceny sprzedaży".
    static const Formula formulas[] = {
        {"Nowa cena sprzedaży = Cena sprzedaży + ", "% Ceny sprzedaży"},
        {"Nowa cena sprzedaży = Cena zakupu + ", "% Ceny zakupu"},
        {"Nowa cena zakupu = Cena zakupu + ", "% Ceny zakupu"},
        {"Nowa cena zakupu = Cena sprzedaży — ", "% Ceny sprzedaży"},
        {"Nowa cena zakupu = Cena sprzedaży — ", "% Ceny zakupu"},
    };
    const QString operation = change.formula == PriceFormula::DiscountGroup ? QStringLiteral("Zmiana grupy rabatowej")
                              : changesSalesPrice(change.formula)           ? QStringLiteral("Zmiana cen sprzedaży")
                                                                            : QStringLiteral("Zmiana cen zakupu");
    QStringList lines{QStringLiteral("Operacja: ") + operation, QStringLiteral("Zakres zmian: ") + groupText};
    if (change.formula == PriceFormula::DiscountGroup) {
        lines << QStringLiteral("Nowa grupa: ") + discountGroupText;
    } else {
        const Formula &formula = formulas[int(change.formula) - 1];
        lines << QStringLiteral("Wg zależności: ") + QString::fromUtf8(formula.leadIn) + percentText +
                     QString::fromUtf8(formula.tail);
    }
    return lines;
}

int changeVatRate(db::Database &database, const VatChange &change)
{
    QString sql = QStringLiteral("UPDATE swpro SET Indvat = ? WHERE Indvat = ?");
    // The new rate comes first because SET precedes WHERE in the statement; swapping the two would
    // reverse the change.
    QVariantList params{change.newRate, change.oldRate};
    if (change.productGroup) {
        sql += QStringLiteral(" AND Indgpr = ?");
        params << *change.productGroup;
    }
    return database.execute(sql, params);
}

QStringList vatChangeSummary(const QString &groupText, const QString &oldRateText, const QString &newRateText)
{
    return {QStringLiteral("Operacja: Zmiana stawki podatku VAT"), QStringLiteral("Zakres zmian: ") + groupText,
            QStringLiteral("Zmiana stawki z ") + oldRateText + QStringLiteral(" na ") + newRateText};
}

} // namespace masterdata
