/*
 * Fits the general filter bar to contractors: a group list and four text boxes, read together into
 * one ContractorFilter. The WHERE condition and the description are both built from that filter,
 * so the rows selected and the words describing them rest on the same values.
 */
#include "masterdata/ContractorBands.h"

#include "platform/controls/ListControls.h"

#include <QLineEdit>

namespace masterdata {

ContractorBands::ContractorBands(QWidget *window, const QString &barName, const QStringList &labels,
                                 const QList<QPushButton *> &buttons)
    : FilterBands(window, barName,
                  {{QStringLiteral("cmbGrupa"), QStringLiteral("pboxGrupa"), labels.value(0)},
                   QStringLiteral("SELECT indgko, nazwa FROM swgko ORDER BY nazwa"),
                   QStringLiteral("SWGKO")},
                  {{QStringLiteral("txtSymbol"), QStringLiteral("pboxSymbol"), labels.value(1)},
                   {QStringLiteral("txtNazwa"), QStringLiteral("pboxNazwa"), labels.value(2)},
                   {QStringLiteral("txtMiejscowosc"), QStringLiteral("pboxMiejscowosc"), labels.value(3)},
                   {QStringLiteral("txtUlica"), QStringLiteral("pboxUlica"), labels.value(4)}},
                  buttons),
      cmbGrupa(list), txtSymbol(box(QStringLiteral("txtSymbol"))), txtNazwa(box(QStringLiteral("txtNazwa"))),
      txtMiejscowosc(box(QStringLiteral("txtMiejscowosc"))), txtUlica(box(QStringLiteral("txtUlica")))
{
}

ContractorFilter ContractorBands::filter() const
{
    return {cmbGrupa->Value(), cmbGrupa->Text(),       txtSymbol->text(),
            txtNazwa->text(),  txtMiejscowosc->text(), txtUlica->text()};
}

QString ContractorBands::condition(const QString &join) const
{
    return whereOf(join, contractorFilters(filter()));
}

QString ContractorBands::description() const
{
    return descriptionOf(contractorFilters(filter()));
}

} // namespace masterdata
