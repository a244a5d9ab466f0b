/*
 * Sets up the contractors' list window on the shared register base, with its own filter bands for
 * group, symbol, name, town and street. The bands object is the single source for the filter: it
 * supplies the SQL condition, the readable description and the group preset on a new card.
 * Deleting goes through the shared row deletion, with deleteContractor as the final step.
 */
#include "masterdata/karSWKON.h"

#include "masterdata/ContractorBands.h"
#include "masterdata/Contractors.h"
#include "masterdata/MasterWindows.h"
#include "masterdata/dokSWKON.h"
#include "masterdata/RowDelete.h"

namespace masterdata {

namespace {

using Column = framework::RegisterWindowBase::Setup::Column;

// The entries carry captions but no field names, so they can be tied to the columns of
// RegisterSelect only by position. Adding or moving a column means changing both in the same way.
// The third value, given for "Aktywny" alone, is "Yes/No".
const QList<Column> kColumns = {
    {QStringLiteral("Nr"), 714},
    {QStringLiteral("Aktywny"), 900, QStringLiteral("Yes/No")},
    {QStringLiteral("Grupa"), 1773},
    {QStringLiteral("Identyfikator"), 714},
    {QStringLiteral("Nr identyfikac."), 2037},
    {QStringLiteral("Symbol"), 1931},
    {QStringLiteral("Nazwa kontrahenta"), 4577},
    {QStringLiteral("Kod"), 1058},
    {QStringLiteral("Miejscowość"), 2117},
    {QStringLiteral("Ulica"), 2646},
    {QStringLiteral("Nr domu"), 1244},
    {QStringLiteral("Telefon"), 2725},
    {QStringLiteral("Faks"), 2725},
    {QStringLiteral("Adres elektroniczny (E-Mail)"), 2725},
    {QStringLiteral("Strona www"), 2725},
    {QStringLiteral("Notatki"), 4419},
    {QStringLiteral("Bank"), 4419},
    {QStringLiteral("Nr rachunku bankowego"), 5292},
};

} // namespace

karSWKON::karSWKON(QWidget *parent)
    : MasterRegister({.name = QStringLiteral("karSWKON"),
                      .caption = QStringLiteral("Kontrahenci"),
                      .section = QStringLiteral("Kontrahenci"),
                      .baseQuery = QString::fromUtf8(RegisterSelect),
                      .sortOrder = QStringLiteral("1"),
                      .standardOrder = QStringLiteral("1 DESC"),
                      .keyField = QStringLiteral("indkon"),
                      .table = QStringLiteral("swkon"),
                      .popupKind = QStringLiteral("slownik"),
                      .keyBox = QStringLiteral("txtIndkon"),
                      .cardName = QStringLiteral("dokSWKON"),
                      .cardFocus = QStringLiteral("txtSymbol"),
                      .dictionaryFont = true,
                      .columns = kColumns,
                      .record = QStringLiteral("Kontrahent")},
                     parent)
{
    // Kept in m_bands under its own type, because the overrides below call condition, description
    // and presetGroup on it. It has to be set before any of them runs.
    m_bands = new ContractorBands(this, QStringLiteral("collSWKON"),
                                  {QStringLiteral("&Grupa"), QStringLiteral("Symbol"), QStringLiteral("Nazwa, nip"),
                                   QStringLiteral("Miejscowość"), QStringLiteral("Ulica")},
                                  bandButtons());
    setFilterBands(m_bands);
}

// The condition is built with the register's own join text, so a change to RegisterJoin also
// affects the quick filter.
QString karSWKON::quickFilter() const
{
    return m_bands->condition(QString::fromUtf8(RegisterJoin));
}

QString karSWKON::quickFilterDescription() const
{
    return m_bands->description();
}

QWidget *karSWKON::createCard()
{
    return new dokSWKON;
}

void karSWKON::prepareNewCard(QWidget *newCard)
{
    m_bands->presetGroup(newCard);
}

void karSWKON::cmdUsun_Click()
{
    deleteCurrentRow(*this, {.keyField = QStringLiteral("indkon"),
                             .fields = {QStringLiteral("swkon.Nazwa")},
                             .question =
                                 [](const QVariantMap &row) {
                                     // The value is looked up under the same qualified name that
                                     // fields asks for. Plain "Nazwa" would be a different map key
                                     // and would leave the name out of the question.
                                     return QStringLiteral("Kontrahent: ") +
                                            row.value(QStringLiteral("swkon.Nazwa")).toString() +
                                            QStringLiteral(" zostanie usunięty. Usunąć kontrahenta?");
                                 },
                             .remove = &deleteContractor});
}

} // namespace masterdata
