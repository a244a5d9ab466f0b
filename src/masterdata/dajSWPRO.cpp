#include "masterdata/dajSWPRO.h"

#include "connection/Connection.h"
#include "connection/Rights.h"
#include "framework/ControlHelpers.h"
#include "masterdata/MasterWindows.h"
#include "masterdata/dokSWPRO.h"
#include "platform/controls/Named.h"
#include "platform/ui/Ui.h"

#include <QCheckBox>
#include <QPushButton>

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
    {QStringLiteral("Cena sp.netto"), 1931},
    {QStringLiteral("Cena sp.brutto"), 1931},
    {QStringLiteral("Cena zakupu"), 2117},
    {QStringLiteral("Klasyfikacja"), 2117},
    {QStringLiteral("Symbol klasyfikacji"), 2302},
};

} // namespace

dajSWPRO::dajSWPRO(QWidget *parent)
    : PickerWindowBase({.name = QStringLiteral("dajSWPRO"),
                        .caption = QStringLiteral("Wpisz produkt"),
                        .section = QStringLiteral("Produkty"),
                        .baseQuery = QString::fromUtf8(ProductPickerSelect),
                        .sortOrder = QStringLiteral("1"),
                        .standardOrder = QStringLiteral("1 DESC"),
                        .keyField = QStringLiteral("indpro"),
                        .popupKind = QStringLiteral("daj"),
                        .keyBox = QStringLiteral("txtIndpro"),
                        .cardName = QStringLiteral("dokSWPRO"),
                        .cardFocus = QStringLiteral("txtSymbol"),
                        .dictionaryFont = true,
                        .columns = kColumns},
                       {QStringLiteral("swpro"), QString()}, parent)
{
    cmdWybierz = controls::pushButton(this, QStringLiteral("cmdWybierz"), QStringLiteral("Wybierz"));
    cmdNowy = controls::pushButton(this, QStringLiteral("cmdNowy"), QStringLiteral("&Nowy"));
    cmdPopraw = controls::pushButton(this, QStringLiteral("cmdPopraw"), QStringLiteral("&Popraw"));
    cmdWpisz = controls::pushButton(this, QStringLiteral("cmdWpisz"), QStringLiteral("&Wpisz"));
    cmdZamknij = controls::pushButton(this, QStringLiteral("cmdZamknij"), QStringLiteral("Z&amknij"));
    m_bands = productBands(this, QStringLiteral("coolSWPRO"),
                           {QStringLiteral("&Grupa"), QStringLiteral("&Symbol"), QStringLiteral("Na&zwa produktu"),
                            QStringLiteral("Nr katalogowy")},
                           {cmdWybierz, cmdNowy, cmdPopraw, cmdWpisz, cmdZamknij});
    setBandBar(m_bands->bar);
    connect(m_bands, &FilterBands::choose, this, [this] { KarRefresh(false); });
    connect(cmdWybierz, &QPushButton::clicked, this, [this] { KarRefresh(false); });
    connect(cmdNowy, &QPushButton::clicked, this, &dajSWPRO::cmdNowy_Click);
    connect(cmdPopraw, &QPushButton::clicked, this, &dajSWPRO::cmdPopraw_Click);
    connect(cmdWpisz, &QPushButton::clicked, this, &dajSWPRO::cmdWpisz_Click);
    connect(cmdZamknij, &QPushButton::clicked, this, &QWidget::close);
}

dajSWPRO *dajSWPRO::open(QWidget *opener)
{
    return static_cast<dajSWPRO *>(PickerWindowBase::open(QStringLiteral("dajSWPRO"), opener, [] {
        auto *picker = new dajSWPRO;
        picker->openOn(connection::BaseCurrent());
        return picker;
    }));
}

void dajSWPRO::openOn(const db::Database &database)
{
    ui::HourglassGuard hourglass;
    const bool mayEdit = !connection::UprReadOnly();
    cmdNowy->setEnabled(mayEdit);
    cmdPopraw->setEnabled(mayEdit);
    bindBands(*this, *m_bands, database);
    loadPicker(database);
}

void dajSWPRO::BaseChange()
{
    unloadCard();
    openOn(connection::BaseCurrent());
}

QString dajSWPRO::quickFilter() const
{
    return whereOf(QString::fromUtf8(ProductJoin), productPickerFilters(productFilterOf(*m_bands)));
}

QWidget *dajSWPRO::createCard()
{
    return new dokSWPRO;
}

void dajSWPRO::prepareNewCard(QWidget *newCard)
{
    m_bands->presetInto(newCard, QStringLiteral("cmbGrupa"));
    // A product added from the picker starts active without that counting as a change.
    if (auto *active = newCard->findChild<QCheckBox *>(QStringLiteral("cbAktywny"))) {
        active->setChecked(true);
        framework::setDataChanged(active, false);
    }
}

bool dajSWPRO::editingAllowed() const
{
    return cmdNowy->isEnabled();
}

void dajSWPRO::deliver(shell::PickerParent &receiver, db::Recordset &row)
{
    receiver.WpiszSWPRO(row);
}

int dajSWPRO::buttonBandTwips() const
{
    return m_bands->buttonBandTwips();
}

} // namespace masterdata
