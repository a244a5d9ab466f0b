#include "masterdata/karSWPRO.h"

#include "connection/Connection.h"
#include "connection/Rights.h"
#include "masterdata/MasterWindows.h"
#include "masterdata/RowDelete.h"
#include "masterdata/dokSWPRO.h"
#include "platform/controls/Named.h"
#include "platform/ui/Ui.h"

#include <QPushButton>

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
    {QStringLiteral("Cena zakupu"), 2037},
    {QStringLiteral("Cena sp.netto"), 2037},
    {QStringLiteral("St.VAT"), 1058},
    {QStringLiteral("Cena sp.brutto"), 2037},
    {QStringLiteral("Cena sp.netto R1"), 2461},
    {QStringLiteral("Cena sp.netto R2"), 2461},
    {QStringLiteral("Cena sp.netto R3"), 2461},
    {QStringLiteral("Klasyfikacja"), 1773},
    {QStringLiteral("Symbol klasyfikacji"), 2302},
    {QStringLiteral("Uwagi"), 5292},
    {QStringLiteral("Plik rysunku"), 5292},
};

} // namespace

karSWPRO::karSWPRO(QWidget *parent)
    : RegisterWindowBase({.name = QStringLiteral("karSWPRO"),
                          .caption = QStringLiteral("Produkty"),
                          .section = QStringLiteral("Produkty"),
                          .baseQuery = QString::fromUtf8(ProductRegisterSelect),
                          .sortOrder = QStringLiteral("1"),
                          .standardOrder = QStringLiteral("1 DESC"),
                          .keyField = QStringLiteral("indpro"),
                          .popupKind = QStringLiteral("slownik"),
                          .keyBox = QStringLiteral("txtIndpro"),
                          .cardName = QStringLiteral("dokSWPRO"),
                          .cardFocus = QStringLiteral("txtSymbol"),
                          .dictionaryFont = true,
                          .columns = kColumns},
                         parent)
{
    cmdWybierz = controls::pushButton(this, QStringLiteral("cmdWybierz"), QStringLiteral("Wybierz"));
    cmdNowy = controls::pushButton(this, QStringLiteral("cmdNowy"), QStringLiteral("&Nowy"));
    cmdPopraw = controls::pushButton(this, QStringLiteral("cmdPopraw"), QStringLiteral("&Popraw"));
    cmdUsun = controls::pushButton(this, QStringLiteral("cmdUsun"), QStringLiteral("&Usuń"));
    cmdZamknij = controls::pushButton(this, QStringLiteral("cmdZamknij"), QStringLiteral("Z&amknij"));
    m_bands = productBands(this, QStringLiteral("collSWPRO"),
                           {QStringLiteral("&Grupa"), QStringLiteral("Symbol"), QStringLiteral("Nazwa"),
                            QStringLiteral("Nr katalogowy")},
                           {cmdWybierz, cmdNowy, cmdPopraw, cmdUsun, cmdZamknij});
    setBandBar(m_bands->bar);
    connect(m_bands, &FilterBands::choose, this, [this] { KarRefresh(false); });
    connect(cmdWybierz, &QPushButton::clicked, this, [this] { KarRefresh(false); });
    connect(cmdNowy, &QPushButton::clicked, this, &karSWPRO::cmdNowy_Click);
    connect(cmdPopraw, &QPushButton::clicked, this, &karSWPRO::cmdPopraw_Click);
    connect(cmdUsun, &QPushButton::clicked, this, &karSWPRO::cmdUsun_Click);
    connect(cmdZamknij, &QPushButton::clicked, this, [this] { closeRegister(this); });
}

void karSWPRO::open(const db::Database &database)
{
    ui::HourglassGuard hourglass;
    const bool mayEdit = !connection::UprReadOnly();
    for (QPushButton *button : {cmdNowy, cmdPopraw, cmdUsun})
        button->setEnabled(mayEdit);
    bindBands(*this, *m_bands, database);
    load(database);
}

void karSWPRO::BaseChange()
{
    unloadCard();
    open(connection::BaseCurrent());
}

QString karSWPRO::quickFilter() const
{
    return whereOf(QString::fromUtf8(ProductJoin), productFilters(productFilterOf(*m_bands)));
}

QString karSWPRO::quickFilterDescription() const
{
    return descriptionOf(productFilters(productFilterOf(*m_bands)));
}

QWidget *karSWPRO::createCard()
{
    return new dokSWPRO;
}

void karSWPRO::prepareNewCard(QWidget *newCard)
{
    m_bands->presetInto(newCard, QStringLiteral("cmbGrupa"));
}

bool karSWPRO::editingAllowed() const
{
    return cmdNowy->isEnabled();
}

void karSWPRO::cmdUsun_Click()
{
    deleteCurrentRow(*this, {.keyField = QStringLiteral("indpro"),
                             .fields = {QStringLiteral("swpro.Nazwa")},
                             .question =
                                 [](const QVariantMap &row) {
                                     return QStringLiteral("Produkt: ") + row.value(QStringLiteral("swpro.Nazwa")).toString() +
                                            QStringLiteral(" zostanie usunięty. Usunąć produkt?");
                                 },
                             .remove = &deleteProduct});
}

} // namespace masterdata
