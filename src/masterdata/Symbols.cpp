/*
 * Reads, saves, deletes and filters the rows of swkla, leaving the shared work to readRow, saveRow
 * and the quick filters. The same filter list serves register and picker, the picker only moving
 * the classification to the end. The lp value identifies a row throughout, while Indksp and Symksp
 * are ordinary text to this code.
 */
#include "masterdata/Symbols.h"

#include "framework/RecordHelpers.h"

namespace masterdata {

namespace {

const QString kSelectSymbol = QStringLiteral("SELECT * FROM swkla WHERE lp = ?");

// The card's order of writing.
const char *const kTextColumns[] = {"Symksp", "Indksp", "nazwa", "Uwagi"};

} // namespace

const char SymbolSelect[] = "SELECT lp, indksp, symksp, nazwa, uwagi FROM swkla";

std::optional<QVariantMap> readSymbol(db::Database &database, qint32 lp)
{
    return readRow(database, kSelectSymbol, lp);
}

SaveResult saveSymbol(db::Database &database, const QVariantMap &typed, qint32 lp, const QString &userId)
{
    return saveRow(database, {QStringLiteral("SWKLA"), QStringLiteral("lp")}, lp, userId,
                   [&typed](framework::RowWriter::Row &row) {
                       for (const char *column : kTextColumns) {
                           const QString name = QString::fromLatin1(column);
                           const QVariant value = typed.value(name);
                           // A Null or absent value is made an empty string first, so the
                           // classification left unchosen and a text box left empty reach
                           // TextToRst in the same form.
                           row.setValue(name, framework::TextToRst(value.isNull() ? QString() : value.toString()));
                       }
                   });
}

void deleteSymbol(db::Database &database, qint32 lp)
{
    database.execute(QStringLiteral("DELETE FROM swkla WHERE lp = ") + QString::number(lp));
}

QList<QuickFilter> symbolFilters(const SymbolFilter &filter)
{
    // The classification goes through codeFilter, so a code such as "15" is compared as text and
    // not as the number 15.
    return {
        codeFilter(QStringLiteral("swkla.indksp"), filter.classification, QStringLiteral("Klasyfikacja"),
                   filter.classificationShown),
        prefixFilter(QStringLiteral("swkla.symksp"), QStringLiteral("Symbol"), filter.symbol),
        prefixFilter(QStringLiteral("swkla.nazwa"), QStringLiteral("Nazwa"), filter.name),
    };
}

QList<QuickFilter> symbolPickerFilters(const SymbolFilter &filter)
{
    QList<QuickFilter> filters = symbolFilters(filter);
    // Classification, symbol, name becomes symbol, name, classification. The list has three
    // entries even when no box is filled, so index 0 is the classification.
    filters.move(0, filters.size() - 1);
    return filters;
}

} // namespace masterdata
