/*
 * Sets up the list window for classification symbols by handing the shared register base its
 * query, columns, card and filter bands. The base does the general work; the overrides supply the
 * quick filter, the card and the deletion. Both quick filter methods read the same bands, so the
 * condition and its description stay in step.
 */
#include "masterdata/karSWKLA.h"

#include "masterdata/MasterWindows.h"
#include "masterdata/RowDelete.h"
#include "masterdata/dokSWKLA.h"

namespace masterdata {

namespace {

using Column = framework::RegisterWindowBase::Setup::Column;

const QList<Column> kColumns = {
    {QStringLiteral("L.p."), 714},
    {QStringLiteral("Klasyfikacja"), 1773},
    {QStringLiteral("Symbol klasyfikacji"), 2302},
    {QStringLiteral("Nazwa sekcji, grupy, kategorii"), 5292},
    {QStringLiteral("Uwagi"), 5292},
};

// The bands are built with this name and later read by it, so both uses must share one constant.
const QString kSymbolBox = QStringLiteral("txtSymbol");

} // namespace

// Designated initializers must keep the order in which the setup struct declares its fields, so a
// new entry has to go in at its declared place.
karSWKLA::karSWKLA(QWidget *parent)
    : MasterRegister({.name = QStringLiteral("karSWKLA"),
                      .caption = QStringLiteral("Symbole klasyfikacji statystycznych"),
                      .section = QStringLiteral("Symbole klasyfikacji statystycznych"),
                      .baseQuery = QString::fromUtf8(SymbolSelect),
                      .sortOrder = QStringLiteral("1"),
                      .standardOrder = QStringLiteral("3"),
                      .keyField = QStringLiteral("lp"),
                      .table = QStringLiteral("swkla"),
                      .popupKind = QStringLiteral("slownik"),
                      .keyBox = QStringLiteral("txtLp"),
                      .cardName = QStringLiteral("dokSWKLA"),
                      .cardFocus = QStringLiteral("cmbIndksp"),
                      .dictionaryFont = true,
                      .columns = kColumns,
                      .record = QStringLiteral("Symbol")},
                     parent)
{
    setFilterBands(symbolBands(this, QStringLiteral("coolSWKLA"), QStringLiteral("cmbGrupa"), kSymbolBox,
                               {QStringLiteral("&Klasyfikacja"), QStringLiteral("Symbol"), QStringLiteral("Nazwa")},
                               bandButtons()));
}

QString karSWKLA::quickFilter() const
{
    return conditionsOf(symbolFilters(symbolFilterOf(*bands(), kSymbolBox)));
}

QString karSWKLA::quickFilterDescription() const
{
    return descriptionOf(symbolFilters(symbolFilterOf(*bands(), kSymbolBox)));
}

QWidget *karSWKLA::createCard()
{
    return new dokSWKLA;
}

// Carries the band's choice into cmbIndksp, the box that is also named as the card's first focus.
void karSWKLA::prepareNewCard(QWidget *newCard)
{
    bands()->presetInto(newCard, QStringLiteral("cmbIndksp"));
}

void karSWKLA::cmdUsun_Click()
{
    // The question as users have always read it.
    deleteCurrentRow(*this, {.keyField = QStringLiteral("lp"),
                             .fields = {QStringLiteral("indksp"), QStringLiteral("symksp")},
                             .question =
                                 [](const QVariantMap &row) {
                                     // The names read here must match those in fields, as a
                                     // missing entry would give empty text. With indksp "A" and
                                     // symksp "12.3" the middle part reads "A: 12.3".
                                     return QStringLiteral("Symbol kasyfikacji ") +
                                            row.value(QStringLiteral("indksp")).toString() + QStringLiteral(": ") +
                                            row.value(QStringLiteral("symksp")).toString() +
                                            QStringLiteral("  zostanie usunięty. Usunąć symbol?");
                                 },
                             .remove = &deleteSymbol});
}

} // namespace masterdata
