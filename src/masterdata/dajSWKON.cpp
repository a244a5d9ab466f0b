/*
 * Lets a window choose one contractor and take it through its WpiszSWKON. The opener goes through
 * open, which has the picker made under a fixed name, loads it from the current database and shows
 * it; the grid, sorting and record commands come from MasterPicker, and the overrides here supply
 * the filter condition, the editor card and the hand-over. They share one ContractorBands object,
 * which the constructor makes, so it exists before a filter is read or a group preset.
 */
#include "masterdata/dajSWKON.h"

#include "connection/Connection.h"
#include "masterdata/ContractorBands.h"
#include "masterdata/Contractors.h"
#include "masterdata/MasterWindows.h"
#include "masterdata/dokSWKON.h"
#include "platform/controls/ListControls.h"

namespace masterdata {

namespace {

using Column = framework::RegisterWindowBase::Setup::Column;

// "Aktywny" starts hidden: every contractor listed here is active.
const QList<Column> kColumns = {
    {QStringLiteral("Nr"), 714},
    {QStringLiteral("Aktywny"), 0, QStringLiteral("Yes/No")},
    {QStringLiteral("Grupa"), 1773},
    {QStringLiteral("Symbol"), 1931},
    {QStringLiteral("Nazwa kontrahenta"), 4577},
    {QStringLiteral("Identyfikator"), 714},
    {QStringLiteral("Nr identyfikacji"), 2037},
    {QStringLiteral("Kod"), 1058},
    {QStringLiteral("Miejscowość"), 2117},
    {QStringLiteral("Ulica"), 2646},
    {QStringLiteral("Nr domu"), 1244},
    {QStringLiteral("Telefon"), 2725},
    {QStringLiteral("Faks"), 2725},
    {QStringLiteral("Adres poczty elektronicznej"), 2725},
    {QStringLiteral("Strona internetowa"), 2725},
    {QStringLiteral("Bank"), 4419},
    {QStringLiteral("Rachunek bankowy"), 5292},
};

} // namespace

// keyField, table and keyBox must point at the same record: indkon of swkon, held by the card in
// txtIndkon.
dajSWKON::dajSWKON(QWidget *parent)
    : MasterPicker({.name = QStringLiteral("dajSWKON"),
                    .caption = QStringLiteral("Wpisz kontrahenta"),
                    .section = QStringLiteral("Kontrahenci"),
                    .baseQuery = QString::fromUtf8(PickerSelect),
                    .sortOrder = QStringLiteral("1"),
                    .standardOrder = QStringLiteral("1 DESC"),
                    .keyField = QStringLiteral("indkon"),
                    .table = QStringLiteral("swkon"),
                    .popupKind = QStringLiteral("daj"),
                    .keyBox = QStringLiteral("txtIndkon"),
                    .cardName = QStringLiteral("dokSWKON"),
                    .cardFocus = QStringLiteral("txtSymbol"),
                    .dictionaryFont = true,
                    .columns = kColumns,
                    .record = QStringLiteral("Kontrahent")},
                   {QStringLiteral("Wpisz kontrahenta width")}, parent)
{
    // The pointer keeps the concrete type because KarSetGrupa, quickFilter and prepareNewCard need
    // what ContractorBands adds; the base gets the same object below.
    m_bands = new ContractorBands(this, QStringLiteral("coolSWKON"),
                                  {QStringLiteral("&Grupa"), QStringLiteral("&Symbol"), QStringLiteral("Na&zwa, nip"),
                                   QStringLiteral("&Miejscowość"), QStringLiteral("Ulica")},
                                  bandButtons());
    setFilterBands(m_bands);
}

dajSWKON *dajSWKON::open(QWidget *opener)
{
    // The cast holds because the picker made under this name is the dajSWKON of the lambda.
    // Loading waits for openOn, after the constructor has set the bands.
    return static_cast<dajSWKON *>(PickerWindowBase::open(QStringLiteral("dajSWKON"), opener, [] {
        auto *picker = new dajSWKON;
        picker->openOn(connection::BaseCurrent());
        return picker;
    }));
}

void dajSWKON::KarSetGrupa(qint32 par_grupa)
{
    // Zero or a negative number leaves the filter as it stands and does not clear it: after 5, a
    // call with 0 still shows group 5.
    if (par_grupa > 0)
        m_bands->cmbGrupa->setValue(par_grupa);
}

QString dajSWKON::quickFilter() const
{
    return m_bands->condition(QString::fromUtf8(PickerJoin));
}

QWidget *dajSWKON::createCard()
{
    return new dokSWKON;
}

void dajSWKON::prepareNewCard(QWidget *newCard)
{
    // The new card starts with the group chosen in the filter band.
    m_bands->presetGroup(newCard);
}

void dajSWKON::deliver(shell::PickerParent &receiver, db::Recordset &row)
{
    receiver.WpiszSWKON(row);
}

} // namespace masterdata
