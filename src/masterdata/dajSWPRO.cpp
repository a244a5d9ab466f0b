/*
 * Lets a window choose one product and take it through its WpiszSWPRO. As in the contractor
 * picker, open has the window made under a fixed name, loads it from the current database and
 * shows it, while MasterPicker brings the grid and the record commands. The filter bands are
 * handed to the base and read back through bands(), so quickFilter and the preset of a new card
 * work from the same choices of the user.
 */
#include "masterdata/dajSWPRO.h"

#include "connection/Connection.h"
#include "framework/ControlHelpers.h"
#include "masterdata/MasterWindows.h"
#include "masterdata/Products.h"
#include "masterdata/dokSWPRO.h"

#include <QCheckBox>

namespace masterdata {

namespace {

using Column = framework::RegisterWindowBase::Setup::Column;

// "Aktywny", "Grupa", "Nr katalogowy" and "St.VAT" start hidden.
const QList<Column> kColumns = {
    {QStringLiteral("Nr produktu"), 609},
    {QStringLiteral("Aktywny"), 0, QStringLiteral("Yes/No")},
    {QStringLiteral("Grupa"), 0},
    {QStringLiteral("Symbol"), 1588},
    {QStringLiteral("Nr katalogowy"), 0},
    {QStringLiteral("Nazwa produktu"), 4233},
    {QStringLiteral("Jm."), 714},
    {QStringLiteral("St.VAT"), 0},
    {QStringLiteral("Cena sp.netto"), 1931, kPriceFormat},
    {QStringLiteral("Cena sp.brutto"), 1931, kPriceFormat},
    {QStringLiteral("Cena zakupu"), 2117, kPriceFormat},
    {QStringLiteral("Klasyfikacja"), 2117},
    {QStringLiteral("Symbol klasyfikacji"), 2302},
};

} // namespace

// keyField, table and keyBox must agree with each other: indpro of swpro, held by the card in
// txtIndpro. The columns' order and number have to follow what ProductPickerSelect returns.
dajSWPRO::dajSWPRO(QWidget *parent)
    : MasterPicker({.name = QStringLiteral("dajSWPRO"),
                    .caption = QStringLiteral("Wpisz produkt"),
                    .section = QStringLiteral("Produkty"),
                    .baseQuery = QString::fromUtf8(ProductPickerSelect),
                    .sortOrder = QStringLiteral("1"),
                    .standardOrder = QStringLiteral("1 DESC"),
                    .keyField = QStringLiteral("indpro"),
                    .table = QStringLiteral("swpro"),
                    .popupKind = QStringLiteral("daj"),
                    .keyBox = QStringLiteral("txtIndpro"),
                    .cardName = QStringLiteral("dokSWPRO"),
                    .cardFocus = QStringLiteral("txtSymbol"),
                    .dictionaryFont = true,
                    .columns = kColumns,
                    .record = QStringLiteral("Produkt")},
                   {QString()}, parent)
{
    setFilterBands(productBands(this, QStringLiteral("coolSWPRO"),
                                {QStringLiteral("&Grupa"), QStringLiteral("&Symbol"), QStringLiteral("Na&zwa produktu"),
                                 QStringLiteral("Nr katalogowy")},
                                bandButtons()));
}

dajSWPRO *dajSWPRO::open(QWidget *opener)
{
    // The name given here is the one in the constructor's setup, and the lambda makes a dajSWPRO,
    // which is what makes the cast valid.
    return static_cast<dajSWPRO *>(PickerWindowBase::open(QStringLiteral("dajSWPRO"), opener, [] {
        auto *picker = new dajSWPRO;
        picker->openOn(connection::BaseCurrent());
        return picker;
    }));
}

QString dajSWPRO::quickFilter() const
{
    // The bands' values are first gathered into a product filter, then turned into the picker's
    // conditions, and whereOf puts these together with ProductJoin.
    return whereOf(QString::fromUtf8(ProductJoin), productPickerFilters(productFilterOf(*bands())));
}

QWidget *dajSWPRO::createCard()
{
    return new dokSWPRO;
}

void dajSWPRO::prepareNewCard(QWidget *newCard)
{
    // The group chosen in the filter band becomes the new product's group.
    bands()->presetInto(newCard, QStringLiteral("cmbGrupa"));
    // A product added from the picker starts active without that counting as a change.
    if (auto *active = newCard->findChild<QCheckBox *>(QStringLiteral("cbAktywny"))) {
        active->setChecked(true);
        // This must follow setChecked, since ticking the box could mark it as changed again; the
        // card would then ask about changes the user never made.
        framework::setDataChanged(active, false);
    }
}

void dajSWPRO::deliver(shell::PickerParent &receiver, db::Recordset &row)
{
    receiver.WpiszSWPRO(row);
}

} // namespace masterdata
