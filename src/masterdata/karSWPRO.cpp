/*
 * Configures the product list window by handing MasterRegister one block of settings and then
 * installing the filter bands. From then on the bands are the shared state: the filter methods
 * turn their current choices into a condition and its description, and a new card is preset from
 * them. Deleting goes through a common routine that receives this register's key, question and
 * delete function. The bands have to be installed before a filter or a new card is asked for,
 * because those methods dereference bands() without a test.
 */
#include "masterdata/karSWPRO.h"

#include "masterdata/MasterWindows.h"
#include "masterdata/Products.h"
#include "masterdata/RowDelete.h"
#include "masterdata/dokSWPRO.h"

namespace masterdata {

namespace {

using Column = framework::RegisterWindowBase::Setup::Column;

// "Rodzaj" starts hidden.
const QList<Column> kColumns = {
    {QStringLiteral("Nr produktu"), 714},
    {QStringLiteral("Aktywny"), 926, QStringLiteral("Yes/No")},
    {QStringLiteral("Grupa"), 2725},
    {QStringLiteral("Rodzaj"), 0},
    {QStringLiteral("Symbol"), 2117},
    {QStringLiteral("Nr katalogowy"), 1931},
    {QStringLiteral("Nazwa produktu"), 4419},
    {QStringLiteral("J.m."), 1058},
    {QStringLiteral("Cena zakupu"), 2037, kPriceFormat},
    {QStringLiteral("Cena sp.netto"), 2037, kPriceFormat},
    {QStringLiteral("St.VAT"), 1058},
    {QStringLiteral("Cena sp.brutto"), 2037, kPriceFormat},
    {QStringLiteral("Cena sp.netto R1"), 2461, kPriceFormat},
    {QStringLiteral("Cena sp.netto R2"), 2461, kPriceFormat},
    {QStringLiteral("Cena sp.netto R3"), 2461, kPriceFormat},
    {QStringLiteral("Klasyfikacja"), 1773},
    {QStringLiteral("Symbol klasyfikacji"), 2302},
    {QStringLiteral("Uwagi"), 5292},
    {QStringLiteral("Plik rysunku"), 5292},
};

} // namespace

karSWPRO::karSWPRO(QWidget *parent)
    : MasterRegister({.name = QStringLiteral("karSWPRO"),
                      .caption = QStringLiteral("Produkty"),
                      .section = QStringLiteral("Produkty"),
                      .baseQuery = QString::fromUtf8(ProductRegisterSelect),
                      .sortOrder = QStringLiteral("1"),
                      .standardOrder = QStringLiteral("1 DESC"),
                      .keyField = QStringLiteral("indpro"),
                      .table = QStringLiteral("swpro"),
                      .popupKind = QStringLiteral("slownik"),
                      .keyBox = QStringLiteral("txtIndpro"),
                      .cardName = QStringLiteral("dokSWPRO"),
                      .cardFocus = QStringLiteral("txtSymbol"),
                      .dictionaryFont = true,
                      .columns = kColumns,
                      .record = QStringLiteral("Produkt")},
                     parent)
{
    // Runs in the body because productBands needs this window as an already built base object.
    setFilterBands(productBands(
        this, QStringLiteral("collSWPRO"),
        {QStringLiteral("&Grupa"), QStringLiteral("Symbol"), QStringLiteral("Nazwa"), QStringLiteral("Nr katalogowy")},
        bandButtons()));
}

QString karSWPRO::quickFilter() const
{
    // Built from the same productFilters list as the description below, so a filter added there
    // reaches both the condition and its wording.
    return whereOf(QString::fromUtf8(ProductJoin), productFilters(productFilterOf(*bands())));
}

QString karSWPRO::quickFilterDescription() const
{
    return descriptionOf(productFilters(productFilterOf(*bands())));
}

QWidget *karSWPRO::createCard()
{
    return new dokSWPRO;
}

void karSWPRO::prepareNewCard(QWidget *newCard)
{
    // The new product starts with the group picked in the band, written into the card's control
    // named cmbGrupa; renaming that control means changing this string.
    bands()->presetInto(newCard, QStringLiteral("cmbGrupa"));
}

void karSWPRO::cmdUsun_Click()
{
    deleteCurrentRow(*this, {.keyField = QStringLiteral("indpro"),
                             .fields = {QStringLiteral("swpro.Nazwa")},
                             .question =
                                 [](const QVariantMap &row) {
                                     // The key must be spelled exactly as in fields above. A
                                     // missing or null name turns into empty text, so the question
                                     // still appears, only without the name.
                                     return QStringLiteral("Produkt: ") +
                                            row.value(QStringLiteral("swpro.Nazwa")).toString() +
                                            QStringLiteral(" zostanie usunięty. Usunąć produkt?");
                                 },
                             .remove = &deleteProduct});
}

} // namespace masterdata
