/*
 * Offers warehouse documents with their lines and passes the chosen one to the receiver's
 * WpiszMGDOK. The window itself is run by SiblingPicker: the constructor hands it the captions,
 * columns and a date box as fifth filter, and the overrides supply the queries and conditions it
 * works with. A document is identified by warehouse, kind and number together, both when its lines
 * are shown and when it is delivered. The chosen warehouse governs filtering, but delivery goes by
 * the warehouse of the current row.
 */
#include "takeover/dajMGDOK.h"

#include "connection/Connection.h"
#include "platform/controls/ListControls.h"
#include "platform/controls/Named.h"
#include "platform/controls/ValueBoxes.h"
#include "platform/db/Recordset.h"
#include "takeover/PickerParts.h"

#include <QLineEdit>

namespace takeover {

namespace {

const QString kMoney = QStringLiteral("#,##0.00");
const QString kShortDate = QStringLiteral("Short Date");

const QList<SiblingPicker::Column> kColumns = {
    {QStringLiteral("Nr magazynu"), 0},
    {QStringLiteral("Rodzaj"), 0},
    {QStringLiteral("Dokument"), 1058},
    {QStringLiteral("Numer"), 1588},
    {QStringLiteral("Data"), 1323, kShortDate},
    {QStringLiteral("Nr kontrahenta"), 0},
    {QStringLiteral("Nazwa kontrahenta, wydziału, oddziału"), 4233},
    {QStringLiteral("Wartość netto"), 1773, kMoney},
    {QStringLiteral("Podstawa wystawienia"), 2725},
    {QStringLiteral("Uwagi"), 2725},
    {QStringLiteral("Nr stopki"), 0},
    {QStringLiteral("Miesiąc"), 0},
    {QStringLiteral("Rok"), 0},
    {QStringLiteral("Wprowadził"), 1058},
    {QStringLiteral("Zamknięty"), 1058, QStringLiteral("Yes/No")},
};
// Nr magazynu, Rodzaj and Dokument are 0 to 2, which puts Numer at 3. The zero-width columns count
// as well.
constexpr int kNumberColumn = 3;

const QList<SiblingPicker::Column> kLineColumns = {
    {QStringLiteral("Pozycja"), 609},
    {QStringLiteral("Nr produktu"), 0},
    {QStringLiteral("Symbol"), 1323},
    {QStringLiteral("Numer katalogowy"), 0},
    {QStringLiteral("Nazwa towaru"), 4233},
    {QStringLiteral("Ilość"), 1323, QStringLiteral("General Number")},
    {QStringLiteral("Jm"), 609},
    {QStringLiteral("Cena zakupu"), 1588, kMoney},
    {QStringLiteral("Wartość netto"), 1773, kMoney},
    {QStringLiteral("Uwagi"), 2725},
    {QStringLiteral("Wyróżnik"), 873},
    {QStringLiteral("Z-Dokument"), 1058},
    {QStringLiteral("Z-Numer"), 1588},
    {QStringLiteral("Z-Pozycja"), 873},
    {QStringLiteral("Z-Data"), 1323, kShortDate},
};

} // namespace

// The date box is created without a parent, as this window does not exist yet while the base's
// arguments are built; it is handed over in the setup. The standard order and the order of a first
// opening are both given as "3".
dajMGDOK::dajMGDOK(QWidget *parent)
    : SiblingPicker({.name = QStringLiteral("dajMGDOK"),
                     .caption = QStringLiteral("Wczytaj z dokumentu magazynowego"),
                     .baseQuery = warehouseDocumentsSelect(),
                     .sortOrder = QStringLiteral("3"),
                     .standardOrder = QStringLiteral("3"),
                     .keyField = QStringLiteral("Numer"),
                     .popupKind = QStringLiteral("dajdok"),
                     .columns = kColumns,
                     .defaultSortColumn = kNumberColumn,
                     .defaultOrder = kWarehouseNumberOrder,
                     .record = QStringLiteral("Dokument")},
                    {.barName = QStringLiteral("coolMGDOK"),
                     .registerLabel = QStringLiteral("&Magazyn"),
                     .registerSql = QStringLiteral("SELECT indrmg, nazwa FROM swrmg ORDER BY nazwa"),
                     .registerDictionary = QStringLiteral("SWRMG"),
                     .linesGrid = QStringLiteral("gridMGPOZ"),
                     .lineColumns = kLineColumns,
                     .fifthBand = QStringLiteral("pboxData"),
                     .fifthLabel = QStringLiteral("Da&ta wystaw."),
                     .fifth = controls::named(new controls::OrvDate, QStringLiteral("txtData"))},
                    parent)
{
    grid()->setObjectName(QStringLiteral("gridMGDOK"));
    // The cast is unchecked and holds only because .fifth above is an OrvDate. A different box
    // there needs a different type here.
    txtData = static_cast<controls::OrvDate *>(fifthBox());
    // The other filter boxes are not connected here; only the date box is this class's own.
    connect(txtData, &controls::OrvDate::ValueChanged, this, &dajMGDOK::filterChanged);
}

// The opening is kept out of the constructor because virtual calls made while a base is being
// built would not reach the overrides below.
dajMGDOK *dajMGDOK::make()
{
    auto *picker = new dajMGDOK;
    picker->openOn(connection::BaseCurrent());
    return picker;
}

// Collects the current contents of the boxes. When the date box holds no date, toDate gives an
// invalid QDate.
WarehouseFilter dajMGDOK::filter() const
{
    return {.indrmg = registerKey(),
            .numer = txtNumer->text(),
            .nazwa = txtNazwa->text(),
            .inddok = cmbDokum->Value(),
            .data = txtData->Value().toDate()};
}

QString dajMGDOK::quickFilter() const
{
    return warehouseConditions(filter());
}

bool dajMGDOK::refreshAllowed() const
{
    // A key of 0 or below stands for no warehouse chosen, and the filtered refresh is then
    // refused.
    return registerKey() > 0;
}

QString dajMGDOK::startDocuments() const
{
    // The same select as .baseQuery in the constructor, without conditions, so it covers all
    // warehouses.
    return warehouseDocumentsSelect();
}

QString dajMGDOK::startLines() const
{
    return warehouseLinesSelect();
}

QString dajMGDOK::kindsQuery() const
{
    return warehouseKindsQuery(registerKey());
}

QString dajMGDOK::linesQuery()
{
    // Kind and number come from the current row, the warehouse from the box. All three are passed
    // because the number alone does not tell documents apart.
    return warehouseLinesQuery(registerKey(), textOf(currentValue(QStringLiteral("Inddok"))),
                               textOf(currentValue(QStringLiteral("Numer"))));
}

Delivery dajMGDOK::deliverCurrent(shell::PickerParent &receiver, db::Database &database, const QString &opcja)
{
    // The document of the current row, by its own warehouse: before a warehouse is chosen the grid
    // lists the documents of all of them.
    const QVariant warehouse = currentValue(QStringLiteral("Indrmg"));
    // Without a warehouse on the current row there is nothing to look up, so the take-over is
    // declined before a query runs.
    if (warehouse.isNull())
        return Delivery::Declined;
    // One list of values, in the order warehouse, kind, number, serves both queries, so header and
    // lines come from the same document. With no warehouse chosen and a current row of warehouse
    // 4, the value passed is 4.
    return deliverSnapshots(
        database, kWarehouseHeader, kWarehouseLines,
        {warehouse.toInt(), textOf(currentValue(QStringLiteral("Inddok"))),
         textOf(currentValue(QStringLiteral("Numer")))},
        [&](db::Recordset &header, db::Recordset &lines) { return receiver.WpiszMGDOK(header, lines, opcja); });
}

} // namespace takeover
