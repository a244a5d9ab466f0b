/*
 * Turns the typed values of a product into a row of swpro and back, and supplies the SQL and
 * filters for the lists that show products. One column table, kProductColumns, drives the work:
 * saveProduct walks it to write a row, and the text and price column lists are picked from it by
 * kind. saveProduct stops at the first empty dictionary box and returns a Refusal, which the
 * caller can pass to dictionaryQuestion and dictionaryWindow to offer the matching dictionary. The
 * SELECT texts carry no WHERE, so a caller has to add ProductJoin before the filters' conditions.
 */
#include "masterdata/Products.h"

#include "framework/RecordHelpers.h"
#include "platform/numbers/Currency.h"
#include "shell/SkipFailure.h"

namespace masterdata {

namespace {

const QString kSelectProduct = QStringLiteral("SELECT * FROM swpro WHERE Indpro = ?");

using Kind = ColumnKind;
using Column = CardColumn;

// The table's order, which is the order the editor writes them in.
constexpr Column kProductColumns[] = {
    {"Symbol", Kind::Text},  {"Aktywny", Kind::Flag},   {"Indgpr", Kind::Key},     {"Indjed", Kind::Key},
    {"Indvat", Kind::Key},   {"Indksp", Kind::Key},     {"Indgrb", Kind::Key},     {"Symksp", Kind::Text},
    {"Nazwa", Kind::Name},   {"Numkat", Kind::Text},    {"Cenazak", Kind::Price},  {"Cenanet", Kind::Price},
    {"Cenabr", Kind::Price}, {"Cenanet1", Kind::Price}, {"Cenanet2", Kind::Price}, {"Cenanet3", Kind::Price},
    {"Uwagi", Kind::Text},   {"Rysunek", Kind::Path},
};

// Names of the columns whose kind passes the test, in the order of kProductColumns. A column added
// to that table therefore reaches these lists and saveProduct without further changes.
QStringList columnsOf(const std::function<bool(Kind)> &wanted)
{
    QStringList names;
    for (const Column &column : kProductColumns)
        if (wanted(column.kind))
            names << QString::fromLatin1(column.name);
    return names;
}

// The first of the three dictionary boxes left empty, in the order the editor asks about them.
Refusal missingDictionaryValue(const QVariantMap &typed)
{
    const struct {
        const char *column;
        Refusal refusal;
    } required[] = {{"Indgpr", Refusal::NoGroup}, {"Indjed", Refusal::NoUnit}, {"Indvat", Refusal::NoVatRate}};
    // The search ends at the first blank box, so with both the unit and the VAT rate empty only
    // NoUnit is returned. The VAT rate comes up on the next attempt to save.
    for (const auto &each : required)
        if (isBlank(typed.value(QString::fromLatin1(each.column))))
            return each.refusal;
    return Refusal::None;
}

} // namespace

// Two tables are named without a condition between them. Run without ProductJoin, the query would
// pair every product with every group.
const char ProductRegisterSelect[] =
    "SELECT swpro.indpro, swpro.Aktywny, swgpr.nazwa, swgpr.Rodzaj, swpro.Symbol, swpro.numkat, swpro.Nazwa, "
    "swpro.indjed, swpro.cenazak, swpro.cenanet, swpro.indvat, swpro.cenabr, swpro.cenanet1, swpro.cenanet2, "
    "swpro.cenanet3, swpro.Indksp, swpro.Symksp, swpro.Uwagi, swpro.Rysunek FROM swpro, swgpr";
const char ProductPickerSelect[] =
    "SELECT swpro.indpro, swpro.Aktywny, swgpr.nazwa, swpro.Symbol, swpro.Numkat, swpro.Nazwa, swpro.indjed, "
    "swpro.indvat, swpro.cenanet, swpro.cenabr, swpro.cenazak, swpro.indksp, swpro.symksp FROM swpro, swgpr";
const char ProductJoin[] = "swpro.indgpr = swgpr.indgpr";

const QStringList &productTextColumns()
{
    // Built on the first call and kept for the rest of the run, so the returned reference stays
    // valid for callers that hold it.
    static const QStringList columns = columnsOf(&isTextKind);
    return columns;
}

const QStringList &productPriceColumns()
{
    static const QStringList columns = columnsOf([](Kind kind) { return kind == Kind::Price; });
    return columns;
}

std::optional<double> priceOf(const QVariant &stored)
{
    if (stored.isNull() || !stored.isValid())
        return std::nullopt;
    if (stored.metaType() == QMetaType::fromType<num::Currency>())
        return stored.value<num::Currency>().toDouble();
    bool number = false;
    const double value = stored.toDouble(&number);
    return number ? std::optional<double>(value) : std::nullopt;
}

std::optional<QVariantMap> readProduct(db::Database &database, qint32 key)
{
    return readRow(database, kSelectProduct, key);
}

QString dictionaryQuestion(Refusal refusal)
{
    const auto question = [](const char *field) {
        return QStringLiteral("Brak danych w polu ") + QString::fromUtf8(field) +
               QStringLiteral(". Dane te pochodzą ze słownika. Chcesz teraz edytować słownik?");
    };
    switch (refusal) {
    case Refusal::NoGroup:
        return question("Grupa produktów");
    case Refusal::NoUnit:
        return question("Jednostka miary");
    case Refusal::NoVatRate:
        return question("Stawka VAT");
    default:
        return {};
    }
}

QString dictionaryWindow(Refusal refusal)
{
    switch (refusal) {
    case Refusal::NoGroup:
        return QStringLiteral("sloSWGPR");
    case Refusal::NoUnit:
        return QStringLiteral("sloSWJED");
    case Refusal::NoVatRate:
        return QStringLiteral("sloSWVAT");
    default:
        return {};
    }
}

SaveResult saveProduct(db::Database &database, const QVariantMap &typed, qint32 key, const QString &userId)
{
    if (const Refusal missing = missingDictionaryValue(typed); missing != Refusal::None)
        return {missing};
    return saveRow(database, {QStringLiteral("SWPRO"), QStringLiteral("Indpro")}, key, userId,
                   [&typed](framework::RowWriter::Row &row) {
                       // A column absent from the map reaches storedValue as an invalid QVariant,
                       // and every column of the table is set, so an existing product is rewritten
                       // whole and not only where it changed.
                       for (const Column &column : kProductColumns) {
                           const QString name = QString::fromLatin1(column.name);
                           row.setValue(name, storedValue(column.kind, typed.value(name)));
                       }
                   });
}

void deleteProduct(db::Database &database, qint32 key)
{
    database.execute(QStringLiteral("DELETE FROM swpro WHERE indpro = ") + QString::number(key));
}

std::array<double, 3> OdczytRabat(db::Database &database, qint32 group)
{
    // Each zero stays until a value replaces it: 5, Null and 10 in the row give {5, 0, 10}. When
    // reading fails halfway, the percentages already read are kept.
    std::array<double, 3> percentages{0, 0, 0};
    // A group that cannot be read gives no discounts: the level prices equal the base price.
    shell::skipFailure([&] {
        db::Recordset row = database.openRecordset(
            QStringLiteral("SELECT rabat1, rabat2, rabat3 FROM swgrb WHERE indgrb = ") + QString::number(group),
            db::RecordsetType::Snapshot);
        if (!row.eof())
            for (int i = 0; i < 3; ++i)
                percentages[size_t(i)] = priceOf(row.value(i)).value_or(0);
        row.close();
    });
    return percentages;
}

QList<QuickFilter> productFilters(const ProductFilter &filter)
{
    return {
        keyFilter(QStringLiteral("swpro.indgpr"), filter.group, QStringLiteral("Grupa"), filter.groupName),
        prefixFilter(QStringLiteral("swpro.symbol"), QStringLiteral("Symbol"), filter.symbol),
        prefixFilter(QStringLiteral("swpro.nazwa"), QStringLiteral("Nazwa"), filter.name),
        prefixFilter(QStringLiteral("swpro.numkat"), QStringLiteral("Nr katalogowy"), filter.catalogueNumber),
    };
}

QList<QuickFilter> productPickerFilters(const ProductFilter &filter)
{
    QList<QuickFilter> filters = productFilters(filter);
    // Group, symbol, name, number becomes symbol, name, number, group. Boxes that filter nothing
    // still hold their place as empty entries, so the group is at index 0 whatever the user typed.
    filters.move(0, filters.size() - 1);
    return filters;
}

} // namespace masterdata
