#include "masterdata/karSWKLA.h"

#include "connection/Connection.h"
#include "connection/Rights.h"
#include "masterdata/MasterWindows.h"
#include "masterdata/RowDelete.h"
#include "masterdata/dokSWKLA.h"
#include "platform/controls/Named.h"
#include "platform/ui/Ui.h"

#include <QPushButton>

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

const QString kSymbolBox = QStringLiteral("txtSymbol");

} // namespace

karSWKLA::karSWKLA(QWidget *parent)
    : RegisterWindowBase({.name = QStringLiteral("karSWKLA"),
                          .caption = QStringLiteral("Symbole klasyfikacji statystycznych"),
                          .section = QStringLiteral("Symbole klasyfikacji statystycznych"),
                          .baseQuery = QString::fromUtf8(SymbolSelect),
                          .sortOrder = QStringLiteral("1"),
                          .standardOrder = QStringLiteral("3"),
                          .keyField = QStringLiteral("lp"),
                          .popupKind = QStringLiteral("slownik"),
                          .keyBox = QStringLiteral("txtLp"),
                          .cardName = QStringLiteral("dokSWKLA"),
                          .cardFocus = QStringLiteral("cmbIndksp"),
                          .dictionaryFont = true,
                          .columns = kColumns},
                         parent)
{
    cmdWybierz = controls::pushButton(this, QStringLiteral("cmdWybierz"), QStringLiteral("Wybierz"));
    cmdNowy = controls::pushButton(this, QStringLiteral("cmdNowy"), QStringLiteral("&Nowy"));
    cmdPopraw = controls::pushButton(this, QStringLiteral("cmdPopraw"), QStringLiteral("&Popraw"));
    cmdUsun = controls::pushButton(this, QStringLiteral("cmdUsun"), QStringLiteral("&Usuń"));
    cmdZamknij = controls::pushButton(this, QStringLiteral("cmdZamknij"), QStringLiteral("Z&amknij"));
    m_bands = symbolBands(this, QStringLiteral("coolSWKLA"), QStringLiteral("cmbGrupa"), kSymbolBox,
                          {QStringLiteral("&Klasyfikacja"), QStringLiteral("Symbol"), QStringLiteral("Nazwa")},
                          {cmdWybierz, cmdNowy, cmdPopraw, cmdUsun, cmdZamknij});
    setBandBar(m_bands->bar);
    connect(m_bands, &FilterBands::choose, this, [this] { KarRefresh(false); });
    connect(cmdWybierz, &QPushButton::clicked, this, [this] { KarRefresh(false); });
    connect(cmdNowy, &QPushButton::clicked, this, &karSWKLA::cmdNowy_Click);
    connect(cmdPopraw, &QPushButton::clicked, this, &karSWKLA::cmdPopraw_Click);
    connect(cmdUsun, &QPushButton::clicked, this, &karSWKLA::cmdUsun_Click);
    connect(cmdZamknij, &QPushButton::clicked, this, [this] { closeRegister(this); });
}

void karSWKLA::open(const db::Database &database)
{
    ui::HourglassGuard hourglass;
    const bool mayEdit = !connection::UprReadOnly();
    for (QPushButton *button : {cmdNowy, cmdPopraw, cmdUsun})
        button->setEnabled(mayEdit);
    bindBands(*this, *m_bands, database);
    load(database);
}

void karSWKLA::BaseChange()
{
    unloadCard();
    open(connection::BaseCurrent());
}

QString karSWKLA::quickFilter() const
{
    return conditionsOf(symbolFilters(symbolFilterOf(*m_bands, kSymbolBox)));
}

QString karSWKLA::quickFilterDescription() const
{
    return descriptionOf(symbolFilters(symbolFilterOf(*m_bands, kSymbolBox)));
}

QWidget *karSWKLA::createCard()
{
    return new dokSWKLA;
}

void karSWKLA::prepareNewCard(QWidget *newCard)
{
    m_bands->presetInto(newCard, QStringLiteral("cmbIndksp"));
}

bool karSWKLA::editingAllowed() const
{
    return cmdNowy->isEnabled();
}

void karSWKLA::cmdUsun_Click()
{
    // The question as users have always read it.
    deleteCurrentRow(*this, {.keyField = QStringLiteral("lp"),
                             .fields = {QStringLiteral("indksp"), QStringLiteral("symksp")},
                             .question =
                                 [](const QVariantMap &row) {
                                     return QStringLiteral("Symbol kasyfikacji ") + row.value(QStringLiteral("indksp")).toString() +
                                            QStringLiteral(": ") + row.value(QStringLiteral("symksp")).toString() +
                                            QStringLiteral("  zostanie usunięty. Usunąć symbol?");
                                 },
                             .remove = &deleteSymbol});
}

} // namespace masterdata
